// "nastaveni.sdo" holds exactly one 24-byte record, little-endian:
//   0 PieceSetGame (1..3)   1 ShowPiecePreview   2 MusicOn   3 SoundOn   4 ShowClocks
//   5 ShowMoveList   6 ShowCheckNotice   7 DraughtsTwoRows   8 AnnouncementsOn
//   9 ChatColour (1..5)   10..11 reserved   12 ChessPieceSet (i32)   16 DraughtsPieceSet (i32)
//   20 reserved (i32)
// Flags are 0 or 1. A longer file is read for its first 24 bytes only.
#include "storage/settings_file.h"

#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "storage/file_io.h"
#include "table/game_table.h"

namespace {

// Writes v as four little-endian bytes at at..at+3, so 258 becomes 02 01 00 00; a negative value
// goes through its two's-complement uint32 bits.
void Put32(std::array<std::uint8_t, 24>& b, int at, i32 v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// Reverses Put32 by OR-ing byte at+i shifted by 8*i, so 02 01 00 00 reads back as 258, and FF FF
// FF FF reads back as -1.
i32 Get32(const std::array<std::uint8_t, 24>& b, int at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(b[at + i]) << (8 * i);
    return static_cast<i32>(u);
}

} // namespace

std::array<std::uint8_t, 24> EncodeSettings(const SettingsRecord& s) {
    std::array<std::uint8_t, 24> b{};
    b[0] = s.PieceSetGame;
    b[1] = s.ShowPiecePreview;
    b[2] = s.MusicOn;
    b[3] = s.SoundOn;
    b[4] = s.ShowClocks;
    b[5] = s.ShowMoveList;
    b[6] = s.ShowCheckNotice;
    b[7] = s.DraughtsTwoRows;
    b[8] = s.AnnouncementsOn;
    b[9] = s.ChatColour;
    // The reserved bytes are carried through, so a record that is decoded and encoded again keeps
    // them.
    b[10] = s.Reserved1[0];
    b[11] = s.Reserved1[1];
    Put32(b, 12, s.ChessPieceSet);
    Put32(b, 16, s.DraughtsPieceSet);
    Put32(b, 20, s.Reserved2);
    return b;
}

SettingsRecord DecodeSettings(const std::array<std::uint8_t, 24>& b) {
    SettingsRecord s;
    s.PieceSetGame = b[0];
    s.ShowPiecePreview = b[1];
    s.MusicOn = b[2];
    s.SoundOn = b[3];
    s.ShowClocks = b[4];
    s.ShowMoveList = b[5];
    s.ShowCheckNotice = b[6];
    s.DraughtsTwoRows = b[7];
    s.AnnouncementsOn = b[8];
    s.ChatColour = b[9];
    s.Reserved1[0] = b[10];
    s.Reserved1[1] = b[11];
    s.ChessPieceSet = Get32(b, 12);
    s.DraughtsPieceSet = Get32(b, 16);
    s.Reserved2 = Get32(b, 20);
    // The fields are checked only after all of them are read: PieceSetGame must name a row of the
    // game table, ChatColour must be 1..5, and both piece sets must be 0..255.
    bool ok = GameByNumber(s.PieceSetGame) != nullptr && s.ChatColour >= 1 && s.ChatColour <= 5 &&
              s.ChessPieceSet >= 0 && s.ChessPieceSet < 256 && s.DraughtsPieceSet >= 0 &&
              s.DraughtsPieceSet < 256;
    // Bytes 1..8 are the flags, and a value of 2 in any of them rejects the whole record; byte 9
    // was checked above as ChatColour.
    for (int i = 1; i <= 8; ++i) ok = ok && b[i] <= 1;
    if (!ok)
        throw plat::Error(std::string("The settings file \"") + kSettingsFile +
                          "\" holds invalid values");
    return s;
}

void LoadOrCreateSettingsFile() {
    if (std::filesystem::exists(kSettingsFile)) {
        std::ifstream f(kSettingsFile, std::ios::binary);
        if (!f) throw plat::Error(std::string("Cannot open \"") + kSettingsFile + "\"");
        std::array<std::uint8_t, 24> b{};
        // Only 24 bytes are read. A shorter file leaves gcount below 24 and throws before Settings
        // is touched.
        f.read(reinterpret_cast<char*>(b.data()), 24);
        if (f.gcount() != 24)
            throw plat::Error(std::string("Read beyond end of file \"") + kSettingsFile + "\"");
        // DecodeSettings throws before this assignment, so a bad record leaves Settings as it was.
        Settings = DecodeSettings(b);
        return;
    }
    // A missing file is created from whatever Settings holds at this call.
    WriteSettingsFile();
}

void WriteSettingsFile() {
    auto b = EncodeSettings(Settings);
    WriteFileAtomically(kSettingsFile, b);
}
