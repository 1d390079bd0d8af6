// The wolf-and-sheep screen: board, wolves and sheep, the move of the chosen pair, the covers of
// the side panel, the selection frame, the result boxes and the pause box. No chat, no tray, no
// clock and no sounds.
#include "wolfsheep/screen.h"
#include "platform/platform.h"
#include "shell/state.h"
#include "table/board.h"
#include "table/game_table.h"
#include "table/panels.h"
#include "table/result_box.h"
#include "table/side_pane.h"
#include "text/cp1250.h"
#include "wolfsheep/rules.h"

namespace {

using plat::List;

constexpr i32 kBlue = 15759360;
constexpr i32 kRed = 255;
constexpr i32 kLime = 65280;

void DrawPieces() {
    for (int r = 1; r <= 8; ++r) {
        for (int f = 1; f <= 8; ++f) {
            const i32 v = Cell(f, r);
            if (v > 0) plat::Draw(List::StaleObrazky, "vlk", 52 * f - 7, 460 - 52 * r);
            if (v < 0) plat::Draw(List::StaleObrazky, "ovecka", 52 * f - 7, 460 - 52 * r);
        }
    }
}

void SelectionFrame() {
    if (SelectedFile == 0) return;
    SelectionFrameColour = kRed;
    if (WolfPieceCanMove(SelectedFile, SelectedRank)) {
        SelectionFrameColour = kBlue;
        // A movable piece's frame always shows, whatever a red count left behind.
        WolfBlinkCount = 0;
    }
    if (WolfBlinkCount % 50 < 26) {
        const int f = SelectedFile, r = SelectedRank;
        plat::SetPenColour(SelectionFrameColour);
        plat::FrameRect(52 * f - 8, 459 - 52 * r, 52 * f + 44, 511 - 52 * r);
        plat::FrameRect(52 * f - 9, 458 - 52 * r, 52 * f + 45, 512 - 52 * r);
    }
}

// The pane beside the board: the first player's side above, the second's below, the side to
// move marked. At one computer the first player has the sheep, in a network game the wolves.
void StatusPane() {
    int wolves = 0, sheep = 0;
    for (int r = 1; r <= 8; ++r)
        for (int f = 1; f <= 8; ++f) {
            if (Cell(f, r) > 0) ++wolves;
            if (Cell(f, r) < 0) ++sheep;
        }
    const WolfResult result = WolfGameResult();
    const bool over = result.sheepTrapped || result.sheepThrough;
    auto side = [&](bool isWolves, const PStr<30>& name) {
        PaneSide s;
        s.list = List::StaleObrazky;
        s.index = plat::FindImage(List::StaleObrazky, isWolves ? "vlk" : "ovecka");
        s.name = name.Str();
        s.count = isWolves ? CountText(wolves, "vlk", "vlci", "vlků"_w)
                           : CountText(sheep, "ovečka"_w, "ovečky"_w, "oveček"_w);
        s.toMove = !over && (SideToMove == 1) == isWolves;
        return s;
    };
    const bool firstHasWolves = PlayMode != 0;
    const std::string_view note = over ? "" : SideToMove == 1 ? "táhnou vlci"_w : "táhne ovečka"_w;
    DrawSidePane(side(firstHasWolves, WhiteName), side(!firstHasWolves, BlackName), note);
}

} // namespace

// At one computer the first player plays the sheep; in a network game the host plays the
// wolves. When both results hold, the sheep's box comes last and lies on top.
std::vector<WinnerBox> WolfWinnerBoxes() {
    const WolfResult result = WolfGameResult();
    const bool local = PlayMode == 0;
    std::vector<WinnerBox> boxes;
    if (result.sheepTrapped) boxes.push_back({(local ? BlackName : WhiteName).Str(), 0});
    if (result.sheepThrough) boxes.push_back({(local ? WhiteName : BlackName).Str(), 0xFFFFFF});
    return boxes;
}

namespace {

void Results() {
    for (const WinnerBox& box : WolfWinnerBoxes()) {
        SuspendedGame = -1;
        AnnouncementShown = 1;
        DrawWinnerBox(box.name, box.colour);
    }
}

void RedTimeout() {
    if (SelectionFrameColour != kRed) return;
    if (WolfBlinkCount < 125) {
        ++WolfBlinkCount;
    } else {
        SelectedFile = SelectedRank = 0;
        SelectionFrameColour = kLime;
        WolfBlinkCount = 0;
    }
}

void PauseBox() {
    DrawPauseBox("Arial", 20, kRed, "hra byla pozastavena...");
}

} // namespace

void DrawWolfScreen() {
    plat::DrawAt(List::ImageList, 0, 0, 0);
    DrawPieces();
    ExecuteWolfMove(SelectedFile, SelectedRank, TargetFile, TargetRank);
    DrawChatCover();
    DrawTrayCover();
    DrawTitleLine();
    StatusPane();
    SelectionFrame();
    Results();
    RedTimeout();
    if (PauseState == 2) PauseBox();
}
