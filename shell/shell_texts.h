// The shell's own texts, Shift-JIS like every text of the game.
#pragma once

extern const char* const WINDOW_TITLE_TEXT;
extern const char* const WINDOW_CLASS_NAME;
extern const char* const STARTUP_FAILURE_CAPTION;
extern const char* const WINDOW_FAILURE_TEXT;
extern const char* const GRAPHICS_FAILURE_TEXT;
extern const char* const INPUT_FAILURE_TEXT;
extern const char* const SOUND_FAILURE_TEXT;
extern const char* const TALK_FONT_FACE;
