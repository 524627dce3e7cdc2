#include "shell/audio.h"

#include <unistd.h>

SoundPerformance* g_performance = nullptr;
SoundLoader* g_loader = nullptr;
SoundAudioPath* g_audioPath = nullptr;
SoundAudioPath* g_defaultAudioPath = nullptr;
SoundSegment* g_soundSegment[SOUND_EFFECT_COUNT];
SoundSegment* g_musicSegment[MUSIC_TRACK_COUNT];
SoundSegmentState* g_soundState[SOUND_EFFECT_COUNT];
SoundSegmentState* g_musicState[MUSIC_TRACK_COUNT];
int32_t g_masterVolume = 0;
double g_musicVolume = 0.0;

// Indexed by the SFX_ ids.
const char* const SOUND_EFFECT_FILES[SOUND_EFFECT_COUNT] = {
    "game/wave00.wav",  // SFX_CURSOR
    "game/wave01.wav",  // SFX_SHOT
    "game/wave02.wav",  // SFX_SHOT_HIT
    "game/wave03.wav",  // SFX_SHOT_DEFLECT
    "game/wave04.wav",  // SFX_PLAYER_HIT
    "game/wave05.wav",  // SFX_LAST_CHANCE
    "game/wave06.wav",  // SFX_PLAYER_DOWN
    "game/wave07.wav",  // SFX_ORB
};

// Indexed by the MUSIC_ ids.
const char* const MUSIC_TRACK_FILES[MUSIC_TRACK_COUNT] = {
    "game/music00.mid",  // MUSIC_TITLE
    "game/music01.mid",  // MUSIC_STAGE0 .. MUSIC_STAGE5
    "game/music02.mid",
    "game/music03.mid",
    "game/music04.mid",
    "game/music05.mid",
    "game/music06.mid",
    "game/music07.mid",  // MUSIC_STAGE0_BOSS
    "game/music08.mid",  // MUSIC_STAGE1_BOSS
    "game/music09.mid",  // MUSIC_STAGE2_BOSS
    "game/music10.mid",  // MUSIC_STAGE3_BOSS
    "game/music11.mid",  // MUSIC_STAGE4_BOSS
    "game/music12.mid",  // MUSIC_STAGE5_BOSS
    "game/music13.mid",  // MUSIC_ENDING
};

static const int32_t AUDIO_PATH_CHANNELS = 64;
// Room for any directory the system can name.
static const int CURRENT_DIRECTORY_SIZE = 4096;

static int32_t FailInitSound() {
    ReleaseSoundObjects();
    return SOUND_FAIL;
}

int32_t InitSound() {
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
        g_soundSegment[id] = nullptr;
        g_soundState[id] = nullptr;
    }
    for (int id = 0; id < MUSIC_TRACK_COUNT; ++id) {
        g_musicSegment[id] = nullptr;
        g_musicState[id] = nullptr;
    }
    if (SoundCreatePerformance(&g_performance) < 0) return FailInitSound();
    if (SoundGetDefaultAudioPath(g_performance, &g_defaultAudioPath) < 0) return FailInitSound();
    // Without this path every play goes to the default one.
    SoundCreateAudioPath(g_performance, AUDIO_PATH_CHANNELS, &g_audioPath);
    if (SoundCreateLoader(&g_loader) < 0) return FailInitSound();
    char directory[CURRENT_DIRECTORY_SIZE];
    if (!getcwd(directory, sizeof directory)) return FailInitSound();
    SoundSetSearchDirectory(g_loader, directory);

    // A file that cannot be loaded leaves its slot silent.
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
        SoundLoadEffect(g_loader, SOUND_EFFECT_FILES[id], &g_soundSegment[id]);
    }
    for (int id = 0; id < MUSIC_TRACK_COUNT; ++id) {
        if (SoundLoadTrack(g_loader, MUSIC_TRACK_FILES[id], &g_musicSegment[id]) < 0) continue;
        // Every track loops whole until the next one or a stop.
        if (SoundSetRepeats(g_musicSegment[id], SOUND_REPEAT_INFINITE) < 0) {
            return FailInitSound();
        }
    }
    return 0;
}

// Keeps the state of a slot's latest play in place of the one before.
static void KeepState(SoundSegmentState** kept, SoundSegmentState* state) {
    if (*kept) SoundReleaseSegmentState(*kept);
    *kept = state;
}

void PlaySoundEffect(int32_t id) {
    if (!g_performance || !g_soundSegment[id]) return;
    SoundSegmentState* state = nullptr;
    if (SoundPlay(g_performance, g_soundSegment[id], SOUND_PLAY_SECONDARY, g_audioPath, &state) <
        0) {
        return;
    }
    KeepState(&g_soundState[id], state);
}

void PlayMusic(int32_t id) {
    // A track that is not there leaves the music playing as it is.
    if (!g_performance || !g_musicSegment[id]) return;
    StopAllMusic();
    g_musicVolume = 0.0;
    SetMasterVolume(0);
    // No test whether it already plays: asking again restarts it.
    SoundSegmentState* state = nullptr;
    if (SoundPlay(g_performance, g_musicSegment[id], SOUND_PLAY_PRIMARY, g_audioPath, &state) <
        0) {
        return;
    }
    KeepState(&g_musicState[id], state);
}

void StopAllMusic() {
    if (!g_performance) return;
    for (int id = 0; id < MUSIC_TRACK_COUNT; ++id) {
        if (g_musicSegment[id]) SoundStop(g_performance, g_musicSegment[id]);
    }
}

void StopEverything() {
    if (g_performance) SoundStop(g_performance, nullptr);
}

void SetMasterVolume(int32_t hundredthsOfDecibel) {
    g_masterVolume = hundredthsOfDecibel;
    if (g_performance) SoundSetMasterVolume(g_performance, hundredthsOfDecibel);
}

static void ReleaseSlot(SoundSegment** segment, SoundSegmentState** state) {
    if (*state) {
        SoundReleaseSegmentState(*state);
        *state = nullptr;
    }
    if (*segment) {
        SoundReleaseSegment(*segment);
        *segment = nullptr;
    }
}

void ReleaseSoundObjects() {
    StopEverything();
    for (int id = 0; id < MUSIC_TRACK_COUNT; ++id) {
        ReleaseSlot(&g_musicSegment[id], &g_musicState[id]);
    }
    for (int id = 0; id < SOUND_EFFECT_COUNT; ++id) {
        ReleaseSlot(&g_soundSegment[id], &g_soundState[id]);
    }
    if (g_loader) {
        SoundReleaseLoader(g_loader);
        g_loader = nullptr;
    }
    if (g_audioPath) {
        SoundReleaseAudioPath(g_audioPath);
        g_audioPath = nullptr;
    }
    if (g_defaultAudioPath) {
        SoundReleaseAudioPath(g_defaultAudioPath);
        g_defaultAudioPath = nullptr;
    }
    if (g_performance) {
        SoundCloseDown(g_performance);
        SoundReleasePerformance(g_performance);
        g_performance = nullptr;
    }
}
