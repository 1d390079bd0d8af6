// Runs the real program in script mode inside a fresh game folder, the way a person drives it,
// and reads back what it wrote.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Checked builds (sanitizers) run the program a few times slower: wall-clock limits in tests
// are multiplied by this.
#ifdef KV_SANITIZED
inline constexpr int kTimeScale = 2;
#else
inline constexpr int kTimeScale = 1;
#endif

// The game folder is removed with the run (set KV_KEEP_TEST_DIRS to keep it for a look).
struct ScriptRun {
    ScriptRun() = default;
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun(ScriptRun&& other) noexcept;
    ~ScriptRun();
    int exitCode = -1;
    std::string output; // stdout and stderr
    std::string dir;    // the game folder the program ran in
    // The text of a file the script wrote, relative to `dir`.
    std::string File(const std::string& name) const;
};

// A network base port of this test process's own (from its process number), so tests that run
// side by side never meet; the port and the session ports after it stay below the ephemeral range.
int TestPort();

// A new empty folder under the system's temporary folder.
std::string MakeTempDir();
// A new game folder: links to the generated pictures, songs, sounds and fonts, and no settings
// file, so the program starts as on a fresh machine.
std::string MakeGameDir();
// Runs the program headless with the script text in `dir` (a new game folder when empty).
ScriptRun RunGameScript(const std::string& script, std::string dir = "",
                        const std::string& extraArgs = "");

// A copy of the program running a script in the background, for games of several computers.
// The game folder is removed with it (KV_KEEP_TEST_DIRS keeps it).
class ScriptProcess {
  public:
    // Runs in `dir` when one is given (that folder is kept), else in a new game folder.
    ScriptProcess(const std::string& script, const std::string& extraArgs,
                  const std::string& prefix = "", const std::string& dir = "");
    ScriptProcess(const ScriptProcess&) = delete;
    ~ScriptProcess();
    // Waits for the end and returns the exit code (-1 when killed or lost).
    int Wait();
    void Kill();
    // Waits up to `ms` for the script to write `name`; true when it is there.
    bool WaitForFile(const std::string& name, int ms) const;
    std::string File(const std::string& name) const;
    std::string Output() const { return File("out.txt"); }
    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
    bool ownDir_ = true;
    int pid_ = -1;
    int exitCode_ = -1;
};

// The value named `name` in the JSON state dump (the first in document order; null when there is
// none or the dump is not JSON), as parsed, as compact JSON text, and as a number (-999999 when
// it is none).
nlohmann::ordered_json StateField(const std::string& json, const std::string& name);
std::string JsonValue(const std::string& json, const std::string& name);
long JsonNumber(const std::string& json, const std::string& name);
// Whether some element of the array `list` holds every member of `fields` with its value.
bool HasElementWith(const nlohmann::ordered_json& list, const nlohmann::ordered_json& fields);
