// The network screens. Until network play is built they show their background only.
#include "platform/platform.h"
#include "shell/screens.h"

void NetSessionListFrame() { plat::DrawAt(plat::List::StaleObrazky, 0, 0, 0); }
void NetSessionListHover(int, int) {}
void NetSessionListClick() {}
void NetGameListStep() {}
void NetNamesFrame() { plat::DrawAt(plat::List::StaleObrazky, 0, 0, 0); }
void NetNamesHover(int, int) {}
void NetNamesClick() {}
void NetLobbyFrame() { plat::DrawAt(plat::List::StaleObrazky, 0, 0, 0); }
void NetLobbyHover(int, int) {}
void NetLobbyClick() {}
