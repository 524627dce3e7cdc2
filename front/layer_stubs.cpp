// Layers not yet drawn.
#include "front/render.h"

void DrawEnding() {
}

void DrawStatusPanel() {
}

void DrawResultPanel() {
}

void DrawPauseWindow() {
}

void DrawTitleScreen() {
}

void DrawDialogueWindow() {
}

void DrawDialogueLines() {
}

void DrawTitleTexts() {
}
