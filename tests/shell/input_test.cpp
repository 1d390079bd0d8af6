/*
 * Drives the keyboard handlers directly on a headless game. Each test sets the shared state
 * variables (screen, play mode, suspended game, edit and text-entry flags, quit dialog, pause),
 * then calls DXDrawKeyPress or DXDrawKeyDown and checks what those handlers leave behind. The Esc
 * table rebuilds the state for every row. The other tests create the form once and change only the
 * screen between calls.
 */
#include <gtest/gtest.h>

#include "shell/form.h"
#include "support/headless_fixture.h"

namespace {

using Input = HeadlessGame;

// Esc on each screen, in each state that matters: where it leads and what it marks.
TEST_F(Input, EscapeMap) {
    // One row holds the screen and flags set before Esc, then the screen, suspended value, edit
    // mode and quit-dialog flag expected after it. Leaving Dorna, Dama or Ovecky with no game
    // suspended marks 1, 2 or 3. A row already marked 1 or -1 ends at 0.
    struct Case {
        const char* screen;
        int playMode, suspended, editMode, textEntryActive, exitDialog;
        const char* expectScreen;
        int expectSuspended, expectEditMode, expectExitDialog;
    } cases[] = {
        {"HlavniMenu", 0, 0, 0, 0, 0, "HlavniMenu", 0, 0, 1},
        {"HlavniMenu", 0, 0, 0, 0, 1, "HlavniMenu", 0, 0, 0},
        {"TypHry", 0, 0, 0, 0, 0, "HlavniMenu", 0, 0, 0},
        {"NovaHra", 0, 0, 0, 0, 0, "TypHry", 0, 0, 0},
        {"JmenaHracu", 0, 0, 0, 0, 0, "NovaHra", 0, 0, 0},
        {"JmenaHracu", 0, 0, 0, 1, 0, "JmenaHracu", 0, 0, 0}, // typing: Esc does nothing
        {"SitovaHra", 2, 0, 0, 0, 0, "TypHry", 0, 0, 0},
        {"Dorna", 0, 0, 0, 0, 0, "HlavniMenu", 1, 0, 0},
        {"Dorna", 0, 1, 0, 0, 0, "HlavniMenu", 0, 0, 0},
        {"Dorna", 0, -1, 0, 0, 0, "HlavniMenu", 0, 0, 0},
        {"Dorna", 0, 0, 1, 0, 0, "Dorna", 0, 0, 0}, // first Esc leaves edit mode
        {"Dama", 0, 0, 0, 0, 0, "HlavniMenu", 2, 0, 0},
        {"Ovecky", 0, 0, 0, 0, 0, "HlavniMenu", 3, 0, 0},
        {"Autori", 0, 0, 0, 0, 0, "HlavniMenu", 0, 0, 0},
        {"Intro", 0, 0, 0, 0, 0, "Intro", 0, 0, 0},
        {"LoadSave", 0, 0, 0, 0, 0, "HlavniMenu", 0, 0, 0},
        {"Nastaveni", 0, 0, 0, 0, 0, "HlavniMenu", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // ResetState followed by FormCreate gives every row a fresh start, so no value left by one
        // row, such as the suspended mark, feeds the next.
        ResetState();
        FormCreate();
        CurrentScreen = c.screen;
        PlayMode = c.playMode;
        SuspendedGame = static_cast<i8>(c.suspended);
        EditMode = static_cast<u8>(c.editMode);
        TextEntryActive = static_cast<u8>(c.textEntryActive);
        ExitDialogOpen = static_cast<u8>(c.exitDialog);
        // 27 is the Esc character code.
        DXDrawKeyPress(27);
        std::string where = std::string(c.screen) + " suspended " + std::to_string(c.suspended);
        EXPECT_EQ(CurrentScreen, c.expectScreen) << where;
        EXPECT_EQ(SuspendedGame, c.expectSuspended) << where;
        EXPECT_EQ(EditMode, c.expectEditMode) << where;
        EXPECT_EQ(ExitDialogOpen, c.expectExitDialog) << where;
    }
}

TEST_F(Input, EditSwitchOnlyOnTheChessScreen) {
    FormCreate();
    for (const char* screen : {"Dama", "Ovecky", "HlavniMenu"}) {
        CurrentScreen = screen;
        // The two flags after the key act alike here: either one alone toggles edit mode on Dorna,
        // while the other screens keep it at 0.
        DXDrawKeyDown('E', true, false);
        EXPECT_EQ(EditMode, 0) << screen;
    }
    CurrentScreen = "Dorna";
    DXDrawKeyDown('E', false, true);
    EXPECT_EQ(EditMode, 1);
    DXDrawKeyDown('E', true, false);
    EXPECT_EQ(EditMode, 0);
}

TEST_F(Input, PauseWorksEverywhereUnlessNotAllowed) {
    FormCreate();
    CurrentScreen = "HlavniMenu";
    // On a menu screen Pause toggles PauseState between 2 and 1. At 0 the key leaves the state
    // unchanged and only refreshes LastClockText to the current time text.
    DXDrawKeyDown(key::Pause, false, false);
    EXPECT_EQ(PauseState, 2);
    DXDrawKeyDown('P', true, false); // Ctrl+P only on a game screen
    EXPECT_EQ(PauseState, 2);
    DXDrawKeyDown(key::Pause, false, false);
    EXPECT_EQ(PauseState, 1);
    PauseState = 0;
    LastClockText = "x";
    DXDrawKeyDown(key::Pause, false, false);
    EXPECT_EQ(PauseState, 0);
    EXPECT_EQ(LastClockText, plat::TimeText());
}

} // namespace
