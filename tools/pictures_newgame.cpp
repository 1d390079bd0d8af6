// The new-game archive: the game type and the choice of game, the players' names, and the
// network screens (session list, names and passwords, lobby).
#include <cmath>
#include <functional>
#include <string>

#include "pictures.h"

using namespace draw;

namespace {

// Draws the label of a button in the coordinates of its full (false) picture.
using LabelFn = std::function<void(cairo_t*, bool lit)>;

// A pair of pictures: the framed button (w x h) and its lit inside (inset on every side).
void AddPlankPair(PictureList& list, const std::string& false_name, const std::string& true_name,
                  int w, int h, int inset, unsigned seed, const LabelFn& label,
                  PictureList* true_list = nullptr) {
    Canvas f(w, h);
    DrawPlankButton(f, w, h, inset, ButtonState::Normal, seed);
    label(f.cr, false);
    list.Add(false_name, f);
    Canvas t(w - 2 * inset, h - 2 * inset);
    DrawPlankButton(t, w, h, inset, ButtonState::Lit, seed);
    cairo_translate(t.cr, -inset, -inset);
    label(t.cr, true);
    (true_list ? *true_list : list).Add(true_name, t);
}

// Lettering of the buttons: cream, or warm white when lit; a dark shadow under it.
void ButtonText(cairo_t* cr, double x, double base, const std::string& text, double px, bool lit,
                bool centred = false) {
    UseFont(cr, Face::Garamond, px);
    if (centred) x -= TextWidth(cr, text) / 2;
    SetColour(cr, Hex(0x000000, 0.75));
    Text(cr, x + 0.7, base + 1.4, text);
    SetColour(cr, lit ? Hex(0xFFF6D6) : pal::kCream);
    Text(cr, x, base, text);
}

void ButtonSubText(cairo_t* cr, double x, double base, const std::string& text, bool lit) {
    UseFont(cr, Face::Garamond, 15);
    SetColour(cr, Hex(0x000000, 0.7));
    Text(cr, x + 0.5, base + 1, text);
    SetColour(cr, lit ? Hex(0xF3DC8E) : Hex(0xC9B07A));
    Text(cr, x, base, text);
}

// A monitor glyph in gold (for one and two computers).
void Monitor(cairo_t* cr, double x, double y, double s, bool lit) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    RoundedRect(cr, 0, 0, 30, 21, 2.5);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, 3.5, 3.5, 23, 14);
    cairo_move_to(cr, 12, 21);
    cairo_line_to(cr, 18, 21);
    cairo_line_to(cr, 20, 26);
    cairo_line_to(cr, 10, 26);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColour(cr, Hex(0x000000, 0.6));
    cairo_save(cr);
    cairo_translate(cr, 0.8, 1.5);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    VerticalGradient(cr, y, y + 26 * s, lit ? Hex(0xFFF8DC) : Hex(0xF3DC8E),
                     lit ? Hex(0xF0C860) : Hex(0xB8902E));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void AddGameChoice(PictureList& list) {
    // Items 0..2: chess, draughts, wolf and sheep (150 x 70 at 343,161  163,388  577,312);
    // items 3..5: their lit insides (136 x 56, drawn 7 pixels in).
    // The three labels are set at one size; "Vlk a ovce" takes two lines beside its icon.
    struct Game {
        const char* name;
        const char* label;
        const char* second_line;
        std::function<void(cairo_t*)> icon;
    };
    const Game games[] = {
        {"Sachy", "Šachy", nullptr,
         [](cairo_t* cr) { DrawPiece(cr, 6, true, 12, 10, 50, PieceStyle::Staunton); }},
        {"Dama", "Dáma", nullptr,
         [](cairo_t* cr) { DrawPiece(cr, 5, true, 11, 11, 50, PieceStyle::Disc); }},
        {"Ovce", "Vlk", "a ovce",
         [](cairo_t* cr) {
             // The wolf behind the sheep, both well inside the frame.
             DrawWolf(cr, 11, 11, 36);
             DrawSheep(cr, 28, 24, 32);
         }},
    };
    constexpr double kLabelPx = 27;
    PictureList lit;
    for (int i = 0; i < 3; ++i) {
        const Game& g = games[i];
        AddPlankPair(
            list, std::string(g.name) + "False", std::string(g.name) + "True", 150, 70, 7, 401 + i,
            [&](cairo_t* cr, bool is_lit) {
                cairo_save(cr);
                RoundedRect(cr, 7, 7, 136, 56, 6);
                cairo_clip(cr);
                g.icon(cr);
                cairo_restore(cr);
                double left = i == 2 ? 68 : 64;
                UseFont(cr, Face::Garamond, kLabelPx);
                if (g.second_line) {
                    ButtonText(cr, left, 33, g.label, kLabelPx, is_lit);
                    ButtonText(cr, left, 55, g.second_line, kLabelPx, is_lit);
                } else {
                    ButtonText(cr, left, MiddleBaseline(cr, 36), g.label, kLabelPx, is_lit);
                }
            },
            &lit);
    }
    for (const Picture& p : lit.All()) {
        Canvas c(p.w, p.h);
        cairo_set_source_surface(c.cr, p.surface, 0, 0);
        cairo_paint(c.cr);
        list.Add(p.name, c);
    }
}

void AddGameType(PictureList& list) {
    // 450 x 70 at 175,214 and 175,304; the lit insides 436 x 56 at 182,221 and 182,311.
    AddPlankPair(list, "1compfalse", "1comptrue", 450, 70, 7, 411, [](cairo_t* cr, bool lit) {
        Monitor(cr, 30, 20, 1.2, lit);
        ButtonText(cr, 90, 38, "Jeden počítač", 29, lit);
        ButtonSubText(cr, 92, 56, "oba hráči se střídají u jedné obrazovky", lit);
    });
    AddPlankPair(list, "2compfalse", "2comptrue", 450, 70, 7, 413, [](cairo_t* cr, bool lit) {
        Monitor(cr, 18, 17, 0.95, lit);
        Monitor(cr, 44, 27, 0.95, lit);
        ButtonText(cr, 90, 38, "Dva počítače", 29, lit);
        ButtonSubText(cr, 92, 56, "hra po místní síti, i s přihlížejícími", lit);
    });
}

void AddVersusComputer(PictureList& list) {
    // 450 x 70 at 175,394, the lit inside 436 x 56 at 182,401: the third way to play.
    AddPlankPair(list, "3compfalse", "3comptrue", 450, 70, 7, 415, [](cairo_t* cr, bool lit) {
        Monitor(cr, 16, 20, 1.0, lit);
        DrawPiece(cr, 1, true, 46, 22, 30, PieceStyle::Staunton);
        ButtonText(cr, 90, 38, "Proti počítači", 29, lit);
        ButtonSubText(cr, 92, 56, "hrajte sami proti počítači", lit);
    });
}

void AddComputerChoice(PictureList& list) {
    // The names screen against the computer: the player's side and the computer's strength,
    // buttons of 120 x 36 whose lit inside (112 x 28, drawn 4 pixels in) marks the choice.
    const struct {
        const char* name;
        const char* label;
    } buttons[] = {{"PcBile", "bílé"},  {"PcCerne", "černé"},      {"PcOvce", "ovce"},
                   {"PcVlci", "vlci"},  {"PcSila1", "začátečník"}, {"PcSila2", "hráč"},
                   {"PcSila3", "mistr"}};
    unsigned seed = 471;
    for (const auto& b : buttons) {
        std::string label = b.label;
        AddPlankPair(list, std::string(b.name) + "False", std::string(b.name) + "True", 120, 36, 4,
                     seed++, [label](cairo_t* cr, bool lit) {
                         UseFont(cr, Face::Garamond, 20);
                         ButtonText(cr, 60, MiddleBaseline(cr, 18), label, 20, lit, true);
                     });
    }
}

void AddNamePlates(PictureList& list) {
    // Hrac1 at 157,251 and Hrac2 at 403,341: plates of 250 x 40 (the hit boxes) on which the
    // game writes the names in black "Arial" 22, with a caption under each.
    // The wolf-and-sheep pair says who plays which: the first player the sheep, the second the
    // wolves.
    enum class Icon { WhitePawn, BlackPawn, Sheep, Wolf };
    const struct {
        const char* name;
        const char* caption;
        bool white;
        Icon icon;
    } plates[] = {{"Hrac1", "bílé figury", true, Icon::WhitePawn},
                  {"Hrac2", "černé figury", false, Icon::BlackPawn},
                  {"Hrac1Ovce", "hraje za ovečku", true, Icon::Sheep},
                  {"Hrac2Vlci", "hraje za vlky", false, Icon::Wolf}};
    for (const auto& p : plates) {
        Canvas c(250, 60);
        cairo_t* cr = c.cr;
        auto body = [](cairo_t* k) { RoundedRect(k, 1.5, 1.5, 247, 37, 8); };
        SoftShadow(c, body, 0, 2, 4, Hex(0x000000, 0.7));
        cairo_new_path(cr);
        body(cr);
        FillTexture(cr, Texture::Parchment, 0, 0, 250, 40, p.white ? 421 : 423, true);
        VerticalGradient(cr, 0, 40, Hex(0xFFFFFF, 0.25), Hex(0x000000, 0.05));
        cairo_fill(cr);
        InnerShadow(c, body, 5, Hex(0x3A2408, 0.45), 0, 1.5);
        GoldRim(cr, body, 2.2);
        // A small piece of the player's side in the caption line.
        if (p.icon == Icon::Sheep)
            DrawSheep(cr, 2, 40, 20);
        else if (p.icon == Icon::Wolf)
            DrawWolf(cr, 2, 40, 20);
        else
            DrawPiece(cr, 1, p.white, 2, 40, 20, PieceStyle::Staunton);
        UseFont(cr, Face::Garamond, 15);
        SetColour(cr, Hex(0x000000, 0.7));
        Text(cr, 22.5, 56, p.caption);
        SetColour(cr, pal::kCream);
        Text(cr, 22, 55, p.caption);
        list.Add(p.name, c);
    }
    Canvas vs(40, 32);
    cairo_t* cr = vs.cr;
    auto disc = [](cairo_t* k) { cairo_arc(k, 20, 16, 14, 0, 2 * M_PI); };
    SoftShadow(vs, disc, 0, 1.5, 3, Hex(0x000000, 0.7));
    cairo_new_path(cr);
    disc(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 12, 1, 20, 16, 15);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.47, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.03, 0.15, 0.10);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    GoldRim(cr, disc, 2);
    UseFont(cr, Face::Garamond, 19);
    double base = MiddleBaseline(cr, 15.5);
    SetColour(cr, pal::kGoldLight);
    TextCentred(cr, 19.5, base, "vs");
    list.Add("VS", vs);
}

void AddSessionButtons(PictureList& list) {
    // 150 x 50 at 229,164 / 229,223 / 229,464; the lit picture covers the whole button.
    const struct {
        const char* name;
        const char* label;
    } buttons[] = {
        {"Vytvorit", "Vytvořit hru"}, {"Pripojit", "Připojit se"}, {"Obnovit", "Obnovit seznam"}};
    unsigned seed = 431;
    for (const auto& b : buttons) {
        for (bool lit : {false, true}) {
            Canvas c(150, 50);
            DrawPlankButton(c, 150, 50, 6, ButtonState::Normal, seed);
            if (lit) {
                cairo_save(c.cr);
                cairo_translate(c.cr, 6, 6);
                DrawPlankButton(c, 150, 50, 6, ButtonState::Lit, seed);
                cairo_restore(c.cr);
            }
            UseFont(c.cr, Face::Garamond, 21);
            ButtonText(c.cr, 75, MiddleBaseline(c.cr, 25), b.label, 21, lit, true);
            list.Add(std::string(b.name) + (lit ? "True" : "False"), c);
        }
        // The button while it cannot act (no game chosen to join, no room for another game).
        Canvas n(150, 50);
        DrawPlankButton(n, 150, 50, 6, ButtonState::Normal, seed);
        UseFont(n.cr, Face::Garamond, 21);
        ButtonText(n.cr, 75, MiddleBaseline(n.cr, 25), b.label, 21, false, true);
        Fade(n, 0.25, 0.45);
        list.Add(std::string(b.name) + "Neaktivni", n);
        ++seed;
    }
}

// A light field on which the game writes in black "Arial" 22.
void Field(Canvas& c, double x, double y, double w, double h, unsigned seed) {
    cairo_t* cr = c.cr;
    auto body = [=](cairo_t* k) { RoundedRect(k, x + 1, y + 1, w - 2, h - 2, 6); };
    cairo_new_path(cr);
    body(cr);
    FillTexture(cr, Texture::Parchment, x, y, static_cast<int>(w), static_cast<int>(h), seed);
    InnerShadow(c, body, 5, Hex(0x3A2408, 0.5), 0, 1.5);
    GoldRim(cr, body, 1.8);
}

void LabelRight(cairo_t* cr, double x, double y, const std::string& text) {
    UseFont(cr, Face::Garamond, 20);
    double base = MiddleBaseline(cr, y);
    SetColour(cr, Hex(0x000000, 0.7));
    Text(cr, x + 0.7, base + 1.3, text);
    SetColour(cr, pal::kCream);
    Text(cr, x, base, text);
}

void AddPasswordDialogs(PictureList& list) {
    // HesloDialog at 250,272: the joiner's password, typed at 352..539, y 282.
    // 2hesla at 250,272: the creator's password and its repetition at y 282 and y 326.
    for (int rows : {1, 2}) {
        int h = rows == 1 ? 56 : 100;
        Canvas c(300, h);
        auto body = [=](cairo_t* k) { RoundedRect(k, 2, 1, 296, h - 3, 10); };
        SoftShadow(c, body, 0, 2, 3, Hex(0x000000, 0.8));
        WoodPanel(c, 2, 1, 296, h - 3, 10, 441 + rows);
        const char* labels[2] = {"Heslo:", "Znovu:"};
        for (int r = 0; r < rows; ++r) {
            double y = 6 + 44 * r;
            Field(c, 100, y, 193, 42, 445 + r);
            UseFont(c.cr, Face::Garamond, 22);
            double base = MiddleBaseline(c.cr, y + 21);
            SetColour(c.cr, Hex(0x000000, 0.7));
            Text(c.cr, 15.7, base + 1.3, labels[r]);
            SetColour(c.cr, pal::kCream);
            Text(c.cr, 15, base, labels[r]);
        }
        list.Add(rows == 1 ? "HesloDialog" : "2hesla", c);
    }
}

void AddNameScreen(PictureList& list) {
    // Group at 276,224 (the game's title, field 250 x 40) and SitoveJmeno at 276,275 (the
    // player's name), each with its caption to the right; Hesla at 276,328: the password and
    // the onlookers' boxes at 276,328 and 276,356.
    const struct {
        const char* name;
        const char* caption;
        unsigned seed;
    } fields[] = {{"Group", "název hry", 451}, {"SitoveJmeno", "vaše jméno", 453}};
    for (const auto& f : fields) {
        Canvas c(390, 40);
        Field(c, 0, 0, 250, 40, f.seed);
        LabelRight(c.cr, 262, 20, f.caption);
        list.Add(f.name, c);
    }
    Canvas c(250, 52);
    DrawOptionRow(c.cr, 0, 0, "chránit hru heslem", false);
    DrawOptionRow(c.cr, 0, 28, "povolit přihlížející", false);
    list.Add("Hesla", c);
}

// An option group of the lobby: a heading and three rows 28 pixels apart.
// A row numbered `faded` (0..2, -1 none) is drawn faded: an option that does nothing.
void AddOptionGroup(PictureList& list, const std::string& name, int w, double first_row,
                    const std::string& heading, const char* const labels[3], bool radio,
                    int faded = -1) {
    Canvas c(w, static_cast<int>(first_row + 2 * 28 + 26));
    DrawHeading(c.cr, 1, first_row - 22, w - 4, heading);
    for (int i = 0; i < 3; ++i) {
        if (i == faded) {
            Canvas row(c.w, c.h);
            DrawOptionRow(row.cr, 1, first_row + 28 * i, labels[i], radio);
            Fade(row, 0.2, 0.4);
            cairo_set_source_surface(c.cr, row.surface, 0, 0);
            cairo_paint(c.cr);
        } else {
            DrawOptionRow(c.cr, 1, first_row + 28 * i, labels[i], radio);
        }
    }
    list.Add(name, c);
}

void AddLobby(PictureList& list) {
    // SNHra at 84,130: the game (marks at 85,151 / 85,179 / 85,207).
    const char* games[] = {"Šachy", "Dáma", "Vlk a ovce"};
    AddOptionGroup(list, "SNHra", 330, 21, "Hra", games, true);
    // SNChat at 84,270: the chat options (85,291 / 85,319 / 85,347).
    const char* chat[] = {"Chat povolen", "Ohlašovat tahy", "Přihlížející smí psát"};
    AddOptionGroup(list, "SNChat", 330, 21, "Chat", chat, false);
    // SNOstatni at 433,126: other options (434,151 / 434,179 / 434,207).
    // The second option is kept and sent but acts nowhere: it is shown unused.
    const char* other[] = {"Pauza povolena", "nevyužito", "Dáma ve dvou řadách"};
    AddOptionGroup(list, "SNOstatni", 330, 25, "Ostatní", other, false, 1);
    // SNSeznam at 434,359: the players, written from 440,386 every 14 pixels.
    {
        Canvas c(275, 176);
        DrawListPanel(c, 0, 0, 275, 176, 461);
        cairo_t* cr = c.cr;
        auto head = [](cairo_t* k) { RoundedRect(k, 7, 6, 261, 18, 5); };
        cairo_new_path(cr);
        head(cr);
        SetColour(cr, Hex(0x2A1A0C, 0.85));
        cairo_fill(cr);
        UseFont(cr, Face::Garamond, 17);
        SetColour(cr, pal::kGoldLight);
        Text(cr, 14, MiddleBaseline(cr, 15), "Hráči a přihlížející");
        list.Add("SNSeznam", c);
    }
    // SNOknoChat at 85,413: the lobby chat, lines in black from 95,412, the typing line at
    // 97..405, y 507, the arrows at 388,426 and 388,484.
    {
        Canvas c(328, 120);
        InsetPanel(c, 0, 0, 328, 120, 10, Texture::Parchment, 463);
        cairo_t* cr = c.cr;
        cairo_move_to(cr, 8, 89.5);
        cairo_line_to(cr, 320, 89.5);
        SetColour(cr, Hex(0x6A4A20, 0.6));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_rectangle(cr, 8, 90, 312, 22);
        SetColour(cr, Hex(0xFFFFFF, 0.25));
        cairo_fill(cr);
        list.Add("SNOknoChat", c);
    }
}

} // namespace

PictureList BuildNovaHra() {
    // Positions: items 0..5 are the choice of game (0..2 the buttons, 3..5 their lit
    // insides); the rest are looked up by name.
    //   0 SachyFalse, 1 DamaFalse, 2 OvceFalse 150x70   3 SachyTrue, 4 DamaTrue, 5 OvceTrue 136x56
    //   6 1compfalse 450x70  7 1comptrue 436x56  8 2compfalse  9 2comptrue
    //   Hrac1, Hrac2, Hrac1Ovce, Hrac2Vlci 250x60 (plate 250x40 + caption)  VS 40x32
    //   VytvoritFalse/True/Neaktivni, PripojitFalse/True/Neaktivni, ObnovitFalse/True/Neaktivni
    //   150x50
    //   HesloDialog 300x56  2hesla 300x100  Group 390x40  SitoveJmeno 390x40
    //   Hesla 250x52  SNHra 330x103  SNChat 330x103  SNOstatni 330x107
    //   SNSeznam 275x176  SNOknoChat 328x120
    PictureList list;
    AddGameChoice(list);
    AddGameType(list);
    AddNamePlates(list);
    AddSessionButtons(list);
    AddPasswordDialogs(list);
    AddNameScreen(list);
    AddLobby(list);
    AddVersusComputer(list);
    AddComputerChoice(list);
    return list;
}
