// The network game as the rest of the game sees it: roles, sending, and the session's events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/roles.h"

namespace plat::net {
struct Event;
}

// Sends a message text to all other computers of the network game; with `toSelf` this computer
// handles it too, before the call returns. Nothing is sent while no network game is open.
void SendNetText(std::string_view text, bool toSelf = false);
// The network's outbox (table/outbox.h): sends the message's record to all other computers of
// the network game. Installed when the program loads.
struct OutMessage;
void SendToldMessage(const OutMessage& message);
// Sends a message text to one player of the network game.
void SendNetTextTo(std::uint32_t player, std::string_view text);
// Closes the network session (if any).
void CloseNetworkSession();
// Chooses the network service provider by its position in the provider list.
void SelectProvider(int index);
// The messages sent so far (kept for tests and the state dump).
const std::vector<std::string>& SentNetTexts();

// Who sent a message: the session's identifier and name of the player, and whether it is the
// host (the first player of the session).
struct NetSender {
    std::uint32_t id = 0;
    std::string name;
    bool host = false;
};

// Called after every frame: a computer that has just been sent a running game asks the host
// for its clocks once its game screen has drawn its first frame (loading the board may take
// longer than a second, and the clocks count only while frames run).
void NetworkFrameDone();
// The game this computer was sent is up: ask for the host's clocks after its first frame.
void AskClocksAfterFirstFrame();

// The session's events, delivered between frames.
void DXPlayEvent(const plat::net::Event& e);
// A message record as it arrived from `from`; whether it was taken.
bool DXPlayMessage(const NetSender& from, const std::uint8_t* data, std::size_t size);
// A line about the network game for the log (stderr), UTF-8. At most a few lines a second are
// written; the rest are counted and summed up in the next line written.
void NetLog(const std::string& line);
void DXPlayAddPlayer(std::uint32_t id, std::string_view name);
void DXPlayDeletePlayer(std::uint32_t id, std::string_view name);
