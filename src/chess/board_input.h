// The chess table's own clicks and the other computer's promotion.
#pragma once

// A click while a pawn waits for its new piece: the piece under the pointer, if any, completes
// the promotion (in a network game only on the computer of the side that promotes, and the
// others are told).
void PromotionChoiceClick(int x, int y);

// The other computer's choice of the promoted pawn's piece ("7").
void PromotionReceived(int piece);
