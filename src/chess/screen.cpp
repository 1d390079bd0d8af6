// The chess screen: board, pieces, the move of the chosen pair, check, mate and draw notices,
// the promotion chooser, the selection frame, the panels around the board and the clocks.
#include "chess/screen.h"

#include "chess/edit_panel.h"
#include "chess/notation.h"
#include "chess/rules.h"
#include "platform/platform.h"
#include "shell/state.h"
#include "table/board.h"
#include "table/game_table.h"
#include "table/panels.h"
#include "table/result_box.h"
#include "text/cp1250.h"
#include "ui/sound.h"

namespace {

using plat::List;

// Pen colours of the selection frame: kBlue for a choice that StepReach finds movable, kRed for
// one it does not, kLime set when RedTimeout drops a red choice.
constexpr i32 kBlue = 15759360;
constexpr i32 kRed = 255;
constexpr i32 kLime = 65280;

// The pattern of a piece value in a piece set: 0..5 white pawn..king, 6..11 black.
int Pattern(i32 v) {
    // White values move down by one and black ones go to 6..11: 1 gives 0, -1 gives 6 and -6 gives
    // 11.
    return v > 0 ? v - 1 : -v + 5;
}

// A text in the notice font centred on (cx, cy).
void NoticeText(std::string_view text, int cx, int cy) {
    plat::SetFont("Garamond kurzíva", 50, 0xFFFFFF);
    plat::TextOut(cx - plat::TextWidth(text) / 2, cy - plat::TextHeight(text) / 2, text);
}

void FirstFrame() {
    ChessBlinkCount = 0;
    SelectionFrameColour = 0;
    ScreenLoadPending = 0;
    // Only a network game entered other than through the game menu also restarts the
    // suspended-game and sync state and both clocks.
    if (LeftViaGameMenu == 0 && NetworkGameActive == 1) {
        SuspendedGame = 0;
        FrameSyncState = 0;
        LastClockText = plat::TimeText();
        WhiteSeconds = BlackSeconds = 0;
    }
}

void DrawPieces() {
    // Rank 1 is drawn lowest: square (f, r) is drawn at x 52f-7 and y 460-52r, so (1, 1) lands at
    // (45, 408) and (8, 8) at (409, 44).
    for (int r = 1; r <= 8; ++r)
        for (int f = 1; f <= 8; ++f)
            if (i32 v = Cell(f, r))
                plat::DrawAt(List::Figury, PieceSetItem(Settings.ChessPieceSet), 52 * f - 7,
                             460 - 52 * r, Pattern(v));
}

void PromotionChooser() {
    plat::Draw(List::ImageList, "Vyber", 114, 217);
    for (int q = 1; q <= 4; ++q)
        plat::DrawAt(List::Figury, PieceSetItem(Settings.ChessPieceSet), 60 * q + 77, 227,
                     PromotionPending == 1 ? q : q + 6);
}

void CheckMarks() {
    // The guard keeps the last written record, NextMoveIndex - 1, within 1..kMoveLogSize; a mate
    // mark 2 overrides a check mark 1.
    if (NextMoveIndex < 2 || NextMoveIndex > kMoveLogSize + 1) return;
    MoveRecord& last = MoveLog[NextMoveIndex - 1];
    if (CheckState != 0) last.CheckMark = 1;
    if (BlackMated == 1 || WhiteMated == 1) last.CheckMark = 2;
}

void CheckNotice() {
    if (Settings.ShowCheckNotice != 1) return;
    if (CheckState != 0 && CheckNoticeState == 0) CheckNoticeState = 1;
    if (CheckNoticeState == 1) {
        AnnouncementShown = 1;
        SelectedFile = SelectedRank = 0;
        plat::Draw(List::StaleObrazky, "Hlaska", 127, 202);
        NoticeText("šach"_w, 252, 252);
        if (ChessBlinkCount >= 50) {
            CheckNoticeState = NextMoveIndex;
            ChessBlinkCount = 0;
        } else {
            ++ChessBlinkCount;
        }
    }
    // Each frame that does not end the notice returns state 1 to 0 here, so it is re-armed only
    // while CheckState stays set; once the count reaches 50 the state holds NextMoveIndex, which
    // blocks re-arming until a move changes the index.
    if (CheckNoticeState != NextMoveIndex) CheckNoticeState = 0;
}

void ResultNotices() {
    if (DrawFlag == 1) {
        AnnouncementShown = 1;
        if (ResultBoxDismissed != 1) {
            plat::Draw(List::StaleObrazky, "Hlaska", 127, 202);
            NoticeText("remíza"_w, 252, 248);
        }
        SelectedFile = SelectedRank = 0;
    }
    if (BlackMated == 1 || WhiteMated == 1) {
        AnnouncementShown = 1;
        if (ResultBoxDismissed != 1) {
            plat::Draw(List::StaleObrazky, "Hlaska", 127, 202);
            // "mat" and, under it in the same face, the winner's name.
            NoticeText("mat", 252, 234);
            // A mated black means white won, so WhiteName is shown, sized by FittingFontSize from
            // 26 for a width of 230.
            const std::string winner(BlackMated == 1 ? WhiteName.View() : BlackName.View());
            plat::SetFont("Garamond kurzíva", FittingFontSize("Garamond kurzíva", 26, winner, 230),
                          0xFFFFFF);
            plat::TextOut(252 - plat::TextWidth(winner) / 2, 278 - plat::TextHeight(winner) / 2,
                          winner);
        }
        SelectedFile = SelectedRank = 0;
    }
}

void SelectionFrame() {
    if (SelectedFile == 0) {
        ChessSelectionMovable = 0;
        return;
    }
    // StepReach is asked only until the choice is known movable, so a blue choice plays its sound
    // once, while a red one is tested again each frame.
    if (ChessSelectionMovable == 0) {
        if (StepReach(SelectedFile, SelectedRank, -1, 0) == 1) {
            ChessSelectionMovable = 1;
            SelectionFrameColour = kBlue;
            PlayEffect("Vzit", -2000);
        } else {
            SelectionFrameColour = kRed;
        }
    }
    // The frame shows on 26 of every 50 counts of ChessBlinkCount, which CheckNotice and
    // RedTimeout also advance; two rectangles one pixel apart give it two pixels of width.
    if (ChessBlinkCount % 50 < 26) {
        int f = SelectedFile, r = SelectedRank;
        plat::SetPenColour(SelectionFrameColour);
        plat::FrameRect(52 * f - 8, 459 - 52 * r, 52 * f + 44, 511 - 52 * r);
        plat::FrameRect(52 * f - 9, 458 - 52 * r, 52 * f + 45, 512 - 52 * r);
    }
}

void PauseBox() {
    DrawPauseBox("Garamond kurzíva", 30, 0, "hra byla pozastavena");
}

void RedTimeout() {
    if (SelectionFrameColour != kRed) return;
    // A red choice is dropped after 125 counted frames; lime is not red, so counting stops until a
    // new choice is judged.
    if (ChessBlinkCount >= 125) {
        SelectedFile = SelectedRank = 0;
        SelectionFrameColour = kLime;
        ChessBlinkCount = 0;
    } else {
        ++ChessBlinkCount;
    }
    // The sound plays on the frame that moves the count from 0 to 1, at the start of a red period.
    if (ChessBlinkCount == 1) PlayEffect("Bad", -1500);
}

} // namespace

chess::Report MoveChosenPair() {
    const chess::Report report = TryMove(SelectedFile, SelectedRank, TargetFile, TargetRank);
    if (report.PiecePutDown()) PlayEffect("Polozit", -2000);
    return report;
}

void DrawChessScreen() {
    if (ScreenLoadPending == 1) FirstFrame();
    plat::DrawAt(List::ImageList, 0, 0, 0);
    // The clocks' and move list's box covers the name plate that the other game screens show.
    plat::Draw(List::ImageList, "Zapis", 500, 55);
    // Pieces are drawn before the move attempt, so a move made in this frame shows in the next.
    DrawPieces();
    MoveChosenPair();
    // The check and mate test runs before CheckMarks and the notices, which read its flags; the
    // notices run before SelectionFrame, so a choice they clear gets no frame.
    ChessCheckAndMateTest();
    if (PromotionPending > 0) PromotionChooser();
    if (Settings.ShowMoveList == 1 && NextMoveIndex >= 2) DrawMoveList();
    CheckMarks();
    DrawChatPanel(8, 30, 495);
    DrawChatArrows();
    DrawChatCover();
    DrawTrayCover();
    CheckNotice();
    ResultNotices();
    DrawClocks();
    DrawTitleLine();
    SelectionFrame();
    if (PauseState == 2) PauseBox();
    if (EditMode != 0 && EscMenuOpen == 0) EditPanel(EditPanelX, EditPanelY, 0);
    ChessDrawTest();
    // While paused or editing, the clocks do not run and a red choice is not timed out.
    if (PauseState == 2 || EditMode != 0) return;
    ChessClockStep();
    RedTimeout();
}
