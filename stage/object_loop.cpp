// The pass over the object pool in each play frame: culling far outside the
// field, the dying animations, the stage-3 drift and clean-up, then each
// record's kind behaviour and its contact test against the character.
#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "stage/stage_rules.h"

// Destroyed records either tumble away until culled or fade out in place.
static bool DiesFading(int32_t kind) {
    return (kind >= 20 && kind <= 29) || (kind >= 40 && kind <= 48) ||
           kind == KIND_STAGE4_MINION || kind >= 95;
}

static void FreeObject(int32_t index) {
    g_objects[index].state = STATE_FREE;
    if (index == g_bossIndex) g_bossIndex = BOSS_NONE;
}

// Bounds far enough out that nothing still coming in is lost; horizontally by
// the unscaled width, vertically by the scaled height.
static bool IsFarOutside(const Actor* a) {
    double scaledH = a->h * a->scale;
    return a->x + a->w <= -300.0 || a->x >= 940.0 || a->y + scaledH < -600.0 ||
           a->y >= 780.0 + scaledH;
}

static void AnimateDying(int32_t index) {
    Actor* a = &g_objects[index];
    if (DiesFading(a->kind)) {
        a->alpha -= 255.0 * g_dt;
        if (a->alpha <= 15.0) FreeObject(index);
        return;
    }
    MoveByVelocity(a);
    a->angle += 20.0 * g_dt;
    WrapTurn(&a->angle);
}

// The corridor of stage 3 runs past faster than the view by the boost, and
// during the final climb the objects sink with it; once the boss is beaten
// everything falls out of the field harmlessly.
static void ApplyStage3Motion(Actor* a) {
    if (a->kind != KIND_STAGE3_BOSS) {
        a->x -= g_scrollBoost * g_dt;
        if (g_scrollDir == SCROLL_UP && g_scrollY < 1400.0) a->y += 240.0 * g_dt;
    }
    if (BossRecord()->state == STATE_DEFEATED) a->state = STATE_DEFEATED;
    if (a->state == STATE_DEFEATED) {
        a->y += 240.0 * g_dt;
        a->damage = 0.0;
    }
}

void UpdateObjects() {
    for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
        Actor* a = &g_objects[i];
        if (a->state == STATE_FREE) continue;
        if (IsFarOutside(a)) {
            FreeObject(i);
            continue;
        }
        if (a->state == STATE_DYING) {
            AnimateDying(i);
            continue;
        }
        if (g_stage == 3) ApplyStage3Motion(a);
        UpdateKind(i);
        TestPlayerContact(i);
    }
}
