// The main menu's archive: the six round buttons with their labels, the two sights that
// mark the hovered and the resting buttons, the quit dialog and the title picture.
#include <cmath>
#include <string>

#include "pictures.h"

using namespace draw;

namespace {

constexpr double kC = 37.5; // centre of a 75 x 75 button

enum class MenuIcon { NewGame, Resume, SaveLoad, Settings, Credits, Quit };

// Builds the icon's path around the button's centre; returns true when it is to be stroked
// rather than filled.
bool IconPath(cairo_t* cr, MenuIcon icon) {
    cairo_new_path(cr);
    switch (icon) {
    case MenuIcon::NewGame:
        cairo_save(cr);
        cairo_translate(cr, kC - 21, kC - 24);
        cairo_scale(cr, 0.44, 0.44);
        PiecePath(cr, 3);
        cairo_restore(cr);
        return false;
    case MenuIcon::Resume:
        cairo_arc(cr, kC, kC, 15, -M_PI * 0.35, M_PI * 1.45);
        return true;
    case MenuIcon::SaveLoad:
        // An open book.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, kC, kC - 8);
            cairo_curve_to(cr, kC + side * 6, kC - 13, kC + side * 14, kC - 13, kC + side * 19,
                           kC - 10);
            cairo_line_to(cr, kC + side * 19, kC + 11);
            cairo_curve_to(cr, kC + side * 14, kC + 8, kC + side * 6, kC + 8, kC, kC + 13);
            cairo_close_path(cr);
        }
        return false;
    case MenuIcon::Settings: {
        const int teeth = 8;
        for (int i = 0; i < teeth * 2; ++i) {
            double a0 = M_PI * i / teeth, a1 = M_PI * (i + 1) / teeth;
            double r = i % 2 ? 12.5 : 17;
            double d = i % 2 ? 0.0 : 0.08;
            if (i == 0) cairo_move_to(cr, kC + r * std::cos(a0 + d), kC + r * std::sin(a0 + d));
            cairo_line_to(cr, kC + r * std::cos(a0 + d), kC + r * std::sin(a0 + d));
            cairo_line_to(cr, kC + r * std::cos(a1 - d), kC + r * std::sin(a1 - d));
        }
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, kC, kC, 5.5, 2 * M_PI, 0);
        return false;
    }
    case MenuIcon::Credits:
        // A quill.
        cairo_move_to(cr, kC - 15, kC + 17);
        cairo_curve_to(cr, kC - 9, kC + 2, kC + 2, kC - 14, kC + 17, kC - 19);
        cairo_curve_to(cr, kC + 14, kC - 6, kC + 2, kC + 7, kC - 11, kC + 12);
        cairo_close_path(cr);
        return false;
    case MenuIcon::Quit:
        cairo_arc(cr, kC, kC + 1.5, 14, -M_PI * 0.3, M_PI * 1.3);
        cairo_move_to(cr, kC, kC - 17);
        cairo_line_to(cr, kC, kC - 1);
        return true;
    }
    return false;
}

void IconExtras(cairo_t* cr, MenuIcon icon) {
    // Parts added to the main shape: the arrow head of "resume", the pages of the book, the
    // quill's shaft.
    if (icon == MenuIcon::Resume) {
        double a = -M_PI * 0.35;
        double x = kC + 15 * std::cos(a), y = kC + 15 * std::sin(a);
        cairo_move_to(cr, x + 7, y - 1);
        cairo_line_to(cr, x - 1, y + 7);
        cairo_line_to(cr, x - 3, y - 5);
        cairo_close_path(cr);
        cairo_move_to(cr, kC - 4, kC - 6.5);
        cairo_line_to(cr, kC + 6.5, kC);
        cairo_line_to(cr, kC - 4, kC + 6.5);
        cairo_close_path(cr);
    }
}

void DrawIcon(Canvas& c, MenuIcon icon) {
    cairo_t* cr = c.cr;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_save(cr);
        if (pass == 0) cairo_translate(cr, 0.8, 1.8);
        bool stroke = IconPath(cr, icon);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        if (pass == 0)
            SetColour(cr, Hex(0x000000, 0.6));
        else
            VerticalGradient(cr, kC - 18, kC + 18, Hex(0xFFF4CC), Hex(0xC9962E));
        if (stroke) {
            cairo_set_line_width(cr, 4.2);
            cairo_stroke(cr);
        } else {
            cairo_fill_preserve(cr);
            if (pass == 1) {
                SetColour(cr, Hex(0x3A2406, 0.8));
                cairo_set_line_width(cr, icon == MenuIcon::NewGame ? 1.0 : 1.0);
                cairo_stroke(cr);
            } else {
                cairo_new_path(cr);
            }
        }
        cairo_new_path(cr);
        IconExtras(cr, icon);
        if (pass == 0)
            SetColour(cr, Hex(0x000000, 0.6));
        else
            VerticalGradient(cr, kC - 18, kC + 18, Hex(0xFFF4CC), Hex(0xC9962E));
        cairo_fill(cr);
        if (icon == MenuIcon::Credits) {
            cairo_move_to(cr, kC - 17, kC + 20);
            cairo_curve_to(cr, kC - 6, kC + 4, kC + 4, kC - 8, kC + 14, kC - 16);
            SetColour(cr, pass == 0 ? Hex(0x000000, 0.6) : Hex(0x5A3A10));
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
        }
        if (icon == MenuIcon::NewGame && pass == 1) {
            cairo_arc(cr, kC - 21 + 36.5 * 0.44, kC - 24 + 32 * 0.44, 1.5, 0, 2 * M_PI);
            SetColour(cr, Hex(0x3A2406));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

// The round button: an enamel medallion in a gold bezel, with its label to the right. An
// inactive button is the same picture faded into the cloth.
void AddMenuButton(PictureList& list, const std::string& name, MenuIcon icon,
                   const std::string& label, bool inactive = false) {
    Canvas probe(1, 1);
    UseFont(probe.cr, Face::Garamond, 27);
    double tw = TextWidth(probe.cr, label);
    int w = static_cast<int>(75 + 12 + tw + 8);
    Canvas c(w, 75);
    cairo_t* cr = c.cr;
    auto disc = [](cairo_t* k) { cairo_arc(k, kC, kC, 33.5, 0, 2 * M_PI); };
    SoftShadow(c, disc, 0, 2, 4, Hex(0x000000, 0.7));
    cairo_new_path(cr);
    disc(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(kC - 8, kC - 10, 3, kC, kC, 34);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.47, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 0.05, 0.22, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.02, 0.11, 0.07);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Bezel.
    auto bezel = [](cairo_t* k) { cairo_arc(k, kC, kC, 31.5, 0, 2 * M_PI); };
    GoldRim(cr, bezel, 4.2);
    cairo_new_path(cr);
    cairo_arc(cr, kC, kC, 27.6, 0, 2 * M_PI);
    SetColour(cr, Hex(0xE8C870, 0.35));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Glass highlight.
    cairo_save(cr);
    cairo_arc(cr, kC, kC, 28, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kC, kC - 13);
    cairo_scale(cr, 22, 12);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    VerticalGradient(cr, kC - 25, kC - 1, Hex(0xFFFFFF, 0.22), Hex(0xFFFFFF, 0));
    cairo_fill(cr);
    cairo_restore(cr);
    DrawIcon(c, icon);
    // Label.
    UseFont(cr, Face::Garamond, 27);
    double base = MiddleBaseline(cr, kC);
    auto text = [&](cairo_t* k) {
        UseFont(k, Face::Garamond, 27);
        TextPath(k, 87, base, label);
    };
    SoftShadow(c, text, 0, 1.5, 3, Hex(0x000000, 0.9));
    cairo_new_path(cr);
    text(cr);
    VerticalGradient(cr, base - 20, base + 4, Hex(0xFFF8E4), Hex(0xE8D29C));
    cairo_fill(cr);
    if (inactive) Fade(c, 0.25, 0.45);
    list.Add(name, c);
}

// The sight over the hovered button: a bright ring with four ticks, drawn on top.
void AddSightLit(PictureList& list) {
    Canvas c(75, 75);
    cairo_t* cr = c.cr;
    cairo_pattern_t* p = cairo_pattern_create_radial(kC, kC, 29, kC, kC, 37.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.45, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 0.88, 0.5, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.45, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, kC, kC, 27.5, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(kC - 6, kC - 8, 2, kC, kC, 28);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.8, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.8, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    auto ring = [](cairo_t* k) { cairo_arc(k, kC, kC, 33.5, 0, 2 * M_PI); };
    cairo_new_path(cr);
    ring(cr);
    SetColour(cr, Hex(0xFFF3C0));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        double a = k * M_PI / 2;
        cairo_move_to(cr, kC + 28 * std::cos(a), kC + 28 * std::sin(a));
        cairo_line_to(cr, kC + 37 * std::cos(a), kC + 37 * std::sin(a));
    }
    SetColour(cr, Hex(0x3A2406, 0.8));
    cairo_set_line_width(cr, 3.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xFFF0B0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    list.Add("ZamerovacTrue", c);
}

// The sight over every resting button: dims the medallion and tarnishes the bezel.
void AddSightRest(PictureList& list) {
    Canvas c(75, 75);
    cairo_t* cr = c.cr;
    cairo_arc(cr, kC, kC, 29.5, 0, 2 * M_PI);
    SetColour(cr, Hex(0x000000, 0.38));
    cairo_fill(cr);
    cairo_arc(cr, kC, kC, 31.5, 0, 2 * M_PI);
    SetColour(cr, Hex(0x20140A, 0.35));
    cairo_set_line_width(cr, 4.6);
    cairo_stroke(cr);
    list.Add("ZamerovacFalse", c);
}

void AddQuitDialog(PictureList& list) {
    Canvas c(300, 110);
    DrawQuestionDialog(c, "Opravdu chcete skončit?");
    list.Add("DialogKonec", c);
}

// The board of the title picture seen in perspective: u across (-4..4, 0 = the middle),
// v from the near edge (0) to the far edge (8).
struct View {
    static constexpr double kS = 95, kK = 0.101, kE = 600, kH = -20;
    static double Z(double v) { return 1 + kK * v; }
    static double X(double u, double v) { return 400 + u * kS / Z(v); }
    static double Y(double v) { return kH + kE / Z(v); }
};

void Quad(cairo_t* cr, double u0, double v0, double u1, double v1) {
    cairo_move_to(cr, View::X(u0, v0), View::Y(v0));
    cairo_line_to(cr, View::X(u1, v0), View::Y(v0));
    cairo_line_to(cr, View::X(u1, v1), View::Y(v1));
    cairo_line_to(cr, View::X(u0, v1), View::Y(v1));
    cairo_close_path(cr);
}

void AddIntro(PictureList& list) {
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 800, 600);
    FillTexture(cr, Texture::Felt, 0, 0, 800, 600, 301);
    SetColour(cr, Hex(0x000000, 0.35));
    cairo_paint(cr);
    // The board's frame and its shadow.
    auto frame = [](cairo_t* k) { Quad(k, -4.45, -0.45, 4.45, 8.45); };
    SoftShadow(c, frame, 0, 8, 18, Hex(0x000000, 0.8));
    cairo_new_path(cr);
    frame(cr);
    FillTexture(cr, Texture::Walnut, 0, 300, 800, 300, 303);
    cairo_new_path(cr);
    // The frame's near edge, seen from above: a darker band under the board.
    cairo_move_to(cr, View::X(-4.45, -0.45), View::Y(-0.45));
    cairo_line_to(cr, View::X(4.45, -0.45), View::Y(-0.45));
    cairo_line_to(cr, View::X(4.45, -0.45), View::Y(-0.45) + 14);
    cairo_line_to(cr, View::X(-4.45, -0.45), View::Y(-0.45) + 14);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x140A04));
    cairo_fill(cr);
    GoldRim(cr, frame, 1.6);
    // The squares.
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            Quad(cr, i - 4, j, i - 3, j + 1);
            bool dark = (i + j) % 2 == 0;
            SetColour(cr, dark ? Hex(0x7A4C2A) : Hex(0xE6CDA0));
            cairo_fill(cr);
        }
    }
    cairo_new_path(cr);
    Quad(cr, -4, 0, 4, 8);
    SetColour(cr, Hex(0xE2C271, 0.9));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Light falls from above the middle; the far end sinks into the dark.
    cairo_pattern_t* p = cairo_pattern_create_radial(400, 470, 20, 400, 470, 430);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.94, 0.78, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.94, 0.78, 0.05);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    Quad(cr, -4.45, -0.45, 4.45, 8.45);
    cairo_clip(cr);
    p = cairo_pattern_create_linear(0, View::Y(8.45), 0, 480);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.01, 0.05, 0.04, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.01, 0.05, 0.04, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // Pieces of the three games, from the far rows to the near ones.
    struct Placed {
        int file, rank; // 0-based, rank 0 = near edge
        int kind;       // chess kind, or 7 the crowned man, 8 the wolf, 9 the sheep
        bool white;
    };
    const Placed pieces[] = {
        {6, 6, 2, false}, {1, 6, 5, false}, {4, 5, 1, false}, {5, 5, 3, false}, {3, 3, 6, true},
        {1, 2, 3, true},  {0, 0, 7, true},  {5, 1, 5, true},  {7, 2, 9, false}, {7, 0, 8, true},
    };
    for (const Placed& pc : pieces) {
        double u = pc.file - 3.5, v = pc.rank + 0.5;
        double size = (pc.kind > 6 ? 105 : 152) / View::Z(v);
        double x = View::X(u, v), y = View::Y(v) + size * 0.1;
        double left = x - size / 2, top = y - size * 0.91;
        if (pc.kind <= 6)
            DrawPiece(cr, pc.kind, pc.white, left, top, size, PieceStyle::Staunton);
        else if (pc.kind == 7)
            DrawPiece(cr, 5, true, left, top + size * 0.1, size, PieceStyle::Disc);
        else if (pc.kind == 8)
            DrawWolf(cr, left, top + size * 0.05, size);
        else
            DrawSheep(cr, left, top + size * 0.05, size);
    }
    Vignette(cr, 0, 0, 800, 600, 0.85);
    // Title.
    p = cairo_pattern_create_radial(400, 110, 10, 400, 110, 330);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.5, 0.16);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.5, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    auto title = [](cairo_t* k) {
        UseFont(k, Face::GaramondItalic, 112);
        TextPath(k, 400 - TextWidth(k, "Kvadrilon") / 2, 136, "Kvadrilon");
    };
    SoftShadow(c, title, 0, 5, 16, Hex(0x000000, 0.9));
    cairo_new_path(cr);
    title(cr);
    SetColour(cr, Hex(0x2A1A06));
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    p = cairo_pattern_create_linear(0, 55, 0, 150);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1.00, 0.96, 0.78);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.92, 0.76, 0.38);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.76, 0.56, 0.20);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.98, 0.86, 0.52);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    UseFont(cr, Face::Garamond, 26);
    const std::string sub = "šachy · dáma · vlk a ovce";
    double w = TextWidth(cr, sub);
    SetColour(cr, Hex(0x000000, 0.7));
    TextCentred(cr, 401, 184, sub);
    SetColour(cr, pal::kCream);
    TextCentred(cr, 400, 182, sub);
    Flourish(cr, 400 - w / 2 - 70, 174, 55);
    Flourish(cr, 400 + w / 2 + 70, 174, 55);
    list.Add("Intro", c);
}

} // namespace

PictureList BuildHlavniMenu() {
    // Positions: items 0..5 are the main menu's buttons 1..6 (button k shows item k - 1, at
    // its hit box's corner: 226,118  103,265  164,387  296,477  462,408  595,330; each is a
    // 75 x 75 medallion with its label to the right); item 6 is the sight drawn over the
    // hovered button. The rest are looked up by name.
    //   0 MenuNovaHra  1 MenuPokracovat  2 MenuUlozitNahrat  3 MenuNastaveni  4 MenuAutori
    //   5 MenuKonec  6 ZamerovacTrue 75x75  7 ZamerovacFalse 75x75  8 DialogKonec 300x110
    //   9 Intro 800x600  10 MenuPokracovatNeaktivni: button 1 while there is nothing to resume
    PictureList list;
    AddMenuButton(list, "MenuNovaHra", MenuIcon::NewGame, "Nová hra");
    AddMenuButton(list, "MenuPokracovat", MenuIcon::Resume, "Pokračovat");
    AddMenuButton(list, "MenuUlozitNahrat", MenuIcon::SaveLoad, "Uložit / Nahrát");
    AddMenuButton(list, "MenuNastaveni", MenuIcon::Settings, "Nastavení");
    AddMenuButton(list, "MenuAutori", MenuIcon::Credits, "Autoři");
    AddMenuButton(list, "MenuKonec", MenuIcon::Quit, "Konec");
    AddSightLit(list);
    AddSightRest(list);
    AddQuitDialog(list);
    AddIntro(list);
    AddMenuButton(list, "MenuPokracovatNeaktivni", MenuIcon::Resume, "Pokračovat", true);
    return list;
}
