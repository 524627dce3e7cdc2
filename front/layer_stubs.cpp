// Layers not yet drawn.
#include "front/render.h"

void DrawEnding() {
}
