// The stage-1 boss (kind 65) fights with a ball (66). Shielded at the middle
// of the field it fires aimed bullets while the ball grows in front of it;
// the grown ball is launched to bounce along the bottom edge, drifting left,
// and the boss stays open until the ball has drifted past a line near the
// left edge. The weaker the boss, the bigger the ball; below 40 hit points
// the boss also moves to a margin while it is open, and a shootable double
// (67) of it takes the other margin. The orb can hold the ball still, which
// keeps the boss open for as long as the player likes.
#include "common/game_state.h"
#include "shell/audio.h"
#include "stage/dialogue.h"
#include "stage/stage_rules.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "stage/stage1_boss.h"

// Sheet cells. The boss shows its closed figure while shielded, the open one
// otherwise; the double always shows the open one.
const int32_t BOSS_OPEN_SRC_X = 224;
const int32_t BOSS_SHIELDED_SRC_X = 264;
const int32_t BOSS_SRC_Y = 200;

struct Stage1SetUpRow {
    int32_t kind;
    int32_t shield;
    ActorLook look;
};

static const Stage1SetUpRow SET_UP_ROWS[] = {
    // kind              shield  hp    damage srcX             srcY        w     h     scale alpha  score
    {KIND_STAGE1_BOSS,   1,     {80.0, 2.0,   BOSS_OPEN_SRC_X, BOSS_SRC_Y, 40.0, 48.0, 1.0,  255.0, 80000}},
    {KIND_STAGE1_BALL,   0,     {0.0,  3.0,   280,             296,        64.0, 64.0, 0.1,  128.0, 0}},
    {KIND_STAGE1_DOUBLE, 0,     {7.0,  2.0,   BOSS_OPEN_SRC_X, BOSS_SRC_Y, 40.0, 48.0, 1.0,  255.0, 0}},
};

// Where the boss rises from, and how fast it rises and later sinks.
const double BOSS_START_X = 400.0;
const double BOSS_START_Y = 480.0;
const double BOSS_RISE_SPEED = 100.0;
// The ball appears in front of the boss: this far left of and above its corner.
const double BALL_OFFSET_X = -12.0;
const double BALL_OFFSET_Y = -8.0;
const double BALL_VX = -50.0;
const double BALL_FIRST_VY = 140.0;  // up for a rising ball, down for a falling one
const double BALL_GRAVITY = 90.0;    // kept in the ball's aux1
const double DOUBLE_SPEED = 200.0;

// The field lines of the fight.
const double FIELD_MIDDLE_Y = 240.0;
const double MARGIN_TOP_Y = 100.0;     // the top edge stops here
const double MARGIN_BOTTOM_Y = 380.0;  // the bottom edge stops here
const double FIELD_BOTTOM_Y = 480.0;
const double MISS_LINE_X = 160.0;      // a ball past it ends the open phase
const double MARGIN_SPEED = 200.0;

const double BOSS_BULLET_INTERVAL = 0.45;
// A ball is full-grown at 4 - 0.03 x the boss's hit points: 1.6 at full
// strength, close to 4 near the end. It grows by 1 a second.
const double BALL_GROWTH_RATE = 1.0;
const double BALL_FULL_SCALE_BASE = 4.0;
const double BALL_SCALE_PER_HP = 0.03;
// From below this many hit points the boss leaves the middle while open.
const double MARGIN_MOVE_BELOW_HP = 40.0;

const double BALL_FADE_SPEED = 255.0;
const double BALL_GONE_ALPHA = 5.0;
const double DOUBLE_FADE_SPEED = 400.0;
const double DOUBLE_GONE_ALPHA = 20.0;

// The conversation that follows the beaten boss out of the field, by character.
static const int32_t STAGE_END_TALK[3] = {26, 112, 214};

static const Stage1SetUpRow* FindSetUpRow(int32_t kind) {
    for (const Stage1SetUpRow& row : SET_UP_ROWS) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

// With no boss registered, the ball and the double read an empty record
// (free, 0 hit points) and leave out whatever they would do to the boss.
static bool BossRegistered() {
    return g_bossIndex >= 0 && g_bossIndex < OBJECT_POOL_SIZE;
}

void SetUpStage1Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    const Stage1SetUpRow* row = FindSetUpRow(a->kind);
    if (!row) return;
    a->shield = row->shield;
    ApplyLook(a, row->look);

    switch (a->kind) {
    case KIND_STAGE1_BOSS:
        // Its vy is the rising speed: the rise subtracts it.
        a->x = BOSS_START_X;
        a->y = BOSS_START_Y;
        a->vy = BOSS_RISE_SPEED;
        break;
    case KIND_STAGE1_BALL:
        a->x = parentBefore->x + BALL_OFFSET_X;
        a->y = parentBefore->y + BALL_OFFSET_Y;
        a->vx = BALL_VX;
        a->vy = dir == SCROLL_UP ? -BALL_FIRST_VY : BALL_FIRST_VY;
        a->aux1 = BALL_GRAVITY;
        break;
    case KIND_STAGE1_DOUBLE: {
        const Actor* boss = BossRecord();
        a->x = boss->x;
        a->y = boss->y;
        a->vy = dir == SCROLL_UP ? -DOUBLE_SPEED : DOUBLE_SPEED;
        a->aux1 = 0.0;  // the shots that hit it, counted by the hit effect
        break;
    }
    }
}

// ---------------------------------------------------------------------------
// Moves toward the top margin (vy < 0) or the bottom one (vy > 0); true in the
// frame it gets there, placed on the margin. The move stops on the line, so
// landing exactly on it has to count as arriving: whole-pixel steps (200 px/s
// at 5, 10 or 20 ms a frame) end there, and the record would wait for good.
static bool MoveToMargin(Actor* a) {
    if (a->vy < 0.0) {
        if (a->y > MARGIN_TOP_Y) a->y += a->vy * g_dt;
        if (a->y <= MARGIN_TOP_Y) {
            a->y = MARGIN_TOP_Y;
            return true;
        }
    } else if (a->vy > 0.0) {
        if (a->y + a->h < MARGIN_BOTTOM_Y) a->y += a->vy * g_dt;
        if (a->y + a->h >= MARGIN_BOTTOM_Y) {
            a->y = MARGIN_BOTTOM_Y - a->h;
            return true;
        }
    }
    return false;
}

// Back to the middle line by the sign of vy; true on arrival, centred on it.
// Landing exactly on the line is arriving, as on the margins.
static bool MoveToMiddle(Actor* a) {
    double centreY = a->y + a->h / 2.0;
    if (a->vy > 0.0) {
        if (centreY < FIELD_MIDDLE_Y) a->y += a->vy * g_dt;
        if (a->y + a->h / 2.0 >= FIELD_MIDDLE_Y) {
            a->y = FIELD_MIDDLE_Y - a->h / 2.0;
            return true;
        }
    } else {
        if (centreY > FIELD_MIDDLE_Y) a->y += a->vy * g_dt;
        if (a->y + a->h / 2.0 <= FIELD_MIDDLE_Y) {
            a->y = FIELD_MIDDLE_Y - a->h / 2.0;
            return true;
        }
    }
    return false;
}

static void ShowShielded(Actor* boss) {
    boss->srcX = BOSS_SHIELDED_SRC_X;
    boss->srcY = BOSS_SRC_Y;
}

static void ShowOpen(Actor* boss) {
    boss->srcX = BOSS_OPEN_SRC_X;
    boss->srcY = BOSS_SRC_Y;
}

// The boss closes up and a new ball starts growing; the balls take turns
// falling first and rising first.
static void LaunchBall(Actor* boss) {
    boss->aux3 = 0.0;
    boss->shield = 1;
    ShowShielded(boss);
    boss->state = STAGE1_BOSS_SHIELDED;
    int32_t dir;
    if (boss->aux2 == 0.0) {
        dir = SCROLL_DOWN;
        boss->aux2 = 1.0;
    } else {
        dir = SCROLL_UP;
        boss->aux2 = 0.0;
    }
    SpawnObject(KIND_STAGE1_BALL, g_bossIndex, dir);
}

// The first ball rises; two satellites join and the boss music starts.
static void StartFight() {
    SpawnObject(KIND_STAGE1_BALL, g_bossIndex, SCROLL_UP);
    SpawnObject(KIND_SATELLITE, 0, SCROLL_UP);
    SpawnObject(KIND_SATELLITE, 1, SCROLL_UP);
    PlayMusic(MUSIC_STAGE1_BOSS);
}

// The beaten boss has sunk out of the field: the stage ends.
static void EndStage(int32_t index) {
    g_objects[index].state = STATE_FREE;
    g_bossIndex = BOSS_NONE;
    EndStageWithTalk(STAGE_END_TALK);
}

static void UpdateBoss(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->state) {
    case STAGE1_BOSS_RISING:
        // The others' boss rises during their conversation, moved there.
        if (g_charId != 3) break;
        a->y -= a->vy * g_dt;
        if (a->y + a->h / 2.0 <= FIELD_MIDDLE_Y) {
            a->y = FIELD_MIDDLE_Y - a->h / 2.0;
            ShowShielded(a);
            a->aux2 = 0.0;
            a->state = STAGE1_BOSS_SHIELDED;
            StartFight();
        }
        break;
    case STAGE1_BOSS_ARRIVED:
        // The open sprite stays up during the first shielded phase.
        if (g_talkLine == 0) {
            a->state = STAGE1_BOSS_SHIELDED;
            a->shield = 1;
            a->aux2 = 0.0;
            StartFight();
        }
        break;
    case STAGE1_BOSS_SHIELDED:
        // The timer restarts at 0: the remainder is dropped.
        a->aux3 += g_dt;
        if (a->aux3 > BOSS_BULLET_INTERVAL) {
            a->aux3 = 0.0;
            SpawnObject(KIND_BULLET_AIMED, index, g_scrollDir);
        }
        break;
    case STAGE1_BOSS_TO_MARGIN:
        if (MoveToMargin(a)) a->state = STAGE1_BOSS_AT_MARGIN;
        break;
    case STAGE1_BOSS_RETURNING:
        if (MoveToMiddle(a)) LaunchBall(a);
        break;
    case STATE_DEFEATED:
        a->y += a->vy * g_dt;
        if (a->y >= FIELD_BOTTOM_Y) EndStage(index);
        break;
    default:  // open at the middle or at a margin: waiting for the ball
        break;
    }
}

// ---------------------------------------------------------------------------
// The grown ball is let go: the boss opens, and when weak it moves to a
// margin while a double of it takes the other one.
static void ReleaseBall(Actor* ball) {
    ball->state = STAGE1_BALL_IN_PLAY;
    if (!BossRegistered()) return;
    Actor* boss = BossRecord();
    boss->shield = 0;
    ShowOpen(boss);
    if (boss->hp >= MARGIN_MOVE_BELOW_HP) {
        boss->state = STAGE1_BOSS_OPEN;
        return;
    }
    boss->state = STAGE1_BOSS_TO_MARGIN;
    if (boss->aux0 == 0.0) {
        boss->aux0 = 1.0;
        boss->vy = MARGIN_SPEED;
        SpawnObject(KIND_STAGE1_DOUBLE, g_bossIndex, SCROLL_UP);
    } else {
        boss->aux0 = 0.0;
        boss->vy = -MARGIN_SPEED;
        SpawnObject(KIND_STAGE1_DOUBLE, g_bossIndex, SCROLL_DOWN);
    }
}

// Flight under gravity, bouncing off the bottom edge by its scaled size; the
// bounce only turns vy round.
static void FlyBall(Actor* ball) {
    MoveByVelocity(ball);
    ball->vy += ball->aux1 * g_dt;
    double halfScaled = ball->scale * ball->h / 2.0;
    if (ball->y + ball->h / 2.0 + halfScaled > FIELD_BOTTOM_Y && ball->vy > 0.0) {
        ball->y = FIELD_BOTTOM_Y - ball->h / 2.0 - halfScaled;
        ball->vy = -ball->vy;
    }
}

// Once the ball is past the line it is missed, and the boss's open phase
// ends: at the middle it launches the next ball, at a margin it heads back.
static void TestMissLine(Actor* ball) {
    Actor* boss = BossRecord();
    if (boss->state == STATE_DEFEATED || boss->state == STATE_DYING) return;
    double left = ball->x + ball->w / 2.0 - ball->scale * ball->w / 2.0;
    if (left >= MISS_LINE_X) return;
    ball->state = STAGE1_BALL_MISSED;
    if (!BossRegistered()) return;
    if (boss->state == STAGE1_BOSS_OPEN) {
        LaunchBall(boss);
    } else {
        boss->state = STAGE1_BOSS_RETURNING;
        boss->vy = -boss->vy;
    }
}

static void UpdateBall(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->state) {
    case STAGE1_BALL_GROWING:
        // It stays where it appeared while it grows.
        a->scale += BALL_GROWTH_RATE * g_dt;
        if (a->scale >= BALL_FULL_SCALE_BASE - BALL_SCALE_PER_HP * BossRecord()->hp) {
            ReleaseBall(a);
        }
        break;
    case STAGE1_BALL_IN_PLAY:
        FlyBall(a);
        TestMissLine(a);
        break;
    case STAGE1_BALL_HELD:
        a->state = STAGE1_BALL_IN_PLAY;
        break;
    case STAGE1_BALL_MISSED:
        FlyBall(a);
        break;
    case STAGE1_BALL_HELD_MISSED:
        a->state = STAGE1_BALL_MISSED;
        break;
    }
    // Every ball fades out with the beaten boss.
    if (BossRecord()->state == STATE_DEFEATED) {
        a->alpha -= BALL_FADE_SPEED * g_dt;
        if (a->alpha <= BALL_GONE_ALPHA) a->state = STATE_FREE;
    }
}

// ---------------------------------------------------------------------------
static void FadeDouble(Actor* a) {
    a->alpha -= DOUBLE_FADE_SPEED * g_dt;
    if (a->alpha < DOUBLE_GONE_ALPHA) a->state = STATE_FREE;
}

static void UpdateDouble(int32_t index) {
    Actor* a = &g_objects[index];
    int32_t bossState = BossRecord()->state;
    switch (a->state) {
    case STAGE1_DOUBLE_TO_MARGIN:
        if (MoveToMargin(a)) a->state = STAGE1_DOUBLE_AT_MARGIN;
        break;
    case STAGE1_DOUBLE_AT_MARGIN:
        // It slides back toward the middle with the boss, fading as it goes.
        if (bossState == STAGE1_BOSS_RETURNING) {
            a->state = STAGE1_DOUBLE_RETURNING;
            a->vy = a->y + a->h / 2.0 < FIELD_MIDDLE_Y ? DOUBLE_SPEED : -DOUBLE_SPEED;
        } else if (bossState == STATE_DEFEATED || bossState == STATE_DYING ||
                   bossState == STATE_FREE) {
            a->state = STAGE1_DOUBLE_FADING;
        }
        break;
    case STAGE1_DOUBLE_RETURNING:
        a->y += a->vy * g_dt;
        FadeDouble(a);
        break;
    case STAGE1_DOUBLE_FADING:
        FadeDouble(a);
        break;
    }
}

void UpdateStage1Boss(int32_t index) {
    switch (g_objects[index].kind) {
    case KIND_STAGE1_BOSS:
        UpdateBoss(index);
        break;
    case KIND_STAGE1_BALL:
        UpdateBall(index);
        break;
    case KIND_STAGE1_DOUBLE:
        UpdateDouble(index);
        break;
    }
}
