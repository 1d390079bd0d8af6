// kvsongs SONG.mid SONG.wav: renders a song as the game's music player synthesises it.
#include <cstdio>
#include <exception>

#include "platform/platform.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvsongs SONG.mid SONG.wav\n");
        return 2;
    }
    try {
        plat::RenderSong(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kvsongs: %s\n", e.what());
        return 1;
    }
    return 0;
}
