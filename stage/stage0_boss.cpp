// The stage-0 boss fight: the boss that rises out of a line near the top, the
// overlay that slides down over the top of the field and brings the rest,
// the satellites (which later bosses place at points of their own), the two
// armour pieces and the boss's slow shot that stays on the field.
#include <math.h>

#include "common/game_state.h"
#include "shell/audio.h"
#include "stage/bosses.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "stage/stage_rules.h"

namespace {

const double PIECE_DAMAGE = 2.0;  // every kind of this fight hurts by contact

// The boss.
const double BOSS_HP = 48.0;
const int32_t BOSS_SCORE = 50000;
const double BOSS_X = 220.0;
const double BOSS_Y = 120.0;
const double BOSS_W = 40.0;
const double BOSS_START_H = 1.0;
const double BOSS_FULL_H = 48.0;
const double BOSS_GROW_SPEED = 80.0;  // also the speed it sinks back at
const int32_t BOSS_SRC_X = 144;
const int32_t BOSS_FIRING_SRC_X = 184;
const int32_t BOSS_SRC_Y = 200;
const int32_t BOSS_GROWING = 1;
const int32_t BOSS_WAITING = 2;
const int32_t BOSS_FIGHTING = 3;
const double BOSS_FIGHT_TIMER_START = 2.0;  // the first shot comes 3 s in
const double BOSS_SHOT_PERIOD = 5.0;
// The firing image shows from a quarter second before each shot to one
// second after it.
const double BOSS_FIRING_AFTER = 1.0;
const double BOSS_FIRING_BEFORE = 4.75;
// The defeat conversation of characters 0, 1 and 2.
const int32_t DEFEAT_TALK[3] = {13, 105, 206};

// The overlay.
const double OVERLAY_START_Y = -224.0;
const double OVERLAY_W = 480.0;
const double OVERLAY_H = 224.0;
const int32_t OVERLAY_SRC_X = 408;
const int32_t OVERLAY_SRC_Y = 864;
const double OVERLAY_SPEED = 128.0;      // down on arrival, up on leaving
const double OVERLAY_FADE_IN = 128.0;    // alpha a second
const double OVERLAY_MAX_ALPHA = 250.0;
const double OVERLAY_GONE_MARGIN = 64.0;  // the stage ends once it is this far above
const int32_t OVERLAY_DESCENDING = 1;
const int32_t OVERLAY_IN_PLACE = 2;
const int32_t STAGE0_SATELLITE_COUNT = 6;
const int32_t ARMOUR_PIECE_COUNT = 2;
// The closing conversation of characters 0, 1 and 2, whose end clears the stage.
const int32_t CLOSING_TALK[3] = {14, 106, 207};

// The satellites.
const double SATELLITE_SIZE = 32.0;
const int32_t SATELLITE_SRC_X = 432;
const int32_t SATELLITE_SRC_Y = 96;
const double SATELLITE_SPIN = 8.0;
const double SATELLITE_FIRE_RATE = 0.7;
const double SATELLITE_FIRE_STEP = 3.0;  // one large aimed bullet every 3 / 0.7 s
const double SATELLITE_FADE = 255.0;
const double SATELLITE_GONE_ALPHA = 5.0;
const int32_t SATELLITE_FIRING = 1;
const int32_t SATELLITE_SILENT = 2;

// Each stage's satellite points by param: x, y, the fire timer's start and
// the first angle.
struct SatellitePlace {
    int32_t stage;
    int32_t param;
    double x, y, fireTimer, angle;
};

const SatellitePlace SATELLITE_PLACES[] = {
    // stage param    x    y   timer  angle
    {0, 0,  28,  36, 2.00, 1.05},
    {0, 1,   4, 116, 2.25, 2.10},
    {0, 2,  56, 180, 2.50, 3.14},
    {0, 3, 420,  36, 0.50, 4.20},
    {0, 4, 444, 116, 0.75, 5.25},
    {0, 5, 392, 180, 1.00, 6.28},
    {1, 0, 432,  16, 0.00, 1.05},
    {1, 1, 432, 432, 1.50, 2.10},
    {2, 0,  16,  16, 0.00, 0.00},
    {2, 1,  16, 432, 0.75, 0.70},
    {2, 2, 432,  16, 1.50, 1.40},
    {2, 3, 432, 432, 2.25, 2.10},
    {4, 0,  16,  16, 0.00, 0.00},
    {4, 1, 432,  16, 1.50, 0.70},
};

// The armour pieces: they flank a gap below the boss.
const double ARMOUR_HP = 32.0;
const double ARMOUR_X[ARMOUR_PIECE_COUNT] = {112.0, 256.0};
const double ARMOUR_Y = 160.0;
const double ARMOUR_W = 112.0;
const double ARMOUR_H = 56.0;
const int32_t ARMOUR_SRC_X = 408;
const int32_t ARMOUR_BROKEN_SRC_X = 520;
const int32_t ARMOUR_SRC_Y = 1088;
const double ARMOUR_LEAVE_SPEED = 128.0;

// The boss shot.
const double BOSS_SHOT_OFFSET_X = -12.0;
const double BOSS_SHOT_OFFSET_Y = -4.0;
const double BOSS_SHOT_SPEED = 300.0;
const double BOSS_SHOT_SIZE = 64.0;
const int32_t BOSS_SHOT_SRC_X = 216;
const int32_t BOSS_SHOT_SRC_Y = 296;
const double BOSS_SHOT_SPIN = 2.0;
const double BOSS_SHOT_REST = 20.0;
const double BOSS_SHOT_FADE = 255.0;
const double BOSS_SHOT_GONE_ALPHA = 5.0;
const int32_t BOSS_SHOT_FLYING = 1;
const int32_t BOSS_SHOT_RESTING = 2;
const int32_t BOSS_SHOT_FADING = 3;

void Spin(Actor* a, double rate) {
    a->angle += rate * g_dt;
    if (a->angle > FULL_TURN) a->angle -= FULL_TURN;
}

// The fight begins: the boss opens up and the overlay comes down. The story
// script does the same when the arrival conversation of characters 0 to 2
// ends.
void StartFight(Actor* boss) {
    boss->state = BOSS_FIGHTING;
    boss->shield = 0;
    boss->aux3 = BOSS_FIGHT_TIMER_START;
    SpawnObject(KIND_STAGE0_OVERLAY, 0, g_scrollDir);
}

void UpdateBoss(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->state) {
        case BOSS_GROWING:
            // Out of its bottom edge, which stays put.
            a->y -= a->vy * g_dt;
            a->h += a->vy * g_dt;
            if (a->h >= BOSS_FULL_H) {
                a->h = BOSS_FULL_H;
                a->state = BOSS_WAITING;
                g_bossPhase = BOSS_PHASE_ARRIVED;
                if (!HasConversations()) StartFight(a);
            }
            break;
        case BOSS_WAITING: break;
        case BOSS_FIGHTING:
            a->aux3 += g_dt;
            if (a->aux3 >= BOSS_SHOT_PERIOD) {
                a->aux3 = 0.0;
                SpawnObject(KIND_STAGE0_BOSS_SHOT, index, g_scrollDir);
            }
            a->srcX = (a->aux3 <= BOSS_FIRING_AFTER || a->aux3 >= BOSS_FIRING_BEFORE)
                          ? BOSS_FIRING_SRC_X
                          : BOSS_SRC_X;
            break;
        case STATE_DEFEATED:
            // Back into its bottom edge.
            a->y += a->vy * g_dt;
            a->h -= a->vy * g_dt;
            if (a->h <= 1.0) {
                a->state = STATE_FREE;
                if (g_bossIndex == index) g_bossIndex = BOSS_NONE;
            }
            break;
        default: break;
    }
}

// The stage ends when the overlay has risen off the field after the boss.
void EndStage() {
    EndStageWithTalk(CLOSING_TALK);
}

void UpdateOverlay(int32_t index) {
    Actor* a = &g_objects[index];
    if (a->state == OVERLAY_DESCENDING) {
        a->alpha += OVERLAY_FADE_IN * g_dt;
        if (a->alpha > OVERLAY_MAX_ALPHA) a->alpha = OVERLAY_MAX_ALPHA;
        a->y += OVERLAY_SPEED * g_dt;
        if (a->y >= 0.0) {
            a->y = 0.0;
            a->state = OVERLAY_IN_PLACE;
            for (int32_t p = 0; p < STAGE0_SATELLITE_COUNT; ++p) {
                SpawnObject(KIND_SATELLITE, p, g_scrollDir);
            }
            for (int32_t p = 0; p < ARMOUR_PIECE_COUNT; ++p) {
                SpawnObject(KIND_STAGE0_BOSS_PART, p, g_scrollDir);
            }
            PlayMusic(MUSIC_STAGE0_BOSS);
        }
    }
    if (BossIsGone()) a->state = STATE_DEFEATED;
    if (a->state == STATE_DEFEATED) {
        a->y -= OVERLAY_SPEED * g_dt;
        if (a->y + a->h < -OVERLAY_GONE_MARGIN) {
            a->state = STATE_FREE;
            EndStage();
        }
    }
}

void UpdateSatellite(int32_t index) {
    Actor* a = &g_objects[index];
    Spin(a, SATELLITE_SPIN);
    if (a->state == SATELLITE_FIRING) {
        a->aux2 += SATELLITE_FIRE_RATE * g_dt;
        if (a->aux2 >= SATELLITE_FIRE_STEP) {
            a->aux2 -= SATELLITE_FIRE_STEP;
            SpawnObject(KIND_BULLET_AIMED_LARGE, index, g_scrollDir);
        }
        // A conversation opened earlier in this frame silences it for good.
        if (g_talkActive == 1) a->state = SATELLITE_SILENT;
    }
    if (BossIsGone() || BossRecord()->state == STATE_DYING) {
        a->state = STATE_DEFEATED;
        a->damage = 0.0;
    }
    if (a->state == STATE_DEFEATED) {
        a->alpha -= SATELLITE_FADE * g_dt;
        if (a->alpha <= SATELLITE_GONE_ALPHA) a->state = STATE_FREE;
    }
}

void UpdateArmourPiece(int32_t index) {
    Actor* a = &g_objects[index];
    if (!BossIsGone()) return;
    a->y -= ARMOUR_LEAVE_SPEED * g_dt;
    if (a->y + a->h < 0.0) a->state = STATE_FREE;
}

void UpdateBossShot(int32_t index) {
    Actor* a = &g_objects[index];
    Spin(a, BOSS_SHOT_SPIN);
    switch (a->state) {
        case BOSS_SHOT_FLYING:
            MoveByVelocity(a);
            a->aux2 -= BOSS_SHOT_SPEED * g_dt;
            if (a->aux2 <= 0.0) {
                a->aux3 = 0.0;
                a->state = BOSS_SHOT_RESTING;
            }
            break;
        case BOSS_SHOT_RESTING:
            a->aux3 += g_dt;
            if (a->aux3 >= BOSS_SHOT_REST) {
                a->alpha = 255.0;
                a->state = BOSS_SHOT_FADING;
            }
            break;
        case BOSS_SHOT_FADING:
            a->alpha -= BOSS_SHOT_FADE * g_dt;
            if (a->alpha <= BOSS_SHOT_GONE_ALPHA) a->state = STATE_FREE;
            break;
        default: break;
    }
}

void SetUpBoss(Actor* a) {
    a->hp = BOSS_HP;
    a->shield = 1;
    a->scoreValue = BOSS_SCORE;
    a->x = BOSS_X;
    a->y = BOSS_Y;
    a->vy = BOSS_GROW_SPEED;
    a->w = BOSS_W;
    a->h = BOSS_START_H;
    a->srcX = BOSS_SRC_X;
    a->srcY = BOSS_SRC_Y;
    // The spawner registers it as the boss and marks the phase as spawned.
}

void SetUpOverlay(Actor* a) {
    a->y = OVERLAY_START_Y;
    a->w = OVERLAY_W;
    a->h = OVERLAY_H;
    a->srcX = OVERLAY_SRC_X;
    a->srcY = OVERLAY_SRC_Y;
    a->alpha = 0.0;
}

void SetUpSatellite(Actor* a, int32_t param) {
    a->srcX = SATELLITE_SRC_X;
    a->srcY = SATELLITE_SRC_Y;
    // A stage or param with no point leaves it at the corner without a size.
    for (const SatellitePlace& place : SATELLITE_PLACES) {
        if (place.stage != g_stage || place.param != param) continue;
        a->x = place.x;
        a->y = place.y;
        a->aux2 = place.fireTimer;
        a->angle = place.angle;
        a->w = SATELLITE_SIZE;
        a->h = SATELLITE_SIZE;
    }
}

void SetUpArmourPiece(Actor* a, int32_t param) {
    a->hp = ARMOUR_HP;
    if (param >= 0 && param < ARMOUR_PIECE_COUNT) a->x = ARMOUR_X[param];
    a->y = ARMOUR_Y;
    a->w = ARMOUR_W;
    a->h = ARMOUR_H;
    a->srcX = ARMOUR_SRC_X;
    a->srcY = ARMOUR_SRC_Y;
}

// Off its parent's corner toward where the character's corner is now; it
// flies just that far.
void SetUpBossShot(Actor* a, const Actor* parent) {
    a->x = parent->x + BOSS_SHOT_OFFSET_X;
    a->y = parent->y + BOSS_SHOT_OFFSET_Y;
    a->w = BOSS_SHOT_SIZE;
    a->h = BOSS_SHOT_SIZE;
    a->srcX = BOSS_SHOT_SRC_X;
    a->srcY = BOSS_SHOT_SRC_Y;
    a->aux2 = AimAtPlayer(a, BOSS_SHOT_SPEED);
}

}  // namespace

bool BossIsGone() {
    if (g_bossIndex == BOSS_NONE) return true;
    int32_t state = BossRecord()->state;
    return state == STATE_DEFEATED || state == STATE_FREE;
}

void SetUpStage0Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    (void)dir;
    a->damage = PIECE_DAMAGE;
    switch (a->kind) {
        case KIND_STAGE0_BOSS: SetUpBoss(a); break;
        case KIND_STAGE0_OVERLAY: SetUpOverlay(a); break;
        case KIND_SATELLITE: SetUpSatellite(a, param); break;
        case KIND_STAGE0_BOSS_PART: SetUpArmourPiece(a, param); break;
        case KIND_STAGE0_BOSS_SHOT: SetUpBossShot(a, parentBefore); break;
        default: break;
    }
}

void UpdateStage0Boss(int32_t index) {
    if (index < 0 || index >= OBJECT_POOL_SIZE) return;
    switch (g_objects[index].kind) {
        case KIND_STAGE0_BOSS: UpdateBoss(index); break;
        case KIND_STAGE0_OVERLAY: UpdateOverlay(index); break;
        case KIND_SATELLITE: UpdateSatellite(index); break;
        case KIND_STAGE0_BOSS_PART: UpdateArmourPiece(index); break;
        case KIND_STAGE0_BOSS_SHOT: UpdateBossShot(index); break;
        default: break;
    }
}
