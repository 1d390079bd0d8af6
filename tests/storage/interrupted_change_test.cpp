// Saves, overwrites and deletes cut off at every rename, removal and link of a file: the real
// program, driven in script mode, kills itself just before its n-th such step
// (KV_KILL_AT_FILE_STEP). After the next start every listed title loads its own whole game, as
// all of them stood before the change or all of them after it, with its PGN and extras, and no
// file is left over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chess/rules.h"
#include "draughts/rules.h"
#include "games/new_game.h"
#include "storage/extras.h"
#include "storage/records.h"
#include "storage/saved_games.h"
#include "storage/storage_fixture.h"
#include "support/board_script.h"
#include "support/game_run.h"
#include "support/headless_fixture.h"
#include "text/cp1250.h"
#include "wolfsheep/rules.h"

// Stand-ins for the picture archives: the same pictures, one pixel each, opened in a moment.
#include "../../fuzz/stand_in.h"

namespace fs = std::filesystem;

namespace {

// What the folder shows after a start: the listed slots, each with its title, kind and files.
struct SlotView {
    std::string title;
    int kind = 0;
    std::map<std::string, Bytes> files; // by extension, the files present
    bool operator==(const SlotView&) const = default;
};

struct FolderView {
    std::vector<SlotView> slots;
    std::set<std::string> strays; // files no listed slot or the list accounts for
    bool operator==(const FolderView&) const = default;
};

std::string Describe(const FolderView& v) {
    std::string s;
    for (const SlotView& slot : v.slots) {
        s += "[" + cp1250::ToUtf8(slot.title) + " " + std::to_string(slot.kind) + ":";
        for (const auto& [ext, bytes] : slot.files) s += " " + ext;
        s += "] ";
    }
    for (const std::string& name : v.strays) s += "stray " + name + " ";
    return s;
}

// Reads the folder as the load/save screen would; every listed game must decode whole.
FolderView ViewOf(const std::string& dir) {
    FolderView view;
    const fs::path folder = fs::path(dir) / kSaveFolder;
    SavedGameListRecord list;
    EXPECT_EQ(DecodeSavedGameList(ReadBytes((folder / "seznam.sdo").string()), list), "");
    std::set<std::string> known = {"seznam.sdo"};
    for (int k = 1; k <= UsedSlots(list); ++k) {
        SlotView slot{std::string(list.Titles[k - 1].View()), list.Kinds[k - 1], {}};
        for (const char* ext : {".sach", ".tah", ".mos", ".pgn", ".kvx"}) {
            const std::string name = "soubor" + std::to_string(k) + ext;
            if (!fs::exists(folder / name)) continue;
            slot.files[ext] = ReadBytes((folder / name).string());
            known.insert(name);
        }
        SavedGame game;
        EXPECT_EQ(
            DecodeSavedGame(slot.files[".sach"], slot.files[".tah"], slot.files[".mos"], game), "")
            << "slot " << k;
        EXPECT_EQ(std::abs(slot.kind), game.state.ChosenGame) << "slot " << k;
        EXPECT_EQ(slot.files.count(".pgn"), game.state.ChosenGame == 1 ? 1u : 0u) << "slot " << k;
        if (slot.files.count(".kvx")) {
            SlotExtras extras;
            EXPECT_EQ(DecodeSlotExtras(slot.files[".kvx"], extras), "") << "slot " << k;
        }
        view.slots.push_back(slot);
    }
    for (const auto& entry : fs::directory_iterator(folder))
        if (!known.count(entry.path().filename().string()))
            view.strays.insert(entry.path().filename().string());
    return view;
}

// A game folder whose pictures are the stand-ins in `video`.
std::string GameDirWith(const std::string& video) {
    const std::string dir = MakeTempDir();
    for (const char* sub : {"Midy", "Zvuky", "Fonty"})
        fs::create_directory_symlink(fs::path(KV_GAME_DIR) / sub, fs::path(dir) / sub);
    fs::create_directory_symlink(video, fs::path(dir) / "video");
    return dir;
}

// A game folder holding three saved games: wolf and sheep, draughts with a removal list (with
// its extras) and chess (with its PGN), and the settings file of a first start.
std::string MakeTemplate(const std::string& video) {
    const std::string dir = GameDirWith(video);
    ScriptRun first = RunGameScript("quit\n", dir);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    first.dir.clear();
    const fs::path home = fs::current_path();
    fs::current_path(dir);
    ResetState();
    fs::create_directory(kSaveFolder);
    SavedGameList = FreeSavedGameList();
    for (int k = 1; k <= 3; ++k) {
        const int game = 4 - k;
        StartNewGame(game);
        ChosenGame = static_cast<u8>(game);
        if (game == 1) TryMove(5, 2, 5, 4);
        if (game == 2) WhiteHuffList[1] = {3, 3};
        WhiteSeconds = 10 * k;
        const std::string title = "hra " + std::to_string(k);
        WriteSlotFiles(k, CaptureSavedGame(), title);
        SavedGameList.Titles[k - 1] = title;
        SavedGameList.Used[k - 1] = 1;
        SavedGameList.Kinds[k - 1] = static_cast<i8>(game);
    }
    WriteSavedGameList();
    ResetState();
    fs::current_path(home);
    return dir;
}

std::string CopyOf(const std::string& from, const std::string& video) {
    const std::string dir = GameDirWith(video);
    fs::copy(fs::path(from) / kSaveFolder, fs::path(dir) / kSaveFolder);
    fs::copy_file(fs::path(from) / "nastaveni.sdo", fs::path(dir) / "nastaveni.sdo");
    return dir;
}

const std::string kToMainMenu = "frames 5\nclick 400 300\nuntil HlavniMenu 60\n";
// A draughts game whose white man on d4 failed to capture, on hold, and the load/save screen.
const std::string kDraughtsOnHold = NewGameScript(2) + ClickMoves("c3d4 b6c5 g3h4") +
                                    "key Esc\nframes 1\nclick 200 420\nframes 2\n";

struct Change {
    const char* what;
    std::string script;
    int usedAfter;
};

const Change kChanges[] = {
    {"save into a free slot", kDraughtsOnHold + "click 260 244\nframes 1\nkey Enter\nframes 2\n",
     4},
    {"overwrite a chess game with draughts",
     kDraughtsOnHold +
         "click 450 212\nframes 1\nclick 260 244\nframes 1\nkey Enter\nframes 1\nkey Enter\n"
         "frames 2\n",
     3},
    {"delete the second of three",
     kToMainMenu + "click 200 420\nframes 2\nclick 450 195\nframes 1\nclick 260 490\nframes 2\n",
     2},
};

using InterruptedChange = HeadlessGame;

TEST_F(InterruptedChange, EveryStepCutOffLeavesTheGamesAsBeforeOrAsAfter) {
    const std::string video = (fs::current_path() / "stand-ins").string();
    fs::create_directory(video);
    for (const auto& e : fs::directory_iterator(fs::path(KV_GAME_DIR) / "video"))
        standin::WriteArchive(e.path(), fs::path(video) / e.path().filename());
    const std::string tmpl = MakeTemplate(video);
    const FolderView before = ViewOf(tmpl);
    ASSERT_EQ(before.slots.size(), 3u);
    ASSERT_TRUE(before.strays.empty()) << Describe(before);
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.what);
        // Cut off at step 1, 2, ... until a run is not cut off: that one made the whole change.
        std::vector<FolderView> cutViews;
        FolderView after;
        for (int n = 1; n < 100; ++n) {
            const std::string dir = CopyOf(tmpl, video);
            setenv("KV_KILL_AT_FILE_STEP", std::to_string(n).c_str(), 1);
            ScriptRun run = RunGameScript(c.script, dir);
            unsetenv("KV_KILL_AT_FILE_STEP");
            run.dir.clear();
            const bool cut = run.exitCode != 0;
            ScriptRun next = RunGameScript("quit\n", dir); // the next start
            ASSERT_EQ(next.exitCode, 0) << next.output;
            fs::remove(fs::path(dir) / "test.script");
            (cut ? cutViews.emplace_back() : after) = ViewOf(dir);
            if (!cut) break;
        }
        ASSERT_EQ(after.slots.size(), static_cast<std::size_t>(c.usedAfter)) << Describe(after);
        ASSERT_TRUE(after.strays.empty()) << Describe(after);
        ASSERT_NE(after, before);
        int finished = 0;
        for (std::size_t n = 0; n < cutViews.size(); ++n) {
            const FolderView& view = cutViews[n];
            EXPECT_TRUE(view == before || view == after)
                << "cut at step " << n + 1 << ": " << Describe(view)
                << "\nbefore: " << Describe(before) << "\nafter: " << Describe(after);
            finished += view == after;
        }
        EXPECT_GE(cutViews.size(), 6u) << "the change takes several steps";
        EXPECT_GE(finished, 1) << "a change cut off after its journal is finished at the start";
        EXPECT_LT(finished, static_cast<int>(cutViews.size()))
            << "a change cut off early leaves the games as they were";
    }
    ScriptRun cleanup;
    cleanup.dir = tmpl;
}

} // namespace
