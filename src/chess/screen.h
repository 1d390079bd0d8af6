// The chess screen's steps that tests drive directly.
#pragma once

#include "chess/position.h"

// The frame's move attempt on the chosen pair (TryMove), with the put-down sound it calls for.
chess::Report MoveChosenPair();
