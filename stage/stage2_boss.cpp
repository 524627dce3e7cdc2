// The stage-2 boss (kind 68) and its four shots (69..72). At the top of
// stage 2 the boss comes down, waits for the conversation that meets it, then
// sweeps along the top of the field, stopping at the middle and near each
// side to fire: a fan of four at the middle, a homing shot at the sides, and
// when it is low a fast shot and a re-aiming shot as well. The lower its hit
// points, the faster it sweeps. Beaten, it rises off the top and the stage
// ends. In stage 3 the same picture only falls across the field.
#include <math.h>

#include "common/game_state.h"
#include "shell/audio.h"
#include "stage/bosses.h"
#include "stage/dialogue.h"
#include "stage/stage_rules.h"
#include "stage/kinds.h"
#include "stage/stage.h"

// ---------------------------------------------------------------------------
// Set-up of every kind of the family.
struct Stage2KindRow {
    int32_t kind;
    double hp;
    double damage;
    int32_t shield;
    int32_t scoreValue;
    double w, h;
    int32_t srcX, srcY;
    double alpha;
    double aimSpeed;  // 0: not aimed at the character
};

static const Stage2KindRow STAGE2_KINDS[] = {
    // kind                    hp    damage shield score   w     h     srcX srcY alpha  aim
    {KIND_STAGE2_BOSS,         60.0, 1.0,   1,     100000, 40.0, 48.0, 144, 248, 255.0, 0.0},
    {KIND_STAGE2_FAN_SHOT,     2.5,  3.0,   0,     0,      32.0, 32.0, 216, 360, 128.0, 0.0},
    {KIND_STAGE2_REAIM_SHOT,   2.5,  3.0,   0,     0,      32.0, 32.0, 248, 360, 128.0, 250.0},
    {KIND_STAGE2_HOMING_SHOT,  2.5,  3.0,   0,     0,      32.0, 32.0, 280, 360, 128.0, 250.0},
    {KIND_STAGE2_FAST_SHOT,    2.5,  3.0,   0,     0,      32.0, 32.0, 312, 360, 128.0, 500.0},
};

static const Stage2KindRow* FindStage2Kind(int32_t kind) {
    for (const Stage2KindRow& row : STAGE2_KINDS) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

const double BOSS_START_X = 220.0;
const double BOSS_START_Y = -48.0;
const double BOSS_DESCENT_SPEED = 60.0;

// The shots leave from this point of the boss's box.
const double SHOT_OFFSET_X = 2.0;
const double SHOT_OFFSET_Y = 24.0;

// The fan opens downward, two shots on each side of straight down.
struct FanDirection {
    double vx, vy, angle;
};

static const FanDirection FAN_DIRECTIONS[] = {
    // vx                   vy                   angle
    {125.0,                 216.25,              2.6166666666666667},
    {60.679611650485434,    242.71844660194174,  2.8783333333333334},
    {-60.679611650485434,   242.71844660194174,  3.401666666666667},
    {-125.0,                216.25,              3.663333333333333},
};
const int32_t FAN_SIZE = 4;

// Aims from the shot's corner at the character's. A shot whose corner lies on
// hers has no direction to take: it stands still, facing up.
static void AimShotAtPlayer(Actor* a, double speed) {
    if (!AimAtPlayerOrStop(a, speed)) {
        a->angle = 0.0;
        return;
    }
    a->angle = HeadingOfVelocity(a);
}

void SetUpStage2Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    const Stage2KindRow* row = FindStage2Kind(a->kind);
    if (!row) return;
    a->hp = row->hp;
    a->damage = row->damage;
    a->shield = row->shield;
    a->scoreValue = row->scoreValue;
    a->w = row->w;
    a->h = row->h;
    a->srcX = row->srcX;
    a->srcY = row->srcY;
    a->alpha = row->alpha;

    // Its registration as the boss (stage 2 only) is the spawner's.
    if (a->kind == KIND_STAGE2_BOSS) {
        a->x = BOSS_START_X;
        a->y = BOSS_START_Y;
        a->vy = BOSS_DESCENT_SPEED;
        return;
    }

    // The shots leave from the registered boss; their param only picks a
    // fan direction.
    const Actor* boss = BossRecord();
    a->x = boss->x + SHOT_OFFSET_X;
    a->y = boss->y + SHOT_OFFSET_Y;
    if (a->kind == KIND_STAGE2_FAN_SHOT) {
        if (param >= 0 && param < FAN_SIZE) {
            a->vx = FAN_DIRECTIONS[param].vx;
            a->vy = FAN_DIRECTIONS[param].vy;
            a->angle = FAN_DIRECTIONS[param].angle;
        }
        return;
    }
    AimShotAtPlayer(a, row->aimSpeed);
}

// ---------------------------------------------------------------------------
// The boss in stage 2.
const int32_t BOSS2_DESCENDING = 1;
const int32_t BOSS2_READY = 2;  // set by the conversation at the top
const int32_t BOSS2_SWEEPING = 3;
const int32_t BOSS2_STOPPED = 4;

const double BOSS_REST_Y = 60.0;
const double SWEEP_SPEED_BASE = 200.0;  // the sweep speed is this less the hit points
const double STOP_SECONDS = 0.3;
const double RISE_SPEED = 90.0;
const double STAGE3_FALL_SPEED = 160.0;
const int32_t SATELLITE_COUNT = 4;

// Below these the stops add a shot: the side stops strictly below, the
// middle stops at or below.
const double REAIM_SHOT_BELOW_HP = 30.0;
const double FAST_SHOT_AT_MOST_HP = 30.0;

// The sweep: from the middle to the right stop, back to the middle, to the
// left stop, back to the middle. Each leg ends once the centre is strictly
// past its end.
struct SweepLeg {
    double direction;  // +1 right, -1 left
    double endCentreX;
    bool middleStop;   // the fan; otherwise the homing shot
    int32_t nextLeg;
};

static const SweepLeg SWEEP_LEGS[] = {
    // direction  end centre  middle stop  next leg
    {+1.0,        420.0,      false,       1},
    {-1.0,        240.0,      true,        2},
    {-1.0,        60.0,       false,       3},
    {+1.0,        240.0,      true,        0},
};
const int32_t SWEEP_LEG_COUNT = 4;

// First entries of the conversation opened once the beaten boss has left,
// for characters 0, 1 and 2.
static const int32_t TALK_BOSS_GONE[3] = {38, 126, 229};

static void SpawnFan() {
    for (int32_t p = 0; p < FAN_SIZE; ++p) SpawnObject(KIND_STAGE2_FAN_SHOT, p, g_scrollDir);
}

void StartStage2Fight(Actor* a) {
    a->state = BOSS2_SWEEPING;
    a->shield = 0;
    a->aux2 = 0.0;
    PlayMusic(MUSIC_STAGE2_BOSS);
    SpawnFan();
    for (int32_t p = 0; p < SATELLITE_COUNT; ++p) SpawnObject(KIND_SATELLITE, p, g_scrollDir);
}

// The conversation at the top moves the boss on, and for character 3 the
// stage event does. Should that have found no boss to move (its spawn still
// waiting for a free record), the boss would rest here for ever and the
// stage could not end; once the view stands at the top it goes on by itself.
static bool FightWasDue() {
    return g_stagePhase == STAGE2_CLIMB_3 && g_scrollY <= 0.0;
}

static void FireStopShots(const Actor* a, const SweepLeg& leg) {
    if (leg.middleStop) {
        SpawnFan();
        if (a->hp <= FAST_SHOT_AT_MOST_HP) SpawnObject(KIND_STAGE2_FAST_SHOT, 0, g_scrollDir);
    } else {
        SpawnObject(KIND_STAGE2_HOMING_SHOT, 0, g_scrollDir);
        if (a->hp < REAIM_SHOT_BELOW_HP) SpawnObject(KIND_STAGE2_REAIM_SHOT, 0, g_scrollDir);
    }
}

static void SweepBoss(Actor* a) {
    int32_t legIndex = (int32_t)a->aux2;
    if (legIndex >= 0 && legIndex < SWEEP_LEG_COUNT) {
        const SweepLeg& leg = SWEEP_LEGS[legIndex];
        a->x += leg.direction * a->vx * g_dt;
        double centreX = a->x + a->w / 2.0;
        bool ended = leg.direction > 0.0 ? centreX > leg.endCentreX : centreX < leg.endCentreX;
        if (ended) {
            a->x = leg.endCentreX - a->w / 2.0;
            a->state = BOSS2_STOPPED;
            a->aux2 = leg.nextLeg;
            FireStopShots(a, leg);
        }
    }
    // Set after the step, so the speed follows the hit points a frame late;
    // the first frame of the fight moves by the spawn's vx of 0.
    a->vx = SWEEP_SPEED_BASE - a->hp;
}

// The beaten boss has risen off the top: the stage ends.
static void EndStage2(int32_t index) {
    g_objects[index].state = STATE_FREE;
    g_bossIndex = BOSS_NONE;
    EndStageWithTalk(TALK_BOSS_GONE);
}

static void UpdateBoss(int32_t index) {
    Actor* a = &g_objects[index];
    if (g_stage == 3) {
        // Only a picture falling through the field, out at the bottom.
        a->y += STAGE3_FALL_SPEED * g_dt;
        return;
    }
    if (g_stage != 2) return;

    switch (a->state) {
    case BOSS2_DESCENDING:
        if (a->y <= BOSS_REST_Y) {
            a->y += a->vy * g_dt;
        } else if (FightWasDue()) {
            a->state = BOSS2_READY;
        }
        break;
    case BOSS2_READY:
        if (g_talkLine == 0) StartStage2Fight(a);
        break;
    case BOSS2_SWEEPING:
        SweepBoss(a);
        break;
    case BOSS2_STOPPED:
        a->aux3 += g_dt;
        if (a->aux3 > STOP_SECONDS) {
            a->aux3 = 0.0;
            a->state = BOSS2_SWEEPING;
        }
        break;
    case STATE_DEFEATED:
        a->y -= RISE_SPEED * g_dt;
        if (a->y + a->h <= 0.0) EndStage2(index);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The shots.
const int32_t SHOT_AIMING = 1;
const int32_t SHOT_STRAIGHT = 2;
const double REAIM_SPEED = 250.0;
// The re-aim shot turns once, on first leaving this square.
const double REAIM_SQUARE_MIN = 0.0;
const double REAIM_SQUARE_MAX = 456.0;
// Closer than this the homing shot stops steering.
const double HOMING_RELEASE_DISTANCE = 96.0;

static void UpdateReaimShot(Actor* a) {
    MoveByVelocity(a);
    if (a->state != SHOT_AIMING) return;
    if (a->x < REAIM_SQUARE_MIN || a->x > REAIM_SQUARE_MAX || a->y < REAIM_SQUARE_MIN ||
        a->y > REAIM_SQUARE_MAX) {
        a->state = SHOT_STRAIGHT;
        AimShotAtPlayer(a, REAIM_SPEED);
    }
}

static void UpdateHomingShot(Actor* a) {
    MoveByVelocity(a);
    if (a->state != SHOT_AIMING) return;
    AimShotAtPlayer(a, REAIM_SPEED);
    if (DistanceToPlayer(a) < HOMING_RELEASE_DISTANCE) a->state = SHOT_STRAIGHT;
}

void UpdateStage2Boss(int32_t index) {
    if (index < 0 || index >= OBJECT_POOL_SIZE) return;
    Actor* a = &g_objects[index];
    switch (a->kind) {
    case KIND_STAGE2_BOSS:
        UpdateBoss(index);
        break;
    case KIND_STAGE2_FAN_SHOT:
    case KIND_STAGE2_FAST_SHOT:
        MoveByVelocity(a);
        break;
    case KIND_STAGE2_REAIM_SHOT:
        UpdateReaimShot(a);
        break;
    case KIND_STAGE2_HOMING_SHOT:
        UpdateHomingShot(a);
        break;
    default:
        break;
    }
}
