// The computer searches over its own copy of each game's rules, on position values; every move
// it plays is still made by the game's rules through clicks. These tests hold the two together:
// along random games, in every position, the pairs of squares the game's move routine accepts
// for the side to move are exactly the computer's moves, and each of them leaves the same board
// (and, in draughts, the same chain state and removal list).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "ai/chess_search.h"
#include "ai/draughts_search.h"
#include "ai/wolf_table.h"
#include "chess/rules.h"
#include "draughts/rules.h"
#include "shell/state.h"
#include "table/board.h"
#include "wolfsheep/rules.h"

namespace {

using Pairs = std::set<std::pair<int, int>>;

// The state a move routine reads and writes, cleared without the cost of a whole new game
// (which also empties the 30000 chat lines).
void ClearMoveState() {
    for (auto& r : MoveLog) r = MoveRecord{};
    NextMoveIndex = 1;
    PromotionPending = 0;
    CaptureChainPending = 0;
    DrawFlag = 0;
    EditMode = 0;
    SelectedFile = SelectedRank = TargetFile = TargetRank = 0;
    for (auto& slot : WhiteHuffList) slot = SquareSlot{};
    for (auto& slot : BlackHuffList) slot = SquareSlot{};
}

void LoadChess(const ai::ChessPos& p) {
    ClearMoveState();
    for (int i = 0; i < 64; ++i) {
        Board[i] = p.c[i];
        if (p.c[i] == 6) WhiteKingFile = ai::FileOf(i), WhiteKingRank = ai::RankOf(i);
        if (p.c[i] == -6) BlackKingFile = ai::FileOf(i), BlackKingRank = ai::RankOf(i);
    }
    WhiteLongCastle = p.wl;
    WhiteShortCastle = p.ws;
    BlackLongCastle = p.bl;
    BlackShortCastle = p.bs;
    SideToMove = static_cast<u8>(p.side);
}

ai::ChessPos ChessStart() {
    ai::ChessPos p;
    static const int kBack[8] = {2, 3, 4, 5, 6, 4, 3, 2};
    for (int f = 1; f <= 8; ++f) {
        p.c[ai::Sq(f, 1)] = static_cast<std::int8_t>(kBack[f - 1]);
        p.c[ai::Sq(f, 2)] = 1;
        p.c[ai::Sq(f, 7)] = -1;
        p.c[ai::Sq(f, 8)] = static_cast<std::int8_t>(-kBack[f - 1]);
    }
    p.wl = p.ws = p.bl = p.bs = true;
    return p;
}

void CheckChessPosition(const ai::ChessPos& p) {
    WhiteKingFile = WhiteKingRank = BlackKingFile = BlackKingRank = 0;
    std::vector<ai::ChessMove> moves;
    ai::ChessLegalMoves(p, moves);
    Pairs mine, game;
    for (const auto& m : moves) mine.insert({m.from, m.to});
    const int s = p.side == 1 ? 1 : -1;
    for (int from = 0; from < 64; ++from) {
        if (p.c[from] * s <= 0) continue;
        for (int to = 0; to < 64; ++to) {
            if (to == from) continue;
            // A castling chosen rook first is the same castling as king first.
            if (std::abs(p.c[from]) == 2 && p.c[to] == 6 * s) continue;
            LoadChess(p);
            TryMove(ai::FileOf(from), ai::RankOf(from), ai::FileOf(to), ai::RankOf(to));
            if (NextMoveIndex != 1 || PromotionPending != 0) game.insert({from, to});
        }
    }
    EXPECT_EQ(mine, game);
    for (const auto& m : moves) {
        LoadChess(p);
        TryMove(ai::FileOf(m.from), ai::RankOf(m.from), ai::FileOf(m.to), ai::RankOf(m.to));
        if (m.promo) CompletePromotion(m.promo);
        const ai::ChessPos q = ai::ChessAfter(p, m);
        EXPECT_TRUE(std::equal(q.c, q.c + 64, Board)) << ai::ChessUci(m);
        EXPECT_EQ(q.side, SideToMove);
        EXPECT_EQ(q.ws, WhiteShortCastle == 1);
        EXPECT_EQ(q.bl, BlackLongCastle == 1);
    }
}

TEST(RulesAgree, ChessAlongRandomGames) {
    ai::Random rnd(5);
    for (int game = 0; game < 3; ++game) {
        ai::ChessPos p = ChessStart();
        for (int ply = 0; ply < 40; ++ply) {
            CheckChessPosition(p);
            if (HasFailure()) return;
            std::vector<ai::ChessMove> moves;
            ai::ChessLegalMoves(p, moves);
            if (moves.empty()) break;
            p = ai::ChessAfter(p, moves[rnd.Below(static_cast<int>(moves.size()))]);
        }
    }
}

TEST(RulesAgree, ChessCastlingPromotionAndAnAttackedKingNotToMove) {
    ai::ChessPos p;
    // White: king e1, rooks a1 and h1 (both rights), pawn b7; black: king e8 attacked by the
    // rook e5 while white is to move, knight a8 for the pawn to take.
    p.c[ai::Sq(5, 1)] = 6;
    p.c[ai::Sq(1, 1)] = 2;
    p.c[ai::Sq(8, 1)] = 2;
    p.c[ai::Sq(2, 7)] = 1;
    p.c[ai::Sq(5, 5)] = 2;
    p.c[ai::Sq(5, 8)] = -6;
    p.c[ai::Sq(1, 8)] = -3;
    p.c[ai::Sq(4, 4)] = -4; // a black bishop attacking the squares the king castles through
    p.wl = p.ws = true;
    p.side = 1;
    CheckChessPosition(p);
    p.side = 0;
    CheckChessPosition(p);
}

void LoadDraughts(const ai::DraughtsPos& p) {
    ClearMoveState();
    for (int i = 0; i < 64; ++i) Board[i] = p.c[i];
    SideToMove = static_cast<u8>(p.side);
    NextMoveIndex = 1;
}

std::set<int> HuffSquares(const SquareSlot (&list)[9]) {
    std::set<int> s;
    for (int k = 1; k <= 8; ++k)
        if (list[k].File != 0) s.insert(ai::Sq(list[k].File, list[k].Rank));
    return s;
}

void CheckDraughtsPosition(const ai::DraughtsPos& p) {
    std::vector<ai::DraughtsMove> moves;
    ai::DraughtsMoves(p, moves);
    Pairs mine, game;
    for (const auto& m : moves) mine.insert({m.from, m.to});
    const int s = p.side == 1 ? 1 : -1;
    for (int from = 0; from < 64; ++from) {
        if (p.c[from] * s <= 0) continue;
        for (int to = 0; to < 64; ++to) {
            LoadDraughts(p);
            ExecuteDraughtsMove(ai::FileOf(from), ai::RankOf(from), ai::FileOf(to), ai::RankOf(to));
            if (NextMoveIndex != 1) game.insert({from, to});
        }
    }
    EXPECT_EQ(mine, game);
    for (const auto& m : moves) {
        LoadDraughts(p);
        ExecuteDraughtsMove(ai::FileOf(m.from), ai::RankOf(m.from), ai::FileOf(m.to),
                            ai::RankOf(m.to));
        const ai::DraughtsPos q = ai::DraughtsAfter(p, m);
        EXPECT_TRUE(std::equal(q.c, q.c + 64, Board));
        EXPECT_EQ(q.chainSq >= 0, CaptureChainPending == 1);
        std::set<int> listed;
        for (int sq = 0; sq < 64; ++sq)
            if (q.removable >> sq & 1) listed.insert(sq);
        std::set<int> gameList = HuffSquares(s > 0 ? WhiteHuffList : BlackHuffList);
        if (q.chainSq >= 0) {
            gameList.erase(q.chainSq);
            listed.clear(); // the chain goes on; the list counts once it ends
            gameList.clear();
        }
        EXPECT_EQ(listed, gameList);
    }
}

TEST(RulesAgree, DraughtsAlongRandomGames) {
    ai::Random rnd(9);
    for (int game = 0; game < 4; ++game) {
        ai::DraughtsPos p;
        for (int f = 1; f <= 8; ++f)
            for (int r = 1; r <= 8; ++r) {
                if ((f + r) % 2 != 0) continue;
                if (r <= 3) p.c[ai::Sq(f, r)] = 1;
                if (r >= 6) p.c[ai::Sq(f, r)] = -1;
            }
        for (int ply = 0; ply < 80; ++ply) {
            if (p.chainSq < 0) CheckDraughtsPosition(p);
            if (HasFailure()) return;
            p = ai::DraughtsAfterRemovals(p);
            std::vector<ai::DraughtsMove> moves;
            ai::DraughtsMoves(p, moves);
            if (moves.empty() || ai::DraughtsGone(p)) break;
            // Captures first, so that the games reach kings and chains.
            std::vector<ai::DraughtsMove> captures;
            for (const auto& m : moves)
                if (m.captured >= 0) captures.push_back(m);
            const auto& from = captures.empty() ? moves : captures;
            p = ai::DraughtsAfter(p, from[rnd.Below(static_cast<int>(from.size()))]);
        }
    }
}

TEST(RulesAgree, WolfAndSheepMoves) {
    ai::Random rnd(3);
    std::int8_t cell[64] = {};
    for (int f : {1, 3, 5, 7}) cell[ai::Sq(f, 1)] = 1;
    cell[ai::Sq(4, 8)] = -1;
    int side = 0;
    for (int ply = 0; ply < 40; ++ply) {
        std::vector<ai::WolfMove> moves;
        ai::WolfMoves(cell, side, moves);
        Pairs mine, game;
        for (const auto& m : moves) mine.insert({m.from, m.to});
        for (int from = 0; from < 64; ++from) {
            if (cell[from] == 0 || (cell[from] > 0) != (side == 1)) continue;
            for (int to = 0; to < 64; ++to) {
                ClearMoveState();
                for (int i = 0; i < 64; ++i) Board[i] = cell[i];
                SideToMove = static_cast<u8>(side);
                ExecuteWolfMove(ai::FileOf(from), ai::RankOf(from), ai::FileOf(to), ai::RankOf(to));
                if (SideToMove != side) game.insert({from, to});
            }
        }
        EXPECT_EQ(mine, game);
        if (moves.empty()) break;
        const ai::WolfMove m = moves[rnd.Below(static_cast<int>(moves.size()))];
        cell[m.to] = cell[m.from];
        cell[m.from] = 0;
        side = 1 - side;
    }
}

TEST(WolfTable, TheWolvesWinFromTheStartAndTheTableIsSmall) {
    std::int8_t cell[64] = {};
    for (int f : {1, 3, 5, 7}) cell[ai::Sq(f, 1)] = 1;
    cell[ai::Sq(4, 8)] = -1;
    int plies = 0;
    EXPECT_EQ(ai::WolfResult(cell, 0, &plies), 1);
    EXPECT_GT(plies, 10);
    EXPECT_LT(ai::WolfTableFilled(), 2400000u);
    // Two wolves on the sheep's rank or above: the sheep is through, a loss for the wolves.
    std::int8_t through[64] = {};
    for (int f : {1, 3}) through[ai::Sq(f, 5)] = 1;
    for (int f : {6, 8}) through[ai::Sq(f, 6)] = 1;
    through[ai::Sq(4, 4)] = -1;
    EXPECT_EQ(ai::WolfResult(through, 1), 0);
    // Not a wolf-and-sheep position of four wolves and one sheep.
    std::int8_t odd[64] = {};
    odd[ai::Sq(1, 1)] = 1;
    odd[ai::Sq(4, 8)] = -1;
    EXPECT_EQ(ai::WolfResult(odd, 0), -1);
}

} // namespace
