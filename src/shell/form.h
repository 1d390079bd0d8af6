// The main form: start-up, the defaults, and the handlers the platform's events call.
#pragma once

#include <cstdint>
#include <string>

#include "platform/keys.h"

// The first command-line argument that is not an option, if any (set by main before FormCreate).
extern std::string ProviderArgument;
extern bool ProviderArgumentGiven;

void FormCreate();   // start-up: provider index, then the defaults
void FormActivate(); // the program became active again: the current screen reloads its pictures
void ApplyDefaults();

void DXTimerTimer(); // one frame
void DXDrawMouseMove(int x, int y);
void DXDrawMouseDown(MouseButton button, int x, int y);
void DXDrawMouseUp(int x, int y);
void DXDrawKeyDown(int key, bool ctrl, bool alt);
void DXDrawKeyPress(std::uint8_t ch);

// The network frame-rate alignment, run after the flip; `ownRate` is the own frame rate.
void FrameRateAlignment(int ownRate);
// Ends the program: closes the main window (the loop stops after the current event).
void QuitProgram(bool stopMusic);
// Loads an archive into ImageList for the screen's load step.
void LoadScreenArchive(const char* path);
// Run by every frame: after the program became active again, loads the current screen's
// archive anew, and nothing else.
void ReloadScreenPictures();
