// Picture lists and their archives.
//
// A picture archive (".dxg") holds named pictures, each made of one or more equal patterns.
// Layout, little-endian:
//   0   4 bytes  "KVDX"
//   4   u32      version, 1
//   8   u32      number of pictures N
//   12  N entries, one after another:
//         u8   length L of the name, then L bytes of the name (Windows-1250)
//         u16  pattern width, u16 pattern height, u16 number of patterns P
//         u32  size S of the image data, then S bytes: a PNG of width x (height * P)
//              holding the patterns from top to bottom, with an alpha channel.
// On loading, every picture is converted once to the back surface's format: opaque pictures to
// plain RGB565, pictures whose pixels are fully opaque or fully transparent to colour-keyed
// RGB565 (the fastest to draw), and pictures with soft edges keep their alpha and are blended.
//
// The archives sit in a folder anyone can replace, so nothing reaches the PNG decoder before
// the whole archive has been walked: every entry lies inside the file, its PNG chunks lie inside
// the entry and end with IEND at the entry's end, the PNG header's size is the entry's, no
// pattern is larger than the screen and the pictures together stay within a fixed number of
// pixels. A failing archive is retried every frame, so these checks keep a bad one cheap.
#include <SDL_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "text/cp1250.h"

namespace plat {
namespace {

struct Picture {
    std::string name;
    int w = 0, h = 0, patterns = 1;
    SDL_Surface* surface = nullptr; // w x (h * patterns)
};

struct ImageListData {
    std::vector<Picture> pictures;
    std::unordered_map<std::string, int> byName; // lower-case name -> position
};

ImageListData lists[3];

ImageListData& Of(List l) {
    return lists[static_cast<int>(l)];
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void Free(ImageListData& d) {
    for (Picture& p : d.pictures) SDL_FreeSurface(p.surface);
    d.pictures.clear();
    d.byName.clear();
}

constexpr Uint16 kKey = 0xF81F; // magenta, the transparent colour of keyed pictures

// Converts a decoded picture to the cheapest surface that draws it correctly.
SDL_Surface* Prepare(SDL_Surface* decoded, int patternPixels) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    bool opaque = true, hard = true;
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            Uint32 a = row[x] >> 24;
            if (a != 255) opaque = false;
            if (a != 0 && a != 255) hard = false;
        }
    }
    if (!hard) {
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND);
        // Run-length coding skips clear runs and copies opaque runs whole: a gain for larger
        // pictures, a loss for ones as small as a piece.
        if (patternPixels > 4000) SDL_SetSurfaceRLE(argb, 1);
        return argb;
    }
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB565, 0);
    if (!rgb) {
        SDL_FreeSurface(argb);
        return nullptr;
    }
    if (!opaque) {
        for (int y = 0; y < rgb->h; ++y) {
            auto* src =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
            auto* dst =
                reinterpret_cast<Uint16*>(static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch);
            for (int x = 0; x < rgb->w; ++x) {
                if ((src[x] >> 24) == 0)
                    dst[x] = kKey;
                else if (dst[x] == kKey)
                    dst[x] = kKey - 1; // an opaque pixel of exactly the key colour stays visible
            }
        }
        SDL_SetColorKey(rgb, SDL_TRUE, kKey);
        SDL_SetSurfaceRLE(rgb, 1);
    }
    SDL_FreeSurface(argb);
    return rgb;
}

struct Reader {
    std::string_view b;
    std::size_t pos = 0;
    bool Has(std::size_t n) const { return b.size() - pos >= n; }
    Uint32 U(int bytes) {
        Uint32 v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= Uint32(static_cast<unsigned char>(b[pos++])) << (8 * i);
        return v;
    }
};

constexpr std::size_t kMaxArchiveBytes = 64u << 20;
constexpr std::uint64_t kMaxPicturePixels = 4u << 20;  // one picture, all its patterns
constexpr std::uint64_t kMaxArchivePixels = 16u << 20; // all pictures of one archive

std::uint32_t BigEndian32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Walks the chunks of a PNG: the signature, IHDR first, each chunk inside the data, IEND last
// and ending exactly at the end. Returns an empty text when the PNG is whole and of the given
// size, else what is wrong.
std::string CheckPng(std::string_view png, std::uint32_t width, std::uint64_t height) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (png.size() < 8 || png.substr(0, 8) != std::string_view(kSignature, 8))
        return "is not a PNG";
    std::size_t pos = 8;
    bool first = true;
    for (;;) {
        if (png.size() - pos < 12) return "ends inside a chunk";
        std::uint32_t length = BigEndian32(png, pos);
        std::string_view type = png.substr(pos + 4, 4);
        if (length > 0x7FFFFFFFu || png.size() - pos - 12 < length)
            return "has a chunk that runs past its data";
        if (first) {
            if (type != "IHDR" || length != 13) return "does not start with its header";
            if (BigEndian32(png, pos + 8) != width || BigEndian32(png, pos + 12) != height)
                return "has the wrong size";
            first = false;
        }
        pos += 12 + std::size_t(length);
        if (type == "IEND") return pos == png.size() ? "" : "has data after its end";
    }
}

const Picture& At(List list, int index) {
    ImageListData& d = Of(list);
    if (index < 0 || index >= static_cast<int>(d.pictures.size()))
        throw Error("List index out of bounds (" + std::to_string(index) + ")");
    return d.pictures[index];
}

void Blit(const Picture& p, int x, int y, int pattern) {
    if (pattern < 0 || pattern >= p.patterns)
        throw Error("Pattern " + std::to_string(pattern) + " of image '" + p.name +
                    "' out of range");
    SDL_Rect src{0, pattern * p.h, p.w, p.h};
    SDL_Rect dst{x, y, p.w, p.h};
    // A picture stays as it is until its list is loaded again (NewPictures).
    const SDL_Surface* surface = p.surface;
    detail::NoteDrawing(5, surface, src.y, dst.x, dst.y);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(p.surface, &blend);
    if (blend == SDL_BLENDMODE_NONE && !SDL_HasColorKey(p.surface) &&
        p.surface->format->format == detail::Back()->format->format)
        detail::CopyToBack(p.surface, src, x, y);
    else
        detail::BlitToBack(p.surface, src, dst);
}

} // namespace

namespace {

std::string ReadArchive(const std::string& path) {
    std::ifstream f(detail::DataPath(path), std::ios::binary);
    if (!f) throw Error("Cannot open file \"" + path + "\"");
    std::string bytes;
    char chunk[65536];
    while (f.read(chunk, sizeof chunk) || f.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(f.gcount()));
        if (bytes.size() > kMaxArchiveBytes)
            throw Error("\"" + path + "\" is not a picture archive: too large");
    }
    if (f.bad()) throw Error("Cannot read file \"" + path + "\"");
    return bytes;
}

// The pictures of an archive, decoded and prepared for drawing; throws when it is no archive.
ImageListData Decode(std::string_view bytes, const std::string& name) {
    auto bad = [&](const std::string& why) {
        return Error("\"" + name + "\" is not a picture archive: " + why);
    };
    if (bytes.size() > kMaxArchiveBytes) throw bad("too large");

    // First the whole archive is walked and checked; nothing is decoded yet.
    struct Entry {
        Picture picture;
        std::string_view png;
        std::string label;
    };
    std::vector<Entry> entries;
    Reader r{bytes};
    if (!r.Has(12) || bytes.substr(0, 4) != "KVDX") throw bad("wrong header");
    r.pos = 4;
    if (r.U(4) != 1) throw bad("unknown version");
    Uint32 count = r.U(4);
    if (count > 10000) throw bad("too many pictures");
    std::uint64_t pixels = 0;
    for (Uint32 i = 0; i < count; ++i) {
        if (!r.Has(1)) throw bad("truncated");
        auto label = [&](const Picture& p) {
            return "picture " + std::to_string(i + 1) +
                   (p.name.empty() ? "" : " \"" + cp1250::ToUtf8(p.name) + "\"");
        };
        std::size_t len = r.U(1);
        if (!r.Has(len + 10)) throw bad("truncated");
        Entry e;
        Picture& p = e.picture;
        p.name.assign(bytes.substr(r.pos, len));
        r.pos += len;
        p.w = static_cast<int>(r.U(2));
        p.h = static_cast<int>(r.U(2));
        p.patterns = static_cast<int>(r.U(2));
        Uint32 size = r.U(4);
        if (!r.Has(size)) throw bad("truncated");
        e.png = bytes.substr(r.pos, size);
        r.pos += size;
        if (p.w == 0 || p.h == 0 || p.patterns == 0) throw bad(label(p) + " is empty");
        std::uint64_t own = std::uint64_t(p.w) * std::uint64_t(p.h) * std::uint64_t(p.patterns);
        pixels += own;
        if (p.w > kScreenW || p.h > kScreenH || own > kMaxPicturePixels ||
            pixels > kMaxArchivePixels)
            throw bad(label(p) + " is too large");
        std::string why = CheckPng(e.png, static_cast<std::uint32_t>(p.w),
                                   std::uint64_t(p.h) * std::uint64_t(p.patterns));
        if (!why.empty()) throw bad(label(p) + " " + why);
        e.label = label(p);
        entries.push_back(std::move(e));
    }

    ImageListData fresh;
    try {
        for (Entry& e : entries) {
            Picture& p = e.picture;
            SDL_RWops* rw = SDL_RWFromConstMem(e.png.data(), static_cast<int>(e.png.size()));
            if (!rw) throw bad(e.label + ": " + SDL_GetError());
            SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
            SDL_RWclose(rw);
            if (!decoded) throw bad(e.label + ": " + IMG_GetError());
            bool fits = decoded->w == p.w && decoded->h == p.h * p.patterns;
            p.surface = fits ? Prepare(decoded, p.w * p.h) : nullptr;
            SDL_FreeSurface(decoded);
            if (!p.surface) throw bad(e.label + " has the wrong size");
            fresh.byName.emplace(Lower(p.name), static_cast<int>(fresh.pictures.size()));
            fresh.pictures.push_back(std::move(p));
        }
    } catch (...) {
        Free(fresh);
        throw;
    }
    return fresh;
}

void Install(List list, ImageListData&& fresh) {
    detail::Settle(); // drawings from the pictures about to go
    Free(Of(list));
    Of(list) = std::move(fresh);
    detail::NewPictures();
}

// An archive read and decoded on a worker thread while the program starts. It is taken by the
// load of the same file, provided the file has not changed since it was read; a failed or stale
// one is dropped and the load reads the file itself, so it fails as it always would.
struct Prefetch {
    std::string path;
    std::string stamp; // size and modification time of the file when it was read
    ImageListData data;
    bool ok = false;
    SDL_Thread* thread = nullptr;
};
std::vector<std::unique_ptr<Prefetch>> prefetches;

std::string Stamp(const std::string& path) {
    struct stat st {};
    if (stat(detail::DataPath(path).c_str(), &st) != 0) return {};
    return std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

int RunPrefetch(void* arg) {
    auto* p = static_cast<Prefetch*>(arg);
    try {
        p->stamp = Stamp(p->path);
        p->data = Decode(ReadArchive(p->path), p->path);
        p->ok = !p->stamp.empty() && p->stamp == Stamp(p->path);
    } catch (const std::exception&) {
        p->ok = false;
    }
    return 0;
}

// Waits for the prefetch of `path`, if there is one, and hands it over (empty when none is
// usable).
std::unique_ptr<Prefetch> TakePrefetch(const std::string& path) {
    for (auto it = prefetches.begin(); it != prefetches.end(); ++it) {
        if ((*it)->path != path) continue;
        std::unique_ptr<Prefetch> p = std::move(*it);
        prefetches.erase(it);
        if (p->thread) SDL_WaitThread(p->thread, nullptr);
        p->thread = nullptr;
        if (p->ok && p->stamp == Stamp(path)) return p;
        Free(p->data);
        return nullptr;
    }
    return nullptr;
}

} // namespace

namespace detail {
void ShutdownImages() {
    for (auto& p : prefetches) {
        if (p->thread) SDL_WaitThread(p->thread, nullptr);
        Free(p->data);
    }
    prefetches.clear();
    Settle();
    for (auto& l : lists) Free(l);
    NewPictures();
}
} // namespace detail

void PrefetchImageList(const std::string& path) {
    auto p = std::make_unique<Prefetch>();
    p->path = path;
    p->thread = SDL_CreateThread(RunPrefetch, "pictures", p.get());
    if (p->thread) prefetches.push_back(std::move(p));
}

void LoadImageList(List list, const std::string& path) {
    if (std::unique_ptr<Prefetch> p = TakePrefetch(path)) {
        Install(list, std::move(p->data));
        return;
    }
    Install(list, Decode(ReadArchive(path), path));
}

void LoadImageListData(List list, std::string_view bytes, const std::string& name) {
    Install(list, Decode(bytes, name));
}

int FindImage(List list, std::string_view name) {
    ImageListData& d = Of(list);
    auto it = d.byName.find(Lower(name));
    if (it == d.byName.end()) throw Error("Image '" + std::string(name) + "' not found");
    return it->second;
}

int ImageCount(List list) {
    return static_cast<int>(Of(list).pictures.size());
}
const std::string& ImageName(List list, int index) {
    return At(list, index).name;
}
int PatternCount(List list, int index) {
    return At(list, index).patterns;
}

void ImageSize(List list, int index, int& width, int& height) {
    const Picture& p = At(list, index);
    width = p.w;
    height = p.h;
}

void Draw(List list, std::string_view name, int x, int y, int pattern) {
    Blit(At(list, FindImage(list, name)), x, y, pattern);
}

void DrawAt(List list, int index, int x, int y, int pattern) {
    Blit(At(list, index), x, y, pattern);
}

} // namespace plat
