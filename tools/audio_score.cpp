/*
 * Turns note text and chord text into timed MIDI notes and writes a song out as a MIDI file. Song
 * owns the tempo changes and the parts. Voice reads note tokens one at a time, moves its own tick
 * forward and appends Notes to one Part. Chords turns chord text into Chord records with start
 * ticks; Slice picks some of them, and Pad, Strum, Bass, Arpeggio, Afterbeats and Diatonic turn
 * them into notes through Voicing. Write emits a conductor track and then one track per part, all
 * ending at EndTick. Every parse or consistency error is thrown as a std::runtime_error.
 */
#include "audio_score.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "midi_writer.h"

namespace score {

namespace {

// Nothing here catches its own errors: each bad token, chord or bar count ends in this throw, with
// the message prefixed by "score: ".
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("score: " + what);
}

// A small, repeatable unevenness of loudness, so that repeated notes do not sound mechanical.
int Humanize(int velocity, uint32_t tick, int key) {
    // Mixing the tick and the key gives an offset that is the same on every run but differs
    // between neighbouring notes and between the keys of one chord.
    uint32_t h = tick * 2654435761u ^ static_cast<uint32_t>(key) * 40503u;
    h ^= h >> 15;
    // h % 7 - 3 lies in -3..3, so velocity 80 becomes something from 77 to 83; the clamp keeps
    // every result inside MIDI's 1..127.
    return std::clamp(velocity + static_cast<int>(h % 7) - 3, 1, 127);
}

// Reads a note name such as "C4", "F#5" or "Bb3" at `pos`; returns its MIDI key.
int ReadPitch(std::string_view s, size_t& pos) {
    // The table is indexed by the letter minus 'A', so it starts at A; each value is semitones
    // above C.
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (pos >= s.size() || s[pos] < 'A' || s[pos] > 'G')
        Fail("no note name in '" + std::string(s) + "'");
    int pc = kSteps[s[pos++] - 'A'];
    while (pos < s.size() && (s[pos] == '#' || s[pos] == 'b')) pc += s[pos++] == '#' ? 1 : -1;
    if (pos >= s.size() || s[pos] < '0' || s[pos] > '9')
        Fail("no octave in '" + std::string(s) + "'");
    // Only one digit is read, so octaves run from 0 to 9.
    int octave = s[pos++] - '0';
    // Worked values: C4 is 12*(4+1)+0 = 60, A4 is 12*5+9 = 69, F#5 is 12*6+6 = 78.
    return 12 * (octave + 1) + pc;
}

// Reads a duration such as "q", "e.", "qs" or "et" at `pos`; returns 0 when there is none.
uint32_t ReadDuration(std::string_view s, size_t& pos) {
    // A letter's position in this string is its index into kLengths.
    static constexpr std::string_view kLetters = "whqes";
    static const uint32_t kLengths[] = {4 * kQuarter, 2 * kQuarter, kQuarter, kQuarter / 2,
                                        kQuarter / 4};
    uint32_t total = 0;
    size_t which;
    while (pos < s.size() && (which = kLetters.find(s[pos])) != std::string_view::npos) {
        uint32_t d = kLengths[which];
        ++pos;
        if (pos < s.size() && s[pos] == '.') {
            // A dot adds half: a quarter of 480 ticks becomes 720.
            d = d * 3 / 2;
            ++pos;
        }
        // Letters add up: "qs" is 480+120 = 600.
        total += d;
    }
    // The triplet mark scales the whole sum and counts only after at least one letter: "et" is
    // 240*2/3 = 160.
    if (total > 0 && pos < s.size() && s[pos] == 't') {
        total = total * 2 / 3;
        ++pos;
    }
    // Zero means no letters at all; Voice then keeps its previous length, while Chords rejects the
    // chord.
    return total;
}

// Empty pieces are kept: "a||b" gives "a", "", "b", a trailing separator adds a final empty piece,
// and an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i <= text.size()) {
        size_t j = text.find(sep, i);
        if (j == std::string_view::npos) j = text.size();
        out.push_back(text.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// Runs of whitespace separate words, and no empty word is ever returned.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

int PitchClass(int key) {
    // Adding 12 before the second modulo maps negative keys into 0..11, e.g. -1 becomes 11.
    return ((key % 12) + 12) % 12;
}

int AtOrAbove(int pitch_class, int low) {
    // Gives the lowest key at or above low with that pitch class: for pitch class 2 and low 40,
    // PitchClass(-38) is 10, so the result is 50.
    return low + PitchClass(pitch_class - low);
}

// Parses a chord symbol such as "Am", "G7", "D/F#"; fills bass and pitches.
void ReadChord(std::string_view sym, int transpose, Chord& chord) {
    // Intervals are semitones above the root; the empty suffix is the major triad.
    static const std::map<std::string_view, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},        {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},  {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}}, {"sus4", {0, 5, 7}},     {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},   {"add9", {0, 2, 4, 7}},  {"aug", {0, 4, 8}}};
    size_t slash = sym.find('/');
    std::string_view head = sym.substr(0, slash);
    // The root is one letter plus at most one accidental; the rest of the head is the quality, so
    // "Bbm7" splits into "Bb" and "m7".
    std::string root_name =
        std::string(head.substr(0, head.size() > 1 && (head[1] == '#' || head[1] == 'b') ? 2 : 1));
    size_t pos = 0;
    // The octave digit is appended only so ReadPitch accepts the name; only the pitch class is
    // kept later.
    int root = ReadPitch(root_name + "4", pos) + transpose;
    auto quality = kQualities.find(head.substr(root_name.size()));
    if (quality == kQualities.end()) Fail("unknown chord '" + std::string(sym) + "'");
    chord.pitches.clear();
    // Pitches stay root first: "Am" has root 69 and gives 9, 0, 4.
    for (int interval : quality->second) chord.pitches.push_back(PitchClass(root + interval));
    chord.bass = PitchClass(root);
    // The bass after a slash is read and transposed the same way; "D/F#" gets bass 6 while its
    // pitches stay 2, 6, 9.
    if (slash != std::string_view::npos) {
        pos = 0;
        chord.bass =
            PitchClass(ReadPitch(std::string(sym.substr(slash + 1)) + "4", pos) + transpose);
    }
}

} // namespace

// One bar is beats times a quarter: 3 beats give 1440 ticks.
Song::Song(std::string title, int beats_per_bar, double quarters_per_minute)
    : title_(std::move(title)), beats_per_bar_(beats_per_bar),
      bar_ticks_(static_cast<uint32_t>(beats_per_bar) * kQuarter) {
    // The entry at tick 0 gives Seconds and Write a tempo from the very start.
    tempo_.push_back({0, quarters_per_minute});
}

Part& Song::AddPart(std::string name, int channel, int program, int volume, int pan, int reverb) {
    // The channel check runs over every part already added.
    for (const Part& p : parts_)
        if (p.channel == channel) Fail("two parts on channel " + std::to_string(channel));
    parts_.push_back({std::move(name), channel, program, volume, pan, reverb, {}});
    // Callers keep this reference while they add further parts and fill it with notes afterwards.
    return parts_.back();
}

void Song::Tempo(uint32_t tick, double quarters_per_minute) {
    tempo_.push_back({tick, quarters_per_minute});
    // The stable sort keeps calls in their order among equal ticks, so a later call for the same
    // tick comes after the earlier one.
    std::stable_sort(tempo_.begin(), tempo_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

uint32_t Song::EndTick() const {
    uint32_t last = 0;
    for (const Part& p : parts_)
        for (const Note& n : p.notes) last = std::max(last, n.tick + n.length);
    // Adds an eighth (240 ticks) after the last note ends; a song without notes ends at 240.
    return last + kQuarter / 2;
}

double Song::Seconds() const {
    const uint32_t end = EndTick();
    double seconds = 0;
    // Each tempo holds until the next change or the end; changes at or past the end add nothing.
    // Example: 480 ticks at 60 quarters per minute add one second.
    for (size_t i = 0; i < tempo_.size() && tempo_[i].first < end; ++i) {
        // The last entry, or one cut by the end, runs up to end itself.
        uint32_t until = i + 1 < tempo_.size() ? std::min(tempo_[i + 1].first, end) : end;
        seconds +=
            (until - tempo_[i].first) / static_cast<double>(kQuarter) * 60.0 / tempo_[i].second;
    }
    return seconds;
}

void Song::Write(const std::string& path) const {
    const uint32_t end = EndTick();
    // Track 0 carries the title, the time signature and the tempo map; the parts follow in the
    // order they were added.
    std::vector<MidiTrack> tracks(1);
    MidiTrack& conductor = tracks[0];
    conductor.Name(title_);
    conductor.TimeSignature(0, beats_per_bar_, 4);
    for (const auto& [tick, bpm] : tempo_) conductor.Tempo(tick, bpm);
    conductor.End(end);
    for (const Part& p : parts_) {
        MidiTrack& t = tracks.emplace_back();
        t.Name(p.name);
        // Program and controllers are all set at tick 0, before any note of the part.
        t.ProgramChange(0, p.channel, p.program);
        t.Controller(0, p.channel, 7, p.volume);  // channel volume
        t.Controller(0, p.channel, 10, p.pan);    // pan
        t.Controller(0, p.channel, 91, p.reverb); // reverb send
        t.Controller(0, p.channel, 93, 0);        // chorus send
        for (const Note& n : p.notes) t.Note(n.tick, n.length, p.channel, n.key, n.velocity);
        // Every track ends at the same tick as the conductor track.
        t.End(end);
    }
    // kQuarter is given as the file's ticks per quarter note, which matches the tick values used
    // throughout.
    WriteMidiFile(path, kQuarter, tracks);
}

Voice& Voice::Play(std::string_view text) {
    std::string spaced; // a bar line is a token of its own even when it touches a note
    for (char c : text) {
        if (c == '|')
            spaced += " | ";
        else
            spaced += c;
    }
    // Tokens are handled strictly in order, because each one depends on the tick, duration and
    // ties left by the one before.
    for (std::string_view token : Words(spaced)) Token(token);
    return *this;
}

// Handles one token: a bar line is checked, "@n" sets the velocity, anything else is notes or a
// rest, then a duration, then suffix flags, and finally notes are written and the time moves on.
void Voice::Token(std::string_view token) {
    const std::string where = " in " + part_.name + " at tick " + std::to_string(now_);
    if (token == "|") {
        // The check is against absolute ticks, not the voice's start, so a voice that starts one
        // quarter early for an upbeat passes at its first bar line.
        if (now_ % song_.BarTicks() != 0)
            Fail("bar line off the beat by " + std::to_string(now_ % song_.BarTicks()) + where);
        return;
    }
    if (token[0] == '@') {
        velocity_ = std::stoi(std::string(token.substr(1)));
        return;
    }
    size_t pos = 0;
    std::vector<int> keys;
    bool rest = false;
    // A rest cannot clash with a note, since note names are only upper-case A to G.
    if (token[0] == 'r') {
        rest = true;
        pos = 1;
    } else {
        for (;;) {
            // Each note of a "+" group carries its own octave, and each is transposed.
            keys.push_back(ReadPitch(token, pos) + transpose_);
            if (pos < token.size() && token[pos] == '+') {
                ++pos;
                continue;
            }
            break;
        }
    }
    // Without a duration the previous one stays, so "C4q D4 E4" are all quarters.
    if (uint32_t d = ReadDuration(token, pos)) duration_ = d;
    bool tie = false, accent = false, staccato = false;
    // Suffix flags may come in any order and repeat; any other character throws.
    for (; pos < token.size(); ++pos) {
        switch (token[pos]) {
        case '~':
            tie = true;
            break;
        case '>':
            accent = true;
            break;
        case '_':
            staccato = true;
            break;
        default:
            Fail("cannot read '" + std::string(token) + "'" + where);
        }
    }
    const uint32_t d = duration_;
    const double gate = staccato ? 0.45 : gate_;
    // For a quarter with gate 0.45 (staccato), 480*0.55 = 264 ticks are left silent.
    const uint32_t short_by = static_cast<uint32_t>(d * (1 - gate));
    std::vector<std::pair<int, size_t>> tied;
    if (!rest) {
        for (int key : keys) {
            // A key held by a tie from the previous token lengthens that note instead of starting
            // a new one; ties reach only one token back.
            auto held = std::find_if(tied_.begin(), tied_.end(),
                                     [key](const auto& t) { return t.first == key; });
            size_t index;
            if (held != tied_.end()) {
                index = held->second;
            } else {
                index = part_.notes.size();
                // An accent adds 14 before the humanizing and clamping.
                int v = Humanize(velocity_ + (accent ? 14 : 0), now_, key);
                part_.notes.push_back({now_, 0, key, v});
            }
            Note& n = part_.notes[index];
            // The length runs from the note's own start to the end of this token: "C5q~ C5s" from
            // tick 0 ends near 600, less the gap of the final sixteenth.
            n.length = now_ + d - n.tick - (tie ? 0 : short_by);
            if (tie) tied.push_back({key, index});
        }
    }
    // Only keys tied in this token carry on; a rest or an untied token releases them all, while a
    // bar line leaves them as they are.
    tied_ = std::move(tied);
    now_ += d;
}

std::vector<Chord> Chords(const Song& song, uint32_t start, std::string_view text, int transpose) {
    // Chords are laid out bar by bar, so they must begin at a bar boundary.
    if (start % song.BarTicks() != 0) Fail("chords must start on a bar line");
    std::vector<Chord> out;
    uint32_t bar_start = start;
    for (std::string_view bar : Split(text, '|')) {
        std::vector<std::string_view> words = Words(bar);
        // An empty bar does not move bar_start, so the empty piece after a trailing "|" costs no
        // time.
        if (words.empty()) continue;
        std::vector<Chord> chords(words.size());
        uint32_t given = 0;
        size_t open = 0;
        for (size_t i = 0; i < words.size(); ++i) {
            std::string_view w = words[i];
            size_t colon = w.find(':');
            chords[i].length = 0;
            if (colon != std::string_view::npos) {
                size_t pos = colon + 1;
                chords[i].length = ReadDuration(w, pos);
                // The length must be present and must use up the rest of the word, so "Am:qx"
                // fails.
                if (chords[i].length == 0 || pos != w.size())
                    Fail("bad chord length '" + std::string(w) + "'");
                given += chords[i].length;
            } else {
                ++open;
            }
            // Without a colon, substr(0, npos) passes the whole word.
            ReadChord(w.substr(0, colon), transpose, chords[i]);
        }
        // Given lengths may not exceed the bar; with none open they must fill it exactly;
        // otherwise the remainder must split evenly among the open chords.
        if (given > song.BarTicks() || (open == 0 && given != song.BarTicks()) ||
            (open > 0 && (song.BarTicks() - given) % open != 0))
            Fail("chords do not fill the bar '" + std::string(bar) + "'");
        uint32_t t = bar_start;
        for (Chord& c : chords) {
            // In a 3/4 bar of 1440 ticks, "Am:h G C" leaves 480 ticks for two open chords, 240
            // each.
            if (c.length == 0) c.length = static_cast<uint32_t>((song.BarTicks() - given) / open);
            c.start = t;
            t += c.length;
            out.push_back(c);
        }
        bar_start += song.BarTicks();
    }
    return out;
}

// Only the start counts: a chord begun before from is dropped even if it reaches into the range,
// and one begun before to keeps its full length.
std::vector<Chord> Slice(const std::vector<Chord>& chords, uint32_t from, uint32_t to) {
    std::vector<Chord> out;
    for (const Chord& c : chords)
        if (c.start >= from && c.start < to) out.push_back(c);
    return out;
}

std::vector<int> Voicing(const Chord& chord, int low, int count) {
    // With count 0, a triad gives three notes and a seventh chord four.
    if (count == 0) count = static_cast<int>(chord.pitches.size());
    std::vector<int> out;
    // The scan moves up one key at a time: a C major triad from 55 gives 55, 60, 64.
    for (int key = low; static_cast<int>(out.size()) < count; ++key)
        if (std::find(chord.pitches.begin(), chord.pitches.end(), PitchClass(key)) !=
            chord.pitches.end())
            out.push_back(key);
    return out;
}

void Pad(Part& part, const std::vector<Chord>& chords, int low, int count, int velocity) {
    for (const Chord& c : chords)
        for (int key : Voicing(c, low, count))
            part.notes.push_back(
                {c.start, c.length - c.length / 50, key, Humanize(velocity, c.start, key)});
}

void Strum(Part& part, const std::vector<Chord>& chords, int low, int count, uint32_t spread,
           int velocity) {
    for (const Chord& c : chords) {
        uint32_t offset = 0;
        for (int key : Voicing(c, low, count)) {
            // A note whose offset has reached the chord's end is skipped, yet the offset still
            // grows for the rest.
            if (offset < c.length)
                part.notes.push_back({c.start + offset, c.length - offset, key,
                                      Humanize(velocity, c.start + offset, key)});
            offset += spread;
        }
    }
}

void Bass(Part& part, const std::vector<Chord>& chords, int low, uint32_t step, int velocity,
          double gate) {
    for (const Chord& c : chords) {
        const int key = AtOrAbove(c.bass, low);
        // Step 0 gives one note for the whole chord.
        const uint32_t s = step == 0 ? c.length : step;
        for (uint32_t t = 0; t < c.length; t += s) {
            // The last step is cut at the chord's end.
            uint32_t len = std::min(s, c.length - t);
            part.notes.push_back({c.start + t, static_cast<uint32_t>(len * gate), key,
                                  Humanize(velocity, c.start + t, key)});
        }
    }
}

void Arpeggio(Part& part, const std::vector<Chord>& chords, int bass_low, int low, uint32_t step,
              const std::vector<int>& shape, int velocity, double ring) {
    for (const Chord& c : chords) {
        std::vector<int> tones = Voicing(c, low, 4);
        // The bass goes to index 0, so shape value 0 is the bass and 1..4 are the voicing from low
        // upward.
        tones.insert(tones.begin(), AtOrAbove(c.bass, bass_low));
        size_t i = 0;
        for (uint32_t t = 0; t < c.length; t += step, ++i) {
            // i restarts at each chord, so the shape starts again on every chord.
            int index = shape[i % shape.size()];
            // The loop's increment still runs, so a rest uses up its step.
            if (index < 0) continue; // a rest in the pattern
            // Indices past the end wrap around the tones.
            int key = tones[static_cast<size_t>(index) % tones.size()];
            // With a step of 240 and ring 3 a note lasts 720 ticks, cut at the chord's end.
            uint32_t len = std::min(static_cast<uint32_t>(step * ring), c.length - t);
            // The bass tone is played 6 louder.
            int v = velocity + (index == 0 ? 6 : 0);
            part.notes.push_back({c.start + t, len, key, Humanize(v, c.start + t, key)});
        }
    }
}

void Afterbeats(Part& part, const std::vector<Chord>& chords, int low, int count, int velocity,
                double gate) {
    for (const Chord& c : chords)
        for (uint32_t t = kQuarter; t < c.length; t += kQuarter)
            for (int key : Voicing(c, low, count))
                part.notes.push_back({c.start + t, static_cast<uint32_t>(kQuarter * gate), key,
                                      Humanize(velocity, c.start + t, key)});
}

void Diatonic(Part& to, const Part& from, uint32_t begin, uint32_t end,
              const std::vector<int>& scale, int steps, int velocity) {
    // The ladder is ascending, so moving along it moves by scale degrees.
    std::vector<int> ladder; // every key of the scale
    for (int key = 0; key < 128; ++key)
        if (std::find(scale.begin(), scale.end(), PitchClass(key)) != scale.end())
            ladder.push_back(key);
    for (const Note& n : from.notes) {
        if (n.tick < begin || n.tick >= end) continue;
        auto it = std::find(ladder.begin(), ladder.end(), n.key);
        if (it == ladder.end()) continue; // a note outside the scale gets no partner
        // In D dorian with steps -2, A4 (69) is two degrees above F4 (65), so A4 gets F4.
        long index = (it - ladder.begin()) + steps;
        // A partner that would leave the ladder is dropped instead.
        if (index < 0 || index >= static_cast<long>(ladder.size())) continue;
        // The source key, not the new one, seeds the humanizing.
        to.notes.push_back({n.tick, n.length, ladder[static_cast<size_t>(index)],
                            Humanize(velocity, n.tick, n.key)});
    }
}

} // namespace score
