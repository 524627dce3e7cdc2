// Sound effects from WAV files and music tracks from standard MIDI files.
// Effects sound over each other and over the music; one track plays at a
// time. Result codes: 0 or more success, negative failure.
#pragma once

#include <stdint.h>

struct PlatformWindow;
struct SoundPerformance;
struct SoundLoader;
struct SoundAudioPath;
struct SoundSegment;
struct SoundSegmentState;

const int32_t SOUND_OK = 0;
const int32_t SOUND_FAIL = (int32_t)0x80004005;

// Play flags.
const uint32_t SOUND_PLAY_SECONDARY = 0x80;  // mixed over the primary track
const uint32_t SOUND_REPEAT_INFINITE = 0xFFFFFFFFu;

int32_t SoundCreatePerformance(SoundPerformance** performance);
int32_t SoundInitAudio(SoundPerformance* performance, PlatformWindow* window, int32_t channels);
int32_t SoundGetDefaultAudioPath(SoundPerformance* performance, SoundAudioPath** path);
int32_t SoundCreateAudioPath(SoundPerformance* performance, int32_t channels, SoundAudioPath** path);
int32_t SoundCreateLoader(SoundLoader** loader);
int32_t SoundSetSearchDirectory(SoundLoader* loader, const char* directory);
int32_t SoundLoadSegment(SoundLoader* loader, const char* fileName, SoundSegment** segment);
int32_t SoundSegmentSetLoopPoints(SoundSegment* segment, uint32_t start, uint32_t end);
int32_t SoundSegmentSetRepeats(SoundSegment* segment, uint32_t repeats);
int32_t SoundSegmentDownload(SoundSegment* segment, SoundPerformance* performance);
int32_t SoundSegmentUnload(SoundSegment* segment, SoundPerformance* performance);
int32_t SoundPlaySegment(SoundPerformance* performance, SoundSegment* segment, uint32_t flags,
                         SoundAudioPath* path, SoundSegmentState** state);
// Stops one segment, or everything when segment is null.
int32_t SoundStop(SoundPerformance* performance, SoundSegment* segment);
// Master volume in hundredths of a decibel, 0 full.
int32_t SoundSetMasterVolume(SoundPerformance* performance, int32_t hundredthsOfDecibel);
int32_t SoundCloseDown(SoundPerformance* performance);
void SoundReleaseSegmentState(SoundSegmentState* state);
void SoundReleaseSegment(SoundSegment* segment);
void SoundReleaseAudioPath(SoundAudioPath* path);
void SoundReleaseLoader(SoundLoader* loader);
void SoundReleasePerformance(SoundPerformance* performance);
