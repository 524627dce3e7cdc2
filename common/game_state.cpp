#include "common/game_state.h"

#include <string.h>

int32_t g_sceneId = SCENE_TITLE;
int32_t g_nextSceneId = 0;
int32_t g_fadeState = FADE_NONE;
double g_fadeAlpha = 0.0;
double g_dt = 0.0;
double g_blinkTimer = 0.0;

uint8_t g_windowActive = 0;
int32_t g_windowMode = 0;
int32_t g_windowModeAtStart = 0;

uint8_t g_keyLeft, g_keyRight, g_keyUp, g_keyDown;
uint8_t g_btnConfirm, g_btnCancel, g_btnPause;
uint8_t g_keyLeftLatch, g_keyRightLatch, g_keyUpLatch, g_keyDownLatch;
uint8_t g_btnConfirmLatch, g_btnCancelLatch, g_btnPauseLatch;

int32_t g_keyCode[KEY_SLOT_COUNT] = {
    DEFAULT_KEY_CODES[0], DEFAULT_KEY_CODES[1], DEFAULT_KEY_CODES[2], DEFAULT_KEY_CODES[3],
    DEFAULT_KEY_CODES[4], DEFAULT_KEY_CODES[5], DEFAULT_KEY_CODES[6], DEFAULT_KEY_CODES[7]};
int32_t g_padButton[PAD_SLOT_COUNT] = {DEFAULT_PAD_BUTTONS[0], DEFAULT_PAD_BUTTONS[1],
                                       DEFAULT_PAD_BUTTONS[2], DEFAULT_PAD_BUTTONS[3]};
int32_t g_keyConfigStep = 0;
int32_t g_padConfigStep = 0;

int32_t g_stage = 0;
int32_t g_charId = 0;
int32_t g_storyMode = 0;
double g_lives = 0.0;
int32_t g_retryCount = 0;
int32_t g_score = 0;
double g_scoreShown = 0.0;
int32_t g_progress[CHARACTER_COUNT];
int32_t g_hiScores[CHARACTER_COUNT][HISCORE_COLUMNS];

Actor g_objects[OBJECT_POOL_SIZE];
Actor g_shots[SHOT_POOL_SIZE];
Actor g_partners[PARTNER_RECORD_COUNT];
Actor g_particles[PARTICLE_COUNT];
Actor g_player;
Actor g_orb;
int32_t g_bossIndex = BOSS_NONE;

double g_scrollX = 0.0;
double g_scrollY = 0.0;
int32_t g_scrollDir = SCROLL_UP;

int32_t g_talkActive = 0;
int32_t g_talkLine = 0;
double g_talkTimer = 0.0;
double g_talkBoxAlpha = 0.0;
TalkEntry g_talkTable[TALK_TABLE_CAPACITY];
int32_t g_talkFace[TALK_TABLE_CAPACITY];

int32_t g_titleState = 0;
double g_logoX = 0.0;
double g_subtitleX = 0.0;
int32_t g_menuCursor = 0;
int32_t g_listCursor = 0;
double g_cursorFlash = 0.0;
int32_t g_modeMessage = 0;

int32_t g_endingStep = 0;

// Stands in for a record that does not exist; cleared on every hand-out so
// writes through an earlier pointer are never seen by a later reader.
static Actor s_noRecord;

Actor* BossRecord() {
    return ObjectRecord(g_bossIndex);
}

Actor* ObjectRecord(int32_t index) {
    if (index >= 0 && index < OBJECT_POOL_SIZE) {
        return &g_objects[index];
    }
    memset(&s_noRecord, 0, sizeof s_noRecord);
    return &s_noRecord;
}

// A linear congruential generator with the output range and step of the
// classic C runtime, so random choices spread the way the tuning expects.
static uint32_t s_randomState = 1;

void SeedRandom(uint32_t seed) {
    s_randomState = seed;
}

int32_t Random() {
    s_randomState = s_randomState * 214013u + 2531011u;
    return (int32_t)((s_randomState >> 16) & 0x7FFF);
}
