// Steps of the stage frame not yet written; each moves to its own file.
#include "stage/stage.h"

void FireShots() {}
void LaunchOrb() {}
void UpdateTrailAndPartners() {}
void UpdateShots() {}
void UpdateOrb() {}
