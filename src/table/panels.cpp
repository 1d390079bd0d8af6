// The elements around the board that the game screens share: the title line, the chat panel
// with its move announcements and arrows, the covers, and the captured-piece tray.
#include "table/panels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/platform.h"
#include "table/game_table.h"
#include "table/panel_layout.h"
#include "text/cp1250.h"
#include "ui/roles.h"
#include "ui/sound.h"
#include "ui/text_entry.h"

namespace {

// A line number that can index the chat log's slots.
int ChatSlot(i32 n) {
    return std::clamp<i32>(n, 0, kChatLogSize);
}

void (*netChatLine)(bool lobby) = nullptr;

// The chat typing line of a network game belongs to the network chat and runs first in the
// chat panel's frame.
void RunChatTypingLine() {
    if (PlayMode > 0 && netChatLine) netChatLine(CurrentScreen == "SitoveNastaveni");
}

// Piece names of the announcements, by signed piece code + 6.
constexpr std::string_view kMoverText[13] = {
    "Černý král "_w,
    "Černá dáma "_w,
    "Černý střelec "_w,
    "Černý jezdec "_w,
    "Černá věž "_w,
    "Černý pěšec "_w,
    ""_w,
    "Bílý pěšec "_w,
    "Bílá věž "_w,
    "Bílý jezdec "_w,
    "Bílý střelec "_w,
    "Bílá dáma "_w,
    "Bílý král "_w,
};
constexpr std::string_view kCapturedText[13] = {
    "černého krále. "_w,
    "černou dámu. "_w,
    "černého střelce. "_w,
    "černého jezdce. "_w,
    "černou věž. "_w,
    "černého pěšce. "_w,
    ""_w,
    "bílého pěšce. "_w,
    "bílou věž. "_w,
    "bílého jezdce. "_w,
    "bílého střelce. "_w,
    "bílou dámu. "_w,
    "bílého krále. "_w,
};

std::string_view PieceName(const std::string_view (&table)[13], i32 code) {
    return code >= -6 && code <= 6 ? table[code + 6] : std::string_view();
}

// The Figury item of the piece set of the game on the screen.
int TrayPieceSet() {
    // Off the game screens (and for a game with pictures of its own) the first game's pieces.
    const GameRow* game = GameOnScreenRow();
    if (!game || !game->pieceSet) game = GameByNumber(1);
    return PieceSetItem(Settings.*(game->pieceSet));
}

} // namespace

// The relative luminance of a colour 0xBBGGRR (0 black .. 1 white).
double Luminance(i32 bgr) {
    auto lin = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(bgr & 0xFF) + 0.7152 * lin((bgr >> 8) & 0xFF) +
           0.0722 * lin((bgr >> 16) & 0xFF);
}

void SetNetChatLine(void (*run)(bool lobby)) {
    netChatLine = run;
}

// ----- Chat log ---------------------------------------------------------------------------------

void DropOldestChatLines(int count) {
    const int used = ChatSlot(ChatCount);
    count = std::clamp(count, 0, used);
    if (count == 0) return;
    for (int i = 1; i + count <= used; ++i) {
        ChatLines[i] = std::move(ChatLines[i + count]);
        ChatColours[i] = ChatColours[i + count];
    }
    for (int i = used - count + 1; i <= used; ++i) {
        ChatLines[i].clear();
        ChatColours[i] = 0;
    }
    ChatCount = used - count;
    // The view keeps showing the same lines; if they are gone, the oldest lines that remain.
    if (ChatViewEnd > 0)
        ChatViewEnd = std::clamp<i32>(ChatViewEnd - count, std::min<i32>(ChatCount, 4), ChatCount);
}

// The log keeps one slot free after every append: when a line fills the last slot, the oldest
// lines make room, so the slot after the newest line can always be read and written.
void AppendChatLine(std::string_view text, i32 colour) {
    ChatCount = ChatSlot(ChatCount);
    if (ChatCount == kChatLogSize) DropOldestChatLines(kChatDropLines);
    ++ChatCount;
    ChatLines[ChatCount].assign(text);
    ChatColours[ChatCount] = colour;
    if (ChatCount == kChatLogSize) DropOldestChatLines(kChatDropLines);
    ChatViewEnd = ChatCount;
}

void ClearChatLog() {
    for (int i = 1; i <= kChatLogSize; ++i) {
        if (!ChatLines[i].empty()) ChatLines[i].clear();
    }
    std::fill(std::begin(ChatColours), std::end(ChatColours), 0);
    ChatCount = 0;
    ChatViewEnd = 0;
}

// ----- Title line -------------------------------------------------------------------------------

std::string TitleLineText() {
    std::string text(WhiteName.View());
    text += " vs. ";
    if (text.size() > 35) text.resize(35);
    text += BlackName.View();
    if (text.size() > 65) text.resize(65);
    return text;
}

int TitleFontSize(std::string_view text) {
    int size = 16;
    for (; size > 1; --size) {
        plat::SetFont("Arial", size, kTitleColour);
        if (plat::TextWidth(text) < 275) break;
    }
    return size;
}

void DrawTitleLine() {
    // The size depends only on the text; it is measured again when the names change.
    static std::string measured;
    static int size = 16;
    const std::string text = TitleLineText();
    if (text != measured) {
        size = TitleFontSize(text);
        measured = text;
    }
    plat::SetFont("Arial", size, kTitleColour);
    plat::TextOut(643 - plat::TextWidth(text) / 2, 33 - plat::TextHeight(text) / 2, text);
}

// ----- Move announcements -----------------------------------------------------------------------

std::string MoveAnnouncementText(const MoveRecord& record, int index) {
    const bool white = index % 2 != 0;
    switch (record.MoveKind) {
    case 4:
        return std::string(white ? "<Kvadrilon> Bílý hráč provedl malou rošádu."_w
                                 : "< Kvadrilon > Černý hráč provedl malou rošádu."_w);
    case 5:
        return std::string(white ? "<Kvadrilon> Bílý hráč provedl velkou rošádu."_w
                                 : "<Kvadrilon> Černý hráč provedl velkou rošádu."_w);
    case 6:
        return std::string(record.CapturedPiece < 0
                               ? "<Kvadrilon> Bílý hráč sebral protihráčovu figuru."_w
                               : "<Kvadrilon> Černý hráč sebral protihráčovu figuru."_w);
    default:
        break;
    }
    if (record.MoveKind <= 0 && record.CheckMark == 0) return "";
    std::string line = "<Kvadrilon> ";
    line += PieceName(kMoverText, record.MovedPiece);
    if (record.CheckMark == 1) line += "dává soupeřovému králi šach."_w;
    if (record.CheckMark == 2) line += "dává soupeřovému králi mat."_w;
    if (record.MoveKind == 1 && record.CheckMark == 0) {
        line += "bere ";
        line += PieceName(kCapturedText, record.CapturedPiece);
    }
    return line;
}

bool WriteMoveAnnouncement() {
    if (CurrentScreen == "SitoveNastaveni") return false;
    if (Settings.AnnouncementsOn != 1 || MoveAnnouncements != 1) return false;
    if (NextMoveIndex == LastAnnouncedIndex || NextMoveIndex <= 1) return false;
    const int index = NextMoveIndex - 1;
    if (index > kMoveLogSize) return false;
    const MoveRecord& record = MoveLog[index];
    if (record.MoveKind <= 0 && record.CheckMark == 0) return false;
    AppendChatLine(MoveAnnouncementText(record, index), 0);
    LastAnnouncedIndex = NextMoveIndex;
    return true;
}

// ----- Chat panel, arrows and cover -------------------------------------------------------------

std::vector<ChatRow> ChatPanelRows(int left, int top, int pitch, bool lobby) {
    std::vector<ChatRow> rows;
    const int end = ChatSlot(ChatViewEnd);
    const int first = end >= 5 ? end - 3 : 1;
    for (int line = first, k = 1; line <= end; ++line, ++k) {
        const i32 own = ChatColours[line];
        rows.push_back({line, left, top + k * pitch, lobby ? 0 : own != 0 ? own : kChatTextColour});
    }
    return rows;
}

void DrawChatPanel(int fontSize, int left, int top) {
    RunChatTypingLine();
    WriteMoveAnnouncement();

    plat::SetFont("Arial", fontSize, kChatTextColour);
    // Rows are the line height less 2 apart, and at least 12: at the game panel's small size that
    // is two pixels more than this face's line gives, so that a capital's caron (Č, Ř, Š, Ž)
    // stays clear of the letters of the row above; four such rows still end above the typing line.
    const int pitch = std::max(plat::TextHeight("A") - 2, kMinChatPitch);
    const bool lobby = CurrentScreen == "SitoveNastaveni";
    // A line stops short of the scroll arrows; a longer one is cut with "…".
    const int width = (lobby ? kLobbyChatArrowX : kGameChatArrowX) - 4 - left;
    for (const ChatRow& row : ChatPanelRows(left, top, pitch, lobby)) {
        // A dark colour (the red of the first chat colour) lies on a light band on the dark
        // panel of the game screens.
        if (!lobby && Luminance(row.colour) < 0.18)
            plat::Draw(plat::List::StaleObrazky, "RadekChat", row.x - 3, row.y);
        plat::SetFont("Arial", fontSize, row.colour);
        plat::TextOut(row.x, row.y, FitToWidth(ChatLines[row.line], width));
    }
}

std::vector<PlacedPicture> ChatArrowPictures() {
    std::vector<PlacedPicture> arrows;
    if (ChatViewEnd > 4) arrows.push_back({"SipkaUp", 454, 508});
    if (ChatViewEnd < ChatCount) arrows.push_back({"SipkaDown", 454, 545});
    return arrows;
}

void DrawChatArrows() {
    for (const PlacedPicture& p : ChatArrowPictures())
        plat::Draw(plat::List::StaleObrazky, p.name, p.x, p.y);
}

void ChatArrowsClick(int x, int y) {
    const GameRow* game = GameOnScreenRow();
    if (!game || !game->chatPanel) return;
    if (!(454 < x && x < 469)) return;
    if (508 < y && y < 517 && ChatViewEnd > 4) --ChatViewEnd;
    if (545 < y && y < 554 && ChatViewEnd < ChatCount) ++ChatViewEnd;
}

bool ChatCovered() {
    if (ChatEnabled == 0) return true;
    return PlayMode > 0 && IsOnlooker() && SpectatorChat == 0;
}

void DrawChatCover() {
    if (ChatCovered()) plat::Draw(plat::List::ImageList, "ChatKryt", 14, 494);
}

// ----- Captured-piece tray ----------------------------------------------------------------------

std::vector<PlacedPiece> CapturedTrayLayout() {
    std::vector<PlacedPiece> pieces;
    const int last = std::min<i32>(NextMoveIndex - 1, kMoveLogSize);
    for (int side = 0; side < 2; ++side) {
        int x = 510, y = side == 0 ? 241 : 409;
        for (int k = 1; k <= last; ++k) {
            const i32 piece = MoveLog[k].CapturedPiece;
            // Only the six piece kinds have pictures; any other value is not drawn.
            if (side == 0 ? !(piece >= 1 && piece <= 6) : !(piece <= -1 && piece >= -6)) continue;
            pieces.push_back({side == 0 ? piece - 1 : std::abs(piece) + 5, x, y});
            if (x < 726) {
                x += 54;
            } else {
                x = 510;
                y += 54;
            }
        }
    }
    return pieces;
}

int PieceSetItem(i32 set) {
    return set >= 0 && set < plat::ImageCount(plat::List::Figury) ? set : 0;
}

void DrawCapturedTray() {
    const int set = TrayPieceSet();
    for (const PlacedPiece& p : CapturedTrayLayout())
        plat::DrawAt(plat::List::Figury, set, p.x, p.y, p.pattern);
}

// A game that captures nothing keeps its tray covered, without the button that opens it.
bool TrayCanOpen() {
    const GameRow* game = GameOnScreenRow();
    return !game || game->tray;
}

void DrawTrayCover() {
    if (!TrayCanOpen())
        plat::Draw(plat::List::ImageList, "VyhFigKrytBez", 505, 236);
    else if (TrayCovered == 1)
        plat::Draw(plat::List::ImageList, "VyhFigKryt", 505, 236);
}

void TrayButtonsClick(int x, int y) {
    if (!TrayCanOpen()) return;
    if (TrayCovered == 1 && 634 < x && x < 659 && 248 < y && y < 262) {
        TrayCovered = 0;
        PlayEffect("klik");
    } else if (TrayCovered == 0 && 630 < x && x < 655 && 568 < y && y < 581) {
        TrayCovered = 1;
        PlayEffect("klik");
    }
}
