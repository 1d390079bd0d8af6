// Chess rules over the shared game table: the set-up of a new game, trying and making one move,
// the attack test and the per-frame check, mate and draw tests.
//
// The game plays a plain variant of chess: no en passant, castling is not tested against
// attacked squares, a pawn's double step only from its starting rank, and the only draw is a
// side to move that is not in check and has no move. Games, saved logs and the other computer
// of a network game all rely on exactly these rules.
//
// Every move is decided by the position functions of position.h on the live game's position;
// these functions read the live game, write back what changed and say what happened. They play
// no sound: the screen that called them does.
#pragma once

#include "chess/position.h"
#include "shell/state.h"

// Puts chess's own state to its values at the start of any new game (of any of the three): the
// king squares, the castling flags, the mate and checker marks, the move list's scroll and the
// check notice.
void ResetChessState();

// Lays out the chess pieces and gives white the move (after the common reset of a new game).
void ChessSetUp();

// Tries the move of the piece on (fromFile, fromRank) to (toFile, toRank) and, when the rules
// allow it, makes and logs it. A choice of the king and a rook of the same side castles (in
// either order) or, when castling is not allowed, is dropped. The report's `attack` is 1 when
// the destination holds the enemy king and the piece could otherwise move there; PiecePutDown()
// tells the screen to play "Polozit". While a promotion is pending nothing is tried and the pair
// is dropped.
chess::Report TryMove(i32 fromFile, i32 fromRank, i32 toFile, i32 toRank);

// Which king a piece attacks, visiting the board from a1 along each rank to h8; kings never
// count as attackers. Returns 0 none, 1 the black king is attacked, 2 the white king; the last
// attacker found is reported and its square kept in CheckerFile/CheckerRank. Also clears
// BlackMated and WhiteMated.
u8 AttackTest(i32 whiteKingFile, i32 whiteKingRank, i32 blackKingFile, i32 blackKingRank);

// Whether the piece on (file, rank) has a single step to (toFile, toRank), or with toFile = -1
// any single step at all. A step is one square (a knight's jump for a knight), onto an empty
// square or an enemy piece; a pawn steps forward onto an empty square or diagonally forward
// onto an enemy piece. A king never steps next to the other king's stored square; other
// checks and pins are not considered.
u8 StepReach(i32 file, i32 rank, i32 toFile, i32 toRank);

// The check and mate tests of one frame: CheckState from the attack test on the stored king
// squares, then BlackMated/WhiteMated when the attacked side has no move that leaves its king
// unattacked; the side to move is tested too whenever its own king is attacked. While a
// promotion waits for its piece nothing is decided and CheckState stays 0.
void ChessCheckAndMateTest();

// The draw test of one frame: DrawFlag = 1 when the side to move is not in check and has no
// move, or when the move log is full. Only a new game clears DrawFlag.
void ChessDrawTest();

// Completes a pending promotion with the chosen piece: 2 rook, 3 knight, 4 bishop, 5 queen.
// Anything else, or no promotion pending, changes nothing (the report's `made` stays Nothing).
chess::Report CompletePromotion(i32 choice);
