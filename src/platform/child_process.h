// A program of the machine run beside the game, spoken to line by line over its standard input
// and output (a chess engine). POSIX only; nothing here touches SDL.
//
// Nothing the child does can stop the caller: every read and write is non-blocking, waiting is
// always bounded by a time limit, and a child that is ended is killed, never waited for without
// limit. Writing to a child that has died fails instead of raising SIGPIPE.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess(); // kills a running child

    // Starts `program` (a path; no shell, no search of PATH) with its standard input and output
    // joined to this object and its standard error discarded. False, with the reason, when it
    // cannot be started (a missing or non-executable file).
    bool Start(const std::string& program, std::string& why) { return Start(program, {}, why); }
    // The same with arguments (each passed as it stands, no shell).
    bool Start(const std::string& program, const std::vector<std::string>& args, std::string& why);
    // The child is started and has not been seen to end (its output has not reached its end).
    bool Running() const { return pid_ > 0 && !ended_; }
    // Sends one line (a newline is added). False when the child cannot take it now: ended,
    // or its input is full because it does not read.
    bool Send(std::string_view line);
    // Waits at most `ms` milliseconds for the next whole line of output. True with the line;
    // false when none came in time or the child's output ended (then Running() is false).
    bool ReadLine(std::string& line, int ms);
    // Waits at most `ms` milliseconds for the child to exit by itself; its exit code, or -1
    // when it has not exited (or was ended by a signal).
    int WaitExit(int ms);
    // Ends the child at once (SIGKILL) and collects it.
    void Kill();

  private:
    bool TakeLine(std::string& line);
    int pid_ = -1;
    int fd_ = -1;
    bool ended_ = false;
    std::string pending_; // output read but not yet taken as lines
};

} // namespace plat
