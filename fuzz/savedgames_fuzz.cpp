// The saved games as found in the folder "Ulozene hry": the list of slots and the three files
// of a game, read by their decoders and loaded through the load/save screen as a player loads
// the first game of the list.
//
// Input: the lengths of the list, the ".sach" and the ".tah" file (2 bytes each, little-endian;
// 65535: the file is missing), then the three files and, in the rest, the ".mos" file. The rest
// is also read as a game's extras (".kvx") by their decoder alone.
//
// A decoder refuses a file or gives values the game can have, which write back to a file that
// reads the same. On the screen a refused load leaves the game on hold exactly as it was; an
// accepted one installs the files' game and its screen draws it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "chess/rules.h"
#include "draughts/rules.h"
#include "games/new_game.h"
#include "text/cp1250.h"
#include "shell/form.h"
#include "shell/screens.h"
#include "shell/state.h"
#include "stand_in.h"
#include "storage/records.h"
#include "storage/saved_games.h"
#include "table/board.h"
#include "wolfsheep/rules.h"

namespace fs = std::filesystem;

namespace {

using standin::Check;
using standin::Frame;

bool InRange(const SavedGame& g) {
    const GameStateBlock& s = g.state;
    bool ok = s.NextMoveIndex >= 1 && s.NextMoveIndex <= kMoveLogSize + 1 && s.ChosenGame >= 1 &&
              s.ChosenGame <= 3 && s.PromotionPending >= 0 && s.PromotionPending <= 2 &&
              s.SideToMove <= 1 && s.CaptureChainPending <= 1 && s.WhiteSeconds >= 0 &&
              s.BlackSeconds >= 0;
    for (i32 v : s.Board) ok = ok && CellOfGame(v, s.ChosenGame);
    for (i32 v : {s.BlackKingFile, s.BlackKingRank, s.WhiteKingFile, s.WhiteKingRank})
        ok = ok && v >= 1 && v <= 8;
    for (i32 v : {g.pointer.SelectedFile, g.pointer.SelectedRank, g.pointer.TargetFile,
                  g.pointer.TargetRank})
        ok = ok && v >= 0 && v <= 8;
    return ok;
}

std::string Files(const SavedGame& g) {
    const Bytes a = EncodeGameState(g.state), b = EncodeMoveLog(g.log),
                c = EncodePointerState(g.pointer);
    return std::string(a.begin(), a.end()) + std::string(b.begin(), b.end()) +
           std::string(c.begin(), c.end());
}

void Put(const std::string& path, const std::optional<std::string>& bytes) {
    if (bytes) std::ofstream(path, std::ios::binary) << *bytes;
}

ByteView View(const std::optional<std::string>& s) {
    if (!s) return {};
    return {reinterpret_cast<const std::uint8_t*>(s->data()), s->size()};
}

// A game on hold at the load/save screen: a chess game two half-moves in.
void GameOnHold() {
    ResetState();
    StartNewGame(1);
    ChosenGame = 1;
    WhiteName = "Bílý "_w;
    BlackName = "Černý "_w;
    TryMove(5, 2, 5, 4);
    TryMove(5, 7, 5, 5);
    SuspendedGame = 1;
    CurrentScreen = "LoadSave";
    ScreenLoadPending = 1;
}

// With KV_WRITE_SEEDS=FOLDER the target writes its seeds there and ends: games of the three kinds
// saved by the game's own writers into slots, packed as this target reads them.
std::string Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void Seed(const fs::path& out, const char* name, bool withList, bool withMos) {
    const std::string parts[4] = {withList ? Slurp(ListFilePath()) : "",
                                  Slurp(SlotFilePath(1, ".sach")), Slurp(SlotFilePath(1, ".tah")),
                                  withMos ? Slurp(SlotFilePath(1, ".mos")) : ""};
    std::string bytes;
    for (int i = 0; i < 3; ++i) {
        const std::size_t n = i == 0 && !withList ? 0xFFFF : parts[i].size();
        bytes += static_cast<char>(n & 0xFF);
        bytes += static_cast<char>(n >> 8);
    }
    for (const std::string& p : parts) bytes += p;
    std::ofstream(out / name, std::ios::binary) << bytes;
}

void SaveInSlotOne(int kind, std::string_view title) {
    std::error_code ec;
    fs::remove_all(kSaveFolder, ec);
    fs::create_directory(kSaveFolder);
    SavedGameList = FreeSavedGameList();
    SavedGameList.Used[0] = 1;
    SavedGameList.Kinds[0] = static_cast<i8>(kind);
    SavedGameList.Titles[0] = title;
    WriteSlotFiles(1, CaptureSavedGame(), title);
    WriteSavedGameList();
}

void WriteSeeds(const fs::path& out) {
    fs::create_directories(out);
    GameOnHold();
    SaveInSlotOne(1, "Bílý vs. Černý"_w);
    Seed(out, "chess", true, true);
    Seed(out, "chess-no-list", false, true);
    Seed(out, "chess-no-mos", true, false);
    SelectedFile = 4;
    SelectedRank = 1;
    TargetFile = 8;
    TargetRank = 5;
    SaveInSlotOne(-1, "Síťová partie"_w);
    Seed(out, "network-chess-chosen-pair", true, true);

    ResetState();
    StartNewGame(2);
    ChosenGame = 2;
    ExecuteDraughtsMove(3, 3, 4, 4);
    ExecuteDraughtsMove(6, 6, 5, 5);
    SaveInSlotOne(2, "Dáma"_w);
    Seed(out, "draughts", true, true);

    ResetState();
    StartNewGame(3);
    ChosenGame = 3;
    ExecuteWolfMove(1, 1, 2, 2);
    SaveInSlotOne(3, "Vlk a ovce");
    Seed(out, "wolf", true, true);
    plat::Shutdown();
    std::exit(0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    standin::EnterGameFolder("kvfuzz-savedgames");
    ResetState();
    ApplyDefaults();
    if (const char* seeds = std::getenv("KV_WRITE_SEEDS")) WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    std::optional<std::string> file[4];
    std::size_t at = 6;
    for (int i = 0; i < 4; ++i) {
        const std::size_t want = i < 3 ? (data[2 * i] | std::size_t(data[2 * i + 1]) << 8) : size;
        if (want == 0xFFFF) continue;
        const std::size_t n = std::min(want, size - at);
        file[i] = std::string(reinterpret_cast<const char*>(data + at), n);
        at += n;
    }

    // The decoders alone.
    SavedGameListRecord list;
    if (file[0] && DecodeSavedGameList(View(file[0]), list).empty()) {
        const int used = UsedSlots(list);
        for (int k = 0; k < kSavedGameSlots; ++k) {
            Check(list.Used[k] == (k < used ? 1 : 0), "the list's used slots have a gap");
            Check(k < used ? list.Kinds[k] != 0 && list.Kinds[k] >= -3 && list.Kinds[k] <= 3
                           : list.Kinds[k] == 0,
                  "a slot's kind");
            Check(list.Titles[k].len <= 30, "a title's length");
        }
        SavedGameListRecord again;
        const Bytes bytes = EncodeSavedGameList(list);
        Check(DecodeSavedGameList(bytes, again).empty() && EncodeSavedGameList(again) == bytes,
              "the list does not read back");
    }
    SlotExtras extras;
    if (file[3] && DecodeSlotExtras(View(file[3]), extras).empty()) {
        SlotExtras again;
        const Bytes bytes = EncodeSlotExtras(extras);
        Check(DecodeSlotExtras(bytes, again).empty() && again == extras,
              "the extras do not read back");
    }
    SavedGame decoded;
    const bool valid =
        file[1] && file[2] && file[3] &&
        DecodeSavedGame(View(file[1]), View(file[2]), View(file[3]), decoded).empty();
    if (valid) {
        Check(InRange(decoded), "a decoded game out of range");
        const std::string bytes = Files(decoded);
        SavedGame again;
        const ByteView all(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        Check(DecodeSavedGame(all.subspan(0, kStateFileSize),
                              all.subspan(kStateFileSize, kLogFileSize),
                              all.subspan(kStateFileSize + kLogFileSize), again)
                      .empty() &&
                  Files(again) == bytes,
              "a game does not read back");
    }

    // The load/save screen. A network game's slot would host a session; it is loaded as the
    // same game at one computer.
    std::error_code ec;
    fs::remove_all(kSaveFolder, ec);
    fs::create_directory(kSaveFolder);
    if (file[0] && file[0]->size() > 640 && static_cast<signed char>((*file[0])[640]) < 0)
        (*file[0])[640] = static_cast<char>(-static_cast<signed char>((*file[0])[640]));
    Put(ListFilePath(), file[0]);
    Put(SlotFilePath(1, ".sach"), file[1]);
    Put(SlotFilePath(1, ".tah"), file[2]);
    Put(SlotFilePath(1, ".mos"), file[3]);

    GameOnHold();
    const std::string before = Files(CaptureSavedGame());
    Frame(); // the screen opens and reads the list
    if (SavedGameList.Used[0] != 1) return 0;
    SelectedRow = 0;
    PendingListOperation = 1;
    // The screen's part of a frame, so that the game is seen as loaded, before its own screen
    // plays a chosen pair or counts a second.
    try {
        LoadSaveFrame();
    } catch (const plat::Error& e) {
        std::fprintf(stderr, "the load/save screen failed: %s\n", e.what());
        std::abort();
    }
    if (CurrentScreen == "LoadSave") {
        Check(Files(CaptureSavedGame()) == before && ChosenGame == 1 && SuspendedGame == 1,
              "a refused load changed the game on hold");
        return 0;
    }
    Check(valid, "a game was loaded from files its decoder refuses");
    const std::string loaded = Files(CaptureSavedGame()), expected = Files(decoded);
    if (loaded != expected) {
        std::size_t i = 0;
        while (loaded[i] == expected[i]) ++i;
        std::fprintf(stderr, "the loaded game differs at byte %zu of the files\n", i);
        Check(false, "the loaded game is not the files' game");
    }
    Check(CurrentScreen == GameScreenKey(ChosenGame), "the loaded game's screen");
    Frame();
    Frame();
    return 0;
}
