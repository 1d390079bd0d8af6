// The draughts screen's steps that tests drive directly.
#pragma once

#include "draughts/position.h"

// The frame's move of the chosen pair (ExecuteDraughtsMove), with the put-down sound it calls
// for.
draughts::Report MoveChosenDraughtsPair();
