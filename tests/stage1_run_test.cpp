// Stage 1 played through for every character: the stage scene runs from its
// set-up with a fixed step of 1/64 s until the stage's end asks for the
// result scene. A test-only autopilot stands in for the player: it keeps the
// character's energy up, leaves each conversation entry with a fresh cancel
// press, brings down the course's enemies the moment they appear, and takes
// hit points off the boss while it is open, with the winning shot's effect
// at 0, as her shots would. Along the way the fight is watched: the ball
// cycle, the margin phase with its double, the music and the boss bar on the
// status panel's draw log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_sound.h"
#include "shell/audio.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "stage/stage1_boss.h"
#include "tests/scratch_game_folder.h"
#include "tests/stage_fixture.h"

namespace {

const double RUN_DT = 1.0 / 64.0;
const int FRAME_LIMIT = 64 * 400;
const int FRAMES_PER_HIT = 12;
const int32_t BOSS_BAR_STRIP_X = 656;
const int32_t BOSS_BAR_STRIP_Y = 184;

struct Expected {
    std::vector<int32_t> talks;  // the first entry of each conversation, in order
};

Expected ExpectedFor(int32_t charId) {
    switch (charId) {
    case 0: return {{19, 25, 26}};
    case 1: return {{107, 111, 112}};
    case 2: return {{208, 213, 214}};
    default: return {{}};
    }
}

class Stage1Run : public ::testing::TestWithParam<int32_t> {
protected:
    ScratchGameFolder folder_;
    std::vector<int32_t> talks_;
    std::vector<double> ballVy_;         // each new ball's first vertical speed
    std::vector<int32_t> doubleBossHp_;  // the boss's hp when each double appeared
    bool wasTalking_ = false;
    bool ballSeen_[OBJECT_POOL_SIZE] = {};
    bool doubleSeen_[OBJECT_POOL_SIZE] = {};
    int barChecks_ = 0;
    int bossHits_ = 0;
    double fullBarAlpha_ = 0.0;

    void SetUp() override {
        ASSERT_TRUE(EnterScratchGameFolder(&folder_));
        EnterStageForTest(1, GetParam());
        ASSERT_EQ(InitSound(), 0);
        HeadlessClearSoundLog();
        OpenHeadlessDrawing();
        g_dt = RUN_DT;
    }

    void TearDown() override {
        ReleaseSoundObjects();
        LeaveScratchGameFolder(&folder_);
    }

    // Cancel is pressed on every other frame while a conversation is open,
    // released (with its latch, as input reading does) otherwise.
    void PressThroughConversations(int frame) {
        if (g_talkActive == 1) {
            g_btnCancel = frame % 2 == 0;
        } else {
            g_btnCancel = 0;
        }
        if (!g_btnCancel) g_btnCancelLatch = 0;
    }

    // Every enemy of the course before the boss goes down as it appears, as
    // a shot's kill would send it: tumbling or fading away.
    static void BringDownTheCourse() {
        for (Actor& a : g_objects) {
            if (a.state == STATE_FREE || a.state == STATE_DYING) continue;
            if (a.kind >= KIND_STAGE0_BOSS) continue;
            a.state = STATE_DYING;
            a.vx = 300.0;
            a.vy = 300.0;
        }
    }

    static bool BossIsOpen(const Actor* boss) {
        return boss->kind == KIND_STAGE1_BOSS && boss->shield == 0 &&
               boss->state >= STAGE1_BOSS_OPEN && boss->state <= STAGE1_BOSS_RETURNING;
    }

    // A shot on the open boss, after the objects of the frame as the shot
    // step comes; at 0 hit points the winning shot's effect.
    void HitTheBoss() {
        Actor* boss = BossRecord();
        if (g_bossIndex == BOSS_NONE || !BossIsOpen(boss)) return;
        boss->hp -= g_player.damage;
        ++bossHits_;
        if (boss->hp > 0.0) return;
        g_score += boss->scoreValue;
        ApplyKillEffect(g_bossIndex);
    }

    void WatchTheFight() {
        if (g_talkActive == 1 && !wasTalking_) talks_.push_back(g_talkLine);
        wasTalking_ = g_talkActive == 1;
        for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
            const Actor& a = g_objects[i];
            bool ball = a.state != STATE_FREE && a.kind == KIND_STAGE1_BALL;
            bool twin = a.state != STATE_FREE && a.kind == KIND_STAGE1_DOUBLE;
            if (ball && !ballSeen_[i]) ballVy_.push_back(a.vy);
            if (twin && !doubleSeen_[i]) doubleBossHp_.push_back((int32_t)BossRecord()->hp);
            ballSeen_[i] = ball;
            doubleSeen_[i] = twin;
        }
    }

    // The status panel of the frame into the draw log; while the boss shows,
    // its bar is filled in proportion to its hit points.
    void CheckTheBossBar() {
        GfxClear(g_device, 0xFF0000FFu);
        GfxSpriteBegin(g_sprite, GFX_SPRITE_ALPHABLEND | GFX_SPRITE_DONOTSAVESTATE);
        DrawStatusPanel();
        GfxSpriteEnd(g_sprite);
        const Actor* boss = BossRecord();
        bool showing = g_bossIndex != BOSS_NONE && boss->kind == KIND_STAGE1_BOSS;
        if (!showing && fullBarAlpha_ == 0.0) return;  // not yet come
        if (g_bossBarAlpha > fullBarAlpha_) fullBarAlpha_ = g_bossBarAlpha;
        int pieces = 0;
        for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
            const HeadlessDraw& d = g_headlessGfx.draws[i];
            if (d.type != HEADLESS_DRAW_SPRITE || d.source.top != BOSS_BAR_STRIP_Y ||
                d.source.left != BOSS_BAR_STRIP_X) {
                continue;
            }
            ++pieces;
            EXPECT_EQ(d.source.right, (int32_t)(BOSS_BAR_STRIP_X + 128.0 * boss->hp / 80.0));
            EXPECT_EQ(d.x, 496.0f);
            EXPECT_EQ(d.y, 280.0f);
        }
        // Gone, it leaves an empty bar fading out.
        EXPECT_EQ(pieces, showing && boss->hp > 0.0 && g_bossBarAlpha > 0.0 ? 1 : 0);
        ++barChecks_;
    }

    // Plays until the stage asks for the result scene; the frames run.
    int PlayStage() {
        for (int frame = 1; frame <= FRAME_LIMIT; ++frame) {
            if (g_player.state != PLAYER_DYING) g_player.hp = 8.0;
            PressThroughConversations(frame);
            BringDownTheCourse();
            UpdateStageScene();
            if (g_talkActive != 1 && frame % FRAMES_PER_HIT == 0) HitTheBoss();
            WatchTheFight();
            CheckTheBossBar();
            if (g_nextSceneId == SCENE_RESULT && g_fadeState == FADE_OUT) return frame;
        }
        return -1;
    }
};

TEST_P(Stage1Run, ReachesTheStageEnd) {
    int32_t charId = GetParam();
    int frames = PlayStage();
    ASSERT_GT(frames, 0) << "the stage did not end; view x " << g_scrollX << ", boss state "
                         << BossRecord()->state;
    // The course alone is 78.4 s; the fight and the talks come after it.
    EXPECT_GT(frames, 64 * 78);

    EXPECT_EQ(talks_, ExpectedFor(charId).talks);
    EXPECT_EQ(g_talkActive, 0);
    EXPECT_EQ(g_scrollX, 1568.0);
    EXPECT_EQ(g_bossIndex, BOSS_NONE);
    for (const Actor& a : g_objects) EXPECT_FALSE(a.state != STATE_FREE && a.kind == KIND_STAGE1_BOSS);
    EXPECT_NE(g_player.state, PLAYER_DYING);
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, MUSIC_TRACK_FILES[MUSIC_STAGE1_BOSS]), 1);

    // The first ball rises; after it they fall first and rise first in turn.
    ASSERT_GE(ballVy_.size(), 3u);
    for (size_t i = 0; i < ballVy_.size(); ++i) {
        EXPECT_EQ(ballVy_[i], i % 2 == 0 ? -140.0 : 140.0) << "ball " << i;
    }
    // Each double came with an open phase below 40 hit points.
    ASSERT_GE(doubleBossHp_.size(), 1u);
    for (int32_t hp : doubleBossHp_) EXPECT_LT(hp, 40);
    // 80 hit points at 1.0001 a shot take 80 of them, at 1.3334 only 60.
    EXPECT_EQ(bossHits_, charId == 0 ? 60 : 80);

    EXPECT_GT(barChecks_, 0);
    EXPECT_EQ(fullBarAlpha_, 255.0);
    EXPECT_LT(g_bossBarAlpha, 255.0);
}

INSTANTIATE_TEST_SUITE_P(EveryCharacter, Stage1Run, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "character" + std::to_string(info.param);
                         });

}  // namespace
