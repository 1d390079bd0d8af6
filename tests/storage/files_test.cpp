// The saved-game files byte for byte, written through the load/save screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "chess/rules.h"
#include "games/new_game.h"
#include "shell/screens.h"
#include "storage/extras.h"
#include "storage/storage_fixture.h"
#include "text/cp1250.h"

namespace {

using Files = StorageGame;

// Twenty free slots: each title one blank, all flags and kinds 0.
Bytes FreshList() {
    // The list is 660 bytes: 20 titles of 31 bytes (620), then 20 used flags at 620..639 and 20
    // kinds at 640..659.
    ByteImage list(660);
    // Each 31-byte title field starts with its length byte; the damaged-list case that sets byte 0
    // to 31 shows this.
    for (int k = 0; k < 20; ++k) list.Text(31 * k, " ");
    return list.b;
}

TEST_F(Files, AFreshFolderGetsAListOfTwentyFreeSlots) {
    OpenLoadSave();
    EXPECT_TRUE(std::filesystem::is_directory("Ulozene hry"));
    EXPECT_EQ(ReadBytes("Ulozene hry/seznam.sdo"), FreshList());
    // NoticeKind 0 means that no notice was raised while the list was created.
    EXPECT_EQ(NoticeKind, 0);
}

// After one chess move and a save, the list, .sach, .tah and .mos files are each rebuilt by hand
// and compared byte for byte.
TEST_F(Files, TheFirstSavedChessGameFillsSlotOneFieldByField) {
    StartNewGame(1);
    ChosenGame = 1;
    WhiteSeconds = 7;
    BlackSeconds = 3;
    TryMove(5, 2, 5, 4); // e2-e4, logged with white's 7 seconds
    NotationScroll = 2;
    SuspendedGame = 1;
    OpenLoadSave();
    SaveWithProposedTitle();

    ByteImage list(660);
    list.b = FreshList();
    list.Text(0, "Bílý hráč vs. Černý hráč "_w);
    // Slot 1 is marked used at 620, and its kind, 1 for chess, is stored at 640.
    list.U8(620, 1);
    list.U8(640, 1);
    EXPECT_EQ(ReadBytes("Ulozene hry/seznam.sdo"), list.b);

    // The .sach record is 532 bytes and begins with 64 board cells of 4 bytes each (256 bytes).
    ByteImage sach(532);
    const std::string back = "rnbqkbnr";
    // Cells are stored file by file: cell (file-1)*8 + (rank-1). The piece code is the index in
    // "prnbqk" plus 1, with black negative. For example, the rook gives 2, and on file 5 rank 2 is
    // emptied while rank 4 gets the pawn after e2-e4.
    for (int f = 1; f <= 8; ++f) {
        const i32 piece = static_cast<i32>(std::string("prnbqk").find(back[f - 1]) + 1);
        const int cell = (f - 1) * 8;
        sach.I32(4 * (cell + 0), piece);
        sach.I32(4 * (cell + 1), f == 5 ? 0 : 1);
        sach.I32(4 * (cell + 3), f == 5 ? 1 : 0);
        sach.I32(4 * (cell + 6), -1);
        sach.I32(4 * (cell + 7), -piece);
    }
    // The kings are stored as file and rank pairs of i32s, black at 256 and white at 264.
    sach.I32(256, 5); // black king e8
    sach.I32(260, 8);
    sach.I32(264, 5); // white king e1
    sach.I32(268, 1);
    for (int at : {273, 274, 275, 276}) sach.U8(at, 1); // castling rights; 277 SideToMove 0
    // The clocks follow at 284 and 288, holding WhiteSeconds 7 and BlackSeconds 3 as set above.
    sach.I32(280, 2);                                   // NextMoveIndex
    sach.I32(284, 7);
    sach.I32(288, 3);
    sach.U8(294, 1); // ChosenGame
    // The names are written twice, in 31-byte fields at 295/326 and again at 357/388.
    sach.Text(295, "Bílý hráč"_w);
    sach.Text(326, "Černý hráč "_w);
    sach.Text(357, "Bílý hráč"_w);
    sach.Text(388, "Černý hráč "_w);
    sach.I32(420, 2);
    // The game name field is 51 bytes (424..474), which is why GameNameTooLong below writes 51 at
    // 424.
    sach.Text(424, "Neznámá hra "_w);
    sach.Text(475, std::string_view("\0", 1)); // no player name: the empty marker
    // Byte 531 stays zero, ending the record at 532.
    for (int at : {526, 527, 528, 529, 530}) sach.U8(at, 1);
    EXPECT_EQ(ReadBytes(SlotFile(1, ".sach")), sach.b);

    // The move log is 18000 bytes of 36-byte records (500 records). The first record holds
    // from-file, from-rank, to-file and to-rank as i32s at 0..15.
    ByteImage tah(18000);
    const int squares[] = {5, 2, 5, 4};
    for (int i = 0; i < 4; ++i) tah.I32(4 * i, squares[i]);
    tah.I32(20, 1); // a white pawn moved
    tah.I32(32, 7); // MoverSeconds
    EXPECT_EQ(ReadBytes(SlotFile(1, ".tah")), tah.b);

    // The 28-byte pointer file stores the pointer position as two i32s, then two square bytes; the
    // rest is zero.
    ByteImage mos(28);
    mos.I32(0, 260); // the pointer on the Save button, over square e5
    mos.I32(4, 244);
    mos.U8(8, 5);
    mos.U8(9, 5);
    EXPECT_EQ(ReadBytes(SlotFile(1, ".mos")), mos.b);
}

// Byte 29 of a 36-byte record is the first spare byte. A value that is not a piece code is written
// as 0, and the decoder returns an empty reason on success.
TEST_F(Files, APromotedPawnKeepsItsPieceInTheRecordsFirstSpareByte) {
    MoveLogRecords log{};
    log[0].FromFile = 7;
    log[0].Reserved[0] = 3; // became a knight
    log[1].Reserved[0] = 9; // not a piece: written as 0
    log[1].Reserved[2] = 4; // the other spare bytes are always 0
    Bytes bytes = EncodeMoveLog(log);
    EXPECT_EQ(bytes[29], 3);
    // Record 1 starts at byte 36, so its spare bytes are at 36+29 and 36+31.
    EXPECT_EQ(bytes[36 + 29], 0);
    EXPECT_EQ(bytes[36 + 31], 0);
    MoveLogRecords back{};
    ASSERT_EQ(DecodeMoveLog(bytes, back), "");
    EXPECT_EQ(back[0].Reserved[0], 3);
}

// ----- Files that are not a game: refused, with the state and the files as they were ----------

struct BadFile {
    // Used as the trace name for each case.
    const char* name;
    // The extension of the slot file that is spoiled.
    const char* ext;
    // Damages the bytes in place; nullptr means the file is deleted instead.
    void (*spoil)(Bytes&);
};

// Each entry breaks one rule of the decoders. For example, bytes 0xF6, 0x01 at 280 make the
// little-endian move index 0x1F6 = 502, beyond the 500 records of the log. Setting byte 144, the
// first byte of the record that starts at 36*4, to 12 puts that record's from-file off the board.
const BadFile kBadFiles[] = {
    {"ShortMoveLog", ".tah", [](Bytes& b) { b.pop_back(); }},
    {"LongGameState", ".sach", [](Bytes& b) { b.push_back(0); }},
    {"CellOfNine", ".sach", [](Bytes& b) { b[4 * 9] = 9; }},
    {"KingOffTheBoard", ".sach", [](Bytes& b) { b[256] = 9; }},
    {"NoMoveIndex", ".sach", [](Bytes& b) { b[280] = 0; }},
    {"MoveIndexBeyondTheLog", ".sach", [](Bytes& b) { b[280] = 0xF6, b[281] = 1; }},
    {"NoSuchGame", ".sach", [](Bytes& b) { b[294] = 4; }},
    {"ChessPiecesOnADraughtsBoard", ".sach", [](Bytes& b) { b[294] = 2; }},
    {"ChessPiecesInWolfAndSheep", ".sach", [](Bytes& b) { b[294] = 3; }},
    {"NameTooLong", ".sach", [](Bytes& b) { b[326] = 31; }},
    {"GameNameTooLong", ".sach", [](Bytes& b) { b[424] = 51; }},
    {"MoveFromOffTheBoard", ".tah", [](Bytes& b) { b[36 * 4] = 12; }},
    {"ShortPointerState", ".mos", [](Bytes& b) { b.resize(20); }},
    {"MissingPointerState", ".mos", nullptr},
};

// A chess game is saved in slot 1, then a different game is played with a new white name, so a
// load applied by mistake would show in the captured state.
TEST_F(Files, AGameFileThatIsNotAGameIsRefusedAndKept) {
    // A saved chess game in slot 1 and a different game being played.
    StartNewGame(1);
    ChosenGame = 1;
    TryMove(4, 2, 4, 4);
    SuspendedGame = 1;
    OpenLoadSave();
    SaveWithProposedTitle();
    StartNewGame(1);
    TryMove(7, 1, 6, 3);
    WhiteName = "Jana"_w;
    const std::string sach = SlotFile(1, ".sach");

    for (const BadFile& c : kBadFiles) {
        SCOPED_TRACE(c.name);
        const std::string path = SlotFile(1, c.ext);
        // The good bytes are written back at the end of each round, so every case spoils exactly
        // one file.
        const Bytes good = ReadBytes(path);
        Bytes bad = good;
        if (c.spoil) {
            c.spoil(bad);
            WriteBytes(path, bad);
        } else {
            std::filesystem::remove(path);
        }
        // The game in play is encoded before the load attempt so that any change to it shows up as
        // a byte difference.
        const Bytes stateBefore = EncodeGameState(CaptureSavedGame().state);
        const Bytes logBefore = EncodeMoveLog(CaptureSavedGame().log);

        OpenLoadSave();
        ClickRow(1);
        ClickLoad();
        Frames(1);

        EXPECT_EQ(CurrentScreen, "LoadSave");
        EXPECT_EQ(NoticeKind, kStorageNotice);
        EXPECT_EQ(EncodeGameState(CaptureSavedGame().state), stateBefore);
        EXPECT_EQ(EncodeMoveLog(CaptureSavedGame().log), logBefore);
        // A deleted file must stay deleted, and a spoiled one must keep exactly its spoiled bytes.
        EXPECT_EQ(std::filesystem::exists(path), c.spoil != nullptr);
        if (c.spoil) {
            EXPECT_EQ(ReadBytes(path), bad);
        }
        // The boolean adds 1 only in the case that appended a byte to the .sach itself.
        EXPECT_EQ(ReadBytes(sach).size(), 532u + (std::string(c.name) == "LongGameState"));
        // A refused load leaves slot 1 marked as used.
        EXPECT_EQ(SavedGameList.Used[0], 1);

        // OK closes the notice; the player can go on.
        Click(400, 335);
        EXPECT_EQ(NoticeKind, 0);
        WriteBytes(path, good);
    }
}

// A 5000-byte .mos file is refused, and the reason names the record size of 28 bytes.
TEST_F(Files, AFileFarLongerThanItsRecordIsToldAsLonger) {
    StartNewGame(1);
    ChosenGame = 1;
    std::filesystem::create_directory("Ulozene hry");
    WriteSlotFiles(1, CaptureSavedGame(), "dlouhá"_w);
    WriteBytes(SlotFile(1, ".mos"), Bytes(5000, 0));
    SavedGame game;
    const std::string why = ReadSlotFiles(1, game);
    EXPECT_NE(why.find("delší než 28 bajtů"), std::string::npos) << why;
}

// ----- A game's extras (".kvx") ---------------------------------------------------------------

TEST(Extras, TagsOfLaterVersionsAreSkippedAndDamageIsTold) {
    const Bytes removals(32, 0);
    // Builds a .kvx file: the magic bytes "KVX", version byte 1, then for each field a tag byte, a
    // little-endian 16-bit length and the payload. For example, a 300-byte payload gets the length
    // bytes 0x2C, 0x01.
    auto file = [&](std::initializer_list<std::pair<int, Bytes>> fields) {
        Bytes b = {'K', 'V', 'X', 1};
        for (const auto& [tag, payload] : fields) {
            b.push_back(static_cast<std::uint8_t>(tag));
            b.push_back(static_cast<std::uint8_t>(payload.size() & 0xFF));
            b.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
            b.insert(b.end(), payload.begin(), payload.end());
        }
        return b;
    };
    Bytes listed = removals;
    listed[0] = 4, listed[1] = 4; // white's first slot: d4
    struct Case {
        const char* what;
        Bytes bytes;
        bool good;
    } cases[] = {
        {"no fields", file({}), true},
        {"the removal lists", file({{1, listed}}), true},
        {"a tag this game does not know", file({{1, listed}, {200, Bytes(300, 7)}}), true},
        {"another magic",
         [&] {
             Bytes b = file({});
             b[0] = 'X';
             return b;
         }(),
         false},
        {"another version",
         [&] {
             Bytes b = file({});
             b[3] = 2;
             return b;
         }(),
         false},
        {"a field cut short",
         [&] {
             Bytes b = file({{1, listed}});
             b.pop_back();
             return b;
         }(),
         false},
        {"a tag twice", file({{1, listed}, {1, listed}}), false},
        {"removal lists of 31 bytes", file({{1, Bytes(31, 0)}}), false},
        {"a square off the board",
         [&] {
             Bytes r = removals;
             r[5] = 9;
             return file({{1, r}});
         }(),
         false},
        {"too short for the magic", Bytes{'K', 'V'}, false},
    };
    // Each readable file is also encoded again and decoded, and must come back equal, so an
    // unknown tag such as 200 is kept and not dropped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotExtras extras;
        const std::string why = DecodeSlotExtras(c.bytes, extras);
        EXPECT_EQ(why.empty(), c.good) << why;
        if (!c.good) continue;
        SlotExtras again;
        ASSERT_EQ(DecodeSlotExtras(EncodeSlotExtras(extras), again), "");
        EXPECT_EQ(again, extras) << "written back as read, unknown tags too";
    }
    SlotExtras extras;
    // Bytes 0 and 1 of the removal lists go to WhiteHuffList[1], giving file 4 and rank 4.
    ASSERT_EQ(DecodeSlotExtras(file({{1, listed}, {200, {1}}}), extras), "");
    ResetState();
    InstallExtras(extras);
    EXPECT_EQ(WhiteHuffList[1].File, 4);
    EXPECT_EQ(WhiteHuffList[1].Rank, 4);
    EXPECT_EQ(CaptureExtras().Find(kTagDraughtsRemovals) != nullptr, true);
    ResetState();
    // After ResetState there are no removal lists, so nothing remains to capture.
    EXPECT_TRUE(CaptureExtras().Empty()) << "a game without removal lists needs no file";
}

// ----- The list file ------------------------------------------------------------------------

TEST_F(Files, ADamagedListIsKeptAsideAndAFreshListIsUsed) {
    // Each case spoils a fresh list in one way: a length of 659, a used flag of 2, a kind of 7,
    // slot 2 used while slot 1 is free, or a title length of 31.
    struct Case {
        const char* name;
        void (*spoil)(Bytes&);
    } cases[] = {
        {"short", [](Bytes& b) { b.resize(659); }},
        {"used flag of 2", [](Bytes& b) { b[620] = 2; }},
        {"kind of 7", [](Bytes& b) { b[620] = 1, b[640] = 7; }},
        {"a used slot after a free one", [](Bytes& b) { b[621] = 1, b[641] = 1; }},
        {"title of 31 characters", [](Bytes& b) { b[0] = 31; }},
    };
    std::filesystem::create_directory("Ulozene hry");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = FreshList();
        c.spoil(bad);
        WriteBytes("Ulozene hry/seznam.sdo", bad);
        // Removing the earlier kept-aside copy makes each case write .bad rather than .bad2, as
        // the last test shows.
        std::filesystem::remove("Ulozene hry/seznam.sdo.bad");
        OpenLoadSave();
        EXPECT_EQ(NoticeKind, kStorageNotice);
        EXPECT_EQ(ReadBytes("Ulozene hry/seznam.sdo.bad"), bad);
        EXPECT_EQ(ReadBytes("Ulozene hry/seznam.sdo"), FreshList());
        EXPECT_EQ(UsedSlots(SavedGameList), 0);
        // Leaving the screen clears the storage notice.
        LeaveLoadSaveScreen();
        EXPECT_EQ(NoticeKind, 0);
    }
}

// Once the list is damaged, slot 1 is listed as free. Saving into it moves all four old slot
// files, .pgn included, to .bad names instead of writing over them.
TEST_F(Files, TheGamesOfADamagedListAreKeptAsideWhenANewGameTakesTheirSlot) {
    StartNewGame(1);
    ChosenGame = 1;
    TryMove(5, 2, 5, 4);
    SuspendedGame = 1;
    OpenLoadSave();
    SaveWithProposedTitle();
    const char* exts[] = {".sach", ".tah", ".mos", ".pgn"};
    Bytes old[4];
    for (int i = 0; i < 4; ++i) old[i] = ReadBytes(SlotFile(1, exts[i]));
    Bytes list = ReadBytes(ListFilePath());
    list.pop_back(); // the list is damaged: a fresh one begins
    WriteBytes(ListFilePath(), list);

    StartNewGame(1); // another game saved into the first free slot, slot 1
    TryMove(4, 2, 4, 4);
    OpenLoadSave();
    // Dismisses the notice about the damaged list before saving.
    Click(400, 335); // OK
    SaveWithProposedTitle();
    EXPECT_EQ(NoticeKind, 0);
    EXPECT_EQ(UsedSlots(SavedGameList), 1);
    EXPECT_NE(ReadBytes(SlotFile(1, ".sach")), old[0]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ReadBytes(SlotFile(1, exts[i]) + ".bad"), old[i]) << exts[i];
}

// The list path is made a folder, so the list cannot be read. Saving is then refused, and the slot
// 1 files stay as they were.
TEST_F(Files, AListThatCannotBeReadIsNotSavedOver) {
    // A saved game in slot 1; then the list cannot be read (a folder stands in its place).
    StartNewGame(1);
    ChosenGame = 1;
    TryMove(5, 2, 5, 4);
    SuspendedGame = 1;
    OpenLoadSave();
    SaveWithProposedTitle();
    ASSERT_EQ(SavedGameList.Used[0], 1);
    const Bytes list = ReadBytes(ListFilePath());
    std::filesystem::remove(ListFilePath());
    std::filesystem::create_directories(ListFilePath() + "/uvnitr");
    const Bytes sach = ReadBytes(SlotFile(1, ".sach"));

    StartNewGame(1); // another game on hold
    TryMove(4, 2, 4, 4);
    OpenLoadSave();
    EXPECT_EQ(NoticeKind, kStorageNotice);
    Click(400, 335); // OK
    DXDrawMouseMove(260, 244);
    // The pointer is on the Save button, yet no item is highlighted, so Save is not offered; the
    // click and the Enter that follow write nothing.
    EXPECT_EQ(HoverItem, 0); // Save is not offered
    ClickSave();
    Frames(1);
    Key(13);
    Frames(1);
    EXPECT_EQ(ReadBytes(SlotFile(1, ".sach")), sach); // the saved game is as it was
    EXPECT_TRUE(std::filesystem::is_directory(ListFilePath()));
    Click(30, 570); // Back still works
    EXPECT_EQ(CurrentScreen, "HlavniMenu");

    // Once the list can be read again, saving works as before.
    std::filesystem::remove_all(ListFilePath());
    WriteBytes(ListFilePath(), list);
    OpenLoadSave();
    EXPECT_EQ(NoticeKind, 0);
    SaveWithProposedTitle();
    // Slot 1 still holds the first game, so the second save takes slot 2.
    EXPECT_EQ(UsedSlots(SavedGameList), 2);
    EXPECT_EQ(ReadBytes(SlotFile(1, ".sach")), sach);
}

// A second damaged list goes to .bad2 and leaves the earlier .bad copy untouched.
TEST_F(Files, ASecondDamagedListDoesNotReplaceTheFirstOneKeptAside) {
    std::filesystem::create_directory("Ulozene hry");
    WriteBytes("Ulozene hry/seznam.sdo", Bytes(10, 1));
    OpenLoadSave();
    WriteBytes("Ulozene hry/seznam.sdo", Bytes(20, 2));
    OpenLoadSave();
    EXPECT_EQ(ReadBytes("Ulozene hry/seznam.sdo.bad"), Bytes(10, 1));
    EXPECT_EQ(ReadBytes("Ulozene hry/seznam.sdo.bad2"), Bytes(20, 2));
}

} // namespace
