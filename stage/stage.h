// Stage play: set-up, the per-frame update of the stage scene and its steps,
// and the state the steps share.
#pragma once

#include <stdint.h>

#include "common/game_types.h"

const int SPAWN_FLAG_COUNT = 200;
// The spawn scripts use the once-flags below this index; the flags from it on
// are the spawner's own marks for the attempt (stage set-up resets them with
// the rest).
const int SCRIPT_FLAG_LIMIT = 192;
const int PENDING_SPAWNS_FLAG = SPAWN_FLAG_COUNT - 1;
const int TRAIL_LENGTH = 9;

// Boss phases.
const int32_t BOSS_PHASE_NONE = 0;
const int32_t BOSS_PHASE_SPAWNED = 1;
const int32_t BOSS_PHASE_ARRIVED = 2;
const int32_t BOSS_PHASE_RINGS = 3;

// Progress along a course (g_stagePhase), by stage.
const int32_t STAGE2_CLIMB_1 = 0;
const int32_t STAGE2_LEFT_1 = 1;
const int32_t STAGE2_RIGHT_1 = 2;
const int32_t STAGE2_CLIMB_2_FROM_LEFT = 3;
const int32_t STAGE2_CLIMB_2_FROM_RIGHT = 4;
const int32_t STAGE2_RIGHT_2 = 5;
const int32_t STAGE2_LEFT_2 = 6;
const int32_t STAGE2_CLIMB_3 = 7;
const int32_t STAGE3_START = 0;
const int32_t STAGE3_ENTERED = 1;
const int32_t STAGE3_BOSS_CALL = 2;
const int32_t STAGE3_LAP_FIRST = 3;
const int32_t STAGE3_LAST_RUN = 10;
const int32_t STAGE4_TALKED = 1;
const int32_t STAGE5_TALKED = 1;

// Conversations opened by the partners' arrival.
const int32_t PARTNER1_TALK_ENTRY = 303;
const int32_t PARTNER2_TALK_ENTRY = 306;

// Sheet columns of a character's sprites (the row is 40 x character id).
const int32_t SPRITE_UPRIGHT_X = 0;
const int32_t SPRITE_FACING_RIGHT_X = 64;
const int32_t SPRITE_FACING_LEFT_X = 104;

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
// The pause menu's states; every pause starts on resume.
const int32_t PAUSE_RESUME = 0;
const int32_t PAUSE_QUIT = 1;
const int32_t PAUSE_QUIT_YES = 2;
const int32_t PAUSE_QUIT_NO = 3;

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
// A boss, or a piece a stage cannot end without, that found the pool full
// waits here and is placed as soon as a record is free. Retried by every
// spawn and at the start of each scroll step; safe to call at any time.
void RetryPendingSpawns();
int32_t PendingSpawnCount();

// Turns a character-sized box about its centre: upright 32 x 40 to sideways
// 40 x 32 with the given sheet column, or back to upright. The sheet row is
// kept.
void TurnActorSideways(Actor* a, int32_t srcX);
void TurnActorUpright(Actor* a);
// Stage 3's final climb begins once its boss is beaten: the boss record marked
// beaten, the course turned upward, the character and both partner records
// upright, and the view at the climb's foot.
void StartFinalClimb();
// What a shot's destroying hit does to record `index` beyond taking its
// points (already added): the kind's kill effect.
void ApplyKillEffect(int32_t index);
// What a hit that leaves record `index` standing does: the kind's answer
// to being struck (rings, shed blocks, a boss's next phase).
void ApplyHitEffect(int32_t index);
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
