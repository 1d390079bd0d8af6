// The clicks on the game table.
#pragma once

#include "platform/keys.h"

// The clicks on the game table (the game screens' frames are their rows' in the game table).
void GameTableClick(MouseButton button, int x, int y);

// The clicks of the computer opponent, taken exactly as a person's click on the same place is
// taken (the choosing rules, the turn, the chain, the sounds): `button` on the square (file,
// rank) of the board of the game on screen, and the promotion chooser's piece (2 rook,
// 3 knight, 4 bishop, 5 queen).
void BoardSquareClick(MouseButton button, int file, int rank);
void PromotionClick(int choice);
