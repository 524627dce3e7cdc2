// Effects and music as the game drives them, on the headless sound layer.
#include <gtest/gtest.h>
#include <string.h>
#include <unistd.h>

#include "platform/headless/headless_sound.h"
#include "shell/audio.h"
#include "tests/input_test_support.h"
#include "tests/test_support.h"

namespace {

// Drives the game's audio functions against a headless sound layer, which logs loads, repeats,
// stops, volume changes and plays, and counts the objects still alive. Most tests call InitSound
// themselves, because the fixture only resets state. Where exact calls matter they then clear the
// log, act, and compare it with the globals that hold segments, states and volume. Two tests go
// through RunProgram instead, to see start-up and shut-down as the whole program performs them.
class SoundAudio : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramForTest();
        // Volume runs from 0, full, down to -10000, silence. These globals outlast a test: the
        // allocation test, for one, ends with the master volume at -199, so both are put to full
        // here.
        g_masterVolume = 0;
        g_musicVolume = 0.0;
    }
    // The release comes before the layer is reset, since it works on objects the layer still
    // counts. It must also bear a second call: the shut-down test has already released everything
    // when this runs.
    void TearDown() override {
        ReleaseSoundObjects();
        HeadlessResetSound();
    }
};

TEST_F(SoundAudio, StartUpLoadsEveryEffectAndEveryTrackLoopingForever) {
    ASSERT_EQ(InitSound(), 0);
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
        EXPECT_NE(g_soundSegment[id], nullptr) << id;
        EXPECT_EQ(g_soundState[id], nullptr) << id;
    }
    for (int id = 0; id < MUSIC_TRACK_COUNT; ++id) {
        EXPECT_NE(g_musicSegment[id], nullptr) << id;
    }
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_LOAD, "game/wave07.wav"), 1);
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_LOAD, "game/music13.mid"), 1);
    // A null file name counts the calls for any file: 8 effects and 14 tracks make 22.
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_LOAD, nullptr), 22);
    // Only the tracks repeat, and forever.
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_REPEATS, nullptr), 14);
    EXPECT_EQ(HeadlessLastSoundCall(HEADLESS_SOUND_REPEATS)->value, (int32_t)SOUND_REPEAT_INFINITE);
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_REPEATS, "game/wave00.wav"), 0);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_STREQ(g_headlessSound.searchDirectory, here);
    EXPECT_NE(g_audioPath, nullptr);
    EXPECT_NE(g_defaultAudioPath, nullptr);
}

TEST_F(SoundAudio, AMissingFileLeavesOnlyItsSlotSilent) {
    HeadlessSetSoundFileMissing("game/wave03.wav");
    HeadlessSetSoundFileMissing("game/music05.mid");
    ASSERT_EQ(InitSound(), 0);
    EXPECT_EQ(g_soundSegment[SFX_SHOT_DEFLECT], nullptr);
    EXPECT_EQ(g_musicSegment[5], nullptr);
    // The log still holds the start-up calls; it is emptied so that a count of 0 proves neither
    // play reached the sound layer.
    HeadlessClearSoundLog();
    PlaySoundEffect(SFX_SHOT_DEFLECT);
    PlayMusic(5);
    EXPECT_EQ(g_headlessSound.callCount, 0);
    // Goes through every id, the empty slot included: 8 effects less one give 7 plays.
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) PlaySoundEffect(id);
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, nullptr), 7);
    // Stopping all music passes over the empty slot.
    HeadlessClearSoundLog();
    StopAllMusic();
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_STOP, nullptr), 13);
}

TEST_F(SoundAudio, EffectsPlayOverEachOtherOnTheAudioPath) {
    ASSERT_EQ(InitSound(), 0);
    // The track starts before the log is cleared, because PlayMusic stops tracks itself and those
    // stops would spoil the zero count below.
    PlayMusic(MUSIC_STAGE0);
    HeadlessClearSoundLog();
    // Three plays leave one live state for the shot, so a new play must give back the state it
    // replaces.
    for (int i = 0; i < 3; ++i) PlaySoundEffect(SFX_SHOT);
    ASSERT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, "game/wave01.wav"), 3);
    const HeadlessSoundCall* play = HeadlessLastSoundCall(HEADLESS_SOUND_PLAY);
    EXPECT_EQ(play->flags, SOUND_PLAY_SECONDARY);
    EXPECT_TRUE(play->onAudioPath);
    // Nothing was stopped for them, and the music plays on.
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_STOP, nullptr), 0);
    EXPECT_STREQ(g_headlessSound.playingTrack, "game/music01.mid");
    // Only the latest play's state is kept.
    EXPECT_TRUE(SoundIsPlaying(g_soundState[SFX_SHOT]));
    EXPECT_EQ(g_headlessSound.liveStates, 2);  // the shot's and the track's
}

TEST_F(SoundAudio, PlayMusicStopsEveryTrackRestoresFullVolumeAndRestartsEvenTheSameTrack) {
    ASSERT_EQ(InitSound(), 0);
    PlayMusic(MUSIC_TITLE);
    SoundSegmentState* first = g_musicState[MUSIC_TITLE];
    EXPECT_TRUE(SoundIsPlaying(first));
    SetMasterVolume(-2500);
    // Lowered by hand, apart from the master volume; if it were still 0.0, the check that
    // PlayMusic resets it would prove nothing.
    g_musicVolume = -2500.0;

    HeadlessClearSoundLog();
    PlayMusic(MUSIC_TITLE);
    // Every loaded track stopped, the volume set to full, then the play.
    ASSERT_EQ(g_headlessSound.callCount, 14 + 1 + 1);
    // The stops come in track order as entries 0 to 13, one for each loaded track whether it was
    // playing or not. Entry 14 is the volume and entry 15 the play, so the volume is full before
    // the track starts.
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(g_headlessSound.calls[i].type, HEADLESS_SOUND_STOP);
        EXPECT_STREQ(g_headlessSound.calls[i].fileName, MUSIC_TRACK_FILES[i]);
    }
    EXPECT_EQ(g_headlessSound.calls[14].type, HEADLESS_SOUND_VOLUME);
    EXPECT_EQ(g_headlessSound.calls[14].value, 0);
    EXPECT_EQ(g_headlessSound.calls[15].type, HEADLESS_SOUND_PLAY);
    EXPECT_EQ(g_headlessSound.calls[15].flags, SOUND_PLAY_PRIMARY);
    EXPECT_TRUE(g_headlessSound.calls[15].onAudioPath);
    EXPECT_EQ(g_masterVolume, 0);
    EXPECT_EQ(g_musicVolume, 0.0);
    EXPECT_EQ(g_headlessSound.masterVolume, 0);
    // A new play from the start, its state kept in place of the old one.
    EXPECT_NE(g_musicState[MUSIC_TITLE], first);
    EXPECT_TRUE(SoundIsPlaying(g_musicState[MUSIC_TITLE]));

    PlayMusic(MUSIC_ENDING);
    EXPECT_STREQ(g_headlessSound.playingTrack, "game/music13.mid");
    EXPECT_FALSE(SoundIsPlaying(g_musicState[MUSIC_TITLE]));
}

TEST_F(SoundAudio, AfterAFadeToSilenceAndAStopTheNextTrackPlaysAtFullVolume) {
    ASSERT_EQ(InitSound(), 0);
    PlayMusic(MUSIC_STAGE0);
    // An effect sounds along with the track, to show that StopEverything reaches effects as well
    // as music.
    PlaySoundEffect(SFX_ORB);
    for (int level = 0; level >= -10000; level -= 500) SetMasterVolume(level);
    EXPECT_EQ(g_headlessSound.masterVolume, -10000);
    StopEverything();
    EXPECT_STREQ(g_headlessSound.playingTrack, "");
    EXPECT_FALSE(SoundIsPlaying(g_soundState[SFX_ORB]));
    EXPECT_EQ(g_masterVolume, -10000);  // stays until the next track
    PlayMusic(MUSIC_STAGE0 + 1);
    EXPECT_EQ(g_headlessSound.masterVolume, 0);
    EXPECT_STREQ(g_headlessSound.playingTrack, "game/music02.mid");
}

// Shift-JIS of "DirectX Musicの初期化を失敗しました(´･ω･`)".
const char SOUND_FAILURE_SJIS[] =
    "DirectX Music\x82\xCC\x8F\x89\x8A\xFA\x89\xBB\x82\xF0\x8E\xB8\x94\x73\x82\xB5\x82\xDC"
    "\x82\xB5\x82\xBD(\x81\x4C\xA5\x83\xD6\xA5`)";

// RunProgram calls this with the frame number. The close message ends a program that has started;
// one that fails in start-up runs no frame and ends without it.
void CloseAtFrame2(uint32_t frame) {
    if (frame == 2) HeadlessPostToWindow(MSG_CLOSE, 0);
}

TEST_F(SoundAudio, ASoundSystemThatCannotStartEndsStartUpWithTheMusicMessage) {
    // Each case names one step made to fail and whether start-up gets past it. Four end with exit
    // code 1, one message box and no frame run; the fifth runs to a normal exit with code 0.
    struct Case {
        uint32_t failing;
        bool startsUp;
    };
    const Case cases[] = {
        {HEADLESS_FAIL_PERFORMANCE, false},
        {HEADLESS_FAIL_DEFAULT_PATH, false},
        {HEADLESS_FAIL_LOADER, false},
        {HEADLESS_FAIL_REPEATS, false},
        {HEADLESS_FAIL_AUDIO_PATH, true},  // plays then go to the default path
    };
    for (const Case& c : cases) {
        // SetUp has prepared only the first case, so each pass resets again and then arms its own
        // failure before the run.
        ResetProgramForTest();
        HeadlessFailSound(c.failing);
        int code = RunProgram(CloseAtFrame2);
        if (c.startsUp) {
            EXPECT_EQ(code, 0) << c.failing;
            EXPECT_EQ(g_headlessWindow.messageBoxCount, 0) << c.failing;
        } else {
            EXPECT_EQ(code, 1) << c.failing;
            EXPECT_EQ(g_headlessWindow.messageBoxCount, 1) << c.failing;
            EXPECT_STREQ(g_headlessWindow.messageBoxText, SOUND_FAILURE_SJIS) << c.failing;
            EXPECT_EQ(g_headlessWindow.framesRun, 0u) << c.failing;
        }
        // Whatever was made is given back either way.
        EXPECT_EQ(g_headlessSound.livePerformances, 0) << c.failing;
        EXPECT_EQ(g_headlessSound.liveSegments, 0) << c.failing;
        EXPECT_EQ(g_performance, nullptr) << c.failing;
        ResetInputStateForTest();
    }
}

TEST_F(SoundAudio, ShutDownStopsEverythingThenReleasesEachObject) {
    ASSERT_EQ(InitSound(), 0);
    PlayMusic(MUSIC_TITLE);
    PlaySoundEffect(SFX_CURSOR);
    // Cleared after the plays, so the count of 2 covers the release alone: one stop, then the
    // close.
    HeadlessClearSoundLog();
    ReleaseSoundObjects();
    ASSERT_EQ(g_headlessSound.callCount, 2);
    EXPECT_EQ(g_headlessSound.calls[0].type, HEADLESS_SOUND_STOP);
    EXPECT_STREQ(g_headlessSound.calls[0].fileName, "");  // everything
    EXPECT_EQ(g_headlessSound.calls[1].type, HEADLESS_SOUND_CLOSE);
    EXPECT_EQ(g_headlessSound.liveSegments, 0);
    EXPECT_EQ(g_headlessSound.liveStates, 0);
    EXPECT_EQ(g_headlessSound.livePaths, 0);
    EXPECT_EQ(g_headlessSound.liveLoaders, 0);
    EXPECT_EQ(g_headlessSound.livePerformances, 0);
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) EXPECT_EQ(g_soundSegment[id], nullptr);
    for (int id = 0; id < MUSIC_TRACK_COUNT; ++id) EXPECT_EQ(g_musicState[id], nullptr);
    EXPECT_EQ(g_loader, nullptr);
    EXPECT_EQ(g_audioPath, nullptr);
    EXPECT_EQ(g_defaultAudioPath, nullptr);
    EXPECT_EQ(g_performance, nullptr);
    // Calls after shut-down do nothing.
    PlaySoundEffect(SFX_SHOT);
    PlayMusic(MUSIC_TITLE);
    StopEverything();
    SetMasterVolume(-100);
    EXPECT_EQ(g_headlessSound.callCount, 2);
}

TEST_F(SoundAudio, TheWholeProgramGivesBackEverySoundObject) {
    EXPECT_EQ(RunProgram(CloseAtFrame2), 0);
    // Compares addresses: the close must be the last entry in the log, so no logged call follows
    // it.
    EXPECT_EQ(HeadlessLastSoundCall(HEADLESS_SOUND_CLOSE),
              &g_headlessSound.calls[g_headlessSound.callCount - 1]);
    EXPECT_EQ(g_headlessSound.liveSegments + g_headlessSound.liveStates +
                  g_headlessSound.livePaths + g_headlessSound.liveLoaders +
                  g_headlessSound.livePerformances,
              0);
    ResetInputStateForTest();
}

TEST_F(SoundAudio, PlayingAllocatesNothing) {
    ASSERT_EQ(InitSound(), 0);
    // Counting starts after the loading, so only playing is measured. The 200 frames play each of
    // the 8 effects 25 times, start tracks 0 to 3 at frames 0, 50, 100 and 150, and set the volume
    // every frame.
    StartCountingAllocations();
    for (int frame = 0; frame < 200; ++frame) {
        PlaySoundEffect(frame % SOUND_EFFECT_COUNT);
        if (frame % 50 == 0) PlayMusic(frame / 50);
        SetMasterVolume(-frame);
    }
    EXPECT_EQ(StopCountingAllocations(), 0u);
}

}  // namespace
