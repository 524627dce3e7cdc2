// The spawner: which record a spawn takes, what it starts from, the kind map,
// boss registration, and the essential spawns that wait for a free record.
#include <gtest/gtest.h>
#include <string.h>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"

namespace {

// An unused code: common set-up only, no behaviour, so the record stays put.
const int32_t MARKER_KIND = 9;

void Occupy(int index) {
    g_objects[index].state = STATE_ACTIVE;
    g_objects[index].kind = MARKER_KIND;
}

void FillPool() {
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) Occupy(i);
}

class SpawnerTest : public ::testing::Test {
protected:
    void SetUp() override { StartStageForTest(0, 0); }
};

TEST_F(SpawnerTest, TakesTheLowestFreeRecord) {
    Occupy(0);
    Occupy(2);
    SpawnObject(KIND_TURNER, 0, SCROLL_UP);
    EXPECT_EQ(g_objects[1].state, STATE_ACTIVE);
    EXPECT_EQ(g_objects[1].kind, KIND_TURNER);
    EXPECT_EQ(g_objects[3].state, STATE_FREE);

    // A gap low in the pool is filled before the free run above it.
    for (int i = 0; i < 10; ++i) Occupy(i);
    g_objects[3].state = STATE_FREE;
    SpawnObject(KIND_WEAVER, 4, SCROLL_RIGHT);
    EXPECT_EQ(g_objects[3].kind, KIND_WEAVER);
    EXPECT_EQ(g_objects[3].dir, SCROLL_RIGHT);
    EXPECT_EQ(g_objects[10].state, STATE_FREE);
}

TEST_F(SpawnerTest, FullPoolChangesNothingNotEvenTheBoss) {
    FillPool();
    g_bossIndex = BOSS_NONE;
    g_bossMaxHp = 5;
    g_bossPhase = BOSS_PHASE_NONE;
    static Actor before[OBJECT_POOL_SIZE];
    memcpy(before, g_objects, sizeof before);

    SpawnObject(KIND_TURNER, 0, SCROLL_UP);
    SpawnObject(KIND_MIDBOSS, 0, SCROLL_UP);  // registers, but is not essential
    SpawnObject(KIND_BULLET_AIMED, 3, SCROLL_UP);

    EXPECT_EQ(memcmp(before, g_objects, sizeof before), 0);
    EXPECT_EQ(g_bossIndex, BOSS_NONE);
    EXPECT_EQ(g_bossMaxHp, 5);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_NONE);
    EXPECT_EQ(PendingSpawnCount(), 0);
}

TEST_F(SpawnerTest, ReusedRecordKeepsNothingOfItsLastOccupant) {
    Actor* old = &g_objects[0];
    old->x = 12, old->y = 34, old->vx = 250, old->vy = -3, old->aux0 = 1, old->aux3 = 9;
    old->angle = 2, old->spin = 5, old->scale = 3, old->alpha = 7;
    old->srcX = 208, old->srcY = 160, old->w = 16, old->h = 16;
    old->hp = 4, old->damage = 1.0, old->shield = 1, old->scoreValue = 800;
    old->kind = KIND_BULLET_AIMED;
    old->state = STATE_FREE;

    // A code of no family: what is left is exactly the common set-up.
    const int32_t UNUSED_KIND = 78;
    SpawnObject(UNUSED_KIND, 2, SCROLL_RIGHT);

    Actor expected;
    memset(&expected, 0, sizeof expected);
    expected.state = STATE_ACTIVE;
    expected.kind = UNUSED_KIND;
    expected.dir = SCROLL_RIGHT;
    expected.scale = 1.0;
    expected.alpha = 255.0;
    EXPECT_EQ(memcmp(&expected, &g_objects[0], sizeof expected), 0);
    EXPECT_EQ(g_objects[0].damage, 0.0);
}

TEST_F(SpawnerTest, HitPointAndDamageDefaultsByKindRange) {
    struct Case {
        int32_t kind;
        double hp;
        double damage;
        double scale;
    };
    // The large enemies' own set-up names their damage and scale but not
    // their hit points: the 7.9 is the common one.
    const Case cases[] = {
        {KIND_TURNER, 1.0, 2.0, 1.0},          {KIND_ZIGZAG, 1.0, 2.0, 1.0},
        {KIND_RICOCHET, 2.5, 2.0, 1.0},        {KIND_CIRCLER, 2.5, 2.0, 1.0},
        {KIND_RETALIATOR, 2.8, 2.0, 1.0},      {KIND_BIG_DIAGONAL, 7.9, 2.0, 1.5},
        {KIND_BIG_BOUNCER, 7.9, 2.0, 1.5},     {78, 0.0, 0.0, 1.0},  // a code of no family
    };
    for (const Case& c : cases) {
        StartStageForTest(4, 0);
        SpawnObject(c.kind, 0, SCROLL_UP);
        EXPECT_DOUBLE_EQ(g_objects[0].hp, c.hp) << "kind " << c.kind;
        EXPECT_DOUBLE_EQ(g_objects[0].damage, c.damage) << "kind " << c.kind;
        EXPECT_EQ(g_objects[0].state, STATE_ACTIVE);
        EXPECT_EQ(g_objects[0].scale, c.scale);
        EXPECT_EQ(g_objects[0].alpha, 255.0);
    }
}

TEST_F(SpawnerTest, SetUpReadsTheParentAsItWasBeforeTheRecordWasTaken) {
    // A pod that frees its own record and fires with its own index: the
    // first bullet takes that record yet starts on the pod's centre, and the
    // next, reading the first bullet, starts at the same place.
    for (int i = 0; i < 4; ++i) Occupy(i);
    Actor* pod = &g_objects[4];
    pod->state = STATE_FREE;
    pod->kind = KIND_BURST_POD;
    pod->x = 100, pod->y = 100, pod->w = 32, pod->h = 32;

    SpawnObject(KIND_BULLET_DIR0, 4, SCROLL_UP);
    SpawnObject(KIND_BULLET_DIR0 + 2, 4, SCROLL_UP);

    EXPECT_EQ(g_objects[4].kind, KIND_BULLET_DIR0);
    EXPECT_DOUBLE_EQ(g_objects[4].x, 108.0);
    EXPECT_DOUBLE_EQ(g_objects[4].y, 108.0);
    EXPECT_EQ(g_objects[5].kind, KIND_BULLET_DIR0 + 2);
    EXPECT_DOUBLE_EQ(g_objects[5].x, 108.0);
    EXPECT_DOUBLE_EQ(g_objects[5].y, 108.0);
}

TEST_F(SpawnerTest, BossKindsRegisterTheirRecord) {
    struct Case {
        int32_t kind;
        int32_t stage;
        bool registers;
        bool setsPhase;
    };
    const Case cases[] = {
        {KIND_MIDBOSS, 1, true, false},          {KIND_STAGE0_MIDBOSS, 0, true, false},
        {KIND_STAGE0_BOSS, 0, true, true},       {KIND_STAGE1_BOSS, 1, true, true},
        {KIND_STAGE2_BOSS, 2, true, true},       {KIND_STAGE2_BOSS, 3, false, false},
        {KIND_STAGE3_BOSS, 3, true, false},      {KIND_STAGE4_MIDBOSS, 4, true, false},
        {KIND_STAGE5_BOSS, 5, true, false},      {KIND_STAGE4_BOSS, 4, true, false},
        {KIND_STAGE4_SPHERE_CASTER, 4, false, false}, {KIND_STAGE0_OVERLAY, 0, false, false},
        {KIND_STAGE1_BALL, 1, false, false},     {KIND_SATELLITE, 2, false, false},
    };
    const int32_t SENTINEL_PHASE = 7;
    for (const Case& c : cases) {
        StartStageForTest(c.stage, 0);
        // An earlier boss in record 0 that a non-registering spawn leaves in place.
        Occupy(0);
        g_objects[0].hp = 100.0;
        g_bossIndex = 0;
        g_bossMaxHp = 100;
        g_bossPhase = SENTINEL_PHASE;

        SpawnObject(c.kind, 0, SCROLL_UP);

        ASSERT_EQ(g_objects[1].kind, c.kind);
        EXPECT_EQ(g_bossIndex, c.registers ? 1 : 0) << "kind " << c.kind << " stage " << c.stage;
        EXPECT_EQ(g_bossMaxHp, c.registers ? (int32_t)g_objects[1].hp : 100) << "kind " << c.kind;
        EXPECT_EQ(g_bossPhase, c.setsPhase ? BOSS_PHASE_SPAWNED : SENTINEL_PHASE)
            << "kind " << c.kind << " stage " << c.stage;
    }
}

TEST(KindMapTest, EveryUsedCodeHasItsFamilyAndTheRestNone) {
    struct Run {
        int32_t first, last, family;
    };
    const Run used[] = {
        {0, 7, FAMILY_SMALL_ENEMY},     {10, 17, FAMILY_RINGED_ENEMY},  {20, 23, FAMILY_PHANTOM},
        {30, 30, FAMILY_FALLER},        {32, 35, FAMILY_FALLER},        {39, 39, FAMILY_FALLER},
        {49, 49, FAMILY_BEAM},          {50, 51, FAMILY_MIDBOSS},       {60, 64, FAMILY_STAGE0_BOSS},
        {65, 67, FAMILY_STAGE1_BOSS},   {68, 72, FAMILY_STAGE2_BOSS},   {73, 77, FAMILY_STAGE3_BOSS},
        {79, 80, FAMILY_STAGE4_MIDBOSS}, {81, 81, FAMILY_STAGE4_BOSS},  {87, 88, FAMILY_STAGE4_BOSS},
        {82, 86, FAMILY_STAGE5_BOSS},   {89, 97, FAMILY_FIELD_OBJECT},  {100, 117, FAMILY_BULLET},
    };
    int usedCount = 0;
    for (int32_t kind = -1; kind <= KIND_CODE_COUNT; ++kind) {
        int32_t expected = FAMILY_NONE;
        for (const Run& run : used) {
            if (kind >= run.first && kind <= run.last) expected = run.family;
        }
        usedCount += expected != FAMILY_NONE;
        EXPECT_EQ(KindFamily(kind), expected) << "kind " << kind;
    }
    EXPECT_EQ(usedCount, 84);  // 120 codes, 36 of them unused
}

TEST_F(SpawnerTest, UnusedCodeGetsOnlyTheCommonSetUpAndNeverMoves) {
    SpawnObject(KIND_CODE_COUNT - 1, 0, SCROLL_UP);
    g_objects[0].vx = 100;  // a behaviour would have to use it
    UpdateKind(0);
    EXPECT_EQ(g_objects[0].state, STATE_ACTIVE);
    EXPECT_EQ(g_objects[0].x, 0.0);
    EXPECT_EQ(g_objects[0].w, 0.0);
}

TEST_F(SpawnerTest, EssentialSpawnWaitsForAFreeRecordOrdinaryOnesAreLost) {
    FillPool();
    SpawnObject(KIND_STAGE0_BOSS, 0, SCROLL_UP);
    SpawnObject(KIND_TURNER, 0, SCROLL_UP);
    SpawnObject(KIND_STAGE0_OVERLAY, 0, SCROLL_UP);
    EXPECT_EQ(PendingSpawnCount(), 2);
    EXPECT_EQ(g_bossIndex, BOSS_NONE);

    // Still full: nothing yet, whoever retries.
    RetryPendingSpawns();
    EXPECT_EQ(PendingSpawnCount(), 2);

    // One record frees: the oldest waiting spawn takes it, registering as it
    // would have done at once.
    g_objects[17].state = STATE_FREE;
    g_scrollDir = SCROLL_DOWN;  // the scroll step then only retries
    UpdateStageScroll();
    EXPECT_EQ(g_objects[17].kind, KIND_STAGE0_BOSS);
    EXPECT_EQ(g_bossIndex, 17);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_SPAWNED);
    EXPECT_EQ(PendingSpawnCount(), 1);

    // A freed record goes to the waiting overlay before an ordinary spawn,
    // which is then lost; the ordinary spawn's parent is still read from the
    // record as the caller left it.
    g_objects[5].state = STATE_FREE;
    g_objects[5].x = 200, g_objects[5].y = 200, g_objects[5].w = 32, g_objects[5].h = 32;
    g_objects[40].state = STATE_FREE;
    SpawnObject(KIND_BULLET_DIR0, 5, SCROLL_UP);
    EXPECT_EQ(g_objects[5].kind, KIND_STAGE0_OVERLAY);
    EXPECT_EQ(g_objects[40].kind, KIND_BULLET_DIR0);
    EXPECT_DOUBLE_EQ(g_objects[40].x, 208.0);
    EXPECT_DOUBLE_EQ(g_objects[40].y, 208.0);
    EXPECT_EQ(PendingSpawnCount(), 0);
}

TEST_F(SpawnerTest, AskingAgainForAWaitingBossBringsOnlyOne) {
    FillPool();
    SpawnObject(KIND_STAGE0_BOSS, 0, SCROLL_UP);
    SpawnObject(KIND_STAGE0_BOSS, 0, SCROLL_UP);  // still full: waits once
    EXPECT_EQ(PendingSpawnCount(), 1);
    // A record frees and the caller asks a third time: the waiting boss takes
    // the record and the new request is the same one, not a second boss.
    g_objects[9].state = STATE_FREE;
    SpawnObject(KIND_STAGE0_BOSS, 0, SCROLL_UP);
    EXPECT_EQ(g_objects[9].kind, KIND_STAGE0_BOSS);
    EXPECT_EQ(PendingSpawnCount(), 0);
    g_objects[20].state = STATE_FREE;
    RetryPendingSpawns();
    EXPECT_EQ(g_objects[20].state, STATE_FREE);
}

TEST_F(SpawnerTest, WaitingSpawnsDoNotOutliveTheAttempt) {
    FillPool();
    SpawnObject(KIND_STAGE1_BALL, 3, SCROLL_UP);
    ASSERT_EQ(PendingSpawnCount(), 1);

    // Stage set-up frees the pool and resets every once-flag.
    StartStageForTest(1, 0);
    EXPECT_EQ(PendingSpawnCount(), 0);
    RetryPendingSpawns();
    EXPECT_EQ(CountObjectsInUse(), 0);
}

TEST_F(SpawnerTest, OnlyTheStageBossesAndWhatTheirEndWaitsForAreKept) {
    const int32_t essential[][2] = {  // kind, stage
        {KIND_STAGE0_BOSS, 0}, {KIND_STAGE0_OVERLAY, 0}, {KIND_STAGE1_BOSS, 1},
        {KIND_STAGE1_BALL, 1}, {KIND_STAGE2_BOSS, 2},    {KIND_STAGE3_BOSS, 3},
        {KIND_STAGE4_BOSS, 4}, {KIND_STAGE5_BOSS, 5},
    };
    const int32_t ordinary[][2] = {
        {KIND_STAGE2_BOSS, 3}, {KIND_MIDBOSS, 1},     {KIND_STAGE0_MIDBOSS, 0},
        {KIND_STAGE4_MIDBOSS, 4}, {KIND_SATELLITE, 0}, {KIND_STAGE1_DOUBLE, 1},
        {KIND_STAGE4_SPHERE_CASTER, 4}, {KIND_BULLET_AIMED, 2},
    };
    for (const auto& c : essential) {
        StartStageForTest(c[1], 0);
        FillPool();
        SpawnObject(c[0], 0, SCROLL_UP);
        EXPECT_EQ(PendingSpawnCount(), 1) << "kind " << c[0] << " stage " << c[1];
    }
    for (const auto& c : ordinary) {
        StartStageForTest(c[1], 0);
        FillPool();
        SpawnObject(c[0], 0, SCROLL_UP);
        EXPECT_EQ(PendingSpawnCount(), 0) << "kind " << c[0] << " stage " << c[1];
    }
}

}  // namespace
