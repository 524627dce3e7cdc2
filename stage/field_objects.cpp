// Field objects released by the stage scripts (kinds 89..97): the hazard
// zone, scenery that moves with the background and pulses; the large enemies
// of stage 4, pairs that mirror each other; and the turrets, harmless to
// touch and proof against shots, that only the orb takes.
#include <math.h>

#include "common/game_state.h"
#include "stage/stage_rules.h"
#include "stage/kinds.h"
#include "stage/stage.h"

// The scrolling background crosses the field at this speed (the view moves
// 20 px/s over a background drawn three times enlarged), so objects moving
// at it stay fixed on the background.
const double BACKGROUND_SPEED = 60.0;

// ---------------------------------------------------------------------------
// Hazard zone (89).

const int32_t ANY_PARAM = -1;

struct HazardRow {
    int32_t stage;
    int32_t param;  // ANY_PARAM: every param not matched by an earlier row
    double x, y;
    double vx, vy;
    int32_t srcX, srcY;
    double w, h;
};

static const HazardRow HAZARD_ROWS[] = {
    // stage param      x      y      vx                 vy                srcX  srcY  w      h
    {0,     0,          0.0,   -672.0, 0.0,              BACKGROUND_SPEED, 1256, 728,  144.0, 672.0},
    {0,     ANY_PARAM,  336.0, -672.0, 0.0,              BACKGROUND_SPEED, 1256, 728,  144.0, 672.0},
    {1,     ANY_PARAM,  480.0, 216.0,  -BACKGROUND_SPEED, 0.0,             8,    1352, 744.0, 48.0},
    {4,     0,          0.0,   -148.0, 0.0,              BACKGROUND_SPEED, 1008, 1244, 240.0, 156.0},
    {4,     1,          240.0, -148.0, 0.0,              BACKGROUND_SPEED, 1008, 1244, 240.0, 156.0},
    {4,     2,          0.0,   -108.0, 0.0,              BACKGROUND_SPEED, 1032, 1128, 216.0, 108.0},
    {4,     4,          264.0, -108.0, 0.0,              BACKGROUND_SPEED, 1032, 1128, 216.0, 108.0},
    {4,     3,          216.0, -104.0, 0.0,              BACKGROUND_SPEED, 1152, 1012, 96.0,  108.0},
    {4,     5,          168.0, -104.0, 0.0,              BACKGROUND_SPEED, 1152, 1012, 96.0,  108.0},
};

const double HAZARD_DAMAGE = 1.0;
const double HAZARD_START_ALPHA = 1.0;
const double HAZARD_BRIGHTEST = 128.0;
const double HAZARD_FAINTEST = 15.0;
const double HAZARD_BRIGHTEN_RATE = 255.0;
const double HAZARD_FADE_RATE = 355.0;
const int32_t HAZARD_BRIGHTENING = 1;
const int32_t HAZARD_FADING = 2;

static void SetUpHazardZone(Actor* a, int32_t param) {
    a->hp = 0.0;
    a->damage = HAZARD_DAMAGE;
    a->alpha = HAZARD_START_ALPHA;
    for (const HazardRow& row : HAZARD_ROWS) {
        if (row.stage != g_stage || (row.param != ANY_PARAM && row.param != param)) continue;
        a->x = row.x;
        a->y = row.y;
        a->vx = row.vx;
        a->vy = row.vy;
        a->srcX = row.srcX;
        a->srcY = row.srcY;
        a->w = row.w;
        a->h = row.h;
        return;
    }
}

static void UpdateHazardZone(Actor* a) {
    MoveByVelocity(a);
    if (a->state == HAZARD_BRIGHTENING) {
        a->alpha += HAZARD_BRIGHTEN_RATE * g_dt;
        if (a->alpha >= HAZARD_BRIGHTEST) a->state = HAZARD_FADING;
    } else if (a->state == HAZARD_FADING) {
        a->alpha -= HAZARD_FADE_RATE * g_dt;
        if (a->alpha <= HAZARD_FAINTEST) a->state = HAZARD_BRIGHTENING;
    }
}

// ---------------------------------------------------------------------------
// Large enemies (90..94): pairs by param 0 and 1, drawn at one and a half
// times their 32 x 32 box on sheet row 0.

struct BigStart {
    double x, y, vx, vy;
};

struct BigEnemyRow {
    int32_t kind;
    int32_t srcX;
    BigStart byParam[2];
    bool routeFromParam;  // aux3 = param: the route or turning sense
};

static const BigEnemyRow BIG_ENEMY_ROWS[] = {
    // kind                  srcX  param 0: x, y; vx, vy           param 1: x, y; vx, vy            aux3 = param
    {KIND_BIG_DIAGONAL,      144, {{-48.0, -48.0, 120.0, 120.0},  {480.0, -48.0, -120.0, 120.0}},  false},
    {KIND_BIG_BORDER_RUNNER, 176, {{-48.0, 0.0, 160.0, 0.0},      {480.0, 432.0, -160.0, 0.0}},    true},
    {KIND_BIG_ORBITER_SIDE,  208, {{480.0, 61.0, -160.0, 0.0},    {480.0, 371.0, -160.0, 0.0}},    true},
    {KIND_BIG_ORBITER_TOP,   240, {{0.0, -48.0, 0.0, 160.0},      {432.0, -48.0, 0.0, 160.0}},     true},
    {KIND_BIG_BOUNCER,       272, {{480.0, 120.0, -120.0, -120.0}, {-48.0, 310.0, 120.0, 120.0}},  false},
};

const double BIG_ENEMY_DAMAGE = 2.0;
const int32_t BIG_ENEMY_SCORE = 2000;
const double BIG_ENEMY_SCALE = 1.5;
const double BIG_ENEMY_SIZE = 32.0;
const int32_t BIG_ENEMY_SRC_Y = 0;

static void SetUpBigEnemy(Actor* a, int32_t param) {
    for (const BigEnemyRow& row : BIG_ENEMY_ROWS) {
        if (row.kind != a->kind) continue;
        a->damage = BIG_ENEMY_DAMAGE;
        a->scoreValue = BIG_ENEMY_SCORE;
        a->scale = BIG_ENEMY_SCALE;
        a->w = BIG_ENEMY_SIZE;
        a->h = BIG_ENEMY_SIZE;
        a->srcX = row.srcX;
        a->srcY = BIG_ENEMY_SRC_Y;
        if (param == 0 || param == 1) {
            const BigStart& start = row.byParam[param];
            a->x = start.x;
            a->y = start.y;
            a->vx = start.vx;
            a->vy = start.vy;
        }
        if (row.routeFromParam) a->aux3 = param;
    }
}

// Border runner: param 0 runs right along the top, down the diagonal to the
// bottom-left corner and off right along the bottom; param 1 the mirror
// path. The tests on y 0 and 432 are exact because the vertical speed is
// exactly 0 on those legs.
static void UpdateBorderRunner(Actor* a) {
    MoveByVelocity(a);
    if (a->aux3 == 0.0) {
        if (a->x > 432.0 && a->y == 0.0 && a->vx > 0.0) {
            a->x = 432.0;
            a->vx = -0.71 * a->vx;
            a->vy = -a->vx;
        } else if (a->x < 0.0 && a->y > 240.0 && a->vy >= 0.0 && a->vx < 0.0) {
            a->x = 0.0;
            a->vx = -1.4 * a->vx;
            a->vy = 0.0;
        }
    } else {
        if (a->x < 0.0 && a->y == 432.0 && a->vy == 0.0 && a->vx < 0.0) {
            a->x = 0.0;
            a->vx = -0.71 * a->vx;
            a->vy = -a->vx;
        } else if (a->x > 432.0 && a->y < 240.0 && a->vx > 0.0) {
            a->x = 432.0;
            a->vx = -1.4 * a->vx;
            a->vy = 0.0;
        }
    }
}

// The orbiters ride one circle of radius 216 about the field's middle
// (their 48-pixel drawn size kept inside the field).
const double ORBIT_RADIUS = 216.0;
const double ORBIT_CENTRE = 240.0 - 24.0;
const double ORBIT_TURN_RATE = 0.8;

static void PlaceOnOrbit(Actor* a) {
    a->x = ORBIT_RADIUS * cos(a->aux2) + ORBIT_CENTRE;
    a->y = ORBIT_RADIUS * sin(a->aux2) + ORBIT_CENTRE;
}

const int32_t ORBITER_ENTERING = 1;
const int32_t ORBITER_CIRCLING = 2;
const int32_t ORBITER_LEAVING = 3;

// Side orbiter: in from the right; param 0 goes round through the top, the
// left and the bottom, param 1 the other way, three quarters of a turn each,
// and both leave to the right.
const double SIDE_ORBIT_JOIN_X = 365.0;
const double SIDE_ORBIT_UPPER_RIGHT = 5.495;
const double SIDE_ORBIT_LOWER_RIGHT = 0.785;
const double SIDE_ORBIT_LEAVING_SPEED = 90.0;

static void UpdateSideOrbiter(Actor* a) {
    bool falling = a->aux3 == 0.0;
    switch (a->state) {
    case ORBITER_ENTERING:
        MoveByVelocity(a);
        if (a->x < SIDE_ORBIT_JOIN_X) {
            a->state = ORBITER_CIRCLING;
            a->aux2 = falling ? SIDE_ORBIT_UPPER_RIGHT : SIDE_ORBIT_LOWER_RIGHT;
        }
        break;
    case ORBITER_CIRCLING:
        a->aux2 += (falling ? -ORBIT_TURN_RATE : ORBIT_TURN_RATE) * g_dt;
        PlaceOnOrbit(a);
        if ((falling && a->aux2 <= SIDE_ORBIT_LOWER_RIGHT) ||
            (!falling && a->aux2 >= SIDE_ORBIT_UPPER_RIGHT)) {
            a->state = ORBITER_LEAVING;
            a->vx = SIDE_ORBIT_LEAVING_SPEED;
            a->vy = 0.0;
        }
        break;
    case ORBITER_LEAVING: MoveByVelocity(a); break;
    default: break;
    }
}

// Top orbiter: down its column, then onto the circle at the far end (the
// pair trades places), half a turn through the bottom of the field back to
// its own column, and up it again.
const double TOP_ORBIT_JOIN_Y = 216.0;
const double TOP_ORBIT_RIGHT_END = 0.0;
const double TOP_ORBIT_LEFT_END = 3.14;

static void UpdateTopOrbiter(Actor* a) {
    bool rising = a->aux3 == 0.0;
    switch (a->state) {
    case ORBITER_ENTERING:
        MoveByVelocity(a);
        if (a->y > TOP_ORBIT_JOIN_Y) {
            a->state = ORBITER_CIRCLING;
            a->aux2 = a->x < 240.0 ? TOP_ORBIT_RIGHT_END : TOP_ORBIT_LEFT_END;
        }
        break;
    case ORBITER_CIRCLING:
        a->aux2 += (rising ? ORBIT_TURN_RATE : -ORBIT_TURN_RATE) * g_dt;
        PlaceOnOrbit(a);
        if ((rising && a->aux2 >= TOP_ORBIT_LEFT_END) || (!rising && a->aux2 <= TOP_ORBIT_RIGHT_END)) {
            a->state = ORBITER_LEAVING;
            a->vy = -a->vy;
        }
        break;
    case ORBITER_LEAVING: MoveByVelocity(a); break;
    default: break;
    }
}

// Bouncer: three crossings, swinging about y 216 on the first, straight on
// the second, swinging again on the third, then off the far side.
const double BOUNCER_SWING_LINE = 216.0;

static void UpdateBouncer(Actor* a) {
    MoveByVelocity(a);
    switch ((int32_t)a->aux3) {
    case 0: a->aux1 = a->y < BOUNCER_SWING_LINE ? 52.0 : -52.0; break;
    case 1: a->aux1 = 0.0; break;
    case 2: a->aux1 = a->y > BOUNCER_SWING_LINE ? -55.0 : 55.0; break;
    default: break;
    }
    a->vy += a->aux1 * g_dt;
    // Two bounces; after the second it leaves.
    if (a->aux3 <= 1.0) {
        if ((a->x < 0.0 && a->vx < 0.0) || (a->x > 432.0 && a->vx > 0.0)) {
            a->vx = -a->vx;
            a->aux3 += 1.0;
        }
    }
}

// ---------------------------------------------------------------------------
// Turrets (95..97): proof against shots and harmless to touch; their fire
// timers start half a second apart by param so one wave fires out of step.

struct TurretLook {
    int32_t kind;
    int32_t srcX;
    double scale;
};

static const TurretLook TURRET_LOOKS[] = {
    {KIND_TURRET, 144, 1.0},
    {KIND_BURST_POD, 208, 0.01},  // grows until it bursts
    {KIND_RING_TURRET, 272, 1.0},
};

// Placement by stage: x from the param's column (otherX past the listed
// columns), y = y0 + yStep * param. A stage without a row leaves the turret
// at rest at 0, 0.
struct TurretPlacement {
    int32_t stage;
    double columns[5];
    int32_t columnCount;
    double otherX;
    double y0, yStep;
    double vx, vy;
};

static const TurretPlacement TURRET_PLACEMENTS[] = {
    // stage columns by param             count other  y0     yStep  vx                 vy
    {0,     {270, 160, 302, 176, 270},    5,    0.0,   -64.0, 0.0,   0.0,               BACKGROUND_SPEED},
    {1,     {0, 0, 0, 0, 0},              0,    516.0, 96.0,  120.0, -BACKGROUND_SPEED, 0.0},
    {4,     {344, 80, 400, 0, 0},         3,    64.0,  -48.0, 0.0,   0.0,               BACKGROUND_SPEED},
};

const int32_t TURRET_SRC_Y = 128;
const double TURRET_SIZE = 32.0;
const double TURRET_ALPHA = 192.0;
const int32_t TURRET_SCORE = 1000;
const double TURRET_TIMER_STAGGER = 0.5;

static void SetUpTurret(Actor* a, int32_t param) {
    a->hp = 0.0;
    a->damage = 0.0;
    a->scoreValue = TURRET_SCORE;
    a->aux2 = TURRET_TIMER_STAGGER * param;
    a->srcY = TURRET_SRC_Y;
    a->w = TURRET_SIZE;
    a->h = TURRET_SIZE;
    a->alpha = TURRET_ALPHA;
    for (const TurretLook& look : TURRET_LOOKS) {
        if (look.kind != a->kind) continue;
        a->srcX = look.srcX;
        a->scale = look.scale;
    }
    for (const TurretPlacement& place : TURRET_PLACEMENTS) {
        if (place.stage != g_stage) continue;
        bool listed = param >= 0 && param < place.columnCount;
        a->x = listed ? place.columns[param] : place.otherX;
        a->y = place.y0 + place.yStep * param;
        a->vx = place.vx;
        a->vy = place.vy;
    }
}

const double TURRET_FIRE_SECONDS = 2.0;

// Fires only while its centre is inside the field sideways and above the
// bottom edge; there is no test against the top edge. The timer runs on
// outside, so a turret that is due fires as soon as it comes in.
static void UpdateAimingTurret(int32_t index) {
    Actor* a = &g_objects[index];
    MoveByVelocity(a);
    if (a->state != STATE_ACTIVE) return;
    a->aux2 += g_dt;
    double cx = a->x + a->w / 2.0;
    double cy = a->y + a->h / 2.0;
    if (a->aux2 > TURRET_FIRE_SECONDS && cx > 0.0 && cx < 480.0 && cy < 480.0) {
        SpawnObject(KIND_BULLET_AIMED, index, g_scrollDir);
        a->aux2 = 0.0;
    }
}

// The even set: eight directions 45 degrees apart starting straight up; the
// odd set lies between them.
static void FireRing(int32_t index, int32_t firstKind) {
    for (int32_t k = firstKind; k <= KIND_BULLET_DIR15; k += 2) SpawnObject(k, index, g_scrollDir);
}

const double POD_GROWTH_RATE = 0.5;
const double POD_SINK_SPEED = 3.0;
const double POD_BURST_SCALE = 2.0;

// The pod frees its record before it bursts, so the first bullet usually
// takes that record; every bullet still starts at the pod's centre because
// the spawner reads the shooter as it was before the record was taken.
static void UpdateBurstPod(int32_t index) {
    Actor* a = &g_objects[index];
    MoveByVelocity(a);
    if (a->state != STATE_ACTIVE) return;
    a->scale += POD_GROWTH_RATE * g_dt;
    a->y += POD_SINK_SPEED * g_dt;
    if (a->scale > POD_BURST_SCALE) {
        a->state = STATE_FREE;
        FireRing(index, KIND_BULLET_DIR0);
    }
}

const double RING_TURRET_FIRE_SECONDS = 1.0;
const double RING_TURRET_LOWEST_Y = 464.0;
const double RING_NEXT_EVEN = 0.0;
const double RING_NEXT_ODD = 1.0;

static void UpdateRingTurret(int32_t index) {
    Actor* a = &g_objects[index];
    MoveByVelocity(a);
    if (a->state != STATE_ACTIVE) return;
    a->aux2 += g_dt;
    if (a->aux2 > RING_TURRET_FIRE_SECONDS && a->y < RING_TURRET_LOWEST_Y) {
        a->aux2 = 0.0;
        if (a->aux0 == RING_NEXT_EVEN) {
            a->aux0 = RING_NEXT_ODD;
            FireRing(index, KIND_BULLET_DIR0);
        } else {
            a->aux0 = RING_NEXT_EVEN;
            FireRing(index, KIND_BULLET_DIR0 + 1);
        }
    }
}

// ---------------------------------------------------------------------------

void SetUpFieldObject(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    switch (a->kind) {
    case KIND_HAZARD_ZONE: SetUpHazardZone(a, param); break;
    case KIND_TURRET:
    case KIND_BURST_POD:
    case KIND_RING_TURRET: SetUpTurret(a, param); break;
    default: SetUpBigEnemy(a, param); break;
    }
}

void UpdateFieldObject(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->kind) {
    case KIND_HAZARD_ZONE: UpdateHazardZone(a); break;
    case KIND_BIG_DIAGONAL: MoveByVelocity(a); break;
    case KIND_BIG_BORDER_RUNNER: UpdateBorderRunner(a); break;
    case KIND_BIG_ORBITER_SIDE: UpdateSideOrbiter(a); break;
    case KIND_BIG_ORBITER_TOP: UpdateTopOrbiter(a); break;
    case KIND_BIG_BOUNCER: UpdateBouncer(a); break;
    case KIND_TURRET: UpdateAimingTurret(index); break;
    case KIND_BURST_POD: UpdateBurstPod(index); break;
    case KIND_RING_TURRET: UpdateRingTurret(index); break;
    default: break;
    }
}
