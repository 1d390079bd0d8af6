// The settings file "nastaveni.sdo", as found in the working directory at start. A bad file is
// refused with plat::Error and changes neither the settings nor the file; a good one gives
// settings within their ranges that write back as the file's first 24 bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/platform.h"
#include "storage/settings_file.h"
#include "shell/state.h"

namespace {

std::string ReadAll(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

bool InRange(const SettingsRecord& s) {
    bool ok = s.PieceSetGame >= 1 && s.PieceSetGame <= 3 && s.ChatColour >= 1 &&
              s.ChatColour <= 5 && s.ChessPieceSet >= 0 && s.ChessPieceSet < 256 &&
              s.DraughtsPieceSet >= 0 && s.DraughtsPieceSet < 256;
    for (std::uint8_t flag :
         {s.ShowPiecePreview, s.MusicOn, s.SoundOn, s.ShowClocks, s.ShowMoveList, s.ShowCheckNotice,
          s.DraughtsTwoRows, s.AnnouncementsOn})
        ok = ok && flag <= 1;
    return ok;
}

} // namespace

// The file is read in a private working folder (in memory where the machine has /dev/shm, many
// times faster than a disk), so give the corpus folders as absolute paths.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    namespace fs = std::filesystem;
    static std::string dir =
        ((fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
         "kvfuzz-XXXXXX")
            .string();
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0) std::abort();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(kSettingsFile, std::ios::binary | std::ios::trunc) << bytes;
    ResetState();
    const auto defaults = EncodeSettings(Settings);
    try {
        LoadOrCreateSettingsFile();
    } catch (const plat::Error&) {
        if (EncodeSettings(Settings) != defaults || ReadAll(kSettingsFile) != bytes) std::abort();
        return 0;
    }
    auto b = EncodeSettings(Settings);
    if (!InRange(Settings) || size < 24 || std::string(b.begin(), b.end()) != bytes.substr(0, 24))
        std::abort();
    return 0;
}
