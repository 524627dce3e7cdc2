// The last stage played through for each character, from stage set-up to the
// scene after the result: the course to its stop at view y 768, the
// conversations (closed with cancel presses), the last boss's entrance, its
// music, its attack cycle with every kind of piece, the boss bar following
// its hit points, its defeat and the stage clear, the result with the
// all-clear bonus, and then the ending (characters 0 to 2) or the title
// (character 3).
//
// The test stands in for the character's side: it keeps her energy full so
// she never falls, never fires, and takes the boss's hit points down as her
// shots would, with the defeat the killing shot brings.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include "common/game_state.h"
#include "front/render.h"
#include "platform/headless/headless_gfx.h"
#include "platform/headless/headless_sound.h"
#include "platform/headless/headless_window.h"
#include "shell/audio.h"
#include "shell/frame_update.h"
#include "shell/main_loop.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/scratch_game_folder.h"
#include "tests/stage_fixture.h"

namespace {

const double DT = 1.0 / 64.0;
const int HIT_EVERY_FRAMES = 16;  // four hits a second
const uint32_t SHELL_FRAME_MS = 16;
const int32_t PARTNER_TALKS_FROM = 301;  // character 2's partners joining, any time

// The conversation entries of this stage for characters 0, 1 and 2.
struct StageTalks {
    int32_t firstFrom, firstTo;  // at view y 1560
    int32_t stopFrom, stopTo;    // at the stop, y 768
    int32_t waitEntry;           // held until the boss is in place
    int32_t defeat;              // after the killing shot; its end clears the stage
};

const StageTalks TALKS[3] = {
    {79, 82, 83, 93, 85, 94},
    {173, 177, 178, 183, 180, 184},
    {254, 255, 256, 264, 258, 265},
};

class Stage5Run : public ::testing::TestWithParam<int32_t> {
protected:
    ScratchGameFolder folder_;
    int32_t charId_ = 0;

    // What the run saw.
    std::vector<int32_t> entries_;     // entries shown, in order, repeats folded
    int waitPresses_ = 0;              // presses made while the wait entry was shown
    bool bossInPlaceAtWaitEnd_ = false;
    int bossSpawnFrame_ = -1;
    double viewAtBossSpawn_ = -1;
    int bossArrivalFrame_ = -1;        // outside a conversation (character 3)
    int musicFrame_ = -1;
    int32_t entryLeftForMusic_ = -1;
    int firstSeen_[KIND_STAGE5_ORBITER + 1];
    int hits_ = 0;
    int defeatFrame_ = -1;
    int clearFrame_ = -1;
    int barChecks_ = 0;
    int pillarDraws_ = 0;
    bool fell_ = false;

    void SetUp() override {
        charId_ = GetParam();
        ASSERT_TRUE(EnterScratchGameFolder(&folder_));
        EnterStageForTest(5, charId_);
        OpenHeadlessDrawing();
        ASSERT_EQ(InitSound(), 0);
        HeadlessClearSoundLog();
        for (int& f : firstSeen_) f = -1;
    }

    void TearDown() override {
        ReleaseSoundObjects();
        g_talkActive = 0;
        LeaveScratchGameFolder(&folder_);
    }

    static bool IsLastBoss(const Actor* a) { return a->state != STATE_FREE && a->kind == KIND_STAGE5_BOSS; }

    // A fresh cancel press every other frame while a conversation is open,
    // released (and its latch cleared, as input reading does) otherwise.
    void PressThroughConversations() {
        if (g_talkActive == 1 && !g_btnCancel) {
            g_btnCancel = 1;
            if (charId_ < 3 && g_talkLine == TALKS[charId_].waitEntry) ++waitPresses_;
        } else {
            g_btnCancel = 0;
            g_btnCancelLatch = 0;
        }
    }

    // The boss can be hit once it is in place and its shield is down.
    static bool BossOpen() {
        const Actor* boss = BossRecord();
        return IsLastBoss(boss) && boss->state >= 3 && boss->shield == 0 && boss->hp > 0.0 &&
               g_talkActive != 1;
    }

    // One hit of her shot; the killing one brings what the shot step brings
    // for this boss: the score, hp 0, no more harm to her, and the last
    // conversation or, for character 3, the stage clear at once.
    void HitBoss(int frame) {
        Actor* boss = BossRecord();
        boss->hp -= g_player.damage;
        ++hits_;
        if (boss->hp > 0.0) return;
        g_score += boss->scoreValue;
        defeatFrame_ = frame;
        ApplyKillEffect(g_bossIndex);
    }

    // The play field and the status panel as the frame draws them; the boss
    // bar's fill must show the boss's hit points out of 100.
    void DrawAndCheck() {
        GfxClear(g_device, 0xFF0000FFu);
        GfxSpriteBegin(g_sprite, GFX_SPRITE_ALPHABLEND | GFX_SPRITE_DONOTSAVESTATE);
        DrawPlayField();
        DrawStatusPanel();
        GfxSpriteEnd(g_sprite);

        int fills = 0;
        int32_t fillWidth = 0;
        const Actor* pillar = nullptr;
        for (const Actor& a : g_objects) {
            if (a.state != STATE_FREE && a.kind == KIND_STAGE5_PILLAR) pillar = &a;
        }
        bool pillarDrawn = false;
        for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
            const HeadlessDraw& d = g_headlessGfx.draws[i];
            if (d.type != HEADLESS_DRAW_SPRITE) continue;
            if (d.source.top == 184 && d.source.left == 656) {
                ++fills;
                fillWidth = d.source.right - d.source.left;
            }
            // The pillar's sheet rectangle grows with its height.
            if (pillar && d.source.left == 896 && d.source.top == 872 &&
                d.source.bottom - d.source.top == (int32_t)(872 + pillar->h) - 872) {
                pillarDrawn = true;
            }
        }
        if (pillar) {
            EXPECT_TRUE(pillarDrawn) << "pillar of height " << pillar->h;
            pillarDraws_ += pillarDrawn;
        }
        const Actor* boss = BossRecord();
        if (!IsLastBoss(boss) || g_bossBarAlpha <= 0.0) return;
        int32_t width = (int32_t)(656 + 128.0 * boss->hp / 100.0) - 656;
        if (boss->hp > 0.0 && width > 0) {
            EXPECT_EQ(fills, 1);
            EXPECT_EQ(fillWidth, width) << "hp " << boss->hp;
        } else {
            EXPECT_EQ(fills, 0) << "hp " << boss->hp;
        }
        ++barChecks_;
    }

    void Record(int frame, int32_t talkLineBefore, int32_t bossStateBefore, bool talkBefore) {
        if (g_talkActive == 1 && g_talkLine < PARTNER_TALKS_FROM &&
            (entries_.empty() || entries_.back() != g_talkLine)) {
            entries_.push_back(g_talkLine);
        }
        if (charId_ < 3 && talkBefore && talkLineBefore == TALKS[charId_].waitEntry &&
            g_talkLine == talkLineBefore + 1) {
            const Actor* boss = BossRecord();
            bossInPlaceAtWaitEnd_ = IsLastBoss(boss) && boss->state == 2 && boss->y >= 48.0 &&
                                    boss->y < 48.0 + 60.0 * DT && boss->shield == 0 &&
                                    g_bossPhase == BOSS_PHASE_ARRIVED;
        }
        const Actor* boss = BossRecord();
        if (bossSpawnFrame_ < 0 && IsLastBoss(boss)) {
            bossSpawnFrame_ = frame;
            viewAtBossSpawn_ = g_scrollY;
        }
        if (bossArrivalFrame_ < 0 && !talkBefore && bossStateBefore == 1 && boss->state == 2) {
            bossArrivalFrame_ = frame;
        }
        if (musicFrame_ < 0 && strcmp(g_headlessSound.playingTrack, "game/music12.mid") == 0) {
            musicFrame_ = frame;
            entryLeftForMusic_ = talkBefore ? talkLineBefore : -1;
        }
        for (const Actor& a : g_objects) {
            if (a.state == STATE_FREE || a.kind < KIND_STAGE5_BOSS || a.kind > KIND_STAGE5_ORBITER) continue;
            if (firstSeen_[a.kind] < 0) firstSeen_[a.kind] = frame;
        }
        if (g_player.state == PLAYER_DYING) fell_ = true;
    }

    // The stage, frame by frame, until the stage clear starts its fade.
    void PlayStage() {
        for (int frame = 0; frame < 30000; ++frame) {
            g_dt = DT;
            g_player.hp = 8.0;  // the stand-in's only help: she never falls
            PressThroughConversations();
            int32_t talkLineBefore = g_talkLine;
            bool talkBefore = g_talkActive == 1;
            int32_t bossStateBefore = BossRecord()->state;

            UpdateStageScene();

            if (BossOpen() && frame % HIT_EVERY_FRAMES == 0) HitBoss(frame);
            Record(frame, talkLineBefore, bossStateBefore, talkBefore);
            DrawAndCheck();
            if (g_fadeState == FADE_OUT && g_nextSceneId == SCENE_RESULT) {
                clearFrame_ = frame;
                return;
            }
        }
    }

    // The shell takes over: the fade, the result scene and what follows it.
    // Returns the scenes entered, in order.
    std::vector<int32_t> RunShellUntilAfterResult() {
        std::vector<int32_t> scenes;
        uint32_t tick = 100000;
        HeadlessSetTick(tick);
        g_lastTick = tick;
        for (int frame = 0; frame < 10000; ++frame) {
            tick += SHELL_FRAME_MS;
            HeadlessSetTick(tick);
            int32_t before = g_sceneId;
            UpdateFrame();
            if (g_sceneId != before) scenes.push_back(g_sceneId);
            if (g_sceneId != SCENE_RESULT && g_sceneId != SCENE_STAGE && g_fadeState == FADE_NONE) break;
        }
        return scenes;
    }
};

TEST_P(Stage5Run, ReachesTheEndOfTheGame) {
    PlayStage();
    ASSERT_GE(clearFrame_, 0) << "the stage never ended; view y " << g_scrollY << ", boss hp "
                              << BossRecord()->hp;
    EXPECT_FALSE(fell_);

    // The course stops at 768 and the boss comes at the stop.
    EXPECT_EQ(g_scrollY, 768.0);
    EXPECT_EQ(g_scrollX, 1408.0);
    EXPECT_EQ(viewAtBossSpawn_, 768.0);

    // The conversations, each closed by presses; the last boss's entrance
    // runs during the second and the wait entry holds until it is in place.
    std::vector<int32_t> expected;
    if (charId_ < 3) {
        const StageTalks& t = TALKS[charId_];
        for (int32_t e = t.firstFrom; e <= t.firstTo; ++e) expected.push_back(e);
        expected.push_back(0);
        for (int32_t e = t.stopFrom; e <= t.stopTo; ++e) expected.push_back(e);
        expected.push_back(0);
        expected.push_back(t.defeat);
        EXPECT_TRUE(bossInPlaceAtWaitEnd_);
        EXPECT_GT(waitPresses_, 20);  // about 1.8 s of presses every other frame
        // The music starts as the conversation ends, not on the arrival.
        EXPECT_EQ(entryLeftForMusic_, t.stopTo);
        EXPECT_EQ(bossArrivalFrame_, -1);
        EXPECT_EQ(g_talkActive, 0);  // the stage clear took the window away at once
    } else {
        EXPECT_GT(bossArrivalFrame_, bossSpawnFrame_);
        // 1.8 s down at 60 px/s: 116 steps, the first in the frame of its
        // spawn (the stop's event runs before the objects).
        EXPECT_EQ(bossArrivalFrame_ - bossSpawnFrame_, 115);
        EXPECT_EQ(musicFrame_, bossArrivalFrame_);
        EXPECT_EQ(entryLeftForMusic_, -1);
        EXPECT_EQ(clearFrame_, defeatFrame_);  // the clear follows the killing hit at once
    }
    EXPECT_EQ(entries_, expected);
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, "game/music12.mid"), 1);

    // Every piece showed; the ring shots not before the second cycle, that
    // is after the first ring of orbiters.
    for (int32_t kind = KIND_STAGE5_PILLAR; kind <= KIND_STAGE5_ORBITER; ++kind) {
        EXPECT_GE(firstSeen_[kind], 0) << "kind " << kind;
    }
    EXPECT_LT(firstSeen_[KIND_STAGE5_PILLAR], firstSeen_[KIND_STAGE5_DEBRIS]);
    EXPECT_LT(firstSeen_[KIND_STAGE5_ORBITER], firstSeen_[KIND_STAGE5_RING_SHOT]);
    EXPECT_GT(pillarDraws_, 0);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_RINGS);

    // Brought down from 100 by her shots, the bar following all the way.
    int expectedHits = (int)ceil(100.0 / g_player.damage);
    EXPECT_EQ(hits_, expectedHits);
    EXPECT_GT(barChecks_, expectedHits * HIT_EVERY_FRAMES / 2);
    EXPECT_EQ(BossRecord()->hp, 0.0);
    EXPECT_EQ(g_playerHittable, 0);

    // The result: the clear bonus of the last stage at full energy, the
    // all-clear bonus for four lives left, progress 6, saved; then the ending,
    // or the title for character 3, who has none.
    int32_t scoreAtClear = g_score;
    EXPECT_GE(scoreAtClear, 300000);
    std::vector<int32_t> scenes = RunShellUntilAfterResult();
    int32_t after = charId_ == 3 ? SCENE_TITLE : SCENE_ENDING;
    EXPECT_EQ(scenes, (std::vector<int32_t>{SCENE_RESULT, after}));
    EXPECT_EQ(g_clearBonus, 280000);
    EXPECT_EQ(g_allClearBonus, 5000000);
    EXPECT_EQ(g_score, scoreAtClear + 280000 + 5000000);
    EXPECT_EQ(g_progress[charId_], 6);
    std::vector<uint8_t> saved;
    ASSERT_TRUE(ReadBytes("game/data_score.dat", &saved));
    ASSERT_EQ(saved.size(), 88u);
    EXPECT_EQ(saved[charId_], 6);
    if (charId_ < 3) {
        EXPECT_STREQ(g_headlessSound.playingTrack, "game/music13.mid");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCharacter, Stage5Run, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "character" + std::to_string(info.param);
                         });

}  // namespace
