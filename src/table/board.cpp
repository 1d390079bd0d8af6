/*
 * Puts the state shared by the games back to its start. ClearMoveLog empties the log and both
 * clocks, ResetGameTable resets the common new-game state and calls ClearMoveLog and ClearChatLog,
 * and EndGameOverlays closes the in-game menu, edit mode and autoplay.
 */
#include "table/board.h"

#include "table/panels.h"

void ClearMoveLog() {
    for (auto& r : MoveLog) r = MoveRecord{};
    NextMoveIndex = 1;
    WhiteSeconds = BlackSeconds = 0;
}

void ResetGameTable() {
    MouseX = MouseY = 0;
    PointerFile = PointerRank = 0;
    SelectedFile = SelectedRank = TargetFile = TargetRank = 0;
    DrawFlag = 0;
    SideToMove = 1;
    PromotionPending = 0;
    CaptureChainPending = 0;
    ClearMoveLog();
    ClearChatLog();
    TrayCovered = 1;
    LastAnnouncedIndex = -1;
    ResultBoxDismissed = 0;
    LeftViaGameMenu = 0;
}

void EndGameOverlays() {
    EscMenuOpen = 0;
    EditMode = 0;
    EditPanelDragging = 0;
    AutoPlay = 0;
    // Only pause state 2 drops back to 1; any other value is left as it is.
    if (PauseState == 2) PauseState = 1;
}
