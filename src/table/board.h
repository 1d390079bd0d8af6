// The board shared by the three games, addressed by 1-based file and rank.
#pragma once

#include "shell/state.h"

inline bool OnBoard(int file, int rank) {
    return file >= 1 && file <= 8 && rank >= 1 && rank <= 8;
}

// The cell of (file, rank); a square outside the board reads as empty.
inline i32 Cell(int file, int rank) {
    return OnBoard(file, rank) ? Board[(file - 1) * 8 + (rank - 1)] : 0;
}

// Writes the cell of (file, rank); a square outside the board is never written.
inline void SetCell(int file, int rank, i32 value) {
    if (OnBoard(file, rank)) Board[(file - 1) * 8 + (rank - 1)] = value;
}

// Clears the whole log: records 1..500, NextMoveIndex = 1 and both clocks.
void ClearMoveLog();

// The part of every new game's start that is common to the three games: the pointer and the
// chosen pair, the results, white to move, no promotion or chain pending, an empty log (and
// clocks), chat and tray, no announcement yet. Each game resets its own state itself.
void ResetGameTable();

// This computer leaves a network game (Esc, giving up, the other side gives up or is gone): the
// game's in-game menu, edit panel and pause end with it, so no screen after it inherits them.
void EndGameOverlays();
