// The frame update: time step, blink timer, fades with their entry actions,
// the window's activity and the frame pacing.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "shell/frame_update.h"
#include "shell/main_loop.h"
#include "tests/test_support.h"

namespace {

class FrameUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramForTest();
        g_windowActive = 1;
    }
    // One frame of the given length in milliseconds.
    void Step(uint32_t ms) {
        HeadlessSetTick(HeadlessGetTick() + ms);
        UpdateFrame();
    }
};

TEST_F(FrameUpdate, TimeStepIsTheSignedTickDifference) {
    HeadlessSetTick(0xFFFFFFF0u);
    g_lastTick = 0xFFFFFFF0u;
    Step(0x20);  // wraps past zero
    EXPECT_DOUBLE_EQ(g_dt, 0.032);
    g_lastTick = HeadlessGetTick() + 10;  // a clock that went back
    UpdateFrame();
    EXPECT_DOUBLE_EQ(g_dt, -0.010);
}

TEST_F(FrameUpdate, BlinkTimerDropsItsExcess) {
    g_blinkTimer = 0.99;
    Step(20);
    EXPECT_DOUBLE_EQ(g_blinkTimer, 0.0);
    Step(20);
    EXPECT_NEAR(g_blinkTimer, 0.02, 1e-12);
    g_blinkTimer = 0.98;
    Step(20);  // exactly 1.0 is kept
    EXPECT_NEAR(g_blinkTimer, 1.0, 1e-12);
}

TEST_F(FrameUpdate, FadeOutRunsEntryActionsThenFadesIn) {
    // From the title into the ending: 10 ms frames take 5 alpha each.
    g_charId = 2;
    g_fadeAlpha = 255.0;
    g_nextSceneId = SCENE_ENDING;
    g_fadeState = FADE_OUT;
    for (int frame = 1; frame <= 50; ++frame) {
        Step(10);
        ASSERT_EQ(g_sceneId, SCENE_TITLE) << frame;
        ASSERT_NEAR(g_fadeAlpha, 255.0 - 5.0 * frame, 1e-9);
    }
    Step(10);  // the 51st reaches 0: switch, with the ending's entry actions
    EXPECT_EQ(g_sceneId, SCENE_ENDING);
    EXPECT_EQ(g_fadeState, FADE_IN);
    EXPECT_EQ(g_fadeAlpha, 0.0);
    EXPECT_EQ(g_endingStep, 1);
    EXPECT_EQ(g_scrollX, 394.0);
    EXPECT_EQ(g_scrollY, 1568.0);
    EXPECT_EQ(g_player.state, 1);
    EXPECT_EQ(g_player.x, 640.0);
    EXPECT_EQ(g_player.srcY, 80);
    EXPECT_EQ(g_objects[0].state, 1);
    EXPECT_EQ(g_objects[0].srcY, 160);
    EXPECT_EQ(g_objects[1].y, 288.0);
    EXPECT_EQ(g_objects[2].state, STATE_FREE);
    for (int frame = 1; frame <= 50; ++frame) Step(10);
    EXPECT_EQ(g_fadeState, FADE_IN);
    Step(10);
    EXPECT_EQ(g_fadeState, FADE_NONE);
    EXPECT_EQ(g_fadeAlpha, 255.0);
}

TEST_F(FrameUpdate, OvershootingFadeStepSwitchesAtOnce) {
    g_fadeAlpha = 3.0;
    g_nextSceneId = SCENE_RESULT;
    g_fadeState = FADE_OUT;
    Step(40);
    EXPECT_EQ(g_sceneId, SCENE_RESULT);
    EXPECT_EQ(g_fadeAlpha, 0.0);
    // A long frame still advances a fade; only scene updates wait for short ones.
    Step(200);
    EXPECT_EQ(g_fadeAlpha, 100.0);
}

TEST_F(FrameUpdate, StageEntryCountsRetriesOnlyWhenRestarting) {
    // The entry sees the scene being left: a restart counts, up to 8.
    g_sceneId = SCENE_STAGE;
    for (int restart = 1; restart <= 10; ++restart) {
        g_fadeAlpha = 1.0;
        g_nextSceneId = SCENE_STAGE;
        g_fadeState = FADE_OUT;
        Step(10);
        EXPECT_EQ(g_retryCount, restart < 8 ? restart : 8);
    }
    // From the result scene: the next stage, the count back to 0.
    g_sceneId = SCENE_RESULT;
    g_stage = 2;
    g_fadeAlpha = 1.0;
    g_nextSceneId = SCENE_STAGE;
    g_fadeState = FADE_OUT;
    Step(10);
    EXPECT_EQ(g_retryCount, 0);
    EXPECT_EQ(g_stage, 3);
}

TEST_F(FrameUpdate, TitleEntryAfterPracticeOpensOnTheStageList) {
    struct Case {
        int32_t storyMode;
        int32_t titleState;
        int32_t menuCursor;
        int32_t listCursor;
        double logoX;
    } cases[] = {
        {1, 0, 0, 0, -416.0},
        {0, 10, 1, 4, 80.0},
    };
    for (const Case& c : cases) {
        g_storyMode = c.storyMode;
        g_stage = 4;
        g_talkActive = 1;
        g_sceneId = SCENE_STAGE;
        g_fadeAlpha = 1.0;
        g_nextSceneId = SCENE_TITLE;
        g_fadeState = FADE_OUT;
        Step(10);
        EXPECT_EQ(g_sceneId, SCENE_TITLE);
        EXPECT_EQ(g_titleState, c.titleState);
        EXPECT_EQ(g_menuCursor, c.menuCursor);
        EXPECT_EQ(g_listCursor, c.listCursor);
        EXPECT_EQ(g_logoX, c.logoX);
        EXPECT_EQ(g_talkActive, 0);
    }
}

TEST_F(FrameUpdate, InactiveWindowAdvancesOnlyTimeAndBlink) {
    g_windowActive = 0;
    g_fadeAlpha = 255.0;
    g_nextSceneId = SCENE_STAGE;
    g_fadeState = FADE_OUT;
    g_fpsClock = 0.99;
    g_frameCount = 70;
    uint32_t sleep = g_sleepMs;
    Step(30);
    EXPECT_DOUBLE_EQ(g_dt, 0.03);
    EXPECT_DOUBLE_EQ(g_blinkTimer, 0.03);
    EXPECT_EQ(g_fadeAlpha, 255.0);
    EXPECT_EQ(g_frameCount, 70);
    EXPECT_EQ(g_fpsClock, 0.99);
    EXPECT_EQ(g_sleepMs, sleep);
    g_windowActive = 1;
    Step(10);  // back in front: the first step is one frame, not the absence
    EXPECT_DOUBLE_EQ(g_dt, 0.01);
    EXPECT_NEAR(g_fadeAlpha, 250.0, 1e-9);
}

TEST_F(FrameUpdate, PacingFollowsTheMeasuredRateWithinItsClamps) {
    struct Case {
        int32_t framesBefore;  // frames already counted in this second
        uint32_t sleepBefore;
        uint32_t sleepAfter;
    } cases[] = {
        {58, 30, 29},  // 59 frames: one millisecond less
        {59, 30, 30},  // exactly 60: unchanged
        {60, 30, 31},  // 61: one more
        {60, 50, 50},  // never above 50
        {58, 5, 5},    // never below 5
    };
    for (const Case& c : cases) {
        g_frameCount = c.framesBefore;
        g_fpsClock = 0.995;
        g_sleepMs = c.sleepBefore;
        Step(10);
        EXPECT_EQ(g_fps, c.framesBefore + 1);
        EXPECT_EQ(g_frameCount, 0);
        EXPECT_NEAR(g_fpsClock, 0.005, 1e-9);  // the remainder carries over
        EXPECT_EQ(g_sleepMs, c.sleepAfter) << c.framesBefore << " " << c.sleepBefore;
    }
}

uint32_t s_sleeps[400];

void RecordSleeps(uint32_t frame) {
    HeadlessSetTick(frame * 10);  // 100 frames a second
    if (frame < 400) s_sleeps[frame] = g_headlessWindow.lastSleepMs;
    if (frame == 399) HeadlessPostToWindow(MSG_CLOSE, 0);
}

TEST(FramePacing, LoopSleepsLongerWhileFramesComeTooFast) {
    ResetProgramForTest();
    RunProgram(RecordSleeps);
    EXPECT_EQ(s_sleeps[0], 30u);
    EXPECT_EQ(s_sleeps[50], 30u);
    // One millisecond more after each measured second.
    EXPECT_EQ(s_sleeps[150], 31u);
    EXPECT_EQ(s_sleeps[250], 32u);
    EXPECT_EQ(s_sleeps[350], 33u);
}

}  // namespace
