// Games against the computer played to their end along the clicks a person makes: the menus
// ("Proti počítači", the game, side and strength on the names screen, "Hrát"), then the
// person's moves as clicks on the board (chosen at random among the legal ones) while the
// computer answers through its own clicks. One game of each kind.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "ai/chess_search.h"
#include "ai/computer.h"
#include "ai/draughts_search.h"
#include "ai/wolf_table.h"
#include "draughts/rules.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "shell/screens.h"
#include "storage/file_io.h"
#include "support/headless_fixture.h"
#include "table/board.h"
#include "wolfsheep/rules.h"

namespace {

class ComputerGame : public HeadlessGame {
  protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        FormCreate();
        plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
        plat::LoadImageList(plat::List::Figury, "video/figury.dxg");
        SetComputerSeed(7);
    }
    void TearDown() override {
        EndComputer();
        HeadlessGame::TearDown();
    }
    static void Click(int x, int y, MouseButton b = MouseButton::Left) {
        Deliver([&] { DXDrawMouseMove(x, y); });
        Deliver([&] { DXDrawMouseDown(b, x, y); });
        Deliver([&] { DXDrawMouseUp(x, y); });
        RunOneFrame();
    }
    static void ClickSquare(int f, int r) { Click(52 * f + 18, 486 - 52 * r); }
    // Through the menus into game `game` against the computer at `strength`, the person on the
    // side that moves first.
    static void Start(int game, int strength) {
        CurrentScreen = "TypHry";
        ScreenLoadPending = 1;
        RunOneFrame();
        Click(400, 430); // "Proti počítači"
        ASSERT_EQ(CurrentScreen, "NovaHra");
        static const int kGame[4][2] = {{0, 0}, {420, 195}, {240, 420}, {650, 345}};
        Click(kGame[game][0], kGame[game][1]);
        ASSERT_EQ(CurrentScreen, "JmenaHracu");
        Click(390, 448);                        // the first side for the person
        Click(390 + 130 * (strength - 1), 498); // the strength
        Click(770, 570);                        // "Hrát"
        ASSERT_EQ(CurrentScreen, GameScreenKey(game));
        ASSERT_EQ(VersusComputer, 1);
        ASSERT_EQ(ComputerStrength, strength);
    }
    static bool Ended() {
        switch (GameOnScreen()) {
        case 1:
            return BlackMated || WhiteMated || DrawFlag;
        case 2: {
            DraughtsResult r = DraughtsGameResult();
            return DrawFlag || r.whiteGone || r.blackGone || r.drawn;
        }
        default: {
            WolfResult r = WolfGameResult();
            return r.sheepTrapped || r.sheepThrough;
        }
        }
    }
    // The person's move: a legal one at random, as two clicks.
    void PersonMoves(ai::Random& rnd) {
        ai::Snapshot s;
        s.game = GameOnScreen();
        for (int i = 0; i < 64; ++i) s.cell[i] = Board[i];
        s.side = SideToMove;
        s.whiteLong = WhiteLongCastle;
        s.whiteShort = WhiteShortCastle;
        s.blackLong = BlackLongCastle;
        s.blackShort = BlackShortCastle;
        int from = -1, to = -1;
        if (s.game == 1) {
            std::vector<ai::ChessMove> moves;
            ai::ChessLegalMoves(ai::ChessFromSnapshot(s), moves);
            ASSERT_FALSE(moves.empty());
            const ai::ChessMove m = moves[rnd.Below(static_cast<int>(moves.size()))];
            from = m.from;
            to = m.to;
        } else if (s.game == 2) {
            if (CaptureChainPending == 1) {
                const MoveRecord& last = MoveLog[NextMoveIndex - 1];
                s.chain = true;
                s.chainFile = last.ToFile;
                s.chainRank = last.ToRank;
                s.side = last.MovedPiece > 0 ? 1 : 0;
            }
            std::vector<ai::DraughtsMove> moves;
            ai::DraughtsMoves(ai::DraughtsFromSnapshot(s), moves);
            ASSERT_FALSE(moves.empty());
            const ai::DraughtsMove m = moves[rnd.Below(static_cast<int>(moves.size()))];
            from = m.from;
            to = m.to;
        } else {
            std::int8_t cell[64];
            for (int i = 0; i < 64; ++i) cell[i] = static_cast<std::int8_t>(Board[i]);
            std::vector<ai::WolfMove> moves;
            ai::WolfMoves(cell, SideToMove, moves);
            ASSERT_FALSE(moves.empty());
            const ai::WolfMove m = moves[rnd.Below(static_cast<int>(moves.size()))];
            from = m.from;
            to = m.to;
        }
        ClickSquare(ai::FileOf(from), ai::RankOf(from));
        ClickSquare(ai::FileOf(to), ai::RankOf(to));
        RunOneFrame();
        if (PromotionPending > 0 && !ComputerToAct()) Click(400, 250); // a queen
    }
    // Plays to the end; returns the person's moves. Checks that the computer's first click
    // after each of the person's moves comes no sooner than 24 frames (0.4 s) later.
    int PlayOut(std::uint64_t seed) {
        ai::Random rnd(seed);
        int personMoves = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!Ended() && std::chrono::steady_clock::now() < until) {
            if (!ComputerToAct()) {
                PersonMoves(rnd);
                ++personMoves;
                if (HasFatalFailure()) return personMoves;
                continue;
            }
            // The computer's turn: its first click (a chosen piece, or a removal) waits.
            int frames = ComputerFrames - 1; // the frames since the one that made the person's move
            const i32 index = NextMoveIndex;
            const std::vector<i32> board(Board, Board + 64);
            while (ComputerToAct() && !Ended() && std::chrono::steady_clock::now() < until) {
                RunOneFrame();
                ++frames;
                if (SelectedFile != 0 || NextMoveIndex != index ||
                    !std::equal(board.begin(), board.end(), Board))
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_GE(frames, 24);
            while (ComputerToAct() && !Ended() && std::chrono::steady_clock::now() < until) {
                RunOneFrame();
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        }
        return personMoves;
    }
};

TEST_F(ComputerGame, ChessToItsEnd) {
    Start(1, 1);
    EXPECT_EQ(ComputerSide, 0);
    EXPECT_EQ(BlackName, ComputerName());
    PlayOut(11);
    EXPECT_TRUE(Ended());
    EXPECT_GT(NextMoveIndex, 4);
}

TEST_F(ComputerGame, DraughtsToItsEnd) {
    Start(2, 1);
    PlayOut(12);
    EXPECT_TRUE(Ended());
    const DraughtsResult r = DraughtsGameResult();
    EXPECT_FALSE(r.blackGone) << "the computer lost all its pieces to a random player";
}

TEST_F(ComputerGame, WolvesAtTheTopStrengthTrapTheSheep) {
    Start(3, 3);
    EXPECT_EQ(ComputerSide, 1);
    EXPECT_EQ(WhiteName, LocalWhiteName);
    EXPECT_EQ(BlackName, ComputerName());
    PlayOut(13);
    EXPECT_TRUE(WolfGameResult().sheepTrapped);
    EXPECT_FALSE(WolfGameResult().sheepThrough);
}

// Frames in real time (the worker thinks on a thread of its own) for about `ms`.
void FramesFor(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        RunOneFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST_F(ComputerGame, TheNamesScreenChoosesSideAndStrengthAndKeepsThem) {
    CurrentScreen = "TypHry";
    ScreenLoadPending = 1;
    RunOneFrame();
    Click(400, 430);
    Click(420, 195); // chess
    EXPECT_EQ(WhiteName, LocalWhiteName);
    EXPECT_EQ(BlackName, ComputerName());
    Click(520, 448); // the player takes black
    EXPECT_EQ(PlayerMovesFirst, 0);
    EXPECT_EQ(WhiteName, ComputerName());
    EXPECT_EQ(BlackName, LocalWhiteName);
    Click(300, 270); // the computer's plate takes no typing
    EXPECT_EQ(ActiveTextField, 0);
    Click(500, 360); // the player's plate does
    EXPECT_EQ(ActiveTextField, 2);
    for (char ch : std::string("Eva\r")) {
        Deliver([&] { DXDrawKeyPress(static_cast<std::uint8_t>(ch)); });
        RunOneFrame();
    }
    RunOneFrame();
    EXPECT_EQ(LocalWhiteName, "Eva ");
    EXPECT_EQ(BlackName, "Eva ");
    Click(650, 498); // "mistr"
    EXPECT_EQ(ComputerStrength, 3);
    Click(770, 570);
    ASSERT_EQ(CurrentScreen, "Dorna");
    EXPECT_EQ(ComputerSide, 1);
    // Playing black, the player waits: the computer opens, and the board takes no click before.
    Click(278, 122); // e7, not the player's turn
    EXPECT_EQ(SelectedFile, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (NextMoveIndex == 1 && std::chrono::steady_clock::now() < until) FramesFor(20);
    EXPECT_EQ(NextMoveIndex, 2);
    EXPECT_EQ(SideToMove, 0);
    // The choice is kept for next time; two people again restore the second name.
    const FileBytes kept = ReadWholeFile("pocitac.sdo", 16);
    ASSERT_EQ(kept.bytes.size(), 4u);
    EXPECT_EQ(kept.bytes[0], 0);
    EXPECT_EQ(kept.bytes[1], 3);
    Deliver([] { DXDrawKeyPress(27); });
    RunOneFrame();
    CurrentScreen = "TypHry";
    ScreenLoadPending = 1;
    RunOneFrame();
    Click(400, 250); // "Jeden počítač"
    Click(420, 195);
    EXPECT_EQ(VersusComputer, 0);
    EXPECT_NE(WhiteName, ComputerName());
    EXPECT_NE(BlackName, ComputerName());
}

TEST_F(ComputerGame, PauseHoldsTheMoveAndEscDropsTheThinking) {
    Start(1, 1);
    ClickSquare(5, 2);
    ClickSquare(5, 4);
    RunOneFrame();
    ASSERT_EQ(NextMoveIndex, 2);
    Deliver([] { DXDrawKeyDown(key::Pause, false, false); });
    ASSERT_EQ(PauseState, 2);
    FramesFor(1500);
    EXPECT_EQ(NextMoveIndex, 2) << "no move while paused";
    Deliver([] { DXDrawKeyDown(key::Pause, false, false); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (NextMoveIndex == 2 && std::chrono::steady_clock::now() < until) FramesFor(20);
    EXPECT_EQ(NextMoveIndex, 3);
    // The player moves, then leaves at once: nothing is played on the menus, and back in the
    // game the computer thinks again and plays.
    ClickSquare(4, 2);
    ClickSquare(4, 4);
    RunOneFrame();
    ASSERT_EQ(NextMoveIndex, 4);
    Deliver([] { DXDrawKeyPress(27); });
    RunOneFrame();
    ASSERT_EQ(CurrentScreen, "HlavniMenu");
    FramesFor(1000);
    EXPECT_EQ(NextMoveIndex, 4);
    EXPECT_EQ(ComputerPhase, 0);
    Click(140, 300); // resume
    ASSERT_EQ(CurrentScreen, "Dorna");
    const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (NextMoveIndex == 4 && std::chrono::steady_clock::now() < again) FramesFor(20);
    EXPECT_EQ(NextMoveIndex, 5);
}

} // namespace
