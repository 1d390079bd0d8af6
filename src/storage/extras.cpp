#include "storage/extras.h"

#include <cstring>

#include "storage/records.h"

namespace {

// ----- "soubor<k>.kvx" ----------------------------------------------------------------------
//   0  4  "KVX" and the version byte 1
//   4  fields, up to the end of the file, in rising tag order, each:
//        0  1  tag (1..255)
//        1  2  payload length n (unsigned 16-bit)
//        3  n  payload
// A file whose fields do not end exactly at its end, with a tag twice or out of order, or with
// a known tag whose payload fails its check, is damaged.
constexpr std::uint8_t kMagic[4] = {'K', 'V', 'X', 1};

// Tag 1, the removal lists of draughts: 32 bytes, WhiteHuffList slots 1..8 and then
// BlackHuffList slots 1..8, each slot as its file and its rank (0..8; 0 0 an empty slot).
constexpr std::size_t kRemovalsSize = 32;

// Tag 2, a game against the computer: 2 bytes, the computer's side (1 the positive side, 0 the
// negative, as SideToMove) and its strength (1..3). Without it a game loads as two people's.
constexpr std::size_t kComputerSize = 2;

std::string CheckField(std::uint8_t tag, const Bytes& payload) {
    if (tag == kTagDraughtsRemovals) {
        if (payload.size() != kRemovalsSize) return "seznamy k odebrání mají špatnou délku";
        for (std::uint8_t v : payload)
            if (v > 8) return "seznamy k odebrání mají pole mimo šachovnici";
    }
    if (tag == kTagComputer) {
        if (payload.size() != kComputerSize) return "údaje o počítači mají špatnou délku";
        if (payload[0] > 1 || payload[1] < 1 || payload[1] > 3)
            return "údaje o počítači jsou mimo rozsah";
    }
    return "";
}

Bytes RemovalsPayload() {
    Bytes b;
    for (const auto* list : {&WhiteHuffList, &BlackHuffList})
        for (int k = 1; k <= 8; ++k) {
            b.push_back(static_cast<std::uint8_t>((*list)[k].File));
            b.push_back(static_cast<std::uint8_t>((*list)[k].Rank));
        }
    return b;
}

} // namespace

const Bytes* SlotExtras::Find(std::uint8_t tag) const {
    auto it = fields.find(tag);
    return it == fields.end() ? nullptr : &it->second;
}

void SlotExtras::Set(std::uint8_t tag, Bytes payload) {
    if (payload.size() > 0xFFFF) payload.resize(0xFFFF);
    fields[tag] = std::move(payload);
}

Bytes EncodeSlotExtras(const SlotExtras& extras) {
    Bytes b(std::begin(kMagic), std::end(kMagic));
    for (const auto& [tag, payload] : extras.fields) {
        b.push_back(tag);
        b.push_back(static_cast<std::uint8_t>(payload.size() & 0xFF));
        b.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
        b.insert(b.end(), payload.begin(), payload.end());
    }
    return b;
}

std::string DecodeSlotExtras(ByteView bytes, SlotExtras& out) {
    const std::string file = "Doplňky hry (.kvx)";
    if (bytes.size() > kExtrasFileLimit) return file + " jsou delší než 65536 bajtů";
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 3) != 0)
        return file + " nemají správný začátek";
    if (bytes[3] != kMagic[3]) return file + " mají neznámou verzi " + std::to_string(bytes[3]);
    SlotExtras read;
    std::size_t at = 4;
    int lastTag = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 3) return file + " končí uprostřed položky";
        const std::uint8_t tag = bytes[at];
        const std::size_t n = bytes[at + 1] | (std::size_t(bytes[at + 2]) << 8);
        at += 3;
        if (tag == 0 || tag <= lastTag) return file + " mají položky v nesprávném pořadí";
        if (bytes.size() - at < n) return file + " končí uprostřed položky";
        Bytes payload(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        if (std::string why = CheckField(tag, payload); !why.empty()) return file + ": " + why;
        read.fields[tag] = std::move(payload);
        lastTag = tag;
        at += n;
    }
    out = std::move(read);
    return "";
}

SlotExtras CaptureExtras() {
    SlotExtras extras;
    // The removal lists only while they name a square: a game without them needs no file.
    const Bytes removals = RemovalsPayload();
    for (std::uint8_t v : removals)
        if (v != 0) {
            extras.Set(kTagDraughtsRemovals, removals);
            break;
        }
    if (VersusComputer == 1 && PlayMode == 0)
        extras.Set(kTagComputer, {ComputerSide, ComputerStrength});
    return extras;
}

void InstallExtras(const SlotExtras& extras) {
    if (const Bytes* r = extras.Find(kTagDraughtsRemovals); r && r->size() == kRemovalsSize) {
        std::size_t at = 0;
        for (auto* list : {&WhiteHuffList, &BlackHuffList})
            for (int k = 1; k <= 8; ++k, at += 2) (*list)[k] = {(*r)[at], (*r)[at + 1]};
    }
    const Bytes* c = extras.Find(kTagComputer);
    VersusComputer = c && c->size() == kComputerSize ? 1 : 0;
    if (VersusComputer == 1) {
        ComputerSide = (*c)[0];
        ComputerStrength = (*c)[1];
    }
    ComputerPhase = 0;
    ComputerFrames = 0;
}
