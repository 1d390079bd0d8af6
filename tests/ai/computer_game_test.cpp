// Games against the computer played to their end along the clicks a person makes: the menus
// ("Proti počítači", the game, side and strength on the names screen, "Hrát"), then the
// person's moves as clicks on the board (chosen at random among the legal ones) while the
// computer answers through its own clicks. One game of each kind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "ai/computer.h"
#include "ai/draughts_search.h"
#include "chess/position.h"
#include "draughts/position.h"
#include "draughts/rules.h"
#include "games/new_game.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "shell/screens.h"
#include "storage/extras.h"
#include "storage/file_io.h"
#include "support/headless_fixture.h"
#include "table/board.h"
#include "text/cp1250.h"
#include "wolfsheep/position.h"
#include "wolfsheep/rules.h"

namespace {

class ComputerGame : public HeadlessGame {
  protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        OpenForm();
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
    // The person's move: a legal one at random (the game's own list of moves), as two clicks.
    void PersonMoves(ai::Random& rnd) {
        int fromFile = 0, fromRank = 0, toFile = 0, toRank = 0;
        auto pick = [&](const auto& moves, auto mine) {
            std::vector<std::decay_t<decltype(*moves.begin())>> ok;
            for (const auto& m : moves)
                if (mine(m)) ok.push_back(m);
            ASSERT_FALSE(ok.empty());
            const auto& m = ok[rnd.Below(static_cast<int>(ok.size()))];
            fromFile = m.fromFile, fromRank = m.fromRank, toFile = m.toFile, toRank = m.toRank;
        };
        if (GameOnScreen() == 1) {
            chess::MoveList moves;
            chess::LegalMoves(chess::LivePosition(), moves);
            pick(moves, [](const chess::Move& m) { return m.promotion == 0 || m.promotion == 5; });
        } else if (GameOnScreen() == 2) {
            const draughts::Position p = draughts::LivePosition();
            std::vector<draughts::Move> moves;
            ai::DraughtsMovesOf(p, moves);
            pick(moves, [](const draughts::Move&) { return true; });
        } else {
            wolfsheep::MoveList moves;
            wolfsheep::LegalMoves(wolfsheep::LivePosition(), moves);
            pick(moves, [](const wolfsheep::Move&) { return true; });
        }
        if (HasFatalFailure()) return;
        ClickSquare(fromFile, fromRank);
        ClickSquare(toFile, toRank);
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

// Frames in real time (the worker thinks on a thread of its own) for about `ms`.
void FramesFor(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        RunOneFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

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

// Wolves that cannot move while the sheep is neither trapped nor through: the computer says so
// in the chat once and shows it over the board, and plays nothing.
TEST_F(ComputerGame, WolvesWithNoMoveSaySoAndWait) {
    Start(3, 1);
    ASSERT_EQ(ComputerSide, 1);
    std::fill(std::begin(Board), std::end(Board), 0);
    auto put = [](int file, int rank, i32 v) { Board[(file - 1) * 8 + (rank - 1)] = v; };
    put(1, 7, 1); // held by the wolf on b8
    for (int file : {2, 4, 6}) put(file, 8, 1);
    put(8, 8, -1);
    SideToMove = 1;
    ASSERT_FALSE(WolfGameResult().sheepTrapped || WolfGameResult().sheepThrough);
    const std::vector<i32> board(Board, Board + 64);
    const i32 chatBefore = ChatCount;
    FramesFor(1500);
    EXPECT_EQ(std::vector<i32>(Board, Board + 64), board);
    ASSERT_EQ(ChatCount, chatBefore + 1);
    EXPECT_EQ(ChatLines[ChatCount],
              cp1250::FromUtf8(
                  "Vlci nemají kam táhnout, hra nemůže pokračovat. Hru opusťte klávesou Esc."));
    EXPECT_EQ(ComputerPhase, 3);
}

// The computer's pawn reaches its last rank: it chooses its piece in the chooser, by click.
TEST_F(ComputerGame, TheComputerPromotesThroughTheChooser) {
    Start(1, 1);
    // White (the person): king c2, knight c1; black (the computer): king a1, pawn h2. Black's
    // king cannot move, so the pawn's step onto h1 is black's only move.
    for (i32& c : Board) c = 0;
    SetCell(3, 2, 6);
    SetCell(3, 1, 3);
    SetCell(1, 1, -6);
    SetCell(8, 2, -1);
    WhiteKingFile = 3, WhiteKingRank = 2, BlackKingFile = 1, BlackKingRank = 1;
    WhiteLongCastle = WhiteShortCastle = BlackLongCastle = BlackShortCastle = 0;
    SideToMove = 0;
    NextMoveIndex = 2;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Cell(8, 1) == 0 && std::chrono::steady_clock::now() < until) FramesFor(20);
    FramesFor(100);
    EXPECT_LT(Cell(8, 1), -1) << "a black piece other than a pawn on h1";
    EXPECT_EQ(PromotionPending, 0);
    EXPECT_EQ(NextMoveIndex, 3);
    EXPECT_EQ(SideToMove, 1);
}

// A game against the computer saved and loaded along the load/save screen's clicks: the slot's
// files as ever, "Počítač" as black's name, the computer's side and strength in the slot's
// extras; without that entry the game loads as two people's.
TEST_F(ComputerGame, SavedAndLoadedItGoesOnAgainstTheComputer) {
    Start(2, 3); // draughts, the person white, the computer black at "mistr"
    ClickSquare(3, 3);
    ClickSquare(4, 4);
    RunOneFrame();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ComputerToAct() && std::chrono::steady_clock::now() < until) FramesFor(20);
    ASSERT_FALSE(ComputerToAct());
    const std::vector<i32> board(Board, Board + 64);
    auto toSlots = [] {
        Deliver([] { DXDrawKeyPress(27); }); // Esc: the game is put on hold
        RunOneFrame();
        Click(200, 425);
        ASSERT_EQ(CurrentScreen, "LoadSave");
        RunOneFrame();
    };
    toSlots();
    Click(260, 244); // Save, into the first free slot under the default title
    Deliver([] { DXDrawKeyPress(13); });
    RunOneFrame();
    RunOneFrame();
    const FileBytes sach = ReadWholeFile("Ulozene hry/soubor1.sach", 1000);
    ASSERT_EQ(sach.bytes.size(), 532u);
    const std::string black(sach.bytes.begin() + 327, sach.bytes.begin() + 327 + sach.bytes[326]);
    EXPECT_EQ(black, ComputerName());
    SlotExtras extras;
    ASSERT_EQ(DecodeSlotExtras(ReadWholeFile("Ulozene hry/soubor1.kvx", 70000).bytes, extras), "");
    ASSERT_NE(extras.Find(kTagComputer), nullptr);
    EXPECT_EQ(*extras.Find(kTagComputer), (std::vector<std::uint8_t>{0, 3}));

    // Another game in between, of two people; then the saved one is loaded.
    StartNewGame(1);
    CurrentScreen = "HlavniMenu";
    ScreenLoadPending = 1;
    RunOneFrame();
    auto load = [&] {
        Click(200, 425);
        RunOneFrame();
        Click(500, 178); // the first row
        Click(260, 189); // Load
        RunOneFrame();
        ASSERT_EQ(CurrentScreen, "Dama");
    };
    load();
    EXPECT_EQ(VersusComputer, 1);
    EXPECT_EQ(ComputerSide, 0);
    EXPECT_EQ(ComputerStrength, 3);
    EXPECT_TRUE(std::equal(board.begin(), board.end(), Board));
    EXPECT_FALSE(ComputerToAct());
    // The person moves on, and the computer answers.
    const i32 index = NextMoveIndex;
    ClickSquare(1, 3);
    ClickSquare(2, 4);
    RunOneFrame();
    ASSERT_EQ(NextMoveIndex, index + 1);
    const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ComputerToAct() && std::chrono::steady_clock::now() < again) FramesFor(20);
    EXPECT_GT(NextMoveIndex, index + 1);

    // Without the extras file the same slot loads as a game of two people.
    std::filesystem::remove("Ulozene hry/soubor1.kvx");
    Deliver([] { DXDrawKeyPress(27); });
    RunOneFrame();
    load();
    EXPECT_EQ(VersusComputer, 0);
    EXPECT_FALSE(ComputerToAct());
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
    EXPECT_EQ(ComputerChosen, 0);
    EXPECT_EQ(VersusComputer, 1) << "the game on hold is still against the computer";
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
