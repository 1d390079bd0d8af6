// Script lines that play on the game screens the way a person clicks.
#pragma once

#include <string>
#include <string_view>

// A click (left or right) in the middle of a square written as "e2", then one frame.
inline std::string ClickSquare(std::string_view square, std::string_view button = "left") {
    const int f = square[0] - 'a' + 1, r = square[1] - '0';
    return "click " + std::to_string(52 * f + 18) + " " + std::to_string(486 - 52 * r) + " " +
           std::string(button) + "\nframes 1\n";
}

// Moves written as "c3d4 b6c5 …": two clicks each.
inline std::string ClickMoves(std::string_view moves) {
    std::string s;
    for (std::size_t i = 0; i + 4 <= moves.size(); i += 5)
        s += ClickSquare(moves.substr(i, 2)) + ClickSquare(moves.substr(i + 2, 2));
    return s;
}

// From the intro through the menus into a new game at one computer with the default names:
// game 1 chess, 2 draughts, 3 wolf and sheep.
inline std::string NewGameScript(int game) {
    static const char* const kChoice[] = {"", "click 420 195", "click 240 420", "click 650 345"};
    static const char* const kScreen[] = {"", "Dorna", "Dama", "Ovecky"};
    return std::string("frames 5\nclick 400 300\nuntil HlavniMenu 60\n"
                       "click 260 150\nframes 1\nuntil TypHry 2\nclick 400 250\nframes 1\n"
                       "until NovaHra 2\n") +
           kChoice[game] + "\nframes 1\nuntil JmenaHracu 2\nclick 770 570\nframes 1\nuntil " +
           kScreen[game] + " 2\nframes 2\n";
}
