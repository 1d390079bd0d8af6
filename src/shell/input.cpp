// Input routing: the mouse and keyboard handlers. They change state only; the next frame
// shows the result.
#include "chess/edit_panel.h"
#include "chess/notation.h"
#include "net/net.h"
#include "platform/platform.h"
#include "shell/form.h"
#include "shell/screens.h"
#include "shell/state.h"
#include "table/game_table.h"
#include "table/outbox.h"
#include "ui/sound.h"

namespace {

bool On(const char* key) {
    return CurrentScreen == key;
}

// Set only while KeepHoverTrue reruns DXDrawMouseMove for a key that changed the scene.
bool hoverSilent = false; // a hover test run for a resting pointer makes no sound

// Runs a menu screen's hover test with the hover sound.
template <class Test> void Hover(Test test) {
    // The sound plays only when the test lights a different item, so moving within one lit button
    // stays silent.
    PreviousHoverItem = HoverItem;
    HoverItem = 0;
    test();
    if (HoverItem != PreviousHoverItem && HoverItem > 0 && Settings.SoundOn == 1 && !hoverSilent)
        PlayEffect("najeti", -2000);
}

// What a key can change under a resting pointer: the screen and the dialogs and panels on it.
struct Scene {
    std::string screen;
    u8 exitDialog, escMenu, editMode;
    bool operator==(const Scene&) const = default;
};

Scene CurrentScene() {
    return {CurrentScreen, ExitDialogOpen, EscMenuOpen, EditMode};
}

// A key that changed the scene leaves the pointer where it was: the new scene's hover test runs
// at once, so that a button lit before never takes the next click.
template <class Keys> void KeepHoverTrue(Keys keys) {
    const Scene before = CurrentScene();
    keys();
    // A key that asked the window to close (Ctrl+Alt+Q, Enter on the exit dialog) gets no rerun of
    // the hover test.
    if (CurrentScene() == before || plat::CloseRequested()) return;
    // With HoverItem cleared, any button under the pointer counts as newly lit, which is why
    // hoverSilent is set around the rerun.
    HoverItem = 0;
    hoverSilent = true;
    DXDrawMouseMove(MouseX, MouseY);
    hoverSilent = false;
}

// Runs a menu screen's click with the click sound and reset.
template <class Act> void Click(Act act) {
    // The action runs first, so the HoverItem it leaves decides the sound; clearing it afterwards
    // means the next click needs a fresh hover.
    act();
    if (HoverItem > 0 && Settings.SoundOn == 1) PlayEffect("klik", -2000);
    HoverItem = 0;
}

void TogglePause() {
    // PauseState 0 keeps pausing off, while 1 and 2 swap. Resetting LastClockText makes the
    // network clock count from this moment.
    if (PauseState != 0) PauseState = PauseState == 1 ? 2 : 1;
    if (PlayMode > 0) Post({Tell::Pause, 0, 0, PauseState});
    LastClockText = plat::TimeText();
}

void ToggleEdit() {
    // In a local game anyone toggles the panel; in a network game only the host does, and tells
    // the others; other players' presses do nothing.
    if (PlayMode == 0) {
        EditMode = EditMode == 0 ? 1 : 0;
    } else if (IsHost()) {
        if (EditMode == 0) {
            EditMode = 1;
            Post({Tell::EditPanelOpened});
        } else {
            EditMode = 0;
            Post({Tell::EditPanelClosed});
        }
    }
}

void LeaveGameScreen(int game) {
    // SuspendedGame toggles: leaving game 3 with it at 0 sets 3, and leaving again while it is 3
    // sets it back to 0.
    SuspendedGame = SuspendedGame == 0 ? static_cast<i8>(game) : 0;
    CurrentScreen = "HlavniMenu";
    ScreenLoadPending = 1;
}

// Only the first matching branch runs. On a game screen the order splits the cases: a local game
// is left, a network player toggles the in-game menu, and an onlooker closes the session.
void EscapeMap() {
    if (On("HlavniMenu")) {
        ExitDialogOpen = 1;
    } else if (On("TypHry")) {
        CurrentScreen = "HlavniMenu";
        ScreenLoadPending = 1;
    } else if (On("NovaHra")) {
        CurrentScreen = "TypHry";
    } else if (On("JmenaHracu")) {
        CurrentScreen = "NovaHra";
    } else if (On("SitovaHra")) {
        CurrentScreen = "TypHry";
        PlayMode = 0;
    } else if (On("SitoveNastaveni")) {
        // The host tells the others the lobby is closed; the leaving itself is carried out
        // wherever LeaveRequested is read.
        if (IsHost()) Post({Tell::LobbyClosed});
        LeaveRequested = 1;
    } else if (OnGameScreen() && PlayMode == 0) {
        LeaveGameScreen(GameOnScreen());
    } else if (OnGameScreen() && !IsOnlooker()) {
        // While PauseState is 2 the in-game menu can be neither opened nor closed.
        if (PauseState != 2) EscMenuOpen = EscMenuOpen == 1 ? 0 : 1;
        HoverItem = 0;
    } else if (OnGameScreen()) {
        CurrentScreen = "HlavniMenu";
        ScreenLoadPending = 1;
        EndGameOverlays();
        CloseNetworkSession();
        NetworkGameActive = 0;
        PlayMode = 0;
    } else if (On("Nastaveni")) {
        LeaveSettingsScreen();
    } else if (On("Autori")) {
        CurrentScreen = "HlavniMenu";
    } else if (On("LoadSave")) {
        LeaveLoadSaveScreen();
    }
}

// The key press without its hover refresh.
void KeyPressSteps(std::uint8_t ch) {
    TypedChar = ch;
    // Any key press on the intro sets IntroFrames to 150, as a mouse press does.
    if (On("Intro")) IntroFrames = 150;
    if (ch == '+') NextSong();
    if (ch == '-') PreviousSong();
    // Esc first closes the edit panel, then leaves a finished network game's announcement, is
    // swallowed by text entry, then goes to the load/save dialog, then the exit dialog, else the
    // screen's own step; the return keeps it from Enter's handling.
    if (ch == 27) {
        if (EditMode == 1) {
            // Closed as by the panel's close button: the other computers are told.
            EditPanelPress(1);
            if (PlayMode > 0) Post({Tell::EditPanelButton, 0, 0, 1});
        } else if (NetworkGameActive == 1 && OnGameScreen() && AnnouncementShown == 1) {
            CurrentScreen = "SitoveNastaveni";
            ScreenLoadPending = 1;
            AnnouncementShown = 0;
            EndGameOverlays();
        } else if (TextEntryActive == 1) {
        } else if (LoadSaveDialogState >= 0 && LoadSaveDialogState <= 2) {
            LoadSaveDialogState = 4; // the overwrite dialog is open (its Yes or No may be lit)
        } else if (ExitDialogOpen == 1) {
            ExitDialogOpen = 0;
        } else {
            EscapeMap();
        }
        return;
    }
    // Enter confirms the load/save dialog with slot SelectedRow + 1 (row 0 gives slot 1, no
    // selection gives 0), or quits from the exit dialog and stops the music.
    if (ch == 13) {
        if (LoadSaveDialogState >= 0 && LoadSaveDialogState <= 2) {
            LoadSaveDialogState = 3;
            SaveSlot = static_cast<u8>(SelectedRow + 1);
        } else if (ExitDialogOpen == 1) {
            QuitProgram(true);
        }
    }
}

} // namespace

void DXDrawMouseMove(int x, int y) {
    MouseX = x;
    MouseY = y;
    // While a notice is shown, only its button (x 381 to 419, y 326 to 344) lights, as item 10;
    // the early return skips every other test.
    if (NoticeKind != 0) {
        HoverItem = 0;
        if (380 < x && x < 420 && 325 < y && y < 345) {
            HoverItem = 10;
            return;
        }
    }
    if (PointerVisible == 0) return;
    if (EditMode == 1) {
        HoverItem = 0;
        if (EditPanelDragging == 1) {
            // Dragging keeps the grab offset of 261 and 9 pixels between the pointer and the
            // panel's corner.
            EditPanelX = x - 261;
            EditPanelY = y - 9;
        }
        EditPanelHover(x, y);
    }
    // 255 marks the pointer as off the board.
    PointerFile = PointerRank = 255;
    if (44 < x && x < 460 && 44 < y && y < 460 && PromotionPending == 0) {
        // Squares are 52 pixels wide from 44: x = 100 gives 56 / 52 + 1 = file 2, y = 100 gives 8
        // − 1 = rank 7; x from 45 to 459 covers files 1 to 8.
        PointerFile = static_cast<u8>((x - 44) / 52 + 1);
        PointerRank = static_cast<u8>(8 - (y - 44) / 52);
    }
    NotationHover(x, y);
    if (On("HlavniMenu")) Hover([&] { MainMenuHover(x, y); });
    if (On("TypHry")) Hover([&] { GameTypeHover(x, y); });
    if (On("NovaHra")) Hover([&] { GameChoiceHover(x, y); });
    if (On("JmenaHracu")) Hover([&] { PlayerNamesHover(x, y); });
    // These screens run their hover tests without Hover, so no hover sound comes from here.
    if (On("SitovaHra")) NetSessionListHover(x, y);
    if (On("SitoveJmeno")) NetNamesHover(x, y);
    if (On("SitoveNastaveni")) NetLobbyHover(x, y);
    if (On("LoadSave")) LoadSaveHover(x, y);
    if (On("Nastaveni")) SettingsHover(x, y);
    if (EscMenuOpen == 1) EscMenuHover(x, y);
}

void DXDrawMouseDown(MouseButton button, int x, int y) {
    if (On("Intro")) IntroFrames = 150;
    // The intro skip runs before this check, so it works even with the pointer hidden or the game
    // paused.
    if (PointerVisible == 0 || PauseState == 2) return;
    if (NoticeKind != 0 && HoverItem == 10) {
        if (Settings.SoundOn == 1) PlayEffect("klik");
        NoticeKind = 0;
        return;
    }
    if (EscMenuOpen == 1) {
        Click([] { EscMenuClick(); });
        return;
    }
    if (EditMode == 1) {
        // A press on the panel's grip starts dragging; MouseUp ends it only when released over
        // that same area.
        if (EditPanelX + 252 < x && x < EditPanelX + 271 && EditPanelY + 4 < y &&
            y < EditPanelY + 23)
            EditPanelDragging = 1;
        // Items 1 to 7 are the panel's buttons, repeated on the other computers in network play.
        if (HoverItem >= 1 && HoverItem <= 7) {
            EditPanelClick(HoverItem);
            if (PlayMode > 0) Post({Tell::EditPanelButton, 0, 0, HoverItem});
        }
        if (HoverItem > 0 && Settings.SoundOn == 1) PlayEffect("klik", -2000);
        return;
    }
    if (EditMode == 2) return;
    // The table sees every click that gets this far, before the screen's own click.
    GameTableClick(button, x, y);
    if (On("HlavniMenu")) {
        Click([] { MainMenuClick(); });
    } else if (On("TypHry")) {
        Click([] { GameTypeClick(); });
    } else if (On("NovaHra")) {
        Click([] { GameChoiceClick(); });
    } else if (On("JmenaHracu")) {
        Click([&] { PlayerNamesClick(x, y); });
    } else if (On("SitovaHra")) {
        NetSessionListClick();
    } else if (On("SitoveJmeno")) {
        NetNamesClick();
    } else if (On("SitoveNastaveni")) {
        NetLobbyClick();
    } else if (On("Nastaveni")) {
        SettingsClick(x, y);
    } else if (On("Autori")) {
        Click([] { CreditsClick(); });
    } else if (On("LoadSave")) {
        LoadSaveClick();
    }
}

void DXDrawMouseUp(int x, int y) {
    if (EditMode != 1) return;
    if (EditPanelX + 252 < x && x < EditPanelX + 271 && EditPanelY + 4 < y && y < EditPanelY + 23)
        EditPanelDragging = 0;
}

void DXDrawKeyDown(int k, bool ctrl, bool alt) {
    KeepHoverTrue([&] {
        // An onlooker's keys do nothing in a network game.
        if (NetworkGameActive == 1 && IsOnlooker()) return;
        if (k == key::Pause || (k == 'P' && (ctrl || alt) && OnGameScreen())) TogglePause();
        const GameRow* game = GameOnScreenRow();
        if (k == 'E' && (ctrl || alt) && game && game->editPanel) ToggleEdit();
        // Ctrl+Alt+Q quits but leaves the music playing.
        if (k == 'Q' && ctrl && alt) QuitProgram(false);
    });
}

void DXDrawKeyPress(std::uint8_t ch) {
    KeepHoverTrue([&] { KeyPressSteps(ch); });
}
