// Helpers of the stage-4 boss tests: what a shot hit does to the mid-boss,
// its minions and the boss (the shot loop's own rules for these kinds, so
// the tests can hurt them without flying shots), and the boss bar's fill as
// the status panel draws it.
#pragma once

#include <gtest/gtest.h>

#include "common/game_state.h"
#include "front/render.h"
#include "platform/headless/headless_gfx.h"
#include "shell/graphics.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/families_fixture.h"

// The first conversation entry opened for characters 0, 1 and 2.
inline int32_t EntryFor(int32_t forChar0, int32_t forChar1, int32_t forChar2) {
    return g_charId == 0 ? forChar0 : g_charId == 1 ? forChar1 : forChar2;
}

// One hit of `damage` on object record `index`, as a shot that meets it
// applies it.
inline void HitAsAShotWould(int32_t index, double damage) {
    Actor* a = &g_objects[index];
    if (a->state == STATE_FREE || a->hp == 0.0) return;
    a->hp -= damage;
    if (a->hp <= 0.0) {
        g_score += a->scoreValue;
        ApplyKillEffect(index);
    } else {
        ApplyHitEffect(index);
    }
}

// Draws the status panel alone and returns the width of the boss bar's
// fill, or -1 when none is drawn. Needs OpenHeadlessDrawing().
inline int32_t DrawnBossFillWidth() {
    GfxClear(g_device, 0xFF0000FFu);
    GfxSpriteBegin(g_sprite, GFX_SPRITE_ALPHABLEND | GFX_SPRITE_DONOTSAVESTATE);
    DrawStatusPanel();
    GfxSpriteEnd(g_sprite);
    for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
        const HeadlessDraw& d = g_headlessGfx.draws[i];
        if (d.type != HEADLESS_DRAW_SPRITE || d.source.left != 656 || d.source.top != 184) continue;
        EXPECT_EQ(d.x, 496.0f);
        EXPECT_EQ(d.y, 280.0f);
        return d.source.right - d.source.left;
    }
    return -1;
}

// The width the bar shows for the registered boss's hit points.
inline int32_t ExpectedBossFillWidth() {
    double hp = BossRecord()->hp;
    if (hp <= 0.0 || g_bossMaxHp == 0) return -1;
    int32_t width = (int32_t)(656 + 128 * hp / g_bossMaxHp) - 656;
    return width > 0 ? width : -1;
}

inline int CountKindInState(int32_t kind, int32_t state) {
    int n = 0;
    for (const Actor& a : g_objects) n += a.kind == kind && a.state == state;
    return n;
}
