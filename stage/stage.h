// Stage play: set-up, the per-frame update of the stage scene and its steps,
// and the state the steps share.
#pragma once

#include <stdint.h>

#include "common/game_types.h"

const int SPAWN_FLAG_COUNT = 200;
const int TRAIL_LENGTH = 9;

// No boss fight under way.
const int32_t BOSS_PHASE_NONE = 0;

// Stage progress.
extern int32_t g_stagePhase;
extern double g_scrollBoost;
extern int32_t g_bossPhase;
extern int32_t g_bossMaxHp;
extern double g_bossBarAlpha;
extern int32_t g_spawnFlags[SPAWN_FLAG_COUNT];

// The character's side.
extern double g_energyShown;
extern uint8_t g_playerHittable;
extern int32_t g_partnerFireCount[2];
extern double g_trailX[TRAIL_LENGTH];
extern double g_trailY[TRAIL_LENGTH];
extern double g_trailTimer;
extern uint8_t g_partnerTalkPending[2];

// The stage banner. Its state is a double holding exactly one of these
// values, compared for equality.
const double BANNER_OFF = 0.0;
const double BANNER_WIPE_IN = 1.0;
const double BANNER_SHOWN = 2.0;
const double BANNER_FADE_OUT = 3.0;
extern double g_bannerState;
extern double g_bannerTimer;
extern double g_bannerX;
extern double g_bannerAlpha;

// Bonuses and the timers of the scenes that follow a stage.
extern int32_t g_clearBonus;
extern int32_t g_allClearBonus;
extern double g_resultTimer;
extern int32_t g_pauseState;
// The pause menu's first entry, where every pause starts.
const int32_t PAUSE_RESUME = 0;

void InitStage();
void UpdateStageScene();
// The particles' part of the set-up.
void ResetParticles();

// The steps of a stage frame, in the order they run.
void RollUpScore();
void UpdateDialogueFlow();
void UpdateStageScroll();
void MovePlayer();
void FireShots();
void LaunchOrb();
void UpdatePlayerEntryOrDying();
void UpdateEnergyGauge();
void UpdateTrailAndPartners();
void UpdateObjects();
void UpdateShots();
void UpdateOrb();
void UpdateParticles();
void UpdateStageBanner();
void CheckPauseEntry();

// Spawning: the only way an object enters the pool.
void SpawnObject(int32_t kind, int32_t param, int32_t dir);
void RunStageSpawnScript();
// The contact test of one object record against the character.
void TestPlayerContact(int32_t index);

// What a hit leaves on the character, for the contact test. The dying
// animation's length rests on the alpha it starts from (128 down to 10 at
// 40 a second), and the invincibility is counted down by MovePlayer.
const double PLAYER_INVINCIBLE_SECONDS = 2.0;
const double PLAYER_HIT_ALPHA = 128.0;
// A hit with energy left: invincible, half seen, for two seconds.
void StartPlayerInvincible();
// A hit with no energy left: she spins, falls and fades from here on.
void StartPlayerDying();
