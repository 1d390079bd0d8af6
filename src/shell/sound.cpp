/*
 * Plays sound effects and the six MIDI songs in turn; SongNumber picks the file MPNotify starts
 * after advancing it.
 */
#include "shell/sound.h"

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

void PlaySong(int number) {
    plat::MusicSetFileName("Midy/song0" + std::to_string(number) + ".mid");
    plat::MusicOpen();
    plat::MusicPlay();
}

} // namespace

void StartMusic() {
    if (Settings.MusicOn == 1) PlaySong(1);
}

void MPNotify() {
    if (ExitDialogOpen == 1 || Settings.MusicOn != 1) return;
    SongNumber = SongNumber == 6 ? 1 : SongNumber + 1;
    PlaySong(SongNumber);
}

void NextSong() {
    plat::MusicStop();
}

void PreviousSong() {
    // Back two so MPNotify's advance gives the song before: 3 becomes 1, then 2 plays; 1 becomes
    // 5, then 6.
    SongNumber = SongNumber == 1 ? 5 : SongNumber - 2;
    plat::MusicStop();
}
