// State the SDL backend's files share: the one SDL window and the flag of a
// lost rendering device, which the event pump sets and the device clears.
#pragma once

#include <SDL.h>

struct PlatformWindow;

// The SDL window behind the program's window; null before it is created and
// after the class is unregistered at shut-down.
SDL_Window* SdlMainWindow();
SDL_Window* SdlWindowOf(PlatformWindow* window);
// True for the borderless full-screen style, which shows the 640 x 480
// picture scaled to the display.
bool SdlWindowIsFullScreen(PlatformWindow* window);

// Set when SDL reports that the renderer lost its textures; cleared by the
// device's reset once they are made again.
void SdlMarkDeviceLost();
void SdlClearDeviceLost();
bool SdlDeviceLost();

// The graphics pieces the font file draws with.
struct GfxDevice;
struct GfxSprite;
struct GfxFont;

// Null once the device is released.
SDL_Renderer* SdlRenderer(GfxDevice* device);
// The device tells its fonts when its renderer goes away with every texture
// it made; false when the device has no room to track another font.
bool SdlTrackFont(GfxDevice* device, GfxFont* font);
void SdlForgetFont(GfxDevice* device, GfxFont* font);
void SdlFontRendererGone(GfxFont* font);  // in the font file

// A w x h quad of `texture` with its top-left corner at (x, y) in sprite
// space and texture coordinates u0..u1, v0..v1, through the sprite's
// transform and batch in drawing order; with no open batch it is drawn at
// once, untransformed when there is no sprite.
void SdlDrawQuad(GfxSprite* sprite, GfxDevice* device, SDL_Texture* texture, float x, float y,
                 float w, float h, float u0, float v0, float u1, float v1, uint32_t color);
