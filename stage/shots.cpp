// The character's shots: firing on each press of confirm, her partners'
// volleys, the trail the partners follow, and the shots' flight, deflection
// by shields and hits with what each kind does when hit or destroyed.
#include <math.h>

#include "common/game_state.h"
#include "front/text_tables.h"
#include "shell/audio.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "stage/stage_rules.h"

const double SHOT_SIZE = 24.0;
const double MAIN_SHOT_SPEED = 512.0;
const int32_t PARTNER1_SHOT_SRC_X = 96;
const int32_t PARTNER2_SHOT_SRC_X = 120;
// A partner counts the presses since its last volley; at the limit it fires.
const int32_t PARTNER_VOLLEY_PRESSES[2] = {5, 6};
// The partners chase the character's position of this many trail steps ago.
const int32_t PARTNER_TRAIL_ENTRY[2] = {3, 7};
const double TRAIL_STEP_SECONDS = 0.1;

// The course runs along x on sideways stages, else along y. Shots are aimed
// and tested by the course, not by the way they fly.
static bool CourseIsSideways() {
    return g_scrollDir == SCROLL_RIGHT || g_scrollDir == SCROLL_LEFT;
}

// Picks a per-course row: up (also for a course running down, which no stage
// has), right, left.
static int32_t CourseRow() {
    if (g_scrollDir == SCROLL_RIGHT) return 1;
    if (g_scrollDir == SCROLL_LEFT) return 2;
    return 0;
}

static int32_t FindFreeShot() {
    for (int32_t j = 0; j < SHOT_POOL_SIZE; ++j) {
        if (g_shots[j].state == STATE_FREE) return j;
    }
    return -1;
}

struct ShotLaunch {
    double vx, vy, angle;
};

// The partners' volleys, per course row (up, right, left): the first
// partner's three-way spread to the front, the second's sides and rear.
static const ShotLaunch PARTNER1_VOLLEY[3][3] = {
    // A straight on          B diagonal               C diagonal
    {{0, -256, 0},       {-128, -256, 5.495}, {128, -256, 0.785}},   // up
    {{256, 0, 1.57},     {256, -128, 0.785},  {256, 128, 2.355}},    // right
    {{-256, 0, 4.71},    {-256, 128, 3.925},  {-256, -128, 5.495}},  // left
};
static const ShotLaunch PARTNER2_VOLLEY[3][3] = {
    // D                  E                    F backward
    {{-256, 0, 4.71},    {256, 0, 1.57},      {0, 256, 3.14}},       // up
    {{0, -256, 0},       {0, 256, 3.14},      {-256, 0, 4.71}},      // right
    {{0, 256, 3.14},     {0, -256, 0},        {256, 0, 1.57}},       // left
};

static void LaunchShot(int32_t j, double x, double y, const ShotLaunch& launch, int32_t srcX) {
    Actor* shot = &g_shots[j];
    shot->state = SHOT_FLYING;
    shot->x = x;
    shot->y = y;
    shot->vx = launch.vx;
    shot->vy = launch.vy;
    shot->angle = launch.angle;
    shot->srcX = srcX;
}

static void FireMainShot() {
    int32_t j = FindFreeShot();
    if (j < 0) return;
    PlaySoundEffect(SFX_SHOT);
    const Actor& p = g_player;
    double x, y;
    ShotLaunch launch;
    switch (CourseRow()) {
    case 1:
        x = p.x + p.w - SHOT_SIZE;
        y = p.y + p.h / 2 - SHOT_SIZE / 2;
        launch = {MAIN_SHOT_SPEED, 0, 1.57};
        break;
    case 2:
        x = p.x;
        y = p.y + p.h / 2 - SHOT_SIZE / 2;
        launch = {-MAIN_SHOT_SPEED, 0, 4.71};
        break;
    default:
        x = p.x + p.w / 2 - SHOT_SIZE / 2;
        y = p.y;
        launch = {0, -MAIN_SHOT_SPEED, 0};
        break;
    }
    LaunchShot(j, x, y, launch, 24 * g_charId);
}

// Counts the press for a present partner and fires its volley when due. Each
// shot of the volley takes its own record; one that finds none is lost.
static void CountPartnerPress(int32_t which) {
    const Actor& partner = g_partners[which];
    if (partner.state == STATE_FREE) return;
    g_partnerFireCount[which] += 1;
    if (g_partnerFireCount[which] < PARTNER_VOLLEY_PRESSES[which]) return;
    g_partnerFireCount[which] = 0;
    const ShotLaunch* volley = which == 0 ? PARTNER1_VOLLEY[CourseRow()] : PARTNER2_VOLLEY[CourseRow()];
    int32_t srcX = which == 0 ? PARTNER1_SHOT_SRC_X : PARTNER2_SHOT_SRC_X;
    for (int k = 0; k < 3; ++k) {
        int32_t j = FindFreeShot();
        if (j >= 0) LaunchShot(j, partner.x, partner.y, volley[k], srcX);
    }
}

void FireShots() {
    // No shot leaves while cancel holds the orb; the press waits, unlatched.
    if (!g_btnConfirm || g_btnConfirmLatch || g_btnCancel) return;
    g_btnConfirmLatch = 1;
    FireMainShot();
    // The partners count presses, not shots: a full pool still counts.
    CountPartnerPress(0);
    CountPartnerPress(1);
}

static void FollowTrail(int32_t which) {
    Actor* partner = &g_partners[which];
    if (partner->state == STATE_FREE) return;
    double dx = g_trailX[PARTNER_TRAIL_ENTRY[which]] - partner->x;
    double dy = g_trailY[PARTNER_TRAIL_ENTRY[which]] - partner->y;
    double d = sqrt(dx * dx + dy * dy);
    if (d == 0.0) return;
    // At the character's own speed, so near its entry it overshoots and jitters.
    partner->vx = dx * g_player.vx / d;
    partner->vy = dy * g_player.vy / d;
    partner->x += partner->vx * g_dt;
    partner->y += partner->vy * g_dt;
}

void UpdateTrailAndPartners() {
    bool moving = g_keyRight || g_keyLeft || g_keyUp || g_keyDown;
    if (g_player.state != PLAYER_DYING && moving) {
        g_trailTimer += g_dt;
        if (g_trailTimer > TRAIL_STEP_SECONDS) {
            g_trailTimer -= TRAIL_STEP_SECONDS;
            for (int k = TRAIL_LENGTH - 1; k > 0; --k) {
                g_trailX[k] = g_trailX[k - 1];
                g_trailY[k] = g_trailY[k - 1];
            }
            g_trailX[0] = g_player.x;
            g_trailY[0] = g_player.y;
        }
        FollowTrail(0);
        FollowTrail(1);
    } else if (g_player.state == PLAYER_DYING) {
        // Both records fall with her, present or not; the restart clears them.
        for (int which = 0; which < 2; ++which) {
            Actor* partner = &g_partners[which];
            partner->angle += 20.0 * g_dt;
            WrapTurn(&partner->angle);
            partner->y += g_player.vy * g_dt;
            partner->alpha -= 40.0 * g_dt;
        }
    }
}

// ---------------------------------------------------------------------------
// What a hit does, by kind.

// The conversations a defeat opens, for characters 0, 1 and 2; character 3
// has none.
const int32_t STAGE0_BOSS_DEFEAT_TALK[3] = {13, 105, 206};
const int32_t STAGE1_BOSS_DEFEAT_TALK[3] = {25, 111, 213};
const int32_t STAGE2_BOSS_DEFEAT_TALK[3] = {36, 123, 226};
const int32_t STAGE3_BOSS_DEFEAT_TALK[3] = {56, 152, 239};
const int32_t STAGE5_BOSS_DEFEAT_TALK[3] = {94, 184, 265};
const int32_t STAGE4_BOSS_DEFEAT_TALK[3] = {74, 171, 252};

// A beaten boss: it stops hurting, and for characters 0 to 2 the defeat
// conversation opens; for character 3 the boss record is marked beaten and
// unshielded itself where the conversation's end would have done it.
static void DefeatBoss(Actor* a, const int32_t talk[3], bool character3MarksBoss) {
    a->state = STATE_DEFEATED;
    a->hp = 0.0;
    g_playerHittable = 0;
    if (OpenCharacterTalk(talk)) return;
    if (character3MarksBoss) {
        Actor* boss = BossRecord();
        boss->state = STATE_DEFEATED;
        boss->shield = 0;
    }
}

// Destroyed ordinary objects tumble away from the character's side.
struct TumbleVelocity {
    double vx, vy;
};
static const TumbleVelocity TUMBLE_BY_COURSE_ROW[3] = {{300, -300}, {300, 300}, {-300, 300}};

void ApplyKillEffect(int32_t i) {
    Actor* a = &g_objects[i];
    switch (a->kind) {
    case KIND_SPLITTER:
    case KIND_STAGE3_SPLITTER:
        // The halves start from the splitter, which leaves without a fall.
        SpawnObject(KIND_SPLIT_HALF_LEFT, i, g_scrollDir);
        SpawnObject(KIND_SPLIT_HALF_RIGHT, i, g_scrollDir);
        a->state = STATE_FREE;
        break;
    case KIND_STAGE0_BOSS_PART:
        a->state = STATE_DEFEATED;
        a->hp = 0.0;
        a->srcX = 520;
        a->srcY = 1088;
        break;
    case KIND_STAGE0_BOSS:
        DefeatBoss(a, STAGE0_BOSS_DEFEAT_TALK, true);
        break;
    case KIND_STAGE1_BOSS:
        a->vy = 100.0;
        a->alpha = 128.0;
        DefeatBoss(a, STAGE1_BOSS_DEFEAT_TALK, true);
        break;
    case KIND_STAGE2_BOSS:
        DefeatBoss(a, STAGE2_BOSS_DEFEAT_TALK, false);
        break;
    case KIND_STAGE3_BOSS:
        a->state = STATE_DEFEATED;
        a->hp = 0.0;
        g_playerHittable = 0;
        if (!OpenCharacterTalk(STAGE3_BOSS_DEFEAT_TALK)) {
            // Character 3 goes straight on to the final climb.
            StartFinalClimb();
        }
        break;
    case KIND_STAGE3_BLOCK:
        // Freed first, so the burst normally takes this very record, starting
        // from the block as it stood.
        a->state = STATE_FREE;
        SpawnObject(KIND_STAGE3_BURST, i, g_scrollDir);
        break;
    case KIND_STAGE4_MINION:
        // Stunned: harmless, and at hp 0 shots pass it and the orb can take it.
        a->state = 3;
        a->aux3 = 0.0;
        a->hp = 0.0;
        a->damage = 0.0;
        a->srcX = 432;
        a->alpha = 128.0;
        break;
    case KIND_STAGE5_BOSS:
        a->hp = 0.0;
        g_playerHittable = 0;
        EndStageWithTalk(STAGE5_BOSS_DEFEAT_TALK);
        break;
    default:
        a->state = STATE_DYING;
        a->vx = TUMBLE_BY_COURSE_ROW[CourseRow()].vx;
        a->vy = TUMBLE_BY_COURSE_ROW[CourseRow()].vy;
        break;
    }
}

static void SpawnRing(const int32_t* kinds, int count, int32_t parent) {
    for (int k = 0; k < count; ++k) SpawnObject(kinds[k], parent, g_scrollDir);
}

// Rings fired back by the retaliator: every 45 degrees from straight up, or
// the same ring turned by 22.5 degrees once it is down to its last point.
static const int32_t RETALIATOR_RING_EVEN[8] = {100, 102, 104, 106, 108, 110, 112, 114};
static const int32_t RETALIATOR_RING_ODD[8] = {101, 103, 105, 107, 109, 111, 113, 115};
// The stage-1 double answers its odd-numbered hits below 8 with one spread,
// every other hit with the other.
static const int32_t DOUBLE_ANSWER_ODD[5] = {100, 108, 110, 112, 114};
static const int32_t DOUBLE_ANSWER_OTHER[4] = {109, 111, 113, 115};

// The stage-3 boss sheds a block every 32 hits once its shield is down; which
// block by its hit points.
static void ShedStage3Blocks(const Actor* boss) {
    double hp = boss->hp;
    if (hp >= 96 && hp <= 124) {
        SpawnObject(KIND_STAGE3_BLOCK, 0, g_scrollDir);
    } else if (hp >= 64 && hp <= 95) {
        SpawnObject(KIND_STAGE3_BLOCK, 1, g_scrollDir);
    } else if (hp >= 32 && hp <= 63) {
        SpawnObject(KIND_STAGE3_BLOCK, 2, g_scrollDir);
    } else if (hp <= 31) {
        SpawnObject(KIND_STAGE3_BLOCK, 0, g_scrollDir);
        SpawnObject(KIND_STAGE3_BLOCK, 1, g_scrollDir);
    }
}

void ApplyHitEffect(int32_t i) {
    Actor* a = &g_objects[i];
    switch (a->kind) {
    case KIND_RETALIATOR:
        SpawnRing(a->hp > 1 ? RETALIATOR_RING_EVEN : RETALIATOR_RING_ODD, 8, i);
        break;
    case KIND_STAGE1_DOUBLE: {
        a->aux1 += 1.0;
        int32_t hits = (int32_t)a->aux1;
        if (hits == 1 || hits == 3 || hits == 5 || hits == 7) {
            SpawnRing(DOUBLE_ANSWER_ODD, 5, i);
        } else {
            SpawnRing(DOUBLE_ANSWER_OTHER, 4, i);
        }
        break;
    }
    case KIND_STAGE3_BOSS:
        a->spin -= 1.0;
        if (a->spin <= 0.0) {
            a->spin += 32.0;
            ShedStage3Blocks(a);
        }
        break;
    case KIND_STAGE3_BLOCK:
        // Worn down from the top as it is hit.
        if (a->hp >= 8) {
            a->w -= 2.0;
        } else if (a->hp >= 1) {
            a->w -= 2.0;
            a->h -= 4.0;
            a->srcY += 2;
            a->y += 2.0;
        }
        break;
    case KIND_STAGE4_BOSS:
        if (a->state == 1 && a->hp <= 8) {
            a->state = 2;
            SpawnObject(KIND_SATELLITE, 0, g_scrollDir);
            SpawnObject(KIND_SATELLITE, 1, g_scrollDir);
            if (HasConversations()) {
                OpenConversation(SHARED_BOSS_TALK_ENTRY);
            } else {
                BossRecord()->hp = STAGE4_BOSS_RESTORED_HP;
            }
        } else if (a->state == 2 && a->hp <= 4) {
            g_score += a->scoreValue;
            a->hp = 0.0;
            g_playerHittable = 0;
            EndStageWithTalk(STAGE4_BOSS_DEFEAT_TALK);
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Flight and hits.

// Along the course the shot counts as its centre line, across it with its
// full width; the box is (left, top, right, bottom), all comparisons strict.
static bool ShotMeetsBox(const Actor* shot, double left, double top, double right, double bottom) {
    if (CourseIsSideways()) {
        double centreX = shot->x + SHOT_SIZE / 2;
        return left < centreX && centreX < right && shot->y < bottom && shot->y + SHOT_SIZE > top;
    }
    double centreY = shot->y + SHOT_SIZE / 2;
    return shot->x < right && shot->x + SHOT_SIZE > left && top < centreY && centreY < bottom;
}

// A shield turns shots aside in a 100 x 100 square about the object's centre.
static bool ShotMeetsShield(const Actor* shot, const Actor* a) {
    double cx = a->x + a->w / 2;
    double cy = a->y + a->h / 2;
    return ShotMeetsBox(shot, cx - 50, cy - 50, cx + 50, cy + 50);
}

static bool ShotMeetsScaledBox(const Actor* shot, const Actor* a) {
    double growX = (a->scale - 1.0) * a->w / 2;
    double growY = (a->scale - 1.0) * a->h / 2;
    return ShotMeetsBox(shot, a->x - growX, a->y - growY, a->x + a->w + growX, a->y + a->h + growY);
}

// The shot leaves at 45 degrees, keeping 0.7 of its speed along the course.
static void DeflectShot(Actor* shot) {
    shot->state = SHOT_DEFLECTED;
    switch (CourseRow()) {
    case 1:
        shot->vy = 0.7 * shot->vx;
        shot->vx = 0.7 * shot->vx;
        break;
    case 2:
        shot->vy = -0.7 * shot->vx;
        shot->vx = 0.7 * shot->vx;
        break;
    default:
        shot->vx = -0.7 * shot->vy;
        shot->vy = 0.7 * shot->vy;
        break;
    }
    shot->angle += 0.785;
    PlaySoundEffect(SFX_SHOT_DEFLECT);
    // A shot flying across the course has nothing to rebuild from and would
    // hang in the field for good, holding its record: it is spent instead.
    if (shot->vx == 0.0 && shot->vy == 0.0) shot->state = STATE_FREE;
}

static void DeflectionPass(Actor* shot) {
    for (int32_t i = 0; i < OBJECT_POOL_SIZE && shot->state == SHOT_FLYING; ++i) {
        const Actor* a = &g_objects[i];
        if (a->state == STATE_FREE || a->shield != 1) continue;
        if (ShotMeetsShield(shot, a)) DeflectShot(shot);
    }
}

static void HitPass(Actor* shot) {
    for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
        Actor* a = &g_objects[i];
        // Hit points of exactly 0 mark what shots pass through; a dying
        // object left below 0 is still hit.
        if (a->state == STATE_FREE || a->hp == 0.0) continue;
        if (!ShotMeetsScaledBox(shot, a)) continue;
        shot->state = STATE_FREE;
        a->hp -= g_player.damage;
        PlaySoundEffect(SFX_SHOT_HIT);
        if (a->hp <= 0.0) {
            g_score += a->scoreValue;
            ApplyKillEffect(i);
        } else {
            ApplyHitEffect(i);
        }
        return;
    }
}

void UpdateShots() {
    for (int32_t j = 0; j < SHOT_POOL_SIZE; ++j) {
        Actor* shot = &g_shots[j];
        if (shot->state == STATE_FREE) continue;
        shot->x += shot->vx * g_dt;
        shot->y += shot->vy * g_dt;
        if (shot->x <= -SHOT_SIZE || shot->x >= FIELD_SIZE || shot->y <= -SHOT_SIZE ||
            shot->y >= FIELD_SIZE) {
            shot->state = STATE_FREE;
            continue;
        }
        if (shot->state == SHOT_FLYING) DeflectionPass(shot);
        if (shot->state == SHOT_FLYING) HitPass(shot);
    }
}
