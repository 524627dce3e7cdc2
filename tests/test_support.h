// Helpers shared by the game's tests: a clean program state, running the
// real entry routine on the headless backend with a frame script, and child
// processes that cannot outlive their test.
#pragma once

#include "tests/common/allocation_count.h"

#include <stdint.h>
#include <sys/types.h>

#include "platform/headless/headless_gfx.h"
#include "platform/headless/headless_window.h"

// Puts the headless backend and the shell's own state back to program start.
void ResetProgramForTest();

// Runs the entry routine from the current folder (where game/ lies) with the
// script called at the start of every frame; the script must end the run
// (close the window) or it is ended after maxFrames.
int RunProgram(HeadlessFrameScript script, uint32_t maxFrames = 20000);

// fork() for a test: the child is killed (SIGKILL) as soon as the test
// process ends, however it ends (a crash, a kill, a failed assertion that
// skips the test's own kill and wait), and ends by itself (SIGALRM) after
// maxSeconds. A child left running would go on writing into the scratch
// folder and hold CTest's output pipe, so that the run never ends.
pid_t ForkTestChild(unsigned maxSeconds = 10);
