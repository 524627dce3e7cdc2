/*
 * Advances the game by one frame: it measures the time since the last call, then either runs the
 * current scene or moves a fade along, and finally counts frames to tune the sleep between them. A
 * scene change goes through the fade: when g_fadeAlpha reaches 0 the entry actions for
 * g_nextSceneId run, g_sceneId switches, and the fade-in starts. InitSceneState has to run before
 * the first UpdateFrame, and g_lastTick must already hold a recent tick, or the first time step
 * would be far too long.
 */
#include "shell/frame_update.h"

#include "common/game_state.h"
#include "front/scenes.h"
#include "platform/window.h"
#include "shell/audio.h"
#include "shell/main_loop.h"
#include "stage/stage.h"

uint32_t g_nowTick = 0;
int32_t g_frameCount = 0;
double g_fpsClock = 0.0;
int32_t g_fps = 0;

static const uint32_t SLEEP_MIN_MS = 5;
static const uint32_t SLEEP_MAX_MS = 50;

// The title's starting values, shared by start-up and every entry to it.
static void ResetTitle() {
    g_titleState = 0;  // the intro
    g_logoX = -416.0;
    g_subtitleX = 640.0;
    g_menuCursor = 0;
    g_listCursor = 0;
    g_fadeAlpha = 0.0;
    g_keyConfigStep = 0;
    g_padConfigStep = 0;
    g_modeMessage = 0;
}

void InitSceneState() {
    g_sceneId = SCENE_TITLE;
    g_stage = 0;
    g_score = 0;
    g_scoreShown = 0.0;
    ResetTitle();
}

// ResetTitle has to come first, because the practice branch overwrites several of the values it
// sets.
static void EnterTitle() {
    ResetTitle();
    g_talkActive = 0;
    StopAllMusic();
    if (g_storyMode == 0) {
        // After a practice game the title opens on the stage list.
        g_logoX = 80.0;
        g_subtitleX = 144.0;
        PlayMusic(MUSIC_TITLE);
        g_menuCursor = 1;  // practice
        g_cursorFlash = 32.0;
        g_titleState = 10;  // the stage list
        g_listCursor = g_stage;
    }
}

// Takes g_sceneId as the scene being left: the stage itself means a retry, the result scene means
// going on to the next stage. The retry count stops at 8, since a count of 7 still goes up.
static void EnterStage() {
    if (g_sceneId == SCENE_STAGE) {
        // A restart after a lost life: each one makes the stage a little easier.
        if (g_retryCount <= 7) g_retryCount += 1;
    } else {
        g_retryCount = 0;
    }
    // Advanced before the music is chosen, so the track fits the stage being entered: leaving
    // stage index 2 gives 3, and track 4.
    if (g_sceneId == SCENE_RESULT) g_stage += 1;
    InitStage();
    PlayMusic(g_stage + 1);
}

static void PlaceEndingRecord(Actor* record, double x, double y, int32_t srcX, int32_t srcY) {
    record->state = 1;
    record->x = x;
    record->y = y;
    record->srcX = srcX;
    record->srcY = srcY;
    record->w = 40.0;
    record->h = 32.0;
}

static void EnterEnding() {
    PlayMusic(MUSIC_ENDING);
    g_endingStep = 1;  // the walk-in
    g_scrollX = 394.0;
    g_scrollY = 1568.0;
    g_talkBoxAlpha = 0.0;
    PlaceEndingRecord(&g_player, 640.0, 224.0, 104, 40 * g_charId);
    // The first three slots are freed for every character, then two of them are filled again for
    // character 2.
    for (int i = 0; i < 3; ++i) g_objects[i].state = STATE_FREE;
    if (g_charId == 2) {
        // Her two partners walk in with her.
        PlaceEndingRecord(&g_objects[0], 672.0, 160.0, 104, 160);
        PlaceEndingRecord(&g_objects[1], 672.0, 288.0, 104, 200);
    }
}

static void RunEntryActions(int32_t scene) {
    switch (scene) {
        case SCENE_TITLE: EnterTitle(); break;
        case SCENE_STAGE: EnterStage(); break;
        case SCENE_ENDING: EnterEnding(); break;
        default: break;
    }
}

static void UpdateScene() {
    switch (g_sceneId) {
        case SCENE_TITLE: UpdateTitle(); break;
        case SCENE_STAGE: UpdateStageScene(); break;
        case SCENE_PAUSE: UpdatePause(); break;
        case SCENE_RESULT: UpdateResultScene(); break;
        case SCENE_ENDING: UpdateEnding(); break;
        default: break;
    }
}

void UpdateFrame() {
    g_nowTick = PlatformGetTickCount();
    // The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to
    // 0x00000010 it gives 32 ms, a step of 0.032 s.
    g_dt = (int32_t)(g_nowTick - g_lastTick) * 0.001;
    g_lastTick = g_nowTick;

    g_blinkTimer += g_dt;
    if (g_blinkTimer > 1.0) g_blinkTimer = 0.0;

    // The clock above has already moved on, so the first frame after coming back gets an ordinary
    // step instead of the whole absence.
    if (g_windowActive == 0) return;

    switch (g_fadeState) {
        case FADE_NONE:
            // A long frame leaves the scene where it was rather than jump.
            if (g_dt < MAX_UPDATE_DT) UpdateScene();
            break;
        case FADE_OUT:
            g_fadeAlpha -= FADE_SPEED * g_dt;
            if (g_fadeAlpha <= 0.0) {
                // The entry actions still see the scene being left.
                RunEntryActions(g_nextSceneId);
                g_fadeAlpha = 0.0;
                g_sceneId = g_nextSceneId;
                g_fadeState = FADE_IN;
            }
            break;
        case FADE_IN:
            g_fadeAlpha += FADE_SPEED * g_dt;
            if (g_fadeAlpha >= 255.0) {
                g_fadeAlpha = 255.0;
                g_fadeState = FADE_NONE;
            }
            break;
        default:
            break;
    }

    g_frameCount += 1;
    g_fpsClock += g_dt;
    if (g_fpsClock >= 1.0) {
        // Subtracting instead of zeroing carries the remainder over: a clock of 1.02 leaves 0.02
        // for the next count.
        g_fpsClock -= 1.0;
        g_fps = g_frameCount;
        g_frameCount = 0;
        // The sleep moves by at most 1 ms per count, longer when too fast and shorter when too
        // slow. The lower limit of 5 also keeps the unsigned value from wrapping below zero.
        if (g_fps > TARGET_FPS) {
            g_sleepMs += 1;
            if (g_sleepMs > SLEEP_MAX_MS) g_sleepMs = SLEEP_MAX_MS;
        } else if (g_fps < TARGET_FPS) {
            g_sleepMs -= 1;
            if (g_sleepMs < SLEEP_MIN_MS) g_sleepMs = SLEEP_MIN_MS;
        }
    }
}
