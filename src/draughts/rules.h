// Draughts rules over the shared game table: the set-up in its two variants, moves of men and
// flying kings, the capture chain, the removal of pieces that failed to capture, crowning and
// the end of the game.
//
// The game plays its own variant: capturing is never forced and a man never captures
// backwards; kings fly and take one piece at any distance; a piece that has just captured may
// go on capturing but need not; instead of forced captures, the opponent may take off the
// board a piece that had a capture and did not use it; a side that cannot move draws. Cells:
// 1 white man, 5 white king, -1 black man, -5 black king. Saved games and the other computer of
// a network game rely on exactly these rules.
//
// Every move is decided by the position functions of position.h on the live game's position;
// these functions read the live game, write back what changed and say what happened. They play
// no sound: the screen that called them does.
#pragma once

#include "draughts/position.h"
#include "shell/state.h"

// Puts draughts' own state to its values at the start of any new game: empty removal lists.
void ResetDraughtsState();

// Sets up a new draughts game after the common reset of every new game: 12 men a side, or 8 with
// the two-rows option (the lobby's option in a network game).
void SetUpDraughts();

// The piece on (file, rank) has a step or a jump: a man forward, a king to any neighbouring
// square or over a neighbouring opposing piece. False for an empty square.
bool DraughtsPieceCanMove(i32 file, i32 rank);

// The piece on (file, rank) could capture now: a man forward over an opposing piece onto the
// empty square beyond; a king over the first piece on one of its diagonals, when that piece is
// an opposing one and the square right beyond it is empty.
bool DraughtsPieceHasCapture(i32 file, i32 rank);

// Makes the move from (fromFile, fromRank) to (toFile, toRank) when it is one, logs it, runs the
// capture scan, passes the turn (or starts a chain) and clears the chosen pair; the report's
// `moved` tells the screen to play "Polozit". Otherwise changes nothing. Either way every man on
// its last rank is crowned. With the move log full no move is made.
draughts::Report ExecuteDraughtsMove(i32 fromFile, i32 fromRank, i32 toFile, i32 toRank);

// After a move of `side` (1 white, 0 black): lists that side's pieces that could capture now in
// its removal list, and tells whether the piece that has just captured can capture again
// (the chain). Also changes SideToMove on the way, as the game has always done (see the .cpp).
bool DraughtsCaptureScan(i32 side);

// Takes the piece on (file, rank) off the board as the penalty for failing to capture, and logs
// it as a record of kind 6. Does nothing (the report's `removed` is false) for an empty square or
// a full log.
draughts::Report RemovePiece(i32 file, i32 rank);

// The end of the game, as the draughts screen tests it every frame.
using DraughtsResult = draughts::Result;
DraughtsResult DraughtsGameResult();

// (file, rank) is named in one of the slots 1..8 of a removal list.
bool InHuffList(const SquareSlot (&list)[9], i32 file, i32 rank);
