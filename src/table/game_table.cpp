/*
 * Answers game-table questions by game number or by the screen on show. Every lookup goes through
 * GameByNumber. The screen is matched by comparing CurrentScreen with each row's screenKey in
 * order 1..kGameCount, and the first match wins.
 */
#include "table/game_table.h"

const GameRow* GameOnScreenRow() {
    for (int n = 1; n <= kGameCount; ++n) {
        const GameRow* row = GameByNumber(n);
        if (CurrentScreen == row->screenKey) return row;
    }
    return nullptr;
}

bool OnGameScreen() {
    return GameOnScreenRow() != nullptr;
}

const char* GameScreenKey(int number) {
    const GameRow* row = GameByNumber(number);
    return row ? row->screenKey : "";
}

int GameOnScreen() {
    const GameRow* row = GameOnScreenRow();
    return row ? row->number : 0;
}

bool CellOfGame(i32 v, int number) {
    const GameRow* row = GameByNumber(number);
    return row && row->cellValue(v);
}

bool BoardOfGame(int number) {
    for (i32 v : Board)
        if (!CellOfGame(v, number)) return false;
    return true;
}
