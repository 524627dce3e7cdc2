// The stage-3 boss and the pieces it puts into the corridor (kinds 73..77).
//
// The fight has two halves. While the view runs its laps the boss stays
// shielded at the left edge and dips in and out, sending a beam caster up
// each time it comes in. Once the view reaches the corridor's end the boss
// comes back from the right, drops its shield, grows to four times its size
// and cycles: a pause, a charge to the left edge that drops two splitters, a
// slower return that sends two beam casters out, a pause again. Hits on it
// shed blocks, and a destroyed block leaves a burst that lingers.
#include <math.h>

#include "common/game_state.h"
#include "shell/audio.h"
#include "stage/stage_rules.h"
#include "stage/kinds.h"
#include "stage/stage.h"

// The boss's phases. 2 and 5 wait in a conversation: the story script
// completes them for the characters who talk.
const int32_t BOSS3_ENTERING = 1;
const int32_t BOSS3_WAITING_TO_SHUTTLE = 2;
const int32_t BOSS3_SHUTTLING = 3;
const int32_t BOSS3_RETURNING = 4;
const int32_t BOSS3_WAITING_TO_GROW = 5;
const int32_t BOSS3_GROWING = 6;
const int32_t BOSS3_PAUSE_BEFORE_CHARGE = 7;
const int32_t BOSS3_CHARGING = 8;
const int32_t BOSS3_GOING_BACK = 10;
const int32_t BOSS3_PAUSE_AFTER_RETURN = 11;

// Its image columns: at the left edge, in the second half, mid-charge.
const int32_t BOSS3_FIRST_HALF_X = 312;
const int32_t BOSS3_SECOND_HALF_X = 352;
const int32_t BOSS3_CHARGE_X = 392;

const double BOSS3_IN_X = 16.0;           // the first entrance ends here
const double BOSS3_SHUTTLE_SPEED = 40.0;
const double BOSS3_SHUTTLE_OUT = -20.0;   // right edge beyond this: fully out
const double BOSS3_SHUTTLE_IN = 10.0;     // left edge beyond this: turns back out
const double BOSS3_RETURN_RIGHT = 460.0;  // its right edge once back from the right
const double BOSS3_HOME_X = 420.0;        // where every charge starts and ends
const double BOSS3_WIDTH = 40.0;
const double BOSS3_HITS_TO_BLOCK = 16.0;  // the hit countdown on losing the shield
const double BOSS3_GROWTH = 5.0;          // scale per second
const double BOSS3_FULL_SCALE = 4.0;
const double BOSS3_PAUSE = 1.5;
const double BOSS3_CHARGE_SPEED = 300.0;
const double BOSS3_CHARGE_DIVE = 100.0;   // vertical speed when the character is high or low
const double BOSS3_CHARGE_HIGH = 120.0;   // her centre line above this: dive up
const double BOSS3_CHARGE_LOW = 360.0;    // below this: dive down
const double BOSS3_RETURN_SHARE = 0.7;    // the return, mirrored, at this share of the charge
const double DEFEATED_FALL = 240.0;
// Past this lap the shuttle stops with the boss outside the field.
const int32_t LAST_SHUTTLE_PHASE = 7;

// The splitter weaves about its spawn line as it falls.
const double SPLITTER3_SWAY = 120.0;
const double SPLITTER3_GRAVITY = 0.0;
const int32_t SPLITTER3_X_FROM = 100;
const int32_t SPLITTER3_X_SPREAD = 400;
const int32_t SPLITTER3_Y_FROM = -64;
const int32_t SPLITTER3_Y_SPREAD = 250;

// The beam caster flies to its post, casts there, then leaves the field.
const int32_t CASTER3_FLYING = 5;
const int32_t CASTER3_CASTING = 2;
const int32_t CASTER3_LEAVING = 3;
const double CASTER3_FLIGHT_SPEED = 300.0;
const double CASTER3_POST_MARGIN = 8.0;   // the post's distance from the field edge
const double CASTER3_POST_OFFSET = 16.0;  // from the character's x, for the top post
const double CASTER3_HP_AT_POST = 2.5;    // shots reach it only once it casts
const double CASTER3_CAST_SECONDS = 3.0;
const double CASTER3_LEAVE_SPEED = 64.0;
const double CASTER3_GONE_LOW = -32.0;
const double CASTER3_GONE_HIGH = 480.0;

// Block rows by param; any other param comes in on the middle line.
const double BLOCK3_ROW_Y[] = {152.0, 296.0};
const int32_t BLOCK3_ROW_COUNT = 2;
const double BLOCK3_MIDDLE_Y = 224.0;
const double BLOCK3_ENTRY_X = 480.0;

// The burst grows, holds at full size, then fades, turning all along.
const int32_t BURST3_GROWING = 1;
const int32_t BURST3_HOLDING = 2;
const int32_t BURST3_FADING = 3;
const double BURST3_GROWTH = 12.0;
const double BURST3_FULL_SCALE = 4.0;
const double BURST3_HOLD_SECONDS = 10.0;
const double BURST3_FADE = 400.0;
const double BURST3_GONE_ALPHA = 20.0;
const double BURST3_TURN = 1.0;  // radians per second

// What each kind starts as; positions and motion follow in SetUpStage3Boss.
struct Stage3Look {
    int32_t kind;
    int32_t state;
    ActorLook look;
};

static const Stage3Look STAGE3_LOOKS[] = {
    // kind                   state            hp     damage srcX                srcY w     h     scale alpha  score
    {KIND_STAGE3_BOSS,        BOSS3_ENTERING, {100.0, 2.0,   BOSS3_FIRST_HALF_X, 200, 40.0, 56.0, 1.0,  255.0, 150000}},
    {KIND_STAGE3_SPLITTER,    1,              {8.0,   2.0,   176,                160, 32.0, 32.0, 2.0,  255.0, 0}},
    {KIND_STAGE3_BEAM_CASTER, CASTER3_FLYING, {0.0,   0.0,   176,                96,  32.0, 32.0, 1.0,  128.0, 0}},
    {KIND_STAGE3_BLOCK,       1,              {16.0,  0.0,   160,                392, 32.0, 32.0, 4.0,  255.0, 0}},
    {KIND_STAGE3_BURST,       BURST3_GROWING, {0.0,   2.0,   192,                392, 32.0, 32.0, 0.1,  255.0, 0}},
};

// The post a caster flies to, by the direction it was sent with: near the
// top edge above the character, or near the left edge level with her.
static void SetCasterPost(Actor* a) {
    if (a->dir == SCROLL_UP) {
        a->aux0 = g_player.x + CASTER3_POST_OFFSET;
        a->aux1 = CASTER3_POST_MARGIN;
    } else if (a->dir == SCROLL_LEFT) {
        a->aux0 = CASTER3_POST_MARGIN;
        a->aux1 = g_player.y;
    }
}

void SetUpStage3Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    for (const Stage3Look& row : STAGE3_LOOKS) {
        if (row.kind != a->kind) continue;
        a->state = row.state;
        ApplyLook(a, row.look);
    }

    switch (a->kind) {
    case KIND_STAGE3_BOSS:
        // The spawner registers it as the boss once this returns.
        a->x = -20.0;
        a->y = 216.0;
        a->vx = 60.0;
        a->shield = 1;
        a->spin = BOSS3_HITS_TO_BLOCK;
        break;
    case KIND_STAGE3_SPLITTER:
        // x takes the first random number, y the second.
        a->x = SPLITTER3_X_FROM + Random() % SPLITTER3_X_SPREAD;
        a->y = SPLITTER3_Y_FROM - Random() % SPLITTER3_Y_SPREAD;
        a->vx = 20.0;
        a->vy = 48.0;
        a->aux0 = SPLITTER3_SWAY;
        a->aux1 = SPLITTER3_GRAVITY;
        a->aux2 = a->x;
        break;
    case KIND_STAGE3_BEAM_CASTER: {
        // Out of the boss, whatever its size: from its unscaled corner.
        const Actor* boss = BossRecord();
        a->x = boss->x;
        a->y = boss->y;
        SetCasterPost(a);
        double dx = a->aux0 - a->x;
        double dy = a->aux1 - a->y;
        double d = sqrt(dx * dx + dy * dy);
        if (d != 0.0) {
            a->vx = CASTER3_FLIGHT_SPEED * dx / d;
            a->vy = CASTER3_FLIGHT_SPEED * dy / d;
        }
        break;
    }
    case KIND_STAGE3_BLOCK:
        a->x = BLOCK3_ENTRY_X;
        a->y = (param >= 0 && param < BLOCK3_ROW_COUNT) ? BLOCK3_ROW_Y[param] : BLOCK3_MIDDLE_Y;
        a->vx = -32.0;
        break;
    case KIND_STAGE3_BURST:
        // Where the block stood; the block's record is often this very one.
        a->x = parentBefore->x;
        a->y = parentBefore->y;
        break;
    default:
        break;
    }
}

// Moving left it turns back in once fully outside, unless the laps are
// nearly over, when it stays parked out there; moving right it turns back
// out just inside the edge and sends a caster up.
static void Shuttle(Actor* a) {
    a->x += a->vx * g_dt;
    if (a->vx <= 0.0 && a->x + a->w < BOSS3_SHUTTLE_OUT) {
        a->vx = g_stagePhase <= LAST_SHUTTLE_PHASE ? -a->vx : 0.0;
    } else if (a->vx >= 0.0 && a->x > BOSS3_SHUTTLE_IN) {
        a->vx = -a->vx;
        SpawnObject(KIND_STAGE3_BEAM_CASTER, 0, SCROLL_UP);
    }
}

// The charge dives toward the character when she keeps high or low.
static void StartCharge(Actor* a) {
    a->state = BOSS3_CHARGING;
    a->srcX = BOSS3_CHARGE_X;
    a->vx = -BOSS3_CHARGE_SPEED;
    double cy = g_player.y + g_player.h / 2;
    if (cy < BOSS3_CHARGE_HIGH) {
        a->vy = -BOSS3_CHARGE_DIVE;
    } else if (cy > BOSS3_CHARGE_LOW) {
        a->vy = BOSS3_CHARGE_DIVE;
    } else {
        a->vy = 0.0;
    }
}

static void UpdateBoss(Actor* a) {
    switch (a->state) {
    case BOSS3_ENTERING:
        // Only the character who does not talk sees this walk through here;
        // for the others it runs during the conversation.
        a->x += a->vx * g_dt;
        if (a->x >= BOSS3_IN_X) {
            a->state = BOSS3_SHUTTLING;
            a->vx = -BOSS3_SHUTTLE_SPEED;
            PlayMusic(MUSIC_STAGE3_BOSS);
        }
        break;
    case BOSS3_SHUTTLING:
        Shuttle(a);
        break;
    case BOSS3_RETURNING:
        // In the frame that opens the conversation of its return it only
        // moves: the conversation's entrance step brings it to its place.
        a->x += a->vx * g_dt;
        if (a->x + BOSS3_WIDTH < BOSS3_RETURN_RIGHT && g_talkActive == 0) {
            a->state = BOSS3_GROWING;
            a->shield = 0;
            a->spin = BOSS3_HITS_TO_BLOCK;
            a->x = BOSS3_HOME_X;
        }
        break;
    case BOSS3_GROWING:
        a->scale += BOSS3_GROWTH * g_dt;
        if (a->scale >= BOSS3_FULL_SCALE) {
            a->scale = BOSS3_FULL_SCALE;
            a->state = BOSS3_PAUSE_BEFORE_CHARGE;
            a->aux3 = 0.0;
        }
        break;
    case BOSS3_PAUSE_BEFORE_CHARGE:
        a->aux3 += g_dt;
        if (a->aux3 > BOSS3_PAUSE) StartCharge(a);
        break;
    case BOSS3_CHARGING:
        MoveByVelocity(a);
        if (a->x < 0.0) {
            a->state = BOSS3_GOING_BACK;
            a->vx = -BOSS3_RETURN_SHARE * a->vx;
            a->vy = -BOSS3_RETURN_SHARE * a->vy;
            SpawnObject(KIND_STAGE3_SPLITTER, 0, SCROLL_UP);
            SpawnObject(KIND_STAGE3_SPLITTER, 0, SCROLL_UP);
        }
        break;
    case BOSS3_GOING_BACK:
        MoveByVelocity(a);
        if (a->x > BOSS3_HOME_X) {
            a->x = BOSS3_HOME_X;
            a->srcX = BOSS3_SECOND_HALF_X;
            a->state = BOSS3_PAUSE_AFTER_RETURN;
            a->aux3 = 0.0;
            SpawnObject(KIND_STAGE3_BEAM_CASTER, 0, SCROLL_UP);
            SpawnObject(KIND_STAGE3_BEAM_CASTER, 0, SCROLL_LEFT);
        }
        break;
    case BOSS3_PAUSE_AFTER_RETURN:
        a->aux3 += g_dt;
        if (a->aux3 > BOSS3_PAUSE) {
            a->state = BOSS3_PAUSE_BEFORE_CHARGE;
            a->aux3 = 0.0;
        }
        break;
    case STATE_DEFEATED:
        // Together with the fall the object loop gives every beaten record
        // of this stage, it drops at twice that speed until culled.
        a->y += DEFEATED_FALL * g_dt;
        break;
    default:
        // 2 and 5 wait for the story script.
        break;
    }
}

static void UpdateSplitter(Actor* a) {
    SwayAndFall(a);
    if (g_bossIndex != BOSS_NONE && BossRecord()->state == STATE_DEFEATED) {
        a->y += DEFEATED_FALL * g_dt;
    }
}

static bool CasterReachedPost(const Actor* a) {
    if (a->dir == SCROLL_UP) return a->y < a->aux1;
    if (a->dir == SCROLL_LEFT) return a->x < a->aux0;
    return false;
}

static void UpdateCaster(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->state) {
    case CASTER3_FLYING:
        MoveByVelocity(a);
        if (CasterReachedPost(a)) {
            a->state = CASTER3_CASTING;
            a->aux2 = 0.0;
            a->alpha = 255.0;
            a->hp = CASTER3_HP_AT_POST;
            SpawnObject(KIND_BEAM, index, a->dir);
        }
        break;
    case CASTER3_CASTING:
        a->aux2 += g_dt;
        if (a->aux2 >= CASTER3_CAST_SECONDS) {
            a->state = CASTER3_LEAVING;
            // Back out over the edge it cast from.
            if (a->dir == SCROLL_UP) {
                a->vx = 0.0;
                a->vy = -CASTER3_LEAVE_SPEED;
            } else if (a->dir == SCROLL_LEFT) {
                a->vx = -CASTER3_LEAVE_SPEED;
                a->vy = 0.0;
            }
        }
        break;
    case CASTER3_LEAVING:
        MoveByVelocity(a);
        if (a->x <= CASTER3_GONE_LOW || a->x >= CASTER3_GONE_HIGH || a->y <= CASTER3_GONE_LOW ||
            a->y >= CASTER3_GONE_HIGH) {
            a->state = STATE_FREE;
        }
        break;
    default:
        break;
    }
}

static void UpdateBurst(Actor* a) {
    switch (a->state) {
    case BURST3_GROWING:
        a->scale += BURST3_GROWTH * g_dt;
        if (a->scale >= BURST3_FULL_SCALE) {
            a->scale = BURST3_FULL_SCALE;
            a->state = BURST3_HOLDING;
            a->aux3 = 0.0;
        }
        break;
    case BURST3_HOLDING:
        a->aux3 += g_dt;
        if (a->aux3 >= BURST3_HOLD_SECONDS) a->state = BURST3_FADING;
        break;
    case BURST3_FADING:
        a->alpha -= BURST3_FADE * g_dt;
        if (a->alpha <= BURST3_GONE_ALPHA) {
            a->state = STATE_FREE;
            return;
        }
        break;
    default:
        break;
    }
    // It keeps turning in every state, also while it falls after the fight.
    a->angle += BURST3_TURN * g_dt;
    WrapTurn(&a->angle);
}

void UpdateStage3Boss(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->kind) {
    case KIND_STAGE3_BOSS: UpdateBoss(a); break;
    case KIND_STAGE3_SPLITTER: UpdateSplitter(a); break;
    case KIND_STAGE3_BEAM_CASTER: UpdateCaster(index); break;
    case KIND_STAGE3_BLOCK: MoveByVelocity(a); break;
    case KIND_STAGE3_BURST: UpdateBurst(a); break;
    default: break;
    }
}
