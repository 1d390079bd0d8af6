#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "support/headless_fixture.h"
#include "text/cp1250.h"

namespace {

std::vector<std::uint16_t> Pixels() {
    int pitch = 0;
    const std::uint16_t* px = plat::BackPixels(pitch);
    return {px, px + static_cast<std::size_t>(pitch / 2) * plat::kScreenH};
}

using RepeatedFrames = HeadlessGame;

// Drawings wait until the pixels are needed. Carried out together they must leave the same
// picture as one by one: in order, each within the clip it was drawn with, and from pictures and
// texts that are freed before the frame ends (a list loaded again, the text cache emptied).
TEST_F(RepeatedFrames, DrawingsThatWaitLeaveThePictureDrawnOneByOne) {
    plat::LoadImageList(plat::List::Figury, "video/figury.dxg");
    plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
    auto draw = [](bool oneByOne) {
        auto step = [oneByOne] {
            int pitch;
            if (oneByOne) plat::BackPixels(pitch);
        };
        plat::Fill(0x203040);
        step();
        for (int i = 0; i < plat::ImageCount(plat::List::StaleObrazky); ++i) {
            plat::DrawAt(plat::List::StaleObrazky, i, 37 * i - 60, 23 * i - 40);
            step();
        }
        for (int i = 0; i < plat::ImageCount(plat::List::Figury); ++i) {
            plat::DrawAt(plat::List::Figury, i, 31 * i % 760 - 20, 17 * i % 560 + 10);
            step();
        }
        plat::SetFont("Arial", 22, 0x00FFFF);
        plat::TextOutWithin(100, 300, "Žluťoučký kůň úpěl ďábelské ódy"_w, 260);
        step();
        plat::TextOut(90, 310, "příliš"_w);
        step();
        plat::SetPenColour(0x0000FF);
        plat::FrameRect(95, 295, 300, 340);
        step();
        // The pictures drawn above are freed and read again, and the texts' cache is emptied by
        // texts enough to fill it.
        plat::LoadImageList(plat::List::Figury, "video/figury.dxg");
        for (int i = 0; i < 3000; ++i) plat::TextWidth(std::to_string(i));
        plat::DrawAt(plat::List::Figury, 0, 500, 500);
        int pitch;
        const std::uint16_t* px = plat::BackPixels(pitch);
        return std::vector<std::uint16_t>(px, px + static_cast<std::size_t>(pitch / 2) *
                                                       plat::kScreenH);
    };
    const std::vector<std::uint16_t> oneByOne = draw(true);
    EXPECT_EQ(draw(false), oneByOne);

    // A text cut off at a column stays cut off when it is drawn later.
    plat::Fill(0);
    plat::SetFont("Arial", 22, 0x00FFFF);
    plat::TextOutWithin(100, 300, "Žluťoučký kůň úpěl ďábelské ódy"_w, 260);
    const std::vector<std::uint16_t> cut = Pixels();
    int inkBefore = 0, inkAfter = 0;
    for (int y = 290; y < 340; ++y)
        for (int x = 100; x < 500; ++x) (x < 260 ? inkBefore : inkAfter) += cut[y * 800 + x] != 0;
    EXPECT_GT(inkBefore, 100);
    EXPECT_EQ(inkAfter, 0);
}

// A frame is taken for a repeat (and not presented again) only when its picture is the same; an
// idle screen repeats, and a pointer that moves makes a new picture at once.
TEST_F(RepeatedFrames, OnlyTheSamePictureRepeatsAndAnIdleMenuDoes) {
    FormCreate();
    std::vector<std::uint16_t> last;
    int repeats = 0;
    auto frame = [&] {
        RunOneFrame();
        std::vector<std::uint16_t> now = Pixels();
        if (plat::LastFlipRepeated()) {
            EXPECT_EQ(now, last) << "a repeat with another picture, on " << CurrentScreen;
            ++repeats;
        }
        last = std::move(now);
    };
    for (int i = 0; i < 210; ++i) frame(); // the intro, then the main menu
    ASSERT_EQ(CurrentScreen, "HlavniMenu");
    repeats = 0;
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(repeats, 10);
    DXDrawMouseMove(300, 200);
    frame();
    EXPECT_FALSE(plat::LastFlipRepeated());
    frame();
    EXPECT_TRUE(plat::LastFlipRepeated());
}

// Every screen of a walk through the game, with the program checking each frame it takes for a
// repeat against the one before it pixel by pixel (a drawing that is not noted would show a
// stale picture in a window).
TEST(RepeatedFramesWalk, EveryRepeatOfEveryScreenIsTheSamePicture) {
    setenv("KV_CHECK_REPEATED_FRAMES", "1", 1);
    ScriptRun run = RunGameScript(R"(frames 100
until HlavniMenu 400
move 300 200
frames 3
move 260 155
frames 3
click 200 425
until LoadSave 20
frames 10
key Esc
until HlavniMenu 20
frames 5
click 333 514
until Nastaveni 20
frames 10
key Esc
until HlavniMenu 20
frames 5
click 498 445
until Autori 20
frames 5
key Esc
until HlavniMenu 20
frames 5
click 260 155
until TypHry 20
frames 5
click 400 339
until SitovaHra 20
frames 10
click 304 189
until SitoveJmeno 20
frames 80
click 30 570
until SitovaHra 20
frames 5
key Esc
until TypHry 20
frames 5
click 400 249
until NovaHra 20
frames 5
click 418 196
until JmenaHracu 20
frames 5
click 770 570
until Dorna 20
frames 2
click 278 382
frames 1
click 278 278
frames 1
move 330 330
frames 130
key Esc
until HlavniMenu 20
quit
)");
    unsetenv("KV_CHECK_REPEATED_FRAMES");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

} // namespace
