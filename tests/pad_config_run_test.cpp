// The pad configuration in whole-program runs on the headless backend, with
// no pad, a pad that never reads, a pad whose reads fail part-way through,
// and a working pad: the keyboard chooses the pad configuration from the
// title menu, the pad (when it reads) fills its slots, and then the keyboard
// goes on from the same menu into a story game.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "common/game_state.h"
#include "front/front_state.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_window.h"
#include "shell/saved_data.h"
#include "tests/scratch_game_folder.h"
#include "tests/scripted_keys.h"
#include "tests/test_support.h"

namespace {

const uint32_t FRAME_MS = 16;
const uint32_t MAX_FRAMES = 3000;  // the whole script takes some 400

enum Phase {
    WAIT_FOR_TITLE,
    SKIP_INTRO,
    PICK_PAD_CONFIG,
    PAD_PRESSES,
    WAIT_FOR_END,
    PICK_STORY,
    WAIT_FOR_CHARACTERS,
    PICK_CHARACTER,
    WAIT_FOR_STAGE,
    DONE,
};

struct PadCase {
    const char* name;
    int32_t padsAttached;
    bool failReadsFromStart;
    std::vector<int32_t> buttons;  // pressed one at a time once the configuration runs
    bool failReadsAfterButtons;
    bool saved;
    int32_t padButtonsAfter[PAD_SLOT_COUNT];
};

struct PadRun {
    const PadCase* padCase;
    Phase phase;
    uint32_t lastFrame;
    int64_t firstFrameRunning;  // frames that began with the pad configuration running
    int64_t lastFrameRunning;
    int64_t failFrame;  // the first frame whose pad read fails part-way
} s_run;

void Next(Phase phase, uint32_t frame) {
    s_run.phase = phase;
    StartScriptStep(frame);
}

// Each button down for two frames and up for two, lowest slot first.
bool PadButtonsPressed(uint32_t frame) {
    const std::vector<int32_t>& buttons = s_run.padCase->buttons;
    uint32_t age = frame - s_keys.stepFrame;
    size_t i = age / 4;
    if (i >= buttons.size()) return true;
    if (age % 4 == 0) HeadlessSetPadButton(buttons[i], true);
    if (age % 4 == 2) HeadlessSetPadButton(buttons[i], false);
    return false;
}

void ChoosePadConfigThenPlay(uint32_t frame) {
    HeadlessSetTick(FRAME_MS * frame);
    s_run.lastFrame = frame;
    bool settled = g_fadeState == FADE_NONE;
    if (g_padConfigStep != 0) {
        if (s_run.firstFrameRunning < 0) s_run.firstFrameRunning = frame;
        s_run.lastFrameRunning = frame;
    }

    switch (s_run.phase) {
        case WAIT_FOR_TITLE:
            if (settled && g_sceneId == SCENE_TITLE && frame > 3) Next(SKIP_INTRO, frame);
            break;
        case SKIP_INTRO:
            if (PressFor(KEYSLOT_CONFIRM, frame) && g_titleState == TITLE_MAIN_MENU) {
                Next(PICK_PAD_CONFIG, frame);
            }
            break;
        case PICK_PAD_CONFIG:
            if (CursorPlaced(g_menuCursor, MENU_PAD_CONFIG, frame) &&
                PressFor(KEYSLOT_CONFIRM, frame)) {
                Next(PAD_PRESSES, frame);
            }
            break;
        case PAD_PRESSES:
            if (PadButtonsPressed(frame)) {
                if (s_run.padCase->failReadsAfterButtons) {
                    HeadlessFailInput(HEADLESS_FAIL_PAD_READ);
                    s_run.failFrame = frame;
                }
                Next(WAIT_FOR_END, frame);
            }
            break;
        case WAIT_FOR_END:
            if (g_padConfigStep == 0) Next(PICK_STORY, frame);
            break;
        case PICK_STORY:
            if (CursorPlaced(g_menuCursor, MENU_STORY, frame) && PressFor(KEYSLOT_CONFIRM, frame)) {
                Next(WAIT_FOR_CHARACTERS, frame);
            }
            break;
        case WAIT_FOR_CHARACTERS:
            if (g_titleState == TITLE_CHARACTER_SELECT) Next(PICK_CHARACTER, frame);
            break;
        case PICK_CHARACTER:
            if (PressFor(KEYSLOT_CONFIRM, frame)) Next(WAIT_FOR_STAGE, frame);
            break;
        case WAIT_FOR_STAGE:
            if (g_sceneId == SCENE_STAGE && settled) {
                Next(DONE, frame);
                HeadlessPostToWindow(MSG_CLOSE, 0);
            }
            break;
        case DONE: break;
    }
}

class PadConfigRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnterScratchGameFolder(&folder_)); }
    void TearDown() override {
        HeadlessResetInput();
        LeaveScratchGameFolder(&folder_);
    }
    ScratchGameFolder folder_;
};

TEST_F(PadConfigRun, WithoutAReadablePadItEndsAtOnceAndTheKeyboardGoesOnIntoAStoryGame) {
    const PadCase cases[] = {
        {"no pad", 0, false, {}, false, false, {0, 1, 2, 3}},
        {"a pad that never reads", 1, true, {}, false, false, {0, 1, 2, 3}},
        // Unplugged after one slot: that slot stays in use for the run, unsaved.
        {"a pad that stops reading after confirm's button", 1, false, {4}, true, false, {4, 1, 2, 3}},
        {"a working pad", 1, false, {4, 5, 6}, false, true, {4, 5, 6, 3}},
    };
    for (const PadCase& c : cases) {
        ResetProgramForTest();
        ResetScriptedKeys();
        HeadlessAttachPads(c.padsAttached);
        if (c.failReadsFromStart) HeadlessFailInput(HEADLESS_FAIL_PAD_READ);
        memcpy(g_keyCode, DEFAULT_KEY_CODES, sizeof g_keyCode);
        memcpy(g_padButton, DEFAULT_PAD_BUTTONS, sizeof g_padButton);
        g_titleState = TITLE_INTRO;
        g_menuCursor = 0;
        g_storyMode = 1;
        unlink(WINDOW_DATA_FILE);
        unlink(CONFIG_DATA_FILE);
        unlink(SCORE_DATA_FILE);
        s_run = PadRun();
        s_run.padCase = &c;
        s_run.firstFrameRunning = -1;
        s_run.lastFrameRunning = -1;
        s_run.failFrame = -1;

        EXPECT_EQ(RunProgram(ChoosePadConfigThenPlay, MAX_FRAMES), 0) << c.name;
        EXPECT_EQ(s_run.phase, DONE) << c.name << ": stuck in phase " << s_run.phase
                                     << " at frame " << s_run.lastFrame << ", pad step "
                                     << g_padConfigStep << ", menu cursor " << g_menuCursor;
        EXPECT_EQ(g_headlessInput.padsOpened, c.padsAttached) << c.name;
        ASSERT_GE(s_run.firstFrameRunning, 0) << c.name << ": the configuration never started";
        if (c.buttons.empty()) {
            // Seen running by one frame only: the next read finds no pad to read.
            EXPECT_EQ(s_run.lastFrameRunning, s_run.firstFrameRunning) << c.name;
        }
        if (c.failReadsAfterButtons) {
            EXPECT_EQ(s_run.lastFrameRunning, s_run.failFrame) << c.name;
        }
        if (c.failReadsFromStart || c.failReadsAfterButtons) {
            EXPECT_GT(g_headlessInput.padFailedReads, 0) << c.name;
        }
        EXPECT_EQ(memcmp(g_padButton, c.padButtonsAfter, sizeof g_padButton), 0)
            << c.name << ": " << g_padButton[0] << " " << g_padButton[1] << " " << g_padButton[2];
        std::vector<uint8_t> config;
        EXPECT_EQ(ReadBytes(CONFIG_DATA_FILE, &config), c.saved) << c.name;
        if (c.saved) {
            EXPECT_EQ(config, (std::vector<uint8_t>{4, 5, 6, 3, 203, 205, 200, 208, 44, 45, 46, 47}));
        }
        EXPECT_EQ(g_sceneId, SCENE_STAGE) << c.name;
        EXPECT_EQ(g_storyMode, 1) << c.name;
        EXPECT_EQ(g_stage, 0) << c.name;
    }
}

}  // namespace
