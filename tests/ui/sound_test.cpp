// Sound effects and music that cannot be played, and skipping songs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "shell/form.h"
#include "shell/main_loop.h"
#include "ui/sound.h"
#include "shell/state.h"
#include "support/game_run.h"
#include "support/headless_fixture.h"

namespace fs = std::filesystem;

namespace {

// Takes a file or folder out of a game folder made by MakeGameDir. The folders there are links
// to the shared generated ones, so a folder losing a file becomes a folder of links first.
void TakeAway(const std::string& dir, const std::string& path) {
    const fs::path target = fs::path(dir) / path;
    const fs::path folder = target.parent_path();
    if (folder != fs::path(dir) && fs::is_symlink(folder)) {
        const fs::path shared = fs::read_symlink(folder);
        fs::remove(folder);
        fs::create_directory(folder);
        for (const auto& entry : fs::directory_iterator(shared))
            fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    fs::remove_all(target);
}

// Lets the song being read finish, as the event loop would between frames (at most 10 s).
void WaitForSong() {
    for (int i = 0; i < 1000 && plat::MusicReading(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        plat::DeliverNotifications(FormHandlers());
    }
    ASSERT_FALSE(plat::MusicReading());
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A click in the middle of the chess square of file f (1 = a) and rank r, then one frame.
std::string Square(int f, int r) {
    return "click " + std::to_string(52 * f + 18) + " " + std::to_string(486 - 52 * r) +
           "\nframes 1\n";
}

const std::string kToMenu = "frames 5\nclick 400 300\nuntil HlavniMenu 60\n";
// Four presses of the button under a resting pointer: only the first one acts.
const std::string kFourClicksOnNewGame =
    kToMenu + "move 260 150\n"
              "down 260 150\nup 260 150\nframes 1\ndown 260 150\nup 260 150\nframes 1\n"
              "down 260 150\nup 260 150\nframes 1\ndown 260 150\nup 260 150\nframes 1\n"
              "state end.json\n";
// A chess game of three half-moves, taken back to the start and replayed to the end with the
// edit panel in its first place (to-the-start at 8..33, to-the-end at 214..239, y 5..42).
const std::string kReplayToTheEnd =
    kToMenu +
    "click 260 150\nframes 1\nuntil TypHry 2\nclick 400 250\nframes 1\nuntil NovaHra 2\n"
    "click 420 195\nframes 1\nuntil JmenaHracu 2\nclick 770 570\nframes 1\nuntil Dorna 2\n" +
    Square(5, 2) + Square(5, 4) + Square(5, 7) + Square(5, 5) + Square(7, 1) + Square(6, 3) +
    "key E ctrl\nframes 1\nclick 20 20\nframes 1\nclick 226 20\nframes 1\nstate end.json\n";

struct SilentCase {
    const char* name;
    std::vector<std::string> takenAway;
    std::string script; // writes end.json
    const char* key;
    const char* value;  // what end.json shows under the key
    const char* report; // shown exactly once
};

const SilentCase kSilentCases[] = {
    {"click sound missing",
     {"Zvuky/Klik.wav"},
     kFourClicksOnNewGame,
     "CurrentScreen",
     "\"TypHry\"",
     "Wave 'klik' not found"},
    {"sound folder missing",
     {"Zvuky"},
     kFourClicksOnNewGame,
     "CurrentScreen",
     "\"TypHry\"",
     "Wave 'klik' not found"},
    {"put-down sound missing",
     {"Zvuky/Polozit.wav"},
     kReplayToTheEnd,
     "NextMoveIndex",
     "4",
     "Wave 'Polozit' not found"},
    {"songs missing",
     {"Midy"},
     "frames 201\nstate intro.json\nframes 1\nstate end.json\n",
     "CurrentScreen",
     "\"HlavniMenu\"",
     "Cannot open song \"Midy/song01.mid\""},
};

void PrintTo(const SilentCase& c, std::ostream* os) {
    *os << c.name;
}

class SilentSounds : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SilentSounds, AreReportedOnceAndChangeNothingElse) {
    const SilentCase& c = GetParam();
    const std::string dir = MakeGameDir();
    for (const std::string& path : c.takenAway) TakeAway(dir, path);
    ScriptRun run = RunGameScript(c.script, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(JsonValue(run.File("end.json"), c.key), c.value) << run.output;
    EXPECT_EQ(Count(run.output, c.report), 1u) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Sounds, SilentSounds, ::testing::ValuesIn(kSilentCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// ----- Music -----------------------------------------------------------------------------------

using Music = HeadlessGame;

// Presses that come faster than the player reports the end of the stopped song still move the
// cycle one song each.
TEST_F(Music, EveryPlusPressAdvancesOneSong) {
    FormCreate();
    RunOneFrame(); // the intro starts song 1
    NextSong();
    NextSong();
    NextSong();
    plat::DeliverNotifications(FormHandlers());
    EXPECT_EQ(SongNumber, 4);
    EXPECT_EQ(plat::MusicFileName(), "Midy/song04.mid");
    EXPECT_TRUE(plat::MusicPlaying());
}

TEST_F(Music, SkippingWhileTheQuitDialogIsOpenKeepsTheCycleAlive) {
    FormCreate();
    RunOneFrame();
    Deliver([] { DXDrawKeyPress('+'); }); // song 2
    ExitDialogOpen = 1;
    for (int i = 0; i < 3; ++i) {
        Deliver([] { DXDrawKeyPress('-'); });
        EXPECT_GE(SongNumber, 1);
        EXPECT_LE(SongNumber, 6);
    }
    EXPECT_EQ(SongNumber, 5); // 2, 1, 6, 5
    EXPECT_TRUE(plat::MusicPlaying());
}

TEST_F(Music, ASongThatEndsWhileTheQuitDialogIsOpenIsFollowedOnceItCloses) {
    FormCreate();
    RunOneFrame();
    ExitDialogOpen = 1;
    Deliver([] { plat::MusicStop(); }); // the song ends
    RunOneFrame();
    EXPECT_FALSE(plat::MusicPlaying());
    EXPECT_EQ(SongNumber, 1);
    Deliver([] { DXDrawKeyPress(27); }); // Esc closes the dialog
    RunOneFrame();
    EXPECT_EQ(SongNumber, 2);
    EXPECT_TRUE(plat::MusicPlaying());
}

// ----- Music through a sound device ------------------------------------------------------------

// The program with a window and a sound device, both SDL's dummy drivers: songs are really read
// and played, only nothing is heard or shown.
class MusicDevice : public HeadlessGame {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        HeadlessGame::SetUp();
    }
    void TearDown() override {
        HeadlessGame::TearDown();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    plat::Options PlatformOptions() const override {
        plat::Options o;
        o.window = true;
        return o;
    }
};

// Reading a song reads the whole sound font as well, the slowest step of the start. The song the
// player opened when the program started is the one the intro plays: it is read once.
TEST_F(MusicDevice, TheFirstSongIsReadOnceAndPlayedByTheIntro) {
    FormCreate();
    RunOneFrame(); // the intro's load frame starts the music
    EXPECT_EQ(plat::MusicLoads(), 1);
    EXPECT_EQ(plat::MusicFileName(), "Midy/song01.mid");
    EXPECT_TRUE(plat::MusicPlaying());
}

// A song that has played is read again when it comes back, so that it starts from its beginning.
TEST_F(MusicDevice, ASongThatHasPlayedIsReadAgainWhenItComesBack) {
    FormCreate();
    RunOneFrame();
    Deliver([] { DXDrawKeyPress('+'); });
    EXPECT_EQ(plat::MusicFileName(), "Midy/song02.mid");
    Deliver([] { DXDrawKeyPress('-'); });
    EXPECT_EQ(plat::MusicFileName(), "Midy/song01.mid");
    EXPECT_EQ(plat::MusicLoads(), 3);
    EXPECT_TRUE(plat::MusicPlaying());
}

// With the music switched off at the start, switching it on in the settings plays the song the
// player opened when the program started, without reading it again.
TEST_F(MusicDevice, MusicSwitchedOnLaterPlaysTheSongOpenedAtTheStart) {
    FormCreate();
    Settings.MusicOn = 0; // as the settings file says
    RunOneFrame();
    EXPECT_FALSE(plat::MusicPlaying());
    CurrentScreen = "Nastaveni";
    Deliver([] { DXDrawMouseMove(414, 199); });
    Deliver([] { DXDrawMouseDown(MouseButton::Left, 414, 199); });
    ASSERT_EQ(Settings.MusicOn, 1);
    EXPECT_TRUE(plat::MusicPlaying());
    EXPECT_EQ(plat::MusicFileName(), "Midy/song01.mid");
    EXPECT_EQ(plat::MusicLoads(), 1);
}

// A song plays from its rendered file while that stands for the MIDI file beside it.
TEST_F(MusicDevice, ASongPlaysFromItsRenderedFileWhileThatIsUpToDate) {
    struct Case {
        const char* what;
        const char* takenAway; // or null
        bool midiRewritten;    // the MIDI file replaced after the song was rendered
        const char* source;
    } cases[] = {
        {"rendered", nullptr, false, "Midy/song01.ogg"},
        {"no rendered song", "Midy/song01.ogg", false, "Midy/song01.mid"},
        {"a newer MIDI file", nullptr, true, "Midy/song01.mid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.takenAway) TakeAway(dir_, c.takenAway);
        if (c.midiRewritten) {
            TakeAway(dir_, "Midy/song01.mid");
            fs::copy_file(fs::path(KV_GAME_DIR) / "Midy/song01.mid", "Midy/song01.mid");
            fs::last_write_time("Midy/song01.mid",
                                fs::last_write_time("Midy/song01.ogg") + std::chrono::seconds(2));
        }
        FormCreate();
        RunOneFrame();
        WaitForSong();
        EXPECT_TRUE(plat::MusicPlaying());
        EXPECT_EQ(plat::MusicSource(), c.source);
    }
}

// The first song is read while the program starts; one that is missing is reported once, when the
// intro starts the music, and nothing plays.
TEST_F(MusicDevice, AMissingFirstSongIsReportedOnceAndStaysSilent) {
    TakeAway(dir_, "Midy/song01.mid");
    testing::internal::CaptureStderr();
    FormCreate();
    RunOneFrame();
    WaitForSong();
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(plat::MusicPlaying());
    EXPECT_EQ(SongNumber, 1);
    EXPECT_EQ(Count(reports, "Cannot open song \"Midy/song01.mid\""), 1u) << reports;
    Deliver([] { DXDrawKeyPress('+'); }); // the next song still plays
    WaitForSong();
    EXPECT_TRUE(plat::MusicPlaying());
    EXPECT_EQ(plat::MusicFileName(), "Midy/song02.mid");
}

// Reading a song to synthesise reads the whole sound font. A song change reads it while the
// frames go on: the press returns long before a read would, and the song starts once it is read.
TEST_F(MusicDevice, ASongChangeDoesNotHoldUpTheFrames) {
    for (const char* rendered : {"Midy/song02.ogg", "Midy/song03.ogg"}) TakeAway(dir_, rendered);
    FormCreate();
    RunOneFrame();
    WaitForSong();
    using Clock = std::chrono::steady_clock;
    const auto readStart = Clock::now(); // a read in one step, for the time it takes
    plat::MusicSetFileName("Midy/song03.mid");
    ASSERT_TRUE(plat::MusicOpen());
    const auto read = Clock::now() - readStart;
    const auto pressStart = Clock::now();
    Deliver([] { DXDrawKeyPress('+'); });
    const auto press = Clock::now() - pressStart;
    EXPECT_LT(press * 3, read) << "the press waited for the song";
    EXPECT_TRUE(plat::MusicPlaying()) << "a song being read counts as playing";
    // The window's own event loop starts the song once it is read.
    for (int i = 0; i < 100 && plat::MusicReading(); ++i) plat::RunLoop(FormHandlers(), 100);
    EXPECT_FALSE(plat::MusicReading());
    EXPECT_TRUE(plat::MusicPlaying());
    EXPECT_EQ(plat::MusicFileName(), "Midy/song02.mid");
    EXPECT_EQ(plat::MusicLoads(), 3);
}

// A song that the background read cannot read is reported once and stays silent; the next press
// plays the next song.
TEST_F(MusicDevice, ASongTheBackgroundReadCannotReadIsReportedOnce) {
    TakeAway(dir_, "Midy/song02.mid");
    FormCreate();
    RunOneFrame();
    WaitForSong();
    testing::internal::CaptureStderr();
    Deliver([] { DXDrawKeyPress('+'); });
    WaitForSong();
    RunOneFrame();
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(plat::MusicPlaying());
    EXPECT_EQ(Count(reports, "Cannot open song \"Midy/song02.mid\""), 1u) << reports;
    Deliver([] { DXDrawKeyPress('+'); });
    WaitForSong();
    EXPECT_TRUE(plat::MusicPlaying());
    EXPECT_EQ(plat::MusicFileName(), "Midy/song03.mid");
}

} // namespace
