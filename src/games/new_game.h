// The start of a new game, whichever game it is.
#pragma once

// Starts a new game of game `number` (see table/game_table.h): the common reset of the game
// table, every game's own state put back to its start, then the game's set-up. A number that
// names no game starts the first game.
void StartNewGame(int number);
