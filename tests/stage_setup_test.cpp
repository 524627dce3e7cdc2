// Stage set-up: the starting values by stage, character and retry count, what
// it frees and what it leaves alone; and the boss record while there is none.
#include <gtest/gtest.h>

#include "tests/stage_fixture.h"

namespace {

// Checks stage set-up by running it, through EnterStageForTest or a direct InitStage call, and
// reading the global records back. Tables give the expected view origin and player values, while
// the restart test first soils the globals so that a field left uncleared shows. Random use is
// checked by reseeding with the same number and replaying the draws. The last test covers
// BossRecord and ObjectRecord when the index points at no pool record. The state is global and
// outlives a test, so each test enters a stage first.
struct StageStartCase {
    int32_t stage;
    double scrollX, scrollY;
    int32_t scrollDir;
};

TEST(StageSetup, ViewOriginAndCourseByStage) {
    // Fields run stage, view x, view y, course. Stages 1 and 3 scroll right from x 0, the other
    // four scroll up. An upward course counts y down, so these y values are where the view begins,
    // not where it ends.
    const StageStartCase cases[] = {
        {0, 1888, 1888, SCROLL_UP},    {1, 0, 1888, SCROLL_RIGHT}, {2, 1728, 1888, SCROLL_UP},
        {3, 0, 1728, SCROLL_RIGHT},    {4, 1568, 1568, SCROLL_UP}, {5, 1408, 1568, SCROLL_UP},
    };
    for (const StageStartCase& c : cases) {
        EnterStageForTest(c.stage, 0);
        EXPECT_EQ(g_scrollX, c.scrollX) << "stage " << c.stage;
        EXPECT_EQ(g_scrollY, c.scrollY) << "stage " << c.stage;
        EXPECT_EQ(g_scrollDir, c.scrollDir) << "stage " << c.stage;
    }
}

struct CharacterCase {
    int32_t stage, charId, retryCount;
    double energy, damage, speed;
    int32_t state;
    double x, y, w, h;
    int32_t srcX, srcY;
};

// Energy starts at 8 and gains 4 per retry up to 16: retries 0, 1, 2 give 8, 12, 16, and 7 or 8
// still give 16. The source row is 40 x charId. Stages scrolling right swap the width and height
// of the sprite and take it from srcX 64.
TEST(StageSetup, CharacterByStageCharacterAndRetries) {
    const CharacterCase cases[] = {
        // stage char retry energy damage  speed  state               x    y    w   h  srcX srcY
        {0, 0, 0, 8, 1.3334, 155, PLAYER_ENTER_UP, 224, 520, 32, 40, 0, 0},
        {1, 1, 1, 12, 1.0001, 220, PLAYER_ENTER_RIGHT, -40, 224, 40, 32, 64, 40},
        {2, 2, 2, 16, 1.0001, 155, PLAYER_ENTER_UP, 224, 520, 32, 40, 0, 80},
        {3, 3, 8, 16, 1.0001, 155, PLAYER_ENTER_RIGHT, -40, 224, 40, 32, 64, 120},
        {5, 1, 7, 16, 1.0001, 220, PLAYER_ENTER_UP, 224, 520, 32, 40, 0, 40},
    };
    for (const CharacterCase& c : cases) {
        EnterStageForTest(c.stage, c.charId);
        // Leftovers of the attempt before must not show.
        g_player.alpha = 20.0;
        g_player.angle = 2.0;
        g_player.scale = 0.0;
        g_playerHittable = 0;
        g_energyShown = 0.1;
        // The retry count has to be in place before InitStage, because the starting energy is
        // worked out from it there.
        g_retryCount = c.retryCount;
        InitStage();
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " char " << c.charId
                                        << " retry " << c.retryCount);
        EXPECT_EQ(g_player.hp, c.energy);
        // The shown energy starts equal to the real energy. If the 0.1 left above survived, the
        // gauge would start out of step with it.
        EXPECT_EQ(g_energyShown, c.energy);
        EXPECT_EQ(g_player.damage, c.damage);
        EXPECT_EQ(g_player.vx, c.speed);
        EXPECT_EQ(g_player.vy, c.speed);
        EXPECT_EQ(g_player.state, c.state);
        EXPECT_EQ(g_player.x, c.x);
        EXPECT_EQ(g_player.y, c.y);
        EXPECT_EQ(g_player.w, c.w);
        EXPECT_EQ(g_player.h, c.h);
        EXPECT_EQ(g_player.srcX, c.srcX);
        EXPECT_EQ(g_player.srcY, c.srcY);
        EXPECT_EQ(g_player.alpha, 255.0);
        EXPECT_EQ(g_player.angle, 0.0);
        EXPECT_EQ(g_player.scale, 1.0);
        EXPECT_EQ(g_playerHittable, 1);
        EXPECT_EQ(g_orb.state, ORB_NONE);
        EXPECT_EQ(g_orb.srcX, 24 * c.charId);
        EXPECT_EQ(g_orb.srcY, 264);
        EXPECT_EQ(g_orb.w, 24.0);
        EXPECT_EQ(g_orb.h, 24.0);
        // An exact comparison with the literal 3.14; a more precise pi would fail here.
        EXPECT_EQ(g_orb.angle, 3.14);
    }
}

// The state of an attempt cut short: a conversation, a boss fight, shots,
// partners, bonuses and spent spawn flags, all of which a restart clears.
void LeaveAStageHalfPlayed() {
    g_stagePhase = 4;
    g_scrollBoost = 60.0;
    g_talkActive = 1;
    g_talkLine = 120;
    g_talkTimer = 0.7;
    g_talkBoxAlpha = 200.0;
    g_bannerState = BANNER_OFF;
    g_bannerTimer = 1.2;
    g_bannerX = 282.0;
    g_bannerAlpha = 15.0;
    g_bossMaxHp = 80;
    g_bossBarAlpha = 255.0;
    g_bossPhase = 3;
    g_bossIndex = 7;
    g_clearBonus = 5000;
    g_allClearBonus = 100000;
    g_partnerFireCount[0] = 4;
    g_partnerFireCount[1] = 0;
    for (int i = 0; i < SHOT_POOL_SIZE; ++i) {
        // Even slots are deflected and odd ones flying, so the clearing is tried on both states.
        g_shots[i].state = i % 2 ? SHOT_FLYING : SHOT_DEFLECTED;
        g_shots[i].w = g_shots[i].h = 3.0;
        g_shots[i].srcY = 7;
    }
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) g_objects[i].state = STATE_DYING;
    // Fills the third record as well; the restart test relies on that to see that set-up does not
    // touch it.
    for (int i = 0; i < PARTNER_RECORD_COUNT; ++i) {
        g_partners[i].state = 1;
        g_partners[i].alpha = 30.0;
        g_partners[i].angle = 1.5;
    }
    for (int i = 0; i < PARTICLE_COUNT; ++i) g_particles[i].state = 1;
    // A spent flag is 0 and an armed one is 1, so the restart has to write ones, not zero the
    // array.
    for (int i = 0; i < SPAWN_FLAG_COUNT; ++i) g_spawnFlags[i] = 0;
}

TEST(StageSetup, RestartClearsEverythingOfTheAttempt) {
    // Stage 4 draws no random numbers for particles, yet their records must still be freed when it
    // starts.
    EnterStageForTest(4, 2);
    LeaveAStageHalfPlayed();
    InitStage();

    EXPECT_EQ(g_stagePhase, 0);
    EXPECT_EQ(g_scrollBoost, 0.0);
    EXPECT_EQ(g_talkActive, 0);
    EXPECT_EQ(g_talkLine, 0);
    EXPECT_EQ(g_talkTimer, 0.0);
    EXPECT_EQ(g_talkBoxAlpha, 0.0);
    EXPECT_EQ(g_bannerState, BANNER_WIPE_IN);
    EXPECT_EQ(g_bannerTimer, 0.0);
    EXPECT_EQ(g_bannerX, 0.0);
    EXPECT_EQ(g_bannerAlpha, 0.0);
    EXPECT_EQ(g_bossMaxHp, 0);
    EXPECT_EQ(g_bossBarAlpha, 0.0);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_NONE);
    EXPECT_EQ(g_bossIndex, BOSS_NONE);
    EXPECT_EQ(g_clearBonus, 0);
    EXPECT_EQ(g_allClearBonus, 0);
    // The two partners start from different counts, 1 and 3, so one shared reset value would fail.
    EXPECT_EQ(g_partnerFireCount[0], 1);
    EXPECT_EQ(g_partnerFireCount[1], 3);
    for (int i = 0; i < SHOT_POOL_SIZE; ++i) {
        // ASSERT ends the test at the first bad slot, and the streamed index names it, instead of
        // one failure per record.
        ASSERT_EQ(g_shots[i].state, STATE_FREE) << i;
        ASSERT_EQ(g_shots[i].w, 24.0) << i;
        ASSERT_EQ(g_shots[i].h, 24.0) << i;
        ASSERT_EQ(g_shots[i].srcY, 240) << i;
    }
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) ASSERT_EQ(g_objects[i].state, STATE_FREE) << i;
    for (int i = 0; i < PARTICLE_COUNT; ++i) ASSERT_EQ(g_particles[i].state, STATE_FREE) << i;
    for (int i = 0; i < SPAWN_FLAG_COUNT; ++i) ASSERT_EQ(g_spawnFlags[i], 1) << i;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(g_partners[i].state, STATE_FREE);
        EXPECT_EQ(g_partners[i].alpha, 255.0);
        EXPECT_EQ(g_partners[i].angle, 0.0);
    }
    // The third partner record is never used, and set-up leaves it be.
    EXPECT_EQ(g_partners[2].state, 1);
    EXPECT_EQ(g_partners[2].alpha, 30.0);
}

// The score, lives and trail belong to the whole game and must survive a restart. The player and
// orb records are only partly rewritten: clearing either one whole would lose aux2 or the orb's
// position and speed.
TEST(StageSetup, LeavesTheGamesOwnStateAlone) {
    EnterStageForTest(1, 0);
    g_score = 123456;
    g_scoreShown = 120000.5;
    g_lives = 2.0;
    g_trailX[3] = 55.0;
    g_trailTimer = 0.04;
    g_player.aux2 = 1.25;
    g_orb.x = 10.0;
    g_orb.y = 20.0;
    g_orb.vx = 30.0;
    g_orb.vy = 40.0;
    InitStage();
    EXPECT_EQ(g_score, 123456);
    EXPECT_EQ(g_scoreShown, 120000.5);
    EXPECT_EQ(g_lives, 2.0);
    EXPECT_EQ(g_trailX[3], 55.0);
    EXPECT_EQ(g_trailTimer, 0.04);
    EXPECT_EQ(g_player.aux2, 1.25);
    EXPECT_EQ(g_orb.x, 10.0);
    EXPECT_EQ(g_orb.y, 20.0);
    EXPECT_EQ(g_orb.vx, 30.0);
    EXPECT_EQ(g_orb.vy, 40.0);
}

// Counts draws without a hook in the generator: the number that follows InitStage must equal the
// one reached from the same seed after the expected number of draws. One draw more or less would
// compare different places in the sequence.
TEST(StageSetup, OnlyStageThreeDrawsFiveRandomNumbersPerParticle) {
    for (int32_t stage = 0; stage < STAGE_COUNT; ++stage) {
        EnterStageForTest(stage, 0);
        // Seeded after EnterStageForTest, so that only the draws of the InitStage call below are
        // counted.
        SeedRandom(77);
        InitStage();
        int32_t next = Random();
        SeedRandom(77);
        int32_t expectedDraws = stage == 3 ? 5 * PARTICLE_COUNT : 0;
        for (int i = 0; i < expectedDraws; ++i) Random();
        EXPECT_EQ(next, Random()) << "stage " << stage;
    }
}

TEST(StageSetup, StageThreeParticlesTakeTheirDrawsInOrder) {
    EnterStageForTest(3, 0);
    SeedRandom(9);
    InitStage();
    SeedRandom(9);
    bool sawZeroOrNegativeScale = false;
    for (int i = 0; i < PARTICLE_COUNT; ++i) {
        const Actor& p = g_particles[i];
        // Declarators in one declaration are evaluated left to right, so this replays the order x,
        // vx, vy, alpha, scale. As arguments of a single call the order would not be fixed.
        int32_t rx = Random(), rvx = Random(), rvy = Random(), ralpha = Random(), rscale = Random();
        ASSERT_EQ(p.state, STATE_FREE) << i;
        // A draw of 1000 gives 1000 % 480 - 8 = 32.
        ASSERT_EQ(p.x, rx % 480 - 8) << i;
        ASSERT_EQ(p.y, -16.0) << i;
        ASSERT_EQ(p.vx, rvx % 80 - 40) << i;
        ASSERT_EQ(p.vy, rvy % 30 + 30) << i;
        ASSERT_EQ(p.alpha, ralpha % 150 + 30) << i;
        // The last digit of the draw decides: 0 to 3 give a negative scale, 4 gives zero, 9 gives
        // 1.0. The same expression is used on purpose, since the comparison is exact.
        ASSERT_EQ(p.scale, (rscale % 10 - 4) * 0.2) << i;
        ASSERT_EQ(p.angle, 0.0);
        ASSERT_EQ(p.srcX, 40);
        ASSERT_EQ(p.srcY, 392);
        ASSERT_EQ(p.w, 16.0);
        ASSERT_EQ(p.h, 16.0);
        if (p.scale <= 0) sawZeroOrNegativeScale = true;
    }
    // Guards the test itself: the sequence from seed 9 must contain such a scale, or the loop
    // would not show that set-up stores it unclamped. Another seed or particle count may need a
    // new choice here.
    EXPECT_TRUE(sawZeroOrNegativeScale);
}

TEST(BossRecord, WithoutABossReadsFreeAndDropsWrites) {
    EnterStageForTest(0, 0);
    // Marks the whole pool, so an accessor that wrongly returned a pool record would read as
    // defeated, and a stray write would change the 9.0.
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
        g_objects[i].state = STATE_DEFEATED;
        g_objects[i].hp = 9.0;
    }
    ASSERT_EQ(g_bossIndex, BOSS_NONE);
    EXPECT_NE(BossRecord()->state, STATE_DEFEATED);
    BossRecord()->state = STATE_DEFEATED;
    BossRecord()->hp = 50.0;
    BossRecord()->x = 100.0;
    // Fetched anew after the writes: the empty record has to be blank again on each call, not just
    // on the first.
    const Actor* boss = BossRecord();
    EXPECT_EQ(boss->state, STATE_FREE);
    EXPECT_EQ(boss->hp, 0.0);
    EXPECT_EQ(boss->x, 0.0);
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
        ASSERT_EQ(g_objects[i].hp, 9.0) << i;
        ASSERT_NE(boss, &g_objects[i]) << i;
    }
    // Indices from parameters outside the pool get the same empty record.
    const int32_t outside[] = {-1, OBJECT_POOL_SIZE, BOSS_NONE, 1000000};
    for (int32_t index : outside) {
        // Write and read use separate calls, so the 3.0 must be gone by the second one.
        ObjectRecord(index)->hp = 3.0;
        EXPECT_EQ(ObjectRecord(index)->hp, 0.0) << index;
        EXPECT_EQ(ObjectRecord(index)->state, STATE_FREE) << index;
    }
    // With a boss, the accessor is that record.
    g_bossIndex = 7;
    EXPECT_EQ(BossRecord(), &g_objects[7]);
    // Index 63 must lie inside the pool, so this line needs at least 64 records.
    EXPECT_EQ(ObjectRecord(63), &g_objects[63]);
}

}  // namespace
