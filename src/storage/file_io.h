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

// Writes several files so that either all of them are replaced or none: every new content is
// written and flushed under a temporary name first, and only then are they renamed into place.
// Throws plat::Error when any of them cannot be written; the old files then stay as they were.
void WriteFilesAtomically(
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files);

// Renames a file, replacing the target; throws plat::Error on failure.
void RenameFile(const std::string& from, const std::string& to);
// Removes a file if it exists; throws plat::Error when it exists and cannot be removed.
void RemoveFileIfPresent(const std::string& path);
bool FileExists(const std::string& path);
