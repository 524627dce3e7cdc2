// The stage-1 boss, its ball and its double: their set-ups, the boss's rise
// and fight start, the shielded fire, the ball's growth by the boss's hit
// points, its flight, bounce and miss line, the margin moves with the double,
// the orb holding the ball, the defeat with the stage end it leads to, the
// whole fight at common frame steps, and the drawing order. Boundaries are
// met with a zero time step or a step that lands exactly on the line.
#include <math.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/headless/headless_sound.h"
#include "shell/audio.h"
#include "stage/stage1_boss.h"
#include "tests/families_fixture.h"

namespace {

const double BOSS_MIDDLE_Y = 216.0;  // centre on y 240

class Stage1Boss : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramForTest();
        ASSERT_EQ(InitSound(), 0);
        HeadlessClearSoundLog();
        StartFamilyTest(1, 0);
    }
    void TearDown() override { ReleaseSoundObjects(); }
    // A fresh start for the next case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }

    static int32_t SpawnBoss() { return SpawnInto(KIND_STAGE1_BOSS, 0, SCROLL_RIGHT); }

    // A registered boss in the given state at the middle of the field.
    static int32_t BossInFight(int32_t state, double hp = 80.0) {
        int32_t index = SpawnBoss();
        Actor* boss = &g_objects[index];
        boss->y = BOSS_MIDDLE_Y;
        boss->state = state;
        boss->hp = hp;
        boss->shield = state == STAGE1_BOSS_SHIELDED ? 1 : 0;
        return index;
    }

    static std::vector<int32_t> IndicesOf(int32_t kind) {
        std::vector<int32_t> found;
        for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (g_objects[i].state != STATE_FREE && g_objects[i].kind == kind) found.push_back(i);
        }
        return found;
    }

    static int32_t MusicPlays(int32_t track) {
        return HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, MUSIC_TRACK_FILES[track]);
    }

    // One frame of the object loop followed by what the orb does to a ball
    // it keeps touching.
    static void StepHoldingBall(int32_t ball) {
        UpdateObjects();
        Actor* a = &g_objects[ball];
        if (a->state == STAGE1_BALL_IN_PLAY) a->state = STAGE1_BALL_HELD;
        if (a->state == STAGE1_BALL_MISSED) a->state = STAGE1_BALL_HELD_MISSED;
    }
};

TEST_F(Stage1Boss, SetUpsOfTheBossItsBallsAndItsDouble) {
    int32_t boss = SpawnBoss();
    const Actor& b = g_objects[boss];
    EXPECT_EQ(g_bossIndex, boss);
    EXPECT_EQ(g_bossMaxHp, 80);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_SPAWNED);
    EXPECT_EQ(b.state, STAGE1_BOSS_RISING);
    EXPECT_EQ(b.x, 400.0);
    EXPECT_EQ(b.y, 480.0);
    EXPECT_EQ(b.vx, 0.0);
    EXPECT_EQ(b.vy, 100.0);
    EXPECT_EQ(b.w, 40.0);
    EXPECT_EQ(b.h, 48.0);
    EXPECT_EQ(b.srcX, 224);
    EXPECT_EQ(b.srcY, 200);
    EXPECT_EQ(b.hp, 80.0);
    EXPECT_EQ(b.damage, 2.0);
    EXPECT_EQ(b.shield, 1);
    EXPECT_EQ(b.scoreValue, 80000);
    EXPECT_EQ(b.aux0, 0.0);

    g_objects[boss].x = 300.0;
    g_objects[boss].y = 200.0;
    struct Case {
        int32_t kind;
        int32_t dir;
        SetUpFields expected;
    } cases[] = {
        // From the boss's corner (300, 200): 12 left and 8 up.
        {KIND_STAGE1_BALL, SCROLL_UP,
         {288, 192, -50, -140, 0, 90, 0, 0, 64, 64, 280, 296, 0.0, 3.0, 0.1, 128.0, 0}},
        {KIND_STAGE1_BALL, SCROLL_DOWN,
         {288, 192, -50, 140, 0, 90, 0, 0, 64, 64, 280, 296, 0.0, 3.0, 0.1, 128.0, 0}},
        // On the boss itself.
        {KIND_STAGE1_DOUBLE, SCROLL_UP,
         {300, 200, 0, -200, 0, 0, 0, 0, 40, 48, 224, 200, 7.0, 2.0, 1.0, 255.0, 0}},
        {KIND_STAGE1_DOUBLE, SCROLL_DOWN,
         {300, 200, 0, 200, 0, 0, 0, 0, 40, 48, 224, 200, 7.0, 2.0, 1.0, 255.0, 0}},
    };
    for (const Case& c : cases) {
        int32_t index = SpawnInto(c.kind, g_bossIndex, c.dir);
        std::string what = "kind " + std::to_string(c.kind) + " dir " + std::to_string(c.dir);
        ExpectSetUp(g_objects[index], c.expected, what.c_str());
        // Neither takes over the boss registration.
        EXPECT_EQ(g_bossIndex, boss);
    }
}

TEST_F(Stage1Boss, CharacterThreesBossRisesByItselfAndStartsTheFight) {
    g_charId = 3;
    int32_t boss = SpawnBoss();
    // 169 frames of 100/64 px: the centre passes 240 in the last one.
    for (int frame = 1; frame < 169; ++frame) {
        UpdateObjects();
        ASSERT_EQ(g_objects[boss].state, STAGE1_BOSS_RISING) << frame;
    }
    EXPECT_EQ(CountKind(KIND_STAGE1_BALL), 0);
    UpdateObjects();
    const Actor& b = g_objects[boss];
    EXPECT_EQ(b.state, STAGE1_BOSS_SHIELDED);
    EXPECT_EQ(b.y, BOSS_MIDDLE_Y);  // snapped although the step overshot
    EXPECT_EQ(b.srcX, 264);
    EXPECT_EQ(b.shield, 1);
    EXPECT_EQ(b.aux2, 0.0);

    std::vector<int32_t> balls = IndicesOf(KIND_STAGE1_BALL);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(g_objects[balls[0]].dir, SCROLL_UP);
    EXPECT_EQ(g_objects[balls[0]].vy, -140.0);
    EXPECT_EQ(g_objects[balls[0]].x, 388.0);
    EXPECT_EQ(g_objects[balls[0]].y, 208.0);
    std::vector<int32_t> satellites = IndicesOf(KIND_SATELLITE);
    ASSERT_EQ(satellites.size(), 2u);
    EXPECT_EQ(g_objects[satellites[0]].dir, SCROLL_UP);
    EXPECT_EQ(g_objects[satellites[1]].dir, SCROLL_UP);
    EXPECT_EQ(MusicPlays(MUSIC_STAGE1_BOSS), 1);
}

TEST_F(Stage1Boss, OtherCharactersBossWaitsForTheConversationToEnd) {
    for (int32_t charId = 0; charId < 3; ++charId) {
        Restart();
        g_charId = charId;
        // Left to its own handler, the rising boss does not move: its rise
        // belongs to the conversation.
        int32_t boss = SpawnBoss();
        StepObjects(10);
        EXPECT_EQ(g_objects[boss].y, 480.0);

        g_objects[boss].y = BOSS_MIDDLE_Y;
        g_objects[boss].state = STAGE1_BOSS_ARRIVED;
        g_objects[boss].shield = 0;
        g_objects[boss].aux2 = 1.0;
        g_talkLine = 22;
        StepObjects(5);
        EXPECT_EQ(g_objects[boss].state, STAGE1_BOSS_ARRIVED);
        EXPECT_EQ(CountKind(KIND_STAGE1_BALL), 0);

        g_talkLine = 0;
        UpdateObjects();
        const Actor& b = g_objects[boss];
        EXPECT_EQ(b.state, STAGE1_BOSS_SHIELDED);
        EXPECT_EQ(b.shield, 1);
        EXPECT_EQ(b.aux2, 0.0);
        EXPECT_EQ(b.srcX, 224);  // the first shielded phase keeps the open figure
        std::vector<int32_t> balls = IndicesOf(KIND_STAGE1_BALL);
        ASSERT_EQ(balls.size(), 1u);
        EXPECT_EQ(g_objects[balls[0]].vy, -140.0);
        EXPECT_EQ(CountKind(KIND_SATELLITE), 2);
        EXPECT_EQ(MusicPlays(MUSIC_STAGE1_BOSS), 1);
    }
}

TEST_F(Stage1Boss, ShieldedBossFiresAnAimedBulletEachTimeItsTimerPasses045) {
    // At 0.04 s a frame the timer first exceeds 0.45 in frame 12; restarting
    // at 0 (not keeping the 0.03 over) puts the next bullets at 24 and 36.
    g_dt = 0.04;
    int32_t boss = BossInFight(STAGE1_BOSS_SHIELDED);
    std::vector<int> fired;
    for (int frame = 1; frame <= 36; ++frame) {
        int before = CountKind(KIND_BULLET_AIMED);
        UpdateObjects();
        if (CountKind(KIND_BULLET_AIMED) > before) fired.push_back(frame);
    }
    EXPECT_EQ(fired, (std::vector<int>{12, 24, 36}));
    EXPECT_EQ(g_objects[boss].y, BOSS_MIDDLE_Y);
    for (int32_t i : IndicesOf(KIND_BULLET_AIMED)) EXPECT_EQ(g_objects[i].dir, g_scrollDir);

    // Exactly 0.45 is not past it.
    g_objects[boss].aux3 = 0.45;
    g_dt = 0.0;
    int before = CountKind(KIND_BULLET_AIMED);
    UpdateObjects();
    EXPECT_EQ(CountKind(KIND_BULLET_AIMED), before);
    g_dt = 1e-9;
    UpdateObjects();
    EXPECT_EQ(CountKind(KIND_BULLET_AIMED), before + 1);
    EXPECT_EQ(g_objects[boss].aux3, 0.0);
}

TEST_F(Stage1Boss, BallGrowsToASizeSetByTheBossHitPointsThenOpensTheBoss) {
    struct Case {
        double hp;
        double aux0;
        int32_t bossState;
        double bossVy;
        int doubles;
        double doubleVy;
    } cases[] = {
        // A boss that stays at the middle keeps the speed it rose with.
        {80.0, 0, STAGE1_BOSS_OPEN, 100.0, 0, 0},
        {40.0, 0, STAGE1_BOSS_OPEN, 100.0, 0, 0},  // 40 itself still waits at the middle
        {39.9, 0, STAGE1_BOSS_TO_MARGIN, 200.0, 1, -200.0},
        {1.0, 1, STAGE1_BOSS_TO_MARGIN, -200.0, 1, 200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        Restart();
        int32_t boss = BossInFight(STAGE1_BOSS_SHIELDED, c.hp);
        g_objects[boss].aux0 = c.aux0;
        int32_t ball = SpawnInto(KIND_STAGE1_BALL, boss, SCROLL_UP);
        double fullScale = 4.0 - 0.03 * c.hp;
        // It grows by one a second and does not move meanwhile.
        int frames = StepWhileState(ball, STAGE1_BALL_GROWING, 1000);
        EXPECT_NEAR(frames, (fullScale - 0.1) * 64.0, 1.0);
        EXPECT_GE(g_objects[ball].scale, fullScale);
        EXPECT_EQ(g_objects[ball].state, STAGE1_BALL_IN_PLAY);
        EXPECT_EQ(g_objects[ball].x, 388.0);
        EXPECT_EQ(g_objects[ball].y, 208.0);

        const Actor& b = g_objects[boss];
        EXPECT_EQ(b.state, c.bossState);
        EXPECT_EQ(b.shield, 0);
        EXPECT_EQ(b.srcX, 224);
        EXPECT_EQ(b.vy, c.bossVy);
        EXPECT_EQ(b.aux0, c.doubles ? 1.0 - c.aux0 : c.aux0);
        std::vector<int32_t> doubles = IndicesOf(KIND_STAGE1_DOUBLE);
        ASSERT_EQ((int)doubles.size(), c.doubles);
        if (c.doubles) {
            // Placed on the boss; a record after the ball's sets off at once.
            EXPECT_EQ(g_objects[doubles[0]].vy, c.doubleVy);
            EXPECT_NEAR(g_objects[doubles[0]].y, BOSS_MIDDLE_Y, 200.0 / 64.0);
        }
    }
}

TEST_F(Stage1Boss, BallIsFullGrownAtItsSizeItself) {
    int32_t boss = BossInFight(STAGE1_BOSS_SHIELDED, 50.0);
    int32_t ball = SpawnInto(KIND_STAGE1_BALL, boss, SCROLL_UP);
    double fullScale = 4.0 - 0.03 * 50.0;
    g_dt = 0.0;
    g_objects[ball].scale = nextafter(fullScale, 0.0);
    UpdateObjects();
    EXPECT_EQ(g_objects[ball].state, STAGE1_BALL_GROWING);
    g_objects[ball].scale = fullScale;
    UpdateObjects();
    EXPECT_EQ(g_objects[ball].state, STAGE1_BALL_IN_PLAY);
    EXPECT_EQ(g_objects[boss].state, STAGE1_BOSS_OPEN);
}

TEST_F(Stage1Boss, BallFallsUnderGravityAndBouncesWithoutLosingSpeed) {
    int32_t boss = BossInFight(STAGE1_BOSS_OPEN);
    int32_t ball = SpawnInto(KIND_STAGE1_BALL, boss, SCROLL_DOWN);
    Actor* a = &g_objects[ball];
    a->state = STAGE1_BALL_IN_PLAY;
    a->scale = 2.0;
    // Scaled bottom: y + 32 + 64. One frame from 383 at 300 px/s crosses 480.
    a->x = 400.0;
    a->y = 383.0;
    a->vy = 300.0;
    UpdateObjects();
    EXPECT_EQ(a->x, 400.0 - 50.0 / 64.0);
    EXPECT_EQ(a->y, 384.0);
    EXPECT_EQ(a->vy, -(300.0 + 90.0 / 64.0));

    // Rising, the same place is no bounce; and gravity turns it round.
    a->y = 383.0;
    a->vy = -10.0;
    UpdateObjects();
    EXPECT_EQ(a->y, 383.0 - 10.0 / 64.0);
    EXPECT_EQ(a->vy, -10.0 + 90.0 / 64.0);
    EXPECT_EQ(a->state, STAGE1_BALL_IN_PLAY);
}

TEST_F(Stage1Boss, BallStrictlyPastTheLineEndsTheOpenPhase) {
    // The scaled left edge is x + 32 - 32 x scale: at scale 2, x 192 puts it
    // on 160 exactly.
    struct Case {
        int32_t bossState;
        double bossVy;
        double aux2;
        int32_t nextState;
        double nextVy;
        double nextAux2;
        int balls;
        double newBallVy;
    } cases[] = {
        // At the middle it closes and launches the next ball at once,
        // falling and rising first in turn.
        {STAGE1_BOSS_OPEN, 0.0, 0.0, STAGE1_BOSS_SHIELDED, 0.0, 1.0, 2, 140.0},
        {STAGE1_BOSS_OPEN, 0.0, 1.0, STAGE1_BOSS_SHIELDED, 0.0, 0.0, 2, -140.0},
        // Away from it, it heads back first.
        {STAGE1_BOSS_AT_MARGIN, 200.0, 0.0, STAGE1_BOSS_RETURNING, -200.0, 0.0, 1, 0},
        {STAGE1_BOSS_TO_MARGIN, -200.0, 0.0, STAGE1_BOSS_RETURNING, 200.0, 0.0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossState);
        Restart();
        int32_t boss = BossInFight(c.bossState);
        Actor* b = &g_objects[boss];
        b->vy = c.bossVy;
        b->aux2 = c.aux2;
        b->aux3 = 0.3;
        int32_t ball = SpawnInto(KIND_STAGE1_BALL, boss, SCROLL_DOWN);
        Actor* a = &g_objects[ball];
        a->state = STAGE1_BALL_IN_PLAY;
        a->scale = 2.0;
        a->x = 192.0;
        a->y = 100.0;
        a->vy = 0.0;
        g_dt = 0.0;
        StepObjects(3);
        EXPECT_EQ(a->state, STAGE1_BALL_IN_PLAY);
        EXPECT_EQ(b->state, c.bossState);

        a->x = nextafter(192.0, 0.0);
        UpdateObjects();
        EXPECT_EQ(a->state, STAGE1_BALL_MISSED);
        EXPECT_EQ(b->state, c.nextState);
        EXPECT_EQ(b->vy, c.nextVy);
        EXPECT_EQ(b->aux2, c.nextAux2);
        std::vector<int32_t> balls = IndicesOf(KIND_STAGE1_BALL);
        ASSERT_EQ((int)balls.size(), c.balls);
        if (c.nextState == STAGE1_BOSS_SHIELDED) {
            EXPECT_EQ(b->shield, 1);
            EXPECT_EQ(b->srcX, 264);
            EXPECT_EQ(b->aux3, 0.0);
            const Actor& fresh = g_objects[balls[1]];
            EXPECT_EQ(fresh.state, STAGE1_BALL_GROWING);
            EXPECT_EQ(fresh.vy, c.newBallVy);
        }
    }
}

TEST_F(Stage1Boss, MissedBallBouncesOnLeftUntilCulledAndChangesNothingMore) {
    int32_t boss = BossInFight(STAGE1_BOSS_SHIELDED);
    int32_t ball = SpawnInto(KIND_STAGE1_BALL, boss, SCROLL_DOWN);
    Actor* a = &g_objects[ball];
    a->state = STAGE1_BALL_MISSED;
    a->scale = 3.0;
    a->x = 100.0;
    double topSpeed = 0.0;
    int frames = 0;
    while (g_objects[ball].state != STATE_FREE && frames < 64 * 20) {
        UpdateObjects();
        ++frames;
        if (g_objects[ball].state == STATE_FREE) break;
        topSpeed = fmax(topSpeed, fabs(a->vy));
        // It never sinks below the bottom edge by its scaled size.
        ASSERT_LE(a->y + 32.0 + 96.0, 480.0 + 1e-9);
    }
    EXPECT_EQ(g_objects[ball].state, STATE_FREE);
    // Culled once its right edge is 300 px out of the field: 464 px at 50 px/s.
    // (The cull comes in the frame after it is that far out.)
    EXPECT_NEAR(frames, 464.0 / 50.0 * 64.0 + 1.0, 1.0);
    EXPECT_EQ(g_objects[boss].state, STAGE1_BOSS_SHIELDED);
    EXPECT_EQ(CountKind(KIND_STAGE1_BALL), 0);
    EXPECT_GT(topSpeed, 140.0);
}

TEST_F(Stage1Boss, WeakBossAndItsDoubleTakeOppositeMargins) {
    struct Case {
        double aux0;
        double bossY, doubleY;  // where each comes to rest
    } cases[] = {
        {0.0, 332.0, 100.0},  // boss down to y + h = 380, double up to y 100
        {1.0, 100.0, 332.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aux0);
        Restart();
        int32_t boss = BossInFight(STAGE1_BOSS_SHIELDED, 30.0);
        g_objects[boss].aux0 = c.aux0;
        int32_t ball = SpawnInto(KIND_STAGE1_BALL, boss, SCROLL_UP);
        g_objects[ball].scale = 4.0;
        UpdateObjects();
        ASSERT_EQ(g_objects[boss].state, STAGE1_BOSS_TO_MARGIN);
        std::vector<int32_t> doubles = IndicesOf(KIND_STAGE1_DOUBLE);
        ASSERT_EQ(doubles.size(), 1u);
        int32_t twin = doubles[0];
        // Both cover 116 px at 200 px/s, 37.12 frames of 1/64 s; the double,
        // in a record after the ball's, set off in the frame it appeared.
        int bossFrames = 0, doubleFrames = 0;
        for (int frame = 1; frame <= 60; ++frame) {
            UpdateObjects();
            if (!bossFrames && g_objects[boss].state == STAGE1_BOSS_AT_MARGIN) bossFrames = frame;
            if (!doubleFrames && g_objects[twin].state == STAGE1_DOUBLE_AT_MARGIN) doubleFrames = frame;
        }
        EXPECT_EQ(bossFrames, 38);
        EXPECT_EQ(doubleFrames, 37);
        EXPECT_EQ(g_objects[boss].y, c.bossY);
        EXPECT_EQ(g_objects[twin].y, c.doubleY);
        StepObjects(10);
        EXPECT_EQ(g_objects[boss].y, c.bossY);
        EXPECT_EQ(g_objects[twin].y, c.doubleY);
        EXPECT_EQ(g_objects[twin].alpha, 255.0);
    }
}

TEST_F(Stage1Boss, LandingExactlyOnALineIsArriving) {
    // A step that ends exactly on a margin or on the middle line arrives in
    // that frame, as one that overshoots does.
    struct Case {
        int32_t kind;
        int32_t state;
        double y, vy;
        int32_t arrivedState;
        double restY;
    } cases[] = {
        {KIND_STAGE1_BOSS, STAGE1_BOSS_TO_MARGIN, 100.0 + 200.0 / 64.0, -200.0, STAGE1_BOSS_AT_MARGIN, 100.0},
        {KIND_STAGE1_BOSS, STAGE1_BOSS_TO_MARGIN, 332.0 - 200.0 / 64.0, 200.0, STAGE1_BOSS_AT_MARGIN, 332.0},
        {KIND_STAGE1_DOUBLE, STAGE1_DOUBLE_TO_MARGIN, 100.0 + 200.0 / 64.0, -200.0, STAGE1_DOUBLE_AT_MARGIN, 100.0},
        {KIND_STAGE1_DOUBLE, STAGE1_DOUBLE_TO_MARGIN, 332.0 - 200.0 / 64.0, 200.0, STAGE1_DOUBLE_AT_MARGIN, 332.0},
        // Back at the middle the boss closes with a new ball.
        {KIND_STAGE1_BOSS, STAGE1_BOSS_RETURNING, BOSS_MIDDLE_Y + 200.0 / 64.0, -200.0, STAGE1_BOSS_SHIELDED,
         BOSS_MIDDLE_Y},
        {KIND_STAGE1_BOSS, STAGE1_BOSS_RETURNING, BOSS_MIDDLE_Y - 200.0 / 64.0, 200.0, STAGE1_BOSS_SHIELDED,
         BOSS_MIDDLE_Y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.state * 100 + c.y);
        Restart();
        int32_t boss = BossInFight(c.kind == KIND_STAGE1_BOSS ? c.state : STAGE1_BOSS_TO_MARGIN, 30.0);
        int32_t index = c.kind == KIND_STAGE1_BOSS ? boss : SpawnInto(c.kind, boss, SCROLL_UP);
        Actor* a = &g_objects[index];
        a->y = c.y;
        a->vy = c.vy;
        if (c.kind == KIND_STAGE1_DOUBLE) g_objects[boss].vy = 0.0;  // the boss stays put
        ASSERT_EQ(a->state, c.state);
        UpdateObjects();
        EXPECT_EQ(a->y, c.restY);
        EXPECT_EQ(a->state, c.arrivedState);
        if (c.arrivedState == STAGE1_BOSS_SHIELDED) {
            EXPECT_EQ(a->shield, 1);
            EXPECT_EQ(CountKind(KIND_STAGE1_BALL), 1);
        }
    }
}

TEST_F(Stage1Boss, BossReturnsToTheMiddleAndTheDoubleFadesOut) {
    struct Case {
        double bossY, bossVy;  // at the margin, the speed the miss line gave it
        double doubleY;
        double doubleVy;  // toward the middle
    } cases[] = {
        {100.0, 200.0, 332.0, -200.0},
        {332.0, -200.0, 100.0, 200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossY);
        Restart();
        int32_t boss = BossInFight(STAGE1_BOSS_RETURNING, 30.0);
        Actor* b = &g_objects[boss];
        b->y = c.bossY;
        b->vy = c.bossVy;
        b->aux2 = 1.0;
        int32_t twin = SpawnInto(KIND_STAGE1_DOUBLE, boss, SCROLL_UP);
        Actor* d = &g_objects[twin];
        d->state = STAGE1_DOUBLE_AT_MARGIN;
        d->y = c.doubleY;

        UpdateObjects();
        EXPECT_EQ(d->state, STAGE1_DOUBLE_RETURNING);
        EXPECT_EQ(d->vy, c.doubleVy);

        // 116 px at 200 px/s: the boss is back on the 38th frame and closes
        // with a rising ball; the double slides on, 400 alpha a second,
        // until it is below 20 (38 frames).
        for (int frame = 2; frame < 38; ++frame) {
            UpdateObjects();
            ASSERT_EQ(b->state, STAGE1_BOSS_RETURNING) << frame;
        }
        UpdateObjects();
        EXPECT_EQ(b->state, STAGE1_BOSS_SHIELDED);
        EXPECT_EQ(b->y, BOSS_MIDDLE_Y);
        EXPECT_EQ(b->shield, 1);
        EXPECT_EQ(b->aux2, 0.0);
        std::vector<int32_t> balls = IndicesOf(KIND_STAGE1_BALL);
        ASSERT_EQ(balls.size(), 1u);
        EXPECT_EQ(g_objects[balls[0]].vy, -140.0);
        // The double started fading a frame after the boss turned back.
        EXPECT_NE(d->state, STATE_FREE);
        EXPECT_LT(d->y, 240.0 + 24.0);
        EXPECT_GT(d->y + 48.0, 240.0 - 24.0);
        UpdateObjects();
        EXPECT_EQ(d->state, STATE_FREE);
    }
}

// The weak boss's fight run by its own handlers at common frame steps. At
// 200 px/s the steps of 5, 10 and 20 ms move whole pixels and end exactly on
// the margins and on the middle line; 16 and 17 ms step past them.
TEST_F(Stage1Boss, AtEveryFrameStepTheFightGoesRoundAndEnds) {
    const int RETURNS = 3;
    // One step's run; a failed assertion ends that step's run only.
    auto fightAt = [&](double dt) {
        g_charId = 3;  // no conversations: the boss rises and starts the fight itself
        g_dt = dt;
        int32_t boss = SpawnBoss();
        Actor* b = &g_objects[boss];
        b->hp = 30.0;  // every open phase goes to a margin, with a double
        const int limit = (int)(60.0 / dt);

        // Watched every frame: the aimed bullets that appear, and each
        // double's way from its margin until it is gone.
        bool bulletSeen[OBJECT_POOL_SIZE] = {};
        int bullets = 0;
        int32_t twin = -1;
        bool twinAtMargin = false, twinSliding = false;
        double marginY = 0.0, lastY = 0.0;
        std::vector<double> slides;  // toward the middle, up to its last frame
        auto watch = [&]() {
            for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
                bool bullet = g_objects[i].state != STATE_FREE && g_objects[i].kind == KIND_BULLET_AIMED;
                if (bullet && !bulletSeen[i]) ++bullets;
                bulletSeen[i] = bullet;
            }
            if (twin < 0) return;
            const Actor& d = g_objects[twin];
            bool still = d.state != STATE_FREE && d.kind == KIND_STAGE1_DOUBLE;
            if (still && d.state == STAGE1_DOUBLE_AT_MARGIN) {
                twinAtMargin = true;
                marginY = d.y;
            } else if (still && d.state == STAGE1_DOUBLE_RETURNING) {
                twinSliding = true;
                lastY = d.y;
            } else if (!still) {
                double slide = marginY < BOSS_MIDDLE_Y ? lastY - marginY : marginY - lastY;
                slides.push_back(twinSliding ? slide : 0.0);
                twin = -1;
            }
        };

        std::vector<int> bulletsPerShieldedPhase;
        int returns = 0, arrivals = 0, doubles = 0;
        int32_t previous = b->state;
        int frame = 0;
        for (; frame < limit && arrivals < RETURNS; ++frame) {
            UpdateObjects();
            watch();
            if (b->state == previous) continue;
            if (previous == STAGE1_BOSS_SHIELDED) {
                bulletsPerShieldedPhase.push_back(bullets);
                bullets = 0;
            }
            if (b->state == STAGE1_BOSS_TO_MARGIN) {
                // The last double is gone before the next one comes.
                std::vector<int32_t> found = IndicesOf(KIND_STAGE1_DOUBLE);
                ASSERT_EQ(found.size(), 1u) << "frame " << frame;
                twin = found[0];
                twinAtMargin = twinSliding = false;
                ++doubles;
            }
            if (b->state == STAGE1_BOSS_RETURNING) {
                // Both had reached their margins before the ball passed.
                ASSERT_EQ(previous, STAGE1_BOSS_AT_MARGIN) << "frame " << frame;
                ASSERT_TRUE(twinAtMargin) << "frame " << frame;
                ++returns;
            }
            if (previous == STAGE1_BOSS_RETURNING) {
                // Back on the middle line, closed, with a new ball growing.
                ASSERT_EQ(b->state, STAGE1_BOSS_SHIELDED) << "frame " << frame;
                EXPECT_EQ(b->y, BOSS_MIDDLE_Y);
                EXPECT_EQ(b->shield, 1);
                int growing = 0;
                for (int32_t i : IndicesOf(KIND_STAGE1_BALL)) growing += g_objects[i].state == STAGE1_BALL_GROWING;
                EXPECT_EQ(growing, 1);
                ++arrivals;
            }
            previous = b->state;
        }
        ASSERT_EQ(arrivals, RETURNS) << "boss state " << b->state << " at y " << b->y;
        EXPECT_EQ(returns, RETURNS);
        EXPECT_EQ(doubles, RETURNS);
        // A ball grows from 0.1 to 3.1 at 1 a second, and an aimed bullet
        // comes every 0.45 s and a step: six a shielded phase.
        ASSERT_EQ((int)bulletsPerShieldedPhase.size(), RETURNS);
        for (int n : bulletsPerShieldedPhase) EXPECT_EQ(n, 6);

        // The next open phase: beaten at its margin, its double fades where
        // it stands.
        int32_t standing = -1;
        for (; frame < limit && standing < 0; ++frame) {
            UpdateObjects();
            watch();
            std::vector<int32_t> found = IndicesOf(KIND_STAGE1_DOUBLE);
            if (b->state == STAGE1_BOSS_AT_MARGIN && found.size() == 1 &&
                g_objects[found[0]].state == STAGE1_DOUBLE_AT_MARGIN) {
                standing = found[0];
            }
        }
        ASSERT_NE(standing, -1) << "boss state " << b->state << " at y " << b->y;
        // Each double before it slid about the 116 px from its margin to
        // the middle as it faded out (400 a second from 255 to below 20).
        ASSERT_EQ((int)slides.size(), RETURNS);
        for (double slide : slides) {
            EXPECT_GT(slide, 110.0);
            EXPECT_LE(slide, 117.5);
        }

        double standingY = g_objects[standing].y;
        b->hp = 0.0;
        ApplyKillEffect(boss);
        UpdateObjects();
        EXPECT_EQ(g_objects[standing].state, STAGE1_DOUBLE_FADING);
        StepWhileState(standing, STAGE1_DOUBLE_FADING, (int)(0.6 / dt) + 1);
        EXPECT_EQ(g_objects[standing].state, STATE_FREE);
        EXPECT_EQ(g_objects[standing].y, standingY);
        // The boss sinks out and the stage ends with the result fade.
        StepWhileState(boss, STATE_DEFEATED, (int)(4.0 / dt));
        EXPECT_EQ(b->state, STATE_FREE);
        EXPECT_EQ(g_fadeState, FADE_OUT);
        EXPECT_EQ(CountKinds(KIND_STAGE1_BOSS, KIND_STAGE1_DOUBLE), 0);
    };
    const double STEPS[] = {0.005, 0.010, 0.016, 0.017, 0.020};
    for (double dt : STEPS) {
        SCOPED_TRACE(dt);
        Restart();
        fightAt(dt);
    }
}

TEST_F(Stage1Boss, HeldBallStandsStillAndKeepsTheBossOpen) {
    int32_t boss = BossInFight(STAGE1_BOSS_OPEN);
    int32_t ball = SpawnInto(KIND_STAGE1_BALL, boss, SCROLL_DOWN);
    Actor* a = &g_objects[ball];
    a->state = STAGE1_BALL_IN_PLAY;
    a->scale = 1.6;
    StepObjects(20);
    a->state = STAGE1_BALL_HELD;  // what the orb leaves on the ball it touches
    double x = a->x, y = a->y, vy = a->vy;
    for (int frame = 0; frame < 64 * 10; ++frame) {
        StepHoldingBall(ball);
        ASSERT_EQ(a->x, x);
        ASSERT_EQ(a->y, y);
        ASSERT_EQ(a->vy, vy);
    }
    EXPECT_EQ(g_objects[boss].state, STAGE1_BOSS_OPEN);
    EXPECT_EQ(g_objects[boss].shield, 0);
    EXPECT_EQ(a->alpha, 128.0);

    // Let go, it drifts on past the line and the boss closes.
    int frames = StepWhileState(ball, STAGE1_BALL_IN_PLAY, 64 * 10);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(g_objects[boss].state, STAGE1_BOSS_SHIELDED);

    // A missed ball held stands still too.
    a->state = STAGE1_BALL_HELD_MISSED;
    x = a->x;
    for (int frame = 0; frame < 64; ++frame) StepHoldingBall(ball);
    EXPECT_EQ(a->x, x);
    EXPECT_EQ(a->state, STAGE1_BALL_HELD_MISSED);
    UpdateObjects();
    EXPECT_EQ(a->state, STAGE1_BALL_MISSED);
    EXPECT_EQ(a->x, x);
}

TEST_F(Stage1Boss, DefeatedBossSinksAndTheStageEnds) {
    struct Case {
        int32_t charId;
        int32_t talk;  // 0: none, the result fade instead
    } cases[] = {{0, 26}, {1, 112}, {2, 214}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charId);
        Restart();
        g_charId = c.charId;
        int32_t boss = BossInFight(STAGE1_BOSS_AT_MARGIN, 10.0);
        Actor* b = &g_objects[boss];
        b->y = 100.0;
        int32_t growing = SpawnInto(KIND_STAGE1_BALL, boss, SCROLL_UP);
        int32_t inPlay = SpawnInto(KIND_STAGE1_BALL, boss, SCROLL_DOWN);
        g_objects[inPlay].state = STAGE1_BALL_IN_PLAY;
        g_objects[inPlay].x = 0.0;  // past the line, yet the beaten boss is not sent back
        int32_t twin = SpawnInto(KIND_STAGE1_DOUBLE, boss, SCROLL_UP);
        g_objects[twin].state = STAGE1_DOUBLE_AT_MARGIN;
        g_objects[twin].y = 332.0;
        // What a winning shot leaves.
        b->state = STATE_DEFEATED;
        b->vy = 100.0;
        b->hp = 0.0;
        b->alpha = 128.0;
        b->shield = 0;

        UpdateObjects();
        EXPECT_EQ(g_objects[inPlay].state, STAGE1_BALL_IN_PLAY);
        EXPECT_EQ(g_objects[twin].state, STAGE1_DOUBLE_FADING);
        EXPECT_EQ(g_objects[twin].y, 332.0);
        // Balls fade at 255 a second from 128 and go at 5 or less: 31 frames.
        StepObjects(29);
        EXPECT_EQ(CountKind(KIND_STAGE1_BALL), 2);
        UpdateObjects();
        EXPECT_EQ(CountKind(KIND_STAGE1_BALL), 0);
        EXPECT_EQ(g_objects[growing].state, STATE_FREE);
        EXPECT_EQ(CountKind(KIND_STAGE1_DOUBLE), 1);
        StepObjects(8);
        EXPECT_EQ(CountKind(KIND_STAGE1_DOUBLE), 0);
        EXPECT_EQ(b->state, STATE_DEFEATED);

        // It sinks at 100 px/s; at y 480 exactly it is gone.
        b->y = 480.0 - 100.0 / 64.0 * 2.0;
        UpdateObjects();
        EXPECT_EQ(b->state, STATE_DEFEATED);
        EXPECT_EQ(g_bossIndex, boss);
        EXPECT_EQ(g_talkActive, 0);
        UpdateObjects();
        EXPECT_EQ(b->y, 480.0);
        EXPECT_EQ(b->state, STATE_FREE);
        EXPECT_EQ(g_bossIndex, BOSS_NONE);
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
}

TEST_F(Stage1Boss, WithNoBossRegisteredBallsAndDoublesLeaveTheBossOut) {
    int32_t ball = SpawnInto(KIND_STAGE1_BALL, BOSS_NONE, SCROLL_UP);
    EXPECT_EQ(g_objects[ball].x, -12.0);
    EXPECT_EQ(g_objects[ball].y, -8.0);
    g_objects[ball].x = 300.0;
    g_objects[ball].y = 100.0;
    // A boss of 0 hit points: full-grown at 4, and nothing comes of it.
    int frames = StepWhileState(ball, STAGE1_BALL_GROWING, 1000);
    EXPECT_NEAR(frames, 3.9 * 64.0, 1.0);
    EXPECT_EQ(g_objects[ball].state, STAGE1_BALL_IN_PLAY);
    EXPECT_EQ(CountObjectsInUse(), 1);
    StepWhileState(ball, STAGE1_BALL_IN_PLAY, 64 * 20);
    EXPECT_EQ(g_objects[ball].state, STAGE1_BALL_MISSED);
    EXPECT_EQ(CountObjectsInUse(), 1);
    EXPECT_EQ(g_bossIndex, BOSS_NONE);

    int32_t twin = SpawnInto(KIND_STAGE1_DOUBLE, BOSS_NONE, SCROLL_UP);
    EXPECT_EQ(g_objects[twin].x, 0.0);
    g_objects[twin].state = STAGE1_DOUBLE_AT_MARGIN;
    UpdateObjects();
    EXPECT_EQ(g_objects[twin].state, STAGE1_DOUBLE_FADING);
}

TEST_F(Stage1Boss, FullPoolLosesTheDoubleButTheBallWaitsForARecord) {
    int32_t boss = BossInFight(STAGE1_BOSS_SHIELDED, 30.0);
    int32_t ball = SpawnInto(KIND_STAGE1_BALL, boss, SCROLL_UP);
    g_objects[ball].scale = 4.0;
    FillPool();
    UpdateObjects();
    EXPECT_EQ(g_objects[boss].state, STAGE1_BOSS_TO_MARGIN);
    EXPECT_EQ(CountKind(KIND_STAGE1_DOUBLE), 0);

    // The miss line calls the boss back, and its next ball finds no record
    // until one is free.
    g_objects[boss].state = STAGE1_BOSS_RETURNING;
    g_objects[boss].y = BOSS_MIDDLE_Y - 1.0;
    g_objects[boss].vy = 200.0;
    g_objects[ball].state = STAGE1_BALL_MISSED;
    UpdateObjects();
    EXPECT_EQ(g_objects[boss].state, STAGE1_BOSS_SHIELDED);
    EXPECT_EQ(CountKind(KIND_STAGE1_BALL), 1);
    EXPECT_EQ(PendingSpawnCount(), 1);
    g_objects[63].state = STATE_FREE;
    RetryPendingSpawns();
    EXPECT_EQ(g_objects[63].kind, KIND_STAGE1_BALL);
    EXPECT_EQ(g_objects[63].state, STAGE1_BALL_GROWING);
    EXPECT_EQ(g_objects[63].x, 388.0);
}

TEST_F(Stage1Boss, GrownBallHurtsByItsScaledCircle) {
    g_playerHittable = 1;
    g_player.x = 100.0;
    g_player.y = 200.0;
    g_player.w = 40.0;
    g_player.h = 32.0;
    int32_t boss = BossInFight(STAGE1_BOSS_SHIELDED);
    int32_t ball = SpawnInto(KIND_STAGE1_BALL, boss, SCROLL_UP);
    Actor* a = &g_objects[ball];
    // Centres 60 px apart on one row: r = 32 x scale + 20; a hit needs
    // 60 < 0.8 r, so scale above 1.71875.
    a->x = 100.0 + 20.0 + 60.0 - 32.0;
    a->y = 200.0 + 16.0 - 32.0;
    a->scale = 1.7;
    a->state = STAGE1_BALL_MISSED;
    a->vx = a->vy = a->aux1 = 0.0;
    UpdateObjects();
    EXPECT_EQ(g_player.hp, 8.0);
    a->scale = 1.75;
    UpdateObjects();
    EXPECT_EQ(g_player.hp, 5.0);
    EXPECT_EQ(g_player.state, PLAYER_HIT);
}

TEST_F(Stage1Boss, BallIsDrawnOverTheBossAndItsDouble) {
    OpenHeadlessDrawing();
    g_sceneId = SCENE_STAGE;
    g_fadeAlpha = 255.0;
    int32_t boss = BossInFight(STAGE1_BOSS_SHIELDED);
    g_objects[boss].srcX = 264;
    // The ball takes a lower record than the double and the boss's bullet.
    int32_t ball = SpawnInto(KIND_STAGE1_BALL, boss, SCROLL_UP);
    SpawnInto(KIND_STAGE1_DOUBLE, boss, SCROLL_UP);
    g_objects[ball].scale = 2.0;
    DrawPlayFieldOnly();
    std::vector<std::pair<int32_t, int32_t>> order;
    uint32_t ballAlpha = 0;
    for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
        const HeadlessDraw& d = g_headlessGfx.draws[i];
        std::pair<int32_t, int32_t> at(d.source.left, d.source.top);
        if (at == std::make_pair(136, 296) || at == std::make_pair(264, 200) ||
            at == std::make_pair(224, 200) || at == std::make_pair(280, 296)) {
            order.push_back(at);
        }
        if (at == std::make_pair(280, 296)) ballAlpha = d.color >> 24;
    }
    // Aura behind the shielded boss, the boss, its double, the ball last.
    std::vector<std::pair<int32_t, int32_t>> expected = {{136, 296}, {264, 200}, {224, 200}, {280, 296}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(ballAlpha, 128u);
}

}  // namespace
