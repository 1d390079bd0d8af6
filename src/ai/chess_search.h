// The computer's own chess: an alpha-beta search over the game's rules asked on position values
// (chess/position.h). It plays whenever the chess engine cannot (missing, dead, late, or
// answering something the rules refuse) and in positions the engine does not know, such as a
// king of the side not to move standing attacked (the game lets a king castle out of, through
// and into an attack). Also the bridge to the engine: the position as FEN and the engine's
// answer as one of the game's moves.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "ai/snapshot.h"
#include "chess/position.h"

namespace ai {

void ChessMovesOf(const chess::Position& p, std::vector<chess::Move>& out);
// The king of the side to move (`sideToMove` true) or of the other side stands attacked.
bool ChessKingAttacked(const chess::Position& p, bool sideToMove);
// The position as FEN for a UCI engine (castling only where king and rook stand at home).
std::string ChessFen(const chess::Position& p);
// A move in UCI's long notation ("e2e4", "e7e8q"; castling as the king's two squares).
std::string ChessUci(const chess::Position& p, const chess::Move& m);
// The legal move an engine's answer names, or false when it names none.
bool ChessFromUci(const chess::Position& p, const std::string& text, chess::Move& m);

// Searches for `ms` milliseconds at most (and to `maxDepth`); `noise` adds up to that many
// centipawns of chance to each move at the root. False when the side to move has no move.
bool ChessSearch(const chess::Position& p, int ms, int maxDepth, int noise, Random& rnd,
                 const std::atomic<bool>& cancel, chess::Move& best);

} // namespace ai
