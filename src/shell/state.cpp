/*
 * Defines every global declared in state.h and gives each its load value in ResetState. The values
 * here are the ones the rest of the game treats as "nothing chosen yet": -1 rows, the Intro screen
 * pending its load, an empty board and move log, blank-filled text entry and free saved-game
 * slots. A variable added to state.h needs both a definition here and a line in ResetState, or it
 * keeps whatever the previous run or test left in it.
 */
#include "state.h"

// Every value at program load is set by ResetState(), which runs before main.

#include <cstring>

SettingsRecord Settings;

std::string CurrentScreen;
u8 ScreenLoadPending;
u8 PictureReloadPending;
i32 HoverItem;
u8 PointerVisible;
i32 MouseX, MouseY;
u8 PointerFile, PointerRank;
u8 ExitDialogOpen;
u8 EscMenuOpen;
u8 NoticeKind;
i32 IntroFrames;
i32 HoverRow;
i32 SelectedRow;
i32 LoadSaveDialogState;
i32 PreviousHoverItem;
u8 ProviderIndex;

u8 TypedChar;
u8 TextEntryDone;
u8 TextEntryActive;
u8 ActiveTextField;
char EntryBuffer[201];
u8 EntryLength;
std::string EntryText;
u8 EntryResetPending;
u8 CaretVisible;
i32 CaretBlinkCounter;
u8 EntryFull;

i32 PlayMode;
u8 NetworkGameActive;
u8 ChosenGame;
i8 SuspendedGame;
u8 AnnouncementShown;
PStr<30> WhiteName, BlackName;
PStr<30> LocalWhiteName, LocalBlackName;
std::string LastClockText;
i32 FrameSyncState;
i32 PeerFrameRate;
i32 SentFrameRate;
u8 SongNumber;
u8 SongEndHeld;
u8 LeftViaGameMenu;

i32 Board[64];
i32 BlackKingFile, BlackKingRank, WhiteKingFile, WhiteKingRank;
u8 DrawFlag;
u8 BlackLongCastle, BlackShortCastle, WhiteLongCastle, WhiteShortCastle;
u8 SideToMove;
i32 NextMoveIndex;
i32 WhiteSeconds, BlackSeconds;
u8 CaptureChainPending;
i8 PromotionPending;
i32 SelectedFile, SelectedRank, TargetFile, TargetRank;
MoveRecord MoveLog[kMoveLogSize + 1];

u8 CheckState;
u8 BlackMated, WhiteMated;
i32 CheckerFile, CheckerRank;

std::string ChatLines[kChatLogSize + 1];
i32 ChatColours[kChatLogSize + 1];
i32 ChatCount;
i32 ChatViewEnd;
u8 TrayCovered;
i32 LastAnnouncedIndex;

u8 EditMode;
i32 EditPanelX, EditPanelY;
u8 EditPanelDragging;
i32 ReplayEnd;
u8 AutoPlay;

u8 ChessSelectionMovable;
i32 ChessBlinkCount;
i32 CheckNoticeState;
u8 ResultBoxDismissed;
i32 SelectionFrameColour;
i32 NotationScroll;
i32 NotationSeenIndex;
u8 NotationUpHover, NotationDownHover;

SquareSlot WhiteHuffList[9], BlackHuffList[9];
u8 DraughtsSelectionMovable;
i32 DraughtsBlinkCount;
i32 DraughtsClockFrames;

i32 WolfBlinkCount;

u8 ComputerChosen, VersusComputer, ComputerSide, ComputerStrength, PlayerMovesFirst;
i32 ComputerPhase, ComputerFrames;
u8 BoardHeldByComputer;

u8 PauseState;
u8 ChatEnabled;
u8 SpectatorChat;
u8 MoveAnnouncements, LobbyOption5, NetDraughtsTwoRows;
u8 SpectatorsAllowed;
u8 CreatedSession;
u8 PasswordDialogOpen, EditingPlayerName, EditingSessionTitle;
u8 LeaveRequested;
u8 ResumedNetworkGame;
PStr<50> NetGameName;
PStr<50> OwnPlayerName;
PStr<50> LocalPlayerName;
std::string NetGamePassword;

SavedGameListRecord SavedGameList;
u8 PendingListOperation;
u8 SaveSlot;
u8 SavedGameListLocked;
std::string StorageNoticeText;
std::string NetNoticeText;

void ResetState() {
    // Value-initializing the record applies its member defaults, so music, sound and the clocks
    // start on, draughts with two rows off, and the chat colour at 1.
    Settings = SettingsRecord{};

    // Intro with ScreenLoadPending set makes the first frame load the intro's pictures.
    CurrentScreen = "Intro";
    ScreenLoadPending = 1;
    PictureReloadPending = 0;
    HoverItem = 0;
    PointerVisible = 1;
    MouseX = MouseY = 0;
    PointerFile = PointerRank = 0;
    ExitDialogOpen = 0;
    EscMenuOpen = 0;
    NoticeKind = 0;
    IntroFrames = 0;
    // -1 means no list row hovered or chosen, and for LoadSaveDialogState no dialog.
    HoverRow = SelectedRow = -1;
    LoadSaveDialogState = -1;
    PreviousHoverItem = 0;
    ProviderIndex = 0;

    TypedChar = 0;
    TextEntryDone = 0;
    TextEntryActive = 0;
    ActiveTextField = 0;
    // The entry line starts as blanks with EntryLength 1, which by its rule of one more than the
    // characters typed means nothing typed yet; EntryText holds the same single blank.
    std::memset(EntryBuffer, ' ', sizeof EntryBuffer);
    EntryLength = 1;
    EntryText = " ";
    EntryResetPending = 1;
    CaretVisible = 1;
    CaretBlinkCounter = 0;
    EntryFull = 0;

    PlayMode = 0;
    NetworkGameActive = 0;
    ChosenGame = 0;
    SuspendedGame = 0;
    AnnouncementShown = 0;
    WhiteName = LocalWhiteName = BlackName = LocalBlackName = PStr<30>();
    LastClockText.clear();
    // -1 is the idle value of the frame-rate alignment; 0 for PeerFrameRate means no report yet.
    FrameSyncState = -1;
    PeerFrameRate = 0;
    SentFrameRate = 0;
    // Matches StartMusic, which plays song 1.
    SongNumber = 1;
    SongEndHeld = 0;
    LeftViaGameMenu = 0;

    std::memset(Board, 0, sizeof Board);
    BlackKingFile = BlackKingRank = WhiteKingFile = WhiteKingRank = 0;
    DrawFlag = 0;
    BlackLongCastle = BlackShortCastle = WhiteLongCastle = WhiteShortCastle = 0;
    SideToMove = 0;
    NextMoveIndex = 0;
    WhiteSeconds = BlackSeconds = 0;
    CaptureChainPending = 0;
    PromotionPending = 0;
    SelectedFile = SelectedRank = TargetFile = TargetRank = 0;
    // Clears all 501 records, element 0 too.
    for (auto& r : MoveLog) r = MoveRecord{};

    CheckState = 0;
    BlackMated = WhiteMated = 0;
    CheckerFile = CheckerRank = 0;

    // Empties all 30001 chat strings; with ChatCount 0 and ChatViewEnd 0 the panel shows no line.
    for (auto& l : ChatLines) l.clear();
    std::memset(ChatColours, 0, sizeof ChatColours);
    ChatCount = 0;
    ChatViewEnd = 0;
    TrayCovered = 0;
    LastAnnouncedIndex = 0;

    EditMode = 0;
    EditPanelX = EditPanelY = 0;
    EditPanelDragging = 0;
    ReplayEnd = 0;
    AutoPlay = 0;

    ChessSelectionMovable = 0;
    ChessBlinkCount = 0;
    CheckNoticeState = 0;
    ResultBoxDismissed = 0;
    SelectionFrameColour = 0;
    NotationScroll = 0;
    NotationSeenIndex = 0;
    NotationUpHover = NotationDownHover = 0;

    for (auto& s : WhiteHuffList) s = SquareSlot{};
    for (auto& s : BlackHuffList) s = SquareSlot{};
    DraughtsSelectionMovable = 0;
    DraughtsBlinkCount = 0;
    DraughtsClockFrames = 0;

    WolfBlinkCount = 0;

    ComputerChosen = 0;
    VersusComputer = 0;
    ComputerSide = 0;
    // Middle strength ("hráč") and the player taking the side that moves first are the starting
    // choices.
    ComputerStrength = 2;
    PlayerMovesFirst = 1;
    ComputerPhase = 0;
    ComputerFrames = 0;
    BoardHeldByComputer = 0;

    PauseState = 0;
    ChatEnabled = 0;
    SpectatorChat = 0;
    MoveAnnouncements = LobbyOption5 = NetDraughtsTwoRows = 0;
    SpectatorsAllowed = 0;
    CreatedSession = 0;
    PasswordDialogOpen = EditingPlayerName = EditingSessionTitle = 0;
    LeaveRequested = 0;
    ResumedNetworkGame = 0;
    NetGameName = PStr<50>();
    OwnPlayerName = PStr<50>();
    LocalPlayerName = PStr<50>();
    NetGamePassword.clear();

    SavedGameList = SavedGameListRecord{};
    // Every slot gets the free-slot title " " that the list rule in state.h expects, together with
    // Used and Kinds left at 0.
    for (auto& t : SavedGameList.Titles) t = " ";
    PendingListOperation = 0;
    SaveSlot = 0;
    SavedGameListLocked = 0;
    StorageNoticeText.clear();
    NetNoticeText.clear();
}

namespace {
// The program starts from the same values that ResetState gives.
struct InitAtLoad {
    // Objects of one translation unit are initialized in order of definition, so initAtLoad must
    // stay below every definition above: placed higher, ResetState would assign to strings not yet
    // constructed.
    InitAtLoad() { ResetState(); }
} initAtLoad;
} // namespace
