/*
 * Resets the common table, chess and draughts state, then sets up draughts for 2, wolf-and-sheep
 * for 3, chess otherwise.
 */
#include "games/new_game.h"

#include "chess/rules.h"
#include "draughts/rules.h"
#include "table/board.h"
#include "wolfsheep/rules.h"

void StartNewGame(int game) {
    ResetGameTable();
    ResetChessState();
    ResetDraughtsState();
    if (game == 2) {
        SetUpDraughts();
    } else if (game == 3) {
        SetUpWolfAndSheep();
    } else {
        ChessSetUp();
    }
}
