// A fixture for the title, pause, result and status-panel tests: a clean
// program state in a folder of its own (so saves never touch the build's
// game/ folder), the drawing objects on the headless backend, and readers
// of the draw log, the sound log and the saved files.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/game_state.h"
#include "front/front_state.h"
#include "front/render.h"
#include "front/scenes.h"
#include "front/text_tables.h"
#include "platform/headless/headless_gfx.h"
#include "shell/audio.h"
#include "shell/graphics.h"
#include "stage/stage.h"
#include "tests/common/test_folder.h"
#include "tests/test_support.h"

// The headless sound log and keyboard come with the real input, sound and
// saved-data layer. Without it the calls go to empty stand-ins, and only the
// state these scenes leave can be checked.
#if __has_include("platform/headless/headless_sound.h")
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_sound.h"
#define FRONT_SEES_DEVICES 1
#else
#define FRONT_SEES_DEVICES 0
#endif

// The seven actions, in the order of their key slots.
enum Action { ACT_LEFT, ACT_RIGHT, ACT_UP, ACT_DOWN, ACT_CONFIRM, ACT_CANCEL, ACT_PAUSE };

inline uint8_t* HeldFlag(Action action) {
    uint8_t* flags[] = {&g_keyLeft, &g_keyRight, &g_keyUp, &g_keyDown,
                        &g_btnConfirm, &g_btnCancel, &g_btnPause};
    return flags[action];
}

inline uint8_t* LatchOf(Action action) {
    uint8_t* latches[] = {&g_keyLeftLatch, &g_keyRightLatch, &g_keyUpLatch, &g_keyDownLatch,
                          &g_btnConfirmLatch, &g_btnCancelLatch, &g_btnPauseLatch};
    return latches[action];
}

inline void ReleaseAllActions() {
    for (int a = ACT_LEFT; a <= ACT_PAUSE; ++a) {
        *HeldFlag((Action)a) = 0;
        *LatchOf((Action)a) = 0;
    }
}

// A fresh press: held, latch clear, everything else up.
inline void PressOnly(Action action) {
    ReleaseAllActions();
    *HeldFlag(action) = 1;
}

class FrontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramForTest();
        folder_ = MakeTestFolder("front");
        ASSERT_FALSE(folder_.empty());
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        home_ = here;
        ASSERT_EQ(mkdir((folder_ + "/game").c_str(), 0755), 0);
        // The whole-program runs need the sheet.
        std::string sheet = home_ + "/game/bitmap_chara.png";
        ASSERT_EQ(symlink(sheet.c_str(), (folder_ + "/game/bitmap_chara.png").c_str()), 0);
        ASSERT_EQ(chdir(folder_.c_str()), 0);

        ResetFrontState();
        GfxPresentParams params = {};
        params.windowed = 1;
        ASSERT_GE(GfxCreateDevice(nullptr, GFX_DEVICE_HARDWARE, &params, &g_device), 0);
        ASSERT_GE(GfxCreateSprite(g_device, &g_sprite), 0);
        ASSERT_GE(GfxCreateFont(g_device, 16, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0, "",
                                &g_menuFont),
                  0);
        ASSERT_GE(GfxCreateFont(g_device, 20, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0, "",
                                &g_talkFont),
                  0);
        g_sheet = nullptr;
        InitTextTables();
#if FRONT_SEES_DEVICES
        ASSERT_GE(InitSound(), 0);
        HeadlessClearSoundLog();
#endif
    }

    void TearDown() override {
#if FRONT_SEES_DEVICES
        ReleaseSoundObjects();
#endif
        EXPECT_EQ(chdir(home_.c_str()), 0);
        std::string remove = "rm -rf '" + folder_ + "'";
        EXPECT_EQ(system(remove.c_str()), 0);
    }

    static void ResetFrontState() {
        ReleaseAllActions();
        g_sceneId = SCENE_TITLE;
        g_fadeState = FADE_NONE;
        g_nextSceneId = 0;
        g_fadeAlpha = 255.0;
        g_dt = 0.016;
        g_blinkTimer = 0.0;
        g_titleState = TITLE_MAIN_MENU;
        g_logoX = 80.0;
        g_subtitleX = 144.0;
        g_menuCursor = 0;
        g_listCursor = 0;
        g_cursorFlash = 0.0;
        g_modeMessage = 0;
        g_keyConfigStep = 0;
        g_padConfigStep = 0;
        g_configWait = 0;
        g_windowMode = 0;
        g_stage = 0;
        g_charId = 0;
        g_storyMode = 1;
        g_lives = 0.0;
        g_retryCount = 0;
        g_score = 0;
        g_scoreShown = 0.0;
        memset(g_progress, 0, sizeof g_progress);
        memset(g_hiScores, 0, sizeof g_hiScores);
        memset(&g_player, 0, sizeof g_player);
        g_energyShown = 0.0;
        g_bossIndex = BOSS_NONE;
        g_bossMaxHp = 0;
        g_bossBarAlpha = 0.0;
        g_partnerTalkPending[0] = 0;
        g_partnerTalkPending[1] = 0;
        g_pauseState = PAUSE_RESUME;
        g_resultTimer = 0.0;
        g_clearBonus = 0;
        g_allClearBonus = 0;
        g_musicVolume = 0.0;
        g_masterVolume = 0;
        g_talkActive = 0;
        const int32_t keys[KEY_SLOT_COUNT] = {203, 205, 200, 208, 44, 45, 46, 47};
        memcpy(g_keyCode, keys, sizeof keys);
        const int32_t buttons[PAD_SLOT_COUNT] = {0, 1, 2, 3};
        memcpy(g_padButton, buttons, sizeof buttons);
    }

    // Runs one layer into an empty draw log.
    static void DrawLayer(void (*layer)()) {
        GfxClear(g_device, 0xFF0000FFu);
        GfxSpriteBegin(g_sprite, GFX_SPRITE_ALPHABLEND | GFX_SPRITE_DONOTSAVESTATE);
        layer();
        GfxSpriteEnd(g_sprite);
    }

    // The sprites drawn from the sheet rectangle with this top-left corner.
    static std::vector<HeadlessDraw> SpritesFrom(int32_t srcX, int32_t srcY) {
        std::vector<HeadlessDraw> found;
        for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
            const HeadlessDraw& d = g_headlessGfx.draws[i];
            if (d.type == HEADLESS_DRAW_SPRITE && d.source.left == srcX && d.source.top == srcY) {
                found.push_back(d);
            }
        }
        return found;
    }

    // The sprites drawn at this screen row, left to right.
    static std::vector<HeadlessDraw> SpritesAtRow(float y) {
        std::vector<HeadlessDraw> found;
        for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
            const HeadlessDraw& d = g_headlessGfx.draws[i];
            if (d.type == HEADLESS_DRAW_SPRITE && d.y == y) found.push_back(d);
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const HeadlessDraw& a, const HeadlessDraw& b) { return a.x < b.x; });
        return found;
    }

    // The text drawn from this pointer, or null.
    static const HeadlessDraw* TextDrawn(const char* text) {
        for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
            const HeadlessDraw& d = g_headlessGfx.draws[i];
            if (d.type == HEADLESS_DRAW_TEXT && d.text == text) return &d;
        }
        return nullptr;
    }

    static uint32_t Alpha(const HeadlessDraw& d) { return d.color >> 24; }

    // Plays of a music track and stops of everything seen since the log was
    // last cleared; -1 while the sound log is not there to read.
    static int32_t MusicPlays(int32_t track) {
#if FRONT_SEES_DEVICES
        char name[32];
        snprintf(name, sizeof name, "game/music%02d.mid", track);
        return HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, name);
#else
        return -1;
#endif
    }

    static int32_t EffectPlays(int32_t effect) {
#if FRONT_SEES_DEVICES
        char name[32];
        snprintf(name, sizeof name, "game/wave%02d.wav", effect);
        return HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, name);
#else
        return -1;
#endif
    }

    static int32_t StopsOfEverything() {
#if FRONT_SEES_DEVICES
        return HeadlessCountSoundCalls(HEADLESS_SOUND_STOP, "");
#else
        return -1;
#endif
    }

    static void ClearSoundLog() {
#if FRONT_SEES_DEVICES
        HeadlessClearSoundLog();
#endif
    }

    // Whether a save wrote the files since the last call (which forgets them);
    // without the real saved-data layer nothing can be seen, and the check
    // passes.
    static void ExpectSaved(bool saved, const char* where) {
#if FRONT_SEES_DEVICES
        struct stat info;
        bool present = stat("game/data_score.dat", &info) == 0;
        EXPECT_EQ(present, saved) << where;
        unlink("game/data_window.dat");
        unlink("game/data_config.dat");
        unlink("game/data_score.dat");
#else
        (void)saved;
        (void)where;
#endif
    }

    // The first byte of a saved file, or -1 when it is not there (or cannot be
    // seen without the saved-data layer).
    static int32_t SavedByte(const char* path) {
#if FRONT_SEES_DEVICES
        FILE* file = fopen(path, "rb");
        if (!file) return -1;
        int byte = fgetc(file);
        fclose(file);
        return byte;
#else
        (void)path;
        return -1;
#endif
    }

    std::string folder_;
    std::string home_;
};

// Expects a count read from the sound log, when there is one to read.
#define EXPECT_SOUND_COUNT(expected, actual)                 \
    do {                                                     \
        if (FRONT_SEES_DEVICES) {                           \
            EXPECT_EQ((actual), (expected));                 \
        }                                                    \
    } while (0)
