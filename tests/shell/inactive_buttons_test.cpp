// Buttons that cannot act are drawn dimmed; their behaviour is that of the menus.
#include <gtest/gtest.h>

#include "shell/screens.h"
#include "support/back_surface.h"
#include "support/headless_fixture.h"

namespace {

using InactiveButtons = HeadlessGame;

TEST_F(InactiveButtons, ResumeIsFadedWhileThereIsNoGameToResume) {
    plat::LoadImageList(plat::List::ImageList, "video/hlavnimenu.dxg");
    plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
    // How much the medallion and its label stand out from the bare cloth.
    plat::Fill(0);
    plat::DrawAt(plat::List::StaleObrazky, 0, 0, 0);
    const long cloth = Brightness(103, 265, 200, 75);
    auto resume = [cloth](i8 suspended) {
        SuspendedGame = suspended;
        plat::Fill(0);
        MainMenuFrame();
        return Brightness(103, 265, 200, 75) - cloth;
    };
    const long active = resume(1);
    for (i8 none : {0, -1}) EXPECT_LT(resume(none), active / 2) << int(none);
    // Another button is drawn alike either way.
    SuspendedGame = 0;
    plat::Fill(0);
    MainMenuFrame();
    const long quitWithout = Brightness(595, 330, 160, 75);
    SuspendedGame = 1;
    plat::Fill(0);
    MainMenuFrame();
    EXPECT_EQ(Brightness(595, 330, 160, 75), quitWithout);
}

} // namespace
