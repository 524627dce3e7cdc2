// The mid-bosses of the first three stages: the diving one of stage 0 and the
// one that crosses the field firing rings in stages 1 and 2. Both hold the
// view back while they live, so the stage cannot scroll past them.
#include "common/game_state.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "stage/stage_rules.h"

namespace {

// Where each mid-boss enters, by the course direction at its spawn.
struct MidBossPlacement {
    int32_t kind;
    int32_t scrollDir;
    double x, y, vx, vy, w, h;
    int32_t srcX, srcY;
};

const MidBossPlacement PLACEMENTS[] = {
    // kind               scrollDir      x     y    vx   vy   w   h   sprite
    {KIND_STAGE0_MIDBOSS, SCROLL_UP,    220,  -40,   0,  64, 40, 40, 280, 160},
    {KIND_MIDBOSS,        SCROLL_UP,    224,  -48,   0,  60, 32, 40, 320, 160},
    {KIND_MIDBOSS,        SCROLL_RIGHT, 480,  224, -80,   0, 56, 40, 352, 160},
};

struct MidBossStats {
    int32_t kind;
    double hp;
    double damage;
    int32_t scoreValue;
};

const MidBossStats STATS[] = {
    {KIND_STAGE0_MIDBOSS, 16, 4, 20000},
    {KIND_MIDBOSS,        24, 2, 30000},
};

// The view is held within 16 background pixels of a line: a step per frame,
// not per second, so it outruns the 20-a-second scroll whatever the frame
// rate.
const double VIEW_HOLD_STEP = 16.0;
const double STAGE0_HOLD_Y = 1140.0;
const double STAGE2_HOLD_Y = 700.0;
const double STAGE1_HOLD_X = 760.0;

// Kind 50's three images; switching between the narrow and a wide one moves
// x by half the difference, so the figure stays where it was.
const int32_t SPRITE_ROW_Y = 160;
const int32_t SPRITE_FACING_X = 320;
const int32_t SPRITE_MOVING_LEFT_X = 352;
const int32_t SPRITE_MOVING_RIGHT_X = 408;
const double NARROW_W = 32.0;
const double WIDE_W = 56.0;
const double WIDTH_SHIFT = 16.0;

// Kind 51.
const double DIVER_REST_Y = 64.0;
const double DIVER_WAIT = 2.0;
const double DIVER_DIVE_SPEED = 240.0;
const double DIVER_BOUNCE_Y = 440.0;
const double DIVER_RELEASE_Y = 32.0;  // climbing out above this, it is no longer the boss

// Kind 50 in stage 1.
const double CROSSER_STOP_X = 414.0;
const double CROSSER_PAUSE = 1.0;
const double CROSSER_LEG_VX = -60.0;
const double CROSSER_LEG_VY = 120.0;
const double CROSSER_TOP_Y = 16.0;
const double CROSSER_BOTTOM = 464.0;
const double CROSSER_GONE_MARGIN = 32.0;  // freed this far past the left edge

// Kind 50 in stage 2.
const double SWEEPER_REST_Y = 64.0;
const double SWEEPER_FIRST_PAUSE = 1.0;
const double SWEEPER_PAUSE = 0.5;
const double SWEEPER_LEFT_VX = -96.0;
const double SWEEPER_RIGHT_VX = 114.0;
const double SWEEPER_LEFT_END = 32.0;
const double SWEEPER_RIGHT_END = 448.0;
const double SWEEPER_CENTRE = 240.0;
// It leaves upward from one pixel above its resting line, so the arrival
// test of state 1 cannot pass again and the conversation is never repeated.
const double SWEEPER_LEAVE_Y = 63.0;
const double SWEEPER_LEAVE_VY = -256.0;
const double AIMED_FIRE_RATE = 1.8;
const double AIMED_FIRE_STEP = 0.6;
const int32_t STAGE2_TALK_CHARACTER = 1;
const int32_t STAGE2_TALK_ENTRY = 115;

// A ring: eight bullets 45 degrees apart, starting straight up.
const int32_t RING_KINDS[8] = {100, 102, 104, 106, 108, 110, 112, 114};

void FireRing(int32_t index) {
    for (int32_t kind : RING_KINDS) SpawnObject(kind, index, g_scrollDir);
}

void ShowFacing(Actor* a) {
    if (a->w != NARROW_W) a->x += WIDTH_SHIFT;
    a->srcX = SPRITE_FACING_X;
    a->srcY = SPRITE_ROW_Y;
    a->w = NARROW_W;
}

void ShowMoving(Actor* a, int32_t srcX) {
    if (a->w != WIDE_W) a->x -= WIDTH_SHIFT;
    a->srcX = srcX;
    a->srcY = SPRITE_ROW_Y;
    a->w = WIDE_W;
}

// Gives up the boss registration, if it is still this record's.
void ReleaseBoss(int32_t index) {
    if (g_bossIndex == index) g_bossIndex = BOSS_NONE;
}

void HoldView(const Actor* a) {
    if (a->kind == KIND_STAGE0_MIDBOSS) {
        if (g_scrollY < STAGE0_HOLD_Y) g_scrollY += VIEW_HOLD_STEP;
    } else if (g_stage == 2) {
        if (g_scrollY < STAGE2_HOLD_Y) g_scrollY += VIEW_HOLD_STEP;
    } else if (g_stage == 1) {
        if (g_scrollX > STAGE1_HOLD_X) g_scrollX -= VIEW_HOLD_STEP;
    }
}

// Kind 51: down to its line, a shielded wait, an open dive to the bottom and
// back up, worth half once it has bounced.
void UpdateDiver(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->state) {
        case 1:
            a->y += a->vy * g_dt;
            if (a->y >= DIVER_REST_Y) {
                a->y = DIVER_REST_Y;
                a->aux3 = 0.0;
                a->state = 2;
            }
            break;
        case 2:
            a->aux3 += g_dt;
            if (a->aux3 >= DIVER_WAIT) {
                a->shield = 0;
                a->vy = DIVER_DIVE_SPEED;
                a->state = 3;
            }
            break;
        case 3:
            a->y += a->vy * g_dt;
            if (a->y >= DIVER_BOUNCE_Y) {
                a->vy = -a->vy;
                a->scoreValue = (int32_t)(a->scoreValue * 0.5);
                a->state = 4;
            }
            break;
        case 4:
            a->y += a->vy * g_dt;
            if (a->y < DIVER_RELEASE_Y) ReleaseBoss(index);
            break;
        default: break;
    }
}

// A stop of one second with the shield up, then the next leg with a ring.
void EndStopAndStartLeg(Actor* a, int32_t index, double vy, int32_t nextState) {
    a->aux3 += g_dt;
    if (a->aux3 >= CROSSER_PAUSE) {
        a->aux3 = 0.0;
        a->shield = 0;
        a->vx = CROSSER_LEG_VX;
        a->vy = vy;
        FireRing(index);
        a->state = nextState;
    }
}

// Kind 50 in stage 1: in from the right, then three diagonal legs between
// the top and bottom margins, and out across the left edge.
void UpdateCrosser(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->state) {
        case 1:
            a->x += a->vx * g_dt;
            if (a->x <= CROSSER_STOP_X) {
                a->x = CROSSER_STOP_X;
                a->state = 2;
            }
            break;
        case 2:
            a->aux3 = 0.0;
            a->state = 3;
            break;
        case 3: EndStopAndStartLeg(a, index, -CROSSER_LEG_VY, 4); break;
        case 4:
            MoveByVelocity(a);
            if (a->y < CROSSER_TOP_Y) {
                a->y = CROSSER_TOP_Y;
                a->shield = 1;
                a->state = 5;
            }
            break;
        case 5: EndStopAndStartLeg(a, index, CROSSER_LEG_VY, 6); break;
        case 6:
            MoveByVelocity(a);
            if (a->y + a->h > CROSSER_BOTTOM) {
                a->y = CROSSER_BOTTOM - a->h;
                a->shield = 1;
                a->state = 7;
            }
            break;
        case 7: EndStopAndStartLeg(a, index, -CROSSER_LEG_VY, 8); break;
        case 8:
            MoveByVelocity(a);
            if (a->x + a->w < 0.0) ReleaseBoss(index);
            if (a->x + a->w < -CROSSER_GONE_MARGIN) a->state = STATE_FREE;
            break;
        default: break;
    }
}

// Kind 50 in stage 2: down to its line (character 1 talks to it there), then
// sweeps left, right and back to the centre with rings and aimed bullets,
// and up and away.
void UpdateSweeper(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->state) {
        case 1:
            a->y += a->vy * g_dt;
            if (a->y >= SWEEPER_REST_Y) {
                if (g_charId == STAGE2_TALK_CHARACTER) OpenConversation(STAGE2_TALK_ENTRY);
                a->y = SWEEPER_REST_Y;
                a->state = 2;
            }
            break;
        case 2:
            a->aux3 = 0.0;
            a->state = 3;
            break;
        case 3:
            a->aux3 += g_dt;
            if (a->aux3 >= SWEEPER_FIRST_PAUSE) {
                a->shield = 0;
                a->vx = SWEEPER_LEFT_VX;
                ShowMoving(a, SPRITE_MOVING_LEFT_X);
                FireRing(index);
                a->state = 4;
            }
            break;
        case 4:
            a->x += a->vx * g_dt;
            if (a->x < SWEEPER_LEFT_END) {
                ShowFacing(a);
                a->aux3 = 0.0;
                a->state = 5;
            }
            break;
        case 5:
            a->aux3 += g_dt;
            if (a->aux3 >= SWEEPER_PAUSE) {
                a->vx = SWEEPER_RIGHT_VX;
                ShowMoving(a, SPRITE_MOVING_RIGHT_X);
                FireRing(index);
                a->state = 6;
            }
            break;
        case 6:
            a->x += a->vx * g_dt;
            if (a->x + a->w > SWEEPER_RIGHT_END) {
                ShowFacing(a);
                a->aux3 = 0.0;
                a->state = 7;
            }
            break;
        case 7:
            a->aux3 += g_dt;
            if (a->aux3 >= SWEEPER_PAUSE) {
                a->vx = SWEEPER_LEFT_VX;
                ShowMoving(a, SPRITE_MOVING_LEFT_X);
                FireRing(index);
                a->state = 8;
            }
            break;
        case 8:
            a->x += a->vx * g_dt;
            if (a->x + a->w / 2 < SWEEPER_CENTRE) {
                ShowFacing(a);
                a->aux3 = 0.0;
                a->state = 9;
            }
            break;
        case 9:
            a->aux3 += g_dt;
            if (a->aux3 >= SWEEPER_PAUSE) {
                a->y = SWEEPER_LEAVE_Y;
                a->vy = SWEEPER_LEAVE_VY;
                a->state = 1;
            }
            break;
        default: break;
    }

    // Aimed fire while sweeping; the timer carries over between sweeps.
    if (a->state == 4 || a->state == 6 || a->state == 8) {
        a->aux2 += AIMED_FIRE_RATE * g_dt;
        if (a->aux2 > AIMED_FIRE_STEP) {
            a->aux2 -= AIMED_FIRE_STEP;
            SpawnObject(KIND_BULLET_AIMED, index, g_scrollDir);
        }
    }
}

}  // namespace

void SetUpMidBoss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    (void)param;
    (void)dir;
    (void)parentBefore;
    for (const MidBossStats& stats : STATS) {
        if (stats.kind != a->kind) continue;
        a->hp = stats.hp;
        a->damage = stats.damage;
        a->scoreValue = stats.scoreValue;
    }
    a->shield = 1;
    // The placement follows the course, not the spawn's direction; a course
    // it is never met on leaves it at the corner, still and without a size.
    for (const MidBossPlacement& p : PLACEMENTS) {
        if (p.kind != a->kind || p.scrollDir != g_scrollDir) continue;
        a->x = p.x;
        a->y = p.y;
        a->vx = p.vx;
        a->vy = p.vy;
        a->w = p.w;
        a->h = p.h;
        a->srcX = p.srcX;
        a->srcY = p.srcY;
    }
    // The registration as the current boss is the spawner's.
}

void UpdateMidBoss(int32_t index) {
    if (index < 0 || index >= OBJECT_POOL_SIZE) return;
    Actor* a = &g_objects[index];
    HoldView(a);
    if (a->kind == KIND_STAGE0_MIDBOSS) {
        UpdateDiver(index);
    } else if (g_stage == 1) {
        UpdateCrosser(index);
    } else if (g_stage == 2) {
        UpdateSweeper(index);
    }
}
