// The position of the game on the table as a value of that game's own kind (each game's
// position.h), for code that works on positions of every game, such as the computer player.
#pragma once

#include <optional>
#include <variant>

#include "chess/position.h"
#include "draughts/position.h"
#include "wolfsheep/position.h"

using GamePosition = std::variant<chess::Position, draughts::Position, wolfsheep::Position>;

// The live position of the game on screen, read from the shared state; none on other screens.
std::optional<GamePosition> LiveGamePosition();
