#include "games/new_game.h"

#include "chess/rules.h"
#include "draughts/rules.h"
#include "table/board.h"
#include "wolfsheep/rules.h"

void StartNewGame(int game) {
    ResetGameTable();
    // A game against the computer is one by the menus' choice, made after this start.
    VersusComputer = 0;
    ComputerPhase = 0;
    ComputerFrames = 0;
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
