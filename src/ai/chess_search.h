// The computer's chess: the moves the game's rules allow in a position held as a value, and a
// small alpha-beta search over them. It plays whenever the chess engine cannot (missing, dead,
// late, or answering something the rules refuse) and in positions the engine does not know,
// such as a king of the side not to move standing attacked (the game lets a king castle out of,
// through and into an attack).
//
// The rules are the game's: no en passant; a pawn's double step only from its first rank;
// castling is the king and a rook on their home squares with the right still held and the
// squares between them empty, without any test of attacks; a king never steps next to the other
// king nor onto an attacked square; kings never count as attackers; no move may leave the own
// king attacked (castling aside). A side to move with no move is mated when its king is
// attacked, else the game is drawn.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/snapshot.h"

namespace ai {

struct ChessPos {
    std::int8_t c[64] = {}; // storage order as the board
    int side = 1;           // 1 white to move, 0 black
    bool wl = false, ws = false, bl = false, bs = false;
};

struct ChessMove {
    std::int8_t from = 0, to = 0; // squares; a castling is the king's square and the rook's
    std::int8_t promo = 0;        // 2..5 for a pawn reaching its last rank
    std::int8_t castle = 0;       // 4 short, 5 long
    bool operator==(const ChessMove&) const = default;
};

ChessPos ChessFromSnapshot(const Snapshot& s);
// Every move the side to move may make.
void ChessLegalMoves(const ChessPos& p, std::vector<ChessMove>& out);
ChessPos ChessAfter(const ChessPos& p, const ChessMove& m);
// A piece of side `white` (not a king) attacks the square.
bool ChessAttacked(const ChessPos& p, int sq, bool white);
// The king of `white` stands attacked.
bool ChessInCheck(const ChessPos& p, bool white);
// The position as FEN for a UCI engine (castling only where king and rook stand at home).
std::string ChessFen(const ChessPos& p, int fullMove);
// A move in UCI's long notation ("e2e4", "e7e8q"; castling as the king's two squares).
std::string ChessUci(const ChessMove& m);
// The legal move an engine's answer names, or false when it names none.
bool ChessFromUci(const ChessPos& p, const std::string& text, ChessMove& m);

// Searches for `ms` milliseconds at most (and to `maxDepth`); `noise` adds up to that many
// centipawns of chance to each move at the root. False when the side to move has no move.
bool ChessSearch(const ChessPos& p, int ms, int maxDepth, int noise, Random& rnd,
                 const std::atomic<bool>& cancel, ChessMove& best);

} // namespace ai
