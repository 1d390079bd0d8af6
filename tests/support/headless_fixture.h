// A test fixture with the program's platform running inside a fresh game folder (headless unless
// a fixture asks for a window) and the shared state at its load values.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "shell/form.h"
#include "shell/state.h"
#include "support/game_run.h"

class HeadlessGame : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        dir_ = MakeGameDir();
        std::filesystem::current_path(dir_);
        ResetState();
        plat::Init(PlatformOptions());
    }
    // How the platform starts; a fixture that needs a window or a sound device says so here.
    virtual plat::Options PlatformOptions() const {
        plat::Options o;
        o.headless = true;
        return o;
    }
    // The program's form made and the pictures every screen shares (the old pictures and the
    // pieces) loaded, as they are once the intro has run.
    static void OpenForm() {
        FormCreate();
        plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
        plat::LoadImageList(plat::List::Figury, "video/figury.dxg");
    }
    void TearDown() override {
        plat::Shutdown();
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(dir_);
        ResetState();
    }
    std::filesystem::path home_;
    std::string dir_;
};
