/*
 * Creates the drawing resources at start-up: the present parameters, then the device, the sheet
 * texture, the sprite and two fonts, each made with that device. They live in globals because
 * CheckDevice resets the device with the same parameters and ReleaseDevices frees everything at
 * the end. InitGraphics needs g_hWnd and g_windowMode to be set before it runs. When a step fails
 * it returns at once and leaves what was already created in place.
 */
#include "shell/graphics.h"

#include <string.h>

#include "common/game_state.h"
#include "shell/main_window.h"
#include "shell/shell_texts.h"

GfxDevice* g_device = nullptr;
GfxPresentParams g_presentParams;
GfxTexture* g_sheet = nullptr;
GfxSprite* g_sprite = nullptr;
GfxFont* g_menuFont = nullptr;
GfxFont* g_talkFont = nullptr;

static const char* const SHEET_FILE = "game/bitmap_chara.png";
static const uint32_t SHEET_COLOR_KEY = 0xFFFFFFFFu;

int32_t InitGraphics() {
    memset(&g_presentParams, 0, sizeof g_presentParams);
    if (g_windowMode == 0) {
        g_presentParams.backBufferWidth = 0;  // the client size
        g_presentParams.backBufferHeight = 0;
        g_presentParams.backBufferFormat = GFX_FORMAT_UNKNOWN;
        g_presentParams.windowed = 1;
    } else {
        g_presentParams.backBufferWidth = g_screenWidth;
        g_presentParams.backBufferHeight = g_screenHeight;
        g_presentParams.backBufferFormat = g_backBufferFormat;
        g_presentParams.windowed = 0;
    }
    g_presentParams.backBufferCount = 1;
    g_presentParams.swapEffect = GFX_SWAP_DISCARD;
    g_presentParams.deviceWindow = g_hWnd;
    g_presentParams.presentationInterval = GFX_PRESENT_IMMEDIATE;

    static const int32_t DEVICE_KINDS[] = {GFX_DEVICE_HARDWARE, GFX_DEVICE_HARDWARE_SOFTWARE_VERTICES,
                                           GFX_DEVICE_REFERENCE};
    // The kinds are tried in the order listed and the first that works is kept. The pointer goes
    // back to null after a failed try, so the test after the loop tells whether any succeeded.
    for (int32_t kind : DEVICE_KINDS) {
        if (GfxCreateDevice(g_hWnd, kind, &g_presentParams, &g_device) >= 0) break;
        g_device = nullptr;
    }
    if (!g_device) return GFX_FAIL;

    GfxViewport viewport = {0, 0, g_presentParams.backBufferWidth, g_presentParams.backBufferHeight,
                            0.0f, 1.0f};
    if (GfxSetViewport(g_device, &viewport) < 0) return GFX_FAIL;
    if (GfxCreateTextureFromFile(g_device, SHEET_FILE, SHEET_COLOR_KEY, &g_sheet) < 0) return GFX_FAIL;
    if (GfxCreateSprite(g_device, &g_sprite) < 0) return GFX_FAIL;
    GfxSpriteOnResetDevice(g_sprite);

    int32_t result = GfxCreateFont(g_device, 16, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0, "",
                                   &g_menuFont);
    // A font failure passes on the call's own negative result, and WinMain looks only at the sign.
    if (result < 0) return result;
    result = GfxCreateFont(g_device, 20, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0,
                           TALK_FONT_FACE, &g_talkFont);
    if (result < 0) return result;
    return 0;
}
