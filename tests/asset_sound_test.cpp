// The stand-in sound effects and music tracks the build writes into game/:
// read back with parsers of their own, so a writer fault shows as a file
// the game could not play, or would play wrong.
#include <gtest/gtest.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A file that can't be opened gives the same empty vector as an empty file, so the callers'
// minimum-size checks turn a missing file into a named error.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return bytes;
}

std::string NumberedPath(const char* stem, int id, const char* extension) {
    char name[64];
    snprintf(name, sizeof(name), "game/%s%02d.%s", stem, id, extension);
    return name;
}

// Little-endian, as WAV stores numbers: it starts at the highest address, so bytes 44 AC give 0xAC
// and then 0xAC44, which is 44100. The caller must already know that at + bytes lies inside b, and
// bytes may be at most 4.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; i--) v = (v << 8) | b[at + i];
    return v;
}

// Big-endian, as MIDI stores numbers: 07 A1 20 gives 500000. The same preconditions hold as for
// Le.
uint32_t Be(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; i++) v = (v << 8) | b[at + i];
    return v;
}

// The length test comes first, so a position near or past the end is simply no match. The tag must
// be exactly four characters, which is why "fmt " carries its trailing space.
bool TagAt(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::string(b.begin() + at, b.begin() + at + 4) == tag;
}

struct Wave {
    std::string error;  // empty when the file is a 16-bit PCM WAV
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Walks the chunks in file order and stops at the first fault, so the other fields are to be
// relied on only when error is empty. Chunks other than "fmt " and "data" are stepped over by
// their size.
Wave ReadWave(const std::string& path) {
    Wave w;
    std::vector<uint8_t> b = ReadFile(path);
    if (b.size() < 12 || !TagAt(b, 0, "RIFF") || !TagAt(b, 8, "WAVE")) {
        w.error = "not a RIFF/WAVE file";
        return w;
    }
    // The RIFF size leaves out its own tag and size field, hence the 8: a file of 1044 bytes must
    // store 1036.
    if (Le(b, 4, 4) + 8 != b.size()) {
        w.error = "RIFF size does not match the file";
        return w;
    }
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = Le(b, at + 4, 4);
        // The loop condition guarantees at + 8 <= b.size(), so this subtraction can't wrap below
        // zero.
        if (size > b.size() - at - 8) {
            w.error = "chunk runs past the end";
            return w;
        }
        if (TagAt(b, at, "fmt ")) {
            if (size < 16 || Le(b, at + 8, 2) != 1) {
                w.error = "format is not PCM";
                return w;
            }
            w.channels = (int)Le(b, at + 10, 2);
            w.sampleRate = (int)Le(b, at + 12, 4);
            uint32_t byteRate = Le(b, at + 16, 4), blockAlign = Le(b, at + 20, 2), bits = Le(b, at + 22, 2);
            // The derived fields must agree with each other: mono at 44100 Hz needs a blockAlign
            // of 2 and a byteRate of 88200.
            if (bits != 16 || blockAlign != 2u * w.channels || byteRate != blockAlign * w.sampleRate) {
                w.error = "not consistent 16-bit PCM";
                return w;
            }
            haveFormat = true;
        } else if (TagAt(b, at, "data")) {
            // haveFormat is tested first because channels is still 0 until a format chunk has been
            // read, and the remainder would divide by zero. A stereo frame is 4 bytes, so a size
            // of 10 is refused.
            if (!haveFormat || size % (2u * w.channels) != 0) {
                w.error = "data before format, or a partial frame";
                return w;
            }
            // The cast restores the sign: bytes FF FF read as 65535 and become -1.
            for (uint32_t i = 0; i < size; i += 2) w.samples.push_back((int16_t)Le(b, at + 8 + i, 2));
            haveData = true;
        }
        // RIFF pads an odd-sized chunk with one byte that its size doesn't count: a size of 5
        // advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!haveData) w.error = "no data chunk";
    return w;
}

TEST(SoundEffectFiles, AreShortCleanSixteenBitPcmFitForTheirEvent) {
    struct Case {
        int id;
        const char* event;
        double minSeconds, maxSeconds;
    };
    // The shot must be over before the next rapid shot; the fall of the
    // player is the one long effect.
    const Case CASES[] = {
        {0, "cursor", 0.02, 0.25},      {1, "shot", 0.02, 0.15},
        {2, "hit", 0.05, 0.5},          {3, "glance", 0.08, 0.8},
        {4, "player hit", 0.15, 1.0},   {5, "last chance", 0.2, 1.5},
        {6, "player down", 0.8, 3.0},   {7, "orb", 0.2, 1.2},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.event);
        Wave w = ReadWave(NumberedPath("wave", c.id, "wav"));
        // A failed ASSERT leaves the whole test, so the arithmetic below never runs on a file that
        // did not parse.
        ASSERT_EQ("", w.error);
        EXPECT_TRUE(w.channels == 1 || w.channels == 2);
        EXPECT_TRUE(w.sampleRate == 44100 || w.sampleRate == 22050);
        // Samples are interleaved, so dividing by channels gives frames: 4410 stereo samples at
        // 44100 Hz last 0.05 s.
        double seconds = (double)w.samples.size() / w.channels / w.sampleRate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        int peak = 0;
        double energy = 0.0;
        for (int16_t s : w.samples) {
            // Negating as int lets -32768 become 32768, which no int16_t can hold, and that peak
            // then counts as clipped.
            peak = std::max(peak, s < 0 ? -(int)s : (int)s);
            energy += (double)s * s;
        }
        // The divisor of 1 avoids 0 / 0 for an empty sound, which then has an rms of 0 and fails
        // the check below.
        double rms = sqrt(energy / (w.samples.empty() ? 1 : w.samples.size()));
        EXPECT_GT(peak, 32768 / 8) << "too quiet to hear over the music";
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(rms, 300.0) << "mostly silence";
        // back() needs at least one sample, so this has to stay ahead of the next line.
        ASSERT_FALSE(w.samples.empty());
        EXPECT_LT(abs(w.samples.back()), 600) << "ends on a click";
    }
}

struct MidiNote {
    uint32_t tick;
    int channel;
    int pitch;
};

struct Midi {
    std::string error;  // empty when the whole file walked cleanly
    int format = -1;
    int ticksPerQuarter = 0;
    uint32_t endTick = 0;  // the latest end-of-track
    double seconds = 0.0;  // endTick through the tempo map
    // Counted in quarter notes whatever the time signature's denominator; 4 stands when the file
    // has no time signature.
    int beatsPerBar = 4;
    std::vector<MidiNote> notes;           // note-ons, in file order per track
    std::set<int> channelsWithPrograms;
    int stillSounding = 0;                 // notes on without an off at their track's end
    uint32_t lastNoteOn = 0;
};

// Reads a variable-length quantity of at most four bytes inside end.
bool ReadVarLength(const std::vector<uint8_t>& b, size_t& at, size_t end, uint32_t& value) {
    // Each byte adds seven bits, and a set high bit means another follows: 83 60 gives 3 * 128 +
    // 96 = 480. A fourth byte that still has its high bit set makes the read fail.
    value = 0;
    for (int i = 0; i < 4; i++) {
        if (at >= end) return false;
        uint8_t c = b[at++];
        value = (value << 7) | (c & 0x7F);
        if (!(c & 0x80)) return true;
    }
    return false;
}

// Walks one track's events in [at, end) and adds what it finds to m and tempos, which all tracks
// share. It succeeds only through an end-of-track event; after a failure m holds whatever was
// gathered up to then.
bool WalkTrack(const std::vector<uint8_t>& b, size_t at, size_t end, Midi& m,
               std::map<uint32_t, uint32_t>& tempos) {
    // Tick, running status and sounding notes are local because each track counts its deltas from
    // zero and must release its own notes.
    uint32_t tick = 0;
    uint8_t status = 0;
    std::map<std::pair<int, int>, int> sounding;
    while (at < end) {
        uint32_t delta;
        if (!ReadVarLength(b, at, end, delta)) return false;
        tick += delta;
        if (at >= end) return false;
        uint8_t first = b[at];
        if (first == 0xFF) {
            if (at + 2 > end) return false;
            uint8_t type = b[at + 1];
            at += 2;
            uint32_t length;
            // The length is compared with the bytes left before anything is read or skipped, so
            // the payload stays within this track.
            if (!ReadVarLength(b, at, end, length) || length > end - at) return false;
            if (type == 0x2F) {
                // End of track: the last event, and exactly the end of the chunk.
                if (length != 0 || at != end) return false;
                for (const auto& s : sounding) m.stillSounding += s.second;
                m.endTick = std::max(m.endTick, tick);
                return true;
            }
            if (type == 0x51 && length == 3) tempos[tick] = Be(b, at, 3);
            // The second byte is the denominator as a power of two: 6/8 is stored as 6 and 3,
            // giving 6 * 4 / 8 = 3 quarter notes. The last time signature read wins.
            if (type == 0x58 && length == 4) m.beatsPerBar = b[at] * 4 / (1 << b[at + 1]);
            at += length;
            continue;
        }
        if (first == 0xF0 || first == 0xF7) {
            at++;
            uint32_t length;
            if (!ReadVarLength(b, at, end, length) || length > end - at) return false;
            at += length;
            continue;
        }
        // A byte without the high bit is already the first data byte of an event that reuses the
        // previous status, so at moves on only when a new status byte was read.
        if (first & 0x80) {
            status = first;
            at++;
        } else if (status == 0) {
            return false;  // running status with nothing to run on
        }
        int kind = status >> 4, channel = status & 0x0F;
        // Program change (0xC) and channel pressure (0xD) carry one data byte, other channel
        // messages two.
        int size = (kind == 0xC || kind == 0xD) ? 1 : 2;
        if (at + size > end) return false;
        int d1 = b[at], d2 = size == 2 ? b[at + 1] : 0;
        if (d1 > 127 || d2 > 127) return false;
        at += size;
        // A note-on with velocity 0 is a note-off by MIDI convention, so it falls through to the
        // release branch.
        if (kind == 0x9 && d2 > 0) {
            m.notes.push_back({tick, channel, d1});
            m.lastNoteOn = std::max(m.lastNoteOn, tick);
            // A count rather than a flag: the same pitch struck twice on a channel needs two offs.
            sounding[{channel, d1}]++;
        } else if (kind == 0x8 || kind == 0x9) {
            int& n = sounding[{channel, d1}];
            if (n == 0) return false;  // an off for a note that is not on
            n--;
        } else if (kind == 0xC) {
            m.channelsWithPrograms.insert(channel);
        }
    }
    return false;  // ran out without an end-of-track
}

Midi ReadMidi(const std::string& path) {
    Midi m;
    std::vector<uint8_t> b = ReadFile(path);
    if (b.size() < 14 || !TagAt(b, 0, "MThd") || Be(b, 4, 4) != 6) {
        m.error = "no MIDI header";
        return m;
    }
    m.format = (int)Be(b, 8, 2);
    uint32_t trackCount = Be(b, 10, 2);
    uint32_t division = Be(b, 12, 2);
    // A set high bit in division means SMPTE timing instead of ticks per quarter, and zero would
    // break the divisions by ticksPerQuarter below.
    if (m.format > 1 || (division & 0x8000) || division == 0) {
        m.error = "not a format 0 or 1 file in ticks per quarter";
        return m;
    }
    m.ticksPerQuarter = (int)division;
    std::map<uint32_t, uint32_t> tempos;  // tick -> microseconds per quarter
    size_t at = 14;
    for (uint32_t t = 0; t < trackCount; t++) {
        if (!TagAt(b, at, "MTrk") || at + 8 > b.size()) {
            m.error = "missing track " + std::to_string(t);
            return m;
        }
        uint32_t size = Be(b, at + 4, 4);
        if (size > b.size() - at - 8) {
            m.error = "track runs past the end";
            return m;
        }
        // The tempo map can be turned into seconds only after this loop, since any track may add a
        // tempo change or move endTick.
        if (!WalkTrack(b, at + 8, at + 8 + size, m, tempos)) {
            m.error = "bad event in track " + std::to_string(t);
            return m;
        }
        at += 8 + size;
    }
    if (at != b.size()) m.error = "bytes after the last track";
    // Seconds to the end by the tempo map (120 beats a minute until the first change).
    uint32_t tick = 0, tempo = 500000;
    // The map is ordered by tick, and each stretch is charged at the tempo in force before the
    // change. With 480 ticks per quarter, a first change at tick 960 adds 960 * 500000 / 480 / 1e6
    // = 1 second.
    for (const auto& change : tempos) {
        if (change.first >= m.endTick) break;
        m.seconds += (double)(change.first - tick) * tempo / m.ticksPerQuarter / 1e6;
        tick = change.first;
        tempo = change.second;
    }
    m.seconds += (double)(m.endTick - tick) * tempo / m.ticksPerQuarter / 1e6;
    return m;
}

const int MUSIC_TRACK_COUNT = 14;
// Channels are counted from 0 here, so this is the one General MIDI numbers 10 and reserves for
// percussion.
const int DRUM_CHANNEL = 9;

TEST(MusicTrackFiles, AreWholeLoopingGeneralMidiTunes) {
    for (int id = 0; id < MUSIC_TRACK_COUNT; id++) {
        SCOPED_TRACE(NumberedPath("music", id, "mid"));
        Midi m = ReadMidi(NumberedPath("music", id, "mid"));
        ASSERT_EQ("", m.error);
        EXPECT_GE(m.seconds, 20.0);
        EXPECT_LE(m.seconds, 90.0);

        std::set<int> channels;
        for (const MidiNote& n : m.notes) channels.insert(n.channel);
        EXPECT_GE(channels.size(), 4u) << "melody, chords, bass and drums";
        EXPECT_EQ(1u, channels.count(DRUM_CHANNEL));
        for (int channel : channels) {
            // Drums need no program change, as the channel itself selects percussion; each other
            // channel that plays must choose its instrument.
            if (channel == DRUM_CHANNEL) continue;
            EXPECT_EQ(1u, m.channelsWithPrograms.count(channel)) << channel;
        }

        // The game loops the whole file: it must stop on a bar line, with
        // every note released, and with music right up to that bar line.
        uint32_t barTicks = (uint32_t)(m.ticksPerQuarter * m.beatsPerBar);
        EXPECT_EQ(0u, m.endTick % barTicks);
        EXPECT_EQ(0, m.stillSounding);
        // The last note must start no more than one bar before the end: with 1920-tick bars and an
        // end at 61440, at tick 59520 or later.
        EXPECT_GE(m.lastNoteOn + barTicks, m.endTick) << "silence before the loop";
        ASSERT_FALSE(m.notes.empty());
        uint32_t firstNote = m.notes[0].tick;
        // Notes are stored track by track, so notes[0] need not be the earliest and the minimum
        // has to be searched for.
        for (const MidiNote& n : m.notes) firstNote = std::min(firstNote, n.tick);
        EXPECT_EQ(0u, firstNote) << "silence at the loop's start";
    }
}

// The melody is the notes of the lowest non-drum channel with notes; its
// interval pattern ignores the key, so a transposed copy counts as the same.
std::vector<int> MelodyIntervals(const Midi& m) {
    // One above the highest channel, 15: with only drum notes nothing matches it, and the result
    // is empty.
    int lead = 16;
    for (const MidiNote& n : m.notes)
        if (n.channel != DRUM_CHANNEL) lead = std::min(lead, n.channel);
    std::vector<int> intervals;
    int previous = -1;
    for (const MidiNote& n : m.notes) {
        if (n.channel != lead) continue;
        // Pitches 60, 62, 64, 60 give 2, 2, -4, and so do 65, 67, 69, 65. The first note has no
        // predecessor, so 24 intervals take 25 notes.
        if (previous >= 0) intervals.push_back(n.pitch - previous);
        previous = n.pitch;
        if (intervals.size() == 24) break;
    }
    return intervals;
}

TEST(MusicTrackFiles, EachTrackHasItsOwnTune) {
    std::vector<std::vector<int>> tunes;
    for (int id = 0; id < MUSIC_TRACK_COUNT; id++) {
        Midi m = ReadMidi(NumberedPath("music", id, "mid"));
        ASSERT_EQ("", m.error) << id;
        tunes.push_back(MelodyIntervals(m));
        // Demanding 16 intervals keeps the comparison below from resting on tunes too short to
        // tell apart.
        ASSERT_GE(tunes.back().size(), 16u) << id;
    }
    for (int a = 0; a < MUSIC_TRACK_COUNT; a++)
        for (int b = a + 1; b < MUSIC_TRACK_COUNT; b++)
            EXPECT_NE(tunes[a], tunes[b]) << "tracks " << a << " and " << b << " open with the same melody";
}

}  // namespace
