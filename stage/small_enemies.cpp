// The eight small enemies (kinds 0 to 7): one-hit 32 x 32 flyers that fill
// the waves. Two of them fire an aimed bullet; none frees itself, they leave
// by flying off the field.
#include <math.h>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "stage/stage_rules.h"

const double SMALL_ENEMY_SIZE = 32.0;

// Per kind: points when destroyed. The sheet column is 144 + 32 x kind.
static const int32_t SMALL_ENEMY_SCORE[8] = {500, 500, 500, 800, 800, 800, 800, 800};

// Lanes chosen by param 0 or 1.
static const double TURNER_LANES[2] = {32, 416};
static const double EDGE_LANES[2] = {0, 448};  // rear diver, grid walker, U-turn shooter
static const double RECOIL_LANES[2] = {32, 416};

const double TURNER_SPEED = 130.0;
const double TURNER_TURN_Y = 180.0;   // coming down
const double TURNER_TURN_X = 332.0;   // coming in from the right
const double REAR_DIVER_SPEED = 100.0;
const double REAR_DIVER_DIVE_SPEED = 300.0;
const double RECOIL_APPROACH_SPEED = 150.0;
const double RECOIL_FIRE_DISTANCE_SQUARED = 25600.0;  // 160 pixels
const double RECOIL_FACTOR = -1.2;
const double GRID_LEG = 96.0;
const double GRID_WALK_SPEED = 150.0;
const double GRID_CROSS_SPEED = 200.0;
const double GRID_FAR_EDGE = 448.0;

static bool IsLane(int32_t param) {
    return param == 0 || param == 1;
}

static void Place(Actor* a, double x, double y, double vx, double vy) {
    a->x = x;
    a->y = y;
    a->vx = vx;
    a->vy = vy;
}

// Each returns false for a lane and entry edge it has no placement for.
static bool SetUpTurner(Actor* a, int32_t param, int32_t dir) {
    if (!IsLane(param)) return false;
    double lane = TURNER_LANES[param];
    if (dir == SCROLL_UP) {
        Place(a, lane, -32, 0, TURNER_SPEED);
    } else if (dir == SCROLL_RIGHT) {
        Place(a, 480, lane, -TURNER_SPEED, 0);
    } else {
        return false;
    }
    return true;
}

static bool SetUpRearDiver(Actor* a, int32_t param, int32_t dir) {
    if (!IsLane(param)) return false;
    double lane = EDGE_LANES[param];
    if (dir == SCROLL_UP) {
        Place(a, lane, 480, 0, -REAR_DIVER_SPEED);
    } else if (dir == SCROLL_RIGHT) {
        Place(a, -32, lane, REAR_DIVER_SPEED, 0);
    } else if (dir == SCROLL_LEFT) {
        Place(a, 480, lane, -REAR_DIVER_SPEED, 0);
    } else {
        return false;
    }
    return true;
}

static bool SetUpWeaver(Actor* a, int32_t dir) {
    if (dir != SCROLL_UP && dir != SCROLL_RIGHT) return false;
    double line = 40 + Random() % 368;
    if (dir == SCROLL_UP) {
        Place(a, line, -32, 100, 100);
        a->aux0 = 200;
        a->aux2 = a->x;
    } else {
        Place(a, 480, line, -100, 100);
        a->aux1 = 200;
        a->aux2 = a->y;
    }
    // Stage 2's weavers are quicker; the sideways spring is kept.
    if (g_stage == 2) {
        a->vx *= 1.25;
        a->vy *= 1.25;
        a->aux0 *= 1.25;
    }
    return true;
}

static bool SetUpRecoilShooter(Actor* a, int32_t param, int32_t dir) {
    if (!IsLane(param)) return false;
    double lane = RECOIL_LANES[param];
    if (dir == SCROLL_UP) {
        Place(a, lane, -32, 0, 0);
    } else if (dir == SCROLL_RIGHT) {
        Place(a, 480, lane, 0, 0);
    } else {
        return false;
    }
    AimAtPlayer(a, RECOIL_APPROACH_SPEED);
    return true;
}

static bool SetUpGridWalker(Actor* a, int32_t param, int32_t dir) {
    if (!IsLane(param)) return false;
    double lane = EDGE_LANES[param];
    if (dir == SCROLL_UP) {
        Place(a, lane, -32, 0, GRID_WALK_SPEED);
    } else if (dir == SCROLL_RIGHT) {
        Place(a, 480, lane, -GRID_WALK_SPEED, 0);
    } else {
        return false;
    }
    a->aux2 = GRID_LEG;
    return true;
}

static bool SetUpCurver(Actor* a, int32_t param, int32_t dir) {
    if (!IsLane(param) || (dir != SCROLL_UP && dir != SCROLL_RIGHT)) return false;
    // Param 0 bends toward smaller coordinates, param 1 toward larger ones.
    double lane = param == 0 ? 100 + Random() % 100 : 200 + Random() % 100;
    double side = param == 0 ? -1.0 : 1.0;
    if (dir == SCROLL_UP) {
        Place(a, lane, -32, 10 * side, 120);
        a->aux0 = 30 * side;
        a->aux1 = 50;
    } else {
        Place(a, 480, lane, -140, 10 * side);
        a->aux0 = -50;
        a->aux1 = 30 * side;
    }
    return true;
}

static bool SetUpUTurnShooter(Actor* a, int32_t param, int32_t dir) {
    if (!IsLane(param)) return false;
    double lane = EDGE_LANES[param];
    double drift = param == 0 ? 100 : -100;
    if (dir == SCROLL_UP) {
        Place(a, lane, -32, drift, 160);
        a->aux1 = -60;
    } else if (dir == SCROLL_RIGHT) {
        Place(a, 480, lane, -160, drift);
        a->aux0 = 60;
    } else {
        return false;
    }
    return true;
}

static bool SetUpZigzag(Actor* a, int32_t param, int32_t dir) {
    if (dir == SCROLL_UP && IsLane(param)) {
        if (param == 0) {
            Place(a, Random() % 200, -32, 120, 180);
        } else {
            Place(a, 200 + Random() % 200, -32, -120, 180);
        }
    } else if (dir == SCROLL_RIGHT && param >= 0 && param <= 3) {
        switch (param) {
        case 0: Place(a, 480, Random() % 200, -180, 120); break;
        case 1: Place(a, 480, 200 + Random() % 200, -180, -120); break;
        case 2: Place(a, 480, Random() % 100, -180, 120); break;
        default: Place(a, 480, 380 + Random() % 100, -180, -120); break;
        }
    } else {
        return false;
    }
    a->aux2 = 100;
    return true;
}

void SetUpSmallEnemy(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    bool placed = false;
    switch (a->kind) {
    case KIND_TURNER: placed = SetUpTurner(a, param, dir); break;
    case KIND_REAR_DIVER: placed = SetUpRearDiver(a, param, dir); break;
    case KIND_WEAVER: placed = SetUpWeaver(a, dir); break;
    case KIND_RECOIL_SHOOTER: placed = SetUpRecoilShooter(a, param, dir); break;
    case KIND_GRID_WALKER: placed = SetUpGridWalker(a, param, dir); break;
    case KIND_CURVER: placed = SetUpCurver(a, param, dir); break;
    case KIND_U_TURN_SHOOTER: placed = SetUpUTurnShooter(a, param, dir); break;
    case KIND_ZIGZAG: placed = SetUpZigzag(a, param, dir); break;
    default: break;
    }
    // A lane or edge no script uses gets nothing beyond the common set-up.
    if (!placed) return;
    a->w = SMALL_ENEMY_SIZE;
    a->h = SMALL_ENEMY_SIZE;
    a->srcX = 144 + 32 * a->kind;
    a->srcY = 0;
    a->scoreValue = SMALL_ENEMY_SCORE[a->kind];
}

// ---------------------------------------------------------------------------

// Turns once toward the middle line and crosses it at 45 degrees.
static void UpdateTurner(Actor* a) {
    MoveByVelocity(a);
    if (a->dir == SCROLL_UP) {
        if (a->y > TURNER_TURN_Y && a->vx == 0.0) a->vx = a->x > 240 ? -a->vy : a->vy;
    } else if (a->dir == SCROLL_RIGHT) {
        if (a->x < TURNER_TURN_X && a->vy == 0.0) a->vy = a->y > 240 ? a->vx : -a->vx;
    }
}

// Runs up a side of the field from behind, then dives once at where the
// character is.
static void UpdateRearDiver(Actor* a) {
    MoveByVelocity(a);
    bool dive = false;
    if (a->dir == SCROLL_UP) {
        dive = a->y < 32 && a->vx == 0.0;
    } else if (a->dir == SCROLL_RIGHT) {
        dive = a->x > 448 && a->vy == 0.0;
    } else if (a->dir == SCROLL_LEFT) {
        dive = a->x < 32 && a->vy == 0.0;
    }
    if (dive) AimAtPlayer(a, REAR_DIVER_DIVE_SPEED);
}

// A constant pull toward its spawn line across the course.
static void UpdateWeaver(Actor* a) {
    if (a->dir == SCROLL_UP) {
        a->vx += (a->x <= a->aux2 ? a->aux0 : -a->aux0) * g_dt;
    } else if (a->dir == SCROLL_RIGHT) {
        a->vy += (a->y <= a->aux2 ? a->aux1 : -a->aux1) * g_dt;
    }
    MoveByVelocity(a);
}

// Past the entry margin of the current course.
static bool InsideEntryMargin(const Actor* a) {
    if (g_scrollDir == SCROLL_UP) return a->y > 32;
    if (g_scrollDir == SCROLL_RIGHT) return a->x < 448;
    if (g_scrollDir == SCROLL_LEFT) return a->x > 32;
    return false;
}

// Flies at the character; once close it fires and backs away, for good.
static void UpdateRecoilShooter(int32_t index, Actor* a) {
    MoveByVelocity(a);
    if (a->state != 1) return;
    double dx = g_player.x - a->x;
    double dy = g_player.y - a->y;
    if (dx * dx + dy * dy < RECOIL_FIRE_DISTANCE_SQUARED && InsideEntryMargin(a)) {
        a->state = 2;
        SpawnObject(KIND_BULLET_AIMED, index, g_scrollDir);
        a->vx *= RECOIL_FACTOR;
        a->vy *= RECOIL_FACTOR;
    }
}

static double SnapToGrid(double c) {
    return 32.0 * trunc((c + 16.0) / 32.0);
}

// Legs of 96 pixels along the course, then across the field to the far edge.
static void UpdateGridWalker(Actor* a) {
    if (a->state == 1) {
        MoveByVelocity(a);
        if (g_scrollDir == SCROLL_UP) {
            a->aux2 -= a->vy * g_dt;
        } else if (g_scrollDir == SCROLL_RIGHT) {
            a->aux2 += a->vx * g_dt;
        } else if (g_scrollDir == SCROLL_LEFT) {
            a->aux2 -= a->vx * g_dt;
        }
        if (a->aux2 <= 0.0) {
            a->state = 2;
            a->x = SnapToGrid(a->x);
            a->y = SnapToGrid(a->y);
            if (g_scrollDir == SCROLL_UP) {
                a->vx = a->x < 224 ? GRID_CROSS_SPEED : -GRID_CROSS_SPEED;
                a->vy = 0;
            } else {
                a->vx = 0;
                a->vy = a->y < 224 ? GRID_CROSS_SPEED : -GRID_CROSS_SPEED;
            }
        }
    } else if (a->state == 2) {
        MoveByVelocity(a);
        bool atEdge = (a->vx <= 0 && a->x <= 0) || (a->vx > 0 && a->x >= GRID_FAR_EDGE) ||
                      (a->vy <= 0 && a->y <= 0) || (a->vy > 0 && a->y >= GRID_FAR_EDGE);
        if (atEdge) {
            a->state = 1;
            a->aux2 = GRID_LEG;
            a->x = SnapToGrid(a->x);
            a->y = SnapToGrid(a->y);
            if (g_scrollDir == SCROLL_UP) {
                a->vx = 0, a->vy = GRID_WALK_SPEED;
            } else if (g_scrollDir == SCROLL_RIGHT) {
                a->vx = -GRID_WALK_SPEED, a->vy = 0;
            } else if (g_scrollDir == SCROLL_LEFT) {
                a->vx = GRID_WALK_SPEED, a->vy = 0;
            }
        }
    }
}

static void Accelerate(Actor* a) {
    a->vx += a->aux0 * g_dt;
    a->vy += a->aux1 * g_dt;
}

// Slows along the course, fires once at the turning point, and goes back the
// way it came.
static void UpdateUTurnShooter(int32_t index, Actor* a) {
    MoveByVelocity(a);
    Accelerate(a);
    if (a->state != 1) return;
    bool turned = (a->dir == SCROLL_UP && a->vy <= 0) || (a->dir == SCROLL_RIGHT && a->vx >= 0);
    if (turned) {
        a->state = 2;
        SpawnObject(KIND_BULLET_AIMED, index, a->dir);
    }
}

// One axis at a time: legs along y, then along x. Each new leg starts at its
// full length; the overshoot of the last frame is dropped.
static void UpdateZigzag(Actor* a) {
    bool down = a->dir == SCROLL_UP;
    if (a->state == 1) {
        double step = a->vy * g_dt;
        a->y += step;
        a->aux2 -= fabs(step);
        if (a->aux2 <= 0.0) {
            a->state = 2;
            a->aux2 = down ? 50 : 100;
        }
    } else if (a->state == 2) {
        double step = a->vx * g_dt;
        a->x += step;
        a->aux2 -= fabs(step);
        if (a->aux2 <= 0.0) {
            a->state = 1;
            a->aux2 = down ? 100 : 50;
        }
    }
}

void UpdateSmallEnemy(int32_t index) {
    if (index < 0 || index >= OBJECT_POOL_SIZE) return;
    Actor* a = &g_objects[index];
    switch (a->kind) {
    case KIND_TURNER: UpdateTurner(a); break;
    case KIND_REAR_DIVER: UpdateRearDiver(a); break;
    case KIND_WEAVER: UpdateWeaver(a); break;
    case KIND_RECOIL_SHOOTER: UpdateRecoilShooter(index, a); break;
    case KIND_GRID_WALKER: UpdateGridWalker(a); break;
    case KIND_CURVER: MoveByVelocity(a); Accelerate(a); break;
    case KIND_U_TURN_SHOOTER: UpdateUTurnShooter(index, a); break;
    case KIND_ZIGZAG: UpdateZigzag(a); break;
    default: break;
    }
}
