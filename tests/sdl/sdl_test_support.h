// Real pixels from the SDL backend: a 640 x 480 window on SDL's dummy video
// driver with the software renderer, a small sheet written for the test, and
// the frame read back before it is presented.
#pragma once

#include "tests/common/allocation_count.h"

#include <gtest/gtest.h>
#include <stdint.h>

#include "platform/gfx.h"
#include "platform/window.h"

const uint32_t BLACK = 0xFF000000u;
const uint32_t RED = 0xFFFF0000u;
const uint32_t GREEN = 0xFF00FF00u;
const uint32_t YELLOW = 0xFFFFFF00u;
const uint32_t OPAQUE_WHITE = 0xFFFFFFFFu;
const uint32_t OFF_WHITE = 0xFFFEFEFEu;
const uint32_t TRANSLUCENT_WHITE = 0x80FFFFFFu;

// The fixture sheet, 64 x 32: a 20 x 10 red picture with a 5 x 5 green mark
// at its top-left corner, framed right and below by yellow that must never
// bleed in; and a row of 4 x 4 swatches: opaque pure white, off-white,
// translucent white.
const int SHEET_WIDTH = 64;
const int SHEET_HEIGHT = 32;
const GfxRect PICTURE = {0, 0, 20, 10};
const int MARK_SIZE = 5;
const GfxRect SWATCHES = {0, 16, 12, 20};

// "テスト" and the face name "ＭＳ ゴシック" in Shift-JIS.
const char TEST_SJIS[] = "\x83\x65\x83\x58\x83\x67";
const char MS_GOTHIC_SJIS[] = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

// A box of pixels, right and bottom exclusive; empty when right <= left.
struct PixelBox {
    int left, top, right, bottom;
};
bool operator==(const PixelBox& a, const PixelBox& b);
std::ostream& operator<<(std::ostream& out, const PixelBox& box);

class SdlFrame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clear to black, begin the scene and the sprite batch.
    void BeginFrame();
    // End the batch and the scene and read the frame back.
    void EndFrame();

    uint32_t Pixel(int x, int y) const;
    // The brightest green of the frame.
    int MaxGreen() const;
    // The smallest box holding every pixel of the colour (any colour but
    // black when it is 0).
    PixelBox BoundsOf(uint32_t color) const;
    int CountOf(uint32_t color) const;

    PlatformWindow* window = nullptr;
    GfxPresentParams params = {};
    uint32_t pixels[640 * 480];
};

