// Writes Standard MIDI Files (format 1): one conductor track with the tempo map, then one track
// per instrument.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MidiTrack {
  public:
    // Events take absolute times in ticks and may be added in any order; at one time, set-up
    // events come first, then note-offs, then note-ons.
    void Name(const std::string& name);
    void Tempo(uint32_t tick, double quarters_per_minute);
    void TimeSignature(uint32_t tick, int numerator, int denominator);
    void ProgramChange(uint32_t tick, int channel, int program);
    void Controller(uint32_t tick, int channel, int controller, int value);
    // A note sounding from `tick` for `length` ticks. A later note of the same key on the same
    // channel that starts while this one still sounds cuts this one short.
    void Note(uint32_t tick, uint32_t length, int channel, int key, int velocity);
    // Ends the track at `tick`, or after its last event if that is later. Every channel the
    // track used gets "all notes off" there, followed by the end-of-track event.
    void End(uint32_t tick) { end_ = tick; }
    // The time of the last note-off or other event.
    uint32_t LastTick() const;
    // The whole "MTrk" chunk.
    std::vector<uint8_t> Bytes() const;

  private:
    struct Event {
        uint32_t tick;
        int order; // 0 set-up, 1 note-off, 2 note-on, 3 closing
        std::vector<uint8_t> data;
    };
    struct NoteEvent {
        uint32_t tick, length;
        uint8_t channel, key, velocity;
    };
    void Meta(uint32_t tick, uint8_t type, const std::vector<uint8_t>& payload);
    std::vector<NoteEvent> ClippedNotes() const;

    std::vector<Event> events_;
    std::vector<NoteEvent> notes_;
    uint32_t end_ = 0;
};

// Appends `value` as a MIDI variable-length quantity (7 bits a byte, high bit = more follows).
void AppendVarLen(std::vector<uint8_t>& out, uint32_t value);

std::vector<uint8_t> MidiFileBytes(uint16_t ticks_per_quarter,
                                   const std::vector<MidiTrack>& tracks);

// Throws std::runtime_error when the file cannot be written.
void WriteMidiFile(const std::string& path, uint16_t ticks_per_quarter,
                   const std::vector<MidiTrack>& tracks);
