// The outbox: a click on the board of a network game posts typed messages; at one computer it
// posts nothing.
#include <gtest/gtest.h>

#include <vector>

#include "games/new_game.h"
#include "shell/screens.h"
#include "shell/state.h"
#include "table/outbox.h"

namespace {

struct Posted {
    Tell kind;
    i32 file, rank, value;
    bool operator==(const Posted&) const = default;
};

class Outboxes : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetState();
        StartNewGame(1);
        CurrentScreen = "Dorna";
    }
    void TearDown() override { ResetState(); }

    // A left click on the square (file, rank), as the pointer's move and the press deliver it.
    static void ClickSquare(int file, int rank) {
        PointerFile = static_cast<u8>(file);
        PointerRank = static_cast<u8>(rank);
        GameTableClick(MouseButton::Left, 52 * file + 18, 486 - 52 * rank);
    }

    std::vector<Posted> posted;
    ScopedOutbox recorder{[this](const OutMessage& m) {
        posted.push_back({m.kind, m.file, m.rank, m.value});
    }};
};

TEST_F(Outboxes, ABoardClickOfTheNetworkPlayerPostsTheSquares) {
    PlayMode = 2;
    NetworkGameActive = 1;
    CreatedSession = 1; // the host plays white, who moves first
    ClickSquare(5, 2);
    ClickSquare(5, 4);
    const std::vector<Posted> expected = {
        {Tell::ChosenSquare, 5, 2, 0}, {Tell::ChosenSquare, 5, 2, 0}, {Tell::Target, 5, 4, 0}};
    EXPECT_EQ(posted, expected);
}

TEST_F(Outboxes, AGameAtOneComputerPostsNothing) {
    ClickSquare(5, 2);
    ClickSquare(5, 4);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(TargetRank, 4);
}

} // namespace
