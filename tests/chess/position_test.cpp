// Chess positions as values: the moves a position allows, what a move leads to and how the game
// ends, against the live game that the board plays.
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "chess/chess_fixture.h"
#include "chess/position.h"

namespace {

using chess::Made;
using chess::Move;
using chess::MoveList;
using chess::Position;

std::vector<Move> Listed(const Position& p) {
    MoveList list;
    chess::LegalMoves(p, list);
    return {list.begin(), list.end()};
}

std::vector<Move> SortedMoves(std::vector<Move> moves) {
    std::sort(moves.begin(), moves.end(),
              [](const Move& a, const Move& b) { return std::memcmp(&a, &b, sizeof a) < 0; });
    return moves;
}

// Every pair of squares the board would make a move of for the side to move, tried one by one
// on copies: castling once, as the king onto its rook; a pawn onto its last rank once per piece.
std::vector<Move> EveryPairTried(const Position& p) {
    std::vector<Move> moves;
    const i32 side = p.sideToMove ? 1 : -1;
    for (i8 sf = 1; sf <= 8; ++sf) {
        for (i8 sr = 1; sr <= 8; ++sr) {
            if (p.At(sf, sr) * side <= 0) continue;
            for (i8 tf = 1; tf <= 8; ++tf) {
                for (i8 tr = 1; tr <= 8; ++tr) {
                    Position q = p;
                    const chess::Report r = chess::TryPair(q, sf, sr, tf, tr);
                    if (!r.ChangedBoard()) continue;
                    const bool castle = r.made == Made::ShortCastle || r.made == Made::LongCastle;
                    if (castle && std::abs(p.At(sf, sr)) != chess::kKing) continue;
                    if (!r.promotionPending) {
                        moves.push_back({sf, sr, tf, tr, 0});
                        continue;
                    }
                    for (i8 piece = 2; piece <= 5; ++piece)
                        moves.push_back({sf, sr, tf, tr, piece});
                }
            }
        }
    }
    return moves;
}

TEST_F(ChessRules, StartPositionIsTheNewGameAndHasTwentyMoves) {
    const Position start = chess::StartPosition();
    const Position live = chess::LivePosition();
    EXPECT_EQ(std::memcmp(&start, &live, sizeof start), 0);
    EXPECT_EQ(Listed(start).size(), 20u);
    const chess::Judgement j = chess::Judge(start);
    EXPECT_EQ(j.checkState, 0);
    EXPECT_FALSE(j.Over());
}

long Perft(const Position& p, int depth) {
    if (depth == 0) return 1;
    MoveList moves;
    chess::LegalMoves(p, moves);
    long nodes = 0;
    for (const Move& m : moves) nodes += Perft(chess::Apply(p, m).position, depth - 1);
    return nodes;
}

// In the first four half-moves this game's rules and standard chess agree (no castling or en
// passant can come up yet), so the well-known counts of positions hold.
TEST_F(ChessRules, PositionsCountedFromTheStartMatchStandardChess) {
    const Position start = chess::StartPosition();
    EXPECT_EQ(Perft(start, 1), 20);
    EXPECT_EQ(Perft(start, 2), 400);
    EXPECT_EQ(Perft(start, 3), 8902);
    EXPECT_EQ(Perft(start, 4), 197281);
}

TEST_F(ChessRules, CastlingIsOneMoveOfTheKingOntoItsRook) {
    Place({"r...k..r", "pppppppp", "........", "........", "........", "........", "PPPPPPPP",
           "R...K..R"},
          1);
    TryMove(0, 0, 0, 0); // the frame's attempt settles the castling flags
    const Position p = chess::LivePosition();
    const std::vector<Move> moves = Listed(p);
    const Move shortCastle{5, 1, 8, 1, 0}, longCastle{5, 1, 1, 1, 0};
    EXPECT_EQ(std::count(moves.begin(), moves.end(), shortCastle), 1);
    EXPECT_EQ(std::count(moves.begin(), moves.end(), longCastle), 1);
    EXPECT_EQ(std::count_if(moves.begin(), moves.end(),
                            [](const Move& m) { return m.toFile == 5 && m.toRank == 1; }),
              0)
        << "never the rook onto its king as well";

    const chess::Applied a = chess::Apply(p, shortCastle);
    EXPECT_EQ(a.report.made, Made::ShortCastle);
    EXPECT_EQ(a.report.record.MoveKind, 4);
    EXPECT_EQ(a.position.At(7, 1), chess::kKing);
    EXPECT_EQ(a.position.At(6, 1), chess::kRook);
    EXPECT_EQ(a.position.whiteKingFile, 7);
    EXPECT_EQ(a.position.rights, chess::kBlackLong | chess::kBlackShort);
    EXPECT_EQ(a.position.sideToMove, 0);
    EXPECT_EQ(a.position.nextMoveIndex, 2);
    EXPECT_EQ(BoardString().substr(63), "R...K..R") << "the live game is left alone";
}

TEST_F(ChessRules, PromotionIsListedOncePerPieceAndAppliedInOneGo) {
    Place({"...k....", "....P...", "........", "........", "........", "........", "........",
           "....K..."},
          1);
    Position p = chess::LivePosition();
    std::vector<Move> pawn;
    for (const Move& m : Listed(p))
        if (m.fromFile == 5 && m.fromRank == 7) pawn.push_back(m);
    ASSERT_EQ(pawn.size(), 4u);
    for (i8 piece = 2; piece <= 5; ++piece) {
        const chess::Applied a = chess::Apply(p, Move{5, 7, 5, 8, piece});
        EXPECT_EQ(a.position.At(5, 8), piece);
        EXPECT_EQ(a.position.promotionPending, 0);
        EXPECT_EQ(a.position.nextMoveIndex, 2);
        EXPECT_EQ(a.position.sideToMove, 0);
        EXPECT_EQ(a.report.record.Reserved[0], piece);
        EXPECT_FALSE(a.report.promotionPending);
    }

    // Without a piece the pawn waits, as on the board; then only the four choices are moves.
    const chess::Applied waiting = chess::Apply(p, Move{5, 7, 5, 8, 0});
    EXPECT_TRUE(waiting.report.promotionPending);
    EXPECT_EQ(waiting.position.promotionPending, 1);
    const std::vector<Move> choices = Listed(waiting.position);
    ASSERT_EQ(choices.size(), 4u);
    for (const Move& m : choices) EXPECT_EQ(m.fromFile + m.toFile, 0);
    EXPECT_FALSE(chess::Judge(waiting.position).Over())
        << "an unfinished half-move decides nothing";
    const chess::Applied knight = chess::Apply(waiting.position, Move{0, 0, 0, 0, chess::kKnight});
    EXPECT_EQ(knight.report.made, Made::Promoted);
    EXPECT_EQ(knight.position.At(5, 8), chess::kKnight);
    EXPECT_EQ(knight.position.nextMoveIndex, 2);
}

TEST_F(ChessRules, AFullLogAllowsNoMoveAndIsADraw) {
    Position p = chess::StartPosition();
    p.nextMoveIndex = kMoveLogSize + 1;
    EXPECT_TRUE(Listed(p).empty());
    EXPECT_TRUE(chess::Judge(p).drawn);
    EXPECT_EQ(chess::Apply(p, Move{5, 2, 5, 4, 0}).report.made, Made::Nothing);
}

// Random games played on the board, each position also asked as a value: the listed moves are
// exactly the pairs the board makes, a move's result is what the board shows after it, and the
// verdict is the frame's. Asking never changes the live game.
TEST_F(ChessRules, PositionValuesAgreeWithTheBoardThroughRandomGames) {
    std::mt19937 rng(19);
    int moves = 0, ends = 0;
    for (int game = 0; game < 12; ++game) {
        StartNewGame(1);
        for (int ply = 0; ply < 160; ++ply) {
            const Position p = chess::LivePosition();
            const std::string board = BoardString();
            const std::vector<Move> listed = Listed(p);
            ASSERT_EQ(SortedMoves(listed), SortedMoves(EveryPairTried(p))) << board;
            const chess::Judgement j = chess::Judge(p);
            FrameTests();
            ASSERT_EQ(j.checkState, CheckState) << board;
            ASSERT_EQ(j.whiteMated, WhiteMated == 1) << board;
            ASSERT_EQ(j.blackMated, BlackMated == 1) << board;
            ASSERT_EQ(j.drawn, DrawFlag == 1) << board;
            ASSERT_EQ(BoardString(), board);
            if (j.Over() || listed.empty()) {
                ++ends;
                break;
            }
            const Move m = listed[rng() % listed.size()];
            const chess::Applied a = chess::Apply(p, m);
            const i32 index = NextMoveIndex;
            const chess::Report live = TryMove(m.fromFile, m.fromRank, m.toFile, m.toRank);
            if (m.promotion != 0) CompletePromotion(m.promotion);
            ++moves;
            const Position after = chess::LivePosition();
            ASSERT_EQ(std::memcmp(&after, &a.position, sizeof after), 0) << board;
            ASSERT_EQ(live.made, a.report.made);
            const MoveRecord& rec = MoveLog[index];
            EXPECT_EQ(rec.FromFile * 1000 + rec.FromRank * 100 + rec.ToFile * 10 + rec.ToRank,
                      a.report.record.FromFile * 1000 + a.report.record.FromRank * 100 +
                          a.report.record.ToFile * 10 + a.report.record.ToRank);
            EXPECT_EQ(rec.MoveKind, a.report.record.MoveKind);
            EXPECT_EQ(rec.MovedPiece, a.report.record.MovedPiece);
            EXPECT_EQ(rec.CapturedPiece, a.report.record.CapturedPiece);
            EXPECT_EQ(rec.Reserved[0], a.report.record.Reserved[0]);
        }
    }
    EXPECT_GT(moves, 500);
    EXPECT_GT(ends, 0);
}

} // namespace
