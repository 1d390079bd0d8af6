// What a click on the draughts board does beyond the choosing shared by the three games: who
// may choose a piece while a capture chain is pending, and the right button's removal of a
// piece that failed to capture.
#include <string>

#include "draughts/board_input.h"
#include "draughts/game_row.h"
#include "draughts/rules.h"
#include "shell/state.h"
#include "table/board.h"
#include "table/outbox.h"
#include "ui/roles.h"

namespace {

i32 ColourOf(i32 cell) {
    return cell > 0 ? 1 : cell < 0 ? -1 : 0;
}

} // namespace

// While a chain is pending, the side that has just captured may choose only the capturing piece
// (to capture again, or to step); the other side may choose any of its pieces. In a network game
// each computer chooses only its own side's pieces.
void DraughtsChainChoice() {
    if (SelectedFile == 0 && SelectedRank == 0) return;
    const i32 chosen = ColourOf(Cell(SelectedFile, SelectedRank));
    bool refused = false;
    if (NextMoveIndex >= 2 && NextMoveIndex - 1 <= kMoveLogSize) {
        const MoveRecord& last = MoveLog[NextMoveIndex - 1];
        const bool onTarget = SelectedFile == last.ToFile && SelectedRank == last.ToRank;
        if (chosen != 0 && chosen == ColourOf(last.MovedPiece) && !onTarget) refused = true;
    }
    if (PlayMode > 0 && (IsHost() ? chosen < 0 : chosen > 0)) refused = true;
    if (refused) SelectedFile = SelectedRank = 0;
}

// After a network player's click while a chain is pending: the turn, on this computer only,
// is set from the chosen piece (white chosen: 0, black chosen: 1); the next move sets it again.
void DraughtsAfterBoardClick() {
    if (GameOnScreenRow() != &kDraughtsGame || CaptureChainPending != 1 || SelectedFile == 0)
        return;
    const i32 chosen = ColourOf(Cell(SelectedFile, SelectedRank));
    if (chosen > 0) SideToMove = 0;
    if (chosen < 0) SideToMove = 1;
}

// The right button on the pointer square: takes off a piece named in a removal list, by the
// rules of the state the game is in. At most one piece a click.
void DraughtsRemovalClick() {
    const i32 f = PointerFile, r = PointerRank;
    bool removed = false;
    if (CaptureChainPending == 0) {
        if (InHuffList(SideToMove == 1 ? BlackHuffList : WhiteHuffList, f, r)) {
            removed = RemovePiece(f, r).removed;
            if (removed) SelectedFile = SelectedRank = 0;
        }
    } else if (SideToMove == 1) {
        if (InHuffList(BlackHuffList, f, r)) {
            removed = RemovePiece(f, r).removed;
            if (removed) CaptureChainPending = 0;
        } else if (InHuffList(WhiteHuffList, f, r)) {
            removed = RemovePiece(f, r).removed;
            if (removed) {
                CaptureChainPending = 0;
                SideToMove = 0;
            }
        }
        if (removed) SelectedFile = SelectedRank = 0;
    }
    if (removed && PlayMode > 0) Post({Tell::Removal, f, r});
}

// A removal made on the other computer ("8" with the square): the piece comes off here too, and
// the state that the remover's click left follows, so both computers go on alike: the choice is
// dropped, and a pending chain ends with the turn that removal gives (white's after a piece
// named in BlackHuffList, black's after one in WhiteHuffList). The lists are looked up as the
// remover did; a computer that joined late has none, and there the piece's colour tells.
void DraughtsRemovalReceived(int f, int r) {
    const bool blackListed =
        InHuffList(BlackHuffList, f, r) || (!InHuffList(WhiteHuffList, f, r) && Cell(f, r) < 0);
    if (!RemovePiece(f, r).removed) return;
    SelectedFile = SelectedRank = 0;
    if (CaptureChainPending == 1) {
        CaptureChainPending = 0;
        SideToMove = blackListed ? 1 : 0;
    }
}
