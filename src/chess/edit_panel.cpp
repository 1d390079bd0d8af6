/*
 * Steps through the chess move log from a seven-button panel. EditPanel keeps a fixed order each
 * frame: the auto-play tick may turn the frame into a forward press, the panel is drawn only
 * offline or on the host, and then the button is carried out and SideToMove is set from the parity
 * of NextMoveIndex. Undo rebuilds the board from the record's squares and pieces, while redo plays
 * the record again through TryMove so the rules judge it anew. Active gates both the dimmed
 * pictures and the hit test, so a dimmed button never reacts.
 */
#include "chess/edit_panel.h"
#include "table/outbox.h"

#include "chess/rules.h"
#include "platform/platform.h"
#include "table/board.h"
#include "table/game_table.h"
#include "ui/roles.h"
#include "ui/sound.h"

namespace {

using plat::List;

struct Button {
    int l, t, r, b; // open box, relative to the panel corner
};
// Indexed by button number, with entry 0 unused: 1 exit, 2 to the start, 3 back, 4 play, 5 pause,
// 6 forward, 7 to the end. The tests are strict, so a box's edge counts as outside.
constexpr Button kButtons[8] = {
    {0, 0, 0, 0},     {252, 26, 271, 45}, {9, 6, 34, 43},    {47, 6, 79, 43},
    {98, 6, 117, 43}, {127, 6, 151, 43},  {170, 6, 202, 43}, {215, 6, 240, 43},
};

// Back steps need a made half-move, since records start at 1. Forward steps need a record before
// ReplayEnd.
bool Active(int n) {
    if (n == 2 || n == 3) return NextMoveIndex > 1;
    if (n == 6 || n == 7) return NextMoveIndex < ReplayEnd;
    return true;
}

void DrawPanel(i32 x, i32 y) {
    plat::Draw(List::StaleObrazky, "Edit", x, y);
    // Back and forward are drawn dimmed while the log offers no step that way.
    static constexpr struct {
        int button;
        const char* name;
        int dx, dy;
    } inactive[] = {{2, "StartEditNeaktivni", 10, 7},
                    {3, "RewNeaktivni", 48, 7},
                    {6, "FFNeaktivni", 171, 6},
                    {7, "EndEditNeaktivni", 216, 6}};
    for (const auto& b : inactive)
        if (!Active(b.button)) plat::Draw(List::StaleObrazky, b.name, x + b.dx, y + b.dy);
    if (EditPanelDragging == 1) plat::Draw(List::StaleObrazky, "Presun", x + 252, y + 4);
    static constexpr struct {
        const char* name;
        int dx, dy;
    } lit[8] = {{"", 0, 0},      {"ExitEdit", 252, 26}, {"StartEdit", 10, 7}, {"Rew", 48, 7},
                {"Play", 99, 7}, {"Pause", 128, 7},     {"FF", 171, 6},       {"EndEdit", 216, 6}};
    if (HoverItem >= 1 && HoverItem <= 7)
        plat::Draw(List::StaleObrazky, lit[HoverItem].name, x + lit[HoverItem].dx,
                   y + lit[HoverItem].dy);
}

// Puts the side's king back on file 5 and the chosen rook in its corner, and empties the squares
// between them. It sets both castling rights of that side to 1, whatever they were before. White
// pieces are positive and black negative, with 6 the king and 2 the rook.
void RestoreCastling(bool white, bool shortSide) {
    int rank = white ? 1 : 8;
    i32 sign = white ? 1 : -1;
    (white ? WhiteShortCastle : BlackShortCastle) = 1;
    (white ? WhiteLongCastle : BlackLongCastle) = 1;
    SetCell(5, rank, 6 * sign);
    if (shortSide) {
        SetCell(8, rank, 2 * sign);
        SetCell(6, rank, 0);
        SetCell(7, rank, 0);
    } else {
        SetCell(1, rank, 2 * sign);
        SetCell(4, rank, 0);
        SetCell(3, rank, 0);
        SetCell(2, rank, 0);
    }
    (white ? WhiteKingFile : BlackKingFile) = 5;
    (white ? WhiteKingRank : BlackKingRank) = rank;
}

} // namespace

void UndoHalfMove() {
    // k is the record of the last made half-move. Odd records are white's, because white makes
    // record 1.
    int k = NextMoveIndex - 1;
    if (k < 1 || k > kMoveLogSize) return;
    NextMoveIndex = k;
    MoveRecord& r = MoveLog[k];
    bool white = k % 2 == 1;
    SetCell(r.FromFile, r.FromRank, r.MovedPiece);
    switch (r.MoveKind) {
    case 0:
        SetCell(r.ToFile, r.ToRank, 0);
        break;
    case 1:
        SetCell(r.ToFile, r.ToRank, r.CapturedPiece);
        // RedoHalfMove reads only a record's squares, clock and Reserved[0], so resetting the kind
        // here does not change a later redo.
        r.MoveKind = 0;
        break;
    case 4:
    case 5:
        RestoreCastling(white, r.MoveKind == 4);
        r.MoveKind = 0;
        break;
    default:
        break;
    }
    r.CheckMark = 0;
    if (r.MovedPiece == 6) {
        WhiteKingFile = r.FromFile;
        WhiteKingRank = r.FromRank;
    } else if (r.MovedPiece == -6) {
        BlackKingFile = r.FromFile;
        BlackKingRank = r.FromRank;
    }
    (white ? WhiteSeconds : BlackSeconds) = r.MoverSeconds;
    // A position reached again by taking moves back is judged afresh by the next draw test.
    DrawFlag = 0;
}

// Replays the record by selecting its squares and calling TryMove, so the rules judge the move on
// the present board. The mover's clock is set before the move is tried.
void RedoHalfMove() {
    if (NextMoveIndex < 1 || NextMoveIndex > kMoveLogSize) return;
    // A copy, so the fields used below are those read before the move is replayed.
    const MoveRecord r = MoveLog[NextMoveIndex];
    SelectedFile = r.FromFile;
    SelectedRank = r.FromRank;
    TargetFile = r.ToFile;
    TargetRank = r.ToRank;
    (NextMoveIndex % 2 == 1 ? WhiteSeconds : BlackSeconds) = r.MoverSeconds;
    if (TryMove(SelectedFile, SelectedRank, TargetFile, TargetRank).PiecePutDown())
        PlayEffect("Polozit", -2000);
    // A promotion is rebuilt from the piece kept with its record; older records give a queen.
    if (PromotionPending > 0)
        CompletePromotion(r.Reserved[0] >= 2 && r.Reserved[0] <= 5 ? r.Reserved[0] : 5);
}

int EditPanelButtonAt(int px, int py) {
    int found = 0;
    for (int n = 1; n <= 7; ++n) {
        const Button& b = kButtons[n];
        // The boxes do not overlap, so at most one button matches. An inactive button gives 0,
        // which also keeps it unlit.
        if (EditPanelX + b.l < px && px < EditPanelX + b.r && EditPanelY + b.t < py &&
            py < EditPanelY + b.b && Active(n))
            found = n;
    }
    return found;
}

int EditPanelTick(int button) {
    if (AutoPlay != 1) return button;
    std::string now = plat::TimeText();
    // ChessClockStep compares the same LastClockText, but it returns at once while the edit panel
    // is open, so the two never take each other's ticks. Play stores the text when pressed, so the
    // first step waits until the text changes.
    if (now == LastClockText) return button;
    LastClockText = now;
    if (NextMoveIndex == ReplayEnd) {
        AutoPlay = 0;
        return button;
    }
    return 6;
}

void EditPanelPress(int button) {
    switch (button) {
    case 1:
        EditMode = 0;
        if (PlayMode > 0 && IsHost()) Post({Tell::EditPanelClosed});
        break;
    // A half-move whose pawn still waits for its new piece is not taken back.
    case 2:
        while (NextMoveIndex > 1 && PromotionPending == 0) UndoHalfMove();
        break;
    case 3:
        if (NextMoveIndex > 1 && PromotionPending == 0) UndoHalfMove();
        break;
    case 4:
        AutoPlay = 1;
        LastClockText = plat::TimeText();
        break;
    case 5:
        AutoPlay = 0;
        break;
    case 6:
        if (NextMoveIndex < ReplayEnd) RedoHalfMove();
        break;
    case 7:
        while (NextMoveIndex < ReplayEnd) {
            int before = NextMoveIndex;
            RedoHalfMove();
            if (NextMoveIndex == before) break; // a record that no longer applies
        }
        break;
    default:
        break;
    }
    // An odd NextMoveIndex means white's record is next, so 1 stands for white. After going back
    // to the start (index 1), white is to move.
    SideToMove = NextMoveIndex % 2 == 1 ? 1 : 0;
}

void EditPanel(i32 x, i32 y, int button) {
    button = EditPanelTick(button);
    // Only the host or an offline game draws the panel, but every computer still carries out the
    // button.
    if (PlayMode == 0 || IsHost()) DrawPanel(x, y);
    EditPanelPress(button);
}

void EditPanelHover(int x, int y) {
    HoverItem = EditPanelButtonAt(x, y);
}

void EditPanelClick(int button) {
    EditPanel(EditPanelX, EditPanelY, button);
}
