/*
 * Turns a draughts position into the computer's removals and move. DraughtsMover finds the side to
 * act, DraughtsAfterRemovals takes off every opponent piece that side may remove, and
 * DraughtsMovesOf lists what is left to play. Searcher runs a fail-soft alpha-beta over those
 * steps and negates only when the side to act changes, so a pending chain stays one side's
 * unbroken turn; past depth 0 it searches captures alone from a static score. DraughtsSearch
 * applies the root removals once, then gives each move to RootSearch, which deepens under the one
 * SearchClock shared by every Search call.
 */
#include "ai/draughts_search.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "ai/root_search.h"

namespace ai {

int DraughtsMover(const draughts::Position& p) {
    // During a pending chain the turn belongs to whoever made the capture, read from the sign of
    // the last moved piece (positive gives 1, white), whatever sideToMove says.
    if (p.chainPending == 1) return p.lastMovedPiece > 0 ? 1 : 0;
    return p.sideToMove;
}

namespace {

// Side of a cell value: 1 positive, 0 negative, -1 empty, so an empty cell never matches either
// side.
i32 Colour(i32 v) {
    return v > 0 ? 1 : v < 0 ? 0 : -1;
}

} // namespace

draughts::Position DraughtsAfterRemovals(const draughts::Position& start,
                                         std::vector<draughts::Move>* removals) {
    draughts::Position p = start;
    // No removals are taken while a chain is pending; the capturing piece acts first.
    if (p.chainPending == 1) return p;
    const int mover = DraughtsMover(p);
    // Each round takes the first listed removal of an opponent piece; the guard caps the loop at
    // 16 removals.
    for (int guard = 0; guard < 16; ++guard) {
        draughts::MoveList list;
        draughts::LegalMoves(p, list);
        const draughts::Move* take = nullptr;
        for (const draughts::Move& m : list)
            if (m.removal && Colour(p.At(m.fromFile, m.fromRank)) == 1 - mover) {
                take = &m;
                break;
            }
        if (!take) break;
        if (removals) removals->push_back(*take);
        draughts::ApplyInPlace(p, *take);
        if (DraughtsMover(p) != mover) break; // the board's right button gave the turn away
    }
    return p;
}

// Keeps only non-removal moves that start on a piece of the side to act, so callers run
// DraughtsAfterRemovals first.
void DraughtsMovesOf(const draughts::Position& p, std::vector<draughts::Move>& out) {
    out.clear();
    const int mover = DraughtsMover(p);
    draughts::MoveList list;
    draughts::LegalMoves(p, list);
    for (const draughts::Move& m : list)
        if (!m.removal && Colour(p.At(m.fromFile, m.fromRank)) == mover) out.push_back(m);
}

namespace {

// Score of a decided game; Search subtracts the ply, so a win found at ply 3 scores 99997 and
// beats one found at ply 5.
constexpr int kWin = 100000;

// Value for the open-to-removal penalty: 330 for a king and 100 for anything else, the same base
// values Evaluate uses.
int Worth(i32 v) {
    return std::abs(v) == draughts::kKing ? 330 : 100;
}

// Shares one deadline, cancel flag, node count and stopped flag with every recursive call through
// SearchClock.
struct Searcher : SearchClock {
    using SearchClock::SearchClock;

    // From the side to act's point of view, its removals made.
    static int Evaluate(const draughts::Position& p, int mover) {
        int score = 0;
        for (int sq = 0; sq < 64; ++sq) {
            const i32 v = p.cells[sq];
            if (v == 0) continue;
            const int r = RankOf(sq), f = FileOf(sq);
            // Men gain 4 per rank advanced, counted from rank 1 for positive pieces and rank 8 for
            // negative ones; e.g. a positive man on rank 5 is 100 + 4*4 = 116 and a negative one
            // there 100 + 4*3 = 112, while kings are a flat 330.
            int here = std::abs(v) == draughts::kKing ? 330 : 100 + 4 * (v > 0 ? r - 1 : 8 - r);
            if (std::abs(v) == draughts::kMan && (f == 1 || f == 8)) here += 4; // safe on a side
            if ((v == 1 && r == 1) || (v == -1 && r == 8)) here += 6; // the home rank kept
            score += v > 0 ? here : -here;
        }
        // The mover's pieces open to removal will come off at the opponent's turn.
        const SquareSlot(&own)[9] = mover == 1 ? p.whiteHuff : p.blackHuff;
        // Slots 1..8 of the mover's removal list are read, slots with File 0 are skipped, and each
        // one still holding a mover's piece costs that piece's worth.
        for (int k = 1; k <= 8; ++k) {
            const i32 v = p.At(own[k].File, own[k].Rank);
            if (own[k].File != 0 && Colour(v) == mover) score += v > 0 ? -Worth(v) : Worth(v);
        }
        // The sum was taken with positive pieces counting up, so it is negated for the negative
        // side to read from the mover's view.
        return mover == 1 ? score : -score;
    }

    int Search(const draughts::Position& in, int depth, int ply, int alpha, int beta) {
        const int mover = DraughtsMover(in);
        // The mover is read before the removals, which may hand the turn over, so all scores below
        // stay from that side's view.
        const draughts::Position p = DraughtsAfterRemovals(in);
        const draughts::Result result = draughts::GameResult(p);
        if (result.whiteGone || result.blackGone)
            return result.whiteGone == (mover == 1) ? -kWin + ply : kWin - ply;
        std::vector<draughts::Move> moves;
        DraughtsMovesOf(p, moves);
        // A side to act with no moves, or a declared draw, scores 0.
        if (moves.empty() || result.drawn) return 0;
        const bool quiet = depth <= 0;
        int best = -kWin * 2;
        if (quiet) {
            const int stand = Evaluate(p, mover);
            // Stand-pat: in the quiet search the static score is a lower bound that can cut at
            // beta, and below depth -6 it is returned as is.
            if (stand >= beta || depth < -6) return stand;
            alpha = std::max(alpha, stand);
            best = stand;
        }
        // Captures first; in the quiet search only captures.
        std::vector<draughts::Applied> children;
        for (const auto& m : moves) children.push_back(draughts::Apply(p, m));
        // The stable sort keeps LegalMoves' order within the capture and non-capture groups.
        std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
            return (a.report.captured != 0) > (b.report.captured != 0);
        });
        for (const draughts::Applied& child : children) {
            // Captures come first, so the first non-capture ends the capture-only search.
            if (quiet && child.report.captured == 0) break;
            // If no child was searched yet, alpha stands in; the root lambda drops every value
            // once stopped is set.
            if (TimeUp()) return best == -kWin * 2 ? alpha : best;
            const draughts::Position& q = child.position;
            // A chain continuation leaves the same side to act, so the child keeps the window and
            // sign; otherwise the usual negamax swap.
            const int v = DraughtsMover(q) == mover ? Search(q, depth - 1, ply + 1, alpha, beta)
                                                    : -Search(q, depth - 1, ply + 1, -beta, -alpha);
            best = std::max(best, v);
            alpha = std::max(alpha, v);
            if (alpha >= beta) break;
        }
        return best;
    }
};

} // namespace

bool DraughtsSearch(const draughts::Position& start, int ms, int maxDepth, int noise, Random& rnd,
                    const std::atomic<bool>& cancel, std::vector<draughts::Move>& removals,
                    draughts::Move& best) {
    removals.clear();
    const int mover = DraughtsMover(start);
    // The removals are recorded here for the caller; if they alone hand the turn over, false is
    // returned with them filled in.
    const draughts::Position p = DraughtsAfterRemovals(start, &removals);
    if (DraughtsMover(p) != mover) return false;
    std::vector<draughts::Move> moves;
    DraughtsMovesOf(p, moves);
    const draughts::Result result = draughts::GameResult(p);
    if (moves.empty() || result.whiteGone || result.blackGone) return false;
    Searcher s(ms, cancel);
    const std::size_t chosen = RootSearch(
        moves.size(), maxDepth, noise, rnd, -kWin * 2,
        [&](std::size_t i, int depth, int alpha) -> std::optional<int> {
            const draughts::Position q = draughts::Apply(p, moves[i]).position;
            // The window's lower edge drops by noise, so moves up to noise below the best get real
            // scores for their random bonus to rank; e.g. a best of 120 with noise 20 searches
            // down to 100.
            const int lo = alpha - noise;
            const int v = DraughtsMover(q) == mover ? s.Search(q, depth - 1, 1, lo, kWin * 2)
                                                    : -s.Search(q, depth - 1, 1, -kWin * 2, -lo);
            if (s.stopped) return std::nullopt;
            return v;
        },
        [](int alpha) { return alpha > kWin - 1000 || alpha < -kWin + 1000; }); // the end in sight
    best = moves[chosen];
    return true;
}

} // namespace ai
