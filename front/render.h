// The renderer: the frame, its layers and the one rule every actor of the
// play field is drawn by.
#pragma once

#include <stdint.h>

#include "common/game_types.h"
#include "platform/gfx.h"

void RenderFrame();

// The colour of a sprite: white with the low 8 bits of the truncated alpha.
uint32_t SpriteColor(double alpha);
// The smaller of an alpha and the scene alpha.
double WithSceneAlpha(double alpha);

// A sheet rectangle (x, y, width, height) drawn unturned with its top-left
// corner at (px, py).
void DrawSheetRect(int32_t srcX, int32_t srcY, int32_t width, int32_t height, double px, double py,
                   double alpha);

// The actor drawing rule: the sheet rectangle (srcX, srcY, iw x ih) shown
// centred on (cx, cy), turned clockwise by angle and scaled by scale about
// its centre. A scale of 0 draws nothing; a negative scale draws at |scale|
// turned a further half turn.
void DrawRotated(int32_t srcX, int32_t srcY, double iw, double ih, double cx, double cy,
                 double angle, double scale, double alpha);
// A record drawn by the rule from its own image, box, angle and scale, with
// the smaller of its alpha and the scene alpha.
void DrawActor(const Actor* actor);

// Text through the sprite batch, in a layout rectangle.
void DrawTextLine(GfxFont* font, const char* text, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, uint32_t format, uint32_t color);

// Layers, in drawing order.
void DrawEnding();
void DrawPlayField();
void DrawStatusPanel();
void DrawResultPanel();
void DrawPauseWindow();
void DrawTitleScreen();
void DrawDialogueWindow();
void DrawDialogueLines();
void DrawTitleTexts();
