// The folder of saved games: the list of twenty slots and the files of each slot.
//
// "Ulozene hry/seznam.sdo" holds the list (SavedGameList in memory). Slot k (1..20) keeps its
// game in "Ulozene hry/soubor<k>.sach", ".tah" and ".mos", a chess game also as a standard PGN
// in "soubor<k>.pgn", and what those cannot hold in "soubor<k>.kvx" (extras.h). A save, an
// overwrite and a delete change the files all or nothing, through the journal "zmena.kvj"
// (saved_games.cpp). Nothing here draws; failures come back as plat::Error or as a reason text,
// and the screen shows them.
#pragma once

#include <string>
#include <string_view>

#include "storage/records.h"

inline constexpr const char* kSaveFolder = "Ulozene hry";

std::string ListFilePath();
// The file of slot k (1..20) with the extension ".sach", ".tah", ".mos", ".pgn" or ".kvx".
std::string SlotFilePath(int slot, const char* extension);

// Finishes a change of the folder that was cut off after its journal stood, and cleans away the
// temporary files of one cut off before. Run at start-up and whenever the list is opened, before
// it is read. Returns "" or what went wrong (UTF-8).
std::string FinishChange();

// What opening the list ran into; the list in memory is usable either way.
struct ListOpening {
    std::string notice; // a short Windows-1250 text for the notice box, "" when all went well
    std::string detail; // what happened, in UTF-8, for the error band
    // The list file is still there but could not be used; the list in memory is an empty
    // stand-in, and a save would overwrite games and the list that the file names.
    bool locked = false;
};
// The load step of the load/save screen: creates the folder when it is missing and reads the
// list into SavedGameList, or creates the list with twenty free slots. A list file of the wrong
// size or with values no list can have is renamed aside ("seznam.sdo.bad") and a fresh list is
// written in its place.
ListOpening OpenSavedGameList();
// Reads the list file again into SavedGameList (after a declined overwrite or a failure); a
// list that cannot be read leaves SavedGameList as it is and returns false.
bool RereadSavedGameList();
// Writes SavedGameList to the list file; throws plat::Error.
void WriteSavedGameList();

// Files found under a free slot are no game of the list, yet they may be one that a damaged or
// lost list named: before a new game takes the slot they are renamed aside ("soubor<k>.sach.bad",
// ...). Throws plat::Error when one cannot be moved.
void KeepStrayFilesAside(int slot);
// Writes the files of a slot from a game record, all or none; a chess game also gets its PGN
// (with `title` as its event) and a game with extras its ".kvx"; a PGN or extras left from an
// earlier game go. Throws plat::Error.
void WriteSlotFiles(int slot, const SavedGame& game, std::string_view title);
// The same together with the list in SavedGameList (titled as the list says), as one change.
void WriteSlotFilesAndList(int slot, const SavedGame& game);
// Reads the three files of a slot into `out` (its extras left empty); returns "" or the reason
// it is not a game. Reads only: neither the files nor the shared state change.
std::string ReadSlotFiles(int slot, SavedGame& out);
// Reads the extras of a slot into `out`: empty when the slot has none, and also when they are
// damaged, which the returned text then tells ("" otherwise).
std::string ReadSlotExtras(int slot, SlotExtras& out);
// Deletes the game of slot k (1..20) and moves the later games up one slot, files and list as
// one change; SavedGameList follows once it is made. Throws plat::Error (see FinishChange).
void DeleteSavedGame(int slot);

// The default title of a saved game: the two names around " vs. ", in at most `limit` characters.
// Names too long for that are shortened word by word (given names to initials, then the
// surname alone), never cut inside a word while a shorter form fits; the trailing blanks of
// confirmed names are dropped.
std::string ShortTitle(std::string_view first, std::string_view second, std::size_t limit = 30);
// When the game of slot k (1..20) was saved, from its file: "14.12. 18:40", "dnes 18:40" for
// today; "" when unknown.
std::string SavedAtText(int slot);
