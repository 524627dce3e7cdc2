/*
 * Plays the graphics device for tests without drawing anything: calls succeed or fail as the test
 * has arranged, and their effects are noted in g_headlessGfx. Sprites and texts share one path, in
 * which NextDraw hands out a slot of the current frame's log and the caller fills it. Clear starts
 * that log anew and Present copies it to the presented frame, so a test can read a finished frame
 * while the next is built. A draw is logged only between GfxSpriteBegin and GfxSpriteEnd and while
 * the device is not lost. The handles given out point to static objects, so they stay the same
 * across device resets.
 */
#include <stdio.h>
#include <string.h>

#include "platform/headless/headless_gfx.h"
#include "platform/png_image.h"

HeadlessGfxRecord g_headlessGfx;

struct GfxDevice {
    int32_t kind;
};
struct GfxTexture {
    int32_t width, height;
};
struct GfxSprite {
    GfxMatrix transform;
};
struct GfxFont {
    int32_t index;
};

static GfxDevice s_device;
static GfxTexture s_texture;
static bool s_textureLoaded = false;
static GfxSprite s_sprite;
static GfxFont s_fonts[2];
// Bit 1 << kind, so mask 6 fails kinds 1 and 2 and leaves only kind 3 to succeed.
static uint32_t s_failKinds = 0;
static bool s_failBeginScene = false;
static bool s_lost = false;
static int32_t s_failingResets = 0;

// Zeroing the record also sets fontCount to 0, which frees both font slots, and closes a batch
// left open.
void HeadlessResetGfx() {
    memset(&g_headlessGfx, 0, sizeof g_headlessGfx);
    s_failKinds = 0;
    s_failBeginScene = false;
    s_lost = false;
    s_failingResets = 0;
    s_textureLoaded = false;
    GfxMatrixIdentity(&s_sprite.transform);
}

void HeadlessFailDeviceKinds(uint32_t mask) { s_failKinds = mask; }
void HeadlessFailBeginScene(bool fail) { s_failBeginScene = fail; }
bool HeadlessDeviceLost() { return s_lost; }
const GfxTexture* HeadlessTexture() { return s_textureLoaded ? &s_texture : nullptr; }

// With failingResets 2, two calls of GfxReset report the device lost and the third brings it back;
// with 0 the first one does.
void HeadlessLoseDevice(int32_t failingResets) {
    s_lost = true;
    s_failingResets = failingResets;
}

int32_t GfxCreateDevice(PlatformWindow* window, int32_t deviceKind, GfxPresentParams* params,
                        GfxDevice** device) {
    if (s_failKinds & (1u << deviceKind)) return GFX_FAIL;
    // Only the width is tested: when it is 0 the height is overwritten too, with a fixed client
    // size of 640 x 480.
    if (params->windowed && params->backBufferWidth == 0) {
        params->backBufferWidth = 640;
        params->backBufferHeight = 480;
    }
    s_device.kind = deviceKind;
    g_headlessGfx.deviceKind = deviceKind;
    *device = &s_device;
    return GFX_OK;
}

int32_t GfxSetViewport(GfxDevice* device, const GfxViewport* viewport) { return GFX_OK; }

// Emptying the log only sets its count to 0; old entries stay until NextDraw reuses their slots.
// This happens on a lost device as well.
int32_t GfxClear(GfxDevice* device, uint32_t color) {
    g_headlessGfx.drawCount = 0;
    g_headlessGfx.droppedDraws = 0;
    g_headlessGfx.clearColor = color;
    return s_lost ? GFX_DEVICE_LOST : GFX_OK;
}

int32_t GfxBeginScene(GfxDevice* device) {
    if (s_failBeginScene || s_lost) return GFX_FAIL;
    ++g_headlessGfx.beginSceneCount;
    return GFX_OK;
}

int32_t GfxEndScene(GfxDevice* device) { return GFX_OK; }

int32_t GfxPresent(GfxDevice* device) {
    ++g_headlessGfx.presentCount;
    // Only the entries in use are copied, so those from presentedCount on may be left from earlier
    // frames. A lost device still counts and copies the frame.
    memcpy(g_headlessGfx.presented, g_headlessGfx.draws,
           sizeof(HeadlessDraw) * (size_t)g_headlessGfx.drawCount);
    g_headlessGfx.presentedCount = g_headlessGfx.drawCount;
    return s_lost ? GFX_DEVICE_LOST : GFX_OK;
}

int32_t GfxTestCooperativeLevel(GfxDevice* device) { return s_lost ? GFX_DEVICE_LOST : GFX_OK; }

int32_t GfxReset(GfxDevice* device, GfxPresentParams* params) {
    // Counted before the outcome is known, so failed resets are included.
    ++g_headlessGfx.resetCount;
    if (!s_lost) return GFX_OK;
    if (s_failingResets > 0) {
        --s_failingResets;
        return GFX_DEVICE_LOST;
    }
    s_lost = false;
    return GFX_OK;
}

void GfxReleaseDevice(GfxDevice* device) {}

int32_t GfxCreateTextureFromFile(GfxDevice* device, const char* path, uint32_t colorKey,
                                 GfxTexture** texture) {
    PngImage image;
    if (!LoadPngImage(path, colorKey, &image, MAX_TEXTURE_SIDE)) return GFX_FAIL;
    s_texture.width = image.textureWidth;
    s_texture.height = image.textureHeight;
    g_headlessGfx.textureWidth = image.textureWidth;
    g_headlessGfx.textureHeight = image.textureHeight;
    // Only the sizes are kept, so the pixels can go at once.
    FreePngImage(&image);
    s_textureLoaded = true;
    *texture = &s_texture;
    return GFX_OK;
}

void GfxReleaseTexture(GfxTexture* texture) { s_textureLoaded = false; }

int32_t GfxCreateSprite(GfxDevice* device, GfxSprite** sprite) {
    GfxMatrixIdentity(&s_sprite.transform);
    *sprite = &s_sprite;
    return GFX_OK;
}

int32_t GfxSpriteBegin(GfxSprite* sprite, uint32_t flags) {
    if (s_lost) return GFX_FAIL;
    g_headlessGfx.spriteBatchOpen = true;
    return GFX_OK;
}

// Gives the next free log slot, or null when lost, outside a batch or full. Only draws past the
// capacity count as dropped.
static HeadlessDraw* NextDraw() {
    if (s_lost || !g_headlessGfx.spriteBatchOpen) return nullptr;
    if (g_headlessGfx.drawCount == HEADLESS_DRAW_CAPACITY) {
        ++g_headlessGfx.droppedDraws;
        return nullptr;
    }
    HeadlessDraw* draw = &g_headlessGfx.draws[g_headlessGfx.drawCount++];
    // The slot may hold a draw of an earlier frame; without this, a text could show a sprite's old
    // source rectangle.
    memset(draw, 0, sizeof *draw);
    return draw;
}

int32_t GfxSpriteDraw(GfxSprite* sprite, GfxTexture* texture, const GfxRect* source, float x,
                      float y, float z, uint32_t color) {
    HeadlessDraw* draw = NextDraw();
    if (!draw) return GFX_FAIL;
    draw->type = HEADLESS_DRAW_SPRITE;
    draw->source = *source;
    draw->x = x;
    draw->y = y;
    // Copied by value, so a later GfxSpriteSetTransform does not alter draws already logged.
    draw->transform = sprite->transform;
    draw->color = color;
    return GFX_OK;
}

int32_t GfxSpriteSetTransform(GfxSprite* sprite, const GfxMatrix* transform) {
    sprite->transform = *transform;
    return GFX_OK;
}

int32_t GfxSpriteEnd(GfxSprite* sprite) {
    g_headlessGfx.spriteBatchOpen = false;
    return GFX_OK;
}

int32_t GfxSpriteOnLostDevice(GfxSprite* sprite) {
    ++g_headlessGfx.spriteLostCount;
    return GFX_OK;
}

int32_t GfxSpriteOnResetDevice(GfxSprite* sprite) {
    ++g_headlessGfx.spriteResetCount;
    return GFX_OK;
}

void GfxReleaseSprite(GfxSprite* sprite) {}

int32_t GfxCreateFont(GfxDevice* device, int32_t height, uint32_t width, uint32_t weight,
                      uint32_t mipLevels, bool italic, uint32_t charset, uint32_t outputPrecision,
                      uint32_t quality, uint32_t pitchAndFamily, const char* faceName,
                      GfxFont** font) {
    int32_t index = g_headlessGfx.fontCount;
    // Slots are handed out in order and GfxReleaseFont gives none back, so a third font fails
    // until HeadlessResetGfx.
    if (index >= 2) return GFX_FAIL;
    g_headlessGfx.fontHeights[index] = height;
    g_headlessGfx.fontWeights[index] = weight;
    snprintf(g_headlessGfx.fontFaces[index], sizeof g_headlessGfx.fontFaces[index], "%s", faceName);
    g_headlessGfx.fontCount = index + 1;
    s_fonts[index].index = index;
    *font = &s_fonts[index];
    return GFX_OK;
}

int32_t GfxFontDrawText(GfxFont* font, GfxSprite* sprite, const char* text, int32_t count,
                        GfxRect* rect, uint32_t format, uint32_t color) {
    if (!text || !text[0]) return 0;
    HeadlessDraw* draw = NextDraw();
    if (!draw) return 0;
    draw->type = HEADLESS_DRAW_TEXT;
    draw->font = font;
    // Only the pointer is logged, here and in the presented copy: the text must stay in place,
    // unchanged, until the test has read it.
    draw->text = text;
    draw->rect = *rect;
    draw->format = format;
    draw->color = color;
    draw->transform = sprite ? sprite->transform : GfxMatrix{};
    // A fixed height stands for any drawn text; 0 is kept for nothing drawn.
    return 16;
}

int32_t GfxFontOnLostDevice(GfxFont* font) {
    ++g_headlessGfx.fontLostCount;
    return GFX_OK;
}

int32_t GfxFontOnResetDevice(GfxFont* font) {
    ++g_headlessGfx.fontResetCount;
    return GFX_OK;
}

void GfxReleaseFont(GfxFont* font) {}
