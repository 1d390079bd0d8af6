// The game's window onto the machine: display, pictures, text, timer, sound and music.
//
// Only this layer talks to SDL. The game calls these functions with Windows-1250 texts and
// colours written as 0xBBGGRR numbers (blue in the high byte, red in the low byte). Failures
// (a missing picture or archive, a file or device error) are thrown as plat::Error; the main
// loop shows them to the person, writes them to stderr and carries on. Sound is the exception:
// an effect or a song that cannot be played stays silent, the layer reports it once (per name)
// itself, and nothing is thrown, so a missing sound never cuts a click or a frame short.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace plat {

namespace net {
struct Event; // platform/session.h
}

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ----- Start and end ------------------------------------------------------------------------
struct Options {
    bool headless = false; // no window, no sound device, virtual clock
    bool window = false;   // a resizable window instead of desktop fullscreen
    // Picture archives to read and decode on worker threads while the window opens
    // (PrefetchImageList).
    std::vector<std::string> prefetch;
};
void Init(const Options& options);
void Shutdown();
// The folder the game's own data is read from (video, Midy, Zvuky, Fonty); empty, the default,
// reads it relative to the working directory like every other file.
void SetDataFolder(const std::string& folder);

// The handlers the main loop calls. Every one runs on the main thread, one at a time.
struct Handlers {
    void (*Frame)() = nullptr;
    void (*Activate)() = nullptr; // the window became active again (after the first time)
    void (*MouseMove)(int x, int y) = nullptr;
    void (*MouseDown)(MouseButton button, int x, int y) = nullptr;
    void (*MouseUp)(int x, int y) = nullptr;
    void (*KeyDown)(int key, bool ctrl, bool alt) = nullptr;
    void (*KeyPress)(std::uint8_t ch) = nullptr; // Windows-1250 character
    void (*MusicNotify)() = nullptr;
    void (*NetEvent)(const net::Event& e) = nullptr; // a message or player event of the session
};
// Runs the window's event loop until the main window closes, or for `milliseconds` when that is
// above 0; the network session is serviced between frames. Headless, the frames of that span
// run back to back on the virtual clock.
void RunLoop(const Handlers& handlers, int milliseconds = 0);
// Headless mode: delivers the notifications that are waiting (end of a song), and starts a song
// whose read has finished.
void DeliverNotifications(const Handlers& handlers);
// Reports a failure of the program's own data or of the computer: stderr, and a message over
// the screen for a few seconds, in Czech.
void ReportError(const std::string& message);
// Writes a failure to stderr only: one the game already tells the player in its own words.
void LogError(const std::string& message);
// The Czech words the screen shows for a reported failure.
std::string ErrorBandText(const std::string& message);
void CloseMainWindow();
void MinimizeMainWindow();

// ----- Picture lists ------------------------------------------------------------------------
enum class List { ImageList, StaleObrazky, Figury };
// Replaces the whole list with the pictures of an archive file. Throws on failure.
void LoadImageList(List list, const std::string& path);
// Starts reading and decoding an archive on a worker thread, so that a later LoadImageList of the
// same file, unchanged since, finds its pictures ready instead of decoding them then.
void PrefetchImageList(const std::string& path);
// The same from an archive held in memory; `name` stands for the file in messages.
void LoadImageListData(List list, std::string_view bytes, const std::string& name);
// Position of a picture by name, ignoring case; throws "Image '%s' not found".
int FindImage(List list, std::string_view name);
int ImageCount(List list);
// The name of the picture at a position (Windows-1250, as the archive holds it).
const std::string& ImageName(List list, int index);
int PatternCount(List list, int index);
void ImageSize(List list, int index, int& width, int& height);
// Draws pattern `pattern` of a picture with its top-left corner at x, y.
void Draw(List list, std::string_view name, int x, int y, int pattern = 0);
void DrawAt(List list, int index, int x, int y, int pattern = 0);

// ----- Back surface (800x600) and its text canvas -------------------------------------------
inline constexpr int kScreenW = 800, kScreenH = 600;
void Fill(std::int32_t colour);
// Font face names: "Arial", "Arial Tučné", "Arial Narrow", "Garamond kurzíva" (UTF-8); size in
// points at 96 dpi.
void SetFont(std::string_view face, int size, std::int32_t colour);
int TextWidth(std::string_view text);
// The height of a line of the current font (ascent plus descent), the same for every text.
int TextHeight(std::string_view text);
// Writes the text with a transparent background; y is the top of the line, so the baseline
// lies the font's ascent below y whatever letters the text holds (accents included).
void TextOut(int x, int y, std::string_view text);
// The same, cut off at the column `right` (that column and those after it stay untouched): for
// texts that come from other computers and must stay within their panel.
void TextOutWithin(int x, int y, std::string_view text, int right);
void SetPenColour(std::int32_t colour);
// Outline of the rectangle whose corners are (x1, y1) and (x2 - 1, y2 - 1), in the pen colour.
void FrameRect(int x1, int y1, int x2, int y2);
void Flip();
// Whether the last flip's frame drew exactly what the frame before it drew, from a filled
// surface, so that its picture is the same and the window was not presented to again.
bool LastFlipRepeated();
// For measurements: the next frame is taken for a new picture whatever it draws, so that its
// drawing is carried out.
void ForgetShownFrame();
void SaveScreenshot(const std::string& path); // throws on failure
// Adds a font file under the face name; returns the number of fonts added (0 or 1).
int InstallFont(const std::string& path, std::string_view face);
// For measurements: while hidden, TextOut draws nothing (what lies under the text shows).
void HideText(bool hidden);
// Direct access for measurements: the back surface's pixels (RGB565, pitch in bytes) with every
// drawing made before the call (drawings wait until the pixels are needed).
const std::uint16_t* BackPixels(int& pitch);

// ----- Time ---------------------------------------------------------------------------------
std::string TimeText(); // "HH:MM:SS"; the virtual clock in headless mode
int FrameRate();        // own frames per second over the last period of at least 1000 ms
int TimerInterval();
void SetTimerInterval(int ms);
// Headless mode: counts one frame and advances the virtual clock by the timer interval.
void HeadlessFrameDone();

// ----- Sound effects and music --------------------------------------------------------------
// Plays an effect by name (case ignored); volume in hundredths of a decibel, kept on the effect.
// An effect the list does not hold is silent and reported once: "Wave '%s' not found".
void PlayWave(std::string_view name);
void PlayWave(std::string_view name, int volume);
// The effects played so far, newest last (kept for tests and the state dump).
const std::string& WaveLog();
void MusicSetFileName(const std::string& path);
// Opens the song named by the file name; false (reported once per song) when it cannot be
// opened, and play then starts nothing.
bool MusicOpen();
// Opens the song named by the file name while the program goes on: the song is read on a worker
// thread, and the next open or play waits for it. A song that cannot be read is reported
// then, and play starts nothing.
void MusicOpenAhead();
// Opens the song named by the file name and plays it as soon as it is read, while the program
// goes on: the frames do not wait for the sound font. Until it sounds the song counts as playing.
// A song that cannot be read is reported when that is known, and stays silent.
void MusicOpenAndPlay();
// Whether a song opened by MusicOpenAndPlay is still being read.
bool MusicReading();
void MusicPlay();
void MusicStop();
void MusicPause(); // pauses a playing song, resumes a paused one
const std::string& MusicFileName();
// The file the loaded song was read from (with a sound device): the song rendered beside its
// MIDI file (song01.ogg beside song01.mid) while that is there and not older than the MIDI file,
// else the MIDI file itself.
const std::string& MusicSource();
bool MusicPlaying();
// Renders a MIDI song to a 16-bit WAV file as the game's music player synthesises it, up to the
// moment the player reports its end (for rendering the songs at build time). Throws on failure.
void RenderSong(const std::string& midi, const std::string& wav);
// How many times a song has been read from its file since start (with a sound device; each read
// also reads the sound font, the slowest step of opening a song).
int MusicLoads();

} // namespace plat

namespace plat {
void HideSystemPointer();
// The main window has been asked to close (the program ends).
bool CloseRequested();
} // namespace plat
