// The words painted on the sheet, UTF-8 for the font renderer. The source
// spells the Japanese ones as \u escapes, each with its reading beside it.
#include "tools/assets/sheet_painters.h"

const char* const WORD_TEXT[WORD_COUNT] = {
    u8"STAGE",  // WORD_BANNER_STAGE: STAGE
    u8"STAGE",  // WORD_PANEL_STAGE: STAGE
    u8"HI-SCORE",  // WORD_HISCORE: HI-SCORE
    u8"SCORE",  // WORD_SCORE: SCORE
    u8"PLAYER",  // WORD_LIVES: PLAYER
    u8"ENERGY",  // WORD_ENERGY: ENERGY
    u8"BOSS",  // WORD_BOSS: BOSS
    u8"STAGE CLEAR",  // WORD_RESULT_TITLE: STAGE CLEAR
    u8"\u30AF\u30EA\u30A2\u30DC\u30FC\u30CA\u30B9",  // WORD_CLEAR_BONUS: クリアボーナス
    u8"\u30AA\u30FC\u30EB\u30AF\u30EA\u30A2",  // WORD_ALL_CLEAR_BONUS: オールクリア
    u8"PAUSE",  // WORD_PAUSE_TITLE: PAUSE
    u8"\u518D\u958B\u3059\u308B",  // WORD_RESUME: 再開する
    u8"\u30BF\u30A4\u30C8\u30EB\u3078\u623B\u308B",  // WORD_TO_TITLE: タイトルへ戻る
    u8"\u672C\u5F53\u306B\uFF1F",  // WORD_ARE_YOU_SURE: 本当に？
};

const char* const MENU_ITEM_TEXT[5] = {
    u8"\u30B2\u30FC\u30E0\u958B\u59CB",  // ゲーム開始
    u8"\u30B9\u30C6\u30FC\u30B8\u7DF4\u7FD2",  // ステージ練習
    u8"\u30AD\u30FC\u8A2D\u5B9A",  // キー設定
    u8"\u30D1\u30C3\u30C9\u8A2D\u5B9A",  // パッド設定
    u8"\u8868\u793A\u5207\u66FF",  // 表示切替
};

const char* const CHARACTER_NAME_TEXT[4] = {
    u8"\u30DF\u30EB\u30C6",  // ミルテ
    u8"\u30BD\u30E8\u30AE",  // ソヨギ
    u8"\u30B3\u30CF\u30EB",  // コハル
    u8"\u30B7\u30AA\u30F3",  // シオン
};

const char* const STAGE_ROW_TEXT[6] = {
    u8"1\u9762 \u68EE",  // 1面 森
    u8"2\u9762 \u6D77",  // 2面 海
    u8"3\u9762 \u7530\u5712",  // 3面 田園
    u8"4\u9762 \u56DE\u5ECA",  // 4面 回廊
    u8"5\u9762 \u96F2\u6D77",  // 5面 雲海
    u8"6\u9762 \u795E\u6BBF",  // 6面 神殿
};

const char* const KEY_GLYPH_TEXT[KEY_GLYPH_COUNT] = {
    u8"1",  // 1
    u8"2",  // 2
    u8"3",  // 3
    u8"4",  // 4
    u8"5",  // 5
    u8"6",  // 6
    u8"7",  // 7
    u8"8",  // 8
    u8"9",  // 9
    u8"0",  // 0
    u8"Q",  // Q
    u8"W",  // W
    u8"E",  // E
    u8"R",  // R
    u8"T",  // T
    u8"Y",  // Y
    u8"U",  // U
    u8"I",  // I
    u8"O",  // O
    u8"P",  // P
    u8"A",  // A
    u8"S",  // S
    u8"D",  // D
    u8"F",  // F
    u8"G",  // G
    u8"H",  // H
    u8"J",  // J
    u8"K",  // K
    u8"L",  // L
    u8"Z",  // Z
    u8"X",  // X
    u8"C",  // C
    u8"V",  // V
    u8"B",  // B
    u8"N",  // N
    u8"M",  // M
    u8"\u2190",  // ←
    u8"\u2192",  // →
    u8"\u2191",  // ↑
    u8"\u2193",  // ↓
    u8"?",  // ?
};

const char* const KEY_SLOT_TEXT[7] = {
    u8"\u2190",  // ←
    u8"\u2192",  // →
    u8"\u2191",  // ↑
    u8"\u2193",  // ↓
    u8"\u6C7A\u5B9A",  // 決定
    u8"\u53D6\u6D88",  // 取消
    u8"\u4E2D\u65AD",  // 中断
};

const char* const YES_TEXT = u8"\u306F\u3044";  // はい
const char* const NO_TEXT = u8"\u3044\u3044\u3048";  // いいえ
const char* const CLEARED_TEXT = u8"CLEAR";  // CLEAR
const char* const LOGO_TEXT = u8"ZURIZURI";  // ZURIZURI
const char* const LOGO_KANA_TEXT = u8"\u305A\u308A\u305A\u308A";  // ずりずり
const char* const SUBTITLE_TEXT = u8"\u516D\u3064\u306E\u7A7A\u3068\u4E0D\u601D\u8B70\u306A\u73E0";  // 六つの空と不思議な珠
const char* const SUBTITLE_SMALL_TEXT = u8"Six Skies and the Wondrous Orb";  // Six Skies and the Wondrous Orb
const char* const BALLOON_TEXT = u8"\u304A\u304B\u3048\u308A\u306A\u3055\u3044\uFF01";  // おかえりなさい！
