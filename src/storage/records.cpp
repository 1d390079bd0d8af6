// The byte layouts of the saved-game files, each beside its reader and writer.
#include "storage/records.h"

#include <algorithm>
#include <cstring>

#include "table/board.h"
#include "table/game_table.h"

namespace {

// ----- Little-endian bytes --------------------------------------------------------------------

class Writer {
  public:
    explicit Writer(std::size_t size) { bytes_.reserve(size); }
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void I32(i32 v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void Zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    // A length byte, the characters, then zero bytes up to N characters.
    template <int N> void Text(const PStr<N>& t) {
        const std::size_t len = std::min<std::size_t>(t.len, N);
        U8(static_cast<std::uint8_t>(len));
        for (std::size_t i = 0; i < len; ++i) U8(static_cast<std::uint8_t>(t.ch[i]));
        Zeros(N - len);
    }
    Bytes Done(std::size_t size) {
        bytes_.resize(size, 0);
        return std::move(bytes_);
    }

  private:
    Bytes bytes_;
};

class Reader {
  public:
    explicit Reader(ByteView b) : b_(b) {}
    std::uint8_t U8() { return b_[at_++]; }
    i8 I8() { return static_cast<i8>(U8()); }
    i32 I32() {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= std::uint32_t(b_[at_ + i]) << (8 * i);
        at_ += 4;
        return static_cast<i32>(u);
    }
    void Skip(std::size_t n) { at_ += n; }
    // Reads a text field; false when its length byte is beyond the field.
    template <int N> bool Text(PStr<N>& t) {
        const std::uint8_t len = U8();
        t = PStr<N>();
        if (len > N) {
            Skip(N);
            return false;
        }
        t.len = len;
        std::memcpy(t.ch, b_.data() + at_, len);
        Skip(N);
        return true;
    }

  private:
    ByteView b_;
    std::size_t at_ = 0;
};

// A file is read only a byte beyond its record, so a longer one is told as longer.
std::string SizeFault(const char* what, std::size_t have, std::size_t want) {
    if (have > want) return std::string(what) + " je delší než " + std::to_string(want) + " bajtů";
    return std::string(what) + " má " + std::to_string(have) + " bajtů místo " +
           std::to_string(want);
}

bool Flag(std::uint8_t v) {
    return v <= 1;
}

bool Within(i32 v, i32 lo, i32 hi) {
    return lo <= v && v <= hi;
}

} // namespace

// ----- "Ulozene hry/seznam.sdo": the list of saved games, 660 bytes ---------------------------
//   0    20 titles of 31 bytes: slot k at 31 * (k - 1), a length byte 0..30 and 30 characters
//   620  20 used flags: slot k at 619 + k; 1 the slot holds a game, 0 free
//   640  20 kinds (signed): slot k at 639 + k; 1 chess, 2 draughts, 3 wolf and sheep, the
//        negatives the same games saved during a network game, 0 free

SavedGameListRecord FreeSavedGameList() {
    SavedGameListRecord list;
    for (int k = 0; k < kSavedGameSlots; ++k) FreeSlot(list, k);
    return list;
}

void FreeSlot(SavedGameListRecord& list, int k) {
    list.Titles[k] = " ";
    list.Used[k] = 0;
    list.Kinds[k] = 0;
}

Bytes EncodeSavedGameList(const SavedGameListRecord& list) {
    Writer w(kListFileSize);
    for (const auto& title : list.Titles) w.Text(title);
    for (u8 used : list.Used) w.U8(used);
    for (i8 kind : list.Kinds) w.U8(static_cast<std::uint8_t>(kind));
    return w.Done(kListFileSize);
}

std::string DecodeSavedGameList(ByteView bytes, SavedGameListRecord& out) {
    if (bytes.size() != kListFileSize)
        return SizeFault("Seznam uložených her", bytes.size(), kListFileSize);
    SavedGameListRecord list;
    Reader r(bytes);
    for (int k = 0; k < kSavedGameSlots; ++k)
        if (!r.Text(list.Titles[k]))
            return "Seznam uložených her má u hry " + std::to_string(k + 1) +
                   " příliš dlouhý název";
    for (auto& used : list.Used) used = r.U8();
    for (auto& kind : list.Kinds) kind = r.I8();
    bool freeSeen = false;
    for (int k = 0; k < kSavedGameSlots; ++k) {
        const bool kindOk = list.Used[k] == 1 ? GameByNumber(std::abs(list.Kinds[k])) != nullptr
                                              : list.Kinds[k] == 0;
        // Used slots are 1..n without a gap.
        if (!Flag(list.Used[k]) || !kindOk || (freeSeen && list.Used[k] == 1))
            return "Seznam uložených her má u hry " + std::to_string(k + 1) +
                   " hodnoty, které žádná hra nemá";
        freeSeen = freeSeen || list.Used[k] == 0;
    }
    out = list;
    return "";
}

int UsedSlots(const SavedGameListRecord& list) {
    int n = 0;
    while (n < kSavedGameSlots && list.Used[n] == 1) ++n;
    return n;
}

// ----- "soubor<k>.sach": the board and the game state, 532 bytes -----------------------------
//   0    Board: 64 signed 32-bit cells, file-major (a1..a8, b1..b8, ...), each -6..6 and a
//        value of the game at 294 (CellOfGame)
//   256  BlackKingFile, BlackKingRank, WhiteKingFile, WhiteKingRank (signed 32-bit, 1..8)
//   272  DrawFlag, BlackLongCastle, BlackShortCastle, WhiteLongCastle, WhiteShortCastle,
//        SideToMove (bytes, 0 or 1)
//   278  2 reserved bytes, 0
//   280  NextMoveIndex (signed 32-bit, 1..501; 501 when all 500 records are used)
//   284  WhiteSeconds   288 BlackSeconds (signed 32-bit, not negative)
//   292  CaptureChainPending (0/1)   293 PromotionPending (signed, 0..2)   294 ChosenGame (1..3)
//   295  WhiteName   326 BlackName   357 LocalWhiteName   388 LocalBlackName (1 + 30 each)
//   419  1 reserved byte, 0
//   420  NotationScroll (signed 32-bit, 0..502; may stand beyond NextMoveIndex)
//   424  NetGameName   475 OwnPlayerName (1 + 50 each)
//   526  ChatEnabled, SpectatorChat, MoveAnnouncements, PauseState (0..2), LobbyOption5,
//        NetDraughtsTwoRows (bytes)

Bytes EncodeGameState(const GameStateBlock& s) {
    Writer w(kStateFileSize);
    for (i32 cell : s.Board) w.I32(cell);
    w.I32(s.BlackKingFile);
    w.I32(s.BlackKingRank);
    w.I32(s.WhiteKingFile);
    w.I32(s.WhiteKingRank);
    for (u8 v : {s.DrawFlag, s.BlackLongCastle, s.BlackShortCastle, s.WhiteLongCastle,
                 s.WhiteShortCastle, s.SideToMove})
        w.U8(v);
    w.Zeros(2);
    w.I32(s.NextMoveIndex);
    w.I32(s.WhiteSeconds);
    w.I32(s.BlackSeconds);
    w.U8(s.CaptureChainPending);
    w.U8(static_cast<std::uint8_t>(s.PromotionPending));
    w.U8(s.ChosenGame);
    w.Text(s.WhiteName);
    w.Text(s.BlackName);
    w.Text(s.LocalWhiteName);
    w.Text(s.LocalBlackName);
    w.Zeros(1);
    w.I32(s.NotationScroll);
    w.Text(s.NetGameName);
    w.Text(s.OwnPlayerName);
    for (u8 v : {s.ChatEnabled, s.SpectatorChat, s.MoveAnnouncements, s.PauseState, s.LobbyOption5,
                 s.NetDraughtsTwoRows})
        w.U8(v);
    return w.Done(kStateFileSize);
}

std::string DecodeGameState(ByteView bytes, GameStateBlock& out) {
    const char* file = "Stav hry (.sach)";
    if (bytes.size() != kStateFileSize) return SizeFault(file, bytes.size(), kStateFileSize);
    GameStateBlock s;
    Reader r(bytes);
    auto bad = [&](const char* what) {
        return std::string(file) + " má neplatnou hodnotu: " + what;
    };
    for (i32& cell : s.Board) {
        cell = r.I32();
        if (!Within(cell, -6, 6)) return bad("šachovnice");
    }
    s.BlackKingFile = r.I32();
    s.BlackKingRank = r.I32();
    s.WhiteKingFile = r.I32();
    s.WhiteKingRank = r.I32();
    for (i32 v : {s.BlackKingFile, s.BlackKingRank, s.WhiteKingFile, s.WhiteKingRank})
        if (!Within(v, 1, 8)) return bad("pole krále");
    for (u8* v : {&s.DrawFlag, &s.BlackLongCastle, &s.BlackShortCastle, &s.WhiteLongCastle,
                  &s.WhiteShortCastle, &s.SideToMove}) {
        *v = r.U8();
        if (!Flag(*v)) return bad("příznaky partie");
    }
    r.Skip(2);
    s.NextMoveIndex = r.I32();
    if (!Within(s.NextMoveIndex, 1, kMoveLogSize + 1)) return bad("číslo tahu");
    s.WhiteSeconds = r.I32();
    s.BlackSeconds = r.I32();
    if (s.WhiteSeconds < 0 || s.BlackSeconds < 0) return bad("hodiny");
    s.CaptureChainPending = r.U8();
    if (!Flag(s.CaptureChainPending)) return bad("pokračování braní");
    s.PromotionPending = r.I8();
    if (!Within(s.PromotionPending, 0, 2)) return bad("proměna pěšce");
    s.ChosenGame = r.U8();
    if (!GameByNumber(s.ChosenGame)) return bad("druh hry");
    for (i32 cell : s.Board)
        if (!CellOfGame(cell, s.ChosenGame)) return bad("šachovnice");
    if (!r.Text(s.WhiteName) || !r.Text(s.BlackName) || !r.Text(s.LocalWhiteName) ||
        !r.Text(s.LocalBlackName))
        return bad("jméno hráče");
    r.Skip(1);
    s.NotationScroll = r.I32();
    // The list keeps its place while it is hidden or moves are taken back, so it may stand past
    // the game's last move: at most two beyond the last record.
    if (!Within(s.NotationScroll, 0, kMoveLogSize + 2)) return bad("posun zápisu");
    if (!r.Text(s.NetGameName) || !r.Text(s.OwnPlayerName)) return bad("název síťové hry");
    for (u8* v : {&s.ChatEnabled, &s.SpectatorChat, &s.MoveAnnouncements, &s.PauseState,
                  &s.LobbyOption5, &s.NetDraughtsTwoRows}) {
        *v = r.U8();
        if (!Flag(*v) && !(v == &s.PauseState && *v == 2)) return bad("volby síťové hry");
    }
    out = s;
    return "";
}

// ----- "soubor<k>.tah": the move log, 18000 bytes ---------------------------------------------
// Records 1..500, 36 bytes each, in the layout of MoveRecord (state.h). The first reserved
// byte keeps the piece a promoted pawn became (2..5) and the other two are 0; a reader keeps
// that byte only when it names such a piece.
//   0 FromFile  4 FromRank  8 ToFile  12 ToRank (0..8)  16 MoveKind (0..6)
//   20 MovedPiece  24 CapturedPiece (-6..6)  28 CheckMark (0..2)  29..31 reserved
//   32 MoverSeconds (not negative)

Bytes EncodeMoveLog(const MoveLogRecords& log) {
    Writer w(kLogFileSize);
    for (const MoveRecord& m : log) {
        for (i32 v : {m.FromFile, m.FromRank, m.ToFile, m.ToRank, m.MoveKind, m.MovedPiece,
                      m.CapturedPiece})
            w.I32(v);
        w.U8(m.CheckMark);
        w.U8(Within(m.Reserved[0], 2, 5) ? m.Reserved[0] : 0);
        w.Zeros(2);
        w.I32(m.MoverSeconds);
    }
    return w.Done(kLogFileSize);
}

std::string DecodeMoveLog(ByteView bytes, MoveLogRecords& out) {
    const char* file = "Zápis tahů (.tah)";
    if (bytes.size() != kLogFileSize) return SizeFault(file, bytes.size(), kLogFileSize);
    Reader r(bytes);
    MoveLogRecords log;
    for (std::size_t k = 0; k < log.size(); ++k) {
        MoveRecord& m = log[k];
        m.FromFile = r.I32();
        m.FromRank = r.I32();
        m.ToFile = r.I32();
        m.ToRank = r.I32();
        m.MoveKind = r.I32();
        m.MovedPiece = r.I32();
        m.CapturedPiece = r.I32();
        m.CheckMark = r.U8();
        const std::uint8_t promoted = r.U8();
        m.Reserved[0] = Within(promoted, 2, 5) ? promoted : 0;
        r.Skip(2);
        m.MoverSeconds = r.I32();
        const bool ok = Within(m.FromFile, 0, 8) && Within(m.FromRank, 0, 8) &&
                        Within(m.ToFile, 0, 8) && Within(m.ToRank, 0, 8) &&
                        Within(m.MoveKind, 0, 6) && Within(m.MovedPiece, -6, 6) &&
                        Within(m.CapturedPiece, -6, 6) && m.CheckMark <= 2 && m.MoverSeconds >= 0;
        if (!ok) return std::string(file) + " má neplatný záznam " + std::to_string(k + 1);
    }
    out = log;
    return "";
}

// ----- "soubor<k>.mos": the pointer and the chosen squares, 28 bytes --------------------------
//   0 MouseX  4 MouseY (signed 32-bit)  8 PointerFile  9 PointerRank (bytes: 0..8, 255 off the
//   board)  10 2 reserved bytes, 0  12 SelectedFile  16 SelectedRank  20 TargetFile
//   24 TargetRank (signed 32-bit, 0..8)

Bytes EncodePointerState(const PointerStateBlock& p) {
    Writer w(kPointerFileSize);
    w.I32(p.MouseX);
    w.I32(p.MouseY);
    w.U8(p.PointerFile);
    w.U8(p.PointerRank);
    w.Zeros(2);
    for (i32 v : {p.SelectedFile, p.SelectedRank, p.TargetFile, p.TargetRank}) w.I32(v);
    return w.Done(kPointerFileSize);
}

std::string DecodePointerState(ByteView bytes, PointerStateBlock& out) {
    const char* file = "Stav ukazatele (.mos)";
    if (bytes.size() != kPointerFileSize) return SizeFault(file, bytes.size(), kPointerFileSize);
    Reader r(bytes);
    PointerStateBlock p;
    p.MouseX = r.I32();
    p.MouseY = r.I32();
    p.PointerFile = r.U8();
    p.PointerRank = r.U8();
    r.Skip(2);
    p.SelectedFile = r.I32();
    p.SelectedRank = r.I32();
    p.TargetFile = r.I32();
    p.TargetRank = r.I32();
    auto square = [](u8 v) { return v <= 8 || v == 255; };
    if (!square(p.PointerFile) || !square(p.PointerRank))
        return std::string(file) + " má neplatnou hodnotu: pole pod ukazatelem";
    for (i32 v : {p.SelectedFile, p.SelectedRank, p.TargetFile, p.TargetRank})
        if (!Within(v, 0, 8)) return std::string(file) + " má neplatnou hodnotu: vybrané pole";
    out = p;
    return "";
}

// ----- One saved game -------------------------------------------------------------------------

std::string DecodeSavedGame(ByteView sach, ByteView tah, ByteView mos, SavedGame& out) {
    SavedGame g;
    std::string why = DecodeGameState(sach, g.state);
    if (why.empty()) why = DecodeMoveLog(tah, g.log);
    if (why.empty()) why = DecodePointerState(mos, g.pointer);
    if (why.empty()) out = g;
    return why;
}

SavedGame CaptureSavedGame() {
    SavedGame g;
    GameStateBlock& s = g.state;
    std::memcpy(s.Board, Board, sizeof Board);
    s.BlackKingFile = BlackKingFile;
    s.BlackKingRank = BlackKingRank;
    s.WhiteKingFile = WhiteKingFile;
    s.WhiteKingRank = WhiteKingRank;
    s.DrawFlag = DrawFlag;
    s.BlackLongCastle = BlackLongCastle;
    s.BlackShortCastle = BlackShortCastle;
    s.WhiteLongCastle = WhiteLongCastle;
    s.WhiteShortCastle = WhiteShortCastle;
    s.SideToMove = SideToMove;
    s.NextMoveIndex = NextMoveIndex;
    s.WhiteSeconds = WhiteSeconds;
    s.BlackSeconds = BlackSeconds;
    s.CaptureChainPending = CaptureChainPending;
    s.PromotionPending = PromotionPending;
    s.ChosenGame = ChosenGame;
    s.WhiteName = WhiteName;
    s.BlackName = BlackName;
    s.LocalWhiteName = LocalWhiteName;
    s.LocalBlackName = LocalBlackName;
    s.NotationScroll = NotationScroll;
    s.NetGameName = NetGameName;
    s.OwnPlayerName = OwnPlayerName;
    s.ChatEnabled = ChatEnabled;
    s.SpectatorChat = SpectatorChat;
    s.MoveAnnouncements = MoveAnnouncements;
    s.PauseState = PauseState;
    s.LobbyOption5 = LobbyOption5;
    s.NetDraughtsTwoRows = NetDraughtsTwoRows;
    for (int k = 1; k <= kMoveLogSize; ++k) g.log[k - 1] = MoveLog[k];
    PointerStateBlock& p = g.pointer;
    p.MouseX = MouseX;
    p.MouseY = MouseY;
    p.PointerFile = PointerFile;
    p.PointerRank = PointerRank;
    p.SelectedFile = SelectedFile;
    p.SelectedRank = SelectedRank;
    p.TargetFile = TargetFile;
    p.TargetRank = TargetRank;
    g.extras = CaptureExtras();
    return g;
}

void InstallSavedGame(const SavedGame& g) {
    const GameStateBlock& s = g.state;
    std::memcpy(Board, s.Board, sizeof Board);
    BlackKingFile = s.BlackKingFile;
    BlackKingRank = s.BlackKingRank;
    WhiteKingFile = s.WhiteKingFile;
    WhiteKingRank = s.WhiteKingRank;
    DrawFlag = s.DrawFlag;
    BlackLongCastle = s.BlackLongCastle;
    BlackShortCastle = s.BlackShortCastle;
    WhiteLongCastle = s.WhiteLongCastle;
    WhiteShortCastle = s.WhiteShortCastle;
    SideToMove = s.SideToMove;
    NextMoveIndex = s.NextMoveIndex;
    WhiteSeconds = s.WhiteSeconds;
    BlackSeconds = s.BlackSeconds;
    CaptureChainPending = s.CaptureChainPending;
    PromotionPending = s.PromotionPending;
    ChosenGame = s.ChosenGame;
    WhiteName = s.WhiteName;
    BlackName = s.BlackName;
    LocalWhiteName = s.LocalWhiteName;
    LocalBlackName = s.LocalBlackName;
    NotationScroll = s.NotationScroll;
    NetGameName = s.NetGameName;
    OwnPlayerName = s.OwnPlayerName;
    ChatEnabled = s.ChatEnabled;
    SpectatorChat = s.SpectatorChat;
    MoveAnnouncements = s.MoveAnnouncements;
    PauseState = s.PauseState;
    LobbyOption5 = s.LobbyOption5;
    NetDraughtsTwoRows = s.NetDraughtsTwoRows;
    for (int k = 1; k <= kMoveLogSize; ++k) MoveLog[k] = g.log[k - 1];
    const PointerStateBlock& p = g.pointer;
    MouseX = p.MouseX;
    MouseY = p.MouseY;
    PointerFile = p.PointerFile;
    PointerRank = p.PointerRank;
    SelectedFile = p.SelectedFile;
    SelectedRank = p.SelectedRank;
    TargetFile = p.TargetFile;
    TargetRank = p.TargetRank;

    // What the files do not hold starts afresh, as for a game just begun at this position: the
    // move list keeps the saved scroll (one left beyond the last move, while the list was hidden
    // or moves were taken back, follows the newest move instead) and the last move is not
    // announced again; the check notice and the replay panel start empty, and so do the removal
    // lists of draughts unless the game's extras keep them.
    NotationSeenIndex = NotationScroll <= NextMoveIndex ? NextMoveIndex : 0;
    LastAnnouncedIndex = NextMoveIndex;
    for (auto& slot : WhiteHuffList) slot = SquareSlot{};
    for (auto& slot : BlackHuffList) slot = SquareSlot{};
    InstallExtras(g.extras);
    CheckNoticeState = 0;
    ResultBoxDismissed = 0;
    EditMode = 0;
    AutoPlay = 0;
    ReplayEnd = NextMoveIndex;
}
