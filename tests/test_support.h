// Helpers shared by the game's tests: a clean program state, and running the
// real entry routine on the headless backend with a frame script.
#pragma once

#include "tests/common/allocation_count.h"

#include <stdint.h>

#include "platform/headless/headless_gfx.h"
#include "platform/headless/headless_window.h"

// Puts the headless backend and the shell's own state back to program start.
void ResetProgramForTest();

// Runs the entry routine from the current folder (where game/ lies) with the
// script called at the start of every frame; the script must end the run
// (close the window) or it is ended after maxFrames.
int RunProgram(HeadlessFrameScript script, uint32_t maxFrames = 20000);

