// Reassigning keys and pad buttons from the title, one press per slot.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_sound.h"
#include "shell/audio.h"
#include "shell/saved_data.h"
#include "tests/input_test_support.h"
#include "tests/scratch_game_folder.h"
#include "tests/test_support.h"

namespace {

class InputConfig : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramForTest();
        ResetInputStateForTest();
        ASSERT_TRUE(EnterScratchGameFolder(&folder));
        ASSERT_EQ(InitSound(), 0);
        // A pad attached but idle takes no part in a key configuration.
        HeadlessAttachPads(1);
        ASSERT_EQ(InitKeyboard(nullptr), 1);
        ASSERT_EQ(InitPad(nullptr), 1);
        HeadlessClearSoundLog();
        g_windowActive = 1;
    }
    void TearDown() override {
        ReleaseSoundObjects();
        ResetInputStateForTest();
        LeaveScratchGameFolder(&folder);
    }

    // As the title's menu starts one: with the choosing key still down.
    void StartKeyConfig() {
        g_configWait = 1;
        g_keyConfigStep = 1;
        g_blinkTimer = 0.5;
    }
    void StartPadConfig() {
        g_configWait = 1;
        g_padConfigStep = 1;
        g_blinkTimer = 0.5;
    }
    void PressKeys(std::initializer_list<int32_t> keys) {
        HeadlessReleaseAllKeys();
        for (int32_t key : keys) HeadlessSetKey(key, true);
        ReadInput();
    }
    void ReleaseKeys() {
        HeadlessReleaseAllKeys();
        ReadInput();
    }
    void TapKey(int32_t key) {
        PressKeys({key});
        ReleaseKeys();
    }
    void PressButtons(std::initializer_list<int32_t> buttons) {
        HeadlessReleasePadButtons();
        for (int32_t b : buttons) HeadlessSetPadButton(b, true);
        ReadInput();
    }
    void ReleaseButtons() {
        HeadlessReleasePadButtons();
        ReadInput();
    }
    int32_t CursorSounds() {
        return HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, SOUND_EFFECT_FILES[SFX_CURSOR]);
    }

    ScratchGameFolder folder;
};

TEST_F(InputConfig, AKeyTakenEarlierInTheRunIsRefused) {
    StartKeyConfig();
    PressKeys({44});  // Z, still down from choosing the menu item
    EXPECT_EQ(g_keyConfigStep, 1);
    ReleaseKeys();
    TapKey(44);
    TapKey(45);
    EXPECT_EQ(g_keyConfigStep, 3);
    EXPECT_EQ(g_keyCode[KEYSLOT_LEFT], 44);
    EXPECT_EQ(g_keyCode[KEYSLOT_RIGHT], 45);
    EXPECT_EQ(CursorSounds(), 2);

    g_blinkTimer = 0.4;
    TapKey(44);  // Z again: refused silently
    EXPECT_EQ(g_keyConfigStep, 3);
    EXPECT_EQ(g_keyCode[KEYSLOT_UP], 200);
    EXPECT_EQ(CursorSounds(), 2);
    EXPECT_EQ(g_blinkTimer, 0.4);

    TapKey(16);  // Q is free
    EXPECT_EQ(g_keyConfigStep, 4);
    EXPECT_EQ(g_keyCode[KEYSLOT_UP], 16);
    EXPECT_EQ(g_blinkTimer, 0.0);
}

TEST_F(InputConfig, OfKeysHeldTogetherTheFirstInTheAcceptedOrderCounts) {
    StartKeyConfig();
    ReleaseKeys();
    PressKeys({48, 44});  // B and Z: Z comes first in the order
    EXPECT_EQ(g_keyCode[KEYSLOT_LEFT], 44);
    EXPECT_EQ(g_keyConfigStep, 2);
    // Keeping them down fills nothing more.
    PressKeys({48, 44});
    EXPECT_EQ(g_keyConfigStep, 2);
    // Keys outside the accepted ones neither fill a slot nor end the wait
    // (they are not keyboard activity).
    PressKeys({48, 57});
    ReleaseKeys();
    PressKeys({57});
    EXPECT_EQ(g_keyConfigStep, 2);
    PressKeys({203, 2});  // the digit 1 comes before the arrows
    EXPECT_EQ(g_keyCode[KEYSLOT_RIGHT], 2);
}

TEST_F(InputConfig, AFinishedKeyConfigurationSavesAndHoldsTheConfirmLatch) {
    StartKeyConfig();
    ReleaseKeys();
    for (int32_t key : {2, 3, 4, 5, 50, 49}) TapKey(key);  // 1 2 3 4, confirm M, cancel N
    EXPECT_EQ(g_keyConfigStep, 7);
    EXPECT_FALSE(FileExists(CONFIG_DATA_FILE));  // nothing saved before the end

    // Confirm's new key held while the last key goes down: A comes before M.
    PressKeys({50, 30});
    EXPECT_EQ(g_keyConfigStep, 0);
    EXPECT_EQ(g_keyCode[KEYSLOT_PAUSE], 30);
    EXPECT_EQ(g_keyCode[KEYSLOT_SPARE], 47);  // never configured
    EXPECT_EQ(CursorSounds(), 7);
    EXPECT_EQ(g_btnConfirm, 1);
    EXPECT_EQ(g_btnConfirmLatch, 1);  // the held confirm does not act on the menu
    std::vector<uint8_t> saved;
    ASSERT_TRUE(ReadBytes(CONFIG_DATA_FILE, &saved));
    EXPECT_EQ(saved, (std::vector<uint8_t>{0, 1, 2, 3, 2, 3, 4, 5, 50, 49, 30, 47}));
    EXPECT_TRUE(FileExists(WINDOW_DATA_FILE));
    EXPECT_TRUE(FileExists(SCORE_DATA_FILE));

    PressKeys({50});
    EXPECT_EQ(g_btnConfirmLatch, 1);
    ReleaseKeys();
    EXPECT_EQ(g_btnConfirmLatch, 0);
}

TEST_F(InputConfig, PadButtonsHeldTogetherFillSeveralSlotsLowestFirst) {
    g_padButton[PADSLOT_SPARE] = 9;
    StartPadConfig();
    PressButtons({3, 5});  // still waiting for the release
    EXPECT_EQ(g_padConfigStep, 1);
    ReleaseButtons();
    PressButtons({5, 3});
    EXPECT_EQ(g_padButton[PADSLOT_CONFIRM], 3);
    EXPECT_EQ(g_padButton[PADSLOT_CANCEL], 5);
    EXPECT_EQ(g_padConfigStep, 3);
    EXPECT_EQ(CursorSounds(), 2);
    ReleaseButtons();

    PressButtons({5});  // cancel's button: refused
    EXPECT_EQ(g_padConfigStep, 3);
    ReleaseButtons();
    PressButtons({12});  // beyond button 9: not assignable
    EXPECT_EQ(g_padConfigStep, 3);
    ReleaseButtons();
    EXPECT_FALSE(FileExists(CONFIG_DATA_FILE));

    // Confirm's new button held while pause's goes down.
    PressButtons({3, 6});
    EXPECT_EQ(g_padConfigStep, 0);
    EXPECT_EQ(g_padButton[PADSLOT_PAUSE], 6);
    EXPECT_EQ(g_padButton[PADSLOT_SPARE], 9);
    EXPECT_EQ(CursorSounds(), 3);
    EXPECT_EQ(g_btnConfirm, 1);
    EXPECT_EQ(g_btnConfirmLatch, 1);
    std::vector<uint8_t> saved;
    ASSERT_TRUE(ReadBytes(CONFIG_DATA_FILE, &saved));
    EXPECT_EQ(saved, (std::vector<uint8_t>{3, 5, 6, 9, 203, 205, 200, 208, 44, 45, 46, 47}));
}

TEST_F(InputConfig, ThePadConfigurationCountsAnyNonZeroButtonByte) {
    StartPadConfig();
    ReleaseButtons();
    HeadlessSetPadButtonByte(4, 0x01);
    ReadInput();
    EXPECT_EQ(g_padButton[PADSLOT_CONFIRM], 4);
    // A byte that is not zero also keeps the wait on.
    ReadInput();
    EXPECT_EQ(g_configWait, 1);
}

TEST_F(InputConfig, APadConfigurationEndsUnsavedInTheFirstFrameThePadCannotBeRead) {
    StartPadConfig();
    ReleaseButtons();
    PressButtons({4});
    ASSERT_EQ(g_padConfigStep, 2);
    ReleaseButtons();

    // Unplugged while confirm's key is down: the held confirm must not act
    // on the menu the configuration gives back.
    HeadlessFailInput(HEADLESS_FAIL_PAD_READ);
    PressKeys({44});
    EXPECT_EQ(g_padConfigStep, 0);
    EXPECT_EQ(g_btnConfirm, 1);
    EXPECT_EQ(g_btnConfirmLatch, 1);
    // The slot already filled stays in use for the run; nothing is saved.
    EXPECT_EQ(g_padButton[PADSLOT_CONFIRM], 4);
    EXPECT_EQ(g_padButton[PADSLOT_CANCEL], 1);
    EXPECT_FALSE(FileExists(CONFIG_DATA_FILE));

    // Readable again, the pad fills no more slots.
    HeadlessFailInput(0);
    ReleaseKeys();
    PressButtons({5});
    EXPECT_EQ(g_padConfigStep, 0);
    EXPECT_EQ(g_padButton[PADSLOT_CANCEL], 1);
    EXPECT_EQ(CursorSounds(), 1);
}

TEST_F(InputConfig, APadConfigurationWaitsWhileTheWindowIsInTheBackground) {
    StartPadConfig();
    ReleaseButtons();
    PressButtons({4});
    ReleaseButtons();
    ASSERT_EQ(g_padConfigStep, 2);

    // Sent to the back, where no read succeeds, and brought to the front again.
    g_windowActive = 0;
    HeadlessSetWindowInFront(false);
    PressButtons({5});
    EXPECT_EQ(g_padConfigStep, 2);
    ReleaseButtons();
    g_windowActive = 1;
    HeadlessSetWindowInFront(true);
    PressButtons({5});
    ReleaseButtons();
    EXPECT_EQ(g_padConfigStep, 3);
    EXPECT_EQ(g_padButton[PADSLOT_CANCEL], 5);
}

TEST_F(InputConfig, WithoutAPadAKeyConfigurationStillRuns) {
    ReleaseInputDevices();
    HeadlessResetInput();
    ASSERT_EQ(InitKeyboard(nullptr), 1);
    ASSERT_EQ(InitPad(nullptr), INPUT_FAIL);
    StartKeyConfig();
    ReleaseKeys();
    TapKey(16);
    EXPECT_EQ(g_keyConfigStep, 2);
    EXPECT_EQ(g_keyCode[KEYSLOT_LEFT], 16);
}

TEST_F(InputConfig, NothingIsAssignedOutsideTheTitle) {
    g_sceneId = SCENE_STAGE;
    g_keyConfigStep = 1;
    g_padConfigStep = 0;
    g_configWait = 0;
    TapKey(16);
    EXPECT_EQ(g_keyConfigStep, 1);
    EXPECT_EQ(g_keyCode[KEYSLOT_LEFT], 203);
    g_keyConfigStep = 0;
    g_padConfigStep = 1;
    g_configWait = 0;
    PressButtons({4});
    EXPECT_EQ(g_padConfigStep, 1);
    EXPECT_EQ(g_padButton[PADSLOT_CONFIRM], 0);
}

}  // namespace
