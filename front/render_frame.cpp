/*
 * Draws one frame as a fixed stack of layers inside a single sprite batch, later layers covering
 * earlier ones. The scene id, talk flag, title state and fade state pick the layers. The drawing
 * helpers all draw from the shared sheet g_sheet or a font through g_sprite, so they must be
 * called between GfxSpriteBegin and GfxSpriteEnd. They also count on the sprite transform being
 * identity, which DrawRotated restores after changing it.
 */
#include "front/render.h"

#include <math.h>

#include "common/game_state.h"
#include "shell/graphics.h"

static const uint32_t CLEAR_COLOR = 0xFF0000FFu;
static const uint32_t SPRITE_BATCH_FLAGS = GFX_SPRITE_ALPHABLEND | GFX_SPRITE_DONOTSAVESTATE;
// The 40 x 40 cell the fades, the title, the pause veil and the result tile.
static const int32_t BACKDROP_X = 0;
static const int32_t BACKDROP_Y = 376;
static const int32_t BACKDROP_SIZE = 40;

uint32_t SpriteColor(double alpha) {
    // Nothing is clamped here: 255.0 gives full opacity, but 256.0 wraps to 0 and vanishes.
    uint32_t a = (uint32_t)(int32_t)alpha & 0xFFu;
    return (a << 24) | 0x00FFFFFFu;
}

double WithSceneAlpha(double alpha) {
    return alpha < g_fadeAlpha ? alpha : g_fadeAlpha;
}

void DrawSheetRect(int32_t srcX, int32_t srcY, int32_t width, int32_t height, double px, double py,
                   double alpha) {
    GfxRect source = {srcX, srcY, srcX + width, srcY + height};
    GfxSpriteDraw(g_sprite, g_sheet, &source, (float)px, (float)py, 0.0f, SpriteColor(alpha));
}

void DrawRotated(int32_t srcX, int32_t srcY, double iw, double ih, double cx, double cy,
                 double angle, double scale, double alpha) {
    // Also keeps the divisions by scale below from dividing by zero.
    if (scale == 0.0) return;
    GfxRect source = {srcX, srcY, (int32_t)(srcX + iw), (int32_t)(srcY + ih)};
    if (angle == 0.0 && scale == 1.0) {
        GfxSpriteDraw(g_sprite, g_sheet, &source, (float)(cx - iw / 2), (float)(cy - ih / 2), 0.0f,
                      SpriteColor(alpha));
        return;
    }
    GfxMatrix rotation, scaling, transform, identity;
    GfxMatrixRotationZ(&rotation, (float)angle);
    GfxMatrixScaling(&scaling, (float)scale, (float)scale, 1.0f);
    GfxMatrixMultiply(&transform, &rotation, &scaling);
    GfxSpriteSetTransform(g_sprite, &transform);
    // The centre taken back through the transform, less half the image.
    double c = cos(angle);
    double s = sin(angle);
    // The transform acts about the screen origin and moves the position too, so the position is
    // undone first. With angle 0, scale 2, cx 100 and iw 40, px is 100 / 2 - 20 = 30; doubled, the
    // image spans 60 to 140, centred on 100.
    double px = (c * cx + s * cy) / scale - iw / 2;
    double py = (-s * cx + c * cy) / scale - ih / 2;
    GfxSpriteDraw(g_sprite, g_sheet, &source, (float)px, (float)py, 0.0f, SpriteColor(alpha));
    // Without this reset, later unturned sprites and text in the batch would inherit the turn and
    // scale.
    GfxSpriteSetTransform(g_sprite, GfxMatrixIdentity(&identity));
}

void DrawActor(const Actor* actor) {
    DrawRotated(actor->srcX, actor->srcY, actor->w, actor->h, actor->x + actor->w / 2,
                actor->y + actor->h / 2, actor->angle, actor->scale, WithSceneAlpha(actor->alpha));
}

void DrawTextLine(GfxFont* font, const char* text, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, uint32_t format, uint32_t color) {
    GfxRect rect = {left, top, right, bottom};
    GfxFontDrawText(font, g_sprite, text, -1, &rect, format, color);
}

static void DrawFadeBackdrop() {
    // 16 x 12 cells of 40 cover 640 x 480. They are opaque, so layers drawn with the scene alpha
    // fade into this tile rather than the clear colour.
    for (int32_t column = 0; column < 16; ++column) {
        for (int32_t row = 0; row < 12; ++row) {
            DrawSheetRect(BACKDROP_X, BACKDROP_Y, BACKDROP_SIZE, BACKDROP_SIZE, 40 * column,
                          40 * row, 255.0);
        }
    }
}

void RenderFrame() {
    GfxClear(g_device, CLEAR_COLOR);
    if (GfxBeginScene(g_device) >= 0) {
        GfxSpriteBegin(g_sprite, SPRITE_BATCH_FLAGS);
        if (g_fadeState != FADE_NONE) DrawFadeBackdrop();
        bool stage = g_sceneId == SCENE_STAGE;
        bool pause = g_sceneId == SCENE_PAUSE;
        bool result = g_sceneId == SCENE_RESULT;
        bool title = g_sceneId == SCENE_TITLE;
        bool ending = g_sceneId == SCENE_ENDING;
        if (ending) DrawEnding();
        // Pause keeps the play field beneath its window.
        if (stage || pause) DrawPlayField();
        if (stage || pause || result) DrawStatusPanel();
        if (result) DrawResultPanel();
        if (pause) DrawPauseWindow();
        if (title) DrawTitleScreen();
        if (g_talkActive == 1) DrawDialogueWindow();
        // A conversation under pause keeps its window but not its lines.
        if (g_talkActive == 1 && (stage || ending)) DrawDialogueLines();
        if (title && g_titleState != 0) DrawTitleTexts();
        GfxSpriteEnd(g_sprite);
        GfxEndScene(g_device);
    }
    // Reached even when the scene could not begin; that frame just has no layers.
    GfxPresent(g_device);
}
