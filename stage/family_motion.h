// Small motion rules that several enemy families share: straight flight by
// the record's velocity and a fixed aim at the character.
#pragma once

#include <math.h>

#include "common/game_state.h"

// One frame of straight flight.
inline void MoveByVelocity(Actor* a) {
    a->x += a->vx * g_dt;
    a->y += a->vy * g_dt;
}

// Points the velocity at the character with the given speed, from the
// record's top-left corner to hers. When the corners coincide there is no
// direction to take, so the velocity is left as it was.
inline void AimAtPlayer(Actor* a, double speed) {
    double dx = g_player.x - a->x;
    double dy = g_player.y - a->y;
    double d = sqrt(dx * dx + dy * dy);
    if (d == 0.0) return;
    a->vx = speed * dx / d;
    a->vy = speed * dy / d;
}
