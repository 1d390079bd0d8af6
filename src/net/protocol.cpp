// The messages of a network game. A message is a text whose first character is its kind; the
// rest is its payload. Every payload is read into local values and checked whole before any of
// it reaches the game: a message that is not exactly of its kind's form changes nothing.
//
// Payload forms ("digit" is one character 0-9, "flag" is "0" or "1", numbers are decimal):
//   "1" "2" "8"  file and rank, one digit each, 1-8
//   "3" "5" "6"  a number (frame rate 1-1000; seconds up to 9 digits)
//   "4" "%" "&" "-" "."  nothing
//   "7"  the new piece: 2 rook, 3 knight, 4 bishop, 5 queen
//   "9"  a chat line, "<" + the sender's name + "> " + its text; at most 512 characters
//   "!"  the chat colour 1-5
//   kind 34, "#"  a player name (cut to 30; an empty name is "no name")
//   "$"  eight digits: ChosenGame (1-3), ChatEnabled, MoveAnnouncements, SpectatorChat,
//        SpectatorsAllowed (flags), PauseState (0-2), LobbyOption5, NetDraughtsTwoRows (flags)
//   "'"  the full state (below)   "(" the move log   ")" the clocks of the logged moves
//   "*"  the notice to show, 0-3
//   "+"  the new PauseState, 0-2
//   ","  the character of code 1 (editing starts), of code 2 (editing ends) or a button 1-7
//
// Full state ("'"): 64 cells in Board order, each a sign ("+" or "-") and a digit, a value the
// named game has; four king square digits (black file, black rank, white file, white rank; 1-8);
// six flags (DrawFlag, BlackLongCastle, BlackShortCastle, WhiteLongCastle, WhiteShortCastle,
// SideToMove); NextMoveIndex (1-3 digits, 1-501); CaptureChainPending (flag), PromotionPending
// (0-2), ChosenGame (1-3), ChatEnabled, SpectatorChat, MoveAnnouncements (flags).
//
// Move log ("("): ten characters per record 1, 2, ...: FromFile, FromRank, ToFile, ToRank
// (digits 0-8), MoveKind (digit), MovedPiece and CapturedPiece (sign and digit each), CheckMark
// (0-2). At most 500 records.
//
// Clocks (")"): for each logged record "#", its MoverSeconds, "#".
#include "net/protocol.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "chess/edit_panel.h"
#include "draughts/rules.h"
#include "games/new_game.h"
#include "net/screens.h"
#include "platform/platform.h"
#include "platform/session.h"
#include "shell/state.h"
#include "table/board.h"
#include "table/game_table.h"
#include "table/panels.h"
#include "text/cp1250.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitValue(char c) {
    return c - '0';
}

// A digit within lo..hi, or -1.
int DigitIn(char c, int lo, int hi) {
    if (!IsDigit(c)) return -1;
    int v = DigitValue(c);
    return v >= lo && v <= hi ? v : -1;
}

// A whole decimal number of at most 9 digits, within lo..hi.
std::optional<i32> Number(std::string_view s, i32 lo, i32 hi) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    i32 v = 0;
    for (char c : s) {
        if (!IsDigit(c)) return std::nullopt;
        v = v * 10 + DigitValue(c);
    }
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

// A square "fr" with both digits 1-8.
bool Square(std::string_view p, i32& file, i32& rank) {
    if (p.size() != 2) return false;
    int f = DigitIn(p[0], 1, 8), r = DigitIn(p[1], 1, 8);
    if (f < 0 || r < 0) return false;
    file = f;
    rank = r;
    return true;
}

// A sign and a digit: "+d" is d, "-d" is -d.
bool SignedDigit(char sign, char digit, i32& out) {
    if ((sign != '+' && sign != '-') || !IsDigit(digit)) return false;
    out = sign == '+' ? DigitValue(digit) : -DigitValue(digit);
    return true;
}

char SignOf(i32 v, bool zeroIsPlus) {
    return v > 0 || (zeroIsPlus && v == 0) ? '+' : '-';
}

char Digit(i32 v) {
    return static_cast<char>('0' + (v < 0 ? -v : v) % 10);
}

void SetName(PStr<30>& name, std::string_view payload) {
    name = payload.empty() ? kEmptyMarker : payload;
}

void AppendCut(std::string& line, std::string_view more, std::size_t max) {
    line += more;
    if (line.size() > max) line.resize(max);
}

// A game that starts (or is taken up) on this computer aligns its frames anew.
void ForgetFrameRates() {
    PeerFrameRate = 0;
    SentFrameRate = 0;
}

// ----- Full state --------------------------------------------------------------------------------

struct FullState {
    i32 board[64];
    i32 kings[4]; // black file, black rank, white file, white rank
    u8 flags[6];  // DrawFlag, the four castling flags, SideToMove
    i32 nextMoveIndex;
    u8 chainPending;
    i8 promotionPending;
    u8 game;
    u8 options[3]; // ChatEnabled, SpectatorChat, MoveAnnouncements
};

std::optional<FullState> ParseFullState(std::string_view p) {
    constexpr std::size_t kFixed = 128 + 4 + 6 + 6;
    if (p.size() < kFixed + 1 || p.size() > kFixed + 3) return std::nullopt;
    FullState s{};
    for (int i = 0; i < 64; ++i)
        if (!SignedDigit(p[2 * i], p[2 * i + 1], s.board[i])) return std::nullopt;
    std::string_view rest = p.substr(128);
    for (int i = 0; i < 4; ++i)
        if ((s.kings[i] = DigitIn(rest[i], 1, 8)) < 0) return std::nullopt;
    for (int i = 0; i < 6; ++i) {
        int f = DigitIn(rest[4 + i], 0, 1);
        if (f < 0) return std::nullopt;
        s.flags[i] = static_cast<u8>(f);
    }
    std::string_view count = rest.substr(10, rest.size() - 10 - 6);
    std::string_view tail = rest.substr(rest.size() - 6);
    auto index = Number(count, 1, kMoveLogSize + 1);
    if (!index || count[0] == '0') return std::nullopt;
    s.nextMoveIndex = *index;
    int chain = DigitIn(tail[0], 0, 1), promo = DigitIn(tail[1], 0, 2),
        game = DigitIn(tail[2], 1, kGameCount);
    if (chain < 0 || promo < 0 || game < 0) return std::nullopt;
    s.chainPending = static_cast<u8>(chain);
    s.promotionPending = static_cast<i8>(promo);
    s.game = static_cast<u8>(game);
    for (i32 v : s.board)
        if (!CellOfGame(v, game)) return std::nullopt;
    for (int i = 0; i < 3; ++i) {
        int f = DigitIn(tail[3 + i], 0, 1);
        if (f < 0) return std::nullopt;
        s.options[i] = static_cast<u8>(f);
    }
    return s;
}

// Puts the screen of `game` up with a new game on it, as a game at one computer starts.
void OpenGame(int game) {
    CurrentScreen = GameScreenKey(game);
    StartNewGame(game);
}

void LoadFullState(const FullState& s) {
    // A resumed game's state waits in the lobby for the start. A game screen that is up already
    // shows its own game, and the pieces of another game cannot stand on it.
    const int shown = GameOnScreen();
    if (ResumedNetworkGame == 1 && shown != 0 && shown != s.game) return;
    if (ResumedNetworkGame != 1) {
        OpenGame(s.game);
        ScreenLoadPending = 1;
        SuspendedGame = 0;
        // The game is already running: the first frame keeps the clocks the host sends next,
        // and they count on from now.
        LeftViaGameMenu = 1;
        LastClockText = plat::TimeText();
        ForgetFrameRates();
        if (!IsHost()) AskClocksAfterFirstFrame();
    }
    std::memcpy(Board, s.board, sizeof Board);
    BlackKingFile = s.kings[0];
    BlackKingRank = s.kings[1];
    WhiteKingFile = s.kings[2];
    WhiteKingRank = s.kings[3];
    DrawFlag = s.flags[0];
    BlackLongCastle = s.flags[1];
    BlackShortCastle = s.flags[2];
    WhiteLongCastle = s.flags[3];
    WhiteShortCastle = s.flags[4];
    SideToMove = s.flags[5];
    NextMoveIndex = s.nextMoveIndex;
    CaptureChainPending = s.chainPending;
    PromotionPending = s.promotionPending;
    ChosenGame = s.game;
    ChatEnabled = s.options[0];
    SpectatorChat = s.options[1];
    MoveAnnouncements = s.options[2];
}

// ----- Move log and clocks
// -------------------------------------------------------------------------

std::optional<std::vector<MoveRecord>> ParseMoveLog(std::string_view p) {
    if (p.size() % 10 != 0 || p.size() / 10 > static_cast<std::size_t>(kMoveLogSize))
        return std::nullopt;
    std::vector<MoveRecord> records(p.size() / 10);
    for (std::size_t k = 0; k < records.size(); ++k) {
        std::string_view f = p.substr(10 * k, 10);
        MoveRecord& r = records[k];
        i32* squares[4] = {&r.FromFile, &r.FromRank, &r.ToFile, &r.ToRank};
        for (int i = 0; i < 4; ++i)
            if ((*squares[i] = DigitIn(f[i], 0, 8)) < 0) return std::nullopt;
        if ((r.MoveKind = DigitIn(f[4], 0, 9)) < 0) return std::nullopt;
        if (!SignedDigit(f[5], f[6], r.MovedPiece) || !SignedDigit(f[7], f[8], r.CapturedPiece))
            return std::nullopt;
        int mark = DigitIn(f[9], 0, 2);
        if (mark < 0) return std::nullopt;
        r.CheckMark = static_cast<u8>(mark);
    }
    return records;
}

std::optional<std::vector<i32>> ParseClocks(std::string_view p) {
    std::vector<i32> seconds;
    std::size_t at = 0;
    while (at < p.size()) {
        if (p[at] != '#') return std::nullopt;
        std::size_t close = p.find('#', at + 1);
        if (close == std::string_view::npos) return std::nullopt;
        auto v = Number(p.substr(at + 1, close - at - 1), 0, 999999999);
        if (!v || seconds.size() >= static_cast<std::size_t>(kMoveLogSize)) return std::nullopt;
        seconds.push_back(*v);
        at = close + 1;
    }
    return seconds;
}

// ----- Kinds
// -----------------------------------------------------------------------------------------

// "&": the game starts on the host, the second player, and onlookers when they are allowed.
void StartOfGame() {
    if (!GameByNumber(ChosenGame)) return;
    if (IsHost() || IsSecondPlayer() || SpectatorsAllowed == 1) {
        ForgetFrameRates();
        // A resumed game goes on from the state it was sent. A board that holds another game's
        // pieces cannot go on as the chosen game, which then starts anew.
        if (ResumedNetworkGame != 1 || !BoardOfGame(ChosenGame))
            OpenGame(ChosenGame);
        else
            CurrentScreen = GameScreenKey(ChosenGame);
        ScreenLoadPending = 1;
        SuspendedGame = 0;
        ResumedNetworkGame = 0;
    } else {
        LeaveRequested = 1;
        NoticeKind = 1;
    }
}

// The other player's rate is kept whatever it is: a faster one is answered with the own rate,
// and it also tells this computer that it need not slow down, so its alignment can end.
void FrameRateReport(i32 rate) {
    const int own = plat::FrameRate();
    if (rate > own) SendNetText("3" + std::to_string(own));
    PeerFrameRate = rate;
}

void EditMessage(char c) {
    std::string line = "<Kvadrilon> ";
    if (c == 1 || c == 2) {
        AppendCut(line, WhiteName.View(), 42);
        AppendCut(line,
                  c == 1 ? " právě zahájil editaci hry ..."_w : " právě ukončil editaci hry ..."_w,
                  72);
        AppendChatLine(line, 0);
        EditMode = c == 1 ? 2 : 0;
        return;
    }
    const int button = DigitValue(c);
    EditPanel(EditPanelX, EditPanelY, button);
    if (button == 4) LastClockText = plat::TimeText();
}

void GaveUp() {
    CurrentScreen = "SitoveNastaveni";
    NoticeKind = 2;
    ScreenLoadPending = 1;
    EndGameOverlays();
    ChatCount = 0;
    ChatViewEnd = 0;
}

// A typed chat line is its writer's name and what fits the 445 pixels of the typing line, a few
// hundred characters at most; the log keeps 30000 lines, so a longer line is no chat line.
constexpr std::size_t kMaxChatLine = 512;

// Onlookers' chat lines are dropped while onlookers may not chat.
bool MayChat(const NetSender& from) {
    return SpectatorChat != 0 || from.host || NamesSecondPlayer(from.name);
}

// A chat line names its writer at its start: "<" + the writer's name + "> ". The name a
// computer writes is the one it joined with less the blank the name entry leaves at its end (a
// saved game hosted anew joins with that name already). A line that names anybody else, or the
// game itself, is not the sender's to write.
bool WrittenBy(std::string_view line, const NetSender& from) {
    auto names = [&line](std::string_view name) {
        std::string prefix = "<";
        prefix += name;
        if (prefix.size() > 51) prefix.resize(51);
        prefix += "> ";
        return line.starts_with(prefix);
    };
    const std::string_view name = from.name;
    const std::string_view written = name.ends_with(' ') ? name.substr(0, name.size() - 1) : name;
    if (written == "Kvadrilon") return false;
    return names(written) || names(name);
}

} // namespace

// ----- Records -----------------------------------------------------------------------------------

std::vector<std::uint8_t> EncodeNetMessage(std::string_view text) {
    std::vector<std::uint8_t> r(text.size() + 12, 0);
    const auto length = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) r[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    std::memcpy(r.data() + 8, text.data(), text.size());
    return r;
}

std::optional<std::string> DecodeNetMessage(const std::uint8_t* data, std::size_t size) {
    if (!data || size < 12 || size > kMaxNetRecord) return std::nullopt;
    auto u32 = [data](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(data[at + i]) << (8 * i);
        return v;
    };
    if (u32(0) != 0) return std::nullopt;
    const auto length = static_cast<std::int32_t>(u32(4));
    if (length <= 0 || static_cast<std::size_t>(length) + 12 != size) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(data + 8), static_cast<std::size_t>(length));
    if (text.find('\0') != std::string::npos || data[8 + length] != 0) return std::nullopt;
    return text;
}

// ----- Late-join texts ---------------------------------------------------------------------------

std::string FullStateMessage() {
    std::string s = "'";
    for (i32 v : Board) {
        s += SignOf(v, false);
        s += Digit(v);
    }
    for (i32 v : {BlackKingFile, BlackKingRank, WhiteKingFile, WhiteKingRank}) s += Digit(v);
    for (u8 f : {DrawFlag, BlackLongCastle, BlackShortCastle, WhiteLongCastle, WhiteShortCastle,
                 SideToMove})
        s += f == 1 ? '1' : '0';
    s += std::to_string(NextMoveIndex);
    s += CaptureChainPending == 1 ? '1' : '0';
    s += Digit(PromotionPending);
    s += Digit(ChosenGame);
    s += Digit(ChatEnabled);
    s += Digit(SpectatorChat);
    s += Digit(MoveAnnouncements);
    return s;
}

std::string MoveLogMessage() {
    std::string s = "(";
    for (int k = 1; k < NextMoveIndex && k <= kMoveLogSize; ++k) {
        const MoveRecord& r = MoveLog[k];
        for (i32 v : {r.FromFile, r.FromRank, r.ToFile, r.ToRank, r.MoveKind}) s += Digit(v);
        s += SignOf(r.MovedPiece, false);
        s += Digit(r.MovedPiece);
        s += SignOf(r.CapturedPiece, false);
        s += Digit(r.CapturedPiece);
        s += Digit(r.CheckMark);
    }
    return s;
}

std::string MoveClocksMessage() {
    std::string s = ")";
    for (int k = 1; k < NextMoveIndex && k <= kMoveLogSize; ++k)
        s += "#" + std::to_string(MoveLog[k].MoverSeconds) + "#";
    return s;
}

// ----- Dispatcher --------------------------------------------------------------------------------

bool SenderMayAct(char kind, const NetSender& from) {
    static constexpr std::string_view kPlayers = "1278+-";
    static constexpr std::string_view kHostOnly = "\"#$%&'()*.56,";
    if (kPlayers.find(kind) != std::string_view::npos)
        return from.host || NamesSecondPlayer(from.name);
    if (kHostOnly.find(kind) != std::string_view::npos) return from.host;
    // Frame-rate reports pass between the two players only: the host takes the second
    // player's, the second player the host's; onlookers neither send nor take one.
    if (kind == '3') return IsHost() ? NamesSecondPlayer(from.name) : IsSecondPlayer() && from.host;
    return true;
}

namespace {

// The colour of a cell: 1 white (positive), -1 black, 0 empty.
int ColourOf(i32 cell) {
    return cell > 0 ? 1 : cell < 0 ? -1 : 0;
}

// Whether the second player (black) may have chosen the piece on (f, r) by a click now: a black
// piece, on black's turn, or while a draughts capture chain is pending by the chain's rule (the
// side that has just captured may go on only with the capturing piece).
bool SecondPlayerMayChoose(i32 f, i32 r) {
    if (!OnGameScreen() || PromotionPending != 0 || !OnBoard(f, r)) return false;
    if (ColourOf(Cell(f, r)) != -1) return false;
    if (CaptureChainPending != 1) return SideToMove == 0;
    if (!GameOnScreenRow()->chainChoice) return false; // a game with capture chains
    if (NextMoveIndex >= 2 && NextMoveIndex - 1 <= kMoveLogSize) {
        const MoveRecord& last = MoveLog[NextMoveIndex - 1];
        if (ColourOf(last.MovedPiece) == -1 && (f != last.ToFile || r != last.ToRank)) return false;
    }
    return true;
}

// The content check of the second player's board actions: each is taken only when that player
// could make it now by clicking on its own computer. The host's own actions are the game's: its
// computer decides what the second player may do and passes on only what it took.
bool SecondPlayerMayAct(char kind, std::string_view p) {
    i32 f = 0, r = 0;
    switch (kind) {
    case '1':
        return Square(p, f, r) && SecondPlayerMayChoose(f, r);
    case '2':
        return Square(p, f, r) && SelectedFile != 0 &&
               SecondPlayerMayChoose(SelectedFile, SelectedRank);
    case '7':
        return OnGameScreen() && GameOnScreenRow()->promotionReceived && PromotionPending == 2;
    case '8': {
        if (!OnGameScreen() || !GameOnScreenRow()->removalReceived || PromotionPending != 0 ||
            !Square(p, f, r) || Cell(f, r) == 0)
            return false;
        if (InHuffList(WhiteHuffList, f, r) || InHuffList(BlackHuffList, f, r)) return true;
        // A computer that joined the game late has no removal lists: it takes what the host
        // passed on (the host took it by its own lists).
        const auto empty = [](const SquareSlot(&list)[9]) {
            for (int i = 1; i <= 8; ++i)
                if (list[i].File != 0) return false;
            return true;
        };
        return !IsHost() && empty(WhiteHuffList) && empty(BlackHuffList);
    }
    case '+': {
        // The pause key toggles a pause the lobby allows (1 and 2); a game without pause stays 0.
        const int pause = p.size() == 1 ? DigitIn(p[0], 0, 2) : -1;
        return pause >= 0 && (pause == 0) == (PauseState == 0);
    }
    default:
        return true;
    }
}

std::uint64_t dropped = 0;

// Chat lines a computer may send: four a second, eight at once. A person types far slower; the
// excess is dropped, with one line in the log for each run of dropped lines.
constexpr double kChatLinesPerSecond = 4, kChatBurst = 8;
bool ChatRateAllows(std::uint32_t sender, const std::string& name) {
    struct Rate {
        double tokens = kChatBurst;
        std::uint64_t at = 0;
        bool noticed = false;
    };
    static std::map<std::uint32_t, Rate> rates;
    if (rates.size() > 512) rates.clear();
    const std::uint64_t now = plat::net::SteadyMilliseconds();
    Rate& r = rates[sender];
    if (r.at != 0)
        r.tokens = std::min(kChatBurst, r.tokens + static_cast<double>(now - r.at) *
                                                       kChatLinesPerSecond / 1000.0);
    r.at = now;
    if (r.tokens >= 1) {
        r.tokens -= 1;
        r.noticed = false;
        return true;
    }
    if (!r.noticed) NetLog("hráč " + cp1250::ToUtf8(name) + " píše příliš rychle, řádky zahozeny");
    r.noticed = true;
    return false;
}

} // namespace

bool AcceptNetText(const NetSender& from, std::string_view text) {
    if (text.empty()) return false;
    const char kind = text[0];
    bool ok = SenderMayAct(kind, from);
    // The rate counts only lines that could be shown: one that is refused anyway costs nothing.
    if (ok && kind == '9' && from.id != plat::net::LocalPlayerId() && MayChat(from) &&
        !ChatRateAllows(from.id, from.name)) {
        ++dropped;
        return false;
    }
    if (ok && !from.host && NamesSecondPlayer(from.name))
        ok = SecondPlayerMayAct(kind, text.substr(1));
    if (!ok) {
        ++dropped;
        NetLog("zahozen záznam \"" + std::string(1, kind) + "\" od hráče " +
               cp1250::ToUtf8(from.name));
    }
    return ok;
}

std::uint64_t DroppedNetRecords() {
    return dropped;
}

bool HandleNetText(const NetSender& from, std::string_view text) {
    if (!AcceptNetText(from, text)) return false;
    ActOnNetText(from, text);
    return true;
}

void ActOnNetText(const NetSender& from, std::string_view text) {
    if (text.empty()) return;
    const char kind = text[0];
    const std::string_view p = text.substr(1);
    i32 file = 0, rank = 0;
    switch (kind) {
    case '1':
        if (!Square(p, file, rank)) return;
        SelectedFile = file;
        SelectedRank = rank;
        break;
    case '2':
        if (!Square(p, file, rank)) return;
        TargetFile = file;
        TargetRank = rank;
        break;
    case '3':
        if (auto v = Number(p, 1, 1000)) FrameRateReport(*v);
        break;
    case '4': {
        if (!p.empty() || !IsHost()) return;
        // Answered at most twice a second, so requests cannot make the host flood the others.
        static std::uint64_t answeredAt = 0;
        const std::uint64_t now = plat::net::SteadyMilliseconds();
        if (answeredAt != 0 && now - answeredAt < 500) return;
        answeredAt = now;
        SendNetText("5" + std::to_string(WhiteSeconds));
        SendNetText("6" + std::to_string(BlackSeconds));
        break;
    }
    case '5':
        if (auto v = Number(p, 0, 999999999)) WhiteSeconds = *v;
        break;
    case '6':
        if (auto v = Number(p, 0, 999999999)) BlackSeconds = *v;
        break;
    case '7': {
        if (p.size() != 1) return;
        const int piece = DigitIn(p[0], 2, 5);
        if (piece < 0) return;
        // Only a game with promotions takes the piece.
        for (int n = 1; n <= kGameCount; ++n)
            if (GameByNumber(n)->promotionReceived) GameByNumber(n)->promotionReceived(piece);
        break;
    }
    case '8':
        if (!Square(p, file, rank)) return;
        // Only a game with removals takes the piece off.
        for (int n = 1; n <= kGameCount; ++n)
            if (GameByNumber(n)->removalReceived) GameByNumber(n)->removalReceived(file, rank);
        break;
    case '9':
        if (p.size() > kMaxChatLine || !MayChat(from) || !WrittenBy(p, from)) return;
        // The colour stays what its slot holds until the sender's "!" follows.
        AppendChatLine(p, ChatColours[std::clamp<i32>(ChatCount, 0, kChatLogSize - 1) + 1]);
        break;
    case '!': {
        if (p.size() != 1 || !MayChat(from)) return;
        const int colour = DigitIn(p[0], 1, 5);
        if (colour < 0 || ChatCount < 1 || ChatCount > kChatLogSize) return;
        if (!WrittenBy(ChatLines[ChatCount], from)) return;
        ChatColours[ChatCount] = kChatColourTable[colour];
        break;
    }
    case '"':
        SetName(WhiteName, p);
        break;
    case '#':
        SetName(BlackName, p);
        break;
    case '$': {
        if (p.size() != 8) return;
        static constexpr int kMax[8] = {kGameCount, 1, 1, 1, 1, 2, 1, 1};
        int v[8];
        for (int i = 0; i < 8; ++i)
            if ((v[i] = DigitIn(p[i], i == 0 ? 1 : 0, kMax[i])) < 0) return;
        ChosenGame = static_cast<u8>(v[0]);
        ChatEnabled = static_cast<u8>(v[1]);
        MoveAnnouncements = static_cast<u8>(v[2]);
        SpectatorChat = static_cast<u8>(v[3]);
        SpectatorsAllowed = static_cast<u8>(v[4]);
        PauseState = static_cast<u8>(v[5]);
        LobbyOption5 = static_cast<u8>(v[6]);
        NetDraughtsTwoRows = static_cast<u8>(v[7]);
        break;
    }
    case '%':
        if (!p.empty()) return;
        LeaveRequested = 1;
        if (NoticeKind == 0) NoticeKind = 3;
        break;
    case '&':
        if (!p.empty()) return;
        StartOfGame();
        break;
    case '\'':
        if (auto s = ParseFullState(p)) LoadFullState(*s);
        break;
    case '(':
        if (auto records = ParseMoveLog(p)) {
            for (std::size_t k = 0; k < records->size(); ++k) {
                MoveRecord& r = MoveLog[k + 1];
                const i32 seconds = r.MoverSeconds;
                u8 reserved[3];
                std::memcpy(reserved, r.Reserved, sizeof reserved);
                r = (*records)[k];
                r.MoverSeconds = seconds;
                std::memcpy(r.Reserved, reserved, sizeof reserved);
            }
        }
        break;
    case ')':
        if (auto seconds = ParseClocks(p))
            for (std::size_t k = 0; k < seconds->size(); ++k)
                MoveLog[k + 1].MoverSeconds = (*seconds)[k];
        break;
    case '*': {
        if (p.size() != 1) return;
        const int notice = DigitIn(p[0], 0, 3);
        if (notice >= 0) NoticeKind = static_cast<u8>(notice);
        break;
    }
    case '+': {
        if (p.size() != 1) return;
        const int pause = DigitIn(p[0], 0, 2);
        if (pause < 0) return;
        PauseState = static_cast<u8>(pause);
        LastClockText = plat::TimeText();
        break;
    }
    case ',':
        if (p.size() != 1 || !(p[0] == 1 || p[0] == 2 || DigitIn(p[0], 1, 7) >= 0)) return;
        EditMessage(p[0]);
        break;
    case '-':
        if (!p.empty()) return;
        GaveUp();
        break;
    case '.':
        if (!p.empty()) return;
        ResumedNetworkGame = 1;
        break;
    default:
        break;
    }
}
