/*
 * Writes a small PNG sheet, opens a window and graphics device around it, and hands tests the
 * drawn frame as an array of pixels. SetUp fills the global device, sheet, sprite and font
 * pointers, and TearDown releases and nulls them. In between a test calls BeginFrame, draws, then
 * calls EndFrame, which copies the frame into `pixels`. The query methods read only that copy, so
 * they describe the last frame read back.
 */
#include "tests/sdl/sdl_test_support.h"

#include <limits.h>
#include <png.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <ostream>

#include "platform/sdl/sdl_backend.h"
#include "shell/graphics.h"
#include "tests/common/test_folder.h"

bool operator==(const PixelBox& a, const PixelBox& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Google Test prints a failed comparison through this: {200, 150, 220, 160} shows as [200..220) x
// [150..160).
std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
    return out << "[" << box.left << ".." << box.right << ") x [" << box.top << ".." << box.bottom
               << ")";
}

// Nothing is clipped, so the rectangle must lie within the sheet; a later fill overwrites an
// earlier one.
static void FillSheet(uint32_t* sheet, const GfxRect& rect, uint32_t color) {
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) sheet[y * SHEET_WIDTH + x] = color;
    }
}

// Written once per run into a temporary file with libpng.
static const char* SheetPath() {
    static char path[PATH_MAX] = "";
    if (path[0]) return path;
    static uint32_t sheet[SHEET_WIDTH * SHEET_HEIGHT];
    memset(sheet, 0, sizeof sheet);
    FillSheet(sheet, {PICTURE.right, 0, PICTURE.right + 1, PICTURE.bottom + 1}, YELLOW);
    FillSheet(sheet, {0, PICTURE.bottom, PICTURE.right + 1, PICTURE.bottom + 1}, YELLOW);
    FillSheet(sheet, PICTURE, RED);
    // Must follow the red fill: it takes 25 of the picture's 200 pixels, leaving 175 red.
    FillSheet(sheet, {0, 0, MARK_SIZE, MARK_SIZE}, GREEN);
    FillSheet(sheet, {0, 16, 4, 20}, OPAQUE_WHITE);
    FillSheet(sheet, {4, 16, 8, 20}, OFF_WHITE);
    FillSheet(sheet, {8, 16, 12, 20}, TRANSLUCENT_WHITE);
    snprintf(path, sizeof path, "%s/sdl_test_sheet.png", TestProcessFolder().c_str());
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = SHEET_WIDTH;
    png.height = SHEET_HEIGHT;
    png.format = PNG_FORMAT_BGRA;  // little-endian ARGB words
    if (!png_image_write_to_file(&png, path, 0, sheet, 0, nullptr)) {
        // With the path emptied, a later call tries the write again instead of returning the name
        // of a file that was not written.
        path[0] = '\0';
        return path;
    }
    // By exit the path is set, so this call returns it without writing the sheet again.
    atexit([] { unlink(SheetPath()); });
    return path;
}

static intptr_t IgnoringProcedure(PlatformWindow* window, int32_t message, uintptr_t wparam,
                                  intptr_t lparam) {
    return PlatformDefaultWindowProcedure(window, message, wparam, lparam);
}

void SdlFrame::SetUp() {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_TRUE(PlatformRegisterWindowClass("MainClass", IgnoringProcedure));
    window = PlatformCreateWindow("MainClass", "test", WINDOW_STYLE_CAPTION, 0, 0, 640, 480);
    ASSERT_NE(window, nullptr);
    PlatformShowWindow(window);
    params.windowed = 1;
    params.deviceWindow = window;
    // SDL_TESTS_ACCELERATED=1 with a display runs the same checks on the
    // accelerated renderer.
    int32_t kind = getenv("SDL_TESTS_ACCELERATED") ? GFX_DEVICE_HARDWARE : GFX_DEVICE_REFERENCE;
    // The device comes first, as the sheet, sprite and fonts are all created from it.
    ASSERT_GE(GfxCreateDevice(window, kind, &params, &g_device), 0);
    ASSERT_GE(GfxCreateTextureFromFile(g_device, SheetPath(), 0xFFFFFFFFu, &g_sheet), 0);
    ASSERT_GE(GfxCreateSprite(g_device, &g_sprite), 0);
    // The two fonts as the game makes them.
    ASSERT_GE(GfxCreateFont(g_device, 16, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0, "",
                            &g_menuFont),
              0);
    ASSERT_GE(GfxCreateFont(g_device, 20, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0,
                            MS_GOTHIC_SJIS, &g_talkFont),
              0);
}

// Runs even when SetUp stopped at a failed assertion, hence the null checks. The device goes last,
// after everything made from it.
void SdlFrame::TearDown() {
    if (g_menuFont) GfxReleaseFont(g_menuFont);
    if (g_talkFont) GfxReleaseFont(g_talkFont);
    if (g_sprite) GfxReleaseSprite(g_sprite);
    if (g_sheet) GfxReleaseTexture(g_sheet);
    if (g_device) GfxReleaseDevice(g_device);
    g_menuFont = g_talkFont = nullptr;
    g_sprite = nullptr;
    g_sheet = nullptr;
    g_device = nullptr;
    PlatformUnregisterWindowClass("MainClass");
}

void SdlFrame::BeginFrame() {
    ASSERT_GE(GfxClear(g_device, BLACK), 0);
    ASSERT_GE(GfxBeginScene(g_device), 0);
    ASSERT_GE(GfxSpriteBegin(g_sprite, GFX_SPRITE_ALPHABLEND | GFX_SPRITE_DONOTSAVESTATE), 0);
}

void SdlFrame::EndFrame() {
    GfxSpriteEnd(g_sprite);
    GfxEndScene(g_device);
    // If the read fails, the queries see zeros and not the previous frame.
    memset(pixels, 0, sizeof pixels);
    ASSERT_EQ(SDL_RenderReadPixels(SdlRenderer(g_device), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels,
                                   640 * 4),
              0)
        << SDL_GetError();
}

// Unchecked: x must be 0 to 639 and y 0 to 479. The alpha is returned as read, whereas BoundsOf
// and CountOf force it to opaque.
uint32_t SdlFrame::Pixel(int x, int y) const { return pixels[y * 640 + x]; }

PixelBox SdlFrame::BoundsOf(uint32_t color) const {
    // Starts inside out, so the first match sets all four edges: a lone pixel at (10, 20) gives
    // {10, 20, 11, 21}.
    PixelBox box = {640, 480, 0, 0};
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            uint32_t pixel = Pixel(x, y) | 0xFF000000u;
            if (color == 0 ? pixel == BLACK : pixel != color) continue;
            if (x < box.left) box.left = x;
            if (y < box.top) box.top = y;
            if (x + 1 > box.right) box.right = x + 1;
            if (y + 1 > box.bottom) box.bottom = y + 1;
        }
    }
    // No match leaves the box inside out; it becomes all zeros, as the zero-scale actor case
    // expects.
    if (box.right <= box.left) box = {0, 0, 0, 0};
    return box;
}

// The colour needs alpha 0xFF to match; 0 has no special meaning here and counts nothing.
int SdlFrame::CountOf(uint32_t color) const {
    int count = 0;
    for (uint32_t pixel : pixels) count += (pixel | 0xFF000000u) == color;
    return count;
}

int SdlFrame::MaxGreen() const {
    int most = 0;
    for (uint32_t pixel : pixels) {
        int green = (int)((pixel >> 8) & 0xFF);
        if (green > most) most = green;
    }
    return most;
}
