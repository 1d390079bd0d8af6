// A private working folder for a fuzz target that runs the program's frames: the game's sounds,
// songs and font, and stand-ins for its picture archives.
//
// The real archives take a tenth of a second and more to decode, and screens load theirs
// whenever they open. A stand-in holds the same pictures by name, each with its patterns, one
// pixel wide and high: every draw the real archive allows, and no other.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/session.h"
#include "shell/form.h"

namespace standin {

namespace fs = std::filesystem;

inline std::uint32_t Crc(const std::string& s) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline void Be32(std::string& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out += static_cast<char>(v >> (8 * i));
}

inline void Le(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
}

inline void Chunk(std::string& png, const char* kind, const std::string& data) {
    Be32(png, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(kind, 4) + data;
    png += body;
    Be32(png, Crc(body));
}

// An opaque grey RGBA PNG of 1 x `height`, stored without compression.
inline std::string TinyPng(int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    Be32(ihdr, 1);
    Be32(ihdr, static_cast<std::uint32_t>(height));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    Chunk(png, "IHDR", ihdr);
    std::string raw;
    for (int y = 0; y < height; ++y) raw += std::string("\0\x80\x80\x80\xff", 5);
    std::string z = "\x78\x01";
    z += '\x01'; // one final stored block
    Le(z, static_cast<std::uint32_t>(raw.size()), 2);
    Le(z, static_cast<std::uint32_t>(~raw.size()) & 0xFFFF, 2);
    z += raw;
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Be32(z, (b << 16) | a);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
}

inline void WriteArchive(const fs::path& real, const fs::path& out) {
    plat::LoadImageList(plat::List::ImageList, real.string());
    const int n = plat::ImageCount(plat::List::ImageList);
    std::string a = "KVDX";
    Le(a, 1, 4);
    Le(a, static_cast<std::uint32_t>(n), 4);
    for (int i = 0; i < n; ++i) {
        const std::string& name = plat::ImageName(plat::List::ImageList, i);
        const int patterns = plat::PatternCount(plat::List::ImageList, i);
        const std::string png = TinyPng(patterns);
        a += static_cast<char>(name.size());
        a += name;
        Le(a, 1, 2);
        Le(a, 1, 2);
        Le(a, static_cast<std::uint32_t>(patterns), 2);
        Le(a, static_cast<std::uint32_t>(png.size()), 4);
        a += png;
    }
    std::ofstream(out, std::ios::binary) << a;
}

// Makes a private folder (in memory where the machine has /dev/shm), moves into it, starts the
// platform headless and loads the pictures every screen shares, as the intro does. Give corpus
// folders as absolute paths. The folder goes at exit.
inline void EnterGameFolder(const char* name) {
    const fs::path game = KV_GAME_DIR;
    static std::string dir;
    dir = ((fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
           (std::string(name) + "-XXXXXX"))
              .string();
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0) std::abort();
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(dir, ec);
    });
    for (const char* sub : {"Midy", "Zvuky", "Fonty"})
        fs::create_directory_symlink(game / sub, sub);
    plat::Options o;
    o.headless = true;
    plat::Init(o);
    // The platform ends before the session objects it closes: they are made first.
    plat::net::SessionOpen();
    std::atexit([] { plat::Shutdown(); });
    fs::create_directory("video");
    for (const auto& e : fs::directory_iterator(game / "video"))
        WriteArchive(e.path(), fs::path("video") / e.path().filename());
    plat::LoadImageList(plat::List::StaleObrazky, "video/staleobr.dxg");
    plat::LoadImageList(plat::List::Figury, "video/figury.dxg");
}

// Stops the run with `what` when a state the game can never reach is found.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// One frame of the program. A frame that fails shows the red band on a player's screen, which no
// input may cause.
inline void Frame() {
    try {
        DXTimerTimer();
    } catch (const plat::Error& e) {
        std::fprintf(stderr, "a frame failed: %s\n", e.what());
        std::abort();
    }
    plat::HeadlessFrameDone();
}

} // namespace standin
