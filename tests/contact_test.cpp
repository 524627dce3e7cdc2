// Player contact: when a record touches the character, the energy a hit
// takes, the last chance, the fall, and character 2's partners.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"

namespace {

const int32_t BOX_KIND = 9;

// The character's box is (100, 100) 32 x 40; her four test points are at
// x 106.4 and 125.6, y 108 and 132.
class ContactTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartStageForTest(0, 0);
        g_player.x = 100, g_player.y = 100, g_player.w = 32, g_player.h = 40;
    }
    Actor* Place(int32_t kind, double x, double y, double w, double h, double damage = 2.0) {
        Actor* a = &g_objects[0];
        a->state = STATE_ACTIVE;
        a->kind = kind;
        a->x = x, a->y = y, a->w = w, a->h = h;
        a->scale = 1.0;
        a->damage = damage;
        return a;
    }
    bool Hits() {
        double before = g_player.hp;
        int32_t state = g_player.state;
        TestPlayerContact(0);
        bool hit = g_player.hp != before || g_player.state != state;
        g_player.hp = before;
        g_player.state = state;
        g_player.alpha = 255;
        return hit;
    }
};

TEST_F(ContactTest, EnergyLastChanceAndFall) {
    struct Case {
        double energy, damage;
        double energyAfter;
        int32_t stateAfter;
    };
    const Case cases[] = {
        {8.0, 2.0, 6.0, PLAYER_HIT},
        {1.0, 2.0, 0.5, PLAYER_HIT},   // emptied: one last chance
        {2.0, 2.0, 0.5, PLAYER_HIT},   // exactly 0 is emptied too
        {0.5, 1.0, 0.0, PLAYER_DYING}, // below 1: any hit kills
        {0.99, 9.0, 0.0, PLAYER_DYING},
    };
    for (const Case& c : cases) {
        SetUp();
        g_player.hp = c.energy;
        g_player.angle = 1.5;
        Place(BOX_KIND, 100, 100, 32, 32, c.damage);
        TestPlayerContact(0);
        EXPECT_DOUBLE_EQ(g_player.hp, c.energyAfter) << c.energy;
        EXPECT_EQ(g_player.state, c.stateAfter);
        EXPECT_EQ(g_player.alpha, 128.0);
        if (c.stateAfter == PLAYER_HIT) {
            EXPECT_EQ(g_player.aux2, 2.0);
            EXPECT_EQ(g_player.angle, 1.5);
        } else {
            EXPECT_EQ(g_player.angle, 0.0);
        }
    }
}

TEST_F(ContactTest, NothingHurtsOutsideTheConditions) {
    Place(BOX_KIND, 100, 100, 32, 32);
    ASSERT_TRUE(Hits());

    g_objects[0].damage = 0.99;
    EXPECT_FALSE(Hits());
    g_objects[0].damage = 2.0;

    for (int32_t state : {PLAYER_HIT, PLAYER_ENTER_UP, PLAYER_ENTER_RIGHT, PLAYER_DYING}) {
        g_player.state = state;
        EXPECT_FALSE(Hits()) << state;
    }
    g_player.state = PLAYER_NORMAL;

    g_playerHittable = 0;
    EXPECT_FALSE(Hits());
    g_playerHittable = 1;

    g_player.hp = 0.0;
    EXPECT_FALSE(Hits());
    g_player.hp = 8.0;

    for (int32_t state : {STATE_FREE, STATE_DYING}) {
        g_objects[0].state = state;
        EXPECT_FALSE(Hits()) << state;
    }
    g_objects[0].state = STATE_DEFEATED;  // still touches
    EXPECT_TRUE(Hits());

    // Outside the pool: nothing to test.
    TestPlayerContact(-1);
    TestPlayerContact(OBJECT_POOL_SIZE);
    EXPECT_EQ(g_player.hp, 8.0);
}

TEST_F(ContactTest, ShrunkBoxAgainstFourInnerPoints) {
    struct Case {
        double x, y, w, h, scale;
        bool hit;
    };
    const Case cases[] = {
        // A thin record across her middle passes between the points.
        {110, 0, 4, 400, 1, false},
        // 20 x 20 touches inside 1 pixel from each side (18 x 18).
        {87.4, 95, 20, 20, 1, false},   // right edge 106.4: on the point, not past it
        {87.5, 95, 20, 20, 1, true},
        {125.6 - 1, 95, 20, 20, 1, false},  // left edge 125.6
        {125.5 - 1, 95, 20, 20, 1, true},
        {87.5, 132 - 1, 20, 20, 1, false},  // top edge 132
        {87.5, 131.9 - 1, 20, 20, 1, true},
        // Scaled about its centre: 10 x 10 at scale 3 spans x - 9.5 .. x + 19.5.
        {116, 100, 10, 10, 3, true},
        {116, 100, 10, 10, 1, false},
        {87, 100, 10, 10, 3, true},     // right edge 106.5
        {86.8, 100, 10, 10, 3, false},  // right edge 106.3
        // Scaled down it can miss points its unscaled box would hold.
        {100, 100, 40, 40, 1, true},
        {100, 100, 40, 40, 0.5, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Actor* a = Place(BOX_KIND, c.x, c.y, c.w, c.h);
        a->scale = c.scale;
        EXPECT_EQ(Hits(), c.hit) << c.x << ", " << c.y << " scale " << c.scale;
    }
}

TEST_F(ContactTest, RoundKindsTestCentresWithinEightTenthsOfTheRadii) {
    // Her centre is (116, 120). Kind 88, width 32 at scale 7: r = 112 + 16.
    for (int32_t kind : {KIND_STAGE1_BALL, KIND_STAGE4_SPHERE, KIND_STAGE4_BOSS}) {
        SetUp();
        Actor* a = Place(kind, 0, 0, 32, 1000);
        a->scale = 7;
        a->y = 120 - 500;  // centred on her height; the height does not count
        a->x = 116 + 102.3 - 16;
        EXPECT_TRUE(Hits()) << kind;
        a->x = 116 + 102.4 - 16;
        EXPECT_FALSE(Hits()) << kind;
    }
    // Not a round kind: the box rule, under which this would be far away.
    Actor* a = Place(KIND_STAGE1_BOSS, 116 + 102.3 - 16, 120 - 500, 32, 1000);
    a->scale = 1;
    EXPECT_FALSE(Hits());
}

TEST_F(ContactTest, PartnersJoinCharacter2AtLowEnergy) {
    StartStageForTest(0, 2);
    g_player.x = 100, g_player.y = 100, g_player.w = 32, g_player.h = 40;
    g_player.hp = 5.0;
    Place(BOX_KIND, 100, 100, 32, 32, 3.0);

    // Left with 2: only the first partner, though 2 is also low enough for
    // the second.
    TestPlayerContact(0);
    EXPECT_EQ(g_partners[0].state, 1);
    EXPECT_EQ(g_partners[1].state, 0);
    EXPECT_EQ(g_partners[0].x, 224.0);
    EXPECT_EQ(g_partners[0].y, 480.0);
    EXPECT_EQ(g_partners[0].w, 32.0);
    EXPECT_EQ(g_partners[0].h, 40.0);
    EXPECT_EQ(g_partners[0].srcX, 0);
    EXPECT_EQ(g_partners[0].srcY, 160);
    EXPECT_EQ(g_partners[0].alpha, 255.0);
    EXPECT_EQ(g_talkActive, 1);
    EXPECT_EQ(g_talkLine, PARTNER1_TALK_ENTRY);
    EXPECT_EQ(g_partnerTalkPending[0], 0);

    // The next hit brings the second.
    g_talkActive = 0;
    g_player.state = PLAYER_NORMAL;
    TestPlayerContact(0);
    EXPECT_EQ(g_player.hp, 0.5);
    EXPECT_EQ(g_partners[1].state, 1);
    EXPECT_EQ(g_partners[1].srcY, 200);
    EXPECT_EQ(g_talkLine, PARTNER2_TALK_ENTRY);
    EXPECT_EQ(g_partnerTalkPending[1], 0);

    // Joining again later in the same run opens no conversation; the
    // partner enters from the edge of the course.
    struct Edge {
        int32_t dir;
        double x, y, w, h;
        int32_t srcX;
    };
    const Edge edges[] = {
        {SCROLL_RIGHT, -40, 224, 40, 32, 64},
        {SCROLL_LEFT, 480, 224, 40, 32, 104},
    };
    for (const Edge& e : edges) {
        g_partners[0].state = 0;
        g_partners[1].state = 0;
        g_talkActive = 0;
        g_talkLine = 0;
        g_scrollDir = e.dir;
        g_player.state = PLAYER_NORMAL;
        g_player.hp = 4.1 + 3.0;  // left with exactly 4.1
        TestPlayerContact(0);
        EXPECT_EQ(g_partners[0].state, 1);
        EXPECT_EQ(g_partners[0].x, e.x);
        EXPECT_EQ(g_partners[0].y, e.y);
        EXPECT_EQ(g_partners[0].w, e.w);
        EXPECT_EQ(g_partners[0].h, e.h);
        EXPECT_EQ(g_partners[0].srcX, e.srcX);
        EXPECT_EQ(g_talkActive, 0);
    }
}

TEST_F(ContactTest, OnlyCharacter2HasPartners) {
    for (int32_t charId : {0, 1, 3}) {
        StartStageForTest(0, charId);
        g_player.x = 100, g_player.y = 100, g_player.w = 32, g_player.h = 40;
        g_player.hp = 3.0;
        Place(BOX_KIND, 100, 100, 32, 32, 2.0);
        TestPlayerContact(0);
        EXPECT_EQ(g_player.hp, 1.0);
        EXPECT_EQ(g_partners[0].state, 0);
        EXPECT_EQ(g_talkActive, 0);
    }
}

}  // namespace
