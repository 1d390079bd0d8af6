#include "ai/wolf_table.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace ai {

namespace {

inline bool On(int f, int r) {
    return f >= 1 && f <= 8 && r >= 1 && r <= 8;
}

// The 32 squares pieces stand on ((file + rank) even), numbered 0..31.
int DarkIndex(int sq) {
    return sq / 2; // in each file of 8 cells every second one is dark
}

int Binomial(int n, int k) {
    if (k > n) return 0;
    long r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return static_cast<int>(r);
}

constexpr int kWolfSets = 35960; // 32 choose 4
constexpr std::size_t kEntries = static_cast<std::size_t>(kWolfSets) * 32 * 2;

// One byte per position: 0 not known yet; else bit 7 set when the wolves win, and the low bits
// one more than the half-moves to the end (at most 127).
std::vector<std::uint8_t>& Table() {
    static std::vector<std::uint8_t> table;
    if (table.empty()) table.assign(kEntries, 0);
    return table;
}
std::mutex tableMutex;
std::size_t filled = 0;

struct Pos {
    int wolves[4]; // dark indices, ascending
    int sheep;     // dark index
    int side;
};

std::size_t Index(const Pos& p) {
    int w[4] = {p.wolves[0], p.wolves[1], p.wolves[2], p.wolves[3]};
    std::sort(w, w + 4);
    std::size_t set = Binomial(w[0], 1) + Binomial(w[1], 2) + Binomial(w[2], 3) + Binomial(w[3], 4);
    return (set * 32 + p.sheep) * 2 + p.side;
}

int SqOfDark(int d) {
    int f = d / 4 + 1;                  // four dark squares in each file
    int rFirst = f % 2 == 1 ? 1 : 2;    // a1 is dark; b2 is the first dark square of file b
    return Sq(f, rFirst + 2 * (d % 4)); // ranks 1,3,5,7 or 2,4,6,8
}

void ToCells(const Pos& p, std::int8_t (&cell)[64]) {
    std::fill(cell, cell + 64, 0);
    for (int w : p.wolves) cell[SqOfDark(w)] = 1;
    cell[SqOfDark(p.sheep)] = -1;
}

bool FromCells(const std::int8_t (&cell)[64], int side, Pos& p) {
    int wolves = 0, sheep = 0;
    for (int sq = 0; sq < 64; ++sq) {
        if (cell[sq] == 0) continue;
        if ((FileOf(sq) + RankOf(sq)) % 2 != 0) return false;
        if (cell[sq] == 1) {
            if (wolves == 4) return false;
            p.wolves[wolves++] = DarkIndex(sq);
        } else if (cell[sq] == -1) {
            if (sheep == 1) return false;
            p.sheep = DarkIndex(sq);
            ++sheep;
        } else {
            return false;
        }
    }
    p.side = side;
    return wolves == 4 && sheep == 1;
}

// The two ends the game tests every frame; `through` first, so that a sheep that is both
// through and trapped counts as through.
int Ended(const std::int8_t (&cell)[64], int side) {
    int sheepSq = -1, lowestWolf = 9;
    for (int sq = 0; sq < 64; ++sq) {
        if (cell[sq] == -1) sheepSq = sq;
        if (cell[sq] == 1) lowestWolf = std::min(lowestWolf, RankOf(sq));
    }
    if (sheepSq < 0) return 0;
    if (lowestWolf >= RankOf(sheepSq)) return 2; // the sheep is through
    if (side == 0) {
        std::vector<WolfMove> m;
        WolfMoves(cell, 0, m);
        if (m.empty()) return 1; // the sheep is trapped
    }
    return 0;
}

std::uint8_t Solve(const Pos& p) {
    std::vector<std::uint8_t>& table = Table();
    const std::size_t at = Index(p);
    if (table[at] != 0) return table[at];
    std::int8_t cell[64];
    ToCells(p, cell);
    std::uint8_t value;
    int end = Ended(cell, p.side);
    if (end == 1) {
        value = 0x80 | 1;
    } else if (end == 2) {
        value = 1;
    } else {
        std::vector<WolfMove> moves;
        WolfMoves(cell, p.side, moves);
        if (moves.empty()) {
            value = 1; // the wolves are stuck: no win for them
        } else {
            // The side to move takes its fastest win, or else its longest loss.
            int bestWin = 1000, bestLoss = -1;
            for (const WolfMove& m : moves) {
                std::int8_t next[64];
                std::copy(cell, cell + 64, next);
                next[m.to] = next[m.from];
                next[m.from] = 0;
                Pos q;
                FromCells(next, 1 - p.side, q);
                std::uint8_t v = Solve(q);
                bool wolvesWin = v & 0x80;
                int plies = (v & 0x7F);
                bool moverWins = wolvesWin == (p.side == 1);
                if (moverWins)
                    bestWin = std::min(bestWin, plies);
                else
                    bestLoss = std::max(bestLoss, plies);
            }
            bool moverWins = bestWin < 1000;
            int plies = std::min(127, (moverWins ? bestWin : bestLoss) + 1);
            bool wolvesWin = moverWins == (p.side == 1);
            value = static_cast<std::uint8_t>((wolvesWin ? 0x80 : 0) | plies);
        }
    }
    table[at] = value;
    ++filled;
    return value;
}

} // namespace

void WolfMoves(const std::int8_t (&cell)[64], int side, std::vector<WolfMove>& out) {
    out.clear();
    for (int sq = 0; sq < 64; ++sq) {
        const int v = cell[sq], f = FileOf(sq), r = RankOf(sq);
        if (side == 1 && v == 1) {
            for (int df : {-1, 1})
                if (On(f + df, r + 1) && cell[Sq(f + df, r + 1)] == 0)
                    out.push_back({sq, Sq(f + df, r + 1)});
        } else if (side == 0 && v == -1) {
            for (int df : {-1, 1})
                for (int dr : {-1, 1})
                    if (On(f + df, r + dr) && cell[Sq(f + df, r + dr)] == 0)
                        out.push_back({sq, Sq(f + df, r + dr)});
        }
    }
}

int WolfResult(const std::int8_t (&cell)[64], int side, int* plies) {
    Pos p;
    if (!FromCells(cell, side, p)) return -1;
    std::lock_guard<std::mutex> lock(tableMutex);
    std::uint8_t v = Solve(p);
    if (plies) *plies = (v & 0x7F) - 1;
    return (v & 0x80) ? 1 : 0;
}

std::size_t WolfTableFilled() {
    std::lock_guard<std::mutex> lock(tableMutex);
    return filled;
}

bool WolfChoose(const std::int8_t (&cell)[64], int side, int strength, Random& rnd, WolfMove& m) {
    std::vector<WolfMove> moves;
    WolfMoves(cell, side, moves);
    if (moves.empty()) return false;
    const int chance = strength <= 1 ? 25 : strength == 2 ? 8 : 0; // per cent of chance moves
    Pos probe;
    if (!FromCells(cell, side, probe) || rnd.Below(100) < chance) {
        m = moves[rnd.Below(static_cast<int>(moves.size()))];
        return true;
    }
    // Rank the moves: a win soonest first, then losses latest first.
    int bestKey = -100000;
    std::vector<WolfMove> best;
    for (const WolfMove& c : moves) {
        std::int8_t next[64];
        std::copy(cell, cell + 64, next);
        next[c.to] = next[c.from];
        next[c.from] = 0;
        int plies = 0;
        int wolves = WolfResult(next, 1 - side, &plies);
        bool moverWins = (wolves == 1) == (side == 1);
        int key = moverWins ? 1000 - plies : plies;
        if (key > bestKey) {
            bestKey = key;
            best.clear();
        }
        if (key == bestKey) best.push_back(c);
    }
    m = best[rnd.Below(static_cast<int>(best.size()))];
    return true;
}

} // namespace ai
