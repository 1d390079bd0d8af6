/*
 * Describes draughts to the shared game-table code as one GameRow: its reset, set-up and per-frame
 * screen, the board-click steps of board_input, and which table parts it uses. The helpers answer
 * the table's questions about whose turn it is, whether the game is over and which cell values are
 * valid.
 */
#include "draughts/game_row.h"

#include "draughts/board_input.h"
#include "draughts/rules.h"
#include "draughts/screen.h"

namespace {

// A capture chain that may go on is the moved piece's side's.
int DraughtsSideToAct() {
    // With a chain pending, the side to act is the last mover's: a white moved piece gives 1 and a
    // black one gives 0, whatever SideToMove holds.
    if (CaptureChainPending == 1 && NextMoveIndex >= 2 && NextMoveIndex - 1 <= kMoveLogSize)
        return MoveLog[NextMoveIndex - 1].MovedPiece > 0 ? 1 : 0;
    return SideToMove;
}

bool DraughtsEnded() {
    const DraughtsResult r = DraughtsGameResult();
    return DrawFlag == 1 || r.whiteGone || r.blackGone || r.drawn;
}

// Only empty, a man (±1) or a king (±5) is a valid draughts cell.
bool DraughtsCell(i32 v) {
    return v == 0 || v == 1 || v == -1 || v == 5 || v == -5;
}

} // namespace

const GameRow kDraughtsGame = {
    .number = 2,
    .screenKey = "Dama",
    .reset = ResetDraughtsState,
    .setUp = SetUpDraughts,
    .frame = DrawDraughtsScreen,
    .loadEndsOnLoadStep = false,
    .beforeBoardClick = nullptr,
    .rightClick = DraughtsRemovalClick,
    .chainChoice = DraughtsChainChoice,
    .afterBoardClick = DraughtsAfterBoardClick,
    .afterTableClick = nullptr,
    .promotionReceived = nullptr,
    .removalReceived = DraughtsRemovalReceived,
    .cellValue = DraughtsCell,
    .pieceSet = &SettingsRecord::DraughtsPieceSet,
    .chatPanel = true,
    .tray = true,
    .editPanel = false,
    .ownClocks = false,
    .frameRateAlignment = false,
    .writesPgn = false,
    .firstPlayerPlate = "Hrac1",
    .secondPlayerPlate = "Hrac2",
    .loadSaveMarkX = 471,
    .ended = DraughtsEnded,
    .sideToAct = DraughtsSideToAct,
};
