/*
 * Gives the stage's shared variables their storage; InitStage resets most of them, but the trail,
 * partner-talk, result-timer and pause variables pass through it with whatever they held before.
 */
#include "stage/stage.h"

int32_t g_stagePhase = 0;
double g_scrollBoost = 0.0;
int32_t g_bossPhase = 0;
int32_t g_bossMaxHp = 0;
double g_bossBarAlpha = 0.0;
int32_t g_spawnFlags[SPAWN_FLAG_COUNT];

double g_energyShown = 0.0;
uint8_t g_playerHittable = 1;
int32_t g_partnerFireCount[2] = {1, 3};
double g_trailX[TRAIL_LENGTH];
double g_trailY[TRAIL_LENGTH];
double g_trailTimer = 0.0;
uint8_t g_partnerTalkPending[2] = {1, 1};

double g_bannerState = 0.0;
double g_bannerTimer = 0.0;
double g_bannerX = 0.0;
double g_bannerAlpha = 0.0;

int32_t g_clearBonus = 0;
int32_t g_allClearBonus = 0;
double g_resultTimer = 0.0;
int32_t g_pauseState = 0;
