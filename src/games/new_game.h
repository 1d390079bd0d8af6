// The start of a new game, whichever game it is.
#pragma once

// Starts a new game of `game` (1 chess, 2 draughts, 3 wolf and sheep): the common reset of the
// game table, every game's own state put back to its start, then the game's set-up.
void StartNewGame(int game);
