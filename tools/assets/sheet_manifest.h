// The layout of the sprite sheet game/bitmap_chara.png: every rectangle
// that the game draws from it, with what it shows and which painter of the
// asset maker draws it. The tests read the same table to check the sheet
// the build wrote.
#pragma once

const int SHEET_SIZE = 2048;

// The painters. A row's variant picks one picture of its painter.
enum SheetStyle {
    STYLE_SHARED,            // lies inside another row, painted with it
    STYLE_BACKDROP,          // the 40 x 40 tile of fades, title, pause veil and result
    STYLE_GIRL,              // variant: who × 3 + pose; who 0..3 characters, 4 and 5 partners;
                             // pose 0 upright, 1 sideways facing right, 2 facing left
    STYLE_ENDING_FIGURE,     // the figure who walks in during character 1's ending
    STYLE_SHOT,              // variant: 0..3 the characters' shots, 4 and 5 the partners'
    STYLE_ORB,               // variant: character
    STYLE_PARTICLE,          // the falling petal of stage 3
    STYLE_BEAM,              // variant: 0 downward, 1 sideways
    STYLE_SMALL_ENEMY,       // variant: kind × 3 + frame (0 level, 1 banking left, 2 banking right)
    STYLE_IMP,               // the bomber, also the stage-4 minion
    STYLE_RINGED_ENEMY,      // variant: kind − 10
    STYLE_CHASER_MARKER,     // arrow at the field edge toward a chaser outside it
    STYLE_SATELLITE,
    STYLE_TURRET,            // variant: (kind − 95) × 2 + frame (1 = lamp lit)
    STYLE_PHANTOM,           // variant: 0 moving right, 1 moving left, 2 and 3 the same dying
    STYLE_RING,              // the spinning ring behind ringed enemies
    STYLE_FALLER,            // falling seed: faller, splitter and halves
    STYLE_BULLET,            // variant: 0 common bullet, 1 large aimed bullet (also the bomb)
    STYLE_MINION_MARKER,
    STYLE_MIDBOSS,           // variant: 0 stage-0 mid-boss, 1 recurring mid-boss facing, 2 dashing left, 3 right
    STYLE_BOSS,              // variant: BOSS_PICTURE_* below
    STYLE_AURA,              // shield aura
    STYLE_BOSS_SHOT,         // the stage-0 boss's resting shot
    STYLE_BALL,              // the stage-1 boss's ball
    STYLE_SPHERE,            // the stage-4 falling sphere
    STYLE_STAGE2_SHOT,       // variant: 0 fan, 1 re-aim, 2 homing, 3 fast
    STYLE_DEBRIS,            // variant: image 0..3
    STYLE_BLOCK,
    STYLE_BURST,
    STYLE_ORBITER,           // variant: image 0..3
    STYLE_RING_SHOT,         // variant: image 0..3
    STYLE_OVERLAY,           // the stage-0 boss's fortress band
    STYLE_ARMOUR,            // variant: 0 whole, 1 broken
    STYLE_PILLAR,
    STYLE_HAZARD,            // variant: 0 stage 0, 1 stage 1, 2..4 the stage-4 pieces
    STYLE_WORDS,             // variant: WORD_* below
    STYLE_BANNER_NUMBER,     // variant: stage
    STYLE_PANEL_NUMBER,      // variant: stage
    STYLE_DIGIT,             // variant: row × 16 + digit; rows DIGITS_* below
    STYLE_LIFE_ICON,         // variant: character
    STYLE_SLOT,              // variant: 0 life and energy slot, 1 boss slot
    STYLE_GAUGE,             // variant: 0 energy strip, 1 boss fill
    STYLE_PANEL_ART,         // variant: character
    STYLE_PANEL_PORTRAIT,    // variant: character
    STYLE_FACE,              // variant: portrait id 0..15
    STYLE_DIALOGUE_WINDOW,
    STYLE_CURSOR,            // variant: 0 title, 1 pause
    STYLE_LOGO,
    STYLE_SUBTITLE,
    STYLE_MAIN_MENU,
    STYLE_CHARACTER_LIST,
    STYLE_CLEARED_MARK,
    STYLE_STAGE_ROW,         // variant: stage
    STYLE_TITLE_ART,         // variant: 0 right piece, 1 left piece
    STYLE_CHARACTER_PICTURE, // variant: character
    STYLE_KEY_GLYPH,         // variant: index into the glyph words (KEY_GLYPH_* below)
    STYLE_KEY_PANEL,
    STYLE_YES_NO,
    STYLE_SPEECH_BALLOON,
    STYLE_EXCLAMATION,
    STYLE_BACKGROUND,        // variant: stage 0..5, 6 the ending's scenery
    STYLE_COUNT
};

enum BossPicture {
    BOSS_PICTURE_STAGE0,
    BOSS_PICTURE_STAGE0_FIRING,
    BOSS_PICTURE_STAGE1_OPEN,
    BOSS_PICTURE_STAGE1_SHIELDED,
    BOSS_PICTURE_STAGE3,
    BOSS_PICTURE_STAGE3_RETURNED,
    BOSS_PICTURE_STAGE3_CHARGING,
    BOSS_PICTURE_STAGE2,
    BOSS_PICTURE_SPHERE_CASTER,
    BOSS_PICTURE_STAGE5,
    BOSS_PICTURE_STAGE4,
};

enum SheetWord {
    WORD_BANNER_STAGE,
    WORD_PANEL_STAGE,
    WORD_HISCORE,
    WORD_SCORE,
    WORD_LIVES,
    WORD_ENERGY,
    WORD_BOSS,
    WORD_RESULT_TITLE,
    WORD_CLEAR_BONUS,
    WORD_ALL_CLEAR_BONUS,
    WORD_PAUSE_TITLE,
    WORD_RESUME,
    WORD_TO_TITLE,
    WORD_ARE_YOU_SURE,
    WORD_COUNT
};

enum DigitRow { DIGITS_HISCORE, DIGITS_SCORE, DIGITS_BONUS };

// Key glyph cells: the digits 1..9 and 0, the three letter rows, the four
// arrows and the cell for any other key.
enum KeyGlyph {
    KEY_GLYPH_DIGIT_1 = 0,     // 10 cells: 1 2 3 4 5 6 7 8 9 0
    KEY_GLYPH_Q = 10,          // 10 cells: Q W E R T Y U I O P
    KEY_GLYPH_A = 20,          // 9 cells: A S D F G H J K L
    KEY_GLYPH_Z = 29,          // 7 cells: Z X C V B N M
    KEY_GLYPH_LEFT = 36,
    KEY_GLYPH_RIGHT,
    KEY_GLYPH_UP,
    KEY_GLYPH_DOWN,
    KEY_GLYPH_OTHER,
    KEY_GLYPH_COUNT
};

struct SheetRegion {
    int x, y, w, h;
    const char* what;
    int style;    // SheetStyle
    int variant;  // the painter's picture
};

extern const SheetRegion SHEET_REGIONS[];
extern const int SHEET_REGION_COUNT;

// Background windows that must show the same picture because the view jumps
// from one to the other (the stage-2 route's turns and fork, the stage-3
// laps and its turn upward). The maker copies each `from` block onto its
// `to` block after painting; the tests compare them.
struct SheetWindowMatch {
    int fromX, fromY, toX, toY, w, h;
    const char* why;
};

extern const SheetWindowMatch SHEET_WINDOW_MATCHES[];
extern const int SHEET_WINDOW_MATCH_COUNT;
