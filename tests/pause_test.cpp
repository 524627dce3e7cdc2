// The pause scene: the two items, the yes-or-no question, the save when it
// opens, the stop and fade when it is answered yes, and the window's pieces.
#include "tests/front_test_support.h"

namespace {

// Drives the pause scene one frame at a time through UpdatePause and reads the outcome from shared
// globals: the pause state, the button latches, the scene and the fade. A table test takes single
// presses from a fresh state, a scripted test chains presses so that latches and state carry over,
// and a drawing test runs DrawPauseWindow and counts the recorded sprites by their source corner.
// SetUp enters the pause scene after the base fixture's own setup, and tests that reset the front
// state set whatever they depend on again.
class Pause : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        g_sceneId = SCENE_PAUSE;
    }
};

TEST_F(Pause, EachStateAndPress) {
    struct Case {
        const char* name;
        int32_t state;
        Action action;
        bool confirmHeld;  // and latched, from before
        int32_t stateAfter;
        // The latch of the pressed action, not of confirm: in "up with confirm held" it is up's
        // latch that must stay 0. A latch doesn't prove a move, since left on "yes" latches and
        // stays put while up on the first item doesn't latch at all.
        bool latched;
        int32_t sceneAfter;
        // Answering yes leaves the scene at SCENE_PAUSE for this frame; only the fade and
        // g_nextSceneId point to the title.
        bool fadesToTitle;
        bool saved;
    } cases[] = {
        {"up on resume", PAUSE_RESUME, ACT_UP, false, PAUSE_RESUME, false, SCENE_PAUSE, false, false},
        {"down", PAUSE_RESUME, ACT_DOWN, false, PAUSE_QUIT, true, SCENE_PAUSE, false, false},
        {"down on quit", PAUSE_QUIT, ACT_DOWN, false, PAUSE_QUIT, false, SCENE_PAUSE, false, false},
        {"up", PAUSE_QUIT, ACT_UP, false, PAUSE_RESUME, true, SCENE_PAUSE, false, false},
        {"up with confirm held", PAUSE_QUIT, ACT_UP, true, PAUSE_QUIT, false, SCENE_PAUSE, false,
         false},
        {"resume", PAUSE_RESUME, ACT_CONFIRM, false, PAUSE_RESUME, true, SCENE_STAGE, false, false},
        {"quit asks", PAUSE_QUIT, ACT_CONFIRM, false, PAUSE_QUIT_NO, true, SCENE_PAUSE, false, true},
        {"left to yes", PAUSE_QUIT_NO, ACT_LEFT, false, PAUSE_QUIT_YES, true, SCENE_PAUSE, false,
         false},
        {"left on yes", PAUSE_QUIT_YES, ACT_LEFT, false, PAUSE_QUIT_YES, true, SCENE_PAUSE, false,
         false},
        {"right to no", PAUSE_QUIT_YES, ACT_RIGHT, false, PAUSE_QUIT_NO, true, SCENE_PAUSE, false,
         false},
        {"left with confirm held", PAUSE_QUIT_NO, ACT_LEFT, true, PAUSE_QUIT_NO, false, SCENE_PAUSE,
         false, false},
        {"yes", PAUSE_QUIT_YES, ACT_CONFIRM, false, PAUSE_QUIT_YES, true, SCENE_PAUSE, true, false},
        {"no", PAUSE_QUIT_NO, ACT_CONFIRM, false, PAUSE_QUIT, true, SCENE_PAUSE, false, false},
        {"up in the question", PAUSE_QUIT_NO, ACT_UP, false, PAUSE_QUIT_NO, false, SCENE_PAUSE,
         false, false},
        {"left among the items", PAUSE_QUIT, ACT_LEFT, false, PAUSE_QUIT, false, SCENE_PAUSE, false,
         false},
        {"pause does not resume", PAUSE_RESUME, ACT_PAUSE, false, PAUSE_RESUME, false, SCENE_PAUSE,
         false, false},
        {"cancel does nothing", PAUSE_QUIT_NO, ACT_CANCEL, false, PAUSE_QUIT_NO, false, SCENE_PAUSE,
         false, false},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        ClearSoundLog();
        SCOPED_TRACE(c.name);
        g_sceneId = SCENE_PAUSE;
        g_pauseState = c.state;
        PressOnly(c.action);
        // Set after PressOnly so that both values stand whatever it does to the other buttons. A
        // confirm still down from before must block the move as well as not confirm again.
        if (c.confirmHeld) {
            g_btnConfirm = 1;
            g_btnConfirmLatch = 1;
        }
        UpdatePause();
        EXPECT_EQ(g_pauseState, c.stateAfter);
        EXPECT_EQ(*LatchOf(c.action), c.latched ? 1 : 0);
        EXPECT_EQ(g_sceneId, c.sceneAfter);
        EXPECT_EQ(g_fadeState, c.fadesToTitle ? FADE_OUT : FADE_NONE);
        if (c.fadesToTitle) {
            EXPECT_EQ(g_nextSceneId, SCENE_TITLE);
        }
        EXPECT_SOUND_COUNT(c.fadesToTitle ? 1 : 0, StopsOfEverything());
        ExpectSaved(c.saved, c.name);
        // No press makes the cursor sound here, not even those that move the cursor.
        EXPECT_SOUND_COUNT(0, EffectPlays(SFX_CURSOR));
    }
}

TEST_F(Pause, QuestionOpensOnNoAndClosesBackOnQuit) {
    // Down, confirm: the question with "no" and a save; confirm: back on quit;
    // up, confirm: play again.
    Action script[] = {ACT_DOWN, ACT_CONFIRM, ACT_CONFIRM, ACT_UP, ACT_CONFIRM};
    // The last two entries are equal because resuming changes the scene and leaves the pause state
    // on its first item.
    int32_t states[] = {PAUSE_QUIT, PAUSE_QUIT_NO, PAUSE_QUIT, PAUSE_RESUME, PAUSE_RESUME};
    for (int i = 0; i < 5; ++i) {
        // Steps 1 and 2 are both confirm, so the second acts only if this makes it a fresh press
        // with its latch clear.
        PressOnly(script[i]);
        UpdatePause();
        EXPECT_EQ(g_pauseState, states[i]) << i;
        // Held on the next frame: the latch keeps it from acting again.
        UpdatePause();
        EXPECT_EQ(g_pauseState, states[i]) << i;
        // Checked after the held frame too. Step 2 expects no save, so the one made here must not
        // count by then.
        if (i == 1) ExpectSaved(true, "the question opened");
        if (i == 2) ExpectSaved(false, "answered no");
    }
    EXPECT_EQ(g_sceneId, SCENE_STAGE);
    EXPECT_EQ(g_btnConfirmLatch, 1);  // so the held confirm fires no shot
    EXPECT_EQ(g_fadeState, FADE_NONE);
}

TEST_F(Pause, WindowFadesWhileTheVeilStays) {
    struct Case {
        int32_t state;
        float cursorX, cursorY;
        bool question;
    } cases[] = {
        {PAUSE_RESUME, 132, 198, false},
        {PAUSE_QUIT, 132, 244, false},
        {PAUSE_QUIT_YES, 332, 288, true},
        {PAUSE_QUIT_NO, 372, 288, true},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        SCOPED_TRACE(c.state);
        g_pauseState = c.state;
        g_fadeAlpha = 60.0;
        DrawLayer(DrawPauseWindow);
        std::vector<HeadlessDraw> veil = SpritesFrom(0, 376);
        // 16 columns by 12 rows; with steps of 40 pixels from the top left corner the last piece
        // lands at (600, 440).
        ASSERT_EQ(veil.size(), 192u);
        // The top byte is the alpha: 0x80 stays as it is although g_fadeAlpha is 60, while the
        // window's pieces below take the 60.
        EXPECT_EQ(veil.front().color, 0x80FFFFFFu);
        EXPECT_EQ(veil.back().x, 600);
        EXPECT_EQ(veil.back().y, 440);
        struct Piece {
            int32_t srcX, srcY;
            float x, y;
        } always[] = {{808, 736, 156, 104}, {808, 776, 164, 192}, {808, 808, 164, 240}};
        for (const Piece& p : always) {
            std::vector<HeadlessDraw> found = SpritesFrom(p.srcX, p.srcY);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].x, p.x);
            EXPECT_EQ(found[0].y, p.y);
            EXPECT_EQ(Alpha(found[0]), 60u);
        }
        EXPECT_EQ(SpritesFrom(808, 840).size(), c.question ? 1u : 0u);
        EXPECT_EQ(SpritesFrom(896, 840).size(), c.question ? 1u : 0u);
        std::vector<HeadlessDraw> cursor = SpritesFrom(912, 776);
        ASSERT_EQ(cursor.size(), 1u);
        EXPECT_EQ(cursor[0].x, c.cursorX);
        EXPECT_EQ(cursor[0].y, c.cursorY);
        // The total rules out any extra sprite: 192 + 3 + 1 = 196 among the items, 198 with the
        // question's two pieces.
        EXPECT_EQ(g_headlessGfx.drawCount, 192 + 3 + (c.question ? 2 : 0) + 1);
    }
}

}  // namespace
