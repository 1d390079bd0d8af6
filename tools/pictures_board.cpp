// The game screens' archive (the board with its side panel, covers, choosers, the in-game
// menu) and the replay and edit panel of StaleObrazky.
#include <cmath>
#include <string>

#include "pictures.h"

using namespace draw;

namespace {

// Square (file f, rank r), 1-based, rank 1 at the bottom.
double SquareX(int f) {
    return 52.0 * f - 8;
}
double SquareY(int r) {
    return 460.0 - 52 * r;
}

// A dark recessed well in the walnut: chat, title, clocks.
void Well(Canvas& c, double x, double y, double w, double h, double r, Colour top, Colour bottom,
          double rim = 1.6) {
    auto shape = [=](cairo_t* k) { RoundedRect(k, x, y, w, h, r); };
    cairo_new_path(c.cr);
    shape(c.cr);
    VerticalGradient(c.cr, y, y + h, top, bottom);
    cairo_fill(c.cr);
    InnerShadow(c, shape, 7, Hex(0x000000, 0.75), 0, 2);
    GoldRim(c.cr, shape, rim);
}

void BoardFrame(Canvas& c) {
    cairo_t* cr = c.cr;
    // Frame: 14..490 both ways, the squares 44..460.
    auto frame = [](cairo_t* k) { RoundedRect(k, 14, 14, 476, 476, 10); };
    SoftShadow(c, frame, 0, 4, 12, Hex(0x000000, 0.8));
    cairo_new_path(cr);
    frame(cr);
    FillTexture(cr, Texture::Walnut, 0, 0, 500, 500, 201);
    cairo_new_path(cr);
    frame(cr);
    SetColour(cr, Hex(0x000000, 0.25));
    cairo_fill(cr);
    GoldRim(cr, frame, 2.6);
    // The squares, each cut from its own stretch of wood.
    for (int f = 1; f <= 8; ++f) {
        for (int r = 1; r <= 8; ++r) {
            bool dark = (f + r) % 2 == 0; // a1 is dark
            double x = SquareX(f), y = SquareY(r);
            cairo_rectangle(cr, x, y, 52, 52);
            cairo_surface_t* t =
                MakeTexture(dark ? Texture::DarkWood : Texture::Maple, (f + r) % 3 == 0 ? 52 : 60,
                            60, static_cast<unsigned>(300 + f * 17 + r * 5));
            cairo_save(cr);
            cairo_translate(cr, x, y);
            if ((f * 3 + r) % 2) {
                // Alternate the grain direction like a parquet.
                cairo_translate(cr, 52, 0);
                cairo_rotate(cr, M_PI / 2);
            }
            cairo_set_source_surface(cr, t, 0, 0);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_surface_destroy(t);
        }
    }
    auto squares = [](cairo_t* k) { cairo_rectangle(k, 44, 44, 416, 416); };
    InnerShadow(c, squares, 6, Hex(0x000000, 0.45), 0, 1);
    cairo_new_path(cr);
    cairo_rectangle(cr, 43.5, 43.5, 417, 417);
    SetColour(cr, Hex(0xE2C271));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 41, 41, 422, 422);
    SetColour(cr, Hex(0x1A0E06, 0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Coordinates: files below and above, ranks left and right.
    UseFont(cr, Face::Garamond, 19);
    for (int f = 1; f <= 8; ++f) {
        std::string s(1, static_cast<char>('a' + f - 1));
        double cx = SquareX(f) + 26;
        for (double cy : {29.0, 475.0}) {
            double base = MiddleBaseline(cr, cy);
            SetColour(cr, Hex(0x000000, 0.7));
            TextCentred(cr, cx + 0.6, base + 1.2, s);
            SetColour(cr, pal::kCream);
            TextCentred(cr, cx, base, s);
        }
    }
    UseFont(cr, Face::Garamond, 18);
    for (int r = 1; r <= 8; ++r) {
        std::string s(1, static_cast<char>('0' + r));
        double cy = SquareY(r) + 26;
        for (double cx : {29.0, 475.0}) {
            cairo_text_extents_t e = TextInk(cr, s);
            double base = cy - e.y_bearing - e.height / 2;
            SetColour(cr, Hex(0x000000, 0.7));
            TextCentred(cr, cx + 0.6, base + 1.2, s);
            SetColour(cr, pal::kCream);
            TextCentred(cr, cx, base, s);
        }
    }
}

// A small silhouette of a king, for the clock plates.
void KingIcon(cairo_t* cr, double x, double y, double size, Colour fill, Colour edge) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100, size / 100);
    cairo_new_path(cr);
    PiecePath(cr, 6);
    SetColour(cr, edge);
    cairo_set_line_width(cr, 9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A small triangle button: up (cover) or down (uncover).
void TriangleButton(Canvas& c, double x, double y, double w, double h, bool up) {
    cairo_t* cr = c.cr;
    auto body = [=](cairo_t* k) { RoundedRect(k, x + 0.5, y + 0.5, w - 1, h - 1, 4); };
    cairo_new_path(cr);
    body(cr);
    VerticalGradient(cr, y, y + h, Hex(0xF6E2A0), Hex(0xA07A2A));
    cairo_fill(cr);
    cairo_new_path(cr);
    body(cr);
    SetColour(cr, Hex(0x2E1C06));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    double cx = x + w / 2, cy = y + h / 2;
    if (up) {
        cairo_move_to(cr, cx - 5, cy + 2.5);
        cairo_line_to(cr, cx + 5, cy + 2.5);
        cairo_line_to(cr, cx, cy - 3);
    } else {
        cairo_move_to(cr, cx - 5, cy - 2.5);
        cairo_line_to(cr, cx + 5, cy - 2.5);
        cairo_line_to(cr, cx, cy + 3);
    }
    cairo_close_path(cr);
    SetColour(cr, Hex(0x3A2408));
    cairo_fill(cr);
}

// The box of the chess clocks and move list, 500..788 x 55..229, on the shared background.
void ListBoxShape(cairo_t* k) {
    RoundedRect(k, 500, 55, 288, 174, 7);
}

// The chess screen's clocks and move list, drawn over the name plate of the shared background
// (so the draughts and wolf-and-sheep screens, which show neither, keep the plate). Clocks at
// 515, 55 in white on the dark side and 695, 55 in black on the light side; half-moves in
// columns split at x 642.5, nine rows from y 92, 15 pixels apart; black's times end before the
// channel of the scroll arrows (755..772).
void ListBox(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_new_path(cr);
    ListBoxShape(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 500, 55, 142.5, 174);
    VerticalGradient(cr, 55, 229, Hex(0x1F2622), Hex(0x0E1311));
    cairo_fill(cr);
    cairo_rectangle(cr, 642.5, 55, 146, 174);
    FillTexture(cr, Texture::Parchment, 640, 50, 150, 180, 211);
    for (int row = 0; row < 9; row += 2) {
        cairo_rectangle(cr, 500, 91 + 15 * row, 142.5, 15);
        SetColour(cr, Hex(0xFFFFFF, 0.035));
        cairo_fill(cr);
        cairo_rectangle(cr, 642.5, 91 + 15 * row, 146, 15);
        SetColour(cr, Hex(0x6A4A20, 0.08));
        cairo_fill(cr);
    }
    // The channel of the scroll arrows at the right end of black's column.
    RoundedRect(cr, 754.5, 92.5, 19, 132, 5);
    SetColour(cr, Hex(0x6A4A20, 0.12));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x6A4A20, 0.35));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The clock row is set off from the list.
    cairo_rectangle(cr, 500, 55, 142.5, 32);
    SetColour(cr, Hex(0x000000, 0.35));
    cairo_fill(cr);
    cairo_rectangle(cr, 642.5, 55, 146, 32);
    SetColour(cr, Hex(0xFFFFFF, 0.25));
    cairo_fill(cr);
    cairo_restore(cr);
    InnerShadow(c, ListBoxShape, 6, Hex(0x000000, 0.7), 0, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 501, 87.5);
    cairo_line_to(cr, 787, 87.5);
    cairo_move_to(cr, 642.5, 56);
    cairo_line_to(cr, 642.5, 228);
    SetColour(cr, Hex(0xC9A145, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    GoldRim(cr, ListBoxShape, 1.6);
    KingIcon(cr, 614, 58, 26, Hex(0xF4EEDC), Hex(0x1A120A));
    KingIcon(cr, 652, 58, 26, Hex(0x24201C), Hex(0xE8DDC4));
}

// What the shared background shows in the list box's place: a walnut name plate, which reads
// as finished on the screens without a move list.
void NamePlate(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_new_path(cr);
    ListBoxShape(cr);
    FillTexture(cr, Texture::Walnut, 495, 50, 300, 185, 213);
    cairo_new_path(cr);
    ListBoxShape(cr);
    VerticalGradient(cr, 55, 229, Hex(0xFFFFFF, 0.06), Hex(0x000000, 0.3));
    cairo_fill(cr);
    InnerShadow(c, ListBoxShape, 8, Hex(0x000000, 0.75), 0, 2);
    auto inlay = [](cairo_t* k) { RoundedRect(k, 510.5, 65.5, 267, 153, 5); };
    cairo_new_path(cr);
    inlay(cr);
    SetColour(cr, Hex(0xC9A145, 0.45));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    DrawGoldTitle(c, 644, 146, "Kvadrilon", 44);
    UseFont(cr, Face::Garamond, 16);
    const std::string sub = "šachy · dáma · vlk a ovce";
    SetColour(cr, Hex(0x000000, 0.6));
    TextCentred(cr, 644.6, 181.2, sub);
    SetColour(cr, WithAlpha(pal::kCream, 0.85));
    TextCentred(cr, 644, 180, sub);
    Flourish(cr, 644, 101, 70);
    Flourish(cr, 644, 198, 70);
    GoldRim(cr, ListBoxShape, 1.6);
}

// The side column spans 500..788.
void SidePanel(Canvas& c) {
    cairo_t* cr = c.cr;
    // Title well: the game writes the players' names centred on 643, 33 in silver.
    Well(c, 500, 14, 288, 38, 8, Hex(0x0E1A14), Hex(0x050A08));
    SoftShadow(c, ListBoxShape, 0, 2, 5, Hex(0x000000, 0.7));
    NamePlate(c);
    // Captured pieces: a box whose felt (505..785, 236..586) the cover fits exactly; white
    // losses in rows from 510, 241, black losses from 510, 409.
    auto frame = [](cairo_t* k) { RoundedRect(k, 500, 232, 288, 358, 8); };
    SoftShadow(c, frame, 0, 2, 5, Hex(0x000000, 0.7));
    cairo_new_path(cr);
    frame(cr);
    FillTexture(cr, Texture::Walnut, 495, 225, 300, 370, 219);
    GoldRim(cr, frame, 1.6);
    auto tray = [](cairo_t* k) { cairo_rectangle(k, 505, 236, 280, 350); };
    cairo_new_path(cr);
    tray(cr);
    FillTexture(cr, Texture::Felt, 500, 230, 290, 360, 221);
    InnerShadow(c, tray, 12, Hex(0x000000, 0.8), 0, 3);
    cairo_move_to(cr, 520, 405.5);
    cairo_line_to(cr, 770, 405.5);
    SetColour(cr, Hex(0xC9A145, 0.45));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 505.5, 236.5, 279, 349);
    SetColour(cr, Hex(0x120A04));
    cairo_stroke(cr);
    // The handle that covers the tray again (hit box 630..655, 568..581).
    TriangleButton(c, 630, 568, 25, 13, true);
}

void ChatPanel(Canvas& c) {
    cairo_t* cr = c.cr;
    // Chat (14..490, 494..590): lines from 30, 495 (grey and the players' colours), the typing
    // line at y 560.
    Well(c, 14, 494, 476, 96, 9, Hex(0x0C1410), Hex(0x060A08), 2.2);
    auto input = [](cairo_t* k) { RoundedRect(k, 22, 557, 424, 22, 4); };
    cairo_new_path(cr);
    input(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.05));
    cairo_fill(cr);
    cairo_new_path(cr);
    input(cr);
    SetColour(cr, Hex(0xC9A145, 0.45));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Arrow wells at 454, 508 and 454, 545.
    for (double y : {505.0, 542.0}) {
        RoundedRect(cr, 451, y, 22, 16, 4);
        SetColour(cr, Hex(0xFFFFFF, 0.05));
        cairo_fill(cr);
    }
}

// The draughts and wolf-and-sheep screens' pane over the name plate (500,55): a well per side
// (506..782 at y 60 and 120; the side's piece at 510,62 / 510,122, its name and count from
// x 568) and a strip for a note about the move (506..782, 181..223).
void AddStatusPane(PictureList& list) {
    Canvas c(288, 174);
    cairo_t* cr = c.cr;
    cairo_translate(cr, -500, -55);
    cairo_new_path(cr);
    ListBoxShape(cr);
    FillTexture(cr, Texture::Walnut, 495, 50, 300, 185, 213);
    cairo_new_path(cr);
    ListBoxShape(cr);
    VerticalGradient(cr, 55, 229, Hex(0xFFFFFF, 0.06), Hex(0x000000, 0.3));
    cairo_fill(cr);
    InnerShadow(c, ListBoxShape, 8, Hex(0x000000, 0.75), 0, 2);
    for (double y : {60.0, 120.0}) Well(c, 506, y, 276, 56, 6, Hex(0x13201A), Hex(0x07100B), 1.2);
    Well(c, 506, 181, 276, 42, 6, Hex(0x1A120A), Hex(0x0C0804), 1.0);
    GoldRim(cr, ListBoxShape, 1.6);
    list.Add("StavHry", c);

    // The mark of the side to move: a bright rim over its well.
    Canvas t(280, 60);
    auto rim = [](cairo_t* k) { RoundedRect(k, 2, 2, 276, 56, 6); };
    SoftShadow(t, rim, 0, 0, 4, Hex(0xF3DC8E, 0.9));
    cairo_new_path(t.cr);
    rim(t.cr);
    cairo_set_operator(t.cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(t.cr);
    cairo_set_operator(t.cr, CAIRO_OPERATOR_OVER);
    GoldRim(t.cr, rim, 2.4);
    list.Add("StavTah", t);

    // The piece that may capture on: a gold ring inside its square (52 x 52).
    Canvas r(52, 52);
    auto ring = [](cairo_t* k) { cairo_arc(k, 26, 26, 23, 0, 2 * M_PI); };
    SoftShadow(r, ring, 0, 0, 2.5, Hex(0xFFE9A0, 0.9));
    cairo_new_path(r.cr);
    ring(r.cr);
    cairo_set_operator(r.cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(r.cr);
    cairo_set_operator(r.cr, CAIRO_OPERATOR_OVER);
    cairo_new_path(r.cr);
    ring(r.cr);
    SetColour(r.cr, Hex(0xF3DC8E));
    cairo_set_line_width(r.cr, 3);
    cairo_stroke(r.cr);
    list.Add("DalsiSkok", r);
}

void AddListFrame(PictureList& list) {
    Canvas c(288, 174);
    cairo_translate(c.cr, -500, -55);
    ListBox(c);
    list.Add("Zapis", c);
}

void AddBoard(PictureList& list) {
    Canvas c(800, 600);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, 800, 600);
    FillTexture(cr, Texture::Walnut, 0, 0, 800, 600, 199);
    Vignette(cr, 0, 0, 800, 600, 0.6);
    BoardFrame(c);
    SidePanel(c);
    ChatPanel(c);
    list.Add("Sachovnice", c);
}

void AddChatCover(PictureList& list) {
    Canvas c(476, 96);
    cairo_t* cr = c.cr;
    auto body = [](cairo_t* k) { RoundedRect(k, 0.5, 0.5, 475, 95, 9); };
    cairo_new_path(cr);
    body(cr);
    FillTexture(cr, Texture::Walnut, 0, 0, 476, 96, 231);
    cairo_new_path(cr);
    body(cr);
    VerticalGradient(cr, 0, 96, Hex(0xFFFFFF, 0.08), Hex(0x000000, 0.3));
    cairo_fill(cr);
    InnerShadow(c, body, 5, Hex(0x000000, 0.5), 0, 1);
    GoldRim(cr, body, 2.2);
    UseFont(cr, Face::Garamond, 22);
    TextEmbossed(cr, 238 - TextWidth(cr, "Chat není k dispozici") / 2, MiddleBaseline(cr, 46),
                 "Chat není k dispozici", Hex(0xD8C08A), Hex(0x000000, 0.8), Hex(0xFFFFFF, 0.15));
    Flourish(cr, 238, 71, 90);
    list.Add("ChatKryt", c);
}

void AddTrayCover(PictureList& list, bool withButton) {
    // Covers the tray's felt (505..785, 236..586) with its cover handle; the uncover button is
    // at 634..659, 248..262 on the screen. Without the button ("VyhFigKrytBez", the screen of a
    // game without captures) the rail is empty and the plate dimmed.
    Canvas c(280, 350);
    cairo_t* cr = c.cr;
    auto body = [](cairo_t* k) { RoundedRect(k, 0.5, 0.5, 279, 349, 9); };
    // Walnut planks with the grain running down.
    cairo_surface_t* grain = MakeTexture(Texture::Walnut, 350, 280, 241);
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    cairo_translate(cr, 280, 0);
    cairo_rotate(cr, M_PI / 2);
    cairo_set_source_surface(cr, grain, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(grain);
    // Planks.
    for (double x : {70.0, 140.0, 210.0}) {
        cairo_move_to(cr, x, 34);
        cairo_line_to(cr, x, 345);
        SetColour(cr, Hex(0x000000, 0.35));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_move_to(cr, x + 1.2, 34);
        cairo_line_to(cr, x + 1.2, 345);
        SetColour(cr, Hex(0xFFFFFF, 0.06));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    body(cr);
    VerticalGradient(cr, 0, 350, Hex(0xFFFFFF, 0.1), Hex(0x000000, 0.3));
    cairo_fill(cr);
    InnerShadow(c, body, 6, Hex(0x000000, 0.5), 0, 1);
    GoldRim(cr, body, 2.4);
    // A top rail holding the button.
    auto rail = [](cairo_t* k) { RoundedRect(k, 8, 6, 264, 26, 6); };
    cairo_new_path(cr);
    rail(cr);
    SetColour(cr, Hex(0x000000, 0.3));
    cairo_fill(cr);
    InnerShadow(c, rail, 4, Hex(0x000000, 0.6), 0, 1);
    if (withButton) {
        TriangleButton(c, 129, 12, 25, 14, false);
        UseFont(cr, Face::Garamond, 14);
        SetColour(cr, WithAlpha(pal::kCream, 0.8));
        Text(cr, 162, 23, "ukázat");
    }
    // The brass plate with the label.
    auto plate = [](cairo_t* k) { RoundedRect(k, 40, 150, 200, 56, 8); };
    SoftShadow(c, plate, 0, 2, 4, Hex(0x000000, 0.6));
    cairo_new_path(cr);
    plate(cr);
    FillTexture(cr, Texture::Brass, 40, 150, 200, 56, 243);
    GoldRim(cr, plate, 1.6);
    UseFont(cr, Face::Garamond, 24);
    TextEmbossed(cr, 140 - TextWidth(cr, "Vyhozené figury") / 2, MiddleBaseline(cr, 178),
                 "Vyhozené figury", Hex(0x3A2408), Hex(0xFFF4C8, 0.6), Hex(0x000000, 0.0));
    if (!withButton) {
        cairo_new_path(cr);
        plate(cr);
        SetColour(cr, Hex(0x1A0E04, 0.55));
        cairo_fill(cr);
    }
    list.Add(withButton ? "VyhFigKryt" : "VyhFigKrytBez", c);
}

void AddPromotionChooser(PictureList& list) {
    // At 114, 217; the four pieces are drawn at 137, 197, 257, 317 (y 227).
    Canvas c(278, 92);
    cairo_t* cr = c.cr;
    auto body = [](cairo_t* k) { RoundedRect(k, 2, 1, 274, 88, 10); };
    SoftShadow(c, body, 0, 2, 3, Hex(0x000000, 0.8));
    WoodPanel(c, 2, 1, 274, 88, 10, 251);
    for (int q = 0; q < 4; ++q) {
        double x = 23 + 60 * q, y = 10;
        auto slot = [=](cairo_t* k) { RoundedRect(k, x - 2, y - 2, 56, 56, 6); };
        cairo_new_path(cr);
        slot(cr);
        FillTexture(cr, Texture::Felt, x - 2, y - 2, 56, 56, 253 + q);
        InnerShadow(c, slot, 6, Hex(0x000000, 0.7), 0, 2);
        cairo_new_path(cr);
        slot(cr);
        SetColour(cr, Hex(0xC9A145, 0.7));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    UseFont(cr, Face::Garamond, 16);
    SetColour(cr, pal::kCream);
    TextCentred(cr, 139, 81, "Vyberte novou figuru");
    list.Add("Vyber", c);
}

void AddDraughtsDraw(PictureList& list) {
    // "Remiza" at 152, 217: the draughts screen's draw notice.
    Canvas c(200, 70);
    cairo_t* cr = c.cr;
    auto body = [](cairo_t* k) { RoundedRect(k, 3, 3, 194, 64, 12); };
    SoftShadow(c, body, 0, 3, 5, Hex(0x000000, 0.75));
    cairo_new_path(cr);
    body(cr);
    FillTexture(cr, Texture::Brass, 0, 0, 200, 70, 261, true);
    SetColour(cr, Hex(0x5A3A1A, 0.55));
    cairo_fill(cr);
    InnerShadow(c, body, 8, Hex(0x000000, 0.5), 0, 2);
    GoldRim(cr, body, 2.4);
    UseFont(cr, Face::GaramondItalic, 44);
    double base = MiddleBaseline(cr, 36);
    SetColour(cr, Hex(0x000000, 0.6));
    TextCentred(cr, 101, base + 2, "remíza");
    SetColour(cr, Hex(0xFFFFFF));
    TextCentred(cr, 100, base, "remíza");
    list.Add("Remiza", c);
}

// The in-game menu at 169, 137. Item rows (screen): 153..175, 178..200, 203..225, 228..250
// and the return button 264..289; the game puts the markers beside the row under the pointer.
void AddEscMenu(PictureList& list) {
    Canvas c(154, 168);
    cairo_t* cr = c.cr;
    auto body = [](cairo_t* k) { RoundedRect(k, 2, 2, 150, 164, 12); };
    SoftShadow(c, body, 0, 3, 4, Hex(0x000000, 0.8));
    WoodPanel(c, 2, 2, 150, 164, 12, 271);
    const char* items[] = {"Uložit hru", "Vzdát hru", "Nastavení", "Editace"};
    UseFont(cr, Face::Garamond, 17.5);
    for (int n = 0; n < 4; ++n) {
        double cy = 16 + 25 * n + 11;
        double base = MiddleBaseline(cr, cy);
        SetColour(cr, Hex(0x000000, 0.7));
        TextCentred(cr, 77.1, base + 1.2, items[n]);
        SetColour(cr, pal::kCream);
        TextCentred(cr, 76.5, base, items[n]);
    }
    Flourish(cr, 77, 120, 50);
    // The return button.
    auto btn = [](cairo_t* k) { RoundedRect(k, 25, 127, 103, 26, 7); };
    cairo_new_path(cr);
    btn(cr);
    FillTexture(cr, Texture::Felt, 20, 120, 120, 40, 273);
    InnerShadow(c, btn, 5, Hex(0x000000, 0.6), 0, 1.5);
    GoldRim(cr, btn, 1.4);
    double base = MiddleBaseline(cr, 140);
    SetColour(cr, Hex(0x000000, 0.7));
    TextCentred(cr, 77.1, base + 1.2, "Zpět do hry");
    SetColour(cr, pal::kGoldLight);
    TextCentred(cr, 76.5, base, "Zpět do hry");
    list.Add("ESCMenu", c);
}

void AddMarker(PictureList& list) {
    Canvas c(9, 9);
    cairo_t* cr = c.cr;
    cairo_arc(cr, 4.5, 4.5, 3.9, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(3.3, 3.2, 0.3, 4.5, 4.5, 4.2);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.98, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.92, 0.76, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.38, 0.10);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, Hex(0x2A1806));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    list.Add("Kulicka", c);
}

// The move list's scroll arrows, 17 x 19 at 755, 95 (up) and 755, 202 (down). The game shows
// the picture named "...True" while the pointer is away and "...false" while it is over the
// arrow, so the "false" pictures are the lit ones.
void AddListArrows(PictureList& list) {
    for (bool up : {true, false}) {
        for (bool lit : {false, true}) {
            Canvas c(17, 19);
            cairo_t* cr = c.cr;
            RoundedRect(cr, 0.5, 0.5, 16, 18, 4);
            if (lit)
                VerticalGradient(cr, 0, 19, Hex(0x2B8A62), Hex(0x135238));
            else
                VerticalGradient(cr, 0, 19, Hex(0x5A3A22), Hex(0x2E1C0F));
            cairo_fill_preserve(cr);
            SetColour(cr, lit ? pal::kGoldLight : Hex(0xB08830));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            if (up) {
                cairo_move_to(cr, 8.5, 5);
                cairo_line_to(cr, 13.5, 13);
                cairo_line_to(cr, 3.5, 13);
            } else {
                cairo_move_to(cr, 3.5, 6);
                cairo_line_to(cr, 13.5, 6);
                cairo_line_to(cr, 8.5, 14);
            }
            cairo_close_path(cr);
            SetColour(cr, lit ? Hex(0xFFF6D8) : pal::kGold);
            cairo_fill(cr);
            std::string name = up ? "SipkaUp" : "SipkaDown";
            name += lit ? (up ? "false" : "False") : "True";
            list.Add(name, c);
        }
    }
}

// ----- The edit panel ---------------------------------------------------------------------

enum class EditIcon { Start, Back, Play, Pause, Forward, End, Move, Close };

void DrawEditIcon(cairo_t* cr, EditIcon icon, double cx, double cy) {
    cairo_new_path(cr);
    auto tri = [&](double x, double dir) {
        cairo_move_to(cr, x, cy - 6.5);
        cairo_line_to(cr, x + dir * 9, cy);
        cairo_line_to(cr, x, cy + 6.5);
        cairo_close_path(cr);
    };
    switch (icon) {
    case EditIcon::Start:
        cairo_rectangle(cr, cx - 7, cy - 6.5, 2.6, 13);
        tri(cx + 6, -1);
        break;
    case EditIcon::Back:
        tri(cx, -1);
        tri(cx + 9, -1);
        break;
    case EditIcon::Play:
        tri(cx - 4, 1);
        break;
    case EditIcon::Pause:
        cairo_rectangle(cr, cx - 5.5, cy - 6.5, 4, 13);
        cairo_rectangle(cr, cx + 1.5, cy - 6.5, 4, 13);
        break;
    case EditIcon::Forward:
        tri(cx - 9, 1);
        tri(cx, 1);
        break;
    case EditIcon::End:
        tri(cx - 6, 1);
        cairo_rectangle(cr, cx + 4.4, cy - 6.5, 2.6, 13);
        break;
    case EditIcon::Move:
        for (int k = 0; k < 4; ++k) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, k * M_PI / 2);
            cairo_move_to(cr, 0, -7.5);
            cairo_line_to(cr, 3, -4);
            cairo_line_to(cr, -3, -4);
            cairo_close_path(cr);
            cairo_rectangle(cr, -0.8, -4.5, 1.6, 4.5);
            cairo_restore(cr);
        }
        break;
    case EditIcon::Close:
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, M_PI / 4);
        cairo_rectangle(cr, -6, -1.3, 12, 2.6);
        cairo_rectangle(cr, -1.3, -6, 2.6, 12);
        cairo_restore(cr);
        break;
    }
}

// One button well of the panel, normal, lit or (a button that cannot act now) inactive,
// filling x, y, w, h.
enum class SlotState { Normal, Lit, Inactive };
void EditSlot(Canvas& c, double x, double y, double w, double h, EditIcon icon, SlotState state) {
    cairo_t* cr = c.cr;
    const bool lit = state == SlotState::Lit;
    auto slot = [=](cairo_t* k) { RoundedRect(k, x + 0.5, y + 0.5, w - 1, h - 1, 4); };
    cairo_new_path(cr);
    slot(cr);
    if (lit) {
        VerticalGradient(cr, y, y + h, Hex(0x2B8A62), Hex(0x135238));
        cairo_fill(cr);
        InnerShadow(c, slot, 4, Hex(0xFFE9A8, 0.6), 0, 0);
    } else {
        VerticalGradient(cr, y, y + h, Hex(0x0E1A14), Hex(0x08100C));
        cairo_fill(cr);
        InnerShadow(c, slot, 4, Hex(0x000000, 0.7), 0, 1);
    }
    cairo_new_path(cr);
    slot(cr);
    SetColour(cr, lit                            ? pal::kGoldLight
                  : state == SlotState::Inactive ? Hex(0x8A7A5A, 0.35)
                                                 : Hex(0xC9A145, 0.55));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    DrawEditIcon(cr, icon, x + w / 2, y + h / 2);
    SetColour(cr, lit ? Hex(0xFFF6D8) : state == SlotState::Inactive ? Hex(0x5E5646) : pal::kGold);
    cairo_fill(cr);
}

struct EditButton {
    const char* name;
    EditIcon icon;
    int x, y, w, h; // offset from the panel corner and size
};
// The lit pictures are drawn at these offsets while the pointer is over the button; the
// panel itself shows the same wells unlit.
constexpr EditButton kEditButtons[] = {
    {"Presun", EditIcon::Move, 252, 4, 19, 19},    {"ExitEdit", EditIcon::Close, 252, 26, 19, 19},
    {"StartEdit", EditIcon::Start, 10, 7, 24, 35}, {"Rew", EditIcon::Back, 48, 7, 31, 35},
    {"Play", EditIcon::Play, 99, 7, 18, 35},       {"Pause", EditIcon::Pause, 128, 7, 23, 35},
    {"FF", EditIcon::Forward, 171, 6, 31, 36},     {"EndEdit", EditIcon::End, 216, 6, 24, 36},
};

} // namespace

void AddEditPictures(PictureList& list) {
    Canvas panel(276, 50);
    cairo_t* cr = panel.cr;
    auto body = [](cairo_t* k) { RoundedRect(k, 1, 1, 274, 48, 9); };
    cairo_new_path(cr);
    body(cr);
    FillTexture(cr, Texture::Walnut, 0, 0, 276, 50, 281);
    cairo_new_path(cr);
    body(cr);
    VerticalGradient(cr, 0, 50, Hex(0xFFFFFF, 0.1), Hex(0x000000, 0.3));
    cairo_fill(cr);
    GoldRim(cr, body, 2);
    for (const EditButton& b : kEditButtons)
        EditSlot(panel, b.x, b.y, b.w, b.h, b.icon, SlotState::Normal);
    list.Add("Edit", panel);
    for (const EditButton& b : kEditButtons) {
        Canvas c(b.w, b.h);
        EditSlot(c, 0, 0, b.w, b.h, b.icon, SlotState::Lit);
        list.Add(b.name, c);
    }
}

void AddEditInactivePictures(PictureList& list) {
    // Drawn over the panel, at the lit pictures' offsets, while the log offers no step that
    // way: the back buttons at the start of the log, the forward ones at its end.
    for (const EditButton& b : kEditButtons) {
        std::string name = b.name;
        if (name != "StartEdit" && name != "Rew" && name != "FF" && name != "EndEdit") continue;
        Canvas c(b.w, b.h);
        EditSlot(c, 0, 0, b.w, b.h, b.icon, SlotState::Inactive);
        list.Add(name + "Neaktivni", c);
    }
}

PictureList BuildSachovnice() {
    // Positions: 0 "Sachovnice" is the background of the three game screens (looked up by
    // position); the rest by name.
    //   0 Sachovnice 800x600   1 ChatKryt 476x96 (at 14,494)   2 VyhFigKryt 280x350 (505,236)
    //   3 Vyber 278x92 (114,217)   4 Remiza 200x70 (152,217)   5 ESCMenu 154x168 (169,137)
    //   6 Kulicka 9x9   7..10 SipkaUpTrue, SipkaUpfalse, SipkaDownTrue, SipkaDownFalse 17x19
    //   11 Zapis 288x174 (500,55): the chess clocks and move list, which the chess screen
    //      draws over the name plate of the background
    //   12 VyhFigKrytBez 280x350: the tray cover of wolf and sheep, without its button
    //   13 StavHry 288x174 (500,55): the pane of the draughts and wolf-and-sheep screens
    //   14 StavTah 280x60: the mark of the side to move  15 DalsiSkok 52x52: a capture may go on
    PictureList list;
    AddBoard(list);
    AddChatCover(list);
    AddTrayCover(list, true);
    AddPromotionChooser(list);
    AddDraughtsDraw(list);
    AddEscMenu(list);
    AddMarker(list);
    AddListArrows(list);
    AddListFrame(list);
    AddTrayCover(list, false);
    AddStatusPane(list);
    return list;
}
