// Scene updates not yet written.
#include "front/scenes.h"

void UpdateTitle() {
}

void UpdatePause() {
}

void UpdateResultScene() {
}

void UpdateEnding() {
}
