// The character: movement with its bounds and diagonal rule, invincibility,
// the entry, the dying animation, the retry count through real restarts, and
// the end of the game in story and practice mode.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/frame_update.h"
#include "shell/main_loop.h"
#include "tests/scratch_game_folder.h"
#include "tests/stage_fixture.h"

namespace {

class Player : public ::testing::Test {
protected:
    void SetUp() override {
        EnterStageForTest(0, 0);
        g_player.state = PLAYER_NORMAL;
    }
    void Frame(uint32_t ms) {
        HeadlessSetTick(HeadlessGetTick() + ms);
        UpdateFrame();
    }
};

enum Keys { RIGHT = 1, LEFT = 2, UP = 4, DOWN = 8 };

struct MoveCase {
    const char* name;
    int keys;
    double x, y;
    double dx, dy;
};

TEST_F(Player, EightWayMovementWithBoundsAndDiagonalCut) {
    // Box 32 x 40, s = 155 and t = 100 (t only enters the vertical cut),
    // frames of 0.02 s: a full step is 3.1, the cuts 0.62 and 0.4.
    const double right = FIELD_SIZE - 32.0, bottom = FIELD_SIZE - 40.0;
    const MoveCase cases[] = {
        {"right", RIGHT, 100, 100, 3.1, 0},
        {"left", LEFT, 100, 100, -3.1, 0},
        {"up", UP, 100, 100, 0, -3.1},
        {"down", DOWN, 100, 100, 0, 3.1},
        {"right and down", RIGHT | DOWN, 100, 100, 2.48, 2.7},
        {"left and up", LEFT | UP, 100, 100, -2.48, -2.7},
        {"right and down at the bottom", RIGHT | DOWN, 100, bottom, 2.48, 0},
        {"right and up at the top", RIGHT | UP, 100, 0, 2.48, 0},
        {"left and right: right wins", LEFT | RIGHT, 100, 100, 3.1, 0},
        {"left, right and up", LEFT | RIGHT | UP, 100, 100, 2.48, -2.7},
        {"left and right at the right edge", LEFT | RIGHT, right, 100, 0, 0},
        {"down and up at the bottom: down wins", DOWN | UP, 100, bottom, 0, 0},
        {"one step past the edge", RIGHT, right - 1, 100, 3.1, 0},
        {"left at the left edge", LEFT, 0, 100, 0, 0},
        {"left just inside", LEFT, 0.5, 100, -3.1, 0},
        {"up and left in the corner", UP | LEFT, 0, 0, 0, 0},
    };
    for (const MoveCase& c : cases) {
        g_player.x = c.x;
        g_player.y = c.y;
        g_player.w = 32.0;
        g_player.h = 40.0;
        g_player.vx = 155.0;
        g_player.vy = 100.0;
        g_keyRight = (c.keys & RIGHT) != 0;
        g_keyLeft = (c.keys & LEFT) != 0;
        g_keyUp = (c.keys & UP) != 0;
        g_keyDown = (c.keys & DOWN) != 0;
        g_dt = 0.02;
        MovePlayer();
        EXPECT_NEAR(g_player.x - c.x, c.dx, 1e-9) << c.name;
        EXPECT_NEAR(g_player.y - c.y, c.dy, 1e-9) << c.name;
    }
    // Having stepped past the edge, the next step toward it is refused.
    g_player.x = right - 1;
    g_keyRight = 1;
    g_keyLeft = g_keyUp = g_keyDown = 0;
    MovePlayer();
    double beyond = g_player.x;
    EXPECT_GT(beyond, right);
    MovePlayer();
    EXPECT_EQ(g_player.x, beyond);
}

struct InvincibleCase {
    double left;
    int32_t state;
    double leftAfter, alpha;
};

TEST_F(Player, InvincibilityRunsOutIntoNormal) {
    const InvincibleCase cases[] = {
        {2.0, PLAYER_HIT, 1.98, 128.0},
        {0.03, PLAYER_HIT, 0.01, 128.0},
        {0.02, PLAYER_NORMAL, 0.0, 255.0},
        {0.01, PLAYER_NORMAL, 0.0, 255.0},
    };
    for (const InvincibleCase& c : cases) {
        g_player.state = PLAYER_HIT;
        g_player.aux2 = c.left;
        g_player.alpha = 128.0;
        g_dt = 0.02;
        MovePlayer();
        EXPECT_EQ(g_player.state, c.state) << c.left;
        EXPECT_NEAR(g_player.aux2, c.leftAfter, 1e-12) << c.left;
        EXPECT_EQ(g_player.alpha, c.alpha) << c.left;
    }
    // In the normal state the timer is not touched.
    g_player.state = PLAYER_NORMAL;
    g_player.aux2 = 0.5;
    MovePlayer();
    EXPECT_EQ(g_player.aux2, 0.5);
}

TEST_F(Player, HitHelpersLeaveWhatTheTimersCountFrom) {
    g_player.hp = 3.0;
    StartPlayerInvincible();
    EXPECT_EQ(g_player.state, PLAYER_HIT);
    EXPECT_EQ(g_player.aux2, 2.0);
    EXPECT_EQ(g_player.alpha, 128.0);
    EXPECT_EQ(g_player.hp, 3.0);
    g_player.angle = 2.5;
    StartPlayerDying();
    EXPECT_EQ(g_player.state, PLAYER_DYING);
    EXPECT_EQ(g_player.hp, 0.0);
    EXPECT_EQ(g_player.alpha, 128.0);
    EXPECT_EQ(g_player.angle, 0.0);
}

TEST_F(Player, EntryFromBelowAndFromTheLeft) {
    g_dt = 0.02;
    // From below at 155 px/s: 52 frames of 3.1 take her past 360.
    InitStage();
    for (int frame = 1; frame <= 51; ++frame) UpdatePlayerEntryOrDying();
    EXPECT_EQ(g_player.state, PLAYER_ENTER_UP);
    UpdatePlayerEntryOrDying();
    EXPECT_EQ(g_player.state, PLAYER_NORMAL);
    EXPECT_NEAR(g_player.y, 520.0 - 52 * 3.1, 1e-9);
    EXPECT_EQ(g_player.x, 224.0);

    // From the left at 220 px/s (character 1): past 120 after 37 frames.
    EnterStageForTest(1, 1);
    g_dt = 0.02;
    for (int frame = 1; frame <= 36; ++frame) UpdatePlayerEntryOrDying();
    EXPECT_EQ(g_player.state, PLAYER_ENTER_RIGHT);
    UpdatePlayerEntryOrDying();
    EXPECT_EQ(g_player.state, PLAYER_NORMAL);
    EXPECT_NEAR(g_player.x, -40.0 + 37 * 4.4, 1e-9);
    EXPECT_EQ(g_player.y, 224.0);
}

TEST_F(Player, DyingSpinsFallsAndFadesForAboutThreeSeconds) {
    StartPlayerDying();
    g_lives = 1.0;
    g_dt = 0.02;
    double y = g_player.y = 300.0;
    int frames = 0;
    while (g_fadeState == FADE_NONE && frames < 1000) {
        UpdatePlayerEntryOrDying();
        ++frames;
        ASSERT_GE(g_player.angle, 0.0);
        ASSERT_LT(g_player.angle, 6.28);
    }
    // (128 - 10) / 40 = 2.95 s: the 148th frame of 0.02 s ends it.
    EXPECT_EQ(frames, 148);
    EXPECT_NEAR(g_player.y, y + 148 * 3.1, 1e-6);
    EXPECT_EQ(g_nextSceneId, SCENE_STAGE);
    EXPECT_EQ(g_fadeState, FADE_OUT);
    EXPECT_EQ(g_lives, 0.0);
}

TEST_F(Player, EnergyGaugeFallsTowardTheEnergyAndNeverRises) {
    struct { double shown, energy, after; } cases[] = {
        {8.0, 6.0, 7.96},
        {6.01, 6.0, 5.97},  // not clamped: one step below
        {6.0, 6.0, 6.0},
        {5.0, 6.0, 5.0},
    };
    for (const auto& c : cases) {
        g_energyShown = c.shown;
        g_player.hp = c.energy;
        g_dt = 0.02;
        UpdateEnergyGauge();
        EXPECT_NEAR(g_energyShown, c.after, 1e-12) << c.shown << " " << c.energy;
    }
}

// Runs shell frames of 20 ms until the stage restarts or the game ends and
// the fade-in is over.
void RunToTheNextScene(uint32_t maxFrames = 1000) {
    for (uint32_t frame = 0; frame < maxFrames; ++frame) {
        HeadlessSetTick(HeadlessGetTick() + 20);
        UpdateFrame();
        if (g_fadeState == FADE_IN) break;
    }
    for (uint32_t frame = 0; frame < maxFrames && g_fadeState != FADE_NONE; ++frame) {
        HeadlessSetTick(HeadlessGetTick() + 20);
        UpdateFrame();
    }
}

TEST_F(Player, EveryRestartCountsARetryUpToEight) {
    g_lives = 11.0;
    g_lastTick = HeadlessGetTick();
    const int32_t expectedRetries[] = {1, 2, 3, 4, 5, 6, 7, 8, 8, 8};
    const double expectedEnergy[] = {12, 16, 16, 16, 16, 16, 16, 16, 16, 16};
    for (int restart = 0; restart < 10; ++restart) {
        // She is hit with no energy left and runs through the whole fall.
        g_player.state = PLAYER_NORMAL;
        StartPlayerDying();
        RunToTheNextScene();
        ASSERT_EQ(g_sceneId, SCENE_STAGE);
        EXPECT_EQ(g_retryCount, expectedRetries[restart]) << restart;
        EXPECT_EQ(g_player.hp, expectedEnergy[restart]) << restart;
        EXPECT_EQ(g_player.state, PLAYER_ENTER_UP) << restart;
        EXPECT_EQ(g_lives, 10.0 - restart) << restart;
    }
    // A start from the title counts from 0 again.
    g_sceneId = SCENE_TITLE;
    g_nextSceneId = SCENE_STAGE;
    g_fadeState = FADE_OUT;
    RunToTheNextScene();
    EXPECT_EQ(g_retryCount, 0);
    EXPECT_EQ(g_player.hp, 8.0);
}

TEST_F(Player, GameOverInStoryReturnsToTheIntro) {
    g_lives = 0.0;
    g_storyMode = 1;
    g_lastTick = HeadlessGetTick();
    StartPlayerDying();
    RunToTheNextScene();
    EXPECT_EQ(g_sceneId, SCENE_TITLE);
    EXPECT_EQ(g_titleState, 0);
    EXPECT_EQ(g_lives, 0.0);
}

TEST_F(Player, GameOverInPracticeReturnsToTheStageList) {
    EnterStageForTest(4, 1);
    g_storyMode = 0;
    g_lives = 0.0;
    g_player.state = PLAYER_NORMAL;
    g_lastTick = HeadlessGetTick();
    StartPlayerDying();
    RunToTheNextScene();
    EXPECT_EQ(g_sceneId, SCENE_TITLE);
    EXPECT_EQ(g_titleState, 10);
    EXPECT_EQ(g_listCursor, 4);
}

// The records reach the file at the end of a game. Needs the saved-data
// writer: with it, the story high score that rolled up during play is in
// the file, three bytes most significant first after four progress bytes.
TEST_F(Player, GameOverSavesTheRecords) {
    ScratchGameFolder folder;
    ASSERT_TRUE(EnterScratchGameFolder(&folder));

    g_score = 70000;
    g_scoreShown = 0.0;
    g_lives = 0.0;
    g_lastTick = HeadlessGetTick();
    StartPlayerDying();
    // Play frames roll the shown score and the high score up as she falls.
    RunToTheNextScene();
    int32_t high = g_hiScores[0][HISCORE_STORY];

    unsigned char bytes[88] = {0};
    FILE* file = fopen("game/data_score.dat", "rb");
    size_t got = file ? fread(bytes, 1, sizeof bytes, file) : 0;
    if (file) fclose(file);
    LeaveScratchGameFolder(&folder);

    EXPECT_GT(high, 0);
    ASSERT_EQ(got, 88u);
    int32_t stored = (bytes[4] << 16) | (bytes[5] << 8) | bytes[6];
    EXPECT_EQ(stored, high);
}

}  // namespace
