#include "ui/sound.h"

#include <string>

#include "platform/platform.h"
#include "shell/state.h"

void PlayEffect(std::string_view name) {
    plat::PlayWave(name);
}

void PlayEffect(std::string_view name, int volume) {
    plat::PlayWave(name, volume);
}

namespace {

// The cycle 1, 2, ... 6, 1, ...; a number outside it starts the cycle again.
u8 SongAfter(u8 n) {
    return n >= 1 && n < 6 ? static_cast<u8>(n + 1) : 1;
}
u8 SongBefore(u8 n) {
    return n > 1 && n <= 6 ? static_cast<u8>(n - 1) : 6;
}

// Makes `number` the current song and plays it. Opening it replaces the song playing without
// an end-of-song notification; a song that cannot be opened stays silent. The song is read
// while the frames go on, and starts when it is read.
void PlaySong(u8 number) {
    SongNumber = number;
    plat::MusicSetFileName("Midy/song0" + std::to_string(number) + ".mid");
    plat::MusicOpenAndPlay();
}

} // namespace

void StartMusic() {
    if (Settings.MusicOn == 1) PlaySong(1);
}

void MPNotify() {
    if (Settings.MusicOn != 1) return;
    if (ExitDialogOpen == 1) { // the next song waits until the quit dialog closes
        SongEndHeld = 1;
        return;
    }
    PlaySong(SongAfter(SongNumber));
}

void ResumeHeldSong() {
    if (SongEndHeld == 0 || ExitDialogOpen == 1) return;
    SongEndHeld = 0;
    MPNotify();
}

// Each press moves the cycle by exactly one song at once, also while the quit dialog is open.
// With the music switched off the player is only stopped.
void NextSong() {
    if (Settings.MusicOn == 1)
        PlaySong(SongAfter(SongNumber));
    else
        plat::MusicStop();
}

void PreviousSong() {
    if (Settings.MusicOn == 1)
        PlaySong(SongBefore(SongNumber));
    else
        plat::MusicStop();
}
