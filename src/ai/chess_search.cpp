/*
 * Lists legal chess moves, turns positions and moves into FEN and UCI text and back, and picks a
 * move with an alpha-beta search. ChessMovesOf feeds every other part. Searcher orders moves with
 * the best captures first, searches to a given depth, and then follows only captures and queen
 * promotions in Quiesce, scoring material and placement from white's side. ChessSearch sorts the
 * root moves and hands them to RootSearch through a callback that searches one move to a given
 * depth. When the searcher's clock or cancel flag sets `stopped`, the callback returns no value.
 * ChessFromUci finds a move by rendering every legal move with ChessUci and comparing the text.
 */
#include "ai/chess_search.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "ai/root_search.h"

namespace ai {

void ChessMovesOf(const chess::Position& p, std::vector<chess::Move>& out) {
    chess::MoveList list;
    chess::LegalMoves(p, list);
    out.assign(list.begin(), list.end());
}

bool ChessKingAttacked(const chess::Position& p, bool sideToMove) {
    // The colour asked for is white when the mover is white and the flag is true, or when the
    // mover is black and the flag is false. For example, black to move with the flag false gives
    // 1, white's king.
    const bool white = (p.sideToMove == 1) == sideToMove;
    return chess::KingAttacked(p, white ? 1 : -1);
}

namespace {

// Castling is stored as the king moving onto its own rook's square, so a king landing on a rook of
// its own colour marks a castling move.
bool IsCastling(const chess::Position& p, const chess::Move& m) {
    const i32 piece = p.At(m.fromFile, m.fromRank), onto = p.At(m.toFile, m.toRank);
    return std::abs(piece) == chess::kKing && onto == (piece > 0 ? chess::kRook : -chess::kRook);
}

} // namespace

std::string ChessFen(const chess::Position& p) {
    // Index 0 is a blank so that kLetters[abs(v)] maps the piece numbers 1..6 straight to p r n b
    // q k.
    static const char kLetters[] = " prnbqk";
    std::string fen;
    for (int r = 8; r >= 1; --r) {
        int empty = 0;
        for (int f = 1; f <= 8; ++f) {
            const i32 v = p.At(f, r);
            // Values outside 1..6 are counted into the run of empty squares rather than written as
            // pieces.
            if (v == 0 || std::abs(v) > 6) {
                ++empty;
                continue;
            }
            if (empty) fen += static_cast<char>('0' + empty);
            empty = 0;
            const char ch = kLetters[std::abs(v)];
            fen += v > 0 ? static_cast<char>(ch - 'a' + 'A') : ch;
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (r > 1) fen += '/';
    }
    fen += p.sideToMove == 1 ? " w " : " b ";
    std::string castle;
    // A castling letter needs the rights bit and also the king and that rook on their home
    // squares.
    const bool whiteHome = p.At(5, 1) == chess::kKing, blackHome = p.At(5, 8) == -chess::kKing;
    if ((p.rights & chess::kWhiteShort) && whiteHome && p.At(8, 1) == chess::kRook) castle += 'K';
    if ((p.rights & chess::kWhiteLong) && whiteHome && p.At(1, 1) == chess::kRook) castle += 'Q';
    if ((p.rights & chess::kBlackShort) && blackHome && p.At(8, 8) == -chess::kRook) castle += 'k';
    if ((p.rights & chess::kBlackLong) && blackHome && p.At(1, 8) == -chess::kRook) castle += 'q';
    fen += castle.empty() ? "-" : castle;
    // The en passant field is always "-" and the halfmove clock is always 0. The move number is
    // (nextMoveIndex+1)/2 with a floor of 1, so index 1 gives 1, and 3 or 4 gives 2.
    fen += " - 0 " + std::to_string(std::max<i32>(1, (p.nextMoveIndex + 1) / 2));
    return fen;
}

std::string ChessUci(const chess::Position& p, const chess::Move& m) {
    auto name = [](int f, int r) {
        return std::string{static_cast<char>('a' + f - 1), static_cast<char>('0' + r)};
    };
    int toFile = m.toFile;
    // UCI names castling by the king's landing square: a rook on the h-file gives file g (7), any
    // other gives file c (3).
    if (IsCastling(p, m)) toFile = m.toFile == 8 ? 7 : 3;
    std::string s = name(m.fromFile, m.fromRank) + name(toFile, m.toRank);
    // Promotion numbers index " prnbq": 2 gives 'r', 3 'n', 4 'b', 5 'q'.
    if (m.promotion) s += " prnbq"[m.promotion];
    return s;
}

bool ChessFromUci(const chess::Position& p, const std::string& text, chess::Move& m) {
    // Text longer than five characters, shorter than four, or given while a promotion choice is
    // pending, never names a move.
    if (text.size() < 4 || text.size() > 5 || p.promotionPending != 0) return false;
    std::vector<chess::Move> moves;
    ChessMovesOf(p, moves);
    for (const chess::Move& c : moves) {
        // Castling may also be named as the king taking its own rook.
        const bool rookNamed = IsCastling(p, c) && text.size() == 4 &&
                               text[0] == 'a' + c.fromFile - 1 && text[1] == '0' + c.fromRank &&
                               text[2] == 'a' + c.toFile - 1 && text[3] == '0' + c.toRank;
        if (ChessUci(p, c) == text || rookNamed) {
            m = c;
            return true;
        }
    }
    return false;
}

// ----- Search -----------------------------------------------------------------------------------
namespace {

// Indexed by piece number. The king is worth 0, so whiteMat and blackMat count only the pieces
// other than the king.
constexpr int kValue[7] = {0, 100, 500, 320, 330, 900, 0};
constexpr int kMate = 100000;

struct Searcher : SearchClock {
    using SearchClock::SearchClock;

    // From white's point of view.
    static int Evaluate(const chess::Position& p) {
        int score = 0, whiteMat = 0, blackMat = 0, wk = -1, bk = -1;
        for (int sq = 0; sq < 64; ++sq) {
            const i32 v = p.cells[sq];
            if (v == 0 || std::abs(v) > 6) continue;
            const int a = std::abs(v), f = FileOf(sq), r = RankOf(sq);
            // Example for e4 (f=5, r=4): |1|+|-1| = 2, halved to 1, so centre is 5.
            const int centre = 6 - (std::abs(2 * f - 9) + std::abs(2 * r - 9)) / 2; // 0..6
            int here = kValue[a];
            // A pawn earns 4 per rank advanced, so a white pawn on rank 5 gets 12. It earns 4 more
            // on files c to f.
            if (a == 1) here += 4 * (v > 0 ? r - 2 : 7 - r) + (f >= 3 && f <= 6 ? 4 : 0);
            if (a == 3 || a == 4) here += 3 * centre;
            if (a == 5) here += centre;
            if (a == 6) (v > 0 ? wk : bk) = sq;
            (v > 0 ? whiteMat : blackMat) += kValue[a];
            score += v > 0 ? here : -here;
        }
        // A lone king is driven to the edge and met by the other king.
        auto drive = [](int strongKing, int weakKing) {
            if (strongKing < 0 || weakKing < 0) return 0;
            const int f = FileOf(weakKing), r = RankOf(weakKing);
            // A weak king in a corner gives 14 and one in the centre gives 2. Closeness of the
            // strong king adds 4 per step under 14.
            const int edge = std::abs(2 * f - 9) + std::abs(2 * r - 9); // 2..14
            const int dist = std::abs(f - FileOf(strongKing)) + std::abs(r - RankOf(strongKing));
            return 10 * edge + 4 * (14 - dist);
        };
        // This applies only when one side has nothing but its king and the other has at least a
        // rook's worth of material.
        if (blackMat == 0 && whiteMat >= 500) score += drive(wk, bk);
        if (whiteMat == 0 && blackMat >= 500) score -= drive(bk, wk);
        return score;
    }

    static bool Takes(const chess::Position& p, const chess::Move& m) {
        const i32 piece = p.At(m.fromFile, m.fromRank), onto = p.At(m.toFile, m.toRank);
        return onto != 0 && (onto > 0) != (piece > 0);
    }

    static int Order(const chess::Position& p, const chess::Move& m) {
        // Examples: a pawn taking a queen gives 10000+9000-100 = 18900, a queen taking a pawn
        // gives 10000+1000-900 = 10100, and a queen promotion alone gives 9000.
        int o = m.promotion == chess::kQueen ? 9000 : 0;
        if (Takes(p, m))
            o += 10000 + 10 * kValue[std::abs(p.At(m.toFile, m.toRank))] -
                 kValue[std::abs(p.At(m.fromFile, m.fromRank))];
        return o;
    }

    void Sort(const chess::Position& p, std::vector<chess::Move>& moves) const {
        // stable_sort keeps the legal-move order among equal scores, so the same list always sorts
        // the same way.
        std::stable_sort(moves.begin(), moves.end(),
                         [&](const auto& a, const auto& b) { return Order(p, a) > Order(p, b); });
    }

    int Quiesce(const chess::Position& p, int alpha, int beta, int qdepth) {
        // The static score is negated for black so that it reads from the mover's side, as negamax
        // needs.
        const int stand = Evaluate(p) * (p.sideToMove == 1 ? 1 : -1);
        // Capture chains deeper than six plies end at the static score.
        if (stand >= beta || qdepth > 6) return stand;
        alpha = std::max(alpha, stand);
        std::vector<chess::Move> moves;
        ChessMovesOf(p, moves);
        Sort(p, moves);
        for (const chess::Move& m : moves) {
            if (!Takes(p, m) && m.promotion != chess::kQueen) continue;
            if (TimeUp()) return alpha;
            const int v = -Quiesce(chess::Apply(p, m).position, -beta, -alpha, qdepth + 1);
            if (v >= beta) return v;
            alpha = std::max(alpha, v);
        }
        return alpha;
    }

    int Search(const chess::Position& p, int depth, int ply, int alpha, int beta) {
        std::vector<chess::Move> moves;
        ChessMovesOf(p, moves);
        // Having no moves means mate when the king is attacked, else stalemate scored 0. Adding
        // ply makes the mating side, after negation, prefer the shorter mate.
        if (moves.empty()) return ChessKingAttacked(p, true) ? -kMate + ply : 0;
        if (depth <= 0) return Quiesce(p, alpha, beta, 0);
        Sort(p, moves);
        // This value lies below any real score. When time runs out before any move has been
        // scored, alpha is returned instead.
        int best = -kMate * 2;
        for (const chess::Move& m : moves) {
            if (TimeUp()) return best == -kMate * 2 ? alpha : best;
            const int v = -Search(chess::Apply(p, m).position, depth - 1, ply + 1, -beta, -alpha);
            best = std::max(best, v);
            alpha = std::max(alpha, v);
            if (alpha >= beta) break;
        }
        return best;
    }
};

} // namespace

bool ChessSearch(const chess::Position& p, int ms, int maxDepth, int noise, Random& rnd,
                 const std::atomic<bool>& cancel, chess::Move& best) {
    std::vector<chess::Move> moves;
    ChessMovesOf(p, moves);
    if (moves.empty()) return false;
    Searcher s(ms, cancel);
    s.Sort(p, moves);
    // Moves within `noise` of the best so far still count: chance may lift them.
    const std::size_t chosen = RootSearch(
        moves.size(), maxDepth, noise, rnd, -kMate * 2,
        [&](std::size_t i, int depth, int alpha) -> std::optional<int> {
            // Using -alpha+noise as the child's beta lowers this move's bound by `noise`. Moves up
            // to that far below the best so far then get exact scores instead of being cut off.
            const int v = -s.Search(chess::Apply(p, moves[i]).position, depth - 1, 1, -kMate * 2,
                                    -alpha + noise);
            // A search stopped by the clock or by cancel gives no score, so its partial value is
            // never used.
            if (s.stopped) return std::nullopt;
            return v;
        },
        [](int alpha) { return alpha > kMate - 1000; }); // a mate found
    best = moves[chosen];
    return true;
}

} // namespace ai
