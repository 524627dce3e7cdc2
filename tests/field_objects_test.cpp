// Hazard zones, the large enemies of stage 4 and the turrets: the set-up of
// every scripted spawn, the hazard's pulse, the large enemies' paths and the
// turrets' shots, the pod's growth and burst and the ring turret's
// alternating sets.
#include <math.h>

#include <gtest/gtest.h>
#include <string>

#include "tests/families_fixture.h"

namespace {

struct ExpectedRow {
    int32_t stage, kind, param;
    SetUpFields fields;
};

// Fields in the order of SetUpFields: x, y, vx, vy, aux0..aux3, w, h, srcX,
// srcY, hp, damage, scale, alpha, scoreValue.
const ExpectedRow EXPECTED[] = {
    // Hazard zones.
    {0, 89, 0, {0, -672, 0, 60, 0, 0, 0, 0, 144, 672, 1256, 728, 0, 1, 1, 1, 0}},
    {0, 89, 1, {336, -672, 0, 60, 0, 0, 0, 0, 144, 672, 1256, 728, 0, 1, 1, 1, 0}},
    {1, 89, 2, {480, 216, -60, 0, 0, 0, 0, 0, 744, 48, 8, 1352, 0, 1, 1, 1, 0}},
    {1, 89, 3, {480, 216, -60, 0, 0, 0, 0, 0, 744, 48, 8, 1352, 0, 1, 1, 1, 0}},
    {4, 89, 0, {0, -148, 0, 60, 0, 0, 0, 0, 240, 156, 1008, 1244, 0, 1, 1, 1, 0}},
    {4, 89, 1, {240, -148, 0, 60, 0, 0, 0, 0, 240, 156, 1008, 1244, 0, 1, 1, 1, 0}},
    {4, 89, 2, {0, -108, 0, 60, 0, 0, 0, 0, 216, 108, 1032, 1128, 0, 1, 1, 1, 0}},
    {4, 89, 4, {264, -108, 0, 60, 0, 0, 0, 0, 216, 108, 1032, 1128, 0, 1, 1, 1, 0}},
    {4, 89, 3, {216, -104, 0, 60, 0, 0, 0, 0, 96, 108, 1152, 1012, 0, 1, 1, 1, 0}},
    {4, 89, 5, {168, -104, 0, 60, 0, 0, 0, 0, 96, 108, 1152, 1012, 0, 1, 1, 1, 0}},
    // Large enemies.
    {4, 90, 0, {-48, -48, 120, 120, 0, 0, 0, 0, 32, 32, 144, 0, 7.9, 2, 1.5, 255, 2000}},
    {4, 90, 1, {480, -48, -120, 120, 0, 0, 0, 0, 32, 32, 144, 0, 7.9, 2, 1.5, 255, 2000}},
    {4, 91, 0, {-48, 0, 160, 0, 0, 0, 0, 0, 32, 32, 176, 0, 7.9, 2, 1.5, 255, 2000}},
    {4, 91, 1, {480, 432, -160, 0, 0, 0, 0, 1, 32, 32, 176, 0, 7.9, 2, 1.5, 255, 2000}},
    {4, 92, 0, {480, 61, -160, 0, 0, 0, 0, 0, 32, 32, 208, 0, 7.9, 2, 1.5, 255, 2000}},
    {4, 92, 1, {480, 371, -160, 0, 0, 0, 0, 1, 32, 32, 208, 0, 7.9, 2, 1.5, 255, 2000}},
    {4, 93, 0, {0, -48, 0, 160, 0, 0, 0, 0, 32, 32, 240, 0, 7.9, 2, 1.5, 255, 2000}},
    {4, 93, 1, {432, -48, 0, 160, 0, 0, 0, 1, 32, 32, 240, 0, 7.9, 2, 1.5, 255, 2000}},
    {4, 94, 0, {480, 120, -120, -120, 0, 0, 0, 0, 32, 32, 272, 0, 7.9, 2, 1.5, 255, 2000}},
    {4, 94, 1, {-48, 310, 120, 120, 0, 0, 0, 0, 32, 32, 272, 0, 7.9, 2, 1.5, 255, 2000}},
    // Turrets; the fire timer starts at half a second per param.
    {0, 95, 0, {270, -64, 0, 60, 0, 0, 0.0, 0, 32, 32, 144, 128, 0, 0, 1, 192, 1000}},
    {0, 95, 1, {160, -64, 0, 60, 0, 0, 0.5, 0, 32, 32, 144, 128, 0, 0, 1, 192, 1000}},
    {0, 95, 2, {302, -64, 0, 60, 0, 0, 1.0, 0, 32, 32, 144, 128, 0, 0, 1, 192, 1000}},
    {0, 95, 3, {176, -64, 0, 60, 0, 0, 1.5, 0, 32, 32, 144, 128, 0, 0, 1, 192, 1000}},
    {0, 95, 4, {270, -64, 0, 60, 0, 0, 2.0, 0, 32, 32, 144, 128, 0, 0, 1, 192, 1000}},
    {1, 95, 0, {516, 96, -60, 0, 0, 0, 0.0, 0, 32, 32, 144, 128, 0, 0, 1, 192, 1000}},
    {1, 95, 1, {516, 216, -60, 0, 0, 0, 0.5, 0, 32, 32, 144, 128, 0, 0, 1, 192, 1000}},
    {1, 95, 2, {516, 336, -60, 0, 0, 0, 1.0, 0, 32, 32, 144, 128, 0, 0, 1, 192, 1000}},
    // Stage 3 has no placement of its own: at rest in the corner.
    {3, 95, 0, {0, 0, 0, 0, 0, 0, 0.0, 0, 32, 32, 144, 128, 0, 0, 1, 192, 1000}},
    {3, 95, 1, {0, 0, 0, 0, 0, 0, 0.5, 0, 32, 32, 144, 128, 0, 0, 1, 192, 1000}},
    {3, 95, 2, {0, 0, 0, 0, 0, 0, 1.0, 0, 32, 32, 144, 128, 0, 0, 1, 192, 1000}},
    {1, 96, 0, {516, 96, -60, 0, 0, 0, 0.0, 0, 32, 32, 208, 128, 0, 0, 0.01, 192, 1000}},
    {1, 96, 1, {516, 216, -60, 0, 0, 0, 0.5, 0, 32, 32, 208, 128, 0, 0, 0.01, 192, 1000}},
    {1, 96, 2, {516, 336, -60, 0, 0, 0, 1.0, 0, 32, 32, 208, 128, 0, 0, 0.01, 192, 1000}},
    {4, 97, 0, {344, -48, 0, 60, 0, 0, 0.0, 0, 32, 32, 272, 128, 0, 0, 1, 192, 1000}},
    {4, 97, 1, {80, -48, 0, 60, 0, 0, 0.5, 0, 32, 32, 272, 128, 0, 0, 1, 192, 1000}},
    {4, 97, 2, {400, -48, 0, 60, 0, 0, 1.0, 0, 32, 32, 272, 128, 0, 0, 1, 192, 1000}},
    {4, 97, 3, {64, -48, 0, 60, 0, 0, 1.5, 0, 32, 32, 272, 128, 0, 0, 1, 192, 1000}},
};

const ExpectedRow* FindExpected(int32_t stage, int32_t kind, int32_t param) {
    for (const ExpectedRow& row : EXPECTED) {
        if (row.stage == stage && row.kind == kind && row.param == param) return &row;
    }
    return nullptr;
}

TEST(FieldObjectTest, EveryScriptedSpawnGetsItsSetUp) {
    int rowsUsed[sizeof EXPECTED / sizeof EXPECTED[0]] = {};
    ForEachScriptEvent({89, 90, 91, 92, 93, 94, 95, 96, 97}, [&](const ScriptEvent& s) {
        std::string what = "stage " + std::to_string(s.stage) + " kind " +
                           std::to_string(s.event.kind) + " param " + std::to_string(s.event.param);
        const ExpectedRow* row = FindExpected(s.stage, s.event.kind, s.event.param);
        ASSERT_NE(row, nullptr) << what;
        ++rowsUsed[row - EXPECTED];
        for (int32_t charId = 0; charId < CHARACTER_COUNT; ++charId) {
            StartFamilyTest(s.stage, charId);
            g_stagePhase = s.phase;
            int32_t index = SpawnInto(s.event.kind, s.event.param, s.event.dir);
            ExpectSetUp(g_objects[index], row->fields, what.c_str());
        }
    });
    // Every row of the table is a combination the scripts use.
    for (int used : rowsUsed) EXPECT_GT(used, 0);
}

// --- Hazard zone -----------------------------------------------------------

TEST(FieldObjectTest, HazardZonePulsesAndMovesWithTheBackground) {
    StartFamilyTest(0);
    int32_t h = SpawnInto(KIND_HAZARD_ZONE, 1, SCROLL_UP);
    Actor& z = g_objects[h];
    // 255 a second from 1: past 128 in the 32nd frame (about half a second).
    EXPECT_EQ(StepWhileState(h, 1), 32);
    EXPECT_DOUBLE_EQ(z.alpha, 1 + 32 * 255 / 64.0);
    EXPECT_DOUBLE_EQ(z.y, -672 + 32 * 60 / 64.0);
    EXPECT_EQ(z.x, 336.0);
    // 355 a second down to 15 or below, about a third of a second.
    EXPECT_EQ(StepWhileState(h, 2), 21);
    EXPECT_LE(z.alpha, 15.0);
    EXPECT_EQ(StepWhileState(h, 1), 30);
}

TEST(FieldObjectTest, HazardZoneTurnsAtExactly128And15) {
    StartFamilyTest(4);
    int32_t h = SpawnInto(KIND_HAZARD_ZONE, 3, SCROLL_RIGHT);
    Actor& z = g_objects[h];
    z.alpha = 128 - 255 / 64.0;
    UpdateKind(h);
    EXPECT_EQ(z.alpha, 128.0);
    EXPECT_EQ(z.state, 2);
    z.alpha = 15 + 355 / 64.0;
    UpdateKind(h);
    EXPECT_EQ(z.alpha, 15.0);
    EXPECT_EQ(z.state, 1);
}

// --- Large enemies ---------------------------------------------------------

TEST(FieldObjectTest, DiagonalPairCrossesFromTheTopCorners) {
    StartFamilyTest(4);
    int32_t a = SpawnInto(KIND_BIG_DIAGONAL, 0, SCROLL_UP);
    int32_t b = SpawnInto(KIND_BIG_DIAGONAL, 1, SCROLL_UP);
    StepObjects(128);
    EXPECT_EQ(g_objects[a].x, 192.0);
    EXPECT_EQ(g_objects[a].y, 192.0);
    EXPECT_EQ(g_objects[b].x, 240.0);
    EXPECT_EQ(g_objects[b].y, 192.0);
}

TEST(FieldObjectTest, BorderRunnersRunTheEdgesAndTheDiagonal) {
    struct Leg {
        int frame;  // the frame it turns in
        double x;   // snapped to the wall
        double vx, vy;
    };
    struct Case {
        int32_t param;
        Leg first, second;
        double lastLegY;
    };
    // 160 px/s is 2.5 px a frame; after the corner 113.6 on each axis.
    const Case cases[] = {
        {0, {193, 432, -113.6, 113.6}, {437, 0, 159.04, 0}, 0},
        {1, {193, 0, 113.6, -113.6}, {437, 432, -159.04, 0}, 432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        StartFamilyTest(4);
        int32_t i = SpawnInto(KIND_BIG_BORDER_RUNNER, c.param, SCROLL_UP);
        Actor& a = g_objects[i];
        double y0 = a.y;
        StepObjects(c.first.frame - 1);
        EXPECT_EQ(a.y, y0);
        EXPECT_EQ(a.vy, 0.0);
        StepObjects(1);
        EXPECT_EQ(a.x, c.first.x);
        EXPECT_DOUBLE_EQ(a.vx, c.first.vx);
        EXPECT_DOUBLE_EQ(a.vy, c.first.vy);
        StepObjects(c.second.frame - c.first.frame - 1);
        EXPECT_DOUBLE_EQ(a.vx, c.first.vx);  // still on the diagonal
        StepObjects(1);
        EXPECT_EQ(a.x, c.second.x);
        EXPECT_NEAR(a.vx, c.second.vx, 1e-9);
        EXPECT_EQ(a.vy, 0.0);
        // Along the far edge (just past it by the last diagonal step) and off
        // the field without turning again.
        EXPECT_NEAR(a.y, 432 - c.lastLegY, 2.0);
        double y = a.y;
        int left = StepWhileState(i, STATE_ACTIVE, 1000);
        EXPECT_GT(left, 0);
        EXPECT_EQ(a.y, y);
    }
}

TEST(FieldObjectTest, SideOrbitersJoinStrictlyBelow365AndGoThreeQuartersRound) {
    for (int32_t param : {0, 1}) {
        SCOPED_TRACE(param);
        StartFamilyTest(4);
        int32_t i = SpawnInto(KIND_BIG_ORBITER_SIDE, param, SCROLL_UP);
        Actor& a = g_objects[i];
        // 2.5 px a frame from 480: exactly 365 after 46 frames, not yet.
        StepObjects(46);
        EXPECT_EQ(a.x, 365.0);
        EXPECT_EQ(a.state, 1);
        StepObjects(1);
        EXPECT_EQ(a.state, 2);
        EXPECT_EQ(a.aux2, param == 0 ? 5.495 : 0.785);
        double top = 1e9, bottom = -1e9, left = 1e9;
        int frames = 0;
        while (a.state == 2 && frames < 1000) {
            StepObjects(1);
            ++frames;
            ASSERT_NEAR(hypot(a.x - 216, a.y - 216), 216, 1e-9);
            top = fmin(top, a.y);
            bottom = fmax(bottom, a.y);
            left = fmin(left, a.x);
        }
        // (5.495 - 0.785) / 0.0125 = 376.8 frames: about 5.9 s.
        EXPECT_EQ(frames, 377);
        EXPECT_NEAR(top, 0, 0.01);
        EXPECT_NEAR(bottom, 432, 0.01);
        EXPECT_NEAR(left, 0, 0.01);
        EXPECT_EQ(a.state, 3);
        EXPECT_EQ(a.vx, 90.0);
        EXPECT_EQ(a.vy, 0.0);
        double x = a.x, y = a.y;
        StepObjects(64);
        EXPECT_NEAR(a.x, x + 90, 1e-9);
        EXPECT_EQ(a.y, y);
    }
}

TEST(FieldObjectTest, TopOrbitersTradePlacesAndRunHalfATurnThroughTheBottom) {
    struct Case {
        int32_t param;
        double joinX;   // where the circle puts it after the switch
        double leaveX;  // the column it climbs back up
    };
    for (const Case& c : {Case{0, 432, 0}, Case{1, 0, 432}}) {
        SCOPED_TRACE(c.param);
        StartFamilyTest(4);
        int32_t i = SpawnInto(KIND_BIG_ORBITER_TOP, c.param, SCROLL_UP);
        Actor& a = g_objects[i];
        // -48 + 2.5 n > 216 first at n = 106.
        EXPECT_EQ(StepWhileState(i, 1), 106);
        EXPECT_EQ(a.aux2, c.param == 0 ? 0.0 : 3.14);
        StepObjects(1);
        EXPECT_NEAR(a.x, c.joinX, 0.05);
        double bottom = a.y;
        int frames = 1;
        while (a.state == 2 && frames < 1000) {
            StepObjects(1);
            ++frames;
            bottom = fmax(bottom, a.y);
        }
        // 3.14 / 0.0125 = 251.2 frames: about 3.9 s.
        EXPECT_EQ(frames, 252);
        EXPECT_NEAR(bottom, 432, 0.01);
        EXPECT_NEAR(a.x, c.leaveX, 0.2);
        EXPECT_EQ(a.vy, -160.0);
        double y = a.y;
        StepObjects(64);
        EXPECT_NEAR(a.y, y - 160, 1e-9);
    }
}

TEST(FieldObjectTest, TopOrbiterJoinsOnlyStrictlyBelow216) {
    StartFamilyTest(4);
    int32_t i = SpawnInto(KIND_BIG_ORBITER_TOP, 0, SCROLL_UP);
    Actor& a = g_objects[i];
    a.y = 216 - 2.5;
    UpdateKind(i);
    EXPECT_EQ(a.y, 216.0);
    EXPECT_EQ(a.state, 1);
    UpdateKind(i);
    EXPECT_EQ(a.state, 2);
}

TEST(FieldObjectTest, BouncerCrossesThreeTimesSwingingStraightSwinging) {
    StartFamilyTest(4);
    int32_t i = SpawnInto(KIND_BIG_BOUNCER, 0, SCROLL_UP);
    Actor& a = g_objects[i];
    int bounceFrames[3] = {};
    int bounces = 0;
    int frames = 0;
    double lowest = 1e9, highest = -1e9;
    while (a.state == STATE_ACTIVE && frames < 64 * 30) {
        double aux3 = a.aux3;
        UpdateObjects();
        ++frames;
        if (a.state != STATE_ACTIVE) break;
        if (a.aux3 != aux3 && bounces < 3) bounceFrames[bounces++] = frames;
        // Its pull follows the bounce count: toward y 216 on the odd crossings,
        // none on the second; a bounce counts from the next frame.
        if (aux3 == 0) {
            EXPECT_EQ(a.aux1, a.y < 216 ? 52.0 : -52.0);
        } else if (aux3 == 1) {
            EXPECT_EQ(a.aux1, 0.0);
        } else {
            EXPECT_EQ(a.aux1, a.y > 216 ? -55.0 : 55.0);
        }
        if (aux3 == 1 && a.aux3 == 1) {
            lowest = fmin(lowest, a.vy);
            highest = fmax(highest, a.vy);
        }
    }
    EXPECT_EQ(bounces, 2);
    EXPECT_EQ(a.aux3, 2.0);
    EXPECT_EQ(lowest, highest);  // a straight line on the second crossing
    EXPECT_EQ(a.state, STATE_FREE);  // left beyond the far side
    EXPECT_GT(bounceFrames[1], bounceFrames[0]);
}

TEST(FieldObjectTest, BouncerAtExactlyTheWallDoesNotBounceYet) {
    struct Case {
        double x, vx;
        double wall;
    };
    for (const Case& c : {Case{120 / 64.0, -120, 0}, Case{432 - 120 / 64.0, 120, 432}}) {
        StartFamilyTest(4);
        int32_t i = SpawnInto(KIND_BIG_BOUNCER, 0, SCROLL_UP);
        Actor& a = g_objects[i];
        a.x = c.x, a.vx = c.vx;
        UpdateKind(i);
        EXPECT_EQ(a.x, c.wall);
        EXPECT_EQ(a.vx, c.vx);
        UpdateKind(i);
        EXPECT_EQ(a.vx, -c.vx);
        EXPECT_EQ(a.aux3, 1.0);
    }
}

// --- Turrets ---------------------------------------------------------------

TEST(FieldObjectTest, TurretFiresWhenItsTimerIsStrictlyPastTwoSeconds) {
    StartFamilyTest(0);
    PlacePlayer(224, 360);
    int32_t first = SpawnInto(KIND_TURRET, 0, SCROLL_UP);
    int32_t last = SpawnInto(KIND_TURRET, 4, SCROLL_UP);
    // Param 4 starts at 2.0: its first frame is past 2, and it fires though
    // it is still above the field.
    StepObjects(1);
    EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 1);
    EXPECT_EQ(g_objects[last].aux2, 0.0);
    EXPECT_LT(g_objects[last].y, 0.0);
    // Param 0: exactly 2 s (128 frames) is not yet enough.
    StepObjects(127);
    EXPECT_EQ(g_objects[first].aux2, 2.0);
    EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 1);
    int32_t bulletIndex = FirstFreeObject();
    StepObjects(1);
    EXPECT_EQ(g_objects[first].aux2, 0.0);
    ASSERT_EQ(g_objects[bulletIndex].kind, KIND_BULLET_AIMED);
    EXPECT_EQ(g_objects[bulletIndex].dir, g_scrollDir);
}

TEST(FieldObjectTest, TurretHoldsFireWhileItsCentreIsOutsideButKeepsTiming) {
    struct Case {
        int32_t stage;
        double x, y;
        bool fires;
    };
    const Case cases[] = {
        {1, 464.0 + 60 / 64.0, 96, false},  // centre still at 480 after the frame
        {1, 464.0, 96, true},               // moves to 463.06: centre inside
        {0, -16.0, 100, false},             // centre at 0: not inside
        {0, 270, 464.0 - 60 / 64.0, false}, // centre reaches 480
        {0, 270, 460, true},
        {0, 270, -200, true},               // no top edge test
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        StartFamilyTest(c.stage);
        int32_t i = SpawnInto(KIND_TURRET, 0, SCROLL_UP);
        Actor& t = g_objects[i];
        t.x = c.x, t.y = c.y, t.aux2 = 2.5;
        UpdateKind(i);
        EXPECT_EQ(CountKind(KIND_BULLET_AIMED), c.fires ? 1 : 0);
        EXPECT_EQ(t.aux2, c.fires ? 0.0 : 2.5 + 1 / 64.0);
    }
}

TEST(FieldObjectTest, BurstPodGrowsSinksAndBurstsIntoTheEvenRingFromItsCentre) {
    StartFamilyTest(1);
    for (int i = 0; i < 3; ++i) g_objects[i].state = STATE_ACTIVE, g_objects[i].kind = 9;
    int32_t p = SpawnInto(KIND_BURST_POD, 1, SCROLL_RIGHT);
    Actor& pod = g_objects[p];
    // From 0.01 at 0.5 a second, past 2 in the 255th frame (about 4 s).
    StepObjects(254);
    EXPECT_EQ(pod.state, STATE_ACTIVE);
    EXPECT_EQ(CountKinds(KIND_BULLET_DIR0, KIND_BULLET_DIR15), 0);
    EXPECT_DOUBLE_EQ(pod.x, 516 - 254 * 60 / 64.0);
    EXPECT_DOUBLE_EQ(pod.y, 216 + 254 * 3 / 64.0);
    double x = pod.x - 60 / 64.0, y = pod.y + 3 / 64.0;
    UpdateKind(p);  // the bursting frame, alone, so no bullet flies yet
    // The first bullet took the pod's own record; all start at its centre.
    for (int k = 0; k < 8; ++k) {
        const Actor& b = g_objects[p + k];
        SCOPED_TRACE(k);
        EXPECT_EQ(b.kind, KIND_BULLET_DIR0 + 2 * k);
        EXPECT_EQ(b.state, STATE_ACTIVE);
        EXPECT_DOUBLE_EQ(b.x, x + 8);
        EXPECT_DOUBLE_EQ(b.y, y + 8);
        EXPECT_EQ(b.dir, g_scrollDir);
    }
    EXPECT_EQ(CountKind(KIND_BURST_POD), 0);
}

TEST(FieldObjectTest, BurstPodBurstsOnlyStrictlyPastScaleTwo) {
    StartFamilyTest(1);
    int32_t p = SpawnInto(KIND_BURST_POD, 0, SCROLL_RIGHT);
    g_objects[p].scale = 2 - 0.5 / 64;
    UpdateKind(p);
    EXPECT_EQ(g_objects[p].scale, 2.0);
    EXPECT_EQ(g_objects[p].kind, KIND_BURST_POD);
    UpdateKind(p);
    EXPECT_NE(g_objects[p].kind, KIND_BURST_POD);
}

TEST(FieldObjectTest, RingTurretAlternatesEvenAndOddRingsEverySecond) {
    StartFamilyTest(4);
    int32_t t = SpawnInto(KIND_RING_TURRET, 0, SCROLL_UP);
    for (int ring = 0; ring < 4; ++ring) {
        SCOPED_TRACE(ring);
        // Exactly one second (64 frames) is not yet enough.
        StepObjects(64);
        EXPECT_EQ(CountKinds(KIND_BULLET_DIR0, KIND_BULLET_DIR15), 0);
        int32_t first = FirstFreeObject();
        UpdateKind(t);
        ASSERT_EQ(CountKinds(KIND_BULLET_DIR0, KIND_BULLET_DIR15), 8);
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(g_objects[first + k].kind, KIND_BULLET_DIR0 + 2 * k + (ring % 2));
        }
        EXPECT_EQ(g_objects[t].aux0, ring % 2 == 0 ? 1.0 : 0.0);
        EXPECT_EQ(g_objects[t].aux2, 0.0);
        for (int k = 0; k < 8; ++k) g_objects[first + k].state = STATE_FREE;
    }
}

TEST(FieldObjectTest, RingTurretNearTheBottomStopsFiringButKeepsTiming) {
    StartFamilyTest(4);
    int32_t t = SpawnInto(KIND_RING_TURRET, 0, SCROLL_UP);
    Actor& a = g_objects[t];
    a.y = 464 - 60 / 64.0;  // at 464 after the frame's move
    a.aux2 = 1.5;
    UpdateKind(t);
    EXPECT_EQ(a.y, 464.0);
    EXPECT_EQ(CountKinds(KIND_BULLET_DIR0, KIND_BULLET_DIR15), 0);
    EXPECT_EQ(a.aux2, 1.5 + 1 / 64.0);
    EXPECT_EQ(a.aux0, 0.0);
}

TEST(FieldObjectTest, TurretsWithAFullPoolResetTheirTimers) {
    StartFamilyTest(4);
    int32_t ring = SpawnInto(KIND_RING_TURRET, 0, SCROLL_UP);
    g_stage = 0;
    int32_t aimed = SpawnInto(KIND_TURRET, 4, SCROLL_UP);
    FillPool();
    g_objects[ring].aux2 = 1.0;
    UpdateKind(ring);
    UpdateKind(aimed);
    EXPECT_EQ(g_objects[ring].aux2, 0.0);
    EXPECT_EQ(g_objects[ring].aux0, 1.0);  // the next ring is the odd one
    EXPECT_EQ(g_objects[aimed].aux2, 0.0);
}

TEST(FieldObjectTest, ForcedDefeatedTurretDriftsButNeverFires) {
    StartFamilyTest(3);
    int32_t t = SpawnInto(KIND_TURRET, 2, SCROLL_RIGHT);
    g_objects[t].x = 200;
    g_objects[t].aux2 = 5.0;
    g_objects[t].state = STATE_DEFEATED;
    UpdateKind(t);
    EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 0);
    EXPECT_EQ(g_objects[t].aux2, 5.0);
}

}  // namespace
