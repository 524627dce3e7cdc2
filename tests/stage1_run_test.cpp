// Stage 1 played through for every character: the stage scene runs from its
// set-up with a fixed step until the stage's end asks for the result scene,
// at 1/64 s and at the common frame steps of 5, 10, 16, 17 and 20 ms (at
// 200 px/s the whole-pixel steps of 5, 10 and 20 ms land the boss and its
// double exactly on their lines). A test-only autopilot stands in for the
// player: it keeps the character's energy up, leaves each conversation entry
// with a fresh cancel press, brings down the course's enemies the moment
// they appear, and takes hit points off the boss while it is open, with the
// winning shot's effect at 0, as her shots would. Along the way the fight is
// watched: the ball cycle, the aimed fire between, the margin phase with its
// double, the music and the boss bar on the status panel's draw log.
#include <gtest/gtest.h>

#include <ostream>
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

const double PLAY_SECONDS_LIMIT = 400.0;
const double SECONDS_PER_HIT = 12.0 / 64.0;
// The way back from a margin to the middle: 116 px at 200 px/s.
const double RETURN_SECONDS = 116.0 / 200.0;
// The smallest ball, at full strength, grows for 1.5 s: three aimed bullets.
const int FEWEST_BULLETS_WHILE_SHIELDED = 3;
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

struct RunCase {
    int32_t charId;
    double dt;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << "character " << c.charId << ", step " << c.dt * 1000.0 << " ms";
}

class Stage1Run : public ::testing::TestWithParam<RunCase> {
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
    double hitTimer_ = 0.0;
    // The boss's phases as the frames show them.
    int32_t bossState_ = STATE_FREE;
    int framesInState_ = 0;
    int returns_ = 0;
    std::vector<int32_t> afterReturn_;  // the state each return ended in
    std::vector<double> returnSeconds_;
    bool bulletSeen_[OBJECT_POOL_SIZE] = {};
    int bullets_ = 0;
    std::vector<int> bulletsWhileShielded_;
    bool doubleAtMargin_[OBJECT_POOL_SIZE] = {};
    int doublesGone_ = 0, doublesGoneFromMargin_ = 0;

    void SetUp() override {
        ASSERT_TRUE(EnterScratchGameFolder(&folder_));
        EnterStageForTest(1, GetParam().charId);
        ASSERT_EQ(InitSound(), 0);
        HeadlessClearSoundLog();
        OpenHeadlessDrawing();
        g_dt = GetParam().dt;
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
            bool bullet = a.state != STATE_FREE && a.kind == KIND_BULLET_AIMED;
            if (ball && !ballSeen_[i]) ballVy_.push_back(a.vy);
            if (twin && !doubleSeen_[i]) doubleBossHp_.push_back((int32_t)BossRecord()->hp);
            if (bullet && !bulletSeen_[i]) ++bullets_;
            if (!twin && doubleSeen_[i]) {
                ++doublesGone_;
                doublesGoneFromMargin_ += doubleAtMargin_[i];
                doubleAtMargin_[i] = false;
            }
            if (twin && a.state == STAGE1_DOUBLE_AT_MARGIN) doubleAtMargin_[i] = true;
            ballSeen_[i] = ball;
            doubleSeen_[i] = twin;
            bulletSeen_[i] = bullet;
        }
        WatchTheBoss();
    }

    // Each return to the middle ends in the next shielded phase, or in the
    // defeat when the winning shot comes on the way; each shielded phase
    // fires.
    void WatchTheBoss() {
        const Actor* boss = BossRecord();
        int32_t state = g_bossIndex != BOSS_NONE && boss->kind == KIND_STAGE1_BOSS ? boss->state : STATE_FREE;
        if (state == bossState_) {
            ++framesInState_;
            return;
        }
        if (bossState_ == STAGE1_BOSS_RETURNING) {
            afterReturn_.push_back(state);
            returnSeconds_.push_back(framesInState_ * g_dt);
        }
        if (bossState_ == STAGE1_BOSS_SHIELDED && state != STATE_DEFEATED) {
            bulletsWhileShielded_.push_back(bullets_);
        }
        if (state == STAGE1_BOSS_RETURNING) ++returns_;
        if (state == STAGE1_BOSS_SHIELDED) bullets_ = 0;
        bossState_ = state;
        framesInState_ = 1;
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
        const int frameLimit = (int)(PLAY_SECONDS_LIMIT / g_dt);
        for (int frame = 1; frame <= frameLimit; ++frame) {
            if (g_player.state != PLAYER_DYING) g_player.hp = 8.0;
            PressThroughConversations(frame);
            BringDownTheCourse();
            UpdateStageScene();
            if (g_talkActive != 1) hitTimer_ += g_dt;
            if (g_talkActive != 1 && hitTimer_ >= SECONDS_PER_HIT) {
                hitTimer_ -= SECONDS_PER_HIT;
                HitTheBoss();
            }
            WatchTheFight();
            CheckTheBossBar();
            if (g_nextSceneId == SCENE_RESULT && g_fadeState == FADE_OUT) return frame;
        }
        return -1;
    }
};

TEST_P(Stage1Run, ReachesTheStageEnd) {
    int32_t charId = GetParam().charId;
    int frames = PlayStage();
    ASSERT_GT(frames, 0) << "the stage did not end; view x " << g_scrollX << ", boss state "
                         << BossRecord()->state;
    // The course alone is 78.4 s; the fight and the talks come after it.
    EXPECT_GT(frames * g_dt, 78.0);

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

    // Every return to the middle took the way's time and closed the boss
    // with a new ball, unless the winning shot came on the way.
    ASSERT_GE(returns_, 1);
    ASSERT_EQ((int)afterReturn_.size(), returns_);
    for (int r = 0; r < returns_; ++r) {
        SCOPED_TRACE(r);
        bool beaten = afterReturn_[r] == STATE_DEFEATED;
        EXPECT_TRUE(afterReturn_[r] == STAGE1_BOSS_SHIELDED || (beaten && r == returns_ - 1)) << afterReturn_[r];
        EXPECT_LE(returnSeconds_[r], RETURN_SECONDS + g_dt + 1e-9);
        if (!beaten) {
            EXPECT_GE(returnSeconds_[r], RETURN_SECONDS - g_dt - 1e-9);
        }
    }
    // Every shielded phase fired aimed bullets.
    ASSERT_GE(bulletsWhileShielded_.size(), 3u);
    for (int n : bulletsWhileShielded_) EXPECT_GE(n, FEWEST_BULLETS_WHILE_SHIELDED);
    // Every double reached its margin, then slid back or faded out with the
    // beaten boss; none is left, nor any ball.
    EXPECT_EQ(doublesGone_, (int)doubleBossHp_.size());
    EXPECT_EQ(doublesGoneFromMargin_, doublesGone_);
    for (const Actor& a : g_objects) {
        bool piece = a.kind == KIND_STAGE1_BALL || a.kind == KIND_STAGE1_DOUBLE;
        EXPECT_FALSE(a.state != STATE_FREE && piece) << "kind " << a.kind << " state " << a.state;
    }

    EXPECT_GT(barChecks_, 0);
    EXPECT_EQ(fullBarAlpha_, 255.0);
    EXPECT_LT(g_bossBarAlpha, 255.0);
}

std::vector<RunCase> AllRuns() {
    std::vector<RunCase> runs;
    for (double dt : {1.0 / 64.0, 0.005, 0.010, 0.016, 0.017, 0.020}) {
        for (int32_t charId = 0; charId < 4; ++charId) runs.push_back({charId, dt});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryCharacterAndStep, Stage1Run, ::testing::ValuesIn(AllRuns()),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             std::string name = "character" + std::to_string(info.param.charId);
                             if (info.param.dt != 1.0 / 64.0) {
                                 name += "_step" + std::to_string((int)(info.param.dt * 1000.0 + 0.5)) + "ms";
                             }
                             return name;
                         });

}  // namespace
