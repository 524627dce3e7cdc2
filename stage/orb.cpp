// The character's orb: thrown with cancel, it circles her, homes on the
// nearest object her shots cannot hurt, takes it for its points, and flies
// home when the button is let go or its target is lost.
#include <math.h>

#include "common/game_state.h"
#include "shell/audio.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "stage/stage_rules.h"

const double ORB_NO_TARGET = 99.0;
const double ORB_SEARCH_START = 999.0;
const double ORB_SIZE = 24.0;
const double ORB_SPEED = 250.0;
const double ORB_SPIN = 5.0;            // radians a second, orbit and sprite alike
const double ORB_ORBIT_RADIUS = 24.0;
const double ORB_CATCH_PAUSE = 0.025;   // seconds it stops where it caught something
const double ORB_HOME_DISTANCE = 8.0;
const double ORB_FADE_DISTANCE = 255.0;
const double SPHERE_SHRINK_PER_SECOND = 2.5;

// The kinds the orb can take at all; some of them only in certain states.
static bool IsCatchableKind(int32_t kind) {
    return (kind >= 20 && kind <= 29) || (kind >= 40 && kind <= 48) || (kind >= 95 && kind <= 99) ||
           kind == KIND_STAGE4_MINION || kind == KIND_STAGE4_SPHERE ||
           kind == KIND_BULLET_AIMED_LARGE || kind == KIND_STAGE1_BALL;
}

static bool IsCatchable(const Actor* a) {
    if (a->state == STATE_FREE || a->state == STATE_DYING) return false;
    if (!IsCatchableKind(a->kind)) return false;
    if (a->kind == KIND_STAGE4_MINION) return a->hp == 0.0;  // only while stunned
    if (a->kind == KIND_STAGE1_BALL) return a->state == 2 || a->state == 4;  // in play or missed
    return true;
}

void LaunchOrb() {
    if (!g_btnCancel) return;
    // The whoosh marks each new press, whether or not an orb is out.
    if (!g_btnCancelLatch) PlaySoundEffect(SFX_ORB);
    g_btnCancelLatch = 1;
    // Not tied to the latch: an orb that comes home while cancel is still
    // held goes out again at once, silently.
    if (g_orb.state == ORB_NONE) {
        g_orb.state = ORB_HELD;
        g_orb.x = g_player.x + 4;
        g_orb.y = g_player.y + 4;
        g_orb.angle = HALF_TURN;
        g_orb.aux1 = 0.0;
    }
}

static bool CentreInField(const Actor* a) {
    double cx = a->x + a->w / 2;
    double cy = a->y + a->h / 2;
    return cx >= 0 && cx <= FIELD_SIZE && cy >= 0 && cy <= FIELD_SIZE;
}

// The target's box scaled about its centre; the orb as a line through its
// centre along the course. Strict comparisons.
static bool OrbTouches(const Actor* t) {
    double growX = (t->scale - 1.0) * t->w / 2;
    double growY = (t->scale - 1.0) * t->h / 2;
    double left = t->x - growX;
    double right = t->x + t->w + growX;
    double top = t->y - growY;
    double bottom = t->y + t->h + growY;
    if (g_scrollDir == SCROLL_RIGHT || g_scrollDir == SCROLL_LEFT) {
        double centreX = g_orb.x + ORB_SIZE / 2;
        return left < centreX && centreX < right && g_orb.y < bottom && g_orb.y + ORB_SIZE > top;
    }
    double centreY = g_orb.y + ORB_SIZE / 2;
    return g_orb.x < right && g_orb.x + ORB_SIZE > left && top < centreY && centreY < bottom;
}

static void Catch(Actor* t) {
    if (t->kind == KIND_STAGE1_BALL) {
        // Held: the ball's own step turns it back without moving it, so a
        // ball the orb keeps touching stands still.
        if (t->state == 2) {
            t->state = 3;
        } else if (t->state == 4) {
            t->state = 5;
        }
    } else if (t->kind == KIND_STAGE4_SPHERE) {
        t->scale -= SPHERE_SHRINK_PER_SECOND * g_dt;
    } else {
        t->state = STATE_DYING;
        g_score += t->scoreValue;
        g_orb.state = ORB_PAUSE;
        g_orb.aux3 = ORB_CATCH_PAUSE;
    }
}

static void CircleCharacter() {
    g_orb.aux1 += ORB_SPIN * g_dt;
    WrapTurn(&g_orb.aux1);
    g_orb.x = g_player.x + 4 + ORB_ORBIT_RADIUS * cos(g_orb.aux1);
    g_orb.y = g_player.y + 4 + ORB_ORBIT_RADIUS * sin(g_orb.aux1);
    g_orb.alpha = g_fadeAlpha * 0.5;
    if (!g_btnCancel) g_orb.state = ORB_RETURNING;
    g_orb.angle += ORB_SPIN * g_dt;
    WrapTurn(&g_orb.angle);
}

static void HomeOnTarget() {
    Actor* t = ObjectRecord((int32_t)g_orb.aux2);
    g_orb.x += g_orb.vx * g_dt;
    g_orb.y += g_orb.vy * g_dt;
    AimAt(&g_orb, t->x, t->y, ORB_SPEED);
    g_orb.alpha = g_fadeAlpha;
    // These only choose the next state; the contact below still counts.
    if (!CentreInField(t)) g_orb.state = ORB_RETURNING;
    if (t->state == STATE_FREE || t->state == STATE_DYING || t->hp != 0.0) g_orb.state = ORB_RETURNING;
    if (!g_btnCancel) g_orb.state = ORB_RETURNING;
    // The target's record may have been freed and taken by something the orb
    // cannot take (an ordinary bullet, say): leave it alone and look again.
    bool stillCatchableKind = IsCatchableKind(t->kind);
    if (!stillCatchableKind) g_orb.state = ORB_RETURNING;
    if (t->state != STATE_FREE && stillCatchableKind && OrbTouches(t)) Catch(t);
    FaceAlongVelocity(&g_orb);
}

static void ReturnHome() {
    g_orb.x += g_orb.vx * g_dt;
    g_orb.y += g_orb.vy * g_dt;
    double d = AimAtPlayer(&g_orb, ORB_SPEED);
    if (d < ORB_HOME_DISTANCE) g_orb.state = ORB_NONE;
    // Fades out as it comes home.
    g_orb.alpha = d < ORB_FADE_DISTANCE ? g_fadeAlpha * d / ORB_FADE_DISTANCE : g_fadeAlpha;
    FaceAlongVelocity(&g_orb);
}

// The nearest catchable record with its centre in the field, by the corners'
// distance; of equal distances the lower index.
static void SearchForTarget() {
    g_orb.aux2 = ORB_NO_TARGET;
    g_orb.aux3 = ORB_SEARCH_START;
    for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
        const Actor* a = &g_objects[i];
        if (!IsCatchable(a) || !CentreInField(a)) continue;
        double dx = a->x - g_orb.x;
        double dy = a->y - g_orb.y;
        double d = sqrt(dx * dx + dy * dy);
        if (d < g_orb.aux3) {
            g_orb.aux2 = i;
            g_orb.aux3 = d;
        }
    }
    if (g_orb.aux2 != ORB_NO_TARGET) g_orb.state = ORB_HOMING;
}

void UpdateOrb() {
    switch (g_orb.state) {
    case ORB_HELD:
        CircleCharacter();
        break;
    case ORB_HOMING:
        HomeOnTarget();
        break;
    case ORB_RETURNING:
        ReturnHome();
        break;
    case ORB_PAUSE:
        g_orb.aux3 -= g_dt;
        if (g_orb.aux3 <= 0.0) g_orb.state = ORB_RETURNING;
        break;
    default:
        return;
    }
    // Once homing, the orb keeps its target until it loses it.
    if (g_orb.state == ORB_HELD || (g_orb.state == ORB_RETURNING && g_btnCancel)) SearchForTarget();
}
