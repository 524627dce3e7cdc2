// A stage attempt's starting state for tests of the stage steps: the parts of
// stage set-up those steps read, so they can be driven one by one.
#pragma once

#include <string.h>

#include "common/game_state.h"
#include "stage/stage.h"

struct StageStart {
    double x, y;
    int32_t dir;
};

// The view origin and course direction of each stage.
const StageStart STAGE_STARTS[STAGE_COUNT] = {
    {1888, 1888, SCROLL_UP}, {0, 1888, SCROLL_RIGHT}, {1728, 1888, SCROLL_UP},
    {0, 1728, SCROLL_RIGHT}, {1568, 1568, SCROLL_UP}, {1408, 1568, SCROLL_UP},
};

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
