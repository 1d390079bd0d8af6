/*
 * Describes chess to the shared game table as one GameRow. It supplies the hooks for reset, set-up
 * and drawing, for clicks before and after the board's own handling, and for a promotion from the
 * other computer. It also supplies the tests for a cell value, the game's end and the side that
 * must act, and its flags turn on chat, tray, edit panel, clocks and PGN.
 */
#include "chess/game_row.h"

#include "chess/board_input.h"
#include "chess/notation.h"
#include "chess/rules.h"
#include "chess/screen.h"

namespace {

// Signed piece codes, with 0 for an empty square.
bool ChessCell(i32 v) {
    return v >= -6 && v <= 6;
}

bool ChessEnded() {
    return BlackMated == 1 || WhiteMated == 1 || DrawFlag == 1;
}

// A promotion waits for the piece of the side that has just moved.
int ChessSideToAct() {
    return PromotionPending > 0 ? 1 - SideToMove : SideToMove;
}

} // namespace

const GameRow kChessGame = {
    .number = 1,
    .screenKey = "Dorna",
    .reset = ResetChessState,
    .setUp = ChessSetUp,
    .frame = DrawChessScreen,
    .loadEndsOnLoadStep = false,
    .beforeBoardClick = PromotionChoiceClick,
    .rightClick = nullptr,
    .chainChoice = nullptr,
    .afterBoardClick = nullptr,
    .afterTableClick = NotationClick,
    .promotionReceived = PromotionReceived,
    .removalReceived = nullptr,
    .cellValue = ChessCell,
    .pieceSet = &SettingsRecord::ChessPieceSet,
    .chatPanel = true,
    .tray = true,
    .editPanel = true,
    .ownClocks = true,
    .frameRateAlignment = true,
    .writesPgn = true,
    .firstPlayerPlate = "Hrac1",
    .secondPlayerPlate = "Hrac2",
    .loadSaveMarkX = 389,
    .ended = ChessEnded,
    .sideToAct = ChessSideToAct,
};
