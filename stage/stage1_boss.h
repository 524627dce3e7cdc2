// The stage-1 boss, its ball and its double: the phases each record goes
// through, for the code that reads or writes them from outside the family
// (the orb holds a ball still by its state).
#pragma once

#include <stdint.h>

#include "common/game_types.h"

// The boss (kind 65).
const int32_t STAGE1_BOSS_RISING = 1;
const int32_t STAGE1_BOSS_ARRIVED = 2;   // in place, waiting for the conversation to end
const int32_t STAGE1_BOSS_SHIELDED = 3;  // firing while its ball grows
const int32_t STAGE1_BOSS_OPEN = 4;      // waiting at the middle for the ball to pass
const int32_t STAGE1_BOSS_TO_MARGIN = 5;
const int32_t STAGE1_BOSS_AT_MARGIN = 6;
const int32_t STAGE1_BOSS_RETURNING = 7;

// The ball (kind 66). The held states are the orb's: a ball it touches
// stands still for that frame and turns back by itself.
const int32_t STAGE1_BALL_GROWING = 1;
const int32_t STAGE1_BALL_IN_PLAY = 2;
const int32_t STAGE1_BALL_HELD = 3;
const int32_t STAGE1_BALL_MISSED = 4;  // past the line: it only bounces away
const int32_t STAGE1_BALL_HELD_MISSED = 5;

// The double (kind 67).
const int32_t STAGE1_DOUBLE_TO_MARGIN = 1;
const int32_t STAGE1_DOUBLE_AT_MARGIN = 2;
const int32_t STAGE1_DOUBLE_RETURNING = 3;
const int32_t STAGE1_DOUBLE_FADING = 4;
