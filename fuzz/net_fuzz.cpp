// Records as they arrive from the other computers of a network game, through the receiving
// dispatcher, each followed by a frame of the screen that is up, as the program runs them.
//
// Input: one byte that sets the computer up, then records, each
//   sender (1 byte): bits 0-1 who sent it (0 the host, 1 the second player, 2 an onlooker,
//                    3 this computer itself); bit 7 set: the bytes are a text, sent in a
//                    well-formed record; clear: they are the record itself, as it came
//   length (2 bytes, little-endian), the bytes.
// The set-up byte: game (value % 3) + 1; this computer (value / 3 % 3) the host, the second
// player or an onlooker; (value / 9 % 2) in the game or in the lobby.
//
// After every frame the state must be one the game can have: cells hold the values of the game
// on screen (any game's elsewhere), NextMoveIndex is 1..501 (501: all 500 records used), the king
// squares and the chosen squares lie on the board (or are 0 where "none" is allowed), and no frame
// fails.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chess/rules.h"
#include "draughts/rules.h"
#include "games/new_game.h"
#include "net/net.h"
#include "net/protocol.h"
#include "platform/platform.h"
#include "text/cp1250.h"
#include "shell/form.h"
#include "shell/screens.h"
#include "shell/state.h"
#include "stand_in.h"
#include "table/board.h"
#include "wolfsheep/rules.h"

namespace {

// ----- The computer's set-up ---------------------------------------------------------------------

const std::string kOnlookerName("Divák "_w);
const NetSender kSenders[3] = {
    {1, "Hostitel ", true}, {2, "Host ", false}, {3, kOnlookerName, false}};

void SetUp(std::uint8_t b) {
    const int game = b % 3 + 1;
    const int role = b / 3 % 3;
    const bool lobby = b / 9 % 2 == 1;
    ResetState();
    StartNewGame(game);
    ChosenGame = static_cast<u8>(game);
    PlayMode = 2;
    NetworkGameActive = 1;
    SpectatorChat = 1;
    SpectatorsAllowed = 1;
    CreatedSession = role == 0 ? 1 : 0;
    WhiteName = "Hostitel ";
    BlackName = "Host ";
    LocalPlayerName = role == 0 ? "Hostitel " : role == 1 ? "Host " : kOnlookerName;
    CurrentScreen = lobby ? "SitoveNastaveni" : GameScreenKey(game);
    ScreenLoadPending = 1;
    PointerVisible = 1;
}

bool SquareOrNone(i32 file, i32 rank) {
    return (file == 0 && rank == 0) || OnBoard(file, rank);
}

using standin::Check;

void CheckState() {
    // A game screen shows its own game's pieces. Elsewhere the board may hold the state of any
    // game, such as a resumed game's in the lobby before it starts; chess values cover them all.
    const int shown = GameOnScreen();
    for (i32 v : Board)
        Check(CellOfGame(v, shown != 0 ? shown : 1), "a cell outside the game's values");
    Check(NextMoveIndex >= 1 && NextMoveIndex <= kMoveLogSize + 1, "NextMoveIndex");
    Check(OnBoard(BlackKingFile, BlackKingRank) && OnBoard(WhiteKingFile, WhiteKingRank),
          "a king square off the board");
    Check(SquareOrNone(SelectedFile, SelectedRank) && SquareOrNone(TargetFile, TargetRank),
          "a chosen square off the board");
    Check(SideToMove <= 1 && CaptureChainPending <= 1 && PromotionPending >= 0 &&
              PromotionPending <= 2,
          "a game flag");
    Check(ChosenGame >= 1 && ChosenGame <= 3, "ChosenGame");
    Check(ChatCount >= 0 && ChatCount <= kChatLogSize && ChatViewEnd >= 0 &&
              ChatViewEnd <= kChatLogSize,
          "the chat's counts");
}

// A frame, then the state it leaves.
void Frame() {
    standin::Frame();
    CheckState();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    standin::EnterGameFolder("kvfuzz-net");
    ResetState();
    ApplyDefaults();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    SetUp(data[0]);
    Frame();
    std::size_t at = 1;
    while (at + 3 <= size) {
        const std::uint8_t who = data[at];
        const std::size_t length = data[at + 1] | std::size_t(data[at + 2]) << 8;
        at += 3;
        if (length > size - at) break;
        std::vector<std::uint8_t> record(data + at, data + at + length);
        at += length;
        if (who & 0x80) record = EncodeNetMessage(std::string(record.begin(), record.end()));
        NetSender from;
        if ((who & 3) == 3) {
            from = {9, std::string(LocalPlayerName.View()), IsHost()};
        } else {
            from = kSenders[who & 3];
        }
        DXPlayMessage(from, record.data(), record.size());
        Frame();
    }
    return 0;
}
