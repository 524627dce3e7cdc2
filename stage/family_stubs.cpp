// Families of kinds not yet written: their objects get the common set-up
// only and stand still. Each pair moves to its family's own file.
#include "stage/kinds.h"

// Stage-4 mid-boss and minions.
void SetUpStage4MidBoss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {}
void UpdateStage4MidBoss(int32_t index) {}

// Stage-4 boss, caster and spheres.
void SetUpStage4Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {}
void UpdateStage4Boss(int32_t index) {}
