// The open conversation: the window over the bottom of the play field, the
// speaker's portrait over the bottom of the status panel, and the entry's two
// lines. The box fades with its own alpha, never with the scene's, and the
// lines are drawn opaque so they stay readable while the window fades in.
#include "common/game_state.h"
#include "front/render.h"
#include "front/text_tables.h"
#include "shell/graphics.h"

static const int32_t WINDOW_SRC_X = 328;
static const int32_t WINDOW_SRC_Y = 736;
static const int32_t WINDOW_WIDTH = 480;
static const int32_t WINDOW_HEIGHT = 128;
static const double WINDOW_X = 0.0;
static const double WINDOW_Y = 352.0;
// The window lets the field show through a little even at full box alpha.
static const double WINDOW_ALPHA_SHARE = 0.7;

// Portraits are 128 x 128 cells, eight to a row: ids 0-7 on the first row,
// 8-15 on the second.
static const int32_t PORTRAIT_SIZE = 128;
static const int32_t PORTRAITS_PER_ROW = 8;
static const int32_t PORTRAIT_ROW0_Y = 480;
static const int32_t PORTRAIT_ROW1_Y = 608;
static const double PORTRAIT_X = 496.0;
static const double PORTRAIT_Y = 352.0;

static const uint32_t LINE_COLOR = 0xFF004040u;
static const int32_t LINE_LEFT = 32;
static const int32_t LINE_RIGHT = 380;
static const int32_t LINE1_TOP = 388;
static const int32_t LINE1_BOTTOM = 420;
static const int32_t LINE2_TOP = 424;
static const int32_t LINE2_BOTTOM = 456;

void DrawDialogueWindow() {
    DrawSheetRect(WINDOW_SRC_X, WINDOW_SRC_Y, WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_X, WINDOW_Y,
                  g_talkBoxAlpha * WINDOW_ALPHA_SHARE);
    int32_t face = g_talkFace[g_talkLine];
    int32_t srcX = (face % PORTRAITS_PER_ROW) * PORTRAIT_SIZE;
    int32_t srcY = face < PORTRAITS_PER_ROW ? PORTRAIT_ROW0_Y : PORTRAIT_ROW1_Y;
    DrawSheetRect(srcX, srcY, PORTRAIT_SIZE, PORTRAIT_SIZE, PORTRAIT_X, PORTRAIT_Y, g_talkBoxAlpha);
}

void DrawDialogueLines() {
    const TalkEntry& entry = g_talkTable[g_talkLine];
    // Not clipped: a line running past its rectangle is still drawn whole.
    DrawTextLine(g_talkFont, entry.line1, LINE_LEFT, LINE1_TOP, LINE_RIGHT, LINE1_BOTTOM,
                 GFX_TEXT_NOCLIP, LINE_COLOR);
    DrawTextLine(g_talkFont, entry.line2, LINE_LEFT, LINE2_TOP, LINE_RIGHT, LINE2_BOTTOM,
                 GFX_TEXT_NOCLIP, LINE_COLOR);
}
