// The phantoms: the set-up of every scripted spawn, the ten crossing rows,
// the shooter's one shot at the middle line, and the ambushers' entry, stop,
// strict one-second wait and dive.
#include <math.h>

#include <gtest/gtest.h>
#include <string>

#include "tests/families_fixture.h"

namespace {

// Rows 0..4 from the left, 5..9 from the right, interleaved in height.
const double ROW_Y[10] = {8, 100, 192, 284, 376, 64, 156, 248, 340, 432};
const double KIND22_LANE[8] = {-16, 44, 104, 164, 224, 284, 344, 404};  // params 0..7
const double KIND23_LANE[7] = {-56, 24, 104, 184, 264, 344, 424};       // params 0..6

bool ExpectedPhantom(int32_t kind, int32_t p, int32_t dir, SetUpFields* e) {
    *e = {0, 0, 0, 0, 0, 0, 0, 0, 32, 32, 336, 128, 0.0, 2.0, 1.0, 128.0,
          kind == KIND_PHANTOM_AMBUSHER_2 ? 2000 : 1000};
    if (kind == KIND_PHANTOM_CROSSER || kind == KIND_PHANTOM_SHOOTER) {
        if (p < 0 || p > 9) return false;
        e->x = p < 5 ? -32 : 480;
        e->y = ROW_Y[p];
        e->vx = p < 5 ? 128 : -128;
        return true;
    }
    double lane;
    if (kind == KIND_PHANTOM_AMBUSHER && p >= 1 && p <= 7) {
        lane = KIND22_LANE[p];
    } else if (kind == KIND_PHANTOM_AMBUSHER_2 && p >= 1 && p <= 6) {
        lane = KIND23_LANE[p];
    } else {
        return false;
    }
    switch (dir) {
    case SCROLL_UP: e->x = lane, e->y = -32, e->vy = 80; return true;
    case SCROLL_DOWN: e->x = lane, e->y = 480, e->vy = -80; return true;
    case SCROLL_RIGHT: e->x = 480, e->y = lane, e->vx = -80; return true;
    case SCROLL_LEFT: e->x = -32, e->y = lane, e->vx = 80; return true;
    default: return false;
    }
}

TEST(PhantomTest, EveryScriptedSpawnGetsItsSetUp) {
    bool sawEachEdge[4] = {};
    ForEachScriptEvent({20, 21, 22, 23}, [&](const ScriptEvent& s) {
        for (int32_t charId = 0; charId < CHARACTER_COUNT; ++charId) {
            StartFamilyTest(s.stage, charId);
            g_stagePhase = s.phase;
            int32_t index = SpawnInto(s.event.kind, s.event.param, s.event.dir);
            std::string what = "stage " + std::to_string(s.stage) + " kind " +
                               std::to_string(s.event.kind) + " param " +
                               std::to_string(s.event.param) + " dir " + std::to_string(s.event.dir);
            SetUpFields expected;
            ASSERT_TRUE(ExpectedPhantom(s.event.kind, s.event.param, s.event.dir, &expected)) << what;
            ExpectSetUp(g_objects[index], expected, what.c_str());
            if (s.event.kind >= KIND_PHANTOM_AMBUSHER) sawEachEdge[s.event.dir] = true;
        }
    });
    for (bool saw : sawEachEdge) EXPECT_TRUE(saw);
}

TEST(PhantomTest, CrossersIgnoreTheDirectionAndCrossStraight) {
    for (int32_t dir : {SCROLL_RIGHT, SCROLL_LEFT, SCROLL_DOWN, SCROLL_UP}) {
        StartFamilyTest(3);
        g_stage = 2;  // no corridor drift
        int32_t left = SpawnInto(KIND_PHANTOM_CROSSER, 2, dir);
        int32_t right = SpawnInto(KIND_PHANTOM_CROSSER, 7, dir);
        StepObjects(64);
        EXPECT_EQ(g_objects[left].x, 96.0);
        EXPECT_EQ(g_objects[left].y, 192.0);
        EXPECT_EQ(g_objects[right].x, 352.0);
        EXPECT_EQ(g_objects[right].y, 248.0);
    }
}

TEST(PhantomTest, ShooterFiresOnceWhenItsCentreIsStrictlyPastTheMiddle) {
    struct Case {
        int32_t param;
        double lastX;  // where its corner is in the frame it fires
    };
    // 128 px/s is 2 px a frame, so the corner reaches 224 exactly: the centre
    // is then on the line, and the shot waits for the next frame.
    for (const Case& c : {Case{2, 226}, Case{7, 222}}) {
        SCOPED_TRACE(c.param);
        StartFamilyTest(2);
        PlacePlayer(224, 360);
        int32_t s = SpawnInto(KIND_PHANTOM_SHOOTER, c.param, SCROLL_UP);
        Actor& a = g_objects[s];
        int frames = StepWhileState(s, 1);
        EXPECT_EQ(a.state, 2);
        EXPECT_EQ(a.x, c.lastX);
        EXPECT_EQ(frames, 129);
        ASSERT_EQ(CountKind(KIND_BULLET_AIMED), 1);
        const Actor& bullet = g_objects[s + 1];
        EXPECT_EQ(bullet.kind, KIND_BULLET_AIMED);
        EXPECT_EQ(bullet.dir, g_scrollDir);
        // It keeps crossing and fires no more.
        StepObjects(64);
        EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 1);
        EXPECT_EQ(a.vx, c.param < 5 ? 128.0 : -128.0);
    }
}

TEST(PhantomTest, ShooterWithAFullPoolStillCountsItsShot) {
    StartFamilyTest(2);
    int32_t s = SpawnInto(KIND_PHANTOM_SHOOTER, 2, SCROLL_UP);
    FillPool();
    StepWhileState(s, 1);
    EXPECT_EQ(g_objects[s].state, 2);
    EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 0);
}

TEST(PhantomTest, AmbusherStopsStrictlyInsideWaitsStrictlyOneSecondAndDives) {
    struct Case {
        int32_t dir;
        double stopX, stopY;
    };
    // Lane 4 of kind 22 is 224. At 80 frames a second it moves one pixel a
    // frame and meets its line (40 or 408) exactly after 72 frames; the test
    // is strict, so it stops one frame later.
    const Case cases[] = {
        {SCROLL_UP, 224, 41},
        {SCROLL_DOWN, 224, 407},
        {SCROLL_RIGHT, 407, 224},
        {SCROLL_LEFT, 41, 224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        StartFamilyTest(4);
        g_dt = 1.0 / 80.0;
        PlacePlayer(100, 100);
        int32_t i = SpawnInto(KIND_PHANTOM_AMBUSHER, 4, c.dir);
        Actor& a = g_objects[i];
        EXPECT_EQ(StepWhileState(i, 1), 73);
        EXPECT_EQ(a.state, 2);
        EXPECT_DOUBLE_EQ(a.x, c.stopX);
        EXPECT_DOUBLE_EQ(a.y, c.stopY);

        g_dt = FIXED_DT;
        // Exactly one second (64 frames) of waiting is not enough.
        StepObjects(64);
        EXPECT_EQ(a.state, 2);
        EXPECT_EQ(a.x, c.stopX);
        EXPECT_EQ(a.y, c.stopY);
        StepObjects(1);
        EXPECT_EQ(a.state, 3);
        double dx = 100 - c.stopX, dy = 100 - c.stopY;
        double d = sqrt(dx * dx + dy * dy);
        EXPECT_NEAR(a.vx, 250 * dx / d, 1e-9);
        EXPECT_NEAR(a.vy, 250 * dy / d, 1e-9);
        double x = a.x, y = a.y;
        StepObjects(1);
        EXPECT_NEAR(a.x, x + a.vx / 64, 1e-9);
        EXPECT_NEAR(a.y, y + a.vy / 64, 1e-9);
    }
}

TEST(PhantomTest, AmbusherOnTheCharactersCornerDivesAlongItsEntry) {
    StartFamilyTest(5);
    int32_t i = SpawnInto(KIND_PHANTOM_AMBUSHER_2, 2, SCROLL_UP);
    Actor& a = g_objects[i];
    StepWhileState(i, 1);
    PlacePlayer(a.x, a.y);
    StepWhileState(i, 2);
    EXPECT_EQ(a.state, 3);
    EXPECT_EQ(a.vx, 0.0);
    EXPECT_EQ(a.vy, 80.0);
}

TEST(PhantomTest, ForcedDefeatedStateStopsAmbushersButNotCrossers) {
    StartFamilyTest(3);
    int32_t crosser = SpawnInto(KIND_PHANTOM_CROSSER, 6, SCROLL_UP);
    int32_t ambusher = SpawnInto(KIND_PHANTOM_AMBUSHER, 4, SCROLL_UP);
    g_objects[crosser].state = STATE_DEFEATED;
    g_objects[ambusher].state = STATE_DEFEATED;
    Actor c0 = g_objects[crosser], a0 = g_objects[ambusher];
    UpdateKind(crosser);
    UpdateKind(ambusher);
    EXPECT_EQ(g_objects[crosser].x, c0.x - 2.0);
    EXPECT_EQ(g_objects[ambusher].y, a0.y);
}

}  // namespace
