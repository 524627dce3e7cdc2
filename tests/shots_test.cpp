// The character's shots: firing, the partners' volleys and trail, the
// shots' flight, deflection and hits, and what each kind does when hit.
#include <gtest/gtest.h>
#include <math.h>

#include <vector>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/play_fixture.h"

namespace {

const int32_t STILL_KIND = 9;  // an unused code: no behaviour, the last row of the kill table

// One firing press, then the release that input reading would see.
void Press() {
    g_btnConfirm = 1;
    FireShots();
    g_btnConfirm = 0;
    // FireShots sets the latch when it fires and refuses while it is set. Without this line a
    // second Press would do nothing.
    g_btnConfirmLatch = 0;
}

// The picture column tells who fired: 24 times the character number for the main shot, 96 for the
// first partner and 120 for the second. Deflected shots are not counted.
int CountShotsWithSrcX(int32_t srcX) {
    int n = 0;
    for (const Actor& s : g_shots) n += s.state == SHOT_FLYING && s.srcX == srcX;
    return n;
}

// Only the state changes. Position, velocity and picture column stay behind in the record until
// something reuses it.
void FreeAllShots() {
    for (Actor& s : g_shots) s.state = STATE_FREE;
}

// 999 is none of the columns the tests count (0, 96 and 120), so these fillers take up records
// without being mistaken for fresh shots.
void FillShotPool() {
    for (Actor& s : g_shots) {
        s.state = SHOT_FLYING;
        s.srcX = 999;
    }
}

// Size and fire count are left alone, so a partner made present later continues from whatever
// count it already has.
void MakePartnerPresent(int which, double x, double y) {
    g_partners[which].state = 1;
    g_partners[which].x = x;
    g_partners[which].y = y;
}

// A standing shot on the record's centre, then one shot step.
Actor* ShootAt(const Actor* a, int j = 0) {
    // The 12 is half the shot's 24-pixel side: a 32-wide record at x 200 puts the shot at 200 + 16
    // - 12 = 204. UpdateShots steps the whole pool, so other flying shots move and hit as well.
    // The result points into the pool and shows the shot after that step.
    Actor* shot = &g_shots[j];
    shot->state = SHOT_FLYING;
    shot->x = a->x + a->w / 2 - 12;
    shot->y = a->y + a->h / 2 - 12;
    shot->vx = shot->vy = 0;
    UpdateShots();
    return shot;
}

class FireTest : public PlayTest {};

TEST_F(FireTest, MainShotLeavesTheNosePerCourse) {
    struct Case {
        int32_t dir, charId;
        double px, py, pw, ph;
        double x, y, vx, vy, angle;
    };
    // The shot starts at the leading edge, centred across the course. Upward, x is 200 + 16 - 12 =
    // 204 and y stays 300. To the right, x is 120 + 40 - 24 = 136, flush with the front edge, and
    // y is 224 + 16 - 12 = 228. To the left, x is the character's own.
    const Case cases[] = {
        {SCROLL_UP, 0, 200, 300, 32, 40, 204, 300, 0, -512, 0},
        {SCROLL_UP, 2, 10, 20, 32, 40, 14, 20, 0, -512, 0},
        {SCROLL_RIGHT, 1, 120, 224, 40, 32, 136, 228, 512, 0, 1.57},
        {SCROLL_LEFT, 3, 300, 224, 40, 32, 300, 228, -512, 0, 4.71},
    };
    for (const Case& c : cases) {
        StartPlayForTest(0, c.charId);
        HeadlessClearSoundLog();
        g_scrollDir = c.dir;
        g_player.x = c.px, g_player.y = c.py, g_player.w = c.pw, g_player.h = c.ph;
        g_shots[0].state = SHOT_FLYING;  // the lowest free record is taken
        g_btnConfirm = 1;
        FireShots();
        const Actor& shot = g_shots[1];
        EXPECT_EQ(shot.state, SHOT_FLYING) << "dir " << c.dir;
        EXPECT_DOUBLE_EQ(shot.x, c.x);
        EXPECT_DOUBLE_EQ(shot.y, c.y);
        EXPECT_EQ(shot.vx, c.vx);
        EXPECT_EQ(shot.vy, c.vy);
        EXPECT_EQ(shot.angle, c.angle);
        EXPECT_EQ(shot.srcX, 24 * c.charId);
        EXPECT_EQ(shot.srcY, 240);
        EXPECT_EQ(shot.w, 24.0);
        EXPECT_EQ(g_btnConfirmLatch, 1);
        EXPECT_EQ(EffectPlays(SFX_SHOT), 1);
        // Two are the occupied record 0 and the new shot in record 1.
        EXPECT_EQ(CountShotsInUse(), 2);
    }
}

TEST_F(FireTest, HeldConfirmFiresOnceAndANewPressFiresAgain) {
    g_btnConfirm = 1;
    // The latch is not cleared between these calls, so nine of the ten find it set and fire
    // nothing.
    for (int frame = 0; frame < 10; ++frame) FireShots();
    EXPECT_EQ(CountShotsInUse(), 1);
    EXPECT_EQ(EffectPlays(SFX_SHOT), 1);
    g_btnConfirmLatch = 0;  // released and pressed again
    FireShots();
    EXPECT_EQ(CountShotsInUse(), 2);
}

TEST_F(FireTest, NothingLeavesWhileCancelIsHeldAndThePressWaits) {
    g_btnConfirm = 1;
    g_btnCancel = 1;
    FireShots();
    EXPECT_EQ(CountShotsInUse(), 0);
    // A press refused because of cancel must leave the latch clear, or the call after cancel is
    // released would treat it as already used.
    EXPECT_EQ(g_btnConfirmLatch, 0);
    EXPECT_EQ(EffectPlays(SFX_SHOT), 0);
    g_btnCancel = 0;  // confirm still held: it fires at once
    FireShots();
    EXPECT_EQ(CountShotsInUse(), 1);
}

TEST_F(FireTest, FullPoolFiresNothingSilentlyButStillCountsForThePartners) {
    MakePartnerPresent(0, 100, 300);
    MakePartnerPresent(1, 300, 300);
    FillShotPool();
    // The counts start at 1 for the first partner and 3 for the second, and a volley is due when
    // they reach 4 and 5. Three presses take the first from 1 to 4. The second reaches 5 after
    // two, and the third press spends its volley on a full pool, putting it back to 0.
    for (int press = 1; press <= 3; ++press) Press();
    EXPECT_EQ(EffectPlays(SFX_SHOT), 0);
    EXPECT_EQ(g_partnerFireCount[0], 4);
    EXPECT_EQ(g_partnerFireCount[1], 0);  // its volley on press 3 was lost
    FreeAllShots();
    // With records free again, the first partner's count of 4 gives three shots and returns to 0,
    // while the second only moves from 0 to 1.
    Press();  // the fourth press: the first partner's volley is due
    EXPECT_EQ(CountShotsWithSrcX(0), 1);
    EXPECT_EQ(CountShotsWithSrcX(96), 3);
    EXPECT_EQ(CountShotsWithSrcX(120), 0);
    EXPECT_EQ(g_partnerFireCount[0], 0);
    EXPECT_EQ(g_partnerFireCount[1], 1);
}

TEST_F(FireTest, PartnersFirstVolleysComeOnTheFourthAndThirdPressAfterArrival) {
    // The first partner is there from the start; the second arrives after
    // press 2, so its count starts then.
    MakePartnerPresent(0, 100, 300);
    // After a volley the count restarts at 0, below the starting value, so later gaps are longer
    // than the first wait. The first partner needs four presses to count up and fires on the
    // fifth, hence 4, 9, 14. The second fires on every sixth, hence 5, 11, 17.
    std::vector<int> first, second;
    for (int press = 1; press <= 20; ++press) {
        if (press == 3) MakePartnerPresent(1, 300, 300);
        Press();
        if (CountShotsWithSrcX(96) > 0) first.push_back(press);
        if (CountShotsWithSrcX(120) > 0) second.push_back(press);
        EXPECT_EQ(CountShotsWithSrcX(0), 1);
        // Each press is judged alone; a volley left in the pool would be counted again at the next
        // press.
        FreeAllShots();
    }
    EXPECT_EQ(first, (std::vector<int>{4, 9, 14, 19}));
    EXPECT_EQ(second, (std::vector<int>{5, 11, 17}));
}

TEST_F(FireTest, VolleysPerCourse) {
    struct Volley {
        double vx, vy, angle;
    };
    struct Case {
        int32_t dir;
        Volley shots[6];  // A, B, C of the first partner, D, E, F of the second
    };
    // The first partner fires ahead with two shots spread at half speed sideways; the second fires
    // to both sides and to the rear. Angles are multiples of 0.785, an eighth of a turn, and are
    // not worked out from the velocity: (-128, -256) is steeper than the diagonal that 5.495
    // stands for.
    const Case cases[] = {
        {SCROLL_UP, {{0, -256, 0}, {-128, -256, 5.495}, {128, -256, 0.785},
                     {-256, 0, 4.71}, {256, 0, 1.57}, {0, 256, 3.14}}},
        {SCROLL_RIGHT, {{256, 0, 1.57}, {256, -128, 0.785}, {256, 128, 2.355},
                        {0, -256, 0}, {0, 256, 3.14}, {-256, 0, 4.71}}},
        {SCROLL_LEFT, {{-256, 0, 4.71}, {-256, 128, 3.925}, {-256, -128, 5.495},
                       {0, 256, 3.14}, {0, -256, 0}, {256, 0, 1.57}}},
    };
    for (const Case& c : cases) {
        StartPlayForTest(1, 2);
        HeadlessClearSoundLog();
        g_scrollDir = c.dir;
        MakePartnerPresent(0, 100, 200);
        MakePartnerPresent(1, 300, 250);
        // At 4 and 5 both volleys are due on the very next press.
        g_partnerFireCount[0] = 4;
        g_partnerFireCount[1] = 5;
        // Leftovers of an earlier flight in the reused records must not show.
        for (Actor& s : g_shots) s.vx = s.vy = 77, s.angle = 1;
        Press();
        for (int k = 0; k < 6; ++k) {
            // The main shot takes record 0, so A to F land in records 1 to 6 in that order.
            const Actor& shot = g_shots[1 + k];
            const Volley& v = c.shots[k];
            EXPECT_EQ(shot.state, SHOT_FLYING) << "dir " << c.dir << " shot " << k;
            EXPECT_EQ(shot.vx, v.vx) << "dir " << c.dir << " shot " << k;
            EXPECT_EQ(shot.vy, v.vy) << "dir " << c.dir << " shot " << k;
            EXPECT_EQ(shot.angle, v.angle) << "dir " << c.dir << " shot " << k;
            // Partner shots start at the partner's own position, without the centring the main
            // shot gets.
            EXPECT_EQ(shot.x, k < 3 ? 100.0 : 300.0);
            EXPECT_EQ(shot.y, k < 3 ? 200.0 : 250.0);
            EXPECT_EQ(shot.srcX, k < 3 ? 96 : 120);
        }
        EXPECT_EQ(CountShotsInUse(), 7);
        EXPECT_EQ(EffectPlays(SFX_SHOT), 1);  // the partners fire silently
    }
}

TEST_F(FireTest, VolleyShotsThatFindNoRecordAreLostAndTheRestFly) {
    MakePartnerPresent(0, 100, 200);
    g_partnerFireCount[0] = 4;
    // Leaves just records 46 and 47 free. The main shot is placed first and takes 46, so a single
    // record remains for the three volley shots.
    for (int j = 0; j < SHOT_POOL_SIZE - 2; ++j) g_shots[j].state = SHOT_FLYING;
    Press();
    EXPECT_EQ(g_shots[46].vy, -512.0);  // the main shot
    EXPECT_EQ(g_shots[47].srcX, 96);  // shot A; B and C found nothing
    EXPECT_EQ(g_shots[47].vy, -256.0);
    // The count restarts although two shots were lost; the volley is not held over to another
    // press.
    EXPECT_EQ(g_partnerFireCount[0], 0);
}

TEST_F(FireTest, TrailShiftsEveryTenthOfASecondOfMovementAtMostOncePerFrame) {
    g_player.x = 50, g_player.y = 60;
    g_keyRight = 1;
    // The first step brings the timer to 0.06, short of 0.1, so nothing shifts. The second makes
    // it 0.12, which stores the position in entry 0 and leaves 0.02.
    g_dt = 0.06;
    UpdateTrailAndPartners();
    EXPECT_EQ(g_trailX[0], 0.0);
    UpdateTrailAndPartners();  // 0.12 s
    EXPECT_EQ(g_trailX[0], 50.0);
    EXPECT_EQ(g_trailY[0], 60.0);
    EXPECT_NEAR(g_trailTimer, 0.02, 1e-12);
    g_player.x = 70;
    // 0.02 + 0.25 is 0.27. One shift takes off 0.1 and leaves 0.17, which is carried over and not
    // dropped, though it is enough for another shift.
    g_dt = 0.25;  // a long frame still shifts only once
    UpdateTrailAndPartners();
    EXPECT_EQ(g_trailX[0], 70.0);
    EXPECT_EQ(g_trailX[1], 50.0);
    EXPECT_EQ(g_trailX[2], 0.0);
    EXPECT_NEAR(g_trailTimer, 0.17, 1e-12);

    // Standing still, nothing moves, however long.
    g_keyRight = 0;
    // With no direction held even the timer stands still, so waiting does not bring the next shift
    // nearer.
    double timer = g_trailTimer;
    UpdateTrailAndPartners();
    EXPECT_EQ(g_trailTimer, timer);
    EXPECT_EQ(g_trailX[0], 70.0);
}

TEST_F(FireTest, PartnersChaseTheirTrailEntriesAtTheCharactersSpeed) {
    g_keyUp = 1;
    g_dt = 0.02;
    // The first partner follows trail entry 3 and the second entry 7. A step of 0.02 is too short
    // to shift the trail, so both targets stay where they are set.
    g_trailX[3] = 100, g_trailY[3] = 100;
    g_trailX[7] = 300, g_trailY[7] = 300;
    MakePartnerPresent(0, 100, 150);
    MakePartnerPresent(1, 300, 300);  // exactly on its entry: stays
    g_partners[1].vx = 5, g_partners[1].vy = 6;
    UpdateTrailAndPartners();
    EXPECT_DOUBLE_EQ(g_partners[0].vx, 0.0);
    // The entry lies 50 straight above, so all of the speed of 155 goes into vy, and 155 * 0.02
    // moves the partner 3.1 pixels.
    EXPECT_DOUBLE_EQ(g_partners[0].vy, -155.0);
    EXPECT_DOUBLE_EQ(g_partners[0].y, 150 - 3.1);
    EXPECT_EQ(g_partners[1].x, 300.0);
    // At zero distance there is no direction to aim in. The old velocity stays in the record but
    // is not applied, so x holds at 300 despite a vx of 5.
    EXPECT_EQ(g_partners[1].vx, 5.0);

    // An absent record does not move, and with no direction held the
    // partners wait wherever they are.
    g_partners[1].state = 0;
    g_partners[1].x = 0;
    g_keyUp = 0;
    double y = g_partners[0].y;
    UpdateTrailAndPartners();
    EXPECT_EQ(g_partners[0].y, y);
    EXPECT_EQ(g_partners[1].x, 0.0);
}

TEST_F(FireTest, PartnersFallWithTheDyingCharacterPresentOrNot) {
    g_player.state = PLAYER_DYING;
    g_keyRight = 1;  // held, but she no longer leaves a trail
    g_dt = 0.02;
    MakePartnerPresent(0, 100, 100);
    g_partners[0].angle = 6.0;
    // This record is not made present, yet it has to fall, turn and fade like the first.
    g_partners[1].y = 50;
    g_partners[1].angle = 1.0;
    UpdateTrailAndPartners();
    // The turn is 0.4 per step here. 6.0 + 0.4 passes a full turn, so 6.28 is taken off; the other
    // partner's 1.4 needs no wrap.
    EXPECT_NEAR(g_partners[0].angle, 6.4 - 6.28, 1e-12);
    EXPECT_DOUBLE_EQ(g_partners[0].y, 103.1);
    // The fall adds 155 * 0.02 = 3.1 to y, and the fade takes 0.8 from 255.
    EXPECT_DOUBLE_EQ(g_partners[0].alpha, 254.2);
    EXPECT_DOUBLE_EQ(g_partners[1].angle, 1.4);
    EXPECT_DOUBLE_EQ(g_partners[1].y, 53.1);
    EXPECT_EQ(g_trailTimer, 0.0);
    EXPECT_EQ(g_partners[2].alpha, 255.0);  // the third record is never touched
}

// ---------------------------------------------------------------------------

class ShotFlightTest : public PlayTest {};

TEST_F(ShotFlightTest, FliesThenLeavesAtTheFieldEdges) {
    struct Case {
        double x, y;
        bool freed;
    };
    // The limits count as outside: exactly -24 or 480 frees the shot, while a tenth of a pixel
    // inside keeps it.
    const Case cases[] = {
        {-24, 100, true}, {-23.9, 100, false}, {480, 100, true}, {479.9, 100, false},
        {100, -24, true}, {100, -23.9, false}, {100, 480, true}, {100, 479.9, false},
    };
    for (const Case& c : cases) {
        FreeAllShots();
        Actor* shot = &g_shots[5];
        shot->state = SHOT_FLYING;
        // Starts one step back: 100 * 0.02 adds 2 to x and -200 * 0.02 takes 4 from y, so the shot
        // lands on the case's position. This shows that the edge test uses the position after the
        // move.
        shot->x = c.x - 2, shot->y = c.y + 4;
        shot->vx = 100, shot->vy = -200;
        g_dt = 0.02;
        UpdateShots();
        EXPECT_EQ(shot->state == STATE_FREE, c.freed) << c.x << ", " << c.y;
        EXPECT_NEAR(shot->x, c.x, 1e-9);
        EXPECT_NEAR(shot->y, c.y, 1e-9);
    }
}

TEST_F(ShotFlightTest, ShotAtTheLastPixelStillHitsButACulledOneTestsNothing) {
    Actor* a = PlaceObject(0, STILL_KIND, 470, 90, 32, 32);
    Actor* shot = &g_shots[0];
    shot->state = SHOT_FLYING;
    shot->x = 479.9, shot->y = 100;
    UpdateShots();
    EXPECT_EQ(shot->state, STATE_FREE);
    EXPECT_EQ(a->state, STATE_DYING);

    a = PlaceObject(0, STILL_KIND, 470, 90, 32, 32);
    shot->state = SHOT_FLYING;
    shot->x = 480, shot->y = 100;
    UpdateShots();
    // At x 480 the shot would still overlap the object, which reaches from 470 to 502. Untouched
    // hit points therefore show that culling comes before the hit test.
    EXPECT_EQ(a->hp, 1.0);
}

TEST_F(ShotFlightTest, ShieldsTurnShotsAsidePerCourse) {
    struct Case {
        int32_t dir;
        double vx, vy, angle;
        bool spent;  // nothing along the course to rebuild from
        double vxAfter, vyAfter;
    };
    // The new velocity is built from the part along the course: 0.7 of it is kept, and the same
    // amount goes sideways. Upward, -512 becomes -358.4 with 358.4 across; the rear shot's 256
    // becomes 179.2 with -179.2 across. A side shot has 0 along the course, which would leave it
    // hanging motionless in the shield, so it is freed.
    const Case cases[] = {
        {SCROLL_UP, 0, -512, 0, false, 358.4, -358.4},
        {SCROLL_RIGHT, 512, 0, 1.57, false, 358.4, 358.4},
        {SCROLL_LEFT, -512, 0, 4.71, false, -358.4, 358.4},
        {SCROLL_UP, 0, 256, 3.14, false, -179.2, 179.2},  // the second partner's rear shot
        // The second partner's side shots fly across the course.
        {SCROLL_UP, -256, 0, 4.71, true, 0, 0},
        {SCROLL_UP, 256, 0, 1.57, true, 0, 0},
        {SCROLL_RIGHT, 0, -256, 0, true, 0, 0},
        {SCROLL_LEFT, 0, 256, 3.14, true, 0, 0},
    };
    for (const Case& c : cases) {
        StartPlayForTest(0, 1);
        HeadlessClearSoundLog();
        g_scrollDir = c.dir;
        // A tiny step moves the fastest shot about half a pixel, so it is still inside the box for
        // the later checks.
        g_dt = 0.001;
        Actor* boss = PlaceObject(0, STILL_KIND, 200, 200, 32, 32, 5.0);
        boss->shield = 1;
        Actor* shot = &g_shots[0];
        shot->state = SHOT_FLYING;
        shot->x = 204, shot->y = 204;
        shot->vx = c.vx, shot->vy = c.vy, shot->angle = c.angle;
        UpdateShots();
        // Spent shots sound the deflection too, so this holds for all the cases.
        EXPECT_EQ(EffectPlays(SFX_SHOT_DEFLECT), 1) << "dir " << c.dir;
        EXPECT_EQ(EffectPlays(SFX_SHOT_HIT), 0);
        EXPECT_EQ(boss->hp, 5.0);
        if (c.spent) {
            EXPECT_EQ(shot->state, STATE_FREE) << "dir " << c.dir << " v " << c.vx << ", " << c.vy;
            continue;
        }
        EXPECT_EQ(shot->state, SHOT_DEFLECTED);
        EXPECT_NEAR(shot->vx, c.vxAfter, 1e-9) << "dir " << c.dir;
        EXPECT_NEAR(shot->vy, c.vyAfter, 1e-9);
        // The picture turns by an eighth of a turn, whichever way the shot was flying.
        EXPECT_DOUBLE_EQ(shot->angle, c.angle + 0.785);
        // Turned aside for good: it neither turns again nor hits, even inside
        // an unshielded box.
        boss->shield = 0;
        // The log is emptied after the first deflection, so a count of zero below covers both
        // further steps, one with the shield down and one with it up.
        HeadlessClearSoundLog();
        UpdateShots();
        boss->shield = 1;
        UpdateShots();
        EXPECT_EQ(shot->state, SHOT_DEFLECTED);
        EXPECT_EQ(boss->hp, 5.0);
        EXPECT_EQ(HeadlessCountSoundCalls(HEADLESS_SOUND_PLAY, nullptr), 0);
    }
}

TEST_F(ShotFlightTest, ShieldsNeverTieUpTheShotPool) {
    // Volley after volley of side shots into a shield: each is spent, so
    // the character can always fire again.
    g_scrollDir = SCROLL_UP;
    Actor* boss = PlaceObject(0, STILL_KIND, 200, 100, 64, 64, 50.0);
    boss->shield = 1;
    MakePartnerPresent(1, 220, 120);
    // A main shot from here starts past the right limit of 480 and is culled at its first step, so
    // it takes up no record for long.
    g_player.x = 1000;  // her own shots pass nowhere near the boss
    // 200 presses bring 33 volleys and so 66 side shots, more than the 48 records of the pool. If
    // they stayed in the shield, the pool would fill up before the loop ends.
    for (int press = 0; press < 200; ++press) {
        Press();
        g_dt = 0.02;
        UpdateShots();
    }
    // At 0.02 a step this is two seconds, enough for the last rear shot, turned aside to the lower
    // left, to leave the field.
    for (int frame = 0; frame < 100; ++frame) UpdateShots();
    EXPECT_EQ(CountShotsInUse(), 0);
}

TEST_F(ShotFlightTest, OnlyTheCentralSquareOfAShieldedObjectTurnsShotsAside) {
    // A wide shielded boss: the square spans x 190..290 about its centre.
    Actor* boss = PlaceObject(0, STILL_KIND, 140, 100, 200, 100, 20.0);
    // The square's side is the shorter side of the box, 100. The centre is at x 140 + 100 = 240,
    // which gives 190 to 290, while the box itself runs from 140 to 340.
    boss->shield = 1;
    Actor* shot = &g_shots[0];
    shot->state = SHOT_FLYING;
    shot->x = 150, shot->y = 140;  // inside the box, its right edge at 174
    UpdateShots();
    EXPECT_EQ(shot->state, STATE_FREE);
    // Outside the square the shield does not count: the shot does its full damage and is used up.
    EXPECT_NEAR(boss->hp, 20.0 - 1.3334, 1e-12);
    EXPECT_EQ(EffectPlays(SFX_SHOT_HIT), 1);

    shot->state = SHOT_FLYING;
    shot->x = 170, shot->y = 140;  // right edge 194: in the square
    // Deflection needs speed along the course to rebuild the velocity from; a standing shot would
    // be freed, not turned aside.
    shot->vy = -512;
    g_dt = 0.001;
    UpdateShots();
    EXPECT_EQ(shot->state, SHOT_DEFLECTED);
    EXPECT_EQ(EffectPlays(SFX_SHOT_DEFLECT), 1);
}

TEST_F(ShotFlightTest, DyingShieldStillDeflects) {
    // Hit points below zero go with an object already destroyed. Dying must not switch off the
    // shield test.
    Actor* a = PlaceObject(4, STILL_KIND, 200, 200, 32, 32, -0.5);
    a->state = STATE_DYING;
    a->shield = 1;
    Actor* shot = &g_shots[0];
    shot->state = SHOT_FLYING;
    shot->x = 204, shot->y = 204;
    shot->vy = -512;
    g_dt = 0.001;
    UpdateShots();
    EXPECT_EQ(shot->state, SHOT_DEFLECTED);
}

// ---------------------------------------------------------------------------

class ShotHitTest : public PlayTest {};

TEST_F(ShotHitTest, ScaledBoxWithStrictEdgesAlongAndAcrossTheCourse) {
    // A 20 x 20 record at (200, 200); at scale 2 its box is 190..230.
    struct Case {
        int32_t dir;
        double scale, shotX, shotY;
        bool hit;
    };
    // Along the course the shot's centre, 12 pixels in, must lie inside the box; across it the
    // full 24-pixel width need only overlap. Upward that means centre y and overlap in x, and the
    // sideways courses swap the two. Touching an edge is a miss: 166 + 24 is exactly 190 and does
    // not hit.
    const Case cases[] = {
        {SCROLL_UP, 2, 170, 183, true},      // right edge 194 > 190, centre y 195
        {SCROLL_UP, 1, 170, 183, false},     // the unscaled box starts at 200
        {SCROLL_UP, 2, 166, 183, false},     // right edge exactly on 190
        {SCROLL_UP, 2, 229.9, 183, true},
        {SCROLL_UP, 2, 230, 183, false},
        {SCROLL_UP, 2, 200, 178, false},     // centre y exactly 190
        {SCROLL_UP, 2, 200, 178.1, true},
        {SCROLL_UP, 2, 200, 217.9, true},    // centre 229.9
        {SCROLL_UP, 2, 200, 218, false},
        {SCROLL_RIGHT, 2, 178, 170, false},  // centre x exactly 190
        {SCROLL_RIGHT, 2, 178.1, 170, true}, // y overlap 194 > 190
        {SCROLL_RIGHT, 2, 200, 166, false},  // bottom edge exactly on 190
        {SCROLL_LEFT, 2, 200, 229.9, true},
        {SCROLL_LEFT, 0.5, 200, 200, true},  // shrunk to 205..215: centre 212
        {SCROLL_LEFT, 0.5, 191, 200, false}, // centre 203
    };
    for (const Case& c : cases) {
        StartPlayForTest(0, 1);
        g_scrollDir = c.dir;
        Actor* a = PlaceObject(0, STILL_KIND, 200, 200, 20, 20, 3.0);
        // Scaling works about the centre, (210, 210), so the record's own position and size stay
        // unchanged.
        a->scale = c.scale;
        Actor* shot = &g_shots[0];
        shot->state = SHOT_FLYING;
        shot->x = c.shotX, shot->y = c.shotY;
        UpdateShots();
        EXPECT_EQ(a->hp < 3.0, c.hit) << "dir " << c.dir << " scale " << c.scale << " at "
                                       << c.shotX << ", " << c.shotY;
        EXPECT_EQ(shot->state == STATE_FREE, c.hit);
    }
}

TEST_F(ShotHitTest, LowestIndexWinsAndHitPointsOfExactlyZeroLetShotsThrough) {
    // The phantom holds the lowest index and stands in the way, but its hit points of exactly zero
    // take it out of the test, so the shot goes to record 3.
    Actor* phantom = PlaceObject(1, KIND_PHANTOM_CROSSER, 200, 200, 32, 32, 0.0);
    Actor* lower = PlaceObject(3, STILL_KIND, 200, 200, 32, 32, 3.0);
    Actor* higher = PlaceObject(7, STILL_KIND, 200, 200, 32, 32, 3.0);
    Actor* shot = ShootAt(lower);
    EXPECT_EQ(shot->state, STATE_FREE);
    EXPECT_EQ(phantom->hp, 0.0);
    EXPECT_EQ(phantom->state, STATE_ACTIVE);
    EXPECT_NEAR(lower->hp, 3.0 - 1.3334, 1e-12);
    // One shot damages one object, even where two overlap completely.
    EXPECT_EQ(higher->hp, 3.0);
    EXPECT_EQ(EffectPlays(SFX_SHOT_HIT), 1);

    // With only the phantom in the way the shot flies on.
    lower->state = higher->state = STATE_FREE;
    shot = ShootAt(phantom);
    EXPECT_EQ(shot->state, SHOT_FLYING);
    EXPECT_EQ(EffectPlays(SFX_SHOT_HIT), 1);
}

TEST_F(ShotHitTest, DestroyedObjectsTumbleAwayByCourseAndAreHitAgainWhileDying) {
    struct Case {
        int32_t dir;
        double vx, vy;
    };
    // The tumble goes forward along the course and sideways at 300 each, replacing whatever
    // velocity the object had.
    const Case cases[] = {
        {SCROLL_UP, 300, -300}, {SCROLL_RIGHT, 300, 300}, {SCROLL_LEFT, -300, 300},
    };
    for (const Case& c : cases) {
        StartPlayForTest(0, 0);
        HeadlessClearSoundLog();
        g_scrollDir = c.dir;
        Actor* a = PlaceObject(2, KIND_CURVER, 200, 200, 32, 32, 1.0);
        a->scoreValue = 800;
        ShootAt(a);
        EXPECT_EQ(a->state, STATE_DYING) << "dir " << c.dir;
        // 1.0 - 1.3334 is below zero and is not clamped. Since only exactly zero lets shots
        // through, the dying object can be struck again.
        EXPECT_NEAR(a->hp, -0.3334, 1e-12);
        EXPECT_EQ(a->vx, c.vx);
        EXPECT_EQ(a->vy, c.vy);
        EXPECT_EQ(g_score, 800);

        // Struck again while it tumbles: the shot is used up and the points
        // and the tumble come again.
        a->vx = a->vy = 1;
        Actor* shot = ShootAt(a, 9);
        EXPECT_EQ(shot->state, STATE_FREE);
        EXPECT_NEAR(a->hp, -1.6668, 1e-12);
        EXPECT_EQ(a->vx, c.vx);
        EXPECT_EQ(g_score, 1600);
        EXPECT_EQ(EffectPlays(SFX_SHOT_HIT), 2);
    }
}

// ---------------------------------------------------------------------------
// The kill effects of the kinds with rows of their own.

TEST_F(ShotHitTest, SplitterLeavesTwoHalvesAndNoFall) {
    for (int32_t kind : {KIND_SPLITTER, KIND_STAGE3_SPLITTER}) {
        StartPlayForTest(3, 1);
        g_scrollDir = SCROLL_RIGHT;
        // Fills record 0, so the search for a free record starts at 1. The halves then land in 1
        // and 3, on either side of the splitter in 2.
        PlaceObject(0, STILL_KIND, 0, 0, 1, 1);
        Actor* a = PlaceObject(2, kind, 200, 200, 32, 32, 1.0);
        a->scoreValue = 300;
        ShootAt(a);
        // The splitter is freed at once and does not tumble, but only after both halves have their
        // records.
        EXPECT_EQ(a->state, STATE_FREE) << "kind " << kind;
        // The splitter's record was still taken while its halves were placed.
        EXPECT_EQ(g_objects[1].kind, KIND_SPLIT_HALF_LEFT);
        EXPECT_EQ(g_objects[3].kind, KIND_SPLIT_HALF_RIGHT);
        EXPECT_EQ(g_objects[1].dir, SCROLL_RIGHT);
        EXPECT_EQ(g_objects[3].state, STATE_ACTIVE);
        EXPECT_EQ(g_score, 300);
    }
}

TEST_F(ShotHitTest, BossPartBreaksAndMinionIsStunned) {
    Actor* part = PlaceObject(0, KIND_STAGE0_BOSS_PART, 100, 100, 32, 32, 1.0);
    ShootAt(part);
    EXPECT_EQ(part->state, STATE_DEFEATED);
    // The hit would leave -0.3334; the kill effect sets exactly zero instead, which is what makes
    // later shots pass.
    EXPECT_EQ(part->hp, 0.0);
    EXPECT_EQ(part->srcX, 520);
    EXPECT_EQ(part->srcY, 1088);

    Actor* minion = PlaceObject(1, KIND_STAGE4_MINION, 300, 100, 32, 32, 1.0);
    minion->damage = 2.0;
    minion->aux3 = 0.7;
    ShootAt(minion);
    // A stunned minion stays in the pool, half faded and harmless: its own damage and its hit
    // points are both zero.
    EXPECT_EQ(minion->state, 3);
    EXPECT_EQ(minion->aux3, 0.0);
    EXPECT_EQ(minion->hp, 0.0);
    EXPECT_EQ(minion->damage, 0.0);
    EXPECT_EQ(minion->srcX, 432);
    EXPECT_EQ(minion->alpha, 128.0);
    // Now shots pass it by.
    Actor* shot = ShootAt(minion);
    EXPECT_EQ(shot->state, SHOT_FLYING);
}

TEST_F(ShotHitTest, BlockIsFreedAndItsBurstTakesTheSameRecord) {
    g_stage = 3;
    PlaceObject(0, STILL_KIND, 0, 0, 1, 1);
    Actor* block = PlaceObject(1, KIND_STAGE3_BLOCK, 200, 200, 32, 32, 1.0);
    ShootAt(block);
    // Unlike the splitter, the block gives up its record before the burst is placed. With record 0
    // filled, record 1 is the lowest free one and the burst reuses it, so the block pointer now
    // shows the burst.
    EXPECT_EQ(block->kind, KIND_STAGE3_BURST);
    EXPECT_EQ(block->state, STATE_ACTIVE);
    EXPECT_EQ(CountObjectsInUse(), 2);
}

TEST_F(ShotHitTest, BeatenBossesOpenTheirCharactersConversation) {
    struct Case {
        int32_t kind;
        int32_t entries[3];
    };
    // Each row holds the opening conversation line for characters 0, 1 and 2, in that order.
    // Character 3 has none and is covered by the next test.
    const Case cases[] = {
        {KIND_STAGE0_BOSS, {13, 105, 206}}, {KIND_STAGE1_BOSS, {25, 111, 213}},
        {KIND_STAGE2_BOSS, {36, 123, 226}}, {KIND_STAGE3_BOSS, {56, 152, 239}},
        {KIND_STAGE5_BOSS, {94, 184, 265}},
    };
    for (const Case& c : cases) {
        for (int32_t charId = 0; charId < 3; ++charId) {
            StartPlayForTest(0, charId);
            Actor* boss = PlaceObject(5, c.kind, 200, 100, 64, 64, 0.5);
            boss->scoreValue = 10000;
            g_bossIndex = 5;
            ShootAt(boss);
            EXPECT_EQ(g_talkActive, 1) << "kind " << c.kind << " char " << charId;
            EXPECT_EQ(g_talkLine, c.entries[charId]) << "kind " << c.kind << " char " << charId;
            // Set to exactly zero, so the beaten boss stays on screen while shots pass through it.
            EXPECT_EQ(boss->hp, 0.0);
            // The character cannot be hurt once the boss is beaten.
            EXPECT_EQ(g_playerHittable, 0);
            EXPECT_EQ(g_score, 10000);
            // The stage-5 boss keeps its state; the others are beaten.
            EXPECT_EQ(boss->state, c.kind == KIND_STAGE5_BOSS ? STATE_ACTIVE : STATE_DEFEATED);
            // With a conversation open the scene does not fade yet, even for the last of these
            // bosses.
            EXPECT_EQ(g_fadeState, FADE_NONE);
            if (c.kind == KIND_STAGE1_BOSS) {
                EXPECT_EQ(boss->vy, 100.0);
                EXPECT_EQ(boss->alpha, 128.0);
            }
            // At hp 0 it is not hit again.
            Actor* shot = ShootAt(boss);
            EXPECT_EQ(shot->state, SHOT_FLYING);
        }
    }
}

TEST_F(ShotHitTest, CharacterThreeBeatsTheBossesWithoutConversations) {
    struct Case {
        int32_t kind;
        bool marksBoss;   // the boss record: beaten, unshielded
        bool clearsStage;
    };
    const Case cases[] = {
        {KIND_STAGE0_BOSS, true, false}, {KIND_STAGE1_BOSS, true, false},
        {KIND_STAGE2_BOSS, false, false}, {KIND_STAGE5_BOSS, false, true},
    };
    for (const Case& c : cases) {
        StartPlayForTest(0, 3);
        Actor* boss = PlaceObject(5, c.kind, 200, 100, 64, 64, 0.5);
        // The registered boss is another record (a second copy, say): the
        // row marks that one.
        Actor* registered = PlaceObject(9, c.kind, 0, 0, 8, 8, 0.0);
        registered->shield = 1;
        g_bossIndex = 9;
        ShootAt(boss);
        EXPECT_EQ(g_talkActive, 0) << "kind " << c.kind;
        EXPECT_EQ(g_playerHittable, 0);
        EXPECT_EQ(registered->state, c.marksBoss ? STATE_DEFEATED : STATE_ACTIVE) << "kind " << c.kind;
        EXPECT_EQ(registered->shield, c.marksBoss ? 0 : 1);
        // Only the stage-5 boss ends the stage directly here; for the others the next scene and
        // the fade stay as they were.
        EXPECT_EQ(g_nextSceneId, c.clearsStage ? SCENE_RESULT : SCENE_STAGE);
        EXPECT_EQ(g_fadeState, c.clearsStage ? FADE_OUT : FADE_NONE);
    }

    // With no registered boss the writes to the boss record are dropped.
    StartPlayForTest(0, 3);
    Actor* boss = PlaceObject(5, KIND_STAGE0_BOSS, 200, 100, 64, 64, 0.5);
    ShootAt(boss);
    // The struck boss is still marked as beaten without a registered one, while the record
    // BossRecord returns stays free and unshielded.
    EXPECT_EQ(boss->state, STATE_DEFEATED);
    EXPECT_EQ(BossRecord()->state, STATE_FREE);
    EXPECT_EQ(BossRecord()->shield, 0);
}

TEST_F(ShotHitTest, CharacterThreeGoesStraightOnToTheFinalClimbInStageThree) {
    StartPlayForTest(3, 3);
    // Arbitrary scroll values, so that the jump to 0 and 1728 shows.
    g_scrollX = 1234, g_scrollY = 567;
    g_player.x = 120, g_player.y = 224, g_player.w = 40, g_player.h = 32;
    g_player.srcX = SPRITE_FACING_RIGHT_X;
    g_partners[0].x = 10, g_partners[0].y = 20, g_partners[0].w = 40, g_partners[0].h = 32;
    g_partners[1].x = 30, g_partners[1].y = 40, g_partners[1].w = 40, g_partners[1].h = 32;
    Actor* boss = PlaceObject(5, KIND_STAGE3_BOSS, 16, 200, 64, 64, 0.5);
    g_bossIndex = 5;
    ShootAt(boss);
    EXPECT_EQ(g_talkActive, 0);
    EXPECT_EQ(boss->state, STATE_DEFEATED);
    EXPECT_EQ(g_scrollDir, SCROLL_UP);
    EXPECT_EQ(g_scrollX, 0.0);
    EXPECT_EQ(g_scrollY, 1728.0);
    // Turning from sideways to upright swaps 40 x 32 for 32 x 40 about the same centre: x is 120 +
    // 20 - 16 = 124 and y is 224 + 16 - 20 = 220. The partners turn likewise, 4 to the right and 4
    // up.
    EXPECT_EQ(g_player.x, 124.0);
    EXPECT_EQ(g_player.y, 220.0);
    EXPECT_EQ(g_player.w, 32.0);
    EXPECT_EQ(g_player.h, 40.0);
    EXPECT_EQ(g_player.srcX, SPRITE_UPRIGHT_X);
    EXPECT_EQ(g_player.srcY, 120);
    EXPECT_EQ(g_partners[0].x, 14.0);
    EXPECT_EQ(g_partners[1].y, 36.0);
    EXPECT_EQ(g_partners[1].w, 32.0);
}

// ---------------------------------------------------------------------------
// The hit effects: what an object does when a shot leaves it standing.

std::vector<int32_t> KindsInUseFrom(int first) {
    std::vector<int32_t> kinds;
    for (int i = first; i < OBJECT_POOL_SIZE; ++i) {
        if (g_objects[i].state != STATE_FREE) kinds.push_back(g_objects[i].kind);
    }
    return kinds;
}

// Clears the answers to one hit so the next is judged alone; the records below first keep their
// state.
void FreeObjectsFrom(int first) {
    for (int i = first; i < OBJECT_POOL_SIZE; ++i) g_objects[i].state = STATE_FREE;
}

TEST_F(ShotHitTest, RetaliatorFiresBackAnEvenThenAnOddRing) {
    StartPlayForTest(1, 1);
    Actor* a = PlaceObject(0, KIND_RETALIATOR, 200, 200, 32, 32, 2.8);
    ShootAt(a);
    EXPECT_NEAR(a->hp, 1.7999, 1e-12);
    // The sixteen kinds from 100 to 115 are shared between two rings of eight: even codes answer
    // the first hit, odd codes the second.
    EXPECT_EQ(KindsInUseFrom(1), (std::vector<int32_t>{100, 102, 104, 106, 108, 110, 112, 114}));
    EXPECT_EQ(g_objects[1].x, 208.0);  // from the retaliator's centre
    EXPECT_EQ(g_objects[1].y, 208.0);
    FreeObjectsFrom(1);
    ShootAt(a);
    EXPECT_NEAR(a->hp, 0.7998, 1e-12);
    EXPECT_EQ(KindsInUseFrom(1), (std::vector<int32_t>{101, 103, 105, 107, 109, 111, 113, 115}));
    FreeObjectsFrom(1);
    // This hit takes 0.7998 down to -0.2003. A killing hit runs the kill effect and not the hit
    // effect, so no third ring appears.
    ShootAt(a);
    EXPECT_EQ(a->state, STATE_DYING);
    EXPECT_TRUE(KindsInUseFrom(1).empty());
}

TEST_F(ShotHitTest, DoubleAnswersEachHitByItsCount) {
    const std::vector<int32_t> odd = {100, 108, 110, 112, 114};
    const std::vector<int32_t> other = {109, 111, 113, 115};
    // 100 hit points outlast ten hits, so each of them gets an answer and none kills.
    Actor* a = PlaceObject(0, KIND_STAGE1_DOUBLE, 200, 200, 48, 48, 100.0);
    for (int hit = 1; hit <= 10; ++hit) {
        ShootAt(a);
        // The answer does not simply alternate: hit 9 gets the same one as the even hits.
        bool oddAnswer = hit == 1 || hit == 3 || hit == 5 || hit == 7;
        EXPECT_EQ(KindsInUseFrom(1), oddAnswer ? odd : other) << "hit " << hit;
        EXPECT_EQ(a->aux1, (double)hit);
        FreeObjectsFrom(1);
    }
}

TEST_F(ShotHitTest, StageThreeBossShedsBlocksOnItsCountdown) {
    // Its first block comes on the 16th hit with either attack value.
    for (int32_t charId : {0, 1}) {
        StartPlayForTest(3, charId);
        g_player.damage = charId == 0 ? 1.3334 : 1.0001;
        Actor* boss = PlaceObject(0, KIND_STAGE3_BOSS, 16, 200, 64, 64, 100.0);
        // The countdown drops by one per hit. At zero a block may be shed and the countdown
        // restarts at 32, so the next one comes 32 hits later.
        boss->spin = 16;
        g_bossIndex = 0;
        for (int hit = 1; hit <= 15; ++hit) ShootAt(boss);
        EXPECT_TRUE(KindsInUseFrom(1).empty());
        ShootAt(boss);
        EXPECT_EQ(KindsInUseFrom(1), (std::vector<int32_t>{KIND_STAGE3_BLOCK}));
        EXPECT_EQ(boss->spin, 32.0);
        // Sixteen hits leave about 78.7 or 84.0 hit points, depending on the attack value. Both
        // lie in the band from 64 to 95, which sheds one block.
        EXPECT_GE(boss->hp, 64.0);
        EXPECT_LE(boss->hp, 95.0);
        FreeObjectsFrom(1);
        for (int hit = 1; hit <= 31; ++hit) ShootAt(boss);
        EXPECT_TRUE(KindsInUseFrom(1).empty());
        ShootAt(boss);
        EXPECT_EQ(KindsInUseFrom(1).size(), 1u);
    }

    // By hit points after the hit: the bands, the gaps between them and the
    // top, where nothing is shed though the countdown starts again.
    struct Case {
        double hpAfter;
        size_t blocks;
    };
    // The cases probe both ends of each band: 96 to 124, 64 to 95 and 32 to 63 shed one block, 1
    // to 31 sheds two. Values between two bands, such as 95.5, belong to neither.
    const Case cases[] = {
        {124, 1}, {124.5, 0}, {96, 1}, {95.5, 0}, {95, 1}, {64, 1}, {63.5, 0},
        {63, 1},  {32, 1},    {31.5, 0}, {31, 2}, {1, 2},
    };
    for (const Case& c : cases) {
        StartPlayForTest(3, 1);
        g_player.damage = 1.0;
        Actor* boss = PlaceObject(0, KIND_STAGE3_BOSS, 16, 200, 64, 64, c.hpAfter + 1.0);
        // One hit from zero, so a single shot reaches the choice by hit points.
        boss->spin = 1;
        ShootAt(boss);
        EXPECT_EQ(KindsInUseFrom(1).size(), c.blocks) << "hp " << c.hpAfter;
        EXPECT_EQ(boss->spin, 32.0);
    }
}

TEST_F(ShotHitTest, BlockWearsDownFromTheTop) {
    struct Case {
        double hpAfter;
        double w, h, y;
        int32_t srcY;
    };
    // At 8 and 9 only the width shrinks. From 7.5 down to 1 the height loses 4 while y and srcY
    // both move down 2, so the rows still drawn keep their place on screen. At 0.5 nothing is
    // changed.
    const Case cases[] = {
        {9, 30, 32, 100, 500},  {8, 30, 32, 100, 500},
        {7.5, 30, 28, 102, 502}, {1, 30, 28, 102, 502},
        {0.5, 32, 32, 100, 500},
    };
    for (const Case& c : cases) {
        StartPlayForTest(3, 1);
        g_scrollDir = SCROLL_RIGHT;
        g_player.damage = 1.0;
        // With damage 1.0 this leaves exactly the hit points the case names.
        Actor* block = PlaceObject(0, KIND_STAGE3_BLOCK, 100, 100, 32, 32, c.hpAfter + 1.0);
        block->srcY = 500;
        ShootAt(block);
        EXPECT_EQ(block->w, c.w) << "hp " << c.hpAfter;
        EXPECT_EQ(block->h, c.h) << "hp " << c.hpAfter;
        EXPECT_EQ(block->y, c.y);
        EXPECT_EQ(block->srcY, c.srcY);
    }
}

TEST_F(ShotHitTest, StageFourBossCallsItsSatellitesThenFalls) {
    for (int32_t charId = 0; charId < 4; ++charId) {
        StartPlayForTest(4, charId);
        g_player.damage = 1.3334;
        Actor* boss = PlaceObject(0, KIND_STAGE4_BOSS, 200, 100, 32, 32, 10.0);
        boss->scoreValue = 30000;
        g_bossIndex = 0;
        ShootAt(boss);  // 8.6666: above the line, nothing
        EXPECT_EQ(boss->state, 1);
        // The line lies between the 8.6666 that did nothing and the 7.1666 this hit leaves.
        boss->hp = 8.5;
        ShootAt(boss);  // 7.1666
        EXPECT_EQ(boss->state, 2) << "char " << charId;
        EXPECT_EQ(KindsInUseFrom(1), (std::vector<int32_t>{KIND_SATELLITE, KIND_SATELLITE}));
        if (charId < 3) {
            EXPECT_EQ(g_talkActive, 1);
            EXPECT_EQ(g_talkLine, 73);
            EXPECT_NEAR(boss->hp, 7.1666, 1e-12);
            // Characters 0 to 2 get their refill after the talk, so the test supplies it; for
            // character 3 the hit itself sets 100.
            boss->hp = 100;  // as the conversation's end does
            g_talkActive = 0;
        } else {
            EXPECT_EQ(g_talkActive, 0);
            EXPECT_EQ(boss->hp, 100.0);
        }
        FreeObjectsFrom(1);
        // The first hit leaves 4.6666 and the fight goes on. The second leaves 3.3332, which
        // already counts as defeat: the hit points are then set to zero, well before damage would
        // have used them up.
        boss->hp = 6;
        ShootAt(boss);  // 4.6666: still fighting
        EXPECT_EQ(g_playerHittable, 1);
        ShootAt(boss);  // 3.3332
        EXPECT_EQ(boss->hp, 0.0);
        EXPECT_EQ(g_playerHittable, 0);
        EXPECT_EQ(g_score, 30000);
        // Defeat shows in the zero hit points and the score; the state stays at 2, the one it took
        // when the satellites came.
        EXPECT_EQ(boss->state, 2);
        EXPECT_TRUE(KindsInUseFrom(1).empty());
        static const int32_t DEFEAT_ENTRIES[3] = {74, 171, 252};
        if (charId < 3) {
            EXPECT_EQ(g_talkActive, 1);
            EXPECT_EQ(g_talkLine, DEFEAT_ENTRIES[charId]);
            EXPECT_EQ(g_fadeState, FADE_NONE);
        } else {
            // Without a conversation to lead there, the defeat itself sets the result scene and
            // starts the fade.
            EXPECT_EQ(g_nextSceneId, SCENE_RESULT);
            EXPECT_EQ(g_fadeState, FADE_OUT);
            EXPECT_EQ(g_resultTimer, 0.0);
        }
    }
}

}  // namespace
