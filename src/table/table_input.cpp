// Clicks on the game table, tested on every screen by their own conditions: the dismissal of a
// result notice, the game's own clicks before the board (the promotion chooser), the board, the
// chat arrows, the tray buttons and the game's own clicks after them (the move list's arrows).
#include <string>

#include "shell/state.h"
#include "table/board.h"
#include "table/game_table.h"
#include "table/outbox.h"
#include "table/panels.h"
#include "table/table_input.h"
#include "ui/roles.h"

namespace {

// In a network game only the two players choose; onlookers' clicks change nothing.
bool OnlookerClick() {
    return PlayMode > 0 && IsOnlooker();
}

// A game against the computer: while its side is to act the board is the computer's, and a
// person never chooses one of its pieces (a draughts chain lets either side choose).
bool ComputerPiece(i32 cell) {
    return VersusComputer == 1 && PlayMode == 0 && cell != 0 && (cell > 0 ? 1 : 0) == ComputerSide;
}

void BoardClick(const GameRow* game, MouseButton button) {
    if (OnlookerClick() || BoardHeldByComputer == 1) return;
    if (button == MouseButton::Right) {
        if (game->rightClick) game->rightClick();
        return;
    }
    if (button != MouseButton::Left) return;
    if (SelectedFile == 0 && SelectedRank == 0) {
        if (Cell(PointerFile, PointerRank) != 0) {
            SelectedFile = PointerFile;
            SelectedRank = PointerRank;
            TargetFile = TargetRank = 0;
        }
    } else {
        TargetFile = PointerFile;
        TargetRank = PointerRank;
    }
    if (TargetFile == SelectedFile && TargetRank == SelectedRank) TargetFile = TargetRank = 0;
    if (CaptureChainPending != 1) {
        i32 chosen = Cell(SelectedFile, SelectedRank);
        if ((SideToMove == 1 && chosen < 0) || (SideToMove == 0 && chosen > 0))
            SelectedFile = SelectedRank = 0;
    } else if (game->chainChoice) {
        game->chainChoice();
    }
    if (BoardHeldByComputer == 0 && ComputerPiece(Cell(SelectedFile, SelectedRank)))
        SelectedFile = SelectedRank = 0;
    if (PlayMode > 0) {
        bool mayAct = (IsHost() && SideToMove == 1) || (!IsHost() && SideToMove == 0) ||
                      CaptureChainPending == 1;
        if (mayAct) {
            if (SelectedFile != 0) Post({Tell::ChosenSquare, SelectedFile, SelectedRank});
            if (TargetFile != 0) Post({Tell::Target, TargetFile, TargetRank});
            if (game->afterBoardClick) game->afterBoardClick();
        } else {
            SelectedFile = SelectedRank = TargetFile = TargetRank = 0;
        }
    }
}

} // namespace

void GameTableClick(MouseButton button, int x, int y) {
    if (DrawFlag == 1 || BlackMated == 1 || WhiteMated == 1) ResultBoxDismissed = 1;
    // The game's own clicks are taken only on its screen: a click on a menu is the menu's.
    const GameRow* game = GameOnScreenRow();
    if (game && game->beforeBoardClick && BoardHeldByComputer != 1) game->beforeBoardClick(x, y);
    if (game && 44 < x && x < 460 && 44 < y && y < 460 && PromotionPending == 0 &&
        OnBoard(PointerFile, PointerRank))
        BoardClick(game, button);
    if (game && game->chatPanel) ChatArrowsClick(x, y);
    TrayButtonsClick(x, y);
    if (game && game->afterTableClick) game->afterTableClick();
}

void BoardSquareClick(MouseButton button, int file, int rank) {
    const GameRow* game = GameOnScreenRow();
    if (!game || PromotionPending != 0 || !OnBoard(file, rank)) return;
    const u8 pf = PointerFile, pr = PointerRank;
    PointerFile = static_cast<u8>(file);
    PointerRank = static_cast<u8>(rank);
    BoardClick(game, button);
    PointerFile = pf;
    PointerRank = pr;
}

void PromotionClick(int choice) {
    const GameRow* game = GameOnScreenRow();
    if (game && game->beforeBoardClick && choice >= 2 && choice <= 5)
        game->beforeBoardClick(60 * (choice - 2) + 157, 250);
}
