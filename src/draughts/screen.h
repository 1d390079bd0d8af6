// The draughts screen's steps that tests drive directly.
#pragma once

#include "draughts/position.h"

// The draughts screen's per-frame branch.
void DrawDraughtsScreen();

// The frame's move of the chosen pair (ExecuteDraughtsMove), with the put-down sound it calls
// for.
draughts::Report MoveChosenDraughtsPair();
