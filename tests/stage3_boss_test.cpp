// The stage-3 boss and its pieces: their set-ups, the boss's shuttle at the
// left edge and where it ends, its return from the right, growth and charge
// cycle, the splitters' weave, the beam casters' flight, cast and exit, the
// blocks, the bursts, and what the defeat does to all of them.
#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "platform/headless/headless_sound.h"
#include "shell/audio.h"
#include "tests/families_fixture.h"

namespace {

const double STEP = FIXED_DT;  // 1/64 s: every timer and speed below adds up exactly

class Stage3BossTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramForTest();
        StartFamilyTest(3, 3);
        ASSERT_EQ(InitSound(), 0);
        HeadlessClearSoundLog();
    }
    void TearDown() override {
        ReleaseSoundObjects();
        HeadlessResetSound();
    }

    static int32_t SpawnBoss() {
        int32_t index = SpawnInto(KIND_STAGE3_BOSS, 0, SCROLL_RIGHT);
        EXPECT_EQ(g_bossIndex, index);
        return index;
    }

    // The boss as the second half finds it: back at x 420, shield down.
    static Actor* BossAtHome(int32_t state) {
        Actor* boss = &g_objects[SpawnBoss()];
        boss->state = state;
        boss->shield = 0;
        boss->spin = 16;
        boss->x = 420;
        boss->scale = 4;
        boss->srcX = 352;
        boss->vx = 0;
        return boss;
    }

    static int MusicPlays() {
        return HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, "game/music10.mid");
    }

    // Indices that are in use now and were free in `before`.
    static std::vector<int32_t> NewRecords(const std::vector<int32_t>& before) {
        std::vector<int32_t> fresh;
        for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (before[i] == STATE_FREE && g_objects[i].state != STATE_FREE) fresh.push_back(i);
        }
        return fresh;
    }

    static std::vector<int32_t> States() {
        std::vector<int32_t> states;
        for (const Actor& a : g_objects) states.push_back(a.state);
        return states;
    }
};

TEST_F(Stage3BossTest, BossSetUpRegistersItShieldedAtTheLeftEdge) {
    g_bossPhase = BOSS_PHASE_NONE;
    g_objects[0].state = STATE_ACTIVE;
    g_objects[0].kind = 9;
    int32_t b = SpawnBoss();
    ASSERT_EQ(b, 1);
    const Actor& boss = g_objects[b];
    EXPECT_EQ(boss.state, 1);
    EXPECT_EQ(boss.x, -20.0);
    EXPECT_EQ(boss.y, 216.0);
    EXPECT_EQ(boss.vx, 60.0);
    EXPECT_EQ(boss.vy, 0.0);
    EXPECT_EQ(boss.hp, 100.0);
    EXPECT_EQ(boss.damage, 2.0);
    EXPECT_EQ(boss.scoreValue, 150000);
    EXPECT_EQ(boss.srcX, 312);
    EXPECT_EQ(boss.srcY, 200);
    EXPECT_EQ(boss.w, 40.0);
    EXPECT_EQ(boss.h, 56.0);
    EXPECT_EQ(boss.scale, 1.0);
    EXPECT_EQ(boss.alpha, 255.0);
    EXPECT_EQ(boss.shield, 1);
    EXPECT_EQ(boss.spin, 16.0);
    EXPECT_EQ(boss.aux3, 0.0);
    EXPECT_EQ(g_bossMaxHp, 100);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_NONE);  // nothing waits on this boss's phase
}

TEST_F(Stage3BossTest, PieceSetUps) {
    // The splitter: the first random number gives x, the second y.
    SeedRandom(7);
    int32_t r1 = Random(), r2 = Random();
    SeedRandom(7);
    int32_t s = SpawnInto(KIND_STAGE3_SPLITTER, 0, SCROLL_UP);
    double sx = 100 + r1 % 400, sy = -64 - r2 % 250;
    ExpectSetUp(g_objects[s], {sx, sy, 20, 48, 120, 0, sx, 0, 32, 32, 176, 160, 8, 2, 2, 255, 0},
                "splitter");

    // Blocks by row; every other param comes in on the middle line.
    struct Row {
        int32_t param;
        double y;
    } rows[] = {{0, 152}, {1, 296}, {2, 224}, {7, 224}, {-1, 224}};
    for (const Row& row : rows) {
        int32_t k = SpawnInto(KIND_STAGE3_BLOCK, row.param, SCROLL_RIGHT);
        ExpectSetUp(g_objects[k], {480, row.y, -32, 0, 0, 0, 0, 0, 32, 32, 160, 392, 16, 0, 4, 255, 0},
                    "block");
    }
}

TEST_F(Stage3BossTest, BurstTakesTheBlocksPlaceEvenInTheBlocksOwnRecord) {
    struct Case {
        bool lowerRecordFree;
        int32_t burstIndex;
    } cases[] = {{false, 3}, {true, 1}};
    for (const Case& c : cases) {
        StartFamilyTest(3, 3);
        for (int i = 0; i < 3; ++i) g_objects[i].state = STATE_ACTIVE, g_objects[i].kind = 9;
        int32_t k = SpawnInto(KIND_STAGE3_BLOCK, 0, SCROLL_RIGHT);
        ASSERT_EQ(k, 3);
        g_objects[k].x = 250.5, g_objects[k].y = 154;
        g_objects[k].w = 22;  // shrunk by hits: the burst keeps its own size
        if (c.lowerRecordFree) g_objects[1].state = STATE_FREE;

        // A destroyed block: freed first, then its burst.
        g_objects[k].state = STATE_FREE;
        SpawnObject(KIND_STAGE3_BURST, k, g_scrollDir);

        const Actor& burst = g_objects[c.burstIndex];
        ASSERT_EQ(burst.kind, KIND_STAGE3_BURST);
        ExpectSetUp(burst, {250.5, 154, 0, 0, 0, 0, 0, 0, 32, 32, 192, 392, 0, 2, 0.1, 255, 0},
                    c.lowerRecordFree ? "into a lower record" : "into the block's record");
    }
}

TEST_F(Stage3BossTest, BeamCasterLeavesTheBossForItsPost) {
    Actor* boss = &g_objects[SpawnBoss()];
    boss->x = 420, boss->y = 216, boss->scale = 4;
    PlacePlayer(120, 180);
    struct Case {
        int32_t dir;
        double postX, postY;
    } cases[] = {{SCROLL_UP, 136, 8}, {SCROLL_LEFT, 8, 180}};
    for (const Case& c : cases) {
        int32_t k = SpawnInto(KIND_STAGE3_BEAM_CASTER, 0, c.dir);
        const Actor& caster = g_objects[k];
        EXPECT_EQ(caster.state, 5);
        EXPECT_EQ(caster.x, 420.0);
        EXPECT_EQ(caster.y, 216.0);
        EXPECT_EQ(caster.aux0, c.postX);
        EXPECT_EQ(caster.aux1, c.postY);
        EXPECT_EQ(caster.aux2, 0.0);
        // 300 px/s along the line from its corner to the post.
        double dx = c.postX - 420, dy = c.postY - 216;
        EXPECT_NEAR(hypot(caster.vx, caster.vy), 300.0, 1e-9);
        EXPECT_NEAR(caster.vx * dy - caster.vy * dx, 0.0, 1e-6);
        EXPECT_GT(caster.vx * dx + caster.vy * dy, 0.0);
        // Harmless and out of the shots' reach until it reaches its post.
        EXPECT_EQ(caster.hp, 0.0);
        EXPECT_EQ(caster.damage, 0.0);
        EXPECT_EQ(caster.alpha, 128.0);
        EXPECT_EQ(caster.spin, 0.0);
        EXPECT_EQ(caster.scale, 1.0);
        EXPECT_EQ(caster.srcX, 176);
        EXPECT_EQ(caster.srcY, 96);
        EXPECT_EQ(caster.w, 32.0);
        EXPECT_EQ(caster.h, 32.0);
        EXPECT_EQ(caster.dir, c.dir);
    }

    // Spawned on its post: no direction to fly, no division by zero.
    boss->x = 8, boss->y = 180;
    int32_t k = SpawnInto(KIND_STAGE3_BEAM_CASTER, 0, SCROLL_LEFT);
    EXPECT_EQ(g_objects[k].vx, 0.0);
    EXPECT_EQ(g_objects[k].vy, 0.0);
    StepObjects(64);
    EXPECT_EQ(g_objects[k].x, 8.0);
    EXPECT_EQ(g_objects[k].state, 5);
}

TEST_F(Stage3BossTest, BeamCasterCastsAtItsPostForThreeSecondsThenBacksOut) {
    struct Case {
        int32_t dir;
        double bossX, bossY;
        int flightFrames;  // frames that land exactly on the post, which is not yet past it
        int beamDir;
        double leaveVx, leaveVy;
    } cases[] = {
        // Straight up at 300 px/s, 4.6875 px a frame: 187.5 px to y 8.
        {SCROLL_UP, 136, 195.5, 40, SCROLL_UP, 0, -64},
        // Straight left: 412.5 px to x 8.
        {SCROLL_LEFT, 420.5, 180, 88, SCROLL_LEFT, -64, 0},
    };
    for (const Case& c : cases) {
        StartFamilyTest(3, 3);
        PlacePlayer(120, 180);
        Actor* boss = &g_objects[SpawnBoss()];
        boss->x = c.bossX, boss->y = c.bossY;
        boss->state = 2;  // standing still
        int32_t k = SpawnInto(KIND_STAGE3_BEAM_CASTER, 0, c.dir);
        Actor& caster = g_objects[k];

        StepObjects(c.flightFrames);
        EXPECT_EQ(caster.state, 5) << "on the post is not past it";
        EXPECT_EQ(CountKind(KIND_BEAM), 0);
        std::vector<int32_t> before = States();
        StepObjects(1);
        EXPECT_EQ(caster.state, 2);
        EXPECT_EQ(caster.hp, 2.5);
        EXPECT_EQ(caster.alpha, 255.0);
        EXPECT_EQ(caster.aux2, 0.0);
        std::vector<int32_t> fresh = NewRecords(before);
        ASSERT_EQ(fresh.size(), 1u);
        const Actor& beam = g_objects[fresh[0]];
        EXPECT_EQ(beam.kind, KIND_BEAM);
        EXPECT_EQ(beam.dir, c.beamDir);
        EXPECT_EQ(beam.aux3, (double)k);
        EXPECT_EQ(beam.x, caster.x + (c.dir == SCROLL_UP ? 4 : 16));

        // Casting ends once 3 s are reached (192 frames), inclusive.
        double x = caster.x, y = caster.y;
        EXPECT_EQ(StepWhileState(k, 2), 192);
        EXPECT_EQ(caster.state, 3);
        EXPECT_EQ(caster.vx, c.leaveVx);
        EXPECT_EQ(caster.vy, c.leaveVy);
        EXPECT_EQ(caster.x, x);
        EXPECT_EQ(caster.y, y);
        StepObjects(1);
        EXPECT_EQ(caster.x, x + c.leaveVx * STEP);
        EXPECT_EQ(caster.y, y + c.leaveVy * STEP);
        EXPECT_GT(StepWhileState(k, 3), 0);
        EXPECT_EQ(caster.state, STATE_FREE);
    }
}

TEST_F(Stage3BossTest, LeavingCasterIsFreedOnReachingAnyBound) {
    struct Case {
        double x, y, vx, vy;
        bool freed;
    } cases[] = {
        {-31, 100, -64, 0, true},  {-30, 100, -64, 0, false},  // x <= -32
        {100, -31, 0, -64, true},  {100, -30, 0, -64, false},  // y <= -32
        {479, 100, 64, 0, true},   {478, 100, 64, 0, false},   // x >= 480
        {100, 479, 0, 64, true},   {100, 478, 0, 64, false},   // y >= 480
    };
    for (const Case& c : cases) {
        StartFamilyTest(3, 3);
        int32_t k = SpawnInto(KIND_STAGE3_BEAM_CASTER, 0, SCROLL_UP);
        Actor& caster = g_objects[k];
        caster.state = 3;
        caster.x = c.x, caster.y = c.y, caster.vx = c.vx, caster.vy = c.vy;
        StepObjects(1);
        EXPECT_EQ(caster.state == STATE_FREE, c.freed) << c.x << "," << c.y;
    }
}

TEST_F(Stage3BossTest, EntranceFromTheLeftStartsTheShuttleAndTheMusic) {
    int32_t b = SpawnBoss();
    Actor& boss = g_objects[b];
    // 60 px/s from x -20: x 16 is passed in the 39th frame, and kept.
    StepObjects(38);
    EXPECT_EQ(boss.state, 1);
    EXPECT_EQ(MusicPlays(), 0);
    StepObjects(1);
    EXPECT_EQ(boss.state, 3);
    EXPECT_EQ(boss.x, 16.5625);
    EXPECT_EQ(boss.vx, -40.0);
    EXPECT_EQ(MusicPlays(), 1);
    EXPECT_STREQ(g_headlessSound.playingTrack, "game/music10.mid");
}

TEST_F(Stage3BossTest, ShuttleDipsInAndOutWithOneCasterEachTimeItComesIn) {
    g_stagePhase = 3;
    PlacePlayer(200, 224);
    int32_t b = SpawnBoss();
    Actor& boss = g_objects[b];
    boss.state = 3;
    boss.x = 16.5625;
    boss.vx = -40;

    // Out: 123 frames at 0.625 px carry it past x -60 (its right edge
    // beyond -20); in: 113 frames past x 10, where it sends a caster up.
    struct Leg {
        int frames;
        double vxAfter;
        int castersAfter;
    } legs[] = {{122, -40, 0}, {1, 40, 0}, {112, 40, 0}, {1, -40, 1},
                {112, -40, 1}, {1, 40, 1}, {112, 40, 1}, {1, -40, 2}};
    for (const Leg& leg : legs) {
        StepObjects(leg.frames);
        EXPECT_EQ(boss.vx, leg.vxAfter) << "x " << boss.x;
        EXPECT_EQ(CountKind(KIND_STAGE3_BEAM_CASTER), leg.castersAfter) << "x " << boss.x;
    }
    EXPECT_EQ(boss.x, 10.3125);
    EXPECT_EQ(boss.state, 3);
    EXPECT_EQ(boss.shield, 1);
    // The caster left from where the boss stood, for the post above her.
    for (const Actor& a : g_objects) {
        if (a.state == STATE_FREE || a.kind != KIND_STAGE3_BEAM_CASTER) continue;
        EXPECT_EQ(a.dir, SCROLL_UP);
        EXPECT_EQ(a.aux0, 216.0);
        EXPECT_EQ(a.aux1, 8.0);
    }
}

TEST_F(Stage3BossTest, ShuttleTurnsOnlyStrictlyBeyondItsEnds) {
    struct Case {
        double x, vx;
        double vxAfterLanding, vxAfterPassing;
        int castersAfterPassing;
    } cases[] = {
        {-59.375, -40, -40, 40, 0},  // right edge exactly at -20, then beyond
        {9.375, 40, 40, -40, 1},     // exactly at x 10, then beyond
    };
    for (const Case& c : cases) {
        StartFamilyTest(3, 3);
        g_stagePhase = 5;
        Actor& boss = g_objects[SpawnBoss()];
        boss.state = 3;
        boss.x = c.x, boss.vx = c.vx;
        StepObjects(1);
        EXPECT_EQ(boss.vx, c.vxAfterLanding) << c.x;
        EXPECT_EQ(CountKind(KIND_STAGE3_BEAM_CASTER), 0);
        StepObjects(1);
        EXPECT_EQ(boss.vx, c.vxAfterPassing) << c.x;
        EXPECT_EQ(CountKind(KIND_STAGE3_BEAM_CASTER), c.castersAfterPassing);
    }
}

TEST_F(Stage3BossTest, PastTheSeventhLapTheShuttleParksOutsideTheField) {
    struct Case {
        int32_t phase;
        bool parks;
    } cases[] = {{7, false}, {8, true}, {10, true}};
    for (const Case& c : cases) {
        StartFamilyTest(3, 3);
        g_stagePhase = c.phase;
        Actor& boss = g_objects[SpawnBoss()];
        boss.state = 3;
        boss.x = -59.375, boss.vx = -40;
        StepObjects(2);
        EXPECT_EQ(boss.vx, c.parks ? 0.0 : 40.0) << c.phase;
        StepObjects(640);
        if (c.parks) {
            EXPECT_EQ(boss.x, -60.625);
            EXPECT_EQ(boss.vx, 0.0);
            EXPECT_EQ(CountKind(KIND_STAGE3_BEAM_CASTER), 0);
        } else {
            EXPECT_GT(CountKind(KIND_STAGE3_BEAM_CASTER), 0);
        }
        EXPECT_EQ(boss.state, 3);
    }
}

TEST_F(Stage3BossTest, ReturnFromTheRightFinishesOnlyWithNoConversationOpen) {
    Actor& boss = g_objects[SpawnBoss()];
    // As the corridor's end sends it back in.
    boss.state = 4;
    boss.x = 478, boss.vx = -120, boss.srcX += 40;
    boss.spin = 3.5;  // the aura's angle so far

    // The frame that opens its conversation: it only moves.
    g_talkActive = 1;
    StepObjects(1);
    EXPECT_EQ(boss.state, 4);
    EXPECT_EQ(boss.x, 476.125);
    g_talkActive = 0;

    // 1.875 px a frame: the 30th more frame takes it below x 420 (its right
    // edge below 460), where it is put back on 420.
    EXPECT_EQ(StepWhileState(g_bossIndex, 4), 30);
    EXPECT_EQ(boss.state, 6);
    EXPECT_EQ(boss.x, 420.0);
    EXPECT_EQ(boss.shield, 0);
    EXPECT_EQ(boss.spin, 16.0);  // the hit countdown starts
    EXPECT_EQ(boss.srcX, 352);

    // Its right edge exactly at 460 is not yet inside.
    boss.state = 4;
    boss.shield = 1;
    boss.x = 421.875;
    StepObjects(1);
    EXPECT_EQ(boss.x, 420.0);
    EXPECT_EQ(boss.state, 4);
    EXPECT_EQ(boss.shield, 1);
    StepObjects(1);
    EXPECT_EQ(boss.state, 6);
    EXPECT_EQ(boss.x, 420.0);

    // Crossing the line in a frame in which a conversation has opened, it
    // goes on moving and leaves the finish to the conversation's entrance step.
    boss.state = 4;
    boss.shield = 1;
    boss.x = 421.0;
    g_talkActive = 1;
    StepObjects(1);
    EXPECT_EQ(boss.x, 419.125);
    EXPECT_EQ(boss.state, 4);
    EXPECT_EQ(boss.shield, 1);
}

TEST_F(Stage3BossTest, GrowsThenCyclesThroughPauseChargeReturnAndPause) {
    PlacePlayer(120, 224);  // centre line 240: a level charge
    Actor* boss = BossAtHome(6);
    boss->scale = 1;
    int32_t b = g_bossIndex;

    // Growth at 5 a second: 4 is reached in the 39th frame.
    EXPECT_EQ(StepWhileState(b, 6), 39);
    EXPECT_EQ(boss->scale, 4.0);
    EXPECT_EQ(boss->state, 7);
    EXPECT_EQ(boss->aux3, 0.0);

    // The pause must pass 1.5 s: 96 frames reach it exactly, the 97th passes it.
    EXPECT_EQ(StepWhileState(b, 7), 97);
    EXPECT_EQ(boss->state, 8);
    EXPECT_EQ(boss->srcX, 392);
    EXPECT_EQ(boss->vx, -300.0);
    EXPECT_EQ(boss->vy, 0.0);

    // The charge ends below x 0 with two splitters from above the field.
    std::vector<int32_t> before = States();
    EXPECT_EQ(StepWhileState(b, 8), 90);
    EXPECT_EQ(boss->state, 10);
    EXPECT_EQ(boss->x, -1.875);
    EXPECT_DOUBLE_EQ(boss->vx, 210.0);
    EXPECT_DOUBLE_EQ(boss->vy, 0.0);
    EXPECT_EQ(boss->srcX, 392);
    std::vector<int32_t> splitters = NewRecords(before);
    ASSERT_EQ(splitters.size(), 2u);
    for (int32_t k : splitters) {
        EXPECT_EQ(g_objects[k].kind, KIND_STAGE3_SPLITTER);
        EXPECT_EQ(g_objects[k].dir, SCROLL_UP);
    }

    // The return stops at x 420 and sends a caster up, then one to the left edge.
    before = States();
    EXPECT_EQ(StepWhileState(b, 10), 129);
    EXPECT_EQ(boss->state, 11);
    EXPECT_EQ(boss->x, 420.0);
    EXPECT_EQ(boss->srcX, 352);
    EXPECT_EQ(boss->aux3, 0.0);
    std::vector<int32_t> casters = NewRecords(before);
    ASSERT_EQ(casters.size(), 2u);
    EXPECT_EQ(g_objects[casters[0]].kind, KIND_STAGE3_BEAM_CASTER);
    EXPECT_EQ(g_objects[casters[0]].dir, SCROLL_UP);
    EXPECT_EQ(g_objects[casters[1]].kind, KIND_STAGE3_BEAM_CASTER);
    EXPECT_EQ(g_objects[casters[1]].dir, SCROLL_LEFT);
    // Out of the boss's corner; lying after it in the pool, they have
    // already made their first move.
    for (int32_t k : casters) {
        const Actor& caster = g_objects[k];
        EXPECT_DOUBLE_EQ(caster.x - caster.vx * STEP, 420.0);
        EXPECT_DOUBLE_EQ(caster.y - caster.vy * STEP, boss->y);
    }

    EXPECT_EQ(StepWhileState(b, 11), 97);
    EXPECT_EQ(boss->state, 7);
    EXPECT_EQ(boss->aux3, 0.0);
    EXPECT_EQ(boss->scale, 4.0);
}

TEST_F(Stage3BossTest, ChargeDivesTowardACharacterWhoKeepsHighOrLow) {
    struct Case {
        double centreY;
        double vy;
    } cases[] = {{119, -100}, {120, 0}, {240, 0}, {360, 0}, {361, 100}};
    for (const Case& c : cases) {
        StartFamilyTest(3, 3);
        PlacePlayer(120, c.centreY - 16);  // a 32-pixel-high sideways box
        Actor* boss = BossAtHome(7);
        boss->aux3 = 1.5;
        StepObjects(1);
        ASSERT_EQ(boss->state, 8);
        EXPECT_EQ(boss->vy, c.vy) << c.centreY;
        // Back at 0.7 of the speed, the vertical direction mirrored.
        boss->x = 4.6875;  // lands exactly on 0: not past the edge yet
        StepObjects(1);
        EXPECT_EQ(boss->state, 8);
        StepObjects(1);
        EXPECT_EQ(boss->state, 10);
        EXPECT_DOUBLE_EQ(boss->vy, -0.7 * c.vy);
    }
}

TEST_F(Stage3BossTest, SplitterWeavesAboutItsLineWhileFalling) {
    int32_t s = SpawnInto(KIND_STAGE3_SPLITTER, 0, SCROLL_UP);
    Actor& splitter = g_objects[s];
    double line = splitter.x, y = splitter.y;
    double least = 0, most = 0;
    for (int frame = 1; frame <= 640; ++frame) {
        StepObjects(1);
        least = fmin(least, splitter.x - line);
        most = fmax(most, splitter.x - line);
        ASSERT_EQ(splitter.vy, 48.0);
        ASSERT_EQ(splitter.y, y + 0.75 * frame);
    }
    EXPECT_LT(most, 2.5);
    EXPECT_GT(least, -2.5);
    EXPECT_GT(most, 1.0);
    EXPECT_LT(least, -1.0);
}

TEST_F(Stage3BossTest, SplitterFallsFasterOnlyWhileTheRegisteredBossIsBeaten) {
    struct Case {
        bool registered;
        int32_t bossState;
        double fall;  // its own step alone, per frame
    } cases[] = {{true, 9, 0.75 + 3.75}, {true, 8, 0.75}, {false, 9, 0.75}};
    for (const Case& c : cases) {
        StartFamilyTest(3, 3);
        int32_t b = SpawnBoss();
        g_objects[b].state = c.bossState;
        if (!c.registered) g_bossIndex = BOSS_NONE;
        int32_t s = SpawnInto(KIND_STAGE3_SPLITTER, 0, SCROLL_UP);
        double y = g_objects[s].y;
        UpdateStage3Boss(s);
        EXPECT_DOUBLE_EQ(g_objects[s].y, y + c.fall) << c.registered << " " << c.bossState;
    }
}

TEST_F(Stage3BossTest, BlockCrossesFromTheRightBesidesTheCorridorDrift) {
    struct Case {
        double boost;
        double xAfterOneSecond;
    } cases[] = {{0, 448}, {60, 388}};
    for (const Case& c : cases) {
        StartFamilyTest(3, 3);
        g_scrollBoost = c.boost;
        int32_t k = SpawnInto(KIND_STAGE3_BLOCK, 1, SCROLL_RIGHT);
        StepObjects(64);
        EXPECT_EQ(g_objects[k].x, c.xAfterOneSecond);
        EXPECT_EQ(g_objects[k].y, 296.0);
        EXPECT_EQ(g_objects[k].state, STATE_ACTIVE);
    }
}

TEST_F(Stage3BossTest, BurstGrowsHoldsTenSecondsFadesAndTurnsThroughout) {
    Actor* block = &g_objects[0];
    block->state = STATE_FREE;
    block->x = 300, block->y = 150;
    int32_t k = SpawnInto(KIND_STAGE3_BURST, 0, SCROLL_RIGHT);
    Actor& burst = g_objects[k];

    // 12 a second from 0.1: 4 is reached in the 21st frame.
    EXPECT_EQ(StepWhileState(k, 1), 21);
    EXPECT_EQ(burst.scale, 4.0);
    EXPECT_EQ(burst.state, 2);
    EXPECT_EQ(burst.aux3, 0.0);
    // Holding ends as 10 s are reached.
    EXPECT_EQ(StepWhileState(k, 2), 640);
    EXPECT_EQ(burst.state, 3);
    EXPECT_EQ(burst.alpha, 255.0);
    // 400 a second: 17.5 after 38 frames is at most 20.
    EXPECT_EQ(StepWhileState(k, 3), 38);
    EXPECT_EQ(burst.state, STATE_FREE);
    EXPECT_EQ(burst.x, 300.0);
    EXPECT_EQ(burst.y, 150.0);
    // A radian a second, wrapped once on reaching 6.28; the freeing frame
    // does not turn it.
    EXPECT_NEAR(burst.angle, (21 + 640 + 37) * STEP - 6.28, 1e-9);
}

TEST_F(Stage3BossTest, BurstAndSplitterHurtOnContactCasterAndBlockNever) {
    struct Case {
        int32_t kind;
        int32_t param;
        bool hurts;
    } cases[] = {
        {KIND_STAGE3_SPLITTER, 0, true},
        {KIND_STAGE3_BEAM_CASTER, 0, false},
        {KIND_STAGE3_BLOCK, 1, false},
        {KIND_STAGE3_BURST, 5, true},
    };
    for (const Case& c : cases) {
        StartFamilyTest(3, 3);
        g_playerHittable = 1;
        g_objects[5].x = 300, g_objects[5].y = 300;  // a block's place, for the burst
        int32_t k = SpawnInto(c.kind, c.param, c.kind == KIND_STAGE3_BEAM_CASTER ? SCROLL_UP : SCROLL_RIGHT);
        Actor& a = g_objects[k];
        a.vx = a.vy = 0;
        a.scale = fmax(a.scale, 1.0);  // a grown burst
        PlacePlayer(a.x + a.w / 2 - 20, a.y + a.h / 2 - 16);
        UpdateObjects();
        EXPECT_EQ(g_player.hp, c.hurts ? 6.0 : 8.0) << c.kind;
    }
}

TEST_F(Stage3BossTest, DefeatDropsTheBossAndLeavesEveryPieceFallingHarmlessly) {
    PlacePlayer(120, 224);
    Actor* boss = BossAtHome(8);
    int32_t b = g_bossIndex;
    boss->y = 216;
    int32_t s = SpawnInto(KIND_STAGE3_SPLITTER, 0, SCROLL_UP);
    int32_t c = SpawnInto(KIND_STAGE3_BEAM_CASTER, 0, SCROLL_UP);
    int32_t k = SpawnInto(KIND_STAGE3_BLOCK, 2, SCROLL_RIGHT);
    g_objects[4].x = 200, g_objects[4].y = 200;
    int32_t u = SpawnInto(KIND_STAGE3_BURST, 4, SCROLL_RIGHT);
    Actor before[OBJECT_POOL_SIZE];
    memcpy(before, g_objects, sizeof before);

    // The kill: the boss is beaten (hp 0, its state 9).
    boss->state = STATE_DEFEATED;
    boss->hp = 0;
    UpdateObjects();
    // Each piece falls 240 px/s on top of what its own step still does.
    EXPECT_DOUBLE_EQ(boss->y, 216 + 2 * 3.75);
    EXPECT_EQ(boss->x, 420.0);
    for (int32_t i : {s, c, k, u}) {
        EXPECT_EQ(g_objects[i].state, STATE_DEFEATED) << g_objects[i].kind;
        EXPECT_EQ(g_objects[i].damage, 0.0) << g_objects[i].kind;
    }
    EXPECT_DOUBLE_EQ(g_objects[s].y, before[s].y + 3.75 + 0.75 + 3.75);
    EXPECT_DOUBLE_EQ(g_objects[c].y, before[c].y + 3.75);  // its flight stops
    EXPECT_EQ(g_objects[c].x, before[c].x);
    EXPECT_DOUBLE_EQ(g_objects[k].y, before[k].y + 3.75);
    EXPECT_EQ(g_objects[k].x, before[k].x - 0.5);
    EXPECT_DOUBLE_EQ(g_objects[u].y, before[u].y + 3.75);
    EXPECT_EQ(g_objects[u].scale, before[u].scale);  // it no longer grows
    EXPECT_EQ(g_objects[u].angle, STEP);              // but it keeps turning

    // The boss falls at 480 px/s until culled at y 780 + 224, which also
    // ends its registration: from y 223.5, the 106th frame finds it there.
    EXPECT_EQ(StepWhileState(b, STATE_DEFEATED), 106);
    EXPECT_EQ(g_objects[b].state, STATE_FREE);
    EXPECT_EQ(g_bossIndex, BOSS_NONE);
}

}  // namespace
