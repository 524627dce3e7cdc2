// The endings of characters 0, 1 and 2: a scripted walk over a panning
// background while a conversation plays by itself.
#pragma once

#include <stdint.h>

// Steps of an ending; the last one is the wait before returning to the title.
const int32_t ENDING_WALK_IN = 1;
const int32_t ENDING_PAN = 2;
const int32_t ENDING_WALK_ON = 3;
const int32_t ENDING_ARRIVAL = 4;

// Seconds spent in the final wait.
extern double g_endingTimer;
