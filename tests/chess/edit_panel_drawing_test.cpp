// The edit panel dims the back buttons at the start of the log and the forward ones at its end.
#include <gtest/gtest.h>

#include "support/back_surface.h"
#include "support/headless_fixture.h"
#include "chess/edit_panel.h"

namespace {

using EditPanelDrawing = HeadlessGame;

TEST_F(EditPanelDrawing, StepButtonsAreDimmedWhereTheLogEnds) {
    plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
    const int x = 100, y = 100;
    // Icons of the panel's wells: start, back; forward, end (offsets from the panel corner).
    auto back = [&] {
        return Brightness(x + 10, y + 7, 24, 35) + Brightness(x + 48, y + 7, 31, 35);
    };
    auto forward = [&] {
        return Brightness(x + 171, y + 6, 31, 36) + Brightness(x + 216, y + 6, 24, 36);
    };
    struct State {
        i32 next, end;
        long back, forward;
    } states[] = {{1, 3, 0, 0}, {2, 3, 0, 0}, {3, 3, 0, 0}};
    for (State& s : states) {
        NextMoveIndex = s.next;
        ReplayEnd = s.end;
        plat::Fill(0);
        EditPanel(x, y, 0);
        s.back = back();
        s.forward = forward();
    }
    // In the middle both ways can act.
    const State& start = states[0];
    const State& middle = states[1];
    const State& end = states[2];
    EXPECT_LT(start.back, middle.back * 3 / 4);
    EXPECT_EQ(start.forward, middle.forward);
    EXPECT_LT(end.forward, middle.forward * 3 / 4);
    EXPECT_EQ(end.back, middle.back);
}

} // namespace
