// The two fonts drawing Shift-JIS text through the sprite batch, and a
// steady frame that allocates nothing.
#include <fontconfig/fontconfig.h>
#include <stdlib.h>

#include "common/game_state.h"
#include "front/render.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/graphics.h"
#include "shell/main_loop.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

// Adds nothing to SdlFrame; it gives these tests a suite name of their own.
class SdlTexts : public SdlFrame {};

// Opaque, with no red and 0x40 each of green and blue, so a tint that misses the red channel shows
// at once.
const uint32_t TALK_COLOR = 0xFF004040u;

TEST_F(SdlTexts, BothFontsDrawJapaneseLeftAlignedAtTheirHeight) {
    struct {
        GfxFont** font;
        int32_t height;
    } cases[] = {{&g_menuFont, 16}, {&g_talkFont, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        BeginFrame();
        GfxRect rect = {100, 100, 102, 102};
        int32_t drawn = GfxFontDrawText(*c.font, g_sprite, TEST_SJIS, -1, &rect, GFX_TEXT_NOCLIP,
                                        TALK_COLOR);
        EndFrame();
        // The return value is the height of the drawn text, allowed to fall up to 2 short of the
        // font's: 14 to 16 for the menu font, 18 to 20 for the talk font.
        EXPECT_LE(drawn, c.height);
        EXPECT_GE(drawn, c.height - 2);
        // Three full-width glyphs from the rectangle's top-left corner,
        // beyond its right and bottom edges.
        PixelBox ink = BoundsOf(0);
        EXPECT_GE(ink.left, 100);
        // A glyph may leave some space at its left side, up to a quarter of the height: 4 pixels
        // for the menu font, 5 for the talk font.
        EXPECT_LE(ink.left, 100 + c.height / 4);
        EXPECT_GE(ink.top, 100);
        EXPECT_LE(ink.bottom, 100 + c.height);
        // Three full-width glyphs take about 48 pixels at height 16, so ink wider than 32 means
        // that the third one was drawn too.
        EXPECT_GT(ink.right - ink.left, 2 * c.height);
        EXPECT_GT(ink.bottom - ink.top, c.height / 2);
        // The colour multiplies the white glyphs.
        EXPECT_GE(MaxGreen(), 0x38);
        EXPECT_LE(MaxGreen(), 0x40);
        for (int y = ink.top; y < ink.bottom; ++y) {
            // White times a red of 0 is 0, and this has to hold at the soft edges of the glyphs as
            // well.
            for (int x = ink.left; x < ink.right; ++x) ASSERT_EQ(Pixel(x, y) & 0xFF0000u, 0u);
        }
    }
}

TEST_F(SdlTexts, CentredTextIsCentredAndNeverClipped) {
    struct {
        // The second rectangle is only 10 wide, narrower than the text, which then has to stick
        // out equally on both sides of 305.
        int32_t left, right;
    } cases[] = {{100, 500}, {300, 310}};
    for (const auto& c : cases) {
        BeginFrame();
        GfxRect rect = {c.left, 200, c.right, 204};
        GfxFontDrawText(g_talkFont, g_sprite, TEST_SJIS, -1, &rect,
                        GFX_TEXT_NOCLIP | GFX_TEXT_CENTER, 0xFFFFFFFFu);
        EndFrame();
        PixelBox ink = BoundsOf(0);
        double middle = (ink.left + ink.right) / 2.0;
        EXPECT_NEAR(middle, (c.left + c.right) / 2.0, 2.0) << c.left << ".." << c.right;
        // The rectangle ends at y 204, so ink below it shows that the text was not cut at the
        // bottom.
        EXPECT_GT(ink.bottom, 204);
    }
}

TEST_F(SdlTexts, TextIsOrderedWithSprites) {
    BeginFrame();
    // A picture, the text over it, and a second picture over the text.
    DrawSheetRect(PICTURE.left, PICTURE.top, 20, 10, 100.0, 100.0, 255.0);
    GfxRect rect = {100, 100, 300, 120};
    GfxFontDrawText(g_menuFont, g_sprite, TEST_SJIS, -1, &rect, GFX_TEXT_NOCLIP, 0xFFFFFFFFu);
    DrawSheetRect(PICTURE.left, PICTURE.top, 20, 10, 116.0, 104.0, 255.0);
    EndFrame();
    // Columns 100 to 115 belong to the first picture and the text alone, since the second picture
    // starts at 116.
    int whiteOnFirst = 0;
    int redOnFirst = 0;
    for (int y = 100; y < 110; ++y) {
        for (int x = 100; x < 116; ++x) {
            whiteOnFirst += Pixel(x, y) == 0xFFFFFFFFu;
            redOnFirst += Pixel(x, y) == RED;
        }
    }
    // The text covers part of the first picture, its clear parts leave it.
    EXPECT_GT(whiteOnFirst, 0);
    EXPECT_GT(redOnFirst, 0);
    // The second picture covers the text whole.
    for (int y = 104; y < 114; ++y) {
        // This is the second picture's whole area, 20 by 10 from (116, 104). One white pixel in it
        // would mean that the text came out on top.
        for (int x = 116; x < 136; ++x) {
            uint32_t pixel = Pixel(x, y);
            ASSERT_TRUE(pixel == RED || pixel == GREEN) << x << "," << y;
        }
    }
}

TEST_F(SdlTexts, EmptyOrMissingTextDrawsNothing) {
    BeginFrame();
    GfxRect rect = {10, 10, 100, 30};
    EXPECT_EQ(GfxFontDrawText(g_menuFont, g_sprite, "", -1, &rect, GFX_TEXT_NOCLIP, 0xFFFFFFFFu),
              0);
    EXPECT_EQ(
        GfxFontDrawText(g_menuFont, g_sprite, nullptr, -1, &rect, GFX_TEXT_NOCLIP, 0xFFFFFFFFu), 0);
    EndFrame();
    // The empty box means that no pixel differs from the black background.
    EXPECT_EQ(BoundsOf(0), (PixelBox{0, 0, 0, 0}));
}

TEST_F(SdlTexts, WithoutAJapaneseFaceNoFontIsMade) {
    // Making another configuration current gives up the reference fontconfig holds on this one, so
    // the test takes its own to be able to put it back.
    FcConfig* installed = FcConfigReference(nullptr);
    // A newly created configuration lists no fonts, so the search for a Japanese face finds
    // nothing, whatever the machine has installed.
    FcConfig* empty = FcConfigCreate();
    ASSERT_TRUE(FcConfigSetCurrent(empty));
    GfxFont* font = nullptr;
    int32_t result = GfxCreateFont(g_device, 16, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0,
                                   MS_GOTHIC_SJIS, &font);
    // Puts the installed fonts back for the tests that follow; the two calls after it give up the
    // references taken above.
    FcConfigSetCurrent(installed);
    FcConfigDestroy(installed);
    FcConfigDestroy(empty);
    EXPECT_LT(result, 0);
    EXPECT_EQ(font, nullptr);
}

// Draws one whole frame: a turned, enlarged and partly transparent actor, a plain sheet rectangle
// and a line in each font. Its arguments never change, so a repeated call needs no glyph that the
// first one did not.
void DrawSteadyFrame() {
    GfxClear(g_device, 0xFF0000FFu);
    GfxBeginScene(g_device);
    GfxSpriteBegin(g_sprite, GFX_SPRITE_ALPHABLEND | GFX_SPRITE_DONOTSAVESTATE);
    Actor actor = {};
    actor.x = 50.0;
    actor.y = 60.0;
    actor.w = 20.0;
    actor.h = 10.0;
    actor.angle = 1.0;
    actor.scale = 1.5;
    actor.alpha = 200.0;
    DrawActor(&actor);
    DrawSheetRect(0, 0, 20, 10, 300.0, 300.0, 255.0);
    DrawTextLine(g_menuFont, TEST_SJIS, 100, 100, 540, 120, GFX_TEXT_NOCLIP | GFX_TEXT_CENTER,
                 0xFFFFFFFFu);
    DrawTextLine(g_talkFont, TEST_SJIS, 40, 400, 600, 420, GFX_TEXT_NOCLIP, TALK_COLOR);
    GfxSpriteEnd(g_sprite);
    GfxEndScene(g_device);
    GfxPresent(g_device);
    CheckDevice();
}

TEST_F(SdlTexts, SteadyFrameAllocatesNothing) {
    // GL drivers and Xlib allocate inside their own present; only SDL's
    // software renderer shows what this layer and SDL itself do.
    if (getenv("SDL_TESTS_ACCELERATED")) GTEST_SKIP() << "the driver's present allocates";
    g_fadeAlpha = 255.0;
    DrawSteadyFrame();  // rasterises the texts
    // Counting starts after the first frame, whose allocations for glyphs are expected; the three
    // repeats must manage with what it left behind.
    StartCountingAllocations();
    for (int frame = 0; frame < 3; ++frame) DrawSteadyFrame();
    EXPECT_EQ(StopCountingAllocations(), 0u);
}

TEST_F(SdlTexts, TextsComeBackAfterAReset) {
    SdlMarkDeviceLost();
    GfxRect rect = {100, 100, 300, 120};
    EXPECT_EQ(GfxFontDrawText(g_talkFont, g_sprite, TEST_SJIS, -1, &rect, GFX_TEXT_NOCLIP,
                              0xFFFFFFFFu),
              0);
    // Text drawn while the device is lost gives 0. The test makes no font itself, so after this
    // check g_talkFont has to work again.
    CheckDevice();
    BeginFrame();
    EXPECT_GT(GfxFontDrawText(g_talkFont, g_sprite, TEST_SJIS, -1, &rect, GFX_TEXT_NOCLIP,
                              0xFFFFFFFFu),
              0);
    EndFrame();
    // The returned height alone would not prove that the glyph images came back, so white pixels
    // are counted too.
    EXPECT_GT(CountOf(0xFFFFFFFFu), 0);
}

}  // namespace
