// The clicks of the computer opponent on the game table, taken exactly as a person's click on
// the same place is taken (the choosing rules, the turn, the chain, the sounds).
#pragma once

#include "platform/keys.h"

// A click of `button` on the square (file, rank) of the board of the game on screen.
void BoardSquareClick(MouseButton button, int file, int rank);
// A click on the promotion chooser's piece: 2 rook, 3 knight, 4 bishop, 5 queen.
void PromotionClick(int choice);
