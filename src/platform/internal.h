// Shared between the files of the platform layer; nothing outside src/platform includes this.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace plat::detail {

// Hands one event of the window to the game's handlers (the main loop's work for each event).
// `firstFocus` is true until the window has been active once.
void Dispatch(const SDL_Event& e, const Handlers& h, bool& firstFocus);

SDL_Surface* Back();                // the 800x600 RGB565 back surface
Uint32 MapColour(std::int32_t bgr); // 0xBBGGRR to a pixel of the back surface
// Drawing onto the back surface. Each waits, in order, until the pixels are needed (Settle); the
// surfaces drawn from must live until then. A frame that repeats the picture shown drops them.
//
// Copies the rectangle `src` of an opaque picture in the back surface's format to x, y, clipped
// as SDL_BlitSurface clips. SDL's own copy writes past the cache, which makes the drawing after
// it (and the next frame) read the surface from memory again; this one keeps it in the cache.
void CopyToBack(SDL_Surface* from, const SDL_Rect& src, int x, int y);
// SDL_BlitSurface and SDL_FillRect onto the back surface, within its clip rectangle of now.
void BlitToBack(SDL_Surface* from, const SDL_Rect& src, const SDL_Rect& dst);
void FillRectOfBack(const SDL_Rect& r, Uint32 pixel);
// Carries out the drawings that wait (the fill of the whole surface first): before the surface
// is read, and before a surface drawn from is freed.
void Settle();
void ShutdownImages();
void InitText();
void ShutdownText();
void InitAudio(bool device);
int OpenMixer();     // Mix_OpenAudio with the game's rate, format and buffer
void SetSoundFont(); // the sound font songs are synthesised with
void ShutdownAudio();
void InitClock(bool headless);
void CountFrame();             // frame-rate bookkeeping, once per frame
std::uint64_t FramesCounted(); // frames counted so far
std::uint64_t NowMs();         // the clock frames are timed by (virtual when headless)
void DrawErrorOverlay();
// Every drawing onto the back surface is noted, with all that decides its pixels, in the
// signature of the frame; a frame that starts by filling the whole surface and draws exactly
// what the last one drew shows the same picture and need not be presented again.
void NoteDrawing(const void* data, std::size_t bytes);
template <class... T> void NoteDrawing(int op, const T&... values) {
    NoteDrawing(&op, sizeof op);
    (NoteDrawing(&values, sizeof values), ...);
}
void NoteFullFill(std::int32_t colour); // the whole surface filled: the frame's picture starts anew
// Pictures and fonts were loaded anew: what was drawn from them before may look different now.
void NewPictures();
// A file of the game's data (a relative path such as "video/figury.dxg") as it is opened: in the
// data folder when one is set, else as given.
std::string DataPath(const std::string& path); // the latest failure message over the frame
extern Uint32 musicEvent;                      // SDL user event: a song ended
// The player's state after the end of a song; false when the event belongs to a song that has
// been replaced since (it is then no end of the current song).
bool OnMusicEnded(int generation);
extern Uint32 songReadEvent; // SDL user event: a song read on the worker thread is ready
// Starts a song that waits to be played once it is read, when its read has finished.
void StartSongIfRead();

} // namespace plat::detail
