// What the move list shows, worked out without drawing: its rows and its arrows. DrawMoveList
// puts these on the screen; tests read them directly.
#pragma once

#include <string>
#include <vector>

#include "shell/state.h"
#include "table/panel_layout.h"

// The list's face. Each column holds a row's text from its left and the clock reading set
// flush against its right edge: white's column ends before the divider at 642, black's before
// the scroll arrows at 755, so no arrow ever covers a digit. In this narrow face the longest
// row the notation can write ("498. Dd8 x Dd1 M") still keeps clear of its time.
inline constexpr const char* kNotationFace = "Arial Narrow";
inline constexpr int kNotationSize = 8;

// One written half-move: record k, its text and clock reading, the text's left end and the
// time's right end, the row's y and the colour (white for white's half-moves, black for
// black's).
struct NotationRow {
    int k = 0;
    std::string text, time;
    int textX = 0, timeRight = 0, y = 0;
    i32 colour = 0;
};

// The rows of the list that ends before record `scroll`, with `nextMoveIndex` - 1 half-moves
// logged: the first full moves from the top while scroll <= 19, else the newest shown record on
// the bottom row.
std::vector<NotationRow> NotationRows(i32 scroll, i32 nextMoveIndex);
// The list follows the game: it jumps to the newest half-move whenever one is added or undone.
void NotationFollow();
// The scroll arrows shown now, with their hover pictures.
std::vector<PlacedPicture> NotationArrowPictures();
