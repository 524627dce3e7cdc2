// Layers not yet drawn.
#include "front/render.h"

void DrawEnding() {
}

void DrawPlayField() {
}

void DrawDialogueWindow() {
}

void DrawDialogueLines() {
}
