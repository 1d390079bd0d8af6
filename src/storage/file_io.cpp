/*
 * POSIX helpers for the game's record files: whole-file reading with a size cap, and replacement
 * by writing a temporary beside the target, flushing it, renaming it over the target and flushing
 * the folder. Failures become plat::Error, carrying the path in quotation marks and the system's
 * reason. FileStep is counted at the start of each rename, removal or link operation, so a test
 * can kill the process between any two steps.
 */
#include "storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

std::string Quoted(const std::string& path) {
    return "\u201E" + path + "\u201C";
}

plat::Error Failure(const char* what, const std::string& path, int err) {
    return plat::Error(std::string(what) + " " + Quoted(path) + ": " + std::strerror(err));
}

// Examples: "hry/soubor1.kvx" gives "hry", "/x" gives "/", and "x" gives ".".
std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename in the folder last across a power cut.
void SyncFolder(const std::string& folder) {
    // Best effort: a folder that cannot be opened is not flushed, and no error is raised.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileBytes ReadWholeFile(const std::string& path, std::size_t limit) {
    FileBytes out;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT counts as a missing file; any other open failure means it exists but cannot
        // be read.
        out.exists = errno != ENOENT;
        out.error = std::strerror(errno);
        return out;
    }
    out.exists = true;
    struct stat st {};
    // If fstat itself fails, the reading goes on.
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        out.error = "není to soubor";
        ::close(fd);
        return out;
    }
    // One byte past the limit is enough to tell a file that is too long: with a limit of 65536, a
    // 1 MB file stops at 65537 bytes, and the caller sees a size above the limit.
    out.bytes.resize(limit + 1);
    std::size_t have = 0;
    while (have < out.bytes.size()) {
        ssize_t n = ::read(fd, out.bytes.data() + have, out.bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = std::strerror(errno);
            ::close(fd);
            out.bytes.clear();
            return out;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.bytes.resize(have);
    out.readable = true;
    return out;
}

void FileStep() {
    // Read once, on the first call. A missing variable, a non-number or a value of 0 or less
    // disables it.
    static const long killAt = [] {
        const char* v = std::getenv("KV_KILL_AT_FILE_STEP");
        return v ? std::atol(v) : 0L;
    }();
    static long steps = 0;
    // Steps are only counted while it is enabled. With the value 3, the third call kills.
    if (killAt > 0 && ++steps == killAt) std::raise(SIGKILL);
}

std::string TemporaryName(const std::string& path) {
    return path + ".tmp";
}

std::string WriteTemporary(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temp = TemporaryName(path);
    // O_TRUNC overwrites a temporary left behind by an earlier cut-off write.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw Failure("Nelze zapsat soubor", path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 is treated as ENOSPC, so the loop cannot spin forever.
        if (n <= 0) {
            int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temp.c_str());
            throw Failure("Nelze zapsat soubor", path, err);
        }
        done += static_cast<std::size_t>(n);
    }
    // The content must reach the disk before the rename, or a crash could leave the new name on
    // empty data.
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        throw Failure("Nelze zapsat soubor", path, err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw Failure("Nelze zapsat soubor", path, err);
    }
    return temp;
}

namespace {

void PutInPlace(const std::string& temp, const std::string& path) {
    FileStep();
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw Failure("Nelze zapsat soubor", path, err);
    }
}

} // namespace

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    PutInPlace(WriteTemporary(path, bytes), path);
    SyncFolder(FolderOf(path));
}

void RenameFile(const std::string& from, const std::string& to, bool sync) {
    FileStep();
    if (std::rename(from.c_str(), to.c_str()) != 0)
        throw Failure("Nelze přejmenovat soubor", from, errno);
    if (sync) SyncFolder(FolderOf(to));
}

void LinkOrCopyFile(const std::string& from, const std::string& to) {
    FileStep();
    ::unlink(to.c_str());
    // Any old target is removed first, because link fails when the target exists.
    if (::link(from.c_str(), to.c_str()) == 0) return;
    FileBytes f = ReadWholeFile(from, 1 << 20);
    if (!f.readable) throw plat::Error("Nelze přečíst soubor " + Quoted(from) + ": " + f.error);
    // The copy is capped at 1 MiB: a read that returns more than 1<<20 bytes means the file is
    // larger.
    if (f.bytes.size() > (1u << 20)) throw Failure("Nelze zkopírovat soubor", from, EFBIG);
    const std::string temp = WriteTemporary(to, f.bytes);
    if (std::rename(temp.c_str(), to.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw Failure("Nelze zapsat soubor", to, err);
    }
}

void SyncFolderOf(const std::string& path) {
    SyncFolder(FolderOf(path));
}

void RemoveFileIfPresent(const std::string& path) {
    // A missing file takes no FileStep. ENOENT after the check is still accepted, since the file
    // may have gone in between.
    if (!FileExists(path)) return;
    FileStep();
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw Failure("Nelze smazat soubor", path, errno);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}
