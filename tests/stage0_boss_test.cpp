// The stage-0 boss fight driven through the object loop with a fixed time
// step: the boss growing in, the fight's start, the overlay's descent with
// the satellites, armour pieces and music it brings, the cadences of the
// boss shot and the satellites' bullets, the defeat with every piece
// leaving, and the stage's end. Also the satellites' points in the other
// stages and the boss bar of the status panel following the hit points.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <vector>

#include "common/game_state.h"
#include "front/render.h"
#include "platform/headless/headless_gfx.h"
#include "platform/headless/headless_sound.h"
#include "shell/audio.h"
#include "stage/bosses.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"

namespace {

const double DT = 0.02;

class Stage0Boss : public ::testing::Test {
protected:
    double time = 0.0;

    void SetUp() override {
        ResetProgramForTest();
        ASSERT_EQ(InitSound(), 0);
        HeadlessClearSoundLog();
    }

    void TearDown() override { ReleaseSoundObjects(); }

    void Start(int32_t charId) {
        StartStageForTest(0, charId);
        g_dt = DT;
        g_scrollY = 0.0;  // the top of the stage, where the boss comes
        for (int i = 0; i < SPAWN_FLAG_COUNT; ++i) g_spawnFlags[i] = 0;
        // Nothing here is about hits on her.
        g_playerHittable = 0;
    }

    void Step() {
        UpdateObjects();
        time += DT;
    }

    void Run(double seconds) {
        double end = time + seconds - DT / 2;
        while (time < end) Step();
    }

    static int32_t Find(int32_t kind, int32_t nth = 0) {
        for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
            if (g_objects[i].state != STATE_FREE && g_objects[i].kind == kind && nth-- == 0) return i;
        }
        return -1;
    }

    static int Count(int32_t kind) {
        int n = 0;
        for (const Actor& a : g_objects) n += a.state != STATE_FREE && a.kind == kind;
        return n;
    }

    // The boss spawned as the stage event or story script spawns it, grown
    // and fighting with its overlay in place: for character 3 by itself, for
    // the others as the arrival conversation's end starts it.
    int32_t StartFightWithOverlayInPlace(int32_t charId) {
        Start(charId);
        SpawnObject(KIND_STAGE0_BOSS, 0, SCROLL_UP);
        int32_t boss = g_bossIndex;
        while (g_objects[boss].state == 1) Step();
        if (charId != 3) {
            Actor* a = &g_objects[boss];
            a->state = 3;
            a->shield = 0;
            a->aux3 = 2.0;
            SpawnObject(KIND_STAGE0_OVERLAY, 0, g_scrollDir);
        }
        int32_t overlay = Find(KIND_STAGE0_OVERLAY);
        while (g_objects[overlay].state == 1) Step();
        return boss;
    }
};

TEST_F(Stage0Boss, GrowsOutOfItsBottomEdgeThenWaitsOrForCharacter3FightsAtOnce) {
    for (int32_t charId : {0, 3}) {
        SCOPED_TRACE(charId);
        time = 0.0;
        Start(charId);
        SpawnObject(KIND_STAGE0_BOSS, 0, SCROLL_UP);
        int32_t boss = g_bossIndex;
        ASSERT_NE(boss, BOSS_NONE);
        Actor& a = g_objects[boss];
        EXPECT_EQ(a.x, 220.0);
        EXPECT_EQ(a.y, 120.0);
        EXPECT_EQ(a.w, 40.0);
        EXPECT_EQ(a.h, 1.0);
        EXPECT_EQ(a.vy, 80.0);
        EXPECT_EQ(a.srcX, 144);
        EXPECT_EQ(a.srcY, 200);
        EXPECT_EQ(a.hp, 48.0);
        EXPECT_EQ(a.shield, 1);
        EXPECT_EQ(a.scoreValue, 50000);
        EXPECT_EQ(a.damage, 2.0);
        EXPECT_EQ(g_bossMaxHp, 48);
        EXPECT_EQ(g_bossPhase, BOSS_PHASE_SPAWNED);

        while (a.state == 1 && time < 5.0) {
            Step();
            if (a.state == 1) {
                EXPECT_NEAR(a.y + a.h, 121.0, 1e-9);
            }
        }
        EXPECT_NEAR(time, 47.0 / 80.0, DT);
        EXPECT_EQ(a.h, 48.0);
        EXPECT_EQ(g_bossPhase, BOSS_PHASE_ARRIVED);
        if (charId == 3) {
            EXPECT_EQ(a.state, 3);
            EXPECT_EQ(a.shield, 0);
            EXPECT_EQ(Count(KIND_STAGE0_OVERLAY), 1);
        } else {
            // The story script starts the fight when the conversation ends.
            EXPECT_EQ(a.state, 2);
            Run(10.0);
            EXPECT_EQ(a.state, 2);
            EXPECT_EQ(a.shield, 1);
            EXPECT_EQ(Count(KIND_STAGE0_OVERLAY), 0);
            EXPECT_EQ(Count(KIND_STAGE0_BOSS_SHOT), 0);
        }
    }
}

TEST_F(Stage0Boss, TheOverlayDescendsAndBringsSatellitesArmourAndTheBossMusic) {
    Start(3);
    SpawnObject(KIND_STAGE0_BOSS, 0, SCROLL_UP);
    while (Count(KIND_STAGE0_OVERLAY) == 0) Step();
    int32_t overlay = Find(KIND_STAGE0_OVERLAY);
    Actor& o = g_objects[overlay];
    EXPECT_EQ(o.x, 0.0);
    // Spawned in the boss's frame after the boss's record, it has already
    // come down and faded in by one step.
    EXPECT_NEAR(o.y, -224.0 + 128.0 * DT, 1e-9);
    EXPECT_NEAR(o.alpha, 128.0 * DT, 1e-9);
    EXPECT_EQ(o.w, 480.0);
    EXPECT_EQ(o.h, 224.0);
    EXPECT_EQ(o.srcX, 408);
    EXPECT_EQ(o.srcY, 864);
    EXPECT_EQ(o.damage, 2.0);

    double start = time - DT;
    while (o.state == 1 && time < start + 5.0) {
        EXPECT_EQ(Count(KIND_SATELLITE), 0);
        EXPECT_STRNE(g_headlessSound.playingTrack, "game/music07.mid");
        Step();
    }
    EXPECT_NEAR(time - start, 1.75, DT);
    EXPECT_EQ(o.state, 2);
    EXPECT_EQ(o.y, 0.0);
    EXPECT_NEAR(o.alpha, 128.0 * (time - start), 1e-6);
    EXPECT_STREQ(g_headlessSound.playingTrack, "game/music07.mid");

    // Six satellites at their stage-0 points, spawned in param order, then
    // the two pieces.
    const double points[6][4] = {{28, 36, 2, 1.05},    {4, 116, 2.25, 2.1}, {56, 180, 2.5, 3.14},
                                 {420, 36, 0.5, 4.2}, {444, 116, 0.75, 5.25}, {392, 180, 1, 6.28}};
    ASSERT_EQ(Count(KIND_SATELLITE), 6);
    for (int p = 0; p < 6; ++p) {
        SCOPED_TRACE(p);
        const Actor& s = g_objects[Find(KIND_SATELLITE, p)];
        EXPECT_EQ(s.x, points[p][0]);
        EXPECT_EQ(s.y, points[p][1]);
        EXPECT_EQ(s.w, 32.0);
        EXPECT_EQ(s.srcX, 432);
        EXPECT_EQ(s.srcY, 96);
        EXPECT_EQ(s.damage, 2.0);
        // A satellite placed after the overlay's record has run once already.
        EXPECT_NEAR(s.aux2, points[p][2], 0.7 * DT + 1e-9);
        double angle = fmod(points[p][3] + 8.0 * DT, 6.28);
        EXPECT_TRUE(fabs(s.angle - points[p][3]) < 1e-9 || fabs(s.angle - angle) < 1e-9)
            << s.angle;
    }
    ASSERT_EQ(Count(KIND_STAGE0_BOSS_PART), 2);
    for (int p = 0; p < 2; ++p) {
        const Actor& piece = g_objects[Find(KIND_STAGE0_BOSS_PART, p)];
        EXPECT_EQ(piece.x, p == 0 ? 112.0 : 256.0);
        EXPECT_EQ(piece.y, 160.0);
        EXPECT_EQ(piece.w, 112.0);
        EXPECT_EQ(piece.h, 56.0);
        EXPECT_EQ(piece.hp, 32.0);
        EXPECT_EQ(piece.scoreValue, 0);
        EXPECT_EQ(piece.srcX, 408);
        EXPECT_EQ(piece.srcY, 1088);
    }
    // It stays in place, and the pieces with it, for as long as the boss lives.
    Run(10.0);
    EXPECT_EQ(o.state, 2);
    EXPECT_EQ(o.y, 0.0);
    EXPECT_NEAR(o.alpha, 128.0 * 1.76, 1e-6);
    EXPECT_EQ(g_objects[Find(KIND_STAGE0_BOSS_PART, 0)].y, 160.0);
}

TEST_F(Stage0Boss, SatellitesFireLargeAimedBulletsOnTheirOwnCadence) {
    StartFightWithOverlayInPlace(3);
    double arrival = time;
    int32_t satellites[6];
    for (int p = 0; p < 6; ++p) satellites[p] = Find(KIND_SATELLITE, p);
    // Fire times seen per satellite: its timer drops by 3 as it fires, and
    // a large bullet appears with it.
    std::vector<double> fired[6];
    while (time < arrival + 10.0) {
        double timers[6];
        for (int p = 0; p < 6; ++p) timers[p] = g_objects[satellites[p]].aux2;
        int bullets = Count(KIND_BULLET_AIMED_LARGE);
        Step();
        int fresh = 0;
        for (int p = 0; p < 6; ++p) {
            if (g_objects[satellites[p]].aux2 < timers[p]) {
                fired[p].push_back(time);
                ++fresh;
            }
        }
        EXPECT_EQ(Count(KIND_BULLET_AIMED_LARGE), bullets + fresh);
        for (Actor& b : g_objects) {
            if (b.kind == KIND_BULLET_AIMED_LARGE) b.state = STATE_FREE;
        }
    }
    const double startTimer[6] = {2, 2.25, 2.5, 0.5, 0.75, 1};
    for (int p = 0; p < 6; ++p) {
        SCOPED_TRACE(p);
        ASSERT_GE(fired[p].size(), 2u);
        EXPECT_NEAR(fired[p][0] - arrival, (3.0 - startTimer[p]) / 0.7, 2 * DT);
        EXPECT_NEAR(fired[p][1] - fired[p][0], 3.0 / 0.7, 2 * DT);
    }
    // The bullet is the large aimed one of the common set.
    SpawnObject(KIND_BULLET_AIMED_LARGE, satellites[0], g_scrollDir);
    const Actor& b = g_objects[Find(KIND_BULLET_AIMED_LARGE)];
    EXPECT_EQ(b.w, 24.0);
    EXPECT_EQ(b.alpha, 128.0);
}

TEST_F(Stage0Boss, ASatelliteFallsSilentForGoodOnceAConversationOpensInItsFrame) {
    StartFightWithOverlayInPlace(0);
    int32_t s = Find(KIND_SATELLITE, 3);
    g_talkActive = 1;  // opened earlier in this frame, say by a partner's arrival
    g_talkLine = 303;
    Step();
    EXPECT_EQ(g_objects[s].state, 2);
    g_talkActive = 0;
    g_talkLine = 0;
    double timer = g_objects[s].aux2;
    Run(10.0);
    EXPECT_EQ(g_objects[s].state, 2);
    EXPECT_EQ(g_objects[s].aux2, timer);
    // It still spins and still hurts.
    EXPECT_EQ(g_objects[s].damage, 2.0);
}

TEST_F(Stage0Boss, BossShotsComeThreeSecondsInThenEveryFiveWithTheFiringImage) {
    int32_t boss = StartFightWithOverlayInPlace(3);
    // Time the fight from its start again, with the timer as the start leaves it.
    Actor& a = g_objects[boss];
    a.aux3 = 2.0;
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
        if (g_objects[i].kind == KIND_STAGE0_BOSS_SHOT) g_objects[i].state = STATE_FREE;
    }
    double start = time;
    std::vector<double> shots;
    std::vector<double> firingImage;  // times the firing image shows
    int seen = 0;
    while (time < start + 14.5) {
        Step();
        int n = Count(KIND_STAGE0_BOSS_SHOT);
        if (n > seen) shots.push_back(time - start);
        seen = n;
        if (a.srcX == 184) firingImage.push_back(time - start);
        else EXPECT_EQ(a.srcX, 144);
    }
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[0], 3.0, 1.5 * DT);
    EXPECT_NEAR(shots[1], 8.0, 2.5 * DT);
    EXPECT_NEAR(shots[2], 13.0, 3.5 * DT);
    // The image is on from 0.25 s before each shot until 1 s after it, and at
    // the start (the timer at 2 is past 1 and before 4.75: off).
    for (double t : firingImage) {
        bool nearShot = false;
        for (double s : shots) nearShot = nearShot || (t >= s - 0.25 - 1.5 * DT && t <= s + 1.0 + DT);
        EXPECT_TRUE(nearShot) << t;
    }
    EXPECT_NEAR(firingImage.size() * DT, 3 * 1.25, 4 * DT);
}

TEST_F(Stage0Boss, TheBossShotFliesToHerCornerAndLiesThereTwentySecondsThenFades) {
    int32_t boss = StartFightWithOverlayInPlace(3);
    for (Actor& a : g_objects) {
        if (a.kind == KIND_STAGE0_BOSS_SHOT) a.state = STATE_FREE;
    }
    g_objects[boss].state = 2;  // holds its own fire: one shot at a time here
    struct Case {
        const char* name;
        double px, py;
    };
    const Actor& parent = g_objects[boss];
    const Case cases[] = {
        {"below", 224.0, 360.0},
        {"on its start", parent.x - 12.0, parent.y - 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_player.x = c.px;
        g_player.y = c.py;
        SpawnObject(KIND_STAGE0_BOSS_SHOT, boss, g_scrollDir);
        int32_t i = Find(KIND_STAGE0_BOSS_SHOT);
        ASSERT_GE(i, 0);
        Actor& s = g_objects[i];
        double sx = parent.x - 12.0, sy = parent.y - 4.0;
        EXPECT_EQ(s.x, sx);
        EXPECT_EQ(s.y, sy);
        EXPECT_EQ(s.w, 64.0);
        EXPECT_EQ(s.h, 64.0);
        EXPECT_EQ(s.srcX, 216);
        EXPECT_EQ(s.srcY, 296);
        EXPECT_EQ(s.hp, 0.0);
        EXPECT_EQ(s.damage, 2.0);
        double d = hypot(c.px - sx, c.py - sy);
        EXPECT_NEAR(s.aux2, d, 1e-9);
        EXPECT_NEAR(hypot(s.vx, s.vy), d > 0 ? 300.0 : 0.0, 1e-9);

        double spawned = time;
        while (s.state == 1 && time < spawned + 5.0) Step();
        EXPECT_NEAR(time - spawned, d / 300.0, DT);
        // It stops about where her corner was, within one step.
        EXPECT_NEAR(s.x, c.px, 300.0 * DT);
        EXPECT_NEAR(s.y, c.py, 300.0 * DT);
        double restX = s.x, restY = s.y;
        double rested = time;
        while (s.state == 2 && time < rested + 30.0) Step();
        EXPECT_NEAR(time - rested, 20.0, 1.5 * DT);
        EXPECT_EQ(s.x, restX);
        EXPECT_EQ(s.y, restY);
        double fading = time;
        while (s.state == 3 && time < fading + 5.0) Step();
        EXPECT_NEAR(time - fading, 250.0 / 255.0, 1.5 * DT);
        EXPECT_EQ(s.state, STATE_FREE);
    }
}

TEST_F(Stage0Boss, ADestroyedArmourPieceStaysBrokenInPlaceAndOpensTheBand) {
    StartFightWithOverlayInPlace(0);
    int32_t piece = Find(KIND_STAGE0_BOSS_PART, 1);
    int32_t score = g_score;
    ApplyKillEffect(piece);
    Actor& p = g_objects[piece];
    EXPECT_EQ(p.state, STATE_DEFEATED);
    EXPECT_EQ(p.hp, 0.0);
    EXPECT_EQ(p.srcX, 520);
    EXPECT_EQ(p.srcY, 1088);
    Run(5.0);
    EXPECT_EQ(p.state, STATE_DEFEATED);
    EXPECT_EQ(p.y, 160.0);
    EXPECT_EQ(p.x, 256.0);
    EXPECT_EQ(g_score, score);
    // Its breaking does not end the fight.
    EXPECT_FALSE(BossIsGone());
    EXPECT_EQ(g_objects[Find(KIND_STAGE0_OVERLAY)].state, 2);
}

TEST_F(Stage0Boss, TheBossIsGoneWhenNoneIsRegisteredOrItIsBeatenOrFreed) {
    Start(0);
    struct Case {
        int32_t index;
        int32_t state;
        bool gone;
    };
    const Case cases[] = {
        {BOSS_NONE, 0, true},
        {5, STATE_DEFEATED, true},
        {5, STATE_FREE, true},
        {5, 3, false},
        {5, 2, false},
        {5, STATE_DYING, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        g_bossIndex = c.index;
        g_objects[5].state = c.state;
        g_objects[5].kind = KIND_STAGE0_BOSS;
        EXPECT_EQ(BossIsGone(), c.gone);
    }
}

TEST_F(Stage0Boss, ADyingBossAlsoSendsTheSatellitesAway) {
    int32_t boss = StartFightWithOverlayInPlace(3);
    g_objects[boss].state = STATE_DYING;  // as a kill effect of another kind would
    Step();
    for (int p = 0; p < 6; ++p) {
        const Actor& s = g_objects[Find(KIND_SATELLITE, p)];
        EXPECT_EQ(s.state, STATE_DEFEATED);
        EXPECT_EQ(s.damage, 0.0);
    }
    // The overlay and the armour follow only a beaten or freed boss.
    EXPECT_EQ(g_objects[Find(KIND_STAGE0_OVERLAY)].state, 2);
}

// The defeat through to the end of the stage: the boss sinks and frees its
// record, the satellites fade harmlessly, the pieces and the overlay rise
// off the top, and the overlay's exit opens the closing conversation or,
// for character 3, the result fade.
TEST_F(Stage0Boss, DefeatSendsEveryPieceAwayAndTheOverlaysExitEndsTheStage) {
    const int32_t defeatTalk[3] = {13, 105, 206};
    const int32_t closingTalk[3] = {14, 106, 207};
    for (int32_t charId = 0; charId < 4; ++charId) {
        SCOPED_TRACE(charId);
        time = 0.0;
        int32_t boss = StartFightWithOverlayInPlace(charId);
        g_playerHittable = 1;
        Actor& a = g_objects[boss];
        a.hp = -0.3;  // as the winning shot leaves it
        ApplyKillEffect(boss);
        EXPECT_EQ(a.state, STATE_DEFEATED);
        EXPECT_EQ(a.hp, 0.0);
        EXPECT_EQ(g_playerHittable, 0);
        if (charId < 3) {
            EXPECT_EQ(g_talkActive, 1);
            EXPECT_EQ(g_talkLine, defeatTalk[charId]);
            // Leaving the defeat entry closes it and sets the boss down again.
            LeaveTalkEntry(defeatTalk[charId]);
            EXPECT_EQ(g_talkLine, 0);
            EXPECT_EQ(a.state, STATE_DEFEATED);
            EXPECT_EQ(a.shield, 0);
            LeaveTalkEntry(0);
            EXPECT_EQ(g_talkActive, 0);
        } else {
            EXPECT_EQ(g_talkActive, 0);
            EXPECT_EQ(a.shield, 0);
        }

        int32_t overlay = Find(KIND_STAGE0_OVERLAY);
        int32_t pieces[2] = {Find(KIND_STAGE0_BOSS_PART, 0), Find(KIND_STAGE0_BOSS_PART, 1)};
        int32_t sats[6];
        for (int p = 0; p < 6; ++p) sats[p] = Find(KIND_SATELLITE, p);
        double defeat = time;
        double bottom = a.y + a.h;
        double bossFreed = -1, satsFreed = -1, piecesFreed = -1, overlayFreed = -1;
        while (overlayFreed < 0 && time < defeat + 5.0) {
            Step();
            double t = time - defeat;
            if (bossFreed < 0 && a.state == STATE_FREE) {
                bossFreed = t;
                EXPECT_EQ(g_bossIndex, BOSS_NONE);
            }
            if (bossFreed < 0) {
                EXPECT_NEAR(a.y + a.h, bottom, 1e-9);  // sinks into its bottom edge
            }
            bool anySat = false;
            for (int32_t s : sats) {
                anySat = anySat || g_objects[s].state != STATE_FREE;
                if (g_objects[s].state != STATE_FREE) {
                    EXPECT_EQ(g_objects[s].damage, 0.0);
                }
            }
            if (satsFreed < 0 && !anySat) satsFreed = t;
            if (piecesFreed < 0 && g_objects[pieces[0]].state == STATE_FREE &&
                g_objects[pieces[1]].state == STATE_FREE) {
                piecesFreed = t;
            }
            if (g_objects[overlay].state == STATE_FREE) overlayFreed = t;
            if (overlayFreed < 0) {
                EXPECT_EQ(g_talkActive, 0);
                EXPECT_EQ(g_fadeState, FADE_NONE);
            }
        }
        // Sinking 47 pixels at 80 a second; fading 250 alpha at 255; rising
        // 216 and 224 + 64 pixels at 128.
        EXPECT_NEAR(bossFreed, 47.0 / 80.0, DT);
        EXPECT_NEAR(satsFreed, 250.0 / 255.0, 1.5 * DT);
        EXPECT_NEAR(piecesFreed, 216.0 / 128.0, DT);
        EXPECT_NEAR(overlayFreed, 288.0 / 128.0, DT);
        if (charId < 3) {
            EXPECT_EQ(g_talkActive, 1);
            EXPECT_EQ(g_talkLine, closingTalk[charId]);
            EXPECT_EQ(g_fadeState, FADE_NONE);
        } else {
            EXPECT_EQ(g_talkActive, 0);
            EXPECT_EQ(g_nextSceneId, SCENE_RESULT);
            EXPECT_EQ(g_fadeState, FADE_OUT);
            EXPECT_EQ(g_resultTimer, 0.0);
        }
        g_talkActive = 0;
        g_talkLine = 0;
    }
}

TEST_F(Stage0Boss, SatellitePointsOfEveryStageThatHasThem) {
    struct Case {
        int32_t stage, param;
        double x, y, timer, angle, size;
    };
    const Case cases[] = {
        {1, 0, 432, 16, 0, 1.05, 32},     {1, 1, 432, 432, 1.5, 2.1, 32},
        {2, 0, 16, 16, 0, 0, 32},         {2, 1, 16, 432, 0.75, 0.7, 32},
        {2, 2, 432, 16, 1.5, 1.4, 32},    {2, 3, 432, 432, 2.25, 2.1, 32},
        {4, 0, 16, 16, 0, 0, 32},         {4, 1, 432, 16, 1.5, 0.7, 32},
        {0, 5, 392, 180, 1, 6.28, 32},
        // Points no boss asks for: the corner, with no size.
        {0, 6, 0, 0, 0, 0, 0},            {1, 2, 0, 0, 0, 0, 0},
        {3, 0, 0, 0, 0, 0, 0},            {5, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " param " << c.param);
        StartStageForTest(c.stage, 0);
        SpawnObject(KIND_SATELLITE, c.param, g_scrollDir);
        const Actor& s = g_objects[0];
        EXPECT_EQ(s.kind, KIND_SATELLITE);
        EXPECT_EQ(s.x, c.x);
        EXPECT_EQ(s.y, c.y);
        EXPECT_EQ(s.aux2, c.timer);
        EXPECT_EQ(s.angle, c.angle);
        EXPECT_EQ(s.w, c.size);
        EXPECT_EQ(s.h, c.size);
        EXPECT_EQ(s.hp, 0.0);
        EXPECT_EQ(g_bossIndex, BOSS_NONE);
    }
}

TEST_F(Stage0Boss, ASatelliteThatStartsAtZeroFiresFirstAfterFourPointTwoNineSeconds) {
    // A stage-1 satellite with its boss standing in: only the timer matters.
    StartStageForTest(1, 0);
    g_dt = DT;
    for (int i = 0; i < SPAWN_FLAG_COUNT; ++i) g_spawnFlags[i] = 0;
    g_playerHittable = 0;
    g_objects[10].state = 3;
    g_objects[10].kind = 45;  // no behaviour of its own
    g_objects[10].x = 200;
    g_objects[10].y = 200;
    g_bossIndex = 10;
    SpawnObject(KIND_SATELLITE, 0, g_scrollDir);
    while (Count(KIND_BULLET_AIMED_LARGE) == 0 && time < 10.0) Step();
    EXPECT_NEAR(time, 3.0 / 0.7, DT);
    // Its spin wraps below 6.28.
    EXPECT_LT(g_objects[0].angle, 6.28);
    EXPECT_GE(g_objects[0].angle, 0.0);
}

// The status panel's boss bar: its fill follows the registered boss's hit
// points against the hit points it was spawned with, and fades with no fill
// once the registration ends.
TEST_F(Stage0Boss, TheBossBarFollowsTheBossHitPoints) {
    Start(3);
    OpenHeadlessDrawing();
    SpawnObject(KIND_STAGE0_BOSS, 0, SCROLL_UP);
    int32_t boss = g_bossIndex;
    g_dt = 0.02;
    auto drawPanel = []() {
        GfxClear(g_device, 0xFF0000FFu);
        GfxSpriteBegin(g_sprite, GFX_SPRITE_ALPHABLEND | GFX_SPRITE_DONOTSAVESTATE);
        DrawStatusPanel();
        GfxSpriteEnd(g_sprite);
    };
    // The fill strip's width in this frame's log; -1 when it is not drawn.
    auto fillWidth = []() {
        for (int32_t i = 0; i < g_headlessGfx.drawCount; ++i) {
            const HeadlessDraw& d = g_headlessGfx.draws[i];
            if (d.type == HEADLESS_DRAW_SPRITE && d.source.left == 656 && d.source.top == 184) {
                return (int)(d.source.right - d.source.left);
            }
        }
        return -1;
    };
    for (int i = 0; i < 30; ++i) drawPanel();
    EXPECT_EQ(g_bossBarAlpha, 255.0);
    struct Case {
        double hp;
        int width;
    };
    const Case cases[] = {{48, 128}, {36, 96}, {47, 125}, {24, 64}, {1, 2}, {0.2, -1}, {0, -1}, {-0.3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        g_objects[boss].hp = c.hp;
        drawPanel();
        EXPECT_EQ(fillWidth(), c.width);
    }
    // Beaten and sunk: the registration ends and the bar fades without fill.
    g_objects[boss].hp = 3.0;
    ApplyKillEffect(boss);
    while (g_objects[boss].state != STATE_FREE) Step();
    EXPECT_EQ(g_bossIndex, BOSS_NONE);
    drawPanel();
    EXPECT_EQ(fillWidth(), -1);
    EXPECT_LT(g_bossBarAlpha, 255.0);
    for (int i = 0; i < 30; ++i) drawPanel();
    EXPECT_EQ(g_bossBarAlpha, 0.0);

    // The mid-bosses fill it the same way against their own spawn values.
    StartStageForTest(0, 0);
    g_scrollY = 1100.0;
    SpawnObject(KIND_STAGE0_MIDBOSS, 0, SCROLL_UP);
    for (int i = 0; i < 30; ++i) drawPanel();
    g_objects[g_bossIndex].hp = 16.0 - 3 * 1.3334;
    drawPanel();
    EXPECT_EQ(fillWidth(), 95);  // 11.9998 of 16
}

}  // namespace
