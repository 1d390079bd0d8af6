// kvgen --preview: every picture as a PNG, and mock-ups of the screens as the game composes
// them (pictures at their places, the game's own texts in the game's fonts).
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
    int rows = static_cast<int>(sets.size()) + 1;
    Canvas c(12 * 52 + 20, rows * 2 * 52 + 20);
    SetColour(c.cr, Hex(0x303030));
    cairo_paint(c.cr);
    for (int r = 0; r < rows; ++r) {
        for (int line = 0; line < 2; ++line) {
            for (int i = 0; i < 12; ++i) {
                double x = 10 + 52 * i, y = 10 + (2 * r + line) * 52;
                cairo_rectangle(c.cr, x, y, 52, 52);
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
    cairo_pattern_set_filter(cairo_get_source(big.cr), CAIRO_FILTER_NEAREST);
    cairo_paint(big.cr);
    WritePng(big.surface, path.substr(0, path.size() - 4) + "_x3.png");
}

// A mock of the game's back surface: pictures by name or position, and text drawn as the game
// draws it (top-left corner at x, y; sizes in points at 96 dpi).
class Screen {
  public:
    explicit Screen(const Library& lib) : lib_(lib), c_(800, 600) {
        cairo_set_source_rgb(c_.cr, 0, 0, 0);
        cairo_paint(c_.cr);
    }
    void Pic(const PictureList& l, const std::string& name, double x, double y, int pattern = 0) {
        Put(l.Find(name), x, y, pattern);
    }
    void At(const PictureList& l, int index, double x, double y, int pattern = 0) {
        Put(l.All().at(index), x, y, pattern);
    }
    // face: 0 "Arial", 1 "Arial Tučné", 2 "Garamond kurzíva", 3 "Arial Narrow"; colour
    // 0xRRGGBB.
    void Font(int face, double pt, std::uint32_t rgb) {
        UseFont(c_.cr,
                face == 3   ? Face::SansNarrow
                : face == 2 ? Face::GaramondItalic
                : face == 1 ? Face::SansBold
                            : Face::Sans,
                pt * 96.0 / 72.0);
        SetColour(c_.cr, Hex(rgb));
    }
    double W(const std::string& t) { return TextWidth(c_.cr, t); }
    double H() {
        cairo_font_extents_t fe;
        cairo_font_extents(c_.cr, &fe);
        return fe.height;
    }
    void Out(double x, double y, const std::string& t) {
        cairo_font_extents_t fe;
        cairo_font_extents(c_.cr, &fe);
        draw::Text(c_.cr, x, y + fe.ascent, t);
    }
    // Centred on cx, cy as the game centres its notices.
    void Centre(double cx, double cy, const std::string& t) {
        Out(cx - static_cast<int>(W(t)) / 2, cy - static_cast<int>(H()) / 2, t);
    }
    void Rect(double x1, double y1, double x2, double y2, std::uint32_t rgb) {
        cairo_rectangle(c_.cr, x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
        SetColour(c_.cr, Hex(rgb));
        cairo_set_line_width(c_.cr, 1);
        cairo_stroke(c_.cr);
    }
    void Pointer(double x, double y) { Pic(lib_.stale, "Kurzor", x, y); }
    void Save(const std::string& path) { WritePng(c_.surface, path); }
    const Library& lib() const { return lib_; }

  private:
    void Put(const Picture& p, double x, double y, int pattern) {
        cairo_save(c_.cr);
        cairo_rectangle(c_.cr, x, y, p.w, p.h);
        cairo_clip(c_.cr);
        cairo_set_source_surface(c_.cr, p.surface, x, y - p.h * pattern);
        cairo_paint(c_.cr);
        cairo_restore(c_.cr);
    }
    const Library& lib_;
    Canvas c_;
};

const double kMenuPos[6][2] = {{226, 118}, {103, 265}, {164, 387},
                               {296, 477}, {462, 408}, {595, 330}};

void MainMenu(Screen& s, int hovered, bool dialog) {
    const Library& l = s.lib();
    s.At(l.stale, 0, 0, 0);
    for (int k = 0; k < 6; ++k) {
        s.At(l.menu, k, kMenuPos[k][0], kMenuPos[k][1]);
        if (k + 1 != hovered || dialog)
            s.Pic(l.menu, "ZamerovacFalse", kMenuPos[k][0], kMenuPos[k][1]);
    }
    if (hovered > 0 && !dialog) s.At(l.menu, 6, kMenuPos[hovered - 1][0], kMenuPos[hovered - 1][1]);
    if (dialog) s.Pic(l.menu, "DialogKonec", 250, 250);
}

// A position as eight rows of text from rank 8 down: PRNBQK white, prnbqk black.
void Pieces(Screen& s, int set, const char* rows[8], bool wolves = false) {
    const std::string kinds = "PRNBQK";
    for (int r = 1; r <= 8; ++r) {
        for (int f = 1; f <= 8; ++f) {
            char ch = rows[8 - r][f - 1];
            if (ch == '.') continue;
            double x = 52 * f - 7, y = 460 - 52 * r;
            if (wolves) {
                s.Pic(s.lib().stale, ch == 'W' ? "vlk" : "ovecka", x, y);
                continue;
            }
            bool white = ch >= 'A' && ch <= 'Z';
            int v = static_cast<int>(kinds.find(static_cast<char>(white ? ch : ch - 32))) + 1;
            s.At(s.lib().figury, set, x, y, white ? v - 1 : v + 5);
        }
    }
}

void TitleLine(Screen& s, const std::string& text) {
    for (int size = 16;; --size) {
        s.Font(0, size, 0xC0C0C0);
        if (s.W(text) < 275 || size <= 6) break;
    }
    s.Centre(643, 33, text);
}

void ChessTable(Screen& s, bool covered, bool moves) {
    const Library& l = s.lib();
    s.At(l.board, 0, 0, 0);
    s.Pic(l.board, "Zapis", 500, 55);
    if (moves) {
        const char* rows[8] = {"r...k..r", "ppp..ppp", "..n.bq..", "...p....",
                               "...P.B..", "..N..N..", "PPP..PPP", "R..QK..R"};
        Pieces(s, 0, rows);
    } else {
        const char* rows[8] = {"rnbqkbnr", "pppppppp", "........", "........",
                               "........", "........", "PPPPPPPP", "RNBQKBNR"};
        Pieces(s, 0, rows);
    }
    if (moves) {
        const char* list[] = {"01.  e2 - e4", "02.  d7 - d5", "03.  e4 x  d5", "04. Dd8 x  d5",
                              "05. Jb1 - c3", "06. Dd5 - f5", "07.  d2 - d4",  "08. Jb8 - c6",
                              "09. Sc1 - f4", "10. Sc8 - e6", "11. Jg1 - f3",  "12.  e7 - e6"};
        const char* times[] = {"00:00:04", "00:00:06", "00:00:09", "00:00:15",
                               "00:00:21", "00:00:40", "00:00:44", "00:01:02",
                               "00:01:10", "00:01:25", "00:01:31", "00:01:40"};
        // Rows from the column's left, times flush with its right end (638 and 752).
        for (int n = 0; n < 12; ++n) {
            int row = n / 2;
            bool white = n % 2 == 0;
            s.Font(3, 8, white ? 0xFFFFFF : 0x000000);
            s.Out(white ? 506 : 645, 92 + 15 * row, list[n]);
            s.Out((white ? 638 : 752) - s.W(times[n]), 92 + 15 * row, times[n]);
        }
        // Captured: a white pawn; a black pawn and a black queen.
        s.At(l.figury, 0, 510, 241, 0);
        s.At(l.figury, 0, 510, 409, 6);
    }
    // Chat.
    s.Font(0, 8, 0x807C80);
    double pitch = s.H() - 2;
    const std::pair<const char*, std::uint32_t> chat[] = {
        {"<Kvadrilon> Bílý pěšec bere černého pěšce. ", 0x807C80},
        {"<Hostitel> dobrý tah", 0xD01418},
        {"<Kvadrilon> Bílý pěšec bere černou dámu. ", 0x807C80},
        {"<Host> to jsem nečekal", 0x00A4E0}};
    if (moves)
        for (int k = 1; k <= 4; ++k) {
            s.Font(0, 8, chat[k - 1].second);
            s.Out(30, 495 + k * pitch, chat[k - 1].first);
        }
    if (moves) {
        s.Pic(l.stale, "SipkaUp", 454, 508);
        s.Font(0, 8, 0xFFFFFF);
        s.Out(30, 560, "Hostitel> ahoj_");
    }
    if (covered) s.Pic(l.board, "VyhFigKryt", 505, 236);
    s.Font(2, 17, 0xFFFFFF);
    s.Out(515, 55, moves ? "00:05:12" : "00:00:00");
    s.Font(2, 17, 0x000000);
    s.Out(695, 55, moves ? "00:04:47" : "00:00:00");
    TitleLine(s, "Bílý hráč vs. Černý hráč ");
}

void Names(Screen& s, const std::string& white, const std::string& black) {
    s.Font(0, 22, 0);
    s.Out(160 + static_cast<int>(249 - s.W(white)) / 2, 255, white);
    s.Out(406 + static_cast<int>(249 - s.W(black)) / 2, 345, black);
}

void Notice(Screen& s, const std::string& text, bool hover) {
    const Library& l = s.lib();
    s.Pic(l.stale, "PozadiHlasek", 250, 250);
    s.Pic(l.stale, "OkFalse", 380, 325);
    if (hover) s.Pic(l.stale, "OkTrue", 380, 325);
    for (int size = 30;; --size) {
        s.Font(2, size, 0);
        if (s.W(text) <= 249) break;
    }
    s.Centre(400, 290, text);
}

void Screens(const Library& l, const std::string& dir) {
    auto out = [&](Screen& s, const char* name) { s.Save(dir + "/screen_" + name + ".png"); };
    {
        Screen s(l);
        s.Pic(l.menu, "Intro", 0, 0);
        out(s, "01_intro");
    }
    {
        Screen s(l);
        MainMenu(s, 0, false);
        s.Pointer(420, 250);
        out(s, "02_menu");
    }
    {
        Screen s(l);
        MainMenu(s, 1, false);
        s.Pointer(262, 150);
        out(s, "03_menu_hover");
    }
    {
        Screen s(l);
        MainMenu(s, 0, true);
        s.Pic(l.stale, "Ano", 269, 301);
        s.Pointer(300, 320);
        out(s, "04_menu_quit");
    }
    {
        Screen s(l);
        s.At(l.stale, 0, 0, 0);
        s.Pic(l.novahra, "1compfalse", 175, 214);
        s.Pic(l.novahra, "2compfalse", 175, 304);
        s.Pic(l.stale, "ZpetFalse", 0, 540);
        s.Pic(l.novahra, "1comptrue", 182, 221);
        s.Pointer(400, 250);
        out(s, "05_game_type");
    }
    {
        Screen s(l);
        s.At(l.stale, 0, 0, 0);
        s.At(l.novahra, 0, 343, 161);
        s.At(l.novahra, 1, 163, 388);
        s.At(l.novahra, 2, 577, 312);
        s.Pic(l.stale, "ZpetFalse", 0, 540);
        s.At(l.novahra, 5, 584, 319);
        s.Pic(l.stale, "ZpetTrue", 0, 540);
        s.Pointer(650, 340);
        out(s, "06_game_choice");
    }
    {
        Screen s(l);
        s.At(l.stale, 0, 0, 0);
        s.Pic(l.novahra, "Hrac1", 157, 251);
        s.Pic(l.novahra, "Hrac2", 403, 341);
        s.Pic(l.novahra, "VS", 402, 306);
        s.Pic(l.stale, "ZpetFalse", 0, 540);
        s.Pic(l.stale, "HratFalse", 740, 540);
        s.Pic(l.stale, "HratTrue", 740, 540);
        Names(s, "Bílý hráč", "Černý hráč ");
        s.Pointer(770, 570);
        out(s, "07_names");
    }
    {
        Screen s(l);
        s.Pic(l.stale, "Autori", 0, 0);
        s.Pointer(600, 500);
        out(s, "08_credits");
    }
    {
        Screen s(l);
        ChessTable(s, true, false);
        s.Pointer(300, 380);
        out(s, "09_chess_start");
    }
    {
        Screen s(l);
        ChessTable(s, false, true);
        // A chosen movable piece: the blue double frame.
        int f = 6, r = 3;
        s.Rect(52 * f - 8, 459 - 52 * r, 52 * f + 44, 511 - 52 * r, 0x0078F0);
        s.Rect(52 * f - 9, 458 - 52 * r, 52 * f + 45, 512 - 52 * r, 0x0078F0);
        s.Pointer(330, 330);
        out(s, "10_chess_game");
    }
    {
        Screen s(l);
        ChessTable(s, true, false);
        s.Pic(l.board, "Vyber", 114, 217);
        for (int q = 1; q <= 4; ++q) s.At(l.figury, 0, 60 * q + 77, 227, q);
        s.Pointer(270, 250);
        out(s, "11_chess_promotion");
    }
    {
        Screen s(l);
        ChessTable(s, true, false);
        s.Pic(l.stale, "Hlaska", 127, 202);
        s.Font(2, 50, 0xFFFFFF);
        s.Centre(252, 252, "šach");
        out(s, "12_chess_check");
    }
    {
        Screen s(l);
        ChessTable(s, false, true);
        int x = 110, y = 300;
        s.Pic(l.stale, "Edit", x, y);
        s.Pic(l.stale, "Play", x + 99, y + 7);
        s.Pointer(x + 106, y + 22);
        out(s, "13_chess_edit");
    }
    {
        Screen s(l);
        ChessTable(s, false, true);
        s.Pic(l.board, "ESCMenu", 169, 137);
        s.Pic(l.board, "Kulicka", 178, 185);
        s.Pic(l.board, "Kulicka", 302, 185);
        s.Pointer(240, 190);
        out(s, "14_chess_escmenu");
    }
    {
        Screen s(l);
        ChessTable(s, false, true);
        s.Pic(l.stale, "PozadiHlasek", 100, 200);
        s.Font(2, 30, 0);
        s.Out(107, 230, "hra byla pozastavena");
        out(s, "15_chess_pause");
    }
    {
        Screen s(l);
        s.At(l.board, 0, 0, 0);
        const char* rows[8] = {".p.p.p.p", "p.p.p.p.", ".p.p.p.p", "........",
                               "........", "P.P.P.P.", ".P.P.P.P", "Q.P.P.P."};
        Pieces(s, 1, rows);
        s.Pic(l.board, "Remiza", 152, 217);
        TitleLine(s, "Bílý hráč vs. Černý hráč ");
        out(s, "16_draughts");
    }
    {
        Screen s(l);
        s.At(l.board, 0, 0, 0);
        const char* rows[8] = {"........", "........", "........", "........",
                               "........", "....W...", "..S.....", "W.W...W."};
        Pieces(s, 0, rows, true);
        s.Pic(l.board, "ChatKryt", 14, 494);
        s.Pic(l.board, "VyhFigKryt", 505, 236);
        TitleLine(s, "Bílý hráč vs. Černý hráč ");
        s.Pic(l.stale, "Hlaska", 127, 202);
        std::string t = "vyhrál Černý hráč ";
        for (int size = 30;; --size) {
            s.Font(2, size, 0x000000);
            if (s.W(t) < 230) break;
        }
        s.Centre(252, 252, t);
        out(s, "17_wolf_sheep");
    }
    {
        Screen s(l);
        s.At(l.stale, 0, 0, 0);
        s.Pic(l.novahra, "VytvoritFalse", 229, 164);
        s.Pic(l.novahra, "PripojitFalse", 229, 223);
        s.Pic(l.novahra, "ObnovitFalse", 229, 464);
        s.Pic(l.stale, "Panel", 389, 164);
        s.Pic(l.stale, "ZpetFalse", 0, 540);
        s.Pic(l.novahra, "VytvoritTrue", 229, 164);
        const char* games[] = {"Šachový večer ", "Turnaj ", "Dáma s Petrem "};
        s.Font(0, 11, 0);
        double h = s.H();
        for (int i = 0; i < 3; ++i) {
            s.Font(0, 11, i == 1 ? 0x00FFFF : i == 2 ? 0x0000FF : 0);
            s.Out(395, 170 + i * h, games[i]);
        }
        s.Pic(l.stale, "Zamek", 590, 170 + 20 * 1);
        s.Pic(l.stale, "Oko", 610, 173 + 20 * 1);
        s.Pic(l.stale, "Oko", 610, 173);
        s.Pointer(300, 190);
        out(s, "18_net_sessions");
        Notice(s, "hra byla zrušena !", true);
        s.Pointer(400, 335);
        out(s, "19_net_notice");
    }
    {
        Screen s(l);
        s.At(l.stale, 0, 0, 0);
        s.Pic(l.novahra, "Group", 276, 224);
        s.Pic(l.novahra, "SitoveJmeno", 276, 275);
        s.Pic(l.novahra, "Hesla", 276, 328);
        s.Pic(l.stale, "X", 276, 356);
        s.Pic(l.stale, "ZpetFalse", 0, 540);
        s.Pic(l.stale, "DaleFalse", 740, 540);
        s.Font(0, 22, 0);
        s.Out(403 - static_cast<int>(s.W("Neznámá hra ")) / 2, 227, "Neznámá hra ");
        s.Out(403 - static_cast<int>(s.W("Hostitel ")) / 2, 278, "Hostitel ");
        s.Pointer(500, 450);
        out(s, "20_net_names");
        s.Pic(l.novahra, "2hesla", 250, 272);
        s.Font(0, 22, 0);
        s.Out(447 - static_cast<int>(s.W("*** ")) / 2, 282, "*** ");
        s.Out(352 + static_cast<int>(539 - 352 + 5 - s.W("** ")) / 2, 326, "** ");
        out(s, "21_net_passwords");
    }
    {
        Screen s(l);
        s.At(l.stale, 0, 0, 0);
        s.Pic(l.novahra, "SNHra", 84, 130);
        s.Pic(l.novahra, "SNOknoChat", 85, 413);
        s.Pic(l.novahra, "SNChat", 84, 270);
        s.Pic(l.novahra, "SNOstatni", 433, 126);
        s.Pic(l.novahra, "SNSeznam", 434, 359);
        s.Pic(l.stale, "ZpetFalse", 0, 540);
        s.Pic(l.stale, "HratFalse", 740, 540);
        s.Pic(l.stale, "o", 85, 151);
        for (auto [x, y] : {std::pair{85, 291}, {85, 319}, {85, 347}, {434, 151}, {434, 179}})
            s.Pic(l.stale, "X", x, y);
        s.Font(0, 12, 0);
        double pitch = s.H() - 2;
        const char* chat[] = {"<Host> se právě připojil ...", "<Hostitel> vítej",
                              "<Host> hrajeme šachy?", "<Hostitel> ano"};
        for (int k = 1; k <= 4; ++k) s.Out(95, 412 + k * pitch, chat[k - 1]);
        s.Out(97, 507, "Hostitel> _");
        s.Pic(l.stale, "SipkaUp", 388, 426);
        const char* players[] = {"Hostitel ", "Host ", "Divák "};
        for (int i = 0; i < 3; ++i) {
            if (i < 2)
                s.Font(1, 11, 0x00FFFF);
            else
                s.Font(0, 11, 0x0000FF);
            s.Out(440, 386 + 14 * i, players[i]);
        }
        s.Pointer(700, 600 - 40);
        out(s, "22_net_lobby");
        // Another computer's view: locked marks.
        Screen o(l);
        o.At(l.stale, 0, 0, 0);
        o.Pic(l.novahra, "SNHra", 84, 130);
        o.Pic(l.novahra, "SNChat", 84, 270);
        o.Pic(l.novahra, "SNOstatni", 433, 126);
        for (auto [x, y] : {std::pair{85, 151},
                            {85, 179},
                            {85, 207},
                            {85, 291},
                            {85, 319},
                            {85, 347},
                            {434, 151},
                            {434, 179},
                            {434, 207}})
            o.Pic(l.stale, "Ctverecek", x, y);
        o.Pic(l.stale, "ofalse", 85, 151);
        for (auto [x, y] : {std::pair{85, 291}, {85, 319}, {85, 347}, {434, 151}})
            o.Pic(l.stale, "XFalse", x, y);
        out(o, "23_net_lobby_guest");
    }
    {
        Screen s(l);
        s.Pic(l.stale, "Podklad", 0, 0);
        s.Pic(l.stale, "NastFig", 66, 166);
        s.Pic(l.stale, "NastNahled", 66, 439);
        s.Pic(l.stale, "NastTab", 171, 164);
        s.Pic(l.stale, "NastZvuk", 402, 163);
        s.Pic(l.stale, "NastChat", 541, 167);
        s.Pic(l.stale, "NastOstatni", 402, 262);
        s.Font(0, 11, 0);
        double h = s.H();
        for (std::size_t i = 0; i < l.figury.All().size(); ++i) {
            s.Font(0, 11, i == 0 ? 0x00FFFF : i == 1 ? 0x0000FF : 0);
            s.Out(178, 170 + h * i, l.figury.All()[i].name);
        }
        s.Pic(l.stale, "o", 66, 188);
        for (auto [x, y] : {std::pair{66, 439},
                            {402, 187},
                            {402, 215},
                            {402, 287},
                            {402, 315},
                            {402, 343},
                            {542, 187}})
            s.Pic(l.stale, "X", x, y);
        for (int i = 0; i < 12; ++i) s.At(l.figury, 0, 102 + 50 * i, 509, i);
        s.Pic(l.stale, "o", 542 + 43 * 2, 215);
        s.Pic(l.stale, "ZpetFalse", 0, 540);
        s.Pointer(250, 205);
        out(s, "24_settings");
    }
    {
        Screen s(l);
        s.At(l.stale, 0, 0, 0);
        s.Pic(l.stale, "Panel", 389, 164);
        s.Pic(l.loadsave, "LoadFalse", 186, 164);
        s.Pic(l.loadsave, "SaveFalse", 186, 219);
        s.Pic(l.loadsave, "DelFalse", 186, 464);
        s.Pic(l.loadsave, "Lista", 389, 518);
        s.Pic(l.stale, "ZpetFalse", 0, 540);
        s.Pic(l.loadsave, "SaveTrue", 193, 226);
        s.Font(0, 11, 0);
        double h = s.H();
        const char* titles[] = {"Bílý hráč vs. Černý hráč ", "Nedělní partie ",
                                "Hostitel vs. Host "};
        for (int i = 0; i < 3; ++i) {
            s.Font(0, 11, i == 0 ? 0x00FFFF : i == 2 ? 0x0000FF : 0);
            s.Out(395, 170 + h * i, titles[i]);
        }
        s.Pic(l.stale, "Sit", 610, 175 + 17 * 2);
        s.Pic(l.stale, "o", 389, 518);
        s.Pointer(260, 240);
        out(s, "25_loadsave");
        s.Pic(l.loadsave, "Dialog", 250, 250);
        s.Pic(l.stale, "Ne", 450, 301);
        s.Pointer(480, 320);
        out(s, "26_loadsave_dialog");
    }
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
        if (p.w >= 800) continue;
        int w = std::max(p.w, 60), h = p.h * p.patterns + 14;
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
            SetColour(c.cr, ((xx + yy) / 8) % 2 ? Hex(0x6A6A6A) : Hex(0x8A8A8A));
            cairo_fill(c.cr);
        }
    for (const Cell& cell : cells) {
        cairo_set_source_surface(c.cr, cell.p->surface, cell.x, cell.y + 14);
        cairo_paint(c.cr);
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
    std::FILE* index = std::fopen((dir + "/pictures.txt").c_str(), "w");
    auto dump = [&](const PictureList& l, const std::string& prefix) {
        int i = 0;
        for (const Picture& p : l.All()) {
            if (index)
                std::fprintf(index, "%-11s %2d  %-18s %3dx%-3d%s\n", prefix.c_str(), i,
                             p.name.c_str(), p.w, p.h,
                             p.patterns > 1 ? (" x" + std::to_string(p.patterns)).c_str() : "");
            char num[16];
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
    PieceSheet(lib, dir + "/sheet_pieces.png");
    Screens(lib, dir);
    ContactSheet(lib.menu, dir + "/sheet_hlavnimenu.png");
    ContactSheet(lib.stale, dir + "/sheet_staleobr.png");
    ContactSheet(lib.novahra, dir + "/sheet_novahra.png");
    ContactSheet(lib.loadsave, dir + "/sheet_loadsave.png");
    ContactSheet(lib.board, dir + "/sheet_sachovnice.png");
}
