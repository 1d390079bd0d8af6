/*
 * Tests ChooseFolders, which picks the data folder and the working folder from the program's own
 * path, an optional --dir, XDG_DATA_HOME and HOME. It also reports whether the working folder must
 * be created. The fixture builds a temporary tree holding both an installed layout and a build
 * layout for each test and removes it afterwards. The last test copies the real program into the
 * installed layout and runs it headless from an unrelated folder.
 */
#include "shell/folders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/game_run.h"

namespace fs = std::filesystem;

namespace {

// A temporary tree with an installed layout (usr/bin/kvadrilon, usr/share/kvadrilon/video) and
// a build layout (game/kvadrilon beside game/video).
struct FolderChoice : ::testing::Test {
    // A fresh temporary root is created for each test, so the cases never see each other's files.
    std::string root = MakeTempDir();
    std::string installed = root + "/usr/bin/kvadrilon";
    std::string built = root + "/game/kvadrilon";
    std::string share = root + "/usr/share/kvadrilon";
    FolderChoice() {
        fs::create_directories(root + "/usr/bin");
        fs::create_directories(share + "/video");
        fs::create_directories(root + "/game/video");
        // The program files only need to exist; their contents do not matter.
        std::ofstream(installed) << "x";
        std::ofstream(built) << "x";
    }
    // remove_all runs in the destructor, so the tree is removed even when an assertion fails.
    ~FolderChoice() override { fs::remove_all(root); }
};

TEST_F(FolderChoice, ChoosesTheDataAndTheWorkingFolder) {
    struct Case {
        const char* what;
        bool install;
        std::string dir;
        const char* xdg;
        const char* home;
        std::string data, work;
        bool make;
    };
    // In each row, an empty expected data folder means none is chosen, and an empty expected
    // working folder means the program stays where it was started. The last field says whether the
    // working folder has to be made.
    const Case cases[] = {
        {"installed, XDG_DATA_HOME set", true, "", "/x/data", "/h", share, "/x/data/kvadrilon",
         true},
        {"installed, no XDG_DATA_HOME", true, "", nullptr, "/h", share, "/h/.local/share/kvadrilon",
         true},
        {"installed, a relative XDG_DATA_HOME is ignored", true, "", "rel", "/h", share,
         "/h/.local/share/kvadrilon", true},
        {"installed, --dir wins", true, "/d", "/x/data", "/h", share, "/d", false},
        {"installed, nowhere to keep files", true, "", nullptr, nullptr, share, "", true},
        {"build folder: stays where started", false, "", "/x/data", "/h", "", "", false},
        {"build folder with --dir", false, "/d", "/x/data", "/h", "", "/d", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolders f = ChooseFolders(c.install ? installed : built, c.dir, c.xdg, c.home);
        // The expected data path is compared in canonical form, so it matches however the
        // temporary root is spelled.
        EXPECT_EQ(f.data, c.data.empty() ? "" : fs::canonical(c.data).string());
        EXPECT_EQ(f.work, c.work);
        EXPECT_EQ(f.makeWork, c.make);
    }
}

TEST_F(FolderChoice, AProgramWithoutDataBesideOrInShareStaysWhereStarted) {
    // Without the share folder, an installed program has data neither beside it nor in share.
    fs::remove_all(share);
    GameFolders f = ChooseFolders(installed, "", "/x/data", "/h");
    EXPECT_EQ(f.data, "");
    EXPECT_EQ(f.work, "");
}

// The real program copied into an installed layout finds its data through its own location and
// makes the player's folder for its settings, wherever it is started from.
TEST_F(FolderChoice, AnInstalledCopyReadsItsDataFromShareAndWritesToThePlayersFolder) {
    fs::remove(installed);
    fs::copy_file(KV_PROGRAM, installed);
    // The copied file gets every owner permission, so it can be executed.
    fs::permissions(installed, fs::perms::owner_all, fs::perm_options::add);
    for (const char* sub : {"video", "Midy", "Zvuky", "Fonty"}) {
        fs::remove_all(share + "/" + sub);
        // Each data folder in share links to the game's real one, so the copy reads real data
        // through its installed location.
        fs::create_directory_symlink(fs::path(KV_GAME_DIR) / sub, share + "/" + sub);
    }
    fs::create_directories(root + "/elsewhere");
    std::ofstream(root + "/s.script") << "frames 210\nstate s.json\nshot s.png\n";
    // The program starts in an empty folder with XDG_DATA_HOME pointing into the tree, so its
    // files can only land in xdg/kvadrilon.
    std::string cmd = "cd '" + root + "/elsewhere' && XDG_DATA_HOME='" + root + "/xdg' '" +
                      installed + "' --headless --script '" + root + "/s.script' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string output;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    // It must exit with status 0 and print nothing to either stream.
    ASSERT_EQ(pclose(p), 0) << output;
    EXPECT_EQ(output, "");
    const std::string mine = root + "/xdg/kvadrilon";
    // The settings file, the state dump and the screenshot all land in the player's folder.
    EXPECT_EQ(fs::file_size(mine + "/nastaveni.sdo"), 24u);
    std::ifstream state(mine + "/s.json");
    std::string json((std::istreambuf_iterator<char>(state)), {});
    EXPECT_EQ(JsonValue(json, "CurrentScreen"), "\"HlavniMenu\"");
    EXPECT_TRUE(fs::exists(mine + "/s.png"));
    // The folder it was started from stays empty.
    EXPECT_TRUE(fs::is_empty(root + "/elsewhere"));
}

} // namespace
