// The last boss and its pieces: every set-up, the descent and arrival, the
// attack cycle with its strict timers, the debris images and sides, the
// pillar's unrolling and drop, the ring shots' row and dive, and the
// orbiters' wheel out and back in.
#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "platform/headless/headless_sound.h"
#include "shell/audio.h"
#include "tests/families_fixture.h"

namespace {

const double DT = FIXED_DT;  // 1/64 s: every timer below adds up exactly

class Stage5Boss : public ::testing::Test {
protected:
    void SetUp() override {
        StartFamilyTest(5, 3);
        SeedRandom(7);
    }

    // The boss spawned as the stage spawns it, registered, then placed.
    static int32_t SpawnBoss() {
        int32_t index = SpawnInto(KIND_STAGE5_BOSS, 0, SCROLL_UP);
        EXPECT_EQ(g_bossIndex, index);
        return index;
    }

    // The boss in place as its arrival leaves it.
    static Actor* ArrivedBoss() {
        Actor* boss = &g_objects[SpawnBoss()];
        boss->y = 48.0;
        boss->state = 2;
        boss->shield = 0;
        g_bossPhase = BOSS_PHASE_ARRIVED;
        return boss;
    }

    // Runs only this record's behaviour, as the object loop would.
    static void Step(int32_t index, int frames = 1) {
        for (int i = 0; i < frames; ++i) UpdateStage5Boss(index);
    }

    // A seed whose first draw gives this debris y (rand() % 480 - 300).
    static uint32_t SeedForDebrisY(int32_t y) {
        for (uint32_t seed = 1;; ++seed) {
            SeedRandom(seed);
            if (Random() % 480 - 300 == y) return seed;
        }
    }
};

TEST_F(Stage5Boss, SetUpOfEveryKind) {
    int32_t b = SpawnBoss();
    Actor boss = g_objects[b];
    EXPECT_EQ(boss.shield, 1);  // while it comes down
    boss.shield = 0;
    ExpectSetUp(boss, {224, -60, 0, 60, 0, 0, 0, 0, 40, 48, 272, 248, 100, 2, 1, 255, 300000}, "boss");
    EXPECT_EQ(g_bossMaxHp, 100);
    // The caller, not the spawn, marks the boss phase.
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_NONE);

    g_objects[b].x = 100.0;
    g_objects[b].y = 30.0;
    int32_t p = SpawnInto(KIND_STAGE5_PILLAR, b, SCROLL_UP);
    // Its centre line is the boss's, its top 48 px below the boss's top.
    ExpectSetUp(g_objects[p], {96, 78, 0, 20, 0, 50, 0, 0, 48, 1, 896, 872, 0, 2, 1, 192, 0}, "pillar");

    struct Place {
        double x;
        int32_t srcX;
    } const places[8] = {{176, 344}, {272, 344}, {128, 376}, {320, 376},
                         {80, 408},  {368, 408}, {32, 440},  {416, 440}};
    for (int32_t param = 0; param < 8; ++param) {
        int32_t r = SpawnInto(KIND_STAGE5_RING_SHOT, param, SCROLL_UP);
        ExpectSetUp(g_objects[r],
                    {224, 38, 75, 0, places[param].x, 0, 0, 0, 32, 32, places[param].srcX, 392, 0, 2, 1, 255, 0},
                    "ring shot");
        g_objects[r].state = STATE_FREE;
    }

    const int32_t orbiterSrcX[8] = {252, 276, 300, 324, 252, 276, 300, 324};
    for (int32_t param = 0; param < 8; ++param) {
        int32_t o = SpawnInto(KIND_STAGE5_ORBITER, param, SCROLL_UP);
        const Actor& a = g_objects[o];
        SCOPED_TRACE(param);
        EXPECT_EQ(a.x, 224.0);
        EXPECT_EQ(a.y, -40.0);
        EXPECT_EQ(a.vy, 30.0);
        EXPECT_EQ(a.srcX, orbiterSrcX[param]);
        EXPECT_EQ(a.srcY, 392);
        EXPECT_EQ(a.w, 16.0);
        EXPECT_EQ(a.h, 24.0);
        EXPECT_EQ(a.alpha, 196.0);
        EXPECT_EQ(a.hp, 0.0);
        EXPECT_EQ(a.damage, 2.0);
        EXPECT_NEAR(a.angle, 0.785 * param + 1.57, 1e-12);
        EXPECT_NEAR(a.aux0, 0.785 * param, 1e-12);
        EXPECT_EQ(a.aux2, 0.0);
        g_objects[o].state = STATE_FREE;
    }
}

TEST_F(Stage5Boss, DebrisStartsBySideAndItsFirstDraw) {
    struct Case {
        double side;   // the boss's aux1
        int32_t drawY;  // rand() % 480 - 300
        double x, y;
    } const cases[] = {
        {0, 0, 480, 0},      // exactly 0: at the edge
        {0, -1, 479, -32},   // just above: 1 px inside, above the field
        {0, 1, 480, 1},
        {0, -300, 180, -32},
        {0, 179, 480, 179},
        {1, 0, -32, 0},
        {1, -1, -31, -32},
        {1, -250, 218, -32},
        {1, 179, -32, 179},
    };
    int32_t b = SpawnBoss();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " y " << c.drawY);
        g_objects[b].aux1 = c.side;
        uint32_t seed = SeedForDebrisY(c.drawY);
        SeedRandom(seed);
        Random();
        double speedX = 96 + Random() % 64;
        double speedY = 96 + Random() % 64;
        SeedRandom(seed);
        int32_t d = SpawnInto(KIND_STAGE5_DEBRIS, 2, SCROLL_UP);
        const Actor& a = g_objects[d];
        EXPECT_EQ(a.x, c.x);
        EXPECT_EQ(a.y, c.y);
        EXPECT_EQ(a.vx, c.side == 0 ? -speedX : speedX);
        EXPECT_EQ(a.vy, speedY);
        EXPECT_EQ(a.srcX, 344 + 64);
        EXPECT_EQ(a.srcY, 360);
        EXPECT_EQ(a.w, 32.0);
        EXPECT_EQ(a.hp, 0.0);
        EXPECT_EQ(a.damage, 2.0);
        g_objects[d].state = STATE_FREE;
    }
}

TEST_F(Stage5Boss, PiecesWithoutARegisteredBossReadZeros) {
    g_bossIndex = BOSS_NONE;
    SeedRandom(SeedForDebrisY(100));
    int32_t d = SpawnInto(KIND_STAGE5_DEBRIS, 0, SCROLL_UP);
    EXPECT_EQ(g_objects[d].x, 480.0);  // from the right
    EXPECT_LT(g_objects[d].vx, 0.0);
    int32_t r = SpawnInto(KIND_STAGE5_RING_SHOT, 0, SCROLL_UP);
    EXPECT_EQ(g_objects[r].y, 8.0);
    int32_t o = SpawnInto(KIND_STAGE5_ORBITER, 0, SCROLL_UP);
    Step(o);
    EXPECT_NEAR(g_objects[o].x, cos(DT) * 140 * DT + 12, 1e-9);
    EXPECT_NEAR(g_objects[o].y, sin(DT) * 140 * DT + 12, 1e-9);
}

TEST_F(Stage5Boss, ComesDownShieldedAndArrivesAtTheFirstYOf48OrMore) {
    ASSERT_EQ(InitSound(), 0);
    HeadlessClearSoundLog();
    int32_t b = SpawnBoss();
    Actor& boss = g_objects[b];
    const double step = 60 * DT;
    // One step short of 48, then one step onto it exactly: the test is
    // inclusive, and the boss is not snapped.
    boss.y = 48 - 2 * step;
    Step(b);
    EXPECT_EQ(boss.state, 1);
    EXPECT_EQ(boss.shield, 1);
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, "game/music12.mid"), 0);
    Step(b);
    EXPECT_EQ(boss.y, 48.0);
    EXPECT_EQ(boss.state, 2);
    EXPECT_EQ(boss.shield, 0);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_ARRIVED);
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, "game/music12.mid"), 1);
    EXPECT_STREQ(g_headlessSound.playingTrack, "game/music12.mid");
    Step(b, 10);
    EXPECT_EQ(boss.y, 48.0);  // in place it never moves again
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, "game/music12.mid"), 1);

    // From its spawn the whole way: 116 frames of 0.9375 px, overshooting.
    boss.state = STATE_FREE;
    g_bossIndex = BOSS_NONE;
    b = SpawnBoss();
    int frames = 0;
    while (g_objects[b].state == 1 && frames < 1000) {
        Step(b);
        ++frames;
    }
    EXPECT_EQ(frames, 116);
    EXPECT_EQ(g_objects[b].y, -60 + 116 * step);
    ReleaseSoundObjects();
}

// What the boss released, frame by frame, through two whole cycles. The
// pieces are taken off the field as soon as they appear, so the pool never
// runs full.
struct CycleEvent {
    int frame;
    int32_t kind;
    int32_t param;
    int32_t bossState;
    double x;
};

TEST_F(Stage5Boss, CycleRunsPillarDebrisRingShotsDebrisOrbiters) {
    Actor* boss = ArrivedBoss();
    int32_t b = g_bossIndex;
    std::vector<CycleEvent> events;
    std::vector<int32_t> states;
    std::vector<int> stateFrames;
    std::vector<int32_t> phases = {g_bossPhase};
    for (int frame = 1; frame <= 1100; ++frame) {
        int32_t before = boss->state;
        Step(b);
        if (boss->state != before) {
            states.push_back(boss->state);
            stateFrames.push_back(frame);
        }
        if (phases.back() != g_bossPhase) phases.push_back(g_bossPhase);
        for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
            Actor& a = g_objects[i];
            if (i == b || a.state == STATE_FREE) continue;
            events.push_back({frame, a.kind, a.kind == KIND_STAGE5_DEBRIS ? (a.srcX - 344) / 32 : (int32_t)a.aux0,
                              boss->state, a.x});
            a.state = STATE_FREE;
        }
    }

    // The strict timers: 0.05 s takes 4 frames; from 0.5 to past 1, 33
    // (32 land on 1 exactly); past 1.5, 97; past 6, 385; past 1, 65.
    std::vector<int32_t> expectedStates = {3, 4, 5, 3, 4, 5, 3};
    std::vector<int> expectedFrames = {4, 37, 134, 519, 584, 681, 1066};
    EXPECT_EQ(states, expectedStates);
    EXPECT_EQ(stateFrames, expectedFrames);
    EXPECT_EQ(boss->aux3, (1100 - 1066) * DT);
    std::vector<int32_t> expectedPhases = {BOSS_PHASE_ARRIVED, BOSS_PHASE_RINGS};
    EXPECT_EQ(phases, expectedPhases);

    std::vector<int> pillars, ringShots, orbiters, debris;
    std::vector<int32_t> debrisImages;
    for (const CycleEvent& e : events) {
        switch (e.kind) {
        case KIND_STAGE5_PILLAR: pillars.push_back(e.frame); break;
        case KIND_STAGE5_RING_SHOT: ringShots.push_back(e.frame); break;
        case KIND_STAGE5_ORBITER: orbiters.push_back(e.frame); break;
        case KIND_STAGE5_DEBRIS:
            debris.push_back(e.frame);
            debrisImages.push_back(e.param);
            // Only while the boss is in its debris states.
            EXPECT_TRUE(e.bossState == 4 || e.bossState == 5) << e.frame;
            break;
        default: ADD_FAILURE() << "kind " << e.kind;
        }
    }
    EXPECT_EQ(pillars, (std::vector<int>{37, 584}));
    // None in the first cycle; all eight at once in the second.
    EXPECT_EQ(ringShots, std::vector<int>(8, 681));
    std::vector<int> expectedOrbiters(8, 519);
    expectedOrbiters.insert(expectedOrbiters.end(), 8, 1066);
    EXPECT_EQ(orbiters, expectedOrbiters);

    // A debris every 26 frames (first past 0.4 s) counted from the pillar,
    // 18 in a cycle; the timer carries over the pause, so the second cycle
    // starts 14 frames on. Images 1, 2, 3, 0, 1, ...
    ASSERT_GE(debris.size(), 36u);
    int first = 37 + 25;
    for (int k = 0; k < 18; ++k) EXPECT_EQ(debris[k], first + 26 * k) << k;
    int second = 584 + 26 - 14 - 1;
    for (int k = 0; k < 18; ++k) EXPECT_EQ(debris[18 + k], second + 26 * k) << k;
    for (size_t k = 0; k < debrisImages.size(); ++k) EXPECT_EQ(debrisImages[k], (int32_t)((k + 1) % 4)) << k;
    EXPECT_EQ(boss->aux1, 0.0);  // flipped twice
}

TEST_F(Stage5Boss, DebrisSidesAlternateFromTheLeft) {
    Actor* boss = ArrivedBoss();
    int32_t b = g_bossIndex;
    int lastSide = -1;
    std::vector<int> sides;  // 1 from the left, 0 from the right, per run of debris
    for (int frame = 1; frame <= 2700; ++frame) {
        Step(b);
        for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
            Actor& a = g_objects[i];
            if (i == b || a.state == STATE_FREE) continue;
            if (a.kind == KIND_STAGE5_DEBRIS) {
                // From the left its x is -32 plus what lies above the field,
                // at most 268; from the right 480 less that, at least 180: a
                // left piece moves right.
                int side = a.vx > 0 ? 1 : 0;
                EXPECT_EQ(a.x == -32.0 || a.x == 480.0, a.y >= 0.0);
                if (side != lastSide) sides.push_back(side);
                lastSide = side;
            }
            a.state = STATE_FREE;
        }
    }
    EXPECT_EQ(sides, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(boss->state, 5);
}

TEST_F(Stage5Boss, PoolFullLosesPiecesButNotTheCycle) {
    Actor* boss = ArrivedBoss();
    int32_t b = g_bossIndex;
    FillPool();
    Step(b, 681);
    EXPECT_EQ(boss->state, 5);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_RINGS);
    EXPECT_EQ(CountKinds(KIND_STAGE5_PILLAR, KIND_STAGE5_ORBITER), 0);
    // A record comes free: the next debris takes it.
    g_objects[40].state = STATE_FREE;
    Step(b, 26);
    EXPECT_EQ(CountKind(KIND_STAGE5_DEBRIS), 1);
}

TEST_F(Stage5Boss, PillarUnrollsBelowTheBossThenDrops) {
    Actor* boss = ArrivedBoss();
    int32_t p = SpawnInto(KIND_STAGE5_PILLAR, g_bossIndex, SCROLL_UP);
    Actor& pillar = g_objects[p];
    int frames = 0;
    int fullScaleFrame = -1;
    while (pillar.state == 1 && frames < 1000) {
        double h = pillar.h, vy = pillar.vy, scale = pillar.scale;
        Step(p);
        ++frames;
        // Twice the growth once the scale has reached 4.5.
        double growth = h < 208 ? vy * DT * (scale >= 4.5 ? 2 : 1) : 0;
        EXPECT_NEAR(pillar.h, h + growth, 1e-9) << frames;
        EXPECT_NEAR(pillar.vy, vy + 25 * DT, 1e-9);
        if (scale < 4.5) {
            EXPECT_EQ(pillar.scale, scale + 2 * DT);
        }
        if (pillar.scale >= 4.5 && fullScaleFrame < 0) fullScaleFrame = frames;
        // The drawn top hangs 48 px below the boss's top.
        double drawnTop = pillar.y + pillar.h / 2 - pillar.scale * pillar.h / 2;
        EXPECT_NEAR(drawnTop, boss->y + 48, 1e-9) << frames;
        EXPECT_EQ(pillar.x, 220.0);
    }
    EXPECT_EQ(fullScaleFrame, 112);  // 3.5 at 2 a second
    EXPECT_EQ(pillar.scale, 4.5);
    EXPECT_GE(pillar.h, 208.0);
    EXPECT_GT(frames * DT, 2.5);
    EXPECT_LT(frames * DT, 2.8);
    EXPECT_EQ(pillar.state, 2);

    // Poised for the first 0.05 s or more (inclusive: 4 frames), speeding up.
    double y = pillar.y;
    double vy = pillar.vy;
    Step(p, 3);
    EXPECT_EQ(pillar.state, 2);
    Step(p);
    EXPECT_EQ(pillar.state, 3);
    EXPECT_EQ(pillar.y, y);
    EXPECT_NEAR(pillar.vy, vy + 4 * 25 * DT, 1e-9);

    // Dropping: three times its speed, the speed growing by 100 a second.
    vy = pillar.vy;
    Step(p);
    EXPECT_NEAR(pillar.y, y + 3 * vy * DT, 1e-9);
    EXPECT_NEAR(pillar.vy, vy + 100 * DT, 1e-9);
    // Culled by the object loop below the field; the boss stays.
    int dropped = StepWhileState(p, 3, 2000);
    EXPECT_GT(dropped, 0);
    EXPECT_EQ(pillar.state, STATE_FREE);
    EXPECT_EQ(g_bossIndex, (int32_t)(boss - g_objects));
}

TEST_F(Stage5Boss, RingShotsSpreadToTheirPlacesWaitAndDive) {
    ArrivedBoss();
    const double places[8] = {176, 272, 128, 320, 80, 368, 32, 416};
    for (int32_t param = 0; param < 8; ++param) {
        SCOPED_TRACE(param);
        int32_t r = SpawnInto(KIND_STAGE5_RING_SHOT, param, SCROLL_UP);
        Actor& shot = g_objects[r];
        double place = places[param];
        int frames = 0;
        while (shot.state == 1 && frames < 1000) {
            double x = shot.x;
            Step(r);
            ++frames;
            EXPECT_EQ(fabs(shot.x - x), 75 * DT);
            if (shot.state == 1) {
                EXPECT_TRUE(place < 224 ? shot.x > place : shot.x < place);
            }
        }
        EXPECT_NEAR(shot.angle, frames * 20 * DT, 1e-9);  // spinning, never wrapped
        // Where it first reached or passed its place, within one step.
        EXPECT_EQ(shot.state, 2);
        EXPECT_LE(fabs(shot.x - place), 75 * DT);
        EXPECT_TRUE(place < 224 ? shot.x <= place : shot.x >= place);
        shot.state = STATE_FREE;
    }
}

TEST_F(Stage5Boss, RingShotDivesAtTheCharactersCorner) {
    ArrivedBoss();
    struct Case {
        double dx, dy;  // the character's corner from the shot's
        double vx, vy;
        double angle;
    } const cases[] = {
        {0, 300, 0, 350, M_PI + 3.14 - 0.785},
        {-200, 200, -350 / M_SQRT2, 350 / M_SQRT2, 6.28 - 0.75 * M_PI + 3.14 - 0.785},
        {300, 400, 210, 280, acos(-0.8) + 3.14 - 0.785},
        {-300, -400, -210, -280, 6.28 - acos(0.8) + 3.14 - 0.785},
        // Exactly on it: no direction, no speed, the spin's angle kept.
        {0, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        int32_t r = SpawnInto(KIND_STAGE5_RING_SHOT, 0, SCROLL_UP);
        Actor& shot = g_objects[r];
        Step(r, 41);
        ASSERT_EQ(shot.state, 2);
        double angle = shot.angle;
        PlacePlayer(shot.x + c.dx, shot.y + c.dy);
        // The wait is inclusive: 96 frames make 1.5 s exactly.
        Step(r, 95);
        EXPECT_EQ(shot.state, 2);
        EXPECT_EQ(shot.angle, angle);
        Step(r);
        EXPECT_EQ(shot.state, 3);
        EXPECT_NEAR(shot.vx, c.vx, 1e-9);
        EXPECT_NEAR(shot.vy, c.vy, 1e-9);
        EXPECT_NEAR(shot.angle, c.angle < 0 ? angle : c.angle, 1e-9);
        double x = shot.x, y = shot.y;
        Step(r);
        EXPECT_NEAR(shot.x, x + c.vx * DT, 1e-9);
        EXPECT_NEAR(shot.y, y + c.vy * DT, 1e-9);
        shot.state = STATE_FREE;
    }
}

TEST_F(Stage5Boss, OrbitersWheelOutTo480AndBackInThenFade) {
    Actor* boss = ArrivedBoss();
    boss->state = 7;  // a state its behaviour leaves alone: no pieces of its own
    const double cx = boss->x + 20, cy = boss->y + 24;
    std::vector<int32_t> orbiters;
    for (int32_t p = 0; p < 8; ++p) orbiters.push_back(SpawnInto(KIND_STAGE5_ORBITER, p, SCROLL_UP));

    // On the first frame each is put on its circle, 45 degrees apart.
    StepObjects(1);
    for (int32_t p = 0; p < 8; ++p) {
        const Actor& a = g_objects[orbiters[p]];
        EXPECT_EQ(a.aux2, 140 * DT);
        EXPECT_NEAR(a.aux0, 0.785 * p + DT, 1e-12);
        EXPECT_NEAR(a.x + 8, cx + cos(0.785 * p + DT) * 140 * DT, 1e-9);
        EXPECT_NEAR(a.y + 12, cy + sin(0.785 * p + DT) * 140 * DT, 1e-9);
        EXPECT_NEAR(a.angle, 0.785 * p + 1.57 + 1.5 * DT, 1e-12);
    }

    // Out past 480 on frame 220 (481.25), in from the next frame. The object
    // loop runs them, so none may be culled at the far side.
    const Actor& a = g_objects[orbiters[0]];
    StepObjects(218);
    EXPECT_EQ(a.state, 1);
    StepObjects(1);
    EXPECT_EQ(a.aux2, 220 * 140 * DT);
    EXPECT_EQ(a.state, 2);
    StepObjects(1);
    EXPECT_EQ(a.aux2, 220 * 140 * DT - 120 * DT);
    EXPECT_EQ(CountKind(KIND_STAGE5_ORBITER), 8);

    // Back in: from 50 on it falls in faster and fades; freed at 10 or less.
    int frames = 220;
    while (a.state == 2 && frames < 2000) {
        double r = a.aux2, alpha = a.alpha;
        StepObjects(1);
        ++frames;
        if (a.state != 2) break;
        double expected = r - 120 * DT;
        if (expected < 50) expected -= 2 * (50 - expected) * DT;
        EXPECT_NEAR(a.aux2, expected, 1e-9);
        EXPECT_NEAR(a.alpha, expected < 50 ? alpha - 250 * DT : alpha, 1e-9);
    }
    EXPECT_EQ(a.state, STATE_FREE);
    EXPECT_LE(a.aux2, 10.0);  // it freed itself: culling would not have moved it there
    EXPECT_GT(a.alpha, 0.0);
    EXPECT_GT(frames * DT, 220 * DT + 3.6);
    EXPECT_EQ(CountKind(KIND_STAGE5_ORBITER), 0);
}

TEST_F(Stage5Boss, DebrisFliesStraightAndSpinsWithoutWrapping) {
    ArrivedBoss();
    int32_t d = SpawnInto(KIND_STAGE5_DEBRIS, 1, SCROLL_UP);
    Actor& debris = g_objects[d];
    debris.x = 100, debris.y = 0, debris.vx = 128, debris.vy = 96;
    Step(d, 256);
    EXPECT_EQ(debris.x, 100 + 4 * 128.0);
    EXPECT_EQ(debris.y, 4 * 96.0);
    EXPECT_NEAR(debris.angle, 8.0, 1e-9);
    EXPECT_EQ(debris.state, 1);
}

}  // namespace
