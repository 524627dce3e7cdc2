// The play-field layer on the headless draw log: the order of its passes, the
// actor rule's position, turn, scale and alpha, each kind's frames and
// decorations, the markers, the banner and the background window.
#include <gtest/gtest.h>
#include <math.h>

#include "tests/stage_fixture.h"

namespace {

class PlayField : public ::testing::Test {
protected:
    void SetUp() override {
        EnterStageForTest(0, 0);
        OpenHeadlessDrawing();
        // Nothing on the field but the character (always drawn) and what
        // each test places.
        g_bannerState = BANNER_OFF;
        g_dt = 0.02;
        g_blinkTimer = 0.7;
    }
    int Count() const { return g_headlessGfx.drawCount; }
    const HeadlessDraw& Draw(int i) const { return g_headlessGfx.draws[i]; }
    // The first draw whose source rectangle starts at (x, y), or -1.
    int Find(int32_t x, int32_t y) const {
        for (int i = 0; i < Count(); ++i) {
            if (Draw(i).source.left == x && Draw(i).source.top == y) return i;
        }
        return -1;
    }
};

Actor* PlaceObject(int index, int32_t kind, double x, double y, int32_t srcX, int32_t srcY,
                   double w = 32, double h = 32) {
    Actor* object = &g_objects[index];
    object->state = STATE_ACTIVE;
    object->kind = kind;
    object->x = x;
    object->y = y;
    object->w = w;
    object->h = h;
    object->srcX = srcX;
    object->srcY = srcY;
    object->scale = 1.0;
    object->alpha = 255.0;
    return object;
}

// A point of sprite space taken to the screen by a draw's transform.
void ToScreen(const HeadlessDraw& draw, double x, double y, double* sx, double* sy) {
    const GfxMatrix& m = draw.transform;
    *sx = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
    *sy = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
}

uint32_t AlphaOf(const HeadlessDraw& draw) { return draw.color >> 24; }

bool IsIdentity(const GfxMatrix& m) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (m.m[r][c] != (r == c ? 1.0f : 0.0f)) return false;
        }
    }
    return true;
}

TEST_F(PlayField, PassesInOrder) {
    // Sources told apart by their sheet position.
    PlaceObject(0, 66, 100, 100, 300, 10);           // the ball: last of the objects
    PlaceObject(1, 3, 100, 100, 300, 20);            // small enemy
    PlaceObject(2, 61, 100, 100, 300, 30);           // overlay: first
    Actor* ringed = PlaceObject(3, 12, 100, 100, 300, 40);
    ringed->shield = 1;
    PlaceObject(4, 15, -100, 200, 300, 50);          // chaser outside the field
    PlaceObject(5, 89, 100, 100, 300, 60);           // hazard zone: first
    g_particles[7].state = 1;
    g_particles[7].srcX = 40;
    g_particles[7].srcY = 392;
    g_particles[7].w = g_particles[7].h = 16;
    g_particles[7].scale = 1.0;
    g_particles[7].alpha = 100;
    g_partners[1].state = 1;
    g_partners[1].srcX = 0;
    g_partners[1].srcY = 200;
    g_partners[1].w = 32;
    g_partners[1].h = 40;
    g_shots[30].state = SHOT_FLYING;
    g_shots[30].srcX = 48;
    g_orb.state = ORB_HOMING;
    g_orb.alpha = 200;
    g_bannerState = BANNER_SHOWN;

    DrawPlayFieldOnly();
    const int32_t expected[][2] = {
        {1888, 1888},  // background window
        {40, 392},     // particle
        {300, 30},     // pass 1, index order: overlay
        {300, 60},     //   hazard zone
        {300, 20},     // pass 2: small enemy
        {144, 160},    //   ring of the ringed enemy
        {136, 296},    //   its aura over the ring
        {300, 40},     //   the enemy itself
        {144, 160},    //   the chaser's ring
        {300, 50},     //   the chaser
        {300, 10},     // pass 3: the ball
        {400, 96},     // off-field marker of the chaser
        {0, 0},        // the character
        {0, 200},      // partner
        {48, 240},     // shot
        {0, 264},      // orb
        {528, 0},      // banner title
        {528, 48},     // banner stage number
    };
    const int n = sizeof expected / sizeof expected[0];
    ASSERT_EQ(Count(), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(Draw(i).source.left, expected[i][0]) << "draw " << i;
        EXPECT_EQ(Draw(i).source.top, expected[i][1]) << "draw " << i;
    }
}

TEST_F(PlayField, BackgroundWindowAtThreeTimesFromTheViewOrigin) {
    g_scrollX = 394.9;
    g_scrollY = 1567.2;
    g_fadeAlpha = 120.0;
    g_fadeState = FADE_IN;
    DrawPlayFieldOnly();
    const HeadlessDraw& bg = Draw(0);
    EXPECT_EQ(bg.source.left, 394);
    EXPECT_EQ(bg.source.top, 1567);
    EXPECT_EQ(bg.source.right, 394 + 160);
    EXPECT_EQ(bg.source.bottom, 1567 + 160);
    EXPECT_EQ(bg.x, 0.0f);
    EXPECT_EQ(bg.y, 0.0f);
    double sx, sy;
    ToScreen(bg, 160, 160, &sx, &sy);
    EXPECT_EQ(sx, 480.0);
    EXPECT_EQ(sy, 480.0);
    EXPECT_EQ(AlphaOf(bg), 120u);
    // The transform is put back for what follows.
    EXPECT_TRUE(IsIdentity(Draw(1).transform));
}

struct ActorRuleCase {
    double angle, scale, alpha, sceneAlpha;
};

TEST_F(PlayField, ActorRuleCentresTurnsScalesAndTakesTheSmallerAlpha) {
    const ActorRuleCase cases[] = {
        {0.0, 1.0, 255, 255},
        {1.5707963, 1.0, 100, 60},
        {0.7, 2.5, 100, 255},
        {3.0, 0.5, 30, 200},
    };
    for (const ActorRuleCase& c : cases) {
        Actor* enemy = PlaceObject(0, 40, 150.25, 90.5, 200, 100, 48, 24);
        enemy->angle = c.angle;
        enemy->scale = c.scale;
        enemy->alpha = c.alpha;
        g_fadeAlpha = c.sceneAlpha;
        DrawPlayFieldOnly();
        int i = Find(200, 100);
        ASSERT_GE(i, 0);
        const HeadlessDraw& d = Draw(i);
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " scale " << c.scale);
        EXPECT_EQ(d.source.right, 248);
        EXPECT_EQ(d.source.bottom, 124);
        // The image's centre lands on the box's centre.
        double sx, sy;
        ToScreen(d, d.x + 24, d.y + 12, &sx, &sy);
        EXPECT_NEAR(sx, 150.25 + 24, 1e-3);
        EXPECT_NEAR(sy, 90.5 + 12, 1e-3);
        // Turned clockwise by the angle and scaled: the image's x axis runs
        // along (cos a, sin a) at the scale.
        EXPECT_NEAR(d.transform.m[0][0], cos(c.angle) * c.scale, 1e-5);
        EXPECT_NEAR(d.transform.m[0][1], sin(c.angle) * c.scale, 1e-5);
        EXPECT_NEAR(d.transform.m[1][0], -sin(c.angle) * c.scale, 1e-5);
        EXPECT_EQ(AlphaOf(d), (uint32_t)(c.alpha < c.sceneAlpha ? c.alpha : c.sceneAlpha));
        if (c.angle == 0.0 && c.scale == 1.0) {
            EXPECT_TRUE(IsIdentity(d.transform));
            EXPECT_EQ(d.x, 150.25f);
            EXPECT_EQ(d.y, 90.5f);
        }
    }
}

TEST_F(PlayField, ParticleScalesZeroNotDrawnNegativeTurnedHalfWay) {
    Actor* p = &g_particles[0];
    p->state = 1;
    p->x = 200;
    p->y = 100;
    p->w = p->h = 16;
    p->srcX = 40;
    p->srcY = 392;
    p->alpha = 90;
    p->scale = 0.0;
    DrawPlayFieldOnly();
    EXPECT_EQ(Find(40, 392), -1);

    p->scale = -0.4;
    DrawPlayFieldOnly();
    int i = Find(40, 392);
    ASSERT_GE(i, 0);
    const HeadlessDraw& d = Draw(i);
    double sx, sy;
    ToScreen(d, d.x + 8, d.y + 8, &sx, &sy);
    EXPECT_NEAR(sx, 208.0, 1e-3);
    EXPECT_NEAR(sy, 108.0, 1e-3);
    // Shown at 0.4 size, turned half way: the image's x axis points left.
    EXPECT_NEAR(d.transform.m[0][0], -0.4, 1e-6);
    EXPECT_NEAR(d.transform.m[1][1], -0.4, 1e-6);
    EXPECT_EQ(AlphaOf(d), 90u);
}

struct FrameCase {
    const char* name;
    int32_t kind, state;
    double vx, blink;
    int32_t dx, dy;
};

TEST_F(PlayField, FramesByKindMotionAndTime) {
    const FrameCase cases[] = {
        {"small, still", 4, 1, 0, 0.7, 0, 0},
        {"small, left at 19.9", 4, 1, -19.9, 0.7, 0, 0},
        {"small, left at 20", 4, 1, -20, 0.7, 0, 32},
        {"small, right at 19.9", 9, 1, 19.9, 0.7, 0, 0},
        {"small, right at 20", 0, 1, 20, 0.7, 0, 64},
        {"phantom, right", 22, 1, 5, 0.7, 0, 0},
        {"phantom, left", 22, 1, -5, 0.7, 32, 0},
        {"phantom, dying", 29, STATE_DYING, 0, 0.7, 64, 0},
        {"phantom, dying while left", 20, STATE_DYING, -0.1, 0.7, 96, 0},
        {"turret, first half", 95, 1, 0, 0.49, 32, 0},
        {"turret, second half", 99, 1, 0, 0.5, 0, 0},
        {"plain kind, any speed", 30, 1, -50, 0.1, 0, 0},
        {"ringed, moving", 10, 1, 50, 0.1, 0, 0},
    };
    for (const FrameCase& c : cases) {
        Actor* enemy = PlaceObject(0, c.kind, 100, 100, 320, 320, 20.7, 30.2);
        enemy->state = c.state;
        enemy->vx = c.vx;
        g_blinkTimer = c.blink;
        DrawPlayFieldOnly();
        int i = Find(320 + c.dx, 320 + c.dy);
        ASSERT_GE(i, 0) << c.name;
        // Right and bottom truncated after adding the box size.
        EXPECT_EQ(Draw(i).source.right, (int32_t)(320 + c.dx + 20.7)) << c.name;
        EXPECT_EQ(Draw(i).source.bottom, (int32_t)(320 + c.dy + 30.2)) << c.name;
    }
}

TEST_F(PlayField, RingsAndAurasTurnWithTheFrameAndStandStillInPause) {
    Actor* ringed = PlaceObject(0, 12, 100, 100, 320, 320, 40, 30);
    Actor* shielded = PlaceObject(1, 81, 200, 200, 360, 320);
    shielded->shield = 1;
    shielded->alpha = 200;
    Actor* both = PlaceObject(2, 75, 300, 300, 400, 320);
    both->shield = 1;
    ringed->spin = 6.2;
    shielded->spin = 1.0;
    both->spin = 0.5;
    g_fadeAlpha = 150;
    g_fadeState = FADE_IN;
    DrawPlayFieldOnly();
    EXPECT_NEAR(ringed->spin, 6.2 + 9.42 * 0.02 - 6.28, 1e-12);
    EXPECT_NEAR(shielded->spin, 1.0 + 6.28 * 0.02, 1e-12);
    EXPECT_NEAR(both->spin, 0.5 + (9.42 + 6.28) * 0.02, 1e-12);

    // The ring: the record's size, turned by its spin, at the scene alpha.
    int r = Find(144, 160);
    ASSERT_GE(r, 0);
    EXPECT_EQ(Draw(r).source.right, 144 + 40);
    EXPECT_EQ(Draw(r).source.bottom, 160 + 30);
    EXPECT_NEAR(Draw(r).transform.m[0][1], sin(ringed->spin), 1e-5);
    EXPECT_EQ(AlphaOf(Draw(r)), 150u);
    double sx, sy;
    ToScreen(Draw(r), Draw(r).x + 20, Draw(r).y + 15, &sx, &sy);
    EXPECT_NEAR(sx, 120.0, 1e-3);
    EXPECT_NEAR(sy, 115.0, 1e-3);
    // The aura: 0.3 of the record's own alpha, whatever the scene alpha.
    int a = Find(136, 296);
    ASSERT_GE(a, 0);
    EXPECT_EQ(AlphaOf(Draw(a)), 60u);
    ToScreen(Draw(a), Draw(a).x + 40, Draw(a).y + 40, &sx, &sy);
    EXPECT_NEAR(sx, 216.0, 1e-3);
    EXPECT_NEAR(sy, 216.0, 1e-3);

    // Dying: the ring at 96 and the aura at half the alpha.
    ringed->state = STATE_DYING;
    shielded->state = STATE_DYING;
    both->state = STATE_FREE;
    g_fadeAlpha = 30;
    DrawPlayFieldOnly();
    EXPECT_EQ(AlphaOf(Draw(Find(144, 160))), 96u);
    EXPECT_EQ(AlphaOf(Draw(Find(136, 296))), 100u);

    // In the pause scene the angles hold, but one past the wrap still wraps.
    g_sceneId = SCENE_PAUSE;
    ringed->spin = 2.0;
    shielded->spin = 6.3;
    DrawPlayFieldOnly();
    EXPECT_EQ(ringed->spin, 2.0);
    EXPECT_NEAR(shielded->spin, 6.3 - 6.28, 1e-12);
    g_sceneId = SCENE_STAGE;
    DrawPlayFieldOnly();
    EXPECT_NEAR(ringed->spin, 2.0 + 9.42 * 0.02, 1e-12);
}

TEST_F(PlayField, MinionMarkerWhileChasingOrStunned) {
    Actor* minion = PlaceObject(0, 80, 150, 90, 320, 320);
    minion->alpha = 201;
    g_fadeAlpha = 50;
    const struct { int32_t state; bool marked; } cases[] = {
        {1, false}, {2, true}, {3, true}, {4, false}, {STATE_DYING, false}};
    for (const auto& c : cases) {
        minion->state = c.state;
        DrawPlayFieldOnly();
        int i = Find(208, 176);
        EXPECT_EQ(i >= 0, c.marked) << c.state;
        if (i < 0) continue;
        EXPECT_EQ(Draw(i).source.right, 240);
        EXPECT_EQ(Draw(i).source.bottom, 184);
        EXPECT_EQ(Draw(i).x, 150.0f);
        EXPECT_EQ(Draw(i).y, 82.0f);
        EXPECT_EQ(AlphaOf(Draw(i)), 100u);  // half its own alpha, not the scene's
        EXPECT_EQ(i, Find(320, 320) + 1);   // over the minion
    }
}

TEST_F(PlayField, OffFieldMarkerSitsOnTheNearestEdge) {
    const struct { double x, y; int32_t state; bool shown; float mx, my; } cases[] = {
        {-33, 200, STATE_ACTIVE, true, 0, 204},
        {500, -40, STATE_ACTIVE, true, 456, 0},
        {100, 481, 2, true, 104, 456},
        {-32, 200, STATE_ACTIVE, false, 0, 0},
        {480, 480, STATE_ACTIVE, false, 0, 0},
        {-50, 200, STATE_DYING, false, 0, 0},
    };
    for (const auto& c : cases) {
        Actor* chaser = PlaceObject(0, 15, c.x, c.y, 320, 320);
        chaser->state = c.state;
        DrawPlayFieldOnly();
        int i = Find(400, 96);
        EXPECT_EQ(i >= 0, c.shown) << c.x << " " << c.y;
        if (i < 0) continue;
        EXPECT_EQ(Draw(i).x, c.mx);
        EXPECT_EQ(Draw(i).y, c.my);
        EXPECT_EQ(Draw(i).source.right, 424);
    }
    // Only the chaser has one.
    PlaceObject(0, 14, -100, -100, 320, 320);
    DrawPlayFieldOnly();
    EXPECT_EQ(Find(400, 96), -1);
}

TEST_F(PlayField, CharacterPartnersShotsAndOrbTakeTheirOwnAlphas) {
    g_fadeAlpha = 60;
    g_fadeState = FADE_OUT;
    g_player.state = PLAYER_DYING;
    g_player.alpha = 100;
    g_player.angle = 1.0;
    g_player.scale = 1.0;
    g_partners[0].state = 1;
    g_partners[0].srcX = 0;
    g_partners[0].srcY = 160;
    g_partners[0].w = 32;
    g_partners[0].h = 40;
    g_partners[0].alpha = 40;
    g_partners[0].angle = 0.5;
    g_partners[0].scale = 3.0;  // not used: partners are only turned
    g_shots[0].state = SHOT_DEFLECTED;
    g_shots[0].srcX = 72;
    g_shots[0].alpha = 0;  // not used either
    g_shots[0].angle = 0.2;
    g_orb.state = ORB_RETURNING;
    g_orb.alpha = 230;
    g_orb.angle = 0.785;
    DrawPlayFieldOnly();

    int c = Find(0, 0);
    ASSERT_GE(c, 0);
    EXPECT_EQ(AlphaOf(Draw(c)), 60u);
    EXPECT_NEAR(Draw(c).transform.m[0][1], sin(1.0), 1e-6);
    int p = Find(0, 160);
    ASSERT_GE(p, 0);
    EXPECT_EQ(AlphaOf(Draw(p)), 40u);
    EXPECT_NEAR(Draw(p).transform.m[0][0], cos(0.5), 1e-6);
    int s = Find(72, 240);
    ASSERT_GE(s, 0);
    EXPECT_EQ(AlphaOf(Draw(s)), 60u);
    EXPECT_EQ(Draw(s).source.right, 96);
    EXPECT_EQ(Draw(s).source.bottom, 264);
    int o = Find(0, 264);
    ASSERT_GE(o, 0);
    EXPECT_EQ(AlphaOf(Draw(o)), 230u);
    // At 0.785 the orb's image is upright, drawn at its box.
    EXPECT_TRUE(IsIdentity(Draw(o).transform));
    EXPECT_EQ(Draw(o).x, (float)g_orb.x);

    // No orb out: none drawn; the character is drawn whatever her state.
    g_orb.state = ORB_NONE;
    g_player.state = STATE_FREE;
    DrawPlayFieldOnly();
    EXPECT_EQ(Find(0, 264), -1);
    EXPECT_GE(Find(0, 0), 0);
}

TEST_F(PlayField, BannerWipesFromLeftToRightAtItsOwnAlpha) {
    g_stage = 2;
    g_fadeAlpha = 10;
    g_fadeState = FADE_IN;
    const struct { double state, x; int32_t titleRight, numberRight; } cases[] = {
        {BANNER_WIPE_IN, 100.0, 628, -1},
        {BANNER_WIPE_IN, 240.0, 768, -1},
        {BANNER_WIPE_IN, 260.7, 768, 624 + 20},
        {BANNER_SHOWN, 282.0, 768, 624 + 48},
        {BANNER_FADE_OUT, 0.0, 768, 624 + 48},
        {BANNER_OFF, 282.0, -1, -1},
    };
    for (const auto& c : cases) {
        g_bannerState = c.state;
        g_bannerX = c.x;
        g_bannerAlpha = 180.4;
        DrawPlayFieldOnly();
        SCOPED_TRACE(testing::Message() << "state " << c.state << " x " << c.x);
        int t = Find(528, 0);
        int n = Find(624, 48);
        ASSERT_EQ(t >= 0, c.titleRight >= 0);
        ASSERT_EQ(n >= 0, c.numberRight >= 0);
        if (t >= 0) {
            EXPECT_EQ(Draw(t).source.right, c.titleRight);
            EXPECT_EQ(Draw(t).source.bottom, 48);
            EXPECT_EQ(Draw(t).x, 80.0f);
            EXPECT_EQ(Draw(t).y, 120.0f);
            EXPECT_EQ(AlphaOf(Draw(t)), 180u);
            EXPECT_TRUE(IsIdentity(Draw(t).transform));
        }
        if (n >= 0) {
            EXPECT_EQ(Draw(n).source.right, c.numberRight);
            EXPECT_EQ(Draw(n).source.bottom, 96);
            EXPECT_EQ(Draw(n).x, 328.0f);
            EXPECT_EQ(Draw(n).y, 120.0f);
            EXPECT_EQ(AlphaOf(Draw(n)), 180u);
        }
    }
}

TEST_F(PlayField, WholeFrameDrawsThePlayFieldInStageAndPauseOnly) {
    ArrangeStageZeroPicture();
    OpenHeadlessDrawing();
    RenderFrame();
    EXPECT_EQ(g_headlessGfx.presented[0].source.left, 1888);
    EXPECT_EQ(g_headlessGfx.presented[0].source.top, 1500);
    g_sceneId = SCENE_PAUSE;
    RenderFrame();
    EXPECT_EQ(g_headlessGfx.presented[0].source.top, 1500);
    g_sceneId = SCENE_RESULT;
    RenderFrame();
    EXPECT_TRUE(g_headlessGfx.presentedCount == 0 || g_headlessGfx.presented[0].source.top != 1500);
}

}  // namespace
