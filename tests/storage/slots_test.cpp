// Saving, loading, overwriting and deleting through the load/save screen's clicks and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "chess/rules.h"
#include "draughts/rules.h"
#include "games/new_game.h"
#include "platform/session.h"
#include "shell/screens.h"
#include "storage/storage_fixture.h"
#include "support/board_script.h"
#include "support/game_run.h"
#include "chess/edit_panel.h"
#include "table/panels.h"
#include "text/cp1250.h"

namespace {

using Slots = StorageGame;

// Everything a save keeps, as the bytes of its three files.
struct Snapshot {
    Bytes state, log, pointer;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
    const SavedGame g = CaptureSavedGame();
    return {EncodeGameState(g.state), EncodeMoveLog(g.log), EncodePointerState(g.pointer)};
}

void PlayChess(std::initializer_list<const char*> moves) {
    for (const char* m : moves) {
        const int before = NextMoveIndex;
        TryMove(m[0] - 'a' + 1, m[1] - '0', m[2] - 'a' + 1, m[3] - '0');
        ASSERT_EQ(NextMoveIndex, before + 1) << m;
    }
}

void NewChessGame(std::initializer_list<const char*> moves) {
    StartNewGame(1);
    ChosenGame = 1;
    PlayChess(moves);
    SuspendedGame = 1;
}

// Fills slot k with a saved game of kind `kind` under `title` (without the screen).
void Put(int k, int kind, std::string_view title, i32 whiteSeconds) {
    StartNewGame(kind);
    ChosenGame = static_cast<u8>(kind);
    WhiteSeconds = whiteSeconds;
    WriteSlotFiles(k, CaptureSavedGame(), title);
    SavedGameList.Titles[k - 1] = title;
    SavedGameList.Used[k - 1] = 1;
    SavedGameList.Kinds[k - 1] = static_cast<i8>(kind);
    WriteSavedGameList();
}

TEST_F(Slots, AChessGameMidReplayComesBackExactly) {
    NewChessGame({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1h1"});
    UndoHalfMove();
    UndoHalfMove(); // the replay stands at half-move 6; records 6 and 7 wait to be replayed
    WhiteSeconds = 41;
    BlackSeconds = 29;
    NotationScroll = 4;
    WhiteName = "Jiří Čech "_w;
    SelectedFile = 3, SelectedRank = 4; // the bishop on c4 chosen
    OpenLoadSave();
    ClickSave();
    Frames(1);
    Key(13);
    Frames(1);
    const Snapshot saved = Take();
    ASSERT_EQ(SavedGameList.Used[0], 1);

    StartNewGame(1); // a new game in between
    PlayChess({"d2d4"});
    AppendChatLine("ahoj", 0);
    OpenLoadSave();
    ClickRow(1);
    ClickLoad();
    LastClockText = plat::TimeText(); // no clock second falls into the loading frame
    Frames(1);

    EXPECT_EQ(Take(), saved);
    EXPECT_EQ(MoveLog[7].ToFile, 8); // the undone castling is still in the log
    EXPECT_EQ(NextMoveIndex, 6);
    EXPECT_EQ(CurrentScreen, "Dorna");
    EXPECT_EQ(ChatCount, 0);
    EXPECT_EQ(SuspendedGame, 0);
    Frames(1); // the chess screen keeps the list where it was scrolled
    EXPECT_EQ(NotationScroll, 4);
}

TEST_F(Slots, MovesTakenBackWhileTheListIsHiddenAreSavedAndTheListFollowsOnLoading) {
    NewChessGame({"e2e4", "e7e5", "g1f3"});
    SuspendedGame = 0; // the game is on the screen
    CurrentScreen = "Dorna";
    ScreenLoadPending = 1;
    Frames(2); // the move list shows the three moves
    ASSERT_EQ(NotationScroll, 4);
    Settings.ShowMoveList = 0;
    DXDrawKeyDown('E', true, false); // the replay panel, in the top-left corner
    for (int i = 0; i < 2; ++i) {
        Click(62, 24); // one half-move back
        Frames(1);
    }
    ASSERT_EQ(NextMoveIndex, 2);
    Key(27); // closes the panel
    Key(27); // leaves the game
    ASSERT_EQ(CurrentScreen, "HlavniMenu");
    OpenLoadSave();
    SaveWithProposedTitle();
    EXPECT_EQ(NoticeKind, 0);
    ASSERT_EQ(SavedGameList.Used[0], 1);

    Settings.ShowMoveList = 1;
    NewChessGame({"a2a3"});
    OpenLoadSave();
    ClickRow(1);
    ClickLoad();
    Frames(2);
    ASSERT_EQ(CurrentScreen, "Dorna");
    EXPECT_EQ(NextMoveIndex, 2);
    EXPECT_EQ(NotationScroll, 2); // the list shows e2-e4 alone, not the moves taken back
}

TEST_F(Slots, ADraughtsGameWithAPendingChainComesBackExactly) {
    StartNewGame(2);
    ChosenGame = 2;
    // White's man on c3 takes d4 and can go on over f6.
    for (i32& cell : Board) cell = 0;
    Board[(3 - 1) * 8 + (3 - 1)] = 1;  // c3
    Board[(4 - 1) * 8 + (4 - 1)] = -1; // d4
    Board[(6 - 1) * 8 + (6 - 1)] = -1; // f6
    Board[(8 - 1) * 8 + (8 - 1)] = -1; // h8
    WhiteSeconds = 12;
    ExecuteDraughtsMove(3, 3, 5, 5);
    ASSERT_EQ(CaptureChainPending, 1);
    SuspendedGame = 2;
    OpenLoadSave();
    SaveWithProposedTitle();
    const Snapshot saved = Take();
    EXPECT_EQ(SavedGameList.Kinds[0], 2);
    EXPECT_FALSE(std::filesystem::exists(SlotFile(1, ".pgn")));

    StartNewGame(1);
    ChosenGame = 1;
    OpenLoadSave();
    ClickRow(1);
    ClickLoad();
    Frames(1);
    EXPECT_EQ(Take(), saved);
    EXPECT_EQ(CaptureChainPending, 1);
    EXPECT_EQ(CurrentScreen, "Dama");
}

TEST_F(Slots, OverwritingAsksFirst) {
    OpenLoadSave();

    struct Case {
        const char* name;
        const char* answer; // "yes", "no", "enter", "esc"
        bool written;
    } cases[] = {
        {"No", "no", false}, {"Esc", "esc", false}, {"Yes", "yes", true}, {"Enter", "enter", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(1, 1, "Stará partie "_w, 5);
        const Bytes oldState = ReadBytes(SlotFile(1, ".sach"));
        NewChessGame({"c2c4"});
        WhiteSeconds = 99;
        OpenLoadSave();
        ClickRow(1);
        ClickSave();
        Frames(1);
        for (int i = 0; i < 4; ++i) { // "Stará partie " becomes "Stará pa"
            Key(8);
            Frames(1);
        }
        for (char ch : std::string("rtie!")) {
            Key(static_cast<std::uint8_t>(ch));
            Frames(1);
        }
        Key(13);
        Frames(1);
        ASSERT_EQ(LoadSaveDialogState, 0);
        std::string answer = c.answer;
        if (answer == "yes") Click(300, 320);
        if (answer == "no") Click(480, 320);
        if (answer == "enter") Key(13);
        if (answer == "esc") Key(27);
        Frames(1);
        EXPECT_EQ(CurrentScreen, "LoadSave");
        EXPECT_EQ(LoadSaveDialogState, -1);
        EXPECT_EQ(PendingListOperation, 0);
        EXPECT_EQ(SavedGameList.Titles[0].View(),
                  c.written ? "Stará partie! "_w : "Stará partie "_w);
        EXPECT_EQ(ReadBytes(SlotFile(1, ".sach")) != oldState, c.written);
        EXPECT_EQ(ReadBytes(SlotFile(1, ".sach"))[284], c.written ? 99 : 5);
        EXPECT_EQ(UsedSlots(SavedGameList), 1);
    }
}

// A game is put on hold, another one is chosen on the menus and never started: the save stores
// the game on hold, under its own kind, and it loads on its own screen.
TEST_F(Slots, ASaveStoresTheGameOnHoldNotALaterChoice) {
    auto click = [](int x, int y) {
        Click(x, y);
        Frames(1);
    };
    auto esc = [] {
        Key(27);
        Frames(1);
    };
    const std::pair<int, int> gameButton[] = {{0, 0}, {420, 195}, {240, 420}, {650, 345}};
    struct Case {
        const char* what;
        int held, chosen;
    } cases[] = {
        {"wolf and sheep on hold, draughts chosen", 3, 2},
        {"chess on hold, wolf and sheep chosen", 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentScreen = "HlavniMenu";
        ScreenLoadPending = 1;
        Frames(1);
        for (int game : {c.held, c.chosen}) {
            click(260, 150); // new game
            click(400, 250); // one computer
            click(gameButton[game].first, gameButton[game].second);
            ASSERT_EQ(CurrentScreen, "JmenaHracu");
            if (game == c.chosen) break;
            click(770, 570); // play
            ASSERT_EQ(CurrentScreen, GameScreenKey(c.held));
            esc(); // on hold
        }
        for (int i = 0; i < 3; ++i) esc(); // back out to the main menu
        ASSERT_EQ(CurrentScreen, "HlavniMenu");
        ASSERT_EQ(SuspendedGame, c.held);
        const SavedGame held = CaptureSavedGame();
        click(200, 420); // load and save
        ASSERT_EQ(CurrentScreen, "LoadSave");
        SaveWithProposedTitle();
        ASSERT_EQ(NoticeKind, 0) << StorageNoticeText;
        const int k = UsedSlots(SavedGameList);
        EXPECT_EQ(SavedGameList.Kinds[k - 1], c.held);
        ClickRow(k);
        ClickLoad();
        Frames(1);
        EXPECT_EQ(CurrentScreen, GameScreenKey(c.held));
        EXPECT_EQ(ChosenGame, c.held);
        EXPECT_TRUE(std::equal(std::begin(Board), std::end(Board), std::begin(held.state.Board)));
        esc(); // on hold again, for the next case's menus
    }
}

TEST_F(Slots, OverwritingAnEmptyTitleKeepsEveryTypedCharacter) {
    OpenLoadSave();
    Put(1, 1, "", 5); // a title of length 0, which the list allows
    NewChessGame({"c2c4"});
    OpenLoadSave();
    ClickRow(1);
    ClickSave();
    Frames(1);
    for (char ch : std::string("ABC")) {
        Key(static_cast<std::uint8_t>(ch));
        Frames(1);
    }
    Key(13);
    Frames(1);
    Click(300, 320); // Yes
    Frames(1);
    EXPECT_EQ(SavedGameList.Titles[0].View(), "ABC ");
}

TEST_F(Slots, DeletingSlotTwoOfFourMovesTheLaterGamesUp) {
    OpenLoadSave();
    Put(1, 1, "jedna", 1);
    Put(2, 2, "dva", 2);
    Put(3, 1, "tři"_w, 3);
    Put(4, 2, "čtyři"_w, 4);
    Bytes third[4], fourth[4];
    const char* exts[] = {".sach", ".tah", ".mos", ".pgn"};
    for (int i = 0; i < 4; ++i) {
        third[i] = ReadBytes(SlotFile(3, exts[i]));
        fourth[i] = ReadBytes(SlotFile(4, exts[i]));
    }
    ClickRow(2);
    ClickDelete();
    Frames(1);

    EXPECT_EQ(SavedGameList.Titles[1].View(), "tři"_w);
    EXPECT_EQ(SavedGameList.Titles[2].View(), "čtyři"_w);
    EXPECT_EQ(SavedGameList.Kinds[1], 1);
    EXPECT_EQ(SavedGameList.Kinds[2], 2);
    EXPECT_EQ(UsedSlots(SavedGameList), 3);
    EXPECT_EQ(SavedGameList.Titles[3].View(), " ");
    EXPECT_EQ(ReadBytes(ListFilePath()), EncodeSavedGameList(SavedGameList));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadBytes(SlotFile(2, exts[i])), third[i]) << exts[i];
        EXPECT_EQ(ReadBytes(SlotFile(3, exts[i])), fourth[i]) << exts[i];
    }
    EXPECT_EQ(ReadBytes(SlotFile(2, ".pgn")), third[3]); // the chess game keeps its PGN
    EXPECT_FALSE(std::filesystem::exists(SlotFile(3, ".pgn")));
    for (const char* ext : exts) EXPECT_FALSE(std::filesystem::exists(SlotFile(4, ext))) << ext;
    EXPECT_EQ(SelectedRow, -1);
}

TEST_F(Slots, DeletingTheOnlyGameAndTheLastOfTwenty) {
    OpenLoadSave();
    Put(1, 3, "vlk", 1);
    ClickRow(1);
    ClickDelete();
    Frames(1);
    EXPECT_EQ(ReadBytes(ListFilePath()), EncodeSavedGameList(FreeSavedGameList()));
    EXPECT_FALSE(std::filesystem::exists(SlotFile(1, ".sach")));

    for (int k = 1; k <= 20; ++k) Put(k, 1, "hra " + std::to_string(k), k);
    ClickRow(20);
    ClickDelete();
    Frames(1);
    EXPECT_EQ(UsedSlots(SavedGameList), 19);
    EXPECT_EQ(SavedGameList.Titles[18].View(), "hra 19");
    EXPECT_FALSE(std::filesystem::exists(SlotFile(20, ".tah")));
}

TEST_F(Slots, WithAllTwentyUsedSaveIsOfferedOnlyOverASelectedRow) {
    OpenLoadSave();
    for (int k = 1; k <= 20; ++k) Put(k, 1, "hra " + std::to_string(k), k);
    NewChessGame({"a2a3"});
    OpenLoadSave();
    DXDrawMouseMove(260, 244);
    EXPECT_EQ(HoverItem, 0);
    ClickRow(7);
    DXDrawMouseMove(260, 244);
    EXPECT_EQ(HoverItem, 2);
}

TEST_F(Slots, ANetworkGameIsSavedWithANegativeKindAndMarked) {
    OpenLoadSave();
    StartNewGame(2);
    ChosenGame = 2;
    NetworkGameActive = 1;
    CreatedSession = 1;
    NetGameName = "Sobota#10#tajné"_w;
    OwnPlayerName = "Hostitel"_w;
    SuspendedGame = 2;
    OpenLoadSave();
    SaveWithProposedTitle();
    EXPECT_EQ(SavedGameList.Kinds[0], -2);
    GameStateBlock state;
    ASSERT_EQ(DecodeGameState(ReadBytes(SlotFile(1, ".sach")), state), "");
    EXPECT_EQ(state.NetGameName.View(), "Sobota#10#tajné"_w);

    // Load is not offered during a network game; the row shows the network mark and, hovered,
    // the draughts mark of the strip.
    ClickRow(1);
    DXDrawMouseMove(260, 190);
    EXPECT_EQ(HoverItem, 0);
    ClickRow(1);
    EXPECT_EQ(HoverRow, 0);
}

TEST_F(Slots, LoadingANetworkSaveHostsItAgainInTheLobby) {
    OpenLoadSave();
    StartNewGame(1);
    ChosenGame = 1;
    NetGameName = "Sobota#11#tajné"_w; // locked, onlookers allowed
    OwnPlayerName = "Hostitel "_w;
    WriteSlotFiles(1, CaptureSavedGame(), "síťová"_w);
    SavedGameList.Titles[0] = "síťová"_w;
    SavedGameList.Used[0] = 1;
    SavedGameList.Kinds[0] = -1;
    WriteSavedGameList();
    NetGameName = "jiná"_w;
    plat::net::SetBasePort(TestPort());
    OpenLoadSave();
    ClickRow(1);
    ClickLoad();
    Frames(1);
    EXPECT_TRUE(plat::net::SessionOpen());
    EXPECT_TRUE(plat::net::SessionHost());
    EXPECT_EQ(CurrentScreen, "SitoveNastaveni");
    EXPECT_EQ(ResumedNetworkGame, 1);
    EXPECT_EQ(CreatedSession, 1);
    EXPECT_EQ(NetworkGameActive, 1);
    EXPECT_EQ(PlayMode, 2);
    EXPECT_EQ(NetGameName.View(), "Sobota#11#tajné"_w);
    EXPECT_EQ(NetGamePassword, "tajné"_w);
    EXPECT_EQ(SpectatorsAllowed, 1);
    EXPECT_EQ(ChatCount, 0);
}

TEST_F(Slots, BackWhileATitleIsTypedDropsTheSave) {
    NewChessGame({"e2e4"});
    OpenLoadSave();
    ClickSave();
    Frames(1);
    Key('x');
    Frames(1);
    EXPECT_EQ(TextEntryActive, 1);
    // While the title is typed only Back answers the pointer.
    DXDrawMouseMove(260, 490);
    EXPECT_EQ(HoverItem, 0);
    Click(30, 570);
    EXPECT_EQ(CurrentScreen, "HlavniMenu");
    EXPECT_EQ(TextEntryActive, 0);
    EXPECT_EQ(PendingListOperation, 0);
    EXPECT_EQ(UsedSlots(SavedGameList), 0);
    EXPECT_EQ(ReadBytes(ListFilePath()), EncodeSavedGameList(FreeSavedGameList()));
    // Esc works again, and the next save starts from the proposed title.
    OpenLoadSave();
    SaveWithProposedTitle();
    EXPECT_EQ(SavedGameList.Titles[0].View(), "Bílý hráč vs. Černý hráč "_w);
}

// A draughts game saved while black may take off the white man on d4 (it failed to capture),
// loaded by the next run of the program: the removal right is there with the game, kept in
// "soubor1.kvx". Without that file, or with a damaged one (which is reported), the game loads as
// the three files hold it, without the right.
TEST(SavedExtras, ARemovalRightPendingAtSavingIsThereAfterLoading) {
    ScriptRun saved = RunGameScript(NewGameScript(2) + ClickMoves("c3d4 b6c5 g3h4") +
                                    "key Esc\nframes 1\nclick 200 420\nframes 2\n"
                                    "click 260 244\nframes 1\nkey Enter\nframes 2\n");
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    const std::filesystem::path kvx = std::filesystem::path(kSaveFolder) / "soubor1.kvx";
    ASSERT_TRUE(std::filesystem::exists(saved.dir / kvx));
    struct Case {
        const char* what;
        void (*spoil)(const std::filesystem::path&);
        bool removable;
        bool reported;
    } cases[] = {
        {"the extras as saved", [](const std::filesystem::path&) {}, true, false},
        {"no extras", [](const std::filesystem::path& f) { std::filesystem::remove(f); }, false,
         false},
        {"damaged extras",
         [](const std::filesystem::path& f) {
             Bytes b = ReadBytes(f.string());
             b.back() = 9; // a rank beyond the board
             WriteBytes(f.string(), b);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = MakeGameDir();
        std::filesystem::copy(saved.dir / std::filesystem::path(kSaveFolder),
                              dir / std::filesystem::path(kSaveFolder));
        c.spoil(dir / kvx);
        ScriptRun loaded =
            RunGameScript("frames 5\nclick 400 300\nuntil HlavniMenu 60\nclick 200 420\nframes 2\n"
                          "click 450 178\nframes 1\nclick 260 190\nframes 2\n" +
                              ClickSquare("d4", "right") + "state after.json\n",
                          dir);
        ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
        const std::string after = loaded.File("after.json");
        EXPECT_EQ(JsonValue(after, "CurrentScreen"), "\"Dama\"");
        EXPECT_EQ(JsonNumber(after, "NextMoveIndex"), c.removable ? 5 : 4) << "d4 taken off";
        EXPECT_EQ(loaded.output.find("Doplňky hry (.kvx)") != std::string::npos, c.reported)
            << loaded.output;
    }
}

} // namespace

namespace {

// The default title of a save fits the 30 characters of a title: the names give way word by
// word, " vs. " stays, and no trailing blank of a confirmed name doubles the blank.
TEST(DefaultTitle, FitsThirtyCharactersWithoutCuttingANameInsideAWord) {
    const struct {
        const char* first;
        const char* second;
        const char* title;
    } cases[] = {
        {"Bílý hráč ", "Černý hráč ", "Bílý hráč vs. Černý hráč"},
        {"Přemysl Čížek ", "Růžena Šťastná ", "Přemysl Čížek vs. R. Šťastná"},
        {"Maximilián Černohorský-Vlček ", "Jan Novák ", "Černohorský vs. Jan Novák"},
        {"Maximilián Černohorský-Vlček ", "Marie Terezie Habsburská ",
         "Černohorský vs. Habsburská"},
        {"Anna ", "", "Anna vs. "},
    };
    for (const auto& c : cases) {
        const std::string title =
            cp1250::ToUtf8(ShortTitle(cp1250::FromUtf8(c.first), cp1250::FromUtf8(c.second)));
        EXPECT_EQ(title, c.title);
        EXPECT_LE(cp1250::FromUtf8(title).size(), 30u) << title;
        EXPECT_NE(title.find(" vs. "), std::string::npos) << title;
        EXPECT_EQ(title.find("  "), std::string::npos) << title;
    }
}

} // namespace
