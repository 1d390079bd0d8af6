// A small score model for the songs: parts of notes, written as text, plus chord progressions
// that accompaniment patterns are drawn from; a song is written out as a MIDI file.
//
// Note text: tokens separated by blanks.
//   C4 is middle C (MIDI 60); "#" raises and "b" lowers a note: F#5, Bb3. "r" is a rest.
//   Notes joined by "+" sound together: C4+E4+G4.
//   A duration follows the notes: w h q e s (whole .. sixteenth), each optionally dotted
//   ("q." = three eighths); several add up ("qs" = a quarter and a sixteenth); a final "t"
//   makes a triplet (two thirds). Without a duration the previous one is used.
//   After the duration: "~" ties into the same note of the next token, ">" accents, "_" plays
//   short (staccato).
//   "|" is a bar line and is checked against the song's bars; "@70" sets the velocity.
// Chord text: bars separated by "|", chords by blanks: C, Am, G7, Dm7, Cmaj7, Bdim, Gsus4, F6,
//   D/F# (a bass note other than the root). A chord shares its bar equally with the others
//   unless it gives its own length after a colon: "Am:h G:q".
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace score {

constexpr uint32_t kQuarter = 480; // ticks per quarter note

struct Note {
    uint32_t tick, length;
    int key, velocity;
};

struct Part {
    std::string name;
    int channel, program, volume, pan, reverb;
    std::vector<Note> notes;
};

class Song {
  public:
    Song(std::string title, int beats_per_bar, double quarters_per_minute);
    // Channel 9 is the General MIDI drum kit. Parts must not share a channel.
    Part& AddPart(std::string name, int channel, int program, int volume, int pan, int reverb = 48);
    void Tempo(uint32_t tick, double quarters_per_minute);
    uint32_t BarTicks() const { return bar_ticks_; }
    uint32_t Bar(int n) const { return static_cast<uint32_t>(n) * bar_ticks_; }
    // The tick where the song ends: shortly after the last note stops.
    uint32_t EndTick() const;
    double Seconds() const;
    void Write(const std::string& path) const;

  private:
    std::string title_;
    int beats_per_bar_;
    uint32_t bar_ticks_;
    std::vector<std::pair<uint32_t, double>> tempo_;
    std::deque<Part> parts_; // a deque keeps references to parts valid
};

// Writes note text into a part, one token after the other, from `start` on.
class Voice {
  public:
    Voice(Part& part, const Song& song, uint32_t start) : part_(part), song_(song), now_(start) {}
    Voice& Velocity(int v) {
        velocity_ = v;
        return *this;
    }
    // The part of each note's length that sounds (1 = fully legato).
    Voice& Gate(double g) {
        gate_ = g;
        return *this;
    }
    Voice& Transpose(int semitones) {
        transpose_ = semitones;
        return *this;
    }
    Voice& At(uint32_t tick) {
        now_ = tick;
        tied_.clear();
        return *this;
    }
    Voice& Play(std::string_view text);
    uint32_t Now() const { return now_; }

  private:
    void Token(std::string_view token);

    Part& part_;
    const Song& song_;
    uint32_t now_;
    uint32_t duration_ = kQuarter;
    int velocity_ = 80;
    double gate_ = 0.92;
    int transpose_ = 0;
    std::vector<std::pair<int, size_t>> tied_; // key, index into part_.notes
};

struct Chord {
    uint32_t start, length;
    int bass;                 // pitch class of the lowest note
    std::vector<int> pitches; // pitch classes, root first
};

std::vector<Chord> Chords(const Song& song, uint32_t start, std::string_view text,
                          int transpose = 0);
// The chords that start in [from, to).
std::vector<Chord> Slice(const std::vector<Chord>& chords, uint32_t from, uint32_t to);

// Chord tones from `low` upwards, `count` of them (0: as many as the chord has).
std::vector<int> Voicing(const Chord& chord, int low, int count = 0);

// Sustained chords, one per chord.
void Pad(Part& part, const std::vector<Chord>& chords, int low, int count, int velocity);
// The chord's notes one after the other, `spread` ticks apart, all held to the chord's end.
void Strum(Part& part, const std::vector<Chord>& chords, int low, int count, uint32_t spread,
           int velocity);
// The bass note at or above `low`, every `step` ticks (0: once for the whole chord).
void Bass(Part& part, const std::vector<Chord>& chords, int low, uint32_t step, int velocity,
          double gate = 0.95);
// Broken chords: tone 0 is the bass note at or above `bass_low`, tones 1.. the chord from `low`
// up; `shape` lists the tones to play, one every `step` ticks, starting afresh on each chord.
// Each note rings for `ring` steps, but not past its chord.
void Arpeggio(Part& part, const std::vector<Chord>& chords, int bass_low, int low, uint32_t step,
              const std::vector<int>& shape, int velocity, double ring = 2.0);
// Chords on every beat of a chord but its first (the waltz's "pah pah").
void Afterbeats(Part& part, const std::vector<Chord>& chords, int low, int count, int velocity,
                double gate = 0.6);
// Adds to `to` the notes of `from` that start in [begin, end), each moved `steps` degrees
// along the scale (pitch classes in `scale`): -2 is a third below.
void Diatonic(Part& to, const Part& from, uint32_t begin, uint32_t end,
              const std::vector<int>& scale, int steps, int velocity);

// Writes song01.mid .. song06.mid into `dir`.
void WriteSongs(const std::string& dir);

} // namespace score

using score::WriteSongs;
