// Test control of the headless graphics layer: the log of each frame's
// draws, and devices that fail or get lost on demand.
#pragma once

#include <stdint.h>

#include "platform/gfx.h"

enum {
    HEADLESS_DRAW_SPRITE = 1,
    HEADLESS_DRAW_TEXT = 2,
};

struct HeadlessDraw {
    int32_t type;
    GfxRect source;       // sprites: the sheet rectangle
    float x, y;           // sprites: the draw position
    GfxMatrix transform;  // the batch transform in force
    uint32_t color;
    const GfxFont* font;  // texts
    const char* text;     // texts: the pointer passed, Shift-JIS
    GfxRect rect;         // texts: the layout rectangle
    uint32_t format;
};

const int HEADLESS_DRAW_CAPACITY = 8192;

struct HeadlessGfxRecord {
    // The frame being drawn; cleared by the device's Clear.
    HeadlessDraw draws[HEADLESS_DRAW_CAPACITY];
    int32_t drawCount;
    int32_t droppedDraws;
    uint32_t clearColor;
    // The last frame that was presented, copied at Present.
    HeadlessDraw presented[HEADLESS_DRAW_CAPACITY];
    int32_t presentedCount;
    int32_t presentCount;
    int32_t beginSceneCount;
    int32_t deviceKind;
    int32_t textureWidth, textureHeight;
    int32_t resetCount;
    int32_t spriteLostCount, spriteResetCount;
    int32_t fontLostCount, fontResetCount;
    int32_t fontHeights[2];
    uint32_t fontWeights[2];
    char fontFaces[2][64];
    int32_t fontCount;
    bool spriteBatchOpen;
};

extern HeadlessGfxRecord g_headlessGfx;

void HeadlessResetGfx();
// Device kinds whose creation fails (bit 1 << kind).
void HeadlessFailDeviceKinds(uint32_t mask);
void HeadlessFailBeginScene(bool fail);
// Loses the device; the next resets fail `failingResets` times before one
// succeeds.
void HeadlessLoseDevice(int32_t failingResets);
bool HeadlessDeviceLost();
// The pointers the program holds, for checking they survive a reset.
const GfxTexture* HeadlessTexture();
