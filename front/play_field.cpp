// The play field of stage play: the stage background seen through the view,
// the particles, every object, the markers of chasers that left the field,
// the character, her partners, shots and orb, and the stage banner.
//
// Drawing advances the turning rings and auras itself, by the frame's time
// step, and holds them in the pause scene.
#include "common/game_state.h"
#include "front/render.h"
#include "shell/graphics.h"
#include "stage/stage.h"
#include "stage/stage_rules.h"

// How each kind looks. A kind outside every row is drawn plainly: its own
// image, angle, scale and alpha, no frames, no decoration.
enum KindPass {
    PASS_UNDER = 1,  // under every other object
    PASS_MAIN = 2,
    PASS_OVER = 3,   // over every other object
};

enum KindLookFlags {
    LOOK_ROW_BY_VX = 1 << 0,         // image row by horizontal speed
    LOOK_RING = 1 << 1,              // a ring turning behind
    LOOK_COLUMN_BY_VX_DYING = 1 << 2,  // image column by heading and dying
    LOOK_BLINK_COLUMN = 1 << 3,      // image column switches every half second
    LOOK_MINION_MARKER = 1 << 4,     // a marker above it while chasing or stunned
    LOOK_OFF_FIELD_MARKER = 1 << 5,  // a marker on the field edge while outside
};

struct KindLook {
    int32_t firstKind;
    int32_t lastKind;
    int32_t pass;
    uint32_t flags;
};

// Rows may overlap; a kind takes the flags of every row it falls in.
static const KindLook KIND_LOOKS[] = {
    // kinds     pass        frames and decorations
    {0, 9, PASS_MAIN, LOOK_ROW_BY_VX},              // small enemies
    {10, 19, PASS_MAIN, LOOK_RING},                 // ringed enemies
    {15, 15, PASS_MAIN, LOOK_OFF_FIELD_MARKER},     // the chaser
    {20, 29, PASS_MAIN, LOOK_COLUMN_BY_VX_DYING},   // phantoms
    {61, 61, PASS_UNDER, 0},                        // stage-0 overlay
    {66, 66, PASS_OVER, 0},                         // stage-1 ball
    {75, 75, PASS_MAIN, LOOK_RING},                 // stage-3 beam caster
    {80, 80, PASS_MAIN, LOOK_MINION_MARKER},        // stage-4 minion
    {89, 89, PASS_UNDER, 0},                        // hazard zone
    {95, 99, PASS_MAIN, LOOK_BLINK_COLUMN},         // turrets and pods
};
static const int KIND_LOOK_COUNT = sizeof KIND_LOOKS / sizeof KIND_LOOKS[0];

static int32_t PassOf(int32_t kind) {
    for (int i = 0; i < KIND_LOOK_COUNT; ++i) {
        if (kind >= KIND_LOOKS[i].firstKind && kind <= KIND_LOOKS[i].lastKind) {
            return KIND_LOOKS[i].pass;
        }
    }
    return PASS_MAIN;
}

static uint32_t LookOf(int32_t kind) {
    uint32_t flags = 0;
    for (int i = 0; i < KIND_LOOK_COUNT; ++i) {
        if (kind >= KIND_LOOKS[i].firstKind && kind <= KIND_LOOKS[i].lastKind) {
            flags |= KIND_LOOKS[i].flags;
        }
    }
    return flags;
}

// Sheet rectangles of this layer.
static const int32_t BACKGROUND_WINDOW_SIZE = 160;
static const float BACKGROUND_SCALE = 3.0f;
static const int32_t RING_SRC_X = 144, RING_SRC_Y = 160;
static const int32_t AURA_SRC_X = 136, AURA_SRC_Y = 296, AURA_SIZE = 80;
static const int32_t MINION_MARKER_SRC_X = 208, MINION_MARKER_SRC_Y = 176;
static const int32_t MINION_MARKER_W = 32, MINION_MARKER_H = 8;
static const int32_t OFF_FIELD_MARKER_SRC_X = 400, OFF_FIELD_MARKER_SRC_Y = 96;
static const int32_t OFF_FIELD_MARKER_SIZE = 24;
static const int32_t BANNER_TITLE_SRC_X = 528, BANNER_TITLE_SRC_Y = 0, BANNER_TITLE_W = 240;
static const int32_t BANNER_NUMBER_SRC_Y = 48, BANNER_NUMBER_SIZE = 48;
static const int32_t BANNER_HEIGHT = 48;
static const double BANNER_TITLE_X = 80, BANNER_NUMBER_X = 328, BANNER_Y = 120;

static const double RING_TURN_RATE = 9.42;  // radians a second
static const double AURA_TURN_RATE = 6.28;
static const double DYING_RING_ALPHA = 96;
static const double ORB_ANGLE_OFFSET = 0.785;  // the orb's image points along its diagonal

// The frame offsets of the images that change with motion or time.
static const int32_t FRAME_STEP = 32;
static const double ROW_SPEED = 20;  // small enemies turn their image past this speed
static const int32_t MINION_CHASING = 2;
static const int32_t MINION_STUNNED = 3;

static void DrawBackgroundWindow() {
    GfxMatrix scaling, identity;
    GfxMatrixScaling(&scaling, BACKGROUND_SCALE, BACKGROUND_SCALE, 1.0f);
    GfxSpriteSetTransform(g_sprite, &scaling);
    DrawSheetRect((int32_t)g_scrollX, (int32_t)g_scrollY, BACKGROUND_WINDOW_SIZE,
                  BACKGROUND_WINDOW_SIZE, 0, 0, g_fadeAlpha);
    GfxSpriteSetTransform(g_sprite, GfxMatrixIdentity(&identity));
}

static double CentreX(const Actor* actor) { return actor->x + actor->w / 2; }
static double CentreY(const Actor* actor) { return actor->y + actor->h / 2; }

// A decoration's angle turns with the drawn frames, except in the pause
// scene, where it is only kept wrapped.
static void TurnDecoration(Actor* object, double rate) {
    if (g_sceneId != SCENE_PAUSE) object->spin += rate * g_dt;
    WrapTurn(&object->spin);
}

static void DrawRing(Actor* object) {
    TurnDecoration(object, RING_TURN_RATE);
    double alpha = object->state == STATE_DYING ? DYING_RING_ALPHA : g_fadeAlpha;
    DrawRotated(RING_SRC_X, RING_SRC_Y, object->w, object->h, CentreX(object), CentreY(object),
                object->spin, 1.0, alpha);
}

// The aura of a shielded record keeps its own alpha through the fades.
static void DrawAura(Actor* object) {
    TurnDecoration(object, AURA_TURN_RATE);
    double share = object->state == STATE_DYING ? 0.5 : 0.3;
    DrawRotated(AURA_SRC_X, AURA_SRC_Y, AURA_SIZE, AURA_SIZE, CentreX(object), CentreY(object),
                object->spin, 1.0, (int32_t)(object->alpha * share));
}

static void DrawObjectFrame(const Actor* object, uint32_t look) {
    int32_t left = object->srcX;
    int32_t top = object->srcY;
    if ((look & LOOK_BLINK_COLUMN) && g_blinkTimer < 0.5) left += FRAME_STEP;
    if (look & LOOK_COLUMN_BY_VX_DYING) {
        if (object->vx < 0) left += FRAME_STEP;
        if (object->state == STATE_DYING) left += 2 * FRAME_STEP;
    }
    if (look & LOOK_ROW_BY_VX) {
        if (object->vx <= -ROW_SPEED) {
            top += FRAME_STEP;
        } else if (object->vx >= ROW_SPEED) {
            top += 2 * FRAME_STEP;
        }
    }
    DrawRotated(left, top, object->w, object->h, CentreX(object), CentreY(object), object->angle,
                object->scale, WithSceneAlpha(object->alpha));
}

static void DrawMainPassObject(Actor* object) {
    uint32_t look = LookOf(object->kind);
    if (look & LOOK_RING) DrawRing(object);
    if (object->shield != 0) DrawAura(object);
    DrawObjectFrame(object, look);
    if ((look & LOOK_MINION_MARKER) &&
        (object->state == MINION_CHASING || object->state == MINION_STUNNED)) {
        DrawSheetRect(MINION_MARKER_SRC_X, MINION_MARKER_SRC_Y, MINION_MARKER_W, MINION_MARKER_H,
                      object->x, object->y - 8, (int32_t)(object->alpha * 0.5));
    }
}

static void DrawObjectPass(int32_t pass) {
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
        Actor* object = &g_objects[i];
        if (object->state == STATE_FREE || PassOf(object->kind) != pass) continue;
        if (pass == PASS_MAIN) {
            DrawMainPassObject(object);
        } else {
            DrawActor(object);
        }
    }
}

// Where the marker of a chaser outside the field sits on one axis: on the
// nearer edge, or beside it while that axis is inside.
static double MarkerCoordinate(double position) {
    if (position < -32) return 0;
    if (position > FIELD_SIZE) return FIELD_SIZE - OFF_FIELD_MARKER_SIZE;
    return position + 4;
}

static void DrawOffFieldMarkers() {
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
        const Actor* object = &g_objects[i];
        if (object->state == STATE_FREE || object->state == STATE_DYING) continue;
        if (!(LookOf(object->kind) & LOOK_OFF_FIELD_MARKER)) continue;
        bool outside = object->x < -32 || object->x > FIELD_SIZE || object->y < -32 ||
                       object->y > FIELD_SIZE;
        if (!outside) continue;
        DrawSheetRect(OFF_FIELD_MARKER_SRC_X, OFF_FIELD_MARKER_SRC_Y, OFF_FIELD_MARKER_SIZE,
                      OFF_FIELD_MARKER_SIZE, MarkerCoordinate(object->x),
                      MarkerCoordinate(object->y), WithSceneAlpha(object->alpha));
    }
}

// Turned by its angle, never scaled.
static void DrawTurned(const Actor* actor, double angle, double alpha) {
    DrawRotated(actor->srcX, actor->srcY, actor->w, actor->h, CentreX(actor), CentreY(actor), angle,
                1.0, alpha);
}

// The banner keeps its own alpha through the fades. While it wipes in, the
// title and then the stage number are uncovered from left to right.
static void DrawStageBanner() {
    if (g_bannerState == BANNER_WIPE_IN) {
        double titleWidth = g_bannerX < BANNER_TITLE_W ? g_bannerX : BANNER_TITLE_W;
        int32_t numberX = BANNER_TITLE_SRC_X + BANNER_NUMBER_SIZE * g_stage;
        GfxRect title = {BANNER_TITLE_SRC_X, BANNER_TITLE_SRC_Y,
                         (int32_t)(BANNER_TITLE_SRC_X + titleWidth),
                         BANNER_TITLE_SRC_Y + BANNER_HEIGHT};
        GfxSpriteDraw(g_sprite, g_sheet, &title, (float)BANNER_TITLE_X, (float)BANNER_Y, 0.0f,
                      SpriteColor(g_bannerAlpha));
        if (g_bannerX > BANNER_TITLE_W) {
            GfxRect number = {numberX, BANNER_NUMBER_SRC_Y,
                              (int32_t)(numberX + (g_bannerX - BANNER_TITLE_W)),
                              BANNER_NUMBER_SRC_Y + BANNER_HEIGHT};
            GfxSpriteDraw(g_sprite, g_sheet, &number, (float)BANNER_NUMBER_X, (float)BANNER_Y,
                          0.0f, SpriteColor(g_bannerAlpha));
        }
    } else if (g_bannerState == BANNER_SHOWN || g_bannerState == BANNER_FADE_OUT) {
        DrawSheetRect(BANNER_TITLE_SRC_X, BANNER_TITLE_SRC_Y, BANNER_TITLE_W, BANNER_HEIGHT,
                      BANNER_TITLE_X, BANNER_Y, g_bannerAlpha);
        DrawSheetRect(BANNER_TITLE_SRC_X + BANNER_NUMBER_SIZE * g_stage, BANNER_NUMBER_SRC_Y,
                      BANNER_NUMBER_SIZE, BANNER_HEIGHT, BANNER_NUMBER_X, BANNER_Y, g_bannerAlpha);
    }
}

void DrawPlayField() {
    DrawBackgroundWindow();

    for (int i = 0; i < PARTICLE_COUNT; ++i) {
        if (g_particles[i].state != STATE_FREE) DrawActor(&g_particles[i]);
    }

    DrawObjectPass(PASS_UNDER);
    DrawObjectPass(PASS_MAIN);
    DrawObjectPass(PASS_OVER);
    DrawOffFieldMarkers();

    // The character whatever her state: entering, dying or in the ending.
    DrawActor(&g_player);

    for (int i = 0; i < PARTNER_RECORD_COUNT; ++i) {
        const Actor* partner = &g_partners[i];
        if (partner->state != STATE_FREE) {
            DrawTurned(partner, partner->angle, WithSceneAlpha(partner->alpha));
        }
    }

    // Shots take the scene alpha alone; their own alpha is not used.
    for (int i = 0; i < SHOT_POOL_SIZE; ++i) {
        const Actor* shot = &g_shots[i];
        if (shot->state != STATE_FREE) DrawTurned(shot, shot->angle, g_fadeAlpha);
    }

    // The orb keeps its own alpha through the fades.
    if (g_orb.state != ORB_NONE) DrawTurned(&g_orb, g_orb.angle - ORB_ANGLE_OFFSET, g_orb.alpha);

    DrawStageBanner();
}
