// The text canvas of the back surface: fonts by face name, measuring and writing texts, outlines.
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "text/cp1250.h"

namespace plat {
namespace {

// Font files of the faces the game asks for; the first that exists is used.
std::map<std::string, std::vector<std::string>, std::less<>> faceFiles = {
    {"Arial",
     {"Fonty/arial.ttf", "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"}},
    {"Arial Tučné",
     {"Fonty/arialbd.ttf", "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"}},
    // The narrow face of the chess move list, where a row and its time share a tight column.
    {"Arial Narrow",
     {"Fonty/arialn.ttf", "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf"}},
    // Until the game's own Garamond is installed, the system's nearest face stands in.
    {"Garamond kurzíva", {"/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf"}},
};

// Light hinting keeps a narrow face's letters at their drawn widths; full hinting rounds every
// advance up to a whole pixel and widens small text by a tenth.
bool LightHinting(std::string_view faceName) {
    return faceName == "Arial Narrow";
}

struct FontKey {
    std::string face;
    int size;
    bool operator<(const FontKey& o) const {
        return size != o.size ? size < o.size : face < o.face;
    }
};
std::map<FontKey, TTF_Font*> fonts;

struct Rendered {
    SDL_Surface* surface = nullptr; // null for an empty text
    int w = 0, h = 0;
    // Rows the surface adds above the font's ascent for glyphs that reach higher (a caron on
    // a capital): the baseline lies at top + `raise` + ascent.
    int raise = 0;
};
std::unordered_map<std::string, Rendered> cache; // key: face, size, colour, text
constexpr std::size_t kCacheLimit = 2048;

std::string face = "Arial";
int size = 10;
std::int32_t colour = 0;
std::int32_t pen = 0;
bool ready = false;

TTF_Font* CurrentFont() {
    FontKey key{face, size};
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = nullptr;
    auto files = faceFiles.find(face);
    const auto& candidates = files != faceFiles.end() ? files->second : faceFiles["Arial"];
    for (const std::string& candidate : candidates) {
        const std::string file = detail::DataPath(candidate);
        if (!std::filesystem::exists(file)) continue;
        f = TTF_OpenFontDPI(file.c_str(), size, 96, 96);
        if (f) break;
    }
    if (!f) throw Error("Cannot open a font for face \"" + face + "\"");
    if (LightHinting(face)) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts.emplace(key, f);
    return f;
}

std::string CacheKey(std::string_view text) {
    std::string k = face;
    k += '\x1f';
    k += std::to_string(size);
    k += '\x1f';
    k += std::to_string(colour);
    k += '\x1f';
    k.append(text);
    return k;
}

// The text up to a character of code 0, which no font can show.
std::string Utf8(std::string_view text) {
    auto nul = text.find('\0');
    return cp1250::ToUtf8(nul == std::string_view::npos ? text : text.substr(0, nul));
}

// SDL_ttf starts a line's surface at the font's ascent above the baseline, or higher when a
// glyph of the line reaches above that; this is how much higher.
int RaiseAboveAscent(TTF_Font* font, std::string_view text) {
    const int ascent = TTF_FontAscent(font);
    int top = ascent;
    for (unsigned char b : text) {
        const char32_t cp = cp1250::ToCodePoint(b);
        int minx, maxx, miny, maxy, advance;
        if (cp != 0 && TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
            top = std::max(top, maxy);
    }
    return top - ascent;
}

const Rendered& Render(std::string_view text) {
    std::string key = CacheKey(text);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() >= kCacheLimit) {
        detail::Settle(); // texts drawn from the cache
        for (auto& [k, r] : cache) SDL_FreeSurface(r.surface);
        cache.clear();
    }
    TTF_Font* font = CurrentFont();
    Rendered r;
    std::string u = Utf8(text);
    TTF_SizeUTF8(font, u.c_str(), &r.w, &r.h);
    // Every line is as high as the font, whatever its glyphs.
    r.h = TTF_FontHeight(font);
    r.raise = RaiseAboveAscent(font, text.substr(0, std::min(text.find('\0'), text.size())));
    if (!u.empty()) {
        SDL_Color c{Uint8(colour & 0xFF), Uint8((colour >> 8) & 0xFF), Uint8((colour >> 16) & 0xFF),
                    255};
        r.surface = TTF_RenderUTF8_Blended(font, u.c_str(), c);
        if (r.surface) SDL_SetSurfaceBlendMode(r.surface, SDL_BLENDMODE_BLEND);
    }
    return cache.emplace(std::move(key), r).first->second;
}

void HLine(int x1, int x2, int y, Uint32 px) {
    SDL_Rect r{x1, y, x2 - x1 + 1, 1};
    detail::NoteDrawing(3, r.x, r.y, r.w, r.h, px);
    detail::FillRectOfBack(r, px);
}

void VLine(int x, int y1, int y2, Uint32 px) {
    SDL_Rect r{x, y1, 1, y2 - y1 + 1};
    detail::NoteDrawing(3, r.x, r.y, r.w, r.h, px);
    detail::FillRectOfBack(r, px);
}

} // namespace

namespace detail {

void InitText() {
    if (!ready && TTF_Init() == 0) ready = true;
    if (!ready) throw Error(std::string("Cannot start the font engine: ") + TTF_GetError());
}

void ShutdownText() {
    Settle();
    for (auto& [k, r] : cache) SDL_FreeSurface(r.surface);
    cache.clear();
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    fonts.clear();
    if (ready) TTF_Quit();
    ready = false;
}

} // namespace detail

int InstallFont(const std::string& name, std::string_view faceName) {
    const std::string path = detail::DataPath(name);
    if (!std::filesystem::exists(path)) return 0;
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 12);
    if (!probe) return 0;
    TTF_CloseFont(probe);
    auto& files = faceFiles[std::string(faceName)];
    files.insert(files.begin(), path);
    // Fonts already opened under this face give way to the new file.
    for (auto it = fonts.begin(); it != fonts.end();) {
        if (it->first.face == faceName) {
            TTF_CloseFont(it->second);
            it = fonts.erase(it);
        } else {
            ++it;
        }
    }
    detail::Settle();
    for (auto& [k, r] : cache) SDL_FreeSurface(r.surface);
    cache.clear();
    detail::NewPictures(); // texts drawn in this face look different from now on
    return 1;
}

void SetFont(std::string_view faceName, int pointSize, std::int32_t textColour) {
    face.assign(faceName);
    size = pointSize < 1 ? 1 : pointSize;
    colour = textColour;
}

int TextWidth(std::string_view text) {
    return Render(text).w;
}
int TextHeight(std::string_view text) {
    return Render(text).h;
}

// y is the top of the line: the baseline lies the font's ascent below it, whatever the text.
namespace {
bool textHidden = false;
}

void HideText(bool hidden) {
    textHidden = hidden;
}

void TextOut(int x, int y, std::string_view text) {
    if (textHidden) return;
    const Rendered& r = Render(text);
    if (!r.surface) return;
    SDL_Rect dst{x, y - r.raise, r.surface->w, r.surface->h};
    const std::string key = CacheKey(text); // face, size, colour and text: all that it looks like
    detail::NoteDrawing(4, dst.x, dst.y);
    detail::NoteDrawing(key.data(), key.size());
    detail::BlitToBack(r.surface, SDL_Rect{0, 0, r.surface->w, r.surface->h}, dst);
}

void TextOutWithin(int x, int y, std::string_view text, int right) {
    SDL_Surface* back = detail::Back();
    SDL_Rect keep;
    SDL_GetClipRect(back, &keep);
    const SDL_Rect within{0, 0, std::max(0, std::min(right, kScreenW)), kScreenH};
    SDL_SetClipRect(back, &within);
    TextOut(x, y, text);
    SDL_SetClipRect(back, &keep);
}

void SetPenColour(std::int32_t c) {
    pen = c;
}

void FrameRect(int x1, int y1, int x2, int y2) {
    if (x2 - 1 < x1 || y2 - 1 < y1) return;
    Uint32 px = detail::MapColour(pen);
    HLine(x1, x2 - 1, y1, px);
    HLine(x1, x2 - 1, y2 - 1, px);
    VLine(x1, y1, y2 - 1, px);
    VLine(x2 - 1, y1, y2 - 1, px);
}

} // namespace plat
