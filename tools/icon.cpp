// The desktop icon: a corner of the board with a chess pawn and a draughts man on it, drawn
// afresh for every size so that the small ones stay crisp.
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "generator.h"

namespace {

void Rgb(cairo_t* cr, int hex) {
    cairo_set_source_rgb(cr, ((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0,
                         (hex & 0xFF) / 255.0);
}

void RoundedSquare(cairo_t* cr, double x, double y, double side, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + side - r, y + side - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + side - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Drawn on a 256-unit square, scaled to the size.
void DrawIcon(cairo_t* cr) {
    RoundedSquare(cr, 8, 8, 240, 36);
    Rgb(cr, 0x4A3014);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Four by four squares, the lower left one dark as on a real board.
    const double cell = 52, origin = 24;
    for (int r = 0; r < 4; ++r) {
        for (int f = 0; f < 4; ++f) {
            Rgb(cr, (r + f) % 2 == 0 ? 0xF0D9B0 : 0xA8703C);
            cairo_rectangle(cr, origin + f * cell, origin + r * cell, cell, cell);
            cairo_fill(cr);
        }
    }
    cairo_reset_clip(cr);
    // A white pawn on the upper left.
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 58, 168);
    cairo_line_to(cr, 132, 168);
    cairo_line_to(cr, 116, 104);
    cairo_line_to(cr, 74, 104);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 95, 84, 26, 0, 2 * M_PI);
    Rgb(cr, 0xFAF6EC);
    cairo_fill_preserve(cr);
    Rgb(cr, 0x1E140A);
    cairo_stroke(cr);
    // A black draughts man on the lower right, with its rim.
    for (double dy : {14.0, 0.0}) {
        cairo_arc(cr, 176, 168 - dy, 46, 0, 2 * M_PI);
        Rgb(cr, 0x2A1F16);
        cairo_fill_preserve(cr);
        Rgb(cr, 0xE8C878);
        cairo_stroke(cr);
    }
    cairo_arc(cr, 176, 154, 26, 0, 2 * M_PI);
    Rgb(cr, 0xE8C878);
    cairo_stroke(cr);
}

} // namespace

void GenerateIcons(const std::string& dir) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        std::string n = std::to_string(size);
        std::filesystem::path folder = std::filesystem::path(dir) / (n + "x" + n) / "apps";
        std::filesystem::create_directories(folder);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(s);
        cairo_scale(cr, size / 256.0, size / 256.0);
        DrawIcon(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        std::string path = (folder / "kvadrilon.png").string();
        bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(s);
        if (!ok) throw std::runtime_error("cannot write " + path);
    }
}
