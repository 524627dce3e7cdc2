// The ringed enemies: the set-up of every spawn the stage scripts make, the
// ricochet's stop, aim and bouncing, the beam caster's cast and retreat, the
// sweep shooter's circle of sixteen bullets, the bouncers, the accelerator,
// the chaser's pull and the circler's circle.
#include <math.h>

#include <gtest/gtest.h>
#include <string>

#include "tests/families_fixture.h"

namespace {

// The lanes by param, as the game's lane tables list them.
const double TOP_LANE[9] = {32, 80, 128, 176, 224, 272, 320, 368, 416};
const double SIDE_LANE[10] = {-16, 32, 80, 128, 176, 224, 272, 320, 368, 416};
const double PLAIN_LANE[10] = {0, 48, 96, 144, 192, 240, 288, 336, 384, 432};

double Lane(const double* lanes, int count, int32_t p) {
    if (p < 0 || p >= count) {
        ADD_FAILURE() << "param " << p << " outside the lane table";
        return 0;
    }
    return lanes[p];
}
double Top(int32_t p) { return Lane(TOP_LANE, 9, p); }
double Side(int32_t p) { return Lane(SIDE_LANE, 10, p); }
double Plain(int32_t p) { return Lane(PLAIN_LANE, 10, p); }

SetUpFields Ringed(int32_t srcX, int32_t score, double x, double y, double vx, double vy,
                   double aux0 = 0, double aux1 = 0) {
    return {x, y, vx, vy, aux0, aux1, 0, 0, 32, 32, srcX, 96, 2.5, 2.0, 1.0, 255.0, score};
}

// What the set-up gives each (kind, param, dir); false for a combination the
// table does not know.
bool ExpectedRinged(int32_t kind, int32_t p, int32_t dir, SetUpFields* e) {
    bool zero = p == 0;
    switch (kind * 10 + dir) {
    case 103: *e = Ringed(144, 1000, Top(p), -32, 0, 64); return true;
    case 101: *e = Ringed(144, 1000, -32, Side(p), 64, 0); return true;
    case 113: *e = Ringed(176, 1000, Top(p), -32, 0, 64); return true;
    case 110: *e = Ringed(176, 1000, 480, Side(p), -64, 0); return true;
    case 111: *e = Ringed(176, 1000, -32, Side(p), 64, 0); return true;
    case 123: *e = Ringed(240, 5000, Top(p), -64, 0, 96, 0, 32); return true;
    case 133: *e = Ringed(272, 2000, zero ? -32 : 480, 0, zero ? 256 : -256, 64); return true;
    case 130: *e = Ringed(272, 2000, 480, zero ? -32 : 480, -64, zero ? 256 : -256); return true;
    case 131: *e = Ringed(272, 2000, -32, zero ? -32 : 480, 64, zero ? 256 : -256); return true;
    case 143: *e = Ringed(208, 2000, Plain(p), -32, 0, 120, 0, 100); return true;
    case 140: *e = Ringed(208, 2000, 480, Plain(p), -120, 0, -100, 0); return true;
    case 141: *e = Ringed(208, 2000, -32, Plain(p), 120, 0, 100, 0); return true;
    case 153: {
        double x = zero ? 32 : 416;
        *e = Ringed(304, 8000, x, -32, zero ? 75 : -75, 30, g_player.x - x, g_player.y + 32);
        return true;
    }
    case 150: {
        double y = zero ? 32 : 416;
        *e = Ringed(304, 8000, 480, y, -30, zero ? 75 : -75, g_player.x - 480, g_player.y - y);
        return true;
    }
    // The circler sits 24 pixels right of its centre (aux0, aux1).
    case 163: *e = Ringed(336, 5000, Top(p) + 24, -32, 0, 120, Top(p), -32); return true;
    case 160: *e = Ringed(336, 5000, 504, Top(p), -120, 0, 480, Top(p)); return true;
    case 173:
        *e = Ringed(368, 8000, Top(p), -32, 0, 60);
        e->hp = 2.8;
        return true;
    default: return false;
    }
}

TEST(RingedEnemyTest, EveryScriptedSpawnGetsItsSetUp) {
    int checked = 0;
    ForEachScriptEvent({10, 11, 12, 13, 14, 15, 16, 17}, [&](const ScriptEvent& s) {
        for (int32_t charId = 0; charId < CHARACTER_COUNT; ++charId) {
            StartFamilyTest(s.stage, charId);
            g_stagePhase = s.phase;
            int32_t index = SpawnInto(s.event.kind, s.event.param, s.event.dir);
            std::string what = "stage " + std::to_string(s.stage) + " kind " +
                               std::to_string(s.event.kind) + " param " +
                               std::to_string(s.event.param) + " dir " +
                               std::to_string(s.event.dir) + " char " + std::to_string(charId);
            SetUpFields expected;
            ASSERT_TRUE(ExpectedRinged(s.event.kind, s.event.param, s.event.dir, &expected)) << what;
            ExpectSetUp(g_objects[index], expected, what.c_str());
            EXPECT_EQ(g_objects[index].dir, s.event.dir);
            ++checked;
        }
    });
    EXPECT_GT(checked, 0);
}

TEST(RingedEnemyTest, AnUnlistedEntryEdgeGetsOnlyTheCommonSetUp) {
    StartFamilyTest(2);
    int32_t index = SpawnInto(KIND_SWEEP_SHOOTER, 3, SCROLL_RIGHT);
    const Actor& a = g_objects[index];
    EXPECT_EQ(a.x, 0.0);
    EXPECT_EQ(a.y, 0.0);
    EXPECT_EQ(a.w, 0.0);
    EXPECT_EQ(a.srcX, 0);
    EXPECT_EQ(a.scoreValue, 0);
    EXPECT_EQ(a.hp, 2.5);
    EXPECT_EQ(a.damage, 2.0);
}

// --- Ricochet --------------------------------------------------------------

TEST(RingedEnemyTest, RicochetStopsAimsAfterStrictlyOneSecondAndBouncesSevenSeconds) {
    StartFamilyTest(0);
    PlacePlayer(224, 360);  // straight below lane 4
    int32_t r = SpawnInto(KIND_RICOCHET, 4, SCROLL_UP);
    Actor& a = g_objects[r];

    // 64 px/s is one pixel a frame: the line y >= 48 is met exactly.
    EXPECT_EQ(StepWhileState(r, 1), 80);
    EXPECT_EQ(a.state, 2);
    EXPECT_EQ(a.y, 48.0);

    // Exactly 1 s of standing is not yet enough.
    StepObjects(64);
    EXPECT_EQ(a.state, 2);
    EXPECT_EQ(a.aux2, 1.0);
    EXPECT_EQ(a.y, 48.0);
    StepObjects(1);
    EXPECT_EQ(a.state, 3);
    EXPECT_EQ(a.aux2, 0.0);
    EXPECT_EQ(a.vx, 0.0);
    EXPECT_EQ(a.vy, 300.0);

    // Straight down to the bottom wall: y >= 464 bounces it back 10 %
    // faster, and its vx of 0 is pushed out to 30.
    int frames = 0;
    while (a.vy > 0 && frames < 200) {
        StepObjects(1);
        ++frames;
    }
    EXPECT_EQ(frames, 89);
    EXPECT_GE(a.y, 464.0);
    EXPECT_DOUBLE_EQ(a.vy, -330.0);
    EXPECT_EQ(a.vx, 30.0);
    EXPECT_NEAR(a.angle, fmod(5.0 * 89 / 64.0, 6.28), 1e-9);

    // Seven seconds of bouncing: 448 frames make exactly 7 s, still bouncing.
    StepObjects(448 - 89);
    EXPECT_EQ(a.state, 3);
    double bouncingAngle = a.angle;
    StepObjects(1);
    EXPECT_EQ(a.state, 4);
    EXPECT_NEAR(a.angle, fmod(bouncingAngle + 5.0 / 64.0, 6.28), 1e-9);

    // Leaving: faster spin, and no wall stops it any more.
    double before = a.angle;
    StepObjects(1);
    double turned = a.angle - before;
    if (turned < 0) turned += 6.28;
    EXPECT_NEAR(turned, 8.0 / 64.0, 1e-9);
    int leftAfter = StepWhileState(r, 4, 2000);
    EXPECT_GT(leftAfter, 0);
    EXPECT_EQ(a.state, STATE_FREE);  // culled far outside the field
}

TEST(RingedEnemyTest, RicochetBouncesOffEachWallOncePerFrameSideWallsFirst) {
    struct Case {
        double x, y, vx, vy;
        double vxAfter, vyAfter;
    };
    const Case cases[] = {
        // Right wall: x >= 464 while moving right (vx >= 0).
        {470, 200, 100, 10, -110, 30},
        {470, 200, 100, -10, -110, -30},
        {470, 200, 100, 0, -110, 30},
        {470, 200, 100, 50, -110, 50},
        // Left wall: x <= -16.
        {-20, 200, -100, -29, 110, -30},
        // Top wall: y <= -16 while moving up.
        {200, -20, 20, -100, 30, 110},
        {200, -20, -20, -100, -30, 110},
        // Bottom wall.
        {200, 470, 0, 100, 30, -110},
        // A corner: only the side wall bounces in this frame.
        {470, 470, 100, 100, -110, 100},
        // Moving away from the wall it is past: no bounce.
        {470, 200, -100, 10, -100, 10},
    };
    for (const Case& c : cases) {
        StartFamilyTest(0);
        g_dt = 1e-9;  // practically no motion in the frame
        int32_t r = SpawnInto(KIND_RICOCHET, 4, SCROLL_UP);
        Actor& a = g_objects[r];
        a.state = 3;
        a.x = c.x, a.y = c.y, a.vx = c.vx, a.vy = c.vy;
        UpdateKind(r);
        EXPECT_NEAR(a.vx, c.vxAfter, 1e-6) << c.x << "," << c.y << " v " << c.vx << "," << c.vy;
        EXPECT_NEAR(a.vy, c.vyAfter, 1e-6) << c.x << "," << c.y << " v " << c.vx << "," << c.vy;
    }
}

TEST(RingedEnemyTest, RicochetFromTheLeftStopsAtXAndChargesAlongItsEntryWhenOnTheCharacter) {
    StartFamilyTest(2);
    int32_t r = SpawnInto(KIND_RICOCHET, 5, SCROLL_LEFT);
    Actor& a = g_objects[r];
    EXPECT_EQ(StepWhileState(r, 1), 80);
    EXPECT_EQ(a.x, 48.0);
    EXPECT_EQ(a.y, 224.0);
    // The character's corner on the ricochet's: no aim, it keeps (64, 0).
    PlacePlayer(48, 224);
    EXPECT_EQ(StepWhileState(r, 2), 65);
    EXPECT_EQ(a.vx, 64.0);
    EXPECT_EQ(a.vy, 0.0);
}

// --- Beam caster -----------------------------------------------------------

TEST(RingedEnemyTest, BeamCasterCastsAtItsLineStandsThreeSecondsAndBacksOut) {
    struct Case {
        int32_t param, dir;
        int framesToLine;
        double lineX, lineY;
        double freedX, freedY;
    };
    const Case cases[] = {
        {3, SCROLL_UP, 80, 176, 48, 176, -32},
        {4, SCROLL_RIGHT, 80, 400, 176, 480, 176},
        {5, SCROLL_LEFT, 80, 48, 224, -32, 224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        StartFamilyTest(2);
        int32_t caster = SpawnInto(KIND_BEAM_CASTER, c.param, c.dir);
        Actor& a = g_objects[caster];
        EXPECT_EQ(StepWhileState(caster, 1), c.framesToLine);
        EXPECT_EQ(a.x, c.lineX);
        EXPECT_EQ(a.y, c.lineY);
        // Its beam, at once, with the caster's own index and direction.
        ASSERT_EQ(CountKind(KIND_BEAM), 1);
        const Actor& beam = g_objects[caster + 1];
        EXPECT_EQ(beam.kind, KIND_BEAM);
        EXPECT_EQ(beam.aux3, caster);
        EXPECT_EQ(beam.dir, c.dir);

        // Three seconds are 192 frames; the timer's test is inclusive.
        EXPECT_EQ(StepWhileState(caster, 2), 192);
        EXPECT_EQ(a.state, 3);
        EXPECT_EQ(a.x, c.lineX);
        EXPECT_EQ(a.y, c.lineY);
        // Back the way it came until its corner is at the edge it came in by.
        EXPECT_EQ(StepWhileState(caster, 3), 80);
        EXPECT_EQ(a.state, STATE_FREE);
        EXPECT_EQ(a.x, c.freedX);
        EXPECT_EQ(a.y, c.freedY);
    }
}

TEST(RingedEnemyTest, BeamCasterWithAFullPoolKeepsItsTiming) {
    StartFamilyTest(0);
    int32_t caster = SpawnInto(KIND_BEAM_CASTER, 3, SCROLL_UP);
    FillPool();
    EXPECT_EQ(StepWhileState(caster, 1), 80);
    EXPECT_EQ(CountKind(KIND_BEAM), 0);
    EXPECT_EQ(StepWhileState(caster, 2), 192);
}

// --- Sweep shooter ---------------------------------------------------------

TEST(RingedEnemyTest, SweepShooterFiresSixteenBulletsClockwiseThenReverses) {
    StartFamilyTest(4);
    int32_t s = SpawnInto(KIND_SWEEP_SHOOTER, 4, SCROLL_UP);
    Actor& a = g_objects[s];
    int framesIn = StepWhileState(s, 1);
    ASSERT_GT(framesIn, 0);
    EXPECT_GE(a.y, 64.0);
    EXPECT_EQ(a.state, 2);
    double stopX = a.x, stopY = a.y, stopVy = a.vy;
    EXPECT_GT(stopVy, 96.0);  // it sped up coming in

    for (int shot = 0; shot < 16; ++shot) {
        SCOPED_TRACE(shot);
        // 0.125 s is exactly 8 frames, and the test is inclusive.
        StepObjects(7);
        EXPECT_EQ(CountKinds(KIND_BULLET_DIR0, KIND_BULLET_DIR15), shot);
        EXPECT_EQ(a.state, 2 + shot);
        EXPECT_EQ(a.x, stopX);
        EXPECT_EQ(a.y, stopY);
        int32_t bulletIndex = FirstFreeObject();
        StepObjects(1);
        EXPECT_EQ(a.state, 3 + shot);
        ASSERT_EQ(CountKinds(KIND_BULLET_DIR0, KIND_BULLET_DIR15), shot + 1);
        EXPECT_EQ(g_objects[bulletIndex].kind, KIND_BULLET_DIR0 + shot);
        // Above the shooter in the pool, the bullet flew its first frame too.
        const Actor& b = g_objects[bulletIndex];
        EXPECT_NEAR(b.x - b.vx * FIXED_DT, stopX + 8, 1e-9);
        EXPECT_NEAR(b.y - b.vy * FIXED_DT, stopY + 8, 1e-9);
    }
    // With the sixteenth it turns round in the same frame.
    EXPECT_EQ(a.state, 18);
    EXPECT_EQ(a.vy, -stopVy);
    EXPECT_EQ(a.aux1, -32.0);

    StepObjects(16);
    EXPECT_EQ(a.state, 18);
    EXPECT_EQ(CountKinds(KIND_BULLET_DIR0, KIND_BULLET_DIR15), 16);  // no seventeenth
    EXPECT_LT(a.y, stopY);
    EXPECT_NEAR(a.vy, -stopVy - 8.0, 1e-9);  // speeding up on its way out
}

// --- Straight movers -------------------------------------------------------

TEST(RingedEnemyTest, WallBouncerTurnsOnlyOnceItsBoxCrossesAWall) {
    struct Case {
        int32_t param, dir;
        int framesToWall;  // frames until its far side lies exactly on the wall
        bool sideways;     // bounces between the side walls
    };
    const Case cases[] = {
        {0, SCROLL_UP, 120, true},     // from x -32 right at 4 px a frame to x 448
        {1, SCROLL_UP, 120, true},     // from 480 left to 0
        {0, SCROLL_RIGHT, 120, false}, // from y -32 down to 448
        {1, SCROLL_LEFT, 120, false},  // from y 480 up to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir * 10 + c.param);
        StartFamilyTest(4);
        int32_t b = SpawnInto(KIND_WALL_BOUNCER, c.param, c.dir);
        Actor& a = g_objects[b];
        double across0 = c.sideways ? a.vx : a.vy;
        StepObjects(c.framesToWall);
        double edge = c.sideways ? a.x : a.y;
        EXPECT_EQ(edge, c.param == 0 ? 448.0 : 0.0);
        EXPECT_EQ(c.sideways ? a.vx : a.vy, across0);  // on the wall: not yet
        StepObjects(1);
        EXPECT_EQ(c.sideways ? a.vx : a.vy, -across0);
        // The other axis runs on untouched.
        EXPECT_EQ(c.sideways ? a.vy : a.vx, c.sideways ? 64.0 : (c.dir == SCROLL_RIGHT ? -64.0 : 64.0));
    }
}

TEST(RingedEnemyTest, AcceleratorMovesThenSpeedsUp) {
    struct Case {
        int32_t dir;
        double dx, dy;  // distance flown in the first second
        double vx, vy;  // velocity after it
    };
    // Moving before speeding up in each frame: 120 + 100 * (0 + 1 + .. + 63) / 64^2.
    const double d = 120.0 + 100.0 * 2016.0 / 4096.0;
    const Case cases[] = {
        {SCROLL_UP, 0, d, 0, 220},
        {SCROLL_RIGHT, -d, 0, -220, 0},
        {SCROLL_LEFT, d, 0, 220, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        StartFamilyTest(2);
        int32_t i = SpawnInto(KIND_ACCELERATOR, 5, c.dir);
        Actor& a = g_objects[i];
        double x0 = a.x, y0 = a.y;
        StepObjects(64);
        EXPECT_NEAR(a.x - x0, c.dx, 1e-9);
        EXPECT_NEAR(a.y - y0, c.dy, 1e-9);
        EXPECT_NEAR(a.vx, c.vx, 1e-9);
        EXPECT_NEAR(a.vy, c.vy, 1e-9);
    }
}

TEST(RingedEnemyTest, RetaliatorCrossesAtSixtyPixelsASecond) {
    StartFamilyTest(4);
    int32_t i = SpawnInto(KIND_RETALIATOR, 4, SCROLL_UP);
    StepObjects(64);
    EXPECT_EQ(g_objects[i].x, 224.0);
    EXPECT_EQ(g_objects[i].y, 28.0);
}

// --- Chaser ----------------------------------------------------------------

TEST(RingedEnemyTest, ChaserFirstFrameUsesTheRawOffsetThenClampsAndBrakes) {
    StartFamilyTest(4);
    PlacePlayer(224, 560);
    int32_t c = SpawnInto(KIND_CHASER, 0, SCROLL_UP);
    Actor& a = g_objects[c];
    EXPECT_EQ(a.aux0, 192.0);
    EXPECT_EQ(a.aux1, 592.0);
    UpdateKind(c);
    // Moved first, then pulled by the unclamped offsets of the set-up.
    EXPECT_DOUBLE_EQ(a.vx, 75.0 + 192.0 / 64);
    EXPECT_DOUBLE_EQ(a.vy, 30.0 + 592.0 / 64);
    // The next pull is clamped to 300.
    EXPECT_EQ(a.aux1, 300.0);

    struct Case {
        double offset, v, pull;
    };
    const Case cases[] = {
        {500, 64, 300},   // toward her, clamped
        {500, -64, 600},  // moving away: doubled after the clamp
        {-500, 64, -600},
        {-500, -64, -300},
        {20, -64, 40},
        {-20, -64, -20},
        {20, 0, 20},      // standing still is not moving away
        {0, 64, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.offset * 1000 + k.v);
        // vx moves it one pixel in the frame; the offset is taken after that.
        a.x = 100, a.y = 100, a.vx = k.v, a.vy = 0, a.aux0 = 0, a.aux1 = 0;
        PlacePlayer(100 + k.v / 64 + k.offset, 100);
        UpdateKind(c);
        EXPECT_DOUBLE_EQ(a.aux0, k.pull);
        EXPECT_DOUBLE_EQ(a.vx, k.v);  // the pull applied in the frame was 0
    }
}

TEST(RingedEnemyTest, ChaserSwingsPastTheCharacterAndComesBack) {
    StartFamilyTest(3);
    g_stage = 4;  // the corridor's drift aside
    PlacePlayer(120, 224);
    int32_t c = SpawnInto(KIND_CHASER, 0, SCROLL_RIGHT);
    Actor& a = g_objects[c];
    bool passedLeft = false, cameBack = false;
    for (int i = 0; i < 64 * 10 && a.state == STATE_ACTIVE; ++i) {
        UpdateObjects();
        if (a.x < 120) passedLeft = true;
        if (passedLeft && a.x > 120) cameBack = true;
    }
    EXPECT_TRUE(passedLeft);
    EXPECT_TRUE(cameBack);
    EXPECT_EQ(a.state, STATE_ACTIVE);
}

// --- Circler ---------------------------------------------------------------

TEST(RingedEnemyTest, CirclerTurnsCounterClockwiseAboutAMovingCentre) {
    struct Case {
        int32_t dir;
        double cvx, cvy;
    };
    for (const Case& c : {Case{SCROLL_UP, 0, 120}, Case{SCROLL_RIGHT, -120, 0}}) {
        SCOPED_TRACE(c.dir);
        StartFamilyTest(4);
        int32_t i = SpawnInto(KIND_CIRCLER, 3, c.dir);
        Actor& a = g_objects[i];
        double cx0 = a.aux0, cy0 = a.aux1;
        EXPECT_EQ(a.x - a.aux0, 24.0);
        EXPECT_EQ(a.y - a.aux1, 0.0);
        for (int frame = 1; frame <= 100; ++frame) {
            UpdateObjects();
            double t = frame / 64.0;
            ASSERT_NEAR(a.aux2, -5.0 * t, 1e-9);
            ASSERT_NEAR(a.aux0, cx0 + c.cvx * t, 1e-9);
            ASSERT_NEAR(a.aux1, cy0 + c.cvy * t, 1e-9);
            ASSERT_NEAR(hypot(a.x - a.aux0, a.y - a.aux1), 24.0, 1e-9);
            if (frame == 20) {
                // About a quarter turn (5 * 20 / 64 = 1.5625): above the centre.
                EXPECT_NEAR(a.y - a.aux1, -24.0, 0.01);
                EXPECT_NEAR(a.x - a.aux0, 0.2, 0.01);
            }
        }
    }
}

// --- States forced from outside --------------------------------------------

TEST(RingedEnemyTest, DefeatedStateLeavesRicochetLeavingCasterStillOthersGoingOn) {
    StartFamilyTest(3);
    int32_t ricochet = SpawnInto(KIND_RICOCHET, 4, SCROLL_UP);
    int32_t caster = SpawnInto(KIND_BEAM_CASTER, 4, SCROLL_UP);
    int32_t accelerator = SpawnInto(KIND_ACCELERATOR, 4, SCROLL_RIGHT);
    for (int32_t i : {ricochet, caster, accelerator}) g_objects[i].state = STATE_DEFEATED;
    Actor before[3] = {g_objects[ricochet], g_objects[caster], g_objects[accelerator]};
    for (int32_t i : {ricochet, caster, accelerator}) UpdateKind(i);
    EXPECT_EQ(g_objects[ricochet].y, before[0].y + 1.0);
    EXPECT_NEAR(g_objects[ricochet].angle, 8.0 / 64, 1e-12);
    EXPECT_EQ(g_objects[caster].y, before[1].y);
    EXPECT_EQ(g_objects[caster].state, STATE_DEFEATED);
    EXPECT_LT(g_objects[accelerator].x, before[2].x);
    EXPECT_LT(g_objects[accelerator].vx, before[2].vx);
}

}  // namespace
