// Drawing helpers shared by the picture generator: colours, canvases, fonts, procedural
// textures, soft shadows and the few ornaments that give every screen the same look (dark
// walnut, green felt, gold and cream, EB Garamond italic headings).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace draw {

struct Colour {
    double r, g, b, a = 1.0;
};

// 0xRRGGBB.
constexpr Colour Hex(std::uint32_t rgb, double a = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}
Colour Mix(Colour a, Colour b, double t);
inline Colour WithAlpha(Colour c, double a) {
    return {c.r, c.g, c.b, a};
}

// The palette.
namespace pal {
inline constexpr Colour kWalnutDark = Hex(0x1E110A);
inline constexpr Colour kWalnut = Hex(0x3A2314);
inline constexpr Colour kWalnutLight = Hex(0x6B4429);
inline constexpr Colour kFeltDark = Hex(0x06231A);
inline constexpr Colour kFelt = Hex(0x0F4030);
inline constexpr Colour kFeltLight = Hex(0x1B5A43);
inline constexpr Colour kGoldDark = Hex(0x7A5A1C);
inline constexpr Colour kGold = Hex(0xC9A145);
inline constexpr Colour kGoldLight = Hex(0xF3DC8E);
inline constexpr Colour kCream = Hex(0xF4E8C8);
inline constexpr Colour kParchment = Hex(0xE9D9B0);
inline constexpr Colour kParchmentDark = Hex(0xC9B184);
inline constexpr Colour kInk = Hex(0x2A1A0E);
// The leather of the list panels, mid-dark and warm: black rows read on it by lightness, aqua
// ones by lightness and hue, blue ones by hue (orange against blue).
inline constexpr Colour kListLeather = Hex(0xA4683A);
inline constexpr Colour kBronze = Hex(0x966E46); // notice plates: white and black text read on it
} // namespace pal

// An ARGB32 surface with a drawing context.
class Canvas {
  public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // Hands the surface over (one extra reference); the canvas keeps its own.
    cairo_surface_t* Share() const;

    cairo_surface_t* surface;
    cairo_t* cr;
    int w, h;
};

void SetColour(cairo_t* cr, Colour c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A vertical linear gradient from `top` to `bottom` over y0..y1, set as the source.
void VerticalGradient(cairo_t* cr, double y0, double y1, Colour top, Colour bottom);

// ----- Text ------------------------------------------------------------------------------
// Garamond is EB Garamond upright, the face of labels and coordinates, where every letter and
// figure is unmistakable; GaramondItalic (the game's own "Garamond kurzíva") is kept for
// display titles and notices. Sans is Liberation Sans (metric twin of "Arial"). Sizes are in
// pixels. Texts are UTF-8.
enum class Face { Garamond, GaramondItalic, GaramondBold, Sans, SansBold, SansNarrow };
void UseFont(cairo_t* cr, Face face, double px);
double TextWidth(cairo_t* cr, const std::string& text);
// The ink box of the text as Text draws it, relative to its origin.
cairo_text_extents_t TextInk(cairo_t* cr, const std::string& text);
// Left end at x, baseline at y. Digits are drawn as lining figures.
void Text(cairo_t* cr, double x, double y, const std::string& text);
// Adds the outline of the text, placed as Text places it, to the current path.
void TextPath(cairo_t* cr, double x, double y, const std::string& text);
// Centred horizontally on cx, baseline at y.
void TextCentred(cairo_t* cr, double cx, double y, const std::string& text);
// Centred on cx; the x-height band sits around cy (so lower and upper case look centred).
void TextMiddle(cairo_t* cr, double cx, double cy, const std::string& text);
// Baseline of a text whose x-height band is centred on cy.
double MiddleBaseline(cairo_t* cr, double cy);
// Engraved or embossed lettering: a dark shadow below, a light edge above, then the face.
void TextEmbossed(cairo_t* cr, double x, double y, const std::string& text, Colour face,
                  Colour shadow, Colour light);
// The largest size (from `px` down) at which the text fits `max_w`.
double FitSize(cairo_t* cr, Face face, double px, const std::string& text, double max_w);

// ----- Textures ---------------------------------------------------------------------------
enum class Texture { Walnut, Maple, DarkWood, Felt, Parchment, Brass, Leather };
// A w x h surface of the texture; the caller destroys it.
cairo_surface_t* MakeTexture(Texture kind, int w, int h, unsigned seed);
// Fills the current path with a texture whose top-left corner lies at (x, y).
void FillTexture(cairo_t* cr, Texture kind, double x, double y, int w, int h, unsigned seed,
                 bool preserve = false);

// Smooth value noise in 0..1, and fractal sums of it.
double Noise(double x, double y, unsigned seed);
double Fbm(double x, double y, unsigned seed, int octaves);

// ----- Effects ----------------------------------------------------------------------------
// Paints a blurred copy of whatever `shape` fills (in the canvas's coordinates), shifted by
// dx, dy, in `colour`. Used for drop shadows, glows and inner shading.
void SoftShadow(Canvas& c, const std::function<void(cairo_t*)>& shape, double dx, double dy,
                double blur, Colour colour);
// Darkens the inside of the current path along its edges (an inset look); keeps the path.
void InnerShadow(Canvas& c, const std::function<void(cairo_t*)>& shape, double blur, Colour colour,
                 double dx = 0, double dy = 2);
// A framed gold rim: the current shape outlined in layers of gold.
void GoldRim(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double width);
// Greys the whole canvas toward its own lightness (`colour` 0 grey .. 1 unchanged) and scales
// its opacity by `opacity`: the look of a control that cannot act now.
void Fade(Canvas& c, double colour, double opacity);
// A radial darkening toward the corners of the rectangle.
void Vignette(cairo_t* cr, double x, double y, double w, double h, double strength);

// ----- Ornaments --------------------------------------------------------------------------
// A wooden plaque with a gold rim: the standard panel of the menus.
void WoodPanel(Canvas& c, double x, double y, double w, double h, double r, unsigned seed);
// A recessed panel (felt, parchment or list tan) framed in walnut and gold.
void InsetPanel(Canvas& c, double x, double y, double w, double h, double r, Texture inside,
                unsigned seed, Colour tint = {0, 0, 0, 0});
// A thin gold flourish line with a small diamond in its middle, centred on cx.
void Flourish(cairo_t* cr, double cx, double y, double half_width);
// An empty check box or radio ring (24 x 24) with its top-left corner at x, y.
void CheckBox(cairo_t* cr, double x, double y);
void RadioRing(cairo_t* cr, double x, double y);

// Writes a surface as PNG (preview); throws on failure.
void WritePng(cairo_surface_t* s, const std::string& path);

} // namespace draw
