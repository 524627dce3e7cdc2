// Families of kinds not yet written: their objects get the common set-up
// only and stand still. Each pair moves to its family's own file.
#include "stage/kinds.h"

// Small enemies.
void SetUpSmallEnemy(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {}
void UpdateSmallEnemy(int32_t index) {}

// Mid-bosses of stages 0 to 2.
void SetUpMidBoss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {}
void UpdateMidBoss(int32_t index) {}

// Stage-0 boss and pieces.
void SetUpStage0Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {}
void UpdateStage0Boss(int32_t index) {}

// Stage-1 boss, ball and double.
void SetUpStage1Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {}
void UpdateStage1Boss(int32_t index) {}

// Stage-2 boss and shots.
void SetUpStage2Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {}
void UpdateStage2Boss(int32_t index) {}

// Stage-3 boss and pieces.
void SetUpStage3Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {}
void UpdateStage3Boss(int32_t index) {}

// Stage-5 boss and pieces.
void SetUpStage5Boss(Actor* a, int32_t param, int32_t dir, const Actor* parentBefore) {}
void UpdateStage5Boss(int32_t index) {}
