// The top of stage 4: the sphere caster's arrival, its drop cycle and its
// bursts of aimed bullets, the spheres' fall and shrink, and the boss's spin
// and its size following its hit points.
#include <math.h>

#include <vector>

#include "tests/stage4_fixture.h"

namespace {

const int32_t CASTER_ARRIVING = 1;

class Stage4Boss : public ::testing::Test {
protected:
    void SetUp() override {
        StartFamilyTest(4);
        for (int32_t& flag : g_spawnFlags) flag = 0;
        g_scrollY = 0.0;
    }

    static void FreeAllBut(int32_t keepA, int32_t keepB = -1) {
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (i != keepA && i != keepB) g_objects[i].state = STATE_FREE;
        }
    }

    // A caster settled at the top, with its timers as it leaves its arrival.
    static int32_t SettledCaster() {
        int32_t caster = SpawnInto(KIND_STAGE4_SPHERE_CASTER, 1, SCROLL_UP);
        g_objects[caster].y = 168.0;
        g_objects[caster].state = 2;
        g_objects[caster].aux3 = 2.0;
        return caster;
    }

    struct Drop {
        int frame;
        int32_t param;
    };

    // Runs `frames` object-loop frames and lists the spheres dropped, with
    // the frame (1-based) of each; everything else spawned is cleared away.
    static std::vector<Drop> RunAndListDrops(int32_t caster, int32_t keep, int frames) {
        std::vector<Drop> drops;
        for (int frame = 1; frame <= frames; ++frame) {
            UpdateObjects();
            for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
                const Actor& a = g_objects[i];
                if (i == caster || i == keep || a.state == STATE_FREE) continue;
                if (a.kind == KIND_STAGE4_SPHERE) {
                    int32_t param = a.x == 0.0 ? 0 : a.x == 208.0 ? 1 : a.x == 416.0 ? 2 : -1;
                    drops.push_back({frame, param});
                }
            }
            FreeAllBut(caster, keep);
        }
        return drops;
    }

    static std::vector<int> Gaps(const std::vector<Drop>& drops, int from) {
        std::vector<int> gaps;
        int last = from;
        for (const Drop& d : drops) {
            gaps.push_back(d.frame - last);
            last = d.frame;
        }
        return gaps;
    }
};

TEST_F(Stage4Boss, SetUpsAndWhichOfThemRegisters) {
    int32_t caster = SpawnInto(KIND_STAGE4_SPHERE_CASTER, 1, SCROLL_UP);
    Actor casterRecord = g_objects[caster];
    EXPECT_EQ(casterRecord.shield, 1);
    casterRecord.shield = 0;
    ExpectSetUp(casterRecord, {216, -48, 0, 60, 0, 0, 0, 0, 48, 48, 224, 248, 0, 0, 1, 255, 200000},
                "caster");
    EXPECT_EQ(g_bossIndex, BOSS_NONE);  // shielded and worth points, but no boss

    const double sphereX[3] = {0, 208, 416};
    for (int32_t p = 0; p < 3; ++p) {
        int32_t sphere = SpawnInto(KIND_STAGE4_SPHERE, p, SCROLL_UP);
        ExpectSetUp(g_objects[sphere],
                    {sphereX[p], -512, 0, 110, 0, 0, 0, 0, 64, 64, 408, 296, 0, 2, 9, 128, 0}, "sphere");
    }

    int32_t boss = SpawnInto(KIND_STAGE4_BOSS, 1, SCROLL_UP);
    ExpectSetUp(g_objects[boss], {208, 160, 0, 0, 0, 0, 0, 0, 64, 64, 344, 296, 70, 2, 0.01, 128, 0},
                "boss");
    EXPECT_EQ(g_bossIndex, boss);
    EXPECT_EQ(g_bossMaxHp, 70);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_NONE);

    // A caster arriving later leaves the registration alone.
    SpawnObject(KIND_STAGE4_SPHERE_CASTER, 1, SCROLL_UP);
    EXPECT_EQ(g_bossIndex, boss);
}

TEST_F(Stage4Boss, CasterSettlesOnTheFirstFramePast168) {
    int32_t caster = SpawnInto(KIND_STAGE4_SPHERE_CASTER, 1, SCROLL_UP);
    Actor& a = g_objects[caster];
    // 216 pixels at 60 px/s in steps of 0.9375: past 168 on the 231st frame.
    EXPECT_EQ(StepWhileState(caster, CASTER_ARRIVING), 231);
    EXPECT_EQ(a.y, 168.0);
    EXPECT_EQ(a.aux3, 2.0);
    EXPECT_EQ(a.aux2, FIXED_DT);  // the burst timer runs from that frame

    a.state = CASTER_ARRIVING;
    a.y = 168.0 - 0.9375;
    UpdateObjects();
    EXPECT_EQ(a.y, 168.0);
    EXPECT_EQ(a.state, CASTER_ARRIVING);  // exactly on 168 it is not yet in place
    UpdateObjects();
    EXPECT_EQ(a.state, 2);
    EXPECT_EQ(a.y, 168.0);
    EXPECT_EQ(a.shield, 1);
}

TEST_F(Stage4Boss, SpheresComeLeftCentreRightCentreEveryThreeSeconds) {
    int32_t caster = SettledCaster();
    std::vector<Drop> first = RunAndListDrops(caster, -1, 64);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(g_objects[caster].shield, 1);
    // The timer must pass 3, not reach it: 2 + 65/64.
    std::vector<Drop> drops = RunAndListDrops(caster, -1, 1 + 192 * 7);
    ASSERT_EQ(drops.size(), 8u);
    EXPECT_EQ(g_objects[caster].shield, 0);
    std::vector<int32_t> params;
    for (const Drop& d : drops) params.push_back(d.param);
    EXPECT_EQ(params, (std::vector<int32_t>{0, 1, 2, 1, 0, 1, 2, 1}));
    // The remainder is kept: after the first, one every 192 frames.
    EXPECT_EQ(Gaps(drops, -64), (std::vector<int>{65, 192, 192, 192, 192, 192, 192, 192}));
    EXPECT_EQ(g_objects[caster].aux3, 1.0 / 64);
    EXPECT_EQ(g_objects[caster].state, 2);
}

TEST_F(Stage4Boss, SpheresComeEveryTwoSecondsWhileTheBossIsInItsSecondPhase) {
    int32_t boss = SpawnInto(KIND_STAGE4_BOSS, 1, SCROLL_UP);
    int32_t caster = SettledCaster();
    g_objects[caster].aux3 = 3.0;  // the first drop in the next frame
    ASSERT_EQ(RunAndListDrops(caster, boss, 1).size(), 1u);

    struct Case {
        int32_t bossState;
        bool registered;
        int gap;
    } cases[] = {
        {2, true, 128},   // 1.5 dt a frame: 128 frames make 3 exactly, plus the remainder
        {1, true, 192},
        {2, false, 192},  // with no boss registered, the normal rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossState);
        g_objects[boss].state = c.bossState;
        g_bossIndex = c.registered ? boss : BOSS_NONE;
        g_objects[caster].aux3 = 0.0;
        std::vector<Drop> drops = RunAndListDrops(caster, boss, c.gap * 3 + 1);
        ASSERT_EQ(drops.size(), 3u);
        EXPECT_EQ(Gaps(drops, 0), (std::vector<int>{c.gap + 1, c.gap, c.gap}));
    }

    // The change comes halfway through a wait: the sphere comes earlier
    // than it would have, by the faster rate on what is left.
    g_bossIndex = boss;
    g_objects[boss].state = 1;
    g_objects[caster].aux3 = 0.0;
    EXPECT_TRUE(RunAndListDrops(caster, boss, 96).empty());  // 1.5 s in
    g_objects[boss].state = 2;
    std::vector<Drop> drops = RunAndListDrops(caster, boss, 200);
    ASSERT_FALSE(drops.empty());
    EXPECT_EQ(drops[0].frame, 65);  // 1.5 + 1.5 x 65/64 passes 3
}

TEST_F(Stage4Boss, CasterFiresBurstsOfThreeAimedBullets) {
    int32_t caster = SpawnInto(KIND_STAGE4_SPHERE_CASTER, 1, SCROLL_UP);
    g_objects[caster].y = 168.0 - 0.5;
    std::vector<int> shots;
    for (int frame = 1; frame <= 806; ++frame) {  // 12.6 s
        UpdateObjects();
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
            const Actor& a = g_objects[i];
            if (i == caster || a.state == STATE_FREE || a.kind != KIND_BULLET_AIMED) continue;
            EXPECT_EQ(a.dir, SCROLL_UP);
            shots.push_back(frame);
        }
        FreeAllBut(caster);
    }
    // Bursts at 0.5, 4.7 and 8.9 s after it settles in frame 1, three
    // bullets 0.4 s apart each.
    ASSERT_EQ(shots.size(), 9u);
    EXPECT_EQ(shots[0], 32);
    for (size_t k = 1; k < shots.size(); ++k) {
        int gap = shots[k] - shots[k - 1];
        if (k % 3 == 0) {
            EXPECT_NEAR(gap, 3.4 * 64, 1.0) << k;
        } else {
            EXPECT_NEAR(gap, 0.4 * 64, 1.0) << k;
        }
    }
    EXPECT_NEAR(shots[3] - shots[0], 4.2 * 64, 1.0);
    EXPECT_EQ(g_objects[caster].aux0, 0.0);

    // While it arrives it holds its fire.
    g_objects[caster].state = CASTER_ARRIVING;
    g_objects[caster].y = -48.0;
    g_objects[caster].aux2 = 0.49;
    StepObjects(10);
    EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 0);
}

TEST_F(Stage4Boss, SphereShrinksAwayOrIsCulledBelow) {
    struct Case {
        const char* what;
        double scale, y;
        double orbRate;  // what the orb takes off while it holds on
        int frames;
        bool shrunk;  // freed by its own test, not by the cull
    } cases[] = {
        {"freed strictly below 0.2", 0.25, 0.0, 0.0, 7, true},
        {"onto 0.2 it stays a frame longer", 0.2 + 0.5 * FIXED_DT, 0.0, 0.0, 2, true},
        {"already below", 0.2, 0.0, 0.0, 1, true},
        // 3 per second in all, the orb's share after the object loop.
        {"held by the orb", 9.0, -512.0, 2.5, 189, true},
        // About 13 s, still large: past the bottom bound after 842 frames
        // of fall, culled at the start of the next.
        {"untouched", 9.0, -512.0, 0.0, 843, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreeAllBut(-1);
        int32_t sphere = SpawnInto(KIND_STAGE4_SPHERE, 1, SCROLL_UP);
        Actor& a = g_objects[sphere];
        a.scale = c.scale;
        a.y = c.y;
        int frames = 0;
        double lastScale = 0, lastY = 0;
        while (a.state != STATE_FREE && frames < 2000) {
            lastScale = a.scale;
            lastY = a.y;
            UpdateObjects();
            ++frames;
            if (a.state != STATE_FREE) a.scale -= c.orbRate * FIXED_DT;
        }
        EXPECT_EQ(frames, c.frames);
        if (c.shrunk) {
            EXPECT_LT(a.scale, 0.2);
            EXPECT_LT(a.y, 480.0);
        } else {
            EXPECT_GT(lastScale, 2.0);
            EXPECT_GE(lastY, 780.0 + 64.0 * lastScale);
        }
    }

    // One frame of fall.
    int32_t sphere = SpawnInto(KIND_STAGE4_SPHERE, 2, SCROLL_UP);
    UpdateObjects();
    EXPECT_EQ(g_objects[sphere].y, -512.0 + 110.0 * FIXED_DT);
    EXPECT_EQ(g_objects[sphere].scale, 9.0 - 0.5 * FIXED_DT);
    EXPECT_EQ(g_objects[sphere].x, 416.0);
}

TEST_F(Stage4Boss, BossSpinsAndItsSizeFollowsItsHitPoints) {
    int32_t boss = SpawnInto(KIND_STAGE4_BOSS, 1, SCROLL_UP);
    Actor& a = g_objects[boss];

    // 10 rad/s, wrapped once it reaches 6.28.
    StepObjects(40);
    EXPECT_NEAR(a.angle, 6.25, 1e-12);
    UpdateObjects();
    EXPECT_NEAR(a.angle, 6.40625 - 6.28, 1e-12);
    double turning = a.angle;
    a.angle = 6.28 - 10.0 * FIXED_DT;  // onto 6.28 exactly: wrapped
    UpdateObjects();
    EXPECT_EQ(a.angle, 0.0);
    a.angle = turning;

    // From 0.01 to 7 at 4 per second: there on frame 112 (42 run so far).
    StepObjects(69);
    EXPECT_NEAR(a.scale, 0.01 + 4.0 * 111 / 64, 1e-12);
    UpdateObjects();
    EXPECT_EQ(a.scale, 7.0);
    StepObjects(10);
    EXPECT_EQ(a.scale, 7.0);

    // A hit to 68.9999: down to a tenth of it, and no further.
    a.hp = 68.9999;
    UpdateObjects();
    EXPECT_EQ(a.scale, 7.0 - 0.0625);
    UpdateObjects();
    EXPECT_EQ(a.scale, 68.9999 * 0.1);
    StepObjects(5);
    EXPECT_EQ(a.scale, 68.9999 * 0.1);

    // Raised to 100 in its second phase: up to 10.
    a.state = 2;
    a.hp = 100.0;
    StepObjects(49);
    EXPECT_LT(a.scale, 10.0);
    UpdateObjects();
    EXPECT_EQ(a.scale, 10.0);

    // Beaten, at hp 0: it shrinks until it is no larger than 0.125, then
    // stays, still spinning.
    a.hp = 0.0;
    StepObjects(158);
    EXPECT_EQ(a.scale, 0.125);
    double angle = a.angle;
    StepObjects(20);
    EXPECT_EQ(a.scale, 0.125);
    EXPECT_NE(a.angle, angle);
    a.scale = 0.13;
    UpdateObjects();
    EXPECT_NEAR(a.scale, 0.0675, 1e-12);
    UpdateObjects();
    EXPECT_NEAR(a.scale, 0.0675, 1e-12);

    // Outside its two phases its size stands, the spin goes on.
    a.state = STATE_DEFEATED;
    a.hp = 70.0;
    angle = a.angle;
    UpdateObjects();
    EXPECT_NEAR(a.scale, 0.0675, 1e-12);
    EXPECT_NE(a.angle, angle);
}

TEST_F(Stage4Boss, TheBossAndTheSpheresTouchByTheirScaledCircles) {
    // The character's centre straight below the record's centre, at a
    // distance; a hit takes 2 off her 8.
    struct Case {
        int32_t kind;
        double scale;
        double distance;
        bool hit;
    } cases[] = {
        {KIND_STAGE4_BOSS, 7.0, 191.9, true},  // 0.8 x (224 + 16) = 192
        {KIND_STAGE4_BOSS, 7.0, 192.0, false},
        {KIND_STAGE4_SPHERE, 9.0, 243.1, true},  // 0.8 x (288 + 16) = 243.2
        {KIND_STAGE4_SPHERE, 9.0, 243.3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        FreeAllBut(-1);
        g_bossIndex = BOSS_NONE;
        int32_t i = SpawnInto(c.kind, 1, SCROLL_UP);
        Actor& a = g_objects[i];
        a.scale = c.scale;
        a.y = 0.0;
        a.state = c.kind == KIND_STAGE4_BOSS ? 2 : 1;
        g_playerHittable = 1;
        g_player.state = PLAYER_NORMAL;
        g_player.hp = 8.0;
        g_player.x = 240.0 - 16.0;
        g_player.y = 32.0 + c.distance - 20.0;
        TestPlayerContact(i);
        EXPECT_EQ(g_player.hp, c.hit ? 6.0 : 8.0);
    }
}

}  // namespace
