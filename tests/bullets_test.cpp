// The common enemy bullets: placement on the shooter, the sixteen headings,
// the aimed ones, character 3's faster bullets, and the straight flight.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"

namespace {

// Record 0 is the shooter; the bullet lands in record 1.
void PlaceShooter(double x, double y, double w, double h) {
    Actor* s = &g_objects[0];
    s->state = STATE_ACTIVE;
    s->kind = 9;  // no behaviour
    s->x = x, s->y = y, s->w = w, s->h = h;
    s->scale = 2.5;  // ignored by the placement
}

TEST(BulletTest, SixteenFixedHeadingsFromTheShootersCentre) {
    const double headings[16][2] = {
        {0, -1},           {0.3832, -0.9239},  {0.7073, -0.7073},  {0.9239, -0.3832},
        {1, 0},            {0.9239, 0.3832},   {0.7073, 0.7073},   {0.3832, 0.9239},
        {0, 1},            {-0.3832, 0.9239},  {-0.7073, 0.7073},  {-0.9239, 0.3832},
        {-1, 0},           {-0.9239, -0.3832}, {-0.7073, -0.7073}, {-0.3832, -0.9239},
    };
    for (int32_t charId : {0, 3}) {
        double factor = charId == 3 ? 1.3 : 1.0;
        for (int k = 0; k < 16; ++k) {
            StartStageForTest(0, charId);
            PlaceShooter(100, 50, 24, 16);
            SpawnObject(KIND_BULLET_DIR0 + k, 0, SCROLL_RIGHT);
            const Actor& b = g_objects[1];
            ASSERT_EQ(b.kind, KIND_BULLET_DIR0 + k);
            EXPECT_DOUBLE_EQ(b.x, 104.0);
            EXPECT_DOUBLE_EQ(b.y, 50.0);
            EXPECT_DOUBLE_EQ(b.vx, 250.0 * headings[k][0] * factor) << k;
            EXPECT_DOUBLE_EQ(b.vy, 250.0 * headings[k][1] * factor) << k;
            EXPECT_EQ(b.aux2, 250.0);
            EXPECT_EQ(b.hp, 0.0);
            EXPECT_EQ(b.damage, 1.0);
            EXPECT_EQ(b.srcX, 208);
            EXPECT_EQ(b.srcY, 160);
            EXPECT_EQ(b.w, 16.0);
            EXPECT_EQ(b.h, 16.0);
            EXPECT_EQ(b.alpha, 255.0);
            EXPECT_EQ(b.scale, 1.0);
            EXPECT_EQ(b.dir, SCROLL_RIGHT);
        }
    }
    StartStageForTest(0, 3);
    PlaceShooter(100, 50, 24, 16);
    SpawnObject(KIND_BULLET_DIR0 + 4, 0, SCROLL_UP);
    EXPECT_DOUBLE_EQ(g_objects[1].vx, 325.0);
}

TEST(BulletTest, AimedBulletsFlyCornerToCorner) {
    struct Case {
        int32_t kind;
        int32_t charId;
        double shooterX, shooterY, shooterSize;
        double playerX, playerY;
        double startX, startY, vx, vy;
    };
    const Case cases[] = {
        // 300 pixels straight above the character's corner.
        {KIND_BULLET_AIMED, 0, 196, 96, 24, 200, 400, 200, 100, 0, 250},
        // A 3-4-5 line between the corners, not the centres.
        {KIND_BULLET_AIMED, 0, -4, -4, 24, 300, 400, 0, 0, 150, 200},
        {KIND_BULLET_AIMED, 3, -4, -4, 24, 300, 400, 0, 0, 195, 260},
        // The large one takes the same corner, so it sits off the centre.
        {KIND_BULLET_AIMED_LARGE, 0, 200, 100, 24, 504, 504, 204, 104, 150, 200},
        // Corners coincide: no aim, the bullet stays where it started.
        {KIND_BULLET_AIMED, 0, 92, 92, 16, 92, 92, 92, 92, 0, 0},
        {KIND_BULLET_AIMED_LARGE, 3, 92, 92, 16, 92, 92, 92, 92, 0, 0},
    };
    for (const Case& c : cases) {
        StartStageForTest(0, c.charId);
        PlaceShooter(c.shooterX, c.shooterY, c.shooterSize, c.shooterSize);
        g_player.x = c.playerX;
        g_player.y = c.playerY;
        SpawnObject(c.kind, 0, SCROLL_UP);
        const Actor& b = g_objects[1];
        EXPECT_DOUBLE_EQ(b.x, c.startX);
        EXPECT_DOUBLE_EQ(b.y, c.startY);
        EXPECT_NEAR(b.vx, c.vx, 1e-9);
        EXPECT_NEAR(b.vy, c.vy, 1e-9);
        EXPECT_EQ(b.aux2, 250.0);
        bool large = c.kind == KIND_BULLET_AIMED_LARGE;
        EXPECT_EQ(b.w, large ? 24.0 : 16.0);
        EXPECT_EQ(b.srcX, large ? 240 : 208);
        EXPECT_EQ(b.alpha, large ? 128.0 : 255.0);
        EXPECT_EQ(b.damage, 1.0);
    }
}

TEST(BulletTest, FliesStraightWithoutFollowingTheCharacter) {
    StartStageForTest(0, 0);
    PlaceShooter(0, 0, 16, 16);
    g_player.x = 300, g_player.y = 400;
    SpawnObject(KIND_BULLET_AIMED, 0, SCROLL_UP);
    g_player.x = -500;  // she moves away; the bullet keeps its heading
    g_dt = 0.1;
    for (int i = 0; i < 3; ++i) UpdateKind(1);
    EXPECT_NEAR(g_objects[1].x, 45.0, 1e-9);
    EXPECT_NEAR(g_objects[1].y, 60.0, 1e-9);
    EXPECT_NEAR(g_objects[1].vx, 150.0, 1e-9);
}

}  // namespace
