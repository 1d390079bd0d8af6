// The settings screen and the load/save screen as a person uses them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "storage/settings_file.h"
#include "storage/storage_fixture.h"
#include "text/cp1250.h"

namespace fs = std::filesystem;

namespace {

// ----- Settings ---------------------------------------------------------------------------------

using SettingsScreen = StorageGame;

void OpenSettings() {
    CurrentScreen = "Nastaveni";
    DXTimerTimer();
}

TEST_F(SettingsScreen, EveryChoiceReachesItsByteWhenTheScreenIsLeft) {
    OpenSettings();
    Bytes expected = ReadBytes(kSettingsFile);
    ASSERT_EQ(expected.size(), 24u);
    const struct {
        const char* what;
        int x, y;
        int offset, value;
    } clicks[] = {
        {"second chess set", 250, 197, 12, 1},
        {"draughts pieces", 78, 227, 0, 2},
        {"third draughts set", 250, 214, 16, 2},
        {"preview off", 78, 451, 1, 0},
        {"music off", 414, 199, 2, 0},
        {"clocks off", 414, 299, 4, 0},
        {"move list off", 414, 327, 5, 0},
        {"check notice off", 414, 355, 6, 0},
        {"two rows of draughts", 414, 383, 7, 1},
        {"announcements off", 554, 199, 8, 0},
        {"third chat colour", 642, 227, 9, 3},
        {"wolf and sheep", 78, 255, 0, 3},
        {"sounds off", 414, 227, 3, 0},
    };
    for (const auto& c : clicks) {
        Click(c.x, c.y);
        DXTimerTimer();
        expected[c.offset] = static_cast<std::uint8_t>(c.value);
        EXPECT_EQ(EncodeSettings(Settings)[c.offset], c.value) << c.what;
    }
    EXPECT_EQ(ReadBytes(kSettingsFile).size(), 24u); // nothing is written before leaving
    DXDrawKeyPress(27);
    EXPECT_EQ(ReadBytes(kSettingsFile), expected);
    EXPECT_EQ(CurrentScreen, "HlavniMenu");
    EXPECT_FALSE(fs::exists(std::string(kSettingsFile) + ".tmp"));
}

TEST_F(SettingsScreen, SoundsOfClicksAndHovers) {
    OpenSettings();
    const std::size_t start = plat::WaveLog().size();
    auto effects = [&] { // the effects played since the screen opened
        std::string s = plat::WaveLog().substr(start);
        return s.empty() || s[0] != ' ' ? s : s.substr(1);
    };
    DXDrawMouseMove(250, 197); // a list row: no hover sound, no click sound
    Click(250, 197);
    EXPECT_EQ(effects(), "");
    Click(414, 299); // a switch: klik
    EXPECT_EQ(effects(), "klik");
    Click(414, 227); // sounds off: silent
    Click(414, 227); // sounds on again: klik
    EXPECT_EQ(effects(), "klik klik");
    DXDrawMouseMove(30, 570); // Back is the only item with a hover sound
    EXPECT_EQ(effects(), "klik klik najeti");
}

TEST_F(SettingsScreen, WolfAndSheepHasNoListToChooseFrom) {
    OpenSettings();
    Click(78, 255);
    DXDrawMouseMove(250, 180);
    EXPECT_EQ(HoverRow, -1);
    Click(250, 180);
    EXPECT_EQ(Settings.ChessPieceSet, 0);
    EXPECT_EQ(Settings.DraughtsPieceSet, 1);
    DXTimerTimer();
}

TEST_F(SettingsScreen, DuringANetworkGameTheRowsOfDraughtsStayAndEscReturnsToTheGame) {
    NetworkGameActive = 1;
    SuspendedGame = 2;
    OpenSettings();
    Click(414, 383);
    EXPECT_EQ(Settings.DraughtsTwoRows, 0);
    DXTimerTimer();
    DXDrawKeyPress(27);
    EXPECT_EQ(CurrentScreen, "Dama");
    EXPECT_EQ(ScreenLoadPending, 1);
}

TEST_F(SettingsScreen, AFileThatCannotBeWrittenDoesNotKeepThePlayerOnTheScreen) {
    OpenSettings();
    const Bytes before = ReadBytes(kSettingsFile);
    fs::create_directory(std::string(kSettingsFile) + ".tmp"); // the new file cannot be made
    Click(414, 199);
    Click(30, 570); // Back
    EXPECT_EQ(CurrentScreen, "HlavniMenu");
    EXPECT_EQ(ReadBytes(kSettingsFile), before);
    EXPECT_EQ(Settings.MusicOn, 0); // the choice holds for this run
    CurrentScreen = "Nastaveni";
    DXDrawKeyPress(27);
    EXPECT_EQ(CurrentScreen, "HlavniMenu");
}

// ----- Whole runs of the program -----------------------------------------------------------------

// A click in the middle of a board square written as "e2", then one frame.
std::string Square(const char* name) {
    const int f = name[0] - 'a' + 1, r = name[1] - '0';
    return "click " + std::to_string(52 * f + 18) + " " + std::to_string(486 - 52 * r) +
           "\nframes 1\n";
}

const std::string kToMenu = "frames 5\nclick 400 300\nuntil HlavniMenu 60\n";
const std::string kNewChessGame = "click 260 150\nframes 1\nuntil TypHry 2\nclick 400 250\n"
                                  "frames 1\nuntil NovaHra 2\nclick 420 195\nframes 1\n"
                                  "until JmenaHracu 2\nclick 770 570\nframes 1\nuntil Dorna 2\n"
                                  "frames 2\n";
const std::string kThreeMoves =
    Square("e2") + Square("e4") + Square("e7") + Square("e5") + Square("g1") + Square("f3");
const std::string kToLoadSave = "click 200 425\nuntil LoadSave 3\nframes 2\n";

std::string Backspaces(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "key Backspace\nframes 1\n";
    return s;
}

// Plays three moves, leaves the game and saves it under a Czech title.
const std::string kSaveThreeMoves = kToMenu + kNewChessGame + kThreeMoves + "key Esc\n" +
                                    "until HlavniMenu 3\nframes 2\n" + kToLoadSave +
                                    "click 260 244\nframes 1\n" + Backspaces(24) +
                                    "type Nedělní partie – Žluťoučký kůň\nkey Enter\nframes 2\n";

TEST(SavedGameRun, ThreeMovesSavedUnderACzechTitleComeBackAfterANewGame) {
    const std::string script = kSaveThreeMoves +
                               "state saved.json\n"
                               "click 30 570\nuntil HlavniMenu 3\nframes 2\n" +
                               kNewChessGame + "state fresh.json\nkey Esc\nuntil HlavniMenu 3\n" +
                               "frames 2\n" + kToLoadSave +
                               "click 450 178\nframes 1\nshot selected.png\n"
                               "click 260 190\nframes 3\nstate loaded.json\nshot loaded.png\n";
    ScriptRun run = RunGameScript(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string saved = run.File("saved.json");
    EXPECT_EQ(StateField(saved, "SavedGames")[0]["Title"], "Nedělní partie – Žluťoučký kůň");
    EXPECT_EQ(JsonNumber(run.File("fresh.json"), "NextMoveIndex"), 1);
    const std::string loaded = run.File("loaded.json");
    EXPECT_EQ(JsonValue(loaded, "CurrentScreen"), "\"Dorna\"");
    EXPECT_EQ(JsonNumber(loaded, "NextMoveIndex"), 4);
    EXPECT_EQ(JsonValue(loaded, "MoveLog"), JsonValue(saved, "MoveLog"));
    EXPECT_EQ(JsonValue(loaded, "Board"), JsonValue(saved, "Board"));
    EXPECT_TRUE(HasElementWith(StateField(loaded, "MoveLog"),
                               {{"FromFile", 7}, {"FromRank", 1}, {"ToFile", 6}, {"ToRank", 3}}))
        << JsonValue(loaded, "MoveLog");
    const std::string pgn = run.File("Ulozene hry/soubor1.pgn");
    EXPECT_NE(pgn.find("[Event \"Nedělní partie – Žluťoučký kůň\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("1. e4 "), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("2. Nf3 "), std::string::npos) << pgn;
}

// Runs the program on a script in `dir` as a user who may not write there: as the user
// "nobody" when the tests run as root (who may write anywhere).
ScriptRun RunWithoutWriteRights(const std::string& script, const std::string& dir,
                                const std::string& out) {
    const std::string scriptPath = out + "/run.script";
    { std::ofstream(scriptPath) << script; }
    const std::string asUser =
        geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string cmd = asUser + "'" + KV_PROGRAM + "' --headless --dir '" + dir +
                            "' --script '" + scriptPath + "' 2>&1";
    ScriptRun run;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
    const int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.dir = out;
    return run;
}

std::map<std::string, std::string> FolderFiles(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_symlink() || !e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        files[fs::relative(e.path(), dir).string()] =
            std::string((std::istreambuf_iterator<char>(f)), {});
    }
    return files;
}

TEST(SavedGameRun, AReadOnlyFolderIsReportedAndNothingIsLost) {
    ScriptRun first = RunGameScript(kSaveThreeMoves);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string dir = first.dir;
    fs::remove(dir + "/test.script");
    const auto before = FolderFiles(dir);
    ASSERT_EQ(before.size(), 6u); // the settings, the list and the game's four files
    chmod(dir.c_str(), 0555);
    chmod((dir + "/Ulozene hry").c_str(), 0555);
    const std::string out = MakeTempDir();
    chmod(out.c_str(), 0777);

    const std::string script =
        kToMenu + kToLoadSave +
        // Delete the saved game: refused, the list stays.
        "click 450 178\nframes 1\nclick 260 490\nframes 2\nstate " + out + "/delete.json\nshot " +
        out + "/notice.png\nclick 400 335\nframes 1\n" +
        "click 30 570\nuntil HlavniMenu 3\nframes 2\n" +
        // Save a new game: refused, the screen goes on working.
        kNewChessGame + Square("d2") + Square("d4") + "key Esc\nuntil HlavniMenu 3\nframes 2\n" +
        kToLoadSave + "click 260 244\nframes 1\nkey Enter\nframes 2\nstate " + out +
        "/save.json\nclick 400 335\nframes 1\nclick 30 570\nuntil HlavniMenu 3\nframes 2\n" +
        // The settings: the choice holds, the file stays, the player gets back to the menu.
        "click 333 514\nuntil Nastaveni 3\nframes 1\nclick 414 299\nframes 1\nkey Esc\n"
        "frames 1\nstate " +
        out + "/settings.json\n";
    ScriptRun run = RunWithoutWriteRights(script, dir, out);
    chmod(dir.c_str(), 0755);
    chmod((dir + "/Ulozene hry").c_str(), 0755);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string del = run.File("delete.json");
    EXPECT_NE(JsonValue(del, "StorageNotice"), "\"\"") << run.output;
    EXPECT_EQ(JsonNumber(JsonValue(del, "SavedGames"), "Used"), 1);
    const std::string save = run.File("save.json");
    EXPECT_EQ(JsonValue(save, "CurrentScreen"), "\"LoadSave\"");
    EXPECT_NE(JsonValue(save, "StorageNotice"), "\"\"");
    EXPECT_EQ(JsonNumber(save, "PendingListOperation"), 0);
    const std::string settings = run.File("settings.json");
    EXPECT_EQ(JsonValue(settings, "CurrentScreen"), "\"HlavniMenu\"");
    EXPECT_EQ(JsonNumber(JsonValue(settings, "Settings"), "ShowClocks"), 0);
    EXPECT_NE(run.output.find("nastaveni.sdo"), std::string::npos) << run.output;

    EXPECT_EQ(FolderFiles(dir), before); // every file as it was, and no new ones
    if (!std::getenv("KV_KEEP_TEST_DIRS")) fs::remove_all(out);
    run.dir.clear();
}

TEST(SavedGameRun, ADeleteThatStopsHalfWayLeavesEveryLaterGameWhole) {
    if (geteuid() != 0) GTEST_SKIP() << "needs to hand one file to another user";
    // Three saved games, each a move longer than the one before.
    std::string save = "key Esc\nuntil HlavniMenu 3\nframes 2\n" + kToLoadSave +
                       "click 260 244\nframes 1\nkey Enter\nframes 2\n"
                       "click 30 570\nuntil HlavniMenu 3\nframes 2\n";
    const std::string resume = "click 140 300\nuntil Dorna 3\nframes 2\n";
    ScriptRun first = RunGameScript(kToMenu + kNewChessGame + Square("e2") + Square("e4") + save +
                                    resume + Square("e7") + Square("e5") + save + resume +
                                    Square("g1") + Square("f3") + save);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string dir = first.dir, games = dir + "/Ulozene hry";
    const auto before = FolderFiles(games);
    ASSERT_EQ(before.size(), 13u); // the list and four files of each game

    // The third game's move log cannot be moved: in a folder where only a file's owner may
    // rename it, it belongs to someone other than the player.
    chmod(dir.c_str(), 0755);
    chmod(games.c_str(), 01777);
    for (const auto& [name, bytes] : before)
        if (name != "soubor3.tah") chown((games + "/" + name).c_str(), 65534, 65534);
    const std::string out = MakeTempDir();
    chmod(out.c_str(), 0777);
    const std::string script = kToMenu + kToLoadSave +
                               "click 450 195\nframes 1\nclick 260 490\nframes 2\nstate " + out +
                               "/deleted.json\nclick 400 335\nframes 1\n"
                               "click 450 212\nframes 1\nclick 260 190\nframes 3\nstate " +
                               out + "/loaded.json\n";
    ScriptRun run = RunWithoutWriteRights(script, dir, out);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_NE(JsonValue(run.File("deleted.json"), "StorageNotice"), "\"\"");
    // A delete is all or nothing: every game stays whole in its slot, and nothing is left over.
    EXPECT_EQ(FolderFiles(games), before);
    // The third game is still the third in the list and loads.
    const std::string loaded = run.File("loaded.json");
    EXPECT_EQ(JsonValue(loaded, "CurrentScreen"), "\"Dorna\"") << run.output;
    EXPECT_EQ(JsonNumber(loaded, "NextMoveIndex"), 4);
    if (!std::getenv("KV_KEEP_TEST_DIRS")) fs::remove_all(out);
    run.dir.clear();
}

} // namespace
