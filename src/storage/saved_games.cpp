#include "storage/saved_games.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "text/cp1250.h"
#include "storage/file_io.h"
#include "storage/pgn.h"

namespace {

const char* const kExtensions[] = {".sach", ".tah", ".mos", ".pgn"};

std::string Quoted(const std::string& path) {
    return "\u201E" + path + "\u201C";
}

// The first free name beside a file under which it can be kept: "<name>.bad", "<name>.bad2", ...
std::string AsideName(const std::string& path) {
    const std::string base = path + ".bad";
    if (!FileExists(base)) return base;
    for (int n = 2; n < 1000; ++n)
        if (!FileExists(base + std::to_string(n))) return base + std::to_string(n);
    return base;
}

// Moves the files of slot `from` onto the empty names of slot `to`. When one cannot be moved,
// those already moved go back, so that a game never lies split between two numbers.
void MoveSlotFiles(int from, int to) {
    std::vector<const char*> moved;
    try {
        for (const char* ext : kExtensions) {
            const std::string source = SlotFilePath(from, ext), target = SlotFilePath(to, ext);
            if (FileExists(source)) {
                RenameFile(source, target);
                moved.push_back(ext);
            } else {
                RemoveFileIfPresent(target);
            }
        }
    } catch (const plat::Error&) {
        for (const char* ext : moved)
            std::rename(SlotFilePath(to, ext).c_str(), SlotFilePath(from, ext).c_str());
        throw;
    }
}

enum class ListRead { Fine, Missing, Unreadable, Damaged };

ListRead ReadList(SavedGameListRecord& out, std::string& why) {
    FileBytes f = ReadWholeFile(ListFilePath(), kListFileSize);
    if (!f.exists) return ListRead::Missing;
    if (!f.readable) {
        why = "Seznam uložených her " + Quoted(ListFilePath()) + " nelze přečíst: " + f.error;
        return ListRead::Unreadable;
    }
    why = DecodeSavedGameList(f.bytes, out);
    return why.empty() ? ListRead::Fine : ListRead::Damaged;
}

} // namespace

std::string ListFilePath() {
    return std::string(kSaveFolder) + "/seznam.sdo";
}

std::string SlotFilePath(int slot, const char* extension) {
    return std::string(kSaveFolder) + "/soubor" + std::to_string(slot) + extension;
}

ListOpening OpenSavedGameList() {
    ListOpening result;
    struct stat st {};
    if (::stat(kSaveFolder, &st) != 0 && ::mkdir(kSaveFolder, 0755) != 0) {
        SavedGameList = FreeSavedGameList();
        result.notice = "seznam her nelze založit !"_w;
        result.detail = std::string("Nelze založit složku ") + Quoted(kSaveFolder) + ": " +
                        std::strerror(errno);
        return result;
    }
    SavedGameListRecord list;
    std::string why;
    switch (ReadList(list, why)) {
    case ListRead::Fine:
        SavedGameList = list;
        return result;
    case ListRead::Unreadable:
        // The file stays as it is; the screen works on an empty list until it can be read.
        SavedGameList = FreeSavedGameList();
        result.notice = "seznam her nelze přečíst !"_w;
        result.detail = why + "; nic se neukládá, dokud ho nelze přečíst";
        result.locked = true;
        return result;
    case ListRead::Damaged: {
        const std::string aside = AsideName(ListFilePath());
        try {
            RenameFile(ListFilePath(), aside);
        } catch (const plat::Error& e) {
            SavedGameList = FreeSavedGameList();
            result.notice = "seznam her je poškozený !"_w;
            result.detail = why + "; " + e.what() + "; nic se neukládá";
            result.locked = true;
            return result;
        }
        result.notice = "seznam her byl poškozený !"_w;
        result.detail =
            why + "; soubor je uschován jako " + Quoted(aside) + " a seznam začíná znovu";
        break;
    }
    case ListRead::Missing:
        break;
    }
    SavedGameList = FreeSavedGameList();
    try {
        WriteSavedGameList();
    } catch (const plat::Error& e) {
        if (result.notice.empty()) result.notice = "seznam her nelze zapsat !"_w;
        result.detail += (result.detail.empty() ? "" : "; ") + std::string(e.what());
    }
    return result;
}

bool RereadSavedGameList() {
    SavedGameListRecord list;
    std::string why;
    if (ReadList(list, why) != ListRead::Fine) return false;
    SavedGameList = list;
    return true;
}

void WriteSavedGameList() {
    WriteFileAtomically(ListFilePath(), EncodeSavedGameList(SavedGameList));
}

void KeepStrayFilesAside(int slot) {
    for (const char* ext : kExtensions) {
        const std::string path = SlotFilePath(slot, ext);
        if (FileExists(path)) RenameFile(path, AsideName(path));
    }
}

void WriteSlotFiles(int slot, const SavedGame& game, std::string_view title) {
    std::vector<std::pair<std::string, Bytes>> files = {
        {SlotFilePath(slot, ".tah"), EncodeMoveLog(game.log)},
        {SlotFilePath(slot, ".mos"), EncodePointerState(game.pointer)},
        {SlotFilePath(slot, ".sach"), EncodeGameState(game.state)},
    };
    const bool chess = game.state.ChosenGame == 1;
    if (chess) {
        std::string pgn = GamePgn(game, title, PgnDateToday());
        files.push_back({SlotFilePath(slot, ".pgn"), Bytes(pgn.begin(), pgn.end())});
    }
    WriteFilesAtomically(files);
    if (!chess) RemoveFileIfPresent(SlotFilePath(slot, ".pgn"));
}

std::string ReadSlotFiles(int slot, SavedGame& out) {
    const std::pair<const char*, std::size_t> parts[] = {
        {".sach", kStateFileSize}, {".tah", kLogFileSize}, {".mos", kPointerFileSize}};
    FileBytes read[3];
    for (int i = 0; i < 3; ++i) {
        const std::string path = SlotFilePath(slot, parts[i].first);
        read[i] = ReadWholeFile(path, parts[i].second);
        if (!read[i].exists) return "Soubor " + Quoted(path) + " chybí";
        if (!read[i].readable) return "Soubor " + Quoted(path) + " nelze přečíst: " + read[i].error;
    }
    std::string why = DecodeSavedGame(read[0].bytes, read[1].bytes, read[2].bytes, out);
    if (!why.empty()) why += " (hra " + std::to_string(slot) + ")";
    return why;
}

void DeleteSavedGame(int slot) {
    SavedGameListRecord& list = SavedGameList;
    // The game itself goes first; nothing else has changed if that fails.
    for (const char* ext : kExtensions) RemoveFileIfPresent(SlotFilePath(slot, ext));
    try {
        if (slot == kSavedGameSlots) {
            FreeSlot(list, slot - 1);
        } else {
            // Later games move up one slot in rising order, each by renaming its files onto the
            // names just emptied, so a game's files are never copied nor overwritten.
            for (int j = slot; j < kSavedGameSlots; ++j) {
                if (list.Used[j] != 1) { // slot j + 1 is free
                    FreeSlot(list, j - 1);
                    break;
                }
                MoveSlotFiles(j + 1, j);
                list.Titles[j - 1] = list.Titles[j];
                list.Kinds[j - 1] = list.Kinds[j];
                list.Used[j - 1] = 1;
                if (j + 1 == kSavedGameSlots) FreeSlot(list, j);
            }
        }
    } catch (const plat::Error&) {
        try {
            WriteSavedGameList();
        } catch (const plat::Error&) {
        }
        throw;
    }
    WriteSavedGameList();
}
