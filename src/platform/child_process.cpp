/*
 * Runs a helper program whose standard input and output are both one end of a Unix socket pair,
 * with its error output sent to /dev/null, and talks to it in newline-ended lines. Start spawns
 * the child and keeps the other end, non-blocking, in fd_. Send writes a line, ReadLine gathers
 * bytes in pending_ and returns whole lines, WaitExit reaps a child that exits, and Kill closes
 * the socket and reaps a killed child. Start calls Kill first, so one object holds at most one
 * child.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

// Passed to posix_spawn so the child inherits this program's environment.
extern char** environ;

namespace plat {

namespace {
// A line longer than this is not an answer of any program we speak to; it is dropped.
constexpr std::size_t kMaxPending = 1 << 16;
} // namespace

ChildProcess::~ChildProcess() {
    Kill();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         std::string& why) {
    Kill();
    if (access(program.c_str(), X_OK) != 0) {
        why = program + ": " + std::strerror(errno);
        return false;
    }
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
        why = std::string("socketpair: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The duplicated descriptors 0 and 1 lose close-on-exec, so the child keeps them, while the
    // originals and every descriptor from 3 up are closed.
    posix_spawn_file_actions_adddup2(&fa, sv[1], 0);
    posix_spawn_file_actions_adddup2(&fa, sv[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&fa, 3);
    // The child starts with the default signal handling and mask, whatever this program set.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &fa, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    // The parent drops its copy of the child's end, so the child's exit makes recv return 0.
    close(sv[1]);
    if (rc != 0) {
        close(sv[0]);
        why = program + ": " + std::strerror(rc);
        return false;
    }
    // Neither send nor recv ever blocks; Send and ReadLine wait with poll under their own time
    // limits.
    fcntl(sv[0], F_SETFL, fcntl(sv[0], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    fd_ = sv[0];
    ended_ = false;
    pending_.clear();
    return true;
}

bool ChildProcess::Send(std::string_view line) {
    if (!Running()) return false;
    std::string text(line);
    text += '\n';
    std::size_t done = 0;
    // A short line fits the socket's buffer at once; a child that does not read leaves it full.
    for (int tries = 0; done < text.size() && tries < 50; ++tries) {
        ssize_t n = send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Up to 50 waits of 2 ms: a line still not fully written then makes Send return false
            // without marking the child ended.
            pollfd p{fd_, POLLOUT, 0};
            poll(&p, 1, 2);
            continue;
        }
        // A send of 0 bytes or any other error counts as the child gone.
        ended_ = true;
        return false;
    }
    return done == text.size();
}

bool ChildProcess::TakeLine(std::string& line) {
    std::size_t nl = pending_.find('\n');
    if (nl == std::string::npos) return false;
    line = pending_.substr(0, nl);
    // A line ended by "\r\n" reads the same as one ended by "\n".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pending_.erase(0, nl + 1);
    return true;
}

bool ChildProcess::ReadLine(std::string& line, int ms) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (TakeLine(line)) return true;
        if (!Running()) return false;
        char buf[4096];
        ssize_t n = recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            pending_.append(buf, static_cast<std::size_t>(n));
            // Past 64 KiB with no newline the buffer is dropped whole; bytes that follow start a
            // fresh line.
            if (pending_.size() > kMaxPending && pending_.find('\n') == std::string::npos)
                pending_.clear();
            continue;
        }
        // recv returning 0 means the child closed its end.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            ended_ = true;
            return false;
        }
        // The wait left is recomputed on each pass, so wake-ups never stretch the total past `ms`;
        // with `ms` 0 only bytes already received are read.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        poll(&p, 1, static_cast<int>(left.count()));
    }
}

int ChildProcess::WaitExit(int ms) {
    if (pid_ <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            pid_ = -1;
            ended_ = true;
            // Gives the exit code, or -1 for a child ended by a signal; -1 also means no child, a
            // wait error or a timeout.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (r < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() > deadline) return -1;
        // A poll on no descriptors just sleeps 5 ms between checks.
        poll(nullptr, 0, 5);
    }
}

void ChildProcess::Kill() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Retried across interrupts so that the killed child is reaped and leaves no zombie.
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
    ended_ = true;
    pending_.clear();
}

} // namespace plat
