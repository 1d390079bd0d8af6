// The settings file "nastaveni.sdo".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/state.h"

inline constexpr const char* kSettingsFile = "nastaveni.sdo";

// The 24 bytes of a settings record, and back. Decoding checks every field's range and throws
// plat::Error naming the file when one is out of range.
std::array<std::uint8_t, 24> EncodeSettings(const SettingsRecord& s);
SettingsRecord DecodeSettings(const std::array<std::uint8_t, 24>& bytes);

// Reads "nastaveni.sdo" into Settings, or creates it from Settings when it does not exist.
// A file that cannot be read or holds a bad record leaves Settings and the file as they are
// and throws plat::Error.
void LoadOrCreateSettingsFile();
// Writes Settings to "nastaveni.sdo" whole (a temporary file renamed over the old one);
// throws plat::Error on failure and leaves the old file as it was.
void WriteSettingsFile();
