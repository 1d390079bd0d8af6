// The six background songs. The tunes are old enough to be free for anyone (the composers died
// long ago, the folk songs have no author); the arrangements, and the passages marked as ours,
// are our own. The note text is explained in audio_score.h.
#include <string>

#include "audio_score.h"

namespace score {

namespace {

// Every copy gets a trailing space, so tokens at the seams stay apart; times 0 gives an empty
// string.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text + " ";
    return out;
}

// General MIDI programs (numbered from 0).
enum Program {
    kPiano = 0,
    kHarpsichord = 6,
    kMarimba = 12,
    kNylonGuitar = 24,
    kViolin = 40,
    kCello = 42,
    kHarp = 46,
    kStrings = 48,
    kEnglishHorn = 69,
    kClarinet = 71,
    kFlute = 73,
    kRecorder = 74,
};

// Minuet in G major from the notebook for Anna Magdalena Bach (1725, attributed to Christian
// Petzold): harpsichord with soft strings, then once more on flute with harpsichord and cello.
Song Minuet() {
    // Three beats a bar make 1440 ticks per bar.
    Song s("Minuet in G", 3, 116);
    // Arguments after the program are volume and pan; 64 is the middle by the usual MIDI pan
    // convention, so 56 leans slightly left.
    Part& harpsichord = s.AddPart("Harpsichord", 0, kHarpsichord, 127, 56);
    Part& harpsichord_bass = s.AddPart("Harpsichord bass", 1, kHarpsichord, 120, 72);
    Part& strings = s.AddPart("Strings", 2, kStrings, 84, 64);
    Part& flute = s.AddPart("Flute", 3, kFlute, 90, 48);
    Part& cello = s.AddPart("Cello", 4, kCello, 84, 80);

    // Each tune and bass string holds 16 bars of 3/4; Voice checks every "|", so a miscounted bar
    // throws.
    const std::string tune_a = "D5q G4e A4 B4 C5 | D5q G4 G4 | E5q C5e D5 E5 F#5 | G5q G4 G4 |"
                               "C5q D5e C5 B4 A4 | B4q C5e B4 A4 G4 | F#4q G4e A4 B4 G4 | A4h. |"
                               "D5q G4e A4 B4 C5 | D5q G4 G4 | E5q C5e D5 E5 F#5 | G5q G4 G4 |"
                               "C5q D5e C5 B4 A4 | B4q C5e B4 A4 G4 | A4q B4e A4 G4 F#4 | G4h. |";
    const std::string tune_b = "B5q G5e A5 B5 G5 | A5q D5e E5 F#5 D5 | G5q E5e F#5 G5 D5 |"
                               "C#5q B4e C#5 A4q | A4e B4 C#5 D5 E5 F#5 | G5q F#5 E5 |"
                               "F#5q A4 C#5 | D5h. | D5q G4e F#4 G4q | E5q G4e F#4 G4q |"
                               "D5q C5 B4 | A4e G4 F#4 G4 A4q | D4e E4 F#4 G4 A4 B4 | C5q B4 A4 |"
                               "B4e D5 G4q F#4 | G4h. |";
    // Our own bass line.
    const std::string bass_a = "G3h A3q | B3h. | C4h. | B3h. | A3h. | G3h. | D4q B3 G3 |"
                               "D4q D3e C4 B3 A3 | B3h A3q | G3q B3 G3 | C4h. |"
                               "B3q C4e B3 A3 G3 | A3h F#3q | G3h B3q | C4q D4 D3 | G3h G2q |";
    // Each bass string matches its tune bar for bar, so both voices reach bar 64 together.
    const std::string bass_b = "G3h. | F#3h. | E3h. | A3h G3q | F#3h. | E3q D3 C#3 | A3h A2q |"
                               "D3q D4 C4 | B3h. | C4h. | B3q A3 G3 | F#3h. | G3h. | C4q D4 D3 |"
                               "G3h D3q | G2h. |";
    // The chord strings also hold 16 bars each; the empty pieces at their seams are skipped by
    // Chords.
    const std::string chords_a = "G | G/B | C | G/B | Am | G | D:q G:h | D7 | G/B | G | C | G |"
                                 "Am:h D7/F#:q | G | Am/C:q D7:h | G |";
    const std::string chords_b = "G | D/F# | Em | A:h A7/G:q | D/F# | Em:q D:q A7/C#:q |"
                                 "D/A:q A7:h | D:q D7:h |"
                                 "G/B | C | G/B:q Am:q G:q | D/F# | G | C:q G/D:q D7:q |"
                                 "G:h D7:q | G |";

    // First time through, with repeats: bars 0..63.
    Voice(harpsichord, s, 0).Velocity(100).Gate(0.88).Play(tune_a + tune_a + tune_b + tune_b);
    // With repeats this covers bars 0..63, the same 64 bars as the harpsichord tune.
    Voice(harpsichord_bass, s, 0).Velocity(86).Gate(0.9).Play(bass_a + bass_a + bass_b + bass_b);
    // Three-note chords from key 55 for the whole first pass.
    Pad(strings, Chords(s, 0, chords_a + chords_a + chords_b + chords_b), 55, 3, 46);

    // Second time, bars 64..95.
    Voice(flute, s, s.Bar(64)).Velocity(88).Gate(0.95).Play(tune_a + tune_b);
    // The cello plays the bass strings without repeats, 32 bars from bar 64, ending with bar 95.
    Voice(cello, s, s.Bar(64)).Velocity(66).Gate(0.95).Play(bass_a + bass_b);
    // These chords start at bar 64 and cover bars 64..95.
    std::vector<Chord> second = Chords(s, s.Bar(64), chords_a + chords_b);
    // The same harpsichord part gets chords on beats two and three through bar 94; "D:q G:h" gives
    // D none and G one.
    Afterbeats(harpsichord, Slice(second, s.Bar(64), s.Bar(95)), 55, 3, 50);
    // The last bar is strummed, four notes 40 ticks apart.
    Strum(harpsichord, Slice(second, s.Bar(95), s.Bar(96)), 55, 4, 40, 60);

    // Bar 94 slows to 108 and the last bar to 90; Seconds and Write both follow these changes.
    s.Tempo(s.Bar(94), 108);
    s.Tempo(s.Bar(95), 90);
    return s;
}

// Greensleeves (English, 16th century): flute over guitar and cello, then violin with strings,
// ending on A major.
Song Greensleeves() {
    // Three beats a bar, 86 quarters per minute.
    Song s("Greensleeves", 3, 86);
    Part& flute = s.AddPart("Flute", 0, kFlute, 100, 52);
    Part& guitar = s.AddPart("Guitar", 1, kNylonGuitar, 100, 76);
    Part& cello = s.AddPart("Cello", 2, kCello, 88, 60);
    Part& violin = s.AddPart("Violin", 3, kViolin, 100, 48);
    Part& strings = s.AddPart("Strings", 4, kStrings, 70, 70);

    // The tune without its upbeat and last bar.
    const std::string verse = "C5h D5q | E5q. F5e E5q | D5h B4q | G4q. A4e B4q |"
                              "C5h A4q | A4q. G#4e A4q | B4h G#4q | E4h A4q |"
                              "C5h D5q | E5q. F5e E5q | D5h B4q | G4q. A4e B4q |"
                              "C5q. B4e A4q | G#4q. F#4e G#4q | A4h. | A4h. |";
    // The refrain is 15 bars, so verse plus refrain is 31 bars and a closing bar makes 32.
    const std::string refrain = "G5h. | G5q. F#5e E5q | D5h B4q | G4q. A4e B4q |"
                                "C5h A4q | A4q. G#4e A4q | B4h G#4q | E4h. |"
                                "G5h. | G5q. F#5e E5q | D5h B4q | G4q. A4e B4q |"
                                "C5q. B4e A4q | G#4q. F#4e G#4q | A4h. |";
    // The harmony is 31 bars, matching verse plus refrain; one extra bar follows each time it is
    // used.
    const std::string harmony =
        "Am | C | G | Em | Am | F | E | E:h Am:q | Am | C | G | Em | Am | E |"
        "Am | Am | C | C | G | Em | Am | F | E | E | C | C | G | Em |"
        "Am | E | Am |";
    // Intro bars 0..3, first verse 4..35, second verse 36..67, a last bar 68.
    std::vector<Chord> chords =
        Chords(s, 0, "Am | Em | F | E |" + harmony + "Am |" + harmony + "A | A |");

    // The voice starts a quarter early so the upbeat "A4q" ends exactly on bar 4.
    Voice(flute, s, s.Bar(4) - kQuarter)
        .Velocity(86)
        .Gate(0.95)
        .Play("A4q |" + verse + refrain + "A4h rq |");
    // The violin's verse starts at bar 36 and its refrain at bar 52; the tied A4 crosses the last
    // bar line because a bar line leaves ties alone.
    Voice(violin, s, s.Bar(36) - kQuarter)
        .Velocity(84)
        .Gate(0.96)
        .Play("A4q |" + verse + refrain + "A4h.~ | A4h. |");
    // From bar 52 the flute doubles the violin's refrain an octave up, ending with bar 67.
    Voice(flute, s, s.Bar(52)).Velocity(58).Gate(0.95).Transpose(12).Play(refrain + "A4h. |");

    // Six eighth-note steps fill a 3/4 bar exactly; ring 3 lets each note sound 720 ticks.
    Arpeggio(guitar, Slice(chords, 0, s.Bar(68)), 40, 55, kQuarter / 2, {0, 1, 2, 3, 2, 1}, 52, 3);
    // The final A chord, five notes 60 ticks apart.
    Strum(guitar, Slice(chords, s.Bar(68), s.Bar(69)), 45, 5, 60, 56);
    // One cello note per chord from bar 4, its bass at or above key 36.
    Bass(cello, Slice(chords, s.Bar(4), s.Bar(69)), 36, 0, 54, 0.96);
    // The strings join with the second verse.
    Pad(strings, Slice(chords, s.Bar(36), s.Bar(69)), 57, 3, 38);

    // Three steps of slowing over the last three bars.
    s.Tempo(s.Bar(66), 80);
    s.Tempo(s.Bar(67), 72);
    s.Tempo(s.Bar(68), 62);
    return s;
}

// The Largo theme of Antonin Dvorak's Symphony "From the New World" (1893) on English horn,
// with a middle part of our own for clarinet and harp. Written in C, played in D flat.
Song Largo() {
    // Four beats a bar make 1920 ticks.
    Song s("Largo", 4, 58);
    Part& horn = s.AddPart("English horn", 0, kEnglishHorn, 104, 58);
    Part& strings = s.AddPart("Strings", 1, kStrings, 84, 70);
    Part& cello = s.AddPart("Cello", 2, kCello, 90, 64);
    Part& harp = s.AddPart("Harp", 3, kHarp, 96, 84);
    Part& clarinet = s.AddPart("Clarinet", 4, kClarinet, 100, 50);

    const std::string theme = "E4e. G4s G4q E4e. D4s C4q | D4e. E4s G4e. E4s D4h |"
                              "E4e. G4s G4q E4e. D4s C4q | D4e E4 D4e. C4s C4h |"
                              "A4e. C5s C5q B4e G4 A4q | A4e C5 B4 G4 A4h |"
                              "A4e. C5s C5q B4e G4 A4q | A4e C5 B4 G4 A4h |"
                              "E4e. G4s G4q E4e D4 C4q | D4e. E4s G4e. E4s D4h |"
                              "E4e. G4s G4q C5e. D5s E5q | D5e. C5s D5e A4 C5h |";
    // The chord string has the same 12 bars as the theme.
    const std::string theme_chords = "C | G | C | G:h C:h | Am:h G:q Am:q | Am:q G:q Am:h |"
                                     "Am:h G:q Am:q | F:q G:q Am:h | C | G | C:h Am:h |"
                                     "G:h C:h |";
    // The middle section is 8 bars, matched bar for bar by its chord string.
    const std::string middle = "E5q. D5e C5q A4q | F5q. E5e D5q A4q | B4q. C5e D5q G4q |"
                               "E5h C5h | A4q C5q F5q E5q | D5q. C5e A4q F4q |"
                               "B4q D5q G5q F5q | D5h. rq |";
    const std::string middle_chords = "Am | Dm | G | C | F:h. C/E:q | Dm | G | G7 |";
    // Intro bars 0..1, theme 2..13, middle 14..21, theme 22..33, close 34..35.
    std::vector<Chord> chords = Chords(
        s, 0, "C | G:h G7:h |" + theme_chords + middle_chords + theme_chords + "F:h Fm:h | C |", 1);

    // Raised one semitone, like the chord list built just above, so tune and harmony agree.
    Voice(horn, s, s.Bar(2)).Transpose(1).Velocity(86).Gate(0.97).Play(theme);
    // The clarinet covers bars 14..21, between the two themes.
    Voice(clarinet, s, s.Bar(14)).Transpose(1).Velocity(80).Gate(0.96).Play(middle);
    // The second Voice on the horn part adds the returning theme after the first one's notes.
    Voice(horn, s, s.Bar(22)).Transpose(1).Velocity(84).Gate(0.97).Play(theme);

    // Pad and bass cover all 36 bars, including intro and close.
    Pad(strings, chords, 53, 4, 40);
    Bass(cello, chords, 36, 0, 58, 0.97);
    // Eight eighth steps fill a 4/4 bar; index 4 is the highest of the four voicing tones, and
    // ring 4 gives 960 ticks.
    Arpeggio(harp, Slice(chords, s.Bar(14), s.Bar(35)), 48, 55, kQuarter / 2,
             {0, 1, 2, 3, 4, 3, 2, 1}, 44, 4);
    // The final chord, six notes 70 ticks apart.
    Strum(harp, Slice(chords, s.Bar(35), s.Bar(36)), 48, 6, 70, 50);

    // Slower over the two closing bars.
    s.Tempo(s.Bar(34), 52);
    s.Tempo(s.Bar(35), 46);
    return s;
}

// Scott Joplin, The Entertainer (1902), "not fast": introduction, the first strain twice, the
// second strain twice and the first strain again, for piano.
Song Entertainer() {
    // Two beats a bar make 960 ticks; the two hands get a smaller reverb send than the default 48.
    Song s("The Entertainer", 2, 72);
    Part& right = s.AddPart("Piano right hand", 0, kPiano, 127, 70, 36);
    Part& left = s.AddPart("Piano left hand", 1, kPiano, 127, 58, 36);

    // Four bars at 960 ticks each.
    const std::string intro = "D6s E6 C6 A5e B5s G5e | D5s E5 C5 A4e B4s G4e |"
                              "D4s E4 C4 A3e B3s A3 Ab3 | G3e r G4+B4+D5+G5e D4s D#4 |";
    // The final "C5s~" ties into the next bar's C5.
    const std::string a5 = "E4s C5e E4s C5e E4s C5s~ |";
    // The C5 is held across three tokens: the tie from the bar before, "C5q~", then "C5s", which
    // ends it.
    const std::string a6 = "C5q~ C5s C6+E5+C5s D6+F5+D5s D#6+F#5+D#5s |";
    const std::string a7 = "E6+G5+E5s C6+E5+C5s D6+F5+D5s E6+G5+E5e B5+D5+B4s D6+F5+D5e |";
    const std::string a8 = "C6+E5+C5q. D4s D#4s |";
    const std::string a17 = "E6+E5s C6+C5s D6+D5s E6+E5e C6+C5s D6+D5s C6+C5s |";
    // The first strain without its closing bar, 15 bars; the two endings follow.
    const std::string first = a5 + a6 + a7 + a8 + a5 + "C5q. A5+C5+A4s G5+C5+G4s |" +
                              "F#5+C5+F#4s A5+A4s C6+C5s E6+E5e D6+D5s C6+C5s A5+A4s |" +
                              "D6+F5+D5q. D4s D#4s |" + a5 + a6 + a7 +
                              "C6+E5+C5q. C6+C5s D6+D5s |" + a17 + a17 + a7;
    // The first ending leads back into the repeat.
    const std::string first_end1 = a8;
    // The second ending leads into the second strain.
    const std::string first_end2 = "C6+E5+C5qs E5+C5+E4s F5+D5+F4s F#5+D#5+F#4s |";
    // Taken only after the last first strain.
    const std::string last_bar = "C6+E5+C5q C6+E5+C5e r |";

    const std::string b22 = "G5+E5+G4e A5+E5+A4s G5+E5+G4e E5+C5+E4s F5+D5+F4s F#5+D#5+F#4s |";
    const std::string b23 = "G5+E5+G4e A5+E5+A4s G5+E5+G4e E5s C5 G4 |";
    const std::string b24 = "A4s B4 C5 D5 E5 D5 C5 D5 |";
    // The second strain, 15 bars, with its own pair of endings.
    const std::string second = b22 + b23 + b24 + "G4s E5 F5 G5 A5 G5 E5 F5 |" + b22 +
                               "G5+E5+G4e A5+E5+A4s G5+E5+G4e G5s A5 A#5 |" +
                               "B5+G5+D5s B5+G5+D5e B5+F#5+C5e A5s F#5+C5 D5 |" +
                               "G5+B4qs E5+C5+E4s F5+D5+F4s F#5+D#5+F#4s |" + b22 + b23 + b24 +
                               "C5qs G4s F#4 G4 | C5e A4s C5e A4s C5 A4 |" +
                               "G4s C5 E5 G5e E5s C5 G4 |" +
                               "A4+F#4e C5+F#4 E5+F4s D5+F4e C5+E4s~ |";
    const std::string second_end1 = "C5+E4qs E5+C5+E4s F5+D5+F4 F#5+D#5+F#4 |";
    const std::string second_end2 = "C5+E4q. D4s D#4 |";

    // With intro, two passes of each strain, the first strain again and the last bar, the right
    // hand spans 84 bars, 0..83.
    Voice(right, s, 0)
        .Velocity(88)
        .Gate(0.9)
        .Play(intro + first + first_end1 + first + first_end2 + second + second_end1 + second +
              second_end2 + first + last_bar);

    // The left hand follows the same layout bar for bar; a left hand out of step with its bars
    // throws at the next "|".
    const std::string l_intro = "D5s E5 C5 A4e B4s G4e | D4s E4 C4 A3e B3s G3e |"
                                "D3s E3 C3 A2e B2s A2 Ab2 | G2e r G1+G2 G3+B3 |";
    const std::string l5 = "C3e E3+G3+C4 G2+G3 G3+Bb3+C4 |";
    const std::string l6 = "F2+F3e A3+C4 E2+E3 G3+C4 |";
    const std::string l7 = "G2e E3+G3+C4 G2 F3+G3+B3 |";
    const std::string l_first =
        l5 + l6 + l7 + "C3e E3+G3+C4 E3+G3+C4 G3+B3 |" + l5 + "F2+F3e A3+C4 E2+E3 Eb2+Eb3 |" +
        "D2+D3e D3+F#3+A3+C4 D3 F#3+A3+C4 |" + "G3+B3e G2+G3 A2+A3 B2+B3 |" + l5 + l6 + l7 +
        "C3e E3+G3+C4 G3+C4+E4 r |" + "C3+C4e G3+C4+E4 Bb2+Bb3 G3+C4+E4 |" +
        "A2+A3e A3+C4+F4 Ab2+Ab3 Ab3+C4+F4 |" + "G2+G3e G3+C4+E4 G2 G3+B3 |";
    const std::string l_first_end1 = "C3+G3+C4e G2+G3 A2+A3 B2+B3 |";
    const std::string l_first_end2 = "C3+G3+C4e G2+G3 C2+C3 r |";
    const std::string l22 = "C2+C3e G3+C4+E4 G2 G3+C4+E4 |";
    const std::string l23 = "C3e G3+C4+E4 G2 G3+C4+E4 |";
    const std::string l24 = "F2e A3+C4+F4 F3 Ab3+C4+F4 |";
    const std::string l_second =
        l22 + l23 + l24 + "E3e G3+C4+E4 G2 G3+C4+E4 |" + l23 + "C3e G3+C4+E4 E3 Eb3 |" +
        "D3e G3+B3+D4 D3 A3+C4+D4 |" + "G3+B3+D4e F2+F3 E2+E3 D2+D3 |" + l22 + l23 + l24 +
        "E3e G3+C4+E4 C3 Bb3+C4+E4 |" + "F3+A3+C4+F4e F3+A3+C4+F4 F#3+A3+C4+D#4 F#3+A3+C4+D#4 |" +
        "G3+C4+E4e G3+C4+E4 G3+C4+E4 G3+C4+E4 |" + "D3+C4e D3+A3 G3+B3 G3+B3 |";
    const std::string l_second_end1 = "C3+C4e G2+G3 E2+E3 D2+D3 |";
    const std::string l_second_end2 = "C3+C4e G2+G3 C2+C3 r |";

    // The final bar reuses l_first_end2, which plays the left hand's closing chord.
    Voice(left, s, 0)
        .Velocity(72)
        .Gate(0.72)
        .Play(l_intro + l_first + l_first_end1 + l_first + l_first_end2 + l_second + l_second_end1 +
              l_second + l_second_end2 + l_first + l_first_end2);

    // Bar 83 is the last bar, so only the final bar is slower.
    s.Tempo(s.Bar(83), 64);
    return s;
}

// Scarborough Fair (English folk song) in D dorian: recorder and harp, then marimba with hand
// drums, then recorder with a violin a third below, and recorder again.
Song ScarboroughFair() {
    // Three beats a bar, 96 quarters per minute.
    Song s("Scarborough Fair", 3, 96);
    Part& recorder = s.AddPart("Recorder", 0, kRecorder, 100, 56);
    Part& harp = s.AddPart("Harp", 1, kHarp, 100, 76);
    Part& cello = s.AddPart("Cello", 2, kCello, 84, 64);
    Part& marimba = s.AddPart("Marimba", 3, kMarimba, 127, 50);
    Part& violin = s.AddPart("Violin", 4, kViolin, 90, 40);
    // Channel 9 is the drum kit, so keys pick drum sounds and the program number does not matter.
    Part& drums = s.AddPart("Hand drums", 9, 0, 84, 70);

    // 16 bars, matched by the 16 bars of harmony.
    const std::string tune = "D4h D4q | A4h A4q | E4q. F4e E4q | D4h. |"
                             "rq A4q C5q | D5h C5q | A4q B4q G4q | A4h. |"
                             "rq D5q D5q | D5h C5q | A4q A4q G4q | F4q E4q C4q |"
                             "D4h A4q | G4h F4q | E4q D4q C4q | D4h. |";
    const std::string harmony = "Dm | Dm | C | Dm | F | Dm:h C:q | G | Am | Dm | Dm:h C:q |"
                                "Am:h C:q | F:q C:h | Dm | G:h F:q | C | Dm |";
    // Intro bars 0..3, verses at 4, 20, 36 and 52, a last bar 68.
    std::vector<Chord> chords = Chords(s, 0, "Dm | C | Dm | C |" + Repeat(harmony, 4) + "Dm |");

    // The recorder's first verse, bars 4..19.
    Voice(recorder, s, s.Bar(4)).Velocity(84).Gate(0.95).Play(tune);
    // The marimba, an octave higher, takes the second verse, bars 20..35.
    Voice(marimba, s, s.Bar(20)).Velocity(104).Gate(0.9).Transpose(12).Play(tune);
    // Two more verses, bars 36..67; the Velocity call between them applies only to tokens after
    // it, so the last verse is softer.
    Voice(recorder, s, s.Bar(36)).Velocity(84).Gate(0.95).Play(tune).Velocity(76).Play(tune);
    // The scale is D dorian; only the recorder's bars 36..51 get a violin note two degrees below,
    // e.g. A4 paired with F4.
    Diatonic(violin, recorder, s.Bar(36), s.Bar(52), {2, 4, 5, 7, 9, 11, 0}, -2, 60);

    // Eighth-note steps with the bass at or above D2 (38), through bar 67.
    Arpeggio(harp, Slice(chords, 0, s.Bar(68)), 38, 50, kQuarter / 2, {0, 1, 2, 3, 2, 1}, 50, 3);
    // Six notes 60 ticks apart on the final Dm.
    Strum(harp, Slice(chords, s.Bar(68), s.Bar(69)), 50, 6, 60, 56);
    // One cello note per chord from the first verse on.
    Bass(cello, Slice(chords, s.Bar(4), s.Bar(69)), 38, 0, 52, 0.96);

    // Low conga, muted and open high conga, maracas.
    Voice(drums, s, s.Bar(20)).Gate(0.5).Play(Repeat("@50 E4q @30 D4q @34 D#4e @22 A#4e |", 32));

    // Slowing over the last three bars.
    s.Tempo(s.Bar(66), 88);
    s.Tempo(s.Bar(67), 80);
    s.Tempo(s.Bar(68), 70);
    return s;
}

// Johann Pachelbel, Canon in D (about 1700): three violins in canon over the ground bass, with
// a harpsichord playing the chords. A selection of the canon's two-bar variations.
Song Canon() {
    // Four beats a bar at 60 quarters per minute.
    Song s("Canon in D", 4, 60);
    // The three violins are spread left, right and middle.
    Part& violin1 = s.AddPart("Violin 1", 0, kViolin, 88, 36);
    Part& violin2 = s.AddPart("Violin 2", 1, kViolin, 88, 92);
    Part& violin3 = s.AddPart("Violin 3", 2, kViolin, 88, 64);
    Part& cello = s.AddPart("Cello", 3, kCello, 96, 56);
    Part& harpsichord = s.AddPart("Harpsichord", 4, kHarpsichord, 90, 76);

    // The opening of the line, reused as a tail by the first two violins.
    const std::string first = "F#5q E5 D5 C#5 | B4 A4 B4 C#5 |";
    const std::string second = "D5q C#5 B4 A4 | G4 F#4 G4 E4 |";
    // The line is 24 bars long.
    const std::string line = first + second +
                             "D4e F#4 A4 G4 F#4 D4 F#4 E4 | D4 B3 D4 A4 G4 B4 A4 G4 |"
                             "F#4e D4 E4 C#5 D5 F#5 A5 A4 | B4 G4 A4 F#4 D4 D5 D5e. C#5s |"
                             "D5s C#5 D5 D4 C#4 A4 E4 F#4 D4 D5 C#5 B4 C#5 F#5 A5 B5 |"
                             "G5s F#5 E5 G5 F#5 E5 D5 C#5 B4 A4 G4 F#4 E4 G4 F#4 E4 |"
                             "D4s E4 F#4 G4 A4 E4 A4 G4 F#4 B4 A4 G4 A4 G4 F#4 E4 |"
                             "D4s B3 B4 C#5 D5 C#5 B4 A4 G4 F#4 E4 B4 A4 B4 A4 G4 |"
                             "F#4e F#5 E5q re D5e F#5q | B5q A5 B5 C#6 |"
                             "D6e D5 C#5q re B4e D5q | D5q. D5e D5 G5 E5 A5 |"
                             "A4q. A4e D4q. A4e | G4q A4 G4e D4 D4e. C#4s |"
                             "D4e D5 C#5q B4 A4 | D4e. E4s F#4q B4 E4e. E4s |"
                             "D5e D5q C#5 B4 A4e~ | A4e G4q F#4e~ F#4e. E4s E4q |"
                             "A5q A4e. G4s F#4q F#5e. E5s | D5q. D5e D5q C#5 |";
    // Two bars of ground bass.
    const std::string ground = "D3q A2 B2 F#2 | G2 D2 G2 A2 |";

    // The violins enter two bars apart; the song closes on bar 30.
    Voice(violin1, s, s.Bar(2)).Velocity(74).Gate(0.95).Play(line + first + second + "F#4w |");
    // Entering at bar 2 with four extra bars, violin 1 reaches its closing whole note in bar 30.
    Voice(violin2, s, s.Bar(4)).Velocity(70).Gate(0.95).Play(line + first + "A4w |");
    // Two bars later with two extra bars, violin 2 also closes in bar 30.
    Voice(violin3, s, s.Bar(6)).Velocity(70).Gate(0.95).Play(line + "D5w |");
    // Fifteen grounds fill bars 0..29, and the cello closes in bar 30 with the violins.
    Voice(cello, s, 0).Velocity(72).Gate(0.9).Play(Repeat(ground, 15) + "D2w |");

    // Four chords share each 4/4 bar equally, 480 ticks each; 28 bars from bar 2 plus the final D
    // bring them to bar 30.
    std::vector<Chord> chords = Chords(s, s.Bar(2), Repeat("D A Bm F#m | G D G A |", 14) + "D |");
    // Held chords for bars 2..29.
    Pad(harpsichord, Slice(chords, 0, s.Bar(30)), 54, 3, 46);
    // The final D chord, strummed four notes 50 ticks apart.
    Strum(harpsichord, Slice(chords, s.Bar(30), s.Bar(31)), 50, 4, 50, 52);

    // Slowing over the last three bars.
    s.Tempo(s.Bar(28), 56);
    s.Tempo(s.Bar(29), 52);
    s.Tempo(s.Bar(30), 46);
    return s;
}

} // namespace

// Each song is built, written and released in turn.
void WriteSongs(const std::string& dir) {
    // The array order fixes the file numbers: the minuet is song01 and the canon song06.
    Song (*const songs[])() = {Minuet, Greensleeves, Largo, Entertainer, ScarboroughFair, Canon};
    int number = 1;
    // The fixed "song0" prefix gives two-digit names while there are fewer than ten songs.
    for (auto make : songs) make().Write(dir + "/song0" + std::to_string(number++) + ".mid");
}

} // namespace score
