// The computer's draughts: an alpha-beta search with iterative deepening under a time limit,
// over the game's own rules asked on position values (draughts/position.h), so that it sees the
// same turns, chains and removal lists as the players.
//
// How it reads a turn: the side to act (the one whose piece has just captured while a chain is
// pending, else the side to move) first takes off every opponent piece it may remove (free
// material, so the computer always does), then moves one of its pieces (in a chain, the
// capturing piece: on, or a step). The opponent is assumed to remove just as eagerly, so
// leaving pieces open to removal is weighed.
#pragma once

#include <atomic>
#include <vector>

#include "ai/snapshot.h"
#include "draughts/position.h"

namespace ai {

// The side to act: 1 white, 0 black.
int DraughtsMover(const draughts::Position& p);
// The removals the side to act may make of opponent pieces, one at a time as the board makes
// them, and the position after them.
draughts::Position DraughtsAfterRemovals(const draughts::Position& p,
                                         std::vector<draughts::Move>* removals = nullptr);
// The moves of the side to act's pieces (no removals).
void DraughtsMovesOf(const draughts::Position& p, std::vector<draughts::Move>& out);

// The removals and the move the side to act should make. False when it has no move (the
// removals are still given). Searches for `ms` at most and to `maxDepth`; `noise` adds chance
// at the root.
bool DraughtsSearch(const draughts::Position& p, int ms, int maxDepth, int noise, Random& rnd,
                    const std::atomic<bool>& cancel, std::vector<draughts::Move>& removals,
                    draughts::Move& best);

} // namespace ai
