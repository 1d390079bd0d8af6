/*
 * Builds Standard MIDI File bytes. MidiTrack keeps set-up and meta events as ready-made bytes in
 * events_ and notes apart in notes_, each at an absolute tick. Bytes clips overlapping notes of
 * one channel and key, turns each note into a note-on and note-off pair, adds the closing events,
 * sorts everything by tick and then by order, and writes the gaps as variable-length deltas into
 * an MTrk chunk. MidiFileBytes puts an MThd header before the tracks' chunks, and WriteMidiFile
 * saves the result.
 */
#include "midi_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace {

// Writes the low `bytes` bytes of value, most significant first, and drops any higher ones:
// 0x07A120 with 3 gives 07 A1 20.
void AppendBe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint8_t Clamp7(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 127));
}

uint8_t Channel(int channel) {
    if (channel < 0 || channel > 15) throw std::invalid_argument("MIDI channel out of range");
    return static_cast<uint8_t>(channel);
}

} // namespace

void AppendVarLen(std::vector<uint8_t>& out, uint32_t value) {
    // 0x0FFFFFFF is the most that four 7-bit groups can hold. Example: 200 splits into groups 0x48
    // (low) and 0x01, written as 0x81 0x48.
    if (value > 0x0FFFFFFF) throw std::invalid_argument("MIDI delta time too large");
    uint8_t groups[4];
    int n = 0;
    do {
        groups[n++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (n > 1) out.push_back(groups[--n] | 0x80);
    // The lowest group goes last and is the only one with its high bit clear, which marks the end
    // of the quantity.
    out.push_back(groups[0]);
}

void MidiTrack::Meta(uint32_t tick, uint8_t type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> data = {0xFF, type};
    AppendVarLen(data, static_cast<uint32_t>(payload.size()));
    data.insert(data.end(), payload.begin(), payload.end());
    events_.push_back({tick, 0, std::move(data)});
}

void MidiTrack::Name(const std::string& name) {
    Meta(0, 0x03, std::vector<uint8_t>(name.begin(), name.end()));
}

void MidiTrack::Tempo(uint32_t tick, double quarters_per_minute) {
    if (!(quarters_per_minute > 0)) throw std::invalid_argument("tempo must be positive");
    // 120 quarters a minute gives 500000 microseconds a quarter; below about 3.58 quarters a
    // minute the value passes the three-byte limit and is held at 0xFFFFFF.
    auto us = static_cast<uint32_t>(std::lround(60'000'000.0 / quarters_per_minute));
    std::vector<uint8_t> payload;
    AppendBe(payload, std::min<uint32_t>(us, 0xFFFFFF), 3);
    Meta(tick, 0x51, payload);
}

void MidiTrack::TimeSignature(uint32_t tick, int numerator, int denominator) {
    uint8_t power = 0;
    while ((1 << power) < denominator) ++power;
    // power ends as log2 of the denominator, as the meta event stores it: 4 gives 2. A denominator
    // of 6 stops at 8 and throws, and zero or a negative one leaves power 0 and throws too.
    if ((1 << power) != denominator) throw std::invalid_argument("denominator not a power of 2");
    // 24 MIDI clocks per metronome click, 8 thirty-seconds per quarter.
    Meta(tick, 0x58, {Clamp7(numerator), power, 24, 8});
}

void MidiTrack::ProgramChange(uint32_t tick, int channel, int program) {
    events_.push_back({tick, 0, {static_cast<uint8_t>(0xC0 | Channel(channel)), Clamp7(program)}});
}

void MidiTrack::Controller(uint32_t tick, int channel, int controller, int value) {
    events_.push_back(
        {tick,
         0,
         {static_cast<uint8_t>(0xB0 | Channel(channel)), Clamp7(controller), Clamp7(value)}});
}

void MidiTrack::Note(uint32_t tick, uint32_t length, int channel, int key, int velocity) {
    // Zero-length notes and keys outside 0..127 are dropped without error. Velocity is raised to
    // at least 1 because a note-on with velocity 0 means note-off in MIDI.
    if (length == 0 || key < 0 || key > 127) return;
    notes_.push_back(
        {tick, length, Channel(channel), static_cast<uint8_t>(key), Clamp7(std::max(velocity, 1))});
}

std::vector<MidiTrack::NoteEvent> MidiTrack::ClippedNotes() const {
    std::map<std::pair<int, int>, std::vector<NoteEvent>> by_key;
    for (const NoteEvent& n : notes_) by_key[{n.channel, n.key}].push_back(n);
    std::vector<NoteEvent> out;
    for (auto& [key, list] : by_key) {
        std::stable_sort(list.begin(), list.end(),
                         [](const NoteEvent& a, const NoteEvent& b) { return a.tick < b.tick; });
        for (size_t i = 0; i < list.size(); ++i) {
            NoteEvent n = list[i];
            // Example: a note at 0 of length 480 followed by the same key at 240 is cut to 240.
            // Two notes starting on the same tick give the earlier-added one length 0, and it is
            // dropped.
            if (i + 1 < list.size() && list[i + 1].tick < n.tick + n.length)
                n.length = list[i + 1].tick - n.tick;
            if (n.length > 0) out.push_back(n);
        }
    }
    return out;
}

uint32_t MidiTrack::LastTick() const {
    uint32_t last = 0;
    for (const Event& e : events_) last = std::max(last, e.tick);
    for (const NoteEvent& n : ClippedNotes()) last = std::max(last, n.tick + n.length);
    return last;
}

std::vector<uint8_t> MidiTrack::Bytes() const {
    std::vector<Event> all = events_;
    std::set<uint8_t> channels;
    for (const NoteEvent& n : ClippedNotes()) {
        all.push_back({n.tick, 2, {static_cast<uint8_t>(0x90 | n.channel), n.key, n.velocity}});
        // Note-offs sort before note-ons at one tick (order 1 and 2), so a key that ends where it
        // strikes again is released first.
        all.push_back({n.tick + n.length, 1, {static_cast<uint8_t>(0x80 | n.channel), n.key, 0}});
    }
    for (const Event& e : all)
        if (e.data[0] < 0xF0) channels.insert(e.data[0] & 0x0F);

    // The closing events go no earlier than the last note-off, so every delta in the loop below
    // stays non-negative.
    uint32_t end = std::max(end_, LastTick());
    for (uint8_t ch : channels)
        all.push_back({end, 3, {static_cast<uint8_t>(0xB0 | ch), 123, 0}}); // all notes off
    all.push_back({end, 4, {0xFF, 0x2F, 0x00}});                            // end of track

    std::stable_sort(all.begin(), all.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    std::vector<uint8_t> body;
    uint32_t now = 0;
    for (const Event& e : all) {
        AppendVarLen(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.data.begin(), e.data.end());
    }
    std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
    AppendBe(chunk, static_cast<uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

std::vector<uint8_t> MidiFileBytes(uint16_t ticks_per_quarter,
                                   const std::vector<MidiTrack>& tracks) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    // The header body is six bytes: format, track count and ticks per quarter.
    AppendBe(out, 6, 4);
    AppendBe(out, 1, 2); // format 1: simultaneous tracks
    AppendBe(out, static_cast<uint32_t>(tracks.size()), 2);
    AppendBe(out, ticks_per_quarter, 2);
    for (const MidiTrack& t : tracks) {
        std::vector<uint8_t> chunk = t.Bytes();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

void WriteMidiFile(const std::string& path, uint16_t ticks_per_quarter,
                   const std::vector<MidiTrack>& tracks) {
    std::vector<uint8_t> bytes = MidiFileBytes(ticks_per_quarter, tracks);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    // A failed open or a failed write both leave the stream failed, so one check after the write
    // covers both.
    if (!f) throw std::runtime_error("cannot write " + path);
}
