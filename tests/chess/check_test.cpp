// The attack test and the frame's check, mate and draw tests.
#include <cstring>
#include <string>

#include "chess/chess_fixture.h"

namespace {

// ----- Attack test ---------------------------------------------------------------------------

struct AttackCase {
    const char* name;
    BoardText board;
    u8 result;
    const char* checker; // nullptr: the checker square stays as it was
};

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

class AttackTable : public ChessRules, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackTable, ReportsTheLastAttackerFound) {
    const AttackCase& c = GetParam();
    Place(c.board, 1);
    CheckerFile = CheckerRank = 3;
    BlackMated = WhiteMated = 1;
    const std::string board = BoardString();

    EXPECT_EQ(AttackTest(WhiteKingFile, WhiteKingRank, BlackKingFile, BlackKingRank), c.result);
    const std::string checker = c.checker ? c.checker : "c3";
    EXPECT_EQ(CheckerFile, FileOf(checker));
    EXPECT_EQ(CheckerRank, RankOf(checker));
    EXPECT_EQ(BlackMated + WhiteMated, 0);
    EXPECT_EQ(BoardString(), board);
    EXPECT_EQ(NextMoveIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(Attacks, AttackTable, ::testing::ValuesIn(kAttackCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ChessRules, KingMoveForgetsTheChecker) {
    Place({"....k...", "........", "........", "........", "........", "........", "........",
           "....K..R"},
          0);
    CheckerFile = CheckerRank = 8;
    Choose("e8d8");
    EXPECT_EQ(CheckerFile + CheckerRank, 0);
    EXPECT_EQ(BlackKingFile * 10 + BlackKingRank, 48);
}

// ----- Mate and draw -------------------------------------------------------------------------

struct EndCase {
    const char* name;
    BoardText board;
    int side;
    u8 checkState;
    u8 blackMated, whiteMated, draw;
    bool shortCastleRight = true;
};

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

class EndTable : public ChessRules, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTable, DecidesMateAndDraw) {
    const EndCase& c = GetParam();
    Place(c.board, c.side);
    WhiteShortCastle = c.shortCastleRight ? 1 : 0;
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
                         [](const auto& info) { return "case" + std::to_string(info.index); });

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

TEST_F(ChessRules, MateFollowsThePositionFrameByFrame) {
    Place({"R.....k.", ".....ppp", "........", "........", "........", "........", "........",
           "....K..."},
          0);
    FrameTests();
    EXPECT_EQ(BlackMated, 1);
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
    CompletePromotion(5);
    FrameTests();
    EXPECT_EQ(CheckState, 1);
    EXPECT_EQ(BlackMated, 1);
    EXPECT_EQ(DrawFlag, 0);
}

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
    ChessSetUp();
    EXPECT_EQ(DrawFlag, 0);
}

TEST_F(ChessRules, MateOnTheLastRecordIsNotADraw) {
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
        EditMode = 1;
        ReplayEnd = 99;
        SelectedFile = 5;
        SelectedRank = 1;
        NextMoveIndex = 7;
        MoveLog[7].FromFile = 4;
        const std::string board = BoardString();
        MoveRecord log[kMoveLogSize + 1];
        std::memcpy(log, MoveLog, sizeof log);
        const int kings[4] = {WhiteKingFile, WhiteKingRank, BlackKingFile, BlackKingRank};
        const int rights[4] = {WhiteLongCastle, WhiteShortCastle, BlackLongCastle,
                               BlackShortCastle};
        const std::string sounds = Sounds();

        FrameTests();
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
        EXPECT_EQ(SelectedFile * 10 + SelectedRank + TargetFile + TargetRank, 51);
        EXPECT_EQ(Sounds(), sounds);
    }
}

} // namespace
