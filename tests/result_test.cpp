// The stage result: the bonuses by energy, stage and lives, their award
// once, the roll-up, the high score, the progress, the scene chosen next,
// the save after the last story stage, the music fade and the panel.
#include "tests/front_test_support.h"

namespace {

// Drives the result screen one frame at a time through the game's globals: a test sets energy,
// stage, lives, score or timer, picks a step in g_dt, calls UpdateResultScene or the panel
// drawing, and reads the globals back. The fixture starts each test in the result scene with no
// fade running, because the start of a fade-out is how RunUntilItLeaves sees that the scene is
// over.
class Result : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        g_sceneId = SCENE_RESULT;
        g_fadeState = FADE_NONE;
    }
    // Frames of dt until the scene asks for its fade-out, at most `limit`.
    static int RunUntilItLeaves(double dt, int limit) {
        g_dt = dt;
        int frames = 0;
        // Reaching the limit ends the loop just as quietly as a fade does, so a caller that needs
        // the scene to have left must check g_fadeState or the returned count. The frame that
        // starts the fade is counted.
        while (g_fadeState == FADE_NONE && frames < limit) {
            UpdateResultScene();
            ++frames;
        }
        return frames;
    }
};

// The expected clear bonuses fit energy, capped at 8, times 10,000 plus 5,000 per stage: 5 energy
// on stage 3 gives 5 * 25,000 = 125,000. On stage 5 the all-clear bonus fits 1,000,000 times lives
// plus one, so 2 lives give 3,000,000.
TEST_F(Result, BonusesByEnergyStageAndLives) {
    struct Case {
        double hp;
        int32_t stage;
        double lives;
        int32_t clearBonus, allClearBonus;
    } cases[] = {
        {12.0, 0, 4.0, 80000, 0},  // energy past 8 does not count
        {5.0, 3, 4.0, 125000, 0},
        {8.0, 5, 2.0, 280000, 3000000},
        {8.0, 5, 0.0, 280000, 1000000},
        {0.5, 1, 1.0, 7500, 0},
        {3.5, 2, 0.0, 70000, 0},
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, not once per row, so each row has to clear what the row before
        // it left behind.
        ResetFrontState();
        g_player.hp = c.hp;
        g_stage = c.stage;
        g_lives = c.lives;
        g_score = 1000;
        g_scoreShown = 1000.0;
        g_resultTimer = 1.9;
        g_dt = 0.04;  // carries the timer to 1.94: not yet
        UpdateResultScene();
        // Both bonuses are already worked out in a frame before the award, while the score still
        // stands at 1000.
        EXPECT_EQ(g_clearBonus, c.clearBonus) << c.hp;
        EXPECT_EQ(g_allClearBonus, c.allClearBonus) << c.hp;
        EXPECT_EQ(g_score, 1000);
        UpdateResultScene();  // 1.98
        UpdateResultScene();  // 2.02: awarded, the timer jumps to 3
        EXPECT_EQ(g_score, 1000 + c.clearBonus + c.allClearBonus) << c.hp;
        EXPECT_EQ(g_resultTimer, 3.0);
    }
}

TEST_F(Result, BonusesAreAwardedOnceWhateverTheFrame) {
    g_player.hp = 8.0;
    g_stage = 0;
    g_resultTimer = 1.9;
    g_dt = 0.14;  // 1.9 to 2.04 in one step
    UpdateResultScene();
    EXPECT_EQ(g_score, 80000);
    EXPECT_EQ(g_resultTimer, 3.0);
    EXPECT_EQ(g_scoreShown, 0.0);  // and nothing more in that frame
    g_dt = 0.04;
    for (int frame = 0; frame < 49; ++frame) UpdateResultScene();
    EXPECT_EQ(g_score, 80000);
    EXPECT_EQ(g_scoreShown, 0.0);  // the roll-up waits for 5 s
    EXPECT_LT(g_resultTimer, 5.0);
}

TEST_F(Result, ScoreRollsUpThenTheTimelineJumpsAndTheSceneLeaves) {
    // 280,000 to roll up, from the moment the roll-up starts.
    g_stage = 5;
    g_charId = 1;
    g_storyMode = 1;
    g_lives = 0.0;
    g_player.hp = 0.0;
    g_score = 1280000;
    g_scoreShown = 1000000.0;
    g_allClearBonus = 0;
    // Chosen between the shown 1,000,000 and the final 1,280,000, so the entry must first hold
    // still and then climb once the display passes it.
    g_hiScores[1][HISCORE_STORY] = 1100000;
    g_resultTimer = 5.0;
    g_dt = 0.01;
    int frames = 0;
    while (g_resultTimer < 20.0 && frames < 2000) {
        UpdateResultScene();
        ++frames;
        // The high score climbs with the rolling display.
        EXPECT_EQ(g_hiScores[1][HISCORE_STORY],
                  (int32_t)g_scoreShown > 1100000 ? (int32_t)g_scoreShown : 1100000);
    }
    // Steps of 0.01 s alone would need 15 s to get from 5 to 20, so finishing in about 3.8 s
    // proves that the timer jumps when the roll-up is done.
    EXPECT_NEAR(frames * 0.01, 3.8, 0.1);
    EXPECT_EQ(g_scoreShown, 1280000.0);
    EXPECT_EQ(g_resultTimer, 20.0);
    EXPECT_EQ(g_hiScores[1][HISCORE_STORY], 1280000);
    // From 20.0 to 20.5 is 50 steps of 0.01 s; one more is allowed for rounding in the summed
    // timer.
    int more = RunUntilItLeaves(0.01, 200);
    EXPECT_GE(more, 50);  // past 20.5 s
    EXPECT_LE(more, 51);
    EXPECT_EQ(g_fadeState, FADE_OUT);
}

// In story mode progress becomes the stage plus one, but never drops: stage 4 lifts 2 to 5, while
// stage 2 leaves 5 alone. Practice changes no progress.
TEST_F(Result, SceneChosenProgressAndSave) {
    struct Case {
        const char* name;
        int32_t storyMode, stage, charId, progressBefore;
        int32_t nextScene, progressAfter;
        bool saved;
    } cases[] = {
        {"practice", 0, 3, 0, 2, SCENE_TITLE, 2, false},
        {"story stage 0", 1, 0, 0, 0, SCENE_STAGE, 1, false},
        {"story stage 2, progress 5", 1, 2, 2, 5, SCENE_STAGE, 5, false},
        {"story stage 4", 1, 4, 1, 2, SCENE_STAGE, 5, false},
        {"last stage, character 0", 1, 5, 0, 5, SCENE_ENDING, 6, true},
        {"last stage, character 1", 1, 5, 1, 6, SCENE_ENDING, 6, true},
        {"last stage, character 2", 1, 5, 2, 5, SCENE_ENDING, 6, true},
        {"last stage, character 3", 1, 5, 3, 5, SCENE_TITLE, 6, true},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        SCOPED_TRACE(c.name);
        g_sceneId = SCENE_RESULT;
        g_storyMode = c.storyMode;
        g_stage = c.stage;
        g_charId = c.charId;
        g_progress[c.charId] = c.progressBefore;
        g_player.hp = 4.0;
        g_lives = 1.0;
        // The limit of 3000 frames is 60 s of game time, so a scene that never leaves fails here
        // instead of hanging.
        int frames = RunUntilItLeaves(0.02, 3000);
        ASSERT_EQ(g_fadeState, FADE_OUT);
        EXPECT_LT(frames, 3000);
        EXPECT_EQ(g_nextSceneId, c.nextScene);
        EXPECT_EQ(g_progress[c.charId], c.progressAfter);
        for (int32_t other = 0; other < CHARACTER_COUNT; ++other) {
            if (other != c.charId) {
                EXPECT_EQ(g_progress[other], 0);
            }
        }
        // The one save of a story game's end, made after the progress.
        ExpectSaved(c.saved, c.name);
        // The high score of the right column took the whole new score.
        int32_t column = c.storyMode == 1 ? HISCORE_STORY : 1 + c.stage;
        // Practice on stage 3 uses column 1 + 3 = 4, while a story game uses HISCORE_STORY
        // whatever its stage.
        EXPECT_EQ(g_hiScores[c.charId][column], g_score);
        EXPECT_EQ(g_scoreShown, (double)g_score);
    }
}

// Byte 2 of the file holds character 2's progress. Reading 6 rather than the earlier 5 shows that
// progress is raised before the file is written; swapping those steps would store the old value.
TEST_F(Result, SavedProgressIsTheUpdatedOne) {
    if (!FRONT_SEES_DEVICES) GTEST_SKIP() << "needs the saved-data layer";
    g_storyMode = 1;
    g_stage = 5;
    g_charId = 2;
    g_progress[2] = 5;
    g_player.hp = 1.0;
    RunUntilItLeaves(0.02, 3000);
    FILE* file = fopen("game/data_score.dat", "rb");
    ASSERT_NE(file, nullptr);
    unsigned char bytes[4] = {};
    EXPECT_EQ(fread(bytes, 1, 4, file), 4u);
    fclose(file);
    EXPECT_EQ(bytes[2], 6);
}

// 12,345,678 is stored as 9,999,999, yet 10,000,000 is stored unchanged, so a plain minimum
// against 9,999,999 would fail the second half.
TEST_F(Result, HighScoreKeepsTheCap) {
    g_storyMode = 0;
    g_stage = 2;
    g_charId = 0;
    g_score = 12345678;
    g_scoreShown = 12345678.0;
    g_hiScores[0][1 + 2] = 5;
    g_resultTimer = 6.0;
    UpdateResultScene();
    EXPECT_EQ(g_hiScores[0][1 + 2], 9999999);
    EXPECT_EQ(g_hiScores[0][HISCORE_STORY], 0);
    g_hiScores[0][1 + 2] = 5;
    g_score = 10000000;
    g_scoreShown = 10000000.0;
    UpdateResultScene();
    EXPECT_EQ(g_hiScores[0][1 + 2], 10000000);  // exactly the limit stays
}

// The volume falls by 3000 a second, which is 300 in each 0.1 s frame.
TEST_F(Result, MusicFadesOutAndStopsOnce) {
    g_musicVolume = 0.0;
    g_dt = 0.1;
    int32_t expected[] = {-300, -600, -900};
    for (int32_t volume : expected) {
        UpdateResultScene();
        EXPECT_EQ(g_masterVolume, volume);
    }
    g_musicVolume = -9950.0;
    ClearSoundLog();
    UpdateResultScene();
    EXPECT_EQ(g_masterVolume, -10250);  // handed on as it is, then stopped
    EXPECT_SOUND_COUNT(1, StopsOfEverything());
    // The log is not cleared again, so the count after these ten frames still includes the first
    // stop, and a repeated one would make it two.
    for (int frame = 0; frame < 10; ++frame) UpdateResultScene();
    EXPECT_EQ(g_masterVolume, -10250);
    EXPECT_EQ(g_musicVolume, -10250.0);
    EXPECT_SOUND_COUNT(1, StopsOfEverything());
}

// The digits drawn are the bonus with one more zero, at least five in all: 7500 shows as 75000 and
// 0 as 00000. The all-clear line is absent at 1.5 s, present at 3.0 s, and hidden by a zero bonus
// even on stage 5.
TEST_F(Result, PanelLinesFollowTheTimeline) {
    struct Case {
        double timer;
        int32_t stage;
        int32_t clearBonus, allClearBonus;
        bool clearLine, allClearLine;
        const char* clearDigits;  // left to right, as drawn
        const char* allClearDigits;
    } cases[] = {
        {0.5, 0, 80000, 0, false, false, "", ""},
        {1.0, 0, 80000, 0, true, false, "800000", ""},
        {3.0, 4, 240000, 0, true, false, "2400000", ""},
        {1.5, 5, 280000, 3000000, true, false, "2800000", ""},
        {3.0, 5, 280000, 3000000, true, true, "2800000", "30000000"},
        {3.0, 5, 7500, 1000000, true, true, "75000", "10000000"},
        {3.0, 5, 0, 0, true, false, "00000", ""},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        SCOPED_TRACE(c.timer);
        g_resultTimer = c.timer;
        g_stage = c.stage;
        g_clearBonus = c.clearBonus;
        g_allClearBonus = c.allClearBonus;
        // A value unlikely to appear by default, so the alpha checks below show that the panel
        // really follows g_fadeAlpha.
        g_fadeAlpha = 90.0;
        DrawLayer(DrawResultPanel);
        std::vector<HeadlessDraw> backdrop = SpritesFrom(0, 376);
        ASSERT_EQ(backdrop.size(), 144u);  // the play field only
        EXPECT_EQ(backdrop.back().x, 440);
        EXPECT_EQ(Alpha(backdrop[0]), 90u);
        std::vector<HeadlessDraw> title = SpritesFrom(528, 200);
        ASSERT_EQ(title.size(), 1u);
        EXPECT_EQ(title[0].x, 76);
        EXPECT_EQ(SpritesFrom(528, 240).size(), c.clearLine ? 1u : 0u);
        EXPECT_EQ(SpritesFrom(688, 240).size(), c.allClearLine ? 1u : 0u);
        struct Line {
            float y;
            const char* digits;
        } lines[] = {{222, c.clearDigits}, {282, c.allClearDigits}};
        for (const Line& line : lines) {
            std::string drawn;
            std::vector<HeadlessDraw> row = SpritesAtRow(line.y);
            for (const HeadlessDraw& d : row) {
                if (d.source.top != 264) continue;
                // The digit images lie 16 pixels apart in the sheet from x 528, so a source x of
                // 576 reads back as 3.
                drawn += (char)('0' + (d.source.left - 528) / 16);
                EXPECT_EQ(Alpha(d), 90u);
            }
            EXPECT_EQ(drawn, line.digits);
            // Right-aligned on x 382.
            if (!drawn.empty()) {
                // This takes the last sprite of the whole row, not just of the digits, so anything
                // drawn later at the same height would break the check.
                EXPECT_EQ(row.back().x, 382);
            }
        }
    }
}

}  // namespace
