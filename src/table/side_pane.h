// The pane beside the board of the draughts and wolf-and-sheep screens: each side's piece,
// name and number of pieces, the side to move marked, and a note about the move.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

// One side of the pane: the picture of its piece (a pattern of a picture of a list), the
// player's name and the number of its pieces as words.
struct PaneSide {
    plat::List list = plat::List::Figury;
    int index = 0;
    int pattern = 0;
    std::string name;  // Windows-1250
    std::string count; // Windows-1250
    bool toMove = false;
};

// Draws the pane at (500, 55): `first` in the upper well, `second` in the lower, `note` (may be
// empty) in the strip under them.
void DrawSidePane(const PaneSide& first, const PaneSide& second, std::string_view note);

// "1 kámen", "3 kameny", "12 kamenů": a number with the Czech noun form for it (one, two to four,
// other).
std::string CountText(int n, std::string_view one, std::string_view few, std::string_view many);
