// Steps of the stage frame not yet written; each moves to its own file.
#include "stage/stage.h"

void RollUpScore() {}
void UpdateDialogueFlow() {}
void MovePlayer() {}
void UpdatePlayerEntryOrDying() {}
void UpdateEnergyGauge() {}
void UpdateParticles() {}
void UpdateStageBanner() {}
void CheckPauseEntry() {}
