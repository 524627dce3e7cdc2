// The kind codes and boss phases the conversations act on.
#pragma once

#include <stdint.h>

const int32_t KIND_STAGE0_BOSS = 60;
const int32_t KIND_STAGE0_OVERLAY = 61;
const int32_t KIND_STAGE1_BOSS = 65;
const int32_t KIND_STAGE3_BOSS = 73;
const int32_t KIND_STAGE5_BOSS = 82;
const int32_t KIND_STAGE4_BOSS = 88;
const int32_t KIND_BULLET_DIR0 = 100;
const int32_t KIND_BULLET_AIMED_LARGE = 117;

const int32_t BOSS_PHASE_NONE = 0;
const int32_t BOSS_PHASE_SPAWNED = 1;
const int32_t BOSS_PHASE_ARRIVED = 2;
