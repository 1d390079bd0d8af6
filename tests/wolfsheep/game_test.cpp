// Wolf-and-sheep games played through real clicks in script mode, to each result, checked
// through the JSON dump; a finished game cannot be resumed.
#include <gtest/gtest.h>

#include <string>

#include "support/board_script.h"
#include "support/game_run.h"

namespace {

// The script clicks the wolf on c1 before the sheep has moved, which is refused, then plays the
// sheep into h8 while the wolves close in; the last step, h6g7, leaves the sheep on h8 with g7
// taken. After Esc the suspended-game flag reads 0 in the menu dump, and clicking 140 300 still
// leaves the main menu showing, so the finished game is not resumed.
TEST(WolfGame, TheWolvesTrapTheSheepOnH8) {
    ScriptRun run = RunGameScript(
        NewGameScript(3) + "state start.json\n" + ClickSquare("c1") + "state refused.json\n" +
        // The sheep also steps back up (e7-f8, h8-g7).
        ClickMoves("d8e7 c1d2 e7f8 d2e3 f8g7 e3f4 g7h8 f4g5 h8g7 g5h6 g7h8") +
        "state before.json\n" + ClickMoves("h6g7") + "frames 1\nstate trapped.json\n" +
        "shot trapped.png\nkey Esc\nframes 2\nstate menu.json\nclick 140 300\nframes 2\n"
        "state noresume.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string start = run.File("start.json");
    EXPECT_EQ(JsonValue(start, "CurrentScreen"), "\"Ovecky\"");
    EXPECT_EQ(JsonNumber(start, "SideToMove"), 0);
    EXPECT_EQ(JsonNumber(run.File("refused.json"), "SelectedFile"), 0) << "a wolf chosen first";
    EXPECT_EQ(JsonNumber(run.File("before.json"), "SuspendedGame"), 0);
    const std::string trapped = run.File("trapped.json");
    // The sheep is still the side to move: being trapped ends the game without handing the turn
    // over.
    EXPECT_EQ(JsonNumber(trapped, "SideToMove"), 0);
    // SuspendedGame reads 0 during play, -1 once the game has a result, and 0 again in the menu.
    EXPECT_EQ(JsonNumber(trapped, "SuspendedGame"), -1);
    EXPECT_EQ(JsonNumber(trapped, "AnnouncementShown"), 1);
    EXPECT_EQ(JsonNumber(trapped, "NextMoveIndex"), 1) << "nothing is logged";
    EXPECT_EQ(JsonNumber(run.File("menu.json"), "SuspendedGame"), 0);
    EXPECT_EQ(JsonValue(run.File("noresume.json"), "CurrentScreen"), "\"HlavniMenu\"");
}

// The wolves end on d2, b2, h2 and e3, so g3f2 brings the sheep level with the lowest wolves on
// rank 2, which counts as getting through.
TEST(WolfGame, TheSheepGetsThrough) {
    ScriptRun run = RunGameScript(NewGameScript(3) +
                                  ClickMoves("d8e7 c1d2 e7f6 a1b2 f6g5 g1h2 g5h4 e1f2 h4g3 f2e3") +
                                  "state before.json\n" + ClickMoves("g3f2") +
                                  "frames 1\nstate through.json\n" + "shot through.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(JsonNumber(run.File("before.json"), "SuspendedGame"), 0);
    const std::string through = run.File("through.json");
    EXPECT_EQ(JsonNumber(through, "SuspendedGame"), -1);
    // After the sheep's step the turn has passed to the wolves, but the game is already over.
    EXPECT_EQ(JsonNumber(through, "SideToMove"), 1);
}

} // namespace
