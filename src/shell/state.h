// The game's shared state.
//
// Every routine of the game talks through these globals; there are no per-screen or per-game
// objects. They are declared here, grouped by the part of the game that owns them, and defined
// in state.cpp. ResetState() puts every one back to its value at program load, so each test
// starts from a clean program. Texts are Windows-1250 bytes (see cp1250.h).
#pragma once

#include <cstdint>
#include <string>

#include "text/pstring.h"

using i32 = std::int32_t;
using u8 = std::uint8_t;
using i8 = std::int8_t;

// ---------------------------------------------------------------------------------------------
// Settings: the 24-byte record of "nastaveni.sdo" (layout in settings_file.cpp).
struct SettingsRecord {
    u8 PieceSetGame = 1; // game whose pieces the settings screen shows: 1 chess, 2 draughts, 3 wolf
    u8 ShowPiecePreview = 1; // the settings screen shows the chosen piece set
    u8 MusicOn = 1;
    u8 SoundOn = 1;
    u8 ShowClocks = 1;
    u8 ShowMoveList = 1;
    u8 ShowCheckNotice = 1;
    u8 DraughtsTwoRows = 0; // draughts at one computer starts with two rows of men
    u8 AnnouncementsOn = 1;
    u8 ChatColour = 1; // 1..5
    u8 Reserved1[2] = {0, 0};
    i32 ChessPieceSet = 0;    // item of Figury used for chess pieces
    i32 DraughtsPieceSet = 1; // item of Figury used for draughts pieces: the discs ("Kameny")
    i32 Reserved2 = 0;
};
extern SettingsRecord Settings;

// ---------------------------------------------------------------------------------------------
// Shell: screen, pointer and overlays.
extern std::string CurrentScreen; // one of the fourteen screen keys ("Intro", "HlavniMenu", ...)
extern u8 ScreenLoadPending;      // the current screen loads its pictures on its next frame
extern u8 PictureReloadPending;   // the program became active again: the next frame reloads the
                                  // current screen's pictures (nothing else of the screen's entry)
extern i32 HoverItem;             // button under the pointer; 10 = OK of the notice box
extern u8 PointerVisible;         // "Kurzor" drawn and the mouse acts; 0 while a field takes typing
extern i32 MouseX, MouseY;
extern u8 PointerFile, PointerRank; // board square under the pointer, 255 = off the board
extern u8 ExitDialogOpen;
extern u8 EscMenuOpen; // in-game menu of a network game
extern u8 NoticeKind;  // 0 none, 1 onlookers refused, 2 opponent gave up, 3 game cancelled,
                       // 4 the load/save screen's notice (kStorageNotice),
                       // 5 the network screens' notice (kNetNotice)
extern i32 IntroFrames;
extern i32 HoverRow;    // list row under the pointer, -1 none
extern i32 SelectedRow; // chosen list row, -1 none
extern i32
    LoadSaveDialogState; // -1 none, 0 open, 1 yes hovered, 2 no hovered, 3 confirmed, 4 cancelled
extern i32 PreviousHoverItem; // HoverItem before the current hover test (mouse-move handler)
extern u8 ProviderIndex;      // network provider, from the command line

// Shell: text entry line and the key press it consumes.
extern u8 TypedChar;          // last character delivered by a key press, 0 once consumed
extern u8 TextEntryDone;      // the line was confirmed with Enter on its last call
extern u8 TextEntryActive;    // a centred text-entry line is being typed into
extern u8 ActiveTextField;    // field of the current screen that takes typing, 0 none
extern char EntryBuffer[201]; // 1-based: characters 1..200 are used
extern u8 EntryLength;        // one more than the number of characters typed
extern std::string EntryText;
extern u8 EntryResetPending;
extern u8 CaretVisible;
extern i32 CaretBlinkCounter;
extern u8 EntryFull; // a character did not fit: no more are taken until one is deleted

// Shell: players, game choice and the clocks kept across screens.
extern i32 PlayMode;         // 0 one computer, 2 network play
extern u8 NetworkGameActive; // a network game has been set up
extern u8 ChosenGame;        // 1 chess, 2 draughts, 3 wolf and sheep
extern i8 SuspendedGame;     // game the main menu can resume; -1 = the game on screen has ended
extern u8 AnnouncementShown; // a game screen has shown an announcement box since it loaded
extern PStr<30> WhiteName, BlackName;
extern PStr<30> LocalWhiteName, LocalBlackName;
extern std::string LastClockText; // wall-clock "HH:MM:SS" at the last clock step
extern i32 FrameSyncState;        // network frame-rate alignment, -1 idle, -100 done
extern i32 PeerFrameRate;         // frame rate reported by the other computer, 0 none yet
extern i32 SentFrameRate;         // own frame rate at the last report
extern u8 SongNumber;             // 1..6
extern u8 SongEndHeld; // a song ended while the quit dialog was open; the next starts on closing
extern u8 LeftViaGameMenu; // the in-game menu sent the player to load/save or the settings

// ---------------------------------------------------------------------------------------------
// Game table: board, per-game state and the move log.
extern i32 Board[64]; // file-major: cell of (f, r) is (f - 1) * 8 + (r - 1); see table/board.h
extern i32 BlackKingFile, BlackKingRank, WhiteKingFile, WhiteKingRank;
extern u8 DrawFlag;
extern u8 BlackLongCastle, BlackShortCastle, WhiteLongCastle, WhiteShortCastle;
extern u8 SideToMove; // 1 the positive (white) side moves next, 0 the negative side
extern i32 NextMoveIndex;
extern i32 WhiteSeconds, BlackSeconds;
extern u8 CaptureChainPending; // draughts: the capturing piece must capture again
extern i8 PromotionPending;    // chess: 1 white pawn on rank 8, 2 black pawn on rank 1
extern i32 SelectedFile, SelectedRank, TargetFile, TargetRank;

// One logged half-move; 36 bytes, the layout of the saved move-log file.
//   0 FromFile  4 FromRank  8 ToFile  12 ToRank  16 MoveKind  20 MovedPiece  24 CapturedPiece
//   28 CheckMark (byte)  29..31 reserved  32 MoverSeconds; all signed 32-bit little-endian.
// MoveKind: 0 ordinary, 1 capture, 4 short castling, 5 long castling, 6 draughts removal.
// The first reserved byte keeps the piece a promoted pawn became (0 = not recorded).
struct MoveRecord {
    i32 FromFile = 0, FromRank = 0, ToFile = 0, ToRank = 0;
    i32 MoveKind = 0;
    i32 MovedPiece = 0;
    i32 CapturedPiece = 0;
    u8 CheckMark = 0; // 0 none, 1 check, 2 mate
    u8 Reserved[3] = {0, 0, 0};
    i32 MoverSeconds = 0;
};
static_assert(sizeof(MoveRecord) == 36);
inline constexpr int kMoveLogSize = 500;
extern MoveRecord MoveLog[kMoveLogSize + 1]; // records 1..500; element 0 is never used

// Chess state outside the saved block.
extern u8 CheckState; // 0 none, 1 black king attacked, 2 white king attacked
extern u8 BlackMated, WhiteMated;
extern i32 CheckerFile, CheckerRank;

// Chat log and the panels around the board.
inline constexpr int kChatLogSize = 30000;
extern std::string ChatLines[kChatLogSize + 1]; // lines 1..30000
extern i32 ChatColours[kChatLogSize + 1];       // platform colour (0xBBGGRR), 0 = default
extern i32 ChatCount;
extern i32 ChatViewEnd;        // line shown on the panel's bottom row, 0 none
extern u8 TrayCovered;         // the captured-piece tray is covered
extern i32 LastAnnouncedIndex; // NextMoveIndex at the last announcement, -1 none this game

// Replay and board-edit panel.
extern u8 EditMode; // 0 off, 1 open here, 2 open on the other computer
extern i32 EditPanelX, EditPanelY;
extern u8 EditPanelDragging;
extern i32 ReplayEnd; // one more than the last half-move that can be replayed
extern u8 AutoPlay;

// ---------------------------------------------------------------------------------------------
// Chess screen and move list.
extern u8 ChessSelectionMovable;
extern i32 ChessBlinkCount;
extern i32 CheckNoticeState; // 0 none, 1 showing, else the NextMoveIndex it was shown for
extern u8 ResultBoxDismissed;
extern i32 SelectionFrameColour; // pen colour of the selection frame, kept across frames
extern i32 NotationScroll;       // one more than the last record the move list shows
extern i32 NotationSeenIndex;
extern u8 NotationUpHover, NotationDownHover;

// ---------------------------------------------------------------------------------------------
// Draughts: squares of pieces that failed to capture and may be removed (slots 1..8).
struct SquareSlot {
    i32 File = 0, Rank = 0;
};
extern SquareSlot WhiteHuffList[9], BlackHuffList[9];

// Draughts screen.
extern u8 DraughtsSelectionMovable; // the chosen piece was found movable (blue frame, "Vzit")
extern i32 DraughtsBlinkCount;      // frames the selection frame has been red
extern i32 DraughtsClockFrames;     // frames counted toward the next second of the clocks

// ---------------------------------------------------------------------------------------------
// Wolf and sheep screen.
extern i32 WolfBlinkCount; // frames the selection frame has been red

// ---------------------------------------------------------------------------------------------
// Computer opponent: a game at one computer against the computer (src/ai).
extern u8 ComputerChosen;   // the game type "Proti počítači" was chosen on the menus
extern u8 VersusComputer;   // the game on the table is played against the computer
extern u8 ComputerSide;     // the computer's side as a SideToMove value: 1 the positive side
extern u8 ComputerStrength; // 1 "začátečník", 2 "hráč", 3 "mistr"
extern u8 PlayerMovesFirst; // names screen: the player takes the side that moves first
extern i32 ComputerPhase;   // 0 waiting, 1 thinking, 2 playing its answer, 3 it has no move
extern i32 ComputerFrames;  // frames since the turn came to the computer (not while paused)
// 1 the computer's side is to act: a person's clicks on the board do nothing; 2 the computer's
// own click is under way; 0 the board is the person's (who never chooses the computer's pieces)
extern u8 BoardHeldByComputer;

// ---------------------------------------------------------------------------------------------
// Network play: session, lobby options and roles.
extern u8 PauseState;    // 0 pausing not allowed, 1 running, 2 paused
extern u8 ChatEnabled;   // lobby option
extern u8 SpectatorChat; // lobby option: onlookers may type in the chat
extern u8 MoveAnnouncements, LobbyOption5, NetDraughtsTwoRows;
extern u8 SpectatorsAllowed;
extern u8 CreatedSession; // this computer created (hosts) the network game
extern u8 PasswordDialogOpen, EditingPlayerName, EditingSessionTitle;
extern u8 LeaveRequested;
extern u8 ResumedNetworkGame;
extern PStr<50> NetGameName;
extern PStr<50> OwnPlayerName;
extern PStr<50> LocalPlayerName; // this computer's player in the open network game, as it joined
extern std::string NetGamePassword;

// ---------------------------------------------------------------------------------------------
// Saved games.
inline constexpr int kSavedGameSlots = 20;
// The list of saved games in "Ulozene hry/seznam.sdo" (layout in storage/records.cpp). Used
// slots are 1..n without a gap; a free slot has the title " ", used flag 0 and kind 0.
struct SavedGameListRecord {
    PStr<30> Titles[kSavedGameSlots];
    u8 Used[kSavedGameSlots] = {};
    i8 Kinds[kSavedGameSlots] = {}; // 1 chess, 2 draughts, 3 wolf; negative: a network game
};
extern SavedGameListRecord SavedGameList;
extern u8 PendingListOperation; // 0 none, 1 load, 2 save, 3 delete
extern u8 SaveSlot;             // 1..20, the slot being saved
// 1 while the list file on the disk could not be read (or a damaged one could not be kept
// aside): the list shown is not the folder's, so nothing is saved into the folder.
extern u8 SavedGameListLocked;
// The notice of the load/save screen (shown while NoticeKind is kStorageNotice).
inline constexpr u8 kStorageNotice = 4;
extern std::string StorageNoticeText;
// The notice of the network screens about a game that could not be created or joined, or a
// wrong password (shown while NoticeKind is kNetNotice).
inline constexpr u8 kNetNotice = 5;
extern std::string NetNoticeText;

// Puts every variable above back to its value at program load.
void ResetState();
