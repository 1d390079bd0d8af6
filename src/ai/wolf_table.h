// The computer's wolf and sheep: the result of every position of four wolves and one sheep,
// worked out from the ends over the game's rules asked on position values
// (wolfsheep/position.h). A position is won for the wolves when the sheep, to move, cannot; it
// is lost for them when no wolf stands below the sheep, or when the wolves, to move, cannot.
// Wolves only step forward, so no position comes back and every game ends: the table is filled
// on first use by a depth-first walk that keeps the result of every position it meets (room
// for all 2.3 million, one byte each), with how many half-moves the end is away, so that the
// winner hurries and the loser holds out.
#pragma once

#include <cstddef>

#include "ai/snapshot.h"
#include "wolfsheep/position.h"

namespace ai {

// Perfect play: 1 the wolves win, 0 they do not; `plies` the half-moves to the end with the
// best play of both. -1 when the position is not one of four wolves and one sheep on the
// squares pieces stand on.
int WolfResult(const wolfsheep::Position& p, int* plies = nullptr);

// The move of the side to move at a strength (1..3): 3 plays perfectly, lower strengths mix in
// chance moves. False when the side has no move.
bool WolfChoose(const wolfsheep::Position& p, int strength, Random& rnd, wolfsheep::Move& m);

// Positions the table holds so far (for the measurements).
std::size_t WolfTableFilled();

} // namespace ai
