// The draughts screen. Until it is built it shows the board only.
#include "platform/platform.h"
#include "shell/screens.h"
#include "shell/state.h"

void DrawDraughtsScreen() {
    ScreenLoadPending = 0;
    plat::DrawAt(plat::List::ImageList, 0, 0, 0);
}

void DraughtsRemovalClick() {}
void DraughtsAfterBoardClick() {}
