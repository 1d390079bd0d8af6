// Wolf-and-sheep positions as values: the rules asked about a position held in a variable,
// without touching the live game. The live game (rules.h) is decided by these same functions.
//
//   wolfsheep::Position p = wolfsheep::LivePosition();   // or StartPosition()
//   wolfsheep::MoveList moves;
//   wolfsheep::LegalMoves(p, moves);
//   const wolfsheep::Applied a = wolfsheep::Apply(p, moves.items[0]);
//   const wolfsheep::Result r = wolfsheep::GameResult(a.position);
//
// Four wolves (1) step diagonally forward (up the board) only; the sheep (-1) steps diagonally
// in any direction; nothing is captured and nothing is logged. The sheep moves first
// (sideToMove 0); the wolves move when it is 1. Nothing here allocates.
#pragma once

#include <array>

#include "shell/state.h"
#include "table/move_list.h"

namespace wolfsheep {

inline constexpr i32 kWolf = 1, kSheep = -1;

struct Position {
    i32 cells[64];  // file-major as the live board
    i32 sideToMove; // 0 the sheep, 1 the wolves

    i32 At(i32 f, i32 r) const {
        return f >= 1 && f <= 8 && r >= 1 && r <= 8 ? cells[(f - 1) * 8 + (r - 1)] : 0;
    }
    void Put(i32 f, i32 r, i32 v) {
        if (f >= 1 && f <= 8 && r >= 1 && r <= 8) cells[(f - 1) * 8 + (r - 1)] = v;
    }
};

struct Move {
    i8 fromFile = 0, fromRank = 0, toFile = 0, toRank = 0;
    bool operator==(const Move&) const = default;
};

// Four wolves of two steps each, or the sheep's four.
inline constexpr int kMaxMoves = 8;
using MoveList = BoundedList<Move, kMaxMoves>;

struct Report {
    bool moved = false;
};

// The wolves on a1, c1, e1 and g1, the sheep on d8; the sheep moves first.
Position StartPosition();
Position LivePosition();

// The board's move of the pair: made when it is a step the piece there may make (whoever's
// turn; the board input lets only the side to move choose), and the turn passes.
Report MovePair(Position& p, i32 fromFile, i32 fromRank, i32 toFile, i32 toRank);

inline Report ApplyInPlace(Position& p, const Move& m) {
    return MovePair(p, m.fromFile, m.fromRank, m.toFile, m.toRank);
}
struct Applied {
    Position position;
    Report report;
};
inline Applied Apply(const Position& p, const Move& m) {
    Applied a{p, {}};
    a.report = ApplyInPlace(a.position, m);
    return a;
}

// The steps of the side to move.
void LegalMoves(const Position& p, MoveList& out);

// The piece on (file, rank) has a free square to step to.
bool PieceCanMove(const Position& p, i32 file, i32 rank);

// The end of the game; both results can hold at once.
struct Result {
    bool sheepTrapped = false; // the sheep is to move and cannot: the wolves have won
    bool sheepThrough = false; // no wolf below the sheep's rank: the sheep has won
    bool Over() const { return sheepTrapped || sheepThrough; }
};
Result GameResult(const Position& p);

} // namespace wolfsheep
