// Positions of draughts and wolf and sheep written as eight lines of text, rank 8 first and
// file a on the left, one letter a square ('.' empty), and the letters each game uses.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/state.h"
#include "table/board.h"

using BoardLines = std::array<std::string_view, 8>;

// Draughts: w white man, W white king, b black man, B black king.
// Wolf and sheep: W wolf, S sheep.
enum class Game { Draughts, WolfSheep };

inline i32 CellOf(Game game, char c) {
    if (game == Game::Draughts)
        return c == 'w' ? 1 : c == 'W' ? 5 : c == 'b' ? -1 : c == 'B' ? -5 : 0;
    return c == 'W' ? 1 : c == 'S' ? -1 : 0;
}

inline char LetterOf(Game game, i32 v) {
    if (game == Game::Draughts)
        return v == 1 ? 'w' : v == 5 ? 'W' : v == -1 ? 'b' : v == -5 ? 'B' : v == 0 ? '.' : '?';
    return v == 1 ? 'W' : v == -1 ? 'S' : v == 0 ? '.' : '?';
}

// Replaces the whole board with the position.
inline void LayOutBoard(Game game, const BoardLines& lines) {
    for (auto& c : Board) c = 0;
    for (int row = 0; row < 8; ++row)
        for (int file = 1; file <= 8 && file <= static_cast<int>(lines[row].size()); ++file)
            SetCell(file, 8 - row, CellOf(game, lines[row][file - 1]));
}

// The board as eight lines joined by '/', rank 8 first.
inline std::string BoardLinesString(Game game) {
    std::string s;
    for (int rank = 8; rank >= 1; --rank) {
        for (int file = 1; file <= 8; ++file) s += LetterOf(game, Cell(file, rank));
        if (rank > 1) s += '/';
    }
    return s;
}

inline std::string JoinedLines(const BoardLines& lines) {
    std::string s;
    for (int row = 0; row < 8; ++row) {
        s += lines[row];
        if (row < 7) s += '/';
    }
    return s;
}

// "e2" -> file 5, rank 2.
inline int FileOfSquare(std::string_view square) {
    return square[0] - 'a' + 1;
}
inline int RankOfSquare(std::string_view square) {
    return square[1] - '0';
}
