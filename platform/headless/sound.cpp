/*
 * Stands in for the sound system without making any sound: calls change a few static objects and
 * leave their traces in g_headlessSound, where a caller can read them back. Performance, loader,
 * paths, segments and states are slots in static storage; creating one sets its used flag and
 * raises a live count, and releasing it undoes both. Whether something is heard is worked out from
 * a running play number: each successful play takes the next number, and a stop notes the highest
 * number it silences. Loading needs a loader and playing needs a performance and a loaded segment,
 * so those come first.
 */
#include <stdio.h>
#include <string.h>

#include "platform/headless/headless_sound.h"

HeadlessSoundRecord g_headlessSound;

struct SoundPerformance {
    bool used;
};

struct SoundLoader {
    bool used;
};

struct SoundAudioPath {
    bool used;
    bool isDefault;
};

struct SoundSegment {
    bool used;
    bool isTrack;
    uint32_t repeats;
    char fileName[32];
};

// One play of a segment, as handed to the caller. The segment pointer becomes null when the
// segment is released first, so a state can outlive its segment.
struct SoundSegmentState {
    bool used;
    SoundSegment* segment;
    uint32_t play;  // which play of the performance this state belongs to
};

// Fixed pools: the program holds 8 effects, 14 tracks and one state each.
static const int SEGMENT_POOL = 32;
static const int STATE_POOL = 64;
static const int MISSING_FILES = 8;

static SoundPerformance s_performance;
static SoundLoader s_loader;
static SoundAudioPath s_paths[2];
static SoundSegment s_segments[SEGMENT_POOL];
static SoundSegmentState s_states[STATE_POOL];
static char s_missing[MISSING_FILES][32];
static uint32_t s_failMask = 0;
// Number of the latest successful play, counted across all segments. The first play gets 1, so a
// zero in s_stoppedUpTo silences nothing.
static uint32_t s_playCount = 0;
// Per segment, its latest play and the play up to which a stop silenced it.
static uint32_t s_lastPlay[SEGMENT_POOL];
static uint32_t s_stoppedUpTo[SEGMENT_POOL];
static const SoundSegment* s_playingTrack = nullptr;

// Returns everything to the start, including the live counts, the failure mask and the missing
// names. Objects still held become unused slots, so releasing them afterwards does nothing and the
// counts do not drop below zero.
void HeadlessResetSound() {
    memset(&g_headlessSound, 0, sizeof g_headlessSound);
    memset(&s_performance, 0, sizeof s_performance);
    memset(&s_loader, 0, sizeof s_loader);
    memset(s_paths, 0, sizeof s_paths);
    memset(s_segments, 0, sizeof s_segments);
    memset(s_states, 0, sizeof s_states);
    memset(s_missing, 0, sizeof s_missing);
    memset(s_lastPlay, 0, sizeof s_lastPlay);
    memset(s_stoppedUpTo, 0, sizeof s_stoppedUpTo);
    s_failMask = 0;
    s_playCount = 0;
    s_playingTrack = nullptr;
}

// Only the counts are cleared: Log wipes an entry when it takes it again. Live counts, volume and
// the playing track stay as they are.
void HeadlessClearSoundLog() {
    g_headlessSound.callCount = 0;
    g_headlessSound.droppedCalls = 0;
}

// Takes the first free slot, an empty name marking a free one. Names stay until
// HeadlessResetSound, and once all 8 slots are taken a further name is ignored.
void HeadlessSetSoundFileMissing(const char* fileName) {
    for (int i = 0; i < MISSING_FILES; ++i) {
        if (s_missing[i][0] == '\0') {
            snprintf(s_missing[i], sizeof s_missing[i], "%s", fileName);
            return;
        }
    }
}

// Replaces the whole mask instead of adding to it, so 0 lets every step succeed again.
void HeadlessFailSound(uint32_t mask) { s_failMask = mask; }

// A null fileName counts every call of the type. Failed calls count too, but those dropped from a
// full log do not.
int32_t HeadlessCountSoundCalls(int32_t type, const char* fileName) {
    int32_t count = 0;
    for (int32_t i = 0; i < g_headlessSound.callCount; ++i) {
        const HeadlessSoundCall& call = g_headlessSound.calls[i];
        if (call.type != type) continue;
        if (fileName && strcmp(call.fileName, fileName) != 0) continue;
        ++count;
    }
    return count;
}

// Searches from the newest entry back. The result points into the log itself, so it is overwritten
// once the log is cleared and filled again.
const HeadlessSoundCall* HeadlessLastSoundCall(int32_t type) {
    for (int32_t i = g_headlessSound.callCount - 1; i >= 0; --i) {
        if (g_headlessSound.calls[i].type == type) return &g_headlessSound.calls[i];
    }
    return nullptr;
}

static bool Failing(uint32_t step) { return (s_failMask & step) != 0; }

// Adds an entry that starts out as successful; callers then fill in the rest through the pointer.
// It is never null: when the log is full the caller gets a scratch entry, wiped each time, and
// only droppedCalls shows that the call happened.
static HeadlessSoundCall* Log(int32_t type, const SoundSegment* segment) {
    static HeadlessSoundCall s_overflow;
    if (g_headlessSound.callCount == HEADLESS_SOUND_LOG_CAPACITY) {
        ++g_headlessSound.droppedCalls;
        memset(&s_overflow, 0, sizeof s_overflow);
        return &s_overflow;
    }
    HeadlessSoundCall* call = &g_headlessSound.calls[g_headlessSound.callCount++];
    memset(call, 0, sizeof *call);
    call->type = type;
    call->ok = true;
    if (segment) snprintf(call->fileName, sizeof call->fileName, "%s", segment->fileName);
    return call;
}

// Silences the plays made so far and leaves later ones alone. If an effect was played as numbers 1
// and 2, a stop stores 2: both are silent, while a new play gets 3 and is heard. The pointer must
// come from s_segments, since its position there is the index.
static void Silence(const SoundSegment* segment) {
    s_stoppedUpTo[segment - s_segments] = s_playCount;
}

static void SilenceAll() {
    for (int i = 0; i < SEGMENT_POOL; ++i) s_stoppedUpTo[i] = s_playCount;
}

// Keeps the pointer and the name in the record in step, so changes to the playing track go through
// here. Null gives an empty name.
static void SetPlayingTrack(const SoundSegment* track) {
    s_playingTrack = track;
    snprintf(g_headlessSound.playingTrack, sizeof g_headlessSound.playingTrack, "%s",
             track ? track->fileName : "");
}

// There is one performance, so a second request fails until the first is released. The volume goes
// back to 0 for each new one.
int32_t SoundCreatePerformance(SoundPerformance** performance) {
    *performance = nullptr;
    if (Failing(HEADLESS_FAIL_PERFORMANCE) || s_performance.used) return SOUND_FAIL;
    s_performance.used = true;
    g_headlessSound.performanceOpen = true;
    g_headlessSound.masterVolume = 0;
    ++g_headlessSound.livePerformances;
    *performance = &s_performance;
    return SOUND_OK;
}

// Slot 0 is for the default path and slot 1 for a created one, so one of each can be live at a
// time. The callers have already set *path to null, which is what a failure leaves.
static int32_t TakePath(bool isDefault, SoundAudioPath** path) {
    SoundAudioPath* slot = &s_paths[isDefault ? 0 : 1];
    if (slot->used) return SOUND_FAIL;
    slot->used = true;
    slot->isDefault = isDefault;
    ++g_headlessSound.livePaths;
    *path = slot;
    return SOUND_OK;
}

int32_t SoundGetDefaultAudioPath(SoundPerformance* performance, SoundAudioPath** path) {
    *path = nullptr;
    if (!performance || Failing(HEADLESS_FAIL_DEFAULT_PATH)) return SOUND_FAIL;
    return TakePath(true, path);
}

int32_t SoundCreateAudioPath(SoundPerformance* performance, int32_t channels,
                             SoundAudioPath** path) {
    *path = nullptr;
    if (!performance || channels <= 0 || Failing(HEADLESS_FAIL_AUDIO_PATH)) return SOUND_FAIL;
    return TakePath(false, path);
}

int32_t SoundCreateLoader(SoundLoader** loader) {
    *loader = nullptr;
    if (Failing(HEADLESS_FAIL_LOADER) || s_loader.used) return SOUND_FAIL;
    s_loader.used = true;
    ++g_headlessSound.liveLoaders;
    *loader = &s_loader;
    return SOUND_OK;
}

int32_t SoundSetSearchDirectory(SoundLoader* loader, const char* directory) {
    if (!loader || !directory) return SOUND_FAIL;
    snprintf(g_headlessSound.searchDirectory, sizeof g_headlessSound.searchDirectory, "%s",
             directory);
    return SOUND_OK;
}

// The match is exact, including upper and lower case. Empty slots are skipped so that an empty
// fileName does not match them.
static bool Missing(const char* fileName) {
    for (int i = 0; i < MISSING_FILES; ++i) {
        if (s_missing[i][0] != '\0' && strcmp(s_missing[i], fileName) == 0) return true;
    }
    return false;
}

static int32_t Load(SoundLoader* loader, const char* fileName, bool isTrack,
                    SoundSegment** segment) {
    *segment = nullptr;
    SoundSegment* slot = nullptr;
    // The loop ends at the first free slot; slot stays null when all 32 are in use, and the load
    // then fails.
    for (int i = 0; i < SEGMENT_POOL && !slot; ++i) {
        if (!s_segments[i].used) slot = &s_segments[i];
    }
    // The order matters: Missing compares strings, so it must not be reached with a null fileName.
    bool ok = loader && fileName && slot && !Missing(fileName);
    // Failed loads are logged as well. There is no segment to take the name from yet, so it is
    // copied from the argument.
    HeadlessSoundCall* call = Log(HEADLESS_SOUND_LOAD, nullptr);
    snprintf(call->fileName, sizeof call->fileName, "%s", fileName ? fileName : "");
    call->ok = ok;
    if (!ok) return SOUND_FAIL;
    memset(slot, 0, sizeof *slot);
    slot->used = true;
    slot->isTrack = isTrack;
    snprintf(slot->fileName, sizeof slot->fileName, "%s", fileName);
    ++g_headlessSound.liveSegments;
    *segment = slot;
    return SOUND_OK;
}

int32_t SoundLoadEffect(SoundLoader* loader, const char* fileName, SoundSegment** segment) {
    return Load(loader, fileName, false, segment);
}

int32_t SoundLoadTrack(SoundLoader* loader, const char* fileName, SoundSegment** segment) {
    return Load(loader, fileName, true, segment);
}

int32_t SoundSetRepeats(SoundSegment* segment, uint32_t repeats) {
    HeadlessSoundCall* call = Log(HEADLESS_SOUND_REPEATS, segment);
    // The log holds a signed value, so 0xFFFFFFFF repeats show up as -1.
    call->value = (int32_t)repeats;
    if (!segment || Failing(HEADLESS_FAIL_REPEATS)) {
        call->ok = false;
        return SOUND_FAIL;
    }
    segment->repeats = repeats;
    return SOUND_OK;
}

int32_t SoundPlay(SoundPerformance* performance, SoundSegment* segment, uint32_t flags,
                  SoundAudioPath* path, SoundSegmentState** state) {
    if (state) *state = nullptr;
    HeadlessSoundCall* call = Log(HEADLESS_SOUND_PLAY, segment);
    call->flags = flags;
    // True only for a path made by SoundCreateAudioPath; the default path counts the same as
    // passing none.
    call->onAudioPath = path != nullptr && !path->isDefault;
    if (!performance || !segment || Failing(HEADLESS_FAIL_PLAY)) {
        call->ok = false;
        return SOUND_FAIL;
    }
    // The flag decides this, not isTrack: an effect played without SOUND_PLAY_SECONDARY also
    // becomes the playing track. The old track must be silenced before the new number is taken.
    // When a track with play 4 is started again, 4 is silenced and the new play 5 is heard; in the
    // other order 5 would be silenced too.
    if ((flags & SOUND_PLAY_SECONDARY) == 0) {
        // A primary segment takes the place of the track playing.
        if (s_playingTrack) Silence(s_playingTrack);
        SetPlayingTrack(segment);
    }
    uint32_t play = ++s_playCount;
    s_lastPlay[segment - s_segments] = play;
    // The state is optional. If no slot is free the play still succeeds and *state stays null.
    if (state) {
        for (int i = 0; i < STATE_POOL; ++i) {
            if (s_states[i].used) continue;
            s_states[i].used = true;
            s_states[i].segment = segment;
            s_states[i].play = play;
            ++g_headlessSound.liveStates;
            *state = &s_states[i];
            break;
        }
    }
    return SOUND_OK;
}

// Answers for one play, not for the segment as a whole, by comparing its number with the last
// stop.
bool SoundIsPlaying(SoundSegmentState* state) {
    if (!state || !state->used || !state->segment) return false;
    int index = (int)(state->segment - s_segments);
    if (state->play <= s_stoppedUpTo[index]) return false;
    // Effects have no length here: every play of one sounds until stopped.
    if (!state->segment->isTrack) return true;
    // A track is heard only while it holds the primary place, and only its latest play counts, so
    // a state from an earlier play of the same track reports false.
    return state->segment == s_playingTrack && state->play == s_lastPlay[index];
}

// A null segment stops everything. The call is logged before the performance is checked, so
// refused stops appear in the log too.
int32_t SoundStop(SoundPerformance* performance, SoundSegment* segment) {
    Log(HEADLESS_SOUND_STOP, segment);
    if (!performance) return SOUND_FAIL;
    if (!segment) {
        SilenceAll();
        SetPlayingTrack(nullptr);
        return SOUND_OK;
    }
    Silence(segment);
    if (segment == s_playingTrack) SetPlayingTrack(nullptr);
    return SOUND_OK;
}

int32_t SoundSetMasterVolume(SoundPerformance* performance, int32_t hundredthsOfDecibel) {
    HeadlessSoundCall* call = Log(HEADLESS_SOUND_VOLUME, nullptr);
    call->value = hundredthsOfDecibel;
    if (!performance) return SOUND_FAIL;
    g_headlessSound.masterVolume = hundredthsOfDecibel;
    return SOUND_OK;
}

// Silences all plays but frees nothing: the performance and the other objects stay live until they
// are released.
int32_t SoundCloseDown(SoundPerformance* performance) {
    Log(HEADLESS_SOUND_CLOSE, nullptr);
    if (!performance) return SOUND_FAIL;
    SilenceAll();
    SetPlayingTrack(nullptr);
    g_headlessSound.performanceOpen = false;
    return SOUND_OK;
}

// Gives back the slot only; the play it belonged to goes on.
void SoundReleaseSegmentState(SoundSegmentState* state) {
    if (!state || !state->used) return;
    state->used = false;
    --g_headlessSound.liveStates;
}

void SoundReleaseSegment(SoundSegment* segment) {
    if (!segment || !segment->used) return;
    // The stop mark stays with the slot. A segment loaded into it later is still heard, because
    // its plays get higher numbers.
    Silence(segment);
    if (segment == s_playingTrack) SetPlayingTrack(nullptr);
    // States of its plays no longer point anywhere.
    for (int i = 0; i < STATE_POOL; ++i) {
        if (s_states[i].segment == segment) s_states[i].segment = nullptr;
    }
    // The slot can be taken by the next load from here on, so the states must have let go of it
    // first.
    segment->used = false;
    --g_headlessSound.liveSegments;
}

void SoundReleaseAudioPath(SoundAudioPath* path) {
    if (!path || !path->used) return;
    path->used = false;
    --g_headlessSound.livePaths;
}

void SoundReleaseLoader(SoundLoader* loader) {
    if (!loader || !loader->used) return;
    loader->used = false;
    --g_headlessSound.liveLoaders;
}

// Also marks the performance closed, for callers that release it without SoundCloseDown.
void SoundReleasePerformance(SoundPerformance* performance) {
    if (!performance || !performance->used) return;
    performance->used = false;
    g_headlessSound.performanceOpen = false;
    --g_headlessSound.livePerformances;
}
