// Stage 3 played through for every character, frame by frame with a fixed
// step, from stage set-up to the stage's end: the corridor with its laps,
// the boss's shuttle at the left edge, its return from the right, the charge
// cycle, blocks and a burst, the defeat, the climb and the stage clear.
//
// A test-only autopilot stands in for the player: it refills her energy
// every frame (so nothing ends the run early), closes every conversation
// with a cancel press every quarter second, and lands a hit on the boss
// every eighth frame once its shield is down, applying what a shot's hit
// and kill on this boss do. It also destroys the first block it sees well
// inside the field, as enough hits would.
#include <gtest/gtest.h>
#include <math.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "front/render.h"
#include "platform/headless/headless_gfx.h"
#include "platform/headless/headless_sound.h"
#include "shell/audio.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "tests/scratch_game_folder.h"
#include "tests/stage_fixture.h"

namespace {

const double STEP = 1.0 / 64.0;
const int FRAME_LIMIT = 64 * 400;
const int PRESS_EVERY = 16;  // frames between the autopilot's cancel presses
const int HIT_EVERY = 8;

struct Spawned {
    int frame;
    int32_t index;
    int32_t kind;
    int32_t dir;
    double x, y;
    int32_t bossState;  // the boss's state after the frame
    int hits;           // hits landed on the boss so far
};

class Stage3Run : public ::testing::TestWithParam<int32_t> {
protected:
    ScratchGameFolder folder_;

    // What the run saw.
    std::vector<int32_t> bossStates_;
    std::vector<Spawned> spawns_;
    std::vector<int32_t> talks_;  // first entry of each conversation opened
    int frame_ = 0;
    int hits_ = 0;
    int bossSpawnFrame_ = -1;
    double bossSpawnViewX_ = 0;
    int32_t bossSpawnPhase_ = -1;
    int parkedFrame_ = -1;  // first frame the shuttle ended outside the field
    int returnFrame_ = -1;  // first frame of the return from the right
    int killFrame_ = -1;
    int flushedFrame_ = -1;  // every other record put into the defeated state
    int bossGoneFrame_ = -1;
    int musicFrame_ = -1;
    int burstIndex_ = -1;
    int32_t burstBlockIndex_ = -1;
    double burstBlockX_ = 0, burstBlockY_ = 0;
    bool burstGrew_ = false;
    bool cleared_ = false;
    int barChecks_ = 0;

    void SetUp() override {
        ASSERT_TRUE(EnterScratchGameFolder(&folder_));
        // The boss's music, so that its start shows in the sound log.
        std::string track = folder_.previous + "/game/music10.mid";
        ASSERT_EQ(symlink(track.c_str(), "game/music10.mid"), 0);
        EnterStageForTest(3, GetParam());
        g_dt = STEP;
        ASSERT_EQ(InitSound(), 0);
        HeadlessClearSoundLog();
        OpenHeadlessDrawing();
    }

    void TearDown() override {
        ReleaseSoundObjects();
        HeadlessResetSound();
        LeaveScratchGameFolder(&folder_);
    }

    static int32_t ByCharacter(int32_t a, int32_t b, int32_t c) {
        return g_charId == 0 ? a : g_charId == 1 ? b : c;
    }

    // Input reading clears the latch when the button is let go.
    void Autopilot() {
        g_player.hp = 8.0;
        bool press = g_talkActive == 1 && frame_ % PRESS_EVERY == 0;
        g_btnCancel = press ? 1 : 0;
        if (!press) g_btnCancelLatch = 0;
    }

    // What a shot landing on the unshielded boss does: the hit countdown
    // that sheds blocks by the boss's hit points, or the kill.
    void HitBoss() {
        Actor* boss = BossRecord();
        boss->hp -= g_player.damage;
        ++hits_;
        if (boss->hp <= 0.0) {
            g_score += boss->scoreValue;
            killFrame_ = frame_;
            ApplyKillEffect(g_bossIndex);
            return;
        }
        ApplyHitEffect(g_bossIndex);
    }

    bool BossOpen() const {
        const Actor* boss = BossRecord();
        return g_bossIndex != BOSS_NONE && boss->shield == 0 && boss->hp > 0.0 &&
               boss->state != STATE_DEFEATED && g_talkActive == 0;
    }

    // A block well inside the field breaks: freed, then its burst.
    void BreakFirstBlock() {
        if (burstBlockIndex_ >= 0 || g_talkActive == 1) return;
        for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
            const Actor& a = g_objects[i];
            if (a.state != 1 || a.kind != KIND_STAGE3_BLOCK || a.x >= 300.0) continue;
            burstBlockIndex_ = i;
            burstBlockX_ = a.x;
            burstBlockY_ = a.y;
            g_objects[i].state = STATE_FREE;
            SpawnObject(KIND_STAGE3_BURST, i, g_scrollDir);
            return;
        }
    }

    // The fill of the boss bar, from sheet x 656 of the strip row 184.
    int32_t BossBarFill() {
        GfxClear(g_device, 0xFF0000FFu);
        GfxSpriteBegin(g_sprite, GFX_SPRITE_ALPHABLEND | GFX_SPRITE_DONOTSAVESTATE);
        DrawStatusPanel();
        GfxSpriteEnd(g_sprite);
        for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
            const HeadlessDraw& d = g_headlessGfx.draws[i];
            if (d.type == HEADLESS_DRAW_SPRITE && d.source.top == 184 && d.source.left == 656) {
                return d.source.right - d.source.left;
            }
        }
        return 0;
    }

    void Observe(const int32_t* stateBefore, const int32_t* kindBefore, int32_t talkBefore,
                 double bossVxBefore, double bossXBefore, int32_t bossStateBefore) {
        const Actor* boss = BossRecord();
        if (g_bossIndex != BOSS_NONE && (bossStates_.empty() || bossStates_.back() != boss->state)) {
            bossStates_.push_back(boss->state);
        }
        if (talkBefore != 1 && g_talkActive == 1) talks_.push_back(g_talkLine);
        if (musicFrame_ < 0 && HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, "game/music10.mid") > 0) {
            musicFrame_ = frame_;
        }

        for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
            const Actor& a = g_objects[i];
            if (a.state == STATE_FREE) continue;
            if (stateBefore[i] != STATE_FREE && kindBefore[i] == a.kind) continue;
            if (a.kind < KIND_STAGE3_BOSS || a.kind > KIND_STAGE3_BURST) continue;
            spawns_.push_back({frame_, i, a.kind, a.dir, a.x, a.y, boss->state, hits_});
            if (a.kind == KIND_STAGE3_BOSS) {
                bossSpawnFrame_ = frame_;
                bossSpawnViewX_ = g_scrollX;
                bossSpawnPhase_ = g_stagePhase;
            }
        }

        if (g_bossIndex != BOSS_NONE) {
            if (parkedFrame_ < 0 && boss->state == 3 && boss->vx == 0.0) parkedFrame_ = frame_;
            if (returnFrame_ < 0 && boss->state == 4) {
                returnFrame_ = frame_;
                // Parked outside the left edge until the corridor's end sent it
                // in from the right, having moved once in this frame.
                EXPECT_EQ(bossStateBefore, 3);
                EXPECT_EQ(bossVxBefore, 0.0);
                EXPECT_LT(bossXBefore + 40.0, -20.0);
                EXPECT_EQ(boss->x, 478.0 - 120.0 * STEP);
                EXPECT_EQ(boss->srcX, 352);
                EXPECT_EQ(g_scrollX, 1568.0);
            }
            if (killFrame_ >= 0 && flushedFrame_ < 0 && g_talkActive == 0) {
                bool all = true;
                for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
                    const Actor& a = g_objects[i];
                    if (a.state == STATE_FREE || a.state == STATE_DYING) continue;
                    all = all && a.state == STATE_DEFEATED && a.damage == 0.0;
                }
                if (all) flushedFrame_ = frame_;
            }
        } else if (killFrame_ >= 0 && bossGoneFrame_ < 0) {
            bossGoneFrame_ = frame_;
        }

        if (burstBlockIndex_ >= 0 && burstIndex_ < 0) burstIndex_ = burstBlockIndex_;
        if (burstIndex_ >= 0 && g_objects[burstIndex_].kind == KIND_STAGE3_BURST &&
            g_objects[burstIndex_].state == 2 && g_objects[burstIndex_].scale == 4.0) {
            burstGrew_ = true;
        }
    }

    void Run() {
        for (frame_ = 0; frame_ < FRAME_LIMIT; ++frame_) {
            Autopilot();
            int32_t stateBefore[OBJECT_POOL_SIZE], kindBefore[OBJECT_POOL_SIZE];
            for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
                stateBefore[i] = g_objects[i].state;
                kindBefore[i] = g_objects[i].kind;
            }
            int32_t talkBefore = g_talkActive;
            double bossVx = BossRecord()->vx, bossX = BossRecord()->x;
            int32_t bossState = BossRecord()->state;

            UpdateStageScene();
            ASSERT_NE(g_player.state, PLAYER_DYING);

            if (BossOpen() && frame_ % HIT_EVERY == 0) HitBoss();
            BreakFirstBlock();
            Observe(stateBefore, kindBefore, talkBefore, bossVx, bossX, bossState);

            // The bar follows the boss's hit points in every frame it is drawn.
            int32_t fill = BossBarFill();
            double hp = BossRecord()->hp;
            int32_t expected = hp > 0.0 ? (int32_t)(128.0 * hp / 100.0) : 0;
            ASSERT_EQ(fill, expected) << "frame " << frame_ << " hp " << hp;
            barChecks_ += g_bossIndex != BOSS_NONE && hp > 0.0 && hp < 100.0;

            if (g_nextSceneId == SCENE_RESULT && g_fadeState == FADE_OUT) {
                cleared_ = true;
                return;
            }
        }
    }

    std::vector<Spawned> SpawnsOf(int32_t kind) const {
        std::vector<Spawned> found;
        for (const Spawned& s : spawns_) {
            if (s.kind == kind) found.push_back(s);
        }
        return found;
    }
};

TEST_P(Stage3Run, ReachesTheStageEndThroughTheWholeFight) {
    Run();
    ASSERT_TRUE(cleared_) << "no stage clear within " << FRAME_LIMIT << " frames";

    // The conversations, by their first entries; none for character 3.
    std::vector<int32_t> talks;
    if (g_charId <= 2) {
        talks = {ByCharacter(42, 129, 232), ByCharacter(44, 130, 233), ByCharacter(52, 147, 236),
                 ByCharacter(56, 152, 239), ByCharacter(59, 155, 242)};
    }
    EXPECT_EQ(talks_, talks);

    // One boss, spawned at the corridor's halfway mark.
    ASSERT_EQ(SpawnsOf(KIND_STAGE3_BOSS).size(), 1u);
    EXPECT_GT(bossSpawnViewX_, 800.0);
    EXPECT_EQ(bossSpawnPhase_, STAGE3_LAP_FIRST);

    // Its phases: the characters who talk wait in states 2 and 5.
    std::vector<int32_t> opening =
        g_charId == 3 ? std::vector<int32_t>{1, 3, 4, 6, 7, 8, 10, 11, 7}
                      : std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 7};
    ASSERT_GE(bossStates_.size(), opening.size());
    EXPECT_EQ(std::vector<int32_t>(bossStates_.begin(), bossStates_.begin() + opening.size()), opening);
    EXPECT_EQ(bossStates_.back(), STATE_DEFEATED);
    EXPECT_EQ(std::count(bossStates_.begin(), bossStates_.end(), STATE_DEFEATED), 1);

    // The music of the fight starts once, as the shuttle starts.
    EXPECT_GT(musicFrame_, bossSpawnFrame_);
    EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, "game/music10.mid"), 1);

    // The shuttle: casters up from the left edge, none once it has parked.
    ASSERT_GT(parkedFrame_, 0);
    ASSERT_GT(returnFrame_, parkedFrame_);
    int shuttleCasters = 0, secondHalfCasters = 0;
    std::vector<int32_t> returnDirs;
    for (const Spawned& s : SpawnsOf(KIND_STAGE3_BEAM_CASTER)) {
        if (s.frame < returnFrame_) {
            ++shuttleCasters;
            EXPECT_EQ(s.dir, SCROLL_UP);
            EXPECT_LT(s.frame, parkedFrame_);
            EXPECT_EQ(s.bossState, 3);
        } else {
            ++secondHalfCasters;
            EXPECT_EQ(s.bossState, 11);
            returnDirs.push_back(s.dir);
        }
    }
    EXPECT_GE(shuttleCasters, 3);
    ASSERT_GE(secondHalfCasters, 2);
    for (size_t i = 0; i + 1 < returnDirs.size(); i += 2) {
        EXPECT_EQ(returnDirs[i], SCROLL_UP);
        EXPECT_EQ(returnDirs[i + 1], SCROLL_LEFT);
    }

    // Two splitters at the end of each charge, from above the field.
    std::vector<Spawned> splitters = SpawnsOf(KIND_STAGE3_SPLITTER);
    ASSERT_GE(splitters.size(), 2u);
    EXPECT_EQ(splitters.size() % 2, 0u);
    for (const Spawned& s : splitters) {
        EXPECT_EQ(s.bossState, 10);
        EXPECT_LT(s.y, -63.0);
    }

    // Blocks: the first on the 16th hit after the shield drops, in the
    // middle band's row; the next 32 hits later, a band lower.
    std::vector<Spawned> blocks = SpawnsOf(KIND_STAGE3_BLOCK);
    ASSERT_GE(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].hits, 16);
    EXPECT_EQ(blocks[0].y, 296.0);
    EXPECT_EQ(blocks[1].hits, 48);
    EXPECT_EQ(blocks[1].y, 224.0);

    // The broken block's burst took its record and its place, and grew.
    std::vector<Spawned> bursts = SpawnsOf(KIND_STAGE3_BURST);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].index, burstBlockIndex_);
    EXPECT_EQ(bursts[0].x, burstBlockX_);
    EXPECT_EQ(bursts[0].y, burstBlockY_);
    EXPECT_TRUE(burstGrew_);

    // The defeat: everything is flushed into the fall, the boss falls out of
    // the field and its bar empties and fades before the stage ends.
    ASSERT_GT(killFrame_, 0);
    EXPECT_GT(flushedFrame_, killFrame_);
    EXPECT_GT(bossGoneFrame_, flushedFrame_);
    EXPECT_EQ(g_bossIndex, BOSS_NONE);
    EXPECT_EQ(g_bossBarAlpha, 0.0);
    EXPECT_GT(barChecks_, 100);
    EXPECT_GE(g_score, 150000);

    // The climb ended it: upright, at the top of the climb.
    EXPECT_EQ(g_scrollDir, SCROLL_UP);
    EXPECT_EQ(g_scrollY, 1408.0);
    EXPECT_EQ(g_player.w, 32.0);
    EXPECT_EQ(g_player.srcX, SPRITE_UPRIGHT_X);
    EXPECT_EQ(g_nextSceneId, SCENE_RESULT);
    EXPECT_EQ(g_fadeState, FADE_OUT);
    EXPECT_EQ(g_resultTimer, 0.0);
    EXPECT_EQ(g_talkActive, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryCharacter, Stage3Run, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "char" + std::to_string(info.param);
                         });

}  // namespace
