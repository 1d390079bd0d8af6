// Draughts rules on small positions: the set-up, which moves are made, the capture scan with its
// chain and removal lists, removals, crowning and the end of the game.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "chess/rules.h"
#include "draughts/rules.h"
#include "draughts/screen.h"
#include "games/new_game.h"
#include "platform/platform.h"
#include "support/board_text.h"

namespace {

using Square = std::pair<int, int>;

// Tests the draughts rules by driving the game's shared globals directly and reading them back.
// Each test starts from a reset, freshly started draughts game. It then lays out a board from
// eight text rows, with the top row as rank 8, and sets the side to move. Choose fills the chosen
// pair as two clicks would and runs the frame's move step. Table-driven suites feed MoveCase and
// ScanCase rows through that same Place-then-Choose order, then check the board string, the move
// log, the chain flag, the turn and the two removal lists.
class DraughtsRules : public ::testing::Test {
  protected:
    // ResetState comes first because the board, log, chat and lists are globals shared by every
    // test. StartNewGame(2) then gives a draughts new-game state for Place to overwrite.
    void SetUp() override {
        ResetState();
        StartNewGame(2);
    }
    // Resetting again keeps this suite's boards and flags from reaching any later test that uses
    // the same globals.
    void TearDown() override { ResetState(); }

    // In the layouts, 'w' and 'b' are men and 'W' is a king. Side 1 moves the 'w' pieces and side
    // 0 the 'b' pieces.
    static void Place(const BoardLines& lines, int side) {
        LayOutBoard(Game::Draughts, lines);
        SideToMove = static_cast<u8>(side);
    }
    // Chooses the move as two clicks would and runs the frame's move step on the pair.
    static void Choose(std::string_view move) {
        // A move such as "c3e5" reads its source from the first two characters, giving (3,3).
        // substr(2) then gives the target "e5", which is (5,5).
        SelectedFile = FileOfSquare(move);
        SelectedRank = RankOfSquare(move);
        TargetFile = FileOfSquare(move.substr(2));
        TargetRank = RankOfSquare(move.substr(2));
        // The returned report is ignored, so every check reads the effects from the globals
        // afterwards.
        MoveChosenDraughtsPair();
    }
    // The string is eight rows joined by '/', top rank first, in the same form as the tables'
    // expected boards.
    static std::string BoardNow() { return BoardLinesString(Game::Draughts); }
    // Slot 0 is skipped and a slot whose File is 0 counts as empty. The result keeps slot order
    // with gaps closed, so {3,3} in slot 1 and {7,7} in slot 2 give {(3,3),(7,7)}.
    static std::vector<Square> Listed(const SquareSlot (&list)[9]) {
        std::vector<Square> squares;
        for (int k = 1; k <= 8; ++k)
            if (list[k].File != 0) squares.emplace_back(list[k].File, list[k].Rank);
        return squares;
    }
    // Scans every cell of Board. In these tests 1 and -1 are men, and 5 and -5 are the kings a 'w'
    // or 'b' becomes on crowning.
    static int Count(i32 value) {
        int n = 0;
        for (i32 c : Board) n += c == value;
        return n;
    }
};

// ----- Set-up -----------------------------------------------------------------------------------

TEST_F(DraughtsRules, SetUpHasTwelveMenOrEightWithTheTwoRowsOption) {
    // When network is 1 the lobby's netTwoRows decides the set-up and the local setting is
    // ignored. The rows {0,1,1} and {1,0,1} show this, giving 8 and 12 men against their local
    // settings.
    const struct {
        u8 localTwoRows, netTwoRows, network;
        int men;
    } cases[] = {
        {0, 0, 0, 12}, {1, 0, 0, 8}, {0, 1, 1, 8}, {1, 0, 1, 12}, // a network game asks the lobby
    };
    // Each case calls ResetState before changing the settings, so a board or flag left by the
    // previous case cannot affect the count.
    for (const auto& c : cases) {
        ResetState();
        Settings.DraughtsTwoRows = c.localTwoRows;
        NetDraughtsTwoRows = c.netTwoRows;
        NetworkGameActive = c.network;
        StartNewGame(2);
        // Labels a failure with the three inputs run together, for example "case 011" for the
        // networked two-row case.
        const std::string where = "case " + std::to_string(c.localTwoRows) +
                                  std::to_string(c.netTwoRows) + std::to_string(c.network);
        EXPECT_EQ(Count(1), c.men) << where;
        EXPECT_EQ(Count(-1), c.men) << where;
        EXPECT_EQ(Count(1) + Count(-1), 2 * c.men) << where; // nothing else on the board
        EXPECT_EQ(SideToMove, 1) << where;
        // Men stand only on squares whose file plus rank is even, as a1 = (1,1) does. In the
        // eight-man set-up ranks 3 and 6 must also be empty, so each side fills just its back two
        // ranks.
        for (int f = 1; f <= 8; ++f)
            for (int r = 1; r <= 8; ++r)
                if (Cell(f, r) != 0 && ((f + r) % 2 != 0 || (c.men == 8 && (r == 3 || r == 6))))
                    ADD_FAILURE() << where << ": a man on " << f << r;
        // Both set-ups put a white man on a1 and a black man on h8.
        EXPECT_EQ(Cell(1, 1), 1) << where;
        EXPECT_EQ(Cell(8, 8), -1) << where;
    }
}

// Seeds a non-empty value into each piece of state a new game must clear, then checks each one is
// back. TrayCovered is the one whose cleared value is 1, not 0.
TEST_F(DraughtsRules, SetUpEmptiesLogChatTrayAndRemovalLists) {
    NextMoveIndex = 7;
    MoveLog[3].MoveKind = 1;
    ChatCount = 3;
    ChatViewEnd = 3;
    ChatLines[1] = "x";
    TrayCovered = 0;
    CaptureChainPending = 1;
    // Slot 8 of the white list and slot 1 of the black list are seeded, so both ends of the
    // removal lists are shown to be emptied.
    WhiteHuffList[8] = {3, 3};
    BlackHuffList[1] = {4, 4};
    WhiteSeconds = 9;
    StartNewGame(2);
    EXPECT_EQ(NextMoveIndex, 1);
    EXPECT_EQ(MoveLog[3].MoveKind, 0);
    EXPECT_EQ(ChatCount, 0);
    EXPECT_EQ(ChatViewEnd, 0);
    EXPECT_TRUE(ChatLines[1].empty());
    EXPECT_EQ(TrayCovered, 1);
    EXPECT_EQ(CaptureChainPending, 0);
    EXPECT_EQ(WhiteHuffList[8].File, 0);
    EXPECT_EQ(BlackHuffList[1].File, 0);
    EXPECT_EQ(WhiteSeconds, 0);
}

// ----- Moves ------------------------------------------------------------------------------------

// Men: c3 with a black man on d4 and another behind it on b2.
constexpr BoardLines kMen = {"........", "........", "........", "........",
                             "...b....", "..w.....", ".b......", "........"};
// A black man below a white man, with the square beyond free.
constexpr BoardLines kBlackBack = {"........", "........", "........", "........",
                                   "........", "..w.....", ".b......", "........"};
// A black man next to a white king.
constexpr BoardLines kManAndKing = {"........", "........", "........", "....b...",
                                    "...W....", "........", "........", "........"};
// A white king on a1 and a black man on d4.
constexpr BoardLines kKingLine = {"........", "........", "........", "........",
                                  "...b....", "........", "........", "W......."};
// The same with its own man on b2 in the way.
constexpr BoardLines kKingBlocked = {"........", "........", "........", "........",
                                     "...b....", "........", ".w......", "W......."};
// Two black men on the king's diagonal with an empty square between them.
constexpr BoardLines kKingTwo = {"........", "........", "........", "....b...",
                                 "........", "..b.....", "........", "W......."};
// An opposing man and then an own man on the king's diagonal.
constexpr BoardLines kKingOwnBeyond = {"........", "........", "........", "....w...",
                                       "........", "..b.....", "........", "W......."};

// One row of the move table. kind is the expected MoveKind (0 for a step, 1 for a capture) and
// captured is the value of the piece taken. Both stay 0 on refused rows, where only the unchanged
// state is checked.
struct MoveCase {
    const char* name;
    const BoardLines* board;
    int side;
    const char* move;
    const char* after; // the board after the move, nullptr when nothing happens
    int kind;
    int captured;
    int chain = 0; // the capturing piece can go on: the turn stays
};

// In each row the move is four characters, source then target. "after" is the board expected after
// it, or nullptr when the pair must be refused.
const MoveCase kMoveCases[] = {
    {"man steps forward", &kMen, 1, "c3b4",
     "......../......../......../......../.w.b..../......../.b....../........", 0, 0},
    {"man captures forward", &kMen, 1, "c3e5",
     "......../......../......../....w.../......../......../.b....../........", 1, -1},
    {"man never captures backwards", &kMen, 1, "c3a1", nullptr, 0, 0},
    {"man never steps backwards", &kMen, 1, "c3d2", nullptr, 0, 0},
    {"man jumps only over a piece", &kMen, 1, "c3a5", nullptr, 0, 0},
    {"man onto an occupied square", &kMen, 1, "c3d4", nullptr, 0, 0},
    {"man goes straight", &kMen, 1, "c3c4", nullptr, 0, 0},
    {"black man steps down", &kMen, 0, "d4e3",
     "......../......../......../......../......../..w.b.../.b....../........", 0, 0},
    {"black man never steps up", &kMen, 0, "d4e5", nullptr, 0, 0},
    {"black man never captures upwards", &kBlackBack, 0, "b2d4", nullptr, 0, 0},
    {"black man captures a king", &kManAndKing, 0, "e5c3",
     "......../......../......../......../......../..b...../......../........", 1, 5},
    {"king captures next to it", &kManAndKing, 1, "d4f6",
     "......../......../.....W../......../......../......../......../........", 1, -1},
    {"king steps back", &kManAndKing, 1, "d4a1",
     "......../......../......../....b.../......../......../......../W.......", 0, 0},
    {"king only along diagonals", &kManAndKing, 1, "d4d6", nullptr, 0, 0},
    {"king captures from afar, landing right beyond", &kKingLine, 1, "a1e5",
     "......../......../......../....W.../......../......../......../........", 1, -1},
    {"king captures from afar, landing further", &kKingLine, 1, "a1h8",
     ".......W/......../......../......../......../......../......../........", 1, -1},
    {"king moves without capturing", &kKingLine, 1, "a1c3",
     "......../......../......../......../...b..../..W...../......../........", 0, 0},
    {"king blocked by its own man", &kKingBlocked, 1, "a1e5", nullptr, 0, 0},
    {"king blocked by its own man, short", &kKingBlocked, 1, "a1c3", nullptr, 0, 0},
    {"king takes the first of two (and may take the second next)", &kKingTwo, 1, "a1d4",
     "......../......../......../....b.../...W..../......../......../........", 1, -1, 1},
    {"king never takes two", &kKingTwo, 1, "a1f6", nullptr, 0, 0},
    {"king never jumps its own beyond", &kKingOwnBeyond, 1, "a1f6", nullptr, 0, 0},
    {"off the board", &kKingLine, 1, "a1i9", nullptr, 0, 0},
};

class DraughtsMoves : public DraughtsRules, public ::testing::WithParamInterface<MoveCase> {};

// A refused move must leave everything as it was. A made move must write record 1, clear the
// selection, pass or keep the turn and play a sound.
TEST_P(DraughtsMoves, MadeOrRefused) {
    const MoveCase& c = GetParam();
    Place(*c.board, c.side);
    const std::string before = BoardNow();
    // The two clocks get different values so the record shows which clock was taken: 11 means
    // white's.
    WhiteSeconds = 11;
    BlackSeconds = 22;
    Choose(c.move);
    // On refusal the board is unchanged, no record is written, the chosen source square stays
    // selected and the side to move is kept.
    if (c.after == nullptr) {
        EXPECT_EQ(BoardNow(), before);
        EXPECT_EQ(NextMoveIndex, 1);
        EXPECT_EQ(SelectedFile, FileOfSquare(c.move)) << "the chosen pair stays";
        EXPECT_EQ(SideToMove, c.side);
        return;
    }
    EXPECT_EQ(BoardNow(), c.after);
    // ASSERT rather than EXPECT, because MoveLog[1] is read next and would be stale if no move was
    // made.
    ASSERT_EQ(NextMoveIndex, 2);
    const MoveRecord& r = MoveLog[1];
    EXPECT_EQ(r.FromFile, FileOfSquare(c.move));
    EXPECT_EQ(r.FromRank, RankOfSquare(c.move));
    // c.move + 2 is pointer arithmetic on the C string, so "c3e5" + 2 is "e5", the target square.
    EXPECT_EQ(r.ToFile, FileOfSquare(c.move + 2));
    EXPECT_EQ(r.ToRank, RankOfSquare(c.move + 2));
    EXPECT_EQ(r.MoveKind, c.kind);
    EXPECT_EQ(r.CapturedPiece, c.captured);
    // Finds the moved piece in the saved board string. Each row is 8 characters plus '/', so the
    // index is (8 - rank) * 9 + file - 1. For c3 that is 5 * 9 + 2 = 47, the 'w' in the sixth row.
    EXPECT_EQ(
        r.MovedPiece,
        CellOf(Game::Draughts, before[(8 - RankOfSquare(c.move)) * 9 + FileOfSquare(c.move) - 1]));
    EXPECT_EQ(r.MoverSeconds, 11) << "record 1 takes white's clock";
    // A made move clears all four coordinates of the chosen pair, so their sum must be 0.
    EXPECT_EQ(SelectedFile + SelectedRank + TargetFile + TargetRank, 0);
    EXPECT_EQ(CaptureChainPending, c.chain);
    // The turn stays with the mover only while its capture chain can go on.
    EXPECT_EQ(SideToMove, c.chain ? c.side : 1 - c.side);
    // The platform's wave log must name the "Polozit" sound after any made move.
    EXPECT_NE(plat::WaveLog().find("Polozit"), std::string::npos);
}

// gtest test names allow only letters, digits and '_'. Every other character becomes '_', so "man
// steps forward" runs as "man_steps_forward".
INSTANTIATE_TEST_SUITE_P(Table, DraughtsMoves, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// ----- The capture scan: chains, the turn and the removal lists ----------------------------------

// A white capture after which the man can capture again over d6.
constexpr BoardLines kWhiteChain = {"........", "........", "...b....", "........",
                                    "...b....", "..w.....", "........", "........"};
// The same without d6: the capture ends the turn.
constexpr BoardLines kWhiteSingle = {"........", "........", "........", "........",
                                     "...b....", "..w.....", "........", "........"};
// f6 takes g7 into h8; as a king on h8 it could take e5 next, as a man it cannot.
constexpr BoardLines kIntoLastRank = {"........", "......b.", ".....w..", "....b...",
                                      "........", "........", "........", "........"};
// c3 could take d4; white plays g3-h4 instead, or b2-... into a threat.
constexpr BoardLines kMissed = {"........", "........", "........", "........",
                                "...b....", "..w...w.", "........", "........"};
// b2-c3 lands next to d4, where black could capture. The scan must still list nothing, because
// white had no capture before the move.
constexpr BoardLines kStepIntoThreat = {"........", "........", "........", "........",
                                        "...b....", "........", ".w......", "........"};
// Black c5 takes b4 into a3 and could go on over b2; h6 could take g5 (later in the visiting
// order than a3).
constexpr BoardLines kBlackChainLaterPiece = {"........", "........", ".......b", "..b...w.",
                                              ".w......", "........", ".w......", "........"};
// Black f5 takes g4 into h3 and could go on over g2; a6 could take b5 (earlier than h3).
constexpr BoardLines kBlackChainEarlierPiece = {"........", "........", "b.......", ".w...b..",
                                                "......w.", "........", "......w.", "........"};

// chain and sideAfter are the expected CaptureChainPending and SideToMove. The two lists are the
// expected removal-list squares in slot order, as Listed returns them.
struct ScanCase {
    const char* name;
    const BoardLines* board;
    int side;
    const char* move;
    int chain, sideAfter;
    std::vector<Square> whiteList, blackList;
    const char* after; // nullptr: not checked
};

// The two black-chain rows differ only in whether the other black capturer is visited before or
// after the chain's landing square. That changes which side is left to move.
const ScanCase kScanCases[] = {
    {"white capture that can go on", &kWhiteChain, 1, "c3e5", 1, 1, {{5, 5}}, {}, nullptr},
    {"white capture that ends", &kWhiteSingle, 1, "c3e5", 0, 0, {}, {}, nullptr},
    {"man into the last rank is crowned after the scan",
     &kIntoLastRank,
     1,
     "f6h8",
     0,
     0,
     {},
     {},
     ".......W/......../......../....b.../......../......../......../........"},
    {"plain move: the man that could capture is listed",
     &kMissed,
     1,
     "g3h4",
     0,
     0,
     {{3, 3}},
     {},
     nullptr},
    {"plain move into a threat is no fault", &kStepIntoThreat, 1, "b2c3", 0, 0, {}, {}, nullptr},
    {"black chain with a later black capturer leaves white named",
     &kBlackChainLaterPiece,
     0,
     "c5a3",
     1,
     1,
     {},
     {{1, 3}, {8, 6}},
     nullptr},
    {"black chain with an earlier black capturer leaves black named",
     &kBlackChainEarlierPiece,
     0,
     "f5h3",
     1,
     0,
     {},
     {{1, 6}, {8, 3}},
     nullptr},
};

class DraughtsScan : public DraughtsRules, public ::testing::WithParamInterface<ScanCase> {};

// All expectations are taken straight after the single Choose, before any further frame runs.
TEST_P(DraughtsScan, ChainTurnAndLists) {
    const ScanCase& c = GetParam();
    Place(*c.board, c.side);
    Choose(c.move);
    // Without a made move the chain, turn and list checks would only compare the placed position.
    ASSERT_EQ(NextMoveIndex, 2) << "the move was not made";
    EXPECT_EQ(CaptureChainPending, c.chain);
    EXPECT_EQ(SideToMove, c.sideAfter);
    EXPECT_EQ(Listed(WhiteHuffList), c.whiteList);
    EXPECT_EQ(Listed(BlackHuffList), c.blackList);
    if (c.after) {
        EXPECT_EQ(BoardNow(), c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DraughtsScan, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The first capture leaves the chain pending with black still to move. The second is logged as
// record 2, charged to black's clock, and ends on rank 1, where the black man is crowned -5.
TEST_F(DraughtsRules, AChainGoesOnWithTheSameMoverAndEndsWhereItCannot) {
    Place(kBlackChainEarlierPiece, 0);
    Choose("f5h3");
    ASSERT_EQ(CaptureChainPending, 1);
    ASSERT_EQ(SideToMove, 0);
    Choose("h3f1"); // the second capture, into the last rank
    EXPECT_EQ(NextMoveIndex, 3);
    EXPECT_EQ(MoveLog[2].MoveKind, 1);
    EXPECT_EQ(MoveLog[2].MoverSeconds, BlackSeconds);
    EXPECT_EQ(CaptureChainPending, 0);
    EXPECT_EQ(SideToMove, 1);
    EXPECT_EQ(Cell(6, 1), -5);
}

// SideToMove is still 1 while white's chain is pending, yet the black pair d6-c5 is made. Making
// it ends the chain and logs record 2.
TEST_F(DraughtsRules, DuringAChainTheOtherSideMayMoveInstead) {
    Place(kWhiteChain, 1);
    Choose("c3e5");
    ASSERT_EQ(CaptureChainPending, 1);
    ASSERT_EQ(SideToMove, 1);
    Choose("d6c5"); // black answers with a plain move instead of waiting for the chain
    EXPECT_EQ(NextMoveIndex, 3);
    EXPECT_EQ(CaptureChainPending, 0);
    EXPECT_EQ(SideToMove, 1); // black moved, so the turn passes to white
}

// The scan after g3-h4 writes only slot 1, which becomes (3,3). The seeded slot 2 survives because
// slots past the last one written are left untouched.
TEST_F(DraughtsRules, ScanKeepsEarlierSlotsBeyondTheLastOneWritten) {
    Place(kMissed, 1);
    WhiteHuffList[2] = {7, 7};
    Choose("g3h4");
    EXPECT_EQ(Listed(WhiteHuffList), (std::vector<Square>{{3, 3}, {7, 7}}));
}

// Eight white men with a capture (a1 a3 a5 d1 d3 e1 e3 e5), and f3 about to take g4 into h5,
// from where it can go on over g6: nine capturers after the move.
TEST_F(DraughtsRules, AFullListKeepsTheFirstEightAndAlwaysTheChainPiece) {
    // The board is cleared and filled by coordinates instead of Place, because nine white
    // capturers are easier to give as a list.
    for (auto& c : Board) c = 0;
    // (6,3) is f3, the man about to capture. The other eight each have a black man to jump.
    const Square white[] = {{1, 1}, {1, 3}, {1, 5}, {4, 1}, {4, 3}, {5, 1}, {5, 3}, {5, 5}, {6, 3}};
    const Square black[] = {{2, 2}, {2, 4}, {2, 6}, {3, 2}, {3, 4},
                            {6, 2}, {6, 4}, {6, 6}, {7, 4}, {7, 6}};
    for (auto [f, r] : white) SetCell(f, r, 1);
    for (auto [f, r] : black) SetCell(f, r, -1);
    SideToMove = 1;
    Choose("f3h5");
    ASSERT_EQ(NextMoveIndex, 2);
    EXPECT_EQ(CaptureChainPending, 1);
    // The first seven capturers, in file-then-rank order, fill slots 1 to 7. Slot 8 goes to the
    // chain piece on h5, so e5 is the one that drops out.
    const std::vector<Square> expected = {{1, 1}, {1, 3}, {1, 5}, {4, 1},
                                          {4, 3}, {5, 1}, {5, 3}, {8, 5}};
    EXPECT_EQ(Listed(WhiteHuffList), expected);
    EXPECT_EQ(WhiteHuffList[0].File, 0) << "slot 0 is never written";
}

// White d8 and black g1 already stand on their last ranks.
TEST_F(DraughtsRules, CrowningHappensOnEveryCallEvenWithoutAMove) {
    Place({"...w....", "........", "........", "........", "........", "........", "........",
           "......b."},
          1);
    // An all-zero call makes no move, yet it still crowns both men and writes no record.
    ExecuteDraughtsMove(0, 0, 0, 0);
    EXPECT_EQ(Cell(4, 8), 5);
    EXPECT_EQ(Cell(7, 1), -5);
    EXPECT_EQ(NextMoveIndex, 1);
}

// With NextMoveIndex past the log size there is no record left to write, so the pair is refused.
// Setting it to exactly the log size then shows the last record can still be used.
TEST_F(DraughtsRules, NoMoveIntoAFullLog) {
    Place(kMen, 1);
    NextMoveIndex = kMoveLogSize + 1;
    const std::string before = BoardNow();
    Choose("c3b4");
    EXPECT_EQ(BoardNow(), before);
    EXPECT_EQ(NextMoveIndex, kMoveLogSize + 1);
    EXPECT_TRUE(DraughtsGameResult().drawn) << "a game that cannot go on is drawn";
    NextMoveIndex = kMoveLogSize;
    Choose("c3b4");
    EXPECT_EQ(NextMoveIndex, kMoveLogSize + 1) << "record 500 is still written";
}

// ----- Removal ----------------------------------------------------------------------------------

TEST_F(DraughtsRules, RemovalLogsKindSixAndKeepsTheTurn) {
    // White is to move and removes the black man on d4.
    Place(kMen, 1);
    NextMoveIndex = 4;
    // The record goes in at index 4 with kind 6 and the captured value -1. The from, to and moved
    // fields are expected to total 0, and the turn stays with white.
    EXPECT_TRUE(RemovePiece(4, 4).removed);
    EXPECT_EQ(Cell(4, 4), 0);
    EXPECT_EQ(NextMoveIndex, 5);
    EXPECT_EQ(MoveLog[4].MoveKind, 6);
    EXPECT_EQ(MoveLog[4].CapturedPiece, -1);
    EXPECT_EQ(MoveLog[4].FromFile + MoveLog[4].ToFile + MoveLog[4].MovedPiece, 0);
    EXPECT_EQ(SideToMove, 1);

    // Failed removals change nothing: an empty square leaves the index at 5, and a full log leaves
    // c3's man in place.
    EXPECT_FALSE(RemovePiece(4, 4).removed) << "an empty square";
    EXPECT_EQ(NextMoveIndex, 5);
    NextMoveIndex = kMoveLogSize + 1;
    EXPECT_FALSE(RemovePiece(3, 3).removed) << "a full log";
    EXPECT_EQ(Cell(3, 3), 1);
}

// ----- End of the game and movability -----------------------------------------------------------

TEST_F(DraughtsRules, GameResult) {
    // Each row gives a layout, the side to move and the three expected result flags.
    const struct {
        const char* name;
        BoardLines board;
        int side;
        bool whiteGone, blackGone, drawn;
    } cases[] = {
        {"only white left",
         {"........", "........", "........", "........", "...w....", "........", "........",
          "........"},
         0,
         false,
         true,
         false},
        {"only black left",
         {"........", "........", "........", "........", "...b....", "........", "........",
          "........"},
         1,
         true,
         false,
         false},
        {"white stuck, white to move",
         {"........", "........", "........", "........", ".....b..", "......b.", ".......w",
          "........"},
         1,
         false,
         false,
         true},
        {"white stuck, black to move",
         {"........", "........", "........", "........", ".....b..", "......b.", ".......w",
          "........"},
         0,
         false,
         false,
         false},
        {"king cornered by two",
         {"........", "........", "........", "........", "........", "..b.....", ".b......",
          "W......."},
         1,
         false,
         false,
         true},
        {"king can jump out",
         {"........", "........", "........", "........", "........", "........", ".b......",
          "W......."},
         1,
         false,
         false,
         false},
        {"man on the last rank cannot move",
         {"w.......", "........", "........", "........", "........", "........", "........",
          "b......."},
         1,
         false,
         false,
         true},
    };
    // A side that cannot move is drawn only when it is the side to move, as the two "white stuck"
    // rows show. A man on its last rank can neither step nor jump, so that row is drawn with white
    // to move.
    for (const auto& c : cases) {
        Place(c.board, c.side);
        const DraughtsResult r = DraughtsGameResult();
        EXPECT_EQ(r.whiteGone, c.whiteGone) << c.name;
        EXPECT_EQ(r.blackGone, c.blackGone) << c.name;
        EXPECT_EQ(r.drawn, c.drawn) << c.name;
    }
}

// Taking d4 leaves black with no pieces, so the result is a win at once, not a stalemate check.
TEST_F(DraughtsRules, CapturingTheLastPieceWinsAtOnce) {
    Place(kWhiteSingle, 1);
    Choose("c3e5");
    const DraughtsResult r = DraughtsGameResult();
    EXPECT_TRUE(r.blackGone);
    EXPECT_FALSE(r.drawn) << "black, to move, has no piece: no draw test";
}

// DraughtsPieceCanMove is asked about a black piece while white is to move, so it does not depend
// on SideToMove. DraughtsPieceHasCapture is true only for b2, which can jump c3 into d4.
TEST_F(DraughtsRules, PieceCanMove) {
    // h2 blocked by g3 and can't jump (f4 taken); b2 can jump a black man; e1 king free.
    Place({"........", "........", "........", "........", ".....b..", "..b...b.", ".w.....w",
           "....W..."},
          1);
    EXPECT_FALSE(DraughtsPieceCanMove(8, 2));
    EXPECT_TRUE(DraughtsPieceCanMove(2, 2));
    EXPECT_TRUE(DraughtsPieceCanMove(5, 1));
    EXPECT_FALSE(DraughtsPieceCanMove(4, 4)) << "an empty square";
    EXPECT_TRUE(DraughtsPieceCanMove(6, 4)) << "black f4 steps down to e3";
    EXPECT_TRUE(DraughtsPieceHasCapture(2, 2));
    EXPECT_FALSE(DraughtsPieceHasCapture(8, 2));
}

} // namespace
