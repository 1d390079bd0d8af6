#include <gtest/gtest.h>

#include "support/game_run.h"

namespace {

TEST(ScriptMode, ReachesTheMainMenuAndWritesAPictureAndTheState) {
    ScriptRun run = RunGameScript("frames 201\n"
                                  "state intro.json\n"
                                  "shot intro.png\n"
                                  "frames 1\n"
                                  "state menu.json\n"
                                  "shot menu.png\n"
                                  "frames 1\n"
                                  "shot menu2.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(JsonValue(run.File("intro.json"), "CurrentScreen"), "\"Intro\"");
    std::string menu = run.File("menu.json");
    EXPECT_EQ(JsonValue(menu, "CurrentScreen"), "\"HlavniMenu\"");
    EXPECT_EQ(JsonValue(menu, "WhiteName"), "\"Bílý hráč\"");
    EXPECT_EQ(JsonValue(menu, "BlackName"), "\"Černý hráč \"");
    EXPECT_EQ(JsonNumber(JsonValue(menu, "Settings"), "ChatColour"), 1);
    std::string png = run.File("menu.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The main menu is already drawn on the frame that leaves the intro.
    EXPECT_EQ(png, run.File("menu2.png"));
    EXPECT_NE(png, run.File("intro.png"));
}

TEST(ScriptMode, BadLinesAndMissedScreensFail) {
    struct Case {
        const char* script;
        int exitCode;
        const char* says;
    } cases[] = {
        {"frames 1\nfly 3 4\n", 2, "line 2"},
        {"frames x\n", 2, "line 1"},
        {"key Ctrl\n", 2, "line 1"},
        {"until Dorna 10\n", 3, "Dorna"},
    };
    for (const Case& c : cases) {
        ScriptRun run = RunGameScript(c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

} // namespace
