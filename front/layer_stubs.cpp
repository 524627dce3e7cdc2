// Layers not yet drawn.
#include "front/render.h"

void DrawEnding() {
}

void DrawPlayField() {
}

void DrawStatusPanel() {
}

void DrawResultPanel() {
}

void DrawPauseWindow() {
}

void DrawTitleScreen() {
}

void DrawTitleTexts() {
}
