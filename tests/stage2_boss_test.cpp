// The stage-2 boss and its shots: the set-ups, the descent and the wait for
// the conversation, the start of the fight, the sweep with its stops and
// their shots, the hit-point thresholds, the rise after the defeat with the
// stage end it leads to, the falling picture of stage 3, the shots' own
// flight, and the boss bar over the fight.
#include <math.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "front/render.h"
#include "platform/headless/headless_gfx.h"
#include "platform/headless/headless_sound.h"
#include "shell/audio.h"
#include "stage/dialogue.h"
#include "tests/families_fixture.h"

namespace {

const double HALF_TURN = 3.141592653589793;

class Stage2Boss : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramForTest();
        StartFamilyTest(2);
    }
    void TearDown() override {
        ReleaseSoundObjects();
        HeadlessResetSound();
    }

    // The boss as the stage-2 script spawns it.
    static int32_t SpawnBoss() {
        return SpawnInto(KIND_STAGE2_BOSS, 1, SCROLL_UP);
    }

    // A boss in the fight, sweeping leg `leg` with the given hit points.
    static int32_t SweepingBoss(double hp, int32_t leg = 0) {
        int32_t boss = SpawnBoss();
        Actor* a = &g_objects[boss];
        a->state = 3;
        a->shield = 0;
        a->y = 61.0;
        a->hp = hp;
        a->vx = 200.0 - hp;
        a->aux2 = leg;
        return boss;
    }

    // The records taken while `step` runs, in index order, with their kinds.
    template <typename Step>
    static std::vector<int32_t> SpawnedKinds(Step step, std::vector<int32_t>* indices = nullptr) {
        bool used[OBJECT_POOL_SIZE];
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) used[i] = g_objects[i].state != STATE_FREE;
        step();
        std::vector<int32_t> kinds;
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (used[i] || g_objects[i].state == STATE_FREE) continue;
            kinds.push_back(g_objects[i].kind);
            if (indices) indices->push_back(i);
        }
        return kinds;
    }

    // Frees every record but the boss, so the shots of one stop are seen alone.
    static void ClearAllBut(int32_t keep) {
        for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (i != keep) g_objects[i].state = STATE_FREE;
        }
    }
};

// The facing rule for a velocity: 0 up, clockwise, wrapping at 6.28.
double Facing(double vx, double vy) {
    double angle = acos(-vy / sqrt(vx * vx + vy * vy));
    return vx < 0 ? 6.28 - angle : angle;
}

TEST_F(Stage2Boss, BossSetUpRegistersOnlyInStageTwo) {
    int32_t boss = SpawnBoss();
    const Actor& a = g_objects[boss];
    EXPECT_EQ(a.x, 220.0);
    EXPECT_EQ(a.y, -48.0);
    EXPECT_EQ(a.vx, 0.0);
    EXPECT_EQ(a.vy, 60.0);
    EXPECT_EQ(a.w, 40.0);
    EXPECT_EQ(a.h, 48.0);
    EXPECT_EQ(a.srcX, 144);
    EXPECT_EQ(a.srcY, 248);
    EXPECT_EQ(a.hp, 60.0);
    EXPECT_EQ(a.damage, 1.0);
    EXPECT_EQ(a.shield, 1);
    EXPECT_EQ(a.scoreValue, 100000);
    EXPECT_EQ(a.alpha, 255.0);
    EXPECT_EQ(a.state, 1);
    EXPECT_EQ(g_bossIndex, boss);
    EXPECT_EQ(g_bossMaxHp, 60);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_SPAWNED);

    // In stage 3 the same picture leaves the stage-3 boss registered.
    StartFamilyTest(3);
    g_bossIndex = 7;
    g_bossMaxHp = 100;
    int32_t picture = SpawnBoss();
    EXPECT_EQ(g_objects[picture].hp, 60.0);
    EXPECT_EQ(g_objects[picture].shield, 1);
    EXPECT_EQ(g_bossIndex, 7);
    EXPECT_EQ(g_bossMaxHp, 100);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_NONE);
}

TEST_F(Stage2Boss, FanShotsLeaveFromTheBossInFourFixedDirections) {
    int32_t boss = SpawnBoss();
    g_objects[boss].x = 100.0;
    g_objects[boss].y = 50.0;
    struct Case {
        int32_t param;
        double vx, vy, angle;
    } cases[] = {
        {0, 125.0, 216.25, 2.6166666666666667},
        {1, 60.679611650485434, 242.71844660194174, 2.8783333333333334},
        {2, -60.679611650485434, 242.71844660194174, 3.401666666666667},
        {3, -125.0, 216.25, 3.663333333333333},
        {4, 0.0, 0.0, 0.0},  // no such direction: it stays where it is
        {-1, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        int32_t shot = SpawnInto(KIND_STAGE2_FAN_SHOT, c.param, SCROLL_UP);
        const Actor& a = g_objects[shot];
        EXPECT_EQ(a.x, 102.0);
        EXPECT_EQ(a.y, 74.0);
        EXPECT_EQ(a.vx, c.vx);
        EXPECT_EQ(a.vy, c.vy);
        EXPECT_EQ(a.angle, c.angle);
        EXPECT_EQ(a.hp, 2.5);
        EXPECT_EQ(a.damage, 3.0);
        EXPECT_EQ(a.shield, 0);
        EXPECT_EQ(a.scoreValue, 0);
        EXPECT_EQ(a.w, 32.0);
        EXPECT_EQ(a.h, 32.0);
        EXPECT_EQ(a.srcX, 216);
        EXPECT_EQ(a.srcY, 360);
        EXPECT_EQ(a.alpha, 128.0);
        g_objects[shot].state = STATE_FREE;
    }
    // The shots are not bosses: the registration stays with the boss.
    EXPECT_EQ(g_bossIndex, boss);
}

TEST_F(Stage2Boss, AimedShotsFlyAtTheCharactersCornerAndFaceTheirWay) {
    int32_t boss = SpawnBoss();
    g_objects[boss].x = 200.0;
    g_objects[boss].y = 100.0;  // shots leave from (202, 124)
    struct Kind {
        int32_t kind;
        int32_t srcX;
        double speed;
    } kinds[] = {
        {KIND_STAGE2_REAIM_SHOT, 248, 250.0},
        {KIND_STAGE2_HOMING_SHOT, 280, 250.0},
        {KIND_STAGE2_FAST_SHOT, 312, 500.0},
    };
    struct Target {
        double px, py;
        double angle;  // the facing, exactly
    } targets[] = {
        {202, 0, 0.0},               // straight up
        {402, 124, HALF_TURN / 2},   // right
        {202, 400, HALF_TURN},       // down
        {2, 124, 6.28 - HALF_TURN / 2},  // left: wraps at 6.28, not a full turn
        {302, 224, HALF_TURN * 3 / 4},   // down-right
    };
    for (const Kind& k : kinds) {
        for (const Target& t : targets) {
            SCOPED_TRACE(std::to_string(k.kind) + " at " + std::to_string(t.px) + "," + std::to_string(t.py));
            PlacePlayer(t.px, t.py);
            int32_t shot = SpawnInto(k.kind, 0, SCROLL_UP);
            const Actor& a = g_objects[shot];
            EXPECT_EQ(a.x, 202.0);
            EXPECT_EQ(a.y, 124.0);
            double dx = t.px - 202, dy = t.py - 124, d = sqrt(dx * dx + dy * dy);
            EXPECT_NEAR(a.vx, k.speed * dx / d, 1e-9);
            EXPECT_NEAR(a.vy, k.speed * dy / d, 1e-9);
            EXPECT_NEAR(a.angle, t.angle, 1e-12);
            EXPECT_EQ(a.srcX, k.srcX);
            EXPECT_EQ(a.srcY, 360);
            EXPECT_EQ(a.alpha, 128.0);
            EXPECT_EQ(a.hp, 2.5);
            EXPECT_EQ(a.damage, 3.0);
            g_objects[shot].state = STATE_FREE;
        }
        // Her corner on the shot's: no division by zero, a still shot facing up.
        PlacePlayer(202, 124);
        int32_t still = SpawnInto(k.kind, 0, SCROLL_UP);
        EXPECT_EQ(g_objects[still].vx, 0.0);
        EXPECT_EQ(g_objects[still].vy, 0.0);
        EXPECT_EQ(g_objects[still].angle, 0.0);
        StepObjects(3);
        EXPECT_EQ(g_objects[still].x, 202.0);
        EXPECT_EQ(g_objects[still].y, 124.0);
        g_objects[still].state = STATE_FREE;
    }
}

TEST_F(Stage2Boss, DescendsWhileAtMostSixtyThenWaits) {
    int32_t boss = SpawnBoss();
    // 1/64 s steps of 0.9375: from -48 the 116th step is the first past 60.
    int frames = 0;
    while (g_objects[boss].y <= 60.0 && frames < 1000) {
        UpdateObjects();
        ++frames;
    }
    EXPECT_EQ(frames, 116);
    EXPECT_EQ(g_objects[boss].y, -48.0 + 116 * 0.9375);
    StepObjects(200);
    EXPECT_EQ(g_objects[boss].y, -48.0 + 116 * 0.9375);
    EXPECT_EQ(g_objects[boss].state, 1);
    EXPECT_EQ(g_objects[boss].shield, 1);

    // Exactly on 60 it still takes a step.
    g_objects[boss].y = 60.0;
    UpdateObjects();
    EXPECT_EQ(g_objects[boss].y, 60.9375);
}

TEST_F(Stage2Boss, FightStartsOnceTheConversationHasEnded) {
    ASSERT_EQ(InitSound(), 0);
    int32_t boss = SpawnBoss();
    g_objects[boss].x = 220.0;
    g_objects[boss].y = 48.0;
    g_objects[boss].state = 2;  // as the story script leaves it
    g_talkLine = 34;
    StepObjects(5);
    EXPECT_EQ(g_objects[boss].state, 2);
    EXPECT_EQ(g_objects[boss].shield, 1);
    EXPECT_EQ(CountObjectsInUse(), 1);

    g_talkLine = 0;
    g_scrollDir = SCROLL_UP;
    std::vector<int32_t> indices;
    std::vector<int32_t> kinds = SpawnedKinds([] { UpdateObjects(); }, &indices);
    EXPECT_EQ(g_objects[boss].state, 3);
    EXPECT_EQ(g_objects[boss].shield, 0);
    EXPECT_EQ(g_objects[boss].aux2, 0.0);
    EXPECT_STREQ(g_headlessSound.playingTrack, "game/music09.mid");
    std::vector<int32_t> expected = {69, 69, 69, 69, 62, 62, 62, 62};
    ASSERT_EQ(kinds, expected);
    // Fans with params 0 to 3, in that order; everything with the course direction.
    const double fanVx[4] = {125.0, 60.679611650485434, -60.679611650485434, -125.0};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(g_objects[indices[k]].vx, fanVx[k]) << k;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(g_objects[indices[k]].dir, SCROLL_UP) << k;
}

TEST_F(Stage2Boss, SweepsMiddleRightMiddleLeftWithItsStopShots) {
    PlacePlayer(224, 360);
    int32_t boss = SweepingBoss(60.0);
    g_objects[boss].vx = 0.0;  // as the fight starts: the spawn's vx

    struct Stop {
        double x;
        int32_t nextLeg;
        std::vector<int32_t> shots;
    } stops[] = {
        {400, 1, {71}},                // centre 420, right side
        {220, 2, {69, 69, 69, 69}},    // centre 240, the middle
        {40, 3, {71}},                 // centre 60, left side
        {220, 0, {69, 69, 69, 69}},
        {400, 1, {71}},
    };
    // The first frame of the fight moves by the spawn's vx of 0.
    UpdateObjects();
    EXPECT_EQ(g_objects[boss].x, 220.0);
    EXPECT_EQ(g_objects[boss].vx, 140.0);

    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.x);
        std::vector<int32_t> shots;
        int frames = 0;
        while (g_objects[boss].state == 3 && frames < 10000) {
            ClearAllBut(boss);
            shots = SpawnedKinds([] { UpdateObjects(); });
            ++frames;
            if (g_objects[boss].state == 3) {
                ASSERT_TRUE(shots.empty());
                EXPECT_EQ(g_objects[boss].vx, 140.0);
            }
        }
        ASSERT_EQ(g_objects[boss].state, 4);
        EXPECT_EQ(g_objects[boss].x, stop.x);
        EXPECT_EQ(g_objects[boss].aux2, stop.nextLeg);
        EXPECT_EQ(shots, stop.shots);
        // Every leg is 180 pixels: 83 steps of 2.1875 are the first beyond.
        EXPECT_EQ(frames, 83);
        // The stop lasts 20 frames: 0.3125 s is the first sum above 0.3.
        ClearAllBut(boss);
        int held = StepWhileState(boss, 4);
        EXPECT_EQ(held, 20);
        EXPECT_EQ(g_objects[boss].aux3, 0.0);
        EXPECT_EQ(g_objects[boss].x, stop.x);
    }
}

TEST_F(Stage2Boss, LegsEndStrictlyPastTheirCentre) {
    struct Case {
        int32_t leg;
        double direction;
        double endCentre;
    } cases[] = {{0, +1, 420}, {1, -1, 240}, {2, -1, 60}, {3, +1, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leg);
        StartFamilyTest(2);
        int32_t boss = SweepingBoss(60.0, c.leg);
        Actor* a = &g_objects[boss];
        a->x = c.endCentre - 20.0;  // centre exactly on the end
        a->vx = 0.0;
        UpdateObjects();
        EXPECT_EQ(a->state, 3);
        UpdateObjects();  // now at 140 px/s: past the end
        EXPECT_EQ(a->state, 4);
        EXPECT_EQ(a->x, c.endCentre - 20.0);
    }
}

TEST_F(Stage2Boss, LowHitPointsAddShotsAndSpeed) {
    struct Case {
        double hp;
        std::vector<int32_t> sideShots, middleShots;
    } cases[] = {
        {60.0, {71}, {69, 69, 69, 69}},
        {31.0, {71}, {69, 69, 69, 69}},
        // At 30 the middle adds the fast shot, the sides not yet the re-aim shot.
        {30.0, {71}, {69, 69, 69, 69, 72}},
        {29.9999, {71, 70}, {69, 69, 69, 69, 72}},
        {0.5, {71, 70}, {69, 69, 69, 69, 72}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        StartFamilyTest(2);
        PlacePlayer(224, 360);
        int32_t boss = SweepingBoss(c.hp, 0);
        g_objects[boss].x = 399.0;  // one frame from the right stop
        std::vector<int32_t> side = SpawnedKinds([] { UpdateObjects(); });
        EXPECT_EQ(g_objects[boss].state, 4);
        EXPECT_EQ(side, c.sideShots);
        EXPECT_EQ(g_objects[boss].vx, 200.0 - c.hp);

        ClearAllBut(boss);
        g_objects[boss].state = 3;
        g_objects[boss].x = 221.0;  // leg 1, one frame from the middle
        std::vector<int32_t> middle = SpawnedKinds([] { UpdateObjects(); });
        EXPECT_EQ(g_objects[boss].state, 4);
        EXPECT_EQ(middle, c.middleShots);
    }
}

TEST_F(Stage2Boss, StopEndsStrictlyAfterThreeTenths) {
    int32_t boss = SweepingBoss(60.0);
    Actor* a = &g_objects[boss];
    a->state = 4;
    a->aux3 = 0.3;
    g_dt = 0.0;
    UpdateObjects();
    EXPECT_EQ(a->state, 4);
    g_dt = FIXED_DT;
    UpdateObjects();
    EXPECT_EQ(a->state, 3);
    EXPECT_EQ(a->aux3, 0.0);
}

TEST_F(Stage2Boss, BeatenBossRisesOffAndEndsTheStage) {
    struct Case {
        int32_t charId;
        int32_t talk;  // 0: the result fade instead
    } cases[] = {{0, 38}, {1, 126}, {2, 229}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charId);
        StartFamilyTest(2, c.charId);
        int32_t boss = SweepingBoss(1.0, 2);
        g_objects[boss].x = 150.0;
        g_objects[boss].y = 61.0;
        int32_t fan = SpawnInto(KIND_STAGE2_FAN_SHOT, 1, SCROLL_UP);
        // What the winning shot leaves.
        g_objects[boss].state = STATE_DEFEATED;
        g_objects[boss].hp = 0.0;
        double fanY = g_objects[fan].y;

        // 90 px/s straight up, from 61 until its bottom edge is at 0 or above:
        // 109 pixels at 1.40625 a frame is 77.5 frames.
        int frames = StepWhileState(boss, STATE_DEFEATED);
        EXPECT_EQ(frames, 78);
        EXPECT_EQ(g_objects[boss].state, STATE_FREE);
        EXPECT_EQ(g_bossIndex, BOSS_NONE);
        EXPECT_EQ(g_objects[boss].x, 150.0);
        // The shots in flight carry on.
        EXPECT_EQ(g_objects[fan].state, 1);
        EXPECT_NEAR(g_objects[fan].y, fanY + 78 * 242.71844660194174 * FIXED_DT, 1e-9);
        if (c.talk) {
            EXPECT_EQ(g_talkActive, 1);
            EXPECT_EQ(g_talkLine, c.talk);
            EXPECT_EQ(g_fadeState, FADE_NONE);
        } else {
            EXPECT_EQ(g_talkActive, 0);
            EXPECT_EQ(g_nextSceneId, SCENE_RESULT);
            EXPECT_EQ(g_fadeState, FADE_OUT);
            EXPECT_EQ(g_resultTimer, 0.0);
        }
    }

    // Its bottom edge exactly at 0 is off the field.
    StartFamilyTest(2, 3);
    int32_t boss = SpawnBoss();
    g_objects[boss].state = STATE_DEFEATED;
    g_objects[boss].y = -48.0 + 90.0 * FIXED_DT;
    UpdateObjects();
    EXPECT_EQ(g_objects[boss].state, STATE_FREE);
}

TEST_F(Stage2Boss, InStageThreeOnlyAPictureFallingThrough) {
    StartFamilyTest(3);
    g_scrollDir = SCROLL_UP;
    g_scrollY = 1430.0;
    int32_t picture = SpawnBoss();
    Actor* a = &g_objects[picture];
    for (int32_t state : {1, 3, 4}) {
        SCOPED_TRACE(state);
        a->state = state;
        double y = a->y;
        UpdateObjects();
        EXPECT_EQ(a->y, y + 160.0 * FIXED_DT);
        EXPECT_EQ(a->x, 220.0);
        EXPECT_EQ(a->shield, 1);
        EXPECT_EQ(a->damage, 1.0);
    }
    a->state = 1;
    // Out at the bottom, where the object loop lets it go.
    int frames = StepWhileState(picture, 1, 2000);
    EXPECT_GT(frames, 0);
    EXPECT_GT(a->y, 780.0);

    // Any other stage: it does nothing at all.
    StartFamilyTest(4);
    int32_t still = SpawnBoss();
    g_objects[still].state = 3;
    StepObjects(64);
    EXPECT_EQ(g_objects[still].x, 220.0);
    EXPECT_EQ(g_objects[still].y, -48.0);
    EXPECT_EQ(CountObjectsInUse(), 1);
}

TEST_F(Stage2Boss, FanAndFastShotsFlyStraightUntilCulled) {
    for (int32_t kind : {KIND_STAGE2_FAN_SHOT, KIND_STAGE2_FAST_SHOT}) {
        SCOPED_TRACE(kind);
        StartFamilyTest(2);
        PlacePlayer(224, 360);
        int32_t boss = SpawnBoss();
        g_objects[boss].y = 60.0;
        int32_t shot = SpawnInto(kind, 0, SCROLL_UP);
        double vx = g_objects[shot].vx, vy = g_objects[shot].vy;
        PlacePlayer(10, 10);  // she moves; it does not follow
        StepObjects(64);
        EXPECT_EQ(g_objects[shot].vx, vx);
        EXPECT_EQ(g_objects[shot].vy, vy);
        EXPECT_NEAR(g_objects[shot].x, 222.0 + vx, 1e-9);
        EXPECT_NEAR(g_objects[shot].y, 84.0 + vy, 1e-9);
        EXPECT_GT(StepWhileState(shot, 1, 2000), 0);
    }
}

TEST_F(Stage2Boss, ReaimShotTurnsOnceOnFirstLeavingTheSquare) {
    struct Case {
        double x, y, vx, vy;
        bool turns;  // in its first frame
    } cases[] = {
        {455.0, 200.0, 64.0, 0.0, false},  // lands on 456: still inside
        {455.0, 200.0, 65.0, 0.0, true},   // just past
        {1.0, 200.0, -64.0, 0.0, false},   // lands on 0
        {1.0, 200.0, -65.0, 0.0, true},
        {200.0, 455.0, 0.0, 64.0, false},
        {200.0, 1.0, 0.0, -65.0, true},
        {-40.0, -40.0, 0.0, 0.0, true},  // spawned outside: its first frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " v " + std::to_string(c.vx));
        StartFamilyTest(2);
        PlacePlayer(224, 360);
        int32_t shot = SpawnInto(KIND_STAGE2_REAIM_SHOT, 0, SCROLL_UP);
        Actor* a = &g_objects[shot];
        a->x = c.x, a->y = c.y, a->vx = c.vx, a->vy = c.vy;
        UpdateObjects();
        EXPECT_EQ(a->state, c.turns ? 2 : 1);
        if (!c.turns) {
            EXPECT_EQ(a->vx, c.vx);
            EXPECT_EQ(a->vy, c.vy);
            continue;
        }
        double dx = 224 - a->x, dy = 360 - a->y, d = sqrt(dx * dx + dy * dy);
        EXPECT_NEAR(a->vx, 250 * dx / d, 1e-9);
        EXPECT_NEAR(a->vy, 250 * dy / d, 1e-9);
        EXPECT_NEAR(a->angle, Facing(a->vx, a->vy), 1e-12);
        // Only once: it flies on along that line whatever she does.
        double vx = a->vx, vy = a->vy;
        PlacePlayer(0, 0);
        StepObjects(200);
        EXPECT_EQ(a->vx, vx);
        EXPECT_EQ(a->vy, vy);
    }
}

TEST_F(Stage2Boss, HomingShotSteersUntilStrictlyWithinNinetySix) {
    int32_t shot = SpawnInto(KIND_STAGE2_HOMING_SHOT, 0, SCROLL_UP);
    Actor* a = &g_objects[shot];
    a->x = 0.0, a->y = 100.0, a->vx = 0.0, a->vy = 0.0;
    PlacePlayer(96.0, 100.0);
    UpdateObjects();  // re-aimed, but exactly 96 away
    EXPECT_EQ(a->state, 1);
    EXPECT_EQ(a->vx, 250.0);
    EXPECT_EQ(a->vy, 0.0);
    EXPECT_NEAR(a->angle, HALF_TURN / 2, 1e-12);
    UpdateObjects();  // 3.90625 closer
    EXPECT_EQ(a->state, 2);
    // From then on it flies straight along its last heading.
    PlacePlayer(96.0, 400.0);
    StepObjects(10);
    EXPECT_EQ(a->vx, 250.0);
    EXPECT_EQ(a->vy, 0.0);
    EXPECT_EQ(a->x, 250.0 * 11 * FIXED_DT);

    // One she keeps away from steers every frame until it leaves the field.
    StartFamilyTest(2);
    int32_t chaser = SpawnInto(KIND_STAGE2_HOMING_SHOT, 0, SCROLL_UP);
    Actor* h = &g_objects[chaser];
    h->x = 100.0, h->y = 100.0, h->vx = 0.0, h->vy = 250.0;
    int frames = 0;
    while (h->state == 1 && frames < 5000) {
        // She stays 200 ahead of it along a line that turns with the frames.
        double turn = frames * 0.003;
        PlacePlayer(h->x + 200.0 * cos(turn), h->y + 200.0 * sin(turn));
        UpdateObjects();
        if (h->state != 1) break;
        double dx = g_player.x - h->x, dy = g_player.y - h->y, d = sqrt(dx * dx + dy * dy);
        ASSERT_NEAR(h->vx, 250 * dx / d, 1e-9);
        ASSERT_NEAR(h->vy, 250 * dy / d, 1e-9);
        ASSERT_NEAR(h->angle, Facing(h->vx, h->vy), 1e-12);
        ++frames;
    }
    EXPECT_EQ(h->state, STATE_FREE);  // culled far outside, never released
    EXPECT_GT(frames, 100);

    // Landing on her corner: a still shot facing up, not the old velocity.
    StartFamilyTest(2);
    int32_t lander = SpawnInto(KIND_STAGE2_HOMING_SHOT, 0, SCROLL_UP);
    Actor* l = &g_objects[lander];
    l->x = 100.0, l->y = 100.0, l->vx = 64.0, l->vy = 0.0, l->angle = 1.0;
    PlacePlayer(101.0, 100.0);
    UpdateObjects();
    EXPECT_EQ(l->vx, 0.0);
    EXPECT_EQ(l->vy, 0.0);
    EXPECT_EQ(l->angle, 0.0);
    EXPECT_EQ(l->state, 2);
}

// The boss waits at its rest for the state the conversation at the top gives
// it. Should its spawn have found the pool full until after that, the state
// change found no boss; it then starts the fight by itself once the view is
// at the top, so the stage can still end.
TEST_F(Stage2Boss, ABossPlacedLateStillGetsItsFight) {
    StartFamilyTest(2, 3);
    for (int i = 0; i < SPAWN_FLAG_COUNT; ++i) g_spawnFlags[i] = 0;  // the script has run
    g_stagePhase = STAGE2_CLIMB_3;
    g_scrollY = 0.25;  // the next step carries it past the top
    FillPool();
    SpawnObject(KIND_STAGE2_BOSS, 1, SCROLL_UP);
    EXPECT_EQ(PendingSpawnCount(), 1);
    UpdateStageScroll();  // the top: character 3's event finds no boss
    EXPECT_EQ(g_scrollY, 0.0);
    EXPECT_EQ(g_bossIndex, BOSS_NONE);

    g_objects[40].state = STATE_FREE;
    UpdateStageScroll();
    ASSERT_EQ(g_objects[40].kind, KIND_STAGE2_BOSS);
    EXPECT_EQ(g_bossIndex, 40);
    Actor* a = &g_objects[40];
    for (int frame = 0; frame < 400 && a->state == 1; ++frame) {
        UpdateKind(40);
    }
    EXPECT_EQ(a->state, 2);
    EXPECT_GT(a->y, 60.0);
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
        if (i != 40) g_objects[i].state = STATE_FREE;
    }
    UpdateKind(40);
    EXPECT_EQ(a->state, 3);
    EXPECT_EQ(a->shield, 0);
    EXPECT_EQ(CountKind(KIND_STAGE2_FAN_SHOT), 4);
    EXPECT_EQ(CountKind(KIND_SATELLITE), 4);

    // Before the top, or in the middle of the route, it keeps waiting.
    for (double viewY : {12.0, 0.0}) {
        StartFamilyTest(2, 0);
        g_stagePhase = viewY == 0.0 ? STAGE2_CLIMB_2_FROM_LEFT : STAGE2_CLIMB_3;
        g_scrollY = viewY;
        int32_t boss = SpawnBoss();
        g_objects[boss].y = 61.0;
        StepObjects(100);
        EXPECT_EQ(g_objects[boss].state, 1) << viewY;
    }
}

// The fill of the boss bar, as the status panel draws it; -1 when none.
int32_t BossBarFillWidth() {
    GfxClear(g_device, 0xFF0000FFu);
    GfxSpriteBegin(g_sprite, GFX_SPRITE_ALPHABLEND | GFX_SPRITE_DONOTSAVESTATE);
    DrawStatusPanel();
    GfxSpriteEnd(g_sprite);
    for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
        const HeadlessDraw& d = g_headlessGfx.draws[i];
        if (d.type != HEADLESS_DRAW_SPRITE || d.source.top != 184 || d.source.left != 656) continue;
        if (d.source.bottom - d.source.top != 16) continue;
        return d.source.right - d.source.left;
    }
    return -1;
}

TEST_F(Stage2Boss, BossBarFollowsItsHitPoints) {
    OpenHeadlessDrawing();
    int32_t boss = SweepingBoss(60.0);
    g_bossBarAlpha = 255.0;
    struct Case {
        double hp;
        int32_t width;
    } cases[] = {{60.0, 128}, {45.0, 96}, {30.0, 64}, {29.0, 61}, {1.0, 2}, {0.0, -1}};
    for (const Case& c : cases) {
        g_objects[boss].hp = c.hp;
        EXPECT_EQ(BossBarFillWidth(), c.width) << c.hp;
    }
}

}  // namespace
