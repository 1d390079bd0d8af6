// A clean program with a new chess game, and the board input's way of choosing a move.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <string>
#include <string_view>

#include "chess/position_text.h"
#include "chess/rules.h"
#include "chess/screen.h"
#include "games/new_game.h"
#include "platform/platform.h"
#include "shell/state.h"

// A table row's name as a test name: letters and digits, the rest as '_'.
inline std::string CaseName(const char* name) {
    std::string n = name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

class ChessRules : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetState();
        StartNewGame(1);
    }

    // Replaces the position; the king squares come from the board.
    static void Place(const BoardText& ranks, int sideToMove) {
        LayOut(ranks);
        SideToMove = static_cast<u8>(sideToMove);
    }

    // Chooses "e2e4" as two clicks would and runs the frame's move attempt on the pair (with its
    // sound).
    static u8 Choose(std::string_view move) {
        SelectedFile = FileOf(move);
        SelectedRank = RankOf(move);
        TargetFile = FileOf(move.substr(2));
        TargetRank = RankOf(move.substr(2));
        return MoveChosenPair().attack;
    }

    // Plays moves that must all be made.
    static void Play(std::initializer_list<std::string_view> moves) {
        for (std::string_view m : moves) {
            const std::string before = BoardString();
            Choose(m);
            ASSERT_NE(BoardString(), before) << "move " << m << " was not made";
        }
    }

    static bool PairChosen(std::string_view move) {
        return SelectedFile == FileOf(move) && SelectedRank == RankOf(move) &&
               TargetFile == FileOf(move.substr(2)) && TargetRank == RankOf(move.substr(2));
    }

    static bool PairDropped() {
        return SelectedFile == 0 && SelectedRank == 0 && TargetFile == 0 && TargetRank == 0;
    }

    // The effects played so far; a call that plays nothing leaves the text as it was.
    static std::string Sounds() { return plat::WaveLog(); }
    static bool EndsWith(const std::string& s, std::string_view tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }

    // The frame's rule tests, in the order the chess screen runs them.
    static void FrameTests() {
        ChessCheckAndMateTest();
        ChessDrawTest();
    }
};
