// Who this computer is in a network game, read from the shared state: the host (it created the
// game and plays white), the second player (black) or an onlooker.
#pragma once

#include <string_view>

// This computer created (hosts) the network game.
bool IsHost();
// This computer's player is the second player: its name is BlackName.
bool IsSecondPlayer();
// This computer is an onlooker of the network game: neither the host nor the second player.
bool IsOnlooker();
// Whether a player name (as the session knows it) names the second player. Names are compared
// as kept in BlackName, cut to 30 characters.
bool NamesSecondPlayer(std::string_view playerName);
