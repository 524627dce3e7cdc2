// Steps of the stage frame not yet written; each moves to its own file.
#include "stage/stage.h"

void RollUpScore() {}
void UpdateDialogueFlow() {}
void MovePlayer() {}
void FireShots() {}
void LaunchOrb() {}
void UpdatePlayerEntryOrDying() {}
void UpdateEnergyGauge() {}
void UpdateTrailAndPartners() {}
void UpdateShots() {}
void UpdateOrb() {}
void UpdateParticles() {}
void UpdateStageBanner() {}
void CheckPauseEntry() {}
