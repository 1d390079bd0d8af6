// Sound effects and the MIDI player.
//
// The effects are the WAV files of the folder "Zvuky", named by their file stem. Without a sound
// device (or in headless mode) everything is looked up and logged but nothing sounds. The music
// player plays one song at a time and reports the end of a song, natural or stopped, as an event
// on the main thread. An effect or a song that cannot be played stays silent: the failure is
// reported once per name and never thrown into the game.
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <unordered_map>

#include "platform/internal.h"
#include "platform/platform.h"

namespace plat {
namespace detail {
Uint32 musicEvent = static_cast<Uint32>(-1);
Uint32 songReadEvent = static_cast<Uint32>(-1);
} // namespace detail

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

struct Wave {
    Mix_Chunk* chunk = nullptr;
    int volume = 0; // hundredths of a decibel
};
std::unordered_map<std::string, Wave> waves; // lower-case name
bool wavesScanned = false;
bool device = false;
std::string waveLog;

std::string musicFile;
std::string musicSource; // the file the loaded song was read from
Mix_Music* music = nullptr;
// The file `music` was loaded from, and whether it has not been played since: opening that same
// file again then keeps it, because every load of a song reads the whole sound font anew (the
// start of the music opens the song the player already opened when the program started).
std::string musicLoadedFile;
bool musicUnplayed = false;
int musicLoads = 0;
// A song being read on a worker thread (MusicOpenAhead), with the reason when it cannot be read.
// It becomes `music` when the main thread next needs the song. The thread is SDL's own, so that
// SDL frees the error text it keeps for the thread when the thread ends.
struct SongRead {
    std::string file;
    Mix_Music* music = nullptr;
    std::string error;
};
SongRead songRead;
SDL_Thread* songThread = nullptr;
bool songAhead = false;                // songRead holds a song read ahead that is not yet taken
std::atomic<bool> songReadDone{false}; // the worker has finished reading songRead
// The song read ahead starts as soon as it is read (MusicOpenAndPlay); until then the player
// counts as playing it.
bool playWhenRead = false;

int ReadSong(void* data) {
    auto* read = static_cast<SongRead*>(data);
    read->music = Mix_LoadMUS(read->file.c_str());
    if (!read->music) read->error = Mix_GetError();
    songReadDone = true;
    SDL_Event e{};
    e.type = detail::songReadEvent;
    SDL_PushEvent(&e); // wakes the main loop, which then starts the song
    return 0;
}
bool musicPlaying = false;
bool musicPaused = false;
bool musicOpened = false;     // the song named by musicFile is open and can be played
int pendingNotifications = 0; // headless: songs stopped, waiting to be reported
// Counts the songs opened; an end-of-song event carries the count of its song, so that the end
// of a song that has since been replaced is not taken for the end of the current one.
std::atomic<int> songGeneration{0};

std::set<std::string> reported; // sound failures already shown, by effect or song name

// Shows a failure of an effect or a song the first time it happens for that name.
void ReportOnce(const std::string& name, const std::string& message) {
    if (reported.insert(name).second) ReportError(message);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void MusicFinished() {
    SDL_Event e{};
    e.type = detail::musicEvent;
    e.user.code = songGeneration.load();
    SDL_PushEvent(&e);
}

void ScanWaves() {
    wavesScanned = true;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(detail::DataPath("Zvuky"), ec)) {
        if (entry.path().extension() != ".wav") continue;
        Wave w;
        if (device) {
            w.chunk = Mix_LoadWAV(entry.path().c_str());
            if (!w.chunk)
                ReportOnce("wave " + Lower(entry.path().stem().string()),
                           "Cannot load sound \"" + entry.path().string() +
                               "\": " + Mix_GetError());
        }
        waves[Lower(entry.path().stem().string())] = w;
    }
    if (ec) ReportOnce("folder Zvuky", "Cannot read the sound folder \"Zvuky\"");
}

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (detail::OpenMixer() == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Waits for a song read ahead and makes it the loaded song. A song that could not be read is
// reported (unless `quiet`), and play then starts nothing.
void TakeSongAhead(bool quiet = false) {
    if (!songAhead) return;
    if (songThread) SDL_WaitThread(songThread, nullptr);
    songThread = nullptr;
    songAhead = false;
    const SongRead& read = songRead;
    music = read.music;
    musicUnplayed = music != nullptr;
    if (music) return;
    if (musicFile == musicLoadedFile) musicOpened = false;
    if (!quiet)
        ReportOnce("song " + musicLoadedFile,
                   "Cannot open song \"" + musicLoadedFile + "\": " + read.error);
}

// The file a song is played from: the song rendered at build time beside a MIDI file
// (song01.ogg beside song01.mid), which sounds the same and spares the player the synthesis and
// the sound font; else the file itself. The rendered song stands for its MIDI file only while
// that is there and not newer (a song replaced by the player's own is synthesised).
std::string SongSource(const std::string& name) {
    std::string path = detail::DataPath(name);
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || Lower(path.substr(dot)) != ".mid") return path;
    std::string rendered = path.substr(0, dot) + ".ogg";
    std::error_code ec1, ec2;
    auto midiTime = std::filesystem::last_write_time(path, ec1);
    auto renderedTime = std::filesystem::last_write_time(rendered, ec2);
    return !ec1 && !ec2 && renderedTime >= midiTime ? rendered : path;
}

// Stops and forgets the loaded song; replacing a song is not the end of a song.
void DropSong() {
    playWhenRead = false;
    TakeSongAhead(true);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltMusic();
    Mix_HookMusicFinished(MusicFinished);
    if (music) Mix_FreeMusic(music);
    music = nullptr;
}

} // namespace

namespace detail {

// 22.05 kHz is the rate of the effects, and half the synthesis work of the music at 44.1 kHz.
int OpenMixer() {
    return Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024);
}

void SetSoundFont() {
    Mix_SetSoundFonts(kSoundFont);
}

void InitAudio(bool withDevice) {
    device = false;
    if (withDevice) {
        Mix_Init(MIX_INIT_MID | MIX_INIT_OGG);
        device = OpenDevice();
        if (!device) { // no sound card: the dummy driver keeps the timing of songs and effects
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            device = OpenDevice();
        }
        if (device) {
            Mix_AllocateChannels(16);
            SetSoundFont();
            Mix_HookMusicFinished(MusicFinished);
        }
    }
    ScanWaves();
}

void ShutdownAudio() {
    playWhenRead = false;
    if (device) {
        TakeSongAhead(true);
        Mix_HookMusicFinished(nullptr);
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        for (auto& [n, w] : waves)
            if (w.chunk) Mix_FreeChunk(w.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    music = nullptr;
    musicLoadedFile.clear();
    musicUnplayed = false;
    musicLoads = 0;
    waves.clear();
    wavesScanned = false;
    device = false;
    reported.clear();
}

} // namespace detail

namespace {
void Play(std::string_view name, const int* volume) {
    if (waveLog.size() > 4000) waveLog.erase(0, waveLog.size() - 2000);
    if (!waveLog.empty()) waveLog += ' ';
    waveLog.append(name);
    if (!wavesScanned) return; // the sound layer is not running (rule tests)
    auto it = waves.find(Lower(name));
    if (it == waves.end()) {
        ReportOnce("wave " + Lower(name), "Wave '" + std::string(name) + "' not found");
        return;
    }
    Wave& w = it->second;
    if (volume) w.volume = std::clamp(*volume, -10000, 0);
    if (!w.chunk) return;
    double gain = std::pow(10.0, w.volume / 2000.0);
    Mix_VolumeChunk(w.chunk, static_cast<int>(std::lround(MIX_MAX_VOLUME * gain)));
    Mix_PlayChannel(-1, w.chunk, 0);
}
} // namespace

void PlayWave(std::string_view name) {
    Play(name, nullptr);
}
void PlayWave(std::string_view name, int volume) {
    Play(name, &volume);
}
const std::string& WaveLog() {
    return waveLog;
}

void MusicSetFileName(const std::string& path) {
    musicFile = path;
}

bool MusicOpen() {
    ++songGeneration; // an end still on its way belongs to the song being replaced
    musicPlaying = musicPaused = false;
    playWhenRead = false;
    musicOpened = false;
    if (device) TakeSongAhead();
    if (device && music && musicUnplayed && musicLoadedFile == musicFile) {
        // The same song, read and never started: it is already as a fresh open leaves it.
    } else if (device) {
        DropSong();
        musicSource = SongSource(musicFile);
        music = Mix_LoadMUS(musicSource.c_str());
        ++musicLoads;
        musicLoadedFile = musicFile;
        musicUnplayed = music != nullptr;
        if (!music) {
            ReportOnce("song " + musicFile,
                       "Cannot open song \"" + musicFile + "\": " + Mix_GetError());
            return false;
        }
    } else if (!std::ifstream(detail::DataPath(musicFile))) {
        ReportOnce("song " + musicFile, "Cannot open song \"" + musicFile + "\"");
        return false;
    }
    musicOpened = true;
    return true;
}

void MusicOpenAhead() {
    if (!device) {
        MusicOpen();
        return;
    }
    ++songGeneration;
    musicPlaying = musicPaused = false;
    DropSong();
    ++musicLoads;
    musicLoadedFile = musicFile;
    musicUnplayed = false;
    musicSource = SongSource(musicFile);
    songRead = SongRead{musicSource, nullptr, {}};
    songReadDone = false;
    songAhead = true;
    songThread = SDL_CreateThread(ReadSong, "song", &songRead);
    if (!songThread) ReadSong(&songRead); // no thread to be had: read it now
    musicOpened = true;
}

void MusicOpenAndPlay() {
    if (device && songAhead && musicLoadedFile == musicFile) {
        // The song is being read ahead already (the first one, read while the program starts).
        ++songGeneration;
        musicPaused = false;
        playWhenRead = true;
        musicPlaying = true;
        detail::StartSongIfRead();
        return;
    }
    if (!device || (music && musicUnplayed && musicLoadedFile == musicFile)) {
        if (MusicOpen()) MusicPlay(); // nothing to read
        return;
    }
    MusicOpenAhead();
    playWhenRead = true;
    musicPlaying = true;
}

bool MusicReading() {
    return playWhenRead;
}

void detail::StartSongIfRead() {
    if (!playWhenRead || !songAhead || !songReadDone) return;
    playWhenRead = false;
    const bool paused = musicPaused;
    musicPlaying = musicPaused = false;
    MusicPlay();
    if (paused && musicPlaying) MusicPause();
}

void MusicPlay() {
    playWhenRead = false;
    if (device) TakeSongAhead();
    if (musicPaused) { // play resumes a paused song
        if (device) Mix_ResumeMusic();
        musicPaused = false;
        return;
    }
    if (!musicOpened) return;
    if (device) {
        musicUnplayed = false;
        if (Mix_PlayMusic(music, 0) != 0) {
            ReportOnce("song " + musicFile,
                       "Cannot play song \"" + musicFile + "\": " + Mix_GetError());
            return;
        }
    }
    musicPlaying = true;
}

void MusicStop() {
    playWhenRead = false;
    if (device) {
        if (Mix_PlayingMusic()) Mix_HaltMusic(); // the hook reports the end
    } else if (musicPlaying) {
        ++pendingNotifications;
    }
    musicPlaying = musicPaused = false;
}

void MusicPause() {
    if (!musicPlaying) return;
    musicPaused = !musicPaused;
    if (device) musicPaused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

int MusicLoads() {
    return musicLoads;
}

const std::string& MusicSource() {
    return musicSource;
}

const std::string& MusicFileName() {
    return musicFile;
}
bool MusicPlaying() {
    return musicPlaying && !musicPaused;
}

bool detail::OnMusicEnded(int generation) {
    if (generation != songGeneration.load()) return false; // a song replaced since
    musicPlaying = musicPaused = false;
    return true;
}

void DeliverNotifications(const Handlers& handlers) {
    detail::StartSongIfRead();
    while (pendingNotifications > 0) {
        --pendingNotifications;
        if (handlers.MusicNotify) handlers.MusicNotify();
    }
}

} // namespace plat
