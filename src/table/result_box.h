// The box that names the winner of a draughts or wolf-and-sheep game.
#pragma once

#include <string>
#include <string_view>

#include "shell/state.h"

// A winner's box to draw: the name after "vyhrál " and the text colour (0xBBGGRR).
struct WinnerBox {
    std::string name;
    i32 colour = 0;
    bool operator==(const WinnerBox&) const = default;
};

// "vyhrál " and the name, cut to 37 characters.
std::string WinnerText(std::string_view name);
// The largest size from 30 down at which the text in the notice font is narrower than 230
// pixels (1 when none is).
int WinnerFontSize(std::string_view text);
// Draws "Hlaska" at (127, 202) and the winner's text centred on (252, 252) in `colour`.
void DrawWinnerBox(std::string_view name, i32 colour);
