// The saved-games archive and the settings screen's pictures (in StaleObrazky).
#include <cmath>
#include <string>

#include "pictures.h"

using namespace draw;

namespace {

void ButtonLabel(cairo_t* cr, double cx, double cy, const std::string& text, bool lit) {
    UseFont(cr, Face::Garamond, 23);
    double base = MiddleBaseline(cr, cy);
    SetColour(cr, Hex(0x000000, 0.75));
    TextCentred(cr, cx + 0.7, base + 1.4, text);
    SetColour(cr, lit ? Hex(0xFFF6D6) : pal::kCream);
    TextCentred(cr, cx, base, text);
}

// A small glyph beside a button's label: an arrow into a tray (load), out of it (save), or a
// cross (delete).
void StoreGlyph(cairo_t* cr, int kind, double x, double y, bool lit) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (kind == 2) {
        cairo_rotate(cr, M_PI / 4);
        cairo_rectangle(cr, -8, -1.8, 16, 3.6);
        cairo_rectangle(cr, -1.8, -8, 3.6, 16);
    } else {
        // Tray.
        cairo_move_to(cr, -9, 2);
        cairo_line_to(cr, -9, 8);
        cairo_line_to(cr, 9, 8);
        cairo_line_to(cr, 9, 2);
        cairo_line_to(cr, 6.5, 2);
        cairo_line_to(cr, 6.5, 5.5);
        cairo_line_to(cr, -6.5, 5.5);
        cairo_line_to(cr, -6.5, 2);
        cairo_close_path(cr);
        // Arrow: down into the tray (load) or up out of it (save).
        double d = kind == 0 ? 1 : -1;
        double tip = kind == 0 ? 3 : -9, tail = kind == 0 ? -9 : 3;
        cairo_move_to(cr, -1.6, tail);
        cairo_line_to(cr, 1.6, tail);
        cairo_line_to(cr, 1.6, tip - d * 5);
        cairo_line_to(cr, 5, tip - d * 5);
        cairo_line_to(cr, 0, tip);
        cairo_line_to(cr, -5, tip - d * 5);
        cairo_line_to(cr, -1.6, tip - d * 5);
        cairo_close_path(cr);
    }
    cairo_restore(cr);
    VerticalGradient(cr, y - 9, y + 9, lit ? Hex(0xFFF8DC) : Hex(0xF3DC8E),
                     lit ? Hex(0xF0C860) : Hex(0xB8902E));
    cairo_fill(cr);
}

void AddStoreButtons(PictureList& list) {
    // 150 x 50 at 186,164 (load), 186,219 (save), 186,464 (delete); the lit insides
    // 136 x 36 at 193,171 / 193,226 / 193,471.
    const struct {
        const char* name;
        const char* label;
    } buttons[] = {{"Load", "Nahrát"}, {"Save", "Uložit"}, {"Del", "Smazat"}};
    for (int i = 0; i < 3; ++i) {
        const auto& b = buttons[i];
        auto label = [&](cairo_t* cr, bool lit) {
            StoreGlyph(cr, i, 34, 25, lit);
            ButtonLabel(cr, 86, 25, b.label, lit);
        };
        Canvas f(150, 50);
        DrawPlankButton(f, 150, 50, 7, ButtonState::Normal, 501 + i);
        label(f.cr, false);
        list.Add(std::string(b.name) + "False", f);
        Canvas t(136, 36);
        DrawPlankButton(t, 150, 50, 7, ButtonState::Lit, 501 + i);
        cairo_translate(t.cr, -7, -7);
        label(t.cr, true);
        list.Add(std::string(b.name) + "True", t);
        // The button while it has nothing to act on.
        Canvas n(150, 50);
        DrawPlankButton(n, 150, 50, 7, ButtonState::Normal, 501 + i);
        label(n.cr, false);
        Fade(n, 0.25, 0.45);
        list.Add(std::string(b.name) + "Neaktivni", n);
    }
}

void AddKindStrip(PictureList& list) {
    // Lista at 389,518: the kind of the hovered saved game is marked with "O" at 389, 471 or
    // 552 (same y).
    Canvas c(285, 24);
    const char* kinds[] = {"Šachy", "Dáma", "Vlk a ovce"};
    const double xs[] = {0, 82, 163};
    for (int i = 0; i < 3; ++i) {
        RadioRing(c.cr, xs[i], 0);
        UseFont(c.cr, Face::Garamond, 18);
        double base = MiddleBaseline(c.cr, 12);
        SetColour(c.cr, Hex(0x000000, 0.6));
        Text(c.cr, xs[i] + 27.6, base + 1.2, kinds[i]);
        SetColour(c.cr, pal::kCream);
        Text(c.cr, xs[i] + 27, base, kinds[i]);
    }
    list.Add("Lista", c);
}

void AddOverwriteDialog(PictureList& list) {
    Canvas c(300, 110);
    DrawQuestionDialog(c, "Přepsat uloženou hru?");
    list.Add("Dialog", c);
}

} // namespace

PictureList BuildLoadSave() {
    // Looked up by name only.
    //   LoadFalse 150x50, LoadTrue 136x36, LoadNeaktivni 150x50 (nothing to load), the same
    //   for Save and Del; Lista 285x24; Dialog 300x110
    PictureList list;
    AddStoreButtons(list);
    AddKindStrip(list);
    AddOverwriteDialog(list);
    return list;
}

// ----- The settings screen -------------------------------------------------------------------

void AddSettingsPictures(PictureList& list) {
    {
        Canvas c(800, 600);
        DrawMenuBackground(c, "Nastavení", "", false);
        list.Add("Podklad", c);
    }
    // NastFig at 66,166: whose pieces to show; marks "o" at 66,188 / 66,216 / 66,244.
    {
        Canvas c(104, 104);
        DrawHeading(c.cr, 0, 0, 100, "Figury");
        const char* games[] = {"Šachy", "Dáma", "Vlk a ovce"};
        for (int i = 0; i < 3; ++i)
            DrawOptionRow(c.cr, 0, 22 + 28 * i, games[i], true, pal::kCream, 16.5);
        list.Add("NastFig", c);
    }
    // NastTab at 171,164: the list of piece sets, written from 178,170 one row of "Arial" 11
    // below the other; room for eight sets.
    {
        Canvas c(200, 156);
        DrawListPanel(c, 0, 0, 200, 156, 521);
        list.Add("NastTab", c);
    }
    // NastNahled at 66,439: the preview switch (box at 66,439) and the tray under the twelve
    // pieces drawn at 102 + 50i, 509.
    {
        Canvas c(666, 130);
        DrawOptionRow(c.cr, 0, 0, "Náhled figur", false);
        auto tray = [](cairo_t* k) { RoundedRect(k, 26, 62, 632, 66, 9); };
        cairo_new_path(c.cr);
        tray(c.cr);
        FillTexture(c.cr, Texture::Felt, 20, 55, 650, 75, 523);
        InnerShadow(c, tray, 10, Hex(0x000000, 0.8), 0, 3);
        GoldRim(c.cr, tray, 2);
        list.Add("NastNahled", c);
    }
    // NastZvuk at 402,163: music (box at 402,187) and sounds (402,215).
    {
        Canvas c(136, 80);
        DrawHeading(c.cr, 0, 0, 132, "Zvuk");
        DrawOptionRow(c.cr, 0, 24, "Hudba", false);
        DrawOptionRow(c.cr, 0, 52, "Zvuky", false);
        list.Add("NastZvuk", c);
    }
    // NastOstatni at 402,262: clocks, move list, check notice, two rows of draughts (boxes at
    // 402,287 / 315 / 343 / 371).
    {
        Canvas c(250, 136);
        DrawHeading(c.cr, 0, 0, 240, "Šachovnice");
        const char* rows[] = {"Hodiny", "Zápis tahů", "Hlášení šachu", "Dáma ve dvou řadách"};
        for (int i = 0; i < 4; ++i) DrawOptionRow(c.cr, 0, 25 + 28 * i, rows[i], false);
        list.Add("NastOstatni", c);
    }
    // NastChat at 541,167: announcements (box at 542,187) and the five chat colours, marked
    // with "o" at 542 + 43i, 215 (click boxes 543 + 44i .. 565 + 44i).
    {
        Canvas c(236, 78);
        cairo_t* cr = c.cr;
        DrawHeading(cr, 1, -2, 230, "Chat");
        DrawOptionRow(cr, 1, 20, "Ohlašovat tahy", false);
        const std::uint32_t colours[] = {0xD01418, 0x48B800, 0x00A4E0, 0xFFC800, 0xE000F0};
        for (int i = 0; i < 5; ++i) {
            double x = 1 + 43.5 * i;
            RoundedRect(cr, x + 1.5, 49.5, 21, 21, 4);
            SetColour(cr, Hex(colours[i]));
            cairo_fill_preserve(cr);
            SetColour(cr, Hex(0x1A0E04));
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
            RoundedRect(cr, x + 3, 51, 18, 8, 3);
            SetColour(cr, Hex(0xFFFFFF, 0.25));
            cairo_fill(cr);
        }
        list.Add("NastChat", c);
    }
}
