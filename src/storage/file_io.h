// Whole-file reading and writing for the game's record files.
//
// A file is always replaced whole: the new bytes go to a temporary name in the same folder, are
// flushed to the disk and then renamed over the old file, so a crash or a full disk leaves
// either the old file or the new one, never a part of either.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct FileBytes {
    bool exists = false;
    bool readable = false;
    std::vector<std::uint8_t> bytes;
    std::string error; // why it could not be read (when it exists but is not readable)
};

// Reads a whole file. Reads at most `limit` bytes plus one, so a file much larger than its
// record is known to be too long without reading it all.
FileBytes ReadWholeFile(const std::string& path, std::size_t limit);

// Writes the bytes as the whole new content of `path`; throws plat::Error (with the file name
// and the reason) when they cannot be written, leaving the old file as it was.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// Writes and flushes the bytes under the temporary name of `path` (TemporaryName) and returns
// that name; throws plat::Error and leaves no temporary file when they cannot be written.
std::string WriteTemporary(const std::string& path, std::span<const std::uint8_t> bytes);
// The name beside `path` under which its new content waits: `path` + ".tmp".
std::string TemporaryName(const std::string& path);
// Gives `to` the content of the file `from`, which stays: a second name for the same file where
// the file system has them, else a flushed copy. Throws plat::Error.
void LinkOrCopyFile(const std::string& from, const std::string& to);
// Flushes the folder of `path`, so that the renames and removals made in it last.
void SyncFolderOf(const std::string& path);

// Renames a file, replacing the target, and flushes the folder unless `sync` is false; throws
// plat::Error on failure.
void RenameFile(const std::string& from, const std::string& to, bool sync = true);
// Removes a file if it exists; throws plat::Error when it exists and cannot be removed.
void RemoveFileIfPresent(const std::string& path);
bool FileExists(const std::string& path);

// A failure point for tests of cut-off changes: with the environment variable
// KV_KILL_AT_FILE_STEP=n the process kills itself (SIGKILL) just before its n-th rename, removal
// or linking of a file through the functions above. Without the variable it does nothing.
void FileStep();
