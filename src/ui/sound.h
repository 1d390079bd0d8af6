// Sound effects and the music cycle.
#pragma once

#include <string_view>

// Plays an effect by name (case ignored), without waiting for it. With a volume (hundredths of
// a decibel below full), the volume is set on the effect first and stays with it.
void PlayEffect(std::string_view name);
void PlayEffect(std::string_view name, int volume);

// Starts song 1 when the music is on; run by the intro's load frame.
void StartMusic();
// The music player's end-of-song notification: plays the next song of the cycle 1..6. While
// the quit dialog is open the next song is held back until the dialog closes.
void MPNotify();
// Run by every frame: starts the song held back by the quit dialog once the dialog is closed.
void ResumeHeldSong();
// "+" and "-": the next and the previous song, one song per press; SongNumber stays in 1..6.
void NextSong();
void PreviousSong();
