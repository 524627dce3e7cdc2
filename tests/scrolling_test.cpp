// The view's course and its stage events: each event's test and consequence
// (character 3's included), the ends that a step lands on exactly, and whole
// courses driven frame by frame for every stage, character and step.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/spawn_scripts.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"

namespace {

// A flag of 1 marks a script event still to come, and 0 keeps it from firing. Call it after
// StartStageForTest, which sets the flags; from then on, objects counted in a test come from the
// stage events alone.
void NoScriptEvents() {
    for (int i = 0; i < SCRIPT_FLAG_LIMIT; ++i) g_spawnFlags[i] = 0;
}

// ---------------------------------------------------------------------------
// Single events.

TEST(StageEventTest, TopOpensItsConversationOnce) {
    // The view climbs 20 units a second, so the step of 0.015 covers 0.3 and overshoots the top by
    // 0.1. The event has to put it back on 0 as well as open the conversation.
    StartStageForTest(0, 0);
    NoScriptEvents();
    g_scrollY = 0.2;
    g_dt = 0.015;  // carries the view to -0.1
    UpdateStageScroll();
    EXPECT_EQ(g_scrollY, 0.0);
    EXPECT_EQ(g_talkActive, 1);
    EXPECT_EQ(g_talkLine, 1);
    // Closing the conversation by hand shows whether the view resting on 0 would open it again.
    g_talkActive = 0;
    for (int i = 0; i < 3; ++i) UpdateStageScroll();
    EXPECT_EQ(g_talkActive, 0);
    EXPECT_EQ(g_scrollY, 0.0);
}

// A step that lands exactly on an end would leave the view resting there,
// short of the strict test, for ever; the event fires on landing instead.
TEST(StageEventTest, EndFiresWhenTheAdvanceLandsExactlyOnIt) {
    struct Case {
        int32_t stage, phase;
        double x, y;
        double dt;
        int32_t entry;  // character 0
    };
    // At 20 units a second, 0.025 covers 0.5 and 1/64 covers 0.3125, so 1567.5 lands on 1568 and
    // 768.3125 on 768. The fractions 1/64 and 0.3125 are exact in binary, which keeps rounding
    // from moving the landing off the end.
    const Case cases[] = {
        {0, 0, 1888, 0.5, 0.025, 1},
        {1, 0, 1567.5, 1888, 0.025, 19},
        {2, STAGE2_CLIMB_3, 1728, 0.3125, 1.0 / 64, 32},
        {4, STAGE4_TALKED, 1568, 0.5, 0.025, 69},
        {5, STAGE5_TALKED, 1408, 768.3125, 1.0 / 64, 83},
    };
    for (const Case& c : cases) {
        StartStageForTest(c.stage, 0);
        NoScriptEvents();
        g_stagePhase = c.phase;
        g_scrollX = c.x;
        g_scrollY = c.y;
        g_dt = c.dt;
        UpdateStageScroll();
        EXPECT_EQ(g_talkActive, 1) << "stage " << c.stage;
        EXPECT_EQ(g_talkLine, c.entry) << "stage " << c.stage;
        g_talkActive = 0;
        // The resting place is kept before three more updates, which must neither move the view
        // nor open the conversation again now that it is closed.
        double x = g_scrollX, y = g_scrollY;
        for (int i = 0; i < 3; ++i) UpdateStageScroll();
        EXPECT_EQ(g_talkActive, 0) << "stage " << c.stage << " fired again";
        EXPECT_EQ(g_scrollX, x);
        EXPECT_EQ(g_scrollY, y);
    }
}

TEST(StageEventTest, ConversationsByCharacter) {
    struct Case {
        int32_t stage, phase;
        double x, y;
        int32_t entries[3];
        int32_t phaseAfter;
    };
    // Each row starts 0.1 short of its end, and `entries` is indexed by character 0 to 2.
    // `phaseAfter` differs from `phase` only where the event also moves the course on, as at x 30
    // and 800 in stage 3 or y 1560 in stages 4 and 5.
    const Case cases[] = {
        {0, 0, 1888, 0.1, {1, 101, 201}, 0},
        {1, 0, 1567.9, 1888, {19, 107, 208}, 0},
        {2, STAGE2_CLIMB_1, 1728, 1248.1, {29, 114, 216}, STAGE2_CLIMB_1},
        {2, STAGE2_CLIMB_3, 1728, 0.1, {32, 117, 218}, STAGE2_CLIMB_3},
        {3, STAGE3_START, 29.9, 1728, {42, 129, 232}, STAGE3_ENTERED},
        {3, STAGE3_ENTERED, 799.9, 1728, {44, 130, 233}, STAGE3_BOSS_CALL},
        {3, STAGE3_LAST_RUN, 1567.9, 1728, {52, 147, 236}, STAGE3_LAST_RUN},
        {4, 0, 1568, 1560.1, {63, 162, 246}, STAGE4_TALKED},
        {4, STAGE4_TALKED, 1568, 0.1, {69, 167, 249}, STAGE4_TALKED},
        {5, 0, 1408, 1560.1, {79, 173, 254}, STAGE5_TALKED},
        {5, STAGE5_TALKED, 1408, 768.1, {83, 178, 256}, STAGE5_TALKED},
    };
    for (const Case& c : cases) {
        for (int32_t charId = 0; charId < 3; ++charId) {
            StartStageForTest(c.stage, charId);
            NoScriptEvents();
            g_stagePhase = c.phase;
            g_scrollX = c.x;
            g_scrollY = c.y;
            // A step of 0.02 covers 0.4 units, enough to pass the remaining 0.1 in one update.
            g_dt = 0.02;
            UpdateStageScroll();
            EXPECT_EQ(g_talkActive, 1) << "stage " << c.stage << " char " << charId;
            EXPECT_EQ(g_talkLine, c.entries[charId]) << "stage " << c.stage;
            EXPECT_EQ(g_stagePhase, c.phaseAfter) << "stage " << c.stage;
            // For these characters the event only opens the conversation. A boss appearing already
            // here would mean that the consequence had not waited for the talk.
            EXPECT_EQ(CountObjectsInUse(), 0) << "stage " << c.stage;
        }
    }
}

// Character 3 has no conversations, so what would otherwise wait for the talk to end has to happen
// within the same update.
TEST(StageEventTest, Character3GetsEachConsequenceAtOnce) {
    struct Case {
        int32_t stage, phase;
        double x, y;
        int32_t spawnKind, spawnDir;  // -1: none
        int32_t phaseAfter;
    };
    // Stage 3's second row shows the difference best: the other characters stop in
    // STAGE3_BOSS_CALL at x 800, while she goes straight to STAGE3_LAP_FIRST with the boss already
    // placed.
    const Case cases[] = {
        {0, 0, 1888, 0.1, KIND_STAGE0_BOSS, SCROLL_UP, 0},
        {1, 0, 1567.9, 1888, KIND_STAGE1_BOSS, SCROLL_RIGHT, 0},
        {3, STAGE3_START, 29.9, 1728, -1, 0, STAGE3_ENTERED},
        {3, STAGE3_ENTERED, 799.9, 1728, KIND_STAGE3_BOSS, SCROLL_RIGHT, STAGE3_LAP_FIRST},
        {4, 0, 1568, 1560.1, -1, 0, STAGE4_TALKED},
        {4, STAGE4_TALKED, 1568, 0.1, KIND_STAGE4_BOSS, SCROLL_UP, STAGE4_TALKED},
        {5, 0, 1408, 1560.1, -1, 0, STAGE5_TALKED},
        {5, STAGE5_TALKED, 1408, 768.1, KIND_STAGE5_BOSS, SCROLL_UP, STAGE5_TALKED},
    };
    for (const Case& c : cases) {
        StartStageForTest(c.stage, 3);
        NoScriptEvents();
        g_stagePhase = c.phase;
        g_scrollX = c.x;
        g_scrollY = c.y;
        // This loop doesn't set g_dt, so the value in place has to carry the view at least 0.1,
        // which takes 0.005 seconds at 20 units a second.
        UpdateStageScroll();
        EXPECT_EQ(g_talkActive, 0) << "stage " << c.stage;
        EXPECT_EQ(g_stagePhase, c.phaseAfter) << "stage " << c.stage;
        if (c.spawnKind < 0) {
            EXPECT_EQ(CountObjectsInUse(), 0) << "stage " << c.stage;
            continue;
        }
        ASSERT_EQ(CountObjectsInUse(), 1) << "stage " << c.stage;
        // The object table was empty before the update, so the boss is looked for in slot 0.
        EXPECT_EQ(g_objects[0].kind, c.spawnKind);
        EXPECT_EQ(g_objects[0].dir, c.spawnDir);
    }

    // The last boss comes only while no boss phase has begun.
    StartStageForTest(5, 3);
    NoScriptEvents();
    g_stagePhase = STAGE5_TALKED;
    g_scrollY = 768.1;
    UpdateStageScroll();
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_SPAWNED);
    StartStageForTest(5, 3);
    NoScriptEvents();
    g_stagePhase = STAGE5_TALKED;
    g_scrollY = 768.1;
    // A phase set by hand stands for a boss already met. Crossing 768 must then leave both the
    // object table and the phase as they are.
    g_bossPhase = BOSS_PHASE_ARRIVED;
    UpdateStageScroll();
    EXPECT_EQ(CountObjectsInUse(), 0);
    EXPECT_EQ(g_bossPhase, BOSS_PHASE_ARRIVED);

    // The end of stage 3's climb clears the stage.
    StartStageForTest(3, 3);
    NoScriptEvents();
    g_scrollDir = SCROLL_UP;
    g_scrollY = 1408.5;
    // A leftover value, so that the 0 expected below can only come from the event.
    g_resultTimer = 3;
    g_dt = 0.01;
    UpdateStageScroll();
    EXPECT_EQ(g_scrollY, 1408.0);
    EXPECT_EQ(g_nextSceneId, SCENE_RESULT);
    EXPECT_EQ(g_fadeState, FADE_OUT);
    EXPECT_EQ(g_resultTimer, 0.0);
}

// The stage 2 boss is already present before the top is reached, so the event changes its record
// instead of spawning it. The test builds that record by hand, with shield and aux2 set to nonzero
// values so that their clearing shows.
TEST(StageEventTest, Character3StartsTheStage2FightAtTheTop) {
    StartStageForTest(2, 3);
    NoScriptEvents();
    g_stagePhase = STAGE2_CLIMB_3;
    g_scrollY = 0.1;
    Actor* boss = &g_objects[0];
    boss->state = 1, boss->kind = KIND_STAGE2_BOSS, boss->shield = 1, boss->aux2 = 0.7;
    g_bossIndex = 0;
    UpdateStageScroll();
    EXPECT_EQ(boss->state, 3);
    EXPECT_EQ(boss->shield, 0);
    EXPECT_EQ(boss->aux2, 0.0);
    // The boss keeps slot 0, and the four fan shots and four satellites fill slots 1 to 8 in that
    // order, which makes nine.
    ASSERT_EQ(CountObjectsInUse(), 9);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(g_objects[i].kind, KIND_STAGE2_FAN_SHOT);
    for (int i = 5; i <= 8; ++i) EXPECT_EQ(g_objects[i].kind, KIND_SATELLITE);

    // With no boss registered the rest still happens.
    StartStageForTest(2, 3);
    NoScriptEvents();
    g_stagePhase = STAGE2_CLIMB_3;
    g_scrollY = 0.1;
    UpdateStageScroll();
    EXPECT_EQ(CountObjectsInUse(), 8);
}

// The boss's return belongs to the end of the corridor itself and not to the talk: it happens at
// once for character 0, whose conversation opens, and for character 3, who has none.
TEST(StageEventTest, EndOfCorridorSendsTheStage3BossBackIn) {
    for (int32_t charId : {0, 3}) {
        StartStageForTest(3, charId);
        NoScriptEvents();
        g_stagePhase = STAGE3_LAST_RUN;
        g_scrollX = 1567.9;
        // Slot 2 rather than 0 shows that the boss is found through g_bossIndex. Its starting
        // state, x, vx and srcX all differ from the values expected afterwards.
        Actor* boss = &g_objects[2];
        boss->state = 3, boss->kind = KIND_STAGE3_BOSS, boss->x = 10, boss->vx = 40, boss->srcX = 312;
        g_bossIndex = 2;
        UpdateStageScroll();
        EXPECT_EQ(g_scrollX, 1568.0);
        EXPECT_EQ(boss->state, 4);
        EXPECT_EQ(boss->x, 478.0);
        EXPECT_EQ(boss->vx, -120.0);
        EXPECT_EQ(boss->srcX, 352);
        EXPECT_EQ(g_talkActive, charId == 3 ? 0 : 1);
    }
    // No boss: the conversation still opens and no record is touched.
    StartStageForTest(3, 0);
    NoScriptEvents();
    g_stagePhase = STAGE3_LAST_RUN;
    g_scrollX = 1567.9;
    UpdateStageScroll();
    EXPECT_EQ(g_talkLine, 52);
    EXPECT_EQ(CountObjectsInUse(), 0);
}

// While the player is dying, the conversations at the halts and the clearing of the stage are held
// back, but events that only steer the route still fire. The rows marked true are those route
// events.
TEST(StageEventTest, DyingHoldsTheEndsButNotTheRoute) {
    struct Case {
        int32_t stage, phase, dir;
        double x, y;
        bool fires;
    };
    const Case cases[] = {
        {0, 0, SCROLL_UP, 1888, 0.1, false},
        {1, 0, SCROLL_RIGHT, 1567.9, 1888, false},
        {3, STAGE3_LAST_RUN, SCROLL_RIGHT, 1567.9, 1728, false},
        {3, 0, SCROLL_UP, 0, 1408.5, false},
        {4, 0, SCROLL_UP, 1568, 1560.1, false},
        {5, 0, SCROLL_UP, 1408, 1560.1, false},
        {5, STAGE5_TALKED, SCROLL_UP, 1408, 768.1, false},
        {2, STAGE2_CLIMB_1, SCROLL_UP, 1728, 1248.1, true},
        {3, STAGE3_START, SCROLL_RIGHT, 29.9, 1728, true},
        {3, STAGE3_ENTERED, SCROLL_RIGHT, 799.9, 1728, true},
    };
    for (const Case& c : cases) {
        StartStageForTest(c.stage, 0);
        NoScriptEvents();
        g_player.state = PLAYER_DYING;
        g_stagePhase = c.phase;
        // The direction is set per row because stage 3 appears both in its corridor, going right,
        // and in its final climb, going up.
        g_scrollDir = c.dir;
        g_scrollX = c.x;
        g_scrollY = c.y;
        g_dt = 0.01;
        UpdateStageScroll();
        EXPECT_EQ(g_talkActive == 1, c.fires) << "stage " << c.stage << " phase " << c.phase;
        // Stage 3's climb opens no conversation even when its end fires, so for that row the fade
        // is what shows that the end was held.
        EXPECT_EQ(g_fadeState, FADE_NONE);
        // These two halts also move the phase on when they fire. Held back, they must leave it at
        // 0, or the conversation would count as over without having been opened.
        if (!c.fires && (c.stage == 4 || c.stage == 5) && c.phase == 0) {
            EXPECT_EQ(g_stagePhase, 0);
        }
    }
    // Stage 2's turns do not wait either.
    StartStageForTest(2, 0);
    NoScriptEvents();
    g_player.state = PLAYER_DYING;
    g_stagePhase = STAGE2_LEFT_1;
    g_scrollDir = SCROLL_LEFT;
    g_scrollX = 608.1;
    UpdateStageScroll();
    EXPECT_EQ(g_stagePhase, STAGE2_CLIMB_2_FROM_LEFT);
}

// The branch depends on her centre against 240, with the exact middle going right: 224 + 16 is
// 240, while 223.9 + 16 is 239.9 and goes left.
TEST(StageEventTest, Character3PicksTheStage2BranchByHerCentre) {
    struct Case {
        double x;
        int32_t dir, phase, srcX;
    };
    const Case cases[] = {
        {224, SCROLL_RIGHT, STAGE2_RIGHT_1, SPRITE_FACING_RIGHT_X},  // centre exactly 240
        {223.9, SCROLL_LEFT, STAGE2_LEFT_1, SPRITE_FACING_LEFT_X},
    };
    for (const Case& c : cases) {
        StartStageForTest(2, 3);
        NoScriptEvents();
        g_player.x = c.x;
        // The partner gets the upright size, 32 by 40, so that an unwanted turn would show as a
        // width of 40.
        g_partners[0].w = 32, g_partners[0].h = 40;
        g_scrollY = 1248.1;
        UpdateStageScroll();
        // Both branches start from the same view position; only direction, phase and sprite
        // differ.
        EXPECT_EQ(g_scrollX, 928.0);
        EXPECT_EQ(g_scrollY, 1568.0);
        EXPECT_EQ(g_scrollDir, c.dir);
        EXPECT_EQ(g_stagePhase, c.phase);
        EXPECT_EQ(g_player.srcX, c.srcX);
        // Turning makes her 40 wide instead of 32, and moving x back by 4 keeps the centre: 224 +
        // 16 and 220 + 20 are both 240.
        EXPECT_DOUBLE_EQ(g_player.x, c.x - 4);
        EXPECT_EQ(g_player.y, 364.0);
        EXPECT_EQ(g_player.w, 40.0);
        EXPECT_EQ(g_player.h, 32.0);
        EXPECT_EQ(g_partners[0].w, 32.0);  // only she turns here
    }
}

TEST(StageEventTest, Stage3CorridorBoostAndLaps) {
    struct BoostCase {
        double xAfterAdvance, boost;
    };
    // The boost grows by 0.6 for each unit past 800, so 850 gives 30, and stays at 60 from 900 on.
    // From 1560 it is 0 again.
    const BoostCase boosts[] = {{800, 0}, {800.5, 0.3}, {850, 30}, {900, 60},
                                {900.5, 60}, {1559.9, 60}, {1560, 0}};
    for (const BoostCase& c : boosts) {
        StartStageForTest(3, 0);
        NoScriptEvents();
        g_stagePhase = STAGE3_LAST_RUN;
        g_dt = 1.0 / 64;
        // Starts one plain step back, 20/64, so that the ordinary advance lands on the x the boost
        // is worked out from.
        g_scrollX = c.xAfterAdvance - 20.0 / 64;
        UpdateStageScroll();
        EXPECT_NEAR(g_scrollBoost, c.boost, 1e-9) << c.xAfterAdvance;
        // The boost moves the view within the same update, on top of the plain advance: 850 ends
        // at 850 + 30/64, or 850.46875.
        EXPECT_NEAR(g_scrollX, c.xAfterAdvance + c.boost / 64, 1e-9) << c.xAfterAdvance;
    }

    // 1399 to 1401 in phase 5: the view goes back to 1081 in phase 6 before
    // the script runs, so neither lap's events at 1100 fire.
    StartStageForTest(3, 0);
    NoScriptEvents();
    const StageScript* script = StageSpawnScript(3);
    // Arms again only the sections whose phaseFrom is 5 or 6, so that an object counted below
    // would have to come from one of these two laps.
    for (int s = 0; s < script->count; ++s) {
        const SpawnSection& section = script->sections[s];
        if (section.phaseFrom != 5 && section.phaseFrom != 6) continue;
        for (int i = 0; i < section.count; ++i) g_spawnFlags[section.firstFlag + i] = 1;
    }
    g_stagePhase = 5;
    g_scrollX = 1399;
    // The plain advance adds 0.5 and the full boost 60 * 0.025, or 1.5, which takes 1399 to 1401.
    // Going back by 320 keeps the overshoot of 1, hence 1081.
    g_dt = 0.025;
    UpdateStageScroll();
    EXPECT_DOUBLE_EQ(g_scrollX, 1081.0);
    EXPECT_EQ(g_stagePhase, 6);
    EXPECT_EQ(CountObjectsInUse(), 0);

    // The last run goes on past 1400.
    StartStageForTest(3, 0);
    NoScriptEvents();
    g_stagePhase = STAGE3_LAST_RUN;
    g_scrollX = 1399;
    g_dt = 0.025;
    UpdateStageScroll();
    EXPECT_DOUBLE_EQ(g_scrollX, 1401.0);
    EXPECT_EQ(g_stagePhase, STAGE3_LAST_RUN);
}

TEST(StageEventTest, Stage5StopsAt768AndNeverReachesTheTop) {
    StartStageForTest(5, 0);
    NoScriptEvents();
    g_stagePhase = STAGE5_TALKED;
    g_scrollY = 770;
    // Each step covers 0.8, so the view goes 769.2, 768.4 and then past 768 to 767.6, from where
    // it is put back. The other seven updates must leave it there.
    g_dt = 0.04;
    for (int i = 0; i < 10; ++i) {
        UpdateStageScroll();
        // With the conversation closed after every update, only the end itself can be holding the
        // view.
        g_talkActive = 0;
    }
    EXPECT_EQ(g_scrollY, 768.0);
    EXPECT_EQ(g_talkLine, 83);
}

// Both coordinates lie past ends that would fire on an upward or rightward course. The script
// flags are left armed here, and the first one still being 1 shows that the spawn script did not
// run either.
TEST(StageEventTest, DownwardCourseDoesNothingAtAll) {
    StartStageForTest(0, 0);
    g_scrollDir = SCROLL_DOWN;
    g_scrollY = -5;
    g_scrollX = 5000;
    UpdateStageScroll();
    EXPECT_EQ(g_scrollY, -5.0);
    EXPECT_EQ(g_scrollX, 5000.0);
    EXPECT_EQ(CountObjectsInUse(), 0);
    EXPECT_EQ(g_talkActive, 0);
    EXPECT_EQ(g_spawnFlags[0], 1);
}

}  // namespace
