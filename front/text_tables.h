// The fixed texts of the menus and the dialogue table. Every text is a
// constant zero-terminated Shift-JIS string; the tables hold pointers to
// them, filled once at start-up and never written afterwards.
#pragma once

#include <stdint.h>

#include "common/game_types.h"

// Title scene texts.
const int MENU_HELP_COUNT = 5;     // by main-menu cursor: story, practice, keys, pad, display
const int MODE_MESSAGE_COUNT = 2;  // by display mode: 0 window, 1 full screen

extern const char* g_versionText;
extern const char* g_disclaimerText;
extern const char* g_menuHelpText[MENU_HELP_COUNT];
extern const char* g_modeMessageText[MODE_MESSAGE_COUNT];
extern const char* g_nextStartText;
extern const char* g_charPromptText;
extern const char* g_stagePromptText;
extern const char* g_traitText[CHARACTER_COUNT];

// Portrait ids, the values of g_talkFace.
const int32_t FACE_CHARACTER0 = 0;
const int32_t FACE_CHARACTER0_MISTRESS = 1;  // speaks through the orb and in the ending
const int32_t FACE_CHARACTER1 = 2;
const int32_t FACE_CHARACTER1_MASTER = 3;  // speaks through the orb and in the ending
const int32_t FACE_CHARACTER2 = 4;
const int32_t FACE_PARTNER1 = 5;
const int32_t FACE_PARTNER2 = 6;
const int32_t FACE_CHARACTER3 = 7;
const int32_t FACE_STAGE0_BOSS = 8;
const int32_t FACE_STAGE1_BOSS = 9;
const int32_t FACE_STAGE2_BOSS = 10;
const int32_t FACE_STAGE3_BOSS = 11;
const int32_t FACE_MIDBOSS = 12;
const int32_t FACE_STAGE4_BOSS = 13;
const int32_t FACE_STAGE5_BOSS = 14;
const int32_t FACE_NONE = 15;
const int32_t FACE_COUNT = 16;

// Dialogue entries that code outside the table names.
const int32_t TALK_CLOSING_ENTRY = 0;       // two empty lines, shown while a conversation closes
const int32_t SHARED_BOSS_TALK_ENTRY = 73;  // the stage-4 boss weakened, for every character

// The longest line the dialogue window is made for, in Shift-JIS bytes.
const int TALK_LINE_MAX_BYTES = 46;

void InitTextTables();

// Fills g_talkTable and g_talkFace from the story's rows; the entries no row
// names keep null lines and portrait 0. Part of InitTextTables.
void FillTalkTable();
