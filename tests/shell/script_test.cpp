#include <gtest/gtest.h>

#include "shell/script.h"
#include "support/game_run.h"
#include "text/cp1250.h"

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

// `waitboard` goes on once the board and the move count are as written (before any game the
// board is empty and the count 0), and fails naming what it waited for when they never are.
TEST(ScriptMode, WaitboardWaitsForTheBoardItNames) {
    const std::string empty(64, '.');
    ScriptRun run =
        RunGameScript("until HlavniMenu 400\nwaitboard 0 " + empty +
                      " 2000\nstate a.json\nwaitboard 1 " + empty + " 200\nstate b.json\n");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.File("a.json"), "");
    EXPECT_EQ(run.File("b.json"), "");
    EXPECT_NE(run.output.find("line 4: board 1"), std::string::npos) << run.output;
}

TEST(ScriptMode, BadLinesAndMissedScreensFail) {
    struct Case {
        const char* script;
        int exitCode;
        const char* says;
    } cases[] = {
        {"frames 1\nfly 3 4\n", 2, "line 2"},
        {"frames x\n", 2, "line 1"},
        {"until Dorna 10\n", 3, "Dorna"},
        // Every line is checked first: a bad last line stops the script before it starts.
        {"state first.json\nfrob\n", 2, "line 2"},
    };
    for (const Case& c : cases) {
        ScriptRun run = RunGameScript(c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.script << run.output;
        EXPECT_EQ(run.File("first.json"), "") << c.script;
    }
}

// The parser alone: every line that is not exactly understood names its line and what is wrong.
TEST(ScriptParse, LinesNotUnderstoodNameTheirNumberAndTheFault) {
    struct Case {
        std::string script;
        int line;
        const char* why;
    } cases[] = {
        {"frames 1\nfly 3 4\n", 2, "unknown command"},
        {"key Ctrl\n", 1, "unknown key"},
        {"frames 5 6\n", 1, "too many words"},
        {"move 1 2 3\n", 1, "too many words"},
        {"up 1 2 left\n", 1, "too many words"},
        {"click 1 2 left now\n", 1, "too many words"},
        {"quit now\n", 1, "too many words"},
        {"shot a.png b.png\n", 1, "too many words"},
        {"down 1 2 up\n", 1, "unknown button"},
        {"key A ctrl shift\n", 1, "modifier"},
        {"key F13\n", 1, "unknown key"},
        {"key F1x\n", 1, "unknown key"},
        {"key F01\n", 1, "unknown key"},
        {"frames 4294967297\n", 1, "out of range"},
        {"frames 99999999999999999999999\n", 1, "out of range"},
        {"frames -1\n", 1, "out of range"},
        {"move 2147483648 0\n", 1, "out of range"},
        {"idle -1\n", 1, "out of range"},
        {"idle 86401\n", 1, "out of range"},
        {"frames 5x\n", 1, "whole number"},
        {"frames +-5\n", 1, "whole number"},
        {"frames 0x10\n", 1, "whole number"},
        {"move 1\n", 1, "missing Y"},
        {"until HlavniMenu\n", 1, "missing N"},
        {"shot\n", 1, "missing file"},
        {"wait\n", 1, "missing MS"},
        {"wait 1 2\n", 1, "too many words"},
        {"waitfor Dorna\n", 1, "missing MS"},
        {"waitchat 500\n", 1, "missing text"},
        {"waitchat a\tb 500\n", 1, "control character"},
        {"waitchat ahoj 5s\n", 1, "whole number"},
        {"type a\rb\n", 1, "control character"},
        {"type a\tb\n", 1, "control character"},
        {"frames 1\rframes 2\n", 1, "control character"},
        {std::string("shot a\0.png\n", 12), 1, "control character"},
        {"frames 1\n\xEF\xBB\xBF"
         "frames 1\n",
         2, "unknown command"}, // a mark only at the start
        {"waitboard 1 " + std::string(63, '.') + " 500\n", 1, "cells"},
        {"waitboard 1 " + std::string(63, '.') + "x 500\n", 1, "cells"},
        {"waitboard -1 " + std::string(64, '.') + " 500\n", 1, "out of range"},
        {"waitboard 502 " + std::string(64, '.') + " 500\n", 1, "out of range"},
        {"waitboard 1 " + std::string(64, '.') + "\n", 1, "missing MS"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptLine> lines;
        int bad = 0;
        std::string why;
        EXPECT_FALSE(ParseScript(c.script, lines, bad, why)) << c.script;
        EXPECT_EQ(bad, c.line) << c.script;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.script << ": " << why;
    }
}

// Scripts written on other systems and by hand read as meant: a byte order mark, CR LF line
// ends, blanks in front, tabs between words, a '+' sign, comments; pointer positions beyond the
// screen stop at its edge.
TEST(ScriptParse, ForgivingLayoutReadsAsMeant) {
    using Kind = ScriptCommand::Kind;
    std::vector<ScriptLine> lines;
    int bad = 0;
    std::string why;
    ASSERT_TRUE(ParseScript("\xEF\xBB\xBF"
                            "frames 5\r\n"
                            "\r\n"
                            "   # a comment\n"
                            "  click 400 +300   # skip the intro\r\n"
                            "\tuntil\tHlavniMenu\t60\r\n"
                            "down -5 99999 right\n"
                            "key F12 alt ctrl\n"
                            "type  a#b \r\n"
                            "type\n"
                            "waitchat  Bílý hráč dává šach \t 2500 # the check\n"
                            "shot a.png#x",
                            lines, bad, why))
        << bad << ": " << why;
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[0].command.kind, Kind::Frames);
    EXPECT_EQ(lines[0].command.count, 5);
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].command.kind, Kind::Click);
    EXPECT_EQ(lines[1].command.x, 400);
    EXPECT_EQ(lines[1].command.y, 300);
    EXPECT_EQ(lines[2].command.text, "HlavniMenu");
    EXPECT_EQ(lines[2].command.count, 60);
    EXPECT_EQ(lines[3].command.x, 0);
    EXPECT_EQ(lines[3].command.y, 599);
    EXPECT_EQ(lines[3].command.button, MouseButton::Right);
    EXPECT_EQ(lines[4].command.key, key::F1 + 11);
    EXPECT_TRUE(lines[4].command.ctrl && lines[4].command.alt);
    EXPECT_EQ(lines[5].command.text, " a#b ");
    EXPECT_EQ(lines[6].command.kind, Kind::Type);
    EXPECT_EQ(lines[6].command.text, "");
    EXPECT_EQ(lines[7].command.kind, Kind::WaitChat);
    EXPECT_EQ(lines[7].command.text, "Bílý hráč dává šach"_w);
    EXPECT_EQ(lines[7].command.count, 2500);
    EXPECT_EQ(lines[8].number, 11);
    EXPECT_EQ(lines[8].command.text, "a.png");
}

// Scripts written on other systems and by hand: a byte order mark, CR LF line ends, blanks in
// front of a command, comments, tabs between words, a '+' sign. The typed text is exactly what
// follows the blank after "type".
TEST(ScriptMode, ForgivingLayoutStillRunsAsWritten) {
    std::string script = "\xEF\xBB\xBF"
                         "frames 5\r\n"
                         "  click 400 300   # skip the intro\r\n"
                         "\tuntil\tHlavniMenu\t+60\r\n"
                         "click 260 150\r\nframes 1\r\nuntil TypHry 2\r\n"
                         "click 400 250\r\nframes 1\r\nuntil NovaHra 2\r\n"
                         "click 420 195\r\nframes 1\r\nuntil JmenaHracu 2\r\n"
                         "click 280 270\r\nframes 2\r\n" // the first name plate
                         "   type  Jiří #1\r\n"
                         "key Enter\r\nframes 2\r\nstate s.json\r\n";
    ScriptRun run = RunGameScript(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string white = JsonValue(run.File("s.json"), "WhiteName");
    EXPECT_EQ(white, "\" Jiří #1 \"") << run.output;
}

// Headless, the program left on its own runs the frames of that span on the virtual clock: the
// intro of about 3.4 s ends within 4 s and not within 3.
TEST(ScriptMode, IdleRunsTheFramesOfItsSpan) {
    ScriptRun run = RunGameScript("idle 3\nstate a.json\nidle 1\nstate b.json\nidle 0\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(JsonValue(run.File("a.json"), "CurrentScreen"), "\"Intro\"");
    EXPECT_EQ(JsonValue(run.File("b.json"), "CurrentScreen"), "\"HlavniMenu\"");
}

// A file that cannot be written ends the run with its own exit code, naming the line; so does a
// script that cannot be read.
TEST(ScriptMode, OutputsThatCannotBeWrittenAndUnreadableScriptsFail) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"frames 1\nshot no/such/folder/a.png\nstate s.json\n", "line 2"},
        {"state no/such/folder/s.json\nstate s.json\n", "line 1"},
        {"state .\nstate s.json\n", "line 1"},
    };
    for (const Case& c : cases) {
        ScriptRun run = RunGameScript(c.script);
        EXPECT_EQ(run.exitCode, 4) << c.script;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.File("s.json"), "") << c.script;
    }

    for (const char* script : {"--script .", "--script missing.script"}) {
        ScriptRun run = RunGameScript("frames 1\n", "", script); // the later --script wins
        EXPECT_EQ(run.exitCode, 2) << script;
        EXPECT_NE(run.output.find("script"), std::string::npos) << run.output;
    }
}

// Pointer positions beyond the screen arrive where a real pointer would stop: at its edge. The
// edit panel, dragged by such a pointer, ends where the pointer does.
TEST(ScriptMode, PointerPositionsStopAtTheScreenEdge) {
    ScriptRun run = RunGameScript(
        "frames 5\nclick 400 300\nuntil HlavniMenu 60\n"
        "click 260 150\nframes 1\nuntil TypHry 2\nclick 400 250\nframes 1\nuntil NovaHra 2\n"
        "click 420 195\nframes 1\nuntil JmenaHracu 2\nclick 770 570\nframes 1\nuntil Dorna 2\n"
        "frames 2\nkey E ctrl\nframes 1\n"
        "move 260 10\ndown 260 10\nmove -2147483648 2147483647\nframes 1\nstate low.json\n"
        "move 2147483647 -2147483648\nup 2147483647 -2147483648\nframes 1\nstate high.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string low = run.File("low.json");
    EXPECT_EQ(JsonNumber(low, "MouseX"), 0);
    EXPECT_EQ(JsonNumber(low, "MouseY"), 599);
    EXPECT_EQ(JsonNumber(low, "EditPanelX"), -261);
    EXPECT_EQ(JsonNumber(low, "EditPanelY"), 590);
    std::string high = run.File("high.json");
    EXPECT_EQ(JsonNumber(high, "MouseX"), 799);
    EXPECT_EQ(JsonNumber(high, "MouseY"), 0);
    EXPECT_EQ(JsonNumber(high, "EditPanelX"), 538);
    EXPECT_EQ(JsonNumber(high, "EditPanelY"), -9);
    EXPECT_EQ(JsonNumber(high, "EditPanelDragging"), 0);
}

} // namespace
