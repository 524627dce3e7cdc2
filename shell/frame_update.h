// The per-frame update: time step, blink timer, fades and scene switching,
// the scene update and frame pacing.
#pragma once

#include <stdint.h>

extern uint32_t g_nowTick;
extern int32_t g_frameCount;
extern double g_fpsClock;
extern int32_t g_fps;

void InitSceneState();
void UpdateFrame();
