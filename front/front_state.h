// State codes of the title, pause and result scenes, and the drawing pieces
// they share with the status panel.
#pragma once

#include <stdint.h>

#include "shell/key_config.h"
#include "stage/stage.h"

// Title sub-states (g_titleState). The three pages lie behind each other; every
// change of page fades the menu layer out and in again through g_fadeAlpha.
const int32_t TITLE_INTRO = 0;
const int32_t TITLE_MENU_FADE_IN = 1;
const int32_t TITLE_MAIN_MENU = 2;
const int32_t TITLE_MENU_TO_CHARS_OUT = 3;
const int32_t TITLE_MENU_TO_CHARS_IN = 4;
const int32_t TITLE_CHARACTER_SELECT = 5;
const int32_t TITLE_CHARS_TO_MENU_OUT = 6;
const int32_t TITLE_CHARS_TO_MENU_IN = 7;
const int32_t TITLE_CHARS_TO_STAGES_OUT = 8;
const int32_t TITLE_CHARS_TO_STAGES_IN = 9;
const int32_t TITLE_STAGE_SELECT = 10;
const int32_t TITLE_STAGES_TO_CHARS_OUT = 11;
const int32_t TITLE_STAGES_TO_CHARS_IN = 12;

// Main-menu items (g_menuCursor).
const int32_t MENU_STORY = 0;
const int32_t MENU_PRACTICE = 1;
const int32_t MENU_KEY_CONFIG = 2;
const int32_t MENU_PAD_CONFIG = 3;
const int32_t MENU_DISPLAY_MODE = 4;
const int MENU_ITEM_COUNT = 5;

// The result scene fades the stage music down to silence, then stops it.
const double MUSIC_FADE_RATE = 3000.0;  // hundredths of a decibel per second
const double SILENT_VOLUME = -10000.0;


// The eight digit cells of a score on the panel's digit rows (the digit d at
// (656 + 16d, sheetY), 16 x 16), cell 0 at rightX and each further cell 16
// pixels to the left, opaque. Cell 0 always shows 0 and cell 7 the millions
// unreduced, so the value reads ten times over.
void DrawPanelDigits(int32_t value, int32_t sheetY, double rightX, double y);
// The digit that score cell 0..7 shows for a value.
int32_t ScoreCellDigit(int32_t value, int32_t cell);
