// The network screens. Until network play is built they show their background only.
#include "shell/screens.h"
#include "platform/platform.h"

void NetSessionListFrame() {
    plat::DrawAt(plat::List::StaleObrazky, 0, 0, 0);
}
void NetSessionListHover(int, int) {}
void NetSessionListClick() {}
void NetGameListStep() {}
void NetNamesFrame() {
    plat::DrawAt(plat::List::StaleObrazky, 0, 0, 0);
}
void NetNamesHover(int, int) {}
void NetNamesClick() {}
void NetLobbyFrame() {
    plat::DrawAt(plat::List::StaleObrazky, 0, 0, 0);
}
void NetLobbyHover(int, int) {}
void NetLobbyClick() {}
