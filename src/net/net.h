// The network session as the rest of the game sees it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// This computer created (hosts) the network game.
bool IsHost();
// This computer is an onlooker of the network game: neither the host nor the second player.
bool IsOnlooker();
// Sends a message text to all other computers of the network game.
void SendNetText(std::string_view text);
// Closes the network session (if any).
void CloseNetworkSession();
// Chooses the network service provider by its position in the provider list.
void SelectProvider(int index);
// The messages sent so far (kept for tests and the state dump).
const std::vector<std::string>& SentNetTexts();
