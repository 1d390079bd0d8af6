// The soak's poor link (build/soak/kvrelay) for a test that plays over it: started in the
// background from `from` to `to` with the relay's own options, and killed when it goes. Only the
// test programs that are given KV_RELAY include this.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

class TestRelay {
  public:
    TestRelay(int from, int to, const std::string& options) {
        const std::string command = std::string(KV_RELAY) + " --from " + std::to_string(from) +
                                    " --to " + std::to_string(to) + " " + options +
                                    " >/dev/null 2>&1 & echo $!";
        pipe_ = popen(command.c_str(), "r");
        char pid[32] = "";
        if (pipe_ && fgets(pid, sizeof pid, pipe_)) pid_ = std::atoi(pid);
        usleep(200000); // until it listens
    }
    ~TestRelay() { Stop(); }
    TestRelay(const TestRelay&) = delete;
    TestRelay& operator=(const TestRelay&) = delete;

    bool running() const { return pid_ > 1; }
    // SIGUSR1 makes the link fall silent, SIGUSR2 brings it back.
    void Signal(int signal) const {
        if (running()) kill(pid_, signal);
    }
    void Stop() {
        if (running()) kill(pid_, SIGKILL);
        pid_ = 0;
        if (pipe_) pclose(pipe_);
        pipe_ = nullptr;
    }

  private:
    FILE* pipe_ = nullptr;
    int pid_ = 0;
};
