// The dialogue box on the frame's draw log: the window with its share of the
// box alpha, the speaker's portrait cell, and the two lines, which only the
// stage and the ending show.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "front/render.h"
#include "front/text_tables.h"
#include "platform/headless/headless_gfx.h"
#include "shell/graphics.h"

namespace {

// A 480 x 128 cell. Nothing in the draw log names the window, so the tests recognise it by this
// source rectangle alone.
const GfxRect WINDOW_SOURCE = {328, 736, 808, 864};

// Sets up an open conversation at full box alpha in stage play with no fade. Each test changes
// only the globals it is about, calls RenderFrame and reads the log relative to the window's
// index.
class DialogueDraw : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessResetGfx();
        GfxPresentParams params = {};
        params.windowed = 1;
        // A fatal failure here makes the framework skip the test body, so no test draws without a
        // device, sprite or font.
        ASSERT_GE(GfxCreateDevice(nullptr, GFX_DEVICE_HARDWARE, &params, &g_device), 0);
        ASSERT_GE(GfxCreateSprite(g_device, &g_sprite), 0);
        // The two fonts differ in size and are kept in separate globals, so a test can tell by
        // handle which one a line was drawn with.
        ASSERT_GE(GfxCreateFont(g_device, 16, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0, "",
                                &g_menuFont),
                  0);
        ASSERT_GE(GfxCreateFont(g_device, 20, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0, "",
                                &g_talkFont),
                  0);
        InitTextTables();
        g_sceneId = SCENE_STAGE;
        g_fadeState = FADE_NONE;
        g_fadeAlpha = 255.0;
        g_titleState = 0;
        g_talkActive = 1;
        g_talkLine = 8;
        g_talkBoxAlpha = 250.0;
    }
    void TearDown() override {
        // These globals outlive the fixture, so they are cleared to keep a later test from picking
        // up handles or an open conversation from this one.
        g_device = nullptr;
        g_sprite = nullptr;
        g_menuFont = nullptr;
        g_talkFont = nullptr;
        g_talkActive = 0;
        g_talkLine = 0;
        g_talkBoxAlpha = 0.0;
        HeadlessResetGfx();
    }

    // The index of the window's draw in the frame just drawn, or -1.
    static int32_t FindWindow() {
        // Returns the first match. The portrait and lines are then expected at the indices right
        // after it, so draw order is part of what is tested.
        for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
            const HeadlessDraw& draw = g_headlessGfx.draws[i];
            if (draw.type == HEADLESS_DRAW_SPRITE && SameRect(draw.source, WINDOW_SOURCE)) return i;
        }
        return -1;
    }
    // Counts instead of stopping at the first match, so a line drawn twice in a frame fails too.
    static int32_t CountTexts(const char* text) {
        int32_t count = 0;
        for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
            const HeadlessDraw& draw = g_headlessGfx.draws[i];
            if (draw.type == HEADLESS_DRAW_TEXT && draw.text == text) ++count;
        }
        return count;
    }
    static bool SameRect(const GfxRect& a, const GfxRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    static bool IsIdentity(const GfxMatrix& m) {
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                if (m.m[r][c] != (r == c ? 1.0f : 0.0f)) return false;
            }
        }
        return true;
    }
};

::testing::AssertionResult RectIs(const GfxRect& r, int32_t left, int32_t top, int32_t right,
                                  int32_t bottom) {
    if (r.left == left && r.top == top && r.right == right && r.bottom == bottom) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rect (" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

TEST_F(DialogueDraw, FullBoxShowsWindowPortraitAndBothLines) {
    RenderFrame();
    int32_t w = FindWindow();
    ASSERT_GE(w, 0);
    // Draws w to w + 3 are read below, so the log must reach that far before the pointer is used.
    ASSERT_GE(g_headlessGfx.drawCount, w + 4);
    const HeadlessDraw* draws = &g_headlessGfx.draws[w];

    // The window: 250 x 0.7 = 175.
    EXPECT_EQ(draws[0].x, 0.0f);
    EXPECT_EQ(draws[0].y, 352.0f);
    // The alpha is the top byte: 175 is 0xAF, and the portrait's 250 is 0xFA.
    EXPECT_EQ(draws[0].color, 0xAFFFFFFFu);
    // Entry 8 is spoken by the stage-0 boss: portrait 8, the first cell of the
    // second row, at the full box alpha.
    EXPECT_EQ(draws[1].type, HEADLESS_DRAW_SPRITE);
    EXPECT_TRUE(RectIs(draws[1].source, 0, 608, 128, 736));
    // The window spans x 0 to 480, so the portrait stands 16 pixels to the right of it, level with
    // its top.
    EXPECT_EQ(draws[1].x, 496.0f);
    EXPECT_EQ(draws[1].y, 352.0f);
    EXPECT_EQ(draws[1].color, 0xFAFFFFFFu);

    const TalkEntry& entry = g_talkTable[8];
    const HeadlessDraw& line1 = draws[2];
    const HeadlessDraw& line2 = draws[3];
    EXPECT_EQ(line1.type, HEADLESS_DRAW_TEXT);
    EXPECT_EQ(line1.text, entry.line1);
    EXPECT_TRUE(RectIs(line1.rect, 32, 388, 380, 420));
    EXPECT_EQ(line2.type, HEADLESS_DRAW_TEXT);
    EXPECT_EQ(line2.text, entry.line2);
    // Same size as the first line's rectangle, 36 pixels lower.
    EXPECT_TRUE(RectIs(line2.rect, 32, 424, 380, 456));
    for (const HeadlessDraw* line : {&line1, &line2}) {
        EXPECT_EQ(line->font, g_talkFont);
        EXPECT_EQ(line->format, GFX_TEXT_NOCLIP);
        EXPECT_EQ(line->color, 0xFF004040u);
    }
    // The positions above are screen pixels only under an identity transform; a scale or rotation
    // left over from an earlier draw would shift them.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsIdentity(draws[i].transform)) << "draw " << i;
}

TEST_F(DialogueDraw, PortraitCellFollowsTheSpeaker) {
    struct Case {
        int32_t entry;  // an entry spoken by the portrait below
        int32_t face;
        int32_t cellX, cellY;
    };
    const Case cases[] = {
        {1, FACE_CHARACTER0, 0, 480},      // first cell of the first row
        {100, FACE_CHARACTER3, 896, 480},  // last cell of the first row
        {8, FACE_STAGE0_BOSS, 0, 608},     // first cell of the second row
        {73, FACE_STAGE4_BOSS, 640, 608},
        {0, FACE_NONE, 896, 608},  // the closing entry
    };
    for (const Case& c : cases) {
        // Checks the table first, so a changed speaker is reported as that and not as a wrong
        // cell.
        ASSERT_EQ(g_talkFace[c.entry], c.face) << "entry " << c.entry;
        g_talkLine = c.entry;
        RenderFrame();
        int32_t w = FindWindow();
        // Must stop the test: with w at -1, the portrait check below would read draw 0.
        ASSERT_GE(w, 0) << "entry " << c.entry;
        ASSERT_GT(g_headlessGfx.drawCount, w + 1);
        EXPECT_TRUE(RectIs(g_headlessGfx.draws[w + 1].source, c.cellX, c.cellY, c.cellX + 128,
                           c.cellY + 128));
    }
}

TEST_F(DialogueDraw, BoxKeepsItsOwnAlphaWhileTheSceneFades) {
    g_fadeState = FADE_IN;
    g_fadeAlpha = 20.0;
    // The fraction tells truncation from rounding, which would give 71 and 101 instead of 70 and
    // 100.
    g_talkBoxAlpha = 100.9;
    RenderFrame();
    int32_t w = FindWindow();
    ASSERT_GE(w, 0);
    // 100.9 x 0.7 = 70.63 truncates to 70; the portrait takes 100; neither
    // drops to the scene's 20, and the lines stay opaque.
    EXPECT_EQ(g_headlessGfx.draws[w].color, 0x46FFFFFFu);
    EXPECT_EQ(g_headlessGfx.draws[w + 1].color, 0x64FFFFFFu);
    EXPECT_EQ(g_headlessGfx.draws[w + 2].color, 0xFF004040u);
}

TEST_F(DialogueDraw, LinesOnlyInStagePlayAndTheEnding) {
    struct Case {
        int32_t scene;
        bool lines;
    };
    const Case cases[] = {
        {SCENE_STAGE, true},   {SCENE_ENDING, true}, {SCENE_PAUSE, false},
        {SCENE_RESULT, false}, {SCENE_TITLE, false},
    };
    const TalkEntry& entry = g_talkTable[g_talkLine];
    for (const Case& c : cases) {
        g_sceneId = c.scene;
        RenderFrame();
        int32_t w = FindWindow();
        // The window is expected in every listed scene; only the lines depend on it. The index is
        // not used further, so a miss need not end the loop.
        EXPECT_GE(w, 0) << "scene " << c.scene;
        EXPECT_EQ(CountTexts(entry.line1), c.lines ? 1 : 0) << "scene " << c.scene;
        EXPECT_EQ(CountTexts(entry.line2), c.lines ? 1 : 0) << "scene " << c.scene;
    }
}

TEST_F(DialogueDraw, NothingWhileNoConversationIsOpen) {
    // The line number and box alpha keep their open values, so this flag alone has to suppress the
    // box.
    g_talkActive = 0;
    for (int32_t scene : {SCENE_STAGE, SCENE_PAUSE, SCENE_ENDING}) {
        g_sceneId = scene;
        RenderFrame();
        EXPECT_EQ(FindWindow(), -1) << "scene " << scene;
        // Counted separately, since a line could be drawn even with the window absent.
        EXPECT_EQ(CountTexts(g_talkTable[g_talkLine].line1), 0) << "scene " << scene;
    }
}

}  // namespace
