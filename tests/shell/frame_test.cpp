#include <gtest/gtest.h>

#include <filesystem>

#include "chess/rules.h"
#include "games/new_game.h"
#include "net/net.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "support/headless_fixture.h"
#include "ui/sound.h"

namespace {

using Frames = HeadlessGame;

TEST_F(Frames, FailedArchiveLoadIsTriedAgainOnTheNextFrame) {
    FormCreate();
    std::filesystem::rename("video", "video-away");
    EXPECT_THROW(DXTimerTimer(), plat::Error);
    EXPECT_EQ(ScreenLoadPending, 1);
    EXPECT_EQ(CurrentScreen, "Intro");
    std::filesystem::rename("video-away", "video");
    DXTimerTimer();
    EXPECT_EQ(ScreenLoadPending, 0);
    EXPECT_EQ(IntroFrames, 1);
}

TEST_F(Frames, IntroLastsTwoHundredAndOneFramesAndStartsSongOne) {
    FormCreate();
    for (int i = 0; i < 201; ++i) RunOneFrame();
    EXPECT_EQ(CurrentScreen, "Intro");
    EXPECT_EQ(plat::MusicFileName(), "Midy/song01.mid");
    EXPECT_TRUE(plat::MusicPlaying());
    RunOneFrame();
    EXPECT_EQ(CurrentScreen, "HlavniMenu");
    EXPECT_EQ(ScreenLoadPending, 0); // the main menu was drawn in the same frame
}

TEST_F(Frames, NoMusicWhenSwitchedOff) {
    FormCreate();
    Settings.MusicOn = 0;
    RunOneFrame();
    EXPECT_FALSE(plat::MusicPlaying());
}

// The music cycle: "+" and "-" stop the song, and the end-of-song notification picks the next.
TEST_F(Frames, SongCycleAndSkipping) {
    FormCreate();
    RunOneFrame(); // the intro starts song 1
    struct Step {
        char key;
        int song;
    } steps[] = {{'+', 2}, {'+', 3}, {'-', 2}, {'-', 1}, {'-', 6}, {'+', 1}, {'+', 2}};
    for (const Step& s : steps) {
        Deliver([&] { DXDrawKeyPress(static_cast<std::uint8_t>(s.key)); });
        EXPECT_EQ(SongNumber, s.song) << "after " << s.key;
        EXPECT_EQ(plat::MusicFileName(), "Midy/song0" + std::to_string(s.song) + ".mid");
        EXPECT_TRUE(plat::MusicPlaying());
    }
    SongNumber = 6;
    Deliver([] { DXDrawKeyPress('+'); });
    EXPECT_EQ(SongNumber, 1);
}

// Coming back to the program in a running network chess game reloads the board's pictures and
// leaves the clocks and the frame-rate alignment alone.
TEST_F(Frames, ReactivationReloadsPicturesButKeepsANetworkGamesClocks) {
    OpenForm();
    StartNewGame(1);
    CurrentScreen = "Dorna";
    ScreenLoadPending = 1;
    NetworkGameActive = 1;
    PlayMode = 2;
    CreatedSession = 1;
    RunOneFrame(); // the game screen's entry
    const int boardPictures = plat::ImageCount(plat::List::ImageList);
    FrameSyncState = -100; // aligned
    WhiteSeconds = 30;
    BlackSeconds = 40;
    plat::LoadImageList(plat::List::ImageList, "video/hlavnimenu.dxg"); // pictures gone astray
    FormActivate();
    RunOneFrame();
    EXPECT_EQ(plat::ImageCount(plat::List::ImageList), boardPictures);
    EXPECT_EQ(PictureReloadPending, 0);
    EXPECT_EQ(FrameSyncState, -100);
    EXPECT_GE(WhiteSeconds, 30); // white's clock runs on
    EXPECT_EQ(BlackSeconds, 40);
}

// The frame-rate alignment of a network chess game, driven with made-up frame rates.
class Alignment : public HeadlessGame {
  protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        PlayMode = 2;
        CurrentScreen = "Dorna";
        CreatedSession = 1; // the host; the second player and onlookers below
        BlackName = "Host ";
    }
};

TEST_F(Alignment, ReportsTheOwnRateAfterAHundredFrames) {
    FrameSyncState = 0;
    for (int i = 0; i < 100; ++i) FrameRateAlignment(58);
    EXPECT_EQ(FrameSyncState, 100);
    FrameRateAlignment(58);
    EXPECT_EQ(FrameSyncState, -1);
    EXPECT_EQ(SentFrameRate, 58);
    EXPECT_EQ(SentNetTexts().back(), "358");
}

TEST_F(Alignment, FasterComputerSlowsOneMillisecondEveryThirtyFrames) {
    FrameSyncState = -1;
    SentFrameRate = 60;
    PeerFrameRate = 50;
    int start = plat::TimerInterval();
    for (int i = 0; i < 30; ++i) FrameRateAlignment(60);
    EXPECT_EQ(plat::TimerInterval(), start + 1);
    EXPECT_EQ(FrameSyncState, -1);
    for (int i = 0; i < 30; ++i) FrameRateAlignment(58);
    EXPECT_EQ(plat::TimerInterval(), start + 2);
}

TEST_F(Alignment, NotFasterRestartsBothClocksAndEnds) {
    FrameSyncState = -1;
    SentFrameRate = 50;
    PeerFrameRate = 50;
    WhiteSeconds = 12;
    BlackSeconds = 7;
    FrameRateAlignment(50);
    EXPECT_EQ(FrameSyncState, -100);
    EXPECT_EQ(WhiteSeconds, 0);
    EXPECT_EQ(BlackSeconds, 0);
    EXPECT_EQ(LastClockText, plat::TimeText());
    int interval = plat::TimerInterval();
    FrameRateAlignment(70);
    EXPECT_EQ(FrameSyncState, -100);
    EXPECT_EQ(plat::TimerInterval(), interval);
}

// The host's restart goes to every computer: the clocks count from the same moment on all.
TEST_F(Alignment, TheHostSendsTheRestartedClocks) {
    FrameSyncState = -1;
    SentFrameRate = 50;
    PeerFrameRate = 50;
    WhiteSeconds = 12;
    FrameRateAlignment(50);
    ASSERT_GE(SentNetTexts().size(), 2u);
    EXPECT_EQ(SentNetTexts()[SentNetTexts().size() - 2], "50");
    EXPECT_EQ(SentNetTexts().back(), "60");
}

// The second player ends its alignment without touching the clocks (the host's restart comes),
// and an onlooker neither reports nor slows down nor restarts anything.
TEST_F(Alignment, OnlyTheHostRestartsTheClocksAndOnlookersDoNotAlign) {
    struct Case {
        const char* who;
        const char* local;
        int endState;
    } cases[] = {{"second player", "Host ", -100}, {"onlooker", "Divák ", -1}};
    for (const Case& c : cases) {
        CreatedSession = 0;
        LocalPlayerName = c.local;
        FrameSyncState = -1;
        SentFrameRate = 45;
        PeerFrameRate = 40;
        WhiteSeconds = 12;
        const int interval = plat::TimerInterval();
        const auto sent = SentNetTexts().size();
        for (int i = 0; i < 200; ++i) FrameRateAlignment(i < 100 ? 50 : 40);
        EXPECT_EQ(FrameSyncState, c.endState) << c.who;
        EXPECT_EQ(WhiteSeconds, 12) << c.who;
        EXPECT_EQ(SentNetTexts().size(), sent) << c.who;
        if (c.endState == -1) {
            EXPECT_EQ(plat::TimerInterval(), interval) << c.who;
        } else {
            EXPECT_GT(plat::TimerInterval(), interval) << c.who << ": the faster one slows down";
        }
        plat::SetTimerInterval(interval);
    }
}

// A player that knows the other's rate before it has sent its own goes on counting to its
// report, and ends only after it: the other computer must learn its rate too.
TEST_F(Alignment, TheAlignmentEndsOnlyAfterTheOwnReport) {
    FrameSyncState = 0;
    SentFrameRate = 0;
    PeerFrameRate = 60;
    for (int i = 0; i < 100; ++i) FrameRateAlignment(58);
    EXPECT_EQ(FrameSyncState, 100);
    FrameRateAlignment(58);
    EXPECT_EQ(SentNetTexts()[SentNetTexts().size() - 3], "358");
    EXPECT_EQ(FrameSyncState, -100);
}

TEST_F(Alignment, CountingTowardsAReportStandsStillWhileFaster) {
    FrameSyncState = 10;
    SentFrameRate = 60;
    PeerFrameRate = 50;
    for (int i = 0; i < 5; ++i) FrameRateAlignment(60);
    EXPECT_EQ(FrameSyncState, 10);
}

TEST_F(Alignment, ARateChangeOfMoreThanFiveAsksForANewReport) {
    FrameSyncState = -1;
    SentFrameRate = 50;
    FrameRateAlignment(57);
    EXPECT_EQ(FrameSyncState, 0);
}

TEST_F(Alignment, OnlyOnTheChessScreenOfANetworkGame) {
    FrameSyncState = 0;
    CurrentScreen = "Dama";
    FrameRateAlignment(60);
    PlayMode = 0;
    CurrentScreen = "Dorna";
    FrameRateAlignment(60);
    EXPECT_EQ(FrameSyncState, 0);
}

} // namespace
