// Shared record types and codes of the game: the actor record, pool sizes,
// state codes, scene and fade ids, scroll directions.
#pragma once

#include <stdint.h>

// Screen and play field, in pixels.
const int SCREEN_WIDTH = 640;
const int SCREEN_HEIGHT = 480;
const int FIELD_SIZE = 480;

// Pools.
const int OBJECT_POOL_SIZE = 64;
const int SHOT_POOL_SIZE = 48;
const int PARTNER_RECORD_COUNT = 3;
const int PARTICLE_COUNT = 100;
const int CHARACTER_COUNT = 4;
const int STAGE_COUNT = 6;
const int HISCORE_COLUMNS = 7;  // story column, then one per stage
const int HISCORE_STORY = 0;

// The one record of every moving thing: enemies, bullets, shots, partners,
// particles, the character and her orb. Whether it is in use is told by
// `state` alone.
struct Actor {
    double x;
    double y;
    double vx;
    double vy;
    double aux0;
    double aux1;
    double aux2;
    double aux3;
    double angle;
    double spin;
    double scale;
    double alpha;
    int32_t srcX;
    int32_t srcY;
    double w;
    double h;
    int32_t state;
    int32_t kind;
    int32_t dir;
    double hp;
    double damage;
    int32_t shield;
    int32_t scoreValue;
};

// State codes that more than one family relies on.
const int32_t STATE_FREE = 0;
const int32_t STATE_ACTIVE = 1;
const int32_t STATE_DEFEATED = 9;
const int32_t STATE_DYING = 99;

const int32_t SHOT_FLYING = 1;
const int32_t SHOT_DEFLECTED = 2;

const int32_t PLAYER_NORMAL = 1;
const int32_t PLAYER_HIT = 2;
const int32_t PLAYER_ENTER_UP = 5;
const int32_t PLAYER_ENTER_RIGHT = 6;
const int32_t PLAYER_DYING = 99;

const int32_t ORB_NONE = 0;
const int32_t ORB_HOMING = 1;
const int32_t ORB_RETURNING = 2;
const int32_t ORB_PAUSE = 3;
const int32_t ORB_HELD = 5;

const int32_t BOSS_NONE = 99;

// Direction codes: which way the field scrolls, and the edge a spawn enters by.
const int32_t SCROLL_RIGHT = 0;
const int32_t SCROLL_LEFT = 1;
const int32_t SCROLL_DOWN = 2;
const int32_t SCROLL_UP = 3;

// Scenes.
const int32_t SCENE_TITLE = 0;
const int32_t SCENE_STAGE = 3;
const int32_t SCENE_PAUSE = 4;
const int32_t SCENE_RESULT = 5;
const int32_t SCENE_ENDING = 7;

// Scene fades.
const int32_t FADE_NONE = 0;
const int32_t FADE_OUT = 1;
const int32_t FADE_IN = 2;
const double FADE_SPEED = 500.0;
const double MAX_UPDATE_DT = 0.05;
const int32_t TARGET_FPS = 60;

// Sound effects and music tracks.
const int SOUND_EFFECT_COUNT = 8;
const int MUSIC_TRACK_COUNT = 14;

const int32_t SFX_CURSOR = 0;
const int32_t SFX_SHOT = 1;
const int32_t SFX_SHOT_HIT = 2;
const int32_t SFX_SHOT_DEFLECT = 3;
const int32_t SFX_PLAYER_HIT = 4;
const int32_t SFX_LAST_CHANCE = 5;
const int32_t SFX_PLAYER_DOWN = 6;
const int32_t SFX_ORB = 7;

const int32_t MUSIC_TITLE = 0;
const int32_t MUSIC_STAGE0 = 1;
const int32_t MUSIC_STAGE5 = 6;
const int32_t MUSIC_STAGE0_BOSS = 7;
const int32_t MUSIC_STAGE1_BOSS = 8;
const int32_t MUSIC_STAGE2_BOSS = 9;
const int32_t MUSIC_STAGE3_BOSS = 10;
const int32_t MUSIC_STAGE4_BOSS = 11;
const int32_t MUSIC_STAGE5_BOSS = 12;
const int32_t MUSIC_ENDING = 13;

// Dialogue table.
const int TALK_TABLE_CAPACITY = 450;
const int TALK_ENTRY_COUNT = 307;

struct TalkEntry {
    const char* line1;
    const char* line2;
};
