// A list of at most N moves held in place, so listing a position's moves never allocates; the
// games' position values each name their own bound.
#pragma once

#include <array>

template <typename Move, int N> struct BoundedList {
    std::array<Move, N> items;
    int size = 0;
    const Move* begin() const { return items.data(); }
    const Move* end() const { return items.data() + size; }
    void Add(const Move& m) {
        if (size < N) items[size++] = m;
    }
};
