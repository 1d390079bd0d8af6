// The replay and board-edit panel of the chess screen.
#pragma once

#include "shell/state.h"

// Runs the panel with its corner at (x, y): the auto-play tick, drawing, then button 1..7
// (0 = none), and finally the side to move from NextMoveIndex.
void EditPanel(i32 x, i32 y, int button);
// The auto-play tick: button 6 at each new wall-clock second while playing, else `button`.
int EditPanelTick(int button);
// Carries out button 1..7 (0 = none), then sets the side to move from NextMoveIndex.
void EditPanelPress(int button);
// The panel's button under the pointer that is active now, else 0.
int EditPanelButtonAt(int px, int py);
// One half-move back and forward through the move log.
void UndoHalfMove();
void RedoHalfMove();
// The panel's hover test and click (the board input hands them on while the panel is open here).
void EditPanelHover(int x, int y);
void EditPanelClick(int button);
