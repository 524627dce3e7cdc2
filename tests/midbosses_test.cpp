// The mid-bosses of stages 0 to 2 driven through the object loop with a fixed
// time step: their entrances, stops, legs and sweeps, the rings and aimed
// bullets they fire, the view they hold back, and how they leave.
#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"

namespace {

const double DT = 0.02;

struct StateChange {
    double time;
    int32_t state;
};

// A volley seen in one frame: the bullets the mid-boss fired, by kind.
struct Volley {
    double time;
    std::vector<int32_t> kinds;
    double x, y;  // where the first of them started
};

class MidBoss : public ::testing::Test {
protected:
    int32_t index = -1;
    double time = 0.0;
    std::vector<StateChange> changes;
    std::vector<Volley> volleys;

    void Start(int32_t stage, int32_t charId, int32_t scrollDir) {
        StartStageForTest(stage, charId);
        g_dt = DT;
        g_scrollDir = scrollDir;
        // Out of the mid-bosses' way: this is about them, not her.
        g_player.x = 440.0;
        g_player.y = 440.0;
        // No script events: only what the test spawns is in the pool.
        for (int i = 0; i < SPAWN_FLAG_COUNT; ++i) g_spawnFlags[i] = 0;
    }

    void Spawn(int32_t kind) {
        SpawnObject(kind, 0, g_scrollDir);
        index = g_bossIndex;
        ASSERT_NE(index, BOSS_NONE);
        changes.push_back({0.0, g_objects[index].state});
    }

    Actor& Boss() { return g_objects[index]; }

    // One play frame of the object loop. The bullets it fired are counted
    // and taken off again, so a volley is seen in the frame it was fired.
    void Step() {
        int32_t before = g_objects[index].state;
        UpdateObjects();
        time += DT;
        Volley volley = {time, {}, 0, 0};
        for (Actor& a : g_objects) {
            if (a.state == STATE_FREE || a.kind < KIND_BULLET_DIR0) continue;
            if (volley.kinds.empty()) volley.x = a.x, volley.y = a.y;
            volley.kinds.push_back(a.kind);
            a.state = STATE_FREE;
        }
        if (!volley.kinds.empty()) volleys.push_back(volley);
        if (g_objects[index].state != before) changes.push_back({time, g_objects[index].state});
    }

    // Steps until the record reaches the state (or maxSeconds pass); the
    // time it was reached.
    double RunUntilState(int32_t state, double maxSeconds = 30.0) {
        double end = time + maxSeconds;
        while (g_objects[index].state != state && time < end) Step();
        return time;
    }

    int CountVolleys(int32_t kind, double from, double to) const {
        int n = 0;
        for (const Volley& v : volleys) {
            if (v.time <= from || v.time > to) continue;
            for (int32_t k : v.kinds) n += k == kind;
        }
        return n;
    }

    const Volley* VolleyAt(double t) const {
        for (const Volley& v : volleys) {
            if (fabs(v.time - t) < DT / 2) return &v;
        }
        return nullptr;
    }
};

const std::vector<int32_t> RING = {100, 102, 104, 106, 108, 110, 112, 114};

TEST_F(MidBoss, Stage0DiverWaitsShieldedDivesBouncesAtHalfValueAndLeaves) {
    Start(0, 0, SCROLL_UP);
    g_scrollY = 1500.0;  // far from its holding line, so the view is left alone
    Spawn(KIND_STAGE0_MIDBOSS);
    Actor& a = Boss();
    EXPECT_EQ(a.x, 220.0);
    EXPECT_EQ(a.y, -40.0);
    EXPECT_EQ(a.vy, 64.0);
    EXPECT_EQ(a.w, 40.0);
    EXPECT_EQ(a.h, 40.0);
    EXPECT_EQ(a.srcX, 280);
    EXPECT_EQ(a.srcY, 160);
    EXPECT_EQ(a.hp, 16.0);
    EXPECT_EQ(a.damage, 4.0);
    EXPECT_EQ(a.scoreValue, 20000);
    EXPECT_EQ(a.shield, 1);
    EXPECT_EQ(g_bossMaxHp, 16);

    // 104 pixels at 64 a second.
    double arrived = RunUntilState(2);
    EXPECT_NEAR(arrived, 104.0 / 64.0, DT);
    EXPECT_EQ(a.y, 64.0);
    EXPECT_EQ(a.shield, 1);

    double dived = RunUntilState(3);
    EXPECT_NEAR(dived - arrived, 2.0, 1.5 * DT);
    EXPECT_EQ(a.shield, 0);
    EXPECT_EQ(a.vy, 240.0);
    EXPECT_EQ(a.scoreValue, 20000);

    double bounced = RunUntilState(4);
    EXPECT_NEAR(bounced - dived, (440.0 - 64.0) / 240.0, DT);
    EXPECT_EQ(a.vy, -240.0);
    EXPECT_EQ(a.scoreValue, 10000);
    EXPECT_EQ(a.shield, 0);

    // It gives up the boss bar as it climbs past y 32, then flies on until
    // the object loop culls it above the field.
    while (g_bossIndex == index && time < 60.0) {
        double y = a.y;
        Step();
        if (g_bossIndex != index) {
            EXPECT_LT(a.y, 32.0);
            EXPECT_GE(y, 32.0);
        } else {
            EXPECT_GE(a.y, 32.0);
        }
    }
    EXPECT_EQ(g_bossIndex, BOSS_NONE);
    EXPECT_EQ(a.state, 4);
    RunUntilState(STATE_FREE);
    EXPECT_EQ(a.state, STATE_FREE);
    EXPECT_LT(a.y + a.h, -600.0);
    // It fired nothing on the way.
    EXPECT_TRUE(volleys.empty());
    EXPECT_EQ(changes.size(), 5u);
}

TEST_F(MidBoss, EachHoldsTheViewWhileItLivesAndLetsItGoOnceCulled) {
    struct Case {
        int32_t stage, kind, dir;
        double start;       // the view coordinate at the spawn
        double line;        // its holding line
        bool vertical;
    };
    const Case cases[] = {
        {0, KIND_STAGE0_MIDBOSS, SCROLL_UP, 1120.0, 1140.0, true},
        {1, KIND_MIDBOSS, SCROLL_RIGHT, 750.0, 760.0, false},
        {2, KIND_MIDBOSS, SCROLL_UP, 700.0, 700.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        changes.clear();
        volleys.clear();
        time = 0.0;
        Start(c.stage, 0, c.dir);
        if (c.stage == 2) g_stagePhase = STAGE2_CLIMB_3;
        if (c.vertical) g_scrollY = c.start;
        else g_scrollX = c.start;
        Spawn(c.kind);
        // Frames of the scroll and the object loop, as in play: from the
        // first frame on, the held coordinate stays within one push of its
        // line for as long as the mid-boss lives, however long that is.
        double lowest = 1e9, highest = -1e9;
        while (Boss().state != STATE_FREE && time < 40.0) {
            UpdateStageScroll();
            Step();
            double view = c.vertical ? g_scrollY : g_scrollX;
            if (Boss().state == STATE_FREE) break;
            if (view < lowest) lowest = view;
            if (view > highest) highest = view;
        }
        ASSERT_EQ(Boss().state, STATE_FREE);
        EXPECT_GT(time, 8.0);
        EXPECT_GE(lowest, c.line - 16.0);
        EXPECT_LE(highest, c.line + 16.0);
        EXPECT_EQ(g_bossIndex, BOSS_NONE);
        // Without it the course goes on.
        double view = c.vertical ? g_scrollY : g_scrollX;
        for (int i = 0; i < 100; ++i) UpdateStageScroll();
        double moved = fabs((c.vertical ? g_scrollY : g_scrollX) - view);
        EXPECT_NEAR(moved, 100 * 20.0 * DT, 1e-6);
    }
}

TEST_F(MidBoss, ADyingMidBossNoLongerHoldsTheView) {
    // Once shot down it tumbles, and a dying record no longer holds the view.
    Start(0, 0, SCROLL_UP);
    g_scrollY = 1130.0;
    Spawn(KIND_STAGE0_MIDBOSS);
    Step();
    EXPECT_EQ(g_scrollY, 1146.0);
    Boss().state = STATE_DYING;
    Boss().vx = 300.0;
    Boss().vy = -300.0;
    double view = g_scrollY;
    UpdateStageScroll();
    Step();
    EXPECT_NEAR(g_scrollY, view - 20.0 * DT, 1e-9);
}

TEST_F(MidBoss, Stage1CrosserFliesThreeLegsWithARingEachAndLeavesLeft) {
    Start(1, 0, SCROLL_RIGHT);
    g_scrollX = 500.0;
    Spawn(KIND_MIDBOSS);
    Actor& a = Boss();
    EXPECT_EQ(a.x, 480.0);
    EXPECT_EQ(a.y, 224.0);
    EXPECT_EQ(a.vx, -80.0);
    EXPECT_EQ(a.vy, 0.0);
    EXPECT_EQ(a.w, 56.0);
    EXPECT_EQ(a.h, 40.0);
    EXPECT_EQ(a.srcX, 352);
    EXPECT_EQ(a.hp, 24.0);
    EXPECT_EQ(a.damage, 2.0);
    EXPECT_EQ(a.scoreValue, 30000);
    EXPECT_EQ(a.shield, 1);
    EXPECT_EQ(g_bossMaxHp, 24);

    double stopped = RunUntilState(2);
    EXPECT_NEAR(stopped, 66.0 / 80.0, DT);
    EXPECT_EQ(a.x, 414.0);
    RunUntilState(3);
    EXPECT_EQ(a.aux3, 0.0);

    // Each stop lasts a second, then a leg starts open with a ring fired
    // from its centre.
    struct Leg {
        int32_t moving, stop;
        double vy;
    };
    const Leg legs[] = {{4, 5, -120.0}, {6, 7, 120.0}, {8, -1, -120.0}};
    double stopStart = time;
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.moving);
        EXPECT_EQ(a.shield, 1);
        double started = RunUntilState(leg.moving);
        EXPECT_NEAR(started - stopStart, 1.0, 1.5 * DT);
        EXPECT_EQ(a.shield, 0);
        EXPECT_EQ(a.vx, -60.0);
        EXPECT_EQ(a.vy, leg.vy);
        const Volley* ring = VolleyAt(started);
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->kinds, RING);
        if (leg.stop < 0) break;
        stopStart = RunUntilState(leg.stop);
        EXPECT_EQ(a.shield, 1);
        if (leg.vy < 0) EXPECT_EQ(a.y, 16.0);
        else EXPECT_EQ(a.y + a.h, 464.0);
    }

    // Out across the left edge: the boss bar ends when it is fully out, the
    // record 32 pixels later.
    while (g_bossIndex == index && time < 60.0) Step();
    EXPECT_LT(a.x + a.w, 0.0);
    EXPECT_GE(a.x + a.w, -60.0 * DT);
    EXPECT_EQ(a.state, 8);
    RunUntilState(STATE_FREE);
    EXPECT_LT(a.x + a.w, -32.0);
    EXPECT_GE(a.x + a.w, -32.0 - 60.0 * DT);

    // Three rings and never an aimed bullet.
    EXPECT_EQ(volleys.size(), 3u);
    EXPECT_EQ(CountVolleys(KIND_BULLET_AIMED, 0.0, time), 0);
}

TEST_F(MidBoss, Stage2SweeperSweepsWithRingsAndAimedFireThenClimbsOut) {
    Start(2, 0, SCROLL_UP);
    g_scrollY = 900.0;
    Spawn(KIND_MIDBOSS);
    Actor& a = Boss();
    EXPECT_EQ(a.x, 224.0);
    EXPECT_EQ(a.y, -48.0);
    EXPECT_EQ(a.vy, 60.0);
    EXPECT_EQ(a.w, 32.0);
    EXPECT_EQ(a.srcX, 320);

    double arrived = RunUntilState(2);
    EXPECT_NEAR(arrived, 112.0 / 60.0, DT);
    EXPECT_EQ(a.y, 64.0);
    EXPECT_EQ(g_talkActive, 0);  // only character 1 talks to it

    // The first sweep: wide image moving left, the figure kept in place.
    double sweep1 = RunUntilState(4);
    EXPECT_NEAR(sweep1 - arrived, 1.0, 2.5 * DT);
    EXPECT_EQ(a.shield, 0);
    EXPECT_EQ(a.vx, -96.0);
    EXPECT_EQ(a.srcX, 352);
    EXPECT_EQ(a.w, 56.0);
    EXPECT_EQ(a.x, 224.0 - 16.0);
    ASSERT_NE(VolleyAt(sweep1), nullptr);
    EXPECT_EQ(VolleyAt(sweep1)->kinds, RING);

    double stop1 = RunUntilState(5);
    EXPECT_EQ(a.srcX, 320);
    EXPECT_EQ(a.w, 32.0);
    double sweep2 = RunUntilState(6);
    EXPECT_NEAR(sweep2 - stop1, 0.5, 1.5 * DT);
    EXPECT_EQ(a.vx, 114.0);
    EXPECT_EQ(a.srcX, 408);
    EXPECT_EQ(VolleyAt(sweep2)->kinds, RING);
    double stop2 = RunUntilState(7);
    EXPECT_EQ(a.srcX, 320);
    EXPECT_GT(a.x - 16.0 + 56.0, 448.0);  // the wide figure crossed 448
    double sweep3 = RunUntilState(8);
    EXPECT_EQ(a.vx, -96.0);
    EXPECT_EQ(VolleyAt(sweep3)->kinds, RING);
    double stop3 = RunUntilState(9);
    EXPECT_LT(a.x - 16.0 + 28.0, 240.0);  // the wide figure's centre past the middle

    // Aimed bullets at 3 a second while sweeping, none while stopped; the
    // timer carries over, so the three sweeps together give 3 per second.
    int sweeping = CountVolleys(KIND_BULLET_AIMED, sweep1 - DT, stop1) +
                   CountVolleys(KIND_BULLET_AIMED, sweep2 - DT, stop2) +
                   CountVolleys(KIND_BULLET_AIMED, sweep3 - DT, stop3);
    double sweptFor = (stop1 - sweep1) + (stop2 - sweep2) + (stop3 - sweep3);
    EXPECT_NEAR(sweeping, 3.0 * sweptFor, 1.5);
    EXPECT_EQ(CountVolleys(KIND_BULLET_AIMED, stop1, sweep2 - DT), 0);
    EXPECT_EQ(CountVolleys(KIND_BULLET_AIMED, stop2, sweep3 - DT), 0);
    EXPECT_EQ(CountVolleys(KIND_BULLET_AIMED, 0.0, sweep1 - DT), 0);

    // Half a second, then up and away from y 63, unshielded, never to
    // arrive again; it stays the boss until culled.
    double left = RunUntilState(1);
    EXPECT_NEAR(left - stop3, 0.5, 1.5 * DT);
    EXPECT_EQ(a.y, 63.0);
    EXPECT_EQ(a.vy, -256.0);
    while (a.state != STATE_FREE && time < 60.0) {
        Step();
        if (a.state == STATE_FREE) break;
        EXPECT_EQ(a.state, 1);
        EXPECT_EQ(g_bossIndex, index);
    }
    EXPECT_EQ(g_bossIndex, BOSS_NONE);
    EXPECT_EQ(CountVolleys(KIND_BULLET_AIMED, stop3, time), 0);
}

TEST_F(MidBoss, Stage2SweeperStopsForCharacter1sConversationOnItsFirstArrivalOnly) {
    Start(2, 1, SCROLL_UP);
    g_scrollY = 900.0;
    Spawn(KIND_MIDBOSS);
    double arrived = RunUntilState(2);
    EXPECT_GT(arrived, 1.8);
    EXPECT_EQ(g_talkActive, 1);
    EXPECT_EQ(g_talkLine, 115);
    // The conversation holds play: the stage frame runs only the dialogue.
    double y = Boss().y;
    for (int i = 0; i < 50; ++i) UpdateStageScene();
    EXPECT_EQ(Boss().state, 2);
    EXPECT_EQ(Boss().y, y);
    // Once it is over, the fight and the climb out open no further talk.
    g_talkActive = 0;
    g_talkLine = 0;
    RunUntilState(1);
    while (Boss().state != STATE_FREE && time < 60.0) {
        Step();
        EXPECT_EQ(g_talkActive, 0);
    }
}

TEST_F(MidBoss, AFullPoolLosesRingBulletsButNotTheMidBoss) {
    Start(1, 0, SCROLL_RIGHT);
    g_scrollX = 500.0;
    Spawn(KIND_MIDBOSS);
    RunUntilState(3);
    // Fill every other record with a code that has no behaviour, inside the
    // field, so the loop keeps them all.
    for (Actor& a : g_objects) {
        if (a.state != STATE_FREE) continue;
        a.state = STATE_ACTIVE;
        a.kind = 45;
        a.x = 100.0;
        a.y = 100.0;
    }
    RunUntilState(4, 2.0);
    EXPECT_EQ(Boss().state, 4);
    EXPECT_TRUE(volleys.empty());
    EXPECT_EQ(CountObjectsInUse(), OBJECT_POOL_SIZE);
}

}  // namespace
