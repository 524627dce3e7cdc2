// What the bosses and mid-bosses offer the rest of stage play: the test that
// the boss is gone, which the pieces of a boss fight follow.
#pragma once

#include <stdint.h>

#include "common/game_types.h"

// True when there is no boss left to fight: none registered, or the
// registered record beaten (STATE_DEFEATED) or freed. Satellites, armour
// pieces and the stage-0 overlay leave the field once this holds.
bool BossIsGone();

// The stage-2 boss's fight begins: shield down, first fan, the satellites at
// the corners. The conversation at the top of stage 2 starts it, or for
// character 3, who has none, the stage event.
void StartStage2Fight(Actor* boss);
