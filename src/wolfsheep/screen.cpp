// The wolf-and-sheep screen. Until it is built it shows the board only.
#include "platform/platform.h"
#include "shell/screens.h"

void DrawWolfSheepScreen() {
    plat::DrawAt(plat::List::ImageList, 0, 0, 0);
}
