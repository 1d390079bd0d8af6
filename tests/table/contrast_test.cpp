// Every list and chat text stands out from what lies right under and around it by at least
// 4.5 : 1 (the relative luminance contrast of WCAG), measured on the frames the screens draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "net/protocol.h"
#include "platform/platform.h"
#include "shell/screens.h"
#include "shell/state.h"
#include "storage/saved_games.h"
#include "support/headless_fixture.h"
#include "table/panel_layout.h"
#include "table/panels.h"
#include "text/cp1250.h"

namespace {

double LuminanceOf565(std::uint16_t p) {
    const int r = (p >> 11) * 255 / 31, g = ((p >> 5) & 0x3F) * 255 / 63, b = (p & 0x1F) * 255 / 31;
    return Luminance(r | g << 8 | b << 16);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Box {
    int x, y, w, h;
};

// The least contrast of the text written in `colour` inside `box` against the pixels right under
// its letters: the frame is drawn with and without its texts, the letters are where the two
// differ, and what lies under them is the frame without texts there.
double LeastContrast(const std::function<void()>& frame, Box box, i32 colour) {
    int pitch = 0;
    auto grab = [&] {
        plat::Fill(0);
        frame();
        const std::uint16_t* px = plat::BackPixels(pitch);
        return std::vector<std::uint16_t>(px, px + 600 * (pitch / 2));
    };
    const auto with = grab();
    plat::HideText(true);
    const auto without = grab();
    plat::HideText(false);
    const int stride = pitch / 2;
    const double text = Luminance(colour);
    double least = 21;
    int letters = 0;
    std::pair<int, int> worst{-1, -1};
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            if (with[y * stride + x] == without[y * stride + x]) continue;
            ++letters;
            const double here = Contrast(text, LuminanceOf565(without[y * stride + x]));
            if (here < least) {
                least = here;
                worst = {x, y};
            }
        }
    EXPECT_GT(letters, 10) << "no text found at " << box.x << "," << box.y;
    if (least < 4.5)
        ADD_FAILURE() << "the least contrast at " << worst.first << ", " << worst.second;
    return least;
}

class TextContrast : public HeadlessGame {
  protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
        plat::LoadImageList(plat::List::Figury, "video/figury.dxg");
    }
};

TEST_F(TextContrast, SavedGamesListInEveryRowColour) {
    plat::LoadImageList(plat::List::ImageList, "video/loadsave.dxg");
    CurrentScreen = "LoadSave";
    for (int i = 0; i < 3; ++i) {
        SavedGameList.Used[i] = 1;
        SavedGameList.Kinds[i] = static_cast<i8>(i + 1);
        SavedGameList.Titles[i] = "Přemysl Č. vs. Růžena Šťastná"_w;
    }
    SelectedRow = 1;
    HoverRow = 2;
    plat::SetFont("Arial", 11, 0);
    const int h = plat::TextHeight("A");
    const i32 colours[] = {0, 0xFFFF00, 0xFF0000}; // black, aqua (chosen), blue (hovered)
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(LeastContrast([] { LoadSaveFrame(); }, {395, 170 + h * i, 150, h}, colours[i]),
                  4.5)
            << "row " << i;
}

TEST_F(TextContrast, PieceSetListInEveryRowColour) {
    CurrentScreen = "Nastaveni";
    Settings.PieceSetGame = 1;
    Settings.ChessPieceSet = 1;
    HoverRow = 2;
    plat::SetFont("Arial", 11, 0);
    const int h = plat::TextHeight("A");
    const i32 colours[] = {0, 0xFFFF00, 0xFF0000};
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(LeastContrast([] { SettingsFrame(); }, {178, 170 + h * i, 190, h}, colours[i]),
                  4.5)
            << "row " << i;
}

TEST_F(TextContrast, GameChatInEveryChatColour) {
    plat::LoadImageList(plat::List::ImageList, "video/sachovnice.dxg");
    CurrentScreen = "Dama";
    for (int c = 1; c <= 4; ++c)
        AppendChatLine("<Hráč> Zahrajeme si šachy?"_w, kChatColourTable[c]);
    const auto board = [] {
        plat::DrawAt(plat::List::ImageList, 0, 0, 0);
        DrawChatPanel(8, 30, 495);
    };
    plat::SetFont("Arial", 8, 0);
    const int pitch = std::max(plat::TextHeight("A") - 2, kMinChatPitch);
    for (int k = 1; k <= 4; ++k)
        EXPECT_GE(LeastContrast(board, {30, 495 + k * pitch, 400, pitch}, kChatColourTable[k]), 4.5)
            << "colour " << k;
    // The fifth colour and the default grey of the announcements.
    AppendChatLine("<Hráč> Ahoj"_w, kChatColourTable[5]);
    AppendChatLine("<Kvadrilon> Bílý pěšec bere černého pěšce."_w, 0);
    EXPECT_GE(LeastContrast(board, {30, 495 + 3 * pitch, 400, pitch}, kChatColourTable[5]), 4.5);
    EXPECT_GE(LeastContrast(board, {30, 495 + 4 * pitch, 400, pitch}, kChatTextColour), 4.5);
}

} // namespace
