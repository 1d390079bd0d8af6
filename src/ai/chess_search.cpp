#include "ai/chess_search.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace ai {

namespace {

inline bool On(int f, int r) {
    return f >= 1 && f <= 8 && r >= 1 && r <= 8;
}
inline int At(const ChessPos& p, int f, int r) {
    return On(f, r) ? p.c[Sq(f, r)] : 0;
}

constexpr int kKnight[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                               {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr int kDiag[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr int kOrtho[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

int KingSq(const ChessPos& p, bool white) {
    const int k = white ? 6 : -6;
    for (int i = 0; i < 64; ++i)
        if (p.c[i] == k) return i;
    return -1;
}

void CastleRights(ChessPos& p) {
    if (At(p, 1, 1) != 2) p.wl = false;
    if (At(p, 8, 1) != 2) p.ws = false;
    if (At(p, 5, 1) != 6) p.wl = p.ws = false;
    if (At(p, 1, 8) != -2) p.bl = false;
    if (At(p, 8, 8) != -2) p.bs = false;
    if (At(p, 5, 8) != -6) p.bl = p.bs = false;
}

} // namespace

ChessPos ChessFromSnapshot(const Snapshot& s) {
    ChessPos p;
    for (int i = 0; i < 64; ++i) p.c[i] = static_cast<std::int8_t>(s.cell[i]);
    p.side = s.side;
    p.wl = s.whiteLong;
    p.ws = s.whiteShort;
    p.bl = s.blackLong;
    p.bs = s.blackShort;
    return p;
}

bool ChessAttacked(const ChessPos& p, int sq, bool white) {
    const int f = FileOf(sq), r = RankOf(sq), s = white ? 1 : -1;
    // Pawns attack diagonally forward.
    for (int df : {-1, 1})
        if (At(p, f + df, r - s) == s) return true;
    for (auto& d : kKnight)
        if (At(p, f + d[0], r + d[1]) == 3 * s) return true;
    for (auto& d : kDiag)
        for (int k = 1; k < 8; ++k) {
            int v = At(p, f + d[0] * k, r + d[1] * k);
            if (!On(f + d[0] * k, r + d[1] * k)) break;
            if (v == 0) continue;
            if (v == 4 * s || v == 5 * s) return true;
            break;
        }
    for (auto& d : kOrtho)
        for (int k = 1; k < 8; ++k) {
            int v = At(p, f + d[0] * k, r + d[1] * k);
            if (!On(f + d[0] * k, r + d[1] * k)) break;
            if (v == 0) continue;
            if (v == 2 * s || v == 5 * s) return true;
            break;
        }
    return false;
}

bool ChessInCheck(const ChessPos& p, bool white) {
    int k = KingSq(p, white);
    return k >= 0 && ChessAttacked(p, k, !white);
}

ChessPos ChessAfter(const ChessPos& p, const ChessMove& m) {
    ChessPos q = p;
    if (m.castle) {
        const int r = RankOf(m.from);
        const int king = q.c[m.from], rook = q.c[m.to];
        q.c[m.from] = q.c[m.to] = 0;
        if (m.castle == 4) {
            q.c[Sq(7, r)] = static_cast<std::int8_t>(king);
            q.c[Sq(6, r)] = static_cast<std::int8_t>(rook);
        } else {
            q.c[Sq(3, r)] = static_cast<std::int8_t>(king);
            q.c[Sq(4, r)] = static_cast<std::int8_t>(rook);
        }
    } else {
        int v = q.c[m.from];
        if (m.promo) v = v > 0 ? m.promo : -m.promo;
        q.c[m.to] = static_cast<std::int8_t>(v);
        q.c[m.from] = 0;
    }
    q.side = 1 - p.side;
    CastleRights(q);
    return q;
}

void ChessLegalMoves(const ChessPos& p, std::vector<ChessMove>& out) {
    out.clear();
    const bool white = p.side == 1;
    const int s = white ? 1 : -1;
    const int enemyKing = KingSq(p, !white);
    auto nextToEnemyKing = [&](int sq) {
        if (enemyKing < 0) return false;
        return std::abs(FileOf(sq) - FileOf(enemyKing)) <= 1 &&
               std::abs(RankOf(sq) - RankOf(enemyKing)) <= 1;
    };
    auto add = [&](int from, int to, int promo = 0) {
        ChessMove m{static_cast<std::int8_t>(from), static_cast<std::int8_t>(to),
                    static_cast<std::int8_t>(promo), 0};
        ChessPos q = ChessAfter(p, m);
        if (ChessInCheck(q, white)) return;
        out.push_back(m);
    };
    auto addPawn = [&](int from, int to) {
        if (RankOf(to) == (white ? 8 : 1)) {
            for (int pr : {5, 3, 2, 4}) add(from, to, pr);
        } else {
            add(from, to);
        }
    };
    // A destination a piece may take: empty or an enemy piece other than the king.
    auto open = [&](int v) { return v == 0 || (v * s < 0 && v != -6 * s); };
    for (int sq = 0; sq < 64; ++sq) {
        const int v = p.c[sq];
        if (v * s <= 0) continue;
        const int f = FileOf(sq), r = RankOf(sq);
        switch (std::abs(v)) {
        case 1: {
            if (On(f, r + s) && At(p, f, r + s) == 0) {
                addPawn(sq, Sq(f, r + s));
                if (r == (white ? 2 : 7) && At(p, f, r + 2 * s) == 0) add(sq, Sq(f, r + 2 * s));
            }
            for (int df : {-1, 1}) {
                int t = At(p, f + df, r + s);
                if (On(f + df, r + s) && t * s < 0 && t != -6 * s) addPawn(sq, Sq(f + df, r + s));
            }
            break;
        }
        case 3:
            for (auto& d : kKnight)
                if (On(f + d[0], r + d[1]) && open(At(p, f + d[0], r + d[1])))
                    add(sq, Sq(f + d[0], r + d[1]));
            break;
        case 2:
        case 4:
        case 5: {
            const int a = std::abs(v);
            auto slide = [&](const int(&dirs)[4][2]) {
                for (auto& d : dirs)
                    for (int k = 1; k < 8; ++k) {
                        int tf = f + d[0] * k, tr = r + d[1] * k;
                        if (!On(tf, tr)) break;
                        int t = At(p, tf, tr);
                        if (open(t)) add(sq, Sq(tf, tr));
                        if (t != 0) break;
                    }
            };
            if (a == 4 || a == 5) slide(kDiag);
            if (a == 2 || a == 5) slide(kOrtho);
            break;
        }
        case 6: {
            for (int df = -1; df <= 1; ++df)
                for (int dr = -1; dr <= 1; ++dr) {
                    if ((df == 0 && dr == 0) || !On(f + df, r + dr)) continue;
                    const int to = Sq(f + df, r + dr);
                    const int t = p.c[to];
                    if (t * s > 0 || std::abs(t) == 6 || nextToEnemyKing(to)) continue;
                    ChessPos q = p;
                    q.c[to] = q.c[sq];
                    q.c[sq] = 0;
                    if (ChessAttacked(q, to, !white)) continue;
                    out.push_back(
                        {static_cast<std::int8_t>(sq), static_cast<std::int8_t>(to), 0, 0});
                }
            const int home = white ? 1 : 8;
            if (f == 5 && r == home) {
                bool sh = white ? p.ws : p.bs, lo = white ? p.wl : p.bl;
                if (sh && At(p, 8, home) == 2 * s && At(p, 6, home) == 0 && At(p, 7, home) == 0)
                    out.push_back({static_cast<std::int8_t>(sq),
                                   static_cast<std::int8_t>(Sq(8, home)), 0, 4});
                if (lo && At(p, 1, home) == 2 * s && At(p, 2, home) == 0 && At(p, 3, home) == 0 &&
                    At(p, 4, home) == 0)
                    out.push_back({static_cast<std::int8_t>(sq),
                                   static_cast<std::int8_t>(Sq(1, home)), 0, 5});
            }
            break;
        }
        default:
            break;
        }
    }
}

std::string ChessFen(const ChessPos& p, int fullMove) {
    static const char kLetters[] = " prnbqk";
    std::string fen;
    for (int r = 8; r >= 1; --r) {
        int empty = 0;
        for (int f = 1; f <= 8; ++f) {
            int v = At(p, f, r);
            if (v == 0 || std::abs(v) > 6) {
                ++empty;
                continue;
            }
            if (empty) fen += static_cast<char>('0' + empty);
            empty = 0;
            char ch = kLetters[std::abs(v)];
            fen += v > 0 ? static_cast<char>(ch - 'a' + 'A') : ch;
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (r > 1) fen += '/';
    }
    fen += p.side == 1 ? " w " : " b ";
    std::string castle;
    if (p.ws && At(p, 5, 1) == 6 && At(p, 8, 1) == 2) castle += 'K';
    if (p.wl && At(p, 5, 1) == 6 && At(p, 1, 1) == 2) castle += 'Q';
    if (p.bs && At(p, 5, 8) == -6 && At(p, 8, 8) == -2) castle += 'k';
    if (p.bl && At(p, 5, 8) == -6 && At(p, 1, 8) == -2) castle += 'q';
    fen += castle.empty() ? "-" : castle;
    fen += " - 0 " + std::to_string(std::max(1, fullMove));
    return fen;
}

std::string ChessUci(const ChessMove& m) {
    auto name = [](int sq) {
        return std::string{static_cast<char>('a' + FileOf(sq) - 1),
                           static_cast<char>('0' + RankOf(sq))};
    };
    int to = m.to;
    if (m.castle) to = Sq(m.castle == 4 ? 7 : 3, RankOf(m.from));
    std::string s = name(m.from) + name(to);
    if (m.promo) s += " prnbq"[m.promo == 2 ? 2 : m.promo == 3 ? 3 : m.promo == 4 ? 4 : 5];
    return s;
}

bool ChessFromUci(const ChessPos& p, const std::string& text, ChessMove& m) {
    if (text.size() < 4 || text.size() > 5) return false;
    std::vector<ChessMove> moves;
    ChessLegalMoves(p, moves);
    for (const ChessMove& c : moves) {
        if (ChessUci(c) == text) {
            m = c;
            return true;
        }
        // Castling may also be named as the king taking its own rook.
        if (c.castle && text.size() == 4) {
            auto sq = [](char f, char r) { return Sq(f - 'a' + 1, r - '0'); };
            if (text[0] >= 'a' && text[0] <= 'h' && text[2] >= 'a' && text[2] <= 'h' &&
                sq(text[0], text[1]) == c.from && sq(text[2], text[3]) == c.to) {
                m = c;
                return true;
            }
        }
    }
    return false;
}

// ----- Search -----------------------------------------------------------------------------------
namespace {

constexpr int kValue[7] = {0, 100, 500, 320, 330, 900, 0};
constexpr int kMate = 100000;

struct Searcher {
    std::chrono::steady_clock::time_point deadline;
    const std::atomic<bool>* cancel;
    long nodes = 0;
    bool stopped = false;

    bool TimeUp() {
        if ((++nodes & 1023) == 0)
            if (std::chrono::steady_clock::now() > deadline || cancel->load()) stopped = true;
        return stopped;
    }

    // From white's point of view.
    static int Evaluate(const ChessPos& p) {
        int score = 0, whiteMat = 0, blackMat = 0;
        int wk = -1, bk = -1;
        for (int sq = 0; sq < 64; ++sq) {
            int v = p.c[sq];
            if (v == 0) continue;
            int a = std::abs(v), f = FileOf(sq), r = RankOf(sq);
            int centre = 6 - (std::abs(2 * f - 9) + std::abs(2 * r - 9)) / 2; // 0..6
            int s = v > 0 ? 1 : -1;
            int here = kValue[a];
            if (a == 1) here += 4 * (v > 0 ? r - 2 : 7 - r) + (f >= 3 && f <= 6 ? 4 : 0);
            if (a == 3 || a == 4) here += 3 * centre;
            if (a == 5) here += centre;
            if (a == 6) (v > 0 ? wk : bk) = sq;
            (v > 0 ? whiteMat : blackMat) += kValue[a];
            score += s * here;
        }
        // A lone king is driven to the edge and met by the other king.
        auto drive = [&](int strongKing, int weakKing) {
            if (strongKing < 0 || weakKing < 0) return 0;
            int f = FileOf(weakKing), r = RankOf(weakKing);
            int edge = std::abs(2 * f - 9) + std::abs(2 * r - 9); // 2..14
            int dist = std::abs(f - FileOf(strongKing)) + std::abs(r - RankOf(strongKing));
            return 10 * edge + 4 * (14 - dist);
        };
        if (blackMat == 0 && whiteMat >= 500) score += drive(wk, bk);
        if (whiteMat == 0 && blackMat >= 500) score -= drive(bk, wk);
        return score;
    }

    static int Order(const ChessPos& p, const ChessMove& m) {
        int victim = std::abs(p.c[m.to]);
        if (m.castle) return 0;
        return (victim ? 10 * kValue[victim] - kValue[std::abs(p.c[m.from])] + 10000 : 0) +
               (m.promo ? 9000 : 0);
    }

    void Sort(const ChessPos& p, std::vector<ChessMove>& moves) {
        std::stable_sort(moves.begin(), moves.end(), [&](const ChessMove& a, const ChessMove& b) {
            return Order(p, a) > Order(p, b);
        });
    }

    int Quiesce(const ChessPos& p, int alpha, int beta, int qdepth) {
        int stand = Evaluate(p) * (p.side == 1 ? 1 : -1);
        if (stand >= beta || qdepth > 6) return stand;
        alpha = std::max(alpha, stand);
        std::vector<ChessMove> moves;
        ChessLegalMoves(p, moves);
        Sort(p, moves);
        for (const ChessMove& m : moves) {
            if (!m.castle && p.c[m.to] == 0 && m.promo != 5) continue;
            if (TimeUp()) return alpha;
            int v = -Quiesce(ChessAfter(p, m), -beta, -alpha, qdepth + 1);
            if (v >= beta) return v;
            alpha = std::max(alpha, v);
        }
        return alpha;
    }

    int Search(const ChessPos& p, int depth, int ply, int alpha, int beta) {
        std::vector<ChessMove> moves;
        ChessLegalMoves(p, moves);
        if (moves.empty()) return ChessInCheck(p, p.side == 1) ? -kMate + ply : 0;
        if (depth <= 0) return Quiesce(p, alpha, beta, 0);
        Sort(p, moves);
        int best = -kMate * 2;
        for (const ChessMove& m : moves) {
            if (TimeUp()) return best == -kMate * 2 ? alpha : best;
            int v = -Search(ChessAfter(p, m), depth - 1, ply + 1, -beta, -alpha);
            best = std::max(best, v);
            alpha = std::max(alpha, v);
            if (alpha >= beta) break;
        }
        return best;
    }
};

} // namespace

bool ChessSearch(const ChessPos& p, int ms, int maxDepth, int noise, Random& rnd,
                 const std::atomic<bool>& cancel, ChessMove& best) {
    std::vector<ChessMove> moves;
    ChessLegalMoves(p, moves);
    if (moves.empty()) return false;
    Searcher s;
    s.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    s.cancel = &cancel;
    std::vector<int> bonus(moves.size());
    for (int& b : bonus) b = noise > 0 ? rnd.Below(noise + 1) : 0;
    s.Sort(p, moves);
    best = moves[0];
    for (int depth = 1; depth <= maxDepth; ++depth) {
        int alpha = -kMate * 2;
        ChessMove bestHere = moves[0];
        std::vector<std::pair<int, std::size_t>> scored;
        bool complete = true;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            int v = -s.Search(ChessAfter(p, moves[i]), depth - 1, 1, -kMate * 2, -alpha + noise);
            if (s.stopped) {
                complete = false;
                break;
            }
            v += bonus[i];
            scored.push_back({v, i});
            if (v > alpha) {
                alpha = v;
                bestHere = moves[i];
            }
        }
        if (!complete && depth > 1) break;
        best = bestHere;
        if (!complete) break;
        // The best move of this depth is tried first at the next.
        std::stable_sort(scored.begin(), scored.end(),
                         [](auto& a, auto& b) { return a.first > b.first; });
        std::vector<ChessMove> reordered;
        std::vector<int> rebonus;
        for (auto& sc : scored) {
            reordered.push_back(moves[sc.second]);
            rebonus.push_back(bonus[sc.second]);
        }
        moves.swap(reordered);
        bonus.swap(rebonus);
        if (alpha > kMate - 1000) break; // a mate found
    }
    return true;
}

} // namespace ai
