// The beam: where it starts on its caster, its growth in whole pixels, the
// hold at full length, the slide, and a caster shot down while it grows.
#include <gtest/gtest.h>

#include "tests/families_fixture.h"

namespace {

// A standing caster in record 0 (a code without behaviour, so it stays put).
int32_t PlaceCaster(double x, double y) {
    Actor* c = &g_objects[0];
    c->state = STATE_ACTIVE;
    c->kind = 9;
    c->x = x, c->y = y, c->w = 32, c->h = 32;
    return 0;
}

TEST(BeamTest, StartsAtTheCastersCentreAlongItsCourse) {
    struct Case {
        int32_t dir;
        double casterX, casterY;
        SetUpFields beam;
    };
    const Case cases[] = {
        {SCROLL_UP, 176, 48, {180, 64, 0, 320, 0, 0, 0, 0, 24, 0, 480, 0, 0, 3, 1, 255, 0}},
        {SCROLL_RIGHT, 400, 176, {416, 180, 320, 0, 0, 0, 0, 0, 0, 24, 0, 432, 0, 3, 1, 255, 0}},
        {SCROLL_LEFT, 48, 224, {64, 228, 320, 0, 0, 0, 0, 0, 0, 24, 0, 432, 0, 3, 1, 255, 0}},
    };
    for (const Case& c : cases) {
        StartFamilyTest(2);
        for (int i = 0; i < 5; ++i) g_objects[i].state = STATE_ACTIVE, g_objects[i].kind = 9;
        Actor* caster = &g_objects[4];
        caster->x = c.casterX, caster->y = c.casterY, caster->w = 32, caster->h = 32;
        int32_t b = SpawnInto(KIND_BEAM, 4, c.dir);
        SetUpFields expected = c.beam;
        expected.aux3 = 4;  // the caster's index
        ExpectSetUp(g_objects[b], expected, "beam");
        EXPECT_EQ(g_objects[b].dir, c.dir);
    }
}

TEST(BeamTest, GrowsForOneAndAHalfSecondsHoldsThenSlidesDown) {
    StartFamilyTest(0);
    int32_t caster = PlaceCaster(176, 48);
    int32_t b = SpawnInto(KIND_BEAM, caster, SCROLL_UP);
    Actor& beam = g_objects[b];

    // 320 px/s is 5 px a frame: 96 frames to 480.
    StepObjects(95);
    EXPECT_EQ(beam.state, 1);
    EXPECT_EQ(beam.h, 475.0);
    StepObjects(1);
    EXPECT_EQ(beam.state, 2);
    EXPECT_EQ(beam.h, 480.0);
    EXPECT_EQ(beam.aux2, 0.0);
    EXPECT_EQ(beam.y + beam.h, 544.0);  // beyond the field's bottom
    EXPECT_EQ(beam.x, 180.0);

    // 0.3 s of holding: 19 frames are 0.297 s, 20 frames 0.3125 s.
    StepObjects(19);
    EXPECT_EQ(beam.state, 2);
    StepObjects(1);
    EXPECT_EQ(beam.state, 3);
    EXPECT_EQ(beam.y, 64.0);

    // Sliding keeps the length; the cull takes it at y 780 + 480.
    StepObjects(1);
    EXPECT_EQ(beam.y, 69.0);
    EXPECT_EQ(beam.h, 480.0);
    EXPECT_EQ(StepWhileState(b, 3), 240);
    EXPECT_EQ(beam.state, STATE_FREE);
}

TEST(BeamTest, LeftwardBeamKeepsItsRightEndAndAWholeLength) {
    StartFamilyTest(1);
    g_dt = 0.013;  // 4.16 px a frame: the counter keeps fractions
    int32_t caster = PlaceCaster(400, 176);
    int32_t b = SpawnInto(KIND_BEAM, caster, SCROLL_RIGHT);
    Actor& beam = g_objects[b];
    double counter = 0;
    int frames = 0;
    while (beam.state == 1 && frames < 200) {
        StepObjects(1);
        ++frames;
        counter += 320 * g_dt;
        ASSERT_NEAR(beam.x, 416 - counter, 1e-9);
        EXPECT_EQ(beam.h, 24.0);
        EXPECT_EQ(beam.y, 180.0);
        if (beam.state == 1) {
            ASSERT_EQ(beam.w, (double)(int)counter);
            ASSERT_GT(beam.x + beam.w, 415.0 - 1e-9);
            ASSERT_LE(beam.x + beam.w, 416.0);
        }
    }
    // 480 / 4.16 = 115.4: the 116th frame passes 480. The length stops at
    // 480 but x keeps the whole counter.
    EXPECT_EQ(frames, 116);
    EXPECT_EQ(beam.state, 2);
    EXPECT_EQ(beam.w, 480.0);
    EXPECT_GT(counter, 480.0);

    // After the hold it slides left at 320 px/s.
    StepWhileState(b, 2);
    double x = beam.x;
    StepObjects(1);
    EXPECT_NEAR(beam.x, x - 320 * g_dt, 1e-9);
    EXPECT_EQ(beam.w, 480.0);
}

TEST(BeamTest, RightwardBeamGrowsFromItsLeftEndAndSlidesRight) {
    StartFamilyTest(2);
    int32_t caster = PlaceCaster(48, 224);
    int32_t b = SpawnInto(KIND_BEAM, caster, SCROLL_LEFT);
    Actor& beam = g_objects[b];
    StepObjects(50);
    EXPECT_EQ(beam.x, 64.0);
    EXPECT_EQ(beam.w, 250.0);
    StepWhileState(b, 1);
    StepWhileState(b, 2);
    StepObjects(2);
    EXPECT_EQ(beam.x, 74.0);
    EXPECT_EQ(beam.w, 480.0);
}

TEST(BeamTest, CasterShotDownWhileGrowingSendsItAwayWithWhatItHas) {
    StartFamilyTest(0);
    int32_t caster = PlaceCaster(176, 48);
    int32_t b = SpawnInto(KIND_BEAM, caster, SCROLL_UP);
    Actor& beam = g_objects[b];
    StepObjects(40);
    EXPECT_EQ(beam.h, 200.0);
    g_objects[caster].state = STATE_DYING;
    g_objects[caster].vx = 300, g_objects[caster].vy = -300;
    // It still grows in that frame, then leaves without holding.
    StepObjects(1);
    EXPECT_EQ(beam.state, 3);
    EXPECT_EQ(beam.h, 205.0);
    EXPECT_EQ(beam.aux2, 0.0);
    EXPECT_EQ(beam.y, 64.0);
    StepObjects(10);
    EXPECT_EQ(beam.h, 205.0);
    EXPECT_EQ(beam.y, 114.0);
}

TEST(BeamTest, AFullLengthBeamRunsItsCourseWhateverTheCaster) {
    StartFamilyTest(0);
    int32_t caster = PlaceCaster(176, 48);
    int32_t b = SpawnInto(KIND_BEAM, caster, SCROLL_UP);
    Actor& beam = g_objects[b];
    StepWhileState(b, 1);
    EXPECT_EQ(beam.h, 480.0);
    g_objects[caster].state = STATE_DYING;
    EXPECT_EQ(StepWhileState(b, 2), 20);  // the whole hold
    // And a freed caster record, taken by something else, does not matter.
    g_objects[caster].state = STATE_FREE;
    StepObjects(1);
    EXPECT_EQ(beam.state, 3);
}

TEST(BeamTest, ACasterIndexOutsideThePoolReadsAsNoCaster) {
    StartFamilyTest(0);
    int32_t b = SpawnInto(KIND_BEAM, BOSS_NONE, SCROLL_UP);
    Actor& beam = g_objects[b];
    EXPECT_EQ(beam.x, 4.0);
    EXPECT_EQ(beam.y, 16.0);
    EXPECT_EQ(beam.aux3, (double)BOSS_NONE);
    EXPECT_EQ(StepWhileState(b, 1), 96);
    EXPECT_EQ(beam.h, 480.0);
}

TEST(BeamTest, ForcedDefeatedStateDoesNothing) {
    StartFamilyTest(3);
    int32_t caster = PlaceCaster(176, 48);
    int32_t b = SpawnInto(KIND_BEAM, caster, SCROLL_UP);
    StepObjects(10);
    g_objects[b].state = STATE_DEFEATED;
    Actor before = g_objects[b];
    UpdateKind(b);
    EXPECT_EQ(g_objects[b].h, before.h);
    EXPECT_EQ(g_objects[b].y, before.y);
    EXPECT_EQ(g_objects[b].aux2, before.aux2);
}

}  // namespace
