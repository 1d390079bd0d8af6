// The saved-game files as records: each file is one fixed-size record, little-endian, with
// texts as a length byte followed by their Windows-1250 characters and zero bytes up to the
// field's size. The byte layouts are written out in records.cpp beside their readers and
// writers.
//
// Reading never touches the shared state: the bytes are decoded into a local record and checked
// whole; only a record that passes is installed into the globals.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shell/state.h"
#include "storage/extras.h"

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline constexpr std::size_t kListFileSize = 660;
inline constexpr std::size_t kStateFileSize = 532;
inline constexpr std::size_t kLogFileSize = 18000;
inline constexpr std::size_t kPointerFileSize = 28;

// ----- The list of saved games ("seznam.sdo") -------------------------------------------------

// Twenty free slots: title " ", used flag 0, kind 0.
SavedGameListRecord FreeSavedGameList();
// Gives slot k (0-based) the free form.
void FreeSlot(SavedGameListRecord& list, int k);
Bytes EncodeSavedGameList(const SavedGameListRecord& list);
// Decodes and checks a list; returns "" when it is a list the game can have, else why not.
std::string DecodeSavedGameList(ByteView bytes, SavedGameListRecord& out);
// The number of used slots (slots 1..n are used).
int UsedSlots(const SavedGameListRecord& list);

// ----- One saved game (".sach", ".tah", ".mos") -----------------------------------------------

// The board and the game state of one game.
struct GameStateBlock {
    i32 Board[64] = {};
    i32 BlackKingFile = 0, BlackKingRank = 0, WhiteKingFile = 0, WhiteKingRank = 0;
    u8 DrawFlag = 0;
    u8 BlackLongCastle = 0, BlackShortCastle = 0, WhiteLongCastle = 0, WhiteShortCastle = 0;
    u8 SideToMove = 0;
    i32 NextMoveIndex = 1;
    i32 WhiteSeconds = 0, BlackSeconds = 0;
    u8 CaptureChainPending = 0;
    i8 PromotionPending = 0;
    u8 ChosenGame = 1;
    PStr<30> WhiteName, BlackName, LocalWhiteName, LocalBlackName;
    i32 NotationScroll = 0;
    PStr<50> NetGameName, OwnPlayerName;
    u8 ChatEnabled = 1, SpectatorChat = 1, MoveAnnouncements = 1, PauseState = 1, LobbyOption5 = 1,
       NetDraughtsTwoRows = 0;
};

// The pointer and the chosen squares.
struct PointerStateBlock {
    i32 MouseX = 0, MouseY = 0;
    u8 PointerFile = 0, PointerRank = 0;
    i32 SelectedFile = 0, SelectedRank = 0, TargetFile = 0, TargetRank = 0;
};

using MoveLogRecords = std::array<MoveRecord, kMoveLogSize>; // records 1..500 at 0..499

struct SavedGame {
    GameStateBlock state;
    MoveLogRecords log;
    PointerStateBlock pointer;
    SlotExtras extras; // "soubor<k>.kvx"; empty when the slot has none
};

Bytes EncodeGameState(const GameStateBlock& s);
std::string DecodeGameState(ByteView bytes, GameStateBlock& out);
Bytes EncodeMoveLog(const MoveLogRecords& log);
std::string DecodeMoveLog(ByteView bytes, MoveLogRecords& out);
Bytes EncodePointerState(const PointerStateBlock& p);
std::string DecodePointerState(ByteView bytes, PointerStateBlock& out);

// The whole load path over bytes: the three files are decoded and checked together; `out` is
// complete and valid when the result is "", and otherwise the reason names the file at fault.
std::string DecodeSavedGame(ByteView sach, ByteView tah, ByteView mos, SavedGame& out);

// The running game as a record (its extras included), and a record put back into the shared
// state.
SavedGame CaptureSavedGame();
void InstallSavedGame(const SavedGame& game);
