// The computer's draughts: the game's own variant over a position held as a value, and an
// alpha-beta search with iterative deepening under a time limit.
//
// The variant as the game plays it: men step and capture diagonally forward only; kings fly and
// take one piece at any distance, landing on any empty square beyond it; a piece that has just
// captured and can capture again may go on (the search lets it go on or step with that piece);
// captures are never forced: after a move, every other piece of the mover that could capture is
// listed, and the opponent may take those pieces off the board before its own move (the search
// assumes the opponent always does, so it weighs leaving pieces open to removal); a man reaching
// the last rank is crowned after the move; a side that cannot move draws, a side without pieces
// loses.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "ai/snapshot.h"

namespace ai {

struct DraughtsPos {
    std::int8_t c[64] = {};
    int side = 1;                // 1 white to move
    int chainSq = -1;            // the piece that must move on in a capture chain, -1 none
    std::uint64_t removable = 0; // squares of opponent pieces the side to move may remove
};

struct DraughtsMove {
    std::int8_t from = 0, to = 0;
    std::int8_t captured = -1; // square of the piece taken, -1 none
};

DraughtsPos DraughtsFromSnapshot(const Snapshot& s);
// The position once the side to move has taken off every piece it may remove.
DraughtsPos DraughtsAfterRemovals(const DraughtsPos& p);
void DraughtsMoves(const DraughtsPos& p, std::vector<DraughtsMove>& out);
DraughtsPos DraughtsAfter(const DraughtsPos& p, const DraughtsMove& m);
bool DraughtsHasCapture(const DraughtsPos& p, int sq);
// 1 white has no piece left, 2 black has none, 0 both have pieces.
int DraughtsGone(const DraughtsPos& p);

// The removals (in `removals`) and the move the side to move should make. False when it has no
// move. Searches for `ms` at most and to `maxDepth`; `noise` adds chance at the root.
bool DraughtsSearch(const DraughtsPos& p, int ms, int maxDepth, int noise, Random& rnd,
                    const std::atomic<bool>& cancel, std::vector<int>& removals,
                    DraughtsMove& best);

} // namespace ai
