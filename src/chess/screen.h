// The chess screen's steps that tests drive directly.
#pragma once

#include "chess/position.h"

// The chess screen's per-frame branch.
void DrawChessScreen();

// The frame's move attempt on the chosen pair (TryMove), with the put-down sound it calls for.
chess::Report MoveChosenPair();
