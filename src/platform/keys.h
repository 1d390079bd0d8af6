// Key codes and mouse buttons as the game's input handlers receive them.
// Keys are virtual-key numbers: letters are 'A'..'Z', digits '0'..'9'.
#pragma once

namespace key {
inline constexpr int Backspace = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Enter = 0x0D;
inline constexpr int Pause = 0x13;
inline constexpr int Escape = 0x1B;
inline constexpr int F1 = 0x70; // F1..F12 are F1 + 0..11
} // namespace key

enum class MouseButton { Left, Right, Middle };
