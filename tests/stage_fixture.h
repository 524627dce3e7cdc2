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
// stage `stage`, in the stage scene with no fade, window active.
inline void StartStageForTest(int32_t stage, int32_t charId) {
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
    StartStageForTest(0, 0);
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
        enemy->srcX = 32 * i;
        enemy->srcY = 416;
        enemy->scale = 1.0;
        enemy->alpha = 255.0;
    }
    Actor* ringed = &g_objects[3];
    ringed->state = STATE_ACTIVE;
    ringed->kind = 12;
    ringed->x = 300.0;
    ringed->y = 200.0;
    ringed->w = ringed->h = 32.0;
    ringed->srcX = 112;
    ringed->srcY = 160;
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
