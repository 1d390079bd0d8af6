// The clicks on the game table.
#pragma once

#include "platform/keys.h"

// The clicks on the game table (the game screens' frames are their rows' in the game table).
void GameTableClick(MouseButton button, int x, int y);
