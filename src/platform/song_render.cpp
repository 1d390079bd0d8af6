// Renders a MIDI song to a WAV file through the very player the game uses (SDL_mixer with
// FluidSynth and the same sound font, rate and format), so that the rendered song holds the
// samples the game's synthesizer would play, from the start of the song to the moment the
// player reports its end.
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace plat {
namespace {

std::vector<Uint8> recorded;
std::atomic<bool> recording{false};
std::atomic<bool> ended{false};

// Runs on the audio thread after each buffer is mixed.
void Record(void*, Uint8* stream, int len) {
    if (recording) recorded.insert(recorded.end(), stream, stream + len);
    if (ended) recording = false; // the buffer the song ended in is its last one
}

void SongEnded() {
    ended = true;
}

void PutLE(std::FILE* f, Uint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
}

} // namespace

void RenderSong(const std::string& midi, const std::string& wav) {
    // The disk driver mixes as fast as it can; its own output file is not wanted.
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) throw Error(std::string("No audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_MID);
    if (detail::OpenMixer() != 0) throw Error(std::string("No mixer: ") + Mix_GetError());
    detail::SetSoundFont();
    Mix_Music* music = Mix_LoadMUS(midi.c_str());
    if (!music) throw Error("Cannot open song \"" + midi + "\": " + Mix_GetError());
    Mix_HookMusicFinished(SongEnded);
    Mix_SetPostMix(Record, nullptr);
    SDL_LockAudio();
    Mix_PlayMusic(music, 0);
    recording = true;
    SDL_UnlockAudio();
    while (recording) SDL_Delay(5);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_FreeMusic(music);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();

    std::FILE* f = std::fopen(wav.c_str(), "wb");
    if (!f) throw Error("Cannot write \"" + wav + "\"");
    const Uint32 bytes = static_cast<Uint32>(recorded.size());
    const Uint32 frameBytes = static_cast<Uint32>(channels) * 2;
    std::fputs("RIFF", f);
    PutLE(f, 36 + bytes, 4);
    std::fputs("WAVEfmt ", f);
    PutLE(f, 16, 4);
    PutLE(f, 1, 2); // PCM
    PutLE(f, static_cast<Uint32>(channels), 2);
    PutLE(f, static_cast<Uint32>(rate), 4);
    PutLE(f, static_cast<Uint32>(rate) * frameBytes, 4);
    PutLE(f, frameBytes, 2);
    PutLE(f, 16, 2);
    std::fputs("data", f);
    PutLE(f, bytes, 4);
    std::fwrite(recorded.data(), 1, recorded.size(), f);
    if (std::fclose(f) != 0) throw Error("Cannot write \"" + wav + "\"");
}

} // namespace plat
