// The wolf-and-sheep screen and its board input through the real mouse handlers and frames:
// the turn check, the selection frame, the result boxes and the pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/rules.h"
#include "games/new_game.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "support/board_text.h"
#include "support/headless_fixture.h"
#include "text/cp1250.h"
#include "wolfsheep/rules.h"
#include "wolfsheep/screen.h"

namespace {

constexpr i32 kBlue = 15759360, kRed = 255, kLime = 65280;

// SetUp sets the player names and the screen, starts game kind 3, then raises ScreenLoadPending
// and runs one frame. This way the screen is loaded before any click arrives.
class WolfScreen : public HeadlessGame {
  protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        OpenForm();
        WhiteName = "Ovčák"_w;
        BlackName = "Vlčice"_w;
        CurrentScreen = "Ovecky";
        StartNewGame(3);
        ScreenLoadPending = 1;
        RunOneFrame();
    }
    static void Place(const BoardLines& lines, int side) {
        LayOutBoard(Game::WolfSheep, lines);
        SideToMove = static_cast<u8>(side);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunOneFrame();
    }
    // Converts a square to a pixel 52 per file and rank; for example d8 gives x = 52·4+18 = 226
    // and y = 486−52·8 = 70. The move is delivered before the press so the handler sees the
    // pointer over the square. Then one frame processes the input.
    static void Click(std::string_view square, MouseButton button = MouseButton::Left) {
        const int x = 52 * FileOfSquare(square) + 18, y = 486 - 52 * RankOfSquare(square);
        Deliver([&] { DXDrawMouseMove(x, y); });
        Deliver([&] { DXDrawMouseDown(button, x, y); });
        RunOneFrame();
    }
    static bool Chosen(std::string_view square) {
        return SelectedFile == FileOfSquare(square) && SelectedRank == RankOfSquare(square);
    }
};

// The sheep moves first, so the first click on the wolf c1 selects nothing. After d8e7 the turn
// passes to the wolves and c1 can be chosen.
TEST_F(WolfScreen, TheSheepMovesFirstAndAWolfChosenFirstIsRefused) {
    Click("c1");
    EXPECT_EQ(SelectedFile, 0);
    Click("d8");
    Click("e7");
    EXPECT_EQ(Cell(5, 7), -1);
    EXPECT_EQ(SideToMove, 1);
    Click("c1");
    EXPECT_TRUE(Chosen("c1"));
}

TEST_F(WolfScreen, AMovablePieceHasASteadyBlueFrameAndNoSound) {
    const std::string sounds = plat::WaveLog();
    Click("d8");
    Frames(200);
    EXPECT_TRUE(Chosen("d8"));
    // A movable piece keeps the same frame colour through 200 frames and never starts the blink
    // counter.
    EXPECT_EQ(SelectionFrameColour, kBlue);
    EXPECT_EQ(WolfBlinkCount, 0);
    EXPECT_EQ(plat::WaveLog(), sounds);
}

// The release comes at frame 126: the click's own frame is 1, and after 124 more (125) the piece
// is still chosen. One further frame clears the selection and sets the frame colour to kLime.
// PauseState 2 does not hold the count back.
TEST_F(WolfScreen, ABlockedWolfBlinksRedAndIsReleasedAfter126FramesEvenWhilePaused) {
    Place({"...S....", "", "", "", "", "", ".W......", "W.W....."}, 1);
    const std::string sounds = plat::WaveLog();
    Click("a1"); // blocked by b2
    EXPECT_EQ(SelectionFrameColour, kRed);
    EXPECT_EQ(WolfBlinkCount, 1);
    PauseState = 2; // the red timeout goes on in a paused game
    Frames(124);
    EXPECT_TRUE(Chosen("a1"));
    RunOneFrame();
    EXPECT_EQ(SelectedFile, 0);
    EXPECT_EQ(SelectionFrameColour, kLime);
    EXPECT_EQ(WolfBlinkCount, 0);
    EXPECT_EQ(plat::WaveLog(), sounds) << "this screen plays no sound";
}

TEST_F(WolfScreen, TheRightButtonDoesNothing) {
    const std::string before = BoardLinesString(Game::WolfSheep);
    // A right press neither selects the sheep nor changes the board.
    Click("d8", MouseButton::Right);
    EXPECT_EQ(SelectedFile, 0);
    EXPECT_EQ(BoardLinesString(Game::WolfSheep), before);
}

// Wolves win with colour 0 and the sheep with 0xFFFFFF. In play mode 2 the names swap: the wolves'
// box names the white player and the sheep's the black. When both results hold, the wolves' box
// comes first.
TEST_F(WolfScreen, ResultBoxesNameTheWinnerByPlaceAndColour) {
    const BoardLines trapped = {".......S", "......W.", "", "", "", "", "", "W.W.W..."};
    const BoardLines through = {"", "", "..W.W...", "...S..W.", "", "", "", ""};
    const BoardLines both = {"", "", "", "", "", "", ".W......", "S......."};
    const std::string white("Ovčák"_w), black("Vlčice"_w);
    const struct {
        const char* name;
        const BoardLines* board;
        int playMode;
        std::vector<WinnerBox> boxes;
    } cases[] = {
        {"wolves win at one computer", &trapped, 0, {{black, 0}}},
        {"wolves win in a network game", &trapped, 2, {{white, 0}}},
        {"sheep wins at one computer", &through, 0, {{white, 0xFFFFFF}}},
        {"sheep wins in a network game", &through, 2, {{black, 0xFFFFFF}}},
        {"both at once", &both, 0, {{black, 0}, {white, 0xFFFFFF}}},
    };
    for (const auto& c : cases) {
        Place(*c.board, 0);
        PlayMode = c.playMode;
        EXPECT_EQ(WolfWinnerBoxes(), c.boxes) << c.name;
    }
    // On a trapped position one ordinary frame marks the game as ended and shows the announcement.
    PlayMode = 0;
    Place(trapped, 0);
    SuspendedGame = 0;
    AnnouncementShown = 0;
    RunOneFrame();
    EXPECT_EQ(SuspendedGame, -1);
    EXPECT_EQ(AnnouncementShown, 1);
}

} // namespace
