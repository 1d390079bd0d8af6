/*
 * Draws the side pane from two PaneSide records and a note, and builds the count words it shows.
 * DrawSide lays out one side in its well, measured from the top y it is given.
 */
#include "table/side_pane.h"

#include <cstdint>

#include "ui/text_entry.h"

namespace {

constexpr std::int32_t kCream = 0xC8E8F4;     // 0xBBGGRR
constexpr std::int32_t kGoldLight = 0x8EDCF3; // the mark's words
constexpr std::int32_t kMuted = 0x9CC4D8;     // the count

void DrawSide(const PaneSide& side, int y) {
    if (side.toMove) plat::Draw(plat::List::ImageList, "StavTah", 504, y - 2);
    plat::DrawAt(side.list, side.index, 510, y + 2, side.pattern);
    plat::SetFont("Arial Tučné", 14, kCream);
    // The name is cut with an ellipsis to the 208 pixels between its left edge and the pane's
    // right edge.
    plat::TextOut(568, y + 7, FitToWidth(side.name, 776 - 568));
    plat::SetFont("Arial", 12, kMuted);
    plat::TextOut(568, y + 31, side.count);
    if (side.toMove) {
        const std::string_view words = "na tahu";
        plat::SetFont("Arial Tučné", 12, kGoldLight);
        plat::TextOut(774 - plat::TextWidth(words), y + 31, words);
    }
}

} // namespace

void DrawSidePane(const PaneSide& first, const PaneSide& second, std::string_view note) {
    plat::Draw(plat::List::ImageList, "StavHry", 500, 55);
    DrawSide(first, 60);
    DrawSide(second, 120);
    if (note.empty()) return;
    plat::SetFont("Arial Tučné", 13, kGoldLight);
    const std::string shown = FitToWidth(note, 264);
    plat::TextOut(644 - plat::TextWidth(shown) / 2, 202 - plat::TextHeight(shown) / 2, shown);
}

std::string CountText(int n, std::string_view one, std::string_view few, std::string_view many) {
    std::string text = std::to_string(n) + " ";
    // Only 1 takes `one` and 2 to 4 take `few`. Anything else, 0 and negatives included, takes
    // `many`, so 0 gives "0 kamenů".
    text += n == 1 ? one : n >= 2 && n <= 4 ? few : many;
    return text;
}
