// The computer's wolf and sheep: the result of every position of four wolves and one sheep,
// worked out backwards from the ends (a position is won for the wolves when the sheep, to move,
// cannot; it is lost for them when no wolf stands below the sheep, or when the wolves, to move,
// cannot). Wolves only step forward, so no position comes back and every game ends; the table
// is filled on first use by a depth-first walk that keeps every position it meets (about two
// million entries of one byte), and it also holds how many half-moves the end is away, so the
// winner hurries and the loser holds out.
#pragma once

#include <cstdint>
#include <vector>

#include "ai/snapshot.h"

namespace ai {

struct WolfMove {
    int from = 0, to = 0; // squares
};

// The moves of the side to move (0 the sheep, 1 the wolves) on a board of wolves (1) and a sheep
// (-1), as the game allows them.
void WolfMoves(const std::int8_t (&cell)[64], int side, std::vector<WolfMove>& out);

// Perfect play: 1 the wolves win, 0 they do not; `plies` the half-moves to the end with the
// best play of both. -1 when the position is not one of four wolves and one sheep.
int WolfResult(const std::int8_t (&cell)[64], int side, int* plies = nullptr);

// The move of the side to move at a strength (1..3): 3 plays perfectly, lower strengths mix in
// chance moves. False when the side has no move.
bool WolfChoose(const std::int8_t (&cell)[64], int side, int strength, Random& rnd, WolfMove& m);

// Positions the table holds so far (for the measurements).
std::size_t WolfTableFilled();

} // namespace ai
