#include "wolfsheep/rules.h"

#include <cstdlib>
#include <cstring>

#include "table/board.h"

namespace {

constexpr i32 kWolf = 1, kSheep = -1;

bool Free(i32 f, i32 r) {
    return OnBoard(f, r) && Cell(f, r) == 0;
}

// The step from (sf, sr) to (tf, tr) is one the piece there may make.
bool StepAllowed(i32 sf, i32 sr, i32 tf, i32 tr) {
    if (!OnBoard(sf, sr) || !Free(tf, tr) || std::abs(tf - sf) != 1) return false;
    const i32 piece = Cell(sf, sr);
    if (piece == kWolf) return tr - sr == 1;
    if (piece == kSheep) return std::abs(tr - sr) == 1;
    return false;
}

} // namespace

void SetUpWolfAndSheep() {
    std::memset(Board, 0, sizeof Board);
    for (i32 f = 1; f <= 7; f += 2) SetCell(f, 1, kWolf);
    SetCell(4, 8, kSheep);
    CaptureChainPending = 0;
    SideToMove = 0;
}

void ExecuteWolfMove(i32 fromFile, i32 fromRank, i32 toFile, i32 toRank) {
    if (!StepAllowed(fromFile, fromRank, toFile, toRank)) return;
    SetCell(toFile, toRank, Cell(fromFile, fromRank));
    SetCell(fromFile, fromRank, 0);
    SideToMove = static_cast<u8>(1 - SideToMove);
    SelectedFile = SelectedRank = TargetFile = TargetRank = 0;
}

bool WolfPieceCanMove(i32 file, i32 rank) {
    const i32 piece = Cell(file, rank);
    if (piece != kWolf && piece != kSheep) return false;
    for (i32 df : {1, -1}) {
        if (Free(file + df, rank + 1)) return true;
        if (piece == kSheep && Free(file + df, rank - 1)) return true;
    }
    return false;
}

WolfResult WolfGameResult() {
    WolfResult result;
    i32 sheepFile = 0, sheepRank = 0, lowestWolf = 9;
    for (i32 f = 1; f <= 8; ++f) {
        for (i32 r = 1; r <= 8; ++r) {
            const i32 v = Cell(f, r);
            if (v == kSheep) sheepFile = f, sheepRank = r;
            if (v == kWolf && r < lowestWolf) lowestWolf = r;
        }
    }
    if (sheepFile == 0) return result; // no sheep on the board: no result to show
    result.sheepTrapped = SideToMove == 0 && !WolfPieceCanMove(sheepFile, sheepRank);
    result.sheepThrough = lowestWolf >= sheepRank;
    return result;
}
