// The pause scene: resume, or return to the title after a yes-or-no question.
// Stage play is frozen underneath; nothing here touches its state.
#include "common/game_state.h"
#include "front/front_state.h"
#include "front/render.h"
#include "front/scenes.h"
#include "shell/audio.h"
#include "shell/saved_data.h"
#include "stage/stage.h"

// A press is the held flag with its latch clear. Moves count only while
// confirm is up, so a held confirm never slides the highlight.
static bool Pressed(uint8_t held, uint8_t latch) {
    return held && !latch;
}

static bool MovePressed(uint8_t held, uint8_t latch) {
    return !g_btnConfirm && Pressed(held, latch);
}

static void UpdateTwoItems() {
    if (MovePressed(g_keyUp, g_keyUpLatch) && g_pauseState != PAUSE_RESUME) {
        g_keyUpLatch = 1;
        g_pauseState = PAUSE_RESUME;
    }
    if (MovePressed(g_keyDown, g_keyDownLatch) && g_pauseState != PAUSE_QUIT) {
        g_keyDownLatch = 1;
        g_pauseState = PAUSE_QUIT;
    }
    if (Pressed(g_btnConfirm, g_btnConfirmLatch)) {
        g_btnConfirmLatch = 1;
        if (g_pauseState == PAUSE_RESUME) {
            // Straight back into play, no fade and no set-up.
            g_sceneId = SCENE_STAGE;
        } else {
            // The question opens on "no"; what the game has won so far is kept
            // now, whatever the answer.
            g_pauseState = PAUSE_QUIT_NO;
            SaveData();
        }
    }
}

static void UpdateQuestion() {
    if (MovePressed(g_keyLeft, g_keyLeftLatch)) {
        g_keyLeftLatch = 1;
        g_pauseState = PAUSE_QUIT_YES;
    }
    if (MovePressed(g_keyRight, g_keyRightLatch)) {
        g_keyRightLatch = 1;
        g_pauseState = PAUSE_QUIT_NO;
    }
    if (Pressed(g_btnConfirm, g_btnConfirmLatch)) {
        g_btnConfirmLatch = 1;
        if (g_pauseState == PAUSE_QUIT_YES) {
            g_nextSceneId = SCENE_TITLE;
            g_fadeState = FADE_OUT;
            StopEverything();
        } else {
            g_pauseState = PAUSE_QUIT;
        }
    }
}

void UpdatePause() {
    switch (g_pauseState) {
        case PAUSE_RESUME:
        case PAUSE_QUIT: UpdateTwoItems(); break;
        case PAUSE_QUIT_YES:
        case PAUSE_QUIT_NO: UpdateQuestion(); break;
        default: break;
    }
}

void DrawPauseWindow() {
    // The veil keeps its own alpha, so the paused field stays dimmed while
    // the window fades out.
    for (int32_t column = 0; column < 16; ++column) {
        for (int32_t row = 0; row < 12; ++row) {
            DrawSheetRect(0, 376, 40, 40, 40 * column, 40 * row, 128.0);
        }
    }
    double alpha = g_fadeAlpha;
    DrawSheetRect(808, 736, 168, 40, 156, 104, alpha);
    DrawSheetRect(808, 776, 104, 32, 164, 192, alpha);
    DrawSheetRect(808, 808, 152, 32, 164, 240, alpha);
    bool question = g_pauseState == PAUSE_QUIT_YES || g_pauseState == PAUSE_QUIT_NO;
    if (question) {
        DrawSheetRect(808, 840, 88, 24, 332, 244, alpha);
        DrawSheetRect(896, 840, 72, 24, 340, 272, alpha);
    }
    struct Spot {
        double x, y;
    };
    static const Spot CURSOR_SPOTS[4] = {{132, 198}, {132, 244}, {332, 288}, {372, 288}};
    if (g_pauseState >= PAUSE_RESUME && g_pauseState <= PAUSE_QUIT_NO) {
        const Spot& spot = CURSOR_SPOTS[g_pauseState];
        DrawSheetRect(912, 776, 24, 24, spot.x, spot.y, alpha);
    }
}
