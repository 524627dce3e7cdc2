// The graphics device on an SDL renderer: the sheet texture, the sprite
// batcher (quads through SDL_RenderGeometry, so any turn and scale is exact)
// and the device's loss and reset.
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "platform/file.h"
#include "platform/gfx.h"
#include "platform/png_image.h"
#include "platform/sdl/sdl_backend.h"

struct GfxTexture {
    GfxDevice* device;
    SDL_Texture* sdl;
    // Kept so a reset can make the texture again.
    PngImage image;
};

const int MAX_TEXTURES = 16;
const int MAX_FONTS = 8;

struct GfxDevice {
    SDL_Renderer* renderer;
    // Full screen shows the back buffer scaled to the display.
    bool scaled;
    GfxTexture* textures[MAX_TEXTURES];
    GfxFont* fonts[MAX_FONTS];
};

// Enough for every sprite of a busy frame; a fuller batch is drawn early.
const int BATCH_QUADS = 2048;

struct GfxSprite {
    GfxDevice* device;
    GfxMatrix transform;
    bool open;
    SDL_Texture* texture;  // of the quads waiting in the batch
    int quadCount;
    SDL_Vertex vertices[BATCH_QUADS * 4];
};

// Two triangles per quad over its corners top-left, top-right, bottom-left,
// bottom-right, split along the top-left to bottom-right diagonal; the same
// for every batch. Split along the other diagonal, SDL's software renderer
// takes the pair for a rectangle copy that samples one row too many and
// garbles quarter-turned quads.
static int s_quadIndices[BATCH_QUADS * 6];
static bool s_quadIndicesMade = false;

// One device at a time, so fonts and textures can still ask it whether its
// renderer is alive after it is released.
static GfxDevice s_device;
static bool s_deviceInUse = false;

SDL_Renderer* SdlRenderer(GfxDevice* device) { return device ? device->renderer : nullptr; }

bool SdlTrackFont(GfxDevice* device, GfxFont* font) {
    for (GfxFont*& slot : device->fonts) {
        if (!slot) {
            slot = font;
            return true;
        }
    }
    return false;
}

void SdlForgetFont(GfxDevice* device, GfxFont* font) {
    for (GfxFont*& slot : device->fonts) {
        if (slot == font) slot = nullptr;
    }
}

int32_t GfxCreateDevice(PlatformWindow* window, int32_t deviceKind, GfxPresentParams* params,
                        GfxDevice** device) {
    SDL_Window* sdlWindow = SdlWindowOf(window);
    if (!sdlWindow || s_deviceInUse) return GFX_FAIL;
    // Never SDL_RENDERER_PRESENTVSYNC: the loop's sleep alone paces frames.
    uint32_t flags = deviceKind == GFX_DEVICE_REFERENCE ? SDL_RENDERER_SOFTWARE
                                                        : SDL_RENDERER_ACCELERATED;
    SDL_Renderer* renderer = SDL_CreateRenderer(sdlWindow, -1, flags);
    if (!renderer) return GFX_FAIL;
    memset(&s_device, 0, sizeof s_device);
    s_device.renderer = renderer;
    if (params->backBufferWidth == 0 || params->backBufferHeight == 0) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(sdlWindow, &w, &h);
        params->backBufferWidth = w;
        params->backBufferHeight = h;
    }
    if (SdlWindowIsFullScreen(window)) {
        // The full-screen window covers the desktop at its own size; the
        // picture keeps its 640 x 480 and is scaled to fit. In a window it
        // is never scaled.
        if (SDL_RenderSetLogicalSize(renderer, params->backBufferWidth,
                                     params->backBufferHeight) != 0) {
            SDL_DestroyRenderer(renderer);
            s_device.renderer = nullptr;
            return GFX_FAIL;
        }
        s_device.scaled = true;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SdlClearDeviceLost();
    s_deviceInUse = true;
    *device = &s_device;
    return GFX_OK;
}

int32_t GfxSetViewport(GfxDevice* device, const GfxViewport* viewport) {
    if (!device->renderer) return GFX_FAIL;
    // Scaled, the viewport is the picture's place on the display, which the
    // logical size keeps centred; the game's viewport is always all of it.
    if (device->scaled) return GFX_OK;
    SDL_Rect rect = {viewport->x, viewport->y, viewport->width, viewport->height};
    return SDL_RenderSetViewport(device->renderer, &rect) == 0 ? GFX_OK : GFX_FAIL;
}

static SDL_Color ColorOf(uint32_t argb) {
    SDL_Color color;
    color.a = (Uint8)(argb >> 24);
    color.r = (Uint8)(argb >> 16);
    color.g = (Uint8)(argb >> 8);
    color.b = (Uint8)argb;
    return color;
}

int32_t GfxClear(GfxDevice* device, uint32_t color) {
    if (!device->renderer) return GFX_FAIL;
    if (SdlDeviceLost()) return GFX_DEVICE_LOST;
    SDL_Color c = ColorOf(color);
    if (device->scaled) {
        // Bars beside the scaled picture stay black, like the unused border
        // of a 640 x 480 display.
        SDL_SetRenderDrawColor(device->renderer, 0, 0, 0, 255);
        SDL_RenderClear(device->renderer);
        SDL_SetRenderDrawColor(device->renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(device->renderer, nullptr);
    } else {
        SDL_SetRenderDrawColor(device->renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(device->renderer);
    }
    return GFX_OK;
}

int32_t GfxBeginScene(GfxDevice* device) {
    if (!device->renderer || SdlDeviceLost()) return GFX_FAIL;
    return GFX_OK;
}

int32_t GfxEndScene(GfxDevice* device) { return GFX_OK; }

int32_t GfxPresent(GfxDevice* device) {
    if (!device->renderer) return GFX_FAIL;
    if (SdlDeviceLost()) return GFX_DEVICE_LOST;
    SDL_RenderPresent(device->renderer);
    return GFX_OK;
}

int32_t GfxTestCooperativeLevel(GfxDevice* device) {
    return SdlDeviceLost() ? GFX_DEVICE_LOST : GFX_OK;
}

static bool MakeSdlTexture(GfxDevice* device, GfxTexture* texture) {
    const PngImage& image = texture->image;
    SDL_Texture* sdl = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, image.textureWidth,
                                         image.textureHeight);
    if (!sdl) return false;
    if (SDL_UpdateTexture(sdl, nullptr, image.pixels, image.textureWidth * 4) != 0) {
        SDL_DestroyTexture(sdl);
        return false;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeNearest);
    texture->sdl = sdl;
    return true;
}

int32_t GfxReset(GfxDevice* device, GfxPresentParams* params) {
    if (!device->renderer) return GFX_FAIL;
    if (!SdlDeviceLost()) return GFX_OK;
    // SDL dropped the contents of every texture: make them again from the
    // kept pixels. The game's texture pointers stay the same.
    for (GfxTexture* texture : device->textures) {
        if (!texture) continue;
        if (texture->sdl) SDL_DestroyTexture(texture->sdl);
        texture->sdl = nullptr;
        if (!MakeSdlTexture(device, texture)) return GFX_DEVICE_LOST;
    }
    SdlClearDeviceLost();
    return GFX_OK;
}

void GfxReleaseDevice(GfxDevice* device) {
    if (!device || !device->renderer) return;
    // The renderer takes every texture made on it along.
    for (GfxTexture* texture : device->textures) {
        if (texture) texture->sdl = nullptr;
    }
    for (GfxFont* font : device->fonts) {
        if (font) SdlFontRendererGone(font);
    }
    SDL_DestroyRenderer(device->renderer);
    device->renderer = nullptr;
    s_deviceInUse = false;
}

// The renderer's largest texture side, 0 when it states none.
static int32_t MaxTextureSide(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return 0;
    int32_t side = info.max_texture_width;
    if (info.max_texture_height > 0 && (side == 0 || info.max_texture_height < side)) {
        side = info.max_texture_height;
    }
    return side;
}

// The game's files are named relative to the folder it is started from; a
// player who started it elsewhere learns where it looked.
static void ReportFileNotOpened(const char* path, int error) {
    char here[PATH_MAX] = "";
    if (path[0] != '/' && !getcwd(here, sizeof here)) here[0] = '\0';
    // One slash between the folder and the name, also where the folder is /.
    size_t length = strlen(here);
    const char* slash = length > 0 && here[length - 1] != '/' ? "/" : "";
    fprintf(stderr,
            "zurizuri: cannot open %s: %s (looked for as %s%s%s; start the game from its "
            "build/ folder, which holds game/)\n",
            path, PlatformFileErrorText(error), here, slash, path);
}

int32_t GfxCreateTextureFromFile(GfxDevice* device, const char* path, uint32_t colorKey,
                                 GfxTexture** texture) {
    if (!device->renderer) return GFX_FAIL;
    GfxTexture** slot = nullptr;
    for (GfxTexture*& candidate : device->textures) {
        if (!candidate) {
            slot = &candidate;
            break;
        }
    }
    if (!slot) return GFX_FAIL;
    GfxTexture* made = (GfxTexture*)calloc(1, sizeof(GfxTexture));
    if (!made) return GFX_FAIL;
    made->device = device;
    if (!LoadPngImage(path, colorKey, &made->image, MaxTextureSide(device->renderer))) {
        if (made->image.openError != 0) ReportFileNotOpened(path, made->image.openError);
        FreePngImage(&made->image);
        free(made);
        return GFX_FAIL;
    }
    if (!MakeSdlTexture(device, made)) {
        FreePngImage(&made->image);
        free(made);
        return GFX_FAIL;
    }
    *slot = made;
    *texture = made;
    return GFX_OK;
}

void GfxReleaseTexture(GfxTexture* texture) {
    if (!texture) return;
    GfxDevice* device = texture->device;
    for (GfxTexture*& slot : device->textures) {
        if (slot == texture) slot = nullptr;
    }
    if (texture->sdl && device->renderer) SDL_DestroyTexture(texture->sdl);
    FreePngImage(&texture->image);
    free(texture);
}

int32_t GfxCreateSprite(GfxDevice* device, GfxSprite** sprite) {
    if (!s_quadIndicesMade) {
        for (int q = 0; q < BATCH_QUADS; ++q) {
            int* index = &s_quadIndices[q * 6];
            int corner = q * 4;
            index[0] = corner;
            index[1] = corner + 1;
            index[2] = corner + 3;
            index[3] = corner;
            index[4] = corner + 3;
            index[5] = corner + 2;
        }
        s_quadIndicesMade = true;
    }
    GfxSprite* made = (GfxSprite*)calloc(1, sizeof(GfxSprite));
    if (!made) return GFX_FAIL;
    made->device = device;
    GfxMatrixIdentity(&made->transform);
    *sprite = made;
    return GFX_OK;
}

static void FlushBatch(GfxSprite* sprite) {
    if (sprite->quadCount > 0 && sprite->device->renderer && !SdlDeviceLost()) {
        SDL_RenderGeometry(sprite->device->renderer, sprite->texture, sprite->vertices,
                           sprite->quadCount * 4, s_quadIndices, sprite->quadCount * 6);
    }
    sprite->quadCount = 0;
    sprite->texture = nullptr;
}

int32_t GfxSpriteBegin(GfxSprite* sprite, uint32_t flags) {
    // Every batch blends by alpha; the device keeps no other state to save.
    if (!sprite->device->renderer || SdlDeviceLost()) return GFX_FAIL;
    sprite->quadCount = 0;
    sprite->texture = nullptr;
    sprite->open = true;
    return GFX_OK;
}

void SdlDrawQuad(GfxSprite* sprite, GfxDevice* device, SDL_Texture* texture, float x, float y,
                 float w, float h, float u0, float v0, float u1, float v1, uint32_t color) {
    if (!device || !device->renderer || !texture || SdlDeviceLost()) return;
    SDL_Vertex quad[4];
    SDL_Vertex* corners = quad;
    if (sprite && sprite->open) {
        if (sprite->texture != texture || sprite->quadCount == BATCH_QUADS) FlushBatch(sprite);
        sprite->texture = texture;
        corners = &sprite->vertices[sprite->quadCount * 4];
        ++sprite->quadCount;
    }
    const float xs[4] = {x, x + w, x, x + w};
    const float ys[4] = {y, y, y + h, y + h};
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v0, v0, v1, v1};
    SDL_Color c = ColorOf(color);
    for (int i = 0; i < 4; ++i) {
        float px = xs[i];
        float py = ys[i];
        if (sprite) {
            // Row vector [x y 0 1] times the transform.
            const float(*m)[4] = sprite->transform.m;
            float tx = px * m[0][0] + py * m[1][0] + m[3][0];
            float ty = px * m[0][1] + py * m[1][1] + m[3][1];
            px = tx;
            py = ty;
        }
        corners[i].position.x = px;
        corners[i].position.y = py;
        corners[i].color = c;
        corners[i].tex_coord.x = us[i];
        corners[i].tex_coord.y = vs[i];
    }
    if (corners == quad) SDL_RenderGeometry(device->renderer, texture, quad, 4, s_quadIndices, 6);
}

int32_t GfxSpriteDraw(GfxSprite* sprite, GfxTexture* texture, const GfxRect* source, float x,
                      float y, float z, uint32_t color) {
    if (!texture || !texture->sdl || SdlDeviceLost()) return GFX_FAIL;
    float textureWidth = (float)texture->image.textureWidth;
    float textureHeight = (float)texture->image.textureHeight;
    float w = (float)(source->right - source->left);
    float h = (float)(source->bottom - source->top);
    if (w <= 0.0f || h <= 0.0f) return GFX_OK;
    SdlDrawQuad(sprite, sprite->device, texture->sdl, x, y, w, h, source->left / textureWidth,
                source->top / textureHeight, source->right / textureWidth,
                source->bottom / textureHeight, color);
    return GFX_OK;
}

int32_t GfxSpriteSetTransform(GfxSprite* sprite, const GfxMatrix* transform) {
    // Applied to each quad's corners as it is added, so the batch goes on.
    sprite->transform = *transform;
    return GFX_OK;
}

int32_t GfxSpriteEnd(GfxSprite* sprite) {
    FlushBatch(sprite);
    sprite->open = false;
    return GFX_OK;
}

int32_t GfxSpriteOnLostDevice(GfxSprite* sprite) {
    // What waits in the batch refers to textures that are gone.
    sprite->quadCount = 0;
    sprite->texture = nullptr;
    sprite->open = false;
    return GFX_OK;
}

int32_t GfxSpriteOnResetDevice(GfxSprite* sprite) { return GFX_OK; }

void GfxReleaseSprite(GfxSprite* sprite) { free(sprite); }
