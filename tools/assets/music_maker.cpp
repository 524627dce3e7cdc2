// The music tracks: fourteen looping tunes, each composed by rule from one
// row of the plan table below: its key, tempo, instruments, chord chart for
// the A and B sections, the rhythm cells of its melody, and the figures its
// accompaniment plays. The melody is built from motifs: the same rhythm and
// contour come back in the phrase, moved onto each bar's chord, so a tune has
// a recognisable theme; strong beats and long notes land on chord tones.
// Every tune is a whole number of bars and its last bar leads back into its
// first, because the game loops the whole file.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "tools/assets/assets.h"
#include "tools/assets/midi_writer.h"

namespace {

const int TICKS_PER_QUARTER = 480;
const int STEP_TICKS = TICKS_PER_QUARTER / 4;  // the grid is sixteenth notes
const int STEPS_PER_BEAT = 4;

// Channels, 0-based; 9 is the General MIDI drum channel.
const int CH_LEAD = 0;
const int CH_COMP = 1;
const int CH_BASS = 2;
const int CH_COUNTER = 3;
const int CH_DRUMS = 9;

// General MIDI drum notes.
const int DRUM_KICK = 36;
const int DRUM_RIM = 37;
const int DRUM_SNARE = 38;
const int DRUM_CLAP = 39;
const int DRUM_LOW_TOM = 43;
const int DRUM_CLOSED_HAT = 42;
const int DRUM_OPEN_HAT = 46;
const int DRUM_MID_TOM = 47;
const int DRUM_CRASH = 49;
const int DRUM_HIGH_TOM = 50;
const int DRUM_RIDE = 51;
const int DRUM_TAMBOURINE = 54;
const int DRUM_SHAKER = 70;

enum Mode { MODE_MAJOR, MODE_MINOR, MODE_DORIAN, MODE_MIXOLYDIAN };

const int MODE_STEPS[][7] = {
    {0, 2, 4, 5, 7, 9, 11},   // major
    {0, 2, 3, 5, 7, 8, 10},   // natural minor
    {0, 2, 3, 5, 7, 9, 10},   // dorian
    {0, 2, 4, 5, 7, 9, 10},   // mixolydian
};

// How the chord instrument plays each bar.
enum CompStyle {
    COMP_PAD,         // one held chord per chord
    COMP_OFFBEAT,     // short stabs on the off-beats
    COMP_STRUM,       // a chord on every beat
    COMP_BROKEN,      // the chord broken into running eighths
    COMP_SYNCOPATED,  // pop pushes ahead of the beat
    COMP_POWER,       // low root-fifth chugs in eighths
    COMP_WALTZ,       // chords on beats two and three
};

// Rhythm and chord-degree figures of the comp styles that play whole chords.
// x starts a note, - holds it, . rests.
const char* const COMP_RHYTHMS[] = {
    "x---------------",  // pad (cut at a chord change)
    "..x-..x-..x-..x-",  // off-beat stabs
    "x--.x--.x--.x--.",  // strum
    "x-x-x-x-x-x-x-x-",  // broken (one note an onset)
    "x--x--x---x-x---",  // syncopated
    "x-x-x-x-x-x-x-x-",  // power chugs
    "....x-..x-..",      // waltz
};

// Bass figures: a rhythm and one degree an onset: R root, O octave, F fifth
// above, L fifth below, T third, A a step into the next chord's root, V root
// on odd bars and low fifth on even bars.
struct BassFigure {
    const char* rhythm;
    const char* degrees;
};

enum BassStyle { BASS_LONG, BASS_ROOT_FIFTH, BASS_EIGHTHS, BASS_OCTAVES, BASS_ROCK, BASS_WALK, BASS_WALTZ };

const BassFigure BASS_FIGURES[] = {
    {"x---------------", "R"},         // long
    {"x-----x-x-----x-", "RRFA"},      // root and fifth
    {"x-x-x-x-x-x-x-x-", "RRRRRRFA"},  // driving eighths
    {"x-x-x-x-x-x-x-x-", "RORORORA"},  // octave bounce
    {"x--x--x-x--x--x-", "RRRFFRA"},   // rock push
    {"x---x---x---x---", "RTFA"},      // walking quarters
    {"x---........", "V"},             // waltz downbeat
};

// The fourth part: harmony in thirds under the tune, an arpeggio, a held
// pad, or bell notes on the off-beats.
enum CounterStyle { COUNTER_THIRDS, COUNTER_ARP, COUNTER_PAD, COUNTER_BELLS };

// Drum grooves. X accent, x normal, o ghost. The fill replaces the second
// half of the last bar of every section: s snare, h m l toms, k kick.
struct Groove {
    const char* kick;
    const char* snare;
    int snareNote;
    const char* hat;
    int hatNote;
    const char* perc;
    int percNote;
    const char* fill;
};

enum GrooveId { GROOVE_POP, GROOVE_DANCE, GROOVE_HALFTIME, GROOVE_MARCH, GROOVE_LIGHT, GROOVE_WALTZ,
                GROOVE_DRIVE, GROOVE_FUNK };

const Groove GROOVES[] = {
    // pop: kick on one and three, snare on the backbeat, eighth hats
    {"X.....x.X.x.....", "....X.......X...", DRUM_SNARE, "x.x.x.x.x.x.x.x.", DRUM_CLOSED_HAT,
     "................", 0, "s.ssmmll"},
    // dance: four on the floor, clap on the backbeat, open hats between
    {"X...X...X...X...", "....X.......X...", DRUM_CLAP, "..x...x...x...x.", DRUM_OPEN_HAT,
     "xoxoxoxoxoxoxoxo", DRUM_CLOSED_HAT, "ssssssss"},
    // half time: a big snare on three, ride eighths
    {"X.........x.....", "........X.......", DRUM_SNARE, "x.x.x.x.x.x.x.x.", DRUM_RIDE,
     "................", 0, "hhmmllkk"},
    // march: snare figures with ghost notes over a steady kick
    {"X.......X.......", "x.ox..x.x.oxx.ox", DRUM_SNARE, "x...x...x...x...", DRUM_CLOSED_HAT,
     "................", 0, "ssssmmll"},
    // light: soft kick, rim clicks and a shaker
    {"X.......x.......", "....x.......x...", DRUM_RIM, "xoxoxoxoxoxoxoxo", DRUM_SHAKER,
     "................", 0, "....s.s."},
    // waltz: soft kick on one, rim on two and three, tambourine
    {"X...........", "....o...o...", DRUM_RIM, "x.o.x.o.x.o.", DRUM_SHAKER, "....x.......",
     DRUM_TAMBOURINE, "..s.ss"},
    // drive: pushing kicks, backbeat, ride on the beats and closed hats
    {"X.x...x.X.x...x.", "....X.......X...", DRUM_SNARE, "x...x...x...x...", DRUM_RIDE,
     "..x...x...x...x.", DRUM_CLOSED_HAT, "sshhmmll"},
    // funk: broken kick, ghosted snare, busy sixteenth hats
    {"X..x..x...x..x..", "....X..o.o..X..o", DRUM_SNARE, "xoxoxoxoxoxoxoxo", DRUM_CLOSED_HAT,
     "................", 0, "s.sosmsl"},
};

struct TunePlan {
    const char* title;
    int beatsPerMinute;
    int beatsPerBar;
    int tonic;      // pitch class of the key note, 0 = C
    int mode;
    int melodyLow;  // lowest note the tune may use; it spans an octave and a half
    int leadProgram, compProgram, bassProgram, counterProgram;  // General MIDI, 0-based
    int compStyle, bassStyle, counterStyle, groove;
    const char* form;     // the order of the sections
    const char* chordsA;  // one roman numeral a bar; "IV,V" splits a bar
    const char* chordsB;
    const char* rhythmA;  // the melody's four cells: motif, answer, lead-in, cadence
    const char* rhythmB;
    uint32_t seed;        // the melody's contour choices
};

// Index = music track id; file name music<id>.mid.
const TunePlan TUNES[] = {
    {"Ribbon in the Sky", 132, 4, 5, MODE_MAJOR, 72, 73, 4, 33, 9,
     COMP_SYNCOPATED, BASS_ROOT_FIFTH, COUNTER_BELLS, GROOVE_POP, "AABA",
     "I iii IV V I vi ii V", "IV V iii vi ii V7 I V7",
     "x--x--x-x------- x-x-x-x-x---x--- x--x--x-x-x-x-x- x-----------x-x-",
     "x---x---x--x--x- x-x-x-x-x------- x--x--x-x--x--x- x-------x-x-x-x-", 11},
    {"Meadow Dash", 150, 4, 0, MODE_MAJOR, 67, 80, 27, 34, 11,
     COMP_OFFBEAT, BASS_EIGHTHS, COUNTER_THIRDS, GROOVE_POP, "AABA",
     "I V vi IV I V IV V", "vi IV I V vi IV bVII V",
     "x-x-x---x-x-x--- x-x-x-x-x---x--- x-x-x-x-x-x-x-x- x-------....x-x-",
     "x--x--x-x--x--x- x---x---x-x-x--- x--x--x-x-x-x--- x-----x-x-x-x-x-", 23},
    {"Windy Ridge", 140, 4, 7, MODE_MIXOLYDIAN, 64, 56, 0, 36, 48,
     COMP_STRUM, BASS_ROCK, COUNTER_PAD, GROOVE_DRIVE, "ABAB",
     "I bVII IV I I bVII IV V", "vi IV I bVII vi IV V V",
     "x-----x-x-x-x--- x---x---x------- x-x-x-x-x--x--x- x-----------x-x-",
     "x--x--x---x-x--- x--x--x-x------- x-x-x-x-x-x-x--- x-------x-x-x-x-", 37},
    {"Neon Canal", 136, 4, 2, MODE_DORIAN, 62, 65, 4, 38, 11,
     COMP_SYNCOPATED, BASS_ROCK, COUNTER_BELLS, GROOVE_FUNK, "AABA",
     "i7 IV7 i7 IV7 bIIIM7 IV7 v7 bVII", "bVIM7 bVII i7 i7 bVIM7 bVII V7 V7",
     ".x-x..x-x...x-.. x-..x-x-..x----- .x-x..x-x-x-x-x- x-------....x.x.",
     "x---..x-x---..x- x-x-..x-x------- x--x--x-x--x--x- x-----x-x-x-x-x-", 41},
    {"Iron Forest", 160, 4, 4, MODE_MINOR, 64, 29, 48, 34, 80,
     COMP_PAD, BASS_EIGHTHS, COUNTER_ARP, GROOVE_DRIVE, "AABA",
     "i bVI bVII i i bVI bVII V", "bVI bVII i i bVI bVII V V",
     "x---x--x--x-x--- x--x--x-x------- x-x-x--x--x-x-x- x-------x---x-x-",
     "x-------x-x-x-x- x-------x------- x---x---x---x--- x-------x-x-x-x-", 53},
    {"Moonlit Ruins", 116, 4, 9, MODE_MINOR, 67, 79, 46, 35, 49,
     COMP_BROKEN, BASS_LONG, COUNTER_PAD, GROOVE_HALFTIME, "AAB",
     "i iv bVII bIII bVI iio V V", "bVI bVII i i bVI bVII V V7",
     "x-----x-x---x--- x---x----------- x-x-x-x-x-----x- x-----------x-x-",
     "x---x---x-x-x-x- x-------x---x--- x-x-x-x-x---x--- x-------x-x-x-x-", 67},
    {"Starfall Citadel", 164, 4, 0, MODE_MINOR, 67, 81, 62, 38, 80,
     COMP_OFFBEAT, BASS_OCTAVES, COUNTER_ARP, GROOVE_DANCE, "AABA",
     "i bVII bVI bVII i bVII bVI V", "bVI bIII bVII i bVI bIII iv V",
     "x--x--x-x--x--x- x-------x-x-x-x- x--x--x-x-x-x-x- x-----------x-x-",
     "x-------x------- x---x---x---x--- x-------x-x-x-x- x-------x-x-x-x-", 71},
    {"Gatekeeper", 168, 4, 6, MODE_MINOR, 66, 30, 29, 33, 81,
     COMP_POWER, BASS_EIGHTHS, COUNTER_ARP, GROOVE_DRIVE, "AABB",
     "i i bVI bVII i i bVI V", "iv v i i iv bVI V V",
     "x-xxx-x-x-xxx-x- x-x-x-x-x------- xxx-xxx-x-x-x-x- x-------x-x-xxxx",
     "x-------x---x--- x-------x------- x---x---x---x-x- x-------x-x-x-x-", 83},
    {"Clockwork Knives", 176, 4, 11, MODE_MINOR, 66, 40, 48, 33, 6,
     COMP_OFFBEAT, BASS_EIGHTHS, COUNTER_ARP, GROOVE_MARCH, "ABAB",
     "i bVII bVI V i bVII bVI V", "iv i bVI V iv i bII V",
     "x-xxx-xxx-x-x--- x-x-x-x-x---x--- xxxxx-x-x-x-x-x- x-----------xxxx",
     "x---x---x---x--- x-------x-x-x-x- x--x--x-x--x--x- x-------x-x-x-x-", 97},
    {"Brass Storm", 152, 4, 7, MODE_MINOR, 62, 61, 16, 38, 56,
     COMP_PAD, BASS_ROCK, COUNTER_THIRDS, GROOVE_DANCE, "AABA",
     "i iv i V i iv bVI V", "bIII bVII bVI bII bIII bVII iv V",
     "x--x--x-x------- x--x--x-x-x-x-x- x-x-x-x-x--x--x- x-------....x-x-",
     "x---x---x--x--x- x-------x------- x-x-x-x-x-x-x--- x-------x-x-x-x-", 101},
    {"Crimson Engine", 184, 4, 1, MODE_MINOR, 64, 87, 30, 34, 81,
     COMP_POWER, BASS_EIGHTHS, COUNTER_THIRDS, GROOVE_DRIVE, "AABA",
     "i bII bVII i i bII bVI V", "bVI bVII i i bVI bVII bII V",
     "x-xx-xx-x-x-x-x- x-xx-xx-x------- x-x-x-x-xxxxx-x- x-------x-x-xxxx",
     "x-------x--x--x- x-------x------- x--x--x-x--x--x- x-------x-x-x-x-", 113},
    {"Throne of the Deep", 138, 4, 10, MODE_MINOR, 57, 60, 52, 33, 46,
     COMP_PAD, BASS_ROOT_FIFTH, COUNTER_ARP, GROOVE_HALFTIME, "AABA",
     "i bVI iv V i bVI bII V", "iv iv i i bVI bVI V V",
     "x-------x---x--- x-----x-x------- x---x---x-x-x-x- x-----------x-x-",
     "x---x---x---x--- x-------x---x--- x-x-x-x-x------- x-------x-x-x-x-", 127},
    {"Last Light", 180, 4, 5, MODE_MINOR, 67, 81, 19, 39, 80,
     COMP_PAD, BASS_OCTAVES, COUNTER_ARP, GROOVE_DRIVE, "AABA",
     "i bVI bIII bVII i bVI iv V", "bVI bVII bIII bVI iv V i V",
     "x-x-xxx-x-x-xxx- x-x-x-x-x-x-x--- x-x-x-x-xxxxxxxx x-------x-x-x-x-",
     "x-------x------- x-------x---x--- x---x---x---x--- x-------x-x-xxxx", 131},
    {"Home Again", 100, 3, 3, MODE_MAJOR, 65, 71, 0, 32, 49,
     COMP_WALTZ, BASS_WALTZ, COUNTER_PAD, GROOVE_WALTZ, "AABA",
     "I vi IV V I iii IV V", "vi iii IV I ii V I V7",
     "x-----x---x- x---x---x--- x---x-x-x-x- x-------x-x-",
     "x-----x----- x---x---x--- x-x-x-x-x--- x-------x---", 149},
};

const int MELODY_SPAN = 19;  // an octave and a fifth

// A small deterministic generator, so every build writes the same tunes.
struct Rng {
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int n) { return (int)(Next() % (uint32_t)n); }
};

struct Chord {
    int root;        // pitch class
    int tones[4];    // pitch classes, root first
    int degrees[4];  // the scale degree (0..6) each tone stands on
    int count;
};

struct Bar {
    Chord chords[2];  // a bar holds one chord, or two of half a bar each
    int count;
};

typedef std::vector<Bar> Chart;

// A melody note inside its bar, in grid steps.
struct Tone {
    int step;
    int length;
    int pitch;
};

typedef std::vector<std::vector<Tone>> Melody;  // one list of tones a bar

struct Note {
    int channel;
    uint32_t tick;
    uint32_t duration;
    int pitch;
    int velocity;
};

struct Onset {
    int step;
    int length;
};

int PitchClass(int pitch) {
    return ((pitch % 12) + 12) % 12;
}

// Reads a roman numeral chord in the key of tonic: an optional b or #, the
// numeral (upper case major, lower case minor), then o (diminished), + (augmented),
// sus (fourth for the third), 7 (minor seventh) or M7 (major seventh).
bool ParseChord(const std::string& text, int tonic, Chord& out) {
    static const char* const NUMERALS[] = {"VII", "VI", "V", "IV", "III", "II", "I"};
    static const int DEGREES[] = {6, 5, 4, 3, 2, 1, 0};
    size_t at = 0;
    int shift = 0;
    if (at < text.size() && (text[at] == 'b' || text[at] == '#')) shift = text[at++] == 'b' ? -1 : 1;
    int degree = -1;
    bool major = false;
    for (int i = 0; i < 7 && degree < 0; i++) {
        size_t n = strlen(NUMERALS[i]);
        if (text.size() - at < n) continue;
        bool upper = true, match = true;
        for (size_t k = 0; k < n; k++) {
            char c = text[at + k];
            if (c != NUMERALS[i][k] && c != NUMERALS[i][k] + ('a' - 'A')) match = false;
            if (c >= 'a') upper = false;
        }
        if (!match) continue;
        degree = DEGREES[i];
        major = upper;
        at += n;
    }
    if (degree < 0) return false;
    std::string suffix = text.substr(at);
    int third = major ? 4 : 3, fifth = 7, seventh = -1, thirdDegree = 2;
    if (suffix.compare(0, 1, "o") == 0) {
        third = 3;
        fifth = 6;
        suffix = suffix.substr(1);
    } else if (suffix.compare(0, 1, "+") == 0) {
        fifth = 8;
        suffix = suffix.substr(1);
    } else if (suffix.compare(0, 3, "sus") == 0) {
        third = 5;
        thirdDegree = 3;
        suffix = suffix.substr(3);
    }
    if (suffix == "7") seventh = 10;
    else if (suffix == "M7") seventh = 11;
    else if (!suffix.empty()) return false;
    out.root = PitchClass(tonic + MODE_STEPS[MODE_MAJOR][degree] + shift);
    out.tones[0] = out.root;
    out.tones[1] = PitchClass(out.root + third);
    out.tones[2] = PitchClass(out.root + fifth);
    out.degrees[0] = degree;
    out.degrees[1] = (degree + thirdDegree) % 7;
    out.degrees[2] = (degree + 4) % 7;
    out.count = 3;
    if (seventh >= 0) {
        out.tones[3] = PitchClass(out.root + seventh);
        out.degrees[3] = (degree + 6) % 7;
        out.count = 4;
    }
    return true;
}

std::vector<std::string> SplitWords(const char* text, char separator) {
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text;; p++) {
        if (*p == separator || *p == '\0') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (*p == '\0') break;
        } else {
            word += *p;
        }
    }
    return words;
}

bool ParseChart(const char* text, int tonic, Chart& chart) {
    for (const std::string& word : SplitWords(text, ' ')) {
        std::vector<std::string> halves = SplitWords(word.c_str(), ',');
        if (halves.empty() || halves.size() > 2) return false;
        Bar bar;
        bar.count = (int)halves.size();
        for (int i = 0; i < bar.count; i++)
            if (!ParseChord(halves[i], tonic, bar.chords[i])) return false;
        chart.push_back(bar);
    }
    return !chart.empty();
}

const Chord& ChordAt(const Bar& bar, int step, int stepsPerBar) {
    return bar.chords[bar.count == 2 && step >= stepsPerBar / 2 ? 1 : 0];
}

std::vector<Onset> ParseRhythm(const std::string& cell) {
    std::vector<Onset> onsets;
    for (int i = 0; i < (int)cell.size(); i++) {
        if (cell[i] == 'x' || cell[i] == 'X') {
            onsets.push_back({i, 1});
        } else if (cell[i] == '-' && !onsets.empty() && onsets.back().step + onsets.back().length == i) {
            onsets.back().length++;
        }
    }
    return onsets;
}

bool IsChordTone(const Chord& chord, int pitch) {
    for (int i = 0; i < chord.count; i++)
        if (chord.tones[i] == PitchClass(pitch)) return true;
    return false;
}

// The key's scale bent to the chord: each chord tone takes the place of the
// scale degree it stands on (the raised leading note of a major V in minor,
// the lowered seventh of a bVII in major), so runs over that chord do not rub
// against it.
void BarScale(const int keyScale[7], const Chord& chord, bool scale[12]) {
    int degrees[7];
    for (int i = 0; i < 7; i++) degrees[i] = keyScale[i];
    for (int i = 0; i < chord.count; i++) degrees[chord.degrees[i]] = chord.tones[i];
    for (int i = 0; i < 12; i++) scale[i] = false;
    for (int i = 0; i < 7; i++) scale[degrees[i]] = true;
}

// Moves a pitch by a number of scale steps (the pitch first settles on the
// scale note at or below it).
int ScaleStep(int pitch, int steps, const bool scale[12]) {
    while (!scale[PitchClass(pitch)]) pitch--;
    for (; steps > 0; steps--) do pitch++; while (!scale[PitchClass(pitch)]);
    for (; steps < 0; steps++) do pitch--; while (!scale[PitchClass(pitch)]);
    return pitch;
}

// The chord tone nearest to pitch inside low..high, upward on a tie.
int NearestChordTone(int pitch, const Chord& chord, int low, int high) {
    for (int d = 0; d < 24; d++) {
        if (pitch + d <= high && pitch + d >= low && IsChordTone(chord, pitch + d)) return pitch + d;
        if (pitch - d >= low && pitch - d <= high && IsChordTone(chord, pitch - d)) return pitch - d;
    }
    return pitch;
}

// The pitch of class pc nearest to target.
int PitchNear(int pc, int target) {
    int p = target - PitchClass(target - pc);
    return target - p > 6 ? p + 12 : p;
}

// The letter of the melody cell each bar of a phrase uses: a period of two
// four-bar halves that open alike and close differently.
int CellOfBar(int bar, int barCount) {
    static const int EIGHT[] = {0, 1, 0, 2, 0, 1, 2, 3};
    if (bar == barCount - 1) return 3;
    if (barCount == 8) return EIGHT[bar];
    return bar % 3;
}

// A cell's contour: scale steps from note to note, rising then falling (or
// the reverse), mostly by step with the odd leap or repeat.
std::vector<int> MakeContour(Rng& rng, int count, int shape) {
    std::vector<int> steps(count > 0 ? count : 1, 0);
    steps[0] = rng.Below(2) ? 2 : -2;  // where a cell other than the motif starts from
    for (int i = 1; i < count; i++) {
        int r = rng.Below(100);
        int size = r < 42 ? 1 : r < 70 ? 2 : r < 80 ? 0 : r < 92 ? 3 : 4;
        int toward = i <= count / 2 ? shape : -shape;
        steps[i] = (rng.Below(100) < 70 ? toward : -toward) * size;
    }
    return steps;
}

Melody ComposeMelody(const TunePlan& plan, const Chart& chart, const char* rhythm, int low,
                     const int keyDegrees[7], Rng& rng) {
    int high = low + MELODY_SPAN;
    int stepsPerBar = plan.beatsPerBar * STEPS_PER_BEAT;
    std::vector<std::string> cells = SplitWords(rhythm, ' ');
    std::vector<int> contours[4];
    bool made[4] = {false, false, false, false};
    int centre = low + MELODY_SPAN / 2;
    int motifTone = 1 + rng.Below(2);  // the motif opens on the third or the fifth
    int prev = centre;
    Melody melody;
    for (int b = 0; b < (int)chart.size(); b++) {
        int letter = CellOfBar(b, (int)chart.size());
        std::vector<Onset> onsets = ParseRhythm(cells[letter % cells.size()]);
        if (!made[letter]) {
            contours[letter] = MakeContour(rng, (int)onsets.size(), letter == 1 || letter == 3 ? -1 : 1);
            made[letter] = true;
        }
        const std::vector<int>& contour = contours[letter];
        std::vector<Tone> tones;
        for (int i = 0; i < (int)onsets.size(); i++) {
            const Chord& chord = ChordAt(chart[b], onsets[i].step, stepsPerBar);
            bool scale[12];
            BarScale(keyDegrees, chord, scale);
            int p;
            if (i == 0 && letter == 0) {
                p = PitchNear(chord.tones[motifTone], centre);
            } else if (i == 0 && letter == 3 && chord.root == plan.tonic) {
                p = PitchNear(plan.tonic, prev);
            } else if (i == 0) {
                p = NearestChordTone(prev + contour[0], chord, low, high);
            } else {
                int step = contour[i];
                p = ScaleStep(prev, step, scale);
                if (p > high || p < low) p = ScaleStep(prev, -step, scale);
            }
            if (p > high) p -= 12;
            if (p < low) p += 12;
            bool strong = onsets[i].step % (2 * STEPS_PER_BEAT) == 0 || onsets[i].length >= 4 ||
                          (chart[b].count == 2 && onsets[i].step == stepsPerBar / 2);
            if (strong) p = NearestChordTone(p, chord, low, high);
            tones.push_back({onsets[i].step, onsets[i].length, p});
            prev = p;
        }
        melody.push_back(tones);
    }
    return melody;
}

int FirstPitch(const Melody& melody) {
    for (const std::vector<Tone>& bar : melody)
        if (!bar.empty()) return bar.front().pitch;
    return 72;
}

// The notes after the cadence's long note walk by step into the first note
// of the section that follows, so each section, and the loop, runs on. The
// steps follow the scale of the chord under them.
void LeadInto(std::vector<Tone>& lastBar, const Bar& bar, int target, int stepsPerBar, int low,
              const int keyDegrees[7]) {
    int first = -1;
    for (int i = 1; i < (int)lastBar.size(); i++)
        if (lastBar[i].step >= stepsPerBar / 2) {
            first = i;
            break;
        }
    if (first < 0) return;
    int count = (int)lastBar.size() - first;
    bool scale[12];
    BarScale(keyDegrees, ChordAt(bar, lastBar.back().step, stepsPerBar), scale);
    // Come from the side the cadence note stands on, unless that leaves the range.
    bool fromBelow = lastBar[first - 1].pitch <= target;
    if (fromBelow && ScaleStep(target, -count, scale) < low) fromBelow = false;
    if (!fromBelow && ScaleStep(target, count, scale) > low + MELODY_SPAN + 3) fromBelow = true;
    for (int i = first; i < (int)lastBar.size(); i++) {
        int away = (int)lastBar.size() - i;
        lastBar[i].pitch = ScaleStep(target, fromBelow ? -away : away, scale);
    }
}

// Chord notes inside low..high, the inversion nearest the previous voicing.
std::vector<int> VoiceChord(const Chord& chord, const std::vector<int>& previous, int low, int high) {
    int previousMean = (low + high) / 2;
    if (!previous.empty()) {
        previousMean = 0;
        for (int p : previous) previousMean += p;
        previousMean /= (int)previous.size();
    }
    std::vector<int> best;
    int bestCost = 1 << 30;
    for (int bottom = low; bottom <= high - 7; bottom++) {
        if (!IsChordTone(chord, bottom)) continue;
        std::vector<int> voicing;
        bool used[4] = {false, false, false, false};
        int p = bottom;
        while ((int)voicing.size() < chord.count && p <= high) {
            for (int i = 0; i < chord.count; i++)
                if (!used[i] && chord.tones[i] == PitchClass(p)) {
                    used[i] = true;
                    voicing.push_back(p);
                }
            p++;
        }
        if ((int)voicing.size() < chord.count) continue;
        int mean = 0;
        for (int v : voicing) mean += v;
        mean /= (int)voicing.size();
        int cost = abs(mean - previousMean) * 4 + abs(mean - (low + high) / 2);
        if (cost < bestCost) {
            bestCost = cost;
            best = voicing;
        }
    }
    return best;
}

// The bass note of pitch class pc: between A1 and G#2.
int BassPitch(int pc) {
    return 33 + PitchClass(pc - 9);
}

// One bar of a figure: figures are written for four beats and a bar of three
// plays their first three.
std::string BarPattern(const char* figure, int stepsPerBar) {
    size_t n = strlen(figure);
    return std::string(figure, n < (size_t)stepsPerBar ? n : (size_t)stepsPerBar);
}

uint32_t ToneTicks(int steps, int trim) {
    int ticks = steps * STEP_TICKS - trim;
    return (uint32_t)(ticks < STEP_TICKS / 2 ? STEP_TICKS / 2 : ticks);
}

int Accent(char c) {
    return c == 'X' ? 112 : c == 'o' ? 52 : 88;
}

struct TuneWriter {
    const TunePlan* plan;
    int stepsPerBar;
    uint32_t barTicks;
    int keyDegrees[7];  // pitch class of each scale degree
    std::vector<Note> notes;
    std::vector<int> compVoicing;
    std::vector<int> counterVoicing;
    Rng humanise;

    void Add(int channel, uint32_t tick, uint32_t duration, int pitch, int velocity) {
        int v = velocity + humanise.Below(9) - 4;
        notes.push_back({channel, tick, duration, pitch, v < 1 ? 1 : v > 127 ? 127 : v});
    }

    void WriteLead(uint32_t barTick, const std::vector<Tone>& tones) {
        for (const Tone& t : tones) {
            int velocity = t.step == 0 ? 104 : t.step % STEPS_PER_BEAT == 0 ? 96 : 88;
            Add(CH_LEAD, barTick + t.step * STEP_TICKS, ToneTicks(t.length, 24), t.pitch, velocity);
        }
    }

    void WriteComp(uint32_t barTick, const Bar& bar) {
        const char* rhythm = COMP_RHYTHMS[plan->compStyle];
        int low = plan->compStyle == COMP_POWER ? 40 : 53;
        int high = plan->compStyle == COMP_POWER ? 60 : 74;
        std::vector<Onset> onsets = ParseRhythm(BarPattern(rhythm, stepsPerBar));
        if (plan->compStyle == COMP_PAD && bar.count == 2) onsets = {{0, stepsPerBar / 2}, {stepsPerBar / 2, stepsPerBar / 2}};
        const Chord* voiced = nullptr;
        for (int i = 0; i < (int)onsets.size(); i++) {
            const Chord& chord = ChordAt(bar, onsets[i].step, stepsPerBar);
            if (voiced != &chord) {
                if (plan->compStyle == COMP_POWER) {
                    int root = 40 + PitchClass(chord.root - 4);
                    compVoicing = {root, root + 7, root + 12};
                } else {
                    compVoicing = VoiceChord(chord, compVoicing, low, high);
                }
                voiced = &chord;
            }
            uint32_t tick = barTick + onsets[i].step * STEP_TICKS;
            bool onBeat = onsets[i].step % STEPS_PER_BEAT == 0;
            switch (plan->compStyle) {
            case COMP_BROKEN: {
                static const int ORDER[] = {0, 1, 2, 3, 2, 1, 2, 1};
                std::vector<int> arp = compVoicing;
                arp.push_back(compVoicing.front() + 12);
                int pick = ORDER[i % 8] % (int)arp.size();
                Add(CH_COMP, tick, ToneTicks(2, 0), arp[pick], onBeat ? 76 : 64);
                break;
            }
            case COMP_OFFBEAT:
            case COMP_POWER:
                for (int p : compVoicing) Add(CH_COMP, tick, ToneTicks(1, 20), p, onBeat ? 92 : 78);
                break;
            default:
                for (int p : compVoicing)
                    Add(CH_COMP, tick, ToneTicks(onsets[i].length, 12), p,
                        plan->compStyle == COMP_PAD ? 70 : onsets[i].step == 0 ? 86 : 74);
                break;
            }
        }
    }

    void WriteBass(uint32_t barTick, int barIndex, const Bar& bar, const Bar& nextBar) {
        const BassFigure& figure = BASS_FIGURES[plan->bassStyle];
        std::vector<Onset> onsets = ParseRhythm(BarPattern(figure.rhythm, stepsPerBar));
        if (plan->bassStyle == BASS_LONG && bar.count == 2) onsets = {{0, stepsPerBar / 2}, {stepsPerBar / 2, stepsPerBar / 2}};
        int degreeCount = (int)strlen(figure.degrees);
        for (int i = 0; i < (int)onsets.size(); i++) {
            const Chord& chord = ChordAt(bar, onsets[i].step, stepsPerBar);
            int nextStep = onsets[i].step + onsets[i].length;
            const Chord& next = nextStep >= stepsPerBar ? nextBar.chords[0] : ChordAt(bar, nextStep, stepsPerBar);
            int root = BassPitch(chord.root);
            int pitch = root;
            switch (figure.degrees[i % degreeCount]) {
            case 'O': pitch = root + 12; break;
            case 'F': pitch = root + 7; break;
            case 'L': pitch = root - 5; break;
            case 'T': pitch = root + PitchClass(chord.tones[1] - chord.root); break;
            case 'V': pitch = barIndex % 2 == 0 ? root : root - 5; break;
            case 'A': {
                // A half step into the next bass note, from this note's side.
                int target = BassPitch(next.root);
                pitch = next.root == chord.root ? root + 7 : target > root ? target - 1 : target + 1;
                break;
            }
            default: break;
            }
            if (pitch < 28) pitch += 12;
            int velocity = onsets[i].step == 0 ? 104 : onsets[i].step % STEPS_PER_BEAT == 0 ? 94 : 84;
            Add(CH_BASS, barTick + onsets[i].step * STEP_TICKS, ToneTicks(onsets[i].length, 18), pitch, velocity);
        }
    }

    void WriteCounter(uint32_t barTick, const Bar& bar, const std::vector<Tone>& lead, bool enters) {
        switch (plan->counterStyle) {
        case COUNTER_THIRDS:
            // The harmony joins from the second section on, a diatonic third under the tune.
            if (!enters) return;
            for (const Tone& t : lead) {
                bool scale[12];
                BarScale(keyDegrees, ChordAt(bar, t.step, stepsPerBar), scale);
                Add(CH_COUNTER, barTick + t.step * STEP_TICKS, ToneTicks(t.length, 24),
                    ScaleStep(t.pitch, -2, scale), 78);
            }
            return;
        case COUNTER_ARP: {
            static const int ORDER[] = {0, 1, 2, 3, 2, 1};
            int every = plan->beatsPerMinute > 170 ? 2 : 1;
            for (int step = 0; step < stepsPerBar; step += every) {
                const Chord& chord = ChordAt(bar, step, stepsPerBar);
                int base = PitchNear(chord.root, 64);
                std::vector<int> arp = VoiceChord(chord, {}, base, base + 12);
                if (arp.empty()) return;
                arp.resize(3);
                arp.push_back(arp[0] + 12);
                int pick = ORDER[(step / every) % 6];
                Add(CH_COUNTER, barTick + step * STEP_TICKS, ToneTicks(every, 20), arp[pick],
                    step % STEPS_PER_BEAT == 0 ? 70 : 56);
            }
            return;
        }
        case COUNTER_PAD:
            for (int half = 0; half < bar.count; half++) {
                int length = stepsPerBar / bar.count;
                counterVoicing = VoiceChord(bar.chords[half], counterVoicing, 60, 79);
                for (int p : counterVoicing)
                    Add(CH_COUNTER, barTick + half * length * STEP_TICKS, ToneTicks(length, 8), p, 62);
            }
            return;
        case COUNTER_BELLS:
            // Bell notes climb the chord on the off-beats, from the second section on.
            if (!enters) return;
            for (int step = 2, n = 0; step < stepsPerBar; step += 4, n++) {
                const Chord& chord = ChordAt(bar, step, stepsPerBar);
                int p = PitchNear(chord.tones[n % chord.count], 84);
                Add(CH_COUNTER, barTick + step * STEP_TICKS, ToneTicks(2, 0), p, 64);
            }
            return;
        }
    }

    void WriteDrumLine(uint32_t barTick, const char* line, int note, int fromStep, int toStep) {
        if (note == 0) return;
        for (int step = fromStep; step < toStep && line[step] != '\0'; step++)
            if (line[step] != '.') Add(CH_DRUMS, barTick + step * STEP_TICKS, STEP_TICKS / 2, note, Accent(line[step]));
    }

    void WriteDrums(uint32_t barTick, bool sectionStart, bool sectionEnd) {
        const Groove& g = GROOVES[plan->groove];
        int grooveEnd = sectionEnd ? stepsPerBar / 2 : stepsPerBar;
        WriteDrumLine(barTick, g.kick, DRUM_KICK, 0, grooveEnd);
        WriteDrumLine(barTick, g.snare, g.snareNote, 0, grooveEnd);
        WriteDrumLine(barTick, g.hat, g.hatNote, sectionStart ? 1 : 0, grooveEnd);
        WriteDrumLine(barTick, g.perc, g.percNote, 0, grooveEnd);
        if (sectionStart) Add(CH_DRUMS, barTick, STEP_TICKS, DRUM_CRASH, 100);
        if (!sectionEnd) return;
        // The fill grows louder into the next section's downbeat.
        int fillSteps = stepsPerBar - grooveEnd;
        for (int i = 0; i < fillSteps && g.fill[i] != '\0'; i++) {
            int note = 0;
            switch (g.fill[i]) {
            case 's': note = DRUM_SNARE; break;
            case 'o': note = DRUM_SNARE; break;
            case 'h': note = DRUM_HIGH_TOM; break;
            case 'm': note = DRUM_MID_TOM; break;
            case 'l': note = DRUM_LOW_TOM; break;
            case 'k': note = DRUM_KICK; break;
            default: break;
            }
            if (note == 0) continue;
            int velocity = g.fill[i] == 'o' ? 56 : 80 + 32 * i / fillSteps;
            Add(CH_DRUMS, barTick + (grooveEnd + i) * STEP_TICKS, STEP_TICKS / 2, note, velocity);
        }
        if (g.fill[0] != 'k') Add(CH_DRUMS, barTick + grooveEnd * STEP_TICKS, STEP_TICKS / 2, DRUM_KICK, 96);
    }
};

struct SectionPlan {
    Chart chart;
    Melody melody;
};

bool ComposeTune(const TunePlan& plan, std::vector<Note>& notes, uint32_t& endTick) {
    TuneWriter w;
    w.plan = &plan;
    w.stepsPerBar = plan.beatsPerBar * STEPS_PER_BEAT;
    w.barTicks = (uint32_t)(w.stepsPerBar * STEP_TICKS);
    w.humanise.state = plan.seed * 2654435761u + 1;
    for (int i = 0; i < 7; i++) {
        w.keyDegrees[i] = PitchClass(plan.tonic + MODE_STEPS[plan.mode][i]);
    }

    // A and B, each composed once: a section that comes back is the same music.
    SectionPlan sections[2];
    const char* charts[2] = {plan.chordsA, plan.chordsB};
    const char* rhythms[2] = {plan.rhythmA, plan.rhythmB};
    for (int s = 0; s < 2; s++) {
        if (!ParseChart(charts[s], plan.tonic, sections[s].chart)) {
            fprintf(stderr, "make_assets: bad chord chart in \"%s\"\n", plan.title);
            return false;
        }
        if ((int)SplitWords(rhythms[s], ' ').size() != 4) {
            fprintf(stderr, "make_assets: bad rhythm cells in \"%s\"\n", plan.title);
            return false;
        }
        Rng rng = {plan.seed * 7919u + (uint32_t)s * 104729u + 1};
        // The B section climbs a little higher for contrast.
        sections[s].melody = ComposeMelody(plan, sections[s].chart, rhythms[s],
                                           plan.melodyLow + (s == 1 ? 3 : 0), w.keyDegrees, rng);
    }

    std::vector<int> form;
    for (const char* p = plan.form; *p; p++) form.push_back(*p == 'B' ? 1 : 0);
    uint32_t tick = 0;
    int barIndex = 0;
    for (int f = 0; f < (int)form.size(); f++) {
        const SectionPlan& section = sections[form[f]];
        const SectionPlan& following = sections[form[(f + 1) % form.size()]];
        Melody melody = section.melody;
        LeadInto(melody.back(), section.chart.back(), FirstPitch(following.melody), w.stepsPerBar,
                 plan.melodyLow, w.keyDegrees);
        int bars = (int)section.chart.size();
        for (int b = 0; b < bars; b++, barIndex++, tick += w.barTicks) {
            const Bar& bar = section.chart[b];
            const Bar& nextBar = b + 1 < bars ? section.chart[b + 1] : following.chart[0];
            w.WriteLead(tick, melody[b]);
            w.WriteComp(tick, bar);
            w.WriteBass(tick, barIndex, bar, nextBar);
            w.WriteCounter(tick, bar, melody[b], f > 0);
            w.WriteDrums(tick, b == 0, b == bars - 1);
        }
    }
    notes = w.notes;
    endTick = tick;
    return true;
}

struct ChannelSetup {
    int channel;
    const char* name;
    int volume;
    int pan;
    int reverb;
};

const ChannelSetup CHANNELS[] = {
    {CH_LEAD, "Melody", 108, 64, 48},
    {CH_COMP, "Chords", 76, 44, 40},
    {CH_BASS, "Bass", 100, 64, 16},
    {CH_COUNTER, "Counter", 70, 88, 56},
    {CH_DRUMS, "Drums", 96, 64, 32},
};

bool WriteTune(const TunePlan& plan, const std::string& path) {
    std::vector<Note> notes;
    uint32_t endTick = 0;
    if (!ComposeTune(plan, notes, endTick)) return false;

    std::vector<MidiTrack> tracks(1 + sizeof(CHANNELS) / sizeof(CHANNELS[0]));
    AddMidiText(tracks[0], 0, 0x03, plan.title);
    AddMidiTempo(tracks[0], 0, plan.beatsPerMinute);
    AddMidiTimeSignature(tracks[0], 0, plan.beatsPerBar);
    const int programs[] = {plan.leadProgram, plan.compProgram, plan.bassProgram, plan.counterProgram, 0};
    for (int i = 0; i < (int)(sizeof(CHANNELS) / sizeof(CHANNELS[0])); i++) {
        const ChannelSetup& c = CHANNELS[i];
        MidiTrack& track = tracks[1 + i];
        AddMidiText(track, 0, 0x03, c.name);
        if (c.channel != CH_DRUMS) AddMidiProgram(track, 0, c.channel, programs[i]);
        AddMidiController(track, 0, c.channel, 7, c.volume);
        AddMidiController(track, 0, c.channel, 10, c.pan);
        AddMidiController(track, 0, c.channel, 91, c.reverb);
        for (const Note& n : notes)
            if (n.channel == c.channel) AddMidiNote(track, n.tick, n.duration, n.channel, n.pitch, n.velocity);
        // Nothing may ring on into the loop's restart.
        AddMidiController(track, endTick, c.channel, 123, 0);
    }
    return WriteMidiFile(path, TICKS_PER_QUARTER, tracks, endTick);
}

}  // namespace

bool MakeMusicTracks(const char* gameDir) {
    int count = (int)(sizeof(TUNES) / sizeof(TUNES[0]));
    for (int id = 0; id < count; id++) {
        char name[32];
        snprintf(name, sizeof(name), "/music%02d.mid", id);
        if (!WriteTune(TUNES[id], std::string(gameDir) + name)) {
            fprintf(stderr, "make_assets: cannot write %s%s\n", gameDir, name);
            return false;
        }
    }
    return true;
}
