// Stage 0 played through the whole program on the headless backend, for
// every character, in a story game and in stage practice: from the title
// through the course, the mid-boss that holds the view and leaves, the boss
// that grows in during its conversation, the overlay with its satellites,
// armour and music, the fight and the defeat, to the stage result scene.
//
// An autopilot inside the test plays her part. It keeps her alive by
// topping up her energy before every frame (the game's hit rules stay as
// they are), stays below the boss, fires with the shot key all the time and
// leaves each dialogue entry with a fresh cancel press once the window is
// fully shown.
//
// Two stand-ins cover steps that other parts of the game provide:
// - Shots: while no shot record has ever been seen in flight (the shot step
//   not yet written), the autopilot takes her shot damage off the fighting
//   boss every 16 frames, as a hit would, adding its score and applying its
//   kill effect at 0 hit points. Once real shots fly, it stops doing so and
//   the shots have to beat the boss themselves.
// - Families without a behaviour yet leave their records standing at the
//   corner without a size; those are freed as they appear, as culling would,
//   so the 92 spawns of the course cannot fill the pool. Records that their
//   family gave a size are never touched.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/game_state.h"
#include "front/front_state.h"
#include "platform/headless/headless_gfx.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_sound.h"
#include "platform/headless/headless_window.h"
#include "stage/bosses.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/scratch_game_folder.h"
#include "tests/scripted_keys.h"
#include "tests/test_support.h"

namespace {

const uint32_t FRAME_MS = 16;
const uint32_t MAX_FRAMES = 20000;  // about five minutes of play
const uint32_t STAND_IN_HIT_FRAMES = 16;
const double KEEP_ENERGY = 8.0;

enum Phase {
    WAIT_FOR_TITLE,
    SKIP_INTRO,
    PICK_MODE,
    WAIT_FOR_CHARACTERS,
    PICK_CHARACTER,
    WAIT_FOR_STAGES,
    PICK_STAGE,
    PLAY,
    DONE,
};

struct RunCase {
    int32_t charId;
    bool story;
};

// What the run saw on its way.
struct Run {
    RunCase c;
    Phase phase;
    uint32_t lastFrame;

    bool midBossSeen, midBossReleased, midBossCulled, midBossShotDown;
    double lowestViewWhileMidBoss;
    bool bossGrewInTalk, bossGrewInPlay;
    bool overlayBroughtPieces, bossMusic, bossShotSeen, satelliteBulletSeen;
    bool defeatTalkSeen, closingTalkSeen, bossSank, overlayLeft;
    bool died, realShots, reachedResult;
    int32_t standInHits;
    int32_t barChecks, barMismatches;
    int32_t scoreAtResult;
    int32_t stageAtResult;
    int32_t midBossIndex;
    int32_t overlayIndex;
} s_run;

void Next(Phase phase, uint32_t frame) {
    s_run.phase = phase;
    StartScriptStep(frame);
}

int32_t Find(int32_t kind) {
    for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
        if (g_objects[i].state != STATE_FREE && g_objects[i].kind == kind) return i;
    }
    return -1;
}

int32_t Count(int32_t kind) {
    int32_t n = 0;
    for (const Actor& a : g_objects) n += a.state != STATE_FREE && a.kind == kind;
    return n;
}

// Records of families that have no set-up yet: no size, standing at the corner.
void FreeRecordsWithoutABehaviour() {
    for (Actor& a : g_objects) {
        if (a.state == STATE_FREE || a.w != 0.0 || a.h != 0.0) continue;
        int32_t family = KindFamily(a.kind);
        if (family == FAMILY_MIDBOSS || family == FAMILY_STAGE0_BOSS || family == FAMILY_BULLET) continue;
        a.state = STATE_FREE;
    }
}

// The boss bar of the frame presented last against the boss's hit points
// now: nothing has changed them between that frame's drawing and here.
void CheckBossBar() {
    if (g_bossIndex == BOSS_NONE || g_bossBarAlpha <= 0.0 || g_bossMaxHp <= 0) return;
    double hp = BossRecord()->hp;
    int32_t expected = hp > 0.0 ? (int32_t)(656 + 128.0 * hp / g_bossMaxHp) - 656 : 0;
    int32_t drawn = 0;
    for (int32_t i = 0; i < g_headlessGfx.presentedCount; ++i) {
        const HeadlessDraw& d = g_headlessGfx.presented[i];
        if (d.type == HEADLESS_DRAW_SPRITE && d.source.left == 656 && d.source.top == 184) {
            drawn = d.source.right - d.source.left;
        }
    }
    ++s_run.barChecks;
    if (drawn != expected) ++s_run.barMismatches;
}

// A hit as the shot step would apply it, for as long as there are no shots.
void StandInHit() {
    Actor* boss = BossRecord();
    if (g_bossIndex == BOSS_NONE || boss->kind != KIND_STAGE0_BOSS || boss->state != 3) return;
    if (boss->shield != 0 || boss->hp <= 0.0) return;
    boss->hp -= g_player.damage;
    ++s_run.standInHits;
    if (boss->hp <= 0.0) {
        g_score += boss->scoreValue;
        ApplyKillEffect(g_bossIndex);
    }
}

void Observe() {
    const int32_t defeatTalk[3] = {13, 105, 206};
    const int32_t closingTalk[3] = {14, 106, 207};
    int32_t charId = s_run.c.charId;

    int32_t mid = Find(KIND_STAGE0_MIDBOSS);
    if (mid >= 0) {
        s_run.midBossSeen = true;
        s_run.midBossIndex = mid;
        const Actor& m = g_objects[mid];
        if (m.state == STATE_DYING) s_run.midBossShotDown = true;
        else if (g_scrollY < s_run.lowestViewWhileMidBoss) s_run.lowestViewWhileMidBoss = g_scrollY;
        if (m.state == 4 && g_bossIndex != mid) s_run.midBossReleased = true;
    } else if (s_run.midBossSeen && !s_run.midBossShotDown) {
        s_run.midBossCulled = true;
    }

    int32_t boss = Find(KIND_STAGE0_BOSS);
    if (boss >= 0 && g_objects[boss].state == 1) {
        if (g_talkActive == 1) s_run.bossGrewInTalk = true;
        else s_run.bossGrewInPlay = true;
    }
    int32_t overlay = Find(KIND_STAGE0_OVERLAY);
    if (overlay >= 0) s_run.overlayIndex = overlay;
    if (overlay >= 0 && g_objects[overlay].state == 2 && Count(KIND_SATELLITE) == 6 &&
        Count(KIND_STAGE0_BOSS_PART) == 2) {
        s_run.overlayBroughtPieces = true;
        if (strcmp(g_headlessSound.playingTrack, "game/music07.mid") == 0) s_run.bossMusic = true;
    }
    if (overlay < 0 && s_run.overlayBroughtPieces) s_run.overlayLeft = true;
    if (Count(KIND_STAGE0_BOSS_SHOT) > 0) s_run.bossShotSeen = true;
    if (Count(KIND_BULLET_AIMED_LARGE) > 0) s_run.satelliteBulletSeen = true;
    if (s_run.overlayBroughtPieces && boss < 0 && g_bossIndex == BOSS_NONE) s_run.bossSank = true;
    if (charId < 3 && g_talkActive == 1 && g_talkLine == defeatTalk[charId]) s_run.defeatTalkSeen = true;
    if (charId < 3 && g_talkActive == 1 && g_talkLine == closingTalk[charId]) s_run.closingTalkSeen = true;
    if (g_player.state == PLAYER_DYING) s_run.died = true;
    for (const Actor& shot : g_shots) s_run.realShots = s_run.realShots || shot.state != STATE_FREE;
}

void Autopilot(uint32_t frame) {
    if (g_sceneId != SCENE_STAGE) return;
    if (g_player.state == PLAYER_NORMAL || g_player.state == PLAYER_HIT) {
        if (g_player.hp < KEEP_ENERGY) g_player.hp = KEEP_ENERGY;
    }
    FreeRecordsWithoutABehaviour();
    CheckBossBar();
    Observe();

    uint32_t age = frame - s_keys.stepFrame;
    if (g_talkActive == 1) {
        if (s_keys.down[KEYSLOT_CONFIRM]) Key(KEYSLOT_CONFIRM, false);
        // A fresh cancel press once the window is fully in.
        if (s_keys.down[KEYSLOT_CANCEL]) {
            Key(KEYSLOT_CANCEL, false);
        } else if (g_talkLine != 0 && g_talkBoxAlpha >= 250.0 && age % 2 == 0) {
            Key(KEYSLOT_CANCEL, true);
        }
        return;
    }
    if (s_keys.down[KEYSLOT_CANCEL]) Key(KEYSLOT_CANCEL, false);
    // Fire at a relaxed five presses a second, so the fight lasts long
    // enough for the boss to show its own shots.
    Key(KEYSLOT_CONFIRM, age % 12 < 2);
    if (!s_run.realShots && age % STAND_IN_HIT_FRAMES == 0) StandInHit();
}

void PlayStageZero(uint32_t frame) {
    HeadlessSetTick(FRAME_MS * frame);
    s_run.lastFrame = frame;
    bool settled = g_fadeState == FADE_NONE;
    switch (s_run.phase) {
        case WAIT_FOR_TITLE:
            if (settled && g_sceneId == SCENE_TITLE && frame > 3) Next(SKIP_INTRO, frame);
            break;
        case SKIP_INTRO:
            if (PressFor(KEYSLOT_CONFIRM, frame) && g_titleState == TITLE_MAIN_MENU) Next(PICK_MODE, frame);
            break;
        case PICK_MODE: {
            int32_t row = s_run.c.story ? MENU_STORY : MENU_PRACTICE;
            if (CursorPlaced(g_menuCursor, row, frame) && PressFor(KEYSLOT_CONFIRM, frame)) {
                Next(WAIT_FOR_CHARACTERS, frame);
            }
            break;
        }
        case WAIT_FOR_CHARACTERS:
            if (g_titleState == TITLE_CHARACTER_SELECT) Next(PICK_CHARACTER, frame);
            break;
        case PICK_CHARACTER:
            if (CursorPlaced(g_listCursor, s_run.c.charId, frame) && PressFor(KEYSLOT_CONFIRM, frame)) {
                Next(s_run.c.story ? PLAY : WAIT_FOR_STAGES, frame);
            }
            break;
        case WAIT_FOR_STAGES:
            if (g_titleState == TITLE_STAGE_SELECT) Next(PICK_STAGE, frame);
            break;
        case PICK_STAGE:
            if (CursorPlaced(g_listCursor, 0, frame) && PressFor(KEYSLOT_CONFIRM, frame)) Next(PLAY, frame);
            break;
        case PLAY:
            Autopilot(frame);
            if (g_sceneId == SCENE_RESULT && settled) {
                s_run.reachedResult = true;
                s_run.scoreAtResult = g_score;
                s_run.stageAtResult = g_stage;
                Next(DONE, frame);
                HeadlessPostToWindow(MSG_CLOSE, 0);
            }
            break;
        case DONE: break;
    }
}

std::string Describe(const RunCase& c) {
    return std::string(c.story ? "story" : "practice") + "_char" + std::to_string(c.charId);
}

class Stage0Run : public ::testing::TestWithParam<RunCase> {
protected:
    ScratchGameFolder folder_;

    void SetUp() override {
        ASSERT_TRUE(EnterScratchGameFolder(&folder_));
        // The sounds too, so the boss music can be heard in the log.
        for (int i = 0; i < SOUND_EFFECT_COUNT + MUSIC_TRACK_COUNT; ++i) {
            char name[32];
            if (i < SOUND_EFFECT_COUNT) snprintf(name, sizeof name, "game/wave%02d.wav", i);
            else snprintf(name, sizeof name, "game/music%02d.mid", i - SOUND_EFFECT_COUNT);
            std::string target = folder_.previous + "/" + name;
            ASSERT_EQ(symlink(target.c_str(), name), 0) << name;
        }
        // Every character has cleared every stage: the fourth is offered and
        // stage 0 can be practised.
        std::vector<uint8_t> scores(88, 0);
        for (int c = 0; c < CHARACTER_COUNT; ++c) scores[c] = STAGE_COUNT;
        WriteBytes("game/data_score.dat", scores);
    }

    void TearDown() override { LeaveScratchGameFolder(&folder_); }
};

TEST_P(Stage0Run, FromTheTitleThroughTheBossFightToTheResultScene) {
    const RunCase c = GetParam();
    ResetProgramForTest();
    memset(&s_run, 0, sizeof s_run);
    ResetScriptedKeys();
    s_run.c = c;
    s_run.lowestViewWhileMidBoss = 1e9;
    s_run.midBossIndex = -1;
    s_run.overlayIndex = -1;
    g_titleState = TITLE_INTRO;
    g_menuCursor = 0;
    g_listCursor = 0;
    g_talkActive = 0;
    g_bossBarAlpha = 0.0;

    EXPECT_EQ(RunProgram(PlayStageZero, MAX_FRAMES), 0);
    ASSERT_EQ(s_run.phase, DONE) << "stuck in phase " << s_run.phase << " at frame " << s_run.lastFrame
                                 << ", view y " << g_scrollY << ", talk " << g_talkActive << "/"
                                 << g_talkLine << ", boss " << g_bossIndex;
    EXPECT_FALSE(s_run.died);
    EXPECT_EQ(g_charId, c.charId);
    EXPECT_EQ(g_storyMode, c.story ? 1 : 0);
    EXPECT_EQ(s_run.stageAtResult, 0);

    // The mid-boss held the view near its line, climbed out and was culled.
    EXPECT_TRUE(s_run.midBossSeen);
    EXPECT_GE(s_run.lowestViewWhileMidBoss, 1140.0 - 16.0 - 1.0);
    if (!s_run.midBossShotDown) {
        EXPECT_TRUE(s_run.midBossReleased);
        EXPECT_TRUE(s_run.midBossCulled);
    }

    // The boss grew in during its conversation, or for character 3 in play.
    EXPECT_EQ(s_run.bossGrewInTalk, c.charId < 3);
    EXPECT_EQ(s_run.bossGrewInPlay, c.charId == 3);
    EXPECT_TRUE(s_run.overlayBroughtPieces);
    EXPECT_TRUE(s_run.bossMusic);
    EXPECT_TRUE(s_run.bossShotSeen);
    EXPECT_TRUE(s_run.satelliteBulletSeen);
    EXPECT_TRUE(s_run.bossSank);
    EXPECT_TRUE(s_run.overlayLeft);
    EXPECT_EQ(s_run.defeatTalkSeen, c.charId < 3);
    EXPECT_EQ(s_run.closingTalkSeen, c.charId < 3);
    // The boss's 50000 are in the score.
    EXPECT_GE(s_run.scoreAtResult, 50000);

    // The panel's boss bar matched the hit points in every frame it showed.
    EXPECT_GT(s_run.barChecks, 100);
    EXPECT_EQ(s_run.barMismatches, 0);
    if (!s_run.realShots) {
        double damage = c.charId == 0 ? 1.3334 : 1.0001;
        EXPECT_EQ(s_run.standInHits, (int32_t)ceil(48.0 / damage));
    }
}

std::vector<RunCase> AllRuns() {
    std::vector<RunCase> runs;
    for (bool story : {true, false}) {
        for (int32_t charId = 0; charId < CHARACTER_COUNT; ++charId) runs.push_back({charId, story});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryCharacter, Stage0Run, ::testing::ValuesIn(AllRuns()),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return Describe(info.param); });

}  // namespace
