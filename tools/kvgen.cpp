// kvgen GAME_DIR: writes everything the game loads into GAME_DIR.
// kvgen --preview DIR: writes every picture as PNG and contact sheets of the archives into DIR.
// kvgen --icons DIR: writes the desktop icon in its sizes into DIR (a hicolor theme folder).
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>

#include "generator.h"
#include "pictures.h"

namespace fs = std::filesystem;

namespace {

// Copies the first of the candidate files that exists to `to`.
void CopyFont(const fs::path& to, std::initializer_list<const char*> candidates) {
    for (const char* c : candidates) {
        if (fs::exists(c)) {
            fs::copy_file(c, to, fs::copy_options::overwrite_existing);
            return;
        }
    }
    std::fprintf(stderr, "kvgen: no font found for %s\n", to.c_str());
}

} // namespace

int main(int argc, char** argv) {
    // Cairo and fontconfig keep their font caches until told otherwise; freeing them at exit
    // keeps a leak check of the generator to the generator's own memory.
    std::atexit([] {
        cairo_debug_reset_static_data();
        FcFini();
    });
    if (argc == 3 && std::string_view(argv[1]) == "--preview") {
        try {
            PreviewPictures(argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kvgen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc == 3 && std::string_view(argv[1]) == "--icons") {
        try {
            GenerateIcons(argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kvgen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvgen GAME_DIR | kvgen --preview DIR | kvgen --icons DIR\n");
        return 2;
    }
    fs::path dir = argv[1];
    try {
        for (const char* sub : {"video", "Midy", "Zvuky", "Fonty"})
            fs::create_directories(dir / sub);
        // Fonty/garait.ttf is derived by the build (tools/lining_figures.py).
        CopyFont(dir / "Fonty/arial.ttf",
                 {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"});
        CopyFont(dir / "Fonty/arialbd.ttf",
                 {"/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"});
        CopyFont(dir / "Fonty/arialn.ttf",
                 {"/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf"});
        GeneratePictures(dir.string());
        GenerateAudio(dir.string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kvgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
