// The move list: piece letters, clock texts, row texts, the list's layout and scrolling, and the
// clock step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/notation.h"
#include "chess/notation_layout.h"
#include "chess/rules.h"
#include "games/new_game.h"
#include "platform/platform.h"
#include "shell/state.h"
#include "support/headless_fixture.h"

namespace {

// Each test starts from and leaves behind whatever ResetState sets, because the tests write
// straight into the shared MoveLog, NextMoveIndex, NotationScroll and hover flags.
class MoveList : public ::testing::Test {
  protected:
    void SetUp() override { ResetState(); }
    void TearDown() override { ResetState(); }

    // Reads the first four characters of move as from-file, from-rank, to-file, to-rank, with
    // files a..h as 1..8. For example, "f3e5" gives 6, 3, 5, 5. The text must have at least four
    // characters, because nothing checks its length.
    static MoveRecord Rec(const char* move, i32 kind, i32 moved, i32 captured = 0, u8 check = 0,
                          i32 seconds = 0) {
        MoveRecord r;
        r.FromFile = move[0] - 'a' + 1;
        r.FromRank = move[1] - '0';
        r.ToFile = move[2] - 'a' + 1;
        r.ToRank = move[3] - '0';
        r.MoveKind = kind;
        r.MovedPiece = moved;
        r.CapturedPiece = captured;
        r.CheckMark = check;
        r.MoverSeconds = seconds;
        return r;
    }
    // Logs n plain half-moves, record k with k seconds on the mover's clock.
    static void LogHalfMoves(int n) {
        // Odd k is white (moved piece 1) and even k is black (-1), so the time text of record k is
        // FormatClock(k). NextMoveIndex becomes n + 1, the first unused record.
        for (int k = 1; k <= n; ++k) MoveLog[k] = Rec("e2e4", 0, k % 2 ? 1 : -1, 0, 0, k);
        NextMoveIndex = n + 1;
    }
    static std::vector<int> ShownRecords() {
        std::vector<int> ks;
        // Collects the record numbers of the rows the list would draw at the current scroll.
        for (const NotationRow& r : NotationRows(NotationScroll, NextMoveIndex)) ks.push_back(r.k);
        return ks;
    }
    // Returns nullptr when record k is not among the rows, which the tests use to check that a
    // record is absent.
    static const NotationRow* Row(const std::vector<NotationRow>& rows, int k) {
        for (const NotationRow& r : rows)
            if (r.k == k) return &r;
        return nullptr;
    }
    // Gives 0 when no row is shown.
    static int MaxShown() {
        int m = 0;
        for (int k : ShownRecords()) m = std::max(m, k);
        return m;
    }
};

TEST_F(MoveList, ClockTexts) {
    struct Case {
        i32 seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"},     {59, "00:00:59"},    {60, "00:01:00"},
                 {3725, "01:02:05"},  {36000, "10:00:00"}, {360000, "100:00:00"},
                 {86399, "23:59:59"}, {-5, "00:00:00"}};
    // Hours do not wrap at 24 and grow past two digits: 360000 seconds gives "100:00:00". A
    // negative count shows as zero. As a worked case, 3725 is 1 h, 2 min and 5 s.
    for (const Case& c : cases) EXPECT_EQ(FormatClock(c.seconds), c.text) << c.seconds;
}

TEST_F(MoveList, PieceLetters) {
    const char letters[] = {' ', ' ', 'V', 'J', 'S', 'D', 'K', ' '};
    // Only values 2..6 carry a letter; 0, 1, 7 and the negative -2 stay blank.
    for (int m = 0; m < 8; ++m) EXPECT_EQ(PieceLetter(m), letters[m]) << m;
    EXPECT_EQ(PieceLetter(-2), ' ');
}

TEST_F(MoveList, RowTexts) {
    struct Case {
        int k;
        MoveRecord record;
        const char* text;
    } cases[] = {
        {1, Rec("e2e4", 0, 1), "01.  e2 - e4"},
        {5, Rec("f3e5", 1, 3, -1, 1), "05. Jf3 x  e5+"},
        {10, Rec("e8h8", 4, 0), "10. 0 - 0"},
        {11, Rec("e1a1", 5, 0, 0, 2), "11. 0 - 0 - 0 M"},
        {12, Rec("a8a1", 1, -2, 5), "12. Va8 x Da1"},
        {23, Rec("e7e8", 0, 1), "23.  e7 - e8"}, // a promotion is the pawn's move
        {30, Rec("h5f7", 1, -5, 1, 2), "30. Dh5 x  f7 M"},
        {9, Rec("g1f3", 2, 3), "09. Jg1 - f3"},
        {7, Rec("b1c3", 6, 1, -1), "07.  b1c3"}, // a removal has no dash
    };
    for (const Case& c : cases) {
        // Each case writes its own record k, so the numbers need not follow one another. Record 12
        // moves a black rook (-2) yet prints 'V', so the row text does not use PieceLetter's blank
        // for negative values.
        MoveLog[c.k] = c.record;
        EXPECT_EQ(NotationRowText(c.k), c.text) << c.k;
    }
    // Both ends outside the log give an empty text rather than a row.
    EXPECT_EQ(NotationRowText(0), "");
    EXPECT_EQ(NotationRowText(kMoveLogSize + 1), "");
}

TEST_F(MoveList, EighteenHalfMovesFillTheListFromTheTop) {
    LogHalfMoves(18);
    // With 18 records, NotationFollow puts the scroll at NextMoveIndex, which is 19.
    NotationFollow();
    ASSERT_EQ(NotationScroll, 19);
    std::vector<NotationRow> rows = NotationRows(NotationScroll, NextMoveIndex);
    ASSERT_EQ(rows.size(), 18u);
    for (int k = 1; k <= 18; ++k) {
        const NotationRow* r = Row(rows, k);
        ASSERT_NE(r, nullptr) << k;
        const bool white = k % 2 == 1;
        // Full move n = (k - 1) / 2 sits 15 pixels below the one before it, from y 92. Record 18
        // is on the ninth row: 92 + 15 * 8 = 212.
        EXPECT_EQ(r->y, 92 + 15 * ((k - 1) / 2)) << k;
        EXPECT_EQ(r->textX, white ? 506 : 645) << k;
        EXPECT_EQ(r->timeRight, white ? 638 : 752) << k;
        EXPECT_EQ(r->colour, white ? 16777215 : 0) << k;
        EXPECT_EQ(r->time, FormatClock(k)) << k;
    }
    EXPECT_EQ(Row(rows, 18)->y, 212);
    // Everything fits, so no scroll arrow is placed.
    EXPECT_TRUE(NotationArrowPictures().empty());
}

TEST_F(MoveList, TheNineteenthHalfMoveAnchorsTheListAtTheBottom) {
    LogHalfMoves(19);
    NotationFollow();
    ASSERT_EQ(NotationScroll, 20);
    std::vector<NotationRow> rows = NotationRows(NotationScroll, NextMoveIndex);
    // Nine full rows hold at most 18 records. A lone white record 19 takes the bottom row, so only
    // rows 3..18 fit above it and records 1 and 2 drop out.
    ASSERT_EQ(rows.size(), 17u); // 3..19
    EXPECT_EQ(Row(rows, 2), nullptr);
    EXPECT_EQ(Row(rows, 19)->y, 212);
    for (const NotationRow& r : rows) { // record 19 stands alone
        if (r.k != 19) {
            EXPECT_LT(r.y, 212) << r.k;
        }
    }
    for (int k = 3; k <= 17; k += 2) {
        // Worked: k = 17 gives 197, one row above the bottom. k = 3 gives 197 - 15 * 7 = 92, the
        // top row.
        EXPECT_EQ(Row(rows, k)->y, 197 - 15 * ((17 - k) / 2)) << k;
        EXPECT_EQ(Row(rows, k + 1)->y, Row(rows, k)->y) << k; // with the black reply
    }
    EXPECT_EQ(Row(rows, 3)->y, 92);
    // Older records are hidden, so the up arrow appears. There is no down arrow, because the
    // newest record is shown.
    EXPECT_EQ(NotationArrowPictures(), (std::vector<PlacedPicture>{{"SipkaUpTrue", 755, 95}}));
}

TEST_F(MoveList, NewestBlackHalfMoveSharesTheBottomRowWithWhite) {
    LogHalfMoves(20);
    NotationFollow();
    std::vector<NotationRow> rows = NotationRows(NotationScroll, NextMoveIndex);
    ASSERT_EQ(rows.size(), 18u); // 3..20
    for (int k = 3; k <= 19; k += 2) {
        // Here the pair 19/20 shares the bottom row at 212, and k = 3 lands at 212 - 15 * 8 = 92.
        EXPECT_EQ(Row(rows, k)->y, 212 - 15 * ((19 - k) / 2)) << k;
        EXPECT_EQ(Row(rows, k + 1)->y, Row(rows, k)->y) << k;
    }
}

TEST_F(MoveList, ArrowsScrollByFullMovesAndANewHalfMoveJumpsBack) {
    LogHalfMoves(30);
    NotationFollow();
    EXPECT_EQ(MaxShown(), 30);
    for (int i = 0; i < 2; ++i) {
        NotationHover(760, 100);
        ASSERT_EQ(NotationUpHover, 1);
        // The hover at (760, 100) must set NotationUpHover first. Each click then moves the scroll
        // back by one full move, two records: 31, 29, 27.
        NotationClick();
    }
    EXPECT_EQ(NotationScroll, 27);
    // The record count has not changed since the last follow, so NotationFollow keeps the user's
    // scroll.
    NotationFollow(); // drawing again does not undo the scroll
    EXPECT_EQ(NotationScroll, 27);
    // The bottom row now holds full move 13: records 25 and 26.
    std::vector<NotationRow> rows = NotationRows(NotationScroll, NextMoveIndex);
    EXPECT_EQ(MaxShown(), 26);
    EXPECT_EQ(Row(rows, 25)->y, 212);
    EXPECT_EQ(Row(rows, 26)->y, 212);

    NotationHover(760, 100);
    // The picture names depend on where the pointer hovers, and a down arrow now appears because
    // newer records are hidden.
    EXPECT_EQ(NotationArrowPictures(),
              (std::vector<PlacedPicture>{{"SipkaUpfalse", 755, 95}, {"SipkaDownTrue", 755, 202}}));
    NotationHover(760, 210);
    EXPECT_EQ(NotationArrowPictures(),
              (std::vector<PlacedPicture>{{"SipkaUpTrue", 755, 95}, {"SipkaDownFalse", 755, 202}}));
    // Hovering at (760, 210) sets the down flag, and two clicks move forward two full moves: 27,
    // 29, 31.
    NotationClick();
    NotationClick();
    EXPECT_EQ(NotationScroll, 31);
    NotationHover(760, 210); // the newest is shown: no down arrow to hover
    EXPECT_EQ(NotationDownHover, 0);
    // With the down flag clear, the click changes nothing.
    NotationClick();
    EXPECT_EQ(NotationScroll, 31);

    NotationHover(760, 100);
    NotationClick();
    MoveLog[31] = Rec("d7d5", 0, -1);
    NextMoveIndex = 32;
    NotationFollow();
    // A new half-move makes the list follow to the new NextMoveIndex, even though the user had
    // scrolled up to 29.
    EXPECT_EQ(NotationScroll, 32);
    EXPECT_EQ(MaxShown(), 31);
}

TEST_F(MoveList, UpArrowStopsAtTheFirstFullMoves) {
    LogHalfMoves(23);
    NotationFollow();
    NotationHover(760, 100);
    for (int i = 0; i < 5; ++i) NotationClick();
    // At 18 the list is back to its top-anchored layout, so the fourth and fifth clicks change
    // nothing.
    EXPECT_EQ(NotationScroll, 18);         // 24, 22, 20, 18 and no further
    EXPECT_EQ(ShownRecords().size(), 17u); // top-anchored: records 1..17
    NotationHover(760, 100);
    // With nothing older to show, the up arrow is gone and hovering its place sets no flag.
    EXPECT_EQ(NotationUpHover, 0);
    EXPECT_EQ(NotationArrowPictures(), (std::vector<PlacedPicture>{{"SipkaDownTrue", 755, 202}}));
}

TEST_F(MoveList, HoverBoxesAreClosedAndNeedALongGame) {
    LogHalfMoves(19);
    NotationFollow();
    // The up arrow is placed at (755, 95). Both corners (756, 96) and (771, 113) count as inside,
    // while x 772 is outside.
    NotationHover(756, 96);
    EXPECT_EQ(NotationUpHover, 1);
    NotationHover(771, 113);
    EXPECT_EQ(NotationUpHover, 1);
    NotationHover(772, 100);
    EXPECT_EQ(NotationUpHover, 0);
    // With 18 records the list fits and has no arrow, so the same point no longer hovers anything.
    // Record 19 stays in MoveLog, but NextMoveIndex 19 leaves it out.
    LogHalfMoves(18);
    NotationFollow();
    NotationHover(760, 100);
    EXPECT_EQ(NotationUpHover, 0);
}

TEST_F(MoveList, ANewGameShowsItsFirstHalfMoveAtOnce) {
    LogHalfMoves(1);
    NotationFollow(); // the old game's list was last drawn at NextMoveIndex 2
    StartNewGame(1);
    MoveLog[1] = Rec("d2d4", 0, 1);
    NextMoveIndex = 2;
    // NextMoveIndex is 2 both at the last draw of the old game and now. The test expects record 1
    // shown anyway, so the follow cannot rest on an unchanged index alone.
    NotationFollow();
    EXPECT_EQ(ShownRecords(), (std::vector<int>{1}));
}

// ----- The clock step ---------------------------------------------------------------------------

using ListColumns = HeadlessGame;

// Drawn in the list's own face, the longest rows the notation can write keep a gap before
// their times, every time ends inside its column, and no scroll arrow covers a time.
TEST_F(ListColumns, TheLongestRowsKeepClearOfTheirTimesAndTheArrows) {
    // Each record uses a queen on both sides and the mate mark, the widest row text, plus
    // 99:59:59, the widest clock text. k % 3 cycles through three move pairs.
    const char* longest[] = {"d8d1", "h8h1", "b8b1"};
    for (int k = 1; k <= 499; ++k) {
        const bool white = k % 2 == 1;
        const i32 sign = white ? 1 : -1;
        MoveLog[k].FromFile = longest[k % 3][0] - 'a' + 1;
        MoveLog[k].FromRank = longest[k % 3][1] - '0';
        MoveLog[k].ToFile = longest[k % 3][2] - 'a' + 1;
        MoveLog[k].ToRank = longest[k % 3][3] - '0';
        MoveLog[k].MoveKind = 1;
        MoveLog[k].MovedPiece = 5 * sign; // "D…x D… M": the widest letters and the mate mark
        MoveLog[k].CapturedPiece = -5 * sign;
        MoveLog[k].CheckMark = 2;
        MoveLog[k].MoverSeconds = 99 * 3600 + 59 * 60 + 59;
    }
    // 20 is the last top-anchored count and 21 the first bottom-anchored one. 100 and 101 bring in
    // three-digit move numbers, and 500 is near the log's end.
    for (i32 next : {20, 21, 100, 101, 500}) {
        NextMoveIndex = next;
        NotationFollow();
        for (int scroll = 0; scroll < 2; ++scroll) { // the newest rows, then one full move up
            std::vector<PlacedPicture> arrows = NotationArrowPictures();
            for (const NotationRow& r : NotationRows(NotationScroll, NextMoveIndex)) {
                plat::SetFont(kNotationFace, kNotationSize, r.colour);
                // Widths are measured in the list's own font and colour, and a gap of at least 3
                // pixels must remain between text and time.
                const int textEnd = r.textX + plat::TextWidth(r.text);
                const int timeLeft = r.timeRight - plat::TextWidth(r.time);
                EXPECT_LE(textEnd + 3, timeLeft) << r.k << " \"" << r.text << "\"";
                EXPECT_LT(r.timeRight, r.k % 2 == 1 ? 642 : 788) << r.k;
                for (const PlacedPicture& a : arrows) {
                    // A row and an arrow meet when their vertical spans overlap; the arrow is
                    // taken as 19 pixels tall and the row as tall as its time text.
                    const bool rowsMeet = a.y < r.y + plat::TextHeight(r.time) && r.y < a.y + 19;
                    if (rowsMeet) {
                        EXPECT_LT(r.timeRight, a.x) << r.k << " " << a.name;
                    }
                }
            }
            // Setting the hover flag directly lets the second pass scroll up one full move without
            // moving the pointer.
            NotationUpHover = 1;
            NotationClick();
            NotationUpHover = 0;
        }
    }
}

using ClockStep = HeadlessGame;

TEST_F(ClockStep, CountsOneSecondPerChangeOfTheTimeTextForTheSideToMove) {
    NextMoveIndex = 3;
    LastClockText = "";
    // NextMoveIndex 3 is odd, so white is to move. An empty LastClockText always differs from
    // plat::TimeText, so this step counts one second and stores the new text.
    ChessClockStep();
    EXPECT_EQ(WhiteSeconds, 1);
    EXPECT_EQ(LastClockText, plat::TimeText());
    ChessClockStep(); // the same second
    EXPECT_EQ(WhiteSeconds, 1);

    NextMoveIndex = 4;
    // Emptying LastClockText again forces a change for black, who moves at the even index 4.
    LastClockText = "";
    ChessClockStep();
    EXPECT_EQ(BlackSeconds, 1);
    EXPECT_EQ(WhiteSeconds, 1);

    PauseState = 2;
    LastClockText = "";
    // PauseState 2 counts nothing. Steps in edit mode count nothing either, and LastClockText
    // stays empty through them, so the step after EditMode returns to 0 still sees a change and
    // counts.
    ChessClockStep();
    EXPECT_EQ(BlackSeconds, 1);
    PauseState = 1;
    EditMode = 1;
    ChessClockStep();
    EXPECT_EQ(BlackSeconds, 1);
    EditMode = 0;
    ChessClockStep();
    EXPECT_EQ(BlackSeconds, 2);
}

TEST_F(ClockStep, AMinuteOfFramesCountsSixtySeconds) {
    NextMoveIndex = 1;
    LastClockText = plat::TimeText();
    // The test counts on each finished headless frame advancing the time text by one TimerInterval
    // of milliseconds. A minute of frames should then yield 60 changes, with one second of slack
    // for where the counting starts.
    for (int frame = 0; frame < 60 * 1000 / plat::TimerInterval(); ++frame) {
        ChessClockStep();
        plat::HeadlessFrameDone();
    }
    ChessClockStep();
    EXPECT_NEAR(WhiteSeconds, 60, 1);
    EXPECT_EQ(BlackSeconds, 0);
}

} // namespace
