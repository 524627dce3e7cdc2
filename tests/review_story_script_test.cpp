// Every conversation of every stage, walked press by press for each of the
// three talking characters: each entry must lead to the next one, the
// conversation must end exactly at its last entry, and it must end the way
// the stage needs (closing entry, or the stage clear). A wrong or missing
// row in the story script shows up here as a walk that stops early, runs
// into the next conversation, or never ends.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "common/game_state.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "stage/stage.h"

namespace {

const double DT = 1.0 / 64.0;
// Long enough for the slowest entrance that a conversation waits for (the
// stage-1 boss rises for about 2.64 s).
const int MAX_WAIT_FRAMES = 400;

enum Ending { ENDS_CLOSED, ENDS_STAGE_CLEAR };

struct Conversation {
    int32_t stage, character, first, last;
    Ending ending;
};

const Conversation CONVERSATIONS[] = {
    // stage 0
    {0, 0, 1, 12, ENDS_CLOSED},     {0, 0, 13, 13, ENDS_CLOSED},   {0, 0, 14, 16, ENDS_STAGE_CLEAR},
    {0, 1, 101, 104, ENDS_CLOSED},  {0, 1, 105, 105, ENDS_CLOSED}, {0, 1, 106, 106, ENDS_STAGE_CLEAR},
    {0, 2, 201, 205, ENDS_CLOSED},  {0, 2, 206, 206, ENDS_CLOSED}, {0, 2, 207, 207, ENDS_STAGE_CLEAR},
    // stage 1
    {1, 0, 19, 24, ENDS_CLOSED},    {1, 0, 25, 25, ENDS_CLOSED},   {1, 0, 26, 28, ENDS_STAGE_CLEAR},
    {1, 1, 107, 110, ENDS_CLOSED},  {1, 1, 111, 111, ENDS_CLOSED}, {1, 1, 112, 113, ENDS_STAGE_CLEAR},
    {1, 2, 208, 212, ENDS_CLOSED},  {1, 2, 213, 213, ENDS_CLOSED}, {1, 2, 214, 215, ENDS_STAGE_CLEAR},
    // stage 2
    {2, 0, 29, 31, ENDS_CLOSED},    {2, 0, 32, 35, ENDS_CLOSED},   {2, 0, 36, 37, ENDS_CLOSED},
    {2, 0, 38, 39, ENDS_STAGE_CLEAR},
    {2, 1, 114, 114, ENDS_CLOSED},  {2, 1, 115, 116, ENDS_CLOSED}, {2, 1, 117, 122, ENDS_CLOSED},
    {2, 1, 123, 125, ENDS_CLOSED},  {2, 1, 126, 126, ENDS_STAGE_CLEAR},
    {2, 2, 216, 217, ENDS_CLOSED},  {2, 2, 218, 225, ENDS_CLOSED}, {2, 2, 226, 228, ENDS_CLOSED},
    {2, 2, 229, 229, ENDS_STAGE_CLEAR},
    // stage 3
    {3, 0, 42, 43, ENDS_CLOSED},    {3, 0, 44, 50, ENDS_CLOSED},   {3, 0, 52, 55, ENDS_CLOSED},
    {3, 0, 56, 58, ENDS_CLOSED},    {3, 0, 59, 62, ENDS_STAGE_CLEAR},
    {3, 1, 129, 129, ENDS_CLOSED},  {3, 1, 130, 146, ENDS_CLOSED}, {3, 1, 147, 151, ENDS_CLOSED},
    {3, 1, 152, 154, ENDS_CLOSED},  {3, 1, 155, 161, ENDS_STAGE_CLEAR},
    {3, 2, 232, 232, ENDS_CLOSED},  {3, 2, 233, 235, ENDS_CLOSED}, {3, 2, 236, 238, ENDS_CLOSED},
    {3, 2, 239, 241, ENDS_CLOSED},  {3, 2, 242, 245, ENDS_STAGE_CLEAR},
    // stage 4
    {4, 0, 63, 65, ENDS_CLOSED},    {4, 0, 67, 68, ENDS_CLOSED},   {4, 0, 69, 72, ENDS_CLOSED},
    {4, 0, 73, 73, ENDS_CLOSED},    {4, 0, 74, 75, ENDS_STAGE_CLEAR},
    {4, 1, 162, 162, ENDS_CLOSED},  {4, 1, 163, 166, ENDS_CLOSED}, {4, 1, 167, 170, ENDS_CLOSED},
    {4, 1, 73, 73, ENDS_CLOSED},    {4, 1, 171, 172, ENDS_STAGE_CLEAR},
    {4, 2, 246, 246, ENDS_CLOSED},  {4, 2, 247, 248, ENDS_CLOSED}, {4, 2, 249, 251, ENDS_CLOSED},
    {4, 2, 73, 73, ENDS_CLOSED},    {4, 2, 252, 253, ENDS_STAGE_CLEAR},
    // stage 5
    {5, 0, 79, 82, ENDS_CLOSED},    {5, 0, 83, 93, ENDS_CLOSED},   {5, 0, 94, 94, ENDS_STAGE_CLEAR},
    {5, 1, 173, 177, ENDS_CLOSED},  {5, 1, 178, 183, ENDS_CLOSED}, {5, 1, 184, 184, ENDS_STAGE_CLEAR},
    {5, 2, 254, 255, ENDS_CLOSED},  {5, 2, 256, 264, ENDS_CLOSED}, {5, 2, 265, 265, ENDS_STAGE_CLEAR},
    // character 2's partners joining, in any stage
    {0, 2, 301, 301, ENDS_CLOSED},  {1, 2, 302, 302, ENDS_CLOSED}, {2, 2, 303, 303, ENDS_CLOSED},
    {3, 2, 304, 304, ENDS_CLOSED},  {4, 2, 305, 305, ENDS_CLOSED}, {5, 2, 306, 306, ENDS_CLOSED},
};

class StoryScriptWalk : public ::testing::Test {
protected:
    void SetUp() override { Reset(0, 0); }
    void TearDown() override { g_talkActive = 0; }

    // The stage as its conversation finds it: an empty field, no boss yet,
    // and in stage 3 the view past x 800, where the boss is called in.
    static void Reset(int32_t stage, int32_t character) {
        memset(g_objects, 0, sizeof g_objects);
        memset(g_partners, 0, sizeof g_partners);
        memset(&g_player, 0, sizeof g_player);
        g_player.x = 224.0;
        g_player.y = 400.0;
        g_player.w = 32.0;
        g_player.h = 40.0;
        g_stage = stage;
        g_charId = character;
        g_bossIndex = BOSS_NONE;
        g_bossPhase = BOSS_PHASE_NONE;
        g_stagePhase = stage == 3 ? 2 : 0;
        g_scrollDir = stage == 1 || stage == 3 ? SCROLL_RIGHT : SCROLL_UP;
        g_fadeState = FADE_NONE;
        g_nextSceneId = SCENE_STAGE;
        g_dt = DT;
        g_btnCancel = 0;
        g_btnCancelLatch = 0;
        g_talkActive = 0;
        g_talkTimer = 0.0;
        g_talkBoxAlpha = 250.0;
        for (int32_t& flag : g_spawnFlags) flag = 1;
    }

    // Leaves the shown entry with a fresh press; an entry that waits for a
    // boss is then given frames (with the button released) until it moves.
    static void LeaveShownEntry() {
        int32_t line = g_talkLine;
        g_btnCancel = 1;
        g_btnCancelLatch = 0;
        UpdateDialogueFlow();
        g_btnCancel = 0;
        for (int i = 0; i < MAX_WAIT_FRAMES && g_talkActive == 1 && g_talkLine == line; ++i) {
            g_btnCancelLatch = 0;
            g_btnCancel = 1;
            UpdateDialogueFlow();
            g_btnCancel = 0;
        }
    }
};

TEST_F(StoryScriptWalk, EveryConversationRunsFromItsFirstEntryToItsLast) {
    for (const Conversation& c : CONVERSATIONS) {
        Reset(c.stage, c.character);
        OpenConversation(c.first);
        std::string where = "stage " + std::to_string(c.stage) + " character " +
                            std::to_string(c.character) + " from " + std::to_string(c.first);
        for (int32_t entry = c.first; entry < c.last; ++entry) {
            ASSERT_EQ(g_talkLine, entry) << where;
            LeaveShownEntry();
            ASSERT_EQ(g_talkActive, 1) << where << ": ended early at " << entry;
        }
        ASSERT_EQ(g_talkLine, c.last) << where;
        LeaveShownEntry();
        if (c.ending == ENDS_STAGE_CLEAR) {
            EXPECT_EQ(g_talkActive, 0) << where;
            EXPECT_EQ(g_nextSceneId, SCENE_RESULT) << where;
            EXPECT_EQ(g_fadeState, FADE_OUT) << where;
        } else {
            EXPECT_EQ(g_talkActive, 1) << where;
            EXPECT_EQ(g_talkLine, 0) << where << ": ran on past " << c.last;
            EXPECT_EQ(g_fadeState, FADE_NONE) << where;
        }
    }
}

static bool KindInPool(int32_t kind) {
    for (const Actor& a : g_objects) {
        if (a.state != STATE_FREE && a.kind == kind) return true;
    }
    return false;
}

// The bosses that the conversations call in: the entry whose leaving calls
// each one, and the state it stands in once its conversation has closed.
TEST_F(StoryScriptWalk, EachBossIsCalledByItsEntryAndInPlaceWhenTheTalkCloses) {
    struct Case {
        int32_t stage, character, first, last, callEntry;
        int32_t kind, state;
    };
    const Case cases[] = {
        {0, 0, 1, 12, 7, KIND_STAGE0_BOSS, 3},      {0, 1, 101, 104, 101, KIND_STAGE0_BOSS, 3},
        {0, 2, 201, 205, 201, KIND_STAGE0_BOSS, 3},
        {1, 0, 19, 24, 20, KIND_STAGE1_BOSS, 2},    {1, 1, 107, 110, 107, KIND_STAGE1_BOSS, 2},
        {1, 2, 208, 212, 208, KIND_STAGE1_BOSS, 2},
        {3, 0, 44, 50, 44, KIND_STAGE3_BOSS, 3},    {3, 1, 130, 146, 139, KIND_STAGE3_BOSS, 3},
        {3, 2, 233, 235, 233, KIND_STAGE3_BOSS, 3},
        {4, 0, 69, 72, 72, KIND_STAGE4_BOSS, 1},    {4, 1, 167, 170, 170, KIND_STAGE4_BOSS, 1},
        {4, 2, 249, 251, 251, KIND_STAGE4_BOSS, 1},
        {5, 0, 83, 93, 84, KIND_STAGE5_BOSS, 2},    {5, 1, 178, 183, 179, KIND_STAGE5_BOSS, 2},
        {5, 2, 256, 264, 257, KIND_STAGE5_BOSS, 2},
    };
    for (const Case& c : cases) {
        Reset(c.stage, c.character);
        OpenConversation(c.first);
        std::string where = "stage " + std::to_string(c.stage) + " character " +
                            std::to_string(c.character);
        int32_t calledBy = -1;
        while (g_talkActive == 1 && g_talkLine != 0 && g_talkLine <= c.last) {
            int32_t leaving = g_talkLine;
            LeaveShownEntry();
            if (calledBy < 0 && KindInPool(c.kind)) calledBy = leaving;
        }
        ASSERT_EQ(g_talkLine, 0) << where;
        EXPECT_EQ(calledBy, c.callEntry) << where;
        int found = 0;
        for (const Actor& a : g_objects) {
            if (a.state == STATE_FREE || a.kind != c.kind) continue;
            ++found;
            EXPECT_EQ(a.state, c.state) << where;
        }
        EXPECT_EQ(found, 1) << where;
        EXPECT_NE(g_bossIndex, BOSS_NONE) << where;
    }
}

}  // namespace
