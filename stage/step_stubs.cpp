// Steps of the stage frame not yet written; each moves to its own file.
#include "stage/stage.h"

void RollUpScore() {}
void UpdateStageScroll() {}
void MovePlayer() {}
void FireShots() {}
void LaunchOrb() {}
void UpdatePlayerEntryOrDying() {}
void UpdateEnergyGauge() {}
void UpdateTrailAndPartners() {}
void UpdateObjects() {}
void UpdateShots() {}
void UpdateOrb() {}
void UpdateParticles() {}
void UpdateStageBanner() {}
void CheckPauseEntry() {}
void SpawnObject(int32_t kind, int32_t param, int32_t dir) {}
void RunStageSpawnScript() {}
void TestPlayerContact(int32_t index) {}
