// The messages of a network game as a receiver handles them: each kind's effect, who may send
// what, bad messages dropped whole, and the late-join messages that rebuild a game.
#include <gtest/gtest.h>

#include <functional>

#include "chess/chess_fixture.h"
#include "draughts/rules.h"
#include "games/new_game.h"
#include "net/net.h"
#include "net/protocol.h"
#include "shell/form.h"
#include "shell/screens.h"
#include "shell/state_json.h"
#include "support/board_text.h"
#include "support/headless_fixture.h"
#include "table/board.h"
#include "table/panels.h"
#include "text/cp1250.h"

namespace {

// The third field is true for the host only, and the names keep their trailing blank. Chat lines
// are checked against this name, with or without the blank.
const NetSender kHost{1, "Hostitel ", true};
const NetSender kSecond{2, "Host ", false};
const NetSender kOnlooker{3, std::string("Divák "_w), false};

// A joined computer in a chess game: player 2 is "Host ".
class Protocol : public HeadlessGame {
  protected:
    // Fresh runs after the headless set-up, so each test starts as the second player of a running
    // chess game.
    void SetUp() override {
        HeadlessGame::SetUp();
        Fresh();
    }
    // Back to the start of a test's game, for the next row of a table.
    static void Fresh() {
        // ResetState must come before StartNewGame, since it would wipe the board that
        // StartNewGame lays out. The globals after it rebuild the joined network game that every
        // row expects.
        ResetState();
        StartNewGame(1);
        ChosenGame = 1;
        SpectatorChat = 1;
        PauseState = 1; // the lobby's default: the players may pause
        PlayMode = 2;
        NetworkGameActive = 1;
        CurrentScreen = "Dorna";
        WhiteName = "Hostitel ";
        BlackName = "Host ";
        LocalPlayerName = "Host ";
    }
    // A message as it arrives in its record.
    static void Receive(const NetSender& from, std::string_view text) {
        auto record = EncodeNetMessage(text);
        DXPlayMessage(from, record.data(), record.size());
    }
    // A snapshot of the whole state, which the tests compare before and after a message to prove
    // it changed nothing.
    static std::string Dump() { return StateJson(); }
};

// Converts UTF-8 literals to cp1250, so they compare byte for byte with the stored chat text.
std::string W(std::string_view utf8) {
    return cp1250::FromUtf8(utf8);
}

// A click on a board square ("e5") through the mouse handlers, as a person makes it.
void ClickBoard(MouseButton button, std::string_view square) {
    // Squares are 52 pixels and ranks grow upwards. File 3, rank 2 gives x = 52*3+19 = 175 and y =
    // 486-104 = 382. The move comes first, so the pointer is over the square when the button goes
    // down.
    const int x = 52 * FileOfSquare(square) + 19, y = 486 - 52 * RankOfSquare(square);
    DXDrawMouseMove(x, y);
    DXDrawMouseDown(button, x, y);
}

} // namespace

// ----- Records
// -------------------------------------------------------------------------------------

TEST(NetRecord, LayoutIsTextLengthPlusTwelve) {
    auto r = EncodeNetMessage("12345");
    // Five text bytes, an eight-byte header and four trailing zero bytes make 17.
    ASSERT_EQ(r.size(), 17u);
    // The header is four zero bytes, then the text length as a little-endian 32-bit number (5).
    EXPECT_EQ(std::vector<std::uint8_t>(r.begin(), r.begin() + 8),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 5, 0, 0, 0}));
    EXPECT_EQ(std::string(r.begin() + 8, r.begin() + 13), "12345");
    EXPECT_EQ(std::vector<std::uint8_t>(r.begin() + 13, r.end()),
              (std::vector<std::uint8_t>{0, 0, 0, 0}));
    // Decoding the encoded record gives back the same text.
    EXPECT_EQ(DecodeNetMessage(r.data(), r.size()), "12345");
}

TEST(NetRecord, RecordsThatDisagreeWithTheirLayoutAreNoMessage) {
    // "254" has three text bytes, at offsets 8 to 10. Its length byte is at offset 4, and its
    // trailing zeros start at 11.
    auto good = EncodeNetMessage("254");
    struct Case {
        const char* what;
        // Each spoiler damages one part of the layout. Setting byte 7 to 0x80 sets the length's
        // top bit, so read as signed 32 bits the length is negative. The size-limit row builds
        // kMaxNetRecord text bytes, giving a record twelve bytes over the limit.
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    } cases[] = {
        {"another message type", [](auto& r) { r[0] = 1; }},
        {"a length longer than the record", [](auto& r) { r[4] = 4; }},
        {"a length shorter than the record", [](auto& r) { r[4] = 2; }},
        {"a negative length", [](auto& r) { r[7] = 0x80; }},
        {"a code 0 in the text", [](auto& r) { r[9] = 0; }},
        {"no terminator", [](auto& r) { r[11] = 'x'; }},
        {"a record cut short", [](auto& r) { r.resize(10); }},
        {"an empty text", [](auto& r) { r = EncodeNetMessage(""); }},
        {"a record over the size limit",
         [](auto& r) { r = EncodeNetMessage(std::string(kMaxNetRecord, '9')); }},
    };
    for (auto& c : cases) {
        // Each row damages a fresh copy, so one spoiler never adds to another.
        auto r = good;
        c.spoil(r);
        EXPECT_FALSE(DecodeNetMessage(r.data(), r.size())) << c.what;
    }
    // A null pointer with zero size is no message either.
    EXPECT_FALSE(DecodeNetMessage(nullptr, 0));
}

// ----- Each kind's effect
// --------------------------------------------------------------------------

TEST_F(Protocol, EachKindDoesWhatItSays) {
    // Each row gives a sender and a text, an optional set-up run after Fresh, and a check of the
    // state after the message.
    struct Case {
        const char* what;
        NetSender from;
        std::string text;
        std::function<void()> before;
        std::function<bool()> after;
    } cases[] = {
        {"1 chooses the piece", kSecond, "157", [] { SideToMove = 0; },
         [] { return SelectedFile == 5 && SelectedRank == 7; }},
        {"2 chooses the target", kSecond, "255",
         [] {
             // With SideToMove 0 it is the second player's turn, so its choice of target for the
             // chosen piece at file 5, rank 7 is taken.
             SideToMove = 0;
             SelectedFile = 5, SelectedRank = 7;
         },
         [] { return TargetFile == 5 && TargetRank == 5; }},
        {"5 sets the white clock only", kHost, "5612", nullptr,
         [] { return WhiteSeconds == 612 && BlackSeconds == 0; }},
        {"6 sets the black clock", kHost, "6731", nullptr, [] { return BlackSeconds == 731; }},
        {"34 sets the white name only", kHost, "\"-%&'Anna", nullptr,
         [] { return WhiteName.View() == "-%&'Anna" && NoticeKind == 0 && LeaveRequested == 0; }},
        {"# sets the black name, cut to 30", kHost, "#" + std::string(40, 'b'), nullptr,
         [] { return BlackName.View() == std::string(30, 'b'); }},
        {"$ sets the game and seven options", kHost, "$20011201", nullptr,
         [] {
             // "$20011201" sets ChosenGame to 2. The seven digits after it, 0 0 1 1 2 0 1, go in
             // order to ChatEnabled, MoveAnnouncements, SpectatorChat, SpectatorsAllowed,
             // PauseState, LobbyOption5 and NetDraughtsTwoRows.
             return ChosenGame == 2 && ChatEnabled == 0 && MoveAnnouncements == 0 &&
                    SpectatorChat == 1 && SpectatorsAllowed == 1 && PauseState == 2 &&
                    LobbyOption5 == 0 && NetDraughtsTwoRows == 1;
         }},
        {"% asks to leave with the cancel notice", kHost, "%", nullptr,
         [] { return LeaveRequested == 1 && NoticeKind == 3; }},
        {"% keeps a notice already shown", kHost, "%", [] { NoticeKind = 1; },
         [] { return LeaveRequested == 1 && NoticeKind == 1; }},
        {"* shows the notice", kHost, "*1", nullptr, [] { return NoticeKind == 1; }},
        {"+ pauses", kSecond, "+2", nullptr,
         [] { return PauseState == 2 && !LastClockText.empty(); }},
        {". marks a resumed game", kHost, ".", nullptr, [] { return ResumedNetworkGame == 1; }},
        {"- is a give-up", kSecond, "-",
         [] {
             // Chat and the escape menu are set first, so the give-up's clearing of both shows in
             // the check.
             ChatCount = 5;
             EscMenuOpen = 1;
         },
         [] {
             return CurrentScreen == "SitoveNastaveni" && NoticeKind == 2 &&
                    ScreenLoadPending == 1 && EscMenuOpen == 0 && ChatCount == 0 &&
                    ChatViewEnd == 0;
         }},
        {"9 adds a chat line", kOnlooker, W("9<Divák> ahoj "), nullptr,
         [] { return ChatCount == 1 && ChatLines[1] == W("<Divák> ahoj "); }},
        {"! colours the last line", kOnlooker, "!3",
         [] {
             // Chat lines are counted from 1, and the last one is the onlooker's own. "!3" must
             // colour index 2 and leave index 1 at zero.
             ChatCount = 2;
             ChatLines[2] = W("<Divák> x");
         },
         [] { return ChatColours[2] == 0x00E0A400 && ChatColours[1] == 0; }},
        {", code 1: the host edits", kHost, std::string(",\x01"), nullptr,
         [] {
             // The host's ",\x01" puts this computer in edit mode 2 and announces it in chat.
             // ",\x02" returns edit mode to 0.
             return EditMode == 2 && ChatLines[ChatCount] ==
                                         W("<Kvadrilon> Hostitel  právě zahájil editaci hry ...");
         }},
        {", code 2: editing ends", kHost, std::string(",\x02"), [] { EditMode = 2; },
         [] {
             return EditMode == 0 && ChatLines[ChatCount] ==
                                         W("<Kvadrilon> Hostitel  právě ukončil editaci hry ...");
         }},
    };
    // Fresh before each row keeps one row's effects out of the next.
    for (auto& c : cases) {
        Fresh();
        if (c.before) c.before();
        Receive(c.from, c.text);
        EXPECT_TRUE(c.after()) << c.what;
    }
}

TEST_F(Protocol, PromotionChoiceCompletesTheHalfMove) {
    // Row strings run from rank 8 down to rank 1. This puts a white pawn on file 5, rank 7, and
    // the black king on file 1, rank 2.
    LayOut({"........", "....P...", "........", "........", "........", "........", "k.......",
            "......K."});
    SideToMove = 1;
    SelectedFile = 5, SelectedRank = 7, TargetFile = 5, TargetRank = 8;
    // The pawn reaches the last rank, so the move waits for a promotion choice with
    // PromotionPending 1.
    TryMove(5, 7, 5, 8);
    ASSERT_EQ(PromotionPending, 1);
    // The clock is set after the move attempt, yet it is what the finished record holds. So the
    // mover's seconds are taken when the choice completes the half-move.
    WhiteSeconds = 42;
    // While the pawn waits, a pair from the other computer is dropped, not played.
    Receive(kSecond, "118");
    Receive(kSecond, "217");
    TryMove(SelectedFile, SelectedRank, TargetFile, TargetRank);
    EXPECT_EQ(Cell(1, 2), -6) << "the black king did not move";
    EXPECT_EQ(SelectedFile + TargetFile, 0);
    // The host's promotion choice 3 puts piece 3 on file 5, rank 8, and logs the half-move as
    // record 1, so NextMoveIndex becomes 2.
    Receive(kHost, "73");
    EXPECT_EQ(PromotionPending, 0);
    EXPECT_EQ(Cell(5, 8), 3);
    EXPECT_EQ(NextMoveIndex, 2);
    EXPECT_EQ(MoveLog[1].MoverSeconds, 42);
}

TEST_F(Protocol, RemovalRecordsTheTakenPiece) {
    // Piece 1 on file 3, rank 3 is taken off by the host's "833". Record 1 holds move kind 6 with
    // that piece as the captured one.
    SetCell(3, 3, 1);
    Receive(kHost, "833");
    EXPECT_EQ(Cell(3, 3), 0);
    EXPECT_EQ(MoveLog[1].MoveKind, 6);
    EXPECT_EQ(MoveLog[1].CapturedPiece, 1);
    EXPECT_EQ(NextMoveIndex, 2);
}

// A draughts piece taken off with the right button on one computer: the other computer, which
// gets only "8" with the square, must go on from the same state, a capture chain included.
TEST_F(Protocol, ADraughtsRemovalLeavesBothComputersAlike) {
    struct Case {
        const char* what;
        BoardLines board;
        u8 sideToMove;                  // at the start of the moves
        std::vector<const char*> moves; // played on both computers
        const char* receiverPicksUp;    // a piece the receiver's player chose first, or none
        bool removerIsHost;             // else the second player removes
        const char* removed;            // the right-clicked square
        bool receiverJoinedLate;        // the receiver has no removal lists
        u8 chainAfter, sideAfter;
    };
    // White's c3xd4 can go on over d6.
    const BoardLines whiteChain = {".......b", "........", "...b....", "........",
                                   "...b....", "..w.....", "........", "........"};
    // Black's b8-a7 leaves e7's capture unused (so e7 is listed); then white's f2xg3 can go on
    // over g5.
    const BoardLines listedBlack = {".b......", "....b...", "...w....", "......b.",
                                    "........", "......b.", ".....w..", "....w..."};
    // White's a1-b2 leaves c3's capture unused.
    const BoardLines missedWhite = {".......b", "........", "........", "........",
                                    "...b....", "..w.....", "........", "w......."};
    // Each row is played twice: once as the remover, whose right click sends the text, and once as
    // the receiver, who must end in the same state.
    const Case cases[] = {
        {"black takes off white's capturing man: the chain ends, black moves",
         whiteChain,
         1,
         {"c3e5"},
         nullptr,
         false,
         "e5",
         false,
         0,
         0},
        {"the same after white had picked the man up",
         whiteChain,
         1,
         {"c3e5"},
         "e5",
         false,
         "e5",
         false,
         0,
         0},
        {"white takes off a listed black man: the chain ends, white moves",
         listedBlack,
         0,
         {"b8a7", "f2h4"},
         nullptr,
         true,
         "e7",
         false,
         0,
         1},
        {"the receiver's own pick-up had shown black to move",
         listedBlack,
         0,
         {"b8a7", "f2h4"},
         "h4",
         false,
         "e7",
         false,
         0,
         1},
        {"a receiver that joined late has no removal lists",
         listedBlack,
         0,
         {"b8a7", "f2h4"},
         nullptr,
         true,
         "e7",
         true,
         0,
         1},
        {"no chain: a missed capture is taken off and the turn stays",
         missedWhite,
         1,
         {"a1b2"},
         nullptr,
         false,
         "c3",
         false,
         0,
         0},
    };
    // Board, chain, turn, log and choice: what the two computers must agree on.
    auto state = [] {
        // MoveLog[NextMoveIndex - 1] is the latest record. This relies on NextMoveIndex being at
        // least 1 here.
        return BoardLinesString(Game::Draughts) + " chain " + std::to_string(CaptureChainPending) +
               " side " + std::to_string(SideToMove) + " next " + std::to_string(NextMoveIndex) +
               " kind " + std::to_string(MoveLog[NextMoveIndex - 1].MoveKind) + " chosen " +
               std::to_string(SelectedFile) + std::to_string(SelectedRank);
    };
    // The first two characters of a move text, i.e. its from-square.
    auto square = [](std::string_view sq) { return std::string(sq.substr(0, 2)); };
    for (const Case& c : cases) {
        // Rebuilds the row's position on either computer. The moves are executed locally on both
        // sides, so both start the removal from the same board, turn and removal lists.
        auto play = [&c](bool host) {
            Fresh();
            CurrentScreen = "Dama";
            ChosenGame = 2;
            CreatedSession = host ? 1 : 0;
            LocalPlayerName = host ? "Hostitel " : "Host ";
            LayOutBoard(Game::Draughts, c.board);
            SideToMove = c.sideToMove;
            for (std::string_view m : c.moves)
                ExecuteDraughtsMove(FileOfSquare(m), RankOfSquare(m), FileOfSquare(m.substr(2)),
                                    RankOfSquare(m.substr(2)));
        };
        const NetSender& remover = c.removerIsHost ? kHost : kSecond;
        const NetSender& receiver = c.removerIsHost ? kSecond : kHost;

        play(c.removerIsHost);
        // The receiver's earlier pick-up reaches the remover as a "1" message with the square's
        // file and rank. This is what the remover would have seen from the other computer.
        if (c.receiverPicksUp) {
            const std::string sq = square(c.receiverPicksUp);
            Receive(receiver,
                    "1" + std::to_string(FileOfSquare(sq)) + std::to_string(RankOfSquare(sq)));
        }
        // The right click must send exactly one text. That text is all the receiver gets.
        const auto sent = SentNetTexts().size();
        ClickBoard(MouseButton::Right, c.removed);
        ASSERT_EQ(SentNetTexts().size(), sent + 1) << c.what;
        const std::string message = SentNetTexts().back();
        const std::string removerState = state();
        EXPECT_EQ(CaptureChainPending, c.chainAfter) << c.what;
        EXPECT_EQ(SideToMove, c.sideAfter) << c.what;

        // The receiver replays the same moves and makes its own pick-up with a real left click,
        // which sends nothing to the remover.
        play(!c.removerIsHost);
        if (c.receiverPicksUp) ClickBoard(MouseButton::Left, c.receiverPicksUp);
        // A late joiner has empty removal lists. Removing the piece must still give the remover's
        // state, so the removal cannot rest on those lists.
        if (c.receiverJoinedLate)
            for (auto* list : {&WhiteHuffList, &BlackHuffList})
                for (auto& slot : *list) slot = SquareSlot{};
        Receive(remover, message);
        EXPECT_EQ(state(), removerState) << c.what;
    }
}

TEST_F(Protocol, ChatLineAfterAGiveUpKeepsTheOldColourUntilItsOwnArrives) {
    // Slot 1 is given a line and a colour. The give-up empties the chat, so the next line reuses
    // slot 1 with the old colour still stored.
    ChatCount = 1;
    ChatLines[1] = W("staré");
    ChatColours[1] = 0x0000B848;
    Receive(kSecond, "-");
    Receive(kOnlooker, W("9<Divák> znovu "));
    EXPECT_EQ(ChatCount, 1);
    EXPECT_EQ(ChatColours[1], 0x0000B848);
    // Only the sender's own colour message replaces the colour kept in slot 1.
    Receive(kOnlooker, "!5");
    EXPECT_EQ(ChatColours[1], 0x00F000E0);
}

TEST_F(Protocol, FrameRateReportsPassBetweenThePlayersOnly) {
    // Seventy headless frames give the frame rate a measured value, and the assert needs it above
    // 20.
    for (int i = 0; i < 70; ++i) plat::HeadlessFrameDone();
    const int own = plat::FrameRate();
    ASSERT_GT(own, 20);
    // A peer slower than this computer is stored without a reply.
    Receive(kHost, "3" + std::to_string(own - 10));
    EXPECT_EQ(PeerFrameRate, own - 10) << "a slower peer's rate is taken";
    const auto sentBefore = SentNetTexts().size();
    // A faster peer is stored and is answered with this computer's own rate, which is the only
    // text sent in the whole test.
    Receive(kHost, "3" + std::to_string(own + 10));
    ASSERT_EQ(SentNetTexts().size(), sentBefore + 1);
    EXPECT_EQ(SentNetTexts().back(), "3" + std::to_string(own)) << "a faster peer is answered";
    EXPECT_EQ(PeerFrameRate, own + 10) << "and this computer need not slow down";

    // An onlooker's report changes nothing anywhere, and an onlooker takes none.
    Receive(kOnlooker, "331");
    EXPECT_EQ(PeerFrameRate, own + 10);
    // As host it still ignores the onlooker but takes the second player's report.
    CreatedSession = 1;
    LocalPlayerName = "Hostitel ";
    Receive(kOnlooker, "331");
    EXPECT_EQ(PeerFrameRate, own + 10);
    Receive(kSecond, "331");
    EXPECT_EQ(PeerFrameRate, 31) << "the host takes the second player's";
    // As an onlooker, even the host's report is ignored and nothing is sent.
    CreatedSession = 0;
    LocalPlayerName = "Divák "_w;
    Receive(kHost, "332");
    EXPECT_EQ(PeerFrameRate, 31);
    EXPECT_EQ(SentNetTexts().size(), sentBefore + 1);
}

TEST_F(Protocol, ClockRequestIsAnsweredByTheHostOnly) {
    WhiteSeconds = 11, BlackSeconds = 22;
    const auto before = SentNetTexts().size();
    // Locally the second player, so no reply.
    Receive(kOnlooker, "4");
    EXPECT_EQ(SentNetTexts().size(), before) << "not the host";
    CreatedSession = 1;
    LocalPlayerName = "Hostitel ";
    // The host answers one request with two texts: "5" and white's seconds, then "6" and black's.
    Receive(kOnlooker, "4");
    ASSERT_EQ(SentNetTexts().size(), before + 2);
    EXPECT_EQ(SentNetTexts()[before], "511");
    EXPECT_EQ(SentNetTexts()[before + 1], "622");
    // A request that comes right after an answered one gets no reply.
    Receive(kOnlooker, "4");
    EXPECT_EQ(SentNetTexts().size(), before + 2) << "a flood of requests is not answered";
}

// ----- Start of a game
// -----------------------------------------------------------------------------

TEST_F(Protocol, StartOfGameByRole) {
    // A "&" from the host starts the game: each role's screen comes from the chosen game. An
    // onlooker of a game that allows none stays in the lobby with LeaveRequested 1 and notice 1.
    struct Case {
        const char* who;
        u8 created;
        const char* local;
        u8 onlookersAllowed;
        u8 game;
        const char* screen;
        bool refused;
    } cases[] = {
        {"host", 1, "Hostitel ", 0, 1, "Dorna", false},
        {"second player", 0, "Host ", 0, 2, "Dama", false},
        {"allowed onlooker", 0, "Divák ", 1, 3, "Ovecky", false},
        {"onlooker of a game without onlookers", 0, "Divák ", 0, 1, "SitoveNastaveni", true},
    };
    for (const Case& c : cases) {
        Fresh();
        CurrentScreen = "SitoveNastaveni";
        CreatedSession = c.created;
        LocalPlayerName = c.local;
        SpectatorsAllowed = c.onlookersAllowed;
        ChosenGame = c.game;
        // A piece that no set-up places on file 4, rank 4. It shows whether a new game was laid
        // out.
        SetCell(4, 4, 5);
        Receive(kHost, "&");
        EXPECT_EQ(CurrentScreen, c.screen) << c.who;
        EXPECT_EQ(LeaveRequested == 1 && NoticeKind == 1, c.refused) << c.who;
        if (!c.refused) {
            EXPECT_EQ(ScreenLoadPending, 1) << c.who;
            EXPECT_NE(Cell(4, 4), 5) << c.who << ": a new game is set up";
        }
    }
}

TEST_F(Protocol, ResumedGameStartsWithoutANewSetUp) {
    CurrentScreen = "SitoveNastaveni";
    // After ".", the start keeps the board as received (the marker survives) and clears the
    // resumed flag.
    Receive(kHost, ".");
    SetCell(4, 4, 5);
    Receive(kHost, "&");
    EXPECT_EQ(CurrentScreen, "Dorna");
    EXPECT_EQ(Cell(4, 4), 5);
    EXPECT_EQ(ResumedNetworkGame, 0);
}

// A resumed game's state is one game's: a screen of another game keeps its own pieces, and a
// start that names another game than the board's sets that game up anew.
TEST_F(Protocol, AResumedStateNeverPutsOneGamesPiecesOnAnother) {
    // Taken from Fresh's chess game before the board is switched to draughts.
    const std::string chess = FullStateMessage();
    StartNewGame(2);
    SetCell(4, 4, -5); // a position no set-up gives
    ChosenGame = 2;
    const std::string draughts = FullStateMessage();
    // The draughts board the draughts message carries, with its odd piece on file 4, rank 4.
    const std::string draughtsBoard = BoardString();
    struct Case {
        const char* what;
        const char* screen;
        std::vector<std::string> messages;
        const char* shown;
        int game;   // the game whose pieces the board must hold
        bool taken; // whether the sent draughts position stands on the board
    } cases[] = {
        {"a draughts screen, sent chess", "Dama", {".", chess}, "Dama", 2, false},
        {"a draughts screen, sent draughts", "Dama", {".", draughts}, "Dama", 2, true},
        {"the lobby, sent chess, started as draughts",
         "SitoveNastaveni",
         {".", chess, "$21111000", "&"},
         "Dama",
         2,
         false},
        {"the lobby, sent draughts, started as draughts",
         "SitoveNastaveni",
         {".", draughts, "$21111000", "&"},
         "Dama",
         2,
         true},
    };
    for (const Case& c : cases) {
        Fresh();
        StartNewGame(2);
        ChosenGame = 2;
        // Makes the receiver's draughts board differ from both messages, so the check shows
        // whether a sent state was laid down.
        SetCell(2, 2, 0); // a draughts board that neither message holds
        SetCell(3, 4, 1);
        const std::string own = BoardString();
        CurrentScreen = c.screen;
        for (const std::string& m : c.messages) Receive(kHost, m);
        EXPECT_EQ(CurrentScreen, c.shown) << c.what;
        // The board must hold the row's game's pieces. Sent chess never replaces a draughts board,
        // and a start as draughts lays out draughts anew.
        EXPECT_TRUE(BoardOfGame(c.game)) << c.what << "\n" << BoardString();
        EXPECT_EQ(BoardString() == draughtsBoard, c.taken) << c.what;
        // On a draughts screen, a state that is not taken leaves this computer's own board as it
        // was.
        if (std::string(c.screen) == "Dama" && !c.taken) {
            EXPECT_EQ(BoardString(), own) << c.what;
        }
    }
}

// ----- Who may send what
// -----------------------------------------------------------------------------

TEST_F(Protocol, SenderCheck) {
    // Locally this computer is the second player. A row has acted when anything in the full state
    // dump changed.
    struct Case {
        std::string text;
        NetSender from;
        bool acted;
    } cases[] = {
        {"152", kOnlooker, false},     {"152", kHost, true},
        {"254", kHost, true},          {"\"Eva", kSecond, false},
        {"\"Eva", kHost, true},        {"#Eva", kOnlooker, false},
        {"$30000000", kSecond, false}, {"%", kSecond, false},
        {"&", kOnlooker, false},       {"*1", kSecond, false},
        {"+2", kOnlooker, false},      {"+2", kSecond, true},
        {"-", kOnlooker, false},       {"5999", kSecond, false},
        {".", kSecond, false},         {W("9<Divák> x"), kOnlooker, true},
    };
    for (const Case& c : cases) {
        Fresh();
        const std::string before = Dump();
        Receive(c.from, c.text);
        EXPECT_EQ(Dump() != before, c.acted) << c.text << " from " << c.from.name;
    }
}

// What the second player sends is taken only when it could have clicked it on its own computer
// at this moment; anything else leaves the host's game exactly as it was (and is not passed on).
TEST_F(Protocol, TheSecondPlayersActionsAreTakenOnlyWhenItCouldClickThem) {
    // Here this computer is the host and the second player plays black: its turn is SideToMove 0,
    // and its promotion is PromotionPending 2.
    struct Case {
        const char* what;
        std::function<void()> before; // on the host, after a fresh chess game
        std::vector<std::string> texts;
        bool taken; // the last text
    } cases[] = {
        {"a white pawn on white's turn", nullptr, {"152"}, false},
        {"white's e2-e4 as a pair", nullptr, {"152", "254"}, false},
        {"a black pawn on white's turn", nullptr, {"157"}, false},
        {"a black pawn on black's turn", [] { SideToMove = 0; }, {"157"}, true},
        {"a target for white's piece on black's turn",
         [] {
             SideToMove = 0;
             SelectedFile = 5, SelectedRank = 2;
         },
         {"254"},
         false},
        {"a target for its own piece", [] { SideToMove = 0; }, {"157", "255"}, true},
        {"a target with nothing chosen", [] { SideToMove = 0; }, {"255"}, false},
        {"an empty square", [] { SideToMove = 0; }, {"155"}, false},
        {"a removal in chess", nullptr, {"851"}, false},
        {"a promotion nobody waits for", nullptr, {"75"}, false},
        {"a promotion white waits for", [] { PromotionPending = 1; }, {"75"}, false},
        {"a promotion of its own", [] { PromotionPending = 2; }, {"75"}, true},
        {"the edit panel opened", nullptr, {",\x01"}, false},
        {"an edit panel button", [] { EditMode = 1; }, {",3"}, false},
        {"a pause", nullptr, {"+2"}, true},
        {"a pause of a game that has none", [] { PauseState = 0; }, {"+2"}, false},
        {"a removal of a piece in no list",
         [] {
             StartNewGame(2);
             CurrentScreen = "Dama";
         },
         {"822"},
         false},
        {"a removal of a listed piece",
         [] {
             StartNewGame(2);
             CurrentScreen = "Dama";
             // Listing file 2, rank 2 in WhiteHuffList is what lets the second player's removal
             // "822" be taken.
             WhiteHuffList[1] = {2, 2};
         },
         {"822"},
         true},
        {"a draughts chain: white's piece",
         [] {
             StartNewGame(2);
             CurrentScreen = "Dama";
             CaptureChainPending = 1;
         },
         {"122"},
         false},
        {"a draughts chain: a black piece",
         [] {
             StartNewGame(2);
             CurrentScreen = "Dama";
             CaptureChainPending = 1;
         },
         {"117"},
         true},
    };
    for (const Case& c : cases) {
        Fresh();
        CreatedSession = 1;
        LocalPlayerName = "Hostitel ";
        if (c.before) c.before();
        // All texts but the last build the state. Only the last is judged, by DXPlayMessage's
        // result and by DroppedNetRecords growing by one for each drop.
        for (std::size_t i = 0; i + 1 < c.texts.size(); ++i) Receive(kSecond, c.texts[i]);
        const std::string before = Dump();
        const auto dropped = DroppedNetRecords();
        auto record = EncodeNetMessage(c.texts.back());
        EXPECT_EQ(DXPlayMessage(kSecond, record.data(), record.size()), c.taken) << c.what;
        EXPECT_EQ(DroppedNetRecords(), dropped + (c.taken ? 0 : 1)) << c.what;
        if (!c.taken) {
            EXPECT_EQ(Dump(), before) << c.what;
        }
    }
}

TEST_F(Protocol, AChatLineSpeaksOnlyForItsSender) {
    // A chat line must open with "<", the sender's name with or without its trailing blank, then
    // "> ". "<Hostite>" fails as a shorter name, "<Divák>ahoj" fails with no blank after ">", and
    // a line without "<" fails.
    const NetSender resumedHost{1, "Hostitel", true}; // a saved game hosted anew keeps no blank
    const NetSender blankless{3, std::string("Divák"_w), false};
    struct Case {
        NetSender from;
        std::string line;
        bool shown;
    } cases[] = {
        {kOnlooker, W("<Divák> ahoj "), true},
        {kSecond, "<Host> ahoj ", true},
        {resumedHost, "<Hostitel> ahoj ", true},
        {blankless, W("<Divák> ahoj "), true},
        {kOnlooker, "<Hostitel> vzdávám ", false},
        {kOnlooker, "<Host> remízu? ", false},
        {kSecond, "<Hostitel> ahoj ", false},
        {kOnlooker, W("<Kvadrilon> Host  se právě odpojil ..."), false},
        {kOnlooker, W("<Divák>ahoj "), false},
        {kOnlooker, W("Divák> ahoj "), false},
        {resumedHost, "<Hostite> ahoj ", false},
    };
    for (const Case& c : cases) {
        Fresh();
        // A line already in place, so a refused line leaves the count at 1 and this line's colour.
        AppendChatLine("<Eva> první ", 0x0000B848);
        Receive(c.from, "9" + c.line);
        // The colour reaches the new line only when that line was shown as the sender's own.
        Receive(c.from, "!5");
        EXPECT_EQ(ChatCount, c.shown ? 2 : 1) << c.line;
        EXPECT_EQ(ChatLines[ChatCount], c.shown ? c.line : "<Eva> první ") << c.line;
        EXPECT_EQ(ChatColours[ChatCount], c.shown ? 0x00F000E0 : 0x0000B848)
            << c.line << ": a colour recolours only its sender's own line";
    }
}

// A computer that sends chat lines faster than anybody types loses the excess; another
// computer's lines still come through.
TEST_F(Protocol, ChatLinesFasterThanAnybodyTypesAreDropped) {
    const NetSender flooder{7, std::string("Divák "_w), false};
    // Fifty lines from one sender leave eight or nine. Sender 7 has the onlooker's name but is
    // counted on its own.
    for (int i = 0; i < 50; ++i) Receive(flooder, W("9<Divák> ") + std::to_string(i));
    EXPECT_GE(ChatCount, 8);
    EXPECT_LE(ChatCount, 9) << "eight at once, and four a second after";
    // A line from another sender is still shown after the flood, so the limit is kept per sender.
    Receive(kSecond, "9<Host> ahoj ");
    EXPECT_EQ(ChatLines[ChatCount], "<Host> ahoj ");
}

TEST_F(Protocol, OnlookersChatOnlyWhenAllowed) {
    // With onlooker chat off, both the onlooker's line and its colour are dropped, while the
    // second player's line is still shown.
    SpectatorChat = 0;
    Receive(kOnlooker, W("9<Divák> psst "));
    Receive(kOnlooker, "!2");
    EXPECT_EQ(ChatCount, 0);
    Receive(kSecond, "9<Host> ahoj ");
    EXPECT_EQ(ChatCount, 1);
}

TEST_F(Protocol, BadMessagesChangeNothing) {
    const std::string bad[] = {
        "1",           "159",  "10",    "1a1",       "290",         "2123",      "3",
        "3x",          "30",   "31234", "5-1",       "51234567890", "6 5",       "7",
        "71",          "76",   "733",   "80",        "8ab",         "!",         "!0",
        "!6",          "!12",  "$1234", "$40000000", "$10000300",   "$1000000x", "$100000000",
        "%x",          "&1",   "*4",    "*",         "+3",          "+",         ",8",
        ",\x03",       ",12",  "-x",    ".1",        "'",           "'123",      "(12345+1-0",
        "(1234567890", ")#12", ")12#",  ")#1#x",     ")##",         "@",         "\x7f",
    };
    // A full state that is one field off in each way.
    const std::string full = FullStateMessage();
    // The fulls below damage the host's own full state at fixed offsets. Each must be refused as a
    // whole.
    const std::size_t end = full.size();
    // The full state with the character at `at` replaced by `c`.
    auto changed = [&](std::size_t at, char c) {
        std::string s = full;
        s[at] = c;
        return s;
    };
    std::vector<std::string> fulls = {
        full.substr(0, end - 1),
        full + "0",
        changed(1, '*'),
        changed(129, '9'),
        changed(133, '2'),
        changed(139, 'x'),
        std::string(full).replace(139, 1, "502"),
        changed(end - 4, '0'),
        changed(end - 5, '3'),
        // Cells that no piece of the named game has: a chess "+7", the chess set-up named as
        // draughts or as wolf and sheep; a king square off the board.
        changed(2, '7'),
        changed(end - 4, '2'),
        changed(end - 4, '3'),
        changed(129, '0'),
    };
    // 501 groups make a "(" text longer than the receiver accepts. The ")" text below does the
    // same with 501 groups.
    std::string tooLong = "(";
    for (int k = 0; k < 501; ++k) tooLong += "1122000000";
    std::string clocks = ")";
    for (int k = 0; k < 501; ++k) clocks += "#1#";
    fulls.push_back(tooLong);
    fulls.push_back(clocks);
    // The length 4 keeps the zero byte inside the string, so the chat line carries a code 0.
    fulls.push_back(std::string("9a\0b", 4));
    fulls.push_back("9<Hostitel> " + std::string(600, 'x')); // longer than any typing line holds
    // Every bad text comes from the host, who may send any kind. Only the checks on the text
    // itself can refuse them.
    const std::string before = Dump();
    for (const std::string& text : bad) Receive(kHost, text);
    for (const std::string& text : fulls) Receive(kHost, text);
    EXPECT_EQ(Dump(), before);
}

// ----- Late join
// -------------------------------------------------------------------------------------

TEST_F(Protocol, LateJoinRebuildsAChessGameOnAnEmptyReceiver) {
    CreatedSession = 1;
    ChatEnabled = 0;
    MoveAnnouncements = 0;
    // Twelve half-moves as host, each adding 3 to white's clock and 5 to black's. A move that was
    // played leaves no piece chosen.
    for (std::string_view m : {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1h1", "f8c5",
                               "d2d3", "d7d6", "c1g5", "h7h6"}) {
        SelectedFile = FileOf(m), SelectedRank = RankOf(m);
        TargetFile = FileOf(m.substr(2)), TargetRank = RankOf(m.substr(2));
        WhiteSeconds += 3, BlackSeconds += 5;
        TryMove(SelectedFile, SelectedRank, TargetFile, TargetRank);
        ASSERT_EQ(SelectedFile, 0) << m;
    }
    ASSERT_EQ(NextMoveIndex, 13);
    const std::string board = BoardString();
    MoveRecord log[13];
    // Records 1 to 12 are kept, since MoveLog is counted from 1.
    std::copy(MoveLog + 1, MoveLog + 13, log + 1);
    const i32 white = WhiteSeconds, black = BlackSeconds;
    // The texts in the order a host feeds a newcomer. The "$" comes last, so its options override
    // the ones the state carried.
    const std::vector<std::string> messages = {"\"Hostitel ",
                                               "#Host ",
                                               FullStateMessage(),
                                               MoveLogMessage(),
                                               MoveClocksMessage(),
                                               "5" + std::to_string(white),
                                               "6" + std::to_string(black),
                                               "$11011101"};

    // An empty onlooker in the lobby, with nothing of the host's game left.
    ResetState();
    PlayMode = 2;
    NetworkGameActive = 1;
    CurrentScreen = "SitoveNastaveni";
    LocalPlayerName = "Divák "_w;
    for (const std::string& m : messages) Receive(kHost, m);
    EXPECT_EQ(CurrentScreen, "Dorna");
    EXPECT_EQ(BoardString(), board);
    EXPECT_EQ(NextMoveIndex, 13);
    EXPECT_EQ(ChosenGame, 1);
    EXPECT_EQ(SideToMove, 1);
    EXPECT_EQ(WhiteLongCastle + WhiteShortCastle, 0) << "white has castled";
    EXPECT_EQ(BlackLongCastle + BlackShortCastle, 2);
    EXPECT_EQ(ChatEnabled, 1) << "the $ after the state wins";
    EXPECT_EQ(WhiteSeconds, white);
    EXPECT_EQ(BlackSeconds, black);
    for (int k = 1; k <= 12; ++k) {
        const MoveRecord &a = MoveLog[k], &b = log[k];
        EXPECT_EQ(std::tie(a.FromFile, a.FromRank, a.ToFile, a.ToRank, a.MoveKind, a.MovedPiece,
                           a.CapturedPiece, a.CheckMark, a.MoverSeconds),
                  std::tie(b.FromFile, b.FromRank, b.ToFile, b.ToRank, b.MoveKind, b.MovedPiece,
                           b.CapturedPiece, b.CheckMark, b.MoverSeconds))
            << "record " << k;
    }
}

TEST_F(Protocol, HostFeedsALateJoinerAndRefusesUnwantedOnlookers) {
    CreatedSession = 1;
    LocalPlayerName = "Hostitel ";
    NetGameName = "Hra #00";
    WhiteSeconds = 7;
    // The texts sent since the given count of sent texts.
    auto sentSince = [](std::size_t from) {
        return std::vector<std::string>(SentNetTexts().begin() + static_cast<long>(from),
                                        SentNetTexts().end());
    };
    // No onlookers: a newcomer gets "%" and "*1" and nothing else.
    auto at = SentNetTexts().size();
    // No onlookers are allowed, so the newcomer is refused with two texts. The host's own leave
    // flag and notice stay untouched.
    DXPlayAddPlayer(9, "Divák "_w);
    EXPECT_EQ(sentSince(at), (std::vector<std::string>{"%", "*1"}));
    EXPECT_EQ(LeaveRequested, 0);
    EXPECT_EQ(NoticeKind, 0);

    // The second player coming back is fed the game, without "(" and ")" while nothing is logged.
    at = SentNetTexts().size();
    // The texts are the names, the state, white's clock 7 as "57", black's 0 as "60", and the
    // options.
    DXPlayAddPlayer(10, "Host ");
    auto sent = sentSince(at);
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0], "\"Hostitel ");
    EXPECT_EQ(sent[1], "#Host ");
    EXPECT_EQ(sent[2][0], '\'');
    EXPECT_EQ(sent[3], "57");
    EXPECT_EQ(sent[4], "60");
    EXPECT_EQ(sent[5][0], '$');
    EXPECT_EQ(ChatLines[ChatCount], W("<Kvadrilon> Host  se právě připojil ..."));

    // With logged moves: the log once and the clocks five times.
    NextMoveIndex = 3;
    SpectatorsAllowed = 1;
    at = SentNetTexts().size();
    DXPlayAddPlayer(11, "Divák "_w);
    sent = sentSince(at);
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(sent[3][0], '(');
    for (int i = 4; i < 9; ++i) EXPECT_EQ(sent[i], sent[4]);
    EXPECT_EQ(sent[4][0], ')');
}

TEST_F(Protocol, LeavingPlayerIsAnnounced) {
    // The onlooker's leaving is announced in chat.
    DXPlayDeletePlayer(3, "Divák "_w);
    EXPECT_EQ(ChatLines[ChatCount], W("<Kvadrilon> Divák  se právě odpojil ..."));
    // On the main menu, a leaving player adds no chat line.
    CurrentScreen = "HlavniMenu";
    const i32 count = ChatCount;
    DXPlayDeletePlayer(3, "Divák "_w);
    EXPECT_EQ(ChatCount, count);
}
