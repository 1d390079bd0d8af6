#include "storage/saved_games.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "storage/file_io.h"
#include "storage/pgn.h"
#include "table/game_table.h"
#include "text/cp1250.h"

namespace {

const char* const kExtensions[] = {".sach", ".tah", ".mos", ".pgn", ".kvx"};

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

// ----- Changes of the folder, all or nothing --------------------------------------------------
// A save, an overwrite and a delete each change several files of the folder. Each is made as one
// change, led by the journal "zmena.kvj":
//   1. the journal names every file the change puts in place or removes, and is flushed;
//   2. every new content is written and flushed under its file's temporary name "<name>.tmp",
//      or that name is linked to the file whose content it takes;
//   3. every file the change replaces or removes is renamed aside to "<name>.old" (so a file
//      that cannot be removed stops the change here, and every file goes back);
//   4. the journal is written again with its last line "GO": from here the change is made;
//   5. the new files are renamed into place, the ones aside are removed, and the journal goes.
// When the folder is next opened (at the start, and whenever the list is read), a journal
// without "GO" is undone (the files aside go back, the temporary files go) and one with it is
// finished; without a journal, temporary and aside files are leftovers and go. Every step can be
// made again: a file is put in place only while its temporary file is there and goes back only
// while the name is empty, and no name is both put in place and removed.
//
// "Ulozene hry/zmena.kvj", lines of text ending in "\n":
//   "KVJ 1"        the journal and its version
//   "P <name>"     "<name>.tmp" becomes "<name>"
//   "R <name>"     "<name>" goes
//   "END"          the list of files is whole
//   "GO"           (only in the second writing) the change is decided
// <name> is "seznam.sdo" or "soubor<k><ext>" with k 1..20 and ext one of kExtensions.

const char* const kJournalName = "zmena.kvj";

std::string InFolder(const std::string& name) {
    return std::string(kSaveFolder) + "/" + name;
}

std::string SlotFileName(int slot, const char* extension) {
    return "soubor" + std::to_string(slot) + extension;
}

std::string AsideOf(const std::string& path) {
    return path + ".old";
}

// A name the journal may hold.
bool ChangeableName(std::string_view name) {
    if (name == "seznam.sdo") return true;
    if (!name.starts_with("soubor")) return false;
    name.remove_prefix(6);
    std::size_t digits = 0;
    int k = 0;
    while (digits < name.size() && digits < 2 && name[digits] >= '0' && name[digits] <= '9')
        k = k * 10 + (name[digits++] - '0');
    if (digits == 0 || name[0] == '0' || k < 1 || k > kSavedGameSlots) return false;
    name.remove_prefix(digits);
    for (const char* ext : kExtensions)
        if (name == ext) return true;
    return false;
}

struct FileChange {
    enum class Kind { Write, TakeFrom, Remove };
    std::string name; // in the folder
    Kind kind;
    Bytes bytes;      // Write: the new content
    std::string from; // TakeFrom: the file of the folder whose content the name takes
};

struct JournalStep {
    bool put; // else remove
    std::string name;
};

struct Journal {
    std::vector<JournalStep> steps;
    bool decided = false;
};

Bytes JournalBytes(const Journal& j) {
    std::string text = "KVJ 1\n";
    for (const JournalStep& st : j.steps) text += (st.put ? "P " : "R ") + st.name + "\n";
    text += j.decided ? "END\nGO\n" : "END\n";
    return Bytes(text.begin(), text.end());
}

std::optional<Journal> ParseJournal(std::string_view text) {
    Journal j;
    if (!text.starts_with("KVJ 1\n")) return std::nullopt;
    text.remove_prefix(6);
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (line == "END") {
            j.decided = text == "GO\n";
            if (!j.decided && !text.empty()) return std::nullopt;
            return j;
        }
        if (line.size() < 3 || (line[0] != 'P' && line[0] != 'R') || line[1] != ' ' ||
            !ChangeableName(line.substr(2)))
            return std::nullopt;
        j.steps.push_back({line[0] == 'P', std::string(line.substr(2))});
    }
    return std::nullopt;
}

void RemoveJournal() {
    RemoveFileIfPresent(InFolder(kJournalName));
    SyncFolderOf(InFolder(kJournalName));
}

// Undoes a change that was not decided: what was set aside goes back, the new contents go.
void UndoJournal(const Journal& j) {
    for (const JournalStep& st : j.steps) {
        const std::string path = InFolder(st.name);
        if (FileExists(AsideOf(path)) && !FileExists(path)) RenameFile(AsideOf(path), path, false);
        RemoveFileIfPresent(TemporaryName(path));
    }
    SyncFolderOf(InFolder(kJournalName));
    RemoveJournal();
}

// Finishes a decided change. A file aside that cannot be removed stays as a leftover.
void FinishJournal(const Journal& j) {
    for (const JournalStep& st : j.steps) {
        const std::string path = InFolder(st.name);
        if (st.put && FileExists(TemporaryName(path))) RenameFile(TemporaryName(path), path, false);
    }
    SyncFolderOf(InFolder(kJournalName));
    for (const JournalStep& st : j.steps) {
        try {
            RemoveFileIfPresent(AsideOf(InFolder(st.name)));
        } catch (const plat::Error&) {
        }
    }
    RemoveJournal();
}

// Makes a change of the folder all or nothing; throws plat::Error. A failure before the change
// is decided undoes it, so every file is as it was; a failure after leaves the journal, and the
// change is finished when the folder is next opened.
void CommitChange(const std::vector<FileChange>& changes) {
    Journal journal;
    for (const FileChange& c : changes)
        journal.steps.push_back({c.kind != FileChange::Kind::Remove, c.name});
    WriteFileAtomically(InFolder(kJournalName), JournalBytes(journal));
    try {
        for (const FileChange& c : changes) {
            const std::string path = InFolder(c.name);
            if (c.kind == FileChange::Kind::Write)
                WriteTemporary(path, c.bytes);
            else if (c.kind == FileChange::Kind::TakeFrom)
                LinkOrCopyFile(InFolder(c.from), TemporaryName(path));
        }
        for (const FileChange& c : changes) {
            const std::string path = InFolder(c.name);
            if (FileExists(path)) RenameFile(path, AsideOf(path), false);
        }
        journal.decided = true;
        WriteFileAtomically(InFolder(kJournalName), JournalBytes(journal));
    } catch (const plat::Error&) {
        try {
            UndoJournal(journal);
        } catch (const plat::Error&) {
        }
        throw;
    }
    FinishJournal(journal);
}

// The changes that give slot k a game: its three files, its PGN when the game writes one and its
// extras when it has any, and no PGN or extras left from an earlier game.
std::vector<FileChange> SlotChanges(int slot, const SavedGame& game, std::string_view title) {
    using Kind = FileChange::Kind;
    std::vector<FileChange> changes = {
        {SlotFileName(slot, ".tah"), Kind::Write, EncodeMoveLog(game.log), {}},
        {SlotFileName(slot, ".mos"), Kind::Write, EncodePointerState(game.pointer), {}},
        {SlotFileName(slot, ".sach"), Kind::Write, EncodeGameState(game.state), {}},
    };
    const GameRow* row = GameByNumber(game.state.ChosenGame);
    if (row && row->writesPgn) {
        const std::string pgn = GamePgn(game, title, PgnDateToday());
        changes.push_back(
            {SlotFileName(slot, ".pgn"), Kind::Write, Bytes(pgn.begin(), pgn.end()), {}});
    } else {
        changes.push_back({SlotFileName(slot, ".pgn"), Kind::Remove, {}, {}});
    }
    if (!game.extras.Empty())
        changes.push_back(
            {SlotFileName(slot, ".kvx"), Kind::Write, EncodeSlotExtras(game.extras), {}});
    else
        changes.push_back({SlotFileName(slot, ".kvx"), Kind::Remove, {}, {}});
    return changes;
}

FileChange ListChange(const SavedGameListRecord& list) {
    return {"seznam.sdo", FileChange::Kind::Write, EncodeSavedGameList(list), {}};
}

// A temporary or aside file of a name the journal may hold ("<name>.tmp", "<name>.old", also
// "<name>.tmp.tmp" from a copy).
bool LeftoverName(std::string name) {
    bool marked = false;
    while (name.ends_with(".tmp") || name.ends_with(".old")) {
        name.resize(name.size() - 4);
        marked = true;
    }
    return marked && (name == kJournalName || ChangeableName(name));
}

} // namespace

std::string FinishChange() {
    std::error_code ec;
    if (!std::filesystem::is_directory(kSaveFolder, ec)) return "";
    std::string problem;
    const std::string journal = InFolder(kJournalName);
    const FileBytes f = ReadWholeFile(journal, 65536);
    if (f.exists) {
        const auto read = f.readable
                              ? ParseJournal(std::string_view(
                                    reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size()))
                              : std::nullopt;
        try {
            if (!read) {
                // Not a journal this game wrote: it is kept aside, and nothing it names is done.
                problem = "Záznam rozpracované změny " + Quoted(journal) + " je poškozený";
                RenameFile(journal, AsideName(journal));
                problem += "; je uschován vedle";
                return problem; // the files it may name stay as they are
            }
            if (read->decided)
                FinishJournal(*read);
            else
                UndoJournal(*read);
        } catch (const plat::Error& e) {
            return (problem.empty() ? "" : problem + "; ") + e.what() +
                   "; změnu uložených her nelze dokončit";
        }
    }
    std::vector<std::string> leftovers;
    for (std::filesystem::directory_iterator it(kSaveFolder, ec), end; !ec && it != end;
         it.increment(ec))
        if (LeftoverName(it->path().filename().string())) leftovers.push_back(it->path().string());
    try {
        for (const std::string& path : leftovers) RemoveFileIfPresent(path);
    } catch (const plat::Error& e) {
        return e.what();
    }
    return "";
}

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
    // A change cut off half-way is finished before the list is read. One that cannot be
    // finished leaves the folder as it stands: nothing is shown or saved until it can.
    if (std::string why = FinishChange(); !why.empty()) {
        if (FileExists(InFolder(kJournalName))) {
            SavedGameList = FreeSavedGameList();
            result.notice = "uložené hry nelze opravit !"_w;
            result.detail = why;
            result.locked = true;
            return result;
        }
        plat::ReportError(why); // a leftover that stays, or a damaged journal kept aside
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
    CommitChange(SlotChanges(slot, game, title));
}

void WriteSlotFilesAndList(int slot, const SavedGame& game) {
    auto changes = SlotChanges(slot, game, SavedGameList.Titles[slot - 1].View());
    changes.push_back(ListChange(SavedGameList));
    CommitChange(changes);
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

std::string ReadSlotExtras(int slot, SlotExtras& out) {
    out = SlotExtras{};
    const std::string path = SlotFilePath(slot, ".kvx");
    const FileBytes f = ReadWholeFile(path, kExtrasFileLimit);
    if (!f.exists) return "";
    if (!f.readable) return "Soubor " + Quoted(path) + " nelze přečíst: " + f.error;
    std::string why = DecodeSlotExtras(f.bytes, out);
    if (!why.empty()) why += " (hra " + std::to_string(slot) + ")";
    return why;
}

void DeleteSavedGame(int slot) {
    using Kind = FileChange::Kind;
    SavedGameListRecord list = SavedGameList;
    const int used = std::max(UsedSlots(list), slot);
    // Each later game takes the number one below its own: its files' content under the names
    // of that number (linked, not copied, where the file system can), then the last number's
    // files go.
    std::vector<FileChange> changes;
    for (int j = slot; j <= used; ++j) {
        for (const char* ext : kExtensions) {
            const std::string name = SlotFileName(j, ext), next = SlotFileName(j + 1, ext);
            if (j < used && FileExists(InFolder(next)))
                changes.push_back({name, Kind::TakeFrom, {}, next});
            else
                changes.push_back({name, Kind::Remove, {}, {}});
        }
    }
    for (int j = slot; j < used; ++j) {
        list.Titles[j - 1] = list.Titles[j];
        list.Kinds[j - 1] = list.Kinds[j];
        list.Used[j - 1] = 1;
    }
    FreeSlot(list, used - 1);
    changes.push_back(ListChange(list));
    CommitChange(changes);
    SavedGameList = list;
}

namespace {

std::vector<std::string> Words(std::string_view name) {
    std::vector<std::string> words;
    std::string word;
    for (char c : name) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// The forms of a name from the longest to the shortest: as it is; the given names as initials
// ("P. Čížek"); the surname; the surname's first part before a hyphen; initials only.
std::vector<std::string> NameForms(std::string_view name) {
    const std::vector<std::string> words = Words(name);
    std::vector<std::string> forms;
    auto add = [&forms](const std::string& form) {
        if (!form.empty() && (forms.empty() || form.size() < forms.back().size()))
            forms.push_back(form);
    };
    std::string full, initials, allInitials;
    for (std::size_t i = 0; i < words.size(); ++i) {
        full += (i ? " " : "") + words[i];
        const std::string initial = words[i].substr(0, 1) + ".";
        initials += i + 1 < words.size() ? initial + " " : words[i];
        allInitials += (i ? " " : "") + initial;
    }
    add(full);
    add(initials);
    if (!words.empty()) {
        add(words.back());
        add(words.back().substr(0, words.back().find('-')));
    }
    add(allInitials);
    return forms;
}

} // namespace

std::string ShortTitle(std::string_view first, std::string_view second, std::size_t kLimit) {
    const std::vector<std::string> a = NameForms(first), b = NameForms(second);
    std::size_t i = 0, j = 0;
    auto length = [&] { return (a.empty() ? 0 : a[i].size()) + 5 + (b.empty() ? 0 : b[j].size()); };
    // The longer name gives way first.
    while (length() > kLimit) {
        const bool aMay = i + 1 < a.size(), bMay = j + 1 < b.size();
        if (!aMay && !bMay) break;
        if (aMay && (!bMay || a[i].size() >= b[j].size()))
            ++i;
        else
            ++j;
    }
    std::string title = (a.empty() ? "" : a[i]) + " vs. " + (b.empty() ? "" : b[j]);
    if (title.size() > kLimit) title.resize(kLimit); // names of single words over 12 letters
    return title;
}

std::string SavedAtText(int slot) {
    struct stat st {};
    if (::stat(SlotFilePath(slot, ".sach").c_str(), &st) != 0) return "";
    std::tm local{};
    if (!localtime_r(&st.st_mtime, &local)) return "";
    // Today's saves show the time alone.
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    const bool sameDay = today.tm_year == local.tm_year && today.tm_yday == local.tm_yday;
    char text[32];
    std::strftime(text, sizeof text, sameDay ? "dnes %H:%M" : "%d.%m. %H:%M", &local);
    return text;
}
