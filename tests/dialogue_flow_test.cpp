// Conversations in stage play: advancing with the cancel button, the closing
// entry, the story script's effects on the stage, conversations that open
// while one is already open, and the boss entrances run meanwhile.
#include <gtest/gtest.h>
#include <string.h>

#include "common/game_state.h"
#include "stage/dialogue.h"
#include "stage/stage.h"
#include "stage/kinds.h"

namespace {

const double DT = 1.0 / 64.0;  // exact in binary, so sums of steps are too

class DialogueFlow : public ::testing::Test {
protected:
    void SetUp() override {
        memset(g_objects, 0, sizeof g_objects);
        memset(g_partners, 0, sizeof g_partners);
        memset(&g_player, 0, sizeof g_player);
        g_bossIndex = BOSS_NONE;
        g_bossPhase = BOSS_PHASE_NONE;
        g_stagePhase = 0;
        g_stage = 0;
        g_charId = 0;
        g_scrollDir = SCROLL_UP;
        g_scrollX = 100.0;
        g_scrollY = 100.0;
        g_fadeState = FADE_NONE;
        g_nextSceneId = SCENE_STAGE;
        g_resultTimer = 7.0;
        g_dt = DT;
        g_btnCancel = 0;
        g_btnCancelLatch = 0;
        // Nothing open, so the first opening below starts clean.
        g_talkActive = 0;
        g_talkTimer = 0.0;
        g_talkBoxAlpha = 250.0;
        // A fresh attempt, as stage set-up leaves it: no spawn still waiting
        // from an earlier case.
        for (int32_t& flag : g_spawnFlags) flag = 1;
    }
    void TearDown() override { g_talkActive = 0; }

    static void Open(int32_t stage, int32_t character, int32_t entry) {
        g_stage = stage;
        g_charId = character;
        OpenConversation(entry);
        g_talkBoxAlpha = 250.0;  // the window fully in
        g_talkTimer = 0.0;
    }
    // One frame with a fresh cancel press.
    static void Press() {
        g_btnCancel = 1;
        g_btnCancelLatch = 0;
        UpdateDialogueFlow();
    }
    static Actor* PlaceBoss(int32_t index, int32_t kind, int32_t state) {
        Actor* a = &g_objects[index];
        a->kind = kind;
        a->state = state;
        a->shield = 1;
        g_bossIndex = index;
        return a;
    }
    static void FillPool(int32_t kind) {
        for (Actor& a : g_objects) {
            a.state = STATE_ACTIVE;
            a.kind = kind;
        }
    }
};

TEST_F(DialogueFlow, EachFreshPressLeavesOneEntry) {
    Open(0, 0, 1);
    Press();
    EXPECT_EQ(g_talkLine, 2);
    EXPECT_EQ(g_btnCancelLatch, 1);
    // Still held: the latch holds it back.
    UpdateDialogueFlow();
    EXPECT_EQ(g_talkLine, 2);
    Press();
    EXPECT_EQ(g_talkLine, 3);
}

TEST_F(DialogueFlow, PressWhileTheWindowFadesInDoesNothing) {
    Open(0, 0, 1);
    g_talkBoxAlpha = 100.0;
    Press();
    EXPECT_EQ(g_talkLine, 1);
    EXPECT_EQ(g_btnCancelLatch, 0);
    EXPECT_DOUBLE_EQ(g_talkBoxAlpha, 100.0 + 500.0 * DT);
    // Held on until the window is in: the press then counts.
    g_talkBoxAlpha = 249.0;
    UpdateDialogueFlow();
    EXPECT_EQ(g_talkBoxAlpha, 250.0);
    UpdateDialogueFlow();
    EXPECT_EQ(g_talkLine, 2);
}

TEST_F(DialogueFlow, ClosingEntryEndsTheConversationAQuarterSecondLater) {
    Open(0, 0, 12);  // the last entry of the first conversation: Close
    Press();
    ASSERT_EQ(g_talkLine, 0);
    ASSERT_EQ(g_talkActive, 1);
    g_btnCancel = 0;
    g_btnCancelLatch = 0;
    int frames = 1;
    while (g_talkActive == 1 && frames < 100) {
        UpdateDialogueFlow();
        ++frames;
    }
    // The timer passes 0.5 at twice the time step after 17 frames of 1/64 s.
    EXPECT_EQ(frames, 18);
    EXPECT_EQ(g_btnCancelLatch, 1);
    // The window fades from the press on, the frame of the end included.
    EXPECT_DOUBLE_EQ(g_talkBoxAlpha, 250.0 - 18 * 300.0 * DT);
}

TEST_F(DialogueFlow, LeavingAnEntryFollowsTheScript) {
    struct Case {
        int32_t stage, character, entry;
        int32_t nextLine;
    };
    const Case cases[] = {
        {0, 0, 3, 4},   // no effect: the next entry
        {0, 0, 12, 0},  // Close skips entry 13, which opens on its own
        {0, 1, 104, 0},   {1, 2, 212, 0},   {2, 1, 116, 0},  // character 1's mid-boss talk
        {2, 0, 116, 117},                                    // not an effect entry for character 0
        {3, 2, 232, 0},   {4, 0, 73, 0},                     // the entry all three share
        {4, 1, 73, 0},    {4, 2, 166, 167},  // character 1's Close is nothing to character 2
        {5, 1, 177, 0},   {5, 2, 303, 0},    // a partner joining
        {1, 2, 306, 0},
    };
    for (const Case& c : cases) {
        g_talkActive = 0;
        Open(c.stage, c.character, c.entry);
        Press();
        EXPECT_EQ(g_talkLine, c.nextLine) << "stage " << c.stage << " entry " << c.entry;
        EXPECT_EQ(g_talkActive, 1) << "entry " << c.entry;
    }
}

TEST_F(DialogueFlow, StageClearEndsAtOnceAndStartsTheResultFade) {
    Open(0, 0, 16);
    Press();
    EXPECT_EQ(g_talkActive, 0);
    EXPECT_EQ(g_talkLine, 16);
    EXPECT_EQ(g_nextSceneId, SCENE_RESULT);
    EXPECT_EQ(g_fadeState, FADE_OUT);
    EXPECT_EQ(g_resultTimer, 0.0);
    EXPECT_EQ(g_talkBoxAlpha, 250.0);
}

TEST_F(DialogueFlow, WaitEntryHoldsUntilTheBossHasArrived) {
    PlaceBoss(3, KIND_STAGE0_BOSS, 2);
    g_bossPhase = BOSS_PHASE_SPAWNED;
    Open(0, 0, 8);
    g_talkTimer = 0.3;
    Press();
    EXPECT_EQ(g_talkLine, 8);
    EXPECT_EQ(g_btnCancelLatch, 1);
    EXPECT_EQ(g_talkTimer, 0.0);
    g_bossPhase = BOSS_PHASE_ARRIVED;
    Press();
    EXPECT_EQ(g_talkLine, 9);
}

TEST_F(DialogueFlow, WaitingEntryRunsTheEntranceUntilTheBossArrives) {
    // The last boss comes down while its Wait entry is shown.
    Actor* boss = PlaceBoss(0, KIND_STAGE5_BOSS, 1);
    boss->x = 224;
    boss->y = -60;
    boss->w = 32;
    boss->h = 48;
    boss->vy = 60;
    g_bossPhase = BOSS_PHASE_SPAWNED;
    Open(5, 1, 180);
    int frames = 0;
    while (g_bossPhase != BOSS_PHASE_ARRIVED && frames < 1000) {
        Press();
        ++frames;
    }
    // 108 pixels at 60 per second: 1.8 s. Every press before it was held.
    EXPECT_EQ(frames, 116);
    EXPECT_EQ(g_talkLine, 180);
    Press();
    EXPECT_EQ(g_talkLine, 181);
}

TEST_F(DialogueFlow, BossThatFoundThePoolFullIsTriedAgain) {
    // Every record taken, and none a bullet: the stage-3 boss call cannot
    // place the boss, so the course stays at the call and the entry stays.
    FillPool(1);
    g_stagePhase = 2;
    Open(3, 0, 44);
    Press();
    EXPECT_EQ(g_talkLine, 44);
    EXPECT_EQ(g_stagePhase, 2);

    // A Wait entry whose boss is missing frees the last common bullet for it.
    g_talkActive = 0;
    FillPool(1);
    g_objects[20].kind = 116;
    g_objects[40].kind = 100;
    Open(1, 0, 21);
    g_bossPhase = BOSS_PHASE_NONE;
    UpdateDialogueFlow();
    EXPECT_EQ(g_talkLine, 21);
    EXPECT_FALSE(g_objects[40].state != STATE_FREE && g_objects[40].kind == 100);
    EXPECT_EQ(g_objects[20].state, STATE_ACTIVE);
    EXPECT_EQ(g_objects[20].kind, 116);
}

TEST_F(DialogueFlow, BossRecordEffects) {
    Actor* boss = PlaceBoss(6, KIND_STAGE0_BOSS, 2);
    Open(0, 2, 205);
    Press();
    EXPECT_EQ(boss->state, 3);
    EXPECT_EQ(boss->shield, 0);
    EXPECT_EQ(boss->aux3, 2.0);

    g_talkActive = 0;
    boss->shield = 1;
    Open(1, 1, 111);
    Press();
    EXPECT_EQ(boss->state, STATE_DEFEATED);
    EXPECT_EQ(boss->shield, 0);

    g_talkActive = 0;
    Open(2, 0, 33);
    Press();
    EXPECT_EQ(boss->state, 2);
    EXPECT_EQ(g_talkLine, 34);

    g_talkActive = 0;
    Open(3, 1, 146);
    Press();
    EXPECT_EQ(boss->state, 3);
    EXPECT_EQ(boss->vx, -40.0);

    g_talkActive = 0;
    boss->shield = 1;
    Open(3, 2, 238);
    Press();
    EXPECT_EQ(boss->state, 6);
    EXPECT_EQ(boss->shield, 0);
    EXPECT_EQ(boss->spin, 16.0);

    g_talkActive = 0;
    boss->hp = 3.0;
    Open(4, 2, 73);
    Press();
    EXPECT_EQ(boss->hp, 100.0);

    // With no boss registered the changes go nowhere.
    g_bossIndex = BOSS_NONE;
    g_talkActive = 0;
    boss->hp = 3.0;
    Open(4, 0, 73);
    Press();
    EXPECT_EQ(boss->hp, 3.0);
    EXPECT_EQ(g_talkLine, 0);
}

TEST_F(DialogueFlow, ForkTurnsByTheSideSheStandsOn) {
    struct Case {
        double centreX;
        int32_t dir, phase, srcX;
    };
    const Case cases[] = {{239.0, SCROLL_LEFT, 1, 104}, {240.0, SCROLL_RIGHT, 2, 64}};
    for (const Case& c : cases) {
        for (int32_t character : {0, 2}) {
            SetUp();
            g_player.x = c.centreX - 16;
            g_player.y = 300;
            g_player.w = 32;
            g_player.h = 40;
            for (Actor& p : g_partners) p = g_player;
            Open(2, character, character == 0 ? 31 : 217);
            Press();
            EXPECT_EQ(g_talkLine, 0);
            EXPECT_EQ(g_scrollDir, c.dir);
            EXPECT_EQ(g_stagePhase, c.phase);
            EXPECT_EQ(g_player.x, c.centreX - 20);
            EXPECT_EQ(g_player.y, 304);
            EXPECT_EQ(g_player.w, 40);
            EXPECT_EQ(g_player.h, 32);
            EXPECT_EQ(g_player.srcX, c.srcX);
            // Only character 2's partners turn with her.
            for (const Actor& p : {g_partners[0], g_partners[1]}) {
                EXPECT_EQ(p.w, character == 2 ? 40 : 32);
                EXPECT_EQ(p.srcX, character == 2 ? c.srcX : 0);
            }
        }
    }
}

TEST_F(DialogueFlow, AfterTheStage3BossTheClimbBegins) {
    Actor* boss = PlaceBoss(2, KIND_STAGE3_BOSS, STATE_ACTIVE);
    g_scrollDir = SCROLL_RIGHT;
    g_player = Actor{};
    g_player.x = 100;
    g_player.y = 200;
    g_player.w = 40;
    g_player.h = 32;
    g_player.srcX = 64;
    g_partners[0] = g_player;
    g_partners[1] = g_player;
    Open(3, 1, 154);
    Press();
    EXPECT_EQ(g_talkLine, 0);
    EXPECT_EQ(boss->state, STATE_DEFEATED);
    EXPECT_EQ(g_scrollDir, SCROLL_UP);
    EXPECT_EQ(g_scrollX, 0.0);
    EXPECT_EQ(g_scrollY, 1728.0);
    for (const Actor& a : {g_player, g_partners[0], g_partners[1]}) {
        EXPECT_EQ(a.x, 104);
        EXPECT_EQ(a.y, 196);
        EXPECT_EQ(a.w, 32);
        EXPECT_EQ(a.h, 40);
        EXPECT_EQ(a.srcX, 0);
    }
}

TEST_F(DialogueFlow, ConversationOpenedMeanwhileWaitsItsTurn) {
    Open(0, 2, 201);
    // The partner joins in the same frame: it must not replace the boss talk.
    OpenConversation(303);
    EXPECT_EQ(g_talkLine, 201);
    EXPECT_EQ(WaitingConversationCount(), 1);
    // The boss talk runs to its end; then the partner's opens at once.
    g_talkLine = 0;
    g_talkTimer = 0.6;
    UpdateDialogueFlow();
    EXPECT_EQ(g_talkActive, 1);
    EXPECT_EQ(g_talkLine, 303);
    EXPECT_EQ(WaitingConversationCount(), 0);
    // When it closes, play resumes.
    g_talkLine = 0;
    g_talkTimer = 0.6;
    UpdateDialogueFlow();
    EXPECT_EQ(g_talkActive, 0);
}

TEST_F(DialogueFlow, StageClearDropsWaitingConversations) {
    Open(0, 2, 207);
    OpenConversation(303);
    Press();
    EXPECT_EQ(g_talkActive, 0);
    EXPECT_EQ(WaitingConversationCount(), 0);
    // The next opening starts afresh.
    OpenConversation(1);
    EXPECT_EQ(g_talkLine, 1);
    g_talkLine = 0;
    g_talkTimer = 0.6;
    UpdateDialogueFlow();
    EXPECT_EQ(g_talkActive, 0);
}

class BossEntrances : public DialogueFlow {};

TEST_F(BossEntrances, Stage0BossRisesToExactlyFullHeight) {
    Actor* boss = PlaceBoss(4, KIND_STAGE0_BOSS, 1);
    boss->x = 220;
    boss->y = 120;
    boss->h = 1;
    boss->vy = 80;
    g_bossPhase = BOSS_PHASE_SPAWNED;
    g_dt = 0.1;
    for (int i = 0; i < 5; ++i) {
        UpdateBossEntrances();
        EXPECT_EQ(boss->state, 1);
        EXPECT_NEAR(boss->y + boss->h, 121.0, 1e-9);
    }
    UpdateBossEntrances();  // h 41 + 8 crosses 48
    EXPECT_EQ(boss->h, 48.0);
    EXPECT_NEAR(boss->y, 120.0 - 48.0, 1e-9);  // the step is kept, not corrected
    EXPECT_EQ(boss->state, 2);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_ARRIVED);
    UpdateBossEntrances();
    EXPECT_EQ(boss->h, 48.0);
}

TEST_F(BossEntrances, EachBossStopsWhereItsArrivalSays) {
    struct Case {
        int32_t kind, state;
        double x, y, w, h, vx, vy;
        int32_t arrivedState;
        double arrivedX, arrivedY;
        bool marksPhase;
        int32_t talkStep;
    };
    const Case cases[] = {
        // Up from below until its centre is on 240, snapped there.
        {KIND_STAGE1_BOSS, 1, 400, 480, 40, 48, 0, 100, 2, 400, 216, true, 0},
        // In from the left: the first x of 16 or more is kept.
        {KIND_STAGE3_BOSS, 1, -20, 216, 40, 48, 50, 0, 2, -20 + 50 * 0.1 * 8, 216, false, 1},
        // Back in from the right, set to 420.
        {KIND_STAGE3_BOSS, 4, 478, 216, 40, 48, -120, 0, 5, 420, 216, false, 0},
        // Down from above: the first y of 48 or more is kept.
        {KIND_STAGE5_BOSS, 1, 224, -60, 32, 48, 0, 70, 2, 224, -60 + 70 * 0.1 * 16, true, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Actor* boss = PlaceBoss(9, c.kind, c.state);
        boss->x = c.x;
        boss->y = c.y;
        boss->w = c.w;
        boss->h = c.h;
        boss->vx = c.vx;
        boss->vy = c.vy;
        g_talkLine = 44;
        g_dt = 0.1;
        int frames = 0;
        while (boss->state == c.state && frames < 200) {
            UpdateBossEntrances();
            ++frames;
        }
        EXPECT_EQ(boss->state, c.arrivedState) << "kind " << c.kind;
        EXPECT_NEAR(boss->x, c.arrivedX, 1e-9) << "kind " << c.kind;
        EXPECT_NEAR(boss->y, c.arrivedY, 1e-9) << "kind " << c.kind;
        EXPECT_EQ(g_bossPhase, c.marksPhase ? BOSS_PHASE_ARRIVED : BOSS_PHASE_NONE);
        EXPECT_EQ(g_talkLine, 44 + c.talkStep) << "kind " << c.kind;
        if (c.kind == KIND_STAGE5_BOSS) {
            EXPECT_EQ(boss->shield, 0);
        }
    }
}

TEST_F(BossEntrances, OtherStatesAndKindsStandStill) {
    Actor* boss = PlaceBoss(1, KIND_STAGE0_BOSS, 2);
    boss->y = 50;
    boss->vy = 80;
    Actor* other = &g_objects[2];
    other->kind = 68;  // the stage-2 boss comes down by its own behaviour
    other->state = 1;
    other->vy = 80;
    UpdateBossEntrances();
    EXPECT_EQ(boss->y, 50.0);
    EXPECT_EQ(other->y, 0.0);
}

}  // namespace
