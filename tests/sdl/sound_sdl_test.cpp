// The SDL sound layer on SDL's dummy audio driver: effects overlap, tracks
// are MIDI through FluidSynth and loop, the master volume reaches the mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/sound.h"
#include "shell/audio.h"

namespace {

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

void Put16(std::vector<uint8_t>* out, uint32_t v) {
    out->push_back((uint8_t)v);
    out->push_back((uint8_t)(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A 16-bit mono tone.
std::vector<uint8_t> ToneWav(double seconds) {
    const uint32_t rate = 22050;
    uint32_t samples = (uint32_t)(rate * seconds);
    std::vector<uint8_t> out;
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

// A standard MIDI file with one quarter-second note at 120 beats a minute.
std::vector<uint8_t> OneNoteMidi() {
    const std::vector<uint8_t> track = {
        0x00, 0xC0, 0x00,        // piano
        0x00, 0x90, 0x3C, 0x64,  // note on
        0x30, 0x80, 0x3C, 0x40,  // 48 ticks later, note off
        0x00, 0xFF, 0x2F, 0x00,  // end of track
    };
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                'M', 'T', 'r', 'k', 0, 0, 0, (uint8_t)track.size()};
    for (uint8_t byte : track) out.push_back(byte);
    return out;
}

class SoundSdl : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char scratch[] = "/tmp/zurizuri-sound-XXXXXX";
        ASSERT_NE(mkdtemp(scratch), nullptr);
        folder = scratch;
        WriteFileBytes(folder + "/tone.wav", ToneWav(1.0));
        WriteFileBytes(folder + "/note.mid", OneNoteMidi());
    }
    void TearDown() override {
        if (loader) SoundReleaseLoader(loader);
        if (performance) {
            SoundCloseDown(performance);
            SoundReleasePerformance(performance);
        }
        std::string command = "rm -rf '" + folder + "'";
        if (system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << folder;
    }

    void Open() {
        ASSERT_EQ(SoundCreatePerformance(&performance), SOUND_OK) << SDL_GetError();
        ASSERT_EQ(SoundCreateLoader(&loader), SOUND_OK);
        ASSERT_EQ(SoundSetSearchDirectory(loader, folder.c_str()), SOUND_OK);
    }

    std::string folder;
    SoundPerformance* performance = nullptr;
    SoundLoader* loader = nullptr;
};

TEST_F(SoundSdl, MidiTracksPlayThroughFluidSynth) {
    Open();
    EXPECT_TRUE(Mix_HasMusicDecoder("FLUIDSYNTH"));
    SoundSegment* track = nullptr;
    ASSERT_EQ(SoundLoadTrack(loader, "note.mid", &track), SOUND_OK) << Mix_GetError();
    EXPECT_NE(Mix_GetSoundFonts(), nullptr);
    SoundReleaseSegment(track);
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

TEST_F(SoundSdl, ATrackSetToRepeatForeverIsStillPlayingAfterItsOwnLength) {
    Open();
    SoundSegment* looping = nullptr;
    SoundSegment* once = nullptr;
    ASSERT_EQ(SoundLoadTrack(loader, "note.mid", &looping), SOUND_OK) << Mix_GetError();
    ASSERT_EQ(SoundLoadTrack(loader, "note.mid", &once), SOUND_OK);
    ASSERT_EQ(SoundSetRepeats(looping, SOUND_REPEAT_INFINITE), SOUND_OK);

    // Played once, the quarter-second note ends (the synthesiser lets the
    // last notes ring out for a while after the file's end)...
    SoundSegmentState* state = nullptr;
    ASSERT_EQ(SoundPlay(performance, once, SOUND_PLAY_PRIMARY, nullptr, &state), SOUND_OK);
    uint32_t start = SDL_GetTicks();
    while (SoundIsPlaying(state) && SDL_GetTicks() - start < 8000) SDL_Delay(50);
    uint32_t length = SDL_GetTicks() - start;
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(SoundIsPlaying(state));
    SoundReleaseSegmentState(state);
    // ...and looping, it still plays well past that.
    ASSERT_EQ(SoundPlay(performance, looping, SOUND_PLAY_PRIMARY, nullptr, &state), SOUND_OK);
    SDL_Delay(length + 1000);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(SoundIsPlaying(state));
    SoundReleaseSegmentState(state);
    SoundReleaseSegment(looping);
    SoundReleaseSegment(once);
}

TEST_F(SoundSdl, PlayingTheTrackThatPlaysStartsItAgain) {
    Open();
    SoundSegment* track = nullptr;
    ASSERT_EQ(SoundLoadTrack(loader, "note.mid", &track), SOUND_OK);
    SoundSetRepeats(track, SOUND_REPEAT_INFINITE);
    SoundSegmentState* first = nullptr;
    SoundSegmentState* second = nullptr;
    ASSERT_EQ(SoundPlay(performance, track, SOUND_PLAY_PRIMARY, nullptr, &first), SOUND_OK);
    SDL_Delay(100);
    ASSERT_EQ(SoundPlay(performance, track, SOUND_PLAY_PRIMARY, nullptr, &second), SOUND_OK);
    EXPECT_FALSE(SoundIsPlaying(first));
    EXPECT_TRUE(SoundIsPlaying(second));
    // Stopping it stops the music; stopping an effect that is not playing does nothing.
    SoundStop(performance, track);
    EXPECT_FALSE(Mix_PlayingMusic());
    SoundReleaseSegmentState(first);
    SoundReleaseSegmentState(second);
    SoundReleaseSegment(track);
}

TEST_F(SoundSdl, TheMasterVolumeReachesTheMixerInDecibels) {
    Open();
    struct Case {
        int32_t hundredthsOfDecibel;
        int mixerVolume;
    };
    const Case cases[] = {
        {0, 128},        // full
        {-600, 64},      // -6 dB: half the amplitude
        {-2000, 13},     // -20 dB: a tenth
        {-4000, 1},      // -40 dB
        {-10000, 0},     // the result scene's silence
        {500, 128},      // nothing louder than full
    };
    for (const Case& c : cases) {
        ASSERT_EQ(SoundSetMasterVolume(performance, c.hundredthsOfDecibel), SOUND_OK);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixerVolume) << c.hundredthsOfDecibel;
        EXPECT_EQ(Mix_Volume(0, -1), c.mixerVolume) << c.hundredthsOfDecibel;
        EXPECT_EQ(Mix_Volume(31, -1), c.mixerVolume) << c.hundredthsOfDecibel;
    }
}

TEST_F(SoundSdl, AFileThatIsNotThereFailsToLoadAndLeavesNothing) {
    Open();
    SoundSegment* segment = reinterpret_cast<SoundSegment*>(1);
    EXPECT_LT(SoundLoadEffect(loader, "missing.wav", &segment), 0);
    EXPECT_EQ(segment, nullptr);
    EXPECT_LT(SoundLoadTrack(loader, "missing.mid", &segment), 0);
    EXPECT_EQ(segment, nullptr);
    EXPECT_LT(SoundPlay(performance, nullptr, SOUND_PLAY_SECONDARY, nullptr, nullptr), 0);
}

// The game's own start-up over a game/ folder of stand-ins, one file missing.
class SoundSdlGame : public SoundSdl {
protected:
    void SetUp() override {
        SoundSdl::SetUp();
        char here[PATH_MAX];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previous = here;
    }
    void TearDown() override {
        ReleaseSoundObjects();
        if (chdir(previous.c_str()) != 0) abort();
        SoundSdl::TearDown();
    }
    std::string previous;
};

TEST_F(SoundSdlGame, StartUpLoadsEachFileAndLeavesAMissingOneSilent) {
    ASSERT_EQ(mkdir((folder + "/game").c_str(), 0755), 0);
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
        if (id != SFX_SHOT_DEFLECT) WriteFileBytes(folder + "/" + SOUND_EFFECT_FILES[id], ToneWav(0.5));
    }
    for (int id = 0; id < MUSIC_TRACK_COUNT; ++id) {
        WriteFileBytes(folder + "/" + MUSIC_TRACK_FILES[id], OneNoteMidi());
    }
    ASSERT_EQ(chdir(folder.c_str()), 0);
    ASSERT_EQ(InitSound(), 0);
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
        EXPECT_EQ(g_soundSegment[id] == nullptr, id == SFX_SHOT_DEFLECT) << id;
    }
    for (int id = 0; id < MUSIC_TRACK_COUNT; ++id) EXPECT_NE(g_musicSegment[id], nullptr) << id;

    PlayMusic(MUSIC_STAGE0);
    for (int i = 0; i < 3; ++i) PlaySoundEffect(SFX_SHOT);
    PlaySoundEffect(SFX_SHOT_DEFLECT);
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(SoundIsPlaying(g_musicState[MUSIC_STAGE0]));
    SetMasterVolume(-600);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    StopEverything();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(Mix_PlayingMusic());
    PlayMusic(MUSIC_ENDING);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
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

TEST_F(SoundSdlGame, WithoutASoundfontTheTracksAreSilentAndStartUpGoesOn) {
    ASSERT_EQ(mkdir((folder + "/game").c_str(), 0755), 0);
    WriteFileBytes(folder + "/game/wave00.wav", ToneWav(0.2));
    WriteFileBytes(folder + "/game/music00.mid", OneNoteMidi());
    ASSERT_EQ(chdir(folder.c_str()), 0);
    setenv("SDL_SOUNDFONTS", (folder + "/none.sf2").c_str(), 1);
    int32_t result = InitSound();
    unsetenv("SDL_SOUNDFONTS");
    // The mixer may still take the track and play it as silence; either way
    // nothing fails and the effects sound.
    ASSERT_EQ(result, 0);
    EXPECT_NE(g_soundSegment[SFX_CURSOR], nullptr);
    PlayMusic(MUSIC_TITLE);  // silent or not, never a failure
    PlaySoundEffect(SFX_CURSOR);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
