// The wolf-and-sheep table: the result of the start and of a few ends, and what it refuses.
#include <gtest/gtest.h>

#include "ai/wolf_table.h"

namespace {

wolfsheep::Position Board(std::initializer_list<std::pair<int, int>> wolves, int sheepFile,
                          int sheepRank, int side) {
    wolfsheep::Position p{};
    for (auto [f, r] : wolves) p.Put(f, r, wolfsheep::kWolf);
    p.Put(sheepFile, sheepRank, wolfsheep::kSheep);
    p.sideToMove = side;
    return p;
}

TEST(WolfTable, TheWolvesWinFromTheStartAndTheTableStaysSmall) {
    int plies = 0;
    EXPECT_EQ(ai::WolfResult(wolfsheep::StartPosition(), &plies), 1);
    EXPECT_GT(plies, 10);
    EXPECT_LT(ai::WolfTableFilled(), 2400000u);
    // Perfect wolves choose only moves that keep the win.
    ai::Random rnd(1);
    wolfsheep::Position p = wolfsheep::StartPosition();
    p.Put(4, 8, 0);
    p.Put(3, 7, wolfsheep::kSheep); // the sheep has stepped to c7
    p.sideToMove = 1;
    wolfsheep::Move m;
    ASSERT_TRUE(ai::WolfChoose(p, 3, rnd, m));
    EXPECT_EQ(ai::WolfResult(wolfsheep::Apply(p, m).position), 1);
}

TEST(WolfTable, EndsAndPositionsItDoesNotHold) {
    const struct {
        const char* name;
        wolfsheep::Position p;
        int expected;
    } cases[] = {
        // Every wolf on the sheep's rank or above it: the sheep is through.
        {"through", Board({{1, 5}, {3, 5}, {6, 6}, {8, 6}}, 4, 4, 1), 0},
        // The sheep on h8, to move, with g7 taken: trapped.
        {"trapped", Board({{7, 7}, {1, 1}, {3, 1}, {5, 1}}, 8, 8, 0), 1},
        // The wolves cannot move: no win for them.
        {"stuck", Board({{1, 7}, {4, 8}, {6, 8}, {8, 8}}, 2, 8, 1), 0},
        {"one wolf", Board({{1, 1}}, 4, 8, 0), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ai::WolfResult(c.p), c.expected);
    }
}

} // namespace
