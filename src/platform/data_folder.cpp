// Where the game's own data lies: beside the working directory (the build's game folder) or in
// the installed program's share folder.
#include "platform/internal.h"
#include "platform/platform.h"

namespace plat {
namespace {
std::string dataFolder;
}

void SetDataFolder(const std::string& folder) {
    dataFolder = folder;
    while (dataFolder.size() > 1 && dataFolder.back() == '/') dataFolder.pop_back();
}

std::string detail::DataPath(const std::string& path) {
    if (dataFolder.empty() || path.empty() || path.front() == '/') return path;
    return dataFolder + "/" + path;
}

} // namespace plat
