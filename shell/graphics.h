// The graphics device and the drawing resources every frame uses.
#pragma once

#include <stdint.h>

#include "platform/gfx.h"

extern GfxDevice* g_device;
extern GfxPresentParams g_presentParams;
extern GfxTexture* g_sheet;
extern GfxSprite* g_sprite;
extern GfxFont* g_menuFont;
extern GfxFont* g_talkFont;
const int32_t g_backBufferFormat = GFX_FORMAT_X8R8G8B8;

int32_t InitGraphics();
