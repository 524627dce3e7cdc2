// The object loop: culling far outside the field, the two dying animations,
// the stage-3 drift and clean-up, and the behaviour and contact of each record.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"

namespace {

const int32_t STILL_KIND = 9;  // an unused code: no behaviour

Actor* Place(int index, int32_t kind, double x, double y, double w, double h) {
    Actor* a = &g_objects[index];
    a->state = STATE_ACTIVE;
    a->kind = kind;
    a->x = x, a->y = y, a->w = w, a->h = h;
    a->scale = 1.0;
    a->alpha = 255.0;
    return a;
}

class ObjectLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartStageForTest(0, 0);
        g_player.x = 1000, g_player.y = 1000;  // out of every record's way
    }
};

TEST_F(ObjectLoopTest, CullsFarOutsideByUnscaledWidthAndScaledHeight) {
    struct Case {
        double x, y, w, h, scale;
        bool culled;
    };
    const Case cases[] = {
        {940, 100, 16, 16, 1, true},      {939.9, 100, 16, 16, 1, false},
        {-324, 100, 24, 24, 1, true},     {-323.9, 100, 24, 24, 1, false},
        {-324, 100, 24, 24, 5, true},     // the width is never scaled
        {100, 812, 16, 16, 2, true},      {100, 811.9, 16, 16, 2, false},
        {100, -632.1, 16, 16, 2, true},   {100, -632, 16, 16, 2, false},
    };
    for (const Case& c : cases) {
        StartStageForTest(0, 0);
        Actor* a = Place(3, STILL_KIND, c.x, c.y, c.w, c.h);
        a->scale = c.scale;
        g_bossIndex = 3;
        UpdateObjects();
        EXPECT_EQ(g_objects[3].state == STATE_FREE, c.culled) << c.x << ", " << c.y;
        EXPECT_EQ(g_bossIndex, c.culled ? BOSS_NONE : 3);
    }
}

TEST_F(ObjectLoopTest, CulledRecordNeitherMovesNorHurts) {
    // The character stands at the cull line itself, so only the cull keeps
    // the bullet from touching her.
    g_player.x = 945, g_player.y = 100, g_player.w = 32, g_player.h = 40;
    Actor* bullet = Place(0, KIND_BULLET_DIR0, 950, 110, 16, 16);
    bullet->damage = 1.0;
    bullet->vx = -1000;
    UpdateObjects();
    EXPECT_EQ(bullet->state, STATE_FREE);
    EXPECT_EQ(bullet->x, 950.0);
    EXPECT_EQ(g_player.hp, 8.0);
    EXPECT_EQ(g_player.state, PLAYER_NORMAL);
}

TEST_F(ObjectLoopTest, DestroyedRecordsTumbleOrFadeByFamily) {
    const int32_t tumbling[] = {0, 7, 17, 19, 30, 39, 49, 50, 66, 79, 88, 94};
    const int32_t fading[] = {20, 23, 29, 40, 48, 80, 95, 97, 100, 117};
    g_dt = 0.02;
    for (int32_t kind : tumbling) {
        StartStageForTest(0, 0);
        Actor* a = Place(0, kind, 100, 100, 32, 32);
        a->state = STATE_DYING;
        a->vx = 300, a->vy = -300;
        a->angle = 6.2;
        UpdateObjects();
        EXPECT_DOUBLE_EQ(a->x, 106.0) << "kind " << kind;
        EXPECT_DOUBLE_EQ(a->y, 94.0) << "kind " << kind;
        EXPECT_NEAR(a->angle, 6.6 - 6.28, 1e-12) << "kind " << kind;
        EXPECT_EQ(a->alpha, 255.0);
        EXPECT_EQ(a->state, STATE_DYING);
    }
    for (int32_t kind : fading) {
        StartStageForTest(0, 0);
        Actor* a = Place(0, kind, 100, 100, 32, 32);
        a->state = STATE_DYING;
        a->vx = 300, a->vy = -300;
        UpdateObjects();
        EXPECT_EQ(a->x, 100.0) << "kind " << kind;
        EXPECT_EQ(a->angle, 0.0);
        EXPECT_DOUBLE_EQ(a->alpha, 255.0 - 5.1) << "kind " << kind;
    }
}

TEST_F(ObjectLoopTest, FadingRecordIsFreedAtFifteenAndGivesUpTheBoss) {
    Actor* a = Place(2, KIND_PHANTOM_CROSSER, 100, 100, 32, 32);
    a->state = STATE_DYING;
    g_bossIndex = 2;
    g_dt = 0.02;
    int frames = 0;
    while (a->state == STATE_DYING && frames < 1000) {
        UpdateObjects();
        ++frames;
    }
    EXPECT_EQ(a->state, STATE_FREE);
    EXPECT_EQ(frames, 48);  // 255 - 48 x 5.1 = 10.2, the first value at or below 15
    EXPECT_EQ(g_bossIndex, BOSS_NONE);
}

TEST_F(ObjectLoopTest, DyingRecordRunsNoBehaviourAndNeverHurts) {
    g_player.x = 100, g_player.y = 100, g_player.w = 32, g_player.h = 40;
    Actor* a = Place(0, KIND_BULLET_DIR0, 100, 100, 32, 32);
    a->damage = 5;
    a->vx = 100;
    a->state = STATE_DYING;
    UpdateObjects();
    EXPECT_EQ(a->x, 100.0);  // a live bullet would have moved
    EXPECT_EQ(g_player.hp, 8.0);
}

TEST_F(ObjectLoopTest, LiveRecordRunsItsBehaviourThenItsContactTest) {
    g_player.x = 100, g_player.y = 100, g_player.w = 32, g_player.h = 40;
    // The bullet starts clear of her and is carried onto her by its own step.
    Actor* a = Place(0, KIND_BULLET_DIR0, 40, 100, 16, 16);
    a->damage = 1.0;
    a->vx = 3000;
    g_dt = 0.02;
    UpdateObjects();
    EXPECT_DOUBLE_EQ(a->x, 100.0);
    EXPECT_EQ(g_player.hp, 7.0);
    EXPECT_EQ(g_player.state, PLAYER_HIT);
}

TEST_F(ObjectLoopTest, Stage3DriftsEverythingButTheBoss) {
    StartStageForTest(3, 0);
    g_player.x = 1000, g_player.y = 1000;
    g_scrollBoost = 60;
    g_dt = 0.5;
    Actor* enemy = Place(0, STILL_KIND, 300, 100, 32, 32);
    Actor* boss = Place(1, KIND_STAGE3_BOSS, 300, 100, 32, 32);
    Actor* dying = Place(2, KIND_TURNER, 300, 100, 32, 32);
    dying->state = STATE_DYING;
    UpdateObjects();
    EXPECT_EQ(enemy->x, 270.0);
    EXPECT_EQ(enemy->y, 100.0);
    EXPECT_EQ(boss->x, 300.0);
    EXPECT_EQ(dying->x, 300.0);

    // During the final climb, until the view has climbed to 1400, the
    // objects sink with it.
    g_scrollBoost = 0;
    g_scrollDir = SCROLL_UP;
    g_scrollY = 1399;
    UpdateObjects();
    EXPECT_EQ(enemy->y, 220.0);
    EXPECT_EQ(boss->y, 100.0);
    g_scrollY = 1400;
    UpdateObjects();
    EXPECT_EQ(enemy->y, 220.0);

    // Elsewhere neither happens.
    g_stage = 2;
    g_scrollBoost = 60;
    g_scrollY = 1000;
    UpdateObjects();
    EXPECT_EQ(enemy->x, 270.0);
    EXPECT_EQ(enemy->y, 220.0);
}

TEST_F(ObjectLoopTest, Stage3BossDefeatFlushesEveryRecord) {
    StartStageForTest(3, 0);
    g_player.x = 100, g_player.y = 100, g_player.w = 40, g_player.h = 32;
    g_dt = 0.1;
    // A live enemy right on the character: flushed first, it can no longer hurt.
    Actor* enemy = Place(0, STILL_KIND, 100, 100, 40, 40);
    enemy->damage = 2.0;
    Actor* dying = Place(1, KIND_TURNER, 300, 300, 32, 32);
    dying->state = STATE_DYING;
    Actor* boss = Place(5, KIND_STAGE3_BOSS, 300, 50, 32, 32);
    boss->state = STATE_DEFEATED;
    g_bossIndex = 5;
    UpdateObjects();
    EXPECT_EQ(enemy->state, STATE_DEFEATED);
    EXPECT_EQ(enemy->damage, 0.0);
    EXPECT_DOUBLE_EQ(enemy->y, 124.0);
    EXPECT_EQ(g_player.hp, 8.0);
    EXPECT_EQ(dying->state, STATE_DYING);
    EXPECT_DOUBLE_EQ(boss->y, 98.0);  // the loop's fall and the boss's own

    // With no boss registered nothing is flushed; in another stage a
    // record in STATE_DEFEATED gets no extra motion.
    StartStageForTest(3, 0);
    Actor* other = Place(0, STILL_KIND, 100, 100, 32, 32);
    UpdateObjects();
    EXPECT_EQ(other->state, STATE_ACTIVE);
    StartStageForTest(1, 0);
    other = Place(0, STILL_KIND, 100, 100, 32, 32);
    other->state = STATE_DEFEATED;
    other->damage = 2.0;
    UpdateObjects();
    EXPECT_EQ(other->y, 100.0);
    EXPECT_EQ(other->damage, 2.0);
}

}  // namespace
