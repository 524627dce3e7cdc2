// The endings: each character's steps and timings, the conversation ticker,
// the way out, and the scenery and figures on the draw log.
#include <gtest/gtest.h>
#include <string.h>

#include "common/game_state.h"
#include "front/ending.h"
#include "front/render.h"
#include "front/scenes.h"
#include "front/text_tables.h"
#include "shell/frame_update.h"
#include "shell/graphics.h"
#include "tests/test_support.h"

namespace {

// A power of two, so frame times add up without rounding: 64 frames are exactly 1.0 s, and the
// tests can compare timers with ==.
const double DT = 1.0 / 64.0;

class Ending : public ::testing::Test {
protected:
    // From the last result into the ending through the real scene switch.
    void Enter(int32_t charId) {
        // Tests call Enter several times in one body, so everything an earlier run left behind,
        // from objects to button latches, is cleared before the scene switch.
        ResetProgramForTest();
        InitTextTables();
        memset(g_objects, 0, sizeof g_objects);
        memset(&g_player, 0, sizeof g_player);
        g_charId = charId;
        g_windowActive = 1;
        g_talkActive = 0;
        g_btnConfirm = g_btnCancel = 0;
        g_btnConfirmLatch = g_btnCancelLatch = 0;
        g_sceneId = SCENE_RESULT;
        // The fade-out starts almost at its end, so the single UpdateFrame below has to finish it
        // and make the switch to g_nextSceneId.
        g_fadeAlpha = 1.0;
        g_nextSceneId = SCENE_ENDING;
        g_fadeState = FADE_OUT;
        HeadlessSetTick(HeadlessGetTick() + 10);
        UpdateFrame();
        // ASSERT macros return from the function they stand in, which must therefore be void.
        ASSERT_EQ(g_sceneId, SCENE_ENDING);
        g_fadeState = FADE_NONE;
        g_fadeAlpha = 255.0;
        // Set after the real frame has run; from here the tests call UpdateEnding directly and
        // each call counts as 1/64 s.
        g_dt = DT;
    }
    // Runs frames until the step changes; returns the seconds it took.
    double RunStep() {
        int32_t step = g_endingStep;
        int frames = 0;
        // The cap is 3840 frames, so a step that never ends returns 60.0 and fails the comparison
        // instead of hanging the test.
        while (g_endingStep == step && frames < 64 * 60) {
            UpdateEnding();
            ++frames;
        }
        return frames * DT;
    }
};

TEST_F(Ending, StepDurationsForEachCharacter) {
    struct Case {
        int32_t charId;
        double seconds[5];  // walk-in, pan, walk-on, arrival, meeting (0: none)
    } cases[] = {
        {0, {3.8, 7.8, 3.8, 7.3, 1.0}},
        {1, {3.8, 7.8, 2.4, 8.0, 0.0}},
        {2, {4.9, 7.8, 8.7, 0.8, 0.0}},
    };
    for (const Case& c : cases) {
        Enter(c.charId);
        // RunStep times whichever step is current, so the table must list the durations in playing
        // order; a zero ends the row early, after four steps for characters 1 and 2.
        for (int step = 0; step < 5; ++step) {
            if (c.seconds[step] == 0.0) break;
            EXPECT_NEAR(RunStep(), c.seconds[step], 0.1) << "character " << c.charId << " step "
                                                         << step + 1;
        }
        // Characters 1 and 2 have finished talking before the final wait;
        // character 0's entry 100 is held until the meeting, so it is still
        // on screen when the wait begins.
        EXPECT_EQ(g_talkActive, c.charId == 0 ? 1 : 0) << c.charId;
        EXPECT_EQ(g_endingStep, c.charId == 0 ? 6 : 5);
    }
}

TEST_F(Ending, FirstEntryIsHeldWhileItsStepKeepsOpeningIt) {
    Enter(0);
    while (g_player.x >= 360.0) UpdateEnding();
    EXPECT_EQ(g_talkActive, 1);
    EXPECT_EQ(g_talkLine, 95);
    while (g_endingStep == ENDING_WALK_IN) {
        UpdateEnding();
        ASSERT_EQ(g_talkLine, 95);
        // Exactly one DT at the end of every frame, so the timer never accumulates while the step
        // lasts.
        ASSERT_EQ(g_talkTimer, DT) << "the timer starts over while the step reopens";
    }
    // Its two-second tick only starts now.
    for (int frame = 0; frame < 127; ++frame) UpdateEnding();
    // The timer already held one DT when the step ended, so 127 more frames bring it to exactly
    // 128 / 64 = 2.0 s. The entry is still up, because a tick ends only past its length.
    EXPECT_EQ(g_talkLine, 95);
    UpdateEnding();
    UpdateEnding();
    EXPECT_EQ(g_talkLine, 96);
}

TEST_F(Ending, ConversationsCloseAfterTheirLastEntries) {
    struct Case {
        int32_t charId;
        int32_t first;
        int32_t last;
        double tickSeconds;
    } cases[] = {{0, 95, 99, 2.0}, {1, 185, 191, 2.0}, {2, 266, 272, 2.0 / 1.3}};
    for (const Case& c : cases) {
        Enter(c.charId);
        g_talkActive = 1;
        g_talkLine = c.first;
        g_talkTimer = 0.0;
        g_talkBoxAlpha = 250.0;
        g_endingStep = 99;  // no step reopens anything
        int32_t seen = c.first;
        double closingStarted = -1.0;
        double time = 0.0;
        // Bounded at 60 s so that a conversation that never closes cannot hang the test.
        while (g_talkActive == 1 && time < 60.0) {
            UpdateEnding();
            time += DT;
            if (g_talkLine != 0) {
                // An entry may stay or advance by one; a skipped or repeated earlier entry fails
                // here.
                EXPECT_EQ(g_talkLine == seen || g_talkLine == seen + 1, true);
                seen = g_talkLine;
            } else if (closingStarted < 0) {
                closingStarted = time;
                EXPECT_EQ(seen, c.last) << "the closing entry follows the last";
            }
        }
        // Each tick ends in the first frame past its length.
        int32_t entries = c.last - c.first + 1;
        // A two-second tick first exceeds its length in frame 129. Five entries therefore take 645
        // frames, or 10.078125 s, which is 10 s plus exactly the allowed 5 * DT.
        EXPECT_NEAR(closingStarted, entries * c.tickSeconds, entries * DT) << c.charId;
        EXPECT_GT(closingStarted, entries * c.tickSeconds);
        EXPECT_EQ(g_talkBoxAlpha, 0.0);
    }
}

TEST_F(Ending, ClosingWindowFadesOutIn083Seconds) {
    Enter(1);
    g_endingStep = 99;
    g_talkActive = 1;
    g_talkLine = 0;
    g_talkTimer = 0.0;
    g_talkBoxAlpha = 250.0;
    int frames = 0;
    while (g_talkBoxAlpha > 0.0) {
        UpdateEnding();
        ++frames;
    }
    // At 300 a second the alpha loses 4.6875 a frame, so 250 is used up in frame 54, at 0.84375 s
    // against the ideal 0.8333.
    EXPECT_NEAR(frames * DT, 250.0 / 300.0, DT);
    // The fade is shorter than this character's two-second tick, so the conversation outlives its
    // box.
    EXPECT_EQ(g_talkActive, 1) << "the closing entry lasts its whole tick";
}

TEST_F(Ending, FinalWaitLeavesForTheTitleOnAHeldButton) {
    Enter(2);
    while (g_endingStep != 5) UpdateEnding();
    g_btnCancel = 1;  // held all along
    // With the latch already set there is no new press to detect; the wait must respond to the
    // button being down.
    g_btnCancelLatch = 1;
    int frames = 0;
    while (g_fadeState == FADE_NONE && frames < 1000) {
        UpdateEnding();
        ++frames;
    }
    // 192 / 64 is exactly 3.0 s, so this limit is inclusive, unlike the conversation tick.
    EXPECT_EQ(frames, 192);  // the first frame the 3 s are full
    EXPECT_EQ(g_nextSceneId, SCENE_TITLE);
    // Confirm was never pressed, yet leaving sets both latches.
    EXPECT_EQ(g_btnConfirmLatch, 1);
    EXPECT_EQ(g_btnCancelLatch, 1);
}

TEST_F(Ending, ArrivalsStopWhereTheyShould) {
    Enter(0);
    while (g_endingStep != 6) UpdateEnding();
    // Character 0's visitor ends on the exact column, while character 1's may stop up to one
    // frame's travel short: 60 * DT = 0.9375 pixels.
    EXPECT_EQ(g_objects[1].x, 580.0);
    Enter(1);
    while (g_endingStep != 5) UpdateEnding();
    EXPECT_LE(g_objects[1].x, 580.0);
    EXPECT_GT(g_objects[1].x, 580.0 - 60.0 * DT);
    EXPECT_EQ(g_objects[0].state, 1) << "the friend who walked in during the pan";
    Enter(2);
    while (g_endingStep != ENDING_ARRIVAL) UpdateEnding();
    // The figure enters the arrival step one pixel high and has its full 48 by the final wait.
    EXPECT_EQ(g_objects[2].h, 1.0);
    while (g_endingStep != 5) UpdateEnding();
    EXPECT_EQ(g_objects[2].h, 48.0);
    EXPECT_NEAR(g_objects[2].y, 193.0, 1.0);
}

// Identifies a draw by its source rectangle alone and returns the first match in draw order, or
// nullptr. The pointer refers into the log itself, so it is good only while the log is left alone.
const HeadlessDraw* FindSprite(int32_t x, int32_t y, int32_t w, int32_t h) {
    for (int i = 0; i < g_headlessGfx.drawCount; ++i) {
        const HeadlessDraw& d = g_headlessGfx.draws[i];
        if (d.type == HEADLESS_DRAW_SPRITE && d.source.left == x && d.source.top == y &&
            d.source.right == x + w && d.source.bottom == y + h) {
            return &d;
        }
    }
    return nullptr;
}

TEST_F(Ending, DrawsTheScaledBackgroundFiguresAndClosingPictures) {
    Enter(0);
    while (g_endingStep != 6) UpdateEnding();
    GfxPresentParams params = {};
    params.windowed = 1;
    GfxCreateDevice(nullptr, GFX_DEVICE_HARDWARE, &params, &g_device);
    GfxCreateSprite(g_device, &g_sprite);
    // The fraction shows how alpha is converted: 200.7 is cut to 200, which is 0xC8 in the colour
    // checked below, where rounding would give 0xC9.
    g_fadeAlpha = 200.7;
    GfxClear(g_device, 0);
    GfxSpriteBegin(g_sprite, 0);
    DrawEnding();
    GfxSpriteEnd(g_sprite);

    const HeadlessDraw* background = FindSprite(160, 1568, 214, 160);
    ASSERT_NE(background, nullptr);
    // Three times 214 by 160 gives 642 by 480.
    EXPECT_EQ(background->transform.m[0][0], 3.0f);
    EXPECT_EQ(background->transform.m[1][1], 3.0f);
    EXPECT_EQ(background->color, 0xC8FFFFFFu);
    const HeadlessDraw* visitor = FindSprite(280, 160, 40, 40);
    ASSERT_NE(visitor, nullptr);
    EXPECT_EQ(visitor->x, 580.0f);
    EXPECT_EQ(visitor->transform.m[0][0], 1.0f);
    const HeadlessDraw* picture = FindSprite(408, 1176, 192, 32);
    ASSERT_NE(picture, nullptr);
    // The picture's right edge meets the visitor's left edge: 580 - 192 = 388.
    EXPECT_EQ(picture->x, 580.0f - 192.0f);
    EXPECT_EQ(picture->y, 218.0f - 24.0f);
    const HeadlessDraw* mark = FindSprite(608, 1176, 8, 24);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->x, (float)(g_objects[0].x + 40));
    // The character has walked off the left edge but is still drawn there.
    EXPECT_NE(FindSprite(104, 0, 40, 32), nullptr);
}

}  // namespace
