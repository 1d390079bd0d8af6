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

// The pause box of a network game: "PozadiHlasek" at (100, 200) and the text in the screen's
// face and colour, at `size` or smaller so that it keeps a margin inside the plaque, centred on it.
void DrawPauseBox(std::string_view face, int size, i32 colour, std::string_view text);
// The largest size from `size` down at which `text` in `face` is at most `width` pixels wide.
int FittingFontSize(std::string_view face, int size, std::string_view text, int width);
