// The entry routine's start-up, loop, device check and shut-down, run on the
// headless backend with a scripted clock.
#include <gtest/gtest.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "common/game_state.h"
#include "shell/graphics.h"
#include "shell/main_loop.h"
#include "tests/common/test_folder.h"
#include "tests/test_support.h"

namespace {

// Shift-JIS bytes of the texts the shell shows.
const char GRAPHICS_FAILURE_SJIS[] =
    "DirectX Graphics\x82\xCC\x8F\x89\x8A\xFA\x89\xBB\x82\xF0\x8E\xB8\x94\x73\x82\xB5\x82\xDC"
    "\x82\xB5\x82\xBD(\x81\x4C\xA5\x83\xD6\xA5`)";
const char FAILURE_CAPTION_SJIS[] = "\x8F\x89\x8A\xFA\x89\xBB\x8E\xB8\x94\x73";
const char TITLE_SJIS[] = "\x82\xB8\x82\xE8\x82\xB8\x82\xE8\x82\xCA\x82\xD1\x82\xEB\x82\xA9";

class ShellLoop : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramForTest(); }
};

struct TurnLog {
    uint32_t dispatchedAtFrame[8];
};
TurnLog s_turns;

void MessagesThenClose(uint32_t frame) {
    if (frame < 8) s_turns.dispatchedAtFrame[frame] = g_headlessWindow.dispatchedMessages;
    if (frame == 1) {
        for (int i = 0; i < 5; ++i) HeadlessPostToWindow(MSG_SETCURSOR, 0);
    }
    if (frame == 3) HeadlessPostToWindow(MSG_KEYDOWN, PLATFORM_VK_ESCAPE);
}

TEST_F(ShellLoop, OneMessagePerTurnAndEscapeEndsWithZero) {
    int code = RunProgram(MessagesThenClose);
    EXPECT_EQ(code, 0);
    // The five messages posted in frame 1 are all handled before frame 2
    // starts, and no frame ran in between.
    EXPECT_EQ(s_turns.dispatchedAtFrame[2] - s_turns.dispatchedAtFrame[1], 5u);
    // Escape (frame 3) closes: key down, close, then the quit message; no
    // frame runs after the close.
    EXPECT_EQ(g_headlessWindow.framesRun, 4u);
    EXPECT_TRUE(g_headlessWindow.windowDestroyed);
    EXPECT_TRUE(g_headlessWindow.classUnregistered);
    EXPECT_EQ(g_headlessWindow.messageBoxCount, 0);
}

void CloseAtFrame2(uint32_t frame) {
    if (frame == 2) HeadlessPostToWindow(MSG_CLOSE, 0);
}

TEST_F(ShellLoop, WindowedRunIsCentredWithTitleAndExactClientArea) {
    HeadlessSetScreenSize(1280, 1024);
    EXPECT_EQ(RunProgram(CloseAtFrame2), 0);
    EXPECT_EQ(g_headlessWindow.style, WINDOW_STYLE_CAPTION);
    EXPECT_EQ(g_headlessWindow.x, 320);
    EXPECT_EQ(g_headlessWindow.y, 272);
    EXPECT_EQ(g_headlessWindow.clientWidth, 640);
    EXPECT_EQ(g_headlessWindow.clientHeight, 480);
    EXPECT_STREQ(g_headlessWindow.title, TITLE_SJIS);
    EXPECT_EQ(g_presentParams.backBufferWidth, 640);
    EXPECT_EQ(g_presentParams.windowed, 1);
    // The fonts as the game asks for them.
    EXPECT_EQ(g_headlessGfx.fontHeights[0], 16);
    EXPECT_EQ(g_headlessGfx.fontHeights[1], 20);
    EXPECT_EQ(g_headlessGfx.fontWeights[0], 700u);
    EXPECT_EQ(g_headlessGfx.fontWeights[1], 700u);
    // Frames are cleared to blue and presented.
    EXPECT_EQ(g_headlessGfx.clearColor, 0xFF0000FFu);
    EXPECT_GE(g_headlessGfx.presentCount, 3);
}

TEST_F(ShellLoop, ScreenSmallerThanThePictureGivesNegativePosition) {
    HeadlessSetScreenSize(600, 400);
    RunProgram(CloseAtFrame2);
    EXPECT_EQ(g_headlessWindow.x, -20);
    EXPECT_EQ(g_headlessWindow.y, -40);
}

TEST_F(ShellLoop, DeviceKindsAreTriedInTurn) {
    HeadlessFailDeviceKinds((1u << GFX_DEVICE_HARDWARE) | (1u << GFX_DEVICE_HARDWARE_SOFTWARE_VERTICES));
    EXPECT_EQ(RunProgram(CloseAtFrame2), 0);
    EXPECT_EQ(g_headlessGfx.deviceKind, GFX_DEVICE_REFERENCE);
}

TEST_F(ShellLoop, NoDeviceAtAllFailsWithTheGraphicsMessage) {
    HeadlessFailDeviceKinds(0xFFFFFFFFu);
    EXPECT_EQ(RunProgram(CloseAtFrame2), 1);
    EXPECT_EQ(g_headlessWindow.messageBoxCount, 1);
    EXPECT_STREQ(g_headlessWindow.messageBoxText, GRAPHICS_FAILURE_SJIS);
}

TEST_F(ShellLoop, MissingSheetShowsOneBoxAndStopsStartUp) {
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    std::string scratch = MakeTestFolder("nosheet");
    ASSERT_FALSE(scratch.empty());
    ASSERT_EQ(chdir(scratch.c_str()), 0);
    HeadlessSetTick(1234);
    int code = RunProgram(CloseAtFrame2);
    ASSERT_EQ(chdir(here), 0);
    rmdir(scratch.c_str());

    EXPECT_EQ(code, 1);
    EXPECT_EQ(g_headlessWindow.messageBoxCount, 1);
    EXPECT_STREQ(g_headlessWindow.messageBoxCaption, FAILURE_CAPTION_SJIS);
    EXPECT_STREQ(g_headlessWindow.messageBoxText, GRAPHICS_FAILURE_SJIS);
    // Nothing after the sheet ran: no fonts, no clock, no frame.
    EXPECT_EQ(g_headlessGfx.fontCount, 0);
    EXPECT_NE(g_lastTick, 1234u);
    EXPECT_EQ(g_headlessWindow.framesRun, 0u);
}

TEST_F(ShellLoop, WindowCreationFailureShowsTheApplicationMessage) {
    HeadlessFailWindowCreation(true);
    EXPECT_EQ(RunProgram(CloseAtFrame2), 1);
    EXPECT_EQ(g_headlessWindow.messageBoxCount, 1);
    // "アプリケーション" begins the text.
    EXPECT_EQ(memcmp(g_headlessWindow.messageBoxText, "\x83\x41\x83\x76\x83\x8A", 6), 0);
    EXPECT_EQ(g_headlessGfx.deviceKind, 0);
}

struct LossLog {
    int32_t resetsAtFrame[12];
    int32_t scenesBegunAtFrame[12];
};
LossLog s_loss;
const void* s_resourcesBefore[3];
const void* s_resourcesAfter[3];

void LoseDeviceAtFrame3(uint32_t frame) {
    if (frame < 12) {
        s_loss.resetsAtFrame[frame] = g_headlessGfx.resetCount;
        s_loss.scenesBegunAtFrame[frame] = g_headlessGfx.beginSceneCount;
    }
    const void* resources[3] = {g_sheet, g_menuFont, g_talkFont};
    if (frame == 2) memcpy(s_resourcesBefore, resources, sizeof resources);
    if (frame == 8) memcpy(s_resourcesAfter, resources, sizeof resources);
    if (frame == 3) HeadlessLoseDevice(2);
    if (frame == 10) HeadlessPostToWindow(MSG_CLOSE, 0);
}

TEST_F(ShellLoop, LostDeviceIsResetEachFrameUntilItSucceeds) {
    EXPECT_EQ(RunProgram(LoseDeviceAtFrame3), 0);
    // Frames 3, 4 and 5 each end with one reset; the third succeeds.
    EXPECT_EQ(s_loss.resetsAtFrame[3], 0);
    EXPECT_EQ(s_loss.resetsAtFrame[4], 1);
    EXPECT_EQ(s_loss.resetsAtFrame[5], 2);
    EXPECT_EQ(s_loss.resetsAtFrame[6], 3);
    EXPECT_EQ(s_loss.resetsAtFrame[9], 3);
    // Every reset tells the batcher and both fonts of the loss and the reset.
    EXPECT_EQ(g_headlessGfx.spriteLostCount, 3 + 1);  // and once at shut-down
    EXPECT_EQ(g_headlessGfx.fontLostCount, 6);
    EXPECT_EQ(g_headlessGfx.fontResetCount, 6);
    // No scene could begin while lost; drawing resumes after the reset with
    // the same sheet and fonts.
    EXPECT_EQ(s_loss.scenesBegunAtFrame[6], s_loss.scenesBegunAtFrame[3]);
    EXPECT_EQ(s_loss.scenesBegunAtFrame[9], s_loss.scenesBegunAtFrame[6] + 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(s_resourcesBefore[i], nullptr);
        EXPECT_EQ(s_resourcesAfter[i], s_resourcesBefore[i]);
    }
}

void CountAllocations(uint32_t frame) {
    HeadlessSetTick(frame * 16);
    if (frame == 10) StartCountingAllocations();
    if (frame == 400) {
        uint64_t count = StopCountingAllocations();
        EXPECT_EQ(count, 0u) << "heap allocations in the frame loop";
        HeadlessPostToWindow(MSG_CLOSE, 0);
    }
}

TEST_F(ShellLoop, FrameLoopAllocatesNothing) {
    EXPECT_EQ(RunProgram(CountAllocations), 0);
}

}  // namespace
