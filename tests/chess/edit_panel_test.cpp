#include <gtest/gtest.h>

#include "chess/chess_fixture.h"
#include "games/new_game.h"
#include "chess/edit_panel.h"

namespace {

constexpr const char* kStart =
    "rnbqkbnr/pppppppp/......../......../......../......../PPPPPPPP/RNBQKBNR";

class EditPanelTest : public ChessRules {
  protected:
    // Moves are made with the panel closed, then the panel opens as Ctrl+E would.
    void PlayThenOpen(std::initializer_list<std::string_view> moves) {
        Play(moves);
        EditMode = 1;
    }
    static void Press(int button) { EditPanelPress(button); }
};

TEST_F(EditPanelTest, BackTwiceRestoresTheStartAndToTheEndBringsBothMovesBack) {
    PlayThenOpen({"e2e4", "e7e5"});
    const std::string after = BoardString();
    Press(3);
    Press(3);
    EXPECT_EQ(BoardString(), kStart);
    EXPECT_EQ(NextMoveIndex, 1);
    EXPECT_EQ(SideToMove, 1);
    Press(3); // at the start the back button does nothing
    EXPECT_EQ(NextMoveIndex, 1);
    Press(7);
    EXPECT_EQ(BoardString(), after);
    EXPECT_EQ(NextMoveIndex, 3);
    EXPECT_EQ(ReplayEnd, 3);
    EXPECT_EQ(SideToMove, 1);
}

TEST_F(EditPanelTest, UndoOfACaptureAndOfAKingMove) {
    PlayThenOpen({"e2e4", "d7d5", "e4d5", "e8d7"});
    Press(3);
    EXPECT_EQ(BlackKingFile, 5);
    EXPECT_EQ(BlackKingRank, 8);
    Press(3);
    EXPECT_EQ(Cell(4, 5), -1); // the black pawn is back on d5
    EXPECT_EQ(Cell(5, 4), 1);
    EXPECT_EQ(MoveLog[3].MoveKind, 0);
    EXPECT_EQ(SideToMove, 1);
}

TEST_F(EditPanelTest, UndoOfACastlingGivesBothRightsBack) {
    PlayThenOpen({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "h1g1", "a7a6", "g1h1", "a6a5"});
    EXPECT_EQ(WhiteShortCastle, 0); // the rook left its corner: the right is gone for good
    Press(2);
    Press(7);
    EXPECT_EQ(WhiteShortCastle, 0);
    EditMode = 0;
    ResetState();
    StartNewGame(1);
    PlayThenOpen({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1h1"});
    EXPECT_EQ(Cell(7, 1), 6);
    EXPECT_EQ(Cell(6, 1), 2);
    Press(3);
    EXPECT_EQ(Cell(5, 1), 6);
    EXPECT_EQ(Cell(8, 1), 2);
    EXPECT_EQ(Cell(6, 1), 0);
    EXPECT_EQ(Cell(7, 1), 0);
    EXPECT_EQ(WhiteShortCastle, 1);
    EXPECT_EQ(WhiteLongCastle, 1);
    EXPECT_EQ(WhiteKingFile, 5);
    Press(6); // forward castles again from the logged pair
    EXPECT_EQ(Cell(7, 1), 6);
    EXPECT_EQ(WhiteKingFile, 7);
}

TEST_F(EditPanelTest, UndoOfAPromotionPutsThePawnBackAndRedoRebuildsTheChosenPiece) {
    Place({"....k...", "..P.....", "........", "........", "........", "........", "........",
           "....K..."},
          1);
    Choose("c7c8");
    ASSERT_EQ(PromotionPending, 1);
    CompletePromotion(3);
    TryMove(0, 0, 0, 0); // the next frame's call marks the end of the game
    EXPECT_EQ(Cell(3, 8), 3);
    EditMode = 1;
    Press(3);
    EXPECT_EQ(Cell(3, 7), 1);
    EXPECT_EQ(Cell(3, 8), 0);
    Press(6);
    EXPECT_EQ(Cell(3, 8), 3);
    EXPECT_EQ(PromotionPending, 0);
    EXPECT_EQ(NextMoveIndex, 2);
}

TEST_F(EditPanelTest, ARecordWithoutItsPieceRedoesAsAQueen) {
    Place({"....k...", "..P.....", "........", "........", "........", "........", "........",
           "....K..."},
          1);
    Choose("c7c8");
    CompletePromotion(4);
    TryMove(0, 0, 0, 0);
    EditMode = 1;
    Press(3);
    MoveLog[1].Reserved[0] = 0; // a log from before the piece was kept
    Press(7);
    EXPECT_EQ(Cell(3, 8), 5);
    EXPECT_EQ(NextMoveIndex, 2);
}

TEST_F(EditPanelTest, ClosingTwoHalfMovesBeforeTheEndAndPlayingOn) {
    PlayThenOpen({"e2e4", "e7e5", "g1f3", "b8c6"});
    Press(3);
    Press(3);
    Press(1);
    EXPECT_EQ(EditMode, 0);
    Play({"d2d4"});
    EXPECT_EQ(ReplayEnd, 4);
    EXPECT_EQ(NextMoveIndex, 4);
    EXPECT_EQ(MoveLog[3].FromFile, 4); // the new half-move took record 3
    EditMode = 1;
    Press(6); // nothing left to replay
    EXPECT_EQ(NextMoveIndex, 4);
}

TEST_F(EditPanelTest, UndoClearsADrawThatTheNextTestJudgesAgain) {
    // Queen b5 to b6 leaves the black king on a8 without a move and not in check.
    Place({"k.......", "..K.....", "........", ".Q......", "........", "........", "........",
           "........"},
          1);
    Choose("b5b6");
    ASSERT_EQ(NextMoveIndex, 2);
    TryMove(0, 0, 0, 0);
    FrameTests();
    ASSERT_EQ(DrawFlag, 1);
    EditMode = 1;
    Press(3);
    EXPECT_EQ(DrawFlag, 0);
    Press(6);
    FrameTests();
    EXPECT_EQ(DrawFlag, 1);
}

TEST_F(EditPanelTest, ClocksTakeTheRecordedSeconds) {
    WhiteSeconds = 12;
    Play({"e2e4"});
    BlackSeconds = 30;
    Play({"e7e5"});
    WhiteSeconds = 40;
    BlackSeconds = 50;
    EditMode = 1;
    Press(3);
    EXPECT_EQ(BlackSeconds, 30);
    Press(3);
    EXPECT_EQ(WhiteSeconds, 12);
}

TEST_F(EditPanelTest, PlayStepsOnceAtEachNewSecondAndStopsAtTheEnd) {
    PlayThenOpen({"e2e4", "e7e5"});
    Press(2);
    Press(4);
    EXPECT_EQ(AutoPlay, 1);
    EXPECT_EQ(EditPanelTick(0), 0); // the same second: nothing
    LastClockText = "earlier";
    Press(EditPanelTick(0));
    EXPECT_EQ(NextMoveIndex, 2);
    LastClockText = "earlier";
    Press(EditPanelTick(0));
    EXPECT_EQ(NextMoveIndex, 3);
    LastClockText = "earlier";
    Press(EditPanelTick(0));
    EXPECT_EQ(AutoPlay, 0);
    EXPECT_EQ(NextMoveIndex, 3);
}

} // namespace
