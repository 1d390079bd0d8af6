// Clicks on the game table, tested on every screen by their own conditions: the dismissal of a
// result notice, the promotion chooser, the board, the chat arrows, the tray buttons and the
// move list's arrows.
#include <string>

#include "chess/notation.h"
#include "chess/rules.h"
#include "net/net.h"
#include "shell/screens.h"
#include "shell/sound.h"
#include "shell/state.h"
#include "table/board.h"
#include "table/outbox.h"
#include "table/panels.h"

namespace {

// In a network game only the two players choose; onlookers' clicks change nothing.
bool OnlookerClick() {
    return PlayMode > 0 && IsOnlooker();
}

void PromotionChoice(int x, int y) {
    if (OnlookerClick()) return;
    int choice = 0;
    for (int k = 0; k <= 3; ++k)
        if (x > 60 * k + 127 && 227 < y && y < 277) choice = k + 2;
    if (choice == 0) return;
    if (PlayMode > 0) {
        bool mine = IsHost() ? SideToMove == 0 : SideToMove == 1;
        if (!mine) return;
        Post({Tell::PromotionChoice, 0, 0, choice});
    }
    CompletePromotion(choice);
    if (Settings.SoundOn == 1) PlayEffect("klik");
}

void BoardClick(MouseButton button) {
    if (OnlookerClick()) return;
    if (button == MouseButton::Right) {
        if (CurrentScreen == "Dama") DraughtsRemovalClick();
        return;
    }
    if (button != MouseButton::Left) return;
    if (SelectedFile == 0 && SelectedRank == 0) {
        if (Cell(PointerFile, PointerRank) != 0) {
            SelectedFile = PointerFile;
            SelectedRank = PointerRank;
            TargetFile = TargetRank = 0;
        }
    } else {
        TargetFile = PointerFile;
        TargetRank = PointerRank;
    }
    if (TargetFile == SelectedFile && TargetRank == SelectedRank) TargetFile = TargetRank = 0;
    if (CaptureChainPending != 1) {
        i32 chosen = Cell(SelectedFile, SelectedRank);
        if ((SideToMove == 1 && chosen < 0) || (SideToMove == 0 && chosen > 0))
            SelectedFile = SelectedRank = 0;
    } else if (CurrentScreen == "Dama") {
        DraughtsChainChoice();
    }
    if (PlayMode > 0) {
        bool mayAct = (IsHost() && SideToMove == 1) || (!IsHost() && SideToMove == 0) ||
                      CaptureChainPending == 1;
        if (mayAct) {
            if (SelectedFile != 0) Post({Tell::ChosenSquare, SelectedFile, SelectedRank});
            if (TargetFile != 0) Post({Tell::Target, TargetFile, TargetRank});
            DraughtsAfterBoardClick();
        } else {
            SelectedFile = SelectedRank = TargetFile = TargetRank = 0;
        }
    }
}

} // namespace

void GameTableClick(MouseButton button, int x, int y) {
    if (DrawFlag == 1 || BlackMated == 1 || WhiteMated == 1) ResultBoxDismissed = 1;
    // The chooser takes clicks only where it is shown: a click on a menu is the menu's.
    if (PromotionPending > 0 && CurrentScreen == "Dorna") PromotionChoice(x, y);
    if (OnGameScreen() && 44 < x && x < 460 && 44 < y && y < 460 && PromotionPending == 0 &&
        OnBoard(PointerFile, PointerRank))
        BoardClick(button);
    if (CurrentScreen == "Dorna" || CurrentScreen == "Dama") ChatArrowsClick(x, y);
    TrayButtonsClick(x, y);
    if (CurrentScreen == "Dorna") NotationClick();
}
