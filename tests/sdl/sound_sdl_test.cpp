// The SDL sound layer on SDL's dummy audio driver: effects overlap on the
// mixer's channels; tracks are checked standard MIDI files played on the one
// synthesizer, heard here through a tap on the mixer's finished output.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/midi_file.h"
#include "platform/sound.h"
#include "shell/audio.h"
#include "tests/common/dense_midi.h"
#include "tests/common/test_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

void Put16(Bytes* out, uint32_t v) {
    out->push_back((uint8_t)v);
    out->push_back((uint8_t)(v >> 8));
}

void Put32(Bytes* out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A 16-bit mono tone.
Bytes ToneWav(double seconds) {
    const uint32_t rate = 22050;
    uint32_t samples = (uint32_t)(rate * seconds);
    Bytes out;
    for (char c : std::string("RIFF")) out.push_back((uint8_t)c);
    Put32(&out, 36 + samples * 2);
    for (char c : std::string("WAVEfmt ")) out.push_back((uint8_t)c);
    Put32(&out, 16);
    Put16(&out, 1);  // PCM
    Put16(&out, 1);  // mono
    Put32(&out, rate);
    Put32(&out, rate * 2);
    Put16(&out, 2);
    Put16(&out, 16);
    for (char c : std::string("data")) out.push_back((uint8_t)c);
    Put32(&out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        Put16(&out, (uint16_t)(int16_t)(8000 * sin(2 * M_PI * 440.0 * i / rate)));
    }
    return out;
}

void PutBigEndian(Bytes* out, uint32_t v, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) out->push_back((uint8_t)(v >> shift));
}

Bytes Chunk(const char* type, const Bytes& body, uint32_t length) {
    Bytes out(type, type + 4);
    PutBigEndian(&out, length, 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Chunk(const char* type, const Bytes& body) {
    return Chunk(type, body, (uint32_t)body.size());
}

Bytes Header(uint32_t format, uint32_t tracks, uint32_t division) {
    Bytes body;
    PutBigEndian(&body, format, 2);
    PutBigEndian(&body, tracks, 2);
    PutBigEndian(&body, division, 2);
    return Chunk("MThd", body);
}

Bytes Joined(std::vector<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A standard MIDI file of these track bodies.
Bytes Smf(uint32_t format, uint32_t division, const std::vector<Bytes>& tracks) {
    Bytes out = Header(format, (uint32_t)tracks.size(), division);
    for (const Bytes& track : tracks) out = Joined({out, Chunk("MTrk", track)});
    return out;
}

// Times are in ticks of 96 a quarter, at 120 beats a minute unless a file
// says otherwise: 192 ticks a second.
const uint32_t DIVISION = 96;

// One quarter-second piano note.
Bytes OneNoteMidi() {
    return Smf(0, DIVISION, {{
                                 0x00, 0xC0, 0x00,        // piano
                                 0x00, 0x90, 0x3C, 0x64,  // note on
                                 0x30, 0x80, 0x3C, 0x40,  // 48 ticks later, note off
                                 0x00, 0xFF, 0x2F, 0x00,  // end of track
                             }});
}

// A reed organ's note held eight seconds, dry (no reverb, no chorus): a
// level that stays put, within 2 %.
Bytes HeldOrganMidi() {
    return Smf(0, DIVISION, {{0x00, 0xC0, 20, 0x00, 0xB0, 91, 0, 0x00, 93, 0, 0x00, 0x90, 60, 100,
                              0x8C, 0x00, 0x80, 60, 0x40, 0x00, 0xFF, 0x2F, 0x00}});
}

// The organ's note struck and never let go before the end, a quarter second in.
Bytes UnreleasedOrganMidi() {
    return Smf(0, DIVISION, {{0x00, 0xC0, 20, 0x00, 0x90, 60, 100, 0x30, 0xFF, 0x2F, 0x00}});
}

// A short hi-hat, then three seconds of nothing.
Bytes HiHatThenSilenceMidi() {
    return Smf(0, DIVISION, {{0x00, 0x99, 42, 127, 0x10, 0x89, 42, 0x40, 0x84, 0x30, 0xFF, 0x2F,
                              0x00}});
}

// What the mixer sends to the device, effects and music together, noted by
// the audio thread buffer by buffer: for each of the last KEPT_BUFFERS its
// loudest sample, its sum of squares and its frames. A test reads what was
// heard after a mark, the count of buffers taken just before it changes
// what sounds (a play, a stop, a volume), whenever it gets there: on a busy
// machine the audio thread may have run well ahead of it by then, and what
// the change did is not missed for that. Lengths are in output heard, not
// on the clock, as the audio thread too runs late there.
const int KEPT_BUFFERS = 1 << 14;  // minutes of output
struct HeardBuffer {
    int peak;
    int64_t squares;
    int frames;
};
HeardBuffer g_heard[KEPT_BUFFERS];
std::atomic<int> g_heardPeak{0};  // the loudest since a test set it to 0
std::atomic<int64_t> g_heardFrames{0};
std::atomic<int> g_heardBuffers{0};  // counted once the buffer is noted
int g_outputRate = 44100;
int g_outputChannels = 2;

void Hear(void*, Uint8* stream, int length) {
    const int16_t* samples = (const int16_t*)stream;
    int peak = 0;
    int64_t squares = 0;
    for (int i = 0; i < length / 2; ++i) {
        peak = std::max(peak, abs((int)samples[i]));
        squares += (int64_t)samples[i] * samples[i];
    }
    int was = g_heardPeak.load();
    while (peak > was && !g_heardPeak.compare_exchange_weak(was, peak)) {
    }
    int frames = length / 2 / g_outputChannels;
    int count = g_heardBuffers;
    g_heard[count % KEPT_BUFFERS] = {peak, squares, frames};
    g_heardFrames += frames;
    g_heardBuffers = count + 1;
}

void StartHearing() {
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&g_outputRate, &format, &g_outputChannels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);
    Mix_SetPostMix(Hear, nullptr);
}

// The buffers heard so far: taken just before a change, the mark from which
// on what the change did is heard.
int Mark() { return g_heardBuffers; }

int Milliseconds(int64_t frames) { return (int)(frames * 1000 / g_outputRate); }

struct Level {
    int peak;        // the loudest sample
    double rms;      // the root of the mean square
    int64_t frames;  // what it was taken over
};

// What was heard over that many milliseconds of output from the buffer
// `first` on; `*next` becomes the buffer after them. False when the output
// stopped before (no buffer for ten seconds), with what came till then.
bool HeardOver(int first, int milliseconds, Level* level, int* next) {
    int64_t wanted = (int64_t)g_outputRate * milliseconds / 1000;
    int64_t frames = 0;
    int64_t squares = 0;
    int peak = 0;
    int buffer = first;
    uint32_t waiting = SDL_GetTicks();
    bool whole = true;
    while (frames < wanted) {
        if (buffer >= g_heardBuffers) {
            if (SDL_GetTicks() - waiting > 10000) {
                whole = false;
                break;
            }
            SDL_Delay(2);
            continue;
        }
        const HeardBuffer& heard = g_heard[buffer % KEPT_BUFFERS];
        peak = std::max(peak, heard.peak);
        squares += heard.squares;
        frames += heard.frames;
        ++buffer;
        waiting = SDL_GetTicks();
    }
    int64_t samples = frames * g_outputChannels;
    *level = {peak, samples > 0 ? sqrt((double)squares / samples) : 0.0, frames};
    if (next) *next = buffer;
    return whole;
}

// The output over that many milliseconds of it after the mark (by default,
// the call). The two buffers after the mark are passed over: begun before
// the change, they may hold what sounded before it.
Level LevelOver(int milliseconds, int mark = Mark()) {
    Level level;
    HeardOver(mark + 2, milliseconds, &level, nullptr);
    return level;
}

int PeakOver(int milliseconds, int mark = Mark()) { return LevelOver(milliseconds, mark).peak; }

// Full scale is 32767; the dummy driver adds no noise, and a synthesizer's
// faint tails stay far below the first level.
const int QUIET = 64;
const int HEARD = 1000;

// The milliseconds of output from the call until 50 of them in a row are
// quiet; once past the limit (or when the output stops), more than it.
int MillisecondsUntilQuiet(int limit) {
    int buffer = Mark();
    int64_t frames = 0;
    for (;;) {
        Level level;
        bool whole = HeardOver(buffer, 50, &level, &buffer);
        frames += level.frames;
        int heard = Milliseconds(frames);
        if (whole && level.peak < QUIET) return heard;
        if (!whole || heard > limit) return std::max(heard, limit + 1);
    }
}

// Waits until that many milliseconds of output have been heard.
void HearFor(int milliseconds) {
    Level level;
    HeardOver(Mark(), milliseconds, &level, nullptr);
}

double ProcessSeconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// Resident set and thread count of the process, from /proc.
long ProcStatus(const char* field) {
    FILE* file = fopen("/proc/self/status", "r");
    if (!file) return -1;
    char line[256];
    long value = -1;
    size_t length = strlen(field);
    while (fgets(line, sizeof line, file)) {
        if (strncmp(line, field, length) == 0 && line[length] == ':') {
            value = atol(line + length + 1);
        }
    }
    fclose(file);
    return value;
}

class SoundSdl : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder = MakeTestFolder("sound");
        ASSERT_FALSE(folder.empty());
        WriteFileBytes(folder + "/tone.wav", ToneWav(1.0));
        WriteFileBytes(folder + "/note.mid", OneNoteMidi());
    }
    void TearDown() override {
        if (loader) SoundReleaseLoader(loader);
        Close();
        std::string command = "rm -rf '" + folder + "'";
        if (system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << folder;
    }

    // Closes the sound; whatever the layer still has to say is said by then.
    void Close() {
        if (!performance) return;
        Mix_SetPostMix(nullptr, nullptr);
        SoundCloseDown(performance);
        SoundReleasePerformance(performance);
        performance = nullptr;
    }

    void Open() {
        ASSERT_EQ(SoundCreatePerformance(&performance), SOUND_OK) << SDL_GetError();
        ASSERT_EQ(SoundCreateLoader(&loader), SOUND_OK);
        ASSERT_EQ(SoundSetSearchDirectory(loader, folder.c_str()), SOUND_OK);
        StartHearing();
    }

    // The track written under the name and loaded, or null when it does not load.
    SoundSegment* Track(const std::string& name, const Bytes& bytes) {
        WriteFileBytes(folder + "/" + name, bytes);
        SoundSegment* track = nullptr;
        if (SoundLoadTrack(loader, name.c_str(), &track) < 0) {
            EXPECT_EQ(track, nullptr) << name;
        }
        return track;
    }

    std::string folder;
    SoundPerformance* performance = nullptr;
    SoundLoader* loader = nullptr;
};

TEST_F(SoundSdl, TracksSoundOnTheSynthesizerAndStopAtOnce) {
    Open();
    SoundSegment* track = Track("note.mid", OneNoteMidi());
    ASSERT_NE(track, nullptr);
    SoundSetRepeats(track, SOUND_REPEAT_INFINITE);
    EXPECT_LT(PeakOver(100), QUIET);
    SoundSegmentState* state = nullptr;
    ASSERT_EQ(SoundPlay(performance, track, SOUND_PLAY_PRIMARY, nullptr, &state), SOUND_OK);
    EXPECT_GT(PeakOver(400), HEARD);
    EXPECT_TRUE(SoundIsPlaying(state));
    // A track is never an effect.
    EXPECT_LT(SoundPlay(performance, track, SOUND_PLAY_SECONDARY, nullptr, nullptr), 0);
    ASSERT_EQ(SoundStop(performance, track), SOUND_OK);
    EXPECT_FALSE(SoundIsPlaying(state));
    EXPECT_EQ(PeakOver(100), 0);  // not even the last note's tail
    SoundReleaseSegmentState(state);
    SoundReleaseSegment(track);
}

TEST_F(SoundSdl, DamagedTracksLoadAsEmptySlotsAndAGoodTrackStillPlays) {
    Open();
    std::mt19937 random(14);
    Bytes noise(4096);
    for (uint8_t& byte : noise) byte = (uint8_t)random();
    const Bytes note = {0x00, 0x90, 0x3C, 0x64, 0x30, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
    const Bytes good = Smf(0, DIVISION, {note});
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"cut inside its track", Bytes(good.begin(), good.end() - 5)},
        {"random bytes", noise},
        {"random bytes after a header", Joined({Header(1, 2, DIVISION), noise})},
        {"one track with no event", Smf(0, DIVISION, {{0x00, 0xFF, 0x2F, 0x00}})},
        {"events only at time 0",
         Smf(0, DIVISION,
             {{0x00, 0x90, 0x3C, 0x64, 0x00, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00}})},
        {"a track length past the end",
         Joined({Header(0, 1, DIVISION), Chunk("MTrk", note, 0x7FFFFFFF)})},
        {"a track length one past the end",
         Joined({Header(0, 1, DIVISION), Chunk("MTrk", note, (uint32_t)note.size() + 1)})},
        {"a header length past the end",
         Joined({Chunk("MThd", {0, 0, 0, 1, 0, 96}, 0xFFFFFFF0), Chunk("MTrk", note)})},
        {"a header too short", Joined({Chunk("MThd", {0, 0, 0, 1}), Chunk("MTrk", note)})},
        {"a WAV file", ToneWav(0.1)},
        {"no track chunk", Header(0, 1, DIVISION)},
        {"fewer tracks than the header names",
         Joined({Header(1, 2, DIVISION), Chunk("MTrk", note)})},
        {"no tracks named", Joined({Header(1, 0, DIVISION), Chunk("MTrk", note)})},
        {"format 0 with two tracks", Smf(0, DIVISION, {note, note})},
        {"format 2", Smf(2, DIVISION, {note})},
        {"division 0", Smf(0, 0, {note})},
        {"an unknown SMPTE rate", Smf(0, 0xE928, {note})},
        {"running status with nothing to run on",
         Smf(0, DIVISION, {{0x00, 0x3C, 0x64, 0x30, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00}})},
        {"a data byte with its top bit set",
         Smf(0, DIVISION,
             {{0x00, 0x90, 0xBC, 0x64, 0x30, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00}})},
        {"a real-time message", Smf(0, DIVISION, {Joined({{0x00, 0xF8}, note})})},
        {"a five-byte delta time",
         Smf(0, DIVISION, {Joined({{0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x64}, note})})},
        {"a meta event longer than its track",
         Smf(0, DIVISION, {{0x00, 0x90, 0x3C, 0x64, 0x30, 0xFF, 0x01, 0x7F, 0x61}})},
        {"a system exclusive longer than its track",
         Smf(0, DIVISION, {{0x00, 0xF0, 0x10, 0x7E, 0x7F, 0x09, 0x01, 0xF7}})},
        {"the last note cut off", Smf(0, DIVISION, {{0x00, 0xC0, 0x00, 0x30, 0x90, 0x3C}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Track("damaged.mid", c.bytes), nullptr) << c.what;
    }
    // Cut anywhere, a good file is a damaged one.
    for (size_t size = 0; size < good.size(); ++size) {
        EXPECT_EQ(Track("cut.mid", Bytes(good.begin(), good.begin() + size)), nullptr) << size;
    }

    SoundSegment* track = Track("good.mid", good);
    ASSERT_NE(track, nullptr);
    SoundSetRepeats(track, SOUND_REPEAT_INFINITE);
    ASSERT_EQ(SoundPlay(performance, track, SOUND_PLAY_PRIMARY, nullptr, nullptr), SOUND_OK);
    EXPECT_GT(PeakOver(300), HEARD);
    SoundReleaseSegment(track);
}

TEST_F(SoundSdl, WellFormedVariationsLoad) {
    Open();
    const Bytes note = {0x00, 0x90, 0x3C, 0x64, 0x30, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"format 1: a tempo track and a note track",
         Smf(1, DIVISION,
             {{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00}, note})},
        {"running status and note-on for note-off",
         Smf(0, DIVISION, {{0x00, 0x90, 0x3C, 0x64, 0x00, 0x40, 0x64, 0x30, 0x3C, 0x00, 0x00, 0x40,
                            0x00, 0x00, 0xFF, 0x2F, 0x00}})},
        {"an unknown chunk before the track",
         Joined({Header(0, 1, DIVISION), Chunk("XFIH", {1, 2, 3}), Chunk("MTrk", note)})},
        {"a longer header",
         Joined({Chunk("MThd", {0, 0, 0, 1, 0, 96, 0, 0}), Chunk("MTrk", note)})},
        {"an SMPTE division", Smf(0, 0xE728, {note})},
        {"a few bytes after the last chunk", Joined({Smf(0, DIVISION, {note}), {0, 0, 0}})},
        {"a system exclusive",
         Smf(0, DIVISION, {Joined({{0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, note})})},
        {"bytes after the end of track", Smf(0, DIVISION, {Joined({note, {0xF8, 0xF8}})})},
        {"no end of track", Smf(0, DIVISION, {{0x00, 0x90, 0x3C, 0x64, 0x30, 0x80, 0x3C, 0x40}})},
        {"only time and no note", Smf(0, DIVISION, {{0x60, 0xFF, 0x2F, 0x00}})},
    };
    for (const Case& c : cases) {
        SoundSegment* track = Track("variation.mid", c.bytes);
        EXPECT_NE(track, nullptr) << c.what;
        SoundReleaseSegment(track);
    }
}

TEST(MidiSong, TempoChangesAndSmpteDivisionsTimeEveryEventAndTheLoop) {
    const int rate = 44100;
    struct Case {
        const char* what;
        Bytes bytes;
        std::vector<uint64_t> eventFrames;
        uint64_t lengthFrames;
    };
    const Case cases[] = {
        {"120 beats a minute unless told", OneNoteMidi(), {0, 0, rate / 4}, rate / 4},
        // Half a second at 120, then the second quarter at 60 beats a
        // minute, set in another track than the notes.
        {"a tempo change in the tempo track",
         Smf(1, DIVISION,
             {{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,
               0x00, 0xFF, 0x2F, 0x00},
              {0x00, 0x90, 0x3C, 0x64, 0x81, 0x40, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00}}),
         {0, rate * 3 / 2},
         rate * 3 / 2},
        // 25 frames of 40 ticks: a millisecond a tick, whatever the tempo.
        {"an SMPTE division",
         Smf(0, 0xE728, {{0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0x90, 0x3C, 0x64, 0x83,
                          0x74, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00}}),
         {0, rate / 2},
         rate / 2},
        // The longest track sets the loop, silence at its end included.
        {"the end of the longest track",
         Smf(1, DIVISION, {{0x00, 0x90, 0x3C, 0x64, 0x30, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00},
                           {0x83, 0x00, 0xFF, 0x2F, 0x00}}),
         {0, rate / 4},
         rate * 2},
        // Far too fast for a single frame: still a loop of one frame, never of none.
        {"a tick shorter than a frame",
         Smf(0, 0x7FFF, {{0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x01, 0x00, 0x90, 0x3C, 0x64, 0x01,
                          0xFF, 0x2F, 0x00}}),
         {0},
         1},
    };
    for (const Case& c : cases) {
        MidiSong song;
        ASSERT_TRUE(ReadMidiSong(c.bytes.data(), c.bytes.size(), rate, &song)) << c.what;
        std::vector<uint64_t> frames;
        for (const MidiSongEvent& event : song.events) frames.push_back(event.frame);
        EXPECT_EQ(frames, c.eventFrames) << c.what;
        EXPECT_EQ(song.lengthFrames, c.lengthFrames) << c.what;
    }
}

TEST_F(SoundSdl, QuickPlaysOfOneEffectSoundTogether) {
    Open();
    SoundSegment* effect = nullptr;
    ASSERT_EQ(SoundLoadEffect(loader, "tone.wav", &effect), SOUND_OK) << Mix_GetError();
    SoundSegmentState* states[3] = {};
    for (SoundSegmentState*& state : states) {
        ASSERT_EQ(SoundPlay(performance, effect, SOUND_PLAY_SECONDARY, nullptr, &state), SOUND_OK);
        SDL_Delay(20);
    }
    EXPECT_EQ(Mix_Playing(-1), 3);
    for (SoundSegmentState* state : states) EXPECT_TRUE(SoundIsPlaying(state));
    // Stopping the effect stops all of its plays.
    SoundStop(performance, effect);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(SoundIsPlaying(states[0]));
    for (SoundSegmentState* state : states) SoundReleaseSegmentState(state);
    SoundReleaseSegment(effect);
}

TEST_F(SoundSdl, ManyRapidEffectsNeverCutEachOtherOff) {
    Open();
    SoundSegment* effect = nullptr;
    ASSERT_EQ(SoundLoadEffect(loader, "tone.wav", &effect), SOUND_OK);
    SoundSegmentState* first = nullptr;
    ASSERT_EQ(SoundPlay(performance, effect, SOUND_PLAY_SECONDARY, nullptr, &first), SOUND_OK);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(SoundPlay(performance, effect, SOUND_PLAY_SECONDARY, nullptr, nullptr), SOUND_OK);
    }
    EXPECT_TRUE(SoundIsPlaying(first));
    EXPECT_EQ(Mix_Playing(-1), 21);
    SoundReleaseSegmentState(first);
    SoundReleaseSegment(effect);
}

// How long a play of the track lasts in milliseconds of output, heard until
// it is seen to have ended; at most about the limit (or the output stopped
// for ten seconds).
int PlayMilliseconds(SoundPerformance* performance, SoundSegment* track, int limit) {
    SoundSegmentState* state = nullptr;
    int64_t start = g_heardFrames;
    EXPECT_EQ(SoundPlay(performance, track, SOUND_PLAY_PRIMARY, nullptr, &state), SOUND_OK);
    int64_t heard = start;
    uint32_t lastHeard = SDL_GetTicks();
    for (;;) {
        bool playing = SoundIsPlaying(state);
        int64_t now = g_heardFrames;
        if (now != heard) lastHeard = SDL_GetTicks();
        heard = now;
        bool stalled = SDL_GetTicks() - lastHeard > 10000;
        if (!playing || Milliseconds(heard - start) >= limit || stalled) break;
        SDL_Delay(5);
    }
    SoundReleaseSegmentState(state);
    return Milliseconds(heard - start);
}

TEST_F(SoundSdl, ATrackPlaysItsRepeatsAndSetToRepeatForeverIsStillPlayingAfterItsOwnLength) {
    Open();
    SoundSegment* once = Track("note.mid", OneNoteMidi());
    SoundSegment* thrice = Track("note.mid", OneNoteMidi());
    SoundSegment* looping = Track("note.mid", OneNoteMidi());
    ASSERT_TRUE(once && thrice && looping);
    SoundSetRepeats(thrice, 2);
    ASSERT_EQ(SoundSetRepeats(looping, SOUND_REPEAT_INFINITE), SOUND_OK);

    // The quarter-second note once, then three times over...
    int length = PlayMilliseconds(performance, once, 8000);
    EXPECT_LT(length, 1000);
    EXPECT_LT(MillisecondsUntilQuiet(3000), 3000);
    int threeLengths = PlayMilliseconds(performance, thrice, 8000);
    EXPECT_GT(threeLengths, 2 * length + 100);
    EXPECT_LT(threeLengths, 4 * length + 100);
    // ...and looping, it still plays and sounds well past that.
    SoundSegmentState* state = nullptr;
    ASSERT_EQ(SoundPlay(performance, looping, SOUND_PLAY_PRIMARY, nullptr, &state), SOUND_OK);
    HearFor(threeLengths + 500);
    EXPECT_TRUE(SoundIsPlaying(state));
    EXPECT_GT(PeakOver(300), HEARD);
    SoundReleaseSegmentState(state);
    SoundReleaseSegment(once);
    SoundReleaseSegment(thrice);
    SoundReleaseSegment(looping);
}

TEST_F(SoundSdl, NotesStillHeldWhenAPlayEndsAreLetGo) {
    Open();
    SoundSegment* track = Track("held.mid", UnreleasedOrganMidi());
    ASSERT_NE(track, nullptr);
    EXPECT_LT(PlayMilliseconds(performance, track, 3000), 1000);
    // An organ sounds for as long as its note is held.
    EXPECT_LT(MillisecondsUntilQuiet(3000), 3000);
    SoundReleaseSegment(track);
}

TEST_F(SoundSdl, PlayingTheTrackThatPlaysStartsItAgainFromItsStart) {
    Open();
    SoundSegment* track = Track("hat.mid", HiHatThenSilenceMidi());
    ASSERT_NE(track, nullptr);
    SoundSetRepeats(track, SOUND_REPEAT_INFINITE);
    SoundSegmentState* first = nullptr;
    SoundSegmentState* second = nullptr;
    int played = Mark();
    ASSERT_EQ(SoundPlay(performance, track, SOUND_PLAY_PRIMARY, nullptr, &first), SOUND_OK);
    EXPECT_GT(PeakOver(100, played), HEARD);
    // Well inside the three seconds of silence, playing it again strikes
    // the hi-hat again.
    EXPECT_LT(MillisecondsUntilQuiet(1500), 1500);
    played = Mark();
    ASSERT_EQ(SoundPlay(performance, track, SOUND_PLAY_PRIMARY, nullptr, &second), SOUND_OK);
    EXPECT_GT(PeakOver(100, played), HEARD);
    EXPECT_FALSE(SoundIsPlaying(first));
    EXPECT_TRUE(SoundIsPlaying(second));
    SoundStop(performance, track);
    EXPECT_FALSE(SoundIsPlaying(second));
    SoundReleaseSegmentState(first);
    SoundReleaseSegmentState(second);
    SoundReleaseSegment(track);
}

TEST_F(SoundSdl, TheMasterVolumeActsOnEffectsAndMusicInDecibels) {
    Open();
    SoundSegment* organ = Track("organ.mid", HeldOrganMidi());
    ASSERT_NE(organ, nullptr);
    ASSERT_EQ(SoundPlay(performance, organ, SOUND_PLAY_PRIMARY, nullptr, nullptr), SOUND_OK);
    PeakOver(300);  // the note's attack
    struct Case {
        int32_t hundredthsOfDecibel;
        int mixerVolume;
    };
    const Case cases[] = {
        {-600, 64},      // -6 dB: half the amplitude
        {-2000, 13},     // -20 dB: a tenth
        {-4000, 1},      // -40 dB
        {-10000, 0},     // the result scene's silence
        {500, 128},      // nothing louder than full
    };
    for (const Case& c : cases) {
        // Against the level at full volume just before.
        ASSERT_EQ(SoundSetMasterVolume(performance, 0), SOUND_OK);
        double full = LevelOver(200).rms;
        ASSERT_GT(full, HEARD / 4);
        ASSERT_EQ(SoundSetMasterVolume(performance, c.hundredthsOfDecibel), SOUND_OK);
        EXPECT_EQ(Mix_Volume(0, -1), c.mixerVolume) << c.hundredthsOfDecibel;
        EXPECT_EQ(Mix_Volume(31, -1), c.mixerVolume) << c.hundredthsOfDecibel;
        double expected = full * c.mixerVolume / 128.0;
        EXPECT_NEAR(LevelOver(200).rms, expected, 0.05 * full + 1) << c.hundredthsOfDecibel;
    }
    SoundReleaseSegment(organ);
}

TEST_F(SoundSdl, ASongTooDenseToKeepUpWithNeitherSpinsNorBlocks) {
    Open();
    // Thousands of notes in a loop shorter than one frame of output.
    Bytes track = {0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x01};
    for (int i = 0; i < 5000; ++i) {
        const uint8_t pitch = (uint8_t)(36 + i % 48);
        track.insert(track.end(), {0x00, 0x90, pitch, 0x64, 0x00, 0x80, pitch, 0x40});
    }
    track.insert(track.end(), {0x01, 0xFF, 0x2F, 0x00});
    SoundSegment* dense = Track("dense.mid", Smf(0, 0x7FFF, {track}));
    SoundSegment* calm = Track("note.mid", OneNoteMidi());
    ASSERT_TRUE(dense && calm);
    SoundSetRepeats(dense, SOUND_REPEAT_INFINITE);

    ASSERT_EQ(SoundPlay(performance, dense, SOUND_PLAY_PRIMARY, nullptr, nullptr), SOUND_OK);
    double cpuStart = ProcessSeconds();
    uint32_t start = SDL_GetTicks();
    uint32_t slowest = 0;
    while (SDL_GetTicks() - start < 1000) {
        uint32_t before = SDL_GetTicks();
        SoundSetMasterVolume(performance, -600);
        SoundSetMasterVolume(performance, 0);
        SoundPlay(performance, dense, SOUND_PLAY_PRIMARY, nullptr, nullptr);
        slowest = std::max(slowest, SDL_GetTicks() - before);
        SDL_Delay(10);
    }
    double cores = (ProcessSeconds() - cpuStart) / ((SDL_GetTicks() - start) / 1000.0);
    EXPECT_LT(cores, 0.8);
    EXPECT_LT(slowest, 100u);
    uint32_t before = SDL_GetTicks();
    SoundStop(performance, nullptr);
    EXPECT_LT(SDL_GetTicks() - before, 100u);
    // And the synthesizer is still fine for the next track.
    int played = Mark();
    ASSERT_EQ(SoundPlay(performance, calm, SOUND_PLAY_PRIMARY, nullptr, nullptr), SOUND_OK);
    EXPECT_GT(PeakOver(200, played), HEARD);
    SoundReleaseSegment(dense);
    SoundReleaseSegment(calm);
}

// The same layer on SDL's disk driver writing to /dev/null with no wait
// between buffers: the mixer, the music hook within it, renders as fast as
// it can, so a stretch of music takes only as long as its work.
class SoundSdlOffline : public SoundSdl {
protected:
    void SetUp() override {
        const char* driver = getenv("SDL_AUDIODRIVER");
        previousDriver = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        SoundSdl::SetUp();
    }
    // The tests after these in the same process hear in real time again.
    void TearDown() override {
        SoundSdl::TearDown();
        if (previousDriver.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
        }
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
    std::string previousDriver;
};

// The work of each buffer of the mixer, while timing: the audio thread's
// processor time from the end of the buffer before. (Its wall-clock time
// would count whatever else the machine runs meanwhile.)
const int TIMED_BUFFERS = 4096;
int64_t g_bufferNanoseconds[TIMED_BUFFERS];
std::atomic<int> g_timedBuffers{0};
std::atomic<bool> g_timingBuffers{false};
int64_t g_lastBufferEnd = 0;

int64_t ThreadNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

void HearAndTime(void* data, Uint8* stream, int length) {
    Hear(data, stream, length);
    int64_t now = ThreadNanoseconds();
    int count = g_timedBuffers;
    if (g_timingBuffers && g_lastBufferEnd != 0 && count < TIMED_BUFFERS) {
        g_bufferNanoseconds[count] = now - g_lastBufferEnd;
        g_timedBuffers = count + 1;
    }
    g_lastBufferEnd = now;
}

// The milliseconds within which that share of the buffers timed were done.
double BufferMilliseconds(double share) {
    std::vector<int64_t> times(g_bufferNanoseconds, g_bufferNanoseconds + g_timedBuffers);
    if (times.empty()) return 0.0;
    std::sort(times.begin(), times.end());
    size_t at = std::min(times.size() - 1, (size_t)(share * times.size()));
    return times[at] / 1e6;
}

double TimedSeconds() {
    int64_t total = 0;
    for (int i = 0; i < g_timedBuffers; ++i) total += g_bufferNanoseconds[i];
    return total / 1e9;
}

// Whatever the program writes on stderr meanwhile, caught in a file.
class StderrCatcher {
public:
    StderrCatcher() {
        fflush(stderr);
        // A file of the test's own, gone from its folder once open.
        std::string path = TestProcessFolder() + "/stderr-caught";
        caught = fopen(path.c_str(), "w+");
        if (caught) unlink(path.c_str());
        saved = dup(2);
        if (caught && saved >= 0) dup2(fileno(caught), 2);
    }
    // The start of what was written since, and stderr as it was.
    std::string Release() {
        fflush(stderr);
        if (saved >= 0) {
            dup2(saved, 2);
            close(saved);
            saved = -1;
        }
        if (!caught) return "(stderr not caught)";
        char start[2048];
        rewind(caught);
        size_t count = fread(start, 1, sizeof start, caught);
        fclose(caught);
        caught = nullptr;
        return std::string(start, count);
    }
    ~StderrCatcher() {
        if (saved >= 0 || caught) Release();
    }

private:
    FILE* caught = nullptr;
    int saved = -1;
};

// However densely a track is built, the synthesizer is never handed more at
// once than its queue holds (FluidSynth would drop the rest, and its warning
// would show on stderr, as would one for a note it found no voice for), and
// each buffer is rendered in a fraction of its length.
TEST_F(SoundSdlOffline, DenseTracksRenderFastAndLoseNothing) {
    Open();
    Mix_SetPostMix(HearAndTime, nullptr);
    const int seconds = 10;
    const double bufferMilliseconds = 1024.0 * 1000 / g_outputRate;
    StderrCatcher catcher;
    for (const DenseMidi& c : DenseMidiFiles()) {
        SoundSegment* track = Track("dense.mid", c.bytes);
        ASSERT_NE(track, nullptr) << c.what;
        SoundSetRepeats(track, SOUND_REPEAT_INFINITE);
        ASSERT_EQ(SoundPlay(performance, track, SOUND_PLAY_PRIMARY, nullptr, nullptr), SOUND_OK);
        g_timedBuffers = 0;
        g_timingBuffers = true;
        uint64_t start = SDL_GetPerformanceCounter();
        int64_t until = g_heardFrames + (int64_t)g_outputRate * seconds;
        g_heardPeak = 0;
        while (g_heardFrames < until &&
               SDL_GetPerformanceCounter() - start < 30 * SDL_GetPerformanceFrequency()) {
            SDL_Delay(5);
        }
        g_timingBuffers = false;
        double wall = (double)(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
        double slowest = BufferMilliseconds(1.0);
        double mostBuffers = BufferMilliseconds(0.98);
        printf("%s: %d s rendered in %.2f s of the audio thread (%.2f s on the clock); buffers of "
               "%.1f ms took %.1f ms at most, %.1f ms for 98 %% of them\n",
               c.what, seconds, TimedSeconds(), wall, bufferMilliseconds, slowest, mostBuffers);
        EXPECT_LT(TimedSeconds(), seconds / 2.0) << c.what;
        EXPECT_LT(slowest, bufferMilliseconds) << c.what;
        EXPECT_LT(mostBuffers, bufferMilliseconds / 2) << c.what;
        EXPECT_GT(g_heardPeak, HEARD) << c.what;
        SoundStop(performance, track);
        SoundReleaseSegment(track);
    }
    Close();
    EXPECT_EQ(catcher.Release(), "");
}

// Drum kits the soundfont lacks, asked for in every pass of a short loop:
// FluidSynth warns each time, and would print every one on stderr.
Bytes MissingDrumKitsMidi() {
    return Smf(0, DIVISION,
               {{0x00, 0xC9, 72, 0x00, 0x99, 42, 100, 0x0A, 0xC9, 73, 0x0A, 0xFF, 0x2F, 0x00}});
}

TEST_F(SoundSdlOffline, TheSynthesizersMessagesShowOnceEachAndNeverFromTheAudioThread) {
    Open();
    SoundSegment* track = Track("drums.mid", MissingDrumKitsMidi());
    ASSERT_NE(track, nullptr);
    SoundSetRepeats(track, SOUND_REPEAT_INFINITE);
    StderrCatcher catcher;
    ASSERT_EQ(SoundPlay(performance, track, SOUND_PLAY_PRIMARY, nullptr, nullptr), SOUND_OK);
    LevelOver(5000);  // some fifty passes
    std::string whilePlaying = catcher.Release();
    EXPECT_EQ(whilePlaying, "");

    // The next call on the program's thread shows them, one line for the
    // warnings that differ only in their numbers; later ones are not shown again.
    StderrCatcher again;
    SoundStop(performance, track);
    ASSERT_EQ(SoundPlay(performance, track, SOUND_PLAY_PRIMARY, nullptr, nullptr), SOUND_OK);
    LevelOver(2000);
    SoundStop(performance, track);
    SoundReleaseSegment(track);
    Close();
    std::string shown = again.Release();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
    EXPECT_NE(shown.find("Instrument not found on channel 9"), std::string::npos) << shown;
}

TEST_F(SoundSdl, AllTracksShareOneSynthesizer) {
    Open();
    long residentBefore = ProcStatus("VmRSS");
    long threadsBefore = ProcStatus("Threads");
    ASSERT_GT(residentBefore, 0);
    // A synthesizer with its own soundfont is well over 10 MB.
    std::vector<SoundSegment*> tracks;
    for (int i = 0; i < MUSIC_TRACK_COUNT; ++i) {
        tracks.push_back(Track("note.mid", OneNoteMidi()));
        ASSERT_NE(tracks.back(), nullptr);
        ASSERT_EQ(SoundPlay(performance, tracks.back(), SOUND_PLAY_PRIMARY, nullptr, nullptr),
                  SOUND_OK);
        PeakOver(30);
    }
    EXPECT_LT(ProcStatus("VmRSS") - residentBefore, 4096) << "kB";
    EXPECT_EQ(ProcStatus("Threads"), threadsBefore);
    for (SoundSegment* track : tracks) SoundReleaseSegment(track);
}

// The synthesizer with its soundfont comes with the sound system; beyond the
// mixer's audio thread it keeps no threads of its own.
TEST_F(SoundSdl, OpeningTheSoundStartsNoThreadsBeyondTheAudioThread) {
    long threadsBefore = ProcStatus("Threads");
    ASSERT_GT(threadsBefore, 0);
    Open();
    EXPECT_LE(ProcStatus("Threads"), threadsBefore + 1);
}

// A sound file that is not there, or is not a regular file, is an empty slot;
// a pipe in a file's place is never waited on.
TEST_F(SoundSdl, AFileThatIsNotThereOrNotARegularFileFailsToLoadAtOnceAndLeavesNothing) {
    Open();
    ASSERT_EQ(mkfifo((folder + "/pipe.wav").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((folder + "/pipe.mid").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((folder + "/folder.wav").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((folder + "/folder.mid").c_str(), 0755), 0);
    for (const char* kind : {"missing", "pipe", "folder"}) {
        alarm(10);  // a wait on a pipe ends the test here
        SoundSegment* segment = reinterpret_cast<SoundSegment*>(1);
        EXPECT_LT(SoundLoadEffect(loader, (std::string(kind) + ".wav").c_str(), &segment), 0);
        EXPECT_EQ(segment, nullptr) << kind;
        segment = reinterpret_cast<SoundSegment*>(1);
        EXPECT_LT(SoundLoadTrack(loader, (std::string(kind) + ".mid").c_str(), &segment), 0);
        EXPECT_EQ(segment, nullptr) << kind;
        alarm(0);
    }
    EXPECT_LT(SoundPlay(performance, nullptr, SOUND_PLAY_SECONDARY, nullptr, nullptr), 0);
}

// The game's own start-up over a game/ folder of stand-ins.
class SoundSdlGame : public SoundSdl {
protected:
    void SetUp() override {
        SoundSdl::SetUp();
        char here[PATH_MAX];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previous = here;
    }
    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
        ReleaseSoundObjects();
        if (chdir(previous.c_str()) != 0) abort();
        SoundSdl::TearDown();
    }
    std::string previous;
};

TEST_F(SoundSdlGame, StartUpLeavesAMissingEffectAndADamagedTrackEmptyAndTheRestSounds) {
    ASSERT_EQ(mkdir((folder + "/game").c_str(), 0755), 0);
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
        if (id != SFX_SHOT_DEFLECT) WriteFileBytes(folder + "/" + SOUND_EFFECT_FILES[id], ToneWav(0.5));
    }
    for (int id = 0; id < MUSIC_TRACK_COUNT; ++id) {
        WriteFileBytes(folder + "/" + MUSIC_TRACK_FILES[id], OneNoteMidi());
    }
    WriteFileBytes(folder + "/" + MUSIC_TRACK_FILES[MUSIC_TITLE], {});
    ASSERT_EQ(chdir(folder.c_str()), 0);
    ASSERT_EQ(InitSound(), 0);
    StartHearing();
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
        EXPECT_EQ(g_soundSegment[id] == nullptr, id == SFX_SHOT_DEFLECT) << id;
    }
    for (int id = 0; id < MUSIC_TRACK_COUNT; ++id) {
        EXPECT_EQ(g_musicSegment[id] == nullptr, id == MUSIC_TITLE) << id;
    }

    PlayMusic(MUSIC_STAGE0);
    for (int i = 0; i < 3; ++i) PlaySoundEffect(SFX_SHOT);
    PlaySoundEffect(SFX_SHOT_DEFLECT);
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_TRUE(SoundIsPlaying(g_musicState[MUSIC_STAGE0]));
    // The empty slot leaves the music as it was.
    PlayMusic(MUSIC_TITLE);
    EXPECT_TRUE(SoundIsPlaying(g_musicState[MUSIC_STAGE0]));
    SetMasterVolume(-600);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    StopEverything();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(SoundIsPlaying(g_musicState[MUSIC_STAGE0]));
    EXPECT_EQ(PeakOver(100), 0);
    int played = Mark();
    PlayMusic(MUSIC_ENDING);
    EXPECT_EQ(Mix_Volume(0, -1), 128);
    EXPECT_GT(PeakOver(300, played), HEARD);
}

TEST_F(SoundSdlGame, TheBuildsOwnFilesAllLoad) {
    // Run from the build folder, beside its game/.
    if (access("game/wave00.wav", F_OK) != 0) GTEST_SKIP() << "no sound files in game/ yet";
    ASSERT_EQ(InitSound(), 0);
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
        EXPECT_NE(g_soundSegment[id], nullptr) << SOUND_EFFECT_FILES[id];
    }
    for (int id = 0; id < MUSIC_TRACK_COUNT; ++id) {
        EXPECT_NE(g_musicSegment[id], nullptr) << MUSIC_TRACK_FILES[id];
    }
}

TEST_F(SoundSdlGame, WithoutASoundfontTheTracksPlaySilentlyAndStartUpGoesOn) {
    ASSERT_EQ(mkdir((folder + "/game").c_str(), 0755), 0);
    WriteFileBytes(folder + "/game/wave00.wav", ToneWav(0.2));
    WriteFileBytes(folder + "/game/music00.mid", OneNoteMidi());
    ASSERT_EQ(chdir(folder.c_str()), 0);
    setenv("SDL_SOUNDFONTS", (folder + "/none.sf2").c_str(), 1);
    int32_t result = InitSound();
    unsetenv("SDL_SOUNDFONTS");
    ASSERT_EQ(result, 0);
    StartHearing();
    ASSERT_NE(g_musicSegment[MUSIC_TITLE], nullptr);
    ASSERT_NE(g_soundSegment[SFX_CURSOR], nullptr);
    // The track plays, as silence, so the volume comes back for the effects.
    SetMasterVolume(-10000);
    PlayMusic(MUSIC_TITLE);
    EXPECT_TRUE(SoundIsPlaying(g_musicState[MUSIC_TITLE]));
    EXPECT_EQ(PeakOver(200), 0);
    int played = Mark();
    PlaySoundEffect(SFX_CURSOR);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_GT(PeakOver(100, played), HEARD);
}

}  // namespace
