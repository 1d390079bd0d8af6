// The panels around the board: move announcements, the chat log and its panel, the covers and
// the captured-piece tray.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "shell/state.h"
#include "support/headless_fixture.h"
#include "table/panel_layout.h"
#include "table/panels.h"
#include "table/result_box.h"
#include "text/cp1250.h"

namespace {

// Each test starts and ends from a reset of the shared game state; the fixture then switches on
// the setting, the announcement flag and both chat flags, so a test that turns one of them off
// checks that one alone.
class Panels : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetState();
        CurrentScreen = "Dorna";
        Settings.AnnouncementsOn = 1;
        MoveAnnouncements = 1;
        ChatEnabled = 1;
        SpectatorChat = 1;
        // The move log is used from index 1, and -1 means that no move has been announced yet.
        NextMoveIndex = 1;
        LastAnnouncedIndex = -1;
    }
    void TearDown() override { ResetState(); }

    // Logs a half-move into the next record.
    static void Log(const MoveRecord& r) {
        // The record goes in at NextMoveIndex and only then is the index raised, so the logged
        // half-moves are 1..NextMoveIndex-1. A record written at NextMoveIndex itself counts as
        // undone.
        MoveLog[NextMoveIndex] = r;
        ++NextMoveIndex;
    }
    // Every record is the same move, from (5,2) to (5,4). As the cases below expect, a piece's
    // sign gives its colour (positive white, negative black), 1..5 stand for pawn, rook, knight,
    // bishop and queen, and a check mark of 1 gives check and 2 gives mate.
    static MoveRecord Rec(i32 kind, i32 moved, i32 captured, u8 check = 0) {
        MoveRecord r;
        r.FromFile = 5;
        r.FromRank = 2;
        r.ToFile = 5;
        r.ToRank = 4;
        r.MoveKind = kind;
        r.MovedPiece = moved;
        r.CapturedPiece = captured;
        r.CheckMark = check;
        return r;
    }
    static void AddLines(int n) {
        for (int i = 1; i <= n; ++i) AppendChatLine("line " + std::to_string(i), 0);
    }
    static std::vector<int> ShownLines() {
        std::vector<int> lines;
        // The arguments are the left edge, the top, the row step and a flag that, when set, draws
        // every row in colour 0.
        for (const ChatRow& r : ChatPanelRows(30, 495, 12, false)) lines.push_back(r.line);
        return lines;
    }
};

// ----- Announcements ----------------------------------------------------------------------------

TEST_F(Panels, AnnouncementTexts) {
    // A capture takes its colours from the signs of its pieces. A castling or a removal has no
    // moved piece, so the half-move index decides the colour: 9, 11 and 13 give white, and 10 and
    // 12 give black.
    struct Case {
        const char* what;
        MoveRecord record;
        int index;
        std::string_view text;
    } cases[] = {
        {"white pawn takes a knight", Rec(1, 1, -3), 3,
         "<Kvadrilon> Bílý pěšec bere černého jezdce. "_w},
        {"black rook takes a queen", Rec(1, -2, 5), 8, "<Kvadrilon> Černá věž bere bílou dámu. "_w},
        {"capture with check: the check only", Rec(1, 1, -3, 1), 5,
         "<Kvadrilon> Bílý pěšec dává soupeřovému králi šach."_w},
        {"plain move with check", Rec(0, 3, 0, 1), 1,
         "<Kvadrilon> Bílý jezdec dává soupeřovému králi šach."_w},
        {"mate", Rec(0, -5, 0, 2), 6, "<Kvadrilon> Černá dáma dává soupeřovému králi mat."_w},
        {"capture with mate", Rec(1, 4, -2, 2), 9,
         "<Kvadrilon> Bílý střelec dává soupeřovému králi mat."_w},
        {"white short castling", Rec(4, 0, 0), 9, "<Kvadrilon> Bílý hráč provedl malou rošádu."_w},
        {"black short castling", Rec(4, 0, 0), 10,
         "< Kvadrilon > Černý hráč provedl malou rošádu."_w},
        {"white long castling", Rec(5, 0, 0), 11, "<Kvadrilon> Bílý hráč provedl velkou rošádu."_w},
        {"black long castling", Rec(5, 0, 0), 12,
         "<Kvadrilon> Černý hráč provedl velkou rošádu."_w},
        {"castling that gives check", Rec(4, 0, 0, 1), 13,
         "<Kvadrilon> Bílý hráč provedl malou rošádu."_w},
        {"draughts king takes a man", Rec(1, 5, -1), 7,
         "<Kvadrilon> Bílá dáma bere černého pěšce. "_w},
        {"draughts removal of a black man", Rec(6, 0, -1), 3,
         "<Kvadrilon> Bílý hráč sebral protihráčovu figuru."_w},
        {"draughts removal of a white king", Rec(6, 0, 5), 4,
         "<Kvadrilon> Černý hráč sebral protihráčovu figuru."_w},
        {"plain move", Rec(0, 1, 0), 1, ""},
    };
    // The case name in each message shows which record failed.
    for (const Case& c : cases)
        EXPECT_EQ(MoveAnnouncementText(c.record, c.index), c.text) << c.what;
}

TEST_F(Panels, OneAnnouncementPerLoggedMove) {
    Log(Rec(1, 1, -3));
    // Repeated calls, as one per frame, add the line only once, because the announced index is
    // compared with NextMoveIndex.
    for (int frame = 0; frame < 3; ++frame) WriteMoveAnnouncement();
    ASSERT_EQ(ChatCount, 1);
    EXPECT_EQ(ChatLines[1], "<Kvadrilon> Bílý pěšec bere černého jezdce. "_w);
    EXPECT_EQ(ChatColours[1], 0);
    EXPECT_EQ(ChatViewEnd, 1);
    // After an announcement the announced index equals NextMoveIndex, here 2, and it does not
    // equal the record's own index 1.
    EXPECT_EQ(LastAnnouncedIndex, 2);

    Log(Rec(0, -1, 0)); // a plain reply is not announced
    // A plain move has no text, so the call reports false and adds no line.
    EXPECT_FALSE(WriteMoveAnnouncement());
    EXPECT_EQ(ChatCount, 1);

    Log(Rec(0, 5, 0, 1));
    EXPECT_TRUE(WriteMoveAnnouncement());
    // The second call finds nothing new, so it returns false.
    EXPECT_FALSE(WriteMoveAnnouncement());
    EXPECT_EQ(ChatCount, 2);
    EXPECT_EQ(LastAnnouncedIndex, 4);
}

// Three gates each refuse on their own: the setting, the announcement flag, and a screen that is
// not a game screen.
TEST_F(Panels, NoAnnouncementWhenSwitchedOffOrInTheLobby) {
    Log(Rec(1, 1, -3));
    Settings.AnnouncementsOn = 0;
    EXPECT_FALSE(WriteMoveAnnouncement());
    Settings.AnnouncementsOn = 1;
    MoveAnnouncements = 0;
    EXPECT_FALSE(WriteMoveAnnouncement());
    MoveAnnouncements = 1;
    CurrentScreen = "SitoveNastaveni";
    EXPECT_FALSE(WriteMoveAnnouncement());
    EXPECT_EQ(ChatCount, 0);
    // While refused, the announced index stays at -1, so the move is still pending and is
    // announced as soon as a game screen is shown.
    EXPECT_EQ(LastAnnouncedIndex, -1);
    CurrentScreen = "Dama";
    EXPECT_TRUE(WriteMoveAnnouncement());
}

TEST_F(Panels, NoAnnouncementPastTheEndOfTheLog) {
    // The last logged record would be at kMoveLogSize+1, which lies beyond the log, so nothing is
    // read.
    NextMoveIndex = kMoveLogSize + 2;
    MoveLog[kMoveLogSize] = Rec(1, 1, -3);
    EXPECT_FALSE(WriteMoveAnnouncement());
    NextMoveIndex = kMoveLogSize + 1; // the last record is announced
    EXPECT_TRUE(WriteMoveAnnouncement());
}

// ----- Chat log bound ---------------------------------------------------------------------------

TEST_F(Panels, FullChatLogDropsItsOldestLines) {
    // Each line's colour equals its number, so the colours show which lines survive the drop and
    // where they move to.
    for (int i = 1; i < kChatLogSize; ++i) AppendChatLine(std::to_string(i), i);
    ASSERT_EQ(ChatCount, kChatLogSize - 1);
    EXPECT_EQ(ChatLines[1], "1");

    // The log reaching kChatLogSize lines drops the kChatDropLines oldest, so old line
    // k+kChatDropLines moves to slot k, and the newest line ends up last.
    AppendChatLine("newest", 7); // fills the last slot
    const int kept = kChatLogSize - kChatDropLines;
    ASSERT_EQ(ChatCount, kept);
    EXPECT_EQ(ChatViewEnd, kept);
    EXPECT_EQ(ChatLines[1], std::to_string(kChatDropLines + 1));
    EXPECT_EQ(ChatColours[1], kChatDropLines + 1);
    EXPECT_EQ(ChatLines[kept - 1], std::to_string(kChatLogSize - 1));
    EXPECT_EQ(ChatLines[kept], "newest");
    EXPECT_EQ(ChatColours[kept], 7);
    // The slots freed by the drop are cleared to an empty line and colour 0.
    for (int i = kept + 1; i <= kChatLogSize; ++i) {
        ASSERT_TRUE(ChatLines[i].empty()) << i;
        ASSERT_EQ(ChatColours[i], 0) << i;
    }

    // After a drop, appending goes on at the next slot with no further drop.
    AppendChatLine("after", 0);
    EXPECT_EQ(ChatCount, kept + 1);
    EXPECT_EQ(ChatLines[kept + 1], "after");
    EXPECT_EQ(ChatLines[kept], "newest");
}

TEST_F(Panels, AppendRepairsACountOutsideTheLog) {
    // A count above the log is brought back below kChatLogSize before the line is stored. A
    // negative count restarts the log, so the line lands in slot 1.
    ChatCount = kChatLogSize + 5;
    AppendChatLine("x", 0);
    EXPECT_LT(ChatCount, kChatLogSize);
    EXPECT_EQ(ChatLines[ChatCount], "x");
    ChatCount = -3;
    AppendChatLine("y", 0);
    EXPECT_EQ(ChatCount, 1);
    EXPECT_EQ(ChatLines[1], "y");
}

TEST_F(Panels, DroppingLinesKeepsTheViewOnTheSameLines) {
    AddLines(20);
    ChatViewEnd = 15;
    DropOldestChatLines(5);
    EXPECT_EQ(ChatCount, 15);
    EXPECT_EQ(ChatViewEnd, 10);
    EXPECT_EQ(ChatLines[10], "line 15");
    // Here 6 - 10 would fall below the panel, so the view end stops at 4, the panel's four rows,
    // as it does for the up arrow.
    ChatViewEnd = 6; // its lines are dropped: the oldest that remain are shown
    DropOldestChatLines(10);
    EXPECT_EQ(ChatCount, 5);
    EXPECT_EQ(ChatViewEnd, 4);
}

// ----- Chat panel and arrows --------------------------------------------------------------------

TEST_F(Panels, EmptyLogShowsNoLineAndNoArrow) {
    EXPECT_TRUE(ChatPanelRows(30, 495, 12, false).empty());
    EXPECT_TRUE(ChatArrowPictures().empty());
}

// Four lines fill the four rows, so neither arrow is drawn, and the up box cannot move the view
// below 4.
TEST_F(Panels, FourLinesShowWithoutArrowsAndTheUpBoxDoesNothing) {
    AddLines(4);
    EXPECT_EQ(ShownLines(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(ChatArrowPictures().empty());
    ChatArrowsClick(460, 512);
    EXPECT_EQ(ChatViewEnd, 4);
}

TEST_F(Panels, ChatRowsArePlacedAndColoured) {
    AddLines(6);
    // Only this line gets a colour of its own; the others keep colour 0.
    ChatColours[5] = 0x0000B848;
    std::vector<ChatRow> rows = ChatPanelRows(30, 495, 12, false);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (ChatRow{3, 30, 507, kChatTextColour}));
    EXPECT_EQ(rows[2], (ChatRow{5, 30, 531, 0x0000B848}));
    EXPECT_EQ(rows[3], (ChatRow{6, 30, 543, kChatTextColour}));
    for (const ChatRow& r : ChatPanelRows(95, 412, 17, true)) EXPECT_EQ(r.colour, 0);
}

TEST_F(Panels, ChatArrowsScrollOneLinePerClick) {
    AddLines(10);
    // With the view on the newest line, only the up arrow is drawn.
    EXPECT_EQ(ChatArrowPictures(), (std::vector<PlacedPicture>{{"SipkaUp", 454, 508}}));
    // Six clicks take the view end from 10 to 4. Then only the down arrow is drawn, and one more
    // up click stays at 4.
    for (int i = 0; i < 6; ++i) ChatArrowsClick(460, 512);
    EXPECT_EQ(ShownLines(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ChatArrowPictures(), (std::vector<PlacedPicture>{{"SipkaDown", 454, 545}}));
    ChatArrowsClick(460, 512);
    EXPECT_EQ(ChatViewEnd, 4);

    // Each down click raises the view end by one line, until it reaches the newest line, 10.
    for (int expected = 5; expected <= 10; ++expected) {
        ChatArrowsClick(460, 550);
        EXPECT_EQ(ChatViewEnd, expected);
    }
    ChatArrowsClick(460, 550);
    EXPECT_EQ(ChatViewEnd, 10);
}

TEST_F(Panels, ChatArrowBoxesAreOpenAndOnlyOnTheTwoGameScreens) {
    AddLines(10);
    // The arrow picture starts at x 454, yet a click on that column does nothing, and neither does
    // one at y 517. The boxes leave out their edges.
    ChatArrowsClick(454, 512); // on the edge
    ChatArrowsClick(460, 517);
    EXPECT_EQ(ChatViewEnd, 10);
    // Ovecky ignores the click, while Dama scrolls like Dorna.
    CurrentScreen = "Ovecky";
    ChatArrowsClick(460, 512);
    EXPECT_EQ(ChatViewEnd, 10);
    CurrentScreen = "Dama";
    ChatArrowsClick(460, 512);
    EXPECT_EQ(ChatViewEnd, 9);
}

TEST_F(Panels, NewLineWhileScrolledBackShowsTheNewest) {
    AddLines(10);
    // Three clicks leave the view end at 7. A new line moves it to the newest line, 11.
    for (int i = 0; i < 3; ++i) ChatArrowsClick(460, 512);
    AppendChatLine("new", 0);
    EXPECT_EQ(ChatViewEnd, 11);
    EXPECT_EQ(ShownLines(), (std::vector<int>{8, 9, 10, 11}));
}

TEST_F(Panels, ChatCoverForDisabledChatAndSilentOnlookers) {
    struct Case {
        const char* who;
        u8 chatEnabled, spectatorChat;
        i32 playMode;
        u8 host;
        const char* own;
        bool covered;
    } cases[] = {
        {"one computer", 1, 0, 0, 0, "", false},
        {"chat switched off", 0, 1, 2, 1, "Anna", true},
        {"host", 1, 0, 2, 1, "Anna", false},
        {"second player", 1, 0, 2, 0, "Petr", false},
        {"onlooker, may not chat", 1, 0, 2, 0, "Eva", true},
        {"onlooker, may chat", 1, 1, 2, 0, "Eva", false},
    };
    // Anna plays white and Petr plays black. The name this computer joined with decides whether it
    // is a player or an onlooker. Switching chat off covers the panel even for the host, and a
    // game at one computer is never covered.
    for (const Case& c : cases) {
        ChatEnabled = c.chatEnabled;
        SpectatorChat = c.spectatorChat;
        PlayMode = c.playMode;
        CreatedSession = c.host;
        WhiteName = "Anna";
        BlackName = "Petr";
        LocalPlayerName = c.own; // the name this computer joined with
        EXPECT_EQ(ChatCovered(), c.covered) << c.who;
    }
}

// ----- Captured-piece tray ----------------------------------------------------------------------

TEST_F(Panels, ElevenBlackLossesFillThreeRows) {
    // Pieces -1..-5 are taken in turn, and in the tray black piece p is drawn with pattern |p|+5.
    for (int i = 0; i < 11; ++i) Log(Rec(1, 1, -(i % 5 + 1)));
    std::vector<PlacedPiece> tray = CapturedTrayLayout();
    ASSERT_EQ(tray.size(), 11u);
    // There are five columns, 54 pixels apart from x 510, and rows 54 apart from y 409. The
    // eleventh piece goes to the third row: 409 + 2·54 = 517.
    const int xs[] = {510, 564, 618, 672, 726};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(tray[i].x, xs[i % 5]) << i;
        EXPECT_EQ(tray[i].y, 409 + 54 * (i / 5)) << i;
        EXPECT_EQ(tray[i].pattern, i % 5 + 1 + 5) << i;
    }
    EXPECT_EQ(tray[10].y, 517);
}

TEST_F(Panels, TrayShowsWhiteLossesFirstAndOnlyLoggedHalfMoves) {
    Log(Rec(1, 1, -5));                     // black queen
    Log(Rec(1, -3, 2));                     // white rook
    Log(Rec(0, 1, 0));                      // nothing
    Log(Rec(6, 0, 1));                      // white man removed
    Log(Rec(4, 0, 0));                      // castling
    MoveLog[NextMoveIndex] = Rec(1, 1, -2); // undone: not in the tray
    // White losses take the row at y 241 with pattern piece-1 (rook 2 gives 1, man 1 gives 0), and
    // they come first. A removal counts as a loss, and a castling or a plain move adds nothing.
    EXPECT_EQ(CapturedTrayLayout(),
              (std::vector<PlacedPiece>{{1, 510, 241}, {0, 564, 241}, {10, 510, 409}}));
    // With no half-move logged, the tray is empty, even though records remain in the log.
    NextMoveIndex = 1;
    EXPECT_TRUE(CapturedTrayLayout().empty());
}

TEST_F(Panels, TrayButtonsUncoverAndCoverWithAClickEvenWithSoundOff) {
    Settings.SoundOn = 0;
    TrayCovered = 1;
    const std::string before = plat::WaveLog();
    // The button at y 575..580 covers the tray, and the button at y 255 uncovers it. Each press
    // that changes nothing also plays no sound.
    TrayButtonsClick(640, 580); // the cover button does nothing while covered
    EXPECT_EQ(TrayCovered, 1);
    TrayButtonsClick(640, 255);
    EXPECT_EQ(TrayCovered, 0);
    TrayButtonsClick(640, 255);
    EXPECT_EQ(TrayCovered, 0);
    TrayButtonsClick(640, 575);
    EXPECT_EQ(TrayCovered, 1);
    // Only the two presses that changed the cover sound, even with sound off. The wave log joins
    // its entries with spaces, so a leading space is expected after earlier entries.
    EXPECT_EQ(plat::WaveLog().substr(before.size()), before.empty() ? "klik klik" : " klik klik");
}

TEST_F(Panels, WolfAndSheepHasNoTrayToOpen) {
    // On this screen the uncover button neither changes the cover nor sounds.
    CurrentScreen = "Ovecky";
    TrayCovered = 1;
    const std::string before = plat::WaveLog();
    TrayButtonsClick(640, 255);
    EXPECT_EQ(TrayCovered, 1);
    EXPECT_EQ(plat::WaveLog(), before); // not even the click sound
}

// ----- With the platform: drawing and fonts -----------------------------------------------------

using PanelsDrawn = HeadlessGame;

TEST_F(PanelsDrawn, ChatPanelWritesThePendingAnnouncement) {
    CurrentScreen = "Dorna";
    Settings.AnnouncementsOn = 1;
    MoveAnnouncements = 1;
    LastAnnouncedIndex = -1;
    // Record 1, of kind 4 at an odd index, is pending, so drawing first writes the white short
    // castling.
    NextMoveIndex = 2;
    MoveLog[1].MoveKind = 4;
    DrawChatPanel(8, 30, 495);
    ASSERT_EQ(ChatCount, 1);
    EXPECT_EQ(ChatLines[1], "<Kvadrilon> Bílý hráč provedl malou rošádu."_w);
    CurrentScreen = "SitoveNastaveni";
    NextMoveIndex = 3;
    MoveLog[2].MoveKind = 5;
    // Drawing on a screen other than a game screen writes no announcement.
    DrawChatPanel(12, 95, 412);
    EXPECT_EQ(ChatCount, 1);
}

TEST_F(PanelsDrawn, LongestNamesFitTheTitleLine) {
    WhiteName = std::string(30, 'W');
    // Each "Ž" is one byte after conversion, so the title is 30 + 5 + 30 = 65 bytes long.
    // TitleFontSize lowers the size below 16 until the Arial width is under 275, while the short
    // names keep 16.
    BlackName = "ŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽŽ"_w;
    const std::string text = TitleLineText();
    EXPECT_EQ(text.size(), 65u);
    const int size = TitleFontSize(text);
    EXPECT_LE(size, 16);
    plat::SetFont("Arial", size, kTitleColour);
    EXPECT_LT(plat::TextWidth(text), 275);

    WhiteName = "Anna";
    BlackName = "Petr";
    EXPECT_EQ(TitleLineText(), "Anna vs. Petr");
    EXPECT_EQ(TitleFontSize(TitleLineText()), 16);
}

// A capital's caron reaches above the letters' height; on the row below another it must stay
// clear of that row, or "Č" reads as a "C" with a mark under the line above.
TEST_F(PanelsDrawn, ACaronOnACapitalStaysClearOfTheRowAbove) {
    const struct {
        const char* screen;
        int size, left, top;
        // The two panels are Dorna's, size 8 on a black ground, and the network screen's, size 12
        // on a white ground.
        std::int32_t ground;
    } panels[] = {{"Dorna", 8, 30, 495, 0}, {"SitoveNastaveni", 12, 95, 412, 0xFFFFFF}};
    // The pixel rows with ink when the panel shows `upper` on its first row and `lower` below.
    auto inkRows = [](const auto& p, const std::string& upper, const std::string& lower) {
        CurrentScreen = p.screen;
        // Restarting the log puts the two lines on the panel's first two rows.
        ChatCount = 0;
        AppendChatLine(upper, 0);
        AppendChatLine(lower, 0);
        plat::Fill(p.ground);
        int pitch;
        // The ground is read back from the buffer because the white ground is stored in 16-bit
        // pixels and will not compare equal to 0xFFFFFF.
        const std::uint16_t ground = plat::BackPixels(pitch)[0];
        DrawChatPanel(p.size, p.left, p.top);
        const std::uint16_t* px = plat::BackPixels(pitch);
        std::vector<int> rows;
        // This window, from 10 pixels above the top to 80 below and 80 wide, holds both rows.
        // Pitch is in bytes, so it is halved to index 16-bit pixels, and a row counts as soon as
        // one pixel differs from the ground.
        for (int y = p.top - 10; y < p.top + 80; ++y)
            for (int x = p.left; x < p.left + 80; ++x)
                if (px[y * (pitch / 2) + x] != ground) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    for (const auto& p : panels) {
        // A blank line on the other row means that each scan sees the ink of only one row.
        const std::vector<int> upper = inkRows(p, "HHHHHHHHHH", " ");
        const std::vector<int> lower = inkRows(p, " ", std::string("ČČČČČČČČČČ"_w));
        ASSERT_FALSE(upper.empty() || lower.empty()) << p.screen;
        // At least one pixel row must stay blank between the tallest ink of the upper row and the
        // top of the caron.
        EXPECT_LT(upper.back() + 1, lower.front()) << p.screen;
    }
}

} // namespace

namespace {

// The first and last columns where `draw`, which draws the picture `under` and more over it,
// leaves other pixels than `under` drawn twice.
template <typename Under, typename Draw>
std::pair<int, int> ChangedColumns(Under under, Draw draw) {
    int pitch = 0;
    plat::Fill(0);
    // The baseline draws the plaque twice because `draw` draws it again. A second drawing that
    // changes pixels on its own therefore does not count as text.
    under();
    under();
    const std::uint16_t* px = plat::BackPixels(pitch);
    // The copy keeps all 600 rows at the buffer's pitch, so both buffers are indexed alike.
    const std::vector<std::uint16_t> before(px, px + 600 * (pitch / 2));
    plat::Fill(0);
    under();
    draw();
    px = plat::BackPixels(pitch);
    // If nothing changed, the pair stays at (800, -1), and the margin checks then fail.
    int first = 800, last = -1;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (px[y * (pitch / 2) + x] != before[y * (pitch / 2) + x]) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

// The pause text of every game screen keeps a margin inside its plaque (100..424).
TEST_F(PanelsDrawn, PauseTextKeepsClearOfThePlaqueEdges) {
    plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
    // The plaque is drawn at x 100; its width gives the 100..424 span.
    const auto plaque = [] { plat::Draw(plat::List::StaleObrazky, "PozadiHlasek", 100, 200); };
    // A struct, not structured bindings: clang before 16 cannot capture those in the lambda.
    struct Case {
        std::string_view face;
        int size;
        std::string_view text;
    };
    // Both faces and sizes used for pause text are checked against the same plaque.
    for (const Case& c : {Case{"Garamond kurzíva", 30, "hra byla pozastavena"},
                          Case{"Arial", 20, "hra byla pozastavena..."}}) {
        const auto [first, last] =
            ChangedColumns(plaque, [&] { DrawPauseBox(c.face, c.size, 255, c.text); });
        // A margin of 20 pixels is required inside each edge of the plaque.
        EXPECT_GE(first, 100 + 20) << c.text;
        EXPECT_LE(last, 424 - 20) << c.text;
        // The text is centred on (100+424)/2 = 262, within 3 pixels.
        EXPECT_NEAR((first + last) / 2, 262, 3) << c.text;
    }
}
