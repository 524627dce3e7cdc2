// A stage attempt for tests of the character's weapons: the shot records,
// the orb and the partners' counters as stage set-up leaves them, no button
// held, and the headless sound layer running so effects can be counted.
#pragma once

#include <gtest/gtest.h>
#include <string.h>

#include "common/game_state.h"
#include "platform/headless/headless_sound.h"
#include "shell/audio.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"
#include "tests/test_support.h"

inline void StartPlayForTest(int32_t stage, int32_t charId) {
    StartStageForTest(stage, charId);
    g_score = 0;
    g_fadeAlpha = 255.0;
    g_fadeState = FADE_NONE;
    g_resultTimer = 0.0;
    g_keyLeft = g_keyRight = g_keyUp = g_keyDown = 0;
    g_btnConfirm = g_btnCancel = g_btnPause = 0;
    g_btnConfirmLatch = g_btnCancelLatch = g_btnPauseLatch = 0;
    g_player.damage = charId == 0 ? 1.3334 : 1.0001;
    g_player.vx = g_player.vy = charId == 1 ? 220.0 : 155.0;
    memset(g_shots, 0, sizeof g_shots);
    for (Actor& shot : g_shots) {
        shot.w = shot.h = 24.0;
        shot.srcY = 240;
    }
    memset(&g_orb, 0, sizeof g_orb);
    g_orb.state = ORB_NONE;
    g_orb.w = g_orb.h = 24.0;
    g_orb.srcX = 24 * charId;
    g_orb.srcY = 264;
    g_orb.angle = 3.14;
    g_partnerFireCount[0] = 1;
    g_partnerFireCount[1] = 3;
    memset(g_trailX, 0, sizeof g_trailX);
    memset(g_trailY, 0, sizeof g_trailY);
    g_trailTimer = 0.0;
}

// Sound effects played since the log was last cleared.
inline int32_t EffectPlays(int32_t id) {
    return HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, SOUND_EFFECT_FILES[id]);
}

// An object record placed by hand, in use, natural size, opaque.
inline Actor* PlaceObject(int index, int32_t kind, double x, double y, double w, double h,
                          double hp = 1.0) {
    Actor* a = &g_objects[index];
    memset(a, 0, sizeof *a);
    a->state = STATE_ACTIVE;
    a->kind = kind;
    a->x = x, a->y = y, a->w = w, a->h = h;
    a->scale = 1.0;
    a->alpha = 255.0;
    a->hp = hp;
    return a;
}

inline int CountShotsInUse() {
    int n = 0;
    for (const Actor& s : g_shots) n += s.state != STATE_FREE;
    return n;
}

// Opens the headless sound layer for the fixture's test, and closes it after.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramForTest();
        InitSound();
        HeadlessClearSoundLog();
        StartPlayForTest(0, 0);
    }
    void TearDown() override {
        ReleaseSoundObjects();
        HeadlessResetSound();
    }
};
