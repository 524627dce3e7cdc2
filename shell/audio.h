// Sound effects and music.
#pragma once

#include <stdint.h>

extern int32_t g_masterVolume;
extern double g_musicVolume;

int32_t InitSound();
void PlaySoundEffect(int32_t id);
void PlayMusic(int32_t id);
void StopAllMusic();
void StopEverything();
void SetMasterVolume(int32_t hundredthsOfDecibel);
// Stops everything and releases the tracks, effects and sound objects.
void ReleaseSoundObjects();
