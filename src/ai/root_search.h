// What the computer's own searches share: their clock, and iterative deepening at the root.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "ai/snapshot.h"

namespace ai {

// The time a search has: until its deadline, and while the worker is not told to stop (looked at
// every 256 nodes). Once up, `stopped` stays set.
struct SearchClock {
    SearchClock(int ms, const std::atomic<bool>& cancelled)
        : deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)),
          cancel(&cancelled) {}
    bool TimeUp() {
        if ((++nodes & 255) == 0)
            if (std::chrono::steady_clock::now() > deadline || cancel->load()) stopped = true;
        return stopped;
    }
    std::chrono::steady_clock::time_point deadline;
    const std::atomic<bool>* cancel;
    long nodes = 0;
    bool stopped = false;
};

// Scores the `count` moves at depth 1, 2, … `maxDepth`: `score(i, depth, alpha)` is move i's
// value against the best value `alpha` so far, or nothing once the time is up. Each move gets a
// bonus below `noise + 1`, drawn once, so that a weaker player may choose among the moves within
// `noise` of the best. A depth cut short counts only at depth 1; each completed depth tries its
// moves in the order of their values at the next, and after one whose best value `settled`
// calls final the search ends. Returns the index of the best move of the last depth counted.
template <class Score, class Settled>
std::size_t RootSearch(std::size_t count, int maxDepth, int noise, Random& rnd, int lowest,
                       Score score, Settled settled) {
    std::vector<int> bonus(count);
    for (int& b : bonus) b = noise > 0 ? rnd.Below(noise + 1) : 0;
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::size_t best = order[0];
    for (int depth = 1; depth <= maxDepth; ++depth) {
        int alpha = lowest;
        std::size_t bestHere = order[0];
        std::vector<std::pair<int, std::size_t>> scored;
        bool complete = true;
        for (std::size_t i : order) {
            const std::optional<int> v = score(i, depth, alpha);
            if (!v) {
                complete = false;
                break;
            }
            const int value = *v + bonus[i];
            scored.push_back({value, i});
            if (value > alpha) {
                alpha = value;
                bestHere = i;
            }
        }
        if (!complete && depth > 1) break;
        best = bestHere;
        if (!complete) break;
        std::stable_sort(scored.begin(), scored.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t k = 0; k < scored.size(); ++k) order[k] = scored[k].second;
        if (settled(alpha)) break;
    }
    return best;
}

} // namespace ai
