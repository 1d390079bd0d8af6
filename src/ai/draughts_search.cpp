#include "ai/draughts_search.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace ai {

namespace {

constexpr int kDirs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

inline bool On(int f, int r) {
    return f >= 1 && f <= 8 && r >= 1 && r <= 8;
}
inline int At(const DraughtsPos& p, int f, int r) {
    return On(f, r) ? p.c[Sq(f, r)] : 0;
}

} // namespace

DraughtsPos DraughtsFromSnapshot(const Snapshot& s) {
    DraughtsPos p;
    for (int i = 0; i < 64; ++i) p.c[i] = static_cast<std::int8_t>(s.cell[i]);
    p.side = s.side;
    if (s.chain && s.chainFile >= 1) p.chainSq = Sq(s.chainFile, s.chainRank);
    const int enemy = p.side == 1 ? -1 : 1;
    for (int i = 0; i < s.removableCount; ++i) {
        int f = s.removable[i][0], r = s.removable[i][1];
        if (On(f, r) && p.c[Sq(f, r)] * enemy > 0) p.removable |= 1ull << Sq(f, r);
    }
    return p;
}

bool DraughtsHasCapture(const DraughtsPos& p, int sq) {
    const int v = p.c[sq], f = FileOf(sq), r = RankOf(sq);
    if (v == 0) return false;
    const int s = v > 0 ? 1 : -1;
    if (std::abs(v) == 1) {
        for (int df : {-1, 1}) {
            if (At(p, f + df, r + s) * s < 0 && On(f + 2 * df, r + 2 * s) &&
                At(p, f + 2 * df, r + 2 * s) == 0)
                return true;
        }
        return false;
    }
    for (auto& d : kDirs) {
        for (int k = 1; k < 8; ++k) {
            int tf = f + d[0] * k, tr = r + d[1] * k;
            if (!On(tf, tr)) break;
            int t = At(p, tf, tr);
            if (t == 0) continue;
            if (t * s < 0 && On(tf + d[0], tr + d[1]) && At(p, tf + d[0], tr + d[1]) == 0)
                return true;
            break;
        }
    }
    return false;
}

int DraughtsGone(const DraughtsPos& p) {
    bool white = false, black = false;
    for (int v : p.c) {
        if (v > 0) white = true;
        if (v < 0) black = true;
    }
    return !white ? 1 : !black ? 2 : 0;
}

DraughtsPos DraughtsAfterRemovals(const DraughtsPos& p) {
    DraughtsPos q = p;
    for (int sq = 0; sq < 64; ++sq)
        if (q.removable >> sq & 1) q.c[sq] = 0;
    q.removable = 0;
    return q;
}

void DraughtsMoves(const DraughtsPos& p, std::vector<DraughtsMove>& out) {
    out.clear();
    const int s = p.side == 1 ? 1 : -1;
    for (int sq = 0; sq < 64; ++sq) {
        const int v = p.c[sq];
        if (v * s <= 0) continue;
        if (p.chainSq >= 0 && sq != p.chainSq) continue;
        const int f = FileOf(sq), r = RankOf(sq);
        if (std::abs(v) == 1) {
            for (int df : {-1, 1}) {
                if (!On(f + df, r + s)) continue;
                int t = At(p, f + df, r + s);
                if (t == 0) {
                    out.push_back({static_cast<std::int8_t>(sq),
                                   static_cast<std::int8_t>(Sq(f + df, r + s)), -1});
                } else if (t * s < 0 && On(f + 2 * df, r + 2 * s) &&
                           At(p, f + 2 * df, r + 2 * s) == 0) {
                    out.push_back({static_cast<std::int8_t>(sq),
                                   static_cast<std::int8_t>(Sq(f + 2 * df, r + 2 * s)),
                                   static_cast<std::int8_t>(Sq(f + df, r + s))});
                }
            }
            continue;
        }
        for (auto& d : kDirs) {
            int taken = -1;
            for (int k = 1; k < 8; ++k) {
                int tf = f + d[0] * k, tr = r + d[1] * k;
                if (!On(tf, tr)) break;
                int t = At(p, tf, tr);
                if (t * s > 0) break;
                if (t != 0) {
                    if (taken >= 0) break;
                    taken = Sq(tf, tr);
                    continue;
                }
                out.push_back({static_cast<std::int8_t>(sq), static_cast<std::int8_t>(Sq(tf, tr)),
                               static_cast<std::int8_t>(taken)});
            }
        }
    }
}

DraughtsPos DraughtsAfter(const DraughtsPos& p, const DraughtsMove& m) {
    DraughtsPos q = p;
    q.removable = 0;
    q.chainSq = -1;
    const int v = q.c[m.from];
    if (m.captured >= 0) q.c[m.captured] = 0;
    q.c[m.to] = static_cast<std::int8_t>(v);
    q.c[m.from] = 0;
    const int s = v > 0 ? 1 : -1;
    // The scan of the mover's pieces: the capturing piece may go on; the others that could
    // capture are open to removal by the opponent.
    std::uint64_t listed = 0;
    for (int sq = 0; sq < 64; ++sq) {
        if (q.c[sq] * s <= 0 || !DraughtsHasCapture(q, sq)) continue;
        if (sq == m.to) {
            if (m.captured >= 0) q.chainSq = sq;
        } else {
            listed |= 1ull << sq;
        }
    }
    for (int f = 1; f <= 8; ++f) {
        if (q.c[Sq(f, 8)] == 1) q.c[Sq(f, 8)] = 5;
        if (q.c[Sq(f, 1)] == -1) q.c[Sq(f, 1)] = -5;
    }
    if (q.chainSq < 0) {
        q.side = 1 - p.side;
        q.removable = listed;
    }
    return q;
}

// ----- Search -----------------------------------------------------------------------------------
namespace {

constexpr int kWin = 100000;

struct Searcher {
    std::chrono::steady_clock::time_point deadline;
    const std::atomic<bool>* cancel = nullptr;
    long nodes = 0;
    bool stopped = false;

    bool TimeUp() {
        if ((++nodes & 511) == 0)
            if (std::chrono::steady_clock::now() > deadline || cancel->load()) stopped = true;
        return stopped;
    }

    // From the side to move's point of view.
    static int Evaluate(const DraughtsPos& p) {
        int score = 0;
        for (int sq = 0; sq < 64; ++sq) {
            int v = p.c[sq];
            if (v == 0) continue;
            int r = RankOf(sq), f = FileOf(sq);
            int here = std::abs(v) == 5 ? 330 : 100 + 4 * (v > 0 ? r - 1 : 8 - r);
            if (std::abs(v) == 1 && (f == 1 || f == 8)) here += 4; // a man on the side is safe
            if (v == 1 && r == 1) here += 6;                       // the home rank kept
            if (v == -1 && r == 8) here += 6;
            score += v > 0 ? here : -here;
        }
        // Pieces the side to move may take off are as good as taken.
        for (int sq = 0; sq < 64; ++sq)
            if (p.removable >> sq & 1) {
                int v = p.c[sq];
                int worth = std::abs(v) == 5 ? 330 : 100;
                score += v > 0 ? -worth : worth;
            }
        return p.side == 1 ? score : -score;
    }

    int Search(const DraughtsPos& in, int depth, int ply, int alpha, int beta) {
        const DraughtsPos p = DraughtsAfterRemovals(in);
        int gone = DraughtsGone(p);
        if (gone) return (gone == 1) == (p.side == 1) ? -kWin + ply : kWin - ply;
        std::vector<DraughtsMove> moves;
        DraughtsMoves(p, moves);
        if (moves.empty()) return 0; // the side to move cannot move: a draw
        const bool quiet = depth <= 0;
        if (quiet) {
            int stand = Evaluate(p);
            if (stand >= beta || depth < -6) return stand;
            alpha = std::max(alpha, stand);
        }
        std::stable_sort(moves.begin(), moves.end(),
                         [](const DraughtsMove& a, const DraughtsMove& b) {
                             return (a.captured >= 0) > (b.captured >= 0);
                         });
        int best = quiet ? alpha : -kWin * 2;
        for (const DraughtsMove& m : moves) {
            if (quiet && m.captured < 0) break;
            if (TimeUp()) return best == -kWin * 2 ? alpha : best;
            DraughtsPos q = DraughtsAfter(p, m);
            int v = q.side == p.side ? Search(q, depth - 1, ply + 1, alpha, beta)
                                     : -Search(q, depth - 1, ply + 1, -beta, -alpha);
            best = std::max(best, v);
            alpha = std::max(alpha, v);
            if (alpha >= beta) break;
        }
        return best;
    }
};

} // namespace

bool DraughtsSearch(const DraughtsPos& start, int ms, int maxDepth, int noise, Random& rnd,
                    const std::atomic<bool>& cancel, std::vector<int>& removals,
                    DraughtsMove& best) {
    removals.clear();
    for (int sq = 0; sq < 64; ++sq)
        if (start.removable >> sq & 1) removals.push_back(sq);
    const DraughtsPos p = DraughtsAfterRemovals(start);
    std::vector<DraughtsMove> moves;
    DraughtsMoves(p, moves);
    if (moves.empty() || DraughtsGone(p)) return false;
    Searcher s;
    s.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    s.cancel = &cancel;
    std::vector<int> bonus(moves.size());
    for (int& b : bonus) b = noise > 0 ? rnd.Below(noise + 1) : 0;
    best = moves[0];
    std::vector<int> order(moves.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    for (int depth = 1; depth <= maxDepth; ++depth) {
        int alpha = -kWin * 2, bestIndex = order[0];
        std::vector<std::pair<int, int>> scored;
        bool complete = true;
        for (int i : order) {
            DraughtsPos q = DraughtsAfter(p, moves[i]);
            int lo = alpha - noise;
            int v = q.side == p.side ? s.Search(q, depth - 1, 1, lo, kWin * 2)
                                     : -s.Search(q, depth - 1, 1, -kWin * 2, -lo);
            if (s.stopped) {
                complete = false;
                break;
            }
            v += bonus[i];
            scored.push_back({v, i});
            if (v > alpha) {
                alpha = v;
                bestIndex = i;
            }
        }
        if (!complete && depth > 1) break;
        best = moves[bestIndex];
        if (!complete) break;
        std::stable_sort(scored.begin(), scored.end(),
                         [](auto& a, auto& b) { return a.first > b.first; });
        for (std::size_t k = 0; k < scored.size(); ++k) order[k] = scored[k].second;
        if (alpha > kWin - 1000 || alpha < -kWin + 1000) break; // the end is in sight
    }
    return true;
}

} // namespace ai
