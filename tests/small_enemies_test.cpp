// The small enemies, kinds 0 to 7: where each enters, how it flies, and
// when the two shooters fire.
#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"

namespace {

// Each test starts a stage, places the character, spawns one enemy into slot 0 of the shared
// object pool and steps it with UpdateSmallEnemy(0), reading position, speed, state and timers
// straight from the slot. The globals g_player, g_dt, g_objects and the random seed carry all the
// input, so order matters: the stage start comes first, then the character and the seed, then the
// spawn, which may read both. Tests that try several cases restart the stage before each one so
// that slot 0 is free again. Expected values are worked out from the pixel speeds and the 0.02 s
// frame.
const int32_t STILL_KIND = 9;

// Starts each test in stage 0 with the character at (224, 360). Tests that restart the stage
// inside a loop still reckon with the 0.02 s step set here: a speed of 130 means 2.6 pixels a
// frame.
class SmallEnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartStageForTest(0, 0);
        g_player.x = 224, g_player.y = 360;
        g_dt = 0.02;
        // A fixed seed gives tests that spawn into a random lane the same lane on each run.
        SeedRandom(77);
    }
    // Returns slot 0 without looking for the new object, so the pool must be empty before the
    // call. The pointer refers to the pool itself: after a restart and another spawn, an older
    // pointer shows the new enemy.
    Actor* Spawn(int32_t kind, int32_t param, int32_t dir) {
        SpawnObject(kind, param, dir);
        return &g_objects[0];
    }
    int CountKind(int32_t kind) {
        int n = 0;
        // The comparison adds 0 or 1. The state is tested as well as the kind, so a free slot is
        // not counted whatever kind value it holds.
        for (const Actor& a : g_objects) n += a.state != STATE_FREE && a.kind == kind;
        return n;
    }
};

// The first random number the set-up will draw.
int32_t NextRandom(uint32_t seed) {
    // Draws once and then seeds again, which rewinds the generator: the spawn that follows draws
    // this same number. It has to be called after the stage start and right before the spawn,
    // since a draw in between would shift the sequence.
    SeedRandom(seed);
    int32_t r = Random();
    SeedRandom(seed);
    return r;
}

// Checks the fields set at spawn, before any update. Kind 3 has no row because its starting speed
// depends on where the character stands; the next test covers that.
TEST_F(SmallEnemyTest, SetUpPerKindLaneAndEdge) {
    // Random lanes: the coordinate is base + r % range on the named axis.
    enum Axis { FIXED, RANDOM_X, RANDOM_Y };
    // Rows are filled by position, so the field order here must match the table. In a random row
    // the 0 given for the drawn coordinate is a placeholder. For example, base 200 and range 100
    // with r = 1234 expect 200 + 34 = 234.
    struct Case {
        int32_t kind, param, dir, stage;
        double x, y, vx, vy, aux0, aux1, aux2;
        Axis axis;
        int32_t base, range;
    };
    const Case cases[] = {
        {0, 0, SCROLL_UP, 0, 32, -32, 0, 130, 0, 0, 0, FIXED, 0, 0},
        {0, 1, SCROLL_RIGHT, 1, 480, 416, -130, 0, 0, 0, 0, FIXED, 0, 0},
        {1, 1, SCROLL_UP, 0, 448, 480, 0, -100, 0, 0, 0, FIXED, 0, 0},
        {1, 0, SCROLL_RIGHT, 3, -32, 0, 100, 0, 0, 0, 0, FIXED, 0, 0},
        {1, 1, SCROLL_LEFT, 2, 480, 448, -100, 0, 0, 0, 0, FIXED, 0, 0},
        {2, 0, SCROLL_UP, 0, 0, -32, 100, 100, 200, 0, 0, RANDOM_X, 40, 368},
        {2, 0, SCROLL_RIGHT, 1, 480, 0, -100, 100, 0, 200, 0, RANDOM_Y, 40, 368},
        {2, 0, SCROLL_UP, 2, 0, -32, 125, 125, 250, 0, 0, RANDOM_X, 40, 368},
        {2, 0, SCROLL_RIGHT, 2, 480, 0, -125, 125, 0, 200, 0, RANDOM_Y, 40, 368},
        {4, 0, SCROLL_UP, 1, 0, -32, 0, 150, 0, 0, 96, FIXED, 0, 0},
        {4, 1, SCROLL_RIGHT, 1, 480, 448, -150, 0, 0, 0, 96, FIXED, 0, 0},
        {5, 0, SCROLL_UP, 3, 0, -32, -10, 120, -30, 50, 0, RANDOM_X, 100, 100},
        {5, 1, SCROLL_UP, 3, 0, -32, 10, 120, 30, 50, 0, RANDOM_X, 200, 100},
        {5, 0, SCROLL_RIGHT, 4, 480, 0, -140, -10, -50, -30, 0, RANDOM_Y, 100, 100},
        {5, 1, SCROLL_RIGHT, 4, 480, 0, -140, 10, -50, 30, 0, RANDOM_Y, 200, 100},
        {6, 0, SCROLL_UP, 3, 0, -32, 100, 160, 0, -60, 0, FIXED, 0, 0},
        {6, 1, SCROLL_UP, 3, 448, -32, -100, 160, 0, -60, 0, FIXED, 0, 0},
        {6, 0, SCROLL_RIGHT, 5, 480, 0, -160, 100, 60, 0, 0, FIXED, 0, 0},
        {6, 1, SCROLL_RIGHT, 5, 480, 448, -160, -100, 60, 0, 0, FIXED, 0, 0},
        {7, 0, SCROLL_UP, 3, 0, -32, 120, 180, 0, 0, 100, RANDOM_X, 0, 200},
        {7, 1, SCROLL_UP, 3, 0, -32, -120, 180, 0, 0, 100, RANDOM_X, 200, 200},
        {7, 0, SCROLL_RIGHT, 4, 480, 0, -180, 120, 0, 0, 100, RANDOM_Y, 0, 200},
        {7, 1, SCROLL_RIGHT, 4, 480, 0, -180, -120, 0, 0, 100, RANDOM_Y, 200, 200},
        {7, 2, SCROLL_RIGHT, 4, 480, 0, -180, 120, 0, 0, 100, RANDOM_Y, 0, 100},
        {7, 3, SCROLL_RIGHT, 4, 480, 0, -180, -120, 0, 0, 100, RANDOM_Y, 380, 100},
    };
    // Indexed by kind, so the order must follow the kind numbers.
    static const int32_t SCORES[8] = {500, 500, 500, 800, 800, 800, 800, 800};
    uint32_t seed = 1;
    for (const Case& c : cases) {
        StartStageForTest(c.stage, 0);
        // The seed moves on with each row, so the random lanes are checked with different draws.
        int32_t r = NextRandom(++seed);
        Actor* a = Spawn(c.kind, c.param, c.dir);
        double x = c.x, y = c.y, aux2 = c.aux2;
        if (c.axis == RANDOM_X) x = c.base + r % c.range;
        if (c.axis == RANDOM_Y) y = c.base + r % c.range;
        if (c.kind == KIND_WEAVER) aux2 = c.axis == RANDOM_X ? x : y;  // its spawn line
        EXPECT_EQ(a->x, x) << "kind " << c.kind << " param " << c.param << " dir " << c.dir;
        EXPECT_EQ(a->y, y) << "kind " << c.kind << " param " << c.param << " dir " << c.dir;
        EXPECT_DOUBLE_EQ(a->vx, c.vx) << "kind " << c.kind << " dir " << c.dir;
        EXPECT_DOUBLE_EQ(a->vy, c.vy) << "kind " << c.kind << " dir " << c.dir;
        EXPECT_DOUBLE_EQ(a->aux0, c.aux0) << "kind " << c.kind << " dir " << c.dir;
        EXPECT_DOUBLE_EQ(a->aux1, c.aux1) << "kind " << c.kind << " dir " << c.dir;
        EXPECT_DOUBLE_EQ(a->aux2, aux2) << "kind " << c.kind << " dir " << c.dir;
        EXPECT_EQ(a->w, 32.0);
        EXPECT_EQ(a->h, 32.0);
        // Sprites sit side by side, 32 pixels apart: kind 2 is expected at 144 + 64 = 208.
        EXPECT_EQ(a->srcX, 144 + 32 * c.kind);
        EXPECT_EQ(a->srcY, 0);
        EXPECT_EQ(a->scoreValue, SCORES[c.kind]);
        EXPECT_EQ(a->hp, 1.0);
        EXPECT_EQ(a->damage, 2.0);
        EXPECT_EQ(a->state, STATE_ACTIVE);
        EXPECT_EQ(a->dir, c.dir);
    }
}

TEST_F(SmallEnemyTest, RecoilShooterStartsAimedAtTheCharacter) {
    Actor* a = Spawn(KIND_RECOIL_SHOOTER, 1, SCROLL_RIGHT);
    EXPECT_EQ(a->x, 480.0);
    EXPECT_EQ(a->y, 416.0);
    // The aim runs from the spawn corner to the character's corner, scaled to 150 pixels a second.
    // Here the offset is (-256, -56) and the distance about 262.05, giving a speed near (-146.5,
    // -32.1).
    double d = hypot(224 - 480.0, 360 - 416.0);
    EXPECT_DOUBLE_EQ(a->vx, 150 * (224 - 480.0) / d);
    EXPECT_DOUBLE_EQ(a->vy, 150 * (360 - 416.0) / d);

    // Spawned right on the character's corner it starts without speed.
    StartStageForTest(0, 0);
    // Lane 0 from the top enters at (32, -32), so the distance is zero. An unguarded division
    // would give NaN, which fails the comparisons with 0.0 below. The character must be placed
    // before the spawn because the aim is taken there.
    g_player.x = 32, g_player.y = -32;
    a = Spawn(KIND_RECOIL_SHOOTER, 0, SCROLL_UP);
    EXPECT_EQ(a->vx, 0.0);
    EXPECT_EQ(a->vy, 0.0);
}

TEST_F(SmallEnemyTest, LanesAndEdgesNoScriptUsesGetOnlyTheCommonSetUp) {
    struct Case {
        int32_t kind, param, dir;
    };
    // Each row names an edge or a lane that its kind does not serve. What counts as a lane can
    // depend on the edge: zigzag lane 2 is valid from the right but not from the top.
    const Case cases[] = {
        {KIND_TURNER, 0, SCROLL_LEFT}, {KIND_TURNER, 2, SCROLL_UP},
        {KIND_REAR_DIVER, 0, SCROLL_DOWN}, {KIND_WEAVER, 0, SCROLL_LEFT},
        {KIND_RECOIL_SHOOTER, -1, SCROLL_UP}, {KIND_GRID_WALKER, 0, SCROLL_LEFT},
        {KIND_CURVER, 2, SCROLL_UP}, {KIND_U_TURN_SHOOTER, 0, SCROLL_LEFT},
        {KIND_ZIGZAG, 2, SCROLL_UP}, {KIND_ZIGZAG, 4, SCROLL_RIGHT},
    };
    for (const Case& c : cases) {
        StartStageForTest(0, 0);
        Actor* a = Spawn(c.kind, c.param, c.dir);
        // The object still becomes active, yet its place, speed, size, sprite and score stay zero.
        // This also needs the restart to leave nothing of the previous case in slot 0.
        EXPECT_EQ(a->state, STATE_ACTIVE);
        EXPECT_EQ(a->x, 0.0) << "kind " << c.kind << " param " << c.param << " dir " << c.dir;
        EXPECT_EQ(a->vx, 0.0);
        EXPECT_EQ(a->vy, 0.0);
        EXPECT_EQ(a->w, 0.0);
        EXPECT_EQ(a->srcX, 0);
        EXPECT_EQ(a->scoreValue, 0);
    }
}

TEST_F(SmallEnemyTest, TurnerTurnsOnceTowardTheMiddleLine) {
    struct Case {
        int32_t param, dir;
        double vxAfter, vyAfter;
    };
    const Case cases[] = {
        {0, SCROLL_UP, 130, 130},       // lane 32 turns right
        {1, SCROLL_UP, -130, 130},      // lane 416 turns left
        {0, SCROLL_RIGHT, -130, 130},   // upper lane turns down
        {1, SCROLL_RIGHT, -130, -130},  // lower lane turns up
    };
    for (const Case& c : cases) {
        StartStageForTest(0, 0);
        Actor* a = Spawn(KIND_TURNER, c.param, c.dir);
        int frame = 0;
        double before = 0;
        // The speed across the course is zero until the turn, so its first nonzero value marks the
        // turn. The frame limit ends the loop if the turn never comes.
        while ((a->dir == SCROLL_UP ? a->vx : a->vy) == 0.0 && frame < 500) {
            before = a->dir == SCROLL_UP ? a->y : a->x;
            UpdateSmallEnemy(0);
            ++frame;
        }
        // The position before and after the last step must bracket the threshold, which shows that
        // the test follows the move within the same frame. From the top, y goes from -32 in steps
        // of 2.6: frame 81 reaches 178.6 and frame 82 reaches 181.2, where it turns. From the
        // right the same holds for x = 332.
        if (c.dir == SCROLL_UP) {
            EXPECT_LE(before, 180.0);
            EXPECT_GT(a->y, 180.0);
        } else {
            EXPECT_GE(before, 332.0);
            EXPECT_LT(a->x, 332.0);
        }
        EXPECT_EQ(a->vx, c.vxAfter) << "param " << c.param << " dir " << c.dir;
        EXPECT_EQ(a->vy, c.vyAfter) << "param " << c.param << " dir " << c.dir;
        // Across the middle line and on, without turning again.
        for (int k = 0; k < 200; ++k) UpdateSmallEnemy(0);
        // The 200 further frames carry it 520 pixels sideways, well past the middle, so a second
        // turn would have shown up in these speeds.
        EXPECT_EQ(a->vx, c.vxAfter);
        EXPECT_EQ(a->vy, c.vyAfter);
    }
}

TEST_F(SmallEnemyTest, RearDiverDivesOnceAtWhereTheCharacterIs) {
    struct Case {
        int32_t param, dir;
    };
    const Case cases[] = {{0, SCROLL_UP}, {1, SCROLL_UP}, {0, SCROLL_RIGHT}, {1, SCROLL_LEFT}};
    for (const Case& c : cases) {
        StartStageForTest(0, 0);
        g_player.x = 200, g_player.y = 300;
        Actor* a = Spawn(KIND_REAR_DIVER, c.param, c.dir);
        int frames = 0;
        // On the way in one speed component is zero; the dive sets both. This works because the
        // character at (200, 300) shares neither coordinate with the diver's lanes.
        auto diving = [&] { return a->vx != 0.0 && a->vy != 0.0; };
        double x = 0, y = 0;
        while (!diving() && frames < 1000) {
            x = a->x, y = a->y;
            UpdateSmallEnemy(0);
            ++frames;
        }
        // The edge test comes after the frame's move.
        if (c.dir == SCROLL_UP) {
            // The limit is strict. Coming up from 480 at 2 pixels a frame, y is exactly 32 after
            // 224 frames and it flies on; at 30, one frame later, it dives.
            EXPECT_GE(y, 32.0);
            EXPECT_LT(a->y, 32.0);
        } else if (c.dir == SCROLL_RIGHT) {
            EXPECT_LE(x, 448.0);
            EXPECT_GT(a->x, 448.0);
        } else {
            EXPECT_GE(x, 32.0);
            EXPECT_LT(a->x, 32.0);
        }
        // The aim is taken from the position after the move. From (0, 30) the offset is (200,
        // 270), the distance about 336, and the dive speed near (178.6, 241.1), 300 pixels a
        // second in total.
        double d = hypot(200 - a->x, 300 - a->y);
        EXPECT_NEAR(a->vx, 300 * (200 - a->x) / d, 1e-9) << "dir " << c.dir;
        EXPECT_NEAR(a->vy, 300 * (300 - a->y) / d, 1e-9);
        // It does not steer after the character.
        double vx = a->vx, vy = a->vy;
        // Moving the character after the dive has begun would change the speed if the aim were
        // taken again.
        g_player.x = 10, g_player.y = 10;
        for (int k = 0; k < 20; ++k) UpdateSmallEnemy(0);
        EXPECT_EQ(a->vx, vx);
        EXPECT_EQ(a->vy, vy);
    }
}

TEST_F(SmallEnemyTest, WeaverSwingsAboutItsSpawnLine) {
    for (int32_t stage : {0, 2}) {
        StartStageForTest(stage, 0);
        Actor* a = Spawn(KIND_WEAVER, 0, SCROLL_UP);
        double line = a->aux2;
        double forward = a->vy;
        double lo = 0, hi = 0;
        std::vector<double> crossings;  // times it passes the line going right
        // Starting at zero keeps the spawn itself from counting as a crossing, since a crossing
        // needs a negative offset in the frame before.
        double lastOffset = 0;
        for (int frame = 1; frame <= 300; ++frame) {
            UpdateSmallEnemy(0);
            double offset = a->x - line;
            lo = fmin(lo, offset);
            hi = fmax(hi, offset);
            // Counting passes in one direction makes the gap between two entries a full swing, not
            // half of one.
            if (lastOffset < 0 && offset >= 0) crossings.push_back(frame * 0.02);
            lastOffset = offset;
            ASSERT_EQ(a->vy, forward);
        }
        // About v² / 2a either way and 4v / a a swing: 25 pixels and 2 s, at
        // both speeds, give or take what the frame steps add.
        double reach = forward * forward / (2 * a->aux0);
        EXPECT_NEAR(hi, reach, 0.15 * reach) << "stage " << stage;
        EXPECT_NEAR(lo, -reach, 0.15 * reach) << "stage " << stage;
        ASSERT_GE(crossings.size(), 2u);
        // Times are whole frames of 0.02 s, so the tolerance of 0.1 s allows five frames. Both
        // stages expect 2 s.
        EXPECT_NEAR(crossings[1] - crossings[0], 4 * forward / a->aux0, 0.1);
    }

    // Along a sideways course the spring works on y.
    StartStageForTest(1, 0);
    Actor* a = Spawn(KIND_WEAVER, 0, SCROLL_RIGHT);
    double y0 = a->y;
    UpdateSmallEnemy(0);
    EXPECT_DOUBLE_EQ(a->vy, 100 + 200 * 0.02);  // on its line counts as short of it
    // The speed changes before the move, so the first step already uses 104: y grows by 2.08, not
    // 2.
    EXPECT_DOUBLE_EQ(a->y, y0 + a->vy * 0.02);
    EXPECT_EQ(a->vx, -100.0);
}

TEST_F(SmallEnemyTest, RecoilShooterFiresOncePastTheEntryMarginAndBacksAway) {
    struct Case {
        int32_t param, dir;
        double px, py;
    };
    // The character waits near the entry edge, within 160 of the spawn.
    const Case cases[] = {{0, SCROLL_UP, 40, 70}, {1, SCROLL_RIGHT, 400, 400}};
    for (const Case& c : cases) {
        StartStageForTest(c.dir == SCROLL_UP ? 0 : 1, 0);
        g_player.x = c.px, g_player.y = c.py;
        Actor* a = Spawn(KIND_RECOIL_SHOOTER, c.param, c.dir);
        double vx = a->vx, vy = a->vy;
        int frames = 0;
        bool wasOutside = false;
        while (a->state == 1 && frames < 500) {
            double dx = c.px - a->x, dy = c.py - a->y;
            // 25600 is 160 squared, which saves a square root. The distance and margin are taken
            // before the update, so wasOutside records a frame in which the range was met but the
            // margin was not.
            bool near = dx * dx + dy * dy < 25600;
            bool inside = c.dir == SCROLL_UP ? a->y > 32 : a->x < 448;
            if (near && !inside) wasOutside = true;
            UpdateSmallEnemy(0);
            ++frames;
            if (a->state == 1) {
                ASSERT_EQ(CountKind(KIND_BULLET_AIMED), 0);
            }
        }
        EXPECT_TRUE(wasOutside) << "dir " << c.dir;  // it was close before it could fire
        EXPECT_EQ(a->state, 2);
        EXPECT_TRUE(c.dir == SCROLL_UP ? a->y > 32 : a->x < 448);
        EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 1);
        // The shot reverses the course and makes it a fifth faster: a speed of 100 becomes -120.
        EXPECT_DOUBLE_EQ(a->vx, vx * -1.2);
        EXPECT_DOUBLE_EQ(a->vy, vy * -1.2);
        for (int k = 0; k < 30; ++k) UpdateSmallEnemy(0);
        EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 1);
    }

    // With the pool full the bullet is lost; it recoils all the same.
    StartStageForTest(0, 0);
    g_player.x = 40, g_player.y = 70;
    Actor* a = Spawn(KIND_RECOIL_SHOOTER, 0, SCROLL_UP);
    // Filled after the spawn and from slot 1 on, so the shooter keeps slot 0 and its bullet finds
    // no free slot. The fillers are never updated, because UpdateSmallEnemy is called for slot 0
    // alone.
    for (int i = 1; i < OBJECT_POOL_SIZE; ++i) {
        g_objects[i].state = STATE_ACTIVE;
        g_objects[i].kind = STILL_KIND;
    }
    double vy = a->vy;
    for (int k = 0; k < 500 && a->state == 1; ++k) UpdateSmallEnemy(0);
    EXPECT_EQ(a->state, 2);
    EXPECT_DOUBLE_EQ(a->vy, vy * -1.2);
    EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 0);
}

TEST_F(SmallEnemyTest, GridWalkerWalksLegsAndCrossesTheField) {
    // Lane 0 from the top: down to y 64, across to the right edge, down
    // another 96 pixels, back across to the left.
    Actor* a = Spawn(KIND_GRID_WALKER, 0, SCROLL_UP);
    struct Turn {
        int32_t state;
        double x, y, vx, vy;
    };
    std::vector<Turn> turns;
    // State 1 is a leg along the course and state 2 a crossing, so each change of state is one
    // turn.
    int32_t state = a->state;
    for (int frame = 0; frame < 2000 && turns.size() < 4; ++frame) {
        UpdateSmallEnemy(0);
        if (a->state != state) {
            turns.push_back({a->state, a->x, a->y, a->vx, a->vy});
            state = a->state;
        }
    }
    ASSERT_EQ(turns.size(), 4u);
    // Exact comparison works because turns land on grid positions. The first leg runs from y -32
    // over 96 pixels to 64; after the crossing at 200 pixels a second the next leg ends at 64 + 96
    // = 160.
    const Turn expected[4] = {
        {2, 0, 64, 200, 0}, {1, 448, 64, 0, 150}, {2, 448, 160, -200, 0}, {1, 0, 160, 0, 150},
    };
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(turns[k].state, expected[k].state) << "turn " << k;
        EXPECT_EQ(turns[k].x, expected[k].x) << "turn " << k;
        EXPECT_EQ(turns[k].y, expected[k].y) << "turn " << k;
        EXPECT_EQ(turns[k].vx, expected[k].vx) << "turn " << k;
        EXPECT_EQ(turns[k].vy, expected[k].vy) << "turn " << k;
    }

    // The far half is judged after the snap: 224 itself crosses to the left.
    struct Snap {
        double x;
        double snapped, vx;
    };
    // Positions snap to the nearest multiple of 32, with the midpoint between 192 and 224 at 208.
    // So 208.1 goes to 224 and crosses left, while 207.9 goes to 192 and crosses right.
    const Snap snaps[] = {{224, 224, -200}, {208.1, 224, -200}, {207.9, 192, 200}};
    for (const Snap& s : snaps) {
        StartStageForTest(0, 0);
        a = Spawn(KIND_GRID_WALKER, 0, SCROLL_UP);
        a->x = s.x, a->y = 100;
        // aux2 holds what is left of the leg. Half a pixel is less than the 3 pixels of one frame,
        // so the next update ends the leg and turns.
        a->aux2 = 0.5;
        UpdateSmallEnemy(0);
        EXPECT_EQ(a->state, 2);
        EXPECT_EQ(a->x, s.snapped) << s.x;
        EXPECT_EQ(a->vx, s.vx) << s.x;
    }

    // On a sideways course: 96 pixels left, then across downward.
    StartStageForTest(1, 0);
    a = Spawn(KIND_GRID_WALKER, 0, SCROLL_RIGHT);
    while (a->state == 1) UpdateSmallEnemy(0);
    // It enters at x 480 and walks 96 pixels to 384. Its y of 0 lies in the upper half, so it
    // crosses downward.
    EXPECT_EQ(a->x, 384.0);
    EXPECT_EQ(a->y, 0.0);
    EXPECT_EQ(a->vx, 0.0);
    EXPECT_EQ(a->vy, 200.0);
    while (a->state == 2) UpdateSmallEnemy(0);
    EXPECT_EQ(a->y, 448.0);
    EXPECT_EQ(a->vx, -150.0);
    // Reaching the far edge loads a full leg again for the walk that follows.
    EXPECT_EQ(a->aux2, 96.0);
}

TEST_F(SmallEnemyTest, CurverBendsEverMoreToItsSide) {
    Actor* a = Spawn(KIND_CURVER, 0, SCROLL_UP);
    double x0 = a->x;
    UpdateSmallEnemy(0);  // moves first, then speeds up
    EXPECT_DOUBLE_EQ(a->x, x0 - 10 * 0.02);
    EXPECT_DOUBLE_EQ(a->y, -32 + 120 * 0.02);
    for (int frame = 1; frame < 50; ++frame) UpdateSmallEnemy(0);
    // With the update above this makes 50 frames, one second, so each acceleration is added once
    // in full: -10 - 30 = -40 sideways and 120 + 50 = 170 forward. The tolerance covers rounding
    // summed over the frames.
    EXPECT_NEAR(a->vx, -40, 1e-9);
    EXPECT_NEAR(a->vy, 170, 1e-9);
}

TEST_F(SmallEnemyTest, UTurnShooterFiresExactlyOnceAtItsTurningPoint) {
    struct Case {
        int32_t dir;
        int fireFrame;  // 160 / (60 x 0.02) frames, rounded up
    };
    // The forward speed loses 1.2 a frame. After 133 frames 0.4 of the 160 is left; frame 134
    // takes it to -0.8, and that change of sign is the turning point.
    const Case cases[] = {{SCROLL_UP, 134}, {SCROLL_RIGHT, 134}};
    for (const Case& c : cases) {
        StartStageForTest(c.dir == SCROLL_UP ? 3 : 5, 0);
        Actor* a = Spawn(KIND_U_TURN_SHOOTER, 1, c.dir);
        int fired = -1;
        for (int frame = 1; frame <= 300; ++frame) {
            UpdateSmallEnemy(0);
            // Keeps the first frame in which the bullet exists. If none appears, -1 remains and
            // the comparison below fails.
            if (fired < 0 && CountKind(KIND_BULLET_AIMED) == 1) fired = frame;
            if (frame == c.fireFrame - 1) {
                EXPECT_EQ(a->state, 1);
            }
        }
        EXPECT_EQ(fired, c.fireFrame) << "dir " << c.dir;
        EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 1);
        EXPECT_EQ(a->state, 2);
        // The shooter is in slot 0 and the rest of the pool is free, so the bullet is looked for
        // in slot 1.
        EXPECT_EQ(g_objects[1].dir, c.dir);  // the bullet takes the shooter's own course
        // Back the way it came, still drifting.
        if (c.dir == SCROLL_UP) {
            EXPECT_LT(a->vy, 0.0);
            EXPECT_EQ(a->vx, -100.0);
        } else {
            EXPECT_GT(a->vx, 0.0);
            EXPECT_EQ(a->vy, -100.0);
        }
    }
}

TEST_F(SmallEnemyTest, ZigzagLegsStartAtFullLength) {
    struct Case {
        int32_t dir, param;
        double firstLeg, secondLeg;  // along y, then along x
    };
    // The first leg runs along y from either edge, so the lengths follow the course: from the top
    // 100 down and 50 across, from the right 100 up or down and then 100 forward.
    const Case cases[] = {{SCROLL_UP, 0, 100, 50}, {SCROLL_RIGHT, 0, 100, 100}};
    for (const Case& c : cases) {
        StartStageForTest(c.dir == SCROLL_UP ? 3 : 4, 0);
        Actor* a = Spawn(KIND_ZIGZAG, c.param, c.dir);
        double x0 = a->x, y0 = a->y;
        while (a->state == 1) {
            UpdateSmallEnemy(0);
            if (a->state == 1) {
                ASSERT_EQ(a->x, x0);
            }
        }
        // The frame step overshoots; the next leg is whole all the same.
        EXPECT_GE(fabs(a->y - y0), c.firstLeg);
        // The largest frame step is 180 x 0.02 = 3.6 pixels, and the extra 0.01 leaves room for
        // rounding. At that step a leg of 100 ends after 28 frames, at 100.8.
        EXPECT_LT(fabs(a->y - y0), c.firstLeg + 3.61);
        // The 0.8 pixels of overshoot are not taken off the next leg: the counter is back at its
        // full length.
        EXPECT_EQ(a->aux2, c.secondLeg);
        double y1 = a->y, x1 = a->x;
        while (a->state == 2) {
            UpdateSmallEnemy(0);
            // The state is tested again after the update, so the assertion covers just the frames
            // that stay within the leg.
            if (a->state == 2) {
                ASSERT_EQ(a->y, y1);
            }
        }
        EXPECT_GE(fabs(a->x - x1), c.secondLeg);
        EXPECT_LT(fabs(a->x - x1), c.secondLeg + 3.61);
        // The third leg is along y again: 100 from the top, where y is the course, and 50 from the
        // right, where it is the sideways direction.
        EXPECT_EQ(a->aux2, c.dir == SCROLL_UP ? 100.0 : 50.0);
    }
}

TEST_F(SmallEnemyTest, InAStateOfNoBehaviourSomeFlyOnAndTheWalkersStop) {
    struct Case {
        int32_t kind, param, dir;
        bool moves;
    };
    const Case cases[] = {
        {KIND_TURNER, 0, SCROLL_RIGHT, true},  {KIND_REAR_DIVER, 0, SCROLL_RIGHT, true},
        {KIND_WEAVER, 0, SCROLL_RIGHT, true},  {KIND_RECOIL_SHOOTER, 0, SCROLL_RIGHT, true},
        {KIND_GRID_WALKER, 0, SCROLL_RIGHT, false}, {KIND_CURVER, 0, SCROLL_RIGHT, true},
        {KIND_U_TURN_SHOOTER, 0, SCROLL_RIGHT, true}, {KIND_ZIGZAG, 0, SCROLL_RIGHT, false},
    };
    for (const Case& c : cases) {
        StartStageForTest(3, 0);
        g_player.x = 470, g_player.y = 10;  // close enough to draw the recoil shooter's fire
        Actor* a = Spawn(c.kind, c.param, c.dir);
        // Set after the spawn, so the enemy keeps its starting speed and just the state differs.
        // The grid walker and the zigzag do not move in this state, while the others go on at that
        // speed or bend as usual.
        a->state = STATE_DEFEATED;
        double x = a->x, y = a->y;
        for (int k = 0; k < 100; ++k) UpdateSmallEnemy(0);
        // Compares whether the position changed at all with what the row expects, so a walker that
        // moves and a flier that stops both fail.
        EXPECT_EQ(a->x != x || a->y != y, c.moves) << "kind " << c.kind;
        EXPECT_EQ(a->state, STATE_DEFEATED);
        EXPECT_EQ(CountKind(KIND_BULLET_AIMED), 0) << "kind " << c.kind;
    }
}

}  // namespace
