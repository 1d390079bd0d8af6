// The chess screen driven in process: a position laid out, then the clicks and frames a person
// would make.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chess/position_text.h"
#include "chess/rules.h"
#include "games/new_game.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "support/headless_fixture.h"

namespace {

class ChessScreen : public HeadlessGame {
  protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        OpenForm();
        StartNewGame(1);
        CurrentScreen = "Dorna";
        ScreenLoadPending = 1;
        RunOneFrame();
    }

    // A left click in the middle of a square written as "e2", then one frame.
    static void ClickSquare(std::string_view square) {
        const int x = 52 * FileOf(square) + 18, y = 486 - 52 * RankOf(square);
        Deliver([&] { DXDrawMouseMove(x, y); });
        Deliver([&] { DXDrawMouseDown(MouseButton::Left, x, y); });
        Deliver([&] { DXDrawMouseUp(x, y); });
        RunOneFrame();
    }
};

TEST_F(ChessScreen, AKingWhoseOnlyFreeSquaresTouchTheOtherKingCannotBeChosen) {
    LayOut({"........", "p.......", "........", "........", "........", "........", ".....kPP",
            ".......K"});
    SideToMove = 1;
    ClickSquare("h1");
    EXPECT_EQ(SelectedFile, 8);
    EXPECT_EQ(SelectionFrameColour, 255); // red: it cannot move
    for (int i = 0; i < 126 && SelectedFile != 0; ++i) RunOneFrame();
    EXPECT_EQ(SelectedFile, 0); // timed out like any piece that cannot move
    ClickSquare("g2");
    ClickSquare("g3");
    EXPECT_EQ(Cell(7, 3), 1) << BoardString();
    EXPECT_EQ(SideToMove, 0);
}

// The pixels of the board (with the promotion chooser) and of the captured-piece tray.
std::vector<std::uint16_t> BoardAndTrayPixels() {
    int pitch;
    const std::uint16_t* px = plat::BackPixels(pitch);
    std::vector<std::uint16_t> out;
    for (int y = 44; y < 590; ++y)
        for (int x = 44; x < 790; ++x)
            if (y < 460 && x < 460 ? true : x >= 505 && y >= 236)
                out.push_back(px[y * (pitch / 2) + x]);
    return out;
}

TEST_F(ChessScreen, APieceSetThatFiguryDoesNotHoldIsDrawnAsSetZero) {
    // Pieces on the board, a pawn waiting for its new piece and a captured queen in the open tray.
    LayOut({"....k..P", "........", "........", "........", "........", "........", "........",
            "....K..."});
    MoveLog[1].CapturedPiece = -5;
    MoveLog[1].MoveKind = 1;
    NextMoveIndex = 2;
    PromotionPending = 1;
    TrayCovered = 0;
    DXTimerTimer();
    const std::vector<std::uint16_t> setZero = BoardAndTrayPixels();
    for (i32 set : {3, 255, -1}) {
        Settings.ChessPieceSet = set;
        EXPECT_NO_THROW(DXTimerTimer()) << set;
        EXPECT_TRUE(BoardAndTrayPixels() == setZero) << set;
        EXPECT_EQ(Settings.ChessPieceSet, set);
    }
}

} // namespace

// A pawn waits on a8 for its new piece when the game is left with Esc: clicks on the menus that
// fall where the chooser's boxes are on the game screen are the menus' own.
TEST_F(ChessScreen, AClickOnAMenuLeavesAWaitingPromotionAlone) {
    auto click = [](int x, int y) {
        Deliver([&] { DXDrawMouseMove(x, y); });
        Deliver([&] { DXDrawMouseDown(MouseButton::Left, x, y); });
        Deliver([&] { DXDrawMouseUp(x, y); });
        RunOneFrame();
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> clicks;
        const char* screen;
    } cases[] = {
        {"resume, near the button's upper edge", {{150, 270}}, "Dorna"},
        {"new game, then one computer", {{260, 150}, {400, 249}}, "NovaHra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartNewGame(1);
        CurrentScreen = "Dorna";
        ScreenLoadPending = 1;
        SuspendedGame = 0;
        RunOneFrame();
        for (const char* m : {"e2", "e4", "d7", "d5", "e4", "d5", "c7", "c6", "d5", "c6", "g8",
                              "f6", "c6", "b7", "e7", "e6", "b7", "a8"})
            ClickSquare(m);
        ASSERT_EQ(PromotionPending, 1);
        Deliver([] { DXDrawKeyPress(27); });
        RunOneFrame();
        ASSERT_EQ(CurrentScreen, "HlavniMenu");
        for (auto [x, y] : c.clicks) click(x, y);
        EXPECT_EQ(CurrentScreen, c.screen);
        EXPECT_EQ(PromotionPending, 1);
        EXPECT_EQ(Cell(1, 8), 1) << "the pawn still stands on a8";
        EXPECT_EQ(NextMoveIndex, 9);
        if (CurrentScreen != "Dorna") continue;
        click(700, 250); // back on the game screen the chooser takes its click
        EXPECT_EQ(Cell(1, 8), 5);
        EXPECT_EQ(PromotionPending, 0);
    }
}
