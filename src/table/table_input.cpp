// Clicks and hovering on the game table: board, promotion chooser, chat arrows, tray buttons,
// move-list arrows and the edit panel. Filled in with the game table.
#include "shell/screens.h"

void GameTableClick(MouseButton, int, int) {}
void EditPanelHover(int, int) {}
void EditPanelClick(int) {}
