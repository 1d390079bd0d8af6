/*
 * Starts the program headless on a script in a game folder, either waiting for it through a pipe
 * and keeping its output (RunGameScript) or forking it into the background (ScriptProcess) for
 * games of several computers. Each run first writes its script into the folder as test.script. A
 * ScriptRun always removes its folder on destruction, while a ScriptProcess removes only a folder
 * it made itself, and both keep it when KV_KEEP_TEST_DIRS is set. The JSON helpers search a state
 * dump depth-first for the first member with a given name.
 */
#include "support/game_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ScriptRun::ScriptRun(ScriptRun&& other) noexcept
    : exitCode(other.exitCode), output(std::move(other.output)), dir(std::move(other.dir)) {
    // Clearing the moved-from folder keeps its destructor from removing the folder the new object
    // now holds.
    other.dir.clear();
}

ScriptRun::~ScriptRun() {
    std::error_code ec;
    if (!dir.empty() && !std::getenv("KV_KEEP_TEST_DIRS")) fs::remove_all(dir, ec);
}

std::string ScriptRun::File(const std::string& name) const {
    std::ifstream f(fs::path(dir) / name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

int TestPort() {
    // For example, process 1234 gives 1234 % 450 = 334, times 48, so port 26032; the highest is
    // 10000 + 449 * 48 = 31552, and each process has 48 ports to itself.
    return 10000 + static_cast<int>(getpid() % 450) * 48;
}

std::string MakeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "kvtest-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so tmpl becomes the created folder's name; a failure
    // aborts the whole test process.
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

std::string MakeGameDir() {
    std::string dir = MakeTempDir();
    for (const char* sub : {"video", "Midy", "Zvuky", "Fonty"})
        fs::create_directory_symlink(fs::path(KV_GAME_DIR) / sub, fs::path(dir) / sub);
    return dir;
}

ScriptRun RunGameScript(const std::string& script, std::string dir, const std::string& extraArgs) {
    // A script that looks for network games asks only this computer.
    setenv("KVADRILON_LAN", "lo", 0);
    if (dir.empty()) dir = MakeGameDir();
    ScriptRun run;
    run.dir = dir;
    std::string scriptPath = dir + "/test.script";
    std::ofstream(scriptPath) << script;
    std::string cmd = std::string("'") + KV_PROGRAM + "' --headless --dir '" + dir +
                      "' --script '" + scriptPath + "' " + extraArgs + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
    int status = pclose(p);
    // A program ended by a signal reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ScriptProcess::ScriptProcess(const std::string& script, const std::string& extraArgs,
                             const std::string& prefix, const std::string& dir)
    : dir_(dir.empty() ? MakeGameDir() : dir), ownDir_(dir.empty()) {
    const std::string scriptPath = dir_ + "/test.script";
    std::ofstream(scriptPath) << script;
    // The command goes through the shell for the prefix (such as "ip netns exec a"); "exec"
    // makes the program itself the process that Kill stops.
    std::string cmd = "exec " + prefix + " '" + std::string(KV_PROGRAM) + "' --headless --dir '" +
                      dir_ + "' --script '" + scriptPath + "' " + extraArgs + " >'" + dir_ +
                      "/out.txt' 2>&1";
    pid_ = fork();
    if (pid_ == 0) {
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        // _exit leaves out the exit handlers and stream flushes the child copied from the test
        // process.
        _exit(127);
    }
}

ScriptProcess::~ScriptProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Waiting after the kill reaps the child; pid_ is positive only until Wait has run.
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    if (ownDir_ && !std::getenv("KV_KEEP_TEST_DIRS")) fs::remove_all(dir_, ec);
}

int ScriptProcess::Wait() {
    if (pid_ > 0) {
        int status = 0;
        // When waitpid fails, exitCode_ stays -1, and pid_ is still cleared so later calls return
        // at once.
        if (waitpid(pid_, &status, 0) == pid_)
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
    }
    return exitCode_;
}

void ScriptProcess::Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    Wait();
}

bool ScriptProcess::WaitForFile(const std::string& name, int ms) const {
    // Checks every 10 ms: with ms = 100 it looks 11 times, about 110 ms in all.
    for (int waited = 0; waited <= ms; waited += 10) {
        std::error_code ec;
        if (fs::exists(fs::path(dir_) / name, ec)) return true;
        usleep(10000);
    }
    return false;
}

std::string ScriptProcess::File(const std::string& name) const {
    std::ifstream f(fs::path(dir_) / name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

namespace {

// The first value named `name` in document order: the top level's own keys first come in their
// order, each object's keys before what follows it.
const nlohmann::ordered_json* FindNamed(const nlohmann::ordered_json& value,
                                        const std::string& name) {
    if (value.is_object()) {
        // Each member is searched before the next key is checked, so {"a":{"x":1},"x":2} gives 1
        // for "x".
        for (const auto& [key, member] : value.items()) {
            if (key == name) return &member;
            if (const auto* found = FindNamed(member, name)) return found;
        }
    } else if (value.is_array()) {
        for (const auto& element : value)
            if (const auto* found = FindNamed(element, name)) return found;
    }
    return nullptr;
}

} // namespace

nlohmann::ordered_json StateField(const std::string& json, const std::string& name) {
    // With exceptions off, text that is not JSON parses to a discarded value instead of throwing.
    const auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
    if (doc.is_discarded()) return nullptr;
    const auto* found = FindNamed(doc, name);
    return found ? *found : nlohmann::ordered_json();
}

std::string JsonValue(const std::string& json, const std::string& name) {
    const nlohmann::ordered_json value = StateField(json, name);
    return value.is_null() ? "" : value.dump();
}

long JsonNumber(const std::string& json, const std::string& name) {
    const nlohmann::ordered_json value = StateField(json, name);
    // -999999 stands for no number; get<long> cuts off the fraction of a float.
    return value.is_number() ? value.get<long>() : -999999;
}

bool HasElementWith(const nlohmann::ordered_json& list, const nlohmann::ordered_json& fields) {
    if (!list.is_array()) return false;
    for (const auto& element : list) {
        if (!element.is_object()) continue;
        bool all = true;
        // An empty `fields` matches the first object element of the list.
        for (const auto& [key, value] : fields.items())
            all = all && element.contains(key) && element[key] == value;
        if (all) return true;
    }
    return false;
}
