// What the computer player needs to know of the game on the table: the game's own position
// value, read from the shared state on the main thread, so that the search can run on a worker
// while the frames go on.
#pragma once

#include <cstdint>

#include "games/game_position.h"

namespace ai {

struct Snapshot {
    GamePosition position{}; // the game is the kind of position it holds
    int side = 1;            // the computer's side: 1 the positive side, 0 the negative
};

inline int Sq(int file, int rank) {
    return (file - 1) * 8 + (rank - 1);
}
inline int FileOf(int sq) {
    return sq / 8 + 1;
}
inline int RankOf(int sq) {
    return sq % 8 + 1;
}

// One step of the computer's turn, made by the same clicks a person makes.
struct Action {
    enum class Kind { Remove, Move } kind = Kind::Move;
    int fromFile = 0, fromRank = 0, toFile = 0, toRank = 0; // a promotion alone: all 0
    int promotion = 0; // chess: 2 rook, 3 knight, 4 bishop, 5 queen when a pawn reaches the end
};

// A repeatable source of choices (xorshift); the seed decides every choice.
struct Random {
    std::uint64_t s;
    explicit Random(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (s == 0) s = 1;
    }
    std::uint64_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<unsigned>(n)); }
};

} // namespace ai
