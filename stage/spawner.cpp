// The spawner: the kind map, the common set-up every object receives, the
// dispatch to each family's set-up and behaviour, and the boss registration.
#include <string.h>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"

typedef void (*SetUpFunction)(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore);
typedef void (*UpdateFunction)(int32_t index);

struct FamilyEntry {
    SetUpFunction setUp;
    UpdateFunction update;
};

// Indexed by the FAMILY_ codes.
static const FamilyEntry FAMILIES[FAMILY_COUNT] = {
    {nullptr, nullptr},                          // FAMILY_NONE
    {SetUpSmallEnemy, UpdateSmallEnemy},         // FAMILY_SMALL_ENEMY
    {SetUpRingedEnemy, UpdateRingedEnemy},       // FAMILY_RINGED_ENEMY
    {SetUpPhantom, UpdatePhantom},               // FAMILY_PHANTOM
    {SetUpFaller, UpdateFaller},                 // FAMILY_FALLER
    {SetUpBeam, UpdateBeam},                     // FAMILY_BEAM
    {SetUpMidBoss, UpdateMidBoss},               // FAMILY_MIDBOSS
    {SetUpStage0Boss, UpdateStage0Boss},         // FAMILY_STAGE0_BOSS
    {SetUpStage1Boss, UpdateStage1Boss},         // FAMILY_STAGE1_BOSS
    {SetUpStage2Boss, UpdateStage2Boss},         // FAMILY_STAGE2_BOSS
    {SetUpStage3Boss, UpdateStage3Boss},         // FAMILY_STAGE3_BOSS
    {SetUpStage4MidBoss, UpdateStage4MidBoss},   // FAMILY_STAGE4_MIDBOSS
    {SetUpStage4Boss, UpdateStage4Boss},         // FAMILY_STAGE4_BOSS
    {SetUpStage5Boss, UpdateStage5Boss},         // FAMILY_STAGE5_BOSS
    {SetUpFieldObject, UpdateFieldObject},       // FAMILY_FIELD_OBJECT
    {SetUpBullet, UpdateBullet},                 // FAMILY_BULLET
};

// The kind map: runs of codes and their family. Codes in no row are unused.
struct KindRun {
    int32_t first;
    int32_t last;
    int32_t family;
};

static const KindRun KIND_MAP[] = {
    {0, 7, FAMILY_SMALL_ENEMY},
    {10, 17, FAMILY_RINGED_ENEMY},
    {20, 23, FAMILY_PHANTOM},
    {30, 30, FAMILY_FALLER},
    {32, 35, FAMILY_FALLER},
    {39, 39, FAMILY_FALLER},
    {49, 49, FAMILY_BEAM},
    {50, 51, FAMILY_MIDBOSS},
    {60, 64, FAMILY_STAGE0_BOSS},
    {65, 67, FAMILY_STAGE1_BOSS},
    {68, 72, FAMILY_STAGE2_BOSS},
    {73, 77, FAMILY_STAGE3_BOSS},
    {79, 80, FAMILY_STAGE4_MIDBOSS},
    {81, 81, FAMILY_STAGE4_BOSS},
    {82, 86, FAMILY_STAGE5_BOSS},
    {87, 88, FAMILY_STAGE4_BOSS},
    {89, 97, FAMILY_FIELD_OBJECT},
    {100, 117, FAMILY_BULLET},
};

int32_t KindFamily(int32_t kind) {
    for (const KindRun& run : KIND_MAP) {
        if (kind >= run.first && kind <= run.last) return run.family;
    }
    return FAMILY_NONE;
}

void UpdateKind(int32_t index) {
    if (index < 0 || index >= OBJECT_POOL_SIZE) return;
    UpdateFunction update = FAMILIES[KindFamily(g_objects[index].kind)].update;
    if (update) update(index);
}

// Bosses and the pieces a stage cannot end without.
//   registers:  the record becomes the current boss (g_bossIndex, g_bossMaxHp)
//   onlyStage:  registers only in this stage index (-1: any)
//   setsPhase:  g_bossPhase becomes BOSS_PHASE_SPAWNED
//   essential:  a full pool does not lose it; it waits for a free record
struct BossKindRow {
    int32_t kind;
    bool registers;
    int32_t onlyStage;
    bool setsPhase;
    bool essential;
};

static const BossKindRow BOSS_KINDS[] = {
    // kind                  registers  onlyStage  setsPhase  essential
    {KIND_MIDBOSS,           true,      -1,        false,     false},
    {KIND_STAGE0_MIDBOSS,    true,      -1,        false,     false},
    {KIND_STAGE0_BOSS,       true,      -1,        true,      true},
    {KIND_STAGE0_OVERLAY,    false,     -1,        false,     true},   // its exit ends the stage
    {KIND_STAGE1_BOSS,       true,      -1,        true,      true},
    {KIND_STAGE1_BALL,       false,     -1,        false,     true},   // the boss waits for it
    {KIND_STAGE2_BOSS,       true,      2,         true,      true},   // in stage 3 only a picture
    {KIND_STAGE3_BOSS,       true,      -1,        false,     true},
    {KIND_STAGE4_MIDBOSS,    true,      -1,        false,     false},
    {KIND_STAGE5_BOSS,       true,      -1,        false,     true},
    {KIND_STAGE4_BOSS,       true,      -1,        false,     true},
};

static const BossKindRow* FindBossKind(int32_t kind) {
    for (const BossKindRow& row : BOSS_KINDS) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

static bool IsEssentialSpawn(int32_t kind) {
    const BossKindRow* row = FindBossKind(kind);
    if (!row || !row->essential) return false;
    return row->onlyStage < 0 || row->onlyStage == g_stage;
}

// Hit points every spawn starts with, before its kind's set-up.
static double DefaultHitPoints(int32_t kind) {
    if (kind >= 0 && kind <= 9) return 1.0;
    if (kind == KIND_RETALIATOR) return 2.8;
    if (kind >= 10 && kind <= 19) return 2.5;
    if (kind >= KIND_BIG_DIAGONAL && kind <= KIND_BIG_BOUNCER) return 7.9;
    return 0.0;
}

static double DefaultDamage(int32_t kind) {
    return (kind >= 0 && kind <= 19) ? 2.0 : 0.0;
}

static int32_t FindFreeObject() {
    for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
        if (g_objects[i].state == STATE_FREE) return i;
    }
    return -1;
}

// Clears record `index` and sets it up as `kind`. `parentBefore` is the record
// named by param as it stood before the clear.
static void PlaceObject(int32_t index, int32_t kind, int32_t param, int32_t dir,
                        const Actor* parentBefore) {
    Actor* a = &g_objects[index];
    memset(a, 0, sizeof *a);
    a->state = STATE_ACTIVE;
    a->kind = kind;
    a->dir = dir;
    a->scale = 1.0;
    a->alpha = 255.0;
    a->hp = DefaultHitPoints(kind);
    a->damage = DefaultDamage(kind);

    SetUpFunction setUp = FAMILIES[KindFamily(kind)].setUp;
    if (setUp) setUp(a, param, dir, parentBefore);

    const BossKindRow* boss = FindBossKind(kind);
    if (boss && boss->registers && (boss->onlyStage < 0 || boss->onlyStage == g_stage)) {
        g_bossIndex = index;
        g_bossMaxHp = (int32_t)a->hp;
        if (boss->setsPhase) g_bossPhase = BOSS_PHASE_SPAWNED;
    }
}

// Essential spawns that found the pool full, oldest first. The queue belongs
// to one stage attempt: its mark among the once-flags is set back to 1 by
// stage set-up, which tells a later retry that the entries are stale.
struct PendingSpawn {
    int32_t kind;
    int32_t param;
    int32_t dir;
};

const int PENDING_SPAWN_CAPACITY = 8;
static PendingSpawn s_pending[PENDING_SPAWN_CAPACITY];
static int32_t s_pendingCount = 0;
static bool s_retrying = false;

static void DropStalePendingSpawns() {
    if (g_spawnFlags[PENDING_SPAWNS_FLAG] != 0) s_pendingCount = 0;
}

static void QueuePendingSpawn(int32_t kind, int32_t param, int32_t dir) {
    DropStalePendingSpawns();
    if (s_pendingCount >= PENDING_SPAWN_CAPACITY) return;
    s_pending[s_pendingCount].kind = kind;
    s_pending[s_pendingCount].param = param;
    s_pending[s_pendingCount].dir = dir;
    ++s_pendingCount;
    g_spawnFlags[PENDING_SPAWNS_FLAG] = 0;
}

void RetryPendingSpawns() {
    DropStalePendingSpawns();
    if (s_retrying || s_pendingCount == 0) return;
    s_retrying = true;
    while (s_pendingCount > 0) {
        int32_t index = FindFreeObject();
        if (index < 0) break;
        PendingSpawn next = s_pending[0];
        --s_pendingCount;
        memmove(&s_pending[0], &s_pending[1], sizeof s_pending[0] * s_pendingCount);
        Actor parentBefore = *ObjectRecord(next.param);
        PlaceObject(index, next.kind, next.param, next.dir, &parentBefore);
    }
    s_retrying = false;
}

int32_t PendingSpawnCount() {
    DropStalePendingSpawns();
    return s_pendingCount;
}

void SpawnObject(int32_t kind, int32_t param, int32_t dir) {
    // Read the parent first: a waiting boss served below may take the very
    // record the caller has just freed for this spawn.
    Actor parentBefore = *ObjectRecord(param);
    RetryPendingSpawns();
    int32_t index = FindFreeObject();
    if (index < 0) {
        if (IsEssentialSpawn(kind)) QueuePendingSpawn(kind, param, dir);
        return;
    }
    PlaceObject(index, kind, param, dir, &parentBefore);
}
