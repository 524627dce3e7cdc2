// Reassigning the keyboard actions and the pad buttons from the title menu,
// one slot per press, run from inside the input reading.
#pragma once

#include <stdint.h>

#include "platform/input.h"

// 1 while the keys (or buttons) that made the last counted press are still
// down: the next press counts only after they are all released.
extern uint8_t g_configWait;

// Only buttons 0 to 9 can be assigned.
const int PAD_CONFIG_BUTTON_COUNT = 10;

// After the pad was read successfully.
void StepPadConfig(const uint8_t buttons[INPUT_PAD_BUTTON_COUNT]);
// In a frame without a pad or whose pad read failed in front: a pad configuration
// could not go on, and would hold the title menu until the program closed.
// It ends unsaved, like one left unfinished; the buttons it already took stay
// in use for the run.
void DropPadConfig();
// After the keyboard replaced the flags: at least one accepted key is down.
void StepKeyConfig(const uint8_t keys[INPUT_KEY_COUNT]);
// After a keyboard read in which no accepted key is down.
void ReleaseKeyConfigWait();
