// The program's start state for the SDL test binary, which has no headless
// backend to reset: only the shell's own timing and scene values.
#include "common/game_state.h"
#include "shell/frame_update.h"
#include "shell/main_loop.h"
#include "tests/test_support.h"

void ResetProgramForTest() {
    g_lastTick = 0;
    g_sleepMs = 30;
    g_nowTick = 0;
    g_frameCount = 0;
    g_fpsClock = 0.0;
    g_fps = 0;
    g_windowActive = 0;
    g_windowMode = 0;
    g_windowModeAtStart = 0;
    g_sceneId = SCENE_TITLE;
    g_nextSceneId = 0;
    g_fadeState = FADE_NONE;
    g_fadeAlpha = 0.0;
    g_dt = 0.0;
    g_blinkTimer = 0.0;
}
