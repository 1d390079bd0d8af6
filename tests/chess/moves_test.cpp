// Setting up a game, and which moves are made, refused, castled and promoted.
#include <cstring>
#include <utility>

#include "chess/chess_fixture.h"
#include "games/new_game.h"

namespace {

// The ranks run from rank 8 down to rank 1 and upper case is white; the opening test below checks
// that a fresh game lays out exactly this board.
constexpr BoardText kStart = {"rnbqkbnr", "pppppppp", "........", "........",
                              "........", "........", "PPPPPPPP", "RNBQKBNR"};

// Pawns: no straight capture, no en passant, double steps only from the start through empty
// squares.
constexpr BoardText kPawns = {"....k...", "...p....", "........", "...pP...",
                              "....p...", "...NP..p", "..P..P.P", "....K..."};

// Lines: rook, bishop, queen and knight.
constexpr BoardText kLines = {"....k...", "........", "..p.....", "........",
                              "R..Q..pB", "........", "...P....", ".N..K..."};

// Every white piece but the king next to e8 reaches the black king, except the pawn below it.
constexpr BoardText kAtKing = {"R...k..Q", "...PP...", "...N....", ".......B",
                               "........", "........", "........", "....K..."};

// A rook line and a bishop diagonal blocked on the way to the king.
constexpr BoardText kBlockedAtKing = {"Rn..k...", "........", "..p.....", ".B......",
                                      "........", "........", "........", "....K..."};

// Kings: never next to each other, never onto an attacked square.
constexpr BoardText kKings = {"........", "........", "........", "....k...",
                              "........", "....K...", ".......r", "........"};

// The knight on d2 is pinned by the bishop on b4; the rook on e2 by the rook on e7.
constexpr BoardText kPins = {"k.......", "....r...", "........", "........",
                             ".b......", "........", "...NR...", "....K..."};

// Moving the bishop uncovers the rook's check.
constexpr BoardText kDiscovered = {"...k....", "........", "........", "........",
                                   "........", "...B....", "........", "...RK..."};

// One row of the move table: a position, the side to move, a four-character move such as "e2e4"
// (the target square starts at move + 2), and what the attempt must leave behind.
struct MoveCase {
    const char* name;
    const BoardText* board;
    int side; // 1 white moves, 0 black
    const char* move;
    bool made;
    // True when the two chosen squares stay selected after the attempt, false when all four
    // selection fields come back zero. In the rows, plainly illegal moves keep the pair, while
    // moves that would leave the own king attacked, and every made move, drop it.
    bool pairKept; // otherwise dropped
    // The value Choose returns; it is 1 only in rows whose target is the black king's square and
    // whose piece reaches it, and those moves are never made.
    u8 attack;
};

// Each group shares one board. For example, "pawn double step" on kStart plays e2e4: e4 must then
// hold the pawn (value 1), e2 must be empty, NextMoveIndex goes from 1 to 2 and black is to move.
const MoveCase kMoveCases[] = {
    {"pawn single step", &kStart, 1, "e2e3", true, false, 0},
    {"pawn double step", &kStart, 1, "e2e4", true, false, 0},
    {"pawn triple step", &kStart, 1, "e2e5", false, true, 0},
    {"black pawn double step", &kStart, 0, "e7e5", true, false, 0},
    {"knight jumps over the pawns", &kStart, 1, "b1c3", true, false, 0},
    {"knight onto own pawn", &kStart, 1, "b1d2", false, true, 0},
    {"bishop behind its pawn", &kStart, 1, "f1c4", false, true, 0},
    {"rook behind its pawn", &kStart, 1, "a1a3", false, true, 0},
    {"queen behind its pawn", &kStart, 1, "d1d3", false, true, 0},
    {"king onto own pawn", &kStart, 1, "e1e2", false, true, 0},
    {"pawn diagonally onto empty square", &kStart, 1, "e2f3", false, true, 0},

    {"no en passant", &kPawns, 1, "e5d6", false, true, 0},
    {"pawn forward", &kPawns, 1, "e5e6", true, false, 0},
    {"pawn sideways", &kPawns, 1, "e5d5", false, true, 0},
    {"pawn backwards", &kPawns, 1, "e5e4", false, true, 0},
    {"no straight capture", &kPawns, 1, "e3e4", false, true, 0},
    {"double step from rank 3", &kPawns, 1, "e3e5", false, true, 0},
    {"double step from the start", &kPawns, 1, "c2c4", true, false, 0},
    {"double step through a piece", &kPawns, 1, "h2h4", false, true, 0},
    {"pawn onto a piece ahead", &kPawns, 1, "h2h3", false, true, 0},
    {"black double step", &kPawns, 0, "d7d6", true, false, 0},
    {"black double step into own pawn", &kPawns, 0, "d7d5", false, true, 0},
    {"black double step off its start", &kPawns, 0, "d5d3", false, true, 0},
    {"black pawn captures", &kPawns, 0, "e4d3", true, false, 0},
    {"black pawn diagonally onto empty square", &kPawns, 0, "e4f3", false, true, 0},

    {"rook along an open file", &kLines, 1, "a4a8", true, false, 0},
    {"rook along a rank", &kLines, 1, "a4c4", true, false, 0},
    {"rook past its queen", &kLines, 1, "a4e4", false, true, 0},
    {"rook diagonally", &kLines, 1, "a4b5", false, true, 0},
    {"queen captures along a rank", &kLines, 1, "d4g4", true, false, 0},
    {"queen past a piece", &kLines, 1, "d4h4", false, true, 0},
    {"queen diagonally", &kLines, 1, "d4a7", true, false, 0},
    {"queen onto own pawn's line", &kLines, 1, "d4d1", false, true, 0},
    {"queen off its lines", &kLines, 1, "d4c6", false, true, 0},
    {"bishop diagonally", &kLines, 1, "h4d8", true, false, 0},
    {"bishop straight", &kLines, 1, "h4h8", false, true, 0},
    {"knight", &kLines, 1, "b1a3", true, false, 0},
    {"knight onto own pawn on d2", &kLines, 1, "b1d2", false, true, 0},
    {"king step", &kLines, 1, "e1f1", true, false, 0},
    {"king two squares", &kLines, 1, "e1g1", false, true, 0},

    {"rook reaches the king", &kAtKing, 1, "a8e8", false, true, 1},
    {"queen reaches the king", &kAtKing, 1, "h8e8", false, true, 1},
    {"pawn reaches the king diagonally", &kAtKing, 1, "d7e8", false, true, 1},
    {"pawn does not reach the king ahead", &kAtKing, 1, "e7e8", false, true, 0},
    {"knight reaches the king", &kAtKing, 1, "d6e8", false, true, 1},
    {"bishop reaches the king", &kAtKing, 1, "h5e8", false, true, 1},
    {"blocked rook line", &kBlockedAtKing, 1, "a8e8", false, true, 0},
    {"blocked bishop diagonal", &kBlockedAtKing, 1, "b5e8", false, true, 0},

    {"king next to the other king", &kKings, 1, "e3e4", false, true, 0},
    {"king diagonally next to the other king", &kKings, 1, "e3d4", false, true, 0},
    {"king onto an attacked square", &kKings, 1, "e3e2", false, false, 0},
    {"king onto a free square", &kKings, 1, "e3f3", true, false, 0},
    {"black king next to the other king", &kKings, 0, "e5f4", false, true, 0},
    {"black king away", &kKings, 0, "e5e6", true, false, 0},

    {"pinned knight", &kPins, 1, "d2f3", false, false, 0},
    {"pinned rook leaves the line", &kPins, 1, "e2h2", false, false, 0},
    {"pinned rook along the line", &kPins, 1, "e2e5", true, false, 0},
    {"pinned rook takes the pinner", &kPins, 1, "e2e7", true, false, 0},
    {"king steps out of the pin", &kPins, 1, "e1f1", true, false, 0},
    {"move uncovering a check", &kDiscovered, 1, "d3c4", true, false, 0},
};

// Found by argument-dependent lookup in this namespace, so a failing parameter prints as its name
// rather than as the struct's raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

// Gets a fresh game from the fixture's SetUp, then takes one table row as its parameter.
class MoveTable : public ChessRules, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTable, MakesOrRefuses) {
    const MoveCase& c = GetParam();
    Place(*c.board, c.side);
    const std::string before = BoardString();
    // The piece on the from-square before the attempt, so a made move can be checked by finding
    // the same value on the target square.
    const i32 piece = Cell(FileOf(c.move), RankOf(c.move));
    // Snapshot of the effect log; a call that plays nothing leaves it unchanged, so equality
    // afterwards means no sound was played.
    const std::string sounds = Sounds();

    EXPECT_EQ(Choose(c.move), c.attack);

    if (c.made) {
        EXPECT_EQ(Cell(FileOf(c.move + 2), RankOf(c.move + 2)), piece);
        EXPECT_EQ(Cell(FileOf(c.move), RankOf(c.move)), 0);
        // Log records start at 1, so one made half-move moves the index from 1 to 2.
        EXPECT_EQ(NextMoveIndex, 2);
        EXPECT_EQ(SideToMove, c.side ? 0 : 1);
        EXPECT_NE(Sounds(), sounds);
        // A made move ends with the put-down sound.
        EXPECT_TRUE(EndsWith(Sounds(), "Polozit"));
    } else {
        // A refused move leaves board, log index, turn and effect log all as they were.
        EXPECT_EQ(BoardString(), before);
        EXPECT_EQ(NextMoveIndex, 1);
        EXPECT_EQ(SideToMove, c.side);
        EXPECT_EQ(Sounds(), sounds);
    }
    if (c.pairKept) {
        EXPECT_TRUE(PairChosen(c.move));
    } else {
        EXPECT_TRUE(PairDropped());
    }
}

// Test names may only hold letters, digits and '_', so "pawn single step" becomes
// "pawn_single_step"; every row name maps to a distinct test name.
INSTANTIATE_TEST_SUITE_P(Moves, MoveTable, ::testing::ValuesIn(kMoveCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The fixture's SetUp has already started a game; this test dirties every piece of shared state it
// can reach and checks that StartNewGame alone restores each value.
TEST_F(ChessRules, SetUpStartsEveryGameFromScratch) {
    // With index (file - 1) * 8 + (rank - 1), Board[10] is b3, a square that is empty at the
    // start.
    Board[10] = 3;
    DrawFlag = 1;
    PromotionPending = 2;
    CaptureChainPending = 1;
    SideToMove = 0;
    WhiteLongCastle = BlackShortCastle = 0;
    BlackMated = WhiteMated = 1;
    CheckerFile = CheckerRank = 4;
    NextMoveIndex = 40;
    WhiteSeconds = BlackSeconds = 9;
    MoveLog[12].FromFile = 3;
    MouseX = MouseY = 100;
    PointerFile = PointerRank = 3;
    SelectedFile = SelectedRank = TargetFile = TargetRank = 2;
    NotationScroll = NotationSeenIndex = 7;
    ChatLines[1] = "ahoj";
    // Writing index kChatLogSize as well as index 1 checks that the clearing goes beyond the first
    // entries.
    ChatLines[kChatLogSize] = "posledni";
    ChatColours[1] = 255;
    ChatCount = ChatViewEnd = 1;
    TrayCovered = 0;
    NotationUpHover = NotationDownHover = 1;
    LastAnnouncedIndex = 12;
    WhiteHuffList[3] = {2, 2};
    BlackHuffList[8] = {7, 7};
    CheckNoticeState = 5;
    ResultBoxDismissed = LeftViaGameMenu = 1;

    StartNewGame(1);

    EXPECT_EQ(BoardString(), Joined(kStart));
    // Board[0] is a1 and Board[7] is a8, so the array runs up one file before moving to the next.
    EXPECT_EQ(Board[0], 2);  // a1
    EXPECT_EQ(Board[7], -2); // a8
    EXPECT_EQ(Cell(5, 1), 6);
    EXPECT_EQ(Cell(4, 8), -5);
    // File * 10 + rank packs a square, so e1 gives 51 and e8 gives 58.
    EXPECT_EQ(WhiteKingFile * 10 + WhiteKingRank, 51);
    EXPECT_EQ(BlackKingFile * 10 + BlackKingRank, 58);
    // Each of the four rights must come back as 1.
    EXPECT_EQ(WhiteLongCastle + WhiteShortCastle + BlackLongCastle + BlackShortCastle, 4);
    EXPECT_EQ(SideToMove, 1);
    EXPECT_EQ(DrawFlag + PromotionPending + CaptureChainPending + BlackMated + WhiteMated, 0);
    EXPECT_EQ(CheckerFile + CheckerRank, 0);
    EXPECT_EQ(NextMoveIndex, 1);
    EXPECT_EQ(WhiteSeconds + BlackSeconds, 0);
    EXPECT_EQ(MoveLog[12].FromFile, 0);
    EXPECT_EQ(MouseX + MouseY + PointerFile + PointerRank, 0);
    EXPECT_TRUE(PairDropped());
    EXPECT_EQ(NotationScroll + NotationSeenIndex, 0);
    EXPECT_TRUE(ChatLines[1].empty());
    EXPECT_TRUE(ChatLines[kChatLogSize].empty());
    EXPECT_EQ(ChatColours[1], 0);
    EXPECT_EQ(ChatCount + ChatViewEnd, 0);
    // Unlike the other fields, TrayCovered starts a game at 1.
    EXPECT_EQ(TrayCovered, 1);
    EXPECT_EQ(NotationUpHover + NotationDownHover, 0);
    // The reset value here is -1, not 0.
    EXPECT_EQ(LastAnnouncedIndex, -1);
    EXPECT_EQ(WhiteHuffList[3].File + BlackHuffList[8].Rank, 0);
    EXPECT_EQ(CheckNoticeState + ResultBoxDismissed + LeftViaGameMenu, 0);
}

TEST_F(ChessRules, LogRecordsTheHalfMovesWithTheMoversClock) {
    WhiteSeconds = 11;
    BlackSeconds = 22;
    Play({"e2e4", "d7d5"});
    WhiteSeconds = 13;
    Play({"e4d5"});

    const MoveRecord& first = MoveLog[1];
    // The four squares pack as one number: e2e4 gives 5, 2, 5, 4, that is 5254.
    EXPECT_EQ(first.FromFile * 1000 + first.FromRank * 100 + first.ToFile * 10 + first.ToRank,
              5254);
    // A plain move logs kind 0; record 3, the capture e4d5, logs kind 1 with the taken black pawn
    // (-1).
    EXPECT_EQ(first.MoveKind, 0);
    EXPECT_EQ(first.MovedPiece, 1);
    EXPECT_EQ(first.CapturedPiece, 0);
    // Each record takes the clock of the side that moved, read at the moment of the move, so
    // white's later change to 13 lands only in record 3.
    EXPECT_EQ(first.MoverSeconds, 11);
    EXPECT_EQ(MoveLog[2].MovedPiece, -1);
    EXPECT_EQ(MoveLog[2].MoverSeconds, 22);
    EXPECT_EQ(MoveLog[3].MoveKind, 1);
    EXPECT_EQ(MoveLog[3].MovedPiece, 1);
    EXPECT_EQ(MoveLog[3].CapturedPiece, -1);
    EXPECT_EQ(MoveLog[3].MoverSeconds, 13);
    // Plain moves leave the check mark and all reserved bytes at zero; promotion tests below show
    // Reserved[0] holding the chosen piece.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(MoveLog[k].CheckMark, 0);
        EXPECT_EQ(MoveLog[k].Reserved[0] + MoveLog[k].Reserved[1] + MoveLog[k].Reserved[2], 0);
    }
    // The record after the last half-move stays untouched.
    EXPECT_EQ(MoveLog[4].FromFile, 0);
    EXPECT_EQ(NextMoveIndex, 4);
    EXPECT_EQ(SideToMove, 0);
}

// With the panel closed, ReplayEnd follows NextMoveIndex; with EditMode set, a made move advances
// the index but leaves ReplayEnd where it was.
TEST_F(ChessRules, ReplayEndFollowsTheGameOnlyWhileThePanelIsClosed) {
    Play({"e2e4"});
    EXPECT_EQ(ReplayEnd, 2);
    EditMode = 1;
    Play({"e7e5"});
    EXPECT_EQ(ReplayEnd, 2);
    EXPECT_EQ(NextMoveIndex, 3);
}

// ----- Castling ------------------------------------------------------------------------------

constexpr BoardText kCastling = {"r...k..r", "pppppppp", "........", "........",
                                 "........", "........", "PPPPPPPP", "R...K..R"};

// One castling row: the two squares in the order they are chosen, the home rank as letters a to h
// afterwards, the logged MoveKind (4 for short, 5 for long in the table) and the king's file
// afterwards.
struct CastleCase {
    const char* name;
    int side;
    const char* choice; // first chosen square, then the second
    const char* after;  // rank 1 or rank 8 after the castling
    int kind;
    int kingFile;
};

// Each castling appears twice, king first and rook first, with the same result; e1h1 and h1e1 both
// leave "R....RK.", with the king on g1 and the rook on f1.
const CastleCase kCastleCases[] = {
    {"white short king first", 1, "e1h1", "R....RK.", 4, 7},
    {"white short rook first", 1, "h1e1", "R....RK.", 4, 7},
    {"white long king first", 1, "e1a1", "..KR...R", 5, 3},
    {"white long rook first", 1, "a1e1", "..KR...R", 5, 3},
    {"black short king first", 0, "e8h8", "r....rk.", 4, 7},
    {"black short rook first", 0, "h8e8", "r....rk.", 4, 7},
    {"black long king first", 0, "e8a8", "..kr...r", 5, 3},
    {"black long rook first", 0, "a8e8", "..kr...r", 5, 3},
};

void PrintTo(const CastleCase& c, std::ostream* os) {
    *os << c.name;
}

class CastleTable : public ChessRules, public ::testing::WithParamInterface<CastleCase> {};

TEST_P(CastleTable, CastlesInEitherChoosingOrder) {
    const CastleCase& c = GetParam();
    Place(kCastling, c.side);
    WhiteSeconds = 5;
    BlackSeconds = 6;
    Choose(c.choice);

    const int rank = c.side ? 1 : 8;
    std::string row;
    // Rebuilds the home rank from a to h as letters, so it can be compared with the row's expected
    // text.
    for (int f = 1; f <= 8; ++f) row += LetterFromPiece(Cell(f, rank));
    EXPECT_EQ(row, c.after);
    const MoveRecord& rec = MoveLog[1];
    // The record keeps the two squares in the order they were chosen, not the king's landing
    // square.
    EXPECT_EQ(rec.FromFile, FileOf(c.choice));
    EXPECT_EQ(rec.FromRank, RankOf(c.choice));
    EXPECT_EQ(rec.ToFile, FileOf(c.choice + 2));
    EXPECT_EQ(rec.ToRank, RankOf(c.choice + 2));
    EXPECT_EQ(rec.MoveKind, c.kind);
    // A castling logs neither a moved nor a captured piece.
    EXPECT_EQ(rec.MovedPiece, 0);
    EXPECT_EQ(rec.CapturedPiece, 0);
    EXPECT_EQ(rec.MoverSeconds, 5); // record 1 takes white's clock, whoever castles
    EXPECT_EQ(c.side ? WhiteKingFile : BlackKingFile, c.kingFile);
    EXPECT_EQ(c.side ? WhiteKingRank : BlackKingRank, rank);
    EXPECT_EQ(NextMoveIndex, 2);
    EXPECT_EQ(SideToMove, c.side ? 0 : 1);
    EXPECT_TRUE(PairDropped());
    EXPECT_TRUE(EndsWith(Sounds(), "Polozit"));
    // The castled side keeps no right; the other keeps both.
    EXPECT_EQ(WhiteLongCastle + WhiteShortCastle, c.side ? 0 : 2);
    EXPECT_EQ(BlackLongCastle + BlackShortCastle, c.side ? 2 : 0);
}

// Same renaming as the move table, through the fixture's CaseName.
INSTANTIATE_TEST_SUITE_P(Castling, CastleTable, ::testing::ValuesIn(kCastleCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(ChessRules, RightsLostByRookOrKingMovesNeverComeBack) {
    Place(kCastling, 1);
    // The h1 rook and the a8 rook each go out and back, so white loses only the short right and
    // black only the long one.
    Play({"h1g1", "a8b8", "g1h1", "b8a8"});
    EXPECT_EQ(WhiteShortCastle, 0);
    EXPECT_EQ(WhiteLongCastle, 1);
    EXPECT_EQ(BlackLongCastle, 0);
    EXPECT_EQ(BlackShortCastle, 1);

    const std::string board = BoardString();
    const std::string sounds = Sounds();
    // With the right gone, the choice is refused, but unlike an occupied path it drops the pair
    // and plays a sound.
    Choose("e1h1");
    EXPECT_EQ(BoardString(), board); // nothing moves and the turn stays
    // Four half-moves were made, so the index stands at 5.
    EXPECT_EQ(NextMoveIndex, 5);
    EXPECT_EQ(SideToMove, 1);
    EXPECT_TRUE(PairDropped()); // the choice is dropped with the put-down sound
    EXPECT_NE(Sounds(), sounds);
    EXPECT_TRUE(EndsWith(Sounds(), "Polozit"));

    // A king going out and back takes away every right it still had.
    Play({"e1d1", "e8d8", "d1e1", "d8e8"});
    EXPECT_EQ(WhiteLongCastle + WhiteShortCastle + BlackLongCastle + BlackShortCastle, 0);
    // Both attempts are refused and the turn stays white's, so the choice of black's e8h8 is
    // refused as well.
    Choose("a1e1");
    Choose("e8h8");
    EXPECT_EQ(BoardString(), Joined({"r...k..r", "pppppppp", "........", "........", "........",
                                     "........", "PPPPPPPP", "R...K..R"}));
    EXPECT_EQ(NextMoveIndex, 9);
}

TEST_F(ChessRules, CastlingPathOccupiedKeepsTheChoiceAndEndsTheAttempt) {
    // A marker value: with the panel closed, a finished attempt would move ReplayEnd to follow the
    // game, so 77 surviving shows the attempt stopped early.
    ReplayEnd = 77;
    const std::string sounds = Sounds();
    // f1 and g1 are still occupied on the starting board.
    Choose("e1h1");
    EXPECT_EQ(BoardString(), Joined(kStart));
    EXPECT_TRUE(PairChosen("e1h1"));
    EXPECT_EQ(ReplayEnd, 77); // the attempt ended before its closing steps
    EXPECT_EQ(Sounds(), sounds);
    EXPECT_EQ(WhiteShortCastle, 1);
}

TEST_F(ChessRules, KingAndRookAwayFromHomeDoNotCastle) {
    Place(kCastling, 1);
    Play({"e1h1", "a7a6"});
    const std::string board = BoardString();
    // After e1h1 the king stands on g1 and the rook on f1; choosing them again is not taken as
    // castling.
    Choose("g1f1");
    EXPECT_EQ(BoardString(), board);
    EXPECT_EQ(SideToMove, 1);
    EXPECT_TRUE(PairDropped());
}

TEST_F(ChessRules, CastlingIgnoresAttackedSquares) {
    // In check from the e-file rook, across f1 that the bishop attacks.
    Place({"....r..k", "........", "b.......", "........", "........", "........", "...P.P.P",
           "...RK..R"},
          1);
    // The e8 rook checks e1 through the empty e2, and the a6 bishop's diagonal ends on f1, yet the
    // castling is made.
    Choose("h1e1");
    // King (6) on g1 and rook (2) on f1.
    EXPECT_EQ(Cell(7, 1), 6);
    EXPECT_EQ(Cell(6, 1), 2);
    EXPECT_EQ(NextMoveIndex, 2);
}

TEST_F(ChessRules, RefusedKingStepAndCheckTestsKeepTheCastlingRights) {
    Place({"r...k..r", "........", "........", "........", "...r....", "........", "........",
           "R...K..R"},
          1);
    // The refused king step must not cost the castling rights that the later long castling needs.
    Choose("e1d1"); // d1 is attacked by the rook on d4
    EXPECT_TRUE(PairDropped());
    EXPECT_EQ(Cell(5, 1), 6);
    FrameTests();
    // The e4 rook now checks the king down the open e-file.
    Place({"r...k..r", "........", "........", "........", "....r...", "........", "........",
           "R...K..R"},
          1);
    FrameTests(); // white in check from e4: the tests lift the king but take no right away
    EXPECT_EQ(CheckState, 2);
    EXPECT_EQ(WhiteMated, 0);
    EXPECT_EQ(WhiteLongCastle + WhiteShortCastle, 2);
    // The long castling still succeeds after the check tests, putting the king on c1.
    Choose("e1a1");
    EXPECT_EQ(Cell(3, 1), 6);
}

// ----- Promotion -----------------------------------------------------------------------------

TEST_F(ChessRules, PromotionWaitsForTheChosenPiece) {
    // The pawn on e7 has an empty e8 ahead of it.
    Place({"k.......", "....P...", "........", "........", "........", "........", "........",
           "....K..."},
          1);
    WhiteSeconds = 30;
    // The pawn goes to e8 still as a pawn; the turn has already passed to black, but the log index
    // waits for the piece to be chosen.
    Choose("e7e8");
    EXPECT_EQ(PromotionPending, 1);
    EXPECT_EQ(SideToMove, 0);
    EXPECT_EQ(NextMoveIndex, 1);
    EXPECT_EQ(Cell(5, 8), 1);
    // Record 1 is written when the pawn moves, before the choice is made.
    EXPECT_EQ(MoveLog[1].MovedPiece, 1);
    EXPECT_TRUE(PairDropped());

    FrameTests(); // an unfinished half-move is neither mate nor draw
    EXPECT_EQ(DrawFlag + BlackMated, 0);

    // Each of these four choices is ignored, and the promotion stays pending.
    for (i32 wrong : {0, 1, 6, -5}) CompletePromotion(wrong);
    EXPECT_EQ(PromotionPending, 1);
    EXPECT_EQ(Cell(5, 8), 1);

    WhiteSeconds = 34;
    const std::string sounds = Sounds();
    // Completing the promotion places the chosen piece, advances the index and stores the choice
    // in Reserved[0]. It also rewrites the mover's clock with the value at completion (34, not
    // 30), and plays no sound.
    CompletePromotion(5);
    EXPECT_EQ(Cell(5, 8), 5);
    EXPECT_EQ(PromotionPending, 0);
    EXPECT_EQ(NextMoveIndex, 2);
    EXPECT_EQ(MoveLog[1].MoverSeconds, 34);
    EXPECT_EQ(MoveLog[1].Reserved[0], 5);
    EXPECT_EQ(MoveLog[1].MovedPiece, 1);
    EXPECT_EQ(Sounds(), sounds);
}

// Black's pending promotion shows as 2; the capture of the a1 rook is logged as kind 1 with
// captured piece 2.
TEST_F(ChessRules, BlackPromotesByCapturing) {
    Place({"....k...", "........", "........", "........", "........", "........", ".p......",
           "R...K..."},
          0);
    BlackSeconds = 7;
    Choose("b2a1");
    EXPECT_EQ(PromotionPending, 2);
    EXPECT_EQ(MoveLog[1].MoveKind, 1);
    EXPECT_EQ(MoveLog[1].CapturedPiece, 2);
    // The choice is passed as a positive number and placed with black's sign, giving -3 on a1.
    CompletePromotion(3);
    EXPECT_EQ(Cell(1, 1), -3);
    EXPECT_EQ(MoveLog[1].MoverSeconds, 7);
    EXPECT_EQ(MoveLog[1].Reserved[0], 3);
    EXPECT_EQ(NextMoveIndex, 2);
}

TEST_F(ChessRules, PromotionLeavingTheKingAttackedIsRefused) {
    // The e7 pawn stands between the a7 rook and the king on h7, so moving it would expose the
    // king.
    Place({"k.......", "r...P..K", "........", "........", "........", "........", "........",
           "........"},
          1);
    Choose("e7e8");
    EXPECT_EQ(Cell(5, 7), 1);
    EXPECT_EQ(PromotionPending, 0);
    EXPECT_TRUE(PairDropped());
}

// ----- Bounds --------------------------------------------------------------------------------

TEST_F(ChessRules, FullLogTakesNoFurtherMoveAndEndsInADraw) {
    // The log's last slot: a move is still written there, and the index ends one past the end.
    NextMoveIndex = kMoveLogSize;
    BlackSeconds = 3;
    Play({"e2e4"});
    EXPECT_EQ(MoveLog[kMoveLogSize].ToRank, 4);
    EXPECT_EQ(MoveLog[kMoveLogSize].MoverSeconds, 3);
    EXPECT_EQ(NextMoveIndex, kMoveLogSize + 1);
    // A full log makes the frame's rule tests declare a draw.
    FrameTests();
    EXPECT_EQ(DrawFlag, 1);

    const std::string board = BoardString();
    // Past the last slot, any move is refused like an illegal one, with the pair kept.
    Choose("e7e5");
    EXPECT_EQ(BoardString(), board);
    EXPECT_TRUE(PairChosen("e7e5"));
    EXPECT_EQ(NextMoveIndex, kMoveLogSize + 1);
    // Record 0 is never written, since records start at 1.
    const MoveRecord unused{};
    EXPECT_EQ(std::memcmp(&MoveLog[0], &unused, sizeof unused), 0);
}

TEST_F(ChessRules, FullLogTakesNoCastling) {
    Place(kCastling, 1);
    // Castling is refused once the log is full.
    NextMoveIndex = kMoveLogSize + 1;
    Choose("e1h1");
    EXPECT_EQ(BoardString(), Joined(kCastling));
    EXPECT_EQ(NextMoveIndex, kMoveLogSize + 1);
}

TEST_F(ChessRules, SquaresOffTheBoardAreNeverWritten) {
    Place({"....k...", "........", "........", "........", "........", "........", "........",
           "R...K..P"},
          1);
    const std::string board = BoardString();
    // Files and ranks outside 1 to 8, on either side of the board and far beyond it.
    const std::pair<int, int> offBoard[] = {{9, 1}, {-1, 2}, {1, 9}, {1, -3}, {100, 100}};
    for (auto [f, r] : offBoard) {
        TryMove(1, 1, f, r);
        TryMove(8, 1, f, r);
        TryMove(f, r, 2, 2);
        // Compare the step test below: a target of (-1, 0) comes out 1 there for b1 and h1, which
        // each have a free square to step to.
        EXPECT_EQ(StepReach(f, r, -1, 0), 0);
    }
    EXPECT_EQ(AttackTest(9, 9, -4, 0), 0);
    EXPECT_EQ(BoardString(), board);
    EXPECT_EQ(NextMoveIndex, 1);

    // A promotion record pointing off the board completes without writing anywhere.
    const std::string rest = BoardString();
    // A pending promotion whose record's target file is 9.
    PromotionPending = 1;
    MoveLog[1].ToFile = 9;
    MoveLog[1].ToRank = 8;
    CompletePromotion(5);
    EXPECT_EQ(BoardString(), rest);
}

// ----- Single steps --------------------------------------------------------------------------

TEST_F(ChessRules, StepReachAnswersForOneStep) {
    // A white pawn on b5 faces a black pawn on c6; a1 is boxed in by its own a2 pawn and b1
    // knight.
    Place({"....k...", "........", "..p.....", ".P......", "........", "........", "P.......",
           "RN..K..B"},
          1);
    struct {
        const char* from;
        int toFile, toRank;
        u8 expected;
    } const cases[] = {
        {"b5", 2, 6, 1}, {"b5", 3, 6, 1}, {"b5", 1, 6, 0},  {"b5", 2, 7, 0},  {"c6", 3, 5, 1},
        {"c6", 2, 5, 1}, {"c6", 4, 5, 0}, {"a1", -1, 0, 0}, {"b1", -1, 0, 1}, {"b1", 3, 3, 1},
        {"b1", 1, 3, 1}, {"b1", 4, 2, 1}, {"b1", 2, 3, 0},  {"h1", -1, 0, 1}, {"h1", 7, 2, 1},
        {"h1", 8, 2, 0}, {"e1", 4, 1, 1}, {"e8", 5, 7, 1},  {"d4", -1, 0, 0},
    };
    for (const auto& c : cases) {
        // The streamed text names the failing case, because the loop shares one test.
        EXPECT_EQ(StepReach(FileOf(c.from), RankOf(c.from), c.toFile, c.toRank), c.expected)
            << c.from << " to " << c.toFile << "," << c.toRank;
    }
}

} // namespace
