// The settings and saved-games screens. Until they are built they show their background only.
#include "shell/screens.h"
#include "platform/platform.h"

void SettingsFrame() {
    plat::DrawAt(plat::List::StaleObrazky, 0, 0, 0);
}
void SettingsHover(int, int) {}
void SettingsClick() {}
void LoadSaveFrame() {
    plat::DrawAt(plat::List::ImageList, 0, 0, 0);
}
void LoadSaveHover(int, int) {}
void LoadSaveClick() {}
void PrepareSavedGames() {}
