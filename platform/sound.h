// Sound effects from WAV files and music tracks from standard MIDI files.
// Effects sound over each other and over the music, the same effect over
// itself too; one track plays at a time and, once its repeats are set to
// SOUND_REPEAT_INFINITE, loops whole until it is stopped.
// Result codes: 0 or more success, negative failure.
#pragma once

#include <stdint.h>

struct SoundPerformance;
struct SoundLoader;
struct SoundAudioPath;
struct SoundSegment;
struct SoundSegmentState;

const int32_t SOUND_OK = 0;
const int32_t SOUND_FAIL = (int32_t)0x80004005;

// Play flags: a secondary segment is mixed over whatever plays; a primary
// one (no flag) is a music track and replaces the track playing.
const uint32_t SOUND_PLAY_PRIMARY = 0x0;
const uint32_t SOUND_PLAY_SECONDARY = 0x80;
const uint32_t SOUND_REPEAT_INFINITE = 0xFFFFFFFFu;

// Opens the audio output; every play, stop and volume change goes through
// the performance.
int32_t SoundCreatePerformance(SoundPerformance** performance);
int32_t SoundGetDefaultAudioPath(SoundPerformance* performance, SoundAudioPath** path);
int32_t SoundCreateAudioPath(SoundPerformance* performance, int32_t channels,
                             SoundAudioPath** path);
int32_t SoundCreateLoader(SoundLoader** loader);
// File names given to the loader are taken relative to this directory.
int32_t SoundSetSearchDirectory(SoundLoader* loader, const char* directory);
int32_t SoundLoadEffect(SoundLoader* loader, const char* fileName, SoundSegment** segment);
int32_t SoundLoadTrack(SoundLoader* loader, const char* fileName, SoundSegment** segment);
// How often a segment plays again after its first time through.
int32_t SoundSetRepeats(SoundSegment* segment, uint32_t repeats);
// Plays from the start. The state of this play comes back in *state (when
// state is not null), owned by the caller, who releases it.
int32_t SoundPlay(SoundPerformance* performance, SoundSegment* segment, uint32_t flags,
                  SoundAudioPath* path, SoundSegmentState** state);
// True while the play that gave this state still sounds.
bool SoundIsPlaying(SoundSegmentState* state);
// Stops one segment at once, or everything when segment is null.
int32_t SoundStop(SoundPerformance* performance, SoundSegment* segment);
// Master volume in hundredths of a decibel, 0 full, for effects and music alike.
int32_t SoundSetMasterVolume(SoundPerformance* performance, int32_t hundredthsOfDecibel);
// Stops everything and closes the audio output.
int32_t SoundCloseDown(SoundPerformance* performance);
void SoundReleaseSegmentState(SoundSegmentState* state);
void SoundReleaseSegment(SoundSegment* segment);
void SoundReleaseAudioPath(SoundAudioPath* path);
void SoundReleaseLoader(SoundLoader* loader);
void SoundReleasePerformance(SoundPerformance* performance);
