// Script mode reading its commands from standard input ("--script -"): another program plays
// against the computer move by move, reading the state after each step as one line of JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/child_process.h"
#include "support/game_run.h"

namespace {

int JsonInt(const std::string& json, const std::string& key) {
    const std::string k = "\"" + key + "\":";
    const auto at = json.find(k);
    return at == std::string::npos ? -999 : std::stoi(json.substr(at + k.size()));
}

TEST(ScriptInput, AnotherProgramPlaysAgainstTheComputerMoveByMove) {
    const std::string dir = MakeGameDir();
    plat::ChildProcess game;
    std::string why;
    ASSERT_TRUE(
        game.Start(KV_PROGRAM, {"--headless", "--dir", dir, "--script", "-", "--seed", "3"}, why))
        << why;
    std::string line;
    // Each line runs before the next is read: the state comes back before anything more is sent.
    ASSERT_TRUE(game.Send("frames 2"));
    ASSERT_TRUE(game.Send("state -"));
    ASSERT_TRUE(game.ReadLine(line, 10000));
    EXPECT_NE(line.find("\"CurrentScreen\":\"Intro\""), std::string::npos);
    for (const char* l :
         {"frames 5", "click 400 300", "until HlavniMenu 60", "click 260 150", "frames 1",
          "click 400 430", "frames 1", "click 420 195", "frames 1", "click 770 570", "frames 2",
          "click 278 382", "frames 1", "click 278 278", "frames 1", "state -"})
        ASSERT_TRUE(game.Send(l));
    ASSERT_TRUE(game.ReadLine(line, 10000));
    EXPECT_EQ(JsonInt(line, "NextMoveIndex"), 2) << "e2-e4 played";
    EXPECT_EQ(JsonInt(line, "VersusComputer"), 1);
    int index = 0;
    for (int i = 0; i < 40 && index != 3; ++i) {
        ASSERT_TRUE(game.Send("wait 200"));
        ASSERT_TRUE(game.Send("state -"));
        ASSERT_TRUE(game.ReadLine(line, 10000));
        index = JsonInt(line, "NextMoveIndex");
    }
    EXPECT_EQ(index, 3) << "the computer answered";
    // A line that is not understood ends the run with 2, the lines before it having run.
    ASSERT_TRUE(game.Send("frames x"));
    EXPECT_EQ(game.WaitExit(10000), 2);
    std::filesystem::remove_all(dir);
}

} // namespace
