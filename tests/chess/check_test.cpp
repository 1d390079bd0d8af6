// The attack test and the frame's check, mate and draw tests.
#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "chess/chess_fixture.h"
#include "games/new_game.h"

namespace {

// ----- Attack test ---------------------------------------------------------------------------

struct AttackCase {
    // Also the case's printed name and, through CaseName, the suffix of the generated test name.
    const char* name;
    BoardText board;
    // The AttackTest code expected, as the cases bear it: 1 when the last attacker found is white
    // and reaches the black king, 2 when it is black and reaches the white king, 0 for none. When
    // both kings are attacked, the piece on the higher rank is the one reported.
    u8 result;
    const char* checker; // nullptr: the checker square stays as it was
};

// In the first case both the a8 rook and the d6 knight reach e8, and a8 is reported. In the third
// the b3 knight reaches a1 but the a8 rook still comes last, so the code is 1, not 2.
const AttackCase kAttackCases[] = {
    {"later attacker of the black king is reported",
     {"R...k...", "........", "...N....", "........", "........", "........", "........",
      "....K..."},
     1,
     "a8"},
    {"both kings attacked: the black rook on rank 7 comes last",
     {"....k...", "r.......", "...N....", "........", "........", "........", "........",
      "K......."},
     2,
     "a7"},
    {"both kings attacked: the white rook on rank 8 comes last",
     {"R...k...", "........", "........", "........", "........", ".n......", "........",
      "K......."},
     1,
     "a8"},
    {"kings are never attackers",
     {"........", "....k...", "....K...", "........", "........", "........", "........",
      "........"},
     0,
     nullptr},
    {"a pawn attacks diagonally forward only",
     {"........", "....k...", "....P...", "........", "........", "........", "........",
      "K......."},
     0,
     nullptr},
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const AttackCase& c, std::ostream* os) {
    *os << c.name;
}

class AttackTable : public ChessRules, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackTable, ReportsTheLastAttackerFound) {
    const AttackCase& c = GetParam();
    // Eight strings run from rank 8 (first) down to rank 1 (last), so "R...k..." puts a white rook
    // on a8 and the black king on e8; side 1 is white to move.
    Place(c.board, 1);
    // Seeding c3 (file 3, rank 3) lets the cases without an attacker show that AttackTest leaves
    // the checker square untouched.
    CheckerFile = CheckerRank = 3;
    // Both flags start at 1 so the test can show AttackTest clears them to 0 whatever it finds.
    BlackMated = WhiteMated = 1;
    // The board text is taken before the call, along with NextMoveIndex at 1, to show the attack
    // test moves nothing and records no move.
    const std::string board = BoardString();

    EXPECT_EQ(AttackTest(WhiteKingFile, WhiteKingRank, BlackKingFile, BlackKingRank), c.result);
    // With no checker given, the expected square is the seeded c3.
    const std::string checker = c.checker ? c.checker : "c3";
    EXPECT_EQ(CheckerFile, FileOf(checker));
    EXPECT_EQ(CheckerRank, RankOf(checker));
    EXPECT_EQ(BlackMated + WhiteMated, 0);
    EXPECT_EQ(BoardString(), board);
    EXPECT_EQ(NextMoveIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(Attacks, AttackTable, ::testing::ValuesIn(kAttackCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// Black to move, with h8 planted as a stale checker (file 8, rank 8); a king step must clear it to
// 0,0.
TEST_F(ChessRules, KingMoveForgetsTheChecker) {
    Place({"....k...", "........", "........", "........", "........", "........", "........",
           "....K..R"},
          0);
    CheckerFile = CheckerRank = 8;
    Choose("e8d8");
    EXPECT_EQ(CheckerFile + CheckerRank, 0);
    // Encodes file*10+rank: d8 is 4*10+8 = 48, so the king tracker followed the move.
    EXPECT_EQ(BlackKingFile * 10 + BlackKingRank, 48);
}

// ----- Mate and draw -------------------------------------------------------------------------

struct EndCase {
    const char* name;
    BoardText board;
    int side;
    // The same code as AttackTest's result: 1 when the black king is attacked (back-rank mate), 2
    // when the white king is (castling out of check).
    u8 checkState;
    u8 blackMated, whiteMated, draw;
    // Defaults to true; the cases that set it false take away white's short castling, which turns
    // the only escape into mate.
    bool shortCastleRight = true;
};

// In the castling cases the rook on e8 checks e1, the bishop on a6 covers f1, and white's own rook
// and pawns fill d1, d2 and f2. That leaves e1-h1 as the only move the rules accept as a way out.
const EndCase kEndCases[] = {
    {"back-rank mate",
     {"R.....k.", ".....ppp", "........", "........", "........", "........", "........",
      "....K..."},
     0,
     1,
     1,
     0,
     0},
    {"back rank: the rook on a2 takes the checker",
     {"R.....k.", ".....ppp", "........", "........", "........", "........", "r.......",
      "....K..."},
     0,
     1,
     0,
     0,
     0},
    {"back rank: the bishop blocks the line",
     {"R.....k.", ".....ppp", "...b....", "........", "........", "........", "........",
      "....K..."},
     0,
     1,
     0,
     0,
     0},
    {"smothered mate",
     {"......rk", ".....Npp", "........", "........", "........", "........", "........",
      "....K..."},
     0,
     1,
     1,
     0,
     0},
    {"queen guarded by its king",
     {".......k", "......Q.", "......K.", "........", "........", "........", "........",
      "........"},
     0,
     1,
     1,
     0,
     0},
    {"king steps out of check",
     {"....k...", "........", "........", "........", "........", "........", "....R...",
      "....K..."},
     0,
     1,
     0,
     0,
     0},
    {"castling out of check",
     {"....r..k", "........", "b.......", "........", "........", "........", "...P.P.P",
      "...RK..R"},
     1,
     2,
     0,
     0,
     0},
    {"no castling right left: mate",
     {"....r..k", "........", "b.......", "........", "........", "........", "...P.P.P",
      "...RK..R"},
     1,
     2,
     0,
     1,
     0,
     false},
    {"both kings attacked, castling the mover's only escape",
     {"R......k", ".......p", "........", "....r...", "........", "........", "...P.P.n",
      "...RK..R"},
     1,
     1,
     0,
     0,
     0},
    {"both kings attacked, the mover has no escape",
     {"R......k", ".......p", "........", "....r...", "........", "........", "...P.P.n",
      "...RK..R"},
     1,
     1,
     0,
     1,
     0,
     false},
    {"stalemate",
     {".......k", ".....K..", "......Q.", "........", "........", "........", "........",
      "........"},
     0,
     0,
     0,
     0,
     1},
    {"stalemate, but white moves",
     {".......k", ".....K..", "......Q.", "........", "........", "........", "........",
      "........"},
     1,
     0,
     0,
     0,
     0},
    {"no piece has a single step",
     {".......k", "........", "........", "........", ".p......", ".Pp.....", "BRP.....",
      "KB......"},
     1,
     0,
     0,
     0,
     1},
    {"the other side has no step",
     {".......k", "........", "........", "........", ".p......", ".Pp.....", "BRP.....",
      "KB......"},
     0,
     0,
     0,
     0,
     0},
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class EndTable : public ChessRules, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTable, DecidesMateAndDraw) {
    const EndCase& c = GetParam();
    Place(c.board, c.side);
    // Overrides whatever Place set for the short right, so a case can remove castling without
    // changing the board.
    WhiteShortCastle = c.shortCastleRight ? 1 : 0;
    // FrameTests derives CheckState, both mate flags and DrawFlag from the placed position and the
    // side to move.
    FrameTests();
    EXPECT_EQ(CheckState, c.checkState);
    EXPECT_EQ(BlackMated, c.blackMated);
    EXPECT_EQ(WhiteMated, c.whiteMated);
    EXPECT_EQ(DrawFlag, c.draw);
    // A standing position gives the same answer on every frame.
    FrameTests();
    EXPECT_EQ(BlackMated, c.blackMated);
    EXPECT_EQ(WhiteMated, c.whiteMated);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndTable, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// After three plies nothing is decided; d8h4 then mates white, so CheckState is 2 and the checker
// is h4, encoded 8*10+4 = 84.
TEST_F(ChessRules, FoolsMate) {
    Play({"f2f3", "e7e5", "g2g4"});
    FrameTests();
    EXPECT_EQ(CheckState + WhiteMated + BlackMated + DrawFlag, 0);
    Play({"d8h4"});
    FrameTests();
    EXPECT_EQ(CheckState, 2);
    EXPECT_EQ(WhiteMated, 1);
    EXPECT_EQ(CheckerFile * 10 + CheckerRank, 84);
    EXPECT_EQ(DrawFlag, 0);
}

TEST_F(ChessRules, ScholarsMate) {
    Play({"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6"});
    FrameTests();
    EXPECT_EQ(BlackMated, 0);
    Play({"h5f7"});
    FrameTests();
    EXPECT_EQ(CheckState, 1);
    EXPECT_EQ(BlackMated, 1);
    // The queen on f7 is the checker: 6*10+7 = 67.
    EXPECT_EQ(CheckerFile * 10 + CheckerRank, 67);
}

TEST_F(ChessRules, CheckThatCanBeAnsweredIsNotMate) {
    Play({"e2e4", "f7f6", "d1h5"});
    FrameTests();
    EXPECT_EQ(CheckState, 1);
    EXPECT_EQ(BlackMated, 0); // g7-g6 blocks
    Play({"g7g6"});
    FrameTests();
    EXPECT_EQ(CheckState, 0);
}

// The mate flag is recomputed each frame and not latched: it drops when a defender appears and
// returns when it goes.
TEST_F(ChessRules, MateFollowsThePositionFrameByFrame) {
    Place({"R.....k.", ".....ppp", "........", "........", "........", "........", "........",
           "....K..."},
          0);
    FrameTests();
    EXPECT_EQ(BlackMated, 1);
    // -2 is a black rook; it can take the a8 rook that gives check.
    SetCell(1, 2, -2); // a black rook appears on a2 and can take the checker
    FrameTests();
    EXPECT_EQ(BlackMated, 0);
    SetCell(1, 2, 0);
    FrameTests();
    EXPECT_EQ(BlackMated, 1);
}

TEST_F(ChessRules, PendingPromotionDecidesNothingUntilThePieceIsChosen) {
    // With the pawn still on c8 black has no move; with a queen there it is mate.
    Place({"k.......", "..PN....", ".K......", "........", "........", "........", "........",
           "........"},
          1);
    Choose("c7c8");
    ASSERT_EQ(PromotionPending, 1);
    FrameTests();
    EXPECT_EQ(DrawFlag + BlackMated, 0);
    // Piece code 5 is the queen.
    CompletePromotion(5);
    FrameTests();
    EXPECT_EQ(CheckState, 1);
    EXPECT_EQ(BlackMated, 1);
    EXPECT_EQ(DrawFlag, 0);
}

TEST_F(ChessRules, CastlingThatChecksIntoAnAttackEndsTheGame) {
    // The f1 rook checks f8 and the h2 pawn attacks g1; the attacker found last is the pawn.
    Place({"....rkr.", "....p.p.", "........", "........", "........", "........", ".......p",
           "....K..R"},
          1);
    Choose("e1h1");
    // Index 2 shows the castling was recorded as a real move before the frame judges it.
    ASSERT_EQ(NextMoveIndex, 2);
    FrameTests();
    // CheckState comes from the h2 pawn's attack on g1, but the verdict still falls on black,
    // whose king on f8 is checked by the rook and has no move.
    EXPECT_EQ(CheckState, 2);
    EXPECT_EQ(BlackMated, 1);
    EXPECT_EQ(WhiteMated, 0);
    EXPECT_EQ(DrawFlag, 0);
}

// Unlike the mate flags, a draw stays set after the board changes. Only StartNewGame clears it.
TEST_F(ChessRules, DrawStandsUntilTheNextGame) {
    Place({".......k", ".....K..", "......Q.", "........", "........", "........", "........",
           "........"},
          0);
    FrameTests();
    ASSERT_EQ(DrawFlag, 1);
    Place({"....k...", "........", "........", "........", "........", "........", "........",
           "....K..."},
          0);
    FrameTests();
    EXPECT_EQ(DrawFlag, 1);
    StartNewGame(1);
    EXPECT_EQ(DrawFlag, 0);
}

TEST_F(ChessRules, MateOnTheLastRecordIsNotADraw) {
    // Starting three records short, the four plies fill the log exactly, leaving NextMoveIndex one
    // past its last slot. The mate found there must win over a full-log ending.
    NextMoveIndex = kMoveLogSize - 3;
    Play({"f2f3", "e7e5", "g2g4", "d8h4"});
    ASSERT_EQ(NextMoveIndex, kMoveLogSize + 1);
    FrameTests();
    EXPECT_EQ(WhiteMated, 1);
    EXPECT_EQ(DrawFlag, 0);
}

// The mate and draw tests try moves on copies only: nothing of the live game changes.
TEST_F(ChessRules, TestsLeaveTheLiveGameAlone) {
    const BoardText positions[] = {
        {"....r..k", "........", "b.......", "........", "........", "........", "...P.P.P",
         "...RK..R"},
        {"......rk", ".....Npp", "........", "........", "........", "........", "........",
         "....K..."},
        {".......k", ".....K..", "......Q.", "........", "........", "........", "........",
         "........"},
    };
    for (const BoardText& b : positions) {
        Place(b, 1);
        TryMove(0, 0, 0, 0); // the frame's own attempt settles the castling rights
        // Odd values are planted in edit, replay, selection and log state so that any write by
        // FrameTests would show in the comparisons below.
        EditMode = 1;
        ReplayEnd = 99;
        SelectedFile = 5;
        SelectedRank = 1;
        NextMoveIndex = 7;
        MoveLog[7].FromFile = 4;
        const std::string board = BoardString();
        // Copies the whole log, including slot kMoveLogSize, so the memcmp catches a write to any
        // record.
        MoveRecord log[kMoveLogSize + 1];
        std::memcpy(log, MoveLog, sizeof log);
        const int kings[4] = {WhiteKingFile, WhiteKingRank, BlackKingFile, BlackKingRank};
        const int rights[4] = {WhiteLongCastle, WhiteShortCastle, BlackLongCastle,
                               BlackShortCastle};
        const std::string sounds = Sounds();

        FrameTests();
        // Run twice so that a change left behind by the first call would show up in the second.
        FrameTests();

        EXPECT_EQ(BoardString(), board);
        EXPECT_EQ(std::memcmp(log, MoveLog, sizeof log), 0);
        const int kingsAfter[4] = {WhiteKingFile, WhiteKingRank, BlackKingFile, BlackKingRank};
        const int rightsAfter[4] = {WhiteLongCastle, WhiteShortCastle, BlackLongCastle,
                                    BlackShortCastle};
        EXPECT_EQ(std::memcmp(kings, kingsAfter, sizeof kings), 0);
        EXPECT_EQ(std::memcmp(rights, rightsAfter, sizeof rights), 0);
        EXPECT_EQ(NextMoveIndex, 7);
        EXPECT_EQ(SideToMove, 1);
        EXPECT_EQ(ReplayEnd, 99);
        EXPECT_EQ(PromotionPending, 0);
        // 5*10+1 = 51 for the e1 selection; it only adds up if TargetFile and TargetRank are still
        // 0.
        EXPECT_EQ(SelectedFile * 10 + SelectedRank + TargetFile + TargetRank, 51);
        EXPECT_EQ(Sounds(), sounds);
    }
}

} // namespace

// ----- Random games --------------------------------------------------------------------------

// What a move attempt can change, to take a trial move back.
struct Snapshot {
    // Together with the fields below, this covers everything TryMove can write when it makes one
    // move, so Restore can take back a trial move.
    i32 board[64];
    i32 kings[4];
    u8 rights[4];
    i32 next;
    u8 side;
    i8 promotion;
    MoveRecord record;

    static Snapshot Take() {
        Snapshot s;
        std::memcpy(s.board, Board, sizeof Board);
        s.kings[0] = WhiteKingFile, s.kings[1] = WhiteKingRank;
        s.kings[2] = BlackKingFile, s.kings[3] = BlackKingRank;
        s.rights[0] = WhiteLongCastle, s.rights[1] = WhiteShortCastle;
        s.rights[2] = BlackLongCastle, s.rights[3] = BlackShortCastle;
        s.next = NextMoveIndex;
        s.side = SideToMove;
        s.promotion = PromotionPending;
        // Only the slot at the current index is kept: the one log record a made move would fill.
        s.record = MoveLog[NextMoveIndex];
        return s;
    }
    // Puts the record back at the saved index, not at the advanced NextMoveIndex, which is also
    // restored.
    void Restore() const {
        std::memcpy(Board, board, sizeof Board);
        WhiteKingFile = kings[0], WhiteKingRank = kings[1];
        BlackKingFile = kings[2], BlackKingRank = kings[3];
        WhiteLongCastle = rights[0], WhiteShortCastle = rights[1];
        BlackLongCastle = rights[2], BlackShortCastle = rights[3];
        NextMoveIndex = next;
        SideToMove = side;
        PromotionPending = promotion;
        MoveLog[next] = record;
    }
};

// Whether a piece of the other side reaches the king of `side` (+1 white, -1 black).
bool KingAttacked(int side) {
    const i32 kf = side > 0 ? WhiteKingFile : BlackKingFile;
    const i32 kr = side > 0 ? WhiteKingRank : BlackKingRank;
    for (i32 f = 1; f <= 8; ++f) {
        for (i32 r = 1; r <= 8; ++r) {
            const i32 v = Cell(f, r);
            if (v != 0 && (v > 0) != (side > 0) && v != 6 && v != -6 &&
                TryMove(f, r, kf, kr).attack)
                return true;
        }
    }
    return false;
}

// Plays random games through the move attempt alone and checks every frame's verdict against
// an exhaustive try of the side to move: a game ends exactly when no move keeps its king safe.
TEST_F(ChessRules, RandomGamesEndExactlyWhenNoSafeMoveIsLeft) {
    // A fixed seed keeps the 40 games, and any failure, repeatable.
    std::mt19937 rng(20240611);
    int mates = 0, draws = 0, fullLogs = 0;
    for (int game = 0; game < 40; ++game) {
        // Each game starts from the normal start with white to move, so SideToMove 1 maps to side
        // +1.
        StartNewGame(1);
        for (;;) {
            FrameTests();
            // The king trackers must always point at the kings on the board, or KingAttacked would
            // test the wrong squares.
            ASSERT_EQ(Cell(WhiteKingFile, WhiteKingRank), 6);
            ASSERT_EQ(Cell(BlackKingFile, BlackKingRank), -6);
            // Once the log is full, the frame must have ended the game one way or another.
            if (NextMoveIndex > kMoveLogSize) {
                EXPECT_TRUE(DrawFlag || BlackMated || WhiteMated);
                ++fullLogs;
                break;
            }
            const int side = SideToMove ? 1 : -1;
            // Taken before any trial move, since the verdict to check was computed by FrameTests
            // on this position.
            const bool inCheck = KingAttacked(side);
            // Every own piece paired with all 64 targets, including its own square and friendly
            // squares; the move routine alone decides which attempts are accepted.
            std::vector<std::array<int, 4>> tries;
            for (int f = 1; f <= 8; ++f)
                for (int r = 1; r <= 8; ++r)
                    if (Cell(f, r) * side > 0)
                        for (int tf = 1; tf <= 8; ++tf)
                            for (int tr = 1; tr <= 8; ++tr) tries.push_back({f, r, tf, tr});
            // Shuffling makes the first safe move found a random one, which then stands as the
            // game's move.
            std::shuffle(tries.begin(), tries.end(), rng);

            bool made = false;
            for (const auto& t : tries) {
                const Snapshot before = Snapshot::Take();
                TryMove(t[0], t[1], t[2], t[3]);
                // An unchanged side means the attempt was rejected, and the loop moves on without
                // restoring.
                if (SideToMove == before.side) continue;
                if (!KingAttacked(side)) {
                    made = true;
                    break;
                }
                before.Restore(); // castled into an attack: a move, but not a way out
            }
            const u8 mated = side > 0 ? WhiteMated : BlackMated;
            // No safe move among all the tries: in check means the mover is mated; otherwise the
            // frame must have called a draw.
            if (!made) {
                EXPECT_EQ(mated, inCheck ? 1 : 0) << "game " << game << ": " << BoardString();
                EXPECT_EQ(DrawFlag, inCheck ? 0 : 1) << "game " << game << ": " << BoardString();
                (inCheck ? mates : draws)++;
                break;
            }
            // A safe move exists, so the verdict made before it must have been neither mate nor
            // draw.
            ASSERT_EQ(mated + DrawFlag, 0) << "game " << game << " ended with a move left";
            // Completes a pending promotion with a random code from 2 to 5, so that games also
            // contain underpromotions.
            if (PromotionPending) CompletePromotion(2 + static_cast<int>(rng() % 4));
        }
    }
    // Each ending must occur at least once across the 40 games, or the checks above would have
    // gone unexercised.
    EXPECT_GT(mates, 0);
    EXPECT_GT(draws, 0);
    EXPECT_GT(fullLogs, 0);
}
