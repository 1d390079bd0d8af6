/*
 * Decides wolf-and-sheep rules on Position values. A step is checked by StepAllowed, and both the
 * move maker and the move lister use it. The end test scans the board once for the sheep and the
 * lowest wolf, then asks PieceCanMove whether the sheep can still step.
 */
#include "wolfsheep/position.h"

#include "table/board.h"

#include <cstdlib>
#include <cstring>

namespace wolfsheep {

namespace {

// Off-board squares are never free, since OnBoard fails before the cell is read.
bool Free(const Position& p, i32 f, i32 r) {
    return OnBoard(f, r) && p.At(f, r) == 0;
}

// The step from (sf, sr) to (tf, tr) is one the piece there may make.
bool StepAllowed(const Position& p, i32 sf, i32 sr, i32 tf, i32 tr) {
    // The source must be on the board and the file must change by exactly one, so every step is
    // diagonal.
    if (!OnBoard(sf, sr) || !Free(p, tf, tr) || std::abs(tf - sf) != 1) return false;
    const i32 piece = p.At(sf, sr);
    // A wolf only goes up one rank: from rank 3 to 4, never back to 2.
    if (piece == kWolf) return tr - sr == 1;
    if (piece == kSheep) return std::abs(tr - sr) == 1;
    return false;
}

} // namespace

Position StartPosition() {
    Position p{};
    // Files 1, 3, 5 and 7 on rank 1 give the four wolves.
    for (i32 f = 1; f <= 7; f += 2) p.Put(f, 1, kWolf);
    p.Put(4, 8, kSheep);
    p.sideToMove = 0;
    return p;
}

Position LivePosition() {
    Position p{};
    // Board and cells share the file-major layout, so a plain byte copy carries the live board
    // over.
    std::memcpy(p.cells, Board, sizeof p.cells);
    p.sideToMove = SideToMove;
    return p;
}

Report MovePair(Position& p, i32 fromFile, i32 fromRank, i32 toFile, i32 toRank) {
    if (!StepAllowed(p, fromFile, fromRank, toFile, toRank)) return {};
    p.Put(toFile, toRank, p.At(fromFile, fromRank));
    p.Put(fromFile, fromRank, 0);
    p.sideToMove = 1 - p.sideToMove;
    return {true};
}

void LegalMoves(const Position& p, MoveList& out) {
    out.size = 0;
    // Side 1 is the wolves; any other value lists the sheep's steps.
    const i32 piece = p.sideToMove == 1 ? kWolf : kSheep;
    for (i32 f = 1; f <= 8; ++f) {
        for (i32 r = 1; r <= 8; ++r) {
            if (p.At(f, r) != piece) continue;
            for (i32 dr : {1, -1}) {
                for (i32 df : {-1, 1}) {
                    if (StepAllowed(p, f, r, f + df, r + dr))
                        out.Add(Move{static_cast<i8>(f), static_cast<i8>(r),
                                     static_cast<i8>(f + df), static_cast<i8>(r + dr)});
                }
            }
        }
    }
}

bool PieceCanMove(const Position& p, i32 file, i32 rank) {
    const i32 piece = p.At(file, rank);
    if (piece != kWolf && piece != kSheep) return false;
    for (i32 df : {1, -1}) {
        // A wolf only needs a free square one rank up; the sheep may also use one rank down.
        if (Free(p, file + df, rank + 1)) return true;
        if (piece == kSheep && Free(p, file + df, rank - 1)) return true;
    }
    return false;
}

Result GameResult(const Position& p) {
    Result result;
    // lowestWolf starts above rank 8, so with no wolves left the sheep counts as through.
    i32 sheepFile = 0, sheepRank = 0, lowestWolf = 9;
    for (i32 f = 1; f <= 8; ++f) {
        for (i32 r = 1; r <= 8; ++r) {
            const i32 v = p.At(f, r);
            if (v == kSheep) sheepFile = f, sheepRank = r;
            if (v == kWolf && r < lowestWolf) lowestWolf = r;
        }
    }
    if (sheepFile == 0) return result; // no sheep on the board: no result to show
    // Trapped counts only when the sheep is to move.
    result.sheepTrapped = p.sideToMove == 0 && !PieceCanMove(p, sheepFile, sheepRank);
    // A wolf on the sheep's own rank does not hold it back: with the sheep on rank 4 and the
    // lowest wolf on rank 4, 4 >= 4 gives through.
    result.sheepThrough = lowestWolf >= sheepRank;
    return result;
}

} // namespace wolfsheep
