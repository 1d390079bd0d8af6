#include "table/result_box.h"

#include "platform/platform.h"
#include "text/cp1250.h"

namespace {
constexpr std::string_view kFace = "Garamond kurzíva";
}

std::string WinnerText(std::string_view name) {
    std::string text("vyhrál "_w);
    text += name;
    if (text.size() > 37) text.resize(37);
    return text;
}

int WinnerFontSize(std::string_view text) {
    int size = 30;
    for (; size > 1; --size) {
        plat::SetFont(kFace, size, 0);
        if (plat::TextWidth(text) < 230) break;
    }
    return size;
}

void DrawWinnerBox(std::string_view name, i32 colour) {
    // The box stands on every frame once the game is over: the size is measured once per text.
    static std::string measured;
    static int size = 30;
    const std::string text = WinnerText(name);
    if (text != measured) {
        size = WinnerFontSize(text);
        measured = text;
    }
    plat::Draw(plat::List::StaleObrazky, "Hlaska", 127, 202);
    plat::SetFont(kFace, size, colour);
    plat::TextOut(252 - plat::TextWidth(text) / 2, 252 - plat::TextHeight(text) / 2, text);
}

int FittingFontSize(std::string_view face, int size, std::string_view text, int width) {
    for (; size > 1; --size) {
        plat::SetFont(face, size, 0);
        if (plat::TextWidth(text) <= width) break;
    }
    return size;
}

void DrawPauseBox(std::string_view face, int size, i32 colour, std::string_view text) {
    // The plaque's parchment is 324 x 100; the text keeps 24 pixels of it clear on either side.
    plat::Draw(plat::List::StaleObrazky, "PozadiHlasek", 100, 200);
    plat::SetFont(face, FittingFontSize(face, size, text, 324 - 2 * 24), colour);
    plat::TextOut(262 - plat::TextWidth(text) / 2, 250 - plat::TextHeight(text) / 2, text);
}
