// kvgen --preview: every picture as a PNG, the piece sets and contact sheets of each archive.
// The screens themselves are pictured by the game: script mode's `shot` draws the real ones.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures.h"

using namespace draw;

namespace {

// Every piece set on light and dark squares, at game size and enlarged three times.
void PieceSheet(const Library& lib, const std::string& path) {
    const auto& sets = lib.figury.All();
    // There is one row for each piece set, plus a last row for the wolf and sheep drawings.
    int rows = static_cast<int>(sets.size()) + 1;
    // Each row has two lines of twelve 52-pixel squares inside a 10-pixel margin; with 3 sets that
    // makes 4 rows and a 644 x 436 canvas.
    Canvas c(12 * 52 + 20, rows * 2 * 52 + 20);
    SetColour(c.cr, Hex(0x303030));
    cairo_paint(c.cr);
    for (int r = 0; r < rows; ++r) {
        for (int line = 0; line < 2; ++line) {
            for (int i = 0; i < 12; ++i) {
                double x = 10 + 52 * i, y = 10 + (2 * r + line) * 52;
                cairo_rectangle(c.cr, x, y, 52, 52);
                // Adding the line index flips the checker between the two lines, so every piece is
                // shown on both a light and a dark square.
                SetColour(c.cr, (i + line) % 2 ? Hex(0x8E5E38) : Hex(0xE9D3A8));
                cairo_fill(c.cr);
                if (r < rows - 1) {
                    cairo_set_source_surface(c.cr, sets[r].surface, x, y - 52.0 * i);
                    cairo_rectangle(c.cr, x, y, 52, 52);
                    cairo_fill(c.cr);
                } else if (i < 4) {
                    if (i % 2 == 0)
                        DrawWolf(c.cr, x, y, 52);
                    else
                        DrawSheep(c.cr, x, y, 52);
                }
            }
        }
    }
    WritePng(c.surface, path);
    // Enlarged.
    Canvas big(c.w * 3, c.h * 3);
    cairo_scale(big.cr, 3, 3);
    cairo_set_source_surface(big.cr, c.surface, 0, 0);
    // Nearest-neighbour filtering turns each pixel into a sharp 3 x 3 block instead of blurring
    // it.
    cairo_pattern_set_filter(cairo_get_source(big.cr), CAIRO_FILTER_NEAREST);
    cairo_paint(big.cr);
    // Dropping the last four characters replaces the extension, so "sheet_pieces.png" becomes
    // "sheet_pieces_x3.png".
    WritePng(big.surface, path.substr(0, path.size() - 4) + "_x3.png");
}

// All pictures of a list smaller than the screen, on a grey check, with their names.
void ContactSheet(const PictureList& l, const std::string& path) {
    const int width = 800, pad = 10;
    // Lay out in rows.
    struct Cell {
        const Picture* p;
        int x, y;
    };
    std::vector<Cell> cells;
    int x = pad, y = pad, row_h = 0;
    for (const Picture& p : l.All()) {
        // Pictures 800 pixels wide or wider are left out.
        if (p.w >= 800) continue;
        // A 14-pixel strip above the picture holds its name, and the cell is at least 60 wide; a
        // 40 x 20 picture with 3 patterns takes a 60 x 74 cell.
        int w = std::max(p.w, 60), h = p.h * p.patterns + 14;
        // If the cell would run past the right margin, a new row starts below the tallest cell of
        // the current row.
        if (x + w + pad > width) {
            x = pad;
            y += row_h + pad;
            row_h = 0;
        }
        cells.push_back({&p, x, y});
        x += w + pad;
        row_h = std::max(row_h, h);
    }
    Canvas c(width, y + row_h + pad);
    for (int yy = 0; yy < c.h; yy += 8)
        for (int xx = 0; xx < c.w; xx += 8) {
            cairo_rectangle(c.cr, xx, yy, 8, 8);
            // Squares of 8 pixels alternate by the parity of (xx + yy) / 8.
            SetColour(c.cr, ((xx + yy) / 8) % 2 ? Hex(0x6A6A6A) : Hex(0x8A8A8A));
            cairo_fill(c.cr);
        }
    for (const Cell& cell : cells) {
        cairo_set_source_surface(c.cr, cell.p->surface, cell.x, cell.y + 14);
        cairo_paint(c.cr);
        // The half-pixel offsets put the 1-pixel frame on whole pixels around the picture.
        cairo_rectangle(c.cr, cell.x - 0.5, cell.y + 13.5, cell.p->w + 1,
                        cell.p->h * cell.p->patterns + 1);
        SetColour(c.cr, Hex(0xFF00FF, 0.6));
        cairo_set_line_width(c.cr, 1);
        cairo_stroke(c.cr);
        UseFont(c.cr, Face::Sans, 10);
        SetColour(c.cr, Hex(0xFFFFFF));
        draw::Text(c.cr, cell.x, cell.y + 10, cell.p->name);
    }
    WritePng(c.surface, path);
}

} // namespace

void WritePreview(const Library& lib, const std::string& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir + "/pics");
    // If the index cannot be opened, its lines are skipped but the PNGs are still written.
    std::FILE* index = std::fopen((dir + "/pictures.txt").c_str(), "w");
    auto dump = [&](const PictureList& l, const std::string& prefix) {
        int i = 0;
        for (const Picture& p : l.All()) {
            if (index)
                std::fprintf(index, "%-11s %2d  %-18s %3dx%-3d%s\n", prefix.c_str(), i,
                             p.name.c_str(), p.w, p.h,
                             p.patterns > 1 ? (" x" + std::to_string(p.patterns)).c_str() : "");
            char num[16];
            // Two-digit, zero-padded numbers keep the files of each list sorted in list order;
            // numbering restarts at 0 for every list.
            std::snprintf(num, sizeof num, "%02d", i++);
            WritePng(p.surface, dir + "/pics/" + prefix + "_" + num + "_" + p.name + ".png");
        }
    };
    dump(lib.menu, "hlavnimenu");
    dump(lib.stale, "staleobr");
    dump(lib.figury, "figury");
    dump(lib.novahra, "novahra");
    dump(lib.loadsave, "loadsave");
    dump(lib.board, "sachovnice");
    if (index) std::fclose(index);
    // The piece sets get the piece sheet instead of a contact sheet.
    PieceSheet(lib, dir + "/sheet_pieces.png");
    ContactSheet(lib.menu, dir + "/sheet_hlavnimenu.png");
    ContactSheet(lib.stale, dir + "/sheet_staleobr.png");
    ContactSheet(lib.novahra, dir + "/sheet_novahra.png");
    ContactSheet(lib.loadsave, dir + "/sheet_loadsave.png");
    ContactSheet(lib.board, dir + "/sheet_sachovnice.png");
}
