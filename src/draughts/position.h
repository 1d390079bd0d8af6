// Draughts positions as values: the rules asked about a position held in a variable, without
// touching the live game. The live game (rules.h) is decided by these same functions: it reads
// itself into a Position, applies the move and writes the result back.
//
//   draughts::Position p = draughts::LivePosition();   // or StartPosition(twoRows)
//   draughts::MoveList moves;
//   draughts::LegalMoves(p, moves);
//   for (const draughts::Move& m : moves) {
//       const draughts::Applied a = draughts::Apply(p, m); // a.position, a.report
//       const draughts::Result r = draughts::GameResult(a.position);
//   }
//
// The game's own variant (see rules.h): captures are never forced, a man never captures
// backwards, kings fly and take one piece at any distance, and a piece that could have captured
// and did not may be taken off the board by the opponent (a removal, which does not pass the
// turn). After a capture, a piece that can capture again leaves a chain pending: then the side
// that captured may move only that piece (on, or a step), and the other side may answer with
// any of its pieces; both are moves of LegalMoves. The capture scan after a move changes the
// side to move in the game's own way (see DraughtsCaptureScan in rules.h); Apply does exactly
// what the board does, so a search sees the same turns as the players.
//
// Nothing here allocates: a position is plain 32-bit fields, a move list a fixed array.
#pragma once

#include <array>

#include "shell/state.h"
#include "table/move_list.h"

namespace draughts {

inline constexpr i32 kMan = 1, kKing = 5;

struct Position {
    i32 cells[64];    // file-major as the live board; 1 white man, 5 white king, negative black
    i32 sideToMove;   // 1 white, 0 black
    i32 chainPending; // 1 the piece that has just captured may capture again
    SquareSlot whiteHuff[9], blackHuff[9]; // removal lists, slots 1..8 (0 unused)
    i32 nextMoveIndex;                     // the log's next record, 1..500; 501 the log is full
    // The last record of the log as the rules read it: the chain piece and who made the move.
    i32 lastToFile, lastToRank, lastMoveKind, lastMovedPiece;

    i32 At(i32 f, i32 r) const {
        return f >= 1 && f <= 8 && r >= 1 && r <= 8 ? cells[(f - 1) * 8 + (r - 1)] : 0;
    }
    void Put(i32 f, i32 r, i32 v) {
        if (f >= 1 && f <= 8 && r >= 1 && r <= 8) cells[(f - 1) * 8 + (r - 1)] = v;
    }
};

// A step or jump from one square to another, or the removal of the piece on (fromFile,
// fromRank) named in a removal list.
struct Move {
    i8 fromFile = 0, fromRank = 0, toFile = 0, toRank = 0;
    bool removal = false;
    bool operator==(const Move&) const = default;
};

inline constexpr int kMaxMoves = 256;
using MoveList = BoundedList<Move, kMaxMoves>;

// What a move or removal did.
struct Report {
    bool moved = false;   // a piece stepped or jumped: the board plays "Polozit"
    bool removed = false; // a piece was taken off as the penalty for failing to capture
    i32 captured = 0;     // the piece a jump took (or the piece removed)
    i32 takenFile = 0, takenRank = 0;
    bool chainGoesOn = false; // the capturing piece can capture again
    bool crowned = false;     // a man became a king
    MoveRecord record;        // the log record written (clock aside)
};

// The position at the start of a game: 12 men a side, or 8 with `twoRows`.
Position StartPosition(bool twoRows);

// The live game's position.
Position LivePosition();

// The board's move of the pair: made when it is a step or jump of the piece there (whoever's
// turn), logged, followed by the capture scan and the turn; every man on its last rank is then
// crowned, moved or not. With the log full nothing moves.
Report MovePair(Position& p, i32 fromFile, i32 fromRank, i32 toFile, i32 toRank);

// Takes the piece off and logs a removal; nothing for an empty square or a full log. The turn
// and chain are the caller's (see Apply).
Report TakeOff(Position& p, i32 file, i32 rank);

// A move from LegalMoves: a pair, or a removal with the turn and chain as the board's right
// button leaves them. Afterwards the removal lists name only squares that still hold a piece, as
// they do at the end of every frame.
Report ApplyInPlace(Position& p, const Move& m);

struct Applied {
    Position position;
    Report report;
};
inline Applied Apply(const Position& p, const Move& m) {
    Applied a{p, {}};
    a.report = ApplyInPlace(a.position, m);
    return a;
}

// Every move the board lets one computer's players make now: steps and jumps of the side to
// move (with a chain pending, see the top of this file), and removals by the rules of the right
// button.
void LegalMoves(const Position& p, MoveList& out);

// The piece on (file, rank) has a step or a jump.
bool PieceCanMove(const Position& p, i32 file, i32 rank);
// The piece on (file, rank) could capture now.
bool PieceHasCapture(const Position& p, i32 file, i32 rank);

// After a move of `side` (1 white, 0 black) logged as `made`: fills that side's removal list and
// tells whether the piece that has just captured can capture again; changes sideToMove on the
// way (see DraughtsCaptureScan in rules.h).
bool CaptureScan(Position& p, i32 side, const MoveRecord& made);

// (file, rank) is named in one of the slots 1..8 of a removal list.
bool InList(const SquareSlot (&list)[9], i32 file, i32 rank);

struct Result {
    bool whiteGone = false; // no white piece left: black has won
    bool blackGone = false; // no black piece left: white has won
    bool drawn = false; // both have pieces and the side to move has no move (or the log is full)
    bool Over() const { return whiteGone || blackGone || drawn; }
};
Result GameResult(const Position& p);

} // namespace draughts
