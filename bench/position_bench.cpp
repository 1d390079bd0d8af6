// The rules on position values, as a search would use them: every position to a given depth
// from the start, counted (perft), with the moves listed and applied on copies.
#include <benchmark/benchmark.h>

#include "chess/position.h"
#include "draughts/position.h"
#include "wolfsheep/position.h"

namespace {

// Counts the positions reached at exactly `depth` half-moves by listing the moves and recursing on
// a copy for each one, so `p` itself is never changed. Depth 0 counts the position itself as 1,
// and depth 1 gives the number of legal moves.
template <typename Position, typename MoveList, typename ListFn, typename ApplyFn>
long Perft(const Position& p, int depth, ListFn list, ApplyFn apply) {
    if (depth == 0) return 1;
    MoveList moves;
    list(p, moves);
    long nodes = 0;
    for (const auto& m : moves) {
        Position next = p;
        apply(next, m);
        // Position and MoveList are given explicitly because MoveList appears in no parameter and
        // cannot be deduced.
        nodes += Perft<Position, MoveList>(next, depth - 1, list, apply);
    }
    return nodes;
}

// Counts chess to depth 3 from the start on every iteration; DoNotOptimize keeps the count from
// being discarded.
void BM_ChessPerft3(benchmark::State& state) {
    const chess::Position start = chess::StartPosition();
    long nodes = 0;
    for (auto _ : state) {
        nodes = Perft<chess::Position, chess::MoveList>(
            start, 3, [](const auto& p, auto& l) { chess::LegalMoves(p, l); },
            [](auto& p, const auto& m) { chess::ApplyInPlace(p, m); });
        benchmark::DoNotOptimize(nodes);
    }
    // The node counter comes from the last iteration, and SetItemsProcessed turns the total into
    // nodes per second.
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_ChessPerft3)->Unit(benchmark::kMillisecond);

// Draughts to depth 6 from StartPosition(false), measured the same way as chess.
void BM_DraughtsPerft6(benchmark::State& state) {
    const draughts::Position start = draughts::StartPosition(false);
    long nodes = 0;
    for (auto _ : state) {
        nodes = Perft<draughts::Position, draughts::MoveList>(
            start, 6, [](const auto& p, auto& l) { draughts::LegalMoves(p, l); },
            [](auto& p, const auto& m) { draughts::ApplyInPlace(p, m); });
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_DraughtsPerft6)->Unit(benchmark::kMillisecond);

// Wolf and sheep to depth 10 from the start, measured the same way as chess.
void BM_WolfSheepPerft10(benchmark::State& state) {
    const wolfsheep::Position start = wolfsheep::StartPosition();
    long nodes = 0;
    for (auto _ : state) {
        nodes = Perft<wolfsheep::Position, wolfsheep::MoveList>(
            start, 10, [](const auto& p, auto& l) { wolfsheep::LegalMoves(p, l); },
            [](auto& p, const auto& m) { wolfsheep::ApplyInPlace(p, m); });
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_WolfSheepPerft10)->Unit(benchmark::kMillisecond);

} // namespace
