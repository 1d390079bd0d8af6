// What the network screens offer the rest of the network code.
#pragma once

#include <string>
#include <string_view>

// The host's answer to the password typed for a locked game.
void PasswordAnswered(bool right);
// The network screens' notice: the Czech text in the notice box; `detail` to the error output.
void ShowNetNotice(std::string_view text, const std::string& detail);
// The host is gone: the game is cancelled and this computer leaves through the lobby.
void NetworkSessionLost();
// Message "$": the chosen game and the seven lobby options.
std::string LobbySettingsMessage();
// The chat typing line of a network game, run by the chat panel each frame (lobby or game).
void RunNetChatLine(bool lobby);

// Network screens.
void NetSessionListFrame(); // "SitovaHra"
void NetSessionListHover(int x, int y);
void NetSessionListClick();
void NetGameListStep(); // the list of network games, drawn whenever network play is chosen
void NetNamesFrame();   // "SitoveJmeno"
void NetNamesHover(int x, int y);
void NetNamesClick();
void NetLobbyFrame(); // "SitoveNastaveni"
void NetLobbyHover(int x, int y);
void NetLobbyClick();
