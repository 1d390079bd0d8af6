// Draughts positions as values: the moves a position allows (steps, jumps, chains and removals)
// and what a move leads to, against the live game that the board plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "draughts/board_input.h"
#include "draughts/position.h"
#include "draughts/rules.h"
#include "draughts/screen.h"
#include "games/new_game.h"
#include "shell/screens.h"
#include "table/board.h"

namespace {

using draughts::Move;
using draughts::Position;

std::vector<Move> Listed(const Position& p) {
    draughts::MoveList list;
    draughts::LegalMoves(p, list);
    return {list.begin(), list.end()};
}

std::vector<Move> Sorted(std::vector<Move> moves) {
    std::sort(moves.begin(), moves.end(),
              [](const Move& a, const Move& b) { return std::memcmp(&a, &b, sizeof a) < 0; });
    return moves;
}

// The frame's clean-up of the removal lists after the move.
void ClearEmptySlots(SquareSlot (&list)[9]) {
    for (int k = 1; k <= 8; ++k)
        if (Cell(list[k].File, list[k].Rank) == 0) list[k] = SquareSlot{};
}

// Whether a left click on (f, r) with nothing chosen keeps the piece chosen at one computer.
bool BoardLetsChoose(i32 f, i32 r) {
    SelectedFile = f;
    SelectedRank = r;
    TargetFile = TargetRank = 0;
    if (CaptureChainPending != 1) {
        const i32 chosen = Cell(f, r);
        if ((SideToMove == 1 && chosen < 0) || (SideToMove == 0 && chosen > 0))
            SelectedFile = SelectedRank = 0;
    } else {
        DraughtsChainChoice();
    }
    const bool kept = SelectedFile != 0;
    SelectedFile = SelectedRank = 0;
    return kept;
}

// Whether the right button on (f, r) takes a piece off now; the live game is put back.
bool RightButtonRemoves(i32 f, i32 r) {
    const Position before = draughts::LivePosition();
    const MoveRecord record = MoveLog[NextMoveIndex];
    PointerFile = static_cast<u8>(f);
    PointerRank = static_cast<u8>(r);
    DraughtsRemovalClick();
    const bool removed = Cell(f, r) == 0;
    std::memcpy(Board, before.cells, sizeof Board);
    std::memcpy(WhiteHuffList, before.whiteHuff, sizeof WhiteHuffList);
    std::memcpy(BlackHuffList, before.blackHuff, sizeof BlackHuffList);
    SideToMove = static_cast<u8>(before.sideToMove);
    CaptureChainPending = static_cast<u8>(before.chainPending);
    NextMoveIndex = before.nextMoveIndex;
    MoveLog[NextMoveIndex] = record;
    return removed;
}

// Every move the board input lets one computer make: each piece it lets be chosen, with every
// target the move rule takes; each piece the right button takes off.
std::vector<Move> EveryClickTried(const Position& p) {
    std::vector<Move> moves;
    for (i8 f = 1; f <= 8; ++f) {
        for (i8 r = 1; r <= 8; ++r) {
            if (p.At(f, r) == 0) continue;
            if (BoardLetsChoose(f, r)) {
                for (i8 tf = 1; tf <= 8; ++tf) {
                    for (i8 tr = 1; tr <= 8; ++tr) {
                        Position q = p;
                        if (draughts::MovePair(q, f, r, tf, tr).moved)
                            moves.push_back({f, r, tf, tr, false});
                    }
                }
            }
            if (RightButtonRemoves(f, r)) moves.push_back({f, r, 0, 0, true});
        }
    }
    return moves;
}

class DraughtsPositions : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetState();
        StartNewGame(2);
    }
    void TearDown() override { ResetState(); }
};

TEST_F(DraughtsPositions, StartPositionsAreTheNewGames) {
    for (const u8 twoRows : {0, 1}) {
        Settings.DraughtsTwoRows = twoRows;
        StartNewGame(2);
        const Position start = draughts::StartPosition(twoRows == 1);
        const Position live = draughts::LivePosition();
        EXPECT_EQ(std::memcmp(&start, &live, sizeof start), 0);
        EXPECT_EQ(Listed(start).size(), 7u);
    }
}

// A chain: the capturing piece may go on (or step), the other side may answer with any piece,
// and the right button may take the capturing piece off.
TEST_F(DraughtsPositions, AChainListsBothSidesAndTheRemoval) {
    Position p{};
    p.sideToMove = 1;
    p.nextMoveIndex = 1;
    p.Put(3, 3, draughts::kMan);
    p.Put(4, 4, -draughts::kMan);
    p.Put(4, 6, -draughts::kMan);
    p.Put(8, 8, -draughts::kMan);
    const draughts::Applied a = draughts::Apply(p, Move{3, 3, 5, 5, false});
    ASSERT_TRUE(a.report.moved);
    EXPECT_EQ(a.report.captured, -draughts::kMan);
    EXPECT_TRUE(a.report.chainGoesOn);
    EXPECT_EQ(a.position.chainPending, 1);
    const std::vector<Move> moves = Listed(a.position);
    EXPECT_NE(std::find(moves.begin(), moves.end(), Move{5, 5, 3, 7, false}), moves.end());
    EXPECT_NE(std::find(moves.begin(), moves.end(), Move{8, 8, 7, 7, false}), moves.end());
    EXPECT_NE(std::find(moves.begin(), moves.end(), Move{5, 5, 0, 0, true}), moves.end());
    const draughts::Applied removed = draughts::Apply(a.position, Move{5, 5, 0, 0, true});
    EXPECT_TRUE(removed.report.removed);
    EXPECT_EQ(removed.position.At(5, 5), 0);
    EXPECT_EQ(removed.position.chainPending, 0);
    EXPECT_EQ(removed.position.whiteHuff[1].File, 0) << "the emptied slot is cleared";
}

// Random games at one computer, each position also asked as a value: the listed moves are
// exactly what the board's clicks can do, and a move's result is what the board shows after it.
TEST_F(DraughtsPositions, PositionValuesAgreeWithTheBoardThroughRandomGames) {
    std::mt19937 rng(4);
    int moves = 0, removals = 0, chains = 0;
    for (int game = 0; game < 16; ++game) {
        Settings.DraughtsTwoRows = static_cast<u8>(game % 2);
        StartNewGame(2);
        for (int ply = 0; ply < 200; ++ply) {
            const Position p = draughts::LivePosition();
            const std::vector<Move> listed = Listed(p);
            ASSERT_EQ(Sorted(listed), Sorted(EveryClickTried(p))) << "game " << game;
            const Position still = draughts::LivePosition();
            ASSERT_EQ(std::memcmp(&p, &still, sizeof p), 0);
            if (draughts::GameResult(p).Over() || listed.empty()) break;
            const Move m = listed[rng() % listed.size()];
            const draughts::Applied a = draughts::Apply(p, m);
            if (m.removal) {
                PointerFile = static_cast<u8>(m.fromFile);
                PointerRank = static_cast<u8>(m.fromRank);
                DraughtsRemovalClick();
                ++removals;
            } else {
                SelectedFile = m.fromFile;
                SelectedRank = m.fromRank;
                TargetFile = m.toFile;
                TargetRank = m.toRank;
                ASSERT_TRUE(MoveChosenDraughtsPair().moved);
                ++moves;
            }
            chains += a.report.chainGoesOn;
            ClearEmptySlots(WhiteHuffList);
            ClearEmptySlots(BlackHuffList);
            const Position after = draughts::LivePosition();
            ASSERT_EQ(std::memcmp(&after, &a.position, sizeof after), 0) << "game " << game;
        }
    }
    EXPECT_GT(moves, 500);
    EXPECT_GT(removals, 10);
    EXPECT_GT(chains, 5);
}

} // namespace
