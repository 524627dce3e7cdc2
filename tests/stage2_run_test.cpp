// Stage 2 played through from its set-up to its end, for every character and
// both branches of the route, by the stage scene's own frame with a fixed
// step. A test-only autopilot stands in for the player: it keeps her energy
// up, steers her to the side of the field that picks the branch, closes every
// conversation with cancel presses, and lands hits on the boss as her shots
// would. The run checks the route, the conversations, the boss's phases, the
// stops with their shots, the boss bar and the stage end.
#include <math.h>

#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/game_state.h"
#include "front/render.h"
#include "platform/headless/headless_gfx.h"
#include "platform/headless/headless_sound.h"
#include "shell/audio.h"
#include "shell/graphics.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"

namespace {

const double STEP = 1.0 / 64.0;
const int FRAME_LIMIT = 60000;
const int FRAMES_BETWEEN_HITS = 16;
const double FULL_ENERGY = 8.0;

struct RunCase {
    int32_t charId;
    bool leftBranch;
};

std::string Describe(const RunCase& c) {
    return "char" + std::to_string(c.charId) + (c.leftBranch ? "_left" : "_right");
}

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << Describe(c);
}

int32_t ByCharacter(int32_t a, int32_t b, int32_t c) {
    return g_charId == 0 ? a : g_charId == 1 ? b : c;
}

// One stop of the boss: where it stood, its hit points, and the shots that
// left it in that frame.
struct Stop {
    double x;
    double hp;
    std::vector<int32_t> shots;
};

class Stage2Run : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override {
        EnterStageForTest(2, GetParam().charId);
        ASSERT_EQ(InitSound(), 0);
        OpenHeadlessDrawing();
        g_dt = STEP;
    }
    void TearDown() override {
        ReleaseSoundObjects();
        HeadlessResetSound();
    }

    std::vector<int32_t> phases;         // of the route, as they came
    std::vector<int32_t> talks;          // first entries of the conversations opened
    std::vector<int32_t> bossStates;     // of the stage-2 boss, as they came
    std::vector<Stop> stops;
    bool pressedLastFrame = false;
    int bossIndex = -1;
    double spawnViewY = 0.0, spawnViewYBefore = 0.0;
    int hitTimer = 0;
    int hitsChecked = 0;
    std::vector<std::string> faults;

    // ---- the autopilot -------------------------------------------------
    void Steer() {
        g_keyLeft = g_keyRight = 0;
        bool beforeFork = g_stagePhase == STAGE2_CLIMB_1;
        bool underControl = g_player.state == PLAYER_NORMAL || g_player.state == PLAYER_HIT;
        // She enters with her centre on 240, which already picks the right
        // branch; for the left one she flies over to the left side.
        if (beforeFork && underControl && GetParam().leftBranch && g_player.x + g_player.w / 2 > 120.0) {
            g_keyLeft = 1;
        }
    }

    // Input reading's part: a press is one frame held, then released, which
    // clears the latch.
    void PressCancelInConversations() {
        bool press = !pressedLastFrame && g_talkActive == 1 && g_talkLine != 0 && g_talkBoxAlpha >= 250.0;
        g_btnCancel = press ? 1 : 0;
        if (!press) g_btnCancelLatch = 0;
        pressedLastFrame = press;
    }

    // What a shot striking the registered boss does, on the kinds met here:
    // the stage-2 boss and, once its shield is down, the mid-boss.
    void HitRegisteredBoss() {
        if (g_bossIndex == BOSS_NONE) return;
        Actor* boss = BossRecord();
        if (boss->state == STATE_FREE || boss->state == STATE_DYING || boss->state == STATE_DEFEATED) return;
        if (boss->shield != 0 || boss->hp == 0.0) return;
        if (++hitTimer < FRAMES_BETWEEN_HITS) return;
        hitTimer = 0;
        boss->hp -= g_player.damage;
        if (boss->hp > 0.0) return;
        g_score += boss->scoreValue;
        bool stageBoss = boss->kind == KIND_STAGE2_BOSS;
        ApplyKillEffect(g_bossIndex);
        if (stageBoss && g_charId <= 2) talks.push_back(g_talkLine);
    }

    // Objects of a family that has no set-up yet get no size and would
    // stand in the pool for ever; in the game their own behaviour takes them
    // away. Their records are given back.
    static void FreeObjectsWithoutSetUp() {
        for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
            Actor* a = &g_objects[i];
            if (a->state == STATE_FREE || a->w != 0.0 || a->h != 0.0) continue;
            a->state = STATE_FREE;
            if (g_bossIndex == i) g_bossIndex = BOSS_NONE;
        }
    }

    // ---- what is watched -----------------------------------------------
    static int32_t BossBarFill() {
        GfxClear(g_device, 0xFF0000FFu);
        GfxSpriteBegin(g_sprite, GFX_SPRITE_ALPHABLEND | GFX_SPRITE_DONOTSAVESTATE);
        DrawStatusPanel();
        GfxSpriteEnd(g_sprite);
        for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
            const HeadlessDraw& d = g_headlessGfx.draws[i];
            if (d.type != HEADLESS_DRAW_SPRITE || d.source.top != 184 || d.source.left != 656) continue;
            if (d.source.bottom - d.source.top != 16) continue;
            return d.source.right - d.source.left;
        }
        return -1;
    }

    static int FindStage2Boss() {
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (g_objects[i].state != STATE_FREE && g_objects[i].kind == KIND_STAGE2_BOSS) return i;
        }
        return -1;
    }

    // The boss's shots that left it this frame: they lie within one frame's
    // flight of its muzzle.
    static std::vector<int32_t> ShotsAtMuzzle(const Actor& boss) {
        std::vector<int32_t> kinds;
        for (const Actor& a : g_objects) {
            if (a.state == STATE_FREE || a.kind < KIND_STAGE2_FAN_SHOT || a.kind > KIND_STAGE2_FAST_SHOT) continue;
            double dx = a.x - (boss.x + 2.0), dy = a.y - (boss.y + 24.0);
            if (sqrt(dx * dx + dy * dy) <= 500.0 * STEP + 1e-9) kinds.push_back(a.kind);
        }
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    }

    void Watch(bool talkBefore, int32_t lineBefore, double viewYBefore) {
        if (phases.empty() || phases.back() != g_stagePhase) phases.push_back(g_stagePhase);

        bool opened = g_talkActive == 1 && g_talkLine != 0 &&
                      (!talkBefore || (g_talkLine != lineBefore && g_talkLine != lineBefore + 1));
        if (opened) talks.push_back(g_talkLine);

        if (bossIndex < 0) {
            bossIndex = FindStage2Boss();
            if (bossIndex >= 0) {
                spawnViewY = g_scrollY;
                spawnViewYBefore = viewYBefore;
                if (g_bossIndex != bossIndex) faults.push_back("the boss did not register");
            }
        }
        if (bossIndex < 0) return;
        const Actor& boss = g_objects[bossIndex];
        int32_t state = boss.kind == KIND_STAGE2_BOSS ? boss.state : STATE_FREE;
        bool changed = bossStates.empty() || bossStates.back() != state;
        if (changed) bossStates.push_back(state);
        if (!changed) return;

        if (state == 3 && bossStates.size() >= 2 && bossStates[bossStates.size() - 2] != 4) {
            // The fight begins: the first fan and the satellites.
            std::vector<int32_t> fan = ShotsAtMuzzle(boss);
            if (fan != std::vector<int32_t>(4, KIND_STAGE2_FAN_SHOT)) faults.push_back("no first fan");
            int satellites = 0;
            for (const Actor& a : g_objects) satellites += a.state != STATE_FREE && a.kind == KIND_SATELLITE;
            if (satellites != 4) faults.push_back("satellites: " + std::to_string(satellites));
            if (std::string(g_headlessSound.playingTrack) != "game/music09.mid") faults.push_back("no boss music");
            if (boss.shield != 0) faults.push_back("shield still up");
        }
        if (state == 4) stops.push_back({boss.x, boss.hp, ShotsAtMuzzle(boss)});
    }

    void CheckBossBarAfterHit(double hpBefore) {
        if (g_bossIndex == BOSS_NONE || BossRecord()->hp == hpBefore) return;
        double hp = BossRecord()->hp;
        // The fill is 128 pixels at the spawn's hit points; none below one pixel.
        int32_t expected = hp > 0.0 ? (int32_t)(128.0 * hp / g_bossMaxHp) : 0;
        if (expected == 0) expected = -1;
        int32_t fill = BossBarFill();
        if (BossRecord()->kind == KIND_STAGE2_BOSS) {
            ++hitsChecked;
            EXPECT_EQ(g_bossMaxHp, 60);
            EXPECT_EQ(fill, expected) << "hp " << hp;
        }
    }
};

TEST_P(Stage2Run, PlaysThroughToTheStageEnd) {
    const RunCase& c = GetParam();
    bool reachedEnd = false;
    bool died = false;
    int frame = 0;
    for (; frame < FRAME_LIMIT; ++frame) {
        g_player.hp = FULL_ENERGY;
        Steer();
        PressCancelInConversations();
        bool talkBefore = g_talkActive == 1;
        int32_t lineBefore = g_talkLine;
        double viewYBefore = g_scrollY;

        UpdateStageScene();
        BossBarFill();  // the renderer's part: the bar's alpha follows the registration

        Watch(talkBefore, lineBefore, viewYBefore);
        double hpBefore = BossRecord()->hp;
        if (g_talkActive != 1) HitRegisteredBoss();
        CheckBossBarAfterHit(hpBefore);
        FreeObjectsWithoutSetUp();

        if (g_player.state == PLAYER_DYING) died = true;
        if (g_fadeState == FADE_OUT) {
            reachedEnd = g_nextSceneId == SCENE_RESULT;
            break;
        }
    }
    ASSERT_FALSE(died);
    ASSERT_TRUE(reachedEnd) << "view " << g_scrollX << ", " << g_scrollY << " phase " << g_stagePhase
                            << " boss state " << (bossIndex >= 0 ? g_objects[bossIndex].state : -1);
    EXPECT_EQ(faults, std::vector<std::string>());

    // The route, by the side she stood on at the fork.
    std::vector<int32_t> route = c.leftBranch ? std::vector<int32_t>{0, 1, 3, 5, 7}
                                              : std::vector<int32_t>{0, 2, 4, 6, 7};
    EXPECT_EQ(phases, route);

    // The conversations of the stage, leaving out those that may come in
    // between (the mid-boss's for character 1, the partners' for character 2).
    std::vector<int32_t> stageTalks;
    for (int32_t t : talks) {
        if (t != 115 && t != PARTNER1_TALK_ENTRY && t != PARTNER2_TALK_ENTRY) stageTalks.push_back(t);
    }
    std::vector<int32_t> expectedTalks;
    if (c.charId <= 2) {
        expectedTalks = {ByCharacter(29, 114, 216), ByCharacter(32, 117, 218), ByCharacter(36, 123, 226),
                         ByCharacter(38, 126, 229)};
    }
    EXPECT_EQ(stageTalks, expectedTalks);
    EXPECT_EQ(g_talkActive, 0);

    // The boss came in as the view passed y 32 on the last climb, and went
    // through its phases to the end.
    ASSERT_GE(bossIndex, 0);
    EXPECT_LT(spawnViewY, 32.0);
    EXPECT_GE(spawnViewYBefore, 32.0);
    ASSERT_GE(bossStates.size(), 5u);
    EXPECT_EQ(bossStates[0], 1);
    size_t next = 1;
    if (c.charId <= 2) {
        EXPECT_EQ(bossStates[next++], 2);  // the conversation at the top
    }
    for (; next < bossStates.size() - 2; ++next) {
        EXPECT_EQ(bossStates[next], (next % 2 == (c.charId <= 2 ? 0 : 1)) ? 3 : 4) << next;
    }
    EXPECT_EQ(bossStates[bossStates.size() - 2], STATE_DEFEATED);
    EXPECT_EQ(bossStates.back(), STATE_FREE);
    EXPECT_EQ(g_bossIndex, BOSS_NONE);
    EXPECT_GT(hitsChecked, 40);
    EXPECT_EQ(BossBarFill(), -1);

    // The stops: right side, middle, left side, middle, ... with their shots.
    ASSERT_GE(stops.size(), 6u);
    const double cycle[4] = {400.0, 220.0, 40.0, 220.0};
    bool sawReaim = false, sawFast = false;
    for (size_t k = 0; k < stops.size(); ++k) {
        SCOPED_TRACE("stop " + std::to_string(k));
        const Stop& s = stops[k];
        EXPECT_EQ(s.x, cycle[k % 4]);
        std::vector<int32_t> expected;
        if (s.x == 220.0) {
            expected = {69, 69, 69, 69};
            if (s.hp <= 30.0) expected.push_back(72), sawFast = true;
        } else {
            if (s.hp < 30.0) expected.push_back(70), sawReaim = true;
            expected.push_back(71);
        }
        EXPECT_EQ(s.shots, expected) << "hp " << s.hp;
    }
    EXPECT_TRUE(sawReaim);
    EXPECT_TRUE(sawFast);
    EXPECT_GE(g_score, 100000);
}

std::vector<RunCase> AllRuns() {
    std::vector<RunCase> runs;
    for (int32_t charId = 0; charId < CHARACTER_COUNT; ++charId) {
        runs.push_back({charId, false});
        runs.push_back({charId, true});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryCharacterBothBranches, Stage2Run, ::testing::ValuesIn(AllRuns()),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return Describe(info.param); });

}  // namespace
