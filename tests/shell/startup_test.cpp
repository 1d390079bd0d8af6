/*
 * Checks what the form does at startup with the settings file and the command-line provider. A
 * first start writes the 24-byte default settings file and sets default names. An existing file is
 * read and never rewritten. A short or out-of-range file raises plat::Error, keeps the defaults
 * and leaves the file as it was. Each case runs FormCreate on the HeadlessGame fixture, which
 * supplies kSettingsFile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/form.h"
#include "storage/settings_file.h"
#include "support/headless_fixture.h"
#include "text/cp1250.h"

namespace {

// Reads in binary so NUL bytes in the settings survive the comparison byte for byte.
std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

// The temporary stream truncates any earlier file and flushes when it is destroyed at the end of
// the statement.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Draughts start with the discs (item 1 of Figury), chess with the classic set (item 0).
const std::string kDefaultSettings("\x01\x01\x01\x01\x01\x01\x01\x00\x01\x01\x00\x00"
                                   "\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00",
                                   24);

using Startup = HeadlessGame;

TEST_F(Startup, CreatesTheSettingsFileWithTheDefaultBytes) {
    FormCreate();
    EXPECT_EQ(ReadAll(kSettingsFile), kDefaultSettings);
    EXPECT_EQ(Settings.ChatColour, 1);
    EXPECT_EQ(Settings.ChessPieceSet, 0);
    EXPECT_EQ(Settings.DraughtsPieceSet, 1);
    EXPECT_EQ(WhiteName.View(), "Bílý hráč"_w);
    EXPECT_EQ(BlackName.View(), "Černý hráč "_w);
    EXPECT_EQ(NetGameName.View(), "Neznámá hra "_w);
    EXPECT_EQ(EditPanelX, -1);
}

// Comparing the modification time as well as the bytes shows that the file was not rewritten with
// the same content.
TEST_F(Startup, ReadsAnExistingSettingsFileAndLeavesItAlone) {
    std::string mine = kDefaultSettings;
    mine[2] = 0;  // music off
    mine[9] = 4;  // chat colour
    mine[12] = 1; // second chess piece set
    mine[16] = 0; // draughts with the first set, as this player chose
    // The file is now longer than 24 bytes, yet it is still accepted.
    mine += "trailing bytes are ignored";
    WriteAll(kSettingsFile, mine);
    auto before = std::filesystem::last_write_time(kSettingsFile);
    FormCreate();
    EXPECT_EQ(Settings.MusicOn, 0);
    EXPECT_EQ(Settings.ChatColour, 4);
    EXPECT_EQ(Settings.ChessPieceSet, 1);
    EXPECT_EQ(Settings.DraughtsPieceSet, 0);
    EXPECT_EQ(ReadAll(kSettingsFile), mine);
    EXPECT_EQ(std::filesystem::last_write_time(kSettingsFile), before);
}

// The first bad file is 3 bytes, too short. The second is 24 bytes with colour 9. After each
// throw, MusicOn and PieceSetGame still hold their defaults.
TEST_F(Startup, BadSettingsFileKeepsDefaultsAndIsNotOverwritten) {
    std::string tooLarge = kDefaultSettings;
    tooLarge[9] = 9; // no such chat colour
    for (const std::string& bad : {std::string("\x00\x01\x01", 3), tooLarge}) {
        WriteAll(kSettingsFile, bad);
        EXPECT_THROW(FormCreate(), plat::Error);
        EXPECT_EQ(Settings.MusicOn, 1);
        EXPECT_EQ(Settings.PieceSetGame, 1);
        EXPECT_EQ(ReadAll(kSettingsFile), bad);
    }
}

// Only the low byte is kept: 257 is 256 + 1, giving 1, and -1 gives 255. With no argument given
// the index is 0.
TEST_F(Startup, ProviderIndexKeepsTheLowEightBits) {
    struct Case {
        const char* arg;
        bool given;
        int expected;
    } cases[] = {{"1", true, 1}, {"257", true, 1}, {"", false, 0}, {"-1", true, 255}};
    for (const Case& c : cases) {
        ProviderArgument = c.arg;
        ProviderArgumentGiven = c.given;
        FormCreate();
        EXPECT_EQ(ProviderIndex, c.expected) << c.arg;
    }
    // Cleared so that later tests start without a provider argument.
    ProviderArgumentGiven = false;
}

// A second activation must not rerun startup: the screen, the names and the play mode set by hand
// all survive, and only a picture reload is requested.
TEST_F(Startup, ActivatingAgainOnlyReloadsTheScreen) {
    FormCreate();
    CurrentScreen = "JmenaHracu";
    ScreenLoadPending = 0;
    WhiteName = "Eva";
    PlayMode = 2;
    FormActivate();
    EXPECT_EQ(PictureReloadPending, 1);
    EXPECT_EQ(ScreenLoadPending, 0);
    EXPECT_EQ(CurrentScreen, "JmenaHracu");
    EXPECT_EQ(WhiteName.View(), "Eva");
    EXPECT_EQ(PlayMode, 2);
}

// The third argument is the provider. Text that is not a number ends the program with exit code 2
// and a message saying a whole number is needed.
TEST(StartupProgram, RefusesAProviderThatIsNotANumber) {
    ScriptRun run = RunGameScript("frames 1\n", "", "abc");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("whole number"), std::string::npos) << run.output;
}

} // namespace
