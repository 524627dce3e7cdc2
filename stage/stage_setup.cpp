// Stage set-up: every piece of per-stage state put into its starting
// condition, so a stage begins the same way on its first entry, after the
// result scene and after a lost life. Only the starting energy differs
// between attempts, growing with the restarts of the stage.
//
// Left alone on purpose: the score, the shown score and the lives (a game's,
// not a stage's), the trail, the invincibility timer and the orb's motion.
#include "common/game_state.h"
#include "stage/stage.h"

// Where each stage's course starts in the stage background, and which way
// it runs.
struct StageStartRow {
    double scrollX;
    double scrollY;
    int32_t scrollDir;
};

static const StageStartRow STAGE_STARTS[STAGE_COUNT] = {
    //  scrollX  scrollY  direction
    {1888.0, 1888.0, SCROLL_UP},
    {0.0, 1888.0, SCROLL_RIGHT},
    {1728.0, 1888.0, SCROLL_UP},
    {0.0, 1728.0, SCROLL_RIGHT},
    {1568.0, 1568.0, SCROLL_UP},
    {1408.0, 1568.0, SCROLL_UP},
};

// Each restart of a stage makes it a little easier.
static double StartingEnergy(int32_t retryCount) {
    if (retryCount == 0) return 8.0;
    if (retryCount == 1) return 12.0;
    return 16.0;
}

static const double CHARACTER0_SHOT_DAMAGE = 1.3334;
static const double COMMON_SHOT_DAMAGE = 1.0001;
static const double CHARACTER1_SPEED = 220.0;
static const double COMMON_SPEED = 155.0;

// Each character has one row of the sheet: upright at x 0, sideways at 64.
static const int32_t CHARACTER_ROW_HEIGHT = 40;
static const int32_t UPRIGHT_SRC_X = 0;
static const int32_t SIDEWAYS_SRC_X = 64;

static const int32_t SHOT_SRC_Y = 240;
static const double SHOT_SIZE = 24.0;
static const int32_t ORB_SRC_Y = 264;
static const double ORB_SIZE = 24.0;
static const double ORB_START_ANGLE = 3.14;

// The character flies in from the edge behind her course.
static void PlaceEnteringCharacter() {
    int32_t row = CHARACTER_ROW_HEIGHT * g_charId;
    if (g_scrollDir == SCROLL_UP) {
        g_player.state = PLAYER_ENTER_UP;
        g_player.w = 32.0;
        g_player.h = 40.0;
        g_player.srcX = UPRIGHT_SRC_X;
        g_player.srcY = row;
        g_player.x = 240.0 - g_player.w / 2;
        g_player.y = FIELD_SIZE + g_player.h;  // below the field
    } else if (g_scrollDir == SCROLL_RIGHT) {
        g_player.state = PLAYER_ENTER_RIGHT;
        g_player.w = 40.0;
        g_player.h = 32.0;
        g_player.srcX = SIDEWAYS_SRC_X;
        g_player.srcY = row;
        g_player.x = -g_player.w;  // left of the field
        g_player.y = 240.0 - g_player.h / 2;
    }
}

void InitStage() {
    g_stagePhase = 0;
    g_scrollBoost = 0.0;

    const StageStartRow* start = &STAGE_STARTS[g_stage];
    g_scrollX = start->scrollX;
    g_scrollY = start->scrollY;
    g_scrollDir = start->scrollDir;

    g_talkActive = 0;
    g_talkLine = 0;
    g_talkTimer = 0.0;
    g_talkBoxAlpha = 0.0;

    g_bannerState = BANNER_WIPE_IN;
    g_bannerTimer = 0.0;
    g_bannerX = 0.0;
    g_bannerAlpha = 0.0;

    g_bossMaxHp = 0;
    g_bossBarAlpha = 0.0;

    g_player.hp = StartingEnergy(g_retryCount);
    g_energyShown = g_player.hp;

    g_player.alpha = 255.0;
    g_player.angle = 0.0;
    g_player.scale = 1.0;
    g_playerHittable = 1;
    g_player.damage = g_charId == 0 ? CHARACTER0_SHOT_DAMAGE : COMMON_SHOT_DAMAGE;
    double speed = g_charId == 1 ? CHARACTER1_SPEED : COMMON_SPEED;
    g_player.vx = speed;
    g_player.vy = speed;

    PlaceEnteringCharacter();

    for (int i = 0; i < SHOT_POOL_SIZE; ++i) {
        g_shots[i].state = STATE_FREE;
        g_shots[i].w = SHOT_SIZE;
        g_shots[i].h = SHOT_SIZE;
        g_shots[i].srcY = SHOT_SRC_Y;
    }

    ResetParticles();

    g_orb.state = ORB_NONE;
    g_orb.w = ORB_SIZE;
    g_orb.h = ORB_SIZE;
    g_orb.srcX = 24 * g_charId;
    g_orb.srcY = ORB_SRC_Y;
    g_orb.angle = ORB_START_ANGLE;

    // The third partner record is never used.
    for (int i = 0; i < 2; ++i) {
        g_partners[i].state = STATE_FREE;
        g_partners[i].alpha = 255.0;
        g_partners[i].angle = 0.0;
    }
    g_partnerFireCount[0] = 1;
    g_partnerFireCount[1] = 3;

    g_clearBonus = 0;
    g_allClearBonus = 0;

    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) g_objects[i].state = STATE_FREE;

    g_bossPhase = BOSS_PHASE_NONE;
    g_bossIndex = BOSS_NONE;

    for (int i = 0; i < SPAWN_FLAG_COUNT; ++i) g_spawnFlags[i] = 1;
}
