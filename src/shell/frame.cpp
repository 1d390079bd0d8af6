// One frame: clear, the current screen's branch, the overlays, the pointer, the flip, and the
// two time-based jobs of network games.
#include <cstdlib>

#include "ai/computer.h"
#include "net/net.h"
#include "platform/platform.h"
#include "shell/form.h"
#include "shell/screens.h"
#include "shell/state.h"
#include "table/game_table.h"
#include "table/outbox.h"
#include "ui/sound.h"

namespace {

bool On(const char* key) {
    return CurrentScreen == key;
}

void NetworkClockStep() {
    const GameRow* game = GameOnScreenRow();
    if (NetworkGameActive != 1 || (game && game->ownClocks)) return;
    std::string now = plat::TimeText();
    if (now == LastClockText) return;
    LastClockText = now;
    (NextMoveIndex % 2 != 0 ? WhiteSeconds : BlackSeconds) += 1;
}

void IntroLoad() {
    LoadScreenArchive("video/hlavnimenu.dxg");
    plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
    plat::LoadImageList(plat::List::Figury, "video/figury.dxg");
    ScreenLoadPending = 0;
    IntroFrames = 0;
    StartMusic();
}

// The load step of the game screens: the board archive, and no announcement shown yet.
void GameTableLoad() {
    LoadScreenArchive("video/sachovnice.dxg");
    AnnouncementShown = 0;
}

void SimpleLoad(const char* archive) {
    LoadScreenArchive(archive);
    ScreenLoadPending = 0;
}

// Marker positions of the in-game menu's items.
constexpr int kMarkers[5][4] = {
    {196, 160, 285, 160}, {178, 185, 302, 185}, {197, 209, 285, 209},
    {187, 234, 293, 234}, {182, 277, 299, 277},
};

} // namespace

void DXTimerTimer() {
    plat::Fill(0);
    ReloadScreenPictures();
    ResumeHeldSong();
    NetworkClockStep();

    if (On("Intro")) {
        if (ScreenLoadPending == 1) IntroLoad();
        IntroFrame();
    }
    if (On("HlavniMenu")) {
        if (ScreenLoadPending == 1) SimpleLoad("video/hlavnimenu.dxg");
        MainMenuFrame();
    }
    // The screens after "TypHry" draw from its archive. Two clicks within one frame can carry the
    // person past it before its first frame loaded the archive; the screen reached loads it then.
    const bool fromGameTypeArchive =
        On("TypHry") || On("NovaHra") || On("JmenaHracu") || On("SitovaHra") || On("SitoveJmeno");
    if (fromGameTypeArchive && ScreenLoadPending == 1) SimpleLoad("video/novahra.dxg");
    if (On("TypHry")) GameTypeFrame();
    if (On("NovaHra")) GameChoiceFrame();
    if (On("JmenaHracu")) PlayerNamesFrame();
    if (On("SitovaHra")) NetSessionListFrame();
    if (PlayMode > 0) NetGameListStep();
    if (On("SitoveJmeno")) NetNamesFrame();
    if (On("SitoveNastaveni")) {
        if (ScreenLoadPending == 1) {
            LoadScreenArchive("video/novahra.dxg");
            ChatViewEnd = 0;
            ScreenLoadPending = 0;
        }
        NetLobbyFrame();
    }
    if (On("LoadSave")) {
        if (ScreenLoadPending == 1) {
            LoadScreenArchive("video/loadsave.dxg");
            PrepareSavedGames();
            ScreenLoadPending = 0;
        }
        LoadSaveFrame();
    }
    if (On("Nastaveni")) {
        ScreenLoadPending = 0;
        SettingsFrame();
    }
    if (On("Autori")) CreditsFrame();
    for (int n = 1; n <= kGameCount; ++n) {
        const GameRow* game = GameByNumber(n);
        if (!On(game->screenKey)) continue;
        if (ScreenLoadPending == 1) {
            GameTableLoad(); // otherwise the screen's first frame clears the flag
            if (game->loadEndsOnLoadStep) ScreenLoadPending = 0;
        }
        game->frame();
    }
    ComputerFrameStep();
    ComputerOverlay();

    if (EscMenuOpen == 1) {
        plat::Draw(plat::List::ImageList, "ESCMenu", 169, 137);
        if (HoverItem >= 1 && HoverItem <= 5) {
            const int* m = kMarkers[HoverItem - 1];
            plat::Draw(plat::List::ImageList, "Kulicka", m[0], m[1]);
            plat::Draw(plat::List::ImageList, "Kulicka", m[2], m[3]);
        }
    }
    if (PointerVisible == 1 && !On("Intro"))
        plat::Draw(plat::List::StaleObrazky, "Kurzor", MouseX, MouseY);
    plat::Flip();
    FrameRateAlignment(plat::FrameRate());
    NetworkFrameDone();
}

// Only the two players align with each other; an onlooker's frames change nobody's timer or
// clocks. A player ends its alignment only once it has sent its own report, so the other one
// learns its rate too. The host then restarts the clocks and sends them to every computer, so
// all copies count from the same moment.
void FrameRateAlignment(int ownRate) {
    const GameRow* game = GameOnScreenRow();
    if (PlayMode <= 0 || !game || !game->frameRateAlignment) return;
    if (IsOnlooker()) return;
    if (FrameSyncState == -100) return;
    if (FrameSyncState >= 0) {
        if (FrameSyncState < 100) {
            ++FrameSyncState;
        } else {
            Post({Tell::FrameRate, 0, 0, ownRate});
            FrameSyncState = -1;
            SentFrameRate = ownRate;
        }
    }
    if (std::abs(ownRate - SentFrameRate) > 5 && FrameSyncState == -1) FrameSyncState = 0;
    if (PeerFrameRate != 0) {
        if (ownRate > PeerFrameRate) {
            if (FrameSyncState > -30) {
                --FrameSyncState;
            } else {
                plat::SetTimerInterval(plat::TimerInterval() + 1);
                FrameSyncState = -1;
            }
        } else if (FrameSyncState < 0 && SentFrameRate != 0) {
            FrameSyncState = -100;
            if (IsHost()) {
                WhiteSeconds = BlackSeconds = 0;
                LastClockText = plat::TimeText();
                Post({Tell::ClocksRestarted, 0, 0, 0});
            }
        }
    }
}
