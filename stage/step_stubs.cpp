// Steps of the stage frame not yet written; each moves to its own file.
#include "stage/stage.h"

void UpdateDialogueFlow() {}
void UpdateStageScroll() {}
void FireShots() {}
void LaunchOrb() {}
void UpdateTrailAndPartners() {}
void UpdateObjects() {}
void UpdateShots() {}
void UpdateOrb() {}
void SpawnObject(int32_t kind, int32_t param, int32_t dir) {}
void RunStageSpawnScript() {}
void TestPlayerContact(int32_t index) {}
