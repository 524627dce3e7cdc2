// The last boss (kind 82) and its four pieces (83..86). The boss comes down
// to the top of the field and stays there, running one attack cycle for the
// rest of the stage: a pillar unrolls below it and drops away, debris falls
// in from one side (the side changes at every pillar), a row of ring shots
// spreads out level with it and dives at the character (from the second
// cycle on), and a ring of orbiters wheels out around it and back in. None
// of the pieces can be shot; they only hurt on contact.
#include <math.h>

#include "common/game_state.h"
#include "shell/audio.h"
#include "stage/stage_rules.h"
#include "stage/kinds.h"
#include "stage/stage.h"

// What every piece starts with; the per-kind set-up below adds its place,
// its velocity and the image column that depends on the param.
struct Stage5Look {
    int32_t kind;
    double hp;
    double damage;
    int32_t scoreValue;
    int32_t srcX, srcY;
    double w, h;
    double alpha;
};

static const Stage5Look STAGE5_LOOKS[] = {
    // kind                  hp     damage score   srcX srcY  w     h     alpha
    {KIND_STAGE5_BOSS,       100.0, 2.0,   300000, 272, 248,  40.0, 48.0, 255.0},
    {KIND_STAGE5_PILLAR,     0.0,   2.0,   0,      896, 872,  48.0, 1.0,  192.0},
    {KIND_STAGE5_DEBRIS,     0.0,   2.0,   0,      344, 360,  32.0, 32.0, 255.0},
    {KIND_STAGE5_RING_SHOT,  0.0,   2.0,   0,      0,   392,  32.0, 32.0, 255.0},
    {KIND_STAGE5_ORBITER,    0.0,   2.0,   0,      0,   392,  16.0, 24.0, 196.0},
};

const int32_t PIECE_PLACES = 8;  // ring shots and orbiters come eight at a time

// Where each ring shot stops in the row, and its image column.
struct RingShotPlace {
    double x;
    int32_t srcX;
};

static const RingShotPlace RING_SHOT_PLACES[PIECE_PLACES] = {
    {176.0, 344}, {272.0, 344}, {128.0, 376}, {320.0, 376},
    {80.0, 408},  {368.0, 408}, {32.0, 440},  {416.0, 440},
};

static const int32_t ORBITER_SRC_X[PIECE_PLACES] = {252, 276, 300, 324, 252, 276, 300, 324};

// The boss.
const double BOSS_START_X = 224.0;
const double BOSS_START_Y = -60.0;
const double BOSS_DESCENT_SPEED = 60.0;
const double BOSS_IN_PLACE_Y = 48.0;
const double BOSS_WIDTH = 40.0;
const double BOSS_HEIGHT = 48.0;

// The pillar hangs from the boss: its centre line is the boss's, its top
// 48 px below the boss's top.
const double PILLAR_OFFSET_X = -4.0;
const double PILLAR_OFFSET_Y = 48.0;
const double PILLAR_START_GROWTH = 20.0;
const double PILLAR_ACCELERATION = 50.0;
const double PILLAR_FULL_HEIGHT = 208.0;
const double PILLAR_FULL_SCALE = 4.5;
const double PILLAR_SCALE_RATE = 2.0;
const double PILLAR_POISE_SECONDS = 0.05;

// Debris falls in from just outside one side of the field.
const double DEBRIS_RIGHT_X = 480.0;
const double DEBRIS_LEFT_X = -32.0;
const double DEBRIS_ABOVE_Y = -32.0;
const double DEBRIS_SPIN_RATE = 2.0;
const int32_t DEBRIS_IMAGES = 4;
const double DEBRIS_INTERVAL = 0.4;

// Ring shots start from the middle of the top and spread both ways.
const double RING_SHOT_START_X = 224.0;
const double RING_SHOT_SPREAD_SPEED = 75.0;
const double RING_SHOT_BELOW_BOSS = 8.0;
const double RING_SHOT_SPIN_RATE = 20.0;
const double RING_SHOT_WAIT_SECONDS = 1.5;
const double RING_SHOT_DIVE_SPEED = 350.0;

// Orbiters.
const double ORBITER_START_X = 224.0;
const double ORBITER_START_Y = -40.0;
const double ORBITER_UNUSED_VY = 30.0;
const double ORBITER_OUT_RATE = 140.0;
const double ORBITER_IN_RATE = 120.0;
const double ORBITER_FAR_RADIUS = 480.0;
const double ORBITER_NEAR_RADIUS = 50.0;
const double ORBITER_GONE_RADIUS = 10.0;
const double ORBITER_FADE_RATE = 250.0;
const double ORBITER_SPIN_RATE = 1.5;
const double ORBITER_TURN_RATE = 1.0;  // radians per second about the boss

// ---------------------------------------------------------------------------
// Set-up.

static void SetUpDebris(Actor* a, int32_t param) {
    a->srcX += 32 * param;
    bool fromRight = BossRecord()->aux1 == 0.0;
    double x = fromRight ? DEBRIS_RIGHT_X : DEBRIS_LEFT_X;
    double y = Random() % 480 - 300;
    if (y < 0) {
        // Above the top edge instead, as far inside as it would have been
        // above the field.
        x += fromRight ? y : -y;
        y = DEBRIS_ABOVE_Y;
    }
    a->x = x;
    a->y = y;
    double speed = 96 + Random() % 64;
    a->vx = fromRight ? -speed : speed;
    a->vy = 96 + Random() % 64;
}

void SetUpStage5Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    for (const Stage5Look& look : STAGE5_LOOKS) {
        if (look.kind != a->kind) continue;
        a->hp = look.hp;
        a->damage = look.damage;
        a->scoreValue = look.scoreValue;
        a->srcX = look.srcX;
        a->srcY = look.srcY;
        a->w = look.w;
        a->h = look.h;
        a->alpha = look.alpha;
    }
    bool place = param >= 0 && param < PIECE_PLACES;

    switch (a->kind) {
    case KIND_STAGE5_BOSS:
        // The spawner registers it as the boss.
        a->x = BOSS_START_X;
        a->y = BOSS_START_Y;
        a->vy = BOSS_DESCENT_SPEED;
        a->shield = 1;
        break;
    case KIND_STAGE5_PILLAR:
        a->x = parentBefore->x + PILLAR_OFFSET_X;
        a->y = parentBefore->y + PILLAR_OFFSET_Y;
        a->vy = PILLAR_START_GROWTH;
        a->aux1 = PILLAR_ACCELERATION;
        break;
    case KIND_STAGE5_DEBRIS:
        SetUpDebris(a, param);
        break;
    case KIND_STAGE5_RING_SHOT:
        a->x = RING_SHOT_START_X;
        a->y = BossRecord()->y + RING_SHOT_BELOW_BOSS;
        a->vx = RING_SHOT_SPREAD_SPEED;
        if (place) {
            a->srcX = RING_SHOT_PLACES[param].srcX;
            a->aux0 = RING_SHOT_PLACES[param].x;
        }
        break;
    case KIND_STAGE5_ORBITER:
        // Its first frame puts it on its circle.
        a->x = ORBITER_START_X;
        a->y = ORBITER_START_Y;
        a->vy = ORBITER_UNUSED_VY;
        a->angle = EIGHTH_TURN * param + QUARTER_TURN;
        a->aux0 = EIGHTH_TURN * param;
        if (place) a->srcX = ORBITER_SRC_X[param];
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The boss: in place it runs the cycle pillar, debris, ring shots, more
// debris, orbiters, a pause, the next pillar; 8.5 s a cycle.

const int32_t BOSS_COMING_DOWN = 1;
const int32_t BOSS_ARRIVED = 2;
const int32_t BOSS_BEFORE_PILLAR = 3;
const int32_t BOSS_DEBRIS_OPENING = 4;  // ends with the row of ring shots
const int32_t BOSS_DEBRIS_MAIN = 5;     // ends with the ring of orbiters

const double BOSS_SETTLE_SECONDS = 0.05;
const double BOSS_AFTER_SETTLE = 0.5;  // where the pause before the first pillar starts
const double BOSS_PAUSE_SECONDS = 1.0;
const double BOSS_OPENING_SECONDS = 1.5;
const double BOSS_MAIN_SECONDS = 6.0;

static void UpdateLastBoss(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->state) {
    case BOSS_COMING_DOWN:
        // Only without a conversation, that is for character 3; the others
        // see it come down while they talk, and the talk starts the music.
        a->y += a->vy * g_dt;
        if (a->y >= BOSS_IN_PLACE_Y) {
            a->state = BOSS_ARRIVED;
            a->shield = 0;
            g_bossPhase = BOSS_PHASE_ARRIVED;
            PlayMusic(MUSIC_STAGE5_BOSS);
        }
        break;
    case BOSS_ARRIVED:
        a->aux3 += g_dt;
        if (a->aux3 > BOSS_SETTLE_SECONDS) {
            a->state = BOSS_BEFORE_PILLAR;
            a->aux3 = BOSS_AFTER_SETTLE;
        }
        break;
    case BOSS_BEFORE_PILLAR:
        a->aux3 += g_dt;
        if (a->aux3 > BOSS_PAUSE_SECONDS) {
            a->state = BOSS_DEBRIS_OPENING;
            a->aux3 = 0.0;
            SpawnObject(KIND_STAGE5_PILLAR, index, g_scrollDir);
            a->aux1 = a->aux1 == 0.0 ? 1.0 : 0.0;
        }
        break;
    case BOSS_DEBRIS_OPENING:
        a->aux3 += g_dt;
        if (a->aux3 > BOSS_OPENING_SECONDS) {
            // The first cycle only marks the point; every later one fires.
            if (g_bossPhase >= BOSS_PHASE_RINGS) {
                for (int32_t p = 0; p < PIECE_PLACES; ++p) SpawnObject(KIND_STAGE5_RING_SHOT, p, g_scrollDir);
            } else {
                g_bossPhase = BOSS_PHASE_RINGS;
            }
            a->state = BOSS_DEBRIS_MAIN;
            a->aux3 = 0.0;
        }
        break;
    case BOSS_DEBRIS_MAIN:
        a->aux3 += g_dt;
        if (a->aux3 > BOSS_MAIN_SECONDS) {
            a->state = BOSS_BEFORE_PILLAR;
            a->aux3 = 0.0;
            for (int32_t p = 0; p < PIECE_PLACES; ++p) SpawnObject(KIND_STAGE5_ORBITER, p, g_scrollDir);
        }
        break;
    default:
        break;
    }

    if (a->state == BOSS_DEBRIS_OPENING || a->state == BOSS_DEBRIS_MAIN) {
        a->aux2 += g_dt;
        if (a->aux2 > DEBRIS_INTERVAL) {
            // The timer starts again from 0: what ran past the interval is
            // dropped.
            a->aux2 = 0.0;
            a->aux0 += 1.0;
            if ((int32_t)a->aux0 >= DEBRIS_IMAGES) a->aux0 = 0.0;
            SpawnObject(KIND_STAGE5_DEBRIS, (int32_t)a->aux0, g_scrollDir);
        }
    }
}

// ---------------------------------------------------------------------------
// The pillar.

const int32_t PILLAR_UNROLLING = 1;
const int32_t PILLAR_POISED = 2;
const int32_t PILLAR_DROPPING = 3;

static void UpdatePillar(Actor* a) {
    switch (a->state) {
    case PILLAR_UNROLLING:
        if (a->h < PILLAR_FULL_HEIGHT) {
            a->h += a->vy * g_dt;
            // Once it is as wide as it gets, it lengthens twice as fast.
            if (a->scale >= PILLAR_FULL_SCALE) a->h += a->vy * g_dt;
        }
        a->vy += 0.5 * a->aux1 * g_dt;
        if (a->scale < PILLAR_FULL_SCALE) a->scale += PILLAR_SCALE_RATE * g_dt;
        // Scaling is about the centre, so the centre moves down by half of
        // what the scale adds: the drawn top stays where it hangs.
        a->y = BossRecord()->y + PILLAR_OFFSET_Y + (a->scale - 1.0) * a->h / 2.0;
        if (a->h >= PILLAR_FULL_HEIGHT && a->scale >= PILLAR_FULL_SCALE) {
            a->state = PILLAR_POISED;
            a->aux3 = 0.0;
        }
        break;
    case PILLAR_POISED:
        a->aux3 += g_dt;
        a->vy += 0.5 * a->aux1 * g_dt;
        if (a->aux3 >= PILLAR_POISE_SECONDS) a->state = PILLAR_DROPPING;
        break;
    case PILLAR_DROPPING:
        // Until the object loop culls it below the field.
        a->y += 3.0 * a->vy * g_dt;
        a->vy += 2.0 * a->aux1 * g_dt;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The ring shots.

const int32_t RING_SHOT_SPREADING = 1;
const int32_t RING_SHOT_WAITING = 2;
const int32_t RING_SHOT_DIVING = 3;

// Straight at the character's corner. Exactly on it there is no direction:
// the shot stops and keeps the angle it had.
static void StartDive(Actor* a) {
    if (!AimAtPlayerOrStop(a, RING_SHOT_DIVE_SPEED)) return;
    a->angle = HeadingOfVelocity(a) + HALF_TURN - EIGHTH_TURN;
}

static void UpdateRingShot(Actor* a) {
    switch (a->state) {
    case RING_SHOT_SPREADING:
        a->angle += RING_SHOT_SPIN_RATE * g_dt;
        // It stops where it first reaches or passes its place.
        if (a->aux0 <= a->x) {
            a->x -= a->vx * g_dt;
            if (a->aux0 >= a->x) a->state = RING_SHOT_WAITING;
        } else {
            a->x += a->vx * g_dt;
            if (a->aux0 <= a->x) a->state = RING_SHOT_WAITING;
        }
        break;
    case RING_SHOT_WAITING:
        a->aux3 += g_dt;
        if (a->aux3 >= RING_SHOT_WAIT_SECONDS) {
            a->state = RING_SHOT_DIVING;
            StartDive(a);
        }
        break;
    case RING_SHOT_DIVING:
        MoveByVelocity(a);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The orbiters.

const int32_t ORBITER_OUT = 1;
const int32_t ORBITER_IN = 2;

static void UpdateOrbiter(Actor* a) {
    if (a->state == ORBITER_OUT) {
        a->aux2 += ORBITER_OUT_RATE * g_dt;
        if (a->aux2 >= ORBITER_FAR_RADIUS) a->state = ORBITER_IN;
    } else if (a->state == ORBITER_IN) {
        a->aux2 -= ORBITER_IN_RATE * g_dt;
        // Close in, it falls in faster the closer it is, and fades.
        if (a->aux2 < ORBITER_NEAR_RADIUS) a->aux2 -= 2.0 * (ORBITER_NEAR_RADIUS - a->aux2) * g_dt;
        if (a->aux2 < ORBITER_NEAR_RADIUS) a->alpha -= ORBITER_FADE_RATE * g_dt;
        if (a->aux2 <= ORBITER_GONE_RADIUS) {
            a->state = STATE_FREE;
            return;
        }
    } else {
        return;
    }

    a->angle += ORBITER_SPIN_RATE * g_dt;
    a->aux0 += ORBITER_TURN_RATE * g_dt;
    // Its centre on the circle of radius aux2 about the boss's centre.
    const Actor* boss = BossRecord();
    a->x = cos(a->aux0) * a->aux2 + boss->x + BOSS_WIDTH / 2 - a->w / 2;
    a->y = sin(a->aux0) * a->aux2 + boss->y + BOSS_HEIGHT / 2 - a->h / 2;
}

void UpdateStage5Boss(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->kind) {
    case KIND_STAGE5_BOSS: UpdateLastBoss(index); break;
    case KIND_STAGE5_PILLAR: UpdatePillar(a); break;
    case KIND_STAGE5_DEBRIS:
        MoveByVelocity(a);
        a->angle += DEBRIS_SPIN_RATE * g_dt;
        break;
    case KIND_STAGE5_RING_SHOT: UpdateRingShot(a); break;
    case KIND_STAGE5_ORBITER: UpdateOrbiter(a); break;
    default: break;
    }
}
