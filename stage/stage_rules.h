// Small rules that many stage families share: the game's rounded turns,
// straight flight by the record's velocity, aiming at a point or at the
// character, and facing along the flight.
#pragma once

#include <math.h>

#include "common/game_state.h"
#include "stage/dialogue.h"
#include "stage/stage.h"

// Angles run clockwise from straight up, in the game's own rounded radians.
const double EIGHTH_TURN = 0.785;
const double QUARTER_TURN = 1.57;
const double HALF_TURN = 3.14;
const double FULL_TURN = 6.28;

// Keeps a turning angle below a full turn once it reaches one.
inline void WrapTurn(double* angle) {
    if (*angle >= FULL_TURN) *angle -= FULL_TURN;
}

// One frame of straight flight.
inline void MoveByVelocity(Actor* a) {
    a->x += a->vx * g_dt;
    a->y += a->vy * g_dt;
}

// The fall of the fallers and splitters: aux0 sways the record back toward
// its column aux2, aux1 is its gravity.
inline void SwayAndFall(Actor* a) {
    if (a->x <= a->aux2) {
        a->vx += a->aux0 * g_dt;
    } else {
        a->vx -= a->aux0 * g_dt;
    }
    a->vy += a->aux1 * g_dt;
    MoveByVelocity(a);
}

// Points the velocity at (x, y) with the given speed, from the record's
// top-left corner, and returns the distance. When the distance is 0 there is
// no direction to take, so the velocity is left as it was.
inline double AimAt(Actor* a, double x, double y, double speed) {
    double dx = x - a->x;
    double dy = y - a->y;
    double d = sqrt(dx * dx + dy * dy);
    if (d != 0.0) {
        a->vx = speed * dx / d;
        a->vy = speed * dy / d;
    }
    return d;
}

// The same toward the character's top-left corner.
inline double AimAtPlayer(Actor* a, double speed) {
    return AimAt(a, g_player.x, g_player.y, speed);
}

// Aims at the character; on her corner the record stops instead. Returns
// whether it found a direction.
inline bool AimAtPlayerOrStop(Actor* a, double speed) {
    if (AimAtPlayer(a, speed) != 0.0) return true;
    a->vx = 0.0;
    a->vy = 0.0;
    return false;
}

// The distance from the record's corner to the character's.
inline double DistanceToPlayer(const Actor* a) {
    double dx = g_player.x - a->x;
    double dy = g_player.y - a->y;
    return sqrt(dx * dx + dy * dy);
}

// The heading of a moving record's velocity; its speed must not be 0.
inline double HeadingOfVelocity(const Actor* a) {
    double speed = sqrt(a->vx * a->vx + a->vy * a->vy);
    double heading = acos(-a->vy / speed);
    if (a->vx < 0) heading = FULL_TURN - heading;
    return heading;
}

// Turns the record to face along its flight; a still one keeps its angle.
inline void FaceAlongVelocity(Actor* a) {
    if (a->vx * a->vx + a->vy * a->vy == 0.0) return;
    a->angle = HeadingOfVelocity(a);
}

// Characters 0 to 2 meet the story in conversations; character 3 has none.
inline bool HasConversations() {
    return g_charId >= 0 && g_charId <= 2;
}

// Opens the character's conversation from its row of three entries; false
// for character 3, who has none.
inline bool OpenCharacterTalk(const int32_t entries[3]) {
    if (!HasConversations()) return false;
    OpenConversation(entries[g_charId]);
    return true;
}

// The stage is cleared: the fade to the result scene begins.
inline void StartResultFade() {
    g_nextSceneId = SCENE_RESULT;
    g_resultTimer = 0.0;
    g_fadeState = FADE_OUT;
}

// The end of a stage: the character's closing conversation, whose end clears
// the stage, or for character 3 the clear at once.
inline void EndStageWithTalk(const int32_t entries[3]) {
    if (!OpenCharacterTalk(entries)) StartResultFade();
}

// How a kind starts out, as its family's set-up table gives it.
struct ActorLook {
    double hp;
    double damage;
    int32_t srcX, srcY;
    double w, h;
    double scale;
    double alpha;
    int32_t scoreValue;
};

inline void ApplyLook(Actor* a, const ActorLook& look) {
    a->hp = look.hp;
    a->damage = look.damage;
    a->srcX = look.srcX;
    a->srcY = look.srcY;
    a->w = look.w;
    a->h = look.h;
    a->scale = look.scale;
    a->alpha = look.alpha;
    a->scoreValue = look.scoreValue;
}
