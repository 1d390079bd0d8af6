// Texts on the back surface: every text of a font stands on the same baseline for a given y,
// and the game's italic shows lining figures.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_fixture.h"
#include "text/cp1250.h"

namespace {

using Texts = HeadlessGame;

// The ink box of what is drawn now, within columns x0..x1 (inclusive); -1 when there is none.
struct Ink {
    int top = -1, bottom = -1;
};
Ink InkIn(int x0, int x1) {
    int pitch;
    const std::uint16_t* px = plat::BackPixels(pitch);
    Ink ink;
    for (int y = 0; y < plat::kScreenH; ++y)
        for (int x = x0; x <= x1; ++x)
            if ((px[y * (pitch / 2) + x] >> 11) >= 16) { // red channel at least half lit
                if (ink.top < 0) ink.top = y;
                ink.bottom = y;
            }
    return ink;
}

// Columns of the ink of `text` drawn alone at x.
std::pair<int, int> InkColumns(int x, int y, std::string_view text) {
    plat::Fill(0);
    plat::TextOut(x, y, text);
    int pitch;
    const std::uint16_t* px = plat::BackPixels(pitch);
    int first = -1, last = -1;
    for (int cx = 0; cx < plat::kScreenW; ++cx)
        for (int cy = 0; cy < plat::kScreenH; ++cy)
            if ((px[cy * (pitch / 2) + cx] >> 11) >= 16) {
                if (first < 0) first = cx;
                last = cx;
                break;
            }
    return {first, last};
}

struct FontCase {
    const char* face;
    int size;
};

TEST_F(Texts, AGivenYIsTheSameBaselineWhateverTheAccentsOfTheLine) {
    ASSERT_EQ(plat::InstallFont("Fonty/garait.ttf", "Garamond kurzíva"), 1);
    const FontCase fonts[] = {{"Arial", 8},
                              {"Arial", 9},
                              {"Arial", 11},
                              {"Arial", 22},
                              {"Arial Tučné", 12},
                              {"Garamond kurzíva", 17},
                              {"Garamond kurzíva", 30},
                              {"Garamond kurzíva", 50}};
    // Tall accented capitals make SDL_ttf's surface taller; descenders make it deeper.
    const char* tails[] = {"", " Č", " Ř", " Á", " É", " Š", " Ž", " Ů", " Ď", " gy", " ČÁŘ gy"};
    const int y = 200;
    for (const FontCase& f : fonts) {
        plat::SetFont(f.face, f.size, 0xFFFFFF);
        const int height = plat::TextHeight("H"_w);
        auto [x0, x1] = InkColumns(100, y, "H"_w);
        ASSERT_GE(x0, 0) << f.face << " " << f.size;
        const int baseline = InkIn(x0, x1).bottom;
        for (const char* tail : tails) {
            const std::string text = "H" + cp1250::FromUtf8(tail);
            plat::Fill(0);
            plat::TextOut(100, y, text);
            EXPECT_EQ(InkIn(x0, x1).bottom, baseline) << f.face << " " << f.size << " \"H" << tail;
            EXPECT_EQ(plat::TextHeight(text), height) << f.face << " " << f.size << " \"H" << tail;
        }
    }
}

TEST_F(Texts, TheItalicGaramondShowsLiningFigures) {
    ASSERT_EQ(plat::InstallFont("Fonty/garait.ttf", "Garamond kurzíva"), 1);
    plat::SetFont("Garamond kurzíva", 50, 0xFFFFFF);
    auto height = [](std::string_view text) {
        auto [x0, x1] = InkColumns(100, 100, text);
        Ink ink = InkIn(x0, x1);
        return ink.bottom - ink.top + 1;
    };
    const int capital = height("H"_w), small = height("x"_w);
    // An old-style "1" is as high as an "x" and 3, 5 and 7 hang below the line; lining figures
    // stand on the line as high as a capital.
    for (std::string_view figure : {"1"_w, "3"_w, "5"_w, "7"_w}) {
        EXPECT_NEAR(height(figure), capital, capital / 8) << figure;
        EXPECT_GT(height(figure), small + small / 3) << figure;
    }
    auto [hx0, hx1] = InkColumns(100, 100, "H"_w);
    const int baseline = InkIn(hx0, hx1).bottom;
    auto [sx0, sx1] = InkColumns(100, 100, "7"_w);
    EXPECT_LE(InkIn(sx0, sx1).bottom, baseline + 2);
}

} // namespace
