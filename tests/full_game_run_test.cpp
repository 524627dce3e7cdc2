// The whole game in one run of the real entry routine on the headless
// backend, for each character: from start-up through the title (intro
// skipped, a story game, the character chosen), all six stages with their
// result scenes, then the ending and back to the title (characters 0 to 2),
// or straight back to the title (character 3). The clock runs at 16 ms a
// frame and every key goes through the headless keyboard.
//
// A test-only autopilot plays her part:
// - her energy is topped up before every frame, so nothing ends the run
//   early (the game's hit rules stay as they are);
// - each conversation entry is left with a fresh cancel press once its
//   window is fully in;
// - she fires with the confirm key at a human rate, and on stage 2 flies to
//   the left before the fork, which takes the left branch;
// - a registered boss open to shots (shield down, hit points left) also
//   takes a hit every quarter second as a shot would land it, with the
//   kind's hit or kill effect, since she does not aim.
#include <gtest/gtest.h>
#include <string.h>
#include <time.h>

#include <string>
#include <vector>

#include "common/game_state.h"
#include "front/front_state.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_window.h"
#include "stage/stage.h"
#include "tests/scratch_game_folder.h"
#include "tests/scripted_keys.h"
#include "tests/test_support.h"

namespace {

const uint32_t FRAME_MS = 16;
// Several minutes of game time a stage, six stages and the ending; far more
// than a finished run needs.
const uint32_t MAX_FRAMES = 62 * 60 * 60;
const uint32_t FRAMES_BETWEEN_HITS = 16;
const uint32_t FIRE_EVERY = 8;  // a press held 2 frames in 8: 7.5 shots a second
const double KEEP_ENERGY = 16.0;

enum Phase {
    WAIT_FOR_TITLE,
    SKIP_INTRO,
    PICK_STORY,
    WAIT_FOR_CHARACTERS,
    PICK_CHARACTER,
    PLAY,
    ENDING,
    BACK_AT_TITLE,
};

struct GameRun {
    int32_t charId;
    Phase phase;
    uint32_t lastFrame;

    int32_t lastScene;
    std::vector<int32_t> stagesEntered;  // g_stage as each stage scene began
    std::vector<int32_t> resultsReached;  // g_stage as each result scene began
    bool endingReached;
    std::vector<int32_t> stageFrames;  // frames spent in each stage scene
    std::vector<int32_t> stageHits;    // stand-in hits in each
    bool died;
    int32_t standInHits;
    int32_t stage2Phases[16];
    int32_t stage2PhaseCount;
} s_run;

void Next(Phase phase, uint32_t frame) {
    s_run.phase = phase;
    StartScriptStep(frame);
}

// A hit as the shot loop lands it, on the registered boss while it is open
// to shots.
void StandInHit() {
    if (g_bossIndex == BOSS_NONE) return;
    Actor* boss = BossRecord();
    if (boss->state == STATE_FREE || boss->state == STATE_DYING || boss->state == STATE_DEFEATED) return;
    if (boss->shield != 0 || boss->hp <= 0.0) return;
    boss->hp -= g_player.damage;
    ++s_run.standInHits;
    ++s_run.stageHits.back();
    if (boss->hp <= 0.0) {
        g_score += boss->scoreValue;
        ApplyKillEffect(g_bossIndex);
    } else {
        ApplyHitEffect(g_bossIndex);
    }
}

void NoteStage2Phase() {
    if (g_stage != 2) return;
    int32_t n = s_run.stage2PhaseCount;
    if (n > 0 && s_run.stage2Phases[n - 1] == g_stagePhase) return;
    if (n < 16) s_run.stage2Phases[s_run.stage2PhaseCount++] = g_stagePhase;
}

void Autopilot(uint32_t frame) {
    if (g_sceneId != SCENE_STAGE) {
        ReleaseKeys();
        return;
    }
    if (g_player.state == PLAYER_DYING) s_run.died = true;
    if (g_player.state == PLAYER_NORMAL || g_player.state == PLAYER_HIT) {
        if (g_player.hp < KEEP_ENERGY) g_player.hp = KEEP_ENERGY;
    }
    NoteStage2Phase();

    // Over to the left before the stage-2 fork.
    bool steerLeft = g_stage == 2 && g_stagePhase == STAGE2_CLIMB_1 &&
                     (g_player.state == PLAYER_NORMAL || g_player.state == PLAYER_HIT) &&
                     g_player.x + g_player.w / 2 > 120.0;
    Key(KEYSLOT_LEFT, steerLeft);

    uint32_t age = frame - s_keys.stepFrame;
    if (g_talkActive == 1) {
        Key(KEYSLOT_CONFIRM, false);
        // A fresh cancel press once the window is fully in: down for two
        // frames, up for two.
        if (s_keys.down[KEYSLOT_CANCEL]) {
            if (age % 4 == 2) Key(KEYSLOT_CANCEL, false);
        } else if (g_talkLine != 0 && g_talkBoxAlpha >= 250.0 && age % 4 == 0) {
            Key(KEYSLOT_CANCEL, true);
        }
        return;
    }
    Key(KEYSLOT_CANCEL, false);
    Key(KEYSLOT_CONFIRM, age % FIRE_EVERY < 2);
    if (age % FRAMES_BETWEEN_HITS == 0) StandInHit();
}

void PlayTheGame(uint32_t frame) {
    HeadlessSetTick(FRAME_MS * frame);
    s_run.lastFrame = frame;
    bool settled = g_fadeState == FADE_NONE;

    // Scene entries, seen at the start of the frame after the switch.
    if (g_sceneId != s_run.lastScene) {
        if (g_sceneId == SCENE_STAGE && s_run.lastScene != SCENE_PAUSE) {
            s_run.stagesEntered.push_back(g_stage);
            s_run.stageFrames.push_back(0);
            s_run.stageHits.push_back(0);
        }
        if (g_sceneId == SCENE_RESULT) s_run.resultsReached.push_back(g_stage);
        if (g_sceneId == SCENE_ENDING) s_run.endingReached = true;
        s_run.lastScene = g_sceneId;
    }

    if (g_sceneId == SCENE_STAGE && !s_run.stageFrames.empty()) ++s_run.stageFrames.back();

    switch (s_run.phase) {
    case WAIT_FOR_TITLE:
        if (settled && g_sceneId == SCENE_TITLE && frame > 3) Next(SKIP_INTRO, frame);
        break;
    case SKIP_INTRO:
        if (PressFor(KEYSLOT_CONFIRM, frame) && g_titleState == TITLE_MAIN_MENU) Next(PICK_STORY, frame);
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
        if (CursorPlaced(g_listCursor, s_run.charId, frame) && PressFor(KEYSLOT_CONFIRM, frame)) {
            Next(PLAY, frame);
        }
        break;
    case PLAY:
        Autopilot(frame);
        if (g_sceneId == SCENE_ENDING) Next(ENDING, frame);
        if (g_sceneId == SCENE_TITLE && settled) Next(BACK_AT_TITLE, frame);
        break;
    case ENDING:
        // Confirm now and then, which leaves once the ending lets her.
        Key(KEYSLOT_CONFIRM, (frame - s_keys.stepFrame) % 32 < 2);
        if (g_sceneId == SCENE_TITLE && settled) Next(BACK_AT_TITLE, frame);
        break;
    case BACK_AT_TITLE:
        HeadlessPostToWindow(MSG_CLOSE, 0);
        break;
    }
}

class FullGameRun : public ::testing::TestWithParam<int32_t> {
protected:
    ScratchGameFolder folder_;

    void SetUp() override {
        ASSERT_TRUE(EnterScratchGameFolder(&folder_));
        // The fourth character is offered once the other three have cleared
        // every stage.
        if (GetParam() == 3) {
            std::vector<uint8_t> scores(88, 0);
            for (int c = 0; c < 3; ++c) scores[c] = STAGE_COUNT;
            WriteBytes("game/data_score.dat", scores);
        }
    }

    void TearDown() override { LeaveScratchGameFolder(&folder_); }
};

TEST_P(FullGameRun, FromStartUpThroughEveryStageBackToTheTitle) {
    const int32_t charId = GetParam();
    ResetProgramForTest();
    s_run = GameRun();
    ResetScriptedKeys();
    s_run.charId = charId;
    s_run.lastScene = -1;
    g_titleState = TITLE_INTRO;
    g_menuCursor = 0;
    g_listCursor = 0;
    g_talkActive = 0;
    // What a fresh process starts with; no saved file changes it here.
    memset(g_progress, 0, sizeof g_progress);
    memset(g_hiScores, 0, sizeof g_hiScores);

    timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    EXPECT_EQ(RunProgram(PlayTheGame, MAX_FRAMES), 0);
    clock_gettime(CLOCK_MONOTONIC, &end);
    double wall = (end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
    printf("character %d: %u frames (%.0f s of game time) in %.1f s wall time, %d stand-in hits\n", charId,
           s_run.lastFrame, s_run.lastFrame * FRAME_MS / 1000.0, wall, s_run.standInHits);
    for (size_t k = 0; k < s_run.stageFrames.size(); ++k) {
        printf("  stage %zu: %d frames, %d stand-in hits\n", k, s_run.stageFrames[k], s_run.stageHits[k]);
    }

    std::string stages;
    for (int32_t s : s_run.stagesEntered) stages += std::to_string(s) + " ";
    ASSERT_EQ(s_run.phase, BACK_AT_TITLE)
        << "stuck in phase " << s_run.phase << " at frame " << s_run.lastFrame << ": scene " << g_sceneId
        << ", stages entered " << stages << ", stage " << g_stage << " phase " << g_stagePhase << ", view "
        << g_scrollX << ", " << g_scrollY << ", talk " << g_talkActive << "/" << g_talkLine << ", boss "
        << g_bossIndex << " kind " << BossRecord()->kind << " state " << BossRecord()->state << " hp "
        << BossRecord()->hp << " shield " << BossRecord()->shield;

    EXPECT_EQ(g_charId, charId);
    EXPECT_EQ(g_storyMode, 1);
    EXPECT_FALSE(s_run.died);
    EXPECT_EQ(s_run.stagesEntered, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(s_run.resultsReached, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(s_run.endingReached, charId < 3);
    EXPECT_EQ(g_sceneId, SCENE_TITLE);
    // The left branch of stage 2: the climb, then left, left climb, right.
    std::vector<int32_t> route(s_run.stage2Phases, s_run.stage2Phases + s_run.stage2PhaseCount);
    EXPECT_EQ(route, (std::vector<int32_t>{0, 1, 3, 5, 7}));

    // Her progress is the whole game, and it was saved here.
    EXPECT_EQ(g_progress[charId], STAGE_COUNT);
    std::vector<uint8_t> saved;
    ASSERT_TRUE(ReadBytes("game/data_score.dat", &saved));
    ASSERT_GE(saved.size(), 4u);
    for (int32_t c = 0; c < CHARACTER_COUNT; ++c) {
        EXPECT_EQ(saved[c], c == charId || (charId == 3 && c < 3) ? STAGE_COUNT : 0) << "character " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCharacter, FullGameRun, ::testing::Range(0, CHARACTER_COUNT),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "char" + std::to_string(info.param);
                         });

}  // namespace
