// The stage-4 mid-boss (79) and its minions (80). The mid-boss holds the view
// back while it lives, talks once on arrival, then sweeps the top of the
// field in dashes: a ring of eight bullets at the start of each dash, an
// aimed bullet every 0.6 s while it sweeps, and a wave of minions at the
// start of each cycle, larger the weaker it is. A shot only stuns a minion
// (the orb can then catch it); awake again, it chases the character. Every
// minion dies with its master.
#include <math.h>

#include "common/game_state.h"
#include "stage/dialogue.h"
#include "stage/stage_rules.h"
#include "stage/kinds.h"
#include "stage/stage.h"

// ---------------------------------------------------------------------------
// Mid-boss (79).

const int32_t MIDBOSS_STAGE = 4;
const double MIDBOSS_HP = 48.0;
const double MIDBOSS_DAMAGE = 2.0;
const int32_t MIDBOSS_SCORE = 50000;
const double MIDBOSS_START_X = 224.0, MIDBOSS_START_Y = -40.0;
const double MIDBOSS_ARRIVAL_SPEED = 60.0;
const double MIDBOSS_H = 40.0;
const int32_t MIDBOSS_SRC_Y = 160;

// Its image by motion: halted it faces the character, dashing it leans.
const int32_t MIDBOSS_HALTED_SRC_X = 320;
const double MIDBOSS_HALTED_W = 32.0;
const int32_t MIDBOSS_DASH_LEFT_SRC_X = 352;
const int32_t MIDBOSS_DASH_RIGHT_SRC_X = 408;
const double MIDBOSS_DASH_W = 56.0;
// The wider dash image starts this much further left, and the halt gives it
// back.
const double MIDBOSS_DASH_SHIFT = 16.0;

// While it lives the up-scrolling view is pushed back each frame, so the
// course stands still between 744 and 760 until it is beaten. A step per
// frame, not per second.
const double MIDBOSS_HOLD_VIEW_Y = 744.0;
const double MIDBOSS_HOLD_PUSH = 16.0;

const double MIDBOSS_STATION_Y = 64.0;
// Its arrival conversation, for characters 0, 1 and 2.
const int32_t MIDBOSS_TALK_ENTRY[3] = {67, 163, 247};

const int32_t MIDBOSS_ARRIVING = 1;
const int32_t MIDBOSS_ARRIVED = 2;
const int32_t MIDBOSS_OPENING_WAIT = 3;
const int32_t MIDBOSS_DASH_LEFT = 4;
const int32_t MIDBOSS_WAIT_LEFT = 5;
const int32_t MIDBOSS_DASH_RIGHT = 6;
const int32_t MIDBOSS_WAIT_RIGHT = 7;
const int32_t MIDBOSS_DASH_CENTRE = 8;
const int32_t MIDBOSS_LONG_WAIT = 9;

// One sweep cycle: each wait ends in a dash. Minions come out on the dashes
// that open a cycle.
struct MidBossWait {
    int32_t state;
    double seconds;  // the dash starts once the wait is at least this long
    int32_t dashState;
    double dashSpeed;  // vx of the dash
    bool releasesMinions;
};

static const MidBossWait MIDBOSS_WAITS[] = {
    // waiting in            seconds  dashes into          vx      minions
    {MIDBOSS_OPENING_WAIT,   1.0,     MIDBOSS_DASH_LEFT,   -120.0, true},
    {MIDBOSS_WAIT_LEFT,      0.5,     MIDBOSS_DASH_RIGHT,  180.0,  false},
    {MIDBOSS_WAIT_RIGHT,     0.5,     MIDBOSS_DASH_CENTRE, -240.0, false},
    {MIDBOSS_LONG_WAIT,      2.5,     MIDBOSS_DASH_LEFT,   -120.0, true},
};

// The dash lines, all strict: past the left edge, past the right edge, its
// centre past the middle of the field.
const double MIDBOSS_LEFT_LINE = 32.0;
const double MIDBOSS_RIGHT_LINE = 448.0;
const double MIDBOSS_CENTRE_LINE = 240.0;

// A ring of eight, 45 degrees apart starting straight up.
static const int32_t MIDBOSS_RING[] = {100, 102, 104, 106, 108, 110, 112, 114};

// The aimed bullet, while it sweeps (the dashes and the short waits).
const double MIDBOSS_AIM_SECONDS = 0.6;

// Minion waves by the mid-boss's hit points at the moment of release: the
// first row whose floor its hit points reach.
struct MinionWave {
    double hpAtLeast;
    int32_t firstParam, lastParam;
};

static const MinionWave MINION_WAVES[] = {
    {32.0,  4, 5},   // two, steeply down
    {16.0,  0, 3},   // four
    {-HUGE_VAL, 0, 5},  // six, below 16
};

static void Dash(int32_t index, const MidBossWait& wait) {
    Actor* a = &g_objects[index];
    a->state = wait.dashState;
    a->shield = 0;
    a->x -= MIDBOSS_DASH_SHIFT;
    a->w = MIDBOSS_DASH_W;
    a->srcX = wait.dashSpeed < 0.0 ? MIDBOSS_DASH_LEFT_SRC_X : MIDBOSS_DASH_RIGHT_SRC_X;
    a->vx = wait.dashSpeed;
    if (wait.state == MIDBOSS_OPENING_WAIT) a->aux2 = 0.0;
    for (int32_t kind : MIDBOSS_RING) SpawnObject(kind, index, g_scrollDir);
    if (!wait.releasesMinions) return;
    // Read once: the spawns below do not touch its hit points.
    double hp = a->hp;
    for (const MinionWave& wave : MINION_WAVES) {
        if (hp < wave.hpAtLeast) continue;
        for (int32_t p = wave.firstParam; p <= wave.lastParam; ++p) {
            SpawnObject(KIND_STAGE4_MINION, p, g_scrollDir);
        }
        return;
    }
}

static void Halt(Actor* a, int32_t state) {
    a->state = state;
    a->shield = 1;
    a->x += MIDBOSS_DASH_SHIFT;
    a->aux3 = 0.0;
    a->srcX = MIDBOSS_HALTED_SRC_X;
    a->w = MIDBOSS_HALTED_W;
}

static void Arrive(Actor* a) {
    a->y += a->vy * g_dt;
    if (a->y < MIDBOSS_STATION_Y) return;
    a->state = MIDBOSS_ARRIVED;
    a->y = MIDBOSS_STATION_Y;
    OpenCharacterTalk(MIDBOSS_TALK_ENTRY);
}

static void Wait(int32_t index) {
    Actor* a = &g_objects[index];
    a->aux3 += g_dt;
    for (const MidBossWait& wait : MIDBOSS_WAITS) {
        if (wait.state != a->state) continue;
        if (a->aux3 >= wait.seconds) Dash(index, wait);
        return;
    }
}

static void UpdateMidBossProper(int32_t index) {
    Actor* a = &g_objects[index];
    if (g_stage != MIDBOSS_STAGE) return;
    if (g_scrollY < MIDBOSS_HOLD_VIEW_Y) g_scrollY += MIDBOSS_HOLD_PUSH;

    switch (a->state) {
    case MIDBOSS_ARRIVING: Arrive(a); break;
    case MIDBOSS_ARRIVED:
        // The cycle starts the frame after it has arrived (after its
        // conversation, for those who have one).
        a->state = MIDBOSS_OPENING_WAIT;
        a->aux3 = 0.0;
        break;
    case MIDBOSS_OPENING_WAIT:
    case MIDBOSS_WAIT_LEFT:
    case MIDBOSS_WAIT_RIGHT:
    case MIDBOSS_LONG_WAIT: Wait(index); break;
    case MIDBOSS_DASH_LEFT:
        a->x += a->vx * g_dt;
        if (a->x < MIDBOSS_LEFT_LINE) Halt(a, MIDBOSS_WAIT_LEFT);
        break;
    case MIDBOSS_DASH_RIGHT:
        a->x += a->vx * g_dt;
        if (a->x + a->w > MIDBOSS_RIGHT_LINE) Halt(a, MIDBOSS_WAIT_RIGHT);
        break;
    case MIDBOSS_DASH_CENTRE:
        a->x += a->vx * g_dt;
        if (a->x + a->w / 2.0 < MIDBOSS_CENTRE_LINE) Halt(a, MIDBOSS_LONG_WAIT);
        break;
    default: break;
    }

    // The timer keeps its remainder and rests during the long wait, so the
    // first aimed bullet of a cycle comes at most 0.6 s into its dash.
    if (a->state >= MIDBOSS_DASH_LEFT && a->state <= MIDBOSS_DASH_CENTRE) {
        a->aux2 += g_dt;
        if (a->aux2 >= MIDBOSS_AIM_SECONDS) {
            a->aux2 -= MIDBOSS_AIM_SECONDS;
            SpawnObject(KIND_BULLET_AIMED, index, g_scrollDir);
        }
    }
}

static void SetUpMidBossProper(Actor* a) {
    a->hp = MIDBOSS_HP;
    a->damage = MIDBOSS_DAMAGE;
    a->scoreValue = MIDBOSS_SCORE;
    a->x = MIDBOSS_START_X;
    a->y = MIDBOSS_START_Y;
    a->vx = 0.0;
    a->vy = MIDBOSS_ARRIVAL_SPEED;
    a->srcX = MIDBOSS_HALTED_SRC_X;
    a->srcY = MIDBOSS_SRC_Y;
    a->w = MIDBOSS_HALTED_W;
    a->h = MIDBOSS_H;
    a->shield = 1;
}

// ---------------------------------------------------------------------------
// Minion (80).

const double MINION_HP = 1.0;
const double MINION_DAMAGE = 2.0;
const double MINION_SIZE = 32.0;
const int32_t MINION_SRC_X = 432, MINION_SRC_Y = 0;
const double MINION_LAUNCH_SPEED = 200.0;
const double MINION_DROP_BELOW_MASTER = 16.0;
const double MINION_CHASE_SPEED = 80.0;
const double MINION_STUN_SECONDS = 3.0;  // strictly longer wakes it
const double MINION_AWAKE_ALPHA = 255.0;
// It bounces off these lines, strictly past them and only while heading out.
const double MINION_FIELD_LOW = 0.0;
const double MINION_FIELD_HIGH = 448.0;

const int32_t MINION_BOUNCING = 1;
const int32_t MINION_CHASING = 2;
const int32_t MINION_STUNNED = 3;  // a shot's doing

// Launch directions by param: (vx, vy) = launch speed x the pair; y grows
// downward.
struct MinionLaunch {
    double x, y;
};

static const MinionLaunch MINION_LAUNCHES[] = {
    {-0.7073, 0.7073},  // 0: down-left, 45 degrees
    {0.7073, 0.7073},   // 1: down-right, 45 degrees
    {-0.866, 0.5},      // 2: left, 30 degrees below the horizontal
    {0.866, 0.5},       // 3: right, 30 degrees below the horizontal
    {-0.5, 0.866},      // 4: down-left, 60 degrees below the horizontal
    {0.5, 0.866},       // 5: down-right, 60 degrees below the horizontal
};
const int32_t MINION_LAUNCH_COUNT = sizeof MINION_LAUNCHES / sizeof MINION_LAUNCHES[0];

static void SetUpMinion(Actor* a, int32_t param) {
    // Only the mid-boss releases minions, and it is then the registered
    // boss; with none, the record reads as zeros.
    const Actor* master = BossRecord();
    a->hp = MINION_HP;
    a->damage = MINION_DAMAGE;
    a->x = master->x;
    a->y = master->y + MINION_DROP_BELOW_MASTER;
    a->aux2 = MINION_LAUNCH_SPEED;
    if (param >= 0 && param < MINION_LAUNCH_COUNT) {
        a->vx = a->aux2 * MINION_LAUNCHES[param].x;
        a->vy = a->aux2 * MINION_LAUNCHES[param].y;
    }
    a->srcX = MINION_SRC_X;
    a->srcY = MINION_SRC_Y;
    a->w = MINION_SIZE;
    a->h = MINION_SIZE;
}

static void Bounce(Actor* a) {
    MoveByVelocity(a);
    if (a->vx > 0.0 && a->x > MINION_FIELD_HIGH) a->vx = -a->vx;
    if (a->vx < 0.0 && a->x < MINION_FIELD_LOW) a->vx = -a->vx;
    if (a->vy > 0.0 && a->y > MINION_FIELD_HIGH) a->vy = -a->vy;
    if (a->vy < 0.0 && a->y < MINION_FIELD_LOW) a->vy = -a->vy;
}

// Straight at the character's corner; on it, it stops rather than divide by
// nothing.
static void Chase(Actor* a) {
    AimAtPlayerOrStop(a, MINION_CHASE_SPEED);
    MoveByVelocity(a);
}

static void UpdateMinion(Actor* a) {
    switch (a->state) {
    case MINION_BOUNCING: Bounce(a); break;
    case MINION_STUNNED:
        a->aux3 += g_dt;
        if (a->aux3 > MINION_STUN_SECONDS) {
            a->state = MINION_CHASING;
            a->hp = MINION_HP;
            a->damage = MINION_DAMAGE;
            a->alpha = MINION_AWAKE_ALPHA;
        }
        break;
    case MINION_CHASING: Chase(a); break;
    default: break;
    }

    // No master, or a master that is gone or going: the minion goes too.
    // With no boss registered the record reads as free.
    int32_t masterState = BossRecord()->state;
    if (masterState == STATE_FREE || masterState == STATE_DYING) a->state = STATE_DYING;
}

// ---------------------------------------------------------------------------

void SetUpStage4MidBoss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    if (a->kind == KIND_STAGE4_MIDBOSS) {
        SetUpMidBossProper(a);
    } else if (a->kind == KIND_STAGE4_MINION) {
        SetUpMinion(a, param);
    }
}

void UpdateStage4MidBoss(int32_t index) {
    Actor* a = &g_objects[index];
    if (a->kind == KIND_STAGE4_MIDBOSS) {
        UpdateMidBossProper(index);
    } else if (a->kind == KIND_STAGE4_MINION) {
        UpdateMinion(a);
    }
}
