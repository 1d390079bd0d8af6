// Buttons that cannot act are drawn dimmed; their behaviour is that of the menus.
#include <gtest/gtest.h>

#include <vector>

#include "shell/screens.h"
#include "shell/state.h"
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

// Load, Save and Delete are faded while they have nothing to act on (they stand out less from
// the cloth), and drawn as usual as soon as they can act.
TEST_F(InactiveButtons, LoadSaveAndDeleteAreFadedWithNothingToActOn) {
    plat::LoadImageList(plat::List::ImageList, "video/loadsave.dxg");
    plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
    const int ys[] = {164, 219, 464};
    plat::Fill(0);
    plat::DrawAt(plat::List::StaleObrazky, 0, 0, 0);
    std::vector<std::vector<std::uint16_t>> cloth;
    for (int y : ys) cloth.push_back(Pixels(186, y, 150, 50));
    auto buttons = [&] {
        plat::Fill(0);
        LoadSaveFrame();
        std::vector<long> standOut;
        for (int i = 0; i < 3; ++i)
            standOut.push_back(Distance(Pixels(186, ys[i], 150, 50), cloth[i]));
        return standOut;
    };
    SavedGameList.Used[0] = 1;
    SuspendedGame = 0;
    SelectedRow = -1;
    const auto idle = buttons();
    SuspendedGame = 1; // a game to save
    SelectedRow = 0;   // a saved game to load or delete
    const auto ready = buttons();
    for (int i = 0; i < 3; ++i) EXPECT_LT(idle[i], ready[i] * 3 / 4) << i;
    NetworkGameActive = 1; // a network game loads nothing
    EXPECT_LT(buttons()[0], ready[0] * 3 / 4);
}

} // namespace
