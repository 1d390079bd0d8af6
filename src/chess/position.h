// Chess positions as values: the rules asked about a position held in a variable, without
// touching the live game. The live game (rules.h) is decided by these same functions: it reads
// itself into a Position, applies the chosen pair and writes the result back.
//
//   chess::Position p = chess::LivePosition();      // or chess::StartPosition(), or filled in
//   chess::MoveList moves;
//   chess::LegalMoves(p, moves);                   // every move the game would make now
//   for (const chess::Move& m : moves) {
//       chess::Position next = p;
//       const chess::Report r = chess::ApplyInPlace(next, m); // r says what happened
//       const chess::Judgement j = chess::Judge(next);        // check, mate, draw
//   }
//
// The rules are the game's own variant (see rules.h): no en passant, castling is chosen as the
// king and a rook of one side (either first) and is not tested against attacked squares, a
// pawn's double step only from its start, and the only draw is a side to move that is not in
// check and has no move, or a full move log. A move that the game accepts is one the board input
// lets the side to move choose and TryMove then makes; LegalMoves lists exactly those (castling
// once, as the king's move onto its rook's square). A pawn reaching its last rank waits for its
// new piece: LegalMoves lists such a move once for each piece (promotion 2 rook, 3 knight,
// 4 bishop, 5 queen), and Apply makes the move and the choice in one go. A move with promotion 0
// leaves the promotion pending, as the board does; then the only moves are the four choices,
// written as moves with no squares.
//
// Nothing here allocates: a position is 80 plain 32-bit fields, a move list a fixed array.
#pragma once

#include <array>
#include <cstdint>

#include "shell/state.h"
#include "table/move_list.h"

namespace chess {

inline constexpr i32 kPawn = 1, kRook = 2, kKnight = 3, kBishop = 4, kQueen = 5, kKing = 6;

// Castling rights, one bit each.
inline constexpr i32 kWhiteLong = 1, kWhiteShort = 2, kBlackLong = 4, kBlackShort = 8;

// Made of whole 32-bit fields only, so that two positions compare byte for byte.
struct Position {
    i32 cells[64]; // file-major as the live board: (f, r) is (f - 1) * 8 + (r - 1); +white
    i32 whiteKingFile, whiteKingRank, blackKingFile, blackKingRank; // the stored king squares
    i32 rights;           // castling rights, kWhiteLong | ...
    i32 sideToMove;       // 1 white moves next, 0 black
    i32 promotionPending; // 0 none, 1 a white pawn waits on rank 8, 2 a black one on rank 1
    i32 promotionFile, promotionRank; // the waiting pawn's square
    i32 nextMoveIndex;                // the move log's next record, 1..500; 501 the log is full

    i32 At(i32 f, i32 r) const {
        return f >= 1 && f <= 8 && r >= 1 && r <= 8 ? cells[(f - 1) * 8 + (r - 1)] : 0;
    }
    void Put(i32 f, i32 r, i32 v) {
        if (f >= 1 && f <= 8 && r >= 1 && r <= 8) cells[(f - 1) * 8 + (r - 1)] = v;
    }
    // The stored square of the king of `side` (+1 white, -1 black).
    i32 KingFile(i32 side) const { return side > 0 ? whiteKingFile : blackKingFile; }
    i32 KingRank(i32 side) const { return side > 0 ? whiteKingRank : blackKingRank; }
};

// A move: the chosen pair, and for a pawn onto its last rank the new piece (2..5, else 0).
// A promotion choice alone (while one is pending) has all four squares 0.
struct Move {
    i8 fromFile = 0, fromRank = 0, toFile = 0, toRank = 0;
    i8 promotion = 0;
    bool operator==(const Move&) const = default;
};

// Enough for any position the game can reach (nine queens and all else included).
inline constexpr int kMaxMoves = 384;
using MoveList = BoundedList<Move, kMaxMoves>;

// What one move attempt came to.
enum class Made : u8 {
    Nothing,       // refused, or no rule applies: the chosen pair stays
    EndCall,       // a blocked rook line or castling path: nothing else happens (rights stay)
    Refused,       // refused for the own king's safety: the chosen pair is dropped
    CastleDropped, // a king and a rook of one side that may not castle now: the pair is dropped
    Moved,         // a piece moved (and may wait for its new piece)
    ShortCastle,
    LongCastle,
    Promoted, // a pending promotion got its piece
};

struct Report {
    Made made = Made::Nothing;
    u8 attack = 0; // the destination holds the enemy king and the piece could otherwise move there
    // For Moved and the castlings, the log record the half-move writes (clock aside); for
    // Promoted, the chosen piece in record.Reserved[0].
    MoveRecord record;
    bool promotionPending = false; // the moved pawn waits for its new piece

    // The move put a piece down (or a castling choice was dropped): the board plays "Polozit".
    bool PiecePutDown() const {
        return made == Made::CastleDropped || made == Made::Moved || made == Made::ShortCastle ||
               made == Made::LongCastle;
    }
    bool ChangedBoard() const {
        return made == Made::Moved || made == Made::ShortCastle || made == Made::LongCastle ||
               made == Made::Promoted;
    }
    bool DropsPair() const {
        return made == Made::Refused || made == Made::CastleDropped || ChangedBoard();
    }
};

// The position at the start of a game; white moves first.
Position StartPosition();

// The live game's position (board, king squares, castling flags, side to move, pending
// promotion with its record's square, NextMoveIndex).
Position LivePosition();

// Tries the chosen pair (fromFile, fromRank) → (toFile, toRank) as the board does: makes it when
// the rules allow it, whoever's turn it is (the board input checks the turn), then drops castling
// rights whose king or rook left home. With a promotion pending nothing is tried. The promotion
// field is ignored: see Apply.
Report TryPair(Position& p, i32 fromFile, i32 fromRank, i32 toFile, i32 toRank);

// Completes a pending promotion with choice 2..5; anything else changes nothing.
Report CompletePromotion(Position& p, i32 choice);

// A move from LegalMoves: the pair (or the choice alone) and, given one, the promotion's piece.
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

// Every move the side to move can make now (see the top of this file).
void LegalMoves(const Position& p, MoveList& out);

// Whether the king of `side` (+1 white, -1 black) standing on its stored square is attacked by
// a piece of the other side (kings never count).
bool KingAttacked(const Position& p, i32 side);

// Whether `side` has a move the game would make that leaves its king unattacked.
bool HasSafeMove(const Position& p, i32 side);

// The verdict the game's frame reaches on a position: check, mate and draw.
struct Judgement {
    u8 checkState = 0; // 0 none, 1 the black king is attacked, 2 the white king (the last found)
    bool whiteMated = false, blackMated = false;
    bool drawn = false; // not in check with no move, or the log full without a mate
    bool Over() const { return whiteMated || blackMated || drawn; }
};
Judgement Judge(const Position& p);

} // namespace chess
