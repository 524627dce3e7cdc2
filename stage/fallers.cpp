// Fallers, splitters and bombers (kinds 30, 32..35, 39). They enter at the
// top edge whatever the scroll direction and fall: the faller with a slight
// wobble, the splitter at twice the size until a shot breaks it into two
// halves that fly apart and then fall, the bomber slowly, dropping aimed
// bombs that shots cannot stop.
#include "common/game_state.h"
#include "stage/stage_rules.h"
#include "stage/kinds.h"
#include "stage/stage.h"

struct FallerLook {
    int32_t kind;
    ActorLook look;
};

static const FallerLook FALLER_LOOKS[] = {
    // kind                  hp   damage srcX srcY w     h     scale alpha  score
    {KIND_FALLER,           {4.0, 2.0,   176, 160, 32.0, 32.0, 1.0,  255.0, 500}},
    {KIND_SPLITTER,         {8.0, 2.0,   176, 160, 32.0, 32.0, 2.0,  255.0, 1500}},
    {KIND_SPLIT_HALF_LEFT,  {4.0, 2.0,   176, 160, 32.0, 32.0, 1.0,  255.0, 500}},
    {KIND_SPLIT_HALF_RIGHT, {4.0, 2.0,   176, 160, 32.0, 32.0, 1.0,  255.0, 500}},
    {KIND_BOMBER,           {8.0, 2.0,   432, 0,   32.0, 32.0, 1.5,  255.0, 3000}},
    {KIND_BOMB,             {0.0, 3.0,   240, 160, 24.0, 24.0, 1.5,  128.0, 0}},
};

// Columns by param; a param past the end leaves x at 0.
const double SPLITTER_COLUMNS[] = {208.0, 64.0, 352.0};
const double BOMBER_COLUMNS[] = {64.0, 224.0, 368.0};
const int32_t COLUMN_COUNT = 3;

static double ColumnFor(const double* columns, int32_t param) {
    return (param >= 0 && param < COLUMN_COUNT) ? columns[param] : 0.0;
}


static void StartFall(Actor* a, double vx, double vy, double sway, double gravity) {
    a->vx = vx;
    a->vy = vy;
    a->aux0 = sway;
    a->aux1 = gravity;
    a->aux2 = a->x;
}

const double BOMBER_START_Y = -48.0;
const double BOMBER_SINK_SPEED = 80.0;
const double BOMB_SPEED = 250.0;

void SetUpFaller(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    for (const FallerLook& row : FALLER_LOOKS) {
        if (row.kind == a->kind) ApplyLook(a, row.look);
    }

    switch (a->kind) {
    case KIND_FALLER:
        a->x = 32.0 * param;
        a->y = -32.0;
        StartFall(a, 30.0, 60.0, 150.0, 10.0);
        break;
    case KIND_SPLITTER:
        a->x = ColumnFor(SPLITTER_COLUMNS, param);
        a->y = -64.0;
        StartFall(a, 20.0, 48.0, 120.0, 0.0);
        break;
    case KIND_SPLIT_HALF_LEFT:
    case KIND_SPLIT_HALF_RIGHT:
        // From the destroyed splitter's corner; aux2 counts the sideways
        // flight from 0.
        a->x = parentBefore->x + 16.0;
        a->y = parentBefore->y + 16.0;
        a->vx = a->kind == KIND_SPLIT_HALF_LEFT ? -160.0 : 160.0;
        a->vy = 48.0;
        break;
    case KIND_BOMBER:
        a->x = ColumnFor(BOMBER_COLUMNS, param);
        a->y = BOMBER_START_Y;
        a->vx = 0.0;
        a->vy = BOMBER_SINK_SPEED;
        break;
    case KIND_BOMB:
        // Bombers fly where the view scrolls up, but a bomb needs nothing of
        // the direction: placed and aimed whatever it is passed, it can never
        // be left unplaced at the corner, where no cull would ever free it.
        a->x = parentBefore->x;
        a->y = parentBefore->y;
        AimAtPlayer(a, BOMB_SPEED);
        break;
    default:
        break;
    }
}

const int32_t HALF_FLYING_APART = 1;
const int32_t HALF_FALLING = 2;
const double HALF_SPREAD = 48.0;

static void UpdateSplitHalf(Actor* a) {
    switch (a->state) {
    case HALF_FLYING_APART:
        MoveByVelocity(a);
        a->aux2 += a->vx * g_dt;
        if (a->aux2 < -HALF_SPREAD || a->aux2 > HALF_SPREAD) {
            a->state = HALF_FALLING;
            StartFall(a, 10.0, 80.0, 120.0, 10.0);
        }
        break;
    case HALF_FALLING: SwayAndFall(a); break;
    default: break;
    }
}

const int32_t BOMBER_ENTERING = 1;
const int32_t BOMBER_BOMBING = 2;
const double BOMBER_FIRST_BOMB_Y = 16.0;
const double BOMBER_LAST_BOMB_Y = 448.0;
const double BOMBER_BOMB_SECONDS = 1.0;

static void UpdateBomber(int32_t index) {
    Actor* a = &g_objects[index];
    a->y += a->vy * g_dt;
    if (a->state == BOMBER_ENTERING) {
        if (a->y > BOMBER_FIRST_BOMB_Y) {
            SpawnObject(KIND_BOMB, index, g_scrollDir);
            a->state = BOMBER_BOMBING;
        }
    } else if (a->state == BOMBER_BOMBING) {
        a->aux3 += g_dt;
        if (a->aux3 >= BOMBER_BOMB_SECONDS) {
            if (a->y < BOMBER_LAST_BOMB_Y) SpawnObject(KIND_BOMB, index, g_scrollDir);
            a->aux3 = 0.0;
        }
    }
}

void UpdateFaller(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->kind) {
    case KIND_FALLER:
    case KIND_SPLITTER: SwayAndFall(a); break;
    case KIND_SPLIT_HALF_LEFT:
    case KIND_SPLIT_HALF_RIGHT: UpdateSplitHalf(a); break;
    case KIND_BOMBER: UpdateBomber(index); break;
    case KIND_BOMB:
        if (a->state == STATE_ACTIVE) MoveByVelocity(a);
        break;
    default: break;
    }
}
