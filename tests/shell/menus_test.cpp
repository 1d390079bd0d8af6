/*
 * Checks the menu screens end to end by running the program on text scripts through RunGameScript,
 * then reading back the JSON state files and screenshots those scripts write. A few tests instead
 * draw one screen directly on the headless fixture and measure its pixels. Most scripts start with
 * kToMenu, so their clicks land on main-menu buttons. Commands run in order: click, key, type and
 * move deliver input, frames advances the frame loop, until waits up to a count for a screen, and
 * state and shot write the files read back from the ScriptRun.
 */
#include <gtest/gtest.h>

#include "shell/screens.h"
#include "support/back_surface.h"
#include "support/game_run.h"
#include "support/headless_fixture.h"

namespace {

// Reaches the main menu quickly: a click cuts the intro short.
const char* kToMenu = "frames 5\nclick 400 300\nuntil HlavniMenu 60\n";

TEST(Menus, FromTheIntroToAChessGameWithTwoCzechNames) {
    // Each click hits the button named in its trailing comment. The frames step after it lets the
    // next screen load before until checks it, and Enter ends typing on each name plate.
    std::string script = std::string(kToMenu) + "click 260 150\n" // new game
                                                "frames 1\n"
                                                "until TypHry 2\n"
                                                "click 400 250\n" // one computer
                                                "frames 1\n"
                                                "until NovaHra 2\n"
                                                "click 420 195\n" // chess
                                                "frames 1\n"
                                                "until JmenaHracu 2\n"
                                                "click 280 270\n" // first name plate
                                                "frames 2\n"
                                                "type Jiří Čech\n"
                                                "key Enter\n"
                                                "frames 2\n"
                                                "click 520 360\n" // second name plate
                                                "frames 2\n"
                                                "type Žofie Šťastná\n"
                                                "key Enter\n"
                                                "frames 2\n"
                                                "shot names.png\n"
                                                "state names.json\n"
                                                "click 770 570\n" // play
                                                "frames 1\n"
                                                "until Dorna 2\n"
                                                "frames 2\n"
                                                "state game.json\n"
                                                "shot game.png\n";
    // An exit code of 0 means the script ran through; output holds the program's messages for the
    // failure report.
    ScriptRun run = RunGameScript(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string names = run.File("names.json");
    // Each stored name is the typed text followed by one blank.
    EXPECT_EQ(JsonValue(names, "WhiteName"), "\"Jiří Čech \"");
    EXPECT_EQ(JsonValue(names, "BlackName"), "\"Žofie Šťastná \"");
    EXPECT_EQ(JsonValue(names, "LocalBlackName"), "\"Žofie Šťastná \"");
    EXPECT_EQ(JsonNumber(names, "PointerVisible"), 1);
    std::string game = run.File("game.json");
    EXPECT_EQ(JsonValue(game, "CurrentScreen"), "\"Dorna\"");
    EXPECT_EQ(JsonNumber(game, "NextMoveIndex"), 1);
    EXPECT_EQ(JsonNumber(game, "SideToMove"), 1);
    // StateField turns the JSON array into numbers, one entry for each of the 64 squares.
    const auto board = StateField(game, "Board");
    ASSERT_EQ(board.size(), 64u);
    EXPECT_EQ(board[0], 2); // a1 a white rook, a2 a white pawn, a3..a6 empty
    EXPECT_EQ(board[1], 1);
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(board[k], 0);
}

// Clicks that come within one frame go through screens before their first frame; each screen
// reached still shows its own pictures.
TEST(Menus, ClicksFasterThanTheFramesLeaveNoScreenWithoutItsPictures) {
    // Each path sends its clicks back to back with no frames between, so the program passes
    // through screens it never draws. Three frames must then draw the last one, and an empty
    // output means the run printed no complaint.
    const char* paths[] = {
        "click 260 150\nclick 400 250\nclick 420 195\n", // to the chess names screen
        "click 260 150\nclick 400 339\n",                // to the network games
        "click 260 150\nclick 400 339\nclick 304 189\n", // to the network name screen
    };
    for (const char* clicks : paths) {
        ScriptRun run = RunGameScript(std::string(kToMenu) + clicks + "frames 3\nshot s.png\n");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "") << clicks;
    }
}

TEST(Menus, QuitDialogByEnterAndByYes) {
    // Both answers close the program: Enter, and a click on the yes button at 300,320. The output
    // then names the closing, and the state line after it writes nothing, so File returns an empty
    // string.
    for (const char* answer : {"key Enter\n", "click 300 320\n"}) {
        std::string script = std::string(kToMenu) + "key Esc\nframes 1\nstate open.json\n" +
                             answer + "frames 1\nstate after.json\n";
        ScriptRun run = RunGameScript(script);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(JsonNumber(run.File("open.json"), "ExitDialogOpen"), 1);
        EXPECT_NE(run.output.find("program was closed"), std::string::npos) << answer << run.output;
        EXPECT_EQ(run.File("after.json"), "");
    }
}

TEST(Menus, NoAndEscCloseTheQuitDialog) {
    // The first Esc opens the dialog and the click at 480,320 answers no. The next Esc opens it
    // again and the second Esc closes it, so both files show it closed.
    ScriptRun run = RunGameScript(std::string(kToMenu) + "key Esc\nclick 480 320\nstate no.json\n"
                                                         "key Esc\nkey Esc\nstate esc.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(JsonNumber(run.File("no.json"), "ExitDialogOpen"), 0);
    EXPECT_EQ(JsonNumber(run.File("esc.json"), "ExitDialogOpen"), 0);
}

// Ctrl+Alt+Q on the game-type screen ends the program as the quit dialog does, so x.json is never
// written.
TEST(Menus, CtrlAltQQuitsFromAnyScreen) {
    ScriptRun run =
        RunGameScript(std::string(kToMenu) +
                      "click 260 150\nframes 1\nuntil TypHry 2\nkey Q ctrl alt\nstate x.json\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("program was closed"), std::string::npos) << run.output;
    EXPECT_EQ(run.File("x.json"), "");
}

TEST(Menus, AClickShortensTheIntroToFiftyOneMoreFrames) {
    // A click at frame 10 leaves the intro on screen for the next 51 frames; the 52nd frame after
    // the click is the first on the main menu.
    ScriptRun run =
        RunGameScript("frames 10\nclick 10 10\nframes 51\nstate a.json\nframes 1\nstate b.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(JsonValue(run.File("a.json"), "CurrentScreen"), "\"Intro\"");
    EXPECT_EQ(JsonValue(run.File("b.json"), "CurrentScreen"), "\"HlavniMenu\"");
}

// While paused, the click on the new-game button is dropped and the screen stays HlavniMenu. The
// second Pause resumes, and the same click reaches TypHry.
TEST(Menus, APausedProgramIgnoresClicksUntilPauseAgain) {
    ScriptRun run = RunGameScript(std::string(kToMenu) +
                                  "key Pause\nclick 260 150\nframes 2\nstate paused.json\n"
                                  "key Pause\nclick 260 150\nframes 2\nstate running.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(JsonValue(run.File("paused.json"), "CurrentScreen"), "\"HlavniMenu\"");
    EXPECT_EQ(JsonValue(run.File("running.json"), "CurrentScreen"), "\"TypHry\"");
}

TEST(Menus, PlusAndMinusTypedIntoANameTypeAndSkipSongs) {
    ScriptRun run = RunGameScript(
        std::string(kToMenu) +
        "click 260 150\nframes 1\nuntil TypHry 2\nclick 400 250\nframes 1\nuntil NovaHra 2\n"
        "click 420 195\nframes 1\nuntil JmenaHracu 2\nclick 280 270\nframes 1\n"
        "type a+\nstate plus.json\ntype b-\nkey Enter\nframes 1\nstate done.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Typing "a+" both enters the plus and moves from song 1 to song 2; the "-" later moves back
    // to song 1, and the name keeps both characters.
    EXPECT_EQ(JsonNumber(run.File("plus.json"), "SongNumber"), 2);
    std::string done = run.File("done.json");
    EXPECT_EQ(JsonNumber(done, "SongNumber"), 1);
    EXPECT_EQ(JsonValue(done, "WhiteName"), "\"a+b- \"");
}

TEST(Menus, ResumeButtonOnlyWithASuspendedGame) {
    // Button 2 (resume) at 103..178 x 265..340 does nothing without a suspended game.
    ScriptRun run = RunGameScript(std::string(kToMenu) + "click 140 300\nframes 1\nstate a.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(JsonValue(run.File("a.json"), "CurrentScreen"), "\"HlavniMenu\"");
    // HoverItem staying 0 shows that the pointer over the faded button lights nothing either.
    EXPECT_EQ(JsonNumber(run.File("a.json"), "HoverItem"), 0);
}

} // namespace

namespace {

// A key that changes the screen or a dialog under a resting pointer: a button lit before never
// takes the next click; the new scene lights what is under the pointer.
struct RestingPointerCase {
    const char* name;
    const char* script; // writes lit.json after the keys, then presses without moving
    const char* screen;
    // The screen and the dialog flag are checked in end.json, after the press; hoverItem is
    // checked in lit.json, written before it.
    int exitDialog, hoverItem;
};

// In each case the program ends on the main menu. Only the last expects item 1 lit, because after
// Esc from TypHry the pointer still rests at 260,150, where the new-game click left it.
const RestingPointerCase kRestingPointerCases[] = {
    {"Esc opens the quit dialog over a lit button",
     "move 260 150\nkey Esc\nstate lit.json\ndown 260 150\nup 260 150\nframes 1\n", "HlavniMenu", 1,
     0},
    {"Esc closes the quit dialog over a lit Ano",
     "key Esc\nmove 300 320\nkey Esc\nstate lit.json\ndown 300 320\nup 300 320\nframes 1\n",
     "HlavniMenu", 0, 0},
    {"three Esc from the names screen with the pointer on Hrat",
     "click 260 150\nframes 1\nuntil TypHry 2\nclick 400 250\nframes 1\nuntil NovaHra 2\n"
     "click 420 195\nframes 1\nuntil JmenaHracu 2\nmove 770 570\nkey Esc\nkey Esc\nkey Esc\n"
     "frames 1\nstate lit.json\nshot menu.png\n",
     "HlavniMenu", 0, 0},
    {"Esc back to the main menu lights the button under the pointer",
     "click 260 150\nframes 1\nuntil TypHry 2\nkey Esc\nframes 1\nstate lit.json\n", "HlavniMenu",
     0, 1},
};

// Makes gtest print a case by its name in messages instead of its raw bytes.
void PrintTo(const RestingPointerCase& c, std::ostream* os) {
    *os << c.name;
}

class RestingPointer : public ::testing::TestWithParam<RestingPointerCase> {};

TEST_P(RestingPointer, KeysThatChangeTheSceneRunItsHoverTest) {
    const RestingPointerCase& c = GetParam();
    ScriptRun run = RunGameScript(std::string(kToMenu) + c.script + "state end.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(JsonNumber(run.File("lit.json"), "HoverItem"), c.hoverItem);
    const std::string end = run.File("end.json");
    EXPECT_EQ(JsonValue(end, "CurrentScreen"), std::string("\"") + c.screen + "\"") << run.output;
    EXPECT_EQ(JsonNumber(end, "ExitDialogOpen"), c.exitDialog);
}

INSTANTIATE_TEST_SUITE_P(Keys, RestingPointer, ::testing::ValuesIn(kRestingPointerCases),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in parameter
                             // names, so every other character of the case name becomes '_'.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

using NamePlates = HeadlessGame;

// Chess and draughts caption the plates with the colours; wolf and sheep says who plays which.
TEST_F(NamePlates, WolfAndSheepCaptionsTheSidesInsteadOfTheColours) {
    plat::LoadImageList(plat::List::ImageList, "video/novahra.dxg");
    plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
    // Draws the names screen for one game choice and returns the brightness of the two caption
    // areas under the plates. Chess (1) and draughts (2) must give equal pairs, while 3 changes
    // both.
    auto captions = [](u8 game) {
        ChosenGame = game;
        plat::Fill(0);
        PlayerNamesFrame();
        return std::pair(Brightness(157, 292, 150, 18), Brightness(403, 382, 150, 18));
    };
    const auto chess = captions(1);
    EXPECT_EQ(captions(2), chess);
    const auto wolves = captions(3);
    EXPECT_NE(wolves.first, chess.first);
    EXPECT_NE(wolves.second, chess.second);
}

} // namespace
