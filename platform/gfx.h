// The graphics device, the sheet texture, the sprite batcher, fonts and the
// matrix helpers. Result codes: 0 or more is success, negative is failure.
#pragma once

#include <stdint.h>

struct PlatformWindow;
struct GfxDevice;
struct GfxTexture;
struct GfxSprite;
struct GfxFont;

const int32_t GFX_OK = 0;
const int32_t GFX_FAIL = (int32_t)0x80004005;
const int32_t GFX_DEVICE_LOST = (int32_t)0x88760868;

// Back-buffer formats.
const int32_t GFX_FORMAT_UNKNOWN = 0;
const int32_t GFX_FORMAT_X8R8G8B8 = 22;

const int32_t GFX_SWAP_DISCARD = 1;
const uint32_t GFX_PRESENT_IMMEDIATE = 0x80000000u;

struct GfxPresentParams {
    int32_t backBufferWidth;   // 0: the window's client size, written back
    int32_t backBufferHeight;
    int32_t backBufferFormat;
    int32_t backBufferCount;
    int32_t multiSampleType;
    int32_t multiSampleQuality;
    int32_t swapEffect;
    PlatformWindow* deviceWindow;
    int32_t windowed;
    int32_t autoDepthStencil;
    uint32_t flags;
    int32_t refreshRate;
    uint32_t presentationInterval;
};

// Device kinds tried in turn at creation: accelerated with its own vertex
// processing, accelerated with vertex processing done on the CPU, software.
enum {
    GFX_DEVICE_HARDWARE = 1,
    GFX_DEVICE_HARDWARE_SOFTWARE_VERTICES = 2,
    GFX_DEVICE_REFERENCE = 3,
};

struct GfxRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// A 4 x 4 matrix applied to row vectors (points multiply on the left).
struct GfxMatrix {
    float m[4][4];
};

struct GfxViewport {
    int32_t x, y, width, height;
    float minZ, maxZ;
};

// Sprite batch flags.
const uint32_t GFX_SPRITE_ALPHABLEND = 0x10;
const uint32_t GFX_SPRITE_DONOTSAVESTATE = 0x01;

// Text formats.
const uint32_t GFX_TEXT_CENTER = 0x001;
const uint32_t GFX_TEXT_NOCLIP = 0x100;

const int32_t GFX_CHARSET_SHIFTJIS = 128;

int32_t GfxCreateDevice(PlatformWindow* window, int32_t deviceKind, GfxPresentParams* params,
                        GfxDevice** device);
int32_t GfxSetViewport(GfxDevice* device, const GfxViewport* viewport);
int32_t GfxClear(GfxDevice* device, uint32_t color);
int32_t GfxBeginScene(GfxDevice* device);
int32_t GfxEndScene(GfxDevice* device);
int32_t GfxPresent(GfxDevice* device);
// Negative while the device is lost.
int32_t GfxTestCooperativeLevel(GfxDevice* device);
int32_t GfxReset(GfxDevice* device, GfxPresentParams* params);
void GfxReleaseDevice(GfxDevice* device);

// A texture from a PNG file. Its sides are rounded up to powers of two;
// every opaque pixel equal to colorKey becomes transparent black. It is kept
// across device resets. A file whose texture would be larger than the
// renderer takes, or than 16384 a side, fails before its pixels are read.
int32_t GfxCreateTextureFromFile(GfxDevice* device, const char* path, uint32_t colorKey,
                                 GfxTexture** texture);
void GfxReleaseTexture(GfxTexture* texture);

int32_t GfxCreateSprite(GfxDevice* device, GfxSprite** sprite);
int32_t GfxSpriteBegin(GfxSprite* sprite, uint32_t flags);
// Draws the source rectangle with its top-left corner at (x, y) in sprite
// space, mapped to the screen by the current transform, colour ARGB.
int32_t GfxSpriteDraw(GfxSprite* sprite, GfxTexture* texture, const GfxRect* source, float x,
                      float y, float z, uint32_t color);
int32_t GfxSpriteSetTransform(GfxSprite* sprite, const GfxMatrix* transform);
int32_t GfxSpriteEnd(GfxSprite* sprite);
int32_t GfxSpriteOnLostDevice(GfxSprite* sprite);
int32_t GfxSpriteOnResetDevice(GfxSprite* sprite);
void GfxReleaseSprite(GfxSprite* sprite);

// A font matched by face name (Shift-JIS; empty for the default face of the
// character set), pixel height and weight.
int32_t GfxCreateFont(GfxDevice* device, int32_t height, uint32_t width, uint32_t weight,
                      uint32_t mipLevels, bool italic, uint32_t charset, uint32_t outputPrecision,
                      uint32_t quality, uint32_t pitchAndFamily, const char* faceName,
                      GfxFont** font);
// Draws a Shift-JIS text (count -1: up to its terminator) through the sprite
// batch in the layout rectangle. Returns the text's height, 0 when nothing
// was drawn.
int32_t GfxFontDrawText(GfxFont* font, GfxSprite* sprite, const char* text, int32_t count,
                        GfxRect* rect, uint32_t format, uint32_t color);
int32_t GfxFontOnLostDevice(GfxFont* font);
int32_t GfxFontOnResetDevice(GfxFont* font);
void GfxReleaseFont(GfxFont* font);

GfxMatrix* GfxMatrixScaling(GfxMatrix* out, float sx, float sy, float sz);
GfxMatrix* GfxMatrixRotationZ(GfxMatrix* out, float angle);
GfxMatrix* GfxMatrixMultiply(GfxMatrix* out, const GfxMatrix* a, const GfxMatrix* b);
GfxMatrix* GfxMatrixIdentity(GfxMatrix* out);
