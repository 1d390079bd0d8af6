// The look shared by the screens (background, buttons, dialogs, panels, marks) and the
// fixed pictures of StaleObrazky.
#include <cmath>

#include "pictures.h"

using namespace draw;

// ----- Shared pieces of the look --------------------------------------------------------------

void DrawGoldTitle(Canvas& c, double cx, double baseline, const std::string& text, double px,
                   Face face) {
    cairo_t* cr = c.cr;
    UseFont(cr, face, px);
    double x = cx - TextWidth(cr, text) / 2;
    auto path = [&](cairo_t* k) {
        UseFont(k, face, px);
        TextPath(k, x, baseline, text);
    };
    SoftShadow(c, path, 0, px * 0.06, px * 0.18, Hex(0x000000, 0.75));
    cairo_new_path(cr);
    path(cr);
    SetColour(cr, Hex(0x2A1A06));
    cairo_set_line_width(cr, std::max(1.0, px * 0.035));
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p =
        cairo_pattern_create_linear(0, baseline - px * 0.75, 0, baseline + px * 0.1);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 1.00, 0.95, 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.90, 0.74, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.78, 0.58, 0.22);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.96, 0.83, 0.50);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

namespace {

// A compass rose pressed into the felt, barely lighter than the cloth.
void Emblem(cairo_t* cr, double cx, double cy, double r) {
    auto lines = [&](double dx, double dy) {
        cairo_save(cr);
        cairo_translate(cr, cx + dx, cy + dy);
        cairo_new_path(cr);
        for (double rr : {r, r - 6, r * 0.42})
            cairo_new_sub_path(cr), cairo_arc(cr, 0, 0, rr, 0, 2 * M_PI);
        for (int k = 0; k < 16; ++k) {
            double a = k * M_PI / 8;
            double len = k % 4 == 0 ? r - 6 : k % 2 == 0 ? r * 0.72 : r * 0.5;
            double w = k % 4 == 0 ? 13 : 8;
            double ca = std::cos(a), sa = std::sin(a);
            cairo_move_to(cr, len * ca, len * sa);
            cairo_line_to(cr, w * std::cos(a + M_PI / 2), w * std::sin(a + M_PI / 2));
            cairo_move_to(cr, len * ca, len * sa);
            cairo_line_to(cr, w * std::cos(a - M_PI / 2), w * std::sin(a - M_PI / 2));
        }
        for (int k = 0; k < 8; ++k) {
            double a = k * M_PI / 4 + M_PI / 8;
            double x = (r - 3) * std::cos(a), y = (r - 3) * std::sin(a);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 2, 0, 2 * M_PI);
        }
        cairo_restore(cr);
    };
    cairo_save(cr);
    cairo_set_line_width(cr, 1.2);
    lines(0.8, 1.2);
    SetColour(cr, Hex(0x000000, 0.18));
    cairo_stroke(cr);
    lines(0, 0);
    SetColour(cr, Hex(0xE8C870, 0.11));
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

void DrawMenuBackground(Canvas& c, const std::string& title, const std::string& subtitle,
                        bool emblem) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    FillTexture(cr, Texture::Felt, 0, 0, c.w, c.h, 11);
    // A pool of light under the title and in the middle of the table.
    cairo_pattern_t* glow = cairo_pattern_create_radial(400, 300, 40, 400, 300, 520);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.75, 0.10);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.75, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    if (emblem) Emblem(cr, 400, 335, 150);
    Vignette(cr, 0, 0, c.w, c.h, 0.75);
    // The walnut frame with a gold inlay.
    auto inner = [](cairo_t* k) { RoundedRect(k, 12, 12, 776, 576, 8); };
    InnerShadow(c, inner, 22, Hex(0x000000, 0.7), 0, 3);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    inner(cr);
    FillTexture(cr, Texture::Walnut, 0, 0, c.w, c.h, 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Light on the outer bevel of the frame.
    cairo_rectangle(cr, 1, 1, c.w - 2, c.h - 2);
    SetColour(cr, Hex(0xFFFFFF, 0.08));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    GoldRim(cr, inner, 2.6);
    // Title and subtitle.
    if (!title.empty()) DrawGoldTitle(c, 400, 78, title, 64);
    if (!subtitle.empty()) {
        UseFont(cr, Face::Garamond, 20);
        double w = TextWidth(cr, subtitle);
        SetColour(cr, Hex(0x000000, 0.6));
        TextCentred(cr, 401, 104.5, subtitle);
        SetColour(cr, WithAlpha(pal::kCream, 0.9));
        TextCentred(cr, 400, 103, subtitle);
        Flourish(cr, 400 - w / 2 - 60, 97, 48);
        Flourish(cr, 400 + w / 2 + 60, 97, 48);
    }
}

void DrawPlankButton(Canvas& c, double w, double h, double inset, ButtonState state,
                     unsigned seed) {
    cairo_t* cr = c.cr;
    if (state == ButtonState::Normal) {
        auto body = [=](cairo_t* k) { RoundedRect(k, 2, 1.5, w - 4, h - 4.5, 10); };
        SoftShadow(c, body, 0, 2, 4, Hex(0x000000, 0.6));
        cairo_new_path(cr);
        body(cr);
        FillTexture(cr, Texture::Walnut, 0, 0, static_cast<int>(w), static_cast<int>(h), seed);
        cairo_new_path(cr);
        body(cr);
        VerticalGradient(cr, 0, h, Hex(0xFFFFFF, 0.12), Hex(0x000000, 0.2));
        cairo_fill(cr);
        GoldRim(cr, body, 2.2);
        auto in = [=](cairo_t* k) {
            RoundedRect(k, inset, inset, w - 2 * inset, h - 2 * inset, 6);
        };
        cairo_new_path(cr);
        in(cr);
        FillTexture(cr, Texture::Felt, inset, inset, static_cast<int>(w), static_cast<int>(h),
                    seed + 3);
        InnerShadow(c, in, 7, Hex(0x000000, 0.65), 0, 2);
        cairo_new_path(cr);
        in(cr);
        SetColour(cr, Hex(0x120A04, 0.9));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    } else {
        double iw = w - 2 * inset, ih = h - 2 * inset;
        auto in = [=](cairo_t* k) { RoundedRect(k, 0, 0, iw, ih, 6); };
        cairo_new_path(cr);
        in(cr);
        VerticalGradient(cr, 0, ih, Hex(0x2B8A62), Hex(0x135238));
        cairo_fill(cr);
        cairo_pattern_t* p =
            cairo_pattern_create_radial(iw / 2, ih * 0.35, 4, iw / 2, ih / 2, iw * 0.6);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.55, 0.28);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.55, 0);
        cairo_set_source(cr, p);
        in(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        InnerShadow(c, in, 6, Hex(0xFFE9A8, 0.55), 0, 0);
        cairo_new_path(cr);
        RoundedRect(cr, 0.75, 0.75, iw - 1.5, ih - 1.5, 6);
        SetColour(cr, pal::kGoldLight);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void DrawCornerButton(Canvas& c, CornerIcon icon, const std::string& label, bool lit) {
    cairo_t* cr = c.cr;
    auto body = [](cairo_t* k) { RoundedRect(k, 3, 3, 54, 54, 10); };
    SoftShadow(c, body, 0, 2, 4, Hex(0x000000, 0.7));
    cairo_new_path(cr);
    body(cr);
    FillTexture(cr, Texture::Walnut, 0, 0, 60, 60, 41 + static_cast<unsigned>(icon));
    auto in = [](cairo_t* k) { RoundedRect(k, 8, 8, 44, 44, 7); };
    cairo_new_path(cr);
    in(cr);
    if (lit) {
        VerticalGradient(cr, 8, 52, Hex(0x2B8A62), Hex(0x135238));
        cairo_fill(cr);
        InnerShadow(c, in, 6, Hex(0xFFE9A8, 0.6), 0, 0);
    } else {
        FillTexture(cr, Texture::Felt, 0, 0, 60, 60, 7);
        InnerShadow(c, in, 6, Hex(0x000000, 0.7), 0, 2);
    }
    GoldRim(cr, body, 2.2);
    cairo_new_path(cr);
    in(cr);
    SetColour(cr, lit ? pal::kGoldLight : Hex(0x120A04));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The icon: an arrow or a play triangle above the label.
    cairo_save(cr);
    cairo_translate(cr, 30, 22);
    cairo_new_path(cr);
    switch (icon) {
    case CornerIcon::Back:
    case CornerIcon::Next:
        if (icon == CornerIcon::Next) cairo_scale(cr, -1, 1);
        cairo_move_to(cr, -12, 0);
        cairo_line_to(cr, -2, -9);
        cairo_line_to(cr, -2, -4);
        cairo_line_to(cr, 12, -4);
        cairo_line_to(cr, 12, 4);
        cairo_line_to(cr, -2, 4);
        cairo_line_to(cr, -2, 9);
        cairo_close_path(cr);
        break;
    case CornerIcon::Play:
        cairo_move_to(cr, -8, -10);
        cairo_line_to(cr, 11, 0);
        cairo_line_to(cr, -8, 10);
        cairo_close_path(cr);
        break;
    }
    cairo_restore(cr);
    SetColour(cr, Hex(0x000000, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    VerticalGradient(cr, 12, 32, lit ? Hex(0xFFF8DC) : Hex(0xF3DC8E),
                     lit ? Hex(0xF3D27A) : Hex(0xB8902E));
    cairo_fill(cr);
    // The label's descenders ("p" of "Zpět") keep clear of the inner rim at 52.
    UseFont(cr, Face::Garamond, 15);
    SetColour(cr, Hex(0x000000, 0.7));
    TextCentred(cr, 30.5, 46, label);
    SetColour(cr, lit ? Hex(0xFFF6D8) : pal::kCream);
    TextCentred(cr, 30, 45, label);
}

void DrawDialogButton(Canvas& c, double x, double y, const std::string& label, bool lit) {
    cairo_t* cr = c.cr;
    auto body = [=](cairo_t* k) { RoundedRect(k, x + 1.5, y + 1.5, 77, 37, 8); };
    cairo_new_path(cr);
    body(cr);
    if (lit) {
        VerticalGradient(cr, y, y + 40, Hex(0x2B8A62), Hex(0x135238));
        cairo_fill(cr);
        InnerShadow(c, body, 6, Hex(0xFFE9A8, 0.6), 0, 0);
    } else {
        FillTexture(cr, Texture::Felt, x, y, 80, 40, 23);
        InnerShadow(c, body, 6, Hex(0x000000, 0.6), 0, 2);
    }
    GoldRim(cr, body, lit ? 2.2 : 1.6);
    UseFont(cr, Face::Garamond, 24);
    double base = MiddleBaseline(cr, y + 20);
    SetColour(cr, Hex(0x000000, 0.7));
    TextCentred(cr, x + 40.5, base + 1.2, label);
    SetColour(cr, lit ? Hex(0xFFF3C4) : pal::kCream);
    TextCentred(cr, x + 40, base, label);
}

void DrawQuestionDialog(Canvas& c, const std::string& question) {
    auto body = [&](cairo_t* k) { RoundedRect(k, 3, 3, c.w - 6, c.h - 6, 12); };
    SoftShadow(c, body, 0, 2, 4, Hex(0x000000, 0.8));
    WoodPanel(c, 3, 3, c.w - 6, c.h - 6, 12, 61);
    cairo_t* cr = c.cr;
    double px = FitSize(cr, Face::Garamond, 27, question, c.w - 30);
    UseFont(cr, Face::Garamond, px);
    double base = MiddleBaseline(cr, 27);
    SetColour(cr, Hex(0x000000, 0.7));
    TextCentred(cr, c.w / 2 + 0.6, base + 1.4, question);
    SetColour(cr, pal::kCream);
    TextCentred(cr, c.w / 2, base, question);
    DrawDialogButton(c, 19, 51, "Ano", false);
    DrawDialogButton(c, 200, 51, "Ne", false);
}

void DrawListPanel(Canvas& c, double x, double y, double w, double h, unsigned seed) {
    // A thin rim: the games write their rows 6 or 7 pixels in from the picture's corner, and
    // the rows' letters must stand on the leather, clear of the rim.
    auto body = [=](cairo_t* k) { RoundedRect(k, x + 1.2, y + 1.2, w - 2.4, h - 2.4, 5); };
    cairo_t* cr = c.cr;
    cairo_new_path(cr);
    body(cr);
    FillTexture(cr, Texture::Leather, x, y, static_cast<int>(w) + 1, static_cast<int>(h) + 1, seed);
    // A pale wash over the leather: the rows' black and blue letters need a light ground (the
    // chosen rows' aqua lies on a dark band of its own).
    cairo_new_path(cr);
    body(cr);
    SetColour(cr, Hex(0xEAD6AA, 0.86));
    cairo_fill(cr);
    InnerShadow(c, body, 5, Hex(0x000000, 0.55), 0, 1);
    GoldRim(cr, body, 1.6);
}

void DrawOptionRow(cairo_t* cr, double x, double y, const std::string& label, bool radio,
                   Colour text, double px) {
    if (radio)
        RadioRing(cr, x, y);
    else
        CheckBox(cr, x, y);
    UseFont(cr, Face::Garamond, px);
    double base = MiddleBaseline(cr, y + 12);
    double gap = px < 18 ? 29 : 32;
    SetColour(cr, Hex(0x000000, 0.6));
    Text(cr, x + gap + 0.6, base + 1.2, label);
    SetColour(cr, text);
    Text(cr, x + gap, base, label);
}

void DrawHeading(cairo_t* cr, double x, double y, double w, const std::string& text) {
    // Baseline 17 below y leaves room for the caron of a capital ("Š") above the cap height.
    UseFont(cr, Face::Garamond, 19.5);
    SetColour(cr, Hex(0x000000, 0.6));
    Text(cr, x + 0.7, y + 18.2, text);
    SetColour(cr, pal::kGoldLight);
    Text(cr, x, y + 17, text);
    double tw = TextWidth(cr, text);
    cairo_pattern_t* p = cairo_pattern_create_linear(x + tw + 6, 0, x + w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.95, 0.85, 0.55, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.95, 0.85, 0.55, 0);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x + tw + 6, y + 12.5);
    cairo_line_to(cr, x + w, y + 12.5);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

// ----- StaleObrazky -------------------------------------------------------------------------

namespace {

void AddBackground(PictureList& list) {
    Canvas c(800, 600);
    DrawMenuBackground(c, "Kvadrilon", "šachy · dáma · vlk a ovce", true);
    list.Add("Pozadi", c);
}

// The pointer: an arrow whose tip is the top-left pixel.
void AddPointer(PictureList& list) {
    Canvas c(26, 34);
    auto arrow = [](cairo_t* k) {
        cairo_move_to(k, 0.8, 0.8);
        cairo_line_to(k, 0.8, 24.5);
        cairo_line_to(k, 6.6, 19.2);
        cairo_line_to(k, 10.6, 28.2);
        cairo_line_to(k, 14.8, 26.4);
        cairo_line_to(k, 10.9, 17.6);
        cairo_line_to(k, 18.6, 17.6);
        cairo_close_path(k);
    };
    SoftShadow(c, arrow, 2, 2.5, 3, Hex(0x000000, 0.55));
    cairo_t* cr = c.cr;
    cairo_new_path(cr);
    arrow(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 14, 26);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.97, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.68, 0.30);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, Hex(0x1E1206));
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    list.Add("Kurzor", c);
}

void AddCornerButtons(PictureList& list) {
    const struct {
        const char* name;
        CornerIcon icon;
        const char* label;
    } buttons[] = {{"Zpet", CornerIcon::Back, "Zpět"},
                   {"Hrat", CornerIcon::Play, "Hrát"},
                   {"Dale", CornerIcon::Next, "Dále"}};
    for (const auto& b : buttons) {
        for (bool lit : {false, true}) {
            Canvas c(60, 60);
            DrawCornerButton(c, b.icon, b.label, lit);
            list.Add(std::string(b.name) + (lit ? "True" : "False"), c);
        }
    }
}

void AddOk(PictureList& list) {
    for (bool lit : {false, true}) {
        Canvas c(40, 20);
        cairo_t* cr = c.cr;
        auto body = [](cairo_t* k) { RoundedRect(k, 1, 1, 38, 18, 5); };
        cairo_new_path(cr);
        body(cr);
        if (lit)
            VerticalGradient(cr, 0, 20, Hex(0x2B8A62), Hex(0x135238));
        else
            VerticalGradient(cr, 0, 20, Hex(0x5A3A22), Hex(0x2E1C0F));
        cairo_fill(cr);
        GoldRim(cr, body, 1.4);
        UseFont(cr, Face::SansBold, 11);
        double base = MiddleBaseline(cr, 10);
        SetColour(cr, lit ? Hex(0xFFF3C4) : pal::kCream);
        TextCentred(cr, 20, base, "OK");
        list.Add(lit ? "OkTrue" : "OkFalse", c);
    }
}

// The notice plate at 250,250 (the notices are centred on 400,290 and the OK button is at
// 380,325) and the pause plate at 100,200, whose text "hra byla pozastavena" runs from 107 to
// about 417 with its letters between y 231 and 270. The parchment is 324 x 100, so the pause
// text sits in its middle with equal margins; a thin rim keeps those margins clear, and the
// wax seal hangs on the lower right corner below the line of text.
void AddNoticePlate(PictureList& list) {
    Canvas c(324, 114);
    cairo_t* cr = c.cr;
    auto body = [](cairo_t* k) { RoundedRect(k, 1, 1, 322, 98, 8); };
    SoftShadow(c, body, 0, 2, 3, Hex(0x000000, 0.7));
    cairo_new_path(cr);
    body(cr);
    FillTexture(cr, Texture::Parchment, 0, 0, 324, 100, 71);
    InnerShadow(c, body, 8, Hex(0x5A3A14, 0.45), 0, 0);
    GoldRim(cr, body, 1.8);
    // The seal: a red wax disc with a gold knight.
    const double sx = 296, sy = 98, r = 13;
    auto seal = [=](cairo_t* k) { cairo_arc(k, sx, sy, r, 0, 2 * M_PI); };
    SoftShadow(c, seal, 0.5, 1.5, 2, Hex(0x000000, 0.5));
    cairo_new_path(cr);
    seal(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(sx - 4, sy - 4, 1, sx, sy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.80, 0.22, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.06, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, sx, sy, 9.5, 0, 2 * M_PI);
    SetColour(cr, Hex(0x2A0404, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, sx - 8.5, sy - 9.5);
    cairo_scale(cr, 0.17, 0.17);
    PiecePath(cr, 3);
    cairo_restore(cr);
    SetColour(cr, Hex(0xE8C870));
    cairo_fill(cr);
    list.Add("PozadiHlasek", c);
}

// The bronze plate of check, mate, draw and the winner: white or black lettering reads on it.
void AddAnnouncementPlate(PictureList& list) {
    Canvas c(250, 100);
    cairo_t* cr = c.cr;
    auto body = [](cairo_t* k) { RoundedRect(k, 3, 3, 244, 94, 14); };
    SoftShadow(c, body, 0, 3, 5, Hex(0x000000, 0.75));
    cairo_new_path(cr);
    body(cr);
    FillTexture(cr, Texture::Brass, 0, 0, 250, 100, 81, true);
    SetColour(cr, Hex(0x5A3A1A, 0.55));
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(125, 40, 10, 125, 50, 150);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.7, 0.12);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.25);
    cairo_set_source(cr, p);
    body(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    InnerShadow(c, body, 8, Hex(0x000000, 0.5), 0, 2);
    GoldRim(cr, body, 2.6);
    auto inner = [](cairo_t* k) { RoundedRect(k, 10, 10, 230, 80, 9); };
    cairo_new_path(cr);
    inner(cr);
    SetColour(cr, Hex(0xF6DE9A, 0.55));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Corner studs.
    for (double x : {17.0, 233.0})
        for (double y : {17.0, 83.0}) {
            cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
            SetColour(cr, Hex(0xFFF0B8));
            cairo_fill_preserve(cr);
            SetColour(cr, Hex(0x3A2608));
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
    list.Add("Hlaska", c);
}

// The credits page: the game, then what it is built with, each with its licence.
void AddCredits(PictureList& list) {
    Canvas c(800, 600);
    DrawMenuBackground(c, "Kvadrilon", "šachy · dáma · vlk a ovce", false);
    cairo_t* cr = c.cr;
    const double left = 110, right = 690, top = 126, bottom = 516;
    auto panel = [=](cairo_t* k) { RoundedRect(k, left, top, right - left, bottom - top, 14); };
    SoftShadow(c, panel, 0, 4, 10, Hex(0x000000, 0.7));
    InsetPanel(c, left, top, right - left, bottom - top, 14, Texture::Parchment, 91);
    const Colour ink = pal::kInk, brown = Hex(0x6B4A22);
    UseFont(cr, Face::GaramondItalic, 34);
    SetColour(cr, ink);
    TextCentred(cr, 400, 170, "Autoři");
    UseFont(cr, Face::Garamond, 16.5);
    SetColour(cr, ink);
    TextCentred(cr, 400, 197, "Program, obrázky, zvuky i písně: projekt Kvadrilon.");
    SetColour(cr, brown);
    TextCentred(cr, 400, 217, "Obrázky kreslí, zvuky a písně skládá jeho vlastní generátor.");
    // A section: its heading with a hairline, then rows of a name and its licence.
    struct Row {
        const char* name;
        const char* licence;
    };
    const double x0 = left + 34, x1 = right - 34;
    double y = 248;
    auto section = [&](const char* heading, std::initializer_list<Row> rows) {
        UseFont(cr, Face::Garamond, 15);
        SetColour(cr, brown);
        Text(cr, x0, y, heading);
        double w = TextWidth(cr, heading);
        cairo_move_to(cr, x0 + w + 8, y - 4.5);
        cairo_line_to(cr, x1, y - 4.5);
        SetColour(cr, WithAlpha(brown, 0.5));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        y += 20;
        for (const Row& r : rows) {
            UseFont(cr, Face::Garamond, 16.5);
            SetColour(cr, ink);
            Text(cr, x0 + 10, y, r.name);
            UseFont(cr, Face::Garamond, 15);
            SetColour(cr, brown);
            Text(cr, x1 - TextWidth(cr, r.licence), y, r.licence);
            y += 19;
        }
        y += 12;
    };
    section("Knihovny", {{"SDL2, SDL2_ttf, SDL2_image, SDL2_mixer", "licence zlib"},
                         {"ENet (hra po síti)", "licence MIT"},
                         {"FluidSynth (hudba MIDI)", "GNU LGPL 2.1"},
                         {"FreeType (písma)", "licence FreeType"},
                         {"Cairo (kreslení obrázků)", "GNU LGPL 2.1 / MPL 1.1"},
                         {"fontTools (úprava písma)", "licence MIT"}});
    section("Písma", {{"EB Garamond – Georg Duffner", "SIL Open Font License 1.1"},
                      {"Liberation Sans – Red Hat", "GNU GPL 2 s výjimkou pro písma"}});
    section("Zvukový font", {{"TimGM6mb – Tim Brechbill", "GNU GPL 2"}});
    UseFont(cr, Face::Garamond, 17);
    SetColour(cr, WithAlpha(pal::kCream, 0.8));
    TextCentred(cr, 400, 552, "Kliknutím se vrátíte do hlavní nabídky");
    list.Add("Autori", c);
}

// Small gold arrows of the chat panels (16 x 10).
void AddChatArrows(PictureList& list) {
    for (bool up : {true, false}) {
        Canvas c(16, 10);
        cairo_t* cr = c.cr;
        if (up) {
            cairo_move_to(cr, 8, 1);
            cairo_line_to(cr, 15, 9);
            cairo_line_to(cr, 1, 9);
        } else {
            cairo_move_to(cr, 1, 1);
            cairo_line_to(cr, 15, 1);
            cairo_line_to(cr, 8, 9);
        }
        cairo_close_path(cr);
        VerticalGradient(cr, 0, 10, pal::kGoldLight, Hex(0xB08830));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x2A1806));
        cairo_set_line_width(cr, 1.1);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        list.Add(up ? "SipkaUp" : "SipkaDown", c);
    }
}

void AddWolfAndSheep(PictureList& list) {
    Canvas w(52, 52);
    DrawWolf(w.cr, 0, 0, 52);
    list.Add("vlk", w);
    Canvas s(52, 52);
    DrawSheep(s.cr, 0, 0, 52);
    list.Add("ovecka", s);
}

// Marks drawn over the 24 x 24 boxes and rings of the option pictures.
void AddMarks(PictureList& list) {
    auto cross = [](cairo_t* cr, Colour ink) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 7, 6.5);
        cairo_curve_to(cr, 11, 11, 14, 14, 17.5, 18);
        cairo_move_to(cr, 17.5, 6);
        cairo_curve_to(cr, 13, 11, 10, 14, 6.5, 18);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 3.4);
        cairo_stroke(cr);
    };
    auto dot = [](cairo_t* cr, Colour fill, Colour ring) {
        cairo_arc(cr, 12, 12, 7.2, 0, 2 * M_PI);
        SetColour(cr, ring);
        cairo_fill(cr);
        cairo_arc(cr, 12, 12, 5.4, 0, 2 * M_PI);
        cairo_pattern_t* p = cairo_pattern_create_radial(10.5, 10, 0.5, 12, 12, 6);
        cairo_pattern_add_color_stop_rgb(p, 0, fill.r * 1.6, fill.g * 1.6, fill.b * 1.6);
        cairo_pattern_add_color_stop_rgb(p, 1, fill.r, fill.g, fill.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    {
        Canvas c(24, 24);
        cross(c.cr, Hex(0x7A1E0C));
        list.Add("X", c);
    }
    {
        Canvas c(24, 24);
        cross(c.cr, Hex(0x7C766C));
        list.Add("XFalse", c);
    }
    {
        Canvas c(24, 24);
        dot(c.cr, Hex(0x1F5A2E), Hex(0xFFF4D0));
        list.Add("o", c);
    }
    {
        Canvas c(24, 24);
        dot(c.cr, Hex(0x6C675E), Hex(0xE4DED0));
        list.Add("ofalse", c);
    }
    {
        // A greyed box: the option can be seen but not changed.
        Canvas c(24, 24);
        cairo_t* cr = c.cr;
        RoundedRect(cr, 1.5, 1.5, 21, 21, 4);
        VerticalGradient(cr, 1, 23, Hex(0xB9B2A4), Hex(0xD8D2C4));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x6E675C));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        list.Add("Ctverecek", c);
    }
}

// Small icons of the list rows: the lock and the eye of a network game, and the mark of a
// game saved during network play.
void AddListIcons(PictureList& list) {
    {
        Canvas c(14, 16);
        cairo_t* cr = c.cr;
        cairo_arc(cr, 7, 7, 4, M_PI, 2 * M_PI);
        cairo_line_to(cr, 11, 9);
        cairo_move_to(cr, 3, 9);
        cairo_line_to(cr, 3, 7);
        SetColour(cr, Hex(0x3A2A18));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        RoundedRect(cr, 1, 7.5, 12, 8, 1.5);
        VerticalGradient(cr, 7, 16, pal::kGoldLight, Hex(0x9A7424));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x3A2A18));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_arc(cr, 7, 11, 1.3, 0, 2 * M_PI);
        cairo_fill(cr);
        list.Add("Zamek", c);
    }
    {
        Canvas c(20, 12);
        cairo_t* cr = c.cr;
        cairo_move_to(cr, 1, 6);
        cairo_curve_to(cr, 5, 0.5, 15, 0.5, 19, 6);
        cairo_curve_to(cr, 15, 11.5, 5, 11.5, 1, 6);
        cairo_close_path(cr);
        SetColour(cr, Hex(0xFFFBEF));
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0x2A1C0E));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_arc(cr, 10, 6, 3.3, 0, 2 * M_PI);
        SetColour(cr, Hex(0x2E6A8A));
        cairo_fill(cr);
        cairo_arc(cr, 10, 6, 1.5, 0, 2 * M_PI);
        SetColour(cr, Hex(0x000000));
        cairo_fill(cr);
        list.Add("Oko", c);
    }
    {
        Canvas c(20, 14);
        cairo_t* cr = c.cr;
        SetColour(cr, Hex(0x2A1C0E));
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, 4, 10);
        cairo_line_to(cr, 10, 4);
        cairo_line_to(cr, 16, 10);
        cairo_stroke(cr);
        for (auto [x, y] : {std::pair{4.0, 10.0}, {10.0, 4.0}, {16.0, 10.0}}) {
            cairo_arc(cr, x, y, 3.2, 0, 2 * M_PI);
            SetColour(cr, Hex(0x2E6A8A));
            cairo_fill_preserve(cr);
            SetColour(cr, Hex(0x10202A));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        list.Add("Sit", c);
    }
}

void AddListPanel(PictureList& list) {
    Canvas c(250, 350);
    DrawListPanel(c, 0, 0, 250, 350, 101);
    list.Add("Panel", c);
}

} // namespace

PictureList BuildStaleObrazky() {
    // Positions: 0 "Pozadi" is the background of the menu screens (looked up by position);
    // every other picture is looked up by name.
    //   0 Pozadi 800x600          1 Kurzor 26x34 (tip = hot spot)   2 Ano, 3 Ne 80x40
    //   4..9 ZpetFalse/True, HratFalse/True, DaleFalse/True 60x60
    //   10 OkFalse, 11 OkTrue 40x20  12 PozadiHlasek 324x114  13 Hlaska 250x100
    //   14 Autori 800x600  15 SipkaUp, 16 SipkaDown 16x10  17 vlk, 18 ovecka 52x52
    //   19..27 the edit panel: Edit 276x50, Presun, ExitEdit 19x19, StartEdit, Rew, Play,
    //          Pause, FF, EndEdit
    //   28 Panel 250x350  29 X, 30 XFalse, 31 o, 32 ofalse, 33 Ctverecek 24x24
    //   34 Zamek 14x16, 35 Oko 20x12, 36 Sit 20x14
    //   37.. the settings screen: Podklad 800x600, NastFig, NastTab, NastNahled, NastZvuk,
    //        NastOstatni, NastChat
    //   44.. the edit panel's inactive buttons: StartEditNeaktivni 24x35, RewNeaktivni 31x35,
    //        FFNeaktivni 31x36, EndEditNeaktivni 24x36
    //   48 HratNeaktivni 60x60  49.. the lists' row bands (RadekSvetly, RadekTmavy, …Uzky,
    //   …Hraci, RadekChat), IkonaHra1..3 14x14, Zaclona 800x600 (the veil under a dialog)
    PictureList list;
    AddBackground(list);
    AddPointer(list);
    for (const char* label : {"Ano", "Ne"}) {
        Canvas c(80, 40);
        DrawDialogButton(c, 0, 0, label, true);
        list.Add(label, c);
    }
    AddCornerButtons(list);
    AddOk(list);
    AddNoticePlate(list);
    AddAnnouncementPlate(list);
    AddCredits(list);
    AddChatArrows(list);
    AddWolfAndSheep(list);
    AddEditPictures(list);
    AddListPanel(list);
    AddMarks(list);
    AddListIcons(list);
    AddSettingsPictures(list);
    AddEditInactivePictures(list);
    {
        // "Hrát" while there is nobody to play against.
        Canvas c(60, 60);
        DrawCornerButton(c, CornerIcon::Play, "Hrát", false);
        Fade(c, 0.25, 0.45);
        list.Add("HratNeaktivni", c);
    }
    {
        // Row bands of the lists: a light one under a hovered row, a dark one under a chosen
        // row, one row high, for the lists of 244 (saved games, network games), 196 (piece sets)
        // and 261 pixels (players), and a light one under a dark chat line on the game screens.
        const struct {
            const char* name;
            int w, h;
            bool light;
        } bands[] = {{"RadekSvetly", 244, 17, true},      {"RadekTmavy", 244, 17, false},
                     {"RadekSvetlyUzky", 196, 17, true},  {"RadekTmavyUzky", 196, 17, false},
                     {"RadekSvetlyHraci", 261, 14, true}, {"RadekTmavyHraci", 261, 14, false},
                     {"RadekChat", 424, 12, true}};
        for (const auto& b : bands) {
            Canvas c(b.w, b.h);
            RoundedRect(c.cr, 0, 0, b.w, b.h, 3);
            SetColour(c.cr, b.light ? Hex(0xFBF3E0) : Hex(0x20150A));
            cairo_fill(c.cr);
            list.Add(b.name, c);
        }
    }
    {
        // The games' small signs in the list of saved games (14 x 14): IkonaHra1..3.
        for (int g = 1; g <= 3; ++g) {
            Canvas c(14, 14);
            if (g == 1) DrawPiece(c.cr, 6, false, 0, 0, 14, PieceStyle::Staunton);
            if (g == 2) DrawPiece(c.cr, 1, false, 0, 0, 14, PieceStyle::Disc);
            if (g == 3) DrawWolf(c.cr, 0, 0, 14);
            list.Add("IkonaHra" + std::to_string(g), c);
        }
    }
    {
        // The veil a dialog lies on: what is under it stays visible but steps back.
        Canvas c(800, 600);
        cairo_rectangle(c.cr, 0, 0, 800, 600);
        SetColour(c.cr, Hex(0x0A0603, 0.55));
        cairo_fill(c.cr);
        list.Add("Zaclona", c);
    }
    return list;
}
