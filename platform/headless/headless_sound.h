// Test control of the headless sound layer: a fixed log of every call the
// program makes, files that are missing on demand, set-up steps that fail on
// demand, and what is playing.
#pragma once

#include <stdint.h>

#include "platform/sound.h"

enum {
    HEADLESS_SOUND_LOAD = 1,    // ok: whether the file loaded
    HEADLESS_SOUND_REPEATS,     // value: the repeat count
    HEADLESS_SOUND_PLAY,        // flags, onAudioPath
    HEADLESS_SOUND_STOP,        // fileName empty: everything
    HEADLESS_SOUND_VOLUME,      // value: hundredths of a decibel
    HEADLESS_SOUND_CLOSE,
};

struct HeadlessSoundCall {
    int32_t type;
    char fileName[32];  // as the program named the segment; empty for none
    uint32_t flags;
    int32_t value;
    bool onAudioPath;   // played on the created path, not the default one
    bool ok;
};

const int HEADLESS_SOUND_LOG_CAPACITY = 8192;

// Set-up steps that can be made to fail (bit masks).
enum {
    HEADLESS_FAIL_PERFORMANCE = 1 << 0,
    HEADLESS_FAIL_DEFAULT_PATH = 1 << 1,
    HEADLESS_FAIL_AUDIO_PATH = 1 << 2,
    HEADLESS_FAIL_LOADER = 1 << 3,
    HEADLESS_FAIL_REPEATS = 1 << 4,
    HEADLESS_FAIL_PLAY = 1 << 5,
};

struct HeadlessSoundRecord {
    HeadlessSoundCall calls[HEADLESS_SOUND_LOG_CAPACITY];
    int32_t callCount;
    int32_t droppedCalls;  // calls past the log's capacity
    bool performanceOpen;  // created and not yet closed down
    int32_t masterVolume;
    char playingTrack[32];  // the track playing now; empty when none
    char searchDirectory[512];
    // Objects alive now, for checking that shut-down releases everything.
    int32_t liveSegments, liveStates, livePaths, liveLoaders, livePerformances;
};

extern HeadlessSoundRecord g_headlessSound;

// Empty log, nothing alive, nothing missing or failing.
void HeadlessResetSound();
void HeadlessClearSoundLog();
// The file fails to load (up to 8 names); every other file loads.
void HeadlessSetSoundFileMissing(const char* fileName);
void HeadlessFailSound(uint32_t mask);
// Calls of the type naming the file; a null fileName counts them all.
int32_t HeadlessCountSoundCalls(int32_t type, const char* fileName);
// The last call of the type, or null.
const HeadlessSoundCall* HeadlessLastSoundCall(int32_t type);
