/*
 * Drawing helpers over cairo that render ornamented panels, text and textures into ARGB32 images
 * and save them as PNG. Canvas owns one image surface and its context. The free functions draw
 * through a cairo_t, while the effects take the Canvas itself because they build A8 masks of its
 * exact pixel size or rewrite its pixels. Text goes from UTF-8 to code points to positioned
 * glyphs, so width, ink, path and drawing all share one layout, and FreeType faces supply lining
 * digits. Textures come from hashed value noise summed over octaves and written per pixel into a
 * fresh surface. Panels layer these in a fixed order: texture, light gradient, inner shadow, then
 * gold rim.
 */
#include "draw_util.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace draw {

// Linear blend per channel, alpha included, with no clamping: t = 0 gives a, t = 1 gives b, t =
// 0.25 with a.r = 0.2 and b.r = 0.6 gives r = 0.3, and a t outside 0..1 extrapolates.
Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// cairo_create on a surface that failed to allocate returns a context already in an error state,
// so the single status check on cr covers both calls.
Canvas::Canvas(int w_, int h_) : w(w_), h(h_) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo: no canvas");
}

// The context holds its own reference to the surface, so it is destroyed first and the surface's
// last reference goes after it.
Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Flushes pending drawing so the pixels are complete, then hands out an extra reference that the
// caller must release with cairo_surface_destroy; the Canvas keeps its own.
cairo_surface_t* Canvas::Share() const {
    cairo_surface_flush(surface);
    return cairo_surface_reference(surface);
}

void SetColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is clamped to half the shorter side so opposite corner arcs never overlap: w =
    // 20, h = 10, r = 8 becomes r = 5, a pill shape.
    r = std::min({r, w / 2, h / 2});
    // Starting a new sub-path stops cairo from drawing a line from any existing current point to
    // the first arc.
    cairo_new_sub_path(cr);
    // With y pointing down, the four arcs run clockwise from the top-right corner, and each arc's
    // start joins the previous one's end with a straight edge.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, Colour top, Colour bottom) {
    // The gradient varies only along y, so x is irrelevant and every column between y0 and y1 gets
    // the same ramp.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // cairo_set_source keeps its own reference to the pattern, so releasing ours here leaves the
    // source valid until it is replaced.
    cairo_pattern_destroy(p);
}

// ----- Text ------------------------------------------------------------------------------

void UseFont(cairo_t* cr, Face face, double px) {
    // Selects a family through cairo's toy font API by name, slant and weight; the size set
    // afterwards is in user-space units, so it scales with the current transform.
    switch (face) {
    case Face::Garamond:
        cairo_select_font_face(cr, "EB Garamond 12", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        break;
    case Face::GaramondItalic:
        cairo_select_font_face(cr, "EB Garamond 12", CAIRO_FONT_SLANT_ITALIC,
                               CAIRO_FONT_WEIGHT_NORMAL);
        break;
    case Face::GaramondBold:
        cairo_select_font_face(cr, "EB Garamond", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        break;
    case Face::Sans:
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        break;
    case Face::SansBold:
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_BOLD);
        break;
    case Face::SansNarrow:
        cairo_select_font_face(cr, "Liberation Sans Narrow", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        break;
    }
    cairo_set_font_size(cr, px);
}

namespace {

// The code points of a UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte decides the sequence length: below 0x80 is one byte, 110xxxxx takes one
        // more, 1110xxxx two and 11110xxx three; a continuation or other byte as lead is marked
        // -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A bad lead byte, or a sequence cut off by the end of the text, yields one replacement
        // code point and skips a single byte so decoding can resync on the next byte.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes. Example: bytes C3 A9 give (0xC3 & 0x1F) << 6 | (0xA9 & 0x3F) = 0xE9.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The glyphs of `text` in the current font with its first glyph's origin at x, y. Digits are
// the font's lining figures where it has them apart from its default (old-style) ones, so
// "1" never reads as "I" and every figure stands on the line.
std::vector<cairo_glyph_t> Glyphs(cairo_t* cr, const std::string& text, double x, double y) {
    static const char* const kLining[10] = {"zero.lnum",  "one.lnum",  "two.lnum", "three.lnum",
                                            "four.lnum",  "five.lnum", "six.lnum", "seven.lnum",
                                            "eight.lnum", "nine.lnum"};
    cairo_scaled_font_t* sf = cairo_get_scaled_font(cr);
    std::vector<char32_t> cps = CodePoints(text);
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(cps.size());
    // cairo's own mapping is used for non-FreeType fonts, so those get no lining-digit
    // substitution; cairo allocates the glyphs, which are copied out and freed.
    if (cairo_scaled_font_get_type(sf) != CAIRO_FONT_TYPE_FT) {
        // Not a FreeType font: let cairo map the text itself.
        cairo_glyph_t* g = nullptr;
        int n = 0;
        cairo_scaled_font_text_to_glyphs(sf, x, y, text.data(), static_cast<int>(text.size()), &g,
                                         &n, nullptr, nullptr, nullptr);
        glyphs.assign(g, g + n);
        cairo_glyph_free(g);
        return glyphs;
    }
    // The locked face gives raw FreeType lookups; it must be unlocked before the glyph extents
    // calls below, which is why positioning runs as a second loop.
    FT_Face face = cairo_ft_scaled_font_lock_face(sf);
    if (!face) throw std::runtime_error("cairo: no font face");
    for (char32_t cp : cps) {
        unsigned long index = FT_Get_Char_Index(face, cp);
        if (cp >= U'0' && cp <= U'9') {
            // FT_Get_Name_Index returns 0 when the font has no glyph of that name, and the cmap
            // index is kept then.
            FT_UInt lining = FT_Get_Name_Index(face, const_cast<char*>(kLining[cp - U'0']));
            if (lining != 0) index = lining;
        }
        glyphs.push_back({index, 0, 0});
    }
    cairo_ft_scaled_font_unlock_face(sf);
    // Each glyph starts where the previous one's advance ended, with no kerning, so the returned
    // vector fixes the whole line's layout.
    for (cairo_glyph_t& g : glyphs) {
        g.x = x;
        g.y = y;
        cairo_text_extents_t e;
        cairo_scaled_font_glyph_extents(sf, &g, 1, &e);
        x += e.x_advance;
    }
    return glyphs;
}

} // namespace

// Width is the pen position after the last glyph, its x plus its advance, not the ink box; text
// that decodes to no glyphs is 0 wide.
double TextWidth(cairo_t* cr, const std::string& text) {
    std::vector<cairo_glyph_t> g = Glyphs(cr, text, 0, 0);
    if (g.empty()) return 0;
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(cairo_get_scaled_font(cr), &g.back(), 1, &e);
    return g.back().x + e.x_advance;
}

// Ink extents of the glyphs laid out from origin 0,0, so x_bearing and y_bearing are offsets from
// the baseline start.
cairo_text_extents_t TextInk(cairo_t* cr, const std::string& text) {
    std::vector<cairo_glyph_t> g = Glyphs(cr, text, 0, 0);
    cairo_text_extents_t e;
    cairo_glyph_extents(cr, g.data(), static_cast<int>(g.size()), &e);
    return e;
}

// Appends glyph outlines to the current path without painting, leaving the caller to fill, stroke
// or clip with it.
void TextPath(cairo_t* cr, double x, double y, const std::string& text) {
    std::vector<cairo_glyph_t> g = Glyphs(cr, text, x, y);
    cairo_glyph_path(cr, g.data(), static_cast<int>(g.size()));
}

void Text(cairo_t* cr, double x, double y, const std::string& text) {
    std::vector<cairo_glyph_t> g = Glyphs(cr, text, x, y);
    cairo_show_glyphs(cr, g.data(), static_cast<int>(g.size()));
    cairo_new_path(cr); // no current point left behind for the next shape
}

// Centres by advance width, so side bearings can shift the visible ink slightly off cx.
void TextCentred(cairo_t* cr, double cx, double y, const std::string& text) {
    Text(cr, cx - TextWidth(cr, text) / 2, y, text);
}

// Half the ink height of a lowercase x below cy, so lowercase letters sit centred on cy; it
// depends on the font and size currently set.
double MiddleBaseline(cairo_t* cr, double cy) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, "x", &e);
    return cy + e.height / 2;
}

void TextMiddle(cairo_t* cr, double cx, double cy, const std::string& text) {
    TextCentred(cr, cx, MiddleBaseline(cr, cy), text);
}

// Drawn back to front: a dark copy down and right, a light copy up and left, then the face on top,
// which leaves only thin edges of the first two showing.
void TextEmbossed(cairo_t* cr, double x, double y, const std::string& text, Colour face,
                  Colour shadow, Colour light) {
    SetColour(cr, shadow);
    Text(cr, x + 0.6, y + 1.3, text);
    SetColour(cr, light);
    Text(cr, x - 0.4, y - 0.8, text);
    SetColour(cr, face);
    Text(cr, x, y, text);
}

// Shrinks in 0.5 steps from px and returns the first size that fits max_w, with that font left
// selected. The loop tries no size at or below 6, and a starting px at or below 6 is returned
// without setting any font.
double FitSize(cairo_t* cr, Face face, double px, const std::string& text, double max_w) {
    for (; px > 6; px -= 0.5) {
        UseFont(cr, face, px);
        if (TextWidth(cr, text) <= max_w) break;
    }
    return px;
}

// ----- Noise and textures -------------------------------------------------------------------

namespace {

double Hash(int x, int y, unsigned seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Smoothstep: 0 to 0, 0.5 to 0.5, 1 to 1, with zero slope at both ends, so interpolated noise has
// no creases at cell borders.
double Smooth(double t) {
    return t * t * (3 - 2 * t);
}

std::uint32_t Pack(Colour c) {
    // Each channel is clamped to 0..1 and rounded, so 0.5 packs to 128 and out-of-range scaled
    // colours saturate instead of wrapping.
    auto ch = [](double v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
    };
    // Opaque pixels: premultiplication changes nothing.
    return 0xFF000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// Alpha is left alone so scaling only darkens or brightens.
Colour Scale(Colour c, double k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Wood: `base` and `light` are the two ends of the grain; `contrast` how strong the rings are.
Colour WoodAt(double x, double y, unsigned seed, Colour dark, Colour light, double ring_freq,
              double contrast) {
    // The x scale is far lower than the y scale, so the warp changes slowly along x and the rings
    // form wavy horizontal bands.
    double warp = Fbm(x * 0.004, y * 0.035, seed, 4);
    // The sine has period 2 / ring_freq in y: about 44 px at Walnut's 0.045. pow 2.5 below narrows
    // the bright part of each ring.
    double rings = 0.5 + 0.5 * std::sin((y * ring_freq + warp * 7.0) * 2 * M_PI * 0.5);
    rings = std::pow(rings, 2.5);
    double fibre = Fbm(x * 0.03, y * 0.8, seed + 7, 3);
    double blotch = Fbm(x * 0.006, y * 0.012, seed + 3, 3);
    // A base of 0.35 plus ring, fibre and blotch terms centred on their means, clamped before
    // mixing so extreme noise saturates at dark or light.
    double t = 0.35 + contrast * (rings - 0.3) + 0.35 * (fibre - 0.5) + 0.3 * (blotch - 0.5);
    return Mix(dark, light, std::clamp(t, 0.0, 1.0));
}

} // namespace

// Value noise: hashes the four lattice corners around (x, y) and blends them bilinearly with
// smoothed fractions. At x = 2.25, ix = 2 and fx = Smooth(0.25) = 0.15625; floor keeps negative
// coordinates in the right cell.
double Noise(double x, double y, unsigned seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    double fx = Smooth(x - ix), fy = Smooth(y - iy);
    double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Each octave doubles frequency by 2.03 and halves weight, with its own seed, and the sum is
// divided by the total weight so the result stays in 0..1. octaves must be at least 1, as norm is
// the divisor.
double Fbm(double x, double y, unsigned seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Noise(x, y, seed + 101 * i);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

// Returns a new surface owned by the caller. Every pixel is computed in full for the given size,
// so cost grows with w * h.
cairo_surface_t* MakeTexture(Texture kind, int w, int h, unsigned seed) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Flushing before touching the pixel data and marking it dirty afterwards are what cairo
    // requires around direct writes.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            Colour c{};
            // Per-pixel hash with its own seed offset, a fine speckle independent of the smooth
            // noise used by each kind.
            double grain = Hash(x, y, seed + 999);
            switch (kind) {
            case Texture::Walnut:
                c = WoodAt(x, y, seed, Hex(0x22130A), Hex(0x6A4226), 0.045, 0.55);
                break;
            case Texture::DarkWood:
                c = WoodAt(x, y, seed, Hex(0x6E4325), Hex(0xA8744A), 0.07, 0.45);
                break;
            case Texture::Maple:
                c = WoodAt(x, y, seed, Hex(0xD7B98A), Hex(0xF1DDB4), 0.06, 0.35);
                break;
            case Texture::Felt: {
                double m = Fbm(x * 0.012, y * 0.012, seed, 4);
                c = Scale(pal::kFelt, 0.82 + 0.36 * m + 0.16 * (grain - 0.5));
                break;
            }
            case Texture::Parchment: {
                double m = Fbm(x * 0.01, y * 0.01, seed, 5);
                double f = Fbm(x * 0.08, y * 0.08, seed + 5, 2);
                c = Mix(pal::kParchment, pal::kParchmentDark, std::clamp(m * 1.1 - 0.3, 0.0, 1.0));
                c = Scale(c, 0.97 + 0.06 * (f - 0.5) + 0.04 * (grain - 0.5));
                break;
            }
            case Texture::Leather: {
                // Quiet enough that small text keeps its edges: a faint mottle and grain.
                double m = Fbm(x * 0.02, y * 0.02, seed, 4);
                c = Scale(pal::kListLeather, 0.95 + 0.1 * (m - 0.5) + 0.04 * (grain - 0.5));
                break;
            }
            case Texture::Brass: {
                double f = Fbm(x * 0.01, y * 0.6, seed, 3);
                c = Scale(Mix(pal::kGold, pal::kGoldLight, f * 0.6), 0.9 + 0.1 * grain);
                break;
            }
            }
            // An unmatched kind leaves c zeroed, which Pack turns into opaque black.
            row[x] = Pack(c);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

void FillTexture(cairo_t* cr, Texture kind, double x, double y, int w, int h, unsigned seed,
                 bool preserve) {
    // The texture's top-left is placed at (x, y), so the pattern stays fixed to the area drawn
    // rather than to the canvas origin.
    cairo_surface_t* t = MakeTexture(kind, w, h, seed);
    cairo_set_source_surface(cr, t, x, y);
    // preserve keeps the path so the caller can fill or stroke the same shape again.
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_surface_destroy(t);
}

// ----- Effects ----------------------------------------------------------------------------

namespace {

// Three box blurs of radius r on an A8 buffer approximate a Gaussian.
void BlurA8(cairo_surface_t* s, int r) {
    // A radius below 1 leaves the mask unchanged.
    if (r < 1) return;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    std::vector<int> line(std::max(w, h));
    // One box pass along a row or column: the source values are copied to line first because p is
    // overwritten in place, and the running sum of a 2r + 1 window replicates the edge values
    // beyond either end. Example: r = 2 averages 5 samples.
    auto pass = [&](unsigned char* p, int n, int step) {
        for (int i = 0; i < n; ++i) line[i] = p[i * step];
        int sum = 0, win = 2 * r + 1;
        for (int i = -r; i <= r; ++i) sum += line[std::clamp(i, 0, n - 1)];
        for (int i = 0; i < n; ++i) {
            p[i * step] = static_cast<unsigned char>(sum / win);
            sum += line[std::min(i + r + 1, n - 1)] - line[std::max(i - r, 0)];
        }
    };
    // Three horizontal-then-vertical rounds; the stride step lets the same pass walk a column.
    for (int k = 0; k < 3; ++k) {
        for (int y = 0; y < h; ++y) pass(d + y * stride, w, 1);
        for (int x = 0; x < w; ++x) pass(d + x, h, stride);
    }
    cairo_surface_mark_dirty(s);
}

} // namespace

void SoftShadow(Canvas& c, const std::function<void(cairo_t*)>& shape, double dx, double dy,
                double blur, Colour colour) {
    // The mask is the canvas's exact pixel size so it can be applied at device origin 0,0 with no
    // resampling.
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, c.w, c.h);
    cairo_t* mc = cairo_create(m);
    cairo_matrix_t mat;
    cairo_get_matrix(c.cr, &mat);
    // The offset is applied first, in device pixels, then the canvas transform, so shape draws in
    // the same user coordinates as on c.cr.
    cairo_translate(mc, dx, dy);
    cairo_transform(mc, &mat);
    shape(mc);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    // The blur radius is half of blur rounded: blur 6 gives radius 3.
    BlurA8(m, static_cast<int>(blur / 2 + 0.5));
    cairo_save(c.cr);
    // The identity matrix lines the mask up pixel for pixel with the canvas; save and restore
    // bring the caller's matrix and source back.
    cairo_identity_matrix(c.cr);
    SetColour(c.cr, colour);
    cairo_mask_surface(c.cr, m, 0, 0);
    cairo_restore(c.cr);
    cairo_surface_destroy(m);
}

void InnerShadow(Canvas& c, const std::function<void(cairo_t*)>& shape, double blur, Colour colour,
                 double dx, double dy) {
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, c.w, c.h);
    cairo_t* mc = cairo_create(m);
    // The mask starts fully opaque and the shifted shape is cleared out of it, so only the area
    // outside that shape casts shadow, and the blur bleeds it inward.
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_paint(mc);
    cairo_matrix_t mat;
    cairo_get_matrix(c.cr, &mat);
    cairo_translate(mc, dx, dy);
    cairo_transform(mc, &mat);
    shape(mc);
    cairo_set_operator(mc, CAIRO_OPERATOR_CLEAR);
    cairo_fill(mc);
    cairo_destroy(mc);
    BlurA8(m, static_cast<int>(blur / 2 + 0.5));
    cairo_save(c.cr);
    // The clip uses the unshifted shape in user space before the matrix is reset, so shadow shows
    // only inside the shape along the edges the offset uncovered: dy = 1.5 shadows the top inner
    // edge.
    cairo_new_path(c.cr);
    shape(c.cr);
    cairo_clip(c.cr);
    cairo_identity_matrix(c.cr);
    SetColour(c.cr, colour);
    cairo_mask_surface(c.cr, m, 0, 0);
    cairo_restore(c.cr);
    cairo_surface_destroy(m);
}

// Three strokes of the same path, each narrower: a dark outline, a gradient band and a faint
// highlight. Width 2.4 gives 3.6, 2.0 and 0.6 (0.528 raised to the 0.6 floor).
void GoldRim(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    double x1, y1, x2, y2;
    // The path's bounding box spans the gradient from the shape's top to its bottom, whatever its
    // position.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0x3A2608));
    cairo_set_line_width(cr, width + 1.2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y1, 0, y2);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.98, 0.90, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.80, 0.63, 0.28);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.93, 0.80, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.55, 0.40, 0.13);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, width - 0.4);
    cairo_stroke_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, WithAlpha(pal::kGoldLight, 0.45));
    cairo_set_line_width(cr, std::max(0.6, width * 0.22));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// colour 1 keeps each pixel's hue and 0 turns it grey by luminance weights; opacity scales the
// colour channels and alpha together, keeping the pixels premultiplied. Example: opaque pure red
// with colour 0 becomes grey 0.3.
void Fade(Canvas& c, double colour, double opacity) {
    cairo_surface_flush(c.surface);
    unsigned char* data = cairo_image_surface_get_data(c.surface);
    const int stride = cairo_image_surface_get_stride(c.surface);
    for (int y = 0; y < c.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < c.w; ++x) {
            // Premultiplied: greying and scaling act on the channels as they are.
            const std::uint32_t p = row[x];
            double a = (p >> 24) / 255.0, r = (p >> 16 & 0xFF) / 255.0, g = (p >> 8 & 0xFF) / 255.0,
                   b = (p & 0xFF) / 255.0;
            const double grey = 0.3 * r + 0.59 * g + 0.11 * b;
            r = (grey + (r - grey) * colour) * opacity;
            g = (grey + (g - grey) * colour) * opacity;
            b = (grey + (b - grey) * colour) * opacity;
            a *= opacity;
            auto ch = [](double v) {
                return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
            };
            row[x] = ch(a) << 24 | ch(r) << 16 | ch(g) << 8 | ch(b);
        }
    }
    cairo_surface_mark_dirty(c.surface);
}

void Vignette(cairo_t* cr, double x, double y, double w, double h, double strength) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // The rectangle maps to a square from -1 to 1, so the radial ramp becomes an ellipse fitted to
    // it.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    // Gradients pad by default, so everything within radius 0.5 stays clear; the corners, at about
    // 1.414, reach roughly 0.96 of strength.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0.5, 0, 0, 1.45);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// ----- Ornaments --------------------------------------------------------------------------

void WoodPanel(Canvas& c, double x, double y, double w, double h, double r, unsigned seed) {
    // The shape sits 1.5 inside the box; the texture is placed at the box corner and sized up by 1
    // to cover the fractional width and height.
    auto shape = [=](cairo_t* cr) { RoundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r); };
    cairo_t* cr = c.cr;
    cairo_new_path(cr);
    shape(cr);
    FillTexture(cr, Texture::Walnut, x, y, static_cast<int>(w) + 1, static_cast<int>(h) + 1, seed);
    // A soft light from above.
    cairo_new_path(cr);
    shape(cr);
    VerticalGradient(cr, y, y + h, Hex(0xFFFFFF, 0.10), Hex(0x000000, 0.25));
    cairo_fill(cr);
    // Order matters: gradient over texture, inner shadow over both, rim last so its strokes stay
    // on top.
    InnerShadow(c, shape, 6, Hex(0x000000, 0.55), 0, 1.5);
    GoldRim(cr, shape, 2.4);
}

void InsetPanel(Canvas& c, double x, double y, double w, double h, double r, Texture inside,
                unsigned seed, Colour tint) {
    cairo_t* cr = c.cr;
    WoodPanel(c, x, y, w, h, r, seed);
    // A 7-unit margin and half radius inset the inner area; seed + 17 gives it a different pattern
    // from the frame.
    double m = 7;
    auto inner = [=](cairo_t* cr2) {
        RoundedRect(cr2, x + m, y + m, w - 2 * m, h - 2 * m, r * 0.5);
    };
    cairo_new_path(cr);
    inner(cr);
    // Preserved so the optional tint reuses the same path.
    FillTexture(cr, inside, x + m, y + m, static_cast<int>(w - 2 * m) + 1,
                static_cast<int>(h - 2 * m) + 1, seed + 17, true);
    if (tint.a > 0) {
        SetColour(cr, tint);
        cairo_fill_preserve(cr);
    }
    // The path is cleared because it stays set when no tint is drawn.
    cairo_new_path(cr);
    InnerShadow(c, inner, 8, Hex(0x000000, 0.6), 0, 2);
    cairo_new_path(cr);
    inner(cr);
    SetColour(cr, Hex(0x1A0F06, 0.9));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Two horizontal strokes with a 14-unit gap at cx, fading out at both ends, and a solid diamond 8
// units across filling the gap.
void Flourish(cairo_t* cr, double cx, double y, double half_width) {
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - half_width, 0, cx + half_width, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.79, 0.63, 0.27, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.95, 0.85, 0.55, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.79, 0.63, 0.27, 0);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, cx - half_width, y);
    cairo_line_to(cr, cx - 7, y);
    cairo_move_to(cr, cx + 7, y);
    cairo_line_to(cr, cx + half_width, y);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    cairo_move_to(cr, cx, y - 4);
    cairo_line_to(cr, cx + 4, y);
    cairo_line_to(cr, cx, y + 4);
    cairo_line_to(cr, cx - 4, y);
    cairo_close_path(cr);
    SetColour(cr, pal::kGoldLight);
    cairo_fill(cr);
    cairo_restore(cr);
}

void CheckBox(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_new_path(cr);
    // The box spans 2.5 to 21.5 on each axis, centred on x + 12, y + 12 like RadioRing. Its
    // gradient runs darker at the top, then a faint inner line follows 1.5 units inside.
    RoundedRect(cr, x + 2.5, y + 2.5, 19, 19, 3.5);
    VerticalGradient(cr, y + 2, y + 22, Hex(0xD9C79C), Hex(0xF8EED4));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x4A3014));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    RoundedRect(cr, x + 4, y + 4, 16, 16, 2.5);
    SetColour(cr, Hex(0x000000, 0.18));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void RadioRing(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x + 12, y + 12, 9.5, 0, 2 * M_PI);
    // The lit centre is 2 units above the ring's centre, so the fill reads as a raised button.
    cairo_pattern_t* p = cairo_pattern_create_radial(x + 12, y + 10, 2, x + 12, y + 12, 10);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.95, 0.86);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.82, 0.75, 0.58);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, Hex(0x4A3014));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void WritePng(cairo_surface_t* s, const std::string& path) {
    // Flushes pending drawing first, so the saved PNG shows all completed operations.
    cairo_surface_flush(s);
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

} // namespace draw
