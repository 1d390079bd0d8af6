#include "shell/form.h"

#include "net/net.h"
#include "platform/platform.h"
#include "shell/state.h"
#include "storage/saved_games.h"
#include "storage/settings_file.h"
#include "text/cp1250.h"

std::string ProviderArgument;
bool ProviderArgumentGiven = false;

void FormCreate() {
    // The music player comes with the first song as its file and opens it by itself; without the
    // file or a MIDI device the music stays silent. Reading a song takes a while (it reads the
    // whole sound font), so it is read while the intro's pictures load.
    plat::MusicSetFileName("Midy/song01.mid");
    plat::MusicOpenAhead();
    // Pictures are drawn in 16-bit colour, so there is no palette to set up.
    ProviderIndex = ProviderArgumentGiven ? static_cast<u8>(std::stol(ProviderArgument) & 0xFF) : 0;
    // A change of the saved games cut off by a crash is finished before anything reads them.
    if (const std::string why = FinishChange(); !why.empty()) plat::ReportError(why);
    ApplyDefaults();
}

// Returning to the program keeps the game, the names and the network state as they are; only
// the current screen's pictures are loaded again. That is a request of its own: the screens'
// entry step (ScreenLoadPending) also starts a game screen's clocks and alignment afresh.
void FormActivate() {
    PictureReloadPending = 1;
}

void ApplyDefaults() {
    SongNumber = 1;
    plat::HideSystemPointer();
    PointerVisible = 1;
    HoverItem = 0;
    ExitDialogOpen = 0;
    ScreenLoadPending = 1;
    SuspendedGame = 0;
    ChosenGame = 0;
    WhiteName = LocalWhiteName = "Bílý hráč"_w;
    BlackName = LocalBlackName = "Černý hráč "_w;
    ActiveTextField = 0;
    PendingListOperation = 0;
    plat::InstallFont("Fonty/garait.ttf", "Garamond kurzíva");
    NetworkGameActive = 0;
    HoverRow = -1;
    SelectedRow = -1;
    LoadSaveDialogState = -1;
    SaveSlot = 0;
    PeerFrameRate = 0;
    FrameSyncState = -1;
    PlayMode = 0;
    ResumedNetworkGame = PasswordDialogOpen = EditingPlayerName = EditingSessionTitle = 0;
    NetGameName = "Neznámá hra "_w;
    OwnPlayerName = kEmptyMarker;
    LeaveRequested = 0;
    NetGamePassword = std::string(kEmptyMarker);
    SpectatorsAllowed = 0;
    TextEntryActive = 0;
    SpectatorChat = 1;
    MoveAnnouncements = 1;
    ChatEnabled = 1;
    PauseState = 1;
    LobbyOption5 = 1;
    NetDraughtsTwoRows = 0;
    AnnouncementShown = 0;
    Settings = SettingsRecord{};
    LoadOrCreateSettingsFile(); // a failure here leaves the steps below undone for this call
    ChatEnabled = 1;
    NoticeKind = 0;
    EditMode = 0;
    EditPanelX = EditPanelY = -1;
    LastClockText.clear();
}

void QuitProgram(bool stopMusic) {
    plat::MinimizeMainWindow();
    plat::CloseMainWindow();
    if (stopMusic) plat::MusicStop();
}

namespace {
std::string screenArchive; // the archive ImageList holds, the one the current screen draws from
}

void LoadScreenArchive(const char* path) {
    plat::LoadImageList(plat::List::ImageList, path);
    screenArchive = path;
}

void ReloadScreenPictures() {
    if (PictureReloadPending != 1) return;
    if (!screenArchive.empty()) plat::LoadImageList(plat::List::ImageList, screenArchive);
    PictureReloadPending = 0; // only after a load that worked, so a failed one is tried again
}
