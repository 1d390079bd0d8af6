// The one-line text editor and the notice box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Runs the text-entry line for one frame: takes TypedChar, draws the line with its caret, and
// on Enter writes the typed text plus one blank into `result` and sets `done` to 1.
// mode 1: a centred line over left..right; mode 0: a left-aligned chat line that leaves room
// for the prompt (OwnPlayerName and "> "). `initial` may be the empty or the password marker.
void DrawTextEntry(int left, int right, int y, std::string& result, std::uint8_t& done, int mode,
                   std::string_view initial, int fontSize, std::string_view fontName,
                   std::int32_t colour);

// Draws the notice box with its OK button and the text centred in it, on the dialog veil.
void DrawMessageBox(std::string_view text);
// The veil a dialog lies on: it dims the whole screen drawn so far.
void DrawDialogVeil();

// `text` as it fits in `width` pixels of the current font: whole, or cut at the end and closed
// with "…".
std::string FitToWidth(std::string_view text, int width);
