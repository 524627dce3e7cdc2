// The stage frame: the score roll-up with the high score, the banner, the
// particles, the entry into the pause scene, what a dialogue frame holds
// still, and the shell's rule that a long frame does not advance the stage.
#include <gtest/gtest.h>

#include "shell/frame_update.h"
#include "shell/main_loop.h"
#include "tests/stage_fixture.h"

namespace {

class StageScene : public ::testing::Test {
protected:
    void SetUp() override { EnterStageForTest(0, 0); }
    // One shell frame of the given length.
    void Frame(uint32_t ms) {
        HeadlessSetTick(HeadlessGetTick() + ms);
        UpdateFrame();
    }
};

struct RollCase {
    int32_t score;
    double shown, dt;
    double expectedShown;
};

TEST_F(StageScene, ShownScoreRollsTowardTheScoreWithoutOvershoot) {
    const RollCase cases[] = {
        {12000, 10000.0, 0.02, 10180.0},   // (2000 + 1000) x 3 x 0.02
        {11000, 10999.7, 0.02, 11000.0},   // truncates to 10,999: still rolls, then clamped
        {11000, 11000.9, 0.02, 11000.0},   // truncation equal: no roll, but above: pulled down
        {5000, 5000.0, 0.02, 5000.0},
        {0, 0.0, 0.02, 0.0},
    };
    for (const RollCase& c : cases) {
        g_score = c.score;
        g_scoreShown = c.shown;
        g_dt = c.dt;
        RollUpScore();
        EXPECT_NEAR(g_scoreShown, c.expectedShown, 1e-9) << c.score << " " << c.shown;
    }
}

struct HighScoreCase {
    int32_t storyMode, stage;
    int32_t before;
    double shown;
    int32_t expected;
};

TEST_F(StageScene, HighScoreFollowsTheShownScoreAndIsCapped) {
    const HighScoreCase cases[] = {
        {1, 2, 500, 1234.9, 1234},
        {1, 2, 5000, 1234.0, 5000},
        {1, 0, 0, 10000001.0, 9999999},
        {1, 0, 0, 10000000.0, 10000000},
        {1, 0, 10000001, 0.0, 9999999},  // a stored figure beyond the cap is pulled back too
        {0, 0, 100, 800.0, 800},
        {0, 5, 100, 800.0, 800},
    };
    for (const HighScoreCase& c : cases) {
        memset(g_hiScores, 0, sizeof g_hiScores);
        g_charId = 2;
        g_storyMode = c.storyMode;
        g_stage = c.stage;
        int32_t column = c.storyMode ? HISCORE_STORY : 1 + c.stage;
        g_hiScores[2][column] = c.before;
        g_score = (int32_t)c.shown;
        g_scoreShown = c.shown;
        g_dt = 0.02;
        RollUpScore();
        SCOPED_TRACE(testing::Message() << "story " << c.storyMode << " stage " << c.stage
                                        << " shown " << c.shown);
        EXPECT_EQ(g_hiScores[2][column], c.expected);
        // No other column and no other character moves.
        for (int ch = 0; ch < CHARACTER_COUNT; ++ch) {
            for (int col = 0; col < HISCORE_COLUMNS; ++col) {
                if (ch == 2 && col == column) continue;
                ASSERT_EQ(g_hiScores[ch][col], 0) << ch << " " << col;
            }
        }
    }
}

TEST_F(StageScene, BannerWipesInHoldsAndFades) {
    // 1/32 s frames keep the sums exact, so the comparisons show.
    g_dt = 0.03125;
    for (int frame = 1; frame <= 56; ++frame) UpdateStageBanner();
    EXPECT_EQ(g_bannerState, BANNER_WIPE_IN);
    EXPECT_EQ(g_bannerX, 280.0);
    EXPECT_EQ(g_bannerAlpha, 210.0);
    UpdateStageBanner();  // 285 passes 282
    EXPECT_EQ(g_bannerState, BANNER_SHOWN);
    EXPECT_EQ(g_bannerX, 282.0);
    EXPECT_EQ(g_bannerAlpha, 255.0);

    for (int frame = 1; frame <= 48; ++frame) UpdateStageBanner();
    EXPECT_EQ(g_bannerTimer, 1.5);  // exactly 1.5 is not yet past it
    EXPECT_EQ(g_bannerState, BANNER_SHOWN);
    UpdateStageBanner();
    EXPECT_EQ(g_bannerState, BANNER_FADE_OUT);
    EXPECT_EQ(g_bannerTimer, 0.0);
    EXPECT_EQ(g_bannerAlpha, 255.0);

    for (int frame = 1; frame <= 30; ++frame) UpdateStageBanner();
    EXPECT_EQ(g_bannerState, BANNER_FADE_OUT);
    EXPECT_EQ(g_bannerAlpha, 20.625);
    UpdateStageBanner();
    EXPECT_EQ(g_bannerState, BANNER_OFF);
    double left = g_bannerAlpha;
    for (int frame = 1; frame <= 10; ++frame) UpdateStageBanner();
    EXPECT_EQ(g_bannerState, BANNER_OFF);
    EXPECT_EQ(g_bannerAlpha, left);
}

TEST_F(StageScene, ParticlesDriftAndStartAgainAtTheTop) {
    EnterStageForTest(3, 0);
    g_dt = 0.02;
    g_scrollBoost = 10.0;
    Actor* p = &g_particles[0];
    p->state = 1;
    p->x = 100.0;
    p->y = 470.0;
    p->vx = -20.0;
    p->vy = 500.0;  // reaches exactly 480
    UpdateParticles();
    EXPECT_DOUBLE_EQ(p->x, 100.0 - 0.4 - 0.6);
    EXPECT_EQ(p->y, 480.0);  // not past the bottom yet

    // Past the bottom: five draws, the start x spread by the boost.
    SeedRandom(5);
    UpdateParticles();
    SeedRandom(5);
    int32_t rx = Random(), rvx = Random(), rvy = Random(), ralpha = Random(), rscale = Random();
    EXPECT_DOUBLE_EQ(p->x, (rx % 480 - 8) * (10.0 + 20) * 0.05);
    EXPECT_EQ(p->y, -16.0);
    EXPECT_EQ(p->vx, rvx % 80 - 40);
    EXPECT_EQ(p->vy, rvy % 30 + 30);
    EXPECT_EQ(p->alpha, ralpha % 150 + 30);
    EXPECT_EQ(p->scale, (rscale % 10 - 4) * 0.2);
    EXPECT_EQ(p->state, 1);

    // Off the left edge also starts again; records that are off stay put.
    p->x = -17.0;
    p->y = 100.0;
    p->vx = 0.0;
    p->vy = 0.0;
    g_scrollBoost = 0.0;
    double otherX = g_particles[1].x;
    UpdateParticles();
    EXPECT_EQ(p->y, -16.0);
    EXPECT_EQ(g_particles[1].x, otherX);
}

TEST_F(StageScene, PausePressEntersThePauseSceneOnce) {
    g_pauseState = 2;
    g_btnPause = 1;
    g_dt = 0.02;
    UpdateStageScene();
    EXPECT_EQ(g_sceneId, SCENE_PAUSE);
    EXPECT_EQ(g_btnPauseLatch, 1);
    EXPECT_EQ(g_pauseState, PAUSE_RESUME);
    EXPECT_EQ(g_fadeState, FADE_NONE);

    // Back in the stage with the button still held: the latch keeps it out.
    g_sceneId = SCENE_STAGE;
    g_pauseState = 1;
    UpdateStageScene();
    EXPECT_EQ(g_sceneId, SCENE_STAGE);
    EXPECT_EQ(g_pauseState, 1);
}

TEST_F(StageScene, DialogueFrameHoldsPlayStillButStillPauses) {
    g_talkActive = 1;
    g_talkLine = 5;
    g_dt = 0.02;
    g_score = 12000;
    g_scoreShown = 10000.0;
    double playerY = g_player.y;
    g_energyShown = 9.0;
    UpdateStageScene();
    EXPECT_NEAR(g_scoreShown, 10180.0, 1e-9);  // the roll-up runs in every frame
    EXPECT_EQ(g_bannerX, 0.0);
    EXPECT_EQ(g_bannerAlpha, 0.0);
    EXPECT_EQ(g_player.y, playerY);
    EXPECT_EQ(g_energyShown, 9.0);
    g_btnPause = 1;
    UpdateStageScene();
    EXPECT_EQ(g_sceneId, SCENE_PAUSE);
}

TEST_F(StageScene, PlayFrameRunsTheCharactersStepsByHerState) {
    g_dt = 0.02;
    // Entering: she flies in, the keys do nothing.
    g_keyLeft = 1;
    double x = g_player.x;
    UpdateStageScene();
    EXPECT_EQ(g_player.x, x);
    EXPECT_DOUBLE_EQ(g_player.y, 520.0 - 3.1);
    EXPECT_DOUBLE_EQ(g_bannerX, 3.2);
    // Under control: the keys move her.
    g_player.state = PLAYER_NORMAL;
    g_player.y = 300.0;
    UpdateStageScene();
    EXPECT_DOUBLE_EQ(g_player.x, x - 3.1);
    EXPECT_EQ(g_player.y, 300.0);
    // Any other state: neither.
    g_player.state = STATE_FREE;
    UpdateStageScene();
    EXPECT_DOUBLE_EQ(g_player.x, x - 3.1);
}

TEST_F(StageScene, PauseIsNotEnteredInTheFrameThatStartsAFade) {
    // The last frame of the dying animation requests the restart; the pause
    // button pressed in that same frame must not take the stage into pause,
    // or the restart would count as a fresh start.
    g_player.state = PLAYER_DYING;
    g_player.alpha = 10.5;
    g_lives = 2.0;
    g_btnPause = 1;
    g_dt = 0.02;
    UpdateStageScene();
    EXPECT_EQ(g_fadeState, FADE_OUT);
    EXPECT_EQ(g_sceneId, SCENE_STAGE);
    EXPECT_EQ(g_btnPauseLatch, 0);

    g_lastTick = HeadlessGetTick();
    for (int frame = 0; frame < 60 && g_fadeState == FADE_OUT; ++frame) Frame(20);
    EXPECT_EQ(g_sceneId, SCENE_STAGE);
    EXPECT_EQ(g_retryCount, 1);
    EXPECT_EQ(g_player.hp, 12.0);
}

TEST_F(StageScene, LongFrameDoesNotAdvanceTheStage) {
    g_score = 12000;
    g_scoreShown = 10000.0;
    g_lastTick = HeadlessGetTick();
    Frame(50);
    EXPECT_EQ(g_scoreShown, 10000.0);
    Frame(60);
    EXPECT_EQ(g_scoreShown, 10000.0);
    Frame(49);
    EXPECT_NEAR(g_scoreShown, 10000.0 + 3000 * 3 * 0.049, 1e-9);
}

}  // namespace
