/*
 * Makes wolf and sheep a row of the shared game table. The row points the table's hooks at the
 * wolf-and-sheep set-up, frame drawing, end test and cell check, and leaves the board-click,
 * chain, promotion and removal hooks empty. It also switches off chat, tray, edit panel, own
 * clocks and PGN writing.
 */
#include "wolfsheep/game_row.h"

#include "wolfsheep/rules.h"
#include "wolfsheep/screen.h"

namespace {

void NoOwnState() {}

// The game counts as over once either result holds, even when both hold at once.
bool WolfSheepEnded() {
    const WolfResult r = WolfGameResult();
    return r.sheepTrapped || r.sheepThrough;
}

// Only -1 (sheep), 0 (empty) and 1 (wolf) pass as cell values.
bool WolfSheepCell(i32 v) {
    return v >= -1 && v <= 1;
}

} // namespace

const GameRow kWolfSheepGame = {
    .number = 3,
    .screenKey = "Ovecky",
    .reset = NoOwnState,
    .setUp = SetUpWolfAndSheep,
    .frame = DrawWolfScreen,
    .loadEndsOnLoadStep = true,
    .beforeBoardClick = nullptr,
    .rightClick = nullptr,
    .chainChoice = nullptr,
    .afterBoardClick = nullptr,
    .afterTableClick = nullptr,
    .promotionReceived = nullptr,
    .removalReceived = nullptr,
    .cellValue = WolfSheepCell,
    .pieceSet = nullptr,
    .chatPanel = false,
    .tray = false,
    .editPanel = false,
    .ownClocks = false,
    .frameRateAlignment = false,
    .writesPgn = false,
    // The names screen names the sides: the first player the sheep, the second the wolves.
    .firstPlayerPlate = "Hrac1Ovce",
    .secondPlayerPlate = "Hrac2Vlci",
    .loadSaveMarkX = 552,
    .ownPiecesTitle = "Vlk a ovce",
    .ownPiecePictures = {"Vlk", "Ovecka"},
    // The sheep moves first and is the first player's.
    .firstMover = 0,
    .firstNamePositive = false,
    .computerSidePictures = {"PcOvce", "PcVlci"},
    .ended = WolfSheepEnded,
    .computerStuckLine =
        "Vlci nemají kam táhnout, hra nemůže pokračovat. Hru opusťte klávesou Esc.",
    .computerStuckBox = "vlci nemají tah",
};
