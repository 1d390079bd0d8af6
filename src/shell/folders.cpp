/*
 * Decides where the program reads its data and where it works, then moves the process there.
 * ChooseFolders only computes: it takes the installed layout when no `video` folder lies beside
 * the program but `../share/kvadrilon/video` does. EnterFolders supplies the real program path and
 * environment, makes the player's folder when asked to and changes into the working folder.
 */
#include "shell/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Any error (missing path, no permission) counts as not a folder instead of throwing.
bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// The player's data folder by the XDG base directory rules: $XDG_DATA_HOME when it is an
// absolute path (a relative one is to be ignored), else $HOME/.local/share.
std::string PlayerDataFolder(const char* xdgDataHome, const char* home) {
    // Returns empty when neither value is absolute; EnterFolders then stops with an error if the
    // folder had to be made.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/kvadrilon";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/kvadrilon";
    return {};
}

} // namespace

GameFolders ChooseFolders(const std::string& program, const std::string& dirOption,
                          const char* xdgDataHome, const char* home) {
    GameFolders f;
    const fs::path own = fs::path(program).parent_path();
    const fs::path share = own / ".." / "share" / "kvadrilon";
    // An empty program path never counts as installed. Example: /usr/bin/kvadrilon gives
    // /usr/bin/../share/kvadrilon, canonically /usr/share/kvadrilon.
    const bool installed =
        !program.empty() && !IsFolder(own / "video") && IsFolder(share / "video");
    if (installed) {
        std::error_code ec;
        fs::path data = fs::canonical(share, ec);
        f.data = (ec ? share.lexically_normal() : data).string();
    }
    // --dir leaves makeWork false, so DIR is never created and must already exist.
    if (!dirOption.empty()) {
        f.work = dirOption;
    } else if (installed) {
        f.work = PlayerDataFolder(xdgDataHome, home);
        f.makeWork = true;
    }
    return f;
}

bool EnterFolders(const std::string& dirOption, GameFolders& chosen, std::string& error) {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const char* home = std::getenv("HOME");
    std::string fallbackHome;
    // fallbackHome keeps the looked-up string alive while `home` points into it; a failed lookup
    // leaves "", which PlayerDataFolder rejects.
    if (!home || home[0] != '/') {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) fallbackHome = pw->pw_dir;
        home = fallbackHome.c_str();
    }
    chosen = ChooseFolders(ec ? std::string() : program.string(), dirOption,
                           std::getenv("XDG_DATA_HOME"), home);
    if (chosen.makeWork && chosen.work.empty()) {
        error = "cannot tell where to keep the settings and saved games: set HOME or XDG_DATA_HOME";
        return false;
    }
    if (chosen.makeWork) {
        fs::create_directories(chosen.work, ec);
        if (ec) {
            error = "cannot make the folder \"" + chosen.work + "\": " + ec.message();
            return false;
        }
    }
    // An empty work folder means the process stays where it was started.
    if (!chosen.work.empty() && chdir(chosen.work.c_str()) != 0) {
        error = "cannot change to the folder \"" + chosen.work + "\": " + std::strerror(errno);
        return false;
    }
    return true;
}
