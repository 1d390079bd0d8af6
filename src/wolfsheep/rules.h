// Wolf-and-sheep rules over the shared game table: four wolves (1, drawn as "vlk") start on the
// bottom rank and step diagonally forward only; one sheep (-1, drawn as "ovecka") starts on d8
// and steps diagonally in any direction. No captures, nothing logged. The sheep moves first
// (SideToMove 0); the wolves move when it is 1.
// The live game is decided by the position functions of position.h.
#pragma once

#include "shell/state.h"
#include "wolfsheep/position.h"

// Sets up a new game after the common reset of every new game.
void SetUpWolfAndSheep();

// Moves the piece on (fromFile, fromRank) to (toFile, toRank) when that is a step it may make,
// passes the turn and clears the chosen pair; otherwise changes nothing. It does not look at
// whose turn it is: the board input lets only the side to move choose a piece.
wolfsheep::Report ExecuteWolfMove(i32 fromFile, i32 fromRank, i32 toFile, i32 toRank);

// The piece on (file, rank) has a free square to step to.
bool WolfPieceCanMove(i32 file, i32 rank);

// The end of the game; both results can hold at once.
using WolfResult = wolfsheep::Result;
WolfResult WolfGameResult();
