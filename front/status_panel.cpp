// The status panel at the right of the screen: stage, high score, score,
// lives, the energy gauge with its loss trail, the portrait and the boss bar.
// It is drawn opaque, so it stays put while the play field fades.
#include "common/game_state.h"
#include "front/front_state.h"
#include "front/render.h"
#include "stage/stage.h"

static const double OPAQUE = 255.0;
static const double TRAIL_ALPHA = 128.0;
static const double BOSS_BAR_SPEED = 500.0;  // alpha per second

// Sheet pieces of the panel.
static const int32_t DIGIT_X = 656;     // the digit 0 of every 16 x 16 digit row
static const int32_t HISCORE_DIGIT_Y = 120;
static const int32_t SCORE_DIGIT_Y = 136;
static const int32_t STRIP_X = 656;     // the left end of the energy and boss strips
static const int32_t ENERGY_STRIP_Y = 168;
static const int32_t BOSS_STRIP_Y = 184;
static const int32_t CELL = 16;
static const int32_t GAUGE_CELLS = 8;

// Where the panel puts things on screen.
static const double PANEL_LEFT = 496.0;
static const double GAUGE_ROW1_Y = 216.0;
static const double GAUGE_ROW2_Y = 232.0;
static const double LIVES_Y = 168.0;
static const double LIVES_CENTRE_X = 560.0;
static const double BOSS_BAR_Y = 280.0;

int32_t ScoreCellDigit(int32_t value, int32_t cell) {
    if (cell == 0) return 0;
    if (cell == 7) return value / 1000000;
    int32_t power = 1;
    for (int32_t i = 1; i < cell; ++i) power *= 10;
    return value / power % 10;
}

void DrawPanelDigits(int32_t value, int32_t sheetY, double rightX, double y) {
    for (int32_t cell = 0; cell < 8; ++cell) {
        int32_t digit = ScoreCellDigit(value, cell);
        DrawSheetRect(DIGIT_X + CELL * digit, sheetY, CELL, CELL, rightX - CELL * cell, y, OPAQUE);
    }
}

// A piece of a strip from sheet x left to right; an empty piece draws nothing.
static void DrawStripPiece(int32_t left, int32_t right, int32_t sheetY, double x, double y,
                           double alpha) {
    if (right <= left) return;
    DrawSheetRect(left, sheetY, right - left, CELL, x, y, alpha);
}

// The right end of a strip that shows `units` cells from its left end.
static int32_t StripRight(double units) {
    return (int32_t)(STRIP_X + units * CELL);
}

static void DrawLives() {
    DrawSheetRect(528, 152, 128, 16, PANEL_LEFT, 152, OPAQUE);
    for (int32_t i = 0; i < GAUGE_CELLS; ++i) {
        DrawSheetRect(784, 152, CELL, CELL, PANEL_LEFT + CELL * i, LIVES_Y, OPAQUE);
    }
    if (g_lives < 1.0) return;
    // The row of icons is centred on the panel.
    double firstX = LIVES_CENTRE_X - 8.0 * g_lives;
    for (int32_t i = 0; i < g_lives; ++i) {
        DrawSheetRect(656 + CELL * g_charId, 152, CELL, CELL, firstX + CELL * i, LIVES_Y, OPAQUE);
    }
}

static void DrawEnergyGauge() {
    DrawSheetRect(528, 168, 128, 16, PANEL_LEFT, 200, OPAQUE);
    for (int32_t i = 0; i < GAUGE_CELLS; ++i) {
        DrawSheetRect(784, 152, CELL, CELL, PANEL_LEFT + CELL * i, GAUGE_ROW1_Y, OPAQUE);
    }
    // A restarted stage starts with more than eight units: a second row.
    if (g_retryCount > 0) {
        for (int32_t i = 0; i < GAUGE_CELLS; ++i) {
            DrawSheetRect(784, 152, CELL, CELL, PANEL_LEFT + CELL * i, GAUGE_ROW2_Y, OPAQUE);
        }
    }

    double hp = g_player.hp;
    if (hp <= GAUGE_CELLS) {
        DrawStripPiece(STRIP_X, StripRight(hp), ENERGY_STRIP_Y, PANEL_LEFT, GAUGE_ROW1_Y, OPAQUE);
    } else {
        DrawStripPiece(STRIP_X, STRIP_X + CELL * GAUGE_CELLS, ENERGY_STRIP_Y, PANEL_LEFT,
                       GAUGE_ROW1_Y, OPAQUE);
        DrawStripPiece(STRIP_X, StripRight(hp - GAUGE_CELLS), ENERGY_STRIP_Y, PANEL_LEFT,
                       GAUGE_ROW2_Y, OPAQUE);
    }

    // The energy just lost, shown translucent while the display catches up.
    double shown = g_energyShown;
    if (shown <= hp) return;
    if (shown <= GAUGE_CELLS) {
        int32_t left = StripRight(hp);
        int32_t right = (int32_t)(left + (shown - hp) * CELL);
        DrawStripPiece(left, right, ENERGY_STRIP_Y, PANEL_LEFT + hp * CELL, GAUGE_ROW1_Y,
                       TRAIL_ALPHA);
    } else if (hp <= GAUGE_CELLS) {
        DrawStripPiece(STRIP_X, StripRight(GAUGE_CELLS - hp), ENERGY_STRIP_Y,
                       PANEL_LEFT + hp * CELL, GAUGE_ROW1_Y, TRAIL_ALPHA);
        DrawStripPiece(STRIP_X, StripRight(shown - GAUGE_CELLS), ENERGY_STRIP_Y, PANEL_LEFT,
                       GAUGE_ROW2_Y, TRAIL_ALPHA);
    } else {
        DrawStripPiece(STRIP_X, StripRight(shown - hp), ENERGY_STRIP_Y,
                       PANEL_LEFT + (hp - GAUGE_CELLS) * CELL, GAUGE_ROW2_Y, TRAIL_ALPHA);
    }
}

// Nothing else moves the bar's alpha: it fades in while a boss is registered
// and out after, in whichever scene shows the panel.
static void MoveBossBarAlpha() {
    if (g_bossIndex == BOSS_NONE) {
        g_bossBarAlpha -= BOSS_BAR_SPEED * g_dt;
        if (g_bossBarAlpha < 5.0) g_bossBarAlpha = 0.0;
    } else {
        g_bossBarAlpha += BOSS_BAR_SPEED * g_dt;
        if (g_bossBarAlpha > 250.0) g_bossBarAlpha = 255.0;
    }
}

static void DrawBossBar() {
    if (g_bossBarAlpha <= 0.0) return;
    double alpha = g_bossBarAlpha;
    DrawSheetRect(528, 184, 128, 16, PANEL_LEFT, 264, alpha);
    for (int32_t i = 0; i < GAUGE_CELLS; ++i) {
        DrawSheetRect(824, 152, CELL, CELL, PANEL_LEFT + CELL * i, BOSS_BAR_Y, alpha);
    }
    // Not clamped: a boss raised above its spawn hit points overfills the bar.
    // Without a spawn value there is nothing to measure the fill against.
    double hp = BossRecord()->hp;
    if (hp > 0.0 && g_bossMaxHp > 0) {
        int32_t right = (int32_t)(STRIP_X + 128.0 * hp / g_bossMaxHp);
        DrawStripPiece(STRIP_X, right, BOSS_STRIP_Y, PANEL_LEFT, BOSS_BAR_Y, alpha);
    }
}

void DrawStatusPanel() {
    // Character 3 has no panel art or portrait of her own.
    int32_t art = g_charId == 3 ? 0 : g_charId;
    DrawSheetRect(864 + 160 * art, 0, 160, 480, 480, 0, OPAQUE);
    DrawSheetRect(528, 96, 104, 24, PANEL_LEFT, 16, OPAQUE);
    DrawSheetRect(632 + 24 * g_stage, 96, 24, 24, 600, 16, OPAQUE);

    int32_t column = g_storyMode == 1 ? HISCORE_STORY : 1 + g_stage;
    DrawPanelDigits(g_hiScores[g_charId][column], HISCORE_DIGIT_Y, 608, 72);
    DrawPanelDigits((int32_t)g_scoreShown, SCORE_DIGIT_Y, 608, 120);

    DrawSheetRect(528, 120, 128, 16, PANEL_LEFT, 56, OPAQUE);
    DrawSheetRect(528, 136, 128, 16, PANEL_LEFT, 104, OPAQUE);
    DrawLives();
    DrawEnergyGauge();

    DrawSheetRect(1024 + 104 * art, 480, 104, 224, PANEL_LEFT, 256, OPAQUE);
    MoveBossBarAlpha();
    DrawBossBar();
}
