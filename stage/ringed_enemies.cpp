// The ringed enemies (kinds 10..17): sturdier enemies drawn with a spinning
// ring behind them. Several stop at a line inside the field to act: the
// ricochet charges and bounces, the beam caster casts its beam, the sweep
// shooter fires a full circle of bullets.
#include <math.h>

#include "common/game_state.h"
#include "stage/stage_rules.h"
#include "stage/kinds.h"
#include "stage/stage.h"

// ---------------------------------------------------------------------------
// Set-up.

// How a set-up value follows the lane number p of the spawn.
const int32_t LANE_NONE = 0;          // the fixed value a
const int32_t LANE_TOP = 1;           // 48 p + 32: p 0..8 gives 32..416
const int32_t LANE_SIDE = 2;          // 48 (p - 1) + 32: p 1..9 gives 32..416
const int32_t LANE_PLAIN = 3;         // 48 p: p 1..9 gives 48..432
const int32_t LANE_ZERO_OR_OTHER = 4; // a for p 0, b for any other p

struct LaneValue {
    int32_t rule;
    double a;
    double b;
};

static constexpr LaneValue Fixed(double v) { return {LANE_NONE, v, 0.0}; }
static constexpr LaneValue ZeroOr(double forZero, double forOther) {
    return {LANE_ZERO_OR_OTHER, forZero, forOther};
}
static constexpr LaneValue TOP_LANE = {LANE_TOP, 0.0, 0.0};
static constexpr LaneValue SIDE_LANE = {LANE_SIDE, 0.0, 0.0};
static constexpr LaneValue PLAIN_LANE = {LANE_PLAIN, 0.0, 0.0};

static double LaneValueFor(const LaneValue& v, int32_t p) {
    switch (v.rule) {
    case LANE_TOP: return 48.0 * p + 32.0;
    case LANE_SIDE: return 48.0 * (p - 1) + 32.0;
    case LANE_PLAIN: return 48.0 * p;
    case LANE_ZERO_OR_OTHER: return p == 0 ? v.a : v.b;
    default: return v.a;
    }
}

// Sheet column and worth of each kind; every one is a 32 x 32 box on row 96.
// The columns are not in code order.
struct RingedLook {
    int32_t kind;
    int32_t srcX;
    int32_t scoreValue;
};

static const RingedLook RINGED_LOOKS[] = {
    {KIND_RICOCHET, 144, 1000},
    {KIND_BEAM_CASTER, 176, 1000},
    {KIND_SWEEP_SHOOTER, 240, 5000},
    {KIND_WALL_BOUNCER, 272, 2000},
    {KIND_ACCELERATOR, 208, 2000},
    {KIND_CHASER, 304, 8000},
    {KIND_CIRCLER, 336, 5000},
    {KIND_RETALIATOR, 368, 8000},
};

const int32_t RINGED_SRC_Y = 96;
const double RINGED_SIZE = 32.0;

// Where each kind enters for each edge it is spawned on, and how it starts
// moving. A (kind, dir) pair without a row gets the common set-up only.
// The circler's row gives its circle's centre (aux0, aux1) and the centre's
// velocity; the record itself is then put on the circle.
struct RingedEntry {
    int32_t kind;
    int32_t dir;
    LaneValue x, y, vx, vy, aux0, aux1;
};

static const RingedEntry RINGED_ENTRIES[] = {
    // kind              dir           x                y                vx                vy                aux0           aux1
    {KIND_RICOCHET,      SCROLL_UP,    TOP_LANE,        Fixed(-32),      Fixed(0),         Fixed(64),        Fixed(0),      Fixed(0)},
    {KIND_RICOCHET,      SCROLL_LEFT,  Fixed(-32),      SIDE_LANE,       Fixed(64),        Fixed(0),         Fixed(0),      Fixed(0)},
    {KIND_BEAM_CASTER,   SCROLL_UP,    TOP_LANE,        Fixed(-32),      Fixed(0),         Fixed(64),        Fixed(0),      Fixed(0)},
    {KIND_BEAM_CASTER,   SCROLL_RIGHT, Fixed(480),      SIDE_LANE,       Fixed(-64),       Fixed(0),         Fixed(0),      Fixed(0)},
    {KIND_BEAM_CASTER,   SCROLL_LEFT,  Fixed(-32),      SIDE_LANE,       Fixed(64),        Fixed(0),         Fixed(0),      Fixed(0)},
    {KIND_SWEEP_SHOOTER, SCROLL_UP,    TOP_LANE,        Fixed(-64),      Fixed(0),         Fixed(96),        Fixed(0),      Fixed(32)},
    {KIND_WALL_BOUNCER,  SCROLL_UP,    ZeroOr(-32, 480), Fixed(0),       ZeroOr(256, -256), Fixed(64),       Fixed(0),      Fixed(0)},
    {KIND_WALL_BOUNCER,  SCROLL_RIGHT, Fixed(480),      ZeroOr(-32, 480), Fixed(-64),      ZeroOr(256, -256), Fixed(0),     Fixed(0)},
    {KIND_WALL_BOUNCER,  SCROLL_LEFT,  Fixed(-32),      ZeroOr(-32, 480), Fixed(64),       ZeroOr(256, -256), Fixed(0),     Fixed(0)},
    {KIND_ACCELERATOR,   SCROLL_UP,    PLAIN_LANE,      Fixed(-32),      Fixed(0),         Fixed(120),       Fixed(0),      Fixed(100)},
    {KIND_ACCELERATOR,   SCROLL_RIGHT, Fixed(480),      PLAIN_LANE,      Fixed(-120),      Fixed(0),         Fixed(-100),   Fixed(0)},
    {KIND_ACCELERATOR,   SCROLL_LEFT,  Fixed(-32),      PLAIN_LANE,      Fixed(120),       Fixed(0),         Fixed(100),    Fixed(0)},
    {KIND_CHASER,        SCROLL_UP,    ZeroOr(32, 416), Fixed(-32),      ZeroOr(75, -75),  Fixed(30),        Fixed(0),      Fixed(0)},
    {KIND_CHASER,        SCROLL_RIGHT, Fixed(480),      ZeroOr(32, 416), Fixed(-30),       ZeroOr(75, -75),  Fixed(0),      Fixed(0)},
    // The circler's centre comes down a top lane, or in from the right at
    // the top lane's height.
    {KIND_CIRCLER,       SCROLL_UP,    Fixed(0),        Fixed(0),        Fixed(0),         Fixed(120),       TOP_LANE,      Fixed(-32)},
    {KIND_CIRCLER,       SCROLL_RIGHT, Fixed(0),        Fixed(0),        Fixed(-120),      Fixed(0),         Fixed(480),    TOP_LANE},
    {KIND_RETALIATOR,    SCROLL_UP,    TOP_LANE,        Fixed(-32),      Fixed(0),         Fixed(60),        Fixed(0),      Fixed(0)},
};

const double CIRCLER_RADIUS = 24.0;

static const RingedEntry* FindRingedEntry(int32_t kind, int32_t dir) {
    for (const RingedEntry& row : RINGED_ENTRIES) {
        if (row.kind == kind && row.dir == dir) return &row;
    }
    return nullptr;
}

static const RingedLook* FindRingedLook(int32_t kind) {
    for (const RingedLook& look : RINGED_LOOKS) {
        if (look.kind == kind) return &look;
    }
    return nullptr;
}

static void PlaceOnCircle(Actor* a) {
    a->x = a->aux0 + CIRCLER_RADIUS * cos(a->aux2);
    a->y = a->aux1 + CIRCLER_RADIUS * sin(a->aux2);
}

void SetUpRingedEnemy(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    const RingedEntry* entry = FindRingedEntry(a->kind, dir);
    const RingedLook* look = FindRingedLook(a->kind);
    if (!entry || !look) return;

    a->w = RINGED_SIZE;
    a->h = RINGED_SIZE;
    a->srcX = look->srcX;
    a->srcY = RINGED_SRC_Y;
    a->scoreValue = look->scoreValue;
    a->x = LaneValueFor(entry->x, param);
    a->y = LaneValueFor(entry->y, param);
    a->vx = LaneValueFor(entry->vx, param);
    a->vy = LaneValueFor(entry->vy, param);
    a->aux0 = LaneValueFor(entry->aux0, param);
    a->aux1 = LaneValueFor(entry->aux1, param);

    if (a->kind == KIND_CHASER) {
        // Its first pull is the raw offset to the character, unclamped.
        a->aux0 = g_player.x - a->x;
        a->aux1 = g_player.y - a->y;
    } else if (a->kind == KIND_CIRCLER) {
        a->aux2 = 0.0;
        PlaceOnCircle(a);
    }
}

// ---------------------------------------------------------------------------
// Behaviour.

// The line inside the field at which a kind stops to act, by entry edge.
const int32_t LINE_X_AT_LEAST = 0;
const int32_t LINE_X_AT_MOST = 1;
const int32_t LINE_Y_AT_LEAST = 2;

struct StopLine {
    int32_t kind;
    int32_t dir;
    int32_t test;
    double at;
};

static const StopLine STOP_LINES[] = {
    {KIND_RICOCHET,    SCROLL_UP,    LINE_Y_AT_LEAST, 48.0},
    {KIND_RICOCHET,    SCROLL_LEFT,  LINE_X_AT_LEAST, 48.0},
    {KIND_BEAM_CASTER, SCROLL_UP,    LINE_Y_AT_LEAST, 48.0},
    {KIND_BEAM_CASTER, SCROLL_RIGHT, LINE_X_AT_MOST, 400.0},
    {KIND_BEAM_CASTER, SCROLL_LEFT,  LINE_X_AT_LEAST, 48.0},
};

static bool IsPastStopLine(const Actor* a) {
    for (const StopLine& line : STOP_LINES) {
        if (line.kind != a->kind || line.dir != a->dir) continue;
        switch (line.test) {
        case LINE_X_AT_LEAST: return a->x >= line.at;
        case LINE_X_AT_MOST: return a->x <= line.at;
        default: return a->y >= line.at;
        }
    }
    return false;
}

const int32_t RICOCHET_ENTERING = 1;
const int32_t RICOCHET_AIMING = 2;
const int32_t RICOCHET_BOUNCING = 3;
const int32_t RICOCHET_LEAVING = 4;
const double RICOCHET_AIM_SECONDS = 1.0;
const double RICOCHET_BOUNCE_SECONDS = 7.0;
const double RICOCHET_CHARGE_SPEED = 300.0;
const double RICOCHET_BOUNCING_SPIN = 5.0;
const double RICOCHET_LEAVING_SPIN = 8.0;
// Its centre meets a field edge: it bounces half outside the field.
const double RICOCHET_WALL_LOW = -16.0;
const double RICOCHET_WALL_HIGH = 464.0;
const double RICOCHET_BOUNCE_FACTOR = -1.1;
// After a bounce the other component is at least this fast, so the ricochet
// never slides along a wall or bounces straight back forever.
const double RICOCHET_MIN_CROSS_SPEED = 30.0;

static void SpinAbove(Actor* a, double rate) {
    a->angle += rate * g_dt;
    if (a->angle > FULL_TURN) a->angle -= FULL_TURN;
}

static double PushOutOfSlowBand(double v) {
    if (v >= 0.0 && v < RICOCHET_MIN_CROSS_SPEED) return RICOCHET_MIN_CROSS_SPEED;
    if (v < 0.0 && v > -RICOCHET_MIN_CROSS_SPEED) return -RICOCHET_MIN_CROSS_SPEED;
    return v;
}

// At most one bounce per frame, the side walls first.
static void BounceRicochet(Actor* a) {
    if ((a->vx >= 0.0 && a->x >= RICOCHET_WALL_HIGH) || (a->vx <= 0.0 && a->x <= RICOCHET_WALL_LOW)) {
        a->vx *= RICOCHET_BOUNCE_FACTOR;
        a->vy = PushOutOfSlowBand(a->vy);
    } else if ((a->vy >= 0.0 && a->y >= RICOCHET_WALL_HIGH) ||
               (a->vy <= 0.0 && a->y <= RICOCHET_WALL_LOW)) {
        a->vy *= RICOCHET_BOUNCE_FACTOR;
        a->vx = PushOutOfSlowBand(a->vx);
    }
}

static void UpdateRicochet(Actor* a) {
    switch (a->state) {
    case RICOCHET_ENTERING:
        MoveByVelocity(a);
        if (IsPastStopLine(a)) {
            a->state = RICOCHET_AIMING;
            a->aux2 = 0.0;
        }
        break;
    case RICOCHET_AIMING:
        a->aux2 += g_dt;
        if (a->aux2 > RICOCHET_AIM_SECONDS) {
            a->state = RICOCHET_BOUNCING;
            a->aux2 = 0.0;
            AimAtPlayer(a, RICOCHET_CHARGE_SPEED);
        }
        break;
    case RICOCHET_BOUNCING:
        SpinAbove(a, RICOCHET_BOUNCING_SPIN);
        MoveByVelocity(a);
        a->aux2 += g_dt;
        if (a->aux2 > RICOCHET_BOUNCE_SECONDS) a->state = RICOCHET_LEAVING;
        BounceRicochet(a);
        break;
    default:  // leaving, and any state forced on it from outside
        SpinAbove(a, RICOCHET_LEAVING_SPIN);
        MoveByVelocity(a);
        break;
    }
}

const int32_t CASTER_ENTERING = 1;
const int32_t CASTER_CASTING = 2;
const int32_t CASTER_BACKING_OUT = 3;
const double CASTER_CAST_SECONDS = 3.0;

static void UpdateBeamCaster(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->state) {
    case CASTER_ENTERING:
        MoveByVelocity(a);
        if (IsPastStopLine(a)) {
            a->state = CASTER_CASTING;
            SpawnObject(KIND_BEAM, index, a->dir);
        }
        break;
    case CASTER_CASTING:
        a->aux2 += g_dt;
        if (a->aux2 >= CASTER_CAST_SECONDS) {
            a->state = CASTER_BACKING_OUT;
            a->vx = -a->vx;
            a->vy = -a->vy;
        }
        break;
    case CASTER_BACKING_OUT:
        MoveByVelocity(a);
        if (a->x <= -32.0 || a->x >= 480.0 || a->y <= -32.0 || a->y >= 480.0) {
            a->state = STATE_FREE;
        }
        break;
    default:
        break;
    }
}

// States 2 to 17 each fire one bullet; 18 is the last and the way out.
const int32_t SWEEP_ENTERING = 1;
const int32_t SWEEP_FIRST_SHOT_STATE = 2;
const int32_t SWEEP_LEAVING = 18;
const double SWEEP_STOP_Y = 64.0;
const double SWEEP_SHOT_SECONDS = 0.125;
// The state just reached plus this is the bullet it fires: 100 .. 115, a
// clockwise circle from straight up.
const int32_t SWEEP_BULLET_OFFSET = KIND_BULLET_DIR0 - (SWEEP_FIRST_SHOT_STATE + 1);

static void MoveAndAccelerate(Actor* a) {
    MoveByVelocity(a);
    a->vx += a->aux0 * g_dt;
    a->vy += a->aux1 * g_dt;
}

static void UpdateSweepShooter(int32_t index) {
    Actor* a = &g_objects[index];
    if (a->state == SWEEP_ENTERING) {
        MoveAndAccelerate(a);
        if (a->y >= SWEEP_STOP_Y) a->state = SWEEP_FIRST_SHOT_STATE;
    } else if (a->state >= SWEEP_FIRST_SHOT_STATE && a->state < SWEEP_LEAVING) {
        a->aux3 += g_dt;
        if (a->aux3 >= SWEEP_SHOT_SECONDS) {
            a->state += 1;
            a->aux3 = 0.0;
            SpawnObject(a->state + SWEEP_BULLET_OFFSET, index, a->dir);
            if (a->state == SWEEP_LEAVING) {
                // Back out the way it came, speeding up as it went in.
                a->vx = -a->vx;
                a->vy = -a->vy;
                a->aux0 = -a->aux0;
                a->aux1 = -a->aux1;
            }
        }
    } else {
        MoveAndAccelerate(a);
    }
}

// Bounces between the walls across its course with its whole box inside.
static void UpdateWallBouncer(Actor* a) {
    MoveByVelocity(a);
    if (a->dir == SCROLL_UP) {
        if ((a->x < 0.0 && a->vx < 0.0) || (a->x + a->w > 480.0 && a->vx > 0.0)) a->vx = -a->vx;
    } else {
        if ((a->y < 0.0 && a->vy < 0.0) || (a->y + a->h > 480.0 && a->vy > 0.0)) a->vy = -a->vy;
    }
}

const double CHASER_MAX_PULL = 300.0;
// Braking is twice as hard as speeding up, so it swings back to her.
const double CHASER_BRAKE_FACTOR = 2.0;

static double ChaserPull(double offset, double v) {
    double pull = offset;
    if (pull > CHASER_MAX_PULL) pull = CHASER_MAX_PULL;
    if (pull < -CHASER_MAX_PULL) pull = -CHASER_MAX_PULL;
    bool movingAway = (offset > 0.0 && v < 0.0) || (offset < 0.0 && v > 0.0);
    return movingAway ? pull * CHASER_BRAKE_FACTOR : pull;
}

// Pulled toward where the character was last frame.
static void UpdateChaser(Actor* a) {
    MoveByVelocity(a);
    a->vx += a->aux0 * g_dt;
    a->vy += a->aux1 * g_dt;
    a->aux0 = ChaserPull(g_player.x - a->x, a->vx);
    a->aux1 = ChaserPull(g_player.y - a->y, a->vy);
}

const double CIRCLER_TURN_RATE = 5.0;

// The velocity carries the circle's centre; the record rides the circle.
static void UpdateCircler(Actor* a) {
    a->aux2 -= CIRCLER_TURN_RATE * g_dt;
    a->aux0 += a->vx * g_dt;
    a->aux1 += a->vy * g_dt;
    PlaceOnCircle(a);
}

void UpdateRingedEnemy(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->kind) {
    case KIND_RICOCHET: UpdateRicochet(a); break;
    case KIND_BEAM_CASTER: UpdateBeamCaster(index); break;
    case KIND_SWEEP_SHOOTER: UpdateSweepShooter(index); break;
    case KIND_WALL_BOUNCER: UpdateWallBouncer(a); break;
    case KIND_ACCELERATOR: MoveAndAccelerate(a); break;
    case KIND_CHASER: UpdateChaser(a); break;
    case KIND_CIRCLER: UpdateCircler(a); break;
    case KIND_RETALIATOR: MoveByVelocity(a); break;
    default: break;
    }
}
