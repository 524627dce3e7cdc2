// The ending scene: each character's steps, the conversation ticker that
// advances her lines on a timer, and the scenery and figures it draws.
#include "front/ending.h"

#include "common/game_state.h"
#include "front/render.h"
#include "front/scenes.h"
#include "shell/graphics.h"

double g_endingTimer = 0.0;

// The entries after which an ending's conversation closes.
static const int32_t ENDING_TALK_END_ENTRIES[] = {99, 100, 191, 272};
static const double TALK_TICK_SECONDS = 2.0;
static const double WAIT_SECONDS = 3.0;
static const double PAN_STOP_X = 160.0;

// A step that opens a conversation holds it on its first entry for as long
// as its condition lasts.
static void OpenEndingTalk(int32_t entry) {
    g_talkActive = 1;
    g_talkLine = entry;
    g_talkTimer = 0.0;
}

static void PlaceFigure(Actor* figure, double x, double y, double w, double h, int32_t srcX,
                        int32_t srcY) {
    figure->state = 1;
    figure->x = x;
    figure->y = y;
    figure->w = w;
    figure->h = h;
    figure->srcX = srcX;
    figure->srcY = srcY;
}

// The view pans left until it rests on the final picture; true when it does.
static bool Pan() {
    if (g_scrollX <= PAN_STOP_X) return false;
    g_scrollX -= 30.0 * g_dt;
    if (g_scrollX > PAN_STOP_X) return false;
    g_scrollX = PAN_STOP_X;
    return true;
}

static void WaitToLeave() {
    if (g_endingTimer <= WAIT_SECONDS) g_endingTimer += g_dt;
    if (g_endingTimer >= WAIT_SECONDS && (g_btnConfirm || g_btnCancel)) {
        g_fadeState = FADE_OUT;
        g_nextSceneId = SCENE_TITLE;
        g_btnConfirmLatch = 1;
        g_btnCancelLatch = 1;
    }
}

// Characters 0 and 1 walk in from the right alone, their conversation
// opening on the way, and stop where the pan begins.
static void WalkIn(int32_t talkEntry) {
    if (g_player.x > 300.0) {
        g_player.x -= 90.0 * g_dt;
        if (g_player.x < 360.0) OpenEndingTalk(talkEntry);
        if (g_player.x <= 300.0) g_endingStep = ENDING_PAN;
    }
}

// Character 0: she walks off to the left, character 3 follows her in, and a
// third figure comes to meet them.
static void StepCharacter0() {
    Actor* walker = &g_objects[0];
    Actor* visitor = &g_objects[1];
    switch (g_endingStep) {
        case ENDING_WALK_IN:
            WalkIn(95);
            break;
        case ENDING_PAN:
            if (Pan()) g_endingStep = ENDING_WALK_ON;
            break;
        case ENDING_WALK_ON:
            g_player.x -= 90.0 * g_dt;
            if (g_player.x <= -40.0) {
                g_endingStep = ENDING_ARRIVAL;
                PlaceFigure(walker, -140.0, 224.0, 40.0, 32.0, 64, 120);
            }
            break;
        case ENDING_ARRIVAL:
            walker->x += 60.0 * g_dt;
            if (walker->x > 60.0) OpenEndingTalk(100);
            if (walker->x >= 300.0) {
                g_endingStep = 5;
                PlaceFigure(visitor, 640.0, 218.0, 40.0, 40.0, 280, 160);
            }
            break;
        case 5:
            walker->x += 60.0 * g_dt;
            visitor->x -= 60.0 * g_dt;
            if (visitor->x <= 580.0) {
                visitor->x = 580.0;
                g_endingStep = 6;
                g_endingTimer = 0.0;
            }
            break;
        case 6:
            WaitToLeave();
            break;
        default:
            break;
    }
}

// Character 1: a friend walks along under the pan, and a carriage arrives.
static void StepCharacter1() {
    Actor* friendFigure = &g_objects[0];
    Actor* arrival = &g_objects[1];
    switch (g_endingStep) {
        case ENDING_WALK_IN:
            WalkIn(185);
            break;
        case ENDING_PAN:
            if (Pan()) g_endingStep = ENDING_WALK_ON;
            if (g_scrollX < 180.0 && friendFigure->state == STATE_FREE) {
                PlaceFigure(friendFigure, -40.0, 216.0, 40.0, 40.0, 0, 288);
            } else if (friendFigure->state == 1) {
                friendFigure->x += 90.0 * g_dt;
            }
            break;
        case ENDING_WALK_ON:
            g_player.x -= 90.0 * g_dt;
            if (g_player.x <= 80.0) {
                g_player.x = 80.0;
                g_endingStep = ENDING_ARRIVAL;
                PlaceFigure(arrival, 1060.0, 424.0, 56.0, 40.0, 352, 160);
            }
            break;
        case ENDING_ARRIVAL:
            arrival->x -= 60.0 * g_dt;
            if (arrival->x <= 580.0) {
                g_endingStep = 5;
                g_endingTimer = 0.0;
            }
            break;
        case 5:
            WaitToLeave();
            break;
        default:
            break;
    }
}

// Character 2: she and her two partners walk home, and something rises out
// of the ground where they left.
static void StepCharacter2() {
    Actor* riser = &g_objects[2];
    switch (g_endingStep) {
        case ENDING_WALK_IN:
            if (g_player.x > 300.0) {
                g_player.x -= 70.0 * g_dt;
                g_objects[0].x -= 70.0 * g_dt;
                g_objects[1].x -= 70.0 * g_dt;
                if (g_player.x < 400.0) OpenEndingTalk(266);
                if (g_player.x <= 300.0) g_endingStep = ENDING_PAN;
            }
            break;
        case ENDING_PAN:
            if (Pan()) g_endingStep = ENDING_WALK_ON;
            break;
        case ENDING_WALK_ON:
            g_player.x -= 70.0 * g_dt;
            g_objects[0].x -= 70.0 * g_dt;
            g_objects[1].x -= 70.0 * g_dt;
            if (g_player.x <= -310.0) {
                g_endingStep = ENDING_ARRIVAL;
                PlaceFigure(riser, 300.0, 240.0, 40.0, 1.0, 184, 200);
            }
            break;
        case ENDING_ARRIVAL:
            // Its bottom edge stays put while it grows upward.
            riser->y -= 60.0 * g_dt;
            riser->h += 60.0 * g_dt;
            if (riser->h >= 48.0) {
                riser->h = 48.0;
                g_endingStep = 5;
                g_endingTimer = 0.0;
            }
            break;
        case 5:
            WaitToLeave();
            break;
        default:
            break;
    }
}

static bool EndsEndingTalk(int32_t entry) {
    for (int32_t end : ENDING_TALK_END_ENTRIES) {
        if (entry == end) return true;
    }
    return false;
}

// The lines advance on a timer, not by the cancel button.
static void TickEndingTalk() {
    if (g_talkActive != 1) return;
    g_talkTimer += g_dt;
    if (g_charId == 2) g_talkTimer += 0.3 * g_dt;
    if (g_talkTimer > TALK_TICK_SECONDS) {
        g_talkTimer = 0.0;
        if (EndsEndingTalk(g_talkLine)) {
            g_talkLine = 0;
        } else if (g_talkLine == 0) {
            g_talkActive = 0;
        } else {
            g_talkLine += 1;
        }
    }
    if (g_talkLine != 0 && g_talkBoxAlpha < 250.0) {
        g_talkBoxAlpha += 500.0 * g_dt;
        if (g_talkBoxAlpha > 250.0) g_talkBoxAlpha = 250.0;
    } else if (g_talkLine == 0 && g_talkBoxAlpha > 0.0) {
        g_talkBoxAlpha -= 300.0 * g_dt;
        if (g_talkBoxAlpha < 0.0) g_talkBoxAlpha = 0.0;
    }
}

void UpdateEnding() {
    switch (g_charId) {
        case 0: StepCharacter0(); break;
        case 1: StepCharacter1(); break;
        case 2: StepCharacter2(); break;
        default: break;
    }
    TickEndingTalk();
}

// A figure of the ending: its box's sheet rectangle at its place, unturned.
static void DrawFigure(const Actor* figure, double alpha) {
    if (figure->state != 1) return;
    int32_t width = (int32_t)(figure->srcX + figure->w) - figure->srcX;
    int32_t height = (int32_t)(figure->srcY + figure->h) - figure->srcY;
    DrawSheetRect(figure->srcX, figure->srcY, width, height, figure->x, figure->y, alpha);
}

void DrawEnding() {
    double alpha = (int32_t)g_fadeAlpha;
    GfxMatrix transform;
    GfxSpriteSetTransform(g_sprite, GfxMatrixScaling(&transform, 3.0f, 3.0f, 1.0f));
    DrawSheetRect((int32_t)g_scrollX, (int32_t)g_scrollY, 214, 160, 0.0, 0.0, alpha);
    GfxSpriteSetTransform(g_sprite, GfxMatrixIdentity(&transform));

    DrawFigure(&g_player, alpha);
    for (int i = 0; i < 3; ++i) DrawFigure(&g_objects[i], alpha);

    // The closing pictures beside the last figure to arrive.
    const Actor* last = nullptr;
    if (g_charId == 0 && g_endingStep >= 6) last = &g_objects[1];
    if (g_charId == 1 && g_endingStep >= 5) last = &g_objects[1];
    if (g_charId == 2 && g_endingStep >= 5) last = &g_objects[2];
    if (last) DrawSheetRect(408, 1176, 192, 32, last->x - 192, last->y - 24, alpha);
    if (g_charId == 0 && g_endingStep >= 6) {
        DrawSheetRect(608, 1176, 8, 24, g_objects[0].x + 40, g_objects[0].y - 4, alpha);
    }
}
