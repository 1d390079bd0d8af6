// What one computer tells the others of a network game, posted as typed messages.
//
// The game posts a message where something happens that the other computers must follow (a
// square chosen on the board, a promotion's piece, a removal, the pause, the edit panel, giving
// up, leaving the lobby, the frame rate). Only the network code turns messages into the wire's
// records (net/outbox.cpp): it installs its outbox when the program loads. With no outbox
// installed a post goes nowhere; tests install a recorder (ScopedOutbox).
#pragma once

#include <functional>

#include "shell/state.h"

enum class Tell : u8 {
    ChosenSquare,    // the chosen piece's square (file, rank)
    Target,          // the chosen target square (file, rank)
    FrameRate,       // this computer's frame rate (value)
    PromotionChoice, // the promoted pawn's new piece, 2..5 (value)
    Removal,         // a piece taken off for failing to capture (file, rank)
    Pause,           // the pause state after a press, 1 running or 2 paused (value)
    EditPanelOpened, // the host opened the replay and edit panel
    EditPanelClosed, // the host closed it
    EditPanelButton, // a button of the panel, 1..7 (value)
    GaveUp,          // this computer's player gave up the game
    LobbyClosed,     // the host left the lobby
    ClocksRestarted, // the host restarted both clocks (WhiteSeconds, BlackSeconds as they are)
};

struct OutMessage {
    Tell kind = Tell::ChosenSquare;
    i32 file = 0, rank = 0;
    i32 value = 0;
};

// Hands the message to the outbox installed, if any.
void Post(const OutMessage& message);

using Outbox = std::function<void(const OutMessage&)>;
// Installs `box` as the outbox and returns the one it replaces.
Outbox InstallOutbox(Outbox box);

// An outbox installed for the life of the object; the previous one comes back after it.
class ScopedOutbox {
  public:
    explicit ScopedOutbox(Outbox box) : previous_(InstallOutbox(std::move(box))) {}
    ~ScopedOutbox() { InstallOutbox(std::move(previous_)); }
    ScopedOutbox(const ScopedOutbox&) = delete;
    ScopedOutbox& operator=(const ScopedOutbox&) = delete;

  private:
    Outbox previous_;
};
