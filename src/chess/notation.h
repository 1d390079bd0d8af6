// The chess move list in Czech notation, and the players' clocks.
#pragma once

#include <string>

#include "shell/state.h"

// The letter of a piece magnitude: V, J, S, D, K; a blank for the pawn and anything else.
char PieceLetter(int magnitude);
// Seconds as "HH:MM:SS" (hours of 100 or more take as many digits as they need).
std::string FormatClock(i32 seconds);
// The text of one list row for record k (without its time).
std::string NotationRowText(int k);

// The move list with its arrows, ending with the captured-piece tray.
void DrawMoveList();
void NotationHover(int x, int y);
void NotationClick();
// The clock display and the one-second clock step of the chess screen.
void DrawClocks();
void ChessClockStep();
