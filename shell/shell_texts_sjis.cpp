/*
 * Holds the shell's fixed strings; the include is needed because its extern declarations give
 * these const pointers external linkage.
 */
#include "shell/shell_texts.h"

const char* const WINDOW_TITLE_TEXT = "ずりずりぬびろか";
const char* const WINDOW_CLASS_NAME = "MainClass";
const char* const STARTUP_FAILURE_CAPTION = "初期化失敗";
const char* const WINDOW_FAILURE_TEXT = "アプリケーションの初期化を失敗しました(´･ω･`)";
const char* const GRAPHICS_FAILURE_TEXT = "DirectX Graphicsの初期化を失敗しました(´･ω･`)";
const char* const INPUT_FAILURE_TEXT = "DirectX Inputの初期化を失敗しました(´･ω･`)";
const char* const SOUND_FAILURE_TEXT = "DirectX Musicの初期化を失敗しました(´･ω･`)";
// Windows spells this face with full-width letters and a half-width space.
const char* const TALK_FONT_FACE = "ＭＳ ゴシック";
