#include "ai/wolf_table.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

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

wolfsheep::Position ToPosition(const Pos& p) {
    wolfsheep::Position w{};
    for (int d : p.wolves) w.cells[SqOfDark(d)] = wolfsheep::kWolf;
    w.cells[SqOfDark(p.sheep)] = wolfsheep::kSheep;
    w.sideToMove = p.side;
    return w;
}

bool FromPosition(const wolfsheep::Position& w, Pos& p) {
    int wolves = 0, sheep = 0;
    for (int sq = 0; sq < 64; ++sq) {
        const i32 v = w.cells[sq];
        if (v == 0) continue;
        if ((FileOf(sq) + RankOf(sq)) % 2 != 0) return false;
        if (v == wolfsheep::kWolf) {
            if (wolves == 4) return false;
            p.wolves[wolves++] = DarkIndex(sq);
        } else if (v == wolfsheep::kSheep) {
            if (sheep == 1) return false;
            p.sheep = DarkIndex(sq);
            ++sheep;
        } else {
            return false;
        }
    }
    p.side = w.sideToMove == 1 ? 1 : 0;
    return wolves == 4 && sheep == 1;
}

std::uint8_t Solve(const Pos& p) {
    std::vector<std::uint8_t>& table = Table();
    const std::size_t at = Index(p);
    if (table[at] != 0) return table[at];
    const wolfsheep::Position here = ToPosition(p);
    std::uint8_t value;
    // The two ends the game tests every frame; a sheep both through and trapped counts as
    // through.
    const wolfsheep::Result end = wolfsheep::GameResult(here);
    if (end.sheepThrough) {
        value = 1;
    } else if (end.sheepTrapped) {
        value = 0x80 | 1;
    } else {
        wolfsheep::MoveList moves;
        wolfsheep::LegalMoves(here, moves);
        if (moves.size == 0) {
            value = 1; // the wolves are stuck: no win for them
        } else {
            // The side to move takes its fastest win, or else its longest loss.
            int bestWin = 1000, bestLoss = -1;
            for (const wolfsheep::Move& m : moves) {
                Pos q;
                FromPosition(wolfsheep::Apply(here, m).position, q);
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

int WolfResult(const wolfsheep::Position& w, int* plies) {
    Pos p;
    if (!FromPosition(w, p)) return -1;
    std::lock_guard<std::mutex> lock(tableMutex);
    std::uint8_t v = Solve(p);
    if (plies) *plies = (v & 0x7F) - 1;
    return (v & 0x80) ? 1 : 0;
}

std::size_t WolfTableFilled() {
    std::lock_guard<std::mutex> lock(tableMutex);
    return filled;
}

bool WolfChoose(const wolfsheep::Position& p, int strength, Random& rnd, wolfsheep::Move& m) {
    wolfsheep::MoveList moves;
    wolfsheep::LegalMoves(p, moves);
    if (moves.size == 0) return false;
    const int chance = strength <= 1 ? 25 : strength == 2 ? 8 : 0; // per cent of chance moves
    Pos probe;
    if (!FromPosition(p, probe) || rnd.Below(100) < chance) {
        m = moves.items[rnd.Below(moves.size)];
        return true;
    }
    // Rank the moves: a win soonest first, then losses latest first.
    const int side = p.sideToMove == 1 ? 1 : 0;
    int bestKey = -100000;
    std::vector<wolfsheep::Move> best;
    for (const wolfsheep::Move& c : moves) {
        int plies = 0;
        const int wolves = WolfResult(wolfsheep::Apply(p, c).position, &plies);
        const bool moverWins = (wolves == 1) == (side == 1);
        const int key = moverWins ? 1000 - plies : plies;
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
