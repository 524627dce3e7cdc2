// Shared set-up of the stage tests: a clean stage of a chosen character, and
// the headless drawing objects for the play-field layer.
#pragma once

#include <string.h>

#include "common/game_state.h"
#include "front/render.h"
#include "shell/graphics.h"
#include "stage/stage.h"
#include "tests/test_support.h"

// The program at start, then a story game of character charId entered on
// stage `stage` through stage set-up, in the stage scene with no fade,
// window active: the character is still entering.
inline void EnterStageForTest(int32_t stage, int32_t charId) {
    ResetProgramForTest();
    memset(g_objects, 0, sizeof g_objects);
    memset(g_shots, 0, sizeof g_shots);
    memset(g_partners, 0, sizeof g_partners);
    memset(g_particles, 0, sizeof g_particles);
    memset(&g_player, 0, sizeof g_player);
    memset(&g_orb, 0, sizeof g_orb);
    memset(g_hiScores, 0, sizeof g_hiScores);
    g_keyLeft = g_keyRight = g_keyUp = g_keyDown = 0;
    g_btnConfirm = g_btnCancel = g_btnPause = 0;
    g_btnConfirmLatch = g_btnCancelLatch = g_btnPauseLatch = 0;
    g_stage = stage;
    g_charId = charId;
    g_storyMode = 1;
    g_lives = 4.0;
    g_retryCount = 0;
    g_score = 0;
    g_scoreShown = 0.0;
    g_pauseState = 0;
    g_windowActive = 1;
    g_sceneId = SCENE_STAGE;
    g_fadeState = FADE_NONE;
    g_fadeAlpha = 255.0;
    SeedRandom(1);
    InitStage();
}

// The device and sprite batcher of the headless backend; the sheet texture
// is not needed for the draw log.
inline void OpenHeadlessDrawing() {
    GfxPresentParams params;
    memset(&params, 0, sizeof params);
    params.windowed = 1;
    GfxCreateDevice(nullptr, GFX_DEVICE_HARDWARE, &params, &g_device);
    GfxCreateSprite(g_device, &g_sprite);
    g_sheet = nullptr;
}

// Draws the play-field layer alone into a fresh draw log.
inline void DrawPlayFieldOnly() {
    GfxClear(g_device, 0xFF0000FFu);
    GfxSpriteBegin(g_sprite, GFX_SPRITE_ALPHABLEND | GFX_SPRITE_DONOTSAVESTATE);
    DrawPlayField();
    GfxSpriteEnd(g_sprite);
}

// A representative stage-0 frame, for a picture of the play field: the
// character under control over the course, a few small enemies and a ringed
// one, shots in flight, the orb out and the banner shown.
inline void ArrangeStageZeroPicture() {
    EnterStageForTest(0, 0);
    g_scrollY = 1500.0;
    g_player.state = PLAYER_NORMAL;
    g_player.y = 380.0;
    const int32_t smallKinds[3] = {0, 2, 5};
    for (int i = 0; i < 3; ++i) {
        Actor* enemy = &g_objects[i];
        enemy->state = STATE_ACTIVE;
        enemy->kind = smallKinds[i];
        enemy->x = 100.0 + 120.0 * i;
        enemy->y = 80.0 + 30.0 * i;
        enemy->vx = (i - 1) * 40.0;
        enemy->w = enemy->h = 32.0;
        // The small enemies' column: 144 + 32 x kind, level frame on row 0.
        enemy->srcX = 144 + 32 * smallKinds[i];
        enemy->srcY = 0;
        enemy->scale = 1.0;
        enemy->alpha = 255.0;
    }
    Actor* ringed = &g_objects[3];
    ringed->state = STATE_ACTIVE;
    ringed->kind = 12;
    ringed->x = 300.0;
    ringed->y = 200.0;
    ringed->w = ringed->h = 32.0;
    ringed->srcX = 240;  // the sweep shooter's column on the ringed row
    ringed->srcY = 96;
    ringed->scale = 1.0;
    ringed->alpha = 255.0;
    ringed->spin = 0.6;
    for (int i = 0; i < 3; ++i) {
        Actor* shot = &g_shots[i];
        shot->state = SHOT_FLYING;
        shot->x = 228.0;
        shot->y = 340.0 - 60.0 * i;
        shot->srcX = 24 * g_charId;
    }
    g_orb.state = ORB_HOMING;
    g_orb.x = 270.0;
    g_orb.y = 330.0;
    g_orb.alpha = 255.0;
    g_bannerState = BANNER_SHOWN;
    g_bannerX = 282.0;
    g_bannerAlpha = 255.0;
}

struct StageStart {
    double x, y;
    int32_t dir;
};

// The view origin and course direction of each stage.
const StageStart STAGE_STARTS[STAGE_COUNT] = {
    {1888, 1888, SCROLL_UP}, {0, 1888, SCROLL_RIGHT}, {1728, 1888, SCROLL_UP},
    {0, 1728, SCROLL_RIGHT}, {1568, 1568, SCROLL_UP}, {1408, 1568, SCROLL_UP},
};

// A stage attempt with the character already in play, for driving the
// stage steps one by one; only what those steps read is set.
inline void StartStageForTest(int32_t stage, int32_t charId) {
    g_stage = stage;
    g_charId = charId;
    g_dt = 0.02;
    g_stagePhase = 0;
    g_scrollBoost = 0.0;
    g_scrollX = STAGE_STARTS[stage].x;
    g_scrollY = STAGE_STARTS[stage].y;
    g_scrollDir = STAGE_STARTS[stage].dir;
    g_talkActive = 0;
    g_talkLine = 0;
    g_bossMaxHp = 0;
    g_bossPhase = BOSS_PHASE_NONE;
    g_bossIndex = BOSS_NONE;
    g_playerHittable = 1;
    g_nextSceneId = SCENE_STAGE;
    g_fadeState = FADE_NONE;
    g_partnerTalkPending[0] = 1;
    g_partnerTalkPending[1] = 1;
    memset(g_objects, 0, sizeof g_objects);
    memset(g_particles, 0, sizeof g_particles);
    memset(g_partners, 0, sizeof g_partners);
    for (int i = 0; i < PARTNER_RECORD_COUNT; ++i) g_partners[i].alpha = 255.0;
    memset(&g_player, 0, sizeof g_player);
    g_player.state = PLAYER_NORMAL;
    g_player.hp = 8.0;
    g_player.alpha = 255.0;
    g_player.scale = 1.0;
    g_player.srcY = 40 * charId;
    if (g_scrollDir == SCROLL_UP) {
        g_player.x = 224, g_player.y = 360, g_player.w = 32, g_player.h = 40;
    } else {
        g_player.x = 120, g_player.y = 224, g_player.w = 40, g_player.h = 32;
        g_player.srcX = SPRITE_FACING_RIGHT_X;
    }
    for (int i = 0; i < SPAWN_FLAG_COUNT; ++i) g_spawnFlags[i] = 1;
}

// Record indices in use, for finding what a step spawned.
inline int CountObjectsInUse() {
    int n = 0;
    for (const Actor& a : g_objects) n += a.state != STATE_FREE;
    return n;
}
