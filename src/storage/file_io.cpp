#include "storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace {

std::string Quoted(const std::string& path) {
    return "\u201E" + path + "\u201C";
}

plat::Error Failure(const char* what, const std::string& path, int err) {
    return plat::Error(std::string(what) + " " + Quoted(path) + ": " + std::strerror(err));
}

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename in the folder last across a power cut.
void SyncFolder(const std::string& folder) {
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
        out.exists = errno != ENOENT;
        out.error = std::strerror(errno);
        return out;
    }
    out.exists = true;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        out.error = "není to soubor";
        ::close(fd);
        return out;
    }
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

namespace {

// Writes and flushes the bytes under the temporary name of `path`; returns that name.
std::string WriteTemporary(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw Failure("Nelze zapsat soubor", path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(temp.c_str());
            throw Failure("Nelze zapsat soubor", path, err);
        }
        done += static_cast<std::size_t>(n);
    }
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

void PutInPlace(const std::string& temp, const std::string& path) {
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

void WriteFilesAtomically(
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files) {
    std::vector<std::string> temps;
    try {
        for (const auto& [path, bytes] : files) temps.push_back(WriteTemporary(path, bytes));
    } catch (...) {
        for (const std::string& t : temps) ::unlink(t.c_str());
        throw;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        try {
            PutInPlace(temps[i], files[i].first);
        } catch (...) {
            for (std::size_t j = i + 1; j < temps.size(); ++j) ::unlink(temps[j].c_str());
            throw;
        }
    }
    if (!files.empty()) SyncFolder(FolderOf(files.front().first));
}

void RenameFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        throw Failure("Nelze přejmenovat soubor", from, errno);
    SyncFolder(FolderOf(to));
}

void RemoveFileIfPresent(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw Failure("Nelze smazat soubor", path, errno);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}
