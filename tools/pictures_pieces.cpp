// The playing pieces: the chess sets of the Figury list (one 52 x 52 pattern per piece) and
// the wolf and the sheep.
//
// Pieces are designed on a 100 x 100 grid, base line at y 91. Each piece is a stack of parts
// drawn back to front, each filled and outlined, so the outlines of the front parts give the
// piece its inner detail lines.
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "pictures.h"

using namespace draw;

namespace {

using PathFn = std::function<void(cairo_t*)>;

// One layer of a Staunton piece in 100 x 100 grid units. The callback only adds subpaths to the
// current path and never clears it, so callers start a new path first when they want the layer on
// its own. DrawStaunton fills and outlines ordinary parts and only strokes line_only parts.
// PiecePath and the disc emblem skip line_only parts altogether.
struct Part {
    PathFn path;
    bool line_only = false; // a detail line, stroked only
};

// Rounded slab from x0..x1 and y0..y1 with a fixed corner radius of 3.5. For example, Plinth(23,
// 77, 81, 91) gives a 54 x 10 block whose bottom sits on the base line at y 91.
void Plinth(cairo_t* cr, double x0, double x1, double y0, double y1) {
    RoundedRect(cr, x0, y0, x1 - x0, y1 - y0, 3.5);
}

// Back to front: plinth, flared stem, collar, then the head ball. The ball has radius 13.5 and is
// centred at 50,37, so the piece reaches up to y 23.5.
std::vector<Part> PawnParts() {
    return {
        {[](cairo_t* cr) { Plinth(cr, 23, 77, 81, 91); }},
        {[](cairo_t* cr) {
            // The stem starts at y 82, one unit inside the plinth, and ends at y 57, inside the
            // collar band at 51..59. Both joins are therefore covered by the next part's fill and
            // outline.
            cairo_move_to(cr, 29, 82);
            cairo_curve_to(cr, 33, 72, 40, 66, 41, 57);
            cairo_line_to(cr, 59, 57);
            cairo_curve_to(cr, 60, 66, 67, 72, 71, 82);
            cairo_close_path(cr);
        }},
        {[](cairo_t* cr) { RoundedRect(cr, 35, 51, 30, 8, 4); }},
        {[](cairo_t* cr) { cairo_arc(cr, 50, 37, 13.5, 0, 2 * M_PI); }},
    };
}

// Six layers: plinth, base band, tapered body, cap band, battlements, and a detail part with two
// horizontal bands at y 48 and y 68.
std::vector<Part> RookParts() {
    return {
        {[](cairo_t* cr) { Plinth(cr, 20, 80, 82, 91); }},
        {[](cairo_t* cr) { RoundedRect(cr, 25, 75, 50, 8, 2); }},
        {[](cairo_t* cr) {
            cairo_move_to(cr, 31, 76);
            cairo_line_to(cr, 34, 40);
            cairo_line_to(cr, 66, 40);
            cairo_line_to(cr, 69, 76);
            cairo_close_path(cr);
        }},
        {[](cairo_t* cr) { RoundedRect(cr, 27, 33, 46, 8, 2); }},
        {[](cairo_t* cr) {
            // One closed outline for the battlements. It makes three merlons 10 units wide
            // (27..37, 45..55, 63..73) with 8-unit notches that drop from y 15 to y 21. The bottom
            // edge at y 34 hides under the cap band drawn before it.
            cairo_move_to(cr, 27, 34);
            cairo_line_to(cr, 27, 15);
            cairo_line_to(cr, 37, 15);
            cairo_line_to(cr, 37, 21);
            cairo_line_to(cr, 45, 21);
            cairo_line_to(cr, 45, 15);
            cairo_line_to(cr, 55, 15);
            cairo_line_to(cr, 55, 21);
            cairo_line_to(cr, 63, 21);
            cairo_line_to(cr, 63, 15);
            cairo_line_to(cr, 73, 15);
            cairo_line_to(cr, 73, 34);
            cairo_close_path(cr);
        }},
        {[](cairo_t* cr) {
             // Two separate open strokes joined by move_to. The part is only stroked, so it is
             // never closed.
             cairo_move_to(cr, 34, 48);
             cairo_line_to(cr, 66, 48);
             cairo_move_to(cr, 33, 68);
             cairo_line_to(cr, 67, 68);
         },
         true},
    };
}

// The head faces left. The eye must stay the last part, because DrawStaunton refills parts.back()
// on black pieces.
std::vector<Part> KnightParts() {
    return {
        {[](cairo_t* cr) { Plinth(cr, 21, 81, 82, 91); }},
        {[](cairo_t* cr) {
            // Back of the neck, the mane, the ears, the face, the muzzle, the chest.
            cairo_move_to(cr, 75, 83);
            // Traced clockwise from the bottom right: up the back of the neck, over the mane to
            // two ear tips (50,7 and 40,9), down the forehead to the muzzle at the far left, then
            // back along the jaw and chest to y 83.
            cairo_curve_to(cr, 80, 62, 79, 40, 68, 26);
            cairo_curve_to(cr, 63, 19, 57, 16, 52, 15);
            cairo_line_to(cr, 50, 7);
            cairo_line_to(cr, 44, 15);
            cairo_line_to(cr, 40, 9);
            cairo_line_to(cr, 36, 18);
            cairo_curve_to(cr, 30, 23, 27, 30, 24, 38);
            cairo_curve_to(cr, 21, 45, 16, 51, 14, 56);
            cairo_curve_to(cr, 12, 61, 15, 67, 21, 67);
            cairo_curve_to(cr, 26, 67, 29, 63, 34, 62);
            cairo_curve_to(cr, 39, 61, 43, 59, 47, 55);
            cairo_curve_to(cr, 48, 64, 40, 72, 31, 83);
            cairo_close_path(cr);
        }},
        {[](cairo_t* cr) {
             // Mane line and mouth.
             cairo_move_to(cr, 60, 21);
             // The mane line runs parallel to the back of the neck. The short mouth line is a
             // second subpath at the muzzle.
             cairo_curve_to(cr, 70, 34, 72, 55, 68, 78);
             cairo_move_to(cr, 15, 60);
             cairo_curve_to(cr, 19, 60, 22, 60, 25, 62);
         },
         true},
        {[](cairo_t* cr) {
            // Eye.
            cairo_save(cr);
            // A unit circle is scaled to a 4.2 x 2.4 ellipse and tilted by -0.5 rad. Cairo stores
            // the path in device space, so after the restore the later stroke width is not
            // squashed by the ellipse scale.
            cairo_translate(cr, 36.5, 32);
            cairo_rotate(cr, -0.5);
            cairo_scale(cr, 4.2, 2.4);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        }},
    };
}

// Plinth, stem, collar, teardrop mitre, ball on top (centre 50,12, radius 5), and a diagonal slit
// stroked only.
std::vector<Part> BishopParts() {
    return {
        {[](cairo_t* cr) { Plinth(cr, 22, 78, 82, 91); }},
        {[](cairo_t* cr) {
            cairo_move_to(cr, 30, 83);
            cairo_curve_to(cr, 35, 74, 41, 68, 42, 60);
            cairo_line_to(cr, 58, 60);
            cairo_curve_to(cr, 59, 68, 65, 74, 70, 83);
            cairo_close_path(cr);
        }},
        {[](cairo_t* cr) { RoundedRect(cr, 35, 54, 30, 8, 4); }},
        {[](cairo_t* cr) {
            // A symmetric teardrop. Its tip at 50,15 overlaps the top ball, and its round bottom
            // near y 51 tucks under the collar at 54.
            cairo_move_to(cr, 50, 15);
            cairo_curve_to(cr, 40, 23, 32, 34, 35, 45);
            cairo_curve_to(cr, 37, 53, 63, 53, 65, 45);
            cairo_curve_to(cr, 68, 34, 60, 23, 50, 15);
            cairo_close_path(cr);
        }},
        {[](cairo_t* cr) { cairo_arc(cr, 50, 12, 5, 0, 2 * M_PI); }},
        {[](cairo_t* cr) {
             cairo_move_to(cr, 56, 27);
             cairo_line_to(cr, 46, 39);
         },
         true},
    };
}

// The crown and base are listed first. The five balls are appended afterwards, so they are drawn
// over the points. Each entry in tips is one of the polygon's peaks, from (19,30) to (81,30).
std::vector<Part> QueenParts() {
    static const double tips[5][2] = {{19, 30}, {34, 22}, {50, 18}, {66, 22}, {81, 30}};
    std::vector<Part> parts = {
        {[](cairo_t* cr) { Plinth(cr, 20, 80, 82, 91); }},
        {[](cairo_t* cr) {
            cairo_move_to(cr, 27, 77);
            cairo_line_to(cr, 19, 30);
            cairo_line_to(cr, 33, 55);
            cairo_line_to(cr, 34, 22);
            cairo_line_to(cr, 43, 53);
            cairo_line_to(cr, 50, 18);
            cairo_line_to(cr, 57, 53);
            cairo_line_to(cr, 66, 22);
            cairo_line_to(cr, 67, 55);
            cairo_line_to(cr, 81, 30);
            cairo_line_to(cr, 73, 77);
            cairo_close_path(cr);
        }},
        {[](cairo_t* cr) {
            // This band comes after the crown, so it covers the crown's flat bottom edge at y 77
            // with a curved waist between y 66 and y 83.
            cairo_move_to(cr, 25, 83);
            cairo_curve_to(cr, 26, 78, 27, 74, 28, 70);
            cairo_curve_to(cr, 42, 66, 58, 66, 72, 70);
            cairo_curve_to(cr, 73, 74, 74, 78, 75, 83);
            cairo_close_path(cr);
        }},
    };
    // x and y are captured by value so each lambda keeps its own tip after the loop ends.
    for (const auto& t : tips) {
        double x = t[0], y = t[1];
        parts.push_back({[x, y](cairo_t* cr) { cairo_arc(cr, x, y, 4.6, 0, 2 * M_PI); }});
    }
    return parts;
}

// Plinth, body, a two-lobed crown, a band over the crown's base, the cross, and a waist line
// stroked only.
std::vector<Part> KingParts() {
    return {
        {[](cairo_t* cr) { Plinth(cr, 20, 80, 82, 91); }},
        {[](cairo_t* cr) {
            cairo_move_to(cr, 27, 83);
            cairo_curve_to(cr, 31, 70, 33, 58, 32, 48);
            cairo_line_to(cr, 68, 48);
            cairo_curve_to(cr, 67, 58, 69, 70, 73, 83);
            cairo_close_path(cr);
        }},
        {[](cairo_t* cr) {
            cairo_move_to(cr, 30, 43);
            cairo_curve_to(cr, 24, 30, 40, 22, 50, 33);
            cairo_curve_to(cr, 60, 22, 76, 30, 70, 43);
            cairo_close_path(cr);
        }},
        {[](cairo_t* cr) { RoundedRect(cr, 28, 41, 44, 9, 3); }},
        {[](cairo_t* cr) {
            // The cross is one 12-point outline: a 7-wide upright (46.5..53.5, y 6..31) with arms
            // from 41 to 59 at y 13..19. Because it is a single path, there is no seam where the
            // arms meet the upright.
            cairo_move_to(cr, 46.5, 31);
            cairo_line_to(cr, 46.5, 19);
            cairo_line_to(cr, 41, 19);
            cairo_line_to(cr, 41, 13);
            cairo_line_to(cr, 46.5, 13);
            cairo_line_to(cr, 46.5, 6);
            cairo_line_to(cr, 53.5, 6);
            cairo_line_to(cr, 53.5, 13);
            cairo_line_to(cr, 59, 13);
            cairo_line_to(cr, 59, 19);
            cairo_line_to(cr, 53.5, 19);
            cairo_line_to(cr, 53.5, 31);
            cairo_close_path(cr);
        }},
        {[](cairo_t* cr) {
             cairo_move_to(cr, 33, 62);
             cairo_curve_to(cr, 44, 59, 56, 59, 67, 62);
         },
         true},
    };
}

// Kinds 1..5 are pawn, rook, knight, bishop and queen. Every other value, including the 6 that
// BuildFigury uses for the king, and also 0 or negative numbers, gives the king.
std::vector<Part> PartsOf(int kind) {
    switch (kind) {
    case 1:
        return PawnParts();
    case 2:
        return RookParts();
    case 3:
        return KnightParts();
    case 4:
        return BishopParts();
    case 5:
        return QueenParts();
    default:
        return KingParts();
    }
}

// The fill of a part: a cylinder-like horizontal shading.
void BodySource(cairo_t* cr, bool white) {
    // The gradient runs across grid x 15..85: dark at the left, brightest at 30% (x 36), then
    // mid-tone, then dark again. Cairo locks a pattern to the user space in force when it is set,
    // so the gradient follows the piece's scale. The source keeps its own reference, which is why
    // the pattern can be destroyed at once.
    cairo_pattern_t* p = cairo_pattern_create_linear(15, 0, 85, 0);
    if (white) {
        cairo_pattern_add_color_stop_rgb(p, 0.0, 0.86, 0.80, 0.68);
        cairo_pattern_add_color_stop_rgb(p, 0.3, 1.00, 0.98, 0.93);
        cairo_pattern_add_color_stop_rgb(p, 0.55, 0.96, 0.92, 0.83);
        cairo_pattern_add_color_stop_rgb(p, 1.0, 0.74, 0.66, 0.52);
    } else {
        cairo_pattern_add_color_stop_rgb(p, 0.0, 0.10, 0.09, 0.08);
        cairo_pattern_add_color_stop_rgb(p, 0.3, 0.36, 0.33, 0.30);
        cairo_pattern_add_color_stop_rgb(p, 0.55, 0.20, 0.18, 0.16);
        cairo_pattern_add_color_stop_rgb(p, 1.0, 0.05, 0.05, 0.05);
    }
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// A soft elliptical shadow. It is a radial gradient from 45% black to transparent, drawn in a unit
// circle scaled to rx by 0.22 rx. For example, rx 34 gives an ellipse 68 wide and about 15 tall,
// centred at cx, y.
void GroundShadow(cairo_t* cr, double cx, double y, double rx) {
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, rx, rx * 0.22);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Outline width in grid units: thinner relative lines on big pictures.
double OutlineWidth(double size) {
    // The size is in pixels, while the width is in grid units that DrawPiece later scales by
    // size/100. A 52 px piece gets 3.3 units, about 1.7 px. A 100 px piece gets 2.2 units, which
    // is 2.2 px.
    return size < 80 ? 3.3 : 2.2;
}

// Expects cr to be scaled so that one unit is one grid cell, as DrawPiece arranges. The order is:
// ground shadow, the halo for black pieces, then each part filled and outlined back to front.
void DrawStaunton(cairo_t* cr, int kind, bool white, double size) {
    std::vector<Part> parts = PartsOf(kind);
    double lw = OutlineWidth(size);
    GroundShadow(cr, 52, 90, 34);
    // Round joins and caps keep the sharp corners of the queen's points and the knight's ears from
    // spiking out through the halo.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A light halo lets a black piece stand out on a dark square.
    if (!white) {
        // The halo is stroked around every filled part before anything is filled. Later fills
        // cover the inner half of each halo stroke, so only a ring of about (lw + 3.2) / 2 units
        // shows outside the silhouette.
        for (const Part& p : parts) {
            if (p.line_only) continue;
            cairo_new_path(cr);
            p.path(cr);
            cairo_set_source_rgba(cr, 0.93, 0.87, 0.74, 0.55);
            cairo_set_line_width(cr, lw + 3.2);
            cairo_stroke(cr);
        }
    }
    // On black pieces the detail colour is light, so that the line_only strokes still show on the
    // dark body.
    Colour outline = white ? Hex(0x22160C) : Hex(0x050403);
    Colour detail = white ? Hex(0x3A2816) : Hex(0xD9CCB4);
    // Each part is filled and then outlined in turn. The outline of a front part therefore crosses
    // the fill of the part behind it, and that crossing forms the inner detail lines.
    for (const Part& p : parts) {
        cairo_new_path(cr);
        p.path(cr);
        if (p.line_only) {
            SetColour(cr, detail);
            cairo_set_line_width(cr, lw * 0.75);
            cairo_stroke(cr);
            continue;
        }
        BodySource(cr, white);
        cairo_fill_preserve(cr);
        SetColour(cr, outline);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    }
    // Black pieces: the eye of the knight and the inner edges lit a little.
    if (!white && kind == 3) {
        cairo_new_path(cr);
        parts.back().path(cr);
        SetColour(cr, detail);
        cairo_fill(cr);
    }
}

// A token seen slightly from above: a disc with a rim and grooves, optionally with an emblem.
void DrawDisc(cairo_t* cr, int kind, bool white) {
    // The top face is an ellipse of 40 x 34 centred at 50,46. th is the height of the visible side
    // band below it.
    const double cx = 50, cy = 46, rx = 40, ry = 34, th = 9;
    // The shadow sits just under the bottom of the side band: 46 + 34 + 9 - 1 = 88.
    GroundShadow(cr, 51, cy + ry + th - 1, 44);
    Colour top_in = white ? Hex(0xFBF4E2) : Hex(0x4A4440);
    Colour top_out = white ? Hex(0xD9CBA8) : Hex(0x1C1A18);
    Colour side_hi = white ? Hex(0xCDBE98) : Hex(0x34302C);
    Colour side_lo = white ? Hex(0x8D7D5A) : Hex(0x0A0908);
    Colour outline = white ? Hex(0x2A1C0E) : Hex(0x000000);
    Colour groove = white ? Hex(0x9C8A64) : Hex(0x6A625A);
    auto ellipse = [](cairo_t* c, double x, double y, double a, double b) {
        cairo_save(c);
        cairo_translate(c, x, y);
        cairo_scale(c, a, b);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
    };
    // Builds the side as a crescent. The first arc is the lower half of the ellipse moved down by
    // off (angles 0..π pass through the bottom because y grows downward). arc_negative then runs
    // back along the lower half of the top ellipse, and closing the path gives a band off units
    // tall.
    auto side = [&](double off) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy + off);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    // The queen (kind 5) gets two discs. Every other kind gets one.
    int layers = kind == 5 ? 2 : 1; // the crowned man is two men stacked
    for (int layer = 0; layer < layers; ++layer) {
        // Layer 0 stays put and layer 1 rises by th + 1 = 10. With two layers both are shifted
        // down 5, so they sit at +5 and -5 and the stack stays centred on the base token.
        double lift = layer * -(th + 1);
        cairo_save(cr);
        cairo_translate(cr, 0, lift + (layers == 2 ? 5 : 0));
        // For black tokens, a translucent cream halo is stroked around the side and the top
        // together before either is filled, just as in DrawStaunton.
        if (!white) {
            side(th);
            ellipse(cr, cx, cy, rx, ry);
            cairo_set_source_rgba(cr, 0.93, 0.87, 0.74, 0.5);
            cairo_set_line_width(cr, 5.5);
            cairo_stroke(cr);
        }
        side(th);
        // Horizontal light across the side: dark at both ends, brightest at 35% from the left.
        cairo_pattern_t* p = cairo_pattern_create_linear(cx - rx, 0, cx + rx, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, side_lo.r, side_lo.g, side_lo.b);
        cairo_pattern_add_color_stop_rgb(p, 0.35, side_hi.r, side_hi.g, side_hi.b);
        cairo_pattern_add_color_stop_rgb(p, 1, side_lo.r, side_lo.g, side_lo.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        SetColour(cr, outline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Edge notches on the side.
        SetColour(cr, WithAlpha(outline, 0.45));
        cairo_set_line_width(cr, 1.4);
        // Eleven ticks at angles π/12 through 11π/12 along the lower half. For example, i = 6
        // gives a = π/2, so x = 50 and y = 80, and the tick runs from y 81.5 to 87.5. All the
        // ticks are stroked at once after the loop.
        for (int i = 1; i < 12; ++i) {
            double a = M_PI * i / 12.0;
            double x = cx - rx * std::cos(a), y = cy + ry * std::sin(a);
            cairo_move_to(cr, x, y + 1.5);
            cairo_line_to(cr, x, y + th - 1.5);
        }
        cairo_stroke(cr);
        // The top face is drawn after the side, so it covers the side band's upper edge. Its
        // radial highlight is offset up and left, to cx - 10, cy - 12.
        ellipse(cr, cx, cy, rx, ry);
        p = cairo_pattern_create_radial(cx - 10, cy - 12, 4, cx, cy, rx);
        cairo_pattern_add_color_stop_rgb(p, 0, top_in.r, top_in.g, top_in.b);
        cairo_pattern_add_color_stop_rgb(p, 1, top_out.r, top_out.g, top_out.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        SetColour(cr, outline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Grooves.
        SetColour(cr, groove);
        cairo_set_line_width(cr, 1.6);
        // Each layer gets a groove ring at 78% of the radii. Only the top layer of the plain man
        // (kind 1) gets a second ring at 45%, which takes the place of an emblem.
        ellipse(cr, cx, cy, rx * 0.78, ry * 0.78);
        cairo_stroke(cr);
        if (layer == layers - 1 && kind == 1) {
            ellipse(cr, cx, cy, rx * 0.45, ry * 0.45);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    if (kind == 1) return;
    // The emblem, engraved in gold on the top face.
    cairo_save(cr);
    // The centre of the topmost face. With two layers it is 46 - 9 - 1 + 5 = 41, which matches
    // layer 1's net shift of -5. With one layer it is 46.
    double top_y = layers == 2 ? cy - th - 1 + 5 : cy;
    if (kind == 5) {
        // A crown.
        cairo_translate(cr, cx, top_y + 1);
        cairo_scale(cr, 1.0, 0.85);
        cairo_move_to(cr, -18, 10);
        cairo_line_to(cr, -21, -9);
        cairo_line_to(cr, -10, 1);
        cairo_line_to(cr, 0, -14);
        cairo_line_to(cr, 10, 1);
        cairo_line_to(cr, 21, -9);
        cairo_line_to(cr, 18, 10);
        cairo_close_path(cr);
    } else {
        // The Staunton silhouette of the piece, small.
        const double k = 0.6;
        cairo_translate(cr, cx - 50 * k, top_y - 49 * k * 0.95);
        cairo_scale(cr, k, k * 0.95);
        for (const Part& part : PartsOf(kind))
            if (!part.line_only) part.path(cr);
    }
    // The path has already been recorded, so restoring here brings back the unscaled space. The
    // gradient and the 1.6 stroke below are then measured in grid units, not shrunk by 0.6.
    cairo_restore(cr);
    // Winding fill makes the overlapping Staunton parts fill as one solid shape. An even-odd fill
    // would cut holes where they overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Dark gold on light tokens and bright gold on dark ones. The gradient spans 40 units centred
    // on the top face.
    Colour gold_hi = white ? Hex(0xB88A2A) : Hex(0xF1D27A);
    Colour gold_lo = white ? Hex(0x6E4E12) : Hex(0xB08A36);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top_y - 20, 0, top_y + 20);
    cairo_pattern_add_color_stop_rgb(g, 0, gold_hi.r, gold_hi.g, gold_hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, gold_lo.r, gold_lo.g, gold_lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, white ? Hex(0x4A3208) : Hex(0x2A1C06));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// ----- The modern set ---------------------------------------------------------------------
// Flat geometric pieces: each a few circles, rectangles and straight-edged polygons, one flat
// colour with a single outline, and marks cut into the body where a piece needs them.

void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    // The first point starts a new subpath and the rest are joined by straight lines, so each Poly
    // call makes one closed shape alongside any earlier subpaths.
    bool first = true;
    for (auto [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// new_sub_path stops cairo from drawing a line from the previous current point to the start of the
// arc.
void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// The body of a modern piece (to be filled) and its cut marks (to be stroked), on the grid.
void ModernBody(cairo_t* cr, int kind) {
    // All subpaths go into one path and overlap freely. DrawModern strokes them first and then
    // fills them with the winding rule, and that fill hides every edge that lies inside the union.
    RoundedRect(cr, 23, 81, 54, 10, 2.5); // every piece stands on the same slab
    switch (kind) {
    case 1: // pawn: a ball on a cone
        Poly(cr, {{31, 82}, {69, 82}, {50, 46}});
        Circle(cr, 50, 38, 12.5);
        break;
    case 2: // rook: a block with three merlons
        cairo_rectangle(cr, 31, 38, 38, 44);
        cairo_rectangle(cr, 27, 29, 46, 10);
        // Three merlons 11 wide at x 27, 44.5 and 62 cover 27..73, exactly the width of the
        // 46-wide cap beneath them.
        for (double x : {27.0, 44.5, 62.0}) cairo_rectangle(cr, x, 17, 11, 13);
        break;
    case 3: // knight: a head cut from straight edges
        Poly(cr, {{73, 82},
                  {71, 48},
                  {64, 27},
                  {59, 11},
                  {51, 21},
                  {39, 25},
                  {19, 46},
                  {19, 57},
                  {31, 60},
                  {46, 51},
                  {33, 82}});
        break;
    case 4: // bishop: a pointed mitre on a collar, a ball on top
        cairo_move_to(cr, 50, 22);
        cairo_curve_to(cr, 64, 32, 68, 48, 60, 64);
        cairo_line_to(cr, 40, 64);
        cairo_curve_to(cr, 32, 48, 36, 32, 50, 22);
        cairo_close_path(cr);
        cairo_rectangle(cr, 37, 63, 26, 7);
        Poly(cr, {{33, 82}, {67, 82}, {60, 69}, {40, 69}});
        Circle(cr, 50, 16, 6);
        break;
    case 5: { // queen: a fan of five points, each with a ball
        Poly(cr, {{31, 82},
                  {69, 82},
                  {76, 34},
                  {65, 51},
                  {63, 25},
                  {56, 47},
                  {50, 20},
                  {44, 47},
                  {37, 25},
                  {35, 51},
                  {24, 34}});
        // Each ball sits about three units above its polygon peak; for example, peak 24,34 gets a
        // ball at 24,31.
        const double tips[5][2] = {{24, 31}, {37, 22}, {50, 17}, {63, 22}, {76, 31}};
        for (const auto& t : tips) Circle(cr, t[0], t[1], 5);
        break;
    }
    default: // king: a tapered block under a cross
        Poly(cr, {{31, 82}, {69, 82}, {63, 44}, {37, 44}});
        cairo_rectangle(cr, 32, 35, 36, 10);
        cairo_rectangle(cr, 45, 6, 10, 30);
        cairo_rectangle(cr, 37, 13, 26, 9);
        break;
    }
}

// Marks exist only for kinds 2..6. The pawn and any other kind get none. The knight's mark is a
// closed circle that DrawModern fills rather than strokes.
void ModernMarks(cairo_t* cr, int kind) {
    switch (kind) {
    case 2:
        cairo_move_to(cr, 31, 70);
        cairo_line_to(cr, 69, 70);
        break;
    case 3:
        Circle(cr, 45, 34, 3.4); // the eye
        break;
    case 4:
        cairo_move_to(cr, 57, 34); // the mitre's cut
        cairo_line_to(cr, 46, 47);
        break;
    case 5:
        cairo_move_to(cr, 35, 68);
        cairo_line_to(cr, 65, 68);
        break;
    case 6:
        cairo_move_to(cr, 35, 64);
        cairo_line_to(cr, 65, 64);
        break;
    default:
        break;
    }
}

// The order matters. The dark edge is stroked first, then a cream ring on black pieces, then the
// fill, which covers the inner half of both strokes. For white, 3.25 units of dark edge show. For
// black, the cream shows 2.4 units outside the body, and the dark shows from 2.4 to 4.25.
void DrawModern(cairo_t* cr, int kind, bool white) {
    GroundShadow(cr, 51, 90, 30);
    // Miter joins keep the straight-edged shapes crisp, unlike the round joins of the Staunton
    // set.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // White: ivory with a dark edge. Black: charcoal inside a cream ring and a dark edge, so it
    // stands out on a dark square as well as on a light one.
    const Colour fill = white ? Hex(0xF4ECDC) : Hex(0x2A2826);
    const Colour edge = Hex(0x1A120C);
    const Colour mark = white ? Hex(0x1A120C) : Hex(0xE9DCC2);
    cairo_new_path(cr);
    ModernBody(cr, kind);
    SetColour(cr, edge);
    cairo_set_line_width(cr, white ? 6.5 : 8.5);
    cairo_stroke_preserve(cr);
    if (!white) {
        SetColour(cr, Hex(0xE9DCC2));
        cairo_set_line_width(cr, 4.8);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_new_path(cr);
    ModernMarks(cr, kind);
    SetColour(cr, mark);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The knight's only mark is its eye circle. Stroking it would give a ring, so it is filled.
    if (kind == 3)
        cairo_fill(cr);
    else
        cairo_stroke(cr);
}

} // namespace

// Adds the Staunton silhouette of a kind to the current path in raw grid units. It starts no new
// path and applies no scaling, so the caller sets up the transform and does the fill or clip.
void PiecePath(cairo_t* cr, int kind) {
    for (const Part& part : PartsOf(kind))
        if (!part.line_only) part.path(cr);
}

// Maps the 100 x 100 grid onto a size-pixel square whose top left is at x, y. For example, at size
// 52 the base line at grid y 91 lands at y + 47.3. The save and restore keep the transform and the
// joins, caps and fill rule set by the style code from leaking to the caller.
void DrawPiece(cairo_t* cr, int kind, bool white, double x, double y, double size,
               PieceStyle style) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100.0, size / 100.0);
    switch (style) {
    case PieceStyle::Staunton:
        DrawStaunton(cr, kind, white, size);
        break;
    case PieceStyle::Disc:
        DrawDisc(cr, kind, white);
        break;
    case PieceStyle::Flat:
        DrawModern(cr, kind, white);
        break;
    }
    cairo_restore(cr);
}

// Drawn on the same 100-unit grid as the pieces. The halo is always drawn, because the wolf is
// dark.
void DrawWolf(cairo_t* cr, double x, double y, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100.0, size / 100.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    GroundShadow(cr, 51, 92, 32);
    auto head = [](cairo_t* c) {
        // The head is symmetric about x 50: chin at 50,91, cheek ruffs out to x 12 and x 88 at y
        // 49, ear tips at 20,9 and 80,9.
        cairo_move_to(c, 50, 91);
        cairo_curve_to(c, 42, 90, 34, 83, 31, 75);
        cairo_curve_to(c, 22, 71, 12, 61, 12, 49);
        cairo_line_to(c, 19, 47);
        cairo_curve_to(c, 15, 38, 16, 24, 20, 9);
        cairo_curve_to(c, 28, 13, 35, 20, 39, 28);
        cairo_curve_to(c, 46, 26, 54, 26, 61, 28);
        cairo_curve_to(c, 65, 20, 72, 13, 80, 9);
        cairo_curve_to(c, 84, 24, 85, 38, 81, 47);
        cairo_line_to(c, 88, 49);
        cairo_curve_to(c, 88, 61, 78, 71, 69, 75);
        cairo_curve_to(c, 66, 83, 58, 90, 50, 91);
        cairo_close_path(c);
    };
    // Light halo, then the fur.
    cairo_new_path(cr);
    head(cr);
    cairo_set_source_rgba(cr, 0.93, 0.87, 0.74, 0.5);
    cairo_set_line_width(cr, 6.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    head(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(50, 40, 6, 50, 55, 48);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.66, 0.63, 0.59);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.30, 0.28, 0.27);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, Hex(0x14100D));
    cairo_set_line_width(cr, 3.3);
    cairo_stroke(cr);
    // Inner ears.
    SetColour(cr, Hex(0x2C2420));
    // Both inner ears go into one path and are filled in a single call.
    cairo_move_to(cr, 23, 17);
    cairo_curve_to(cr, 28, 21, 32, 26, 34, 31);
    cairo_line_to(cr, 24, 38);
    cairo_close_path(cr);
    cairo_move_to(cr, 77, 17);
    cairo_curve_to(cr, 72, 21, 68, 26, 66, 31);
    cairo_line_to(cr, 76, 38);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The pale muzzle and cheeks.
    cairo_move_to(cr, 50, 38);
    cairo_curve_to(cr, 58, 42, 63, 56, 66, 64);
    cairo_curve_to(cr, 76, 64, 82, 56, 84, 50);
    cairo_curve_to(cr, 84, 62, 72, 72, 66, 74);
    cairo_curve_to(cr, 62, 84, 56, 88, 50, 88);
    cairo_curve_to(cr, 44, 88, 38, 84, 34, 74);
    cairo_curve_to(cr, 28, 72, 16, 62, 16, 50);
    cairo_curve_to(cr, 18, 56, 24, 64, 34, 64);
    cairo_curve_to(cr, 37, 56, 42, 42, 50, 38);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xDCD4C6));
    cairo_fill(cr);
    // Eyes: amber almonds under a dark brow.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 50 + side * 13, 50);
        cairo_rotate(cr, side * 0.35);
        cairo_scale(cr, 6.2, 3.4);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, Hex(0xE8B23A));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x14100D));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The stroke has cleared the path, so the pupil is a fresh disc of radius 2.2. It is
        // filled in the dark outline colour, which is still the source. The brow then runs from 50
        // ± 5 to 50 ± 20.
        cairo_arc(cr, 50 + side * 13, 50, 2.2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_move_to(cr, 50 + side * 5, 44);
        cairo_line_to(cr, 50 + side * 20, 45);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
    }
    // Nose and mouth.
    cairo_move_to(cr, 42, 68);
    cairo_curve_to(cr, 44, 64, 56, 64, 58, 68);
    cairo_curve_to(cr, 58, 72, 53, 76, 50, 76);
    cairo_curve_to(cr, 47, 76, 42, 72, 42, 68);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x14100D));
    cairo_fill(cr);
    // The mouth is a short upright line below the nose that splits into two curves ending at x 41
    // and x 59. It is stroked in the dark colour still set.
    cairo_move_to(cr, 50, 76);
    cairo_line_to(cr, 50, 81);
    cairo_curve_to(cr, 47, 84, 43, 84, 41, 82);
    cairo_move_to(cr, 50, 81);
    cairo_curve_to(cr, 53, 84, 57, 84, 59, 82);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawSheep(cairo_t* cr, double x, double y, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100.0, size / 100.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    GroundShadow(cr, 51, 92, 34);
    // The fleece: a ring of puffs; their joint outline is stroked first and the fills hide the
    // inner arcs.
    std::vector<std::array<double, 3>> puffs;
    // Eleven puffs of radius 13.5, evenly spaced around a 29 x 26 ellipse starting at 0.2 rad. For
    // example, i = 0 gives about 78.4, 55.2. A central disc of radius 28 then fills the middle.
    for (int i = 0; i < 11; ++i) {
        double a = 2 * M_PI * i / 11.0 + 0.2;
        puffs.push_back({50 + 29 * std::cos(a), 50 + 26 * std::sin(a), 13.5});
    }
    puffs.push_back({50, 50, 28});
    auto fleece = [&](cairo_t* c) {
        for (auto& q : puffs) {
            cairo_new_sub_path(c);
            cairo_arc(c, q[0], q[1], q[2], 0, 2 * M_PI);
        }
    };
    // The 6.6-wide stroke leaves 3.3 units of dark outline outside the fleece once the fill covers
    // its inner half.
    cairo_new_path(cr);
    fleece(cr);
    SetColour(cr, Hex(0x2A2018));
    cairo_set_line_width(cr, 6.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    fleece(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(44, 38, 4, 50, 50, 44);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.99, 0.96);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.80, 0.76, 0.66);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Curls.
    SetColour(cr, Hex(0xA89D86));
    cairo_set_line_width(cr, 1.8);
    for (auto& q : puffs) {
        // The test skips the central disc (radius 28), so only the small puffs get a curl. Each
        // curl is an arc of radius 6 over angles 0.9π..1.9π, which is mostly its upper half,
        // shifted down 2 units.
        if (q[2] > 20) continue;
        cairo_new_sub_path(cr);
        cairo_arc(cr, q[0], q[1] + 2, 6, M_PI * 0.9, M_PI * 1.9);
    }
    cairo_stroke(cr);
    // Ears.
    for (int side = -1; side <= 1; side += 2) {
        // The ears are 10 x 4.6 ellipses tilted ±0.45 rad at 50 ± 21, 44. They are drawn before
        // the face so the face covers their inner ends.
        cairo_save(cr);
        cairo_translate(cr, 50 + side * 21, 44);
        cairo_rotate(cr, side * 0.45);
        cairo_scale(cr, 10, 4.6);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColour(cr, Hex(0x3E3430));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x1A1410));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Face.
    cairo_move_to(cr, 50, 32);
    cairo_curve_to(cr, 61, 32, 65, 46, 63, 60);
    cairo_curve_to(cr, 61, 74, 56, 80, 50, 80);
    cairo_curve_to(cr, 44, 80, 39, 74, 37, 60);
    cairo_curve_to(cr, 35, 46, 39, 32, 50, 32);
    cairo_close_path(cr);
    p = cairo_pattern_create_linear(36, 0, 64, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.20, 0.17, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 0.4, 0.36, 0.31, 0.28);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.16, 0.13, 0.11);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, Hex(0x120E0B));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // Forelock.
    const double tuft[3][3] = {{43, 33, 7}, {50, 30, 8}, {57, 33, 7}};
    for (auto& t : tuft) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, t[0], t[1], t[2] + 1.8, 0, 2 * M_PI);
    }
    SetColour(cr, Hex(0x2A2018));
    cairo_fill(cr);
    for (auto& t : tuft) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, t[0], t[1], t[2], 0, 2 * M_PI);
    }
    SetColour(cr, Hex(0xF6F1E4));
    cairo_fill(cr);
    // Eyes and nose.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, 50 + side * 7, 52, 3.6, 0, 2 * M_PI);
        SetColour(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
        cairo_arc(cr, 50 + side * 7, 52.6, 2, 0, 2 * M_PI);
        SetColour(cr, Hex(0x000000));
        cairo_fill(cr);
    }
    // A pink curve at y 70..73 for the mouth.
    cairo_move_to(cr, 45, 70);
    cairo_curve_to(cr, 47, 73, 53, 73, 55, 70);
    SetColour(cr, Hex(0xC9A6A0));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// One picture per set. It is a single 52-pixel-wide canvas holding twelve pieces stacked top to
// bottom, and the 12 passed to Add matches those rows. Row i is drawn at y 52·i as kind i % 6 + 1,
// white when i < 6. For example, i = 9 is kind 4 (the bishop) in black at y 468.
PictureList BuildFigury() {
    // Items in order; the settings screen lists them by these names, the game picks one by
    // position (item 0 is the default set of both chess and draughts).
    //   0 "Klasické"  Staunton pieces
    //   1 "Kameny"    wooden and ebony tokens; the pawn is a plain man and the queen a crowned
    //                 double man, so it suits draughts (patterns 0, 4, 6, 10)
    //   2 "Moderní"   flat geometric pieces
    // Patterns: 0..5 white pawn, rook, knight, bishop, queen, king; 6..11 the black ones.
    struct Set {
        const char* name;
        PieceStyle style;
    };
    const Set sets[] = {{"Klasické", PieceStyle::Staunton},
                        {"Kameny", PieceStyle::Disc},
                        {"Moderní", PieceStyle::Flat}};
    PictureList list;
    for (const Set& s : sets) {
        Canvas c(52, 52 * 12);
        // Kind 6 reaches the king through the default branches of PartsOf and ModernBody, and
        // through case 6 of ModernMarks.
        for (int i = 0; i < 12; ++i) DrawPiece(c.cr, i % 6 + 1, i < 6, 0, 52.0 * i, 52, s.style);
        list.Add(s.name, c, 12);
    }
    return list;
}
