/*
 * Reads this computer's role from shared state: host from CreatedSession, second player by
 * matching BlackName, otherwise onlooker.
 */
#include "ui/roles.h"

#include "shell/state.h"

bool IsHost() {
    return CreatedSession == 1;
}

bool NamesSecondPlayer(std::string_view playerName) {
    if (BlackName.IsEmptyMarker()) return false;
    return PStr<30>(playerName).View() == BlackName.View();
}

bool IsSecondPlayer() {
    return NamesSecondPlayer(LocalPlayerName.View());
}

bool IsOnlooker() {
    return !IsHost() && !IsSecondPlayer();
}
