// The orb: throwing it, circling, the search for the nearest catchable
// record, homing, catches, the pause between them and the way home.
#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/play_fixture.h"

namespace {

const int32_t ORDINARY_KIND = 9;  // an unused code: nothing the orb takes

class OrbTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        g_player.x = 224, g_player.y = 360;
        g_dt = 0.02;
    }
    // The orb in flight with no speed yet, so this frame's step starts at
    // exactly (x, y).
    void PutOrb(int32_t state, double x, double y, int32_t target = 99) {
        g_orb.state = state;
        g_orb.x = x, g_orb.y = y;
        g_orb.vx = g_orb.vy = 0;
        g_orb.aux2 = target;
    }
};

TEST_F(OrbTest, ThrowingWithCancel) {
    g_orb.vx = 33, g_orb.vy = -7;  // a previous flight's velocity stays
    LaunchOrb();
    EXPECT_EQ(g_orb.state, ORB_NONE);  // cancel not held
    g_btnCancel = 1;
    LaunchOrb();
    EXPECT_EQ(g_orb.state, ORB_HELD);
    EXPECT_EQ(g_orb.x, 228.0);
    EXPECT_EQ(g_orb.y, 364.0);
    EXPECT_EQ(g_orb.angle, 3.14);
    EXPECT_EQ(g_orb.aux1, 0.0);
    EXPECT_EQ(g_orb.vx, 33.0);
    EXPECT_EQ(g_btnCancelLatch, 1);
    EXPECT_EQ(EffectPlays(SFX_ORB), 1);

    // Held on: no new sound. A new press while it is out only sounds.
    LaunchOrb();
    EXPECT_EQ(EffectPlays(SFX_ORB), 1);
    g_orb.state = ORB_RETURNING;
    g_orb.x = 10;
    g_btnCancelLatch = 0;
    LaunchOrb();
    EXPECT_EQ(EffectPlays(SFX_ORB), 2);
    EXPECT_EQ(g_orb.state, ORB_RETURNING);
    EXPECT_EQ(g_orb.x, 10.0);

    // Home while the button is still held: out again at once, silently.
    g_orb.state = ORB_NONE;
    LaunchOrb();
    EXPECT_EQ(g_orb.state, ORB_HELD);
    EXPECT_EQ(EffectPlays(SFX_ORB), 2);
}

TEST_F(OrbTest, CirclesTheCharacterHalfSeenAndComesHomeFading) {
    g_btnCancel = 1;
    g_fadeAlpha = 200;
    LaunchOrb();
    for (int frame = 1; frame <= 100; ++frame) {
        UpdateOrb();
        double a = fmod(0.1 * frame, 6.28);
        ASSERT_EQ(g_orb.state, ORB_HELD);
        EXPECT_NEAR(g_orb.aux1, a, 1e-9) << "frame " << frame;
        EXPECT_NEAR(g_orb.x, 228 + 24 * cos(a), 1e-9);
        EXPECT_NEAR(g_orb.y, 364 + 24 * sin(a), 1e-9);
        EXPECT_NEAR(g_orb.angle, fmod(3.14 + 0.1 * frame, 6.28), 1e-9);
        EXPECT_EQ(g_orb.alpha, 100.0);
    }

    g_btnCancel = 0;
    UpdateOrb();
    EXPECT_EQ(g_orb.state, ORB_RETURNING);
    // Far out, it comes home at 250 px/s at full alpha, then fades with the
    // distance from 255 pixels in and is gone within 8.
    g_orb.x = g_player.x + 400, g_orb.y = g_player.y;
    g_orb.vx = g_orb.vy = 0;
    UpdateOrb();
    EXPECT_EQ(g_orb.alpha, 200.0);
    EXPECT_EQ(g_orb.vx, -250.0);
    EXPECT_NEAR(g_orb.angle, 6.28 - acos(0.0), 1e-12);
    int frames = 0;
    double lastD = 400;
    while (g_orb.state == ORB_RETURNING && frames < 200) {
        UpdateOrb();
        ++frames;
        double d = hypot(g_orb.x - g_player.x, g_orb.y - g_player.y);
        if (d < 255 && g_orb.state == ORB_RETURNING) {
            EXPECT_NEAR(g_orb.alpha, 200 * d / 255, 1e-9);
        }
        lastD = d;
    }
    EXPECT_EQ(g_orb.state, ORB_NONE);
    EXPECT_LT(lastD, 8.0);
    EXPECT_NEAR(g_orb.alpha, 200 * lastD / 255, 1e-9);  // the last frame still fades it
    UpdateOrb();  // gone: nothing runs
    EXPECT_EQ(g_orb.state, ORB_NONE);
}

TEST_F(OrbTest, SearchTakesTheNearestCornerWithTiesToTheLowerIndex) {
    // Returning with cancel held searches; from (100, 100) each record's
    // corner is exactly 30 away except the one at 31.
    g_btnCancel = 1;
    PlaceObject(2, KIND_PHANTOM_CROSSER, 100, 131, 32, 32, 0.0);
    PlaceObject(5, KIND_PHANTOM_CROSSER, 130, 100, 32, 32, 0.0);
    PlaceObject(6, KIND_TURRET, 70, 100, 32, 32, 0.0);
    PlaceObject(9, KIND_PHANTOM_SHOOTER, 100, 70, 32, 32, 0.0);
    PutOrb(ORB_RETURNING, 100, 100);
    UpdateOrb();
    EXPECT_EQ(g_orb.state, ORB_HOMING);
    EXPECT_EQ(g_orb.aux2, 5.0);
    EXPECT_EQ(g_orb.aux3, 30.0);

    // Without cancel it only flies home.
    PutOrb(ORB_RETURNING, 100, 100);
    g_btnCancel = 0;
    UpdateOrb();
    EXPECT_EQ(g_orb.state, ORB_RETURNING);
    EXPECT_EQ(g_orb.aux2, 99.0);
}

TEST_F(OrbTest, CatchableKindsAndStates) {
    struct Case {
        int32_t kind, state;
        double hp;
        bool catchable;
    };
    const Case cases[] = {
        {KIND_PHANTOM_CROSSER, 1, 0, true},   {KIND_PHANTOM_AMBUSHER_2, 4, 0, true},
        {29, 1, 0, true},                     {30, 1, 0, false},
        {40, 1, 0, true},                     {48, 1, 0, true},
        {49, 1, 0, false},                    {KIND_TURRET, 1, 0, true},
        {KIND_RING_TURRET, 2, 0, true},       {99, 1, 0, true},
        {KIND_BULLET_DIR0, 1, 0, false},      {KIND_BULLET_AIMED, 1, 0, false},
        {KIND_BULLET_AIMED_LARGE, 1, 0, true}, {KIND_STAGE4_SPHERE, 1, 3, true},
        {KIND_STAGE4_MINION, 3, 0, true},     {KIND_STAGE4_MINION, 1, 1, false},
        {KIND_STAGE1_BALL, 1, 0, false},      {KIND_STAGE1_BALL, 2, 0, true},
        {KIND_STAGE1_BALL, 3, 0, false},      {KIND_STAGE1_BALL, 4, 0, true},
        {KIND_STAGE1_BALL, 5, 0, false},      {KIND_PHANTOM_CROSSER, STATE_DYING, 0, false},
        {KIND_TURNER, 1, 0, false},           {KIND_STAGE3_BOSS, STATE_DEFEATED, 0, false},
    };
    g_btnCancel = 1;
    for (const Case& c : cases) {
        memset(g_objects, 0, sizeof g_objects);
        Actor* a = PlaceObject(4, c.kind, 300, 100, 32, 32, c.hp);
        a->state = c.state;
        PutOrb(ORB_RETURNING, 100, 100);
        UpdateOrb();
        EXPECT_EQ(g_orb.state == ORB_HOMING, c.catchable) << "kind " << c.kind << " state " << c.state;
        EXPECT_EQ(g_orb.aux2, c.catchable ? 4.0 : 99.0);
    }
}

TEST_F(OrbTest, CentreOnTheFieldEdgeIsStillATarget) {
    struct Case {
        double x, y;
        bool candidate;
    };
    const Case cases[] = {
        {464, 100, true}, {464.01, 100, false}, {-16, 100, true}, {-16.01, 100, false},
        {100, 464, true}, {100, 464.01, false}, {100, -16, true}, {100, -16.01, false},
    };
    g_btnCancel = 1;
    for (const Case& c : cases) {
        memset(g_objects, 0, sizeof g_objects);
        PlaceObject(0, KIND_PHANTOM_CROSSER, c.x, c.y, 32, 32, 0.0);
        PutOrb(ORB_RETURNING, 240, 240);
        UpdateOrb();
        EXPECT_EQ(g_orb.state == ORB_HOMING, c.candidate) << c.x << ", " << c.y;
    }

    // Once homing, a centre exactly on the edge keeps the target; beyond it
    // the orb turns home.
    for (const Case& c : cases) {
        memset(g_objects, 0, sizeof g_objects);
        PlaceObject(0, KIND_PHANTOM_CROSSER, c.x, c.y, 32, 32, 0.0);
        PutOrb(ORB_HOMING, 240, 240, 0);
        UpdateOrb();
        EXPECT_EQ(g_orb.state, c.candidate ? ORB_HOMING : ORB_RETURNING) << c.x << ", " << c.y;
    }
}

TEST_F(OrbTest, HomingMovesThenAimsAtTheTargetsCorner) {
    g_btnCancel = 1;
    g_fadeAlpha = 180;
    PlaceObject(3, KIND_PHANTOM_CROSSER, 100, 400, 32, 32, 0.0);
    PutOrb(ORB_HOMING, 400, 100, 3);
    g_orb.vx = 50, g_orb.vy = 0;  // whatever it held: used for this frame's move
    UpdateOrb();
    EXPECT_EQ(g_orb.x, 401.0);
    EXPECT_EQ(g_orb.y, 100.0);
    double dx = 100 - 401.0, dy = 300.0;
    double d = hypot(dx, dy);
    EXPECT_NEAR(g_orb.vx, 250 * dx / d, 1e-9);
    EXPECT_NEAR(g_orb.vy, 250 * dy / d, 1e-9);
    EXPECT_NEAR(g_orb.angle, 6.28 - acos(-g_orb.vy / 250), 1e-9);  // heading down-left
    EXPECT_EQ(g_orb.alpha, 180.0);
    EXPECT_EQ(g_orb.state, ORB_HOMING);
    EXPECT_EQ(g_orb.aux2, 3.0);  // no search while homing

    // On the target's corner the aim is skipped and the velocity kept.
    PutOrb(ORB_HOMING, 100, 400, 3);
    g_orb.vx = 7, g_orb.vy = 8;
    g_dt = 0;
    UpdateOrb();
    EXPECT_EQ(g_orb.vx, 7.0);
    EXPECT_EQ(g_orb.vy, 8.0);
}

TEST_F(OrbTest, LosingTheTargetSendsItHomeButAContactThatFrameStillCounts) {
    enum Loss { NONE_LOST, RELEASED, HP_RESTORED, DYING, FREED, CENTRE_OUT };
    struct Case {
        Loss loss;
        bool touching;
        int32_t orbAfter;
        bool caught;
    };
    const Case cases[] = {
        {NONE_LOST, false, ORB_HOMING, false},  {NONE_LOST, true, ORB_PAUSE, true},
        {RELEASED, false, ORB_RETURNING, false}, {RELEASED, true, ORB_PAUSE, true},
        {HP_RESTORED, false, ORB_RETURNING, false}, {HP_RESTORED, true, ORB_PAUSE, true},
        {DYING, false, ORB_RETURNING, false},
        {FREED, true, ORB_RETURNING, false},     // a free record is never touched
        {CENTRE_OUT, false, ORB_RETURNING, false},
    };
    for (const Case& c : cases) {
        StartPlayForTest(4, 0);
        g_player.x = 224, g_player.y = 360;
        g_btnCancel = c.loss == RELEASED ? 0 : 1;
        Actor* minion = PlaceObject(7, KIND_STAGE4_MINION, 200, 100, 32, 32, 0.0);
        minion->state = 3;
        minion->scoreValue = 40;
        if (c.loss == HP_RESTORED) minion->hp = 1.0;
        if (c.loss == DYING) minion->state = STATE_DYING;
        if (c.loss == FREED) minion->state = STATE_FREE;
        if (c.loss == CENTRE_OUT) minion->x = 470;
        if (c.touching) {
            PutOrb(ORB_HOMING, 204, 104, 7);
        } else {
            PutOrb(ORB_HOMING, 204, 300, 7);
        }
        UpdateOrb();
        EXPECT_EQ(g_orb.state, c.orbAfter) << "loss " << c.loss << " touching " << c.touching;
        EXPECT_EQ(minion->state == STATE_DYING && c.loss != DYING, c.caught) << "loss " << c.loss;
        EXPECT_EQ(g_score, c.caught ? 40 : 0);
        if (c.caught) {
            EXPECT_EQ(g_orb.aux3, 0.025);
        }
    }
}

TEST_F(OrbTest, ARecordTakenOverByAnotherKindIsNotCaught) {
    // The phantom it was after is gone and an ordinary bullet took its
    // record, right where the orb is: the orb leaves it and looks again.
    g_btnCancel = 1;
    Actor* bullet = PlaceObject(2, KIND_BULLET_AIMED, 200, 100, 16, 16, 0.0);
    bullet->damage = 1.0;
    bullet->scoreValue = 5;
    Actor* turret = PlaceObject(6, KIND_TURRET, 300, 300, 32, 32, 0.0);
    turret->scoreValue = 1000;
    PutOrb(ORB_HOMING, 196, 96, 2);
    UpdateOrb();
    EXPECT_EQ(bullet->state, STATE_ACTIVE);
    EXPECT_EQ(g_score, 0);
    EXPECT_EQ(g_orb.state, ORB_HOMING);
    EXPECT_EQ(g_orb.aux2, 6.0);

    // With nothing else to take it heads home.
    turret->state = STATE_FREE;
    PutOrb(ORB_HOMING, 196, 96, 2);
    UpdateOrb();
    EXPECT_EQ(bullet->state, STATE_ACTIVE);
    EXPECT_EQ(g_orb.state, ORB_RETURNING);
}

TEST_F(OrbTest, ContactBoxScaledWithTheOrbAsALineAlongTheCourse) {
    // A 32 x 32 target at (200, 200); at scale 2 its box is 184..248.
    struct Case {
        int32_t dir;
        double scale, orbX, orbY;
        bool touches;
    };
    const Case cases[] = {
        {SCROLL_UP, 1, 177, 190, true},     // right edge 201 > 200, centre y 202
        {SCROLL_UP, 1, 176, 190, false},    // right edge exactly 200
        {SCROLL_UP, 1, 231.9, 190, true},
        {SCROLL_UP, 1, 232, 190, false},
        {SCROLL_UP, 1, 210, 188, false},    // centre y exactly 200
        {SCROLL_UP, 1, 210, 220, false},    // centre y exactly 232
        {SCROLL_UP, 2, 161, 175, true},     // right edge 185, centre 187
        {SCROLL_UP, 2, 160, 175, false},
        {SCROLL_DOWN, 2, 161, 175, true},
        {SCROLL_RIGHT, 1, 188, 177, false}, // centre x exactly 200
        {SCROLL_RIGHT, 1, 188.1, 177, true},
        {SCROLL_RIGHT, 1, 200, 176, false}, // bottom exactly 200
        {SCROLL_LEFT, 2, 173, 230, true},   // centre x 185, top 230 < 248
        {SCROLL_LEFT, 2, 171, 230, false},
    };
    g_btnCancel = 1;
    for (const Case& c : cases) {
        StartPlayForTest(0, 0);
        g_scrollDir = c.dir;
        Actor* t = PlaceObject(1, KIND_PHANTOM_CROSSER, 200, 200, 32, 32, 0.0);
        t->scale = c.scale;
        PutOrb(ORB_HOMING, c.orbX, c.orbY, 1);
        UpdateOrb();
        EXPECT_EQ(t->state == STATE_DYING, c.touches)
            << "dir " << c.dir << " scale " << c.scale << " at " << c.orbX << ", " << c.orbY;
    }
}

TEST_F(OrbTest, HoldsABallStillAndShrinksASphereWithoutStopping) {
    g_btnCancel = 1;
    struct Case {
        int32_t before, after;
    };
    const Case balls[] = {{2, 3}, {4, 5}, {3, 3}, {5, 5}, {1, 1}};
    for (const Case& c : balls) {
        memset(g_objects, 0, sizeof g_objects);
        Actor* ball = PlaceObject(0, KIND_STAGE1_BALL, 200, 200, 64, 64, 0.0);
        ball->state = c.before;
        ball->scoreValue = 777;
        PutOrb(ORB_HOMING, 220, 220, 0);
        UpdateOrb();
        EXPECT_EQ(ball->state, c.after) << "ball state " << c.before;
        EXPECT_EQ(g_orb.state, ORB_HOMING);
        EXPECT_EQ(g_score, 0);
    }

    memset(g_objects, 0, sizeof g_objects);
    Actor* sphere = PlaceObject(0, KIND_STAGE4_SPHERE, 200, 200, 32, 32, 0.0);
    sphere->scale = 4.0;
    sphere->scoreValue = 500;
    PutOrb(ORB_HOMING, 204, 204, 0);
    for (int frame = 0; frame < 50; ++frame) {
        g_orb.vx = g_orb.vy = 0;  // kept on the sphere
        UpdateOrb();
        ASSERT_EQ(g_orb.state, ORB_HOMING);
    }
    EXPECT_NEAR(sphere->scale, 1.5, 1e-9);
    EXPECT_EQ(sphere->state, STATE_ACTIVE);
    EXPECT_EQ(g_score, 0);
}

TEST_F(OrbTest, PauseStandsStillThenReturns) {
    g_btnCancel = 1;
    PutOrb(ORB_PAUSE, 50, 60);
    g_orb.aux3 = 0.025;
    g_orb.vx = 100;
    g_orb.alpha = 99, g_orb.angle = 2;
    UpdateOrb();
    EXPECT_EQ(g_orb.state, ORB_PAUSE);
    EXPECT_NEAR(g_orb.aux3, 0.005, 1e-12);
    EXPECT_EQ(g_orb.x, 50.0);
    EXPECT_EQ(g_orb.alpha, 99.0);
    EXPECT_EQ(g_orb.angle, 2.0);
    UpdateOrb();
    EXPECT_EQ(g_orb.state, ORB_RETURNING);  // nothing to search for
    EXPECT_EQ(g_orb.x, 50.0);
}

TEST_F(OrbTest, HeldCancelChainsCatchesWithAPauseAndComesHome) {
    // Two phantoms ahead, the nearer caught first; then nothing is left and
    // the orb comes home, is thrown again at once while cancel is held, and
    // goes home for good when it is let go.
    Actor* nearer = PlaceObject(3, KIND_PHANTOM_CROSSER, 230, 250, 32, 32, 0.0);
    nearer->scoreValue = 1000;
    Actor* farther = PlaceObject(1, KIND_PHANTOM_AMBUSHER_2, 330, 180, 32, 32, 0.0);
    farther->scoreValue = 2000;
    // Beyond the field's edge: never a target.
    Actor* outside = PlaceObject(0, KIND_PHANTOM_CROSSER, 470, 300, 32, 32, 0.0);
    outside->scoreValue = 5;

    std::vector<int32_t> states;
    std::vector<int> pauseFrames;
    int releaseFrame = -1;
    for (int frame = 0; frame < 1000; ++frame) {
        if (releaseFrame < 0 && states.size() >= 6 && states.back() == ORB_HELD) releaseFrame = frame;
        g_btnCancel = releaseFrame < 0 ? 1 : 0;
        LaunchOrb();
        UpdateOrb();
        if (states.empty() || states.back() != g_orb.state) states.push_back(g_orb.state);
        if (g_orb.state == ORB_PAUSE) pauseFrames.push_back(frame);
        if (releaseFrame >= 0 && g_orb.state == ORB_NONE) break;
    }
    const std::vector<int32_t> expected = {
        ORB_HOMING, ORB_PAUSE,      // the nearer one
        ORB_HOMING, ORB_PAUSE,      // then the other, straight from the pause
        ORB_RETURNING, ORB_NONE,    // nothing left: home
        ORB_HELD,                   // out again at once with cancel held
        ORB_RETURNING, ORB_NONE,    // let go
    };
    EXPECT_EQ(states, expected);
    EXPECT_EQ(nearer->state, STATE_DYING);
    EXPECT_EQ(farther->state, STATE_DYING);
    EXPECT_EQ(outside->state, STATE_ACTIVE);
    EXPECT_EQ(g_score, 3000);
    EXPECT_EQ(EffectPlays(SFX_ORB), 1);
    // Each catch stops it for two frames of 0.02 s.
    ASSERT_EQ(pauseFrames.size(), 4u);
    EXPECT_EQ(pauseFrames[1], pauseFrames[0] + 1);
    EXPECT_EQ(pauseFrames[3], pauseFrames[2] + 1);
}

}  // namespace
