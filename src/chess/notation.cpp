// Placeholder until the move list is built.
#include "chess/notation.h"

char PieceLetter(int) { return ' '; }
std::string FormatClock(i32) { return "00:00:00"; }
std::string NotationRowText(int) { return ""; }
void DrawMoveList() {}
void NotationHover(int, int) {}
void NotationClick() {}
void DrawClocks() {}
void ChessClockStep() {}
