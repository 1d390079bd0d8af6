// kvadrilon [PROVIDER] [--window] [--dir DIR] [--headless] [--script FILE] [--port N] [--seed N]
#include <cstdio>
#include <cstring>
#include <string>

#include "ai/computer.h"
#include "platform/platform.h"
#include "platform/session.h"
#include "shell/folders.h"
#include "shell/form.h"
#include "shell/main_loop.h"
#include "shell/script.h"

namespace {

// Prints the reason and the usage line to standard error and returns 2, the exit code main uses
// for every command-line mistake, so that each check can simply return Usage(...).
int Usage(const char* why) {
    std::fprintf(stderr,
                 "kvadrilon: %s\nusage: kvadrilon [PROVIDER] [--window] [--dir DIR] [--headless] "
                 "[--script FILE] [--port N] [--seed N]\n",
                 why);
    return 2;
}

bool IsWholeNumber(const std::string& s) {
    // An empty string is read without harm: s[0] is then the terminating null, i stays 0 and
    // equals the size, so the next test returns false.
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    // A lone sign is rejected, and so is anything longer than 18 characters, sign included; 18
    // digits stay below the unsigned long long limit used by --seed.
    if (i == s.size() || s.size() > 18) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    plat::Options options;
    std::string dir, script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--window") {
            options.window = true;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--port") {
            if (i + 1 >= argc) return Usage("missing value after --port");
            std::string v = argv[++i];
            // A sign is refused here even though IsWholeNumber accepts one. The upper bound leaves
            // kSessionPorts ports above the base, so the highest of them still fits within 65535.
            if (!IsWholeNumber(v) || v[0] == '-' || v[0] == '+' || std::stol(v) < 1 ||
                std::stol(v) > 65535 - plat::net::kSessionPorts)
                return Usage(("the network port must be 1 to " +
                              std::to_string(65535 - plat::net::kSessionPorts) + ", not \"" + v +
                              "\"")
                                 .c_str());
            plat::net::SetBasePort(static_cast<int>(std::stol(v)));
        } else if (a == "--seed") {
            if (i + 1 >= argc) return Usage("missing value after --seed");
            std::string v = argv[++i];
            if (!IsWholeNumber(v) || v[0] == '-' || v[0] == '+')
                return Usage(("the seed must be a whole number from 0, not \"" + v + "\"").c_str());
            // Unlike --port, zero is accepted.
            SetComputerSeed(std::stoull(v));
        } else if (a == "--dir" || a == "--script") {
            if (i + 1 >= argc) return Usage(("missing value after " + a).c_str());
            (a == "--dir" ? dir : script) = argv[++i];
        } else if (a.rfind("--", 0) == 0) {
            // Any other word starting with two dashes is an error, so a mistyped option never
            // turns into the provider.
            return Usage(("unknown option " + a).c_str());
        } else if (!ProviderArgumentGiven) {
            // Only the first word that is not an option is taken as the provider; a negative
            // number such as -5 passes this check, because it does not start with two dashes.
            if (a.empty() || !IsWholeNumber(a))
                return Usage(
                    ("the network provider must be a whole number, not \"" + a + "\"").c_str());
            ProviderArgument = a;
            ProviderArgumentGiven = true;
        }
    }
    GameFolders folders;
    std::string folderError;
    // Folders are resolved before the platform starts. A failure exits with 2, the same code as a
    // usage error.
    if (!EnterFolders(dir, folders, folderError)) {
        std::fprintf(stderr, "kvadrilon: %s\n", folderError.c_str());
        return 2;
    }
    plat::SetDataFolder(folders.data);
    try {
        // The intro's first frame loads these three archives; decoding them while the window
        // opens keeps the first frame from waiting for all of it.
        options.prefetch = {"video/hlavnimenu.dxg", "video/staleobr.dxg", "video/figury.dxg"};
        // A failure to start the platform exits with 1, which tells it apart from command-line
        // mistakes.
        plat::Init(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kvadrilon: %s\n", e.what());
        return 1;
    }
    try {
        // A failure while creating the form is only reported; the program still goes on to the
        // script or the event loop.
        FormCreate();
    } catch (const std::exception& e) {
        plat::ReportError(e.what());
    }
    int code = 0;
    // A script takes precedence over both modes. --headless without a script is a usage error
    // reported only after Init, so the cleanup below still runs and the exit code is 2.
    if (!script.empty())
        code = RunScript(script);
    else if (options.headless)
        code = Usage("--headless needs --script");
    else
        plat::RunLoop(FormHandlers());
    // Reached on every path after a successful Init, whatever code the script returned.
    EndComputer();
    plat::Shutdown();
    return code;
}
