// Wolf-and-sheep positions as values, against the live game that the board plays.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "games/new_game.h"
#include "table/board.h"
#include "wolfsheep/position.h"
#include "wolfsheep/rules.h"

namespace {

using wolfsheep::Move;
using wolfsheep::Position;

std::vector<Move> Listed(const Position& p) {
    wolfsheep::MoveList list;
    wolfsheep::LegalMoves(p, list);
    return {list.begin(), list.end()};
}

class WolfPositions : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetState();
        StartNewGame(3);
    }
    void TearDown() override { ResetState(); }
};

TEST_F(WolfPositions, StartPositionIsTheNewGame) {
    const Position start = wolfsheep::StartPosition();
    const Position live = wolfsheep::LivePosition();
    EXPECT_EQ(std::memcmp(&start, &live, sizeof start), 0);
    EXPECT_EQ(Listed(start).size(), 2u) << "the sheep to c7 or e7";
    Position wolves = start;
    wolves.sideToMove = 1;
    EXPECT_EQ(Listed(wolves).size(), 7u);
}

// Random games: the moves listed are exactly the steps the side to move's pieces may make, the
// result of a move is the board's after the same move, and the game ends as the screen says.
TEST_F(WolfPositions, PositionValuesAgreeWithTheBoardThroughRandomGames) {
    std::mt19937 rng(3);
    int sheepWins = 0, wolfWins = 0;
    for (int game = 0; game < 200; ++game) {
        StartNewGame(3);
        for (int ply = 0; ply < 200; ++ply) {
            const Position p = wolfsheep::LivePosition();
            const std::vector<Move> listed = Listed(p);
            std::vector<Move> tried;
            for (i8 f = 1; f <= 8; ++f)
                for (i8 r = 1; r <= 8; ++r)
                    if (p.At(f, r) == (p.sideToMove ? 1 : -1))
                        for (i8 tf = 1; tf <= 8; ++tf)
                            for (i8 tr = 1; tr <= 8; ++tr) {
                                Position q = p;
                                if (wolfsheep::MovePair(q, f, r, tf, tr).moved)
                                    tried.push_back({f, r, tf, tr});
                            }
            ASSERT_EQ(listed.size(), tried.size());
            for (const Move& m : tried)
                ASSERT_NE(std::find(listed.begin(), listed.end(), m), listed.end());
            const wolfsheep::Result result = wolfsheep::GameResult(p);
            ASSERT_EQ(result.sheepTrapped, WolfGameResult().sheepTrapped);
            if (result.Over()) {
                sheepWins += result.sheepThrough;
                wolfWins += result.sheepTrapped;
                break;
            }
            if (listed.empty()) {
                // Wolves that cannot step while the sheep is not through: the game stands.
                ASSERT_EQ(p.sideToMove, 1);
                break;
            }
            const Move m = listed[rng() % listed.size()];
            const wolfsheep::Applied a = wolfsheep::Apply(p, m);
            ASSERT_TRUE(ExecuteWolfMove(m.fromFile, m.fromRank, m.toFile, m.toRank).moved);
            const Position after = wolfsheep::LivePosition();
            ASSERT_EQ(std::memcmp(&after, &a.position, sizeof after), 0);
        }
    }
    EXPECT_GT(sheepWins, 0);
    EXPECT_GT(wolfWins, 0);
}

} // namespace
