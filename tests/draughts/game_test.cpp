// A draughts game played through real clicks in script mode and checked through the JSON dump:
// a piece taken off with the right button for failing to capture, and a capture continued by
// the same man.
#include <gtest/gtest.h>

#include <string>

#include "support/board_script.h"
#include "support/game_run.h"

namespace {

// The value of the board's cell (f, r) in a JSON dump.
long BoardCell(const std::string& json, int f, int r) {
    std::string board = JsonValue(json, "Board");
    std::size_t at = 1;
    for (int i = 0; i < (f - 1) * 8 + (r - 1); ++i) at = board.find(',', at) + 1;
    return std::strtol(board.c_str() + at, nullptr, 10);
}

TEST(DraughtsGame, RemovalAndAContinuedCapture) {
    ScriptRun run = RunGameScript(
        NewGameScript(2) + "state start.json\n" +
        // White c3-d4 and black b6-c5 offer captures; white plays on the other wing instead.
        ClickMoves("c3d4 b6c5 g3h4") + "state missed.json\n" +
        // Black takes off d4, which could have taken c5, and still moves.
        ClickSquare("d4", "right") + "state removed.json\n" + ClickMoves("a7b6 a3b4 c5d4") +
        // e3 takes d4 and can go on over b6.
        ClickMoves("e3c5") + "state chain.json\nshot chain.png\n" + ClickMoves("c5a7") +
        "frames 1\nstate continued.json\n" +
        // Esc and resume keep the game.
        "key Esc\nframes 2\nstate menu.json\nclick 140 300\nframes 2\nstate resumed.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string start = run.File("start.json");
    EXPECT_EQ(JsonValue(start, "CurrentScreen"), "\"Dama\"");
    EXPECT_EQ(JsonNumber(start, "SideToMove"), 1);
    EXPECT_EQ(BoardCell(start, 1, 3), 1);
    EXPECT_EQ(BoardCell(start, 8, 6), -1);

    const std::string missed = run.File("missed.json");
    EXPECT_EQ(JsonValue(missed, "WhiteHuffList"),
              "[[4,4],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0]]");
    EXPECT_EQ(JsonNumber(missed, "SideToMove"), 0);

    const std::string removed = run.File("removed.json");
    EXPECT_EQ(BoardCell(removed, 4, 4), 0);
    EXPECT_EQ(JsonNumber(removed, "NextMoveIndex"), 5);
    EXPECT_EQ(JsonNumber(removed, "SideToMove"), 0) << "the remover still moves";
    EXPECT_TRUE(HasElementWith(StateField(removed, "MoveLog"),
                               {{"MoveKind", 6}, {"MovedPiece", 0}, {"CapturedPiece", 1}}));
    bool announced = false;
    for (const auto& line : StateField(removed, "ChatLines"))
        announced |= line.get<std::string>().find("Černý hráč sebral protihráčovu figuru.") !=
                     std::string::npos;
    EXPECT_TRUE(announced);

    const std::string chain = run.File("chain.json");
    EXPECT_EQ(JsonNumber(chain, "CaptureChainPending"), 1);
    EXPECT_EQ(JsonNumber(chain, "SideToMove"), 1);
    EXPECT_EQ(JsonValue(chain, "WhiteHuffList"),
              "[[3,5],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0]]");

    const std::string continued = run.File("continued.json");
    EXPECT_EQ(JsonNumber(continued, "CaptureChainPending"), 0);
    EXPECT_EQ(JsonNumber(continued, "SideToMove"), 0);
    EXPECT_EQ(JsonNumber(continued, "NextMoveIndex"), 10);
    EXPECT_EQ(BoardCell(continued, 1, 7), 1);
    EXPECT_EQ(BoardCell(continued, 2, 6), 0);
    EXPECT_TRUE(HasElementWith(StateField(continued, "MoveLog"), {{"FromFile", 3},
                                                                  {"FromRank", 5},
                                                                  {"ToFile", 1},
                                                                  {"ToRank", 7},
                                                                  {"MoveKind", 1},
                                                                  {"MovedPiece", 1},
                                                                  {"CapturedPiece", -1}}))
        << JsonValue(continued, "MoveLog");
    const std::string chat = JsonValue(continued, "ChatLines");
    EXPECT_NE(chat.find("Bílý pěšec bere černého pěšce. \",\"<Kvadrilon> Bílý pěšec bere"),
              std::string::npos)
        << chat;

    EXPECT_EQ(JsonNumber(run.File("menu.json"), "SuspendedGame"), 2);
    const std::string resumed = run.File("resumed.json");
    EXPECT_EQ(JsonValue(resumed, "CurrentScreen"), "\"Dama\"");
    EXPECT_EQ(JsonNumber(resumed, "NextMoveIndex"), 10);
    EXPECT_EQ(JsonValue(resumed, "Board"), JsonValue(continued, "Board"));
}

} // namespace
