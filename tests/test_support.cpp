/*
 * Resets the shell's globals and the headless backend, runs WinMain under a frame limit, and forks
 * children tied to their parent's life. RunProgram passes the script and limit through file
 * statics, since the frame callback receives only the frame number.
 */
#include "tests/test_support.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "common/game_state.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_sound.h"
#include "shell/frame_update.h"
#include "shell/main_loop.h"

static HeadlessFrameScript s_script = nullptr;
static uint32_t s_maxFrames = 0;

void ResetProgramForTest() {
    HeadlessResetWindow();
    HeadlessResetGfx();
    HeadlessResetInput();
    HeadlessResetSound();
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

// The script runs before the limit check, so with maxFrames 3 it still sees frame 3; that call and
// any later one post a close. A null script leaves just the limit.
static void GuardedScript(uint32_t frame) {
    if (s_script) s_script(frame);
    if (frame >= s_maxFrames) HeadlessPostToWindow(MSG_CLOSE, 0);
}

int RunProgram(HeadlessFrameScript script, uint32_t maxFrames) {
    s_script = script;
    s_maxFrames = maxFrames;
    HeadlessSetFrameScript(GuardedScript);
    return WinMain(nullptr, nullptr, "", 1);
}

// The id is taken before the fork so the child can compare it with getppid(). A failed fork
// returns its -1 through the parent's branch.
pid_t ForkTestChild(unsigned maxSeconds) {
    pid_t parent = getpid();
    pid_t child = fork();
    if (child != 0) return child;
    // A parent that ended before the death signal was asked for shows as a
    // new parent: the signal will never come, so the child goes now.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(125);
    // An ignored SIGALRM is inherited across fork and would swallow the alarm; the default action
    // ends the process. A maxSeconds of 0 sets no alarm.
    signal(SIGALRM, SIG_DFL);
    alarm(maxSeconds);
    return 0;
}
