// Where the program reads its data and keeps the player's files.
//
// Run from its build folder (the game folder holds `video/` beside the program) the program
// reads and writes relative to the folder it was started in. Installed (the program in a `bin`
// folder with the data in `../share/kvadrilon`) it reads its data there and keeps the settings
// and saved games in the player's data folder: $XDG_DATA_HOME/kvadrilon, by default
// ~/.local/share/kvadrilon. `--dir DIR` always makes DIR the working directory.
#pragma once

#include <string>

struct GameFolders {
    std::string data;      // the game's data; empty: the working directory
    std::string work;      // the folder to change to; empty: stay where started
    bool makeWork = false; // the working folder is the player's own and is made when missing
};

// `program`: the program's own path; `dirOption`: the value of --dir, or empty; `xdgDataHome`
// and `home`: the environment's values, or null.
GameFolders ChooseFolders(const std::string& program, const std::string& dirOption,
                          const char* xdgDataHome, const char* home);

// Chooses the folders for this process (its own path from /proc/self/exe), makes the player's
// folder when it is missing and changes to the working folder. Returns false, with `error` set,
// when that cannot be done.
bool EnterFolders(const std::string& dirOption, GameFolders& chosen, std::string& error);
