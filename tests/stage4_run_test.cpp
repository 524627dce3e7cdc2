// Stage 4 from its set-up to its end, for every character, through the
// stage scene's own frame with a fixed step. A test-only autopilot stands in
// for the player: it keeps the character's energy up, closes each
// conversation with fresh cancel presses, and wears the mid-boss and the boss
// down as her shots would (only while the mid-boss dashes unshielded). The
// status panel is drawn every frame, and its boss bar must follow the
// registered boss's hit points.
#include <string>
#include <vector>

#include "tests/scratch_game_folder.h"
#include "tests/stage4_fixture.h"

namespace {

// Hits come eight times a second, as a steady fire would land them.
const int HIT_EVERY_FRAMES = 8;
const int FRAME_LIMIT = 64 * 400;

class Stage4Run : public ::testing::TestWithParam<int32_t> {
protected:
    ScratchGameFolder folder;
    std::vector<std::string> events;
    int frame = 0;

    void SetUp() override {
        ASSERT_TRUE(EnterScratchGameFolder(&folder));
        EnterStageForTest(4, GetParam());
        OpenHeadlessDrawing();
        g_dt = FIXED_DT;
    }

    void TearDown() override { LeaveScratchGameFolder(&folder); }

    void Log(const std::string& what) { events.push_back(what); }

    // Cancel goes down on one frame and up on the next, only while a
    // conversation is open; released, its latch clears as input reading
    // would clear it.
    void SetCancel() {
        bool press = g_talkActive == 1 && frame % 2 == 0;
        g_btnCancel = press ? 1 : 0;
        if (!press) g_btnCancelLatch = 0;
    }

    bool BossTakesHits() const {
        if (g_bossIndex == BOSS_NONE) return false;
        const Actor* boss = BossRecord();
        if (boss->state == STATE_FREE || boss->state == STATE_DYING) return false;
        if (boss->kind == KIND_STAGE4_MIDBOSS) return boss->shield == 0;
        return boss->kind == KIND_STAGE4_BOSS && boss->hp != 0.0 && (boss->state == 1 || boss->state == 2);
    }
};

TEST_P(Stage4Run, ReachesTheStageEnd) {
    const int32_t charId = GetParam();
    const bool talks = charId != 3;

    int32_t lastTalk = 0;
    double lastBossHp = 0;
    int32_t lastBossState = -1;
    bool midBossHeldTheView = false;
    int spheres = 0, minions = 0, satellites = 0;
    double phaseChangeHp = 0;
    bool sawWideBar = false;
    bool cleared = false;

    for (frame = 0; frame < FRAME_LIMIT && !cleared; ++frame) {
        ASSERT_NE(g_player.state, PLAYER_DYING) << "frame " << frame;
        g_player.hp = 8.0;
        SetCancel();
        bool playFrame = g_talkActive != 1;
        bool used[OBJECT_POOL_SIZE];
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) used[i] = g_objects[i].state != STATE_FREE;

        UpdateStageScene();

        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (used[i] || g_objects[i].state == STATE_FREE) continue;
            int32_t kind = g_objects[i].kind;
            if (kind == KIND_STAGE4_MIDBOSS || kind == KIND_STAGE4_SPHERE_CASTER || kind == KIND_STAGE4_BOSS) {
                Log("spawn " + std::to_string(kind));
            }
        }
        if (g_talkActive == 1 && g_talkLine != lastTalk && g_talkLine != 0 &&
            g_talkLine != lastTalk + 1) {
            Log("talk " + std::to_string(g_talkLine));
        }
        lastTalk = g_talkActive == 1 ? g_talkLine : 0;

        // The view stands still while the mid-boss lives.
        const Actor* boss = BossRecord();
        if (g_bossIndex != BOSS_NONE && boss->kind == KIND_STAGE4_MIDBOSS && boss->state != STATE_DYING &&
            boss->state >= 2) {
            ASSERT_GE(g_scrollY, 744.0) << "frame " << frame;
            ASSERT_LE(g_scrollY, 760.0) << "frame " << frame;
            midBossHeldTheView = true;
        }

        // The autopilot's shots land after the objects have moved.
        if (playFrame && frame % HIT_EVERY_FRAMES == 0 && BossTakesHits()) {
            int32_t kind = BossRecord()->kind;
            int32_t index = g_bossIndex;
            double hpBefore = g_objects[index].hp;
            int32_t stateBefore = g_objects[index].state;
            HitAsAShotWould(index, g_player.damage);
            if (kind == KIND_STAGE4_BOSS && stateBefore == 1 && g_objects[index].state == 2) {
                phaseChangeHp = hpBefore - g_player.damage;
            }
            if (kind == KIND_STAGE4_MIDBOSS && g_objects[index].state == STATE_DYING) Log("mid-boss down");
            if (kind == KIND_STAGE4_BOSS && g_objects[index].hp == 0.0) Log("boss down");
        }
        if (g_bossIndex != BOSS_NONE && boss->kind == KIND_STAGE4_BOSS) {
            if (boss->state != lastBossState && boss->state == 2) Log("second phase");
            if (boss->hp == 100.0 && lastBossHp != 100.0) {
                Log("raised");
                EXPECT_EQ(g_bossMaxHp, 70);
            }
            lastBossState = boss->state;
            lastBossHp = boss->hp;
        }

        // What came in this frame, by the stage or by the hits.
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (used[i] || g_objects[i].state == STATE_FREE) continue;
            int32_t kind = g_objects[i].kind;
            spheres += kind == KIND_STAGE4_SPHERE;
            minions += kind == KIND_STAGE4_MINION;
            satellites += kind == KIND_SATELLITE;
        }

        // The boss bar, drawn as the panel draws it each frame.
        int32_t width = DrawnBossFillWidth();
        int32_t expected = g_bossBarAlpha > 0.0 ? ExpectedBossFillWidth() : -1;
        ASSERT_EQ(width, expected) << "frame " << frame << " hp " << BossRecord()->hp;
        sawWideBar = sawWideBar || width > 128;

        if (g_fadeState == FADE_OUT && g_nextSceneId == SCENE_RESULT) {
            Log("clear");
            cleared = true;
        }
    }
    ASSERT_TRUE(cleared) << "the stage never ended; view y " << g_scrollY;

    std::vector<std::string> expected;
    auto talk = [&](int32_t a, int32_t b, int32_t c) {
        if (talks) expected.push_back("talk " + std::to_string(EntryFor(a, b, c)));
    };
    talk(63, 162, 246);
    expected.push_back("spawn 79");
    talk(67, 163, 247);
    expected.push_back("mid-boss down");
    expected.push_back("spawn 81");
    talk(69, 167, 249);
    expected.push_back("spawn 88");
    expected.push_back("second phase");
    talk(73, 73, 73);
    expected.push_back("raised");
    expected.push_back("boss down");
    talk(74, 171, 252);
    expected.push_back("clear");
    EXPECT_EQ(events, expected);

    EXPECT_TRUE(midBossHeldTheView);
    EXPECT_GT(minions, 0);
    EXPECT_GT(spheres, 0);
    EXPECT_EQ(satellites, 2);
    // The phase change came with the first hit to 8 or less.
    EXPECT_LE(phaseChangeHp, 8.0);
    EXPECT_GT(phaseChangeHp, 8.0 - g_player.damage);
    EXPECT_TRUE(sawWideBar);  // 100 against the spawn value of 70
    EXPECT_EQ(g_playerHittable, 0);
    EXPECT_EQ(g_talkActive, 0);
    EXPECT_EQ(g_scrollY, 0.0);
    // Every minion went with the mid-boss.
    EXPECT_EQ(CountKinds(KIND_STAGE4_MINION, KIND_STAGE4_MINION), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryCharacter, Stage4Run, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "char" + std::to_string(info.param);
                         });

}  // namespace
