// The phantoms (kinds 20..23): translucent enemies the character's shots pass
// through (they have no hit points); only the orb takes them. The crossers
// and the shooter cross the field in ten fixed rows, the shooter firing once
// at the middle; the ambushers come in from an edge, wait, then dive at the
// character.
#include "common/game_state.h"
#include "stage/stage_rules.h"
#include "stage/kinds.h"
#include "stage/stage.h"

const int32_t PHANTOM_SRC_X = 336;
const int32_t PHANTOM_SRC_Y = 128;
const double PHANTOM_SIZE = 32.0;
const double PHANTOM_ALPHA = 128.0;
const double PHANTOM_DAMAGE = 2.0;

struct PhantomWorth {
    int32_t kind;
    int32_t scoreValue;
};

static const PhantomWorth PHANTOM_WORTH[] = {
    {KIND_PHANTOM_CROSSER, 1000},
    {KIND_PHANTOM_SHOOTER, 1000},
    {KIND_PHANTOM_AMBUSHER, 1000},
    {KIND_PHANTOM_AMBUSHER_2, 2000},
};

// ---------------------------------------------------------------------------
// Crossers and the shooter: rows 0..4 cross left to right, rows 5..9 right to
// left, the two sets interleaved in height, whatever the scroll direction.
struct CrossingRows {
    int32_t firstParam, lastParam;
    double x;
    double firstY;  // the y of the first row of the set; rows are 92 apart
    double vx;
};

static const CrossingRows CROSSING_ROWS[] = {
    // params  x       y of first row  vx
    {0, 4,     -32.0,  8.0,            128.0},
    {5, 9,     480.0,  64.0,           -128.0},
};
const double CROSSING_ROW_STEP = 92.0;
const double FIELD_MIDDLE = 240.0;

static void SetUpCrosser(Actor* a, int32_t param) {
    for (const CrossingRows& rows : CROSSING_ROWS) {
        if (param < rows.firstParam || param > rows.lastParam) continue;
        a->x = rows.x;
        a->y = rows.firstY + CROSSING_ROW_STEP * (param - rows.firstParam);
        a->vx = rows.vx;
        a->vy = 0.0;
    }
}

const int32_t SHOOTER_CROSSING = 1;
const int32_t SHOOTER_HAS_FIRED = 2;

// Fires once, when its centre has passed the middle of the field.
static void UpdatePhantomShooter(int32_t index) {
    Actor* a = &g_objects[index];
    MoveByVelocity(a);
    if (a->state != SHOOTER_CROSSING) return;
    double centreX = a->x + a->w / 2.0;
    if ((a->vx >= 0.0 && centreX > FIELD_MIDDLE) || (a->vx <= 0.0 && centreX < FIELD_MIDDLE)) {
        SpawnObject(KIND_BULLET_AIMED, index, g_scrollDir);
        a->state += 1;
    }
}

// ---------------------------------------------------------------------------
// Ambushers: a lane across the entry edge, in at 80 px/s, a stop just inside
// the field, a second's wait, then a straight dive at the character.
struct AmbusherLane {
    int32_t kind;
    double step;
    double offset;  // lane = step * p + offset
};

static const AmbusherLane AMBUSHER_LANES[] = {
    {KIND_PHANTOM_AMBUSHER, 60.0, -16.0},    // params 1..7: 44 .. 404
    {KIND_PHANTOM_AMBUSHER_2, 80.0, -56.0},  // 80 (p - 1) + 24; params 1..6: 24 .. 424
};

// The stop lines are strict: the ambusher stops in the first frame it is
// beyond the line.
const int32_t LINE_X_ABOVE = 0;
const int32_t LINE_X_BELOW = 1;
const int32_t LINE_Y_ABOVE = 2;
const int32_t LINE_Y_BELOW = 3;

// A coordinate marked LANE takes the lane value.
const double LANE = -99999.0;

struct AmbusherEntry {
    int32_t dir;
    double x, y, vx, vy;
    int32_t lineTest;
    double line;
};

static const AmbusherEntry AMBUSHER_ENTRIES[] = {
    // dir           x       y       vx      vy      stops once
    {SCROLL_UP,      LANE,   -32.0,  0.0,    80.0,   LINE_Y_ABOVE, 40.0},   // top edge
    {SCROLL_DOWN,    LANE,   480.0,  0.0,    -80.0,  LINE_Y_BELOW, 408.0},  // bottom edge
    {SCROLL_RIGHT,   480.0,  LANE,   -80.0,  0.0,    LINE_X_BELOW, 408.0},  // right edge
    {SCROLL_LEFT,    -32.0,  LANE,   80.0,   0.0,    LINE_X_ABOVE, 40.0},   // left edge
};

static const AmbusherEntry* FindAmbusherEntry(int32_t dir) {
    for (const AmbusherEntry& entry : AMBUSHER_ENTRIES) {
        if (entry.dir == dir) return &entry;
    }
    return nullptr;
}

static void SetUpAmbusher(Actor* a, int32_t param, int32_t dir) {
    const AmbusherEntry* entry = FindAmbusherEntry(dir);
    if (!entry) return;
    double lane = 0.0;
    for (const AmbusherLane& l : AMBUSHER_LANES) {
        if (l.kind == a->kind) lane = l.step * param + l.offset;
    }
    a->x = entry->x == LANE ? lane : entry->x;
    a->y = entry->y == LANE ? lane : entry->y;
    a->vx = entry->vx;
    a->vy = entry->vy;
}

static bool IsInsideAmbushLine(const Actor* a) {
    const AmbusherEntry* entry = FindAmbusherEntry(a->dir);
    if (!entry) return false;
    switch (entry->lineTest) {
    case LINE_X_ABOVE: return a->x > entry->line;
    case LINE_X_BELOW: return a->x < entry->line;
    case LINE_Y_ABOVE: return a->y > entry->line;
    default: return a->y < entry->line;
    }
}

const int32_t AMBUSHER_ENTERING = 1;
const int32_t AMBUSHER_WAITING = 2;
const int32_t AMBUSHER_DIVING = 3;
const double AMBUSHER_WAIT_SECONDS = 1.0;
const double AMBUSHER_DIVE_SPEED = 250.0;

static void UpdateAmbusher(Actor* a) {
    switch (a->state) {
    case AMBUSHER_ENTERING:
        MoveByVelocity(a);
        if (IsInsideAmbushLine(a)) a->state = AMBUSHER_WAITING;
        break;
    case AMBUSHER_WAITING:
        a->aux3 += g_dt;
        if (a->aux3 > AMBUSHER_WAIT_SECONDS) {
            AimAtPlayer(a, AMBUSHER_DIVE_SPEED);
            a->state = AMBUSHER_DIVING;
        }
        break;
    case AMBUSHER_DIVING: MoveByVelocity(a); break;
    default: break;  // a state forced on it from outside stops it
    }
}

// ---------------------------------------------------------------------------

void SetUpPhantom(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    a->hp = 0.0;
    a->damage = PHANTOM_DAMAGE;
    a->srcX = PHANTOM_SRC_X;
    a->srcY = PHANTOM_SRC_Y;
    a->w = PHANTOM_SIZE;
    a->h = PHANTOM_SIZE;
    a->alpha = PHANTOM_ALPHA;
    for (const PhantomWorth& worth : PHANTOM_WORTH) {
        if (worth.kind == a->kind) a->scoreValue = worth.scoreValue;
    }
    if (a->kind == KIND_PHANTOM_CROSSER || a->kind == KIND_PHANTOM_SHOOTER) {
        SetUpCrosser(a, param);
    } else {
        SetUpAmbusher(a, param, dir);
    }
}

void UpdatePhantom(int32_t index) {
    Actor* a = &g_objects[index];
    switch (a->kind) {
    case KIND_PHANTOM_CROSSER: MoveByVelocity(a); break;
    case KIND_PHANTOM_SHOOTER: UpdatePhantomShooter(index); break;
    case KIND_PHANTOM_AMBUSHER:
    case KIND_PHANTOM_AMBUSHER_2: UpdateAmbusher(a); break;
    default: break;
    }
}
