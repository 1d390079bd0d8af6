// The draughts steps of a board click, and the other computer's removal.
#pragma once

// Who may choose while a capture chain is pending.
void DraughtsChainChoice();
// The right button on the board: the removal of a piece that failed to capture.
void DraughtsRemovalClick();
// A network player's step after choosing while a chain is pending.
void DraughtsAfterBoardClick();
// The other computer's removal ("8"): the same piece off and the same chain state as there.
void DraughtsRemovalReceived(int file, int rank);
