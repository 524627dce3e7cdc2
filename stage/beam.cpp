// The beam (kind 49) a beam caster lays across the field: it grows from the
// caster's centre along the caster's course, holds at full length, then
// slides away along its own length and off the field.
#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"

const double BEAM_SPEED = 320.0;  // growth and slide
const double BEAM_FULL_LENGTH = 480.0;
const double BEAM_THICKNESS = 24.0;
const double BEAM_HOLD_SECONDS = 0.3;
const double BEAM_DAMAGE = 3.0;

const int32_t BEAM_GROWING = 1;
const int32_t BEAM_HOLDING = 2;
const int32_t BEAM_SLIDING = 3;

// By the caster's direction: where the root lies from the caster's corner
// (its centre, for the 32 x 32 casters, with the thickness centred on it),
// the axis the speed lies on, and the sheet strip the growing length reveals.
struct BeamEntry {
    int32_t dir;
    double dx, dy;
    double vx, vy;
    int32_t srcX, srcY;
    double w, h;
};

static const BeamEntry BEAM_ENTRIES[] = {
    // dir           dx    dy    vx           vy           srcX  srcY  w               h
    {SCROLL_UP,      4.0,  16.0, 0.0,         BEAM_SPEED,  480,  0,    BEAM_THICKNESS, 0.0},  // downward
    {SCROLL_RIGHT,   16.0, 4.0,  BEAM_SPEED,  0.0,         0,    432,  0.0,            BEAM_THICKNESS},  // leftward
    {SCROLL_LEFT,    16.0, 4.0,  BEAM_SPEED,  0.0,         0,    432,  0.0,            BEAM_THICKNESS},  // rightward
};

void SetUpBeam(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    a->hp = 0.0;
    a->damage = BEAM_DAMAGE;
    a->aux3 = param;
    for (const BeamEntry& entry : BEAM_ENTRIES) {
        if (entry.dir != dir) continue;
        a->x = parentBefore->x + entry.dx;
        a->y = parentBefore->y + entry.dy;
        a->vx = entry.vx;
        a->vy = entry.vy;
        a->srcX = entry.srcX;
        a->srcY = entry.srcY;
        a->w = entry.w;
        a->h = entry.h;
    }
}

static void Grow(Actor* a) {
    // The speed lies on one axis only, so one of these adds nothing.
    a->aux2 += a->vx * g_dt;
    a->aux2 += a->vy * g_dt;
    // The leftward beam keeps its right end at the caster.
    if (a->dir == SCROLL_RIGHT) a->x -= a->vx * g_dt;
    if (a->dir == SCROLL_UP) {
        a->h = (double)(int32_t)a->aux2;
    } else {
        a->w = (double)(int32_t)a->aux2;
    }

    if (a->h >= BEAM_FULL_LENGTH || a->w >= BEAM_FULL_LENGTH) {
        a->state = BEAM_HOLDING;
        if (a->h > BEAM_FULL_LENGTH) a->h = BEAM_FULL_LENGTH;
        if (a->w > BEAM_FULL_LENGTH) a->w = BEAM_FULL_LENGTH;
        a->aux2 = 0.0;
    } else if (ObjectRecord((int32_t)a->aux3)->state == STATE_DYING) {
        // The caster was shot down: the beam leaves with what it has.
        a->state = BEAM_SLIDING;
        a->aux2 = 0.0;
    }
}

static void Slide(Actor* a) {
    switch (a->dir) {
    case SCROLL_UP: a->y += a->vy * g_dt; break;
    case SCROLL_RIGHT: a->x -= a->vx * g_dt; break;
    case SCROLL_LEFT: a->x += a->vx * g_dt; break;
    default: break;
    }
}

void UpdateBeam(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->state) {
    case BEAM_GROWING: Grow(a); break;
    case BEAM_HOLDING:
        a->aux2 += g_dt;
        if (a->aux2 >= BEAM_HOLD_SECONDS) a->state = BEAM_SLIDING;
        break;
    case BEAM_SLIDING: Slide(a); break;
    default: break;
    }
}
