// The small file of our own beside a slot's files, "soubor<k>.kvx": what a saved game needs
// that the fixed layouts of ".sach", ".tah" and ".mos" cannot hold, as tagged fields. A slot
// without it loads from those three files alone; a damaged one is reported and left out, and the
// game still loads.
//
// Each kind of content has a tag of its own; readers skip tags they do not know, so a field can
// be added without changing the file's version. To add one: a tag below, its payload's layout
// and check in extras.cpp (CheckField), and its capture and install in CaptureExtras and
// InstallExtras.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

// Tags in use.
inline constexpr std::uint8_t kTagDraughtsRemovals = 1; // the removal lists of draughts
inline constexpr std::uint8_t kTagComputer = 2; // a game against the computer: its side, strength

// The longest file that is read; fields are short.
inline constexpr std::size_t kExtrasFileLimit = 65536;

struct SlotExtras {
    using Bytes = std::vector<std::uint8_t>;
    std::map<std::uint8_t, Bytes> fields; // tag -> payload

    bool Empty() const { return fields.empty(); }
    // The payload of a tag, or nullptr when the file has none.
    const Bytes* Find(std::uint8_t tag) const;
    // Sets a tag's payload (at most 65535 bytes).
    void Set(std::uint8_t tag, Bytes payload);
    void Remove(std::uint8_t tag) { fields.erase(tag); }
    bool operator==(const SlotExtras&) const = default;
};

std::vector<std::uint8_t> EncodeSlotExtras(const SlotExtras& extras);
// Decodes and checks the whole file; returns "" or why it is damaged (`out` is then untouched).
std::string DecodeSlotExtras(std::span<const std::uint8_t> bytes, SlotExtras& out);

// What the running game keeps beyond the three files, and the same put back into the shared
// state (after the three files were installed).
SlotExtras CaptureExtras();
void InstallExtras(const SlotExtras& extras);
