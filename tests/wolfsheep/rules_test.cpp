// Wolf-and-sheep rules on small positions: the set-up, the steps of wolves and sheep, movability
// and both results.
#include <gtest/gtest.h>

#include <string>

#include "chess/rules.h"
#include "games/new_game.h"
#include "support/board_text.h"
#include "wolfsheep/rules.h"

namespace {

// Each test starts from a fresh new game of kind 3 and clears all state afterwards, so positions
// laid out by one test cannot leak into the next.
class WolfRules : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetState();
        StartNewGame(3);
    }
    void TearDown() override { ResetState(); }
    // The lines are ranks from 8 down to 1; an empty string stands for an empty rank. The side to
    // move is set after the layout.
    static void Place(const BoardLines& lines, int side) {
        LayOutBoard(Game::WolfSheep, lines);
        SideToMove = static_cast<u8>(side);
    }
    // Sets the same selection globals that clicks would set before the move is executed, so later
    // checks can see whether the pair was cleared. For "d5c6" the first two characters give the
    // source and the substring from index 2 gives the target. The result of ExecuteWolfMove is
    // ignored; tests read its effects from the globals.
    static void Choose(std::string_view move) {
        SelectedFile = FileOfSquare(move);
        SelectedRank = RankOfSquare(move);
        TargetFile = FileOfSquare(move.substr(2));
        TargetRank = RankOfSquare(move.substr(2));
        ExecuteWolfMove(SelectedFile, SelectedRank, TargetFile, TargetRank);
    }
    static std::string BoardNow() { return BoardLinesString(Game::WolfSheep); }
};

TEST_F(WolfRules, SetUpPutsFourWolvesAgainstTheSheepWhichMovesFirst) {
    // Ranks are listed from 8 down, so the sheep stands on d8 and the wolves on a1, c1, e1 and g1.
    EXPECT_EQ(BoardNow(),
              "...S..../......../......../......../......../......../......../W.W.W.W.");
    EXPECT_EQ(SideToMove, 0);
    EXPECT_EQ(CaptureChainPending, 0);
    EXPECT_EQ(NextMoveIndex, 1) << "nothing is logged in this game";
}

// The sheep is on d5 and a wolf on c3.
constexpr BoardLines kMiddle = {"........", "........", "........", "...S....",
                                "........", "..W.....", "........", "........"};

// The sheep steps one square diagonally in any direction, back included. A wolf steps only one
// square diagonally forward. Straight steps, two-square jumps, backward wolf steps and a move from
// an empty square all leave the board and the turn unchanged.
TEST_F(WolfRules, Steps) {
    const struct {
        const char* move;
        int side;
        bool made;
    } cases[] = {
        {"d5c6", 0, true},  {"d5e6", 0, true},  {"d5c4", 0, true},  {"d5e4", 0, true},
        {"d5d4", 0, false}, {"d5b7", 0, false}, {"c3d4", 1, true},  {"c3b4", 1, true},
        {"c3b2", 1, false}, {"c3d2", 1, false}, {"c3c4", 1, false}, {"c3e5", 1, false},
        {"a1b2", 1, false}, // no piece there
    };
    for (const auto& c : cases) {
        Place(kMiddle, c.side);
        const std::string before = BoardNow();
        Choose(c.move);
        // Comparing the whole board text catches any change, not only a change on the target
        // square.
        EXPECT_EQ(BoardNow() != before, c.made) << c.move;
        EXPECT_EQ(SideToMove, c.made ? 1 - c.side : c.side) << c.move;
        EXPECT_EQ(SelectedFile == 0, c.made) << c.move << ": the pair is cleared after a move";
    }
}

TEST_F(WolfRules, TheSheepStepsBackAndForth) {
    Choose("d8c7");
    Choose("a1b2");
    Choose("c7d8");
    // Cell takes file then rank and holds -1 for the sheep and 1 for a wolf, so the sheep is back
    // on d8 and the wolf from a1 is on b2.
    EXPECT_EQ(Cell(4, 8), -1);
    EXPECT_EQ(Cell(2, 2), 1);
    EXPECT_EQ(SideToMove, 1);
}

// The target square d4 holds the sheep, so the step is refused and both pieces stay put.
TEST_F(WolfRules, WolfCannotStepOntoTheSheep) {
    Place({"........", "........", "........", "........", "...S....", "..W.....", "........",
           "........"},
          1);
    Choose("c3d4");
    EXPECT_EQ(Cell(4, 4), -1);
    EXPECT_EQ(Cell(3, 3), 1);
}

// A trap only counts with the sheep to move: the same h8 position with the wolves to move is not a
// result. "Through" holds whichever side is to move, once no wolf stands below the sheep's rank.
// In the a1 case the sheep is blocked by b2 and has no wolf below it, so both results hold at
// once.
TEST_F(WolfRules, Results) {
    const struct {
        const char* name;
        BoardLines board;
        int side;
        bool trapped, through;
    } cases[] = {
        {"start", {"...S....", "", "", "", "", "", "", "W.W.W.W."}, 0, false, false},
        {"h8 trapped by g7",
         {".......S", "......W.", "", "", "", "", "", "W.W.W..."},
         0,
         true,
         false},
        {"h8 trapped, but wolves to move",
         {".......S", "......W.", "", "", "", "", "", "W.W.W..."},
         1,
         false,
         false},
        {"h8 free when g7 is empty",
         {".......S", "", "......W.", "", "", "", "", "W.W.W..."},
         0,
         false,
         false},
        {"sheep level with the lowest wolf",
         {"", "", "..W.W...", "...S..W.", "", "", "", ""},
         1,
         false,
         true},
        {"one wolf still below",
         {"", "", "", "...S..W.", "..W.....", "", "W.......", ""},
         0,
         false,
         false},
        {"both at once in a1", {"", "", "", "", "", "", ".W......", "S......."}, 0, true, true},
        {"sheep boxed in by four",
         {"", "", "..W.W...", "...S....", "..W.W...", "", "", ""},
         0,
         true,
         false},
    };
    for (const auto& c : cases) {
        Place(c.board, c.side);
        const WolfResult r = WolfGameResult();
        EXPECT_EQ(r.sheepTrapped, c.trapped) << c.name;
        EXPECT_EQ(r.sheepThrough, c.through) << c.name;
    }
}

TEST_F(WolfRules, Movability) {
    Place({"", "", "", "", "", "", ".W......", "S.W....."}, 0);
    // Movability ignores the side to move: with the sheep to move, the wolves on b2 and c1 still
    // report as movable.
    EXPECT_FALSE(WolfPieceCanMove(1, 1)) << "the sheep in a1 with b2 taken";
    EXPECT_TRUE(WolfPieceCanMove(2, 2));
    EXPECT_TRUE(WolfPieceCanMove(3, 1)) << "c1 steps to d2";
    EXPECT_FALSE(WolfPieceCanMove(5, 5)) << "an empty square";
    Place({"W.......", "", "", "", "", "", "", ""}, 1);
    // A wolf on rank 8 has no forward square, so it cannot move.
    EXPECT_FALSE(WolfPieceCanMove(1, 8)) << "a wolf on the top rank";
}

} // namespace
