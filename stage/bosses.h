// What the bosses and mid-bosses offer the rest of stage play: the test that
// the boss is gone, which the pieces of a boss fight follow, and the effects
// of a shot that destroys a boss or one of its pieces.
#pragma once

#include <stdint.h>

// True when there is no boss left to fight: none registered, or the
// registered record beaten (STATE_DEFEATED) or freed. Satellites, armour
// pieces and the stage-0 overlay leave the field once this holds.
bool BossIsGone();

// A shot has brought the stage-0 boss (record `index`) to 0 hit points; its
// score value has already been added. It stops, can no longer hurt the
// character, and characters 0 to 2 get their defeat conversation.
void OnStage0BossDefeated(int32_t index);

// A shot has destroyed a stage-0 armour piece (record `index`): it stays in
// place broken, with no hit points, so later shots pass it.
void OnStage0BossPartDestroyed(int32_t index);
