// The draughts screen and its board input, driven through the real mouse handlers and frames:
// the selection frame and its sounds, the chain's choosing rules, right-button removals, the
// end of the game, the clock and the pause.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chess/rules.h"
#include "draughts/rules.h"
#include "games/new_game.h"
#include "net/net.h"
#include "net/protocol.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "support/back_surface.h"
#include "support/board_text.h"
#include "support/headless_fixture.h"
#include "text/cp1250.h"

namespace {

constexpr i32 kBlue = 15759360, kRed = 255, kLime = 65280;

class DraughtsScreen : public HeadlessGame {
  protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        OpenForm();
        WhiteName = "Adam";
        BlackName = "Běla"_w;
        CurrentScreen = "Dama";
        StartNewGame(2);
        ScreenLoadPending = 1;
        RunOneFrame();
    }
    static void Place(const BoardLines& lines, int side) {
        LayOutBoard(Game::Draughts, lines);
        SideToMove = static_cast<u8>(side);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunOneFrame();
    }
    // A click in the middle of a square, then one frame.
    static void Click(std::string_view square, MouseButton button = MouseButton::Left) {
        const int x = 52 * FileOfSquare(square) + 18, y = 486 - 52 * RankOfSquare(square);
        Deliver([&] { DXDrawMouseMove(x, y); });
        Deliver([&] { DXDrawMouseDown(button, x, y); });
        RunOneFrame();
    }
    static void Play(std::string_view move) {
        Click(move.substr(0, 2));
        Click(move.substr(2, 2));
    }
    static int Played(std::string_view effect) {
        const std::string& log = plat::WaveLog();
        int n = 0;
        for (auto at = log.find(effect); at != std::string::npos; at = log.find(effect, at + 1))
            ++n;
        return n;
    }
    static bool Chosen(std::string_view square) {
        return SelectedFile == FileOfSquare(square) && SelectedRank == RankOfSquare(square);
    }
    // The colour of a back-surface pixel as RGB565.
    static std::uint16_t Pixel(int x, int y) {
        int pitch = 0;
        const std::uint16_t* p = plat::BackPixels(pitch);
        return p[y * (pitch / 2) + x];
    }
    // A colour written as 0xBBGGRR in the back surface's RGB565.
    static std::uint16_t Rgb565(i32 bgr) {
        const int r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
        return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    }
    // The top-left corner of the selection frame of a square.
    static std::uint16_t FrameCorner(std::string_view square) {
        return Pixel(52 * FileOfSquare(square) - 8, 459 - 52 * RankOfSquare(square));
    }
};

// c3 can step; h2 is blocked by g3 and f4.
constexpr BoardLines kChoose = {"........", "........", "........", "........",
                                ".....b..", "..w...b.", ".......w", "........"};

TEST_F(DraughtsScreen, AMovablePieceGetsASteadyBlueFrameAndOneVzit) {
    Place(kChoose, 1);
    const int before = Played("Vzit");
    Click("c3");
    EXPECT_TRUE(Chosen("c3"));
    EXPECT_EQ(SelectionFrameColour, kBlue);
    EXPECT_EQ(DraughtsSelectionMovable, 1);
    for (int i = 0; i < 60; ++i) {
        RunOneFrame();
        ASSERT_EQ(FrameCorner("c3"), Rgb565(kBlue))
            << "frame " << i << ": the blue frame is steady";
    }
    EXPECT_EQ(Played("Vzit"), before + 1);
    EXPECT_EQ(DraughtsBlinkCount, 0);
}

TEST_F(DraughtsScreen, ABlockedPieceBlinksRedSoundsBadOnceAndIsReleasedAfter126Frames) {
    Place(kChoose, 1);
    const int bad = Played("Bad"), vzit = Played("Vzit");
    Click("h2"); // the first red frame, drawn with the count at 0
    EXPECT_EQ(SelectionFrameColour, kRed);
    EXPECT_EQ(Played("Bad"), bad + 1);
    EXPECT_EQ(Played("Vzit"), vzit);
    EXPECT_EQ(FrameCorner("h2"), Rgb565(kRed));
    Frames(25); // drawn with 25: still shown
    EXPECT_EQ(FrameCorner("h2"), Rgb565(kRed));
    RunOneFrame(); // 26: hidden
    EXPECT_NE(FrameCorner("h2"), Rgb565(kRed));
    Frames(24); // 50: shown again
    EXPECT_EQ(FrameCorner("h2"), Rgb565(kRed));
    Frames(74); // 125 red frames in all
    EXPECT_TRUE(Chosen("h2"));
    RunOneFrame();
    EXPECT_EQ(SelectedFile, 0);
    EXPECT_EQ(SelectionFrameColour, kLime);
    EXPECT_EQ(DraughtsBlinkCount, 0);
    EXPECT_EQ(Played("Bad"), bad + 1);
}

TEST_F(DraughtsScreen, APieceChosenAfterARedOneLostItsChoiceShowsItsFrame) {
    // White chooses the blocked h2, then takes off black's d6 (which failed to capture), which
    // drops the red choice halfway through its blinking; c3 chosen next must show its frame.
    Place({"........", "........", "...b....", "........", ".....b..", "..w...b.", ".......w",
           "........"},
          1);
    BlackHuffList[1] = {4, 6};
    Click("h2");
    Frames(29);
    ASSERT_EQ(DraughtsBlinkCount, 30);
    Click("d6", MouseButton::Right);
    ASSERT_EQ(Cell(4, 6), 0);
    ASSERT_EQ(SelectedFile, 0);
    Click("c3");
    EXPECT_EQ(SelectionFrameColour, kBlue);
    EXPECT_EQ(FrameCorner("c3"), Rgb565(kBlue));
}

TEST_F(DraughtsScreen, ARightClickRemovesAPieceThatFailedToCaptureAndTheRemoverStillMoves) {
    // c3 could take d4; white plays g3-h4 instead.
    Place({"........", "........", "........", "........", "...b....", "..w...w.", "........",
           "........"},
          1);
    Play("g3h4");
    ASSERT_EQ(WhiteHuffList[1].File, 3);
    Click("d4"); // black chooses a piece first: the removal drops it
    ASSERT_TRUE(Chosen("d4"));
    Click("c3", MouseButton::Right);
    EXPECT_EQ(Cell(3, 3), 0);
    EXPECT_EQ(NextMoveIndex, 3);
    EXPECT_EQ(MoveLog[2].MoveKind, 6);
    EXPECT_EQ(MoveLog[2].CapturedPiece, 1);
    EXPECT_EQ(SideToMove, 0);
    EXPECT_EQ(SelectedFile, 0);
    EXPECT_EQ(WhiteHuffList[1].File, 0) << "the emptied square leaves the list";
    EXPECT_EQ(ChatLines[ChatCount], "<Kvadrilon> Černý hráč sebral protihráčovu figuru."_w);
    EXPECT_TRUE(SentNetTexts().empty()) << "at one computer nothing is sent";
    Play("d4c3"); // and black moves
    EXPECT_EQ(Cell(3, 3), -1);
    EXPECT_EQ(SideToMove, 1);
}

TEST_F(DraughtsScreen, RightClicksThatRemoveNothing) {
    Place({"........", "........", "........", "........", "...b....", "..w...w.", "........",
           "........"},
          1);
    PlayMode = 2;
    CreatedSession = 1;
    OwnPlayerName = "Adam";
    Play("g3h4"); // c3 is listed for black to remove
    const auto sent = SentNetTexts().size();
    Click("h4", MouseButton::Right); // a white piece in no list
    Click("d4", MouseButton::Right); // black's own piece
    EXPECT_EQ(Cell(8, 4), 1);
    EXPECT_EQ(Cell(4, 4), -1);
    EXPECT_EQ(NextMoveIndex, 2);
    EXPECT_EQ(SentNetTexts().size(), sent);
    Click("c3", MouseButton::Right); // either player's computer may remove for the side to move
    EXPECT_EQ(Cell(3, 3), 0);
    ASSERT_EQ(SentNetTexts().size(), sent + 1);
    EXPECT_EQ(SentNetTexts().back(), "833");
}

// White c3 takes d4 into e5 and can go on over d6; g3 is another white man.
constexpr BoardLines kWhiteChain = {"........", "........", "...b....", "........",
                                    "...b....", "..w...w.", "........", "........"};

TEST_F(DraughtsScreen, DuringAWhiteChainBlackRightClickingTheCapturerEndsItAndMovesNext) {
    Place(kWhiteChain, 1);
    Play("c3e5");
    ASSERT_EQ(CaptureChainPending, 1);
    ASSERT_EQ(SideToMove, 1);
    Click("e5", MouseButton::Right);
    EXPECT_EQ(Cell(5, 5), 0);
    EXPECT_EQ(MoveLog[2].MoveKind, 6);
    EXPECT_EQ(CaptureChainPending, 0);
    EXPECT_EQ(SideToMove, 0);
    Click("g3"); // the turn check is back: a white piece is refused
    EXPECT_EQ(SelectedFile, 0);
}

TEST_F(DraughtsScreen, DuringAWhiteChainOnlyTheCapturerOfWhiteAndAnyBlackPieceMayBeChosen) {
    Place(kWhiteChain, 1);
    Play("c3e5");
    ASSERT_EQ(CaptureChainPending, 1);
    Click("g3");
    EXPECT_EQ(SelectedFile, 0) << "another white piece is refused";
    Click("d6");
    EXPECT_TRUE(Chosen("d6")) << "black may answer with any piece";
    EXPECT_EQ(SideToMove, 1) << "at one computer the choice does not change the turn";
    SelectedFile = SelectedRank = 0;
    Click("e5");
    EXPECT_TRUE(Chosen("e5"));
    Click("c7"); // the continued capture
    EXPECT_EQ(Cell(3, 7), 1);
    EXPECT_EQ(Cell(4, 6), 0);
    EXPECT_EQ(NextMoveIndex, 3);
    EXPECT_EQ(CaptureChainPending, 0);
    EXPECT_EQ(SideToMove, 0);
}

// The pane beside the board marks the side to move; while a capture may go on its piece is
// ringed and the pane says so, and both go once the chain is over.
TEST_F(DraughtsScreen, ThePaneMarksTheSideToMoveAndACaptureThatMayGoOn) {
    auto e5 = [] { return Pixels(52 * 5 - 7, 460 - 52 * 5, 52, 52); };
    auto note = [] { return Pixels(506, 181, 276, 42); };
    Place(kWhiteChain, 1);
    Frames(1);
    const auto upper = Pixels(504, 58, 280, 60), lower = Pixels(504, 118, 280, 60);
    const auto quiet = note();
    Play("c3e5");
    ASSERT_EQ(CaptureChainPending, 1);
    Frames(1);
    const auto ringed = e5();
    EXPECT_GT(Distance(note(), quiet), 0) << "the note of the chain";
    CaptureChainPending = 0; // the same man without a chain: no ring
    Frames(1);
    EXPECT_GT(Distance(e5(), ringed), 500);
    EXPECT_EQ(Distance(note(), quiet), 0) << "white to move, as before the capture";
    CaptureChainPending = 1;
    SideToMove = 0; // black's turn: the mark moves to the lower well
    Frames(1);
    EXPECT_GT(Distance(Pixels(504, 58, 280, 60), upper), 1000);
    EXPECT_GT(Distance(Pixels(504, 118, 280, 60), lower), 1000);
}

TEST_F(DraughtsScreen, InABlackChainThatLeavesBlackNamedTheRightButtonDoesNothing) {
    // Black f5 takes g4 into h3 and can go on; a6 could take b5 and comes first.
    Place({"........", "........", "b.......", ".w...b..", "......w.", "........", "......w.",
           "........"},
          0);
    Play("f5h3");
    ASSERT_EQ(CaptureChainPending, 1);
    ASSERT_EQ(SideToMove, 0);
    Click("h3", MouseButton::Right);
    Click("a6", MouseButton::Right);
    EXPECT_EQ(Cell(8, 3), -1);
    EXPECT_EQ(Cell(1, 6), -1);
    EXPECT_EQ(NextMoveIndex, 2);
}

TEST_F(DraughtsScreen, NetworkChainChoiceSetsTheTurnOnThisComputerOnly) {
    Place(kWhiteChain, 1);
    PlayMode = 2;
    CreatedSession = 1; // the host plays white
    OwnPlayerName = "Adam";
    Play("c3e5");
    ASSERT_EQ(CaptureChainPending, 1);
    Click("d6");
    EXPECT_EQ(SelectedFile, 0) << "the host never chooses a black piece";
    Click("e5");
    EXPECT_TRUE(Chosen("e5"));
    EXPECT_EQ(SideToMove, 0) << "a chosen white piece names black";
    EXPECT_EQ(SentNetTexts().back(), "155");
    Click("c7");
    EXPECT_EQ(Cell(3, 7), 1) << "the move sets the turn from the mover again";
    EXPECT_EQ(SideToMove, 0);
    EXPECT_EQ(CaptureChainPending, 0);
}

// Two computers of a network game run the same chain; the host picks up its capturing man,
// which names black as the side to move on the host alone, while black has no movable piece.
// Neither computer may call the game drawn on that: both go on until the chain's last capture,
// and both end alike.
TEST_F(DraughtsScreen, ANetworkChainChoiceNeverDrawsTheGameOnOneComputerAlone) {
    // c3xd4 can go on over d6; black's d6 and h2 are blocked all round.
    constexpr BoardLines kBlackStuck = {"........", "........", "...b....", "..w.....",
                                        ".w.b.w..", "..w.....", ".......b", "......w."};
    auto start = [&](bool host) {
        StartNewGame(2);
        ScreenLoadPending = 1;
        RunOneFrame();
        Place(kBlackStuck, 1);
        PlayMode = 2;
        NetworkGameActive = 1;
        CreatedSession = host ? 1 : 0;
        LocalPlayerName = host ? "Adam" : "Běla"_w;
    };
    auto ending = [] {
        return BoardLinesString(Game::Draughts) + " draw " + std::to_string(DrawFlag) + " chain " +
               std::to_string(CaptureChainPending) + " side " + std::to_string(SideToMove) +
               " next " + std::to_string(NextMoveIndex);
    };

    // The host's clicks, and what each of them sent.
    start(true);
    std::vector<std::vector<std::string>> sent;
    for (std::string_view square : {"c3", "e5", "e5", "c7"}) {
        const auto before = SentNetTexts().size();
        Click(square);
        Frames(20); // a person's next click comes a moment later
        sent.emplace_back(SentNetTexts().begin() + static_cast<long>(before), SentNetTexts().end());
        if (square == "e5" && sent.size() == 3) {
            ASSERT_EQ(SideToMove, 0) << "the chosen white man names black, here only";
            EXPECT_EQ(DrawFlag, 0) << "no draw in the middle of the chain";
        }
    }
    const std::string host = ending();

    // The second player's computer gets the same clicks as messages, a frame after each.
    start(false);
    const NetSender from{1, "Adam", true};
    for (const auto& click : sent) {
        Deliver([&] {
            for (const std::string& text : click) HandleNetText(from, text);
        });
        RunOneFrame();
    }
    EXPECT_EQ(ending(), host);
    EXPECT_EQ(DrawFlag, 1) << "after the last capture black cannot move: drawn on both";
}

// A region of the back surface, to compare two frames.
std::vector<std::uint16_t> Region(int x, int y, int w, int h) {
    int pitch = 0;
    const std::uint16_t* p = plat::BackPixels(pitch);
    std::vector<std::uint16_t> pixels;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) pixels.push_back(p[row * (pitch / 2) + col]);
    return pixels;
}

TEST_F(DraughtsScreen, ADrawnGameShowsTheDrawPictureUntilAClickAndTakesNoChoice) {
    // White e3-d4 leaves black's b6 and a5 without a step or a jump.
    Place({"........", "........", ".b......", "b.w.....", ".w......", "..w.w...", "........",
           "........"},
          1);
    Play("e3d4");
    EXPECT_EQ(SideToMove, 0);
    EXPECT_EQ(DrawFlag, 1) << "black has no move";
    EXPECT_EQ(AnnouncementShown, 1);
    RunOneFrame();
    EXPECT_EQ(SuspendedGame, -1);
    const auto shown = Region(152, 217, 200, 70);
    const i32 frames = DraughtsClockFrames;
    Click("a5");
    EXPECT_EQ(SelectedFile, 0) << "no choice after a draw";
    EXPECT_EQ(ResultBoxDismissed, 1);
    EXPECT_NE(Region(152, 217, 200, 70), shown) << "the draw picture is gone";
    EXPECT_EQ(DraughtsClockFrames, frames) << "the clock stands";
}

TEST_F(DraughtsScreen, CapturingTheLastBlackPieceWinsAtOnceAndTheClockStops) {
    Place({"........", "........", "........", "........", "...b....", "..w.....", "........",
           "........"},
          1);
    Play("c3e5");
    EXPECT_EQ(SuspendedGame, -1);
    EXPECT_EQ(AnnouncementShown, 1);
    EXPECT_EQ(DrawFlag, 0) << "no draw test once a side is gone";
    const i32 frames = DraughtsClockFrames, white = WhiteSeconds, black = BlackSeconds;
    Frames(200);
    EXPECT_EQ(DraughtsClockFrames, frames);
    EXPECT_EQ(WhiteSeconds + BlackSeconds, white + black);
}

TEST_F(DraughtsScreen, TheClockGivesOneSecondPer61FramesToTheSideWhoseRecordIsNext) {
    Place(kChoose, 1);
    ScreenLoadPending = 1;
    RunOneFrame(); // first frame: the count starts again
    EXPECT_EQ(DraughtsClockFrames, 1);
    Frames(59);
    EXPECT_EQ(WhiteSeconds, 0);
    RunOneFrame();
    EXPECT_EQ(WhiteSeconds, 1);
    EXPECT_EQ(DraughtsClockFrames, 0);
    Play("c3d4"); // record 1 takes white's clock, black's runs now
    EXPECT_EQ(MoveLog[1].MoverSeconds, 1);
    Frames(61);
    EXPECT_EQ(BlackSeconds, 1);
    EXPECT_EQ(WhiteSeconds, 1);
}

TEST_F(DraughtsScreen, APausedGameDrawsThePauseBoxAndStopsTheClockAndTheRedTimeout) {
    Place(kChoose, 1);
    Click("h2");
    const i32 blink = DraughtsBlinkCount, frames = DraughtsClockFrames;
    PauseState = 2;
    Frames(200);
    EXPECT_EQ(DraughtsBlinkCount, blink);
    EXPECT_EQ(DraughtsClockFrames, frames);
    EXPECT_TRUE(Chosen("h2"));
    PauseState = 1;
    Frames(125);
    EXPECT_EQ(SelectedFile, 0);
}

TEST_F(DraughtsScreen, FirstFrameStartsTheCountsAndTheFrameColour) {
    DraughtsBlinkCount = 40;
    DraughtsClockFrames = 30;
    SelectionFrameColour = kLime;
    ScreenLoadPending = 1;
    RunOneFrame();
    EXPECT_EQ(ScreenLoadPending, 0);
    EXPECT_EQ(DraughtsBlinkCount, 0);
    EXPECT_EQ(DraughtsClockFrames, 1);
    EXPECT_EQ(SelectionFrameColour, 0);
}

} // namespace
