// The global state that more than one subsystem reads or writes. State that
// only one file uses lives in that file.
#pragma once

#include "common/game_types.h"

// Scene, fade and time step.
extern int32_t g_sceneId;
extern int32_t g_nextSceneId;
extern int32_t g_fadeState;
extern double g_fadeAlpha;
extern double g_dt;
extern double g_blinkTimer;

// Window state the frame update reads.
extern uint8_t g_windowActive;
extern int32_t g_windowMode;
extern int32_t g_windowModeAtStart;

// Action flags and their latches.
extern uint8_t g_keyLeft, g_keyRight, g_keyUp, g_keyDown;
extern uint8_t g_btnConfirm, g_btnCancel, g_btnPause;
extern uint8_t g_keyLeftLatch, g_keyRightLatch, g_keyUpLatch, g_keyDownLatch;
extern uint8_t g_btnConfirmLatch, g_btnCancelLatch, g_btnPauseLatch;

// Key and pad assignment and the configuration in progress.
const int KEY_SLOT_COUNT = 8;
const int PAD_SLOT_COUNT = 4;
const int KEYSLOT_LEFT = 0;
const int KEYSLOT_RIGHT = 1;
const int KEYSLOT_UP = 2;
const int KEYSLOT_DOWN = 3;
const int KEYSLOT_CONFIRM = 4;
const int KEYSLOT_CANCEL = 5;
const int KEYSLOT_PAUSE = 6;
const int KEYSLOT_SPARE = 7;  // stored and saved, drives nothing
const int PADSLOT_CONFIRM = 0;
const int PADSLOT_CANCEL = 1;
const int PADSLOT_PAUSE = 2;
const int PADSLOT_SPARE = 3;  // stored and saved, drives nothing
// Arrow keys, Z, X, C and the spare V; pad buttons 0 to 3.
const int32_t DEFAULT_KEY_CODES[KEY_SLOT_COUNT] = {203, 205, 200, 208, 44, 45, 46, 47};
const int32_t DEFAULT_PAD_BUTTONS[PAD_SLOT_COUNT] = {0, 1, 2, 3};
extern int32_t g_keyCode[KEY_SLOT_COUNT];
extern int32_t g_padButton[PAD_SLOT_COUNT];
extern int32_t g_keyConfigStep;
extern int32_t g_padConfigStep;

// Game progress.
extern int32_t g_stage;
extern int32_t g_charId;
extern int32_t g_storyMode;
extern double g_lives;
extern int32_t g_retryCount;
extern int32_t g_score;
extern double g_scoreShown;
extern int32_t g_progress[CHARACTER_COUNT];
extern int32_t g_hiScores[CHARACTER_COUNT][HISCORE_COLUMNS];

// Actor pools and single records.
extern Actor g_objects[OBJECT_POOL_SIZE];
extern Actor g_shots[SHOT_POOL_SIZE];
extern Actor g_partners[PARTNER_RECORD_COUNT];
extern Actor g_particles[PARTICLE_COUNT];
extern Actor g_player;
extern Actor g_orb;
extern int32_t g_bossIndex;

// The view into the stage background and the course direction.
extern double g_scrollX;
extern double g_scrollY;
extern int32_t g_scrollDir;

// Dialogue state and table.
extern int32_t g_talkActive;
extern int32_t g_talkLine;
extern double g_talkTimer;
extern double g_talkBoxAlpha;
extern TalkEntry g_talkTable[TALK_TABLE_CAPACITY];
extern int32_t g_talkFace[TALK_TABLE_CAPACITY];

// Title state that the scene switch resets.
extern int32_t g_titleState;
extern double g_logoX;
extern double g_subtitleX;
extern int32_t g_menuCursor;
extern int32_t g_listCursor;
extern double g_cursorFlash;
extern int32_t g_modeMessage;

// Ending state that the scene switch sets.
extern int32_t g_endingStep;

// The boss record. While g_bossIndex is BOSS_NONE there is no boss: the
// returned record reads as free with every field 0, and whatever is written
// to it is thrown away at the next call.
Actor* BossRecord();

// An object record named by an index that came from a parameter or a field;
// an index outside the pool gets the same empty scratch record as the boss.
Actor* ObjectRecord(int32_t index);

// Random numbers 0..32767, the game's own generator so tests can seed it.
void SeedRandom(uint32_t seed);
int32_t Random();
