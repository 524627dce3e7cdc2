// The sheet texture, the sprite batch and the actor drawing rule, seen in
// the pixels the SDL renderer draws; the loss and reset of the device.
#include <math.h>

#include "common/game_state.h"
#include "front/render.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/graphics.h"
#include "shell/main_loop.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

class SdlSprites : public SdlFrame {};

TEST_F(SdlSprites, OnlyOpaquePureWhiteIsKeyedOut) {
    BeginFrame();
    DrawSheetRect(SWATCHES.left, SWATCHES.top, 12, 4, 100.0, 100.0, 255.0);
    EndFrame();
    EXPECT_EQ(Pixel(101, 101), BLACK);
    EXPECT_EQ(Pixel(105, 101), OFF_WHITE);
    // Half-transparent white over black comes out mid grey.
    uint32_t blended = Pixel(109, 101);
    int grey = (int)(blended & 0xFF);
    EXPECT_NEAR(grey, 128, 2);
    EXPECT_EQ(blended, 0xFF000000u | (uint32_t)grey * 0x010101u);
}

struct ActorCase {
    const char* name;
    double angle;
    double scale;
    PixelBox picture;  // every drawn pixel, for the box (200, 150, 20 x 10)
    PixelBox mark;     // the green corner mark
    // SDL's software triangles place turned texels to half a pixel, so the
    // mark's inner edges may move by one.
    int markSlack;
};

// The box's centre is (210, 155).
const ActorCase ACTOR_CASES[] = {
    {"upright", 0.0, 1.0, {200, 150, 220, 160}, {200, 150, 205, 155}, 0},
    // A quarter turn clockwise: the top-left corner goes to the top right.
    {"quarter turn", M_PI / 2, 1.0, {205, 145, 215, 165}, {210, 145, 215, 150}, 1},
    // At 0.4 size a half turn further: the mark ends bottom right.
    {"negative scale", 0.0, -0.4, {206, 153, 214, 157}, {212, 155, 214, 157}, 0},
    {"zero scale", 0.0, 0.0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
};

TEST_F(SdlSprites, ActorsLandWhereTheDrawingRulePutsThem) {
    g_fadeAlpha = 255.0;
    for (const ActorCase& c : ACTOR_CASES) {
        SCOPED_TRACE(c.name);
        Actor actor = {};
        actor.x = 200.0;
        actor.y = 150.0;
        actor.w = 20.0;
        actor.h = 10.0;
        actor.srcX = PICTURE.left;
        actor.srcY = PICTURE.top;
        actor.angle = c.angle;
        actor.scale = c.scale;
        actor.alpha = 255.0;
        BeginFrame();
        DrawActor(&actor);
        EndFrame();
        EXPECT_EQ(BoundsOf(0), c.picture);
        PixelBox mark = BoundsOf(GREEN);
        EXPECT_NEAR(mark.left, c.mark.left, c.markSlack) << mark;
        EXPECT_NEAR(mark.top, c.mark.top, c.markSlack) << mark;
        EXPECT_NEAR(mark.right, c.mark.right, c.markSlack) << mark;
        EXPECT_NEAR(mark.bottom, c.mark.bottom, c.markSlack) << mark;
        // Solid inside, and nothing of the yellow beside the cell.
        int area = (c.picture.right - c.picture.left) * (c.picture.bottom - c.picture.top);
        EXPECT_EQ(CountOf(RED) + CountOf(GREEN), area);
        EXPECT_EQ(CountOf(YELLOW), 0);
    }
}

TEST_F(SdlSprites, ActorAlphaIsTheSmallerOfItsOwnAndTheScenes) {
    struct {
        double sceneAlpha;
        int red;
    } cases[] = {{60.0, 60}, {255.0, 100}};
    for (const auto& c : cases) {
        g_fadeAlpha = c.sceneAlpha;
        Actor actor = {};
        actor.x = 300.0;
        actor.y = 300.0;
        actor.w = 20.0;
        actor.h = 10.0;
        actor.scale = 1.0;
        actor.alpha = 100.0;
        BeginFrame();
        DrawActor(&actor);
        EndFrame();
        uint32_t pixel = Pixel(315, 305);  // red part of the picture, over black
        EXPECT_NEAR((int)((pixel >> 16) & 0xFF), c.red, 1) << "scene alpha " << c.sceneAlpha;
        EXPECT_EQ(pixel & 0xFFFF, 0u);
    }
}

TEST_F(SdlSprites, LostDeviceDrawsNothingUntilTheLoopResetsIt) {
    const GfxTexture* sheet = g_sheet;
    // SDL's own notice, as the event pump sees it.
    SDL_Event event = {};
    event.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&event);
    WindowMessage message;
    while (PlatformPeekMessage(&message)) {
    }
    EXPECT_LT(GfxTestCooperativeLevel(g_device), 0);
    EXPECT_LT(GfxBeginScene(g_device), 0);
    EXPECT_LT(GfxSpriteBegin(g_sprite, GFX_SPRITE_ALPHABLEND), 0);
    EXPECT_LT(GfxSpriteDraw(g_sprite, g_sheet, &PICTURE, 0.0f, 0.0f, 0.0f, 0xFFFFFFFFu), 0);

    CheckDevice();
    EXPECT_GE(GfxTestCooperativeLevel(g_device), 0);
    EXPECT_EQ(g_sheet, sheet);
    BeginFrame();
    DrawSheetRect(PICTURE.left, PICTURE.top, 20, 10, 10.0, 20.0, 255.0);
    EndFrame();
    EXPECT_EQ(BoundsOf(0), (PixelBox{10, 20, 30, 30}));
    EXPECT_EQ(Pixel(10, 20), GREEN);
    EXPECT_EQ(Pixel(29, 29), RED);
}

}  // namespace
