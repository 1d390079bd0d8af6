// Chess positions written as eight lines of text, rank 8 first and file a on the left: upper
// case white, lower case black, "pnbrqk", '.' empty.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/state.h"
#include "table/board.h"

using BoardText = std::array<std::string_view, 8>;

inline i32 PieceFromLetter(char c) {
    const std::string_view letters = "prnbqk";
    const auto at = letters.find(static_cast<char>(c | 0x20));
    if (c == '.' || at == std::string_view::npos) return 0;
    const i32 value = static_cast<i32>(at) + 1;
    return c >= 'a' ? -value : value;
}

inline char LetterFromPiece(i32 v) {
    if (v == 0 || v < -6 || v > 6) return '.';
    const char c = "prnbqk"[(v < 0 ? -v : v) - 1];
    return v > 0 ? static_cast<char>(c - 0x20) : c;
}

// Lays the position on the board and stores both king squares from it; other state stays.
inline void LayOut(const BoardText& ranks) {
    for (auto& c : Board) c = 0;
    WhiteKingFile = WhiteKingRank = BlackKingFile = BlackKingRank = 0;
    for (int row = 0; row < 8; ++row) {
        const int rank = 8 - row;
        for (int file = 1; file <= 8 && file <= static_cast<int>(ranks[row].size()); ++file) {
            const i32 v = PieceFromLetter(ranks[row][file - 1]);
            SetCell(file, rank, v);
            if (v == 6) WhiteKingFile = file, WhiteKingRank = rank;
            if (v == -6) BlackKingFile = file, BlackKingRank = rank;
        }
    }
}

// The board as eight lines joined by '/', rank 8 first.
inline std::string BoardString() {
    std::string s;
    for (int rank = 8; rank >= 1; --rank) {
        for (int file = 1; file <= 8; ++file) s += LetterFromPiece(Cell(file, rank));
        if (rank > 1) s += '/';
    }
    return s;
}

inline std::string Joined(const BoardText& ranks) {
    std::string s;
    for (int row = 0; row < 8; ++row) {
        s += ranks[row];
        if (row < 7) s += '/';
    }
    return s;
}

// "e2" -> file 5, rank 2.
inline int FileOf(std::string_view square) {
    return square[0] - 'a' + 1;
}
inline int RankOf(std::string_view square) {
    return square[1] - '0';
}
