// Every sheet rectangle the game really draws lies inside a rectangle of the
// sheet manifest, so the stand-in sheet has a picture wherever the game
// looks. The scenes are drawn by RenderFrame on the headless backend with
// their states arranged over the values that change what is drawn: every
// title sub-state and menu item with every key and pad glyph, the status
// panel with many digit values, lives and energies, the pause and result
// panels, the dialogue with every entry, every object kind that has a family
// spawned and drawn in many states and then left to its own behaviour, each
// stage played for a while by each character, and the three endings.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_state.h"
#include "front/front_state.h"
#include "front/render.h"
#include "front/text_tables.h"
#include "platform/headless/headless_gfx.h"
#include "platform/headless/headless_window.h"
#include "platform/input.h"
#include "shell/frame_update.h"
#include "shell/graphics.h"
#include "shell/main_loop.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/scratch_game_folder.h"
#include "tests/stage_fixture.h"
#include "tools/assets/sheet_manifest.h"

namespace {

bool InsideRow(const GfxRect& r, const SheetRegion& row) {
    return r.left >= row.x && r.top >= row.y && r.right <= row.x + row.w &&
           r.bottom <= row.y + row.h;
}

bool InsideSomeRow(const GfxRect& r) {
    for (int i = 0; i < SHEET_REGION_COUNT; ++i) {
        if (InsideRow(r, SHEET_REGIONS[i])) return true;
    }
    return false;
}

class ManifestCoverage : public ::testing::Test {
protected:
    void SetUp() override {
        // A stage run may save (a lost game, a cleared last stage).
        ASSERT_TRUE(EnterScratchGameFolder(&folder_));
        ResetProgramForTest();
        OpenHeadlessDrawing();
        GfxCreateFont(g_device, 16, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0, "",
                      &g_menuFont);
        GfxCreateFont(g_device, 20, 0, 700, 1, false, GFX_CHARSET_SHIFTJIS, 0, 0, 0, "",
                      &g_talkFont);
        InitTextTables();
    }

    void TearDown() override {
        LeaveScratchGameFolder(&folder_);
        std::string report;
        for (const Gap& gap : gaps_) {
            char line[160];
            snprintf(line, sizeof line, "  (%d, %d, %d, %d) first drawn by %s\n", gap.rect.left,
                     gap.rect.top, gap.rect.right - gap.rect.left, gap.rect.bottom - gap.rect.top,
                     gap.where.c_str());
            report += line;
        }
        EXPECT_TRUE(gaps_.empty()) << gaps_.size()
                                   << " drawn rectangles lie in no manifest row:\n"
                                   << report;
        EXPECT_EQ(dropped_, 0) << "frames overflowed the draw log";
        EXPECT_GT(sprites_, frames_) << "the frames drew next to nothing";
    }

    // Draws one frame as the game does and checks its sprites.
    void DrawAndCheck(const char* where) {
        RenderFrame();
        ++frames_;
        dropped_ += g_headlessGfx.droppedDraws;
        for (int32_t i = 0; i < g_headlessGfx.presentedCount; ++i) {
            const HeadlessDraw& d = g_headlessGfx.presented[i];
            if (d.type != HEADLESS_DRAW_SPRITE) continue;
            const GfxRect& r = d.source;
            // An empty rectangle shows nothing (a wipe at its start, a gauge at 0).
            if (r.right <= r.left || r.bottom <= r.top) continue;
            ++sprites_;
            auto key = std::make_tuple(r.left, r.top, r.right, r.bottom);
            if (!checked_.insert(key).second) continue;
            if (!InsideSomeRow(r)) gaps_.push_back({r, where});
        }
    }

    // Each record of the pool in the variants the drawing tells apart: its own
    // state, level and banking, dying, the two halves of the blink, shielded,
    // out on the field and beyond its edges.
    void DrawVariants(const char* where) {
        Actor saved[OBJECT_POOL_SIZE];
        memcpy(saved, g_objects, sizeof saved);
        const int32_t states[] = {1, 2, 3, 4, 5, 6, 7, 8, STATE_DEFEATED, STATE_DYING};
        const double speeds[] = {-40.0, 0.0, 40.0};
        for (int32_t s = 0; s < 10; ++s) {
            for (int32_t v = 0; v < 3; ++v) {
                for (Actor& a : g_objects) {
                    if (a.state == STATE_FREE) continue;
                    a.state = states[s];
                    a.vx = speeds[v];
                    a.shield = v == 2 ? 1 : a.shield;
                    a.spin = s * 0.7;
                }
                g_blinkTimer = v == 1 ? 0.7 : 0.2;
                DrawAndCheck(where);
            }
        }
        const double places[][2] = {{200, 200}, {-60, 200}, {520, 200}, {200, -60}, {200, 520}};
        for (const auto& place : places) {
            memcpy(g_objects, saved, sizeof saved);
            for (Actor& a : g_objects) {
                if (a.state == STATE_FREE) continue;
                a.x = place[0];
                a.y = place[1];
            }
            DrawAndCheck(where);
        }
        memcpy(g_objects, saved, sizeof saved);
    }

    static void SettleScene(int32_t scene) {
        g_sceneId = scene;
        g_fadeState = FADE_NONE;
        g_fadeAlpha = 255.0;
        g_windowActive = 1;
    }

    struct Gap {
        GfxRect rect;
        std::string where;
    };
    ScratchGameFolder folder_;
    std::vector<Gap> gaps_;
    std::set<std::tuple<int, int, int, int>> checked_;
    int frames_ = 0;
    int sprites_ = 0;
    int dropped_ = 0;
};

// Scores as the panel and the lists show them: cell 7 shows the millions
// unreduced, up to 12 for the highest score the sheet has cells for.
const int32_t SCORES[] = {0, 7, 12345, 806420, 1234567, 9999999, 10000000, 12999999};

TEST_F(ManifestCoverage, TitleInEverySubStateAndMenu) {
    const int32_t progresses[][CHARACTER_COUNT] = {{0, 0, 0, 0}, {6, 2, 5, 0}, {6, 6, 6, 3}};
    char where[96];
    for (int32_t state = TITLE_INTRO; state <= TITLE_STAGES_TO_CHARS_IN; ++state) {
        for (int32_t menu = MENU_STORY; menu <= MENU_DISPLAY_MODE; ++menu) {
            for (const auto& progress : progresses) {
                // The list cursor runs over the six stages on the stage list
                // and over the four characters everywhere else.
                bool stageList = state >= TITLE_CHARS_TO_STAGES_IN && state <= TITLE_STAGES_TO_CHARS_OUT;
                int32_t cursors = stageList ? STAGE_COUNT : CHARACTER_COUNT;
                for (int32_t cursor = 0; cursor < cursors; ++cursor) {
                    ResetProgramForTest();
                    SettleScene(SCENE_TITLE);
                    g_titleState = state;
                    g_menuCursor = menu;
                    g_listCursor = cursor;
                    g_charId = cursor % CHARACTER_COUNT;
                    g_cursorFlash = cursor * 6.0;
                    g_logoX = state == TITLE_INTRO ? -416.0 + 90 * cursor : 80.0;
                    g_subtitleX = state == TITLE_INTRO ? 640.0 - 90 * cursor : 144.0;
                    g_modeMessage = cursor % 2;
                    g_windowMode = cursor / 2 % 2;
                    memcpy(g_progress, progress, sizeof g_progress);
                    for (int c = 0; c < CHARACTER_COUNT; ++c) {
                        for (int k = 0; k < HISCORE_COLUMNS; ++k) {
                            g_hiScores[c][k] = SCORES[(c + k + cursor) % 6];
                        }
                    }
                    snprintf(where, sizeof where, "the title, sub-state %d, menu %d, cursor %d",
                             state, menu, cursor);
                    DrawAndCheck(where);
                    g_fadeAlpha = 120.0;
                    DrawAndCheck(where);
                }
            }
        }
    }
    // The configuration panels with every key code a saved file can hold and
    // every pad button it keeps, the waiting slot blinking.
    for (int32_t code = 0; code < 256; ++code) {
        ResetProgramForTest();
        SettleScene(SCENE_TITLE);
        g_titleState = TITLE_MAIN_MENU;
        g_logoX = 80.0;
        g_subtitleX = 144.0;
        g_menuCursor = MENU_KEY_CONFIG;
        for (int i = 0; i < KEY_SLOT_COUNT; ++i) g_keyCode[i] = code;
        g_keyConfigStep = code % 8;
        g_blinkTimer = code % 2 ? 0.7 : 0.2;
        snprintf(where, sizeof where, "the key configuration panel, key code %d", code);
        DrawAndCheck(where);
        g_menuCursor = MENU_PAD_CONFIG;
        for (int i = 0; i < PAD_SLOT_COUNT; ++i) g_padButton[i] = code % INPUT_PAD_BUTTON_COUNT;
        g_padConfigStep = code % 4;
        snprintf(where, sizeof where, "the pad configuration panel, button %d",
                 code % INPUT_PAD_BUTTON_COUNT);
        DrawAndCheck(where);
    }
    // A scene fade over the title shows the backdrop.
    g_fadeState = FADE_OUT;
    g_fadeAlpha = 60.0;
    DrawAndCheck("a fade over the title");
}

TEST_F(ManifestCoverage, StatusPanelWithManyValues) {
    char where[128];
    for (int32_t stage = 0; stage < STAGE_COUNT; ++stage) {
        for (int32_t charId = 0; charId < CHARACTER_COUNT; ++charId) {
            EnterStageForTest(stage, charId);
            for (int32_t i = 0; i < 34; ++i) {
                g_storyMode = i % 2;
                g_score = SCORES[i % 8];
                g_scoreShown = g_score - 0.4;
                if (g_scoreShown < 0) g_scoreShown = 0;
                for (int k = 0; k < HISCORE_COLUMNS; ++k) {
                    // Kept high scores never pass 9,999,999.
                    g_hiScores[charId][k] = SCORES[(i + k) % 6];
                }
                g_lives = i % 5 + (i % 3 == 0 ? 0.5 : 0.0);
                g_retryCount = i % 3;
                // Energy from 0 to the 16 of a second restart, the shown
                // energy falling behind it.
                g_player.hp = i < 33 ? i * 0.5 : 16.0;
                g_energyShown = g_player.hp + (i % 4) * 1.25;
                if (g_energyShown > 16.0) g_energyShown = 16.0;
                // A boss at full, half and above its spawn value (the stage-4
                // boss raised to 100 against 70), then the bar fading out.
                const double hps[] = {48.0, 24.0, 100.0, 1.0, 0.0};
                g_bossIndex = i % 6 == 5 ? BOSS_NONE : 0;
                g_objects[0].state = STATE_ACTIVE;
                g_objects[0].hp = hps[i % 5];
                g_bossMaxHp = i % 5 == 2 ? 70 : 48;
                g_bossBarAlpha = 255.0;
                snprintf(where, sizeof where,
                         "the status panel, stage %d, character %d, score %d, lives %.1f, energy %.1f",
                         stage, charId, g_score, g_lives, g_player.hp);
                DrawAndCheck(where);
            }
        }
    }
}

TEST_F(ManifestCoverage, PauseAndResultPanels) {
    char where[96];
    for (int32_t state = PAUSE_RESUME; state <= PAUSE_QUIT_NO; ++state) {
        EnterStageForTest(0, 0);
        SettleScene(SCENE_PAUSE);
        g_pauseState = state;
        snprintf(where, sizeof where, "the pause window, state %d", state);
        DrawAndCheck(where);
        g_fadeState = FADE_OUT;
        g_fadeAlpha = 100.0;
        DrawAndCheck(where);
    }
    const double timers[] = {0.0, 1.0, 2.5, 3.0, 6.0, 20.0};
    for (int32_t stage = 0; stage < STAGE_COUNT; ++stage) {
        for (int32_t i = 0; i < 12; ++i) {
            EnterStageForTest(stage, i % CHARACTER_COUNT);
            SettleScene(SCENE_RESULT);
            g_resultTimer = timers[i % 6];
            g_player.hp = i;
            g_lives = i % 5;
            // The largest bonuses: 280,000 for the last stage at full count,
            // 5,000,000 for clearing it with four lives left.
            g_clearBonus = (int32_t)((i < 8 ? i : 8) * 10000 * (stage * 0.5 + 1));
            g_allClearBonus = stage == 5 ? (int32_t)((g_lives + 1) * 1000000) : 0;
            g_score = SCORES[i % 8];
            g_scoreShown = g_score;
            snprintf(where, sizeof where, "the result panel, stage %d, timer %.1f, bonus %d", stage,
                     g_resultTimer, g_clearBonus);
            DrawAndCheck(where);
        }
    }
}

TEST_F(ManifestCoverage, DialogueWithEveryEntryAndPortrait) {
    std::set<int32_t> faces;
    char where[64];
    for (int32_t entry = 0; entry < TALK_ENTRY_COUNT; ++entry) {
        EnterStageForTest(0, 0);
        g_talkActive = 1;
        g_talkLine = entry;
        g_talkBoxAlpha = entry % 2 ? 250.0 : 120.0;
        faces.insert(g_talkFace[entry]);
        snprintf(where, sizeof where, "the dialogue, entry %d", entry);
        DrawAndCheck(where);
        g_sceneId = SCENE_PAUSE;
        DrawAndCheck(where);
    }
    EXPECT_EQ(faces.size(), (size_t)FACE_COUNT);
}

// How many params the game spawns a kind with: the last boss's debris take
// one of four images, its ring shots and orbiters one of eight places; most
// kinds read a handful of lanes or a parent.
int32_t ParamCount(int32_t kind) {
    switch (kind) {
        case KIND_STAGE5_DEBRIS: return 4;
        case KIND_STAGE5_RING_SHOT:
        case KIND_STAGE5_ORBITER: return 8;
        default: return 6;
    }
}

TEST_F(ManifestCoverage, EveryKindSpawnedDrawnAndLeftToItsBehaviour) {
    char where[96];
    for (int32_t kind = 0; kind < KIND_CODE_COUNT; ++kind) {
        if (KindFamily(kind) == FAMILY_NONE) continue;
        for (int32_t stage = 0; stage < STAGE_COUNT; ++stage) {
            EnterStageForTest(stage, kind % CHARACTER_COUNT);
            g_player.state = PLAYER_NORMAL;
            g_player.y = 380.0;
            g_dt = 0.04;
            // The params a kind is spawned with: lanes, placements and parents.
            for (int32_t param = 0; param < ParamCount(kind); ++param) {
                SpawnObject(kind, param, g_scrollDir);
            }
            for (int32_t dir = 0; dir < 4; ++dir) SpawnObject(kind, 0, dir);
            snprintf(where, sizeof where, "kind %d in stage %d", kind, stage);
            DrawVariants(where);
            // Its own behaviour for a while, with whatever it spawns; the
            // character is kept alive by the test.
            for (int frame = 0; frame < 150; ++frame) {
                g_player.hp = 8.0;
                UpdateObjects();
                UpdateBossEntrances();
                snprintf(where, sizeof where, "kind %d in stage %d, %d frames after its spawn",
                         kind, stage, frame + 1);
                DrawAndCheck(where);
            }
        }
    }
}

// The frame loop's update run by the test's clock: each stage played from
// its start for each character, firing, sending the orb, leaving the
// conversations, with character 2's partners brought in by two hits.
TEST_F(ManifestCoverage, EveryStagePlayedByEveryCharacter) {
    char where[96];
    for (int32_t stage = 0; stage < STAGE_COUNT; ++stage) {
        for (int32_t charId = 0; charId < CHARACTER_COUNT; ++charId) {
            EnterStageForTest(stage, charId);
            uint32_t tick = 1000;
            HeadlessSetTick(tick);
            g_lastTick = tick;
            for (int frame = 0; frame < 2500 && g_sceneId == SCENE_STAGE; ++frame) {
                tick += 40;
                HeadlessSetTick(tick);
                g_btnConfirm = frame % 6 < 3;
                if (!g_btnConfirm) g_btnConfirmLatch = 0;
                g_btnCancel = frame % 50 < 20;
                if (!g_btnCancel) g_btnCancelLatch = 0;
                g_keyLeft = frame % 200 < 50;
                g_keyRight = frame % 200 >= 100 && frame % 200 < 150;
                if (g_player.state != PLAYER_DYING && g_player.hp < 5.0) g_player.hp = 8.0;
                if (charId == 2 && (frame == 200 || frame == 300)) {
                    // A hit that leaves her low brings a partner in.
                    g_player.state = PLAYER_NORMAL;
                    g_playerHittable = 1;
                    g_player.hp = frame == 200 ? 5.0 : 3.5;
                    Actor* hazard = &g_objects[OBJECT_POOL_SIZE - 1];
                    memset(hazard, 0, sizeof *hazard);
                    hazard->state = STATE_ACTIVE;
                    hazard->x = g_player.x;
                    hazard->y = g_player.y;
                    hazard->w = g_player.w;
                    hazard->h = g_player.h;
                    hazard->scale = 1.0;
                    hazard->damage = 2.0;
                    TestPlayerContact(OBJECT_POOL_SIZE - 1);
                    hazard->state = STATE_FREE;
                }
                UpdateFrame();
                snprintf(where, sizeof where, "stage %d played by character %d, frame %d", stage,
                         charId, frame);
                DrawAndCheck(where);
            }
        }
    }
}

// Each ending from the last result's fade to its return to the title, with
// confirm and cancel pressed now and then to move its conversation on.
TEST_F(ManifestCoverage, EveryEndingFromItsFadeToTheTitle) {
    char where[64];
    for (int32_t charId = 0; charId < 3; ++charId) {
        EnterStageForTest(5, charId);
        SettleScene(SCENE_RESULT);
        g_nextSceneId = SCENE_ENDING;
        g_fadeState = FADE_OUT;
        uint32_t tick = 1000;
        HeadlessSetTick(tick);
        g_lastTick = tick;
        for (int frame = 0; frame < 4000; ++frame) {
            tick += 20;
            HeadlessSetTick(tick);
            g_btnConfirm = frame % 100 < 10;
            if (!g_btnConfirm) g_btnConfirmLatch = 0;
            g_btnCancel = frame % 100 >= 50 && frame % 100 < 60;
            if (!g_btnCancel) g_btnCancelLatch = 0;
            UpdateFrame();
            snprintf(where, sizeof where, "the ending of character %d, frame %d", charId, frame);
            DrawAndCheck(where);
            if (g_sceneId == SCENE_TITLE && g_fadeState == FADE_NONE) break;
        }
    }
}

}  // namespace
