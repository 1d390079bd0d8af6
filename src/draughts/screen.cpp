// The draughts screen: board, pieces, the move of the chosen pair, the chat panel and the tray,
// the draw picture, the selection frame, the removal lists' clean-up, the end of the game, the
// pause box, the clocks (counted in frames, shown nowhere but the move records) and the red
// timeout of a piece that cannot move.
#include "draughts/screen.h"

#include "draughts/rules.h"
#include "platform/platform.h"
#include "shell/state.h"
#include "table/board.h"
#include "table/game_table.h"
#include "table/panels.h"
#include "table/result_box.h"
#include "table/side_pane.h"
#include "text/cp1250.h"
#include "ui/sound.h"

namespace {

using plat::List;

constexpr i32 kBlue = 15759360;
constexpr i32 kRed = 255;
constexpr i32 kLime = 65280;

// The pattern of a piece in a piece set: 0 white man, 4 white king, 6 black man, 10 black king.
int Pattern(i32 v) {
    return v > 0 ? v - 1 : -v + 5;
}

void FirstFrame() {
    DraughtsBlinkCount = 0;
    DraughtsClockFrames = 0;
    ScreenLoadPending = 0;
    SelectionFrameColour = 0;
    FrameSyncState = 0;
}

void DrawPieces() {
    for (int r = 1; r <= 8; ++r)
        for (int f = 1; f <= 8; ++f)
            if (i32 v = Cell(f, r))
                plat::DrawAt(List::Figury, PieceSetItem(Settings.DraughtsPieceSet), 52 * f - 7,
                             460 - 52 * r, Pattern(v));
}

// The pane beside the board: both sides with their pieces, the side to move, and a note while a
// capture may go on (its piece ringed on the board) or once the game is drawn.
void StatusPane(const DraughtsResult& result) {
    int white = 0, black = 0;
    for (int r = 1; r <= 8; ++r)
        for (int f = 1; f <= 8; ++f) {
            if (Cell(f, r) > 0) ++white;
            if (Cell(f, r) < 0) ++black;
        }
    const bool over = DrawFlag == 1 || result.whiteGone || result.blackGone;
    const int set = PieceSetItem(Settings.DraughtsPieceSet);
    auto side = [&](bool isWhite) {
        PaneSide s;
        s.list = List::Figury;
        s.index = set;
        s.pattern = isWhite ? 0 : 6;
        s.name = (isWhite ? WhiteName : BlackName).Str();
        s.count = CountText(isWhite ? white : black, "kámen"_w, "kameny"_w, "kamenů"_w);
        s.toMove = !over && (SideToMove == 1) == isWhite;
        return s;
    };
    std::string note;
    if (!over) note = SideToMove == 1 ? "táhne bílý"_w : "táhne černý"_w;
    if (DrawFlag == 1) note = "remíza"_w;
    if (!over && CaptureChainPending == 1 && NextMoveIndex >= 2 &&
        NextMoveIndex <= kMoveLogSize + 1) {
        const MoveRecord& last = MoveLog[NextMoveIndex - 1];
        const bool king = last.MovedPiece == 5 || last.MovedPiece == -5;
        note = last.MovedPiece > 0 ? (king ? "bílá dáma"_w : "bílý kámen"_w)
                                   : (king ? "černá dáma"_w : "černý kámen"_w);
        note += " může brát dál"_w;
        if (last.ToFile >= 1 && last.ToFile <= 8 && last.ToRank >= 1 && last.ToRank <= 8 &&
            Cell(last.ToFile, last.ToRank) == last.MovedPiece)
            plat::Draw(List::ImageList, "DalsiSkok", 52 * last.ToFile - 7, 460 - 52 * last.ToRank);
    }
    DrawSidePane(side(true), side(false), note);
}

void DrawNotice() {
    SuspendedGame = -1;
    if (ResultBoxDismissed != 1) plat::Draw(List::ImageList, "Remiza", 152, 217);
    SelectedFile = SelectedRank = 0;
}

void SelectionFrame() {
    if (SelectedFile == 0) {
        DraughtsSelectionMovable = 0;
        return;
    }
    if (DraughtsSelectionMovable == 0) {
        if (DraughtsPieceCanMove(SelectedFile, SelectedRank)) {
            SelectionFrameColour = kBlue;
            PlayEffect("Vzit", -2000);
            DraughtsSelectionMovable = 1;
            // A red count left by a piece that lost its choice some other way than the timeout
            // must not hide the frame of the piece chosen now.
            DraughtsBlinkCount = 0;
        } else {
            SelectionFrameColour = kRed;
        }
    }
    if (DraughtsBlinkCount % 50 < 26) {
        const int f = SelectedFile, r = SelectedRank;
        plat::SetPenColour(SelectionFrameColour);
        plat::FrameRect(52 * f - 8, 459 - 52 * r, 52 * f + 44, 511 - 52 * r);
        plat::FrameRect(52 * f - 9, 458 - 52 * r, 52 * f + 45, 512 - 52 * r);
    }
}

// A removal list names only squares that still hold a piece.
void ClearEmptySlots(SquareSlot (&list)[9]) {
    for (int k = 1; k <= 8; ++k)
        if (Cell(list[k].File, list[k].Rank) == 0) list[k] = SquareSlot{};
}

void PauseBox() {
    DrawPauseBox("Arial", 20, kRed, "hra byla pozastavena...");
}

// One second for every 61 frames, to the clock of the side whose record comes next.
void ClockStep() {
    if (++DraughtsClockFrames < 61) return;
    DraughtsClockFrames = 0;
    (NextMoveIndex % 2 != 0 ? WhiteSeconds : BlackSeconds) += 1;
}

void RedTimeout() {
    if (SelectionFrameColour != kRed) return;
    if (DraughtsBlinkCount < 125) {
        ++DraughtsBlinkCount;
    } else {
        SelectedFile = SelectedRank = 0;
        SelectionFrameColour = kLime;
        DraughtsBlinkCount = 0;
    }
    if (DraughtsBlinkCount == 1) PlayEffect("Bad", -1500);
}

} // namespace

draughts::Report MoveChosenDraughtsPair() {
    const draughts::Report report =
        ExecuteDraughtsMove(SelectedFile, SelectedRank, TargetFile, TargetRank);
    if (report.moved) PlayEffect("Polozit", -2000);
    return report;
}

void DrawDraughtsScreen() {
    if (ScreenLoadPending == 1) FirstFrame();
    plat::DrawAt(List::ImageList, 0, 0, 0);
    DrawPieces();
    MoveChosenDraughtsPair();
    DrawChatPanel(8, 30, 495);
    DrawChatArrows();
    DrawCapturedTray();
    DrawChatCover();
    DrawTrayCover();
    if (DrawFlag == 1) DrawNotice();
    DrawTitleLine();
    SelectionFrame();
    ClearEmptySlots(WhiteHuffList);
    ClearEmptySlots(BlackHuffList);

    const DraughtsResult result = DraughtsGameResult();
    StatusPane(result);
    if (result.whiteGone) {
        AnnouncementShown = 1;
        SuspendedGame = -1;
        DrawWinnerBox(BlackName.View(), 0xFFFFFF);
    }
    if (result.blackGone) {
        AnnouncementShown = 1;
        SuspendedGame = -1;
        DrawWinnerBox(WhiteName.View(), 0xFFFFFF);
    }
    // In a network game a piece chosen during a capture chain names the side to move on the
    // choosing computer alone, until the next move or removal. A draw found on that would stand
    // on that computer only, so every computer of a network game tests for it once the chain
    // is over.
    const bool sideMayBeLocal = PlayMode > 0 && CaptureChainPending == 1;
    if (result.drawn && !sideMayBeLocal) {
        DrawFlag = 1; // the draw picture stands from the next frame on
        AnnouncementShown = 1;
    }

    if (PauseState == 2) {
        PauseBox();
        return;
    }
    if (DrawFlag != 1 && !result.whiteGone && !result.blackGone) ClockStep();
    RedTimeout();
}
