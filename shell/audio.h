// Sound effects and music.
#pragma once

#include <stdint.h>

#include "common/game_types.h"
#include "platform/sound.h"

extern SoundPerformance* g_performance;
extern SoundLoader* g_loader;
extern SoundAudioPath* g_audioPath;  // every effect and track plays on it
extern SoundAudioPath* g_defaultAudioPath;
// One loaded file per slot; null when the file could not be loaded.
extern SoundSegment* g_soundSegment[SOUND_EFFECT_COUNT];
extern SoundSegment* g_musicSegment[MUSIC_TRACK_COUNT];
// The state of each slot's most recent play; null until it is first played.
extern SoundSegmentState* g_soundState[SOUND_EFFECT_COUNT];
extern SoundSegmentState* g_musicState[MUSIC_TRACK_COUNT];
// Hundredths of a decibel, 0 full.
extern int32_t g_masterVolume;
extern double g_musicVolume;  // what the result scene fades down

extern const char* const SOUND_EFFECT_FILES[SOUND_EFFECT_COUNT];
extern const char* const MUSIC_TRACK_FILES[MUSIC_TRACK_COUNT];

// 0 on success, negative when the sound system cannot start.
int32_t InitSound();
// Once, over whatever plays.
void PlaySoundEffect(int32_t id);
// Stops every track, restores full volume and starts this one from its
// beginning, looping forever.
void PlayMusic(int32_t id);
void StopAllMusic();
// Effects too.
void StopEverything();
void SetMasterVolume(int32_t hundredthsOfDecibel);
// Stops everything and releases the tracks, effects and sound objects.
void ReleaseSoundObjects();
