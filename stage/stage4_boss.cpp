// The top of stage 4: the sphere caster (81), an untouchable figure that
// settles near the top, drops huge translucent spheres (87) in a fixed
// left-centre-right-centre order and fires bursts of aimed bullets; and the
// boss (88), a spinning figure in the middle of the field whose size follows
// its hit points. The boss neither moves nor fires: its size, the spheres and
// the satellites that join it at its phase change make the fight. Its phase
// change and defeat come with the shots' hits.
#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "stage/stage_rules.h"

// ---------------------------------------------------------------------------
// Sphere caster (81). Its hit points are 0, so shots pass through it (its
// shield still turns them aside until the first sphere); its score value is
// therefore never awarded.

const int32_t CASTER_SCORE = 200000;
const double CASTER_START_X = 216.0, CASTER_START_Y = -48.0;
const double CASTER_ARRIVAL_SPEED = 60.0;
const double CASTER_SIZE = 48.0;
const int32_t CASTER_SRC_X = 224, CASTER_SRC_Y = 248;
const double CASTER_STATION_Y = 168.0;  // settles on the first frame past it

const int32_t CASTER_ARRIVING = 1;

// A sphere each time the timer passes this; it keeps the remainder.
const double CASTER_SPHERE_SECONDS = 3.0;
// The first sphere comes this long after it has settled.
const double CASTER_FIRST_SPHERE_START = 2.0;
// While the boss is in its second phase the timer runs half as fast again:
// a sphere every 2 s.
const int32_t BOSS_SECOND_PHASE = 2;
const double CASTER_SECOND_PHASE_EXTRA = 0.5;

// The drop cycle: each state drops one sphere and moves on.
struct CasterDrop {
    int32_t state;
    int32_t sphereParam;
    int32_t nextState;
};

static const CasterDrop CASTER_DROPS[] = {
    // state  sphere      next
    {2,       0,          3},  // left; the first drop also ends the shield
    {3,       1,          4},  // centre
    {4,       2,          5},  // right
    {5,       1,          2},  // centre
};

// Bursts of three aimed bullets 0.4 s apart, one burst every 4.2 s, the
// first bullet 0.5 s after it has settled.
const double CASTER_BURST_READY = 0.5;
const double CASTER_BURST_GAP = 0.4;
const double CASTER_BURST_REST = 3.0;
const double CASTER_BURST_LENGTH = 3.0;

static void SetUpCaster(Actor* a) {
    a->hp = 0.0;
    a->damage = 0.0;
    a->scoreValue = CASTER_SCORE;
    a->x = CASTER_START_X;
    a->y = CASTER_START_Y;
    a->vx = 0.0;
    a->vy = CASTER_ARRIVAL_SPEED;
    a->srcX = CASTER_SRC_X;
    a->srcY = CASTER_SRC_Y;
    a->w = CASTER_SIZE;
    a->h = CASTER_SIZE;
    a->shield = 1;
}

static void StepSphereTimer(Actor* a) {
    a->aux3 += g_dt;
    // With no boss registered the record reads as free, so the normal rate
    // applies.
    if (BossRecord()->state == BOSS_SECOND_PHASE) a->aux3 += CASTER_SECOND_PHASE_EXTRA * g_dt;
}

static void UpdateCaster(int32_t index) {
    Actor* a = &g_objects[index];
    if (a->state == CASTER_ARRIVING) {
        a->y += a->vy * g_dt;
        if (a->y > CASTER_STATION_Y) {
            a->y = CASTER_STATION_Y;
            a->state = CASTER_DROPS[0].state;
            a->aux3 = CASTER_FIRST_SPHERE_START;
        }
    } else {
        for (const CasterDrop& drop : CASTER_DROPS) {
            if (drop.state != a->state) continue;
            StepSphereTimer(a);
            if (a->aux3 > CASTER_SPHERE_SECONDS) {
                a->state = drop.nextState;
                a->aux3 -= CASTER_SPHERE_SECONDS;
                SpawnObject(KIND_STAGE4_SPHERE, drop.sphereParam, g_scrollDir);
                a->shield = 0;
            }
            break;
        }
    }

    if (a->state >= CASTER_DROPS[0].state) {
        a->aux2 += g_dt;
        if (a->aux2 >= CASTER_BURST_READY) {
            SpawnObject(KIND_BULLET_AIMED, index, g_scrollDir);
            a->aux2 -= CASTER_BURST_GAP;
            a->aux0 += 1.0;
            if (a->aux0 >= CASTER_BURST_LENGTH) {
                a->aux0 -= CASTER_BURST_LENGTH;
                a->aux2 -= CASTER_BURST_REST;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Sphere (87): a 64 x 64 box drawn and tested nine times larger about its
// centre, falling and shrinking. Untouched, it is normally culled below the
// field before it has shrunk away (the orb shrinks it faster).

const double SPHERE_DAMAGE = 2.0;
const double SPHERE_START_Y = -512.0;
const double SPHERE_FALL_SPEED = 110.0;
const double SPHERE_SIZE = 64.0;
const int32_t SPHERE_SRC_X = 408, SPHERE_SRC_Y = 296;
const double SPHERE_START_SCALE = 9.0;
const double SPHERE_ALPHA = 128.0;
const double SPHERE_SHRINK_RATE = 0.5;
const double SPHERE_SMALLEST_SCALE = 0.2;  // freed once strictly below

// Its box's x by param: centre lines 32, 240 and 448.
static const double SPHERE_X[] = {0.0, 208.0, 416.0};
const int32_t SPHERE_X_COUNT = sizeof SPHERE_X / sizeof SPHERE_X[0];

static void SetUpSphere(Actor* a, int32_t param) {
    a->hp = 0.0;
    a->damage = SPHERE_DAMAGE;
    if (param >= 0 && param < SPHERE_X_COUNT) a->x = SPHERE_X[param];
    a->y = SPHERE_START_Y;
    a->vx = 0.0;
    a->vy = SPHERE_FALL_SPEED;
    a->srcX = SPHERE_SRC_X;
    a->srcY = SPHERE_SRC_Y;
    a->w = SPHERE_SIZE;
    a->h = SPHERE_SIZE;
    a->scale = SPHERE_START_SCALE;
    a->alpha = SPHERE_ALPHA;
}

static void UpdateSphere(Actor* a) {
    a->y += a->vy * g_dt;
    a->scale -= SPHERE_SHRINK_RATE * g_dt;
    if (a->scale < SPHERE_SMALLEST_SCALE) a->state = STATE_FREE;
}

// ---------------------------------------------------------------------------
// Boss (88). The spawner registers it with its hit points at spawn (70) as
// the boss bar's full width; the raise to 100 later leaves that alone.

const double BOSS_HP = 70.0;
const double BOSS_DAMAGE = 2.0;
const double BOSS_X = 208.0, BOSS_Y = 160.0;  // centre (240, 192)
const double BOSS_SIZE = 64.0;
const int32_t BOSS_SRC_X = 344, BOSS_SRC_Y = 296;
const double BOSS_START_SCALE = 0.01;
const double BOSS_ALPHA = 128.0;
const double BOSS_SPIN_RATE = 10.0;
// Its size follows a tenth of its hit points at this rate.
const double BOSS_SCALE_PER_HP = 0.1;
const double BOSS_RESIZE_RATE = 4.0;
// It shrinks no further once this small.
const double BOSS_SMALLEST_SHRINKING = 0.125;

const int32_t BOSS_FIRST_PHASE = 1;

static void SetUpBoss(Actor* a) {
    a->hp = BOSS_HP;
    a->damage = BOSS_DAMAGE;
    a->scoreValue = 0;
    a->x = BOSS_X;
    a->y = BOSS_Y;
    a->vx = 0.0;
    a->vy = 0.0;
    a->srcX = BOSS_SRC_X;
    a->srcY = BOSS_SRC_Y;
    a->w = BOSS_SIZE;
    a->h = BOSS_SIZE;
    a->scale = BOSS_START_SCALE;
    a->alpha = BOSS_ALPHA;
}

static void UpdateBoss(Actor* a) {
    a->angle += BOSS_SPIN_RATE * g_dt;
    WrapTurn(&a->angle);

    if (a->state != BOSS_FIRST_PHASE && a->state != BOSS_SECOND_PHASE) return;
    double target = a->hp * BOSS_SCALE_PER_HP;
    if (target > a->scale) {
        a->scale += BOSS_RESIZE_RATE * g_dt;
        if (a->scale > target) a->scale = target;
    } else if (target < a->scale && a->scale > BOSS_SMALLEST_SHRINKING) {
        a->scale -= BOSS_RESIZE_RATE * g_dt;
        if (a->scale < target) a->scale = target;
    }
}

// ---------------------------------------------------------------------------

void SetUpStage4Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    switch (a->kind) {
    case KIND_STAGE4_SPHERE_CASTER: SetUpCaster(a); break;
    case KIND_STAGE4_SPHERE: SetUpSphere(a, param); break;
    case KIND_STAGE4_BOSS: SetUpBoss(a); break;
    default: break;
    }
}

void UpdateStage4Boss(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->kind) {
    case KIND_STAGE4_SPHERE_CASTER: UpdateCaster(index); break;
    case KIND_STAGE4_SPHERE: UpdateSphere(a); break;
    case KIND_STAGE4_BOSS: UpdateBoss(a); break;
    default: break;
    }
}
