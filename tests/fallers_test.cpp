// Fallers, splitters and bombers: the set-up of every scripted spawn, the
// fall with its sway, the split halves placed from the destroyed splitter and
// flying 48 pixels apart, and the bomber's cadence of aimed bombs.
#include <math.h>

#include <gtest/gtest.h>
#include <string>

#include "tests/families_fixture.h"

namespace {

const double SPLITTER_X[3] = {208, 64, 352};
const double BOMBER_X[3] = {64, 224, 368};

bool ExpectedFaller(int32_t kind, int32_t p, SetUpFields* e) {
    switch (kind) {
    case KIND_FALLER:
        *e = {32.0 * p, -32, 30, 60, 150, 10, 32.0 * p, 0, 32, 32, 176, 160, 4, 2, 1, 255, 500};
        return true;
    case KIND_SPLITTER: {
        double x = p >= 0 && p < 3 ? SPLITTER_X[p] : 0;
        *e = {x, -64, 20, 48, 120, 0, x, 0, 32, 32, 176, 160, 8, 2, 2, 255, 1500};
        return true;
    }
    case KIND_BOMBER:
        if (p < 0 || p > 2) return false;
        *e = {BOMBER_X[p], -48, 0, 80, 0, 0, 0, 0, 32, 32, 432, 0, 8, 2, 1.5, 255, 3000};
        return true;
    default: return false;
    }
}

TEST(FallerTest, EveryScriptedSpawnGetsItsSetUp) {
    bool sawSplitterAtZero = false;
    ForEachScriptEvent({30, 32, 35}, [&](const ScriptEvent& s) {
        for (int32_t charId = 0; charId < CHARACTER_COUNT; ++charId) {
            StartFamilyTest(s.stage, charId);
            g_stagePhase = s.phase;
            int32_t index = SpawnInto(s.event.kind, s.event.param, s.event.dir);
            std::string what = "stage " + std::to_string(s.stage) + " kind " +
                               std::to_string(s.event.kind) + " param " +
                               std::to_string(s.event.param) + " dir " + std::to_string(s.event.dir);
            SetUpFields expected;
            ASSERT_TRUE(ExpectedFaller(s.event.kind, s.event.param, &expected)) << what;
            ExpectSetUp(g_objects[index], expected, what.c_str());
            // The splitter's unlisted param (4) starts at the left edge.
            if (s.event.kind == KIND_SPLITTER && s.event.param == 4) {
                sawSplitterAtZero = g_objects[index].x == 0.0;
            }
        }
    });
    EXPECT_TRUE(sawSplitterAtZero);
}

TEST(FallerTest, FallsUnderGravityWobblingAboutItsColumn) {
    StartFamilyTest(1);  // the course runs right; the faller still falls
    int32_t f = SpawnInto(KIND_FALLER, 5, SCROLL_RIGHT);
    Actor& a = g_objects[f];
    // First frame: on its column (x <= aux2, inclusive) it is pulled right
    // before it moves; gravity too comes before the move.
    StepObjects(1);
    EXPECT_DOUBLE_EQ(a.vx, 30 + 150.0 / 64);
    EXPECT_DOUBLE_EQ(a.x, 160 + a.vx / 64);
    EXPECT_DOUBLE_EQ(a.vy, 60 + 10.0 / 64);
    StepObjects(63);
    EXPECT_DOUBLE_EQ(a.vy, 70.0);
    EXPECT_DOUBLE_EQ(a.y, -32 + 60 + 10.0 * 2080 / 4096);
    // The sway reaches about v^2 / (2 * 150) = 3 pixels each side.
    double low = a.x, high = a.x;
    for (int i = 0; i < 64 * 8; ++i) {
        StepObjects(1);
        low = fmin(low, a.x);
        high = fmax(high, a.x);
    }
    EXPECT_NEAR(high - 160, 3.0, 1.0);
    EXPECT_NEAR(160 - low, 3.0, 1.0);
}

TEST(FallerTest, SplitterFallsAtAConstantSpeedDrawnDouble) {
    StartFamilyTest(0);
    int32_t s = SpawnInto(KIND_SPLITTER, 2, SCROLL_UP);
    StepObjects(64);
    EXPECT_DOUBLE_EQ(g_objects[s].vy, 48.0);
    EXPECT_DOUBLE_EQ(g_objects[s].y, -16.0);
    EXPECT_LT(fabs(g_objects[s].x - 352), 2.5);
}

// The shot loop spawns both halves from the destroyed splitter's record,
// then frees it; a half may also take that very record.
TEST(FallerTest, HalvesStartOnTheSplittersCornerPlusSixteen) {
    for (bool parentFreedFirst : {false, true}) {
        SCOPED_TRACE(parentFreedFirst);
        StartFamilyTest(0);
        for (int i = 0; i < 3; ++i) g_objects[i].state = STATE_ACTIVE, g_objects[i].kind = 9;
        int32_t parent = SpawnInto(KIND_SPLITTER, 0, SCROLL_UP);
        g_objects[parent].x = 208, g_objects[parent].y = 100;
        if (parentFreedFirst) g_objects[parent].state = STATE_FREE;
        int32_t left = SpawnInto(KIND_SPLIT_HALF_LEFT, parent, g_scrollDir);
        g_objects[parent].state = STATE_ACTIVE;  // hold the record for the test
        int32_t right = SpawnInto(KIND_SPLIT_HALF_RIGHT, parent, g_scrollDir);
        if (parentFreedFirst) {
            // The left half took the parent's record; the right one reads the
            // half it finds there, 16 further on.
            EXPECT_EQ(left, parent);
            EXPECT_EQ(g_objects[right].x, 240.0);
        } else {
            EXPECT_EQ(g_objects[right].x, 224.0);
            EXPECT_EQ(g_objects[right].y, 116.0);
        }
        const SetUpFields half = {224, 116, -160, 48, 0, 0, 0, 0, 32, 32, 176, 160, 4, 2, 1, 255, 500};
        ExpectSetUp(g_objects[left], half, "left half");
        EXPECT_EQ(g_objects[right].vx, 160.0);
        EXPECT_EQ(g_objects[right].kind, KIND_SPLIT_HALF_RIGHT);
    }
}

TEST(FallerTest, HalvesFlyStrictlyMoreThan48PixelsApartThenFall) {
    StartFamilyTest(0);
    Actor* parent = &g_objects[0];
    parent->state = STATE_ACTIVE, parent->kind = 9, parent->x = 208, parent->y = 100;
    int32_t left = SpawnInto(KIND_SPLIT_HALF_LEFT, 0, SCROLL_UP);
    int32_t right = SpawnInto(KIND_SPLIT_HALF_RIGHT, 0, SCROLL_UP);
    parent->state = STATE_FREE;
    g_dt = 1.0 / 80.0;  // 2 px a frame sideways: exactly 48 after 24 frames

    StepObjects(24);
    EXPECT_EQ(g_objects[left].state, 1);
    EXPECT_EQ(g_objects[left].aux2, -48.0);
    EXPECT_EQ(g_objects[right].aux2, 48.0);
    StepObjects(1);
    for (int32_t i : {left, right}) {
        const Actor& h = g_objects[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(h.state, 2);
        EXPECT_DOUBLE_EQ(h.x, i == left ? 174.0 : 274.0);
        EXPECT_NEAR(h.y, 116 + 25 * 48 / 80.0, 1e-9);
        EXPECT_EQ(h.vx, 10.0);
        EXPECT_EQ(h.vy, 80.0);
        EXPECT_EQ(h.aux0, 120.0);
        EXPECT_EQ(h.aux1, 10.0);
        EXPECT_EQ(h.aux2, h.x);
    }
    // Falling now: gravity, and a sway back toward the new column.
    StepObjects(80);
    for (int32_t i : {left, right}) {
        EXPECT_NEAR(g_objects[i].vy, 90.0, 1e-9);
        EXPECT_LT(fabs(g_objects[i].x - g_objects[i].aux2), 1.0);
    }
}

// Counts bombs as they appear, marking each one seen in its spin (which no
// bomb uses).
int CountNewBombs() {
    int n = 0;
    for (Actor& a : g_objects) {
        if (a.state == STATE_FREE || a.kind != KIND_BOMB || a.spin != 0) continue;
        a.spin = 1;
        ++n;
    }
    return n;
}

TEST(FallerTest, BomberDropsAtSixteenThenEverySecondUntil448) {
    StartFamilyTest(5);
    PlacePlayer(224, 360);
    int32_t b = SpawnInto(KIND_BOMBER, 1, SCROLL_UP);
    Actor& bomber = g_objects[b];
    int dropFrames[12];
    int drops = 0;
    for (int frame = 1; frame <= 64 * 12; ++frame) {
        double yBefore = bomber.y;
        StepObjects(1);
        int n = CountNewBombs();
        EXPECT_LE(n, 1);
        if (n == 1 && drops < 12) {
            dropFrames[drops++] = frame;
            if (drops == 1) {
                // -48 + 1.25 n > 16 first at n = 52, y 17.
                EXPECT_EQ(bomber.y, 17.0);
                EXPECT_GT(bomber.y, 16.0);
                EXPECT_LE(yBefore, 16.0);
            }
            EXPECT_LT(bomber.y, 448.0);
        }
    }
    // 17, 97, 177, 257, 337, 417; at 497 the timer runs but nothing drops.
    ASSERT_EQ(drops, 6);
    EXPECT_EQ(dropFrames[0], 52);
    for (int i = 1; i < drops; ++i) EXPECT_EQ(dropFrames[i] - dropFrames[i - 1], 64);
    EXPECT_EQ(bomber.x, 224.0);
    EXPECT_EQ(bomber.state, STATE_FREE);  // sank out and was culled
}

TEST(FallerTest, BomberComparesStrictlyAtItsLinesAndInclusivelyOnItsTimer) {
    struct Case {
        int32_t state;
        double yAfterMove;
        double timer;
        bool drops;
    };
    const Case cases[] = {
        {1, 16.0, 0, false},             // the first bomb needs y above 16
        {1, 16.25, 0, true},
        {2, 447.0, 1.0 - 1 / 64.0, true},  // due at exactly one second
        {2, 448.0, 1.0 - 1 / 64.0, false}, // and only above 448
        {2, 300.0, 1.0 - 2 / 64.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yAfterMove);
        StartFamilyTest(5);
        int32_t b = SpawnInto(KIND_BOMBER, 0, SCROLL_UP);
        Actor& a = g_objects[b];
        a.state = c.state;
        a.y = c.yAfterMove - 1.25;
        a.aux3 = c.timer;
        UpdateKind(b);
        EXPECT_EQ(a.y, c.yAfterMove);
        EXPECT_EQ(CountKind(KIND_BOMB), c.drops ? 1 : 0);
        EXPECT_EQ(a.state, c.state == 1 && c.drops ? 2 : c.state);
    }
}

TEST(FallerTest, BombStartsOnTheBomberAimedAtTheCharacter) {
    struct Case {
        double px, py;
        double vx, vy;
    };
    const Case cases[] = {
        {224 + 150, 100 + 200, 150, 200},
        {224, 100, 0, 0},  // on the bomber's corner: no aim
    };
    for (const Case& c : cases) {
        StartFamilyTest(2);
        PlacePlayer(c.px, c.py);
        Actor* bomber = &g_objects[0];
        bomber->state = STATE_ACTIVE, bomber->kind = 9, bomber->x = 224, bomber->y = 100;
        bomber->w = 32, bomber->h = 32;
        int32_t i = SpawnInto(KIND_BOMB, 0, SCROLL_UP);
        const SetUpFields bomb = {224, 100, c.vx, c.vy, 0, 0, 0, 0, 24, 24, 240, 160, 0, 3, 1.5, 128, 0};
        ExpectSetUp(g_objects[i], bomb, "bomb");
    }
}

TEST(FallerTest, BomberWithAFullPoolLosesTheBombButKeepsItsTimer) {
    StartFamilyTest(2);
    int32_t b = SpawnInto(KIND_BOMBER, 0, SCROLL_UP);
    FillPool();
    EXPECT_EQ(StepWhileState(b, 1), 52);
    StepObjects(64);
    EXPECT_EQ(CountKind(KIND_BOMB), 0);
    EXPECT_EQ(g_objects[b].aux3, 0.0);
}

TEST(FallerTest, ForcedDefeatedStateStopsHalvesBombsAndBombing) {
    StartFamilyTest(3);
    g_stage = 2;  // the corridor's drift and fall aside
    Actor* parent = &g_objects[0];
    parent->state = STATE_ACTIVE, parent->kind = 9, parent->x = 100, parent->y = 100;
    int32_t faller = SpawnInto(KIND_FALLER, 3, SCROLL_UP);
    int32_t half = SpawnInto(KIND_SPLIT_HALF_LEFT, 0, SCROLL_UP);
    int32_t bomb = SpawnInto(KIND_BOMB, 0, SCROLL_UP);
    int32_t bomber = SpawnInto(KIND_BOMBER, 0, SCROLL_UP);
    for (int32_t i : {faller, half, bomb, bomber}) g_objects[i].state = STATE_DEFEATED;
    g_objects[bomber].y = 100, g_objects[bomber].aux3 = 0.99;
    Actor before[OBJECT_POOL_SIZE];
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) before[i] = g_objects[i];
    for (int32_t i : {faller, half, bomb, bomber}) UpdateKind(i);
    EXPECT_GT(g_objects[faller].y, before[faller].y);
    EXPECT_EQ(g_objects[half].x, before[half].x);
    EXPECT_EQ(g_objects[bomb].x, before[bomb].x);
    EXPECT_EQ(g_objects[bomb].y, before[bomb].y);
    EXPECT_EQ(g_objects[bomber].y, 101.25);
    EXPECT_EQ(g_objects[bomber].aux3, 0.99);
    EXPECT_EQ(CountKind(KIND_BOMB), 1);
}

}  // namespace
