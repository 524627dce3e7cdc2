// The common enemy bullets: sixteen that fly in fixed directions and two aimed
// at the character. Each starts centred on its shooter and flies straight on
// until the object loop culls it.
#include <math.h>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "stage/stage_rules.h"

const double BULLET_BASE_SPEED = 250.0;
// Character 3 faces these bullets faster; the bosses' own shots keep theirs.
const double CHARACTER3_BULLET_FACTOR = 1.3;

// Unit headings of kinds 100..115, 22.5 degrees apart clockwise from straight
// up (screen y grows downward). The rounded decimals are the game's own.
struct BulletHeading {
    double x;
    double y;
};

static const BulletHeading BULLET_HEADINGS[16] = {
    {0.0, -1.0},        // 100 up
    {0.3832, -0.9239},  // 101
    {0.7073, -0.7073},  // 102 up-right
    {0.9239, -0.3832},  // 103
    {1.0, 0.0},         // 104 right
    {0.9239, 0.3832},   // 105
    {0.7073, 0.7073},   // 106 down-right
    {0.3832, 0.9239},   // 107
    {0.0, 1.0},         // 108 down
    {-0.3832, 0.9239},  // 109
    {-0.7073, 0.7073},  // 110 down-left
    {-0.9239, 0.3832},  // 111
    {-1.0, 0.0},        // 112 left
    {-0.9239, -0.3832}, // 113
    {-0.7073, -0.7073}, // 114 up-left
    {-0.3832, -0.9239}, // 115
};

void SetUpBullet(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {
    a->hp = 0.0;
    // The shooter's unscaled box, so the bullet starts on its centre whatever
    // its scale; the large bullet takes the same corner.
    a->x = parentBefore->x + parentBefore->w * 0.5 - 8.0;
    a->y = parentBefore->y + parentBefore->h * 0.5 - 8.0;
    a->aux2 = BULLET_BASE_SPEED;

    if (a->kind >= KIND_BULLET_DIR0 && a->kind <= KIND_BULLET_DIR15) {
        const BulletHeading& heading = BULLET_HEADINGS[a->kind - KIND_BULLET_DIR0];
        a->vx = a->aux2 * heading.x;
        a->vy = a->aux2 * heading.y;
    } else {
        // Aimed at the character's corner from the bullet's corner, once.
        AimAtPlayer(a, BULLET_BASE_SPEED);
    }
    if (g_charId == 3) {
        a->vx *= CHARACTER3_BULLET_FACTOR;
        a->vy *= CHARACTER3_BULLET_FACTOR;
    }

    a->damage = 1.0;
    a->srcX = 208;
    a->srcY = 160;
    a->w = 16.0;
    a->h = 16.0;
    a->alpha = 255.0;
    if (a->kind == KIND_BULLET_AIMED_LARGE) {
        a->srcX = 240;
        a->srcY = 160;
        a->w = 24.0;
        a->h = 24.0;
        a->alpha = 128.0;
    }
}

void UpdateBullet(int32_t index) {
    MoveByVelocity(&g_objects[index]);
}
