// Scene updates not yet written.
#include "front/scenes.h"

void UpdateEnding() {
}
