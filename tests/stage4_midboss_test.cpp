// The stage-4 mid-boss and its minions: set-up and registration, the view it
// holds back, its arrival and conversation, the sweep cycle with its lines,
// waits, rings, minion waves and aimed fire, and the minions' bouncing, stun,
// chase and end with their master.
#include <math.h>

#include <vector>

#include "tests/stage4_fixture.h"

namespace {

const int32_t ARRIVING = 1, ARRIVED = 2, OPENING_WAIT = 3, DASH_LEFT = 4, WAIT_LEFT = 5,
              DASH_RIGHT = 6, WAIT_RIGHT = 7, DASH_CENTRE = 8, LONG_WAIT = 9;
const int32_t BOUNCING = 1, CHASING = 2, STUNNED = 3;

class Stage4MidBoss : public ::testing::Test {
protected:
    int32_t boss = -1;

    void SetUp() override {
        Start(0);
        ASSERT_EQ(boss, 0);
    }

    // Stage 4 near the mid-boss's place in the course, with the script's
    // events spent so that the scrolling releases nothing else.
    void Start(int32_t charId) {
        StartFamilyTest(4, charId);
        g_score = 0;
        for (int32_t& flag : g_spawnFlags) flag = 0;
        g_scrollY = 760.0;
        boss = SpawnInto(KIND_STAGE4_MIDBOSS, 0, SCROLL_UP);
    }

    Actor& Boss() { return g_objects[boss]; }

    // Puts the mid-boss at the start of a state of its cycle, as it stands
    // there: halted (shield up, narrow image) or dashing.
    void PlaceInState(int32_t state, double x, double vx = 0.0) {
        Actor& a = Boss();
        a.state = state;
        a.x = x;
        a.y = 64.0;
        a.vx = vx;
        bool dashing = state == DASH_LEFT || state == DASH_RIGHT || state == DASH_CENTRE;
        a.shield = dashing ? 0 : 1;
        a.w = dashing ? 56.0 : 32.0;
        a.srcX = dashing ? (vx < 0 ? 352 : 408) : 320;
    }

    // The records spawned by one object-loop frame, as (kind, index).
    std::vector<int32_t> StepAndListSpawns() {
        bool used[OBJECT_POOL_SIZE];
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) used[i] = g_objects[i].state != STATE_FREE;
        UpdateObjects();
        std::vector<int32_t> fresh;
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (!used[i] && g_objects[i].state != STATE_FREE) fresh.push_back(i);
        }
        return fresh;
    }

    static std::vector<int32_t> KindsOf(const std::vector<int32_t>& records) {
        std::vector<int32_t> kinds;
        for (int32_t i : records) kinds.push_back(g_objects[i].kind);
        return kinds;
    }

    // The launch params of the minions among `records`, read back from
    // their velocities.
    static std::vector<int32_t> MinionParams(const std::vector<int32_t>& records) {
        const double pairs[6][2] = {{-0.7073, 0.7073}, {0.7073, 0.7073}, {-0.866, 0.5},
                                    {0.866, 0.5},      {-0.5, 0.866},    {0.5, 0.866}};
        std::vector<int32_t> params;
        for (int32_t i : records) {
            const Actor& m = g_objects[i];
            if (m.kind != KIND_STAGE4_MINION) continue;
            for (int32_t p = 0; p < 6; ++p) {
                if (fabs(m.vx - 200 * pairs[p][0]) < 1e-9 && fabs(m.vy - 200 * pairs[p][1]) < 1e-9) {
                    params.push_back(p);
                }
            }
        }
        return params;
    }

    void FreeAllBut(int32_t keep) {
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (i != keep) g_objects[i].state = STATE_FREE;
        }
    }
};

const std::vector<int32_t> RING = {100, 102, 104, 106, 108, 110, 112, 114};

TEST_F(Stage4MidBoss, SetUpRegistersItAndMinionsLeaveFromUnderIt) {
    Actor a = Boss();
    EXPECT_EQ(a.shield, 1);
    a.shield = 0;
    ExpectSetUp(a, {224, -40, 0, 60, 0, 0, 0, 0, 32, 40, 320, 160, 48, 2, 1, 255, 50000}, "mid-boss");
    EXPECT_EQ(g_bossIndex, boss);
    EXPECT_EQ(g_bossMaxHp, 48);

    Boss().x = 100.0;
    Boss().y = 64.0;
    struct Case {
        int32_t param;
        double vx, vy;
    } cases[] = {
        {0, -141.46, 141.46}, {1, 141.46, 141.46}, {2, -173.2, 100.0},
        {3, 173.2, 100.0},    {4, -100.0, 173.2},  {5, 100.0, 173.2},
        {6, 0.0, 0.0},  // never spawned: no launch
        {-1, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        int32_t m = SpawnInto(KIND_STAGE4_MINION, c.param, SCROLL_UP);
        ASSERT_GE(m, 0);
        SCOPED_TRACE(c.param);
        Actor& minion = g_objects[m];
        EXPECT_EQ(minion.x, 100.0);
        EXPECT_EQ(minion.y, 80.0);
        EXPECT_NEAR(minion.vx, c.vx, 1e-9);
        EXPECT_NEAR(minion.vy, c.vy, 1e-9);
        EXPECT_EQ(minion.hp, 1.0);
        EXPECT_EQ(minion.damage, 2.0);
        EXPECT_EQ(minion.scoreValue, 0);
        EXPECT_EQ(minion.aux2, 200.0);
        EXPECT_EQ(minion.srcX, 432);
        EXPECT_EQ(minion.srcY, 0);
        EXPECT_EQ(minion.w, 32.0);
        EXPECT_EQ(minion.h, 32.0);
        EXPECT_EQ(minion.shield, 0);
        minion.state = STATE_FREE;
    }
    // Minions do not take over the registration.
    EXPECT_EQ(g_bossIndex, boss);
}

TEST_F(Stage4MidBoss, HoldsTheViewBackByAPushPerFrame) {
    struct Case {
        int32_t stage;
        double before, after;
    } cases[] = {
        {4, 743.9, 759.9},
        {4, 744.0, 744.0},  // at 744 it is left alone
        {4, 700.0, 716.0},  // one push per frame, whatever the gap
        {5, 700.0, 700.0},  // outside stage 4 it does nothing at all
    };
    for (const Case& c : cases) {
        g_stage = c.stage;
        g_scrollY = c.before;
        Boss().y = -40.0;
        Boss().state = ARRIVING;
        UpdateObjects();
        EXPECT_NEAR(g_scrollY, c.after, 1e-9) << c.stage << " " << c.before;
        EXPECT_EQ(Boss().y, c.stage == 4 ? -40.0 + 60.0 * FIXED_DT : -40.0);
    }

    // In play the up-scrolling view never gets past 744 while it lives.
    g_stage = 4;
    g_scrollY = 760.0;
    for (int frame = 0; frame < 640; ++frame) {
        UpdateStageScroll();
        UpdateObjects();
        ASSERT_GE(g_scrollY, 744.0);
        ASSERT_LE(g_scrollY, 760.0);
        g_talkActive = 0;  // its conversation would hold the stage still
        FreeAllBut(boss);
    }
}

TEST_F(Stage4MidBoss, ArrivesTalksOnceAndWaitsASecondFromTheFrameAfter) {
    for (int32_t charId = 0; charId < CHARACTER_COUNT; ++charId) {
        SCOPED_TRACE(charId);
        Start(charId);
        // y = -40 + 60 k / 64 first reaches 64 at k = 111.
        EXPECT_EQ(StepWhileState(boss, ARRIVING), 111);
        EXPECT_EQ(Boss().y, 64.0);
        EXPECT_EQ(Boss().shield, 1);
        if (charId == 3) {
            EXPECT_EQ(g_talkActive, 0);
        } else {
            EXPECT_EQ(g_talkActive, 1);
            EXPECT_EQ(g_talkLine, EntryFor(67, 163, 247));
        }
        g_talkActive = 0;
        g_talkLine = 0;

        UpdateObjects();
        EXPECT_EQ(Boss().state, OPENING_WAIT);
        EXPECT_EQ(Boss().aux3, 0.0);
        // One second of waiting, inclusive: 64 frames of 1/64 s.
        EXPECT_EQ(StepWhileState(boss, OPENING_WAIT), 64);
        EXPECT_EQ(Boss().state, DASH_LEFT);
        EXPECT_EQ(g_talkActive, 0);  // it talks only on arrival
    }
}

TEST_F(Stage4MidBoss, OneCycleDashesHaltsRingsAndReleasesMinions) {
    PlaceInState(OPENING_WAIT, 224.0);
    Boss().aux3 = 1.0 - FIXED_DT;
    Boss().hp = 20.0;

    struct Move {
        int32_t from, to;
        bool dashes;
        int32_t srcX;
        double vx;
        bool minions;
    } moves[] = {
        {OPENING_WAIT, DASH_LEFT, true, 352, -120.0, true},
        {DASH_LEFT, WAIT_LEFT, false, 320, 0, false},
        {WAIT_LEFT, DASH_RIGHT, true, 408, 180.0, false},
        {DASH_RIGHT, WAIT_RIGHT, false, 320, 0, false},
        {WAIT_RIGHT, DASH_CENTRE, true, 352, -240.0, false},
        {DASH_CENTRE, LONG_WAIT, false, 320, 0, false},
        {LONG_WAIT, DASH_LEFT, true, 352, -120.0, true},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.from);
        ASSERT_EQ(Boss().state, m.from);
        // Run to the frame of the move, clearing what the last one left.
        std::vector<int32_t> spawned;
        double xBefore = 0;
        for (int frame = 0; frame < 1000 && Boss().state == m.from; ++frame) {
            FreeAllBut(boss);
            xBefore = Boss().x;
            spawned = StepAndListSpawns();
        }
        ASSERT_EQ(Boss().state, m.to);
        const Actor& a = Boss();
        EXPECT_EQ(a.srcX, m.srcX);
        EXPECT_EQ(a.y, 64.0);
        std::vector<int32_t> kinds = KindsOf(spawned);
        // The aimed bullet may fall in the same frame; it comes last.
        if (!kinds.empty() && kinds.back() == KIND_BULLET_AIMED) kinds.pop_back();
        if (m.dashes) {
            EXPECT_EQ(a.shield, 0);
            EXPECT_EQ(a.w, 56.0);
            EXPECT_EQ(a.vx, m.vx);
            EXPECT_EQ(a.x, xBefore - 16.0);
            std::vector<int32_t> expected = RING;
            if (m.minions) expected.insert(expected.end(), 4, KIND_STAGE4_MINION);
            EXPECT_EQ(kinds, expected);
            for (int32_t i : spawned) {
                if (g_objects[i].kind != KIND_STAGE4_MINION) continue;
                // From under it, after the shift; a record above the
                // mid-boss's moves in the frame it is spawned.
                const Actor& minion = g_objects[i];
                EXPECT_NEAR(minion.x - minion.vx * FIXED_DT, a.x, 1e-9);
                EXPECT_NEAR(minion.y - minion.vy * FIXED_DT, 80.0, 1e-9);
            }
        } else {
            EXPECT_EQ(a.shield, 1);
            EXPECT_EQ(a.w, 32.0);
            EXPECT_EQ(a.aux3, 0.0);
            // Halted on the first frame past the line, then given back 16.
            double x = a.x - 16.0;
            double line = m.from == DASH_LEFT ? 32.0 : m.from == DASH_RIGHT ? 448.0 : 240.0;
            double reach = m.from == DASH_LEFT ? x : m.from == DASH_RIGHT ? x + 56 : x + 28;
            double reachBefore = reach - (x - xBefore);
            if (m.from == DASH_RIGHT) {
                EXPECT_GT(reach, line);
                EXPECT_LE(reachBefore, line);
            } else {
                EXPECT_LT(reach, line);
                EXPECT_GE(reachBefore, line);
            }
            EXPECT_TRUE(kinds.empty());
        }
    }
}

TEST_F(Stage4MidBoss, LinesAreStrictAndWaitsInclusive) {
    // A dash carried exactly onto its line goes one frame further.
    struct Dash {
        int32_t state;
        double x, vx;
        int32_t halt;
    } dashes[] = {
        {DASH_LEFT, 32.0 + 1.875, -120.0, WAIT_LEFT},           // x onto 32
        {DASH_RIGHT, 448.0 - 56.0 - 2.8125, 180.0, WAIT_RIGHT},  // x + w onto 448
        {DASH_CENTRE, 212.0 + 3.75, -240.0, LONG_WAIT},          // centre onto 240
    };
    for (const Dash& d : dashes) {
        SCOPED_TRACE(d.state);
        PlaceInState(d.state, d.x, d.vx);
        UpdateObjects();
        EXPECT_EQ(Boss().state, d.state);
        UpdateObjects();
        EXPECT_EQ(Boss().state, d.halt);
    }

    // A wait ends on the frame that brings it to its length exactly.
    struct Wait {
        int32_t state;
        double seconds;
        int32_t dash;
        double vx;
    } waits[] = {
        {OPENING_WAIT, 1.0, DASH_LEFT, -120.0},
        {WAIT_LEFT, 0.5, DASH_RIGHT, 180.0},
        {WAIT_RIGHT, 0.5, DASH_CENTRE, -240.0},
        {LONG_WAIT, 2.5, DASH_LEFT, -120.0},
    };
    for (const Wait& w : waits) {
        SCOPED_TRACE(w.state);
        FreeAllBut(boss);
        PlaceInState(w.state, 200.0);
        Boss().aux3 = w.seconds - 2 * FIXED_DT;
        UpdateObjects();
        EXPECT_EQ(Boss().state, w.state);
        UpdateObjects();
        EXPECT_EQ(Boss().state, w.dash);
        EXPECT_EQ(Boss().vx, w.vx);
    }
}

TEST_F(Stage4MidBoss, MinionWavesGrowAsItWeakens) {
    struct Case {
        double hp;
        std::vector<int32_t> params;
    } cases[] = {
        {48.0, {4, 5}},
        {32.0, {4, 5}},  // at exactly 32 still two
        {31.9, {0, 1, 2, 3}},
        {16.0, {0, 1, 2, 3}},  // at exactly 16 four
        {15.99, {0, 1, 2, 3, 4, 5}},
        {0.5, {0, 1, 2, 3, 4, 5}},
    };
    for (int32_t from : {OPENING_WAIT, LONG_WAIT}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.hp);
            FreeAllBut(boss);
            PlaceInState(from, 240.0);
            Boss().aux3 = 10.0;
            Boss().hp = c.hp;
            std::vector<int32_t> spawned = StepAndListSpawns();
            EXPECT_EQ(MinionParams(spawned), c.params);
            EXPECT_EQ(CountKind(KIND_STAGE4_MINION), (int)c.params.size());
        }
    }
    // The short waits release none.
    for (int32_t from : {WAIT_LEFT, WAIT_RIGHT}) {
        FreeAllBut(boss);
        PlaceInState(from, 240.0);
        Boss().aux3 = 10.0;
        Boss().hp = 5.0;
        UpdateObjects();
        EXPECT_EQ(CountKind(KIND_STAGE4_MINION), 0);
        EXPECT_EQ(CountKinds(100, 115), 8);
    }
}

TEST_F(Stage4MidBoss, AimedFireKeepsItsRemainderAndRestsInTheLongWait) {
    // The timer runs through the dashes and the short waits.
    for (int32_t state : {DASH_LEFT, WAIT_LEFT, DASH_RIGHT, WAIT_RIGHT, DASH_CENTRE}) {
        SCOPED_TRACE(state);
        FreeAllBut(boss);
        PlaceInState(state, 240.0, state == DASH_RIGHT ? 180.0 : -120.0);
        Boss().aux2 = 0.59;
        std::vector<int32_t> spawned = StepAndListSpawns();
        ASSERT_EQ(KindsOf(spawned), std::vector<int32_t>{KIND_BULLET_AIMED});
        EXPECT_NEAR(Boss().aux2, 0.59 + FIXED_DT - 0.6, 1e-12);
        EXPECT_EQ(g_objects[spawned[0]].dir, SCROLL_UP);
    }

    // The long wait leaves it where it stood; the dash out of it does not
    // zero it, so a bullet comes 0.1 s into the dash.
    FreeAllBut(boss);
    PlaceInState(LONG_WAIT, 240.0);
    Boss().aux2 = 0.5;
    Boss().aux3 = 0.0;
    int frames = StepWhileState(boss, LONG_WAIT);
    EXPECT_EQ(frames, 160);  // 2.5 s
    EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 0);
    EXPECT_EQ(Boss().aux2, 0.5 + FIXED_DT);  // the dash frame counts
    StepObjects(5);
    EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 0);
    StepObjects(1);  // 0.5 + 7/64 >= 0.6
    EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 1);

    // Only the dash out of the opening wait starts it afresh.
    FreeAllBut(boss);
    PlaceInState(OPENING_WAIT, 240.0);
    Boss().aux2 = 0.5;
    Boss().aux3 = 1.0;
    UpdateObjects();
    EXPECT_EQ(Boss().state, DASH_LEFT);
    EXPECT_EQ(Boss().aux2, FIXED_DT);

    // Over a whole cycle: one bullet per 0.6 s spent outside the long wait.
    FreeAllBut(boss);
    PlaceInState(OPENING_WAIT, 224.0);
    Boss().aux3 = 1.0;
    int sweepFrames = 0, bullets = 0;
    do {
        std::vector<int32_t> spawned = StepAndListSpawns();
        for (int32_t i : spawned) bullets += g_objects[i].kind == KIND_BULLET_AIMED;
        sweepFrames += Boss().state >= DASH_LEFT && Boss().state <= DASH_CENTRE;
        FreeAllBut(boss);
    } while (Boss().state != LONG_WAIT);
    EXPECT_EQ(bullets, (int)floor(sweepFrames * FIXED_DT / 0.6 + 1e-9));
}

TEST_F(Stage4MidBoss, ALostSpawnDoesNotStopTheCycle) {
    PlaceInState(OPENING_WAIT, 224.0);
    Boss().aux3 = 1.0;
    FillPool();
    for (int i = 60; i < OBJECT_POOL_SIZE; ++i) g_objects[i].state = STATE_FREE;
    UpdateObjects();
    EXPECT_EQ(Boss().state, DASH_LEFT);
    EXPECT_EQ(CountKinds(100, 115), 4);  // half the ring, no minions
    EXPECT_EQ(CountKind(KIND_STAGE4_MINION), 0);
    EXPECT_EQ(StepWhileState(boss, DASH_LEFT), 94);
}

TEST_F(Stage4MidBoss, MinionsBounceStrictlyOffTheFieldEdges) {
    Boss().state = OPENING_WAIT;  // a master that lives
    Boss().aux3 = -100.0;
    struct Case {
        double x, y, vx, vy;
        double turnedVx, turnedVy;
    } cases[] = {
        {448.5 - 3.125, 100.0, 200.0, 0.0, -200.0, 0.0},  // to 448.5: turns
        {448.0 - 3.125, 100.0, 200.0, 0.0, 200.0, 0.0},   // onto 448: not yet
        {-0.5 + 3.125, 100.0, -200.0, 0.0, 200.0, 0.0},
        {0.0 + 3.125, 100.0, -200.0, 0.0, -200.0, 0.0},
        {100.0, 448.5 - 3.125, 0.0, 200.0, 0.0, -200.0},
        {100.0, 448.0 - 3.125, 0.0, 200.0, 0.0, 200.0},
        {100.0, -0.5 + 3.125, 0.0, -200.0, 0.0, 200.0},
        // Beyond a line but heading back in: left alone.
        {460.0, 100.0, -200.0, 0.0, -200.0, 0.0},
        // Both axes at once, in a corner.
        {448.5 - 2.2103125, 448.5 - 2.2103125, 141.46, 141.46, -141.46, -141.46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        int32_t m = SpawnInto(KIND_STAGE4_MINION, 0, SCROLL_UP);
        Actor& minion = g_objects[m];
        minion.x = c.x, minion.y = c.y, minion.vx = c.vx, minion.vy = c.vy;
        UpdateObjects();
        EXPECT_EQ(minion.state, BOUNCING);
        EXPECT_NEAR(minion.x, c.x + c.vx * FIXED_DT, 1e-9);
        EXPECT_EQ(minion.vx, c.turnedVx);
        EXPECT_EQ(minion.vy, c.turnedVy);
        minion.state = STATE_FREE;
    }
}

TEST_F(Stage4MidBoss, AStunnedMinionWakesAfterThreeSecondsAndChases) {
    Boss().state = OPENING_WAIT;
    Boss().aux3 = -100.0;
    int32_t m = SpawnInto(KIND_STAGE4_MINION, 1, SCROLL_UP);
    Actor& minion = g_objects[m];
    HitAsAShotWould(m, 1.0001);
    ASSERT_EQ(minion.state, STUNNED);
    EXPECT_EQ(minion.damage, 0.0);
    EXPECT_EQ(g_score, 0);
    double x = minion.x, y = minion.y;

    // 192 frames make exactly 3 s, which is not yet more than 3.
    StepObjects(192);
    EXPECT_EQ(minion.state, STUNNED);
    EXPECT_EQ(minion.x, x);  // stunned, it stands still
    EXPECT_EQ(minion.y, y);
    EXPECT_EQ(minion.aux3, 3.0);
    UpdateObjects();
    EXPECT_EQ(minion.state, CHASING);
    EXPECT_EQ(minion.hp, 1.0);
    EXPECT_EQ(minion.damage, 2.0);
    EXPECT_EQ(minion.alpha, 255.0);

    // At 80 px/s from its corner to hers.
    minion.x = 100.0, minion.y = 100.0;
    PlacePlayer(100.0 + 300.0, 100.0 + 400.0);
    UpdateObjects();
    EXPECT_NEAR(minion.vx, 48.0, 1e-9);
    EXPECT_NEAR(minion.vy, 64.0, 1e-9);
    EXPECT_NEAR(minion.x, 100.0 + 48.0 * FIXED_DT, 1e-9);
    EXPECT_NEAR(minion.y, 100.0 + 64.0 * FIXED_DT, 1e-9);
    // On her corner it stops.
    minion.x = g_player.x, minion.y = g_player.y;
    UpdateObjects();
    EXPECT_EQ(minion.vx, 0.0);
    EXPECT_EQ(minion.vy, 0.0);
    EXPECT_EQ(minion.x, g_player.x);
    EXPECT_EQ(minion.state, CHASING);  // and stays a chaser

    // Stunned again, then woken, still chasing.
    HitAsAShotWould(m, 1.3334);
    ASSERT_EQ(minion.state, STUNNED);
    StepObjects(193);
    EXPECT_EQ(minion.state, CHASING);
}

TEST_F(Stage4MidBoss, MinionsDieWithTheirMaster) {
    struct Case {
        const char* what;
        void (*end)(int32_t boss);
    } cases[] = {
        {"master dying", [](int32_t b) { HitAsAShotWould(b, 100.0); }},
        {"master freed", [](int32_t b) { g_objects[b].state = STATE_FREE; }},
        {"registration ended", [](int32_t) { g_bossIndex = BOSS_NONE; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(0);
        PlaceInState(OPENING_WAIT, 224.0);
        Boss().aux3 = 1.0;
        Boss().hp = 10.0;
        UpdateObjects();
        ASSERT_EQ(CountKind(KIND_STAGE4_MINION), 6);
        int32_t stunned = -1;
        for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (g_objects[i].kind == KIND_STAGE4_MINION && stunned < 0) stunned = i;
        }
        HitAsAShotWould(stunned, 1.0);
        UpdateObjects();
        EXPECT_EQ(CountKindInState(KIND_STAGE4_MINION, STATE_DYING), 0);

        c.end(boss);
        UpdateObjects();
        // Each turns to dying the frame it is next handled, stunned or not.
        EXPECT_EQ(CountKindInState(KIND_STAGE4_MINION, STATE_DYING), 6);
        // They fade where they are, then are gone.
        StepObjects(64);
        EXPECT_EQ(CountKind(KIND_STAGE4_MINION), 0);
    }
}

TEST_F(Stage4MidBoss, AShotKillEndsItForItsScore) {
    PlaceInState(DASH_LEFT, 200.0, -120.0);
    Boss().hp = 1.0;
    HitAsAShotWould(boss, 1.3334);
    EXPECT_EQ(Boss().state, STATE_DYING);
    EXPECT_EQ(g_score, 50000);
    // It tumbles out of the field; once culled the registration ends and the
    // view moves on.
    int frames = StepWhileState(boss, STATE_DYING);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(g_bossIndex, BOSS_NONE);
    g_scrollY = 744.0;
    UpdateStageScroll();
    EXPECT_LT(g_scrollY, 744.0);
}

}  // namespace
