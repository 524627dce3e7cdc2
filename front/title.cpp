// The title scene: the intro slide, the main menu, the character list and the
// stage list behind it, the start of the key and pad configuration and the
// display-mode switch; with its pictures and its texts.
//
// Inside the title g_fadeAlpha doubles as the menu layer's alpha: the title's
// own fades between its pages move it, and the scene fades move it when a
// game starts or the title is entered.
#include "common/game_state.h"
#include "front/front_state.h"
#include "front/render.h"
#include "front/scenes.h"
#include "front/text_tables.h"
#include "shell/audio.h"
#include "shell/graphics.h"
#include "shell/saved_data.h"
#include "stage/stage.h"

// Where the intro slides the logo and the subtitle to, and how fast.
static const double LOGO_REST_X = 80.0;
static const double SUBTITLE_REST_X = 144.0;
static const double INTRO_SLIDE_SPEED = 160.0;
static const double MENU_FIRST_FADE_SPEED = 250.0;
static const double PAGE_FADE_SPEED = 1000.0;
// The character picture beside the list slides back after each move.
static const double CURSOR_FLASH_START = 32.0;
static const double CURSOR_FLASH_SPEED = 180.0;

static const double OPAQUE = 255.0;
static const int32_t LAST_CHARACTER = CHARACTER_COUNT - 1;
static const int32_t STORY_LIVES = 4;

// ---------------------------------------------------------------------------
// Input

static bool Pressed(uint8_t held, uint8_t latch) {
    return held && !latch;
}

// Cursor moves count only while confirm is up; the caller sets the latch
// only when the cursor actually moves.
static bool UpPressed() {
    return !g_btnConfirm && Pressed(g_keyUp, g_keyUpLatch);
}

static bool DownPressed() {
    return !g_btnConfirm && Pressed(g_keyDown, g_keyDownLatch);
}

static bool ConfirmPressed() {
    return Pressed(g_btnConfirm, g_btnConfirmLatch);
}

static bool CancelPressed() {
    return Pressed(g_btnCancel, g_btnCancelLatch);
}

// The fourth character joins once the other three have cleared every stage.
static bool FourthCharacterUnlocked() {
    return g_progress[0] >= STAGE_COUNT && g_progress[1] >= STAGE_COUNT &&
           g_progress[2] >= STAGE_COUNT;
}

// Stages the chosen character has cleared in story mode: the practice list
// offers exactly these. A damaged saved file never reaches past the six.
static int32_t ClearedStages() {
    int32_t cleared = g_progress[g_charId];
    if (cleared < 0) return 0;
    if (cleared > STAGE_COUNT) return STAGE_COUNT;
    return cleared;
}

static bool ConfigurationRunning() {
    return g_keyConfigStep != 0 || g_padConfigStep != 0;
}

// ---------------------------------------------------------------------------
// The steps of each sub-state

static void SlideIntro() {
    g_logoX += INTRO_SLIDE_SPEED * g_dt;
    if (g_logoX > LOGO_REST_X) g_logoX = LOGO_REST_X;
    g_subtitleX -= INTRO_SLIDE_SPEED * g_dt;
    if (g_subtitleX < SUBTITLE_REST_X) g_subtitleX = SUBTITLE_REST_X;
    if (g_logoX >= LOGO_REST_X && g_subtitleX <= SUBTITLE_REST_X) {
        g_titleState = TITLE_MENU_FADE_IN;
        g_logoX = LOGO_REST_X;
        g_subtitleX = SUBTITLE_REST_X;
        g_fadeAlpha = 0.0;
        PlayMusic(MUSIC_TITLE);
    }
}

static void FadeMenuInFirstTime() {
    g_fadeAlpha += MENU_FIRST_FADE_SPEED * g_dt;
    if (g_fadeAlpha > 250.0) {
        g_titleState = TITLE_MAIN_MENU;
        g_fadeAlpha = 255.0;
    }
}

static void StartConfiguration(int32_t* step) {
    // The confirm that chose the item must be released before a key counts.
    g_configWait = 1;
    *step = 1;
    // The prompt starts in its shown half.
    g_blinkTimer = 0.5;
}

static void UpdateMainMenu() {
    // The configuration takes every key while it runs.
    if (ConfigurationRunning()) return;
    if (UpPressed() && g_menuCursor > MENU_STORY) {
        g_keyUpLatch = 1;
        g_menuCursor -= 1;
        g_modeMessage = 0;
        PlaySoundEffect(SFX_CURSOR);
    }
    if (DownPressed() && g_menuCursor < MENU_DISPLAY_MODE) {
        g_keyDownLatch = 1;
        g_menuCursor += 1;
        g_modeMessage = 0;
        PlaySoundEffect(SFX_CURSOR);
    }
    if (!ConfirmPressed()) return;
    g_btnConfirmLatch = 1;
    switch (g_menuCursor) {
        case MENU_STORY:
        case MENU_PRACTICE:
            g_titleState = TITLE_MENU_TO_CHARS_OUT;
            g_listCursor = 0;
            g_cursorFlash = 0.0;
            g_storyMode = g_menuCursor == MENU_STORY ? 1 : 0;
            break;
        case MENU_KEY_CONFIG: StartConfiguration(&g_keyConfigStep); break;
        case MENU_PAD_CONFIG: StartConfiguration(&g_padConfigStep); break;
        case MENU_DISPLAY_MODE:
            // Takes effect at the next start; the message says so.
            g_modeMessage = 1;
            g_windowMode = g_windowMode == 0 ? 1 : 0;
            PlaySoundEffect(SFX_CURSOR);
            SaveData();
            break;
        default: break;
    }
}

static void UpdateCharacterSelect() {
    int32_t limit = FourthCharacterUnlocked() ? LAST_CHARACTER : LAST_CHARACTER - 1;
    if (UpPressed() && g_listCursor > 0) {
        g_keyUpLatch = 1;
        g_listCursor -= 1;
        g_cursorFlash = CURSOR_FLASH_START;
        PlaySoundEffect(SFX_CURSOR);
    }
    if (DownPressed() && g_listCursor < limit) {
        g_keyDownLatch = 1;
        g_listCursor += 1;
        g_cursorFlash = CURSOR_FLASH_START;
        PlaySoundEffect(SFX_CURSOR);
    }
    if (ConfirmPressed()) {
        g_btnConfirmLatch = 1;
        g_charId = g_listCursor;
        if (g_menuCursor == MENU_STORY) {
            g_stage = 0;
            g_score = 0;
            g_scoreShown = 0.0;
            g_lives = STORY_LIVES;
            g_nextSceneId = SCENE_STAGE;
            g_fadeState = FADE_OUT;
        } else if (g_menuCursor == MENU_PRACTICE) {
            g_titleState = TITLE_CHARS_TO_STAGES_OUT;
        }
    }
    if (CancelPressed()) {
        g_btnCancelLatch = 1;
        g_titleState = TITLE_CHARS_TO_MENU_OUT;
    }
    if (g_cursorFlash > 0.0) {
        g_cursorFlash -= CURSOR_FLASH_SPEED * g_dt;
        if (g_cursorFlash < 0.0) g_cursorFlash = 0.0;
    }
}

static void UpdateStageSelect() {
    int32_t cleared = ClearedStages();
    if (UpPressed() && g_listCursor > 0) {
        g_keyUpLatch = 1;
        g_listCursor -= 1;
        PlaySoundEffect(SFX_CURSOR);
    }
    if (DownPressed() && g_listCursor < cleared - 1) {
        g_keyDownLatch = 1;
        g_listCursor += 1;
        PlaySoundEffect(SFX_CURSOR);
    }
    // Only a cleared stage can be practised.
    if (ConfirmPressed() && g_listCursor <= cleared - 1) {
        g_btnConfirmLatch = 1;
        g_stage = g_listCursor;
        g_score = 0;
        g_scoreShown = 0.0;
        g_lives = 0.0;  // practice has no spare lives
        g_partnerTalkPending[0] = 1;
        g_partnerTalkPending[1] = 1;
        g_nextSceneId = SCENE_STAGE;
        g_fadeState = FADE_OUT;
    }
    if (CancelPressed()) {
        g_btnCancelLatch = 1;
        g_titleState = TITLE_STAGES_TO_CHARS_OUT;
    }
}

static void FadePageOut() {
    g_fadeAlpha -= PAGE_FADE_SPEED * g_dt;
    if (g_fadeAlpha >= 20.0) return;
    if (g_titleState == TITLE_MENU_TO_CHARS_OUT || g_titleState == TITLE_CHARS_TO_STAGES_OUT) {
        g_listCursor = 0;
    } else if (g_titleState == TITLE_STAGES_TO_CHARS_OUT) {
        // Back on the character just played with.
        g_listCursor = g_charId;
    }
    g_titleState += 1;
    g_fadeAlpha = 0.0;
}

static void FadePageIn() {
    g_fadeAlpha += PAGE_FADE_SPEED * g_dt;
    if (g_fadeAlpha <= 235.0) return;
    switch (g_titleState) {
        case TITLE_MENU_TO_CHARS_IN: g_titleState = TITLE_CHARACTER_SELECT; break;
        case TITLE_CHARS_TO_MENU_IN: g_titleState = TITLE_MAIN_MENU; break;
        case TITLE_CHARS_TO_STAGES_IN: g_titleState = TITLE_STAGE_SELECT; break;
        case TITLE_STAGES_TO_CHARS_IN: g_titleState = TITLE_CHARACTER_SELECT; break;
        default: break;
    }
    g_fadeAlpha = 255.0;
    if (g_titleState == TITLE_CHARACTER_SELECT) g_cursorFlash = 0.0;
}

// Confirm held, pressed anew or not, brings the menu at once.
static void SkipIntro() {
    if (g_titleState != TITLE_INTRO && g_titleState != TITLE_MENU_FADE_IN) return;
    if (!g_btnConfirm) return;
    g_btnConfirmLatch = 1;
    g_logoX = LOGO_REST_X;
    g_subtitleX = SUBTITLE_REST_X;
    g_titleState = TITLE_MAIN_MENU;
    g_fadeAlpha = 255.0;
    PlayMusic(MUSIC_TITLE);
}

void UpdateTitle() {
    switch (g_titleState) {
        case TITLE_INTRO: SlideIntro(); break;
        case TITLE_MENU_FADE_IN: FadeMenuInFirstTime(); break;
        case TITLE_MAIN_MENU: UpdateMainMenu(); break;
        case TITLE_CHARACTER_SELECT: UpdateCharacterSelect(); break;
        case TITLE_STAGE_SELECT: UpdateStageSelect(); break;
        case TITLE_MENU_TO_CHARS_OUT:
        case TITLE_CHARS_TO_MENU_OUT:
        case TITLE_CHARS_TO_STAGES_OUT:
        case TITLE_STAGES_TO_CHARS_OUT: FadePageOut(); break;
        case TITLE_MENU_TO_CHARS_IN:
        case TITLE_CHARS_TO_MENU_IN:
        case TITLE_CHARS_TO_STAGES_IN:
        case TITLE_STAGES_TO_CHARS_IN: FadePageIn(); break;
        default: break;
    }
    SkipIntro();
}

// ---------------------------------------------------------------------------
// Pictures

enum TitlePage { PAGE_NONE, PAGE_MAIN_MENU, PAGE_CHARACTERS, PAGE_STAGES };

static TitlePage CurrentPage() {
    switch (g_titleState) {
        case TITLE_MENU_FADE_IN:
        case TITLE_MAIN_MENU:
        case TITLE_MENU_TO_CHARS_OUT:
        case TITLE_CHARS_TO_MENU_IN: return PAGE_MAIN_MENU;
        case TITLE_MENU_TO_CHARS_IN:
        case TITLE_CHARACTER_SELECT:
        case TITLE_CHARS_TO_MENU_OUT:
        case TITLE_CHARS_TO_STAGES_OUT:
        case TITLE_STAGES_TO_CHARS_IN: return PAGE_CHARACTERS;
        case TITLE_CHARS_TO_STAGES_IN:
        case TITLE_STAGE_SELECT:
        case TITLE_STAGES_TO_CHARS_OUT: return PAGE_STAGES;
        default: return PAGE_NONE;
    }
}

// In the two lists at rest the pieces around the menu layer fade with it,
// since the only fade that follows there is the scene fade of a starting game;
// during the title's own page fades they stay put while the layer fades.
static bool ListAtRest() {
    return g_titleState == TITLE_CHARACTER_SELECT || g_titleState == TITLE_STAGE_SELECT;
}

// The glyph of a key code on the configuration panel, by DirectInput code.
struct GlyphCell {
    int32_t x, y;
};

static GlyphCell KeyGlyph(int32_t key) {
    // Codes 0 and 1 come only from an edited saved file; their cell would lie
    // left of the sheet, so they show as any other key.
    if (key < 2) return {560, 1288};
    if (key < 12) return {16 * (key - 2), 1256};          // digit keys 1..9, 0
    if (key < 26) return {160 + 16 * (key - 16), 1256};   // Q..P
    if (key < 39) return {320 + 16 * (key - 30), 1256};   // A..L
    if (key < 51) return {464 + 16 * (key - 44), 1256};   // Z..M
    switch (key) {
        case 203: return {496, 1288};  // left arrow
        case 205: return {512, 1288};  // right arrow
        case 200: return {528, 1288};  // up arrow
        case 208: return {544, 1288};  // down arrow
        default: return {560, 1288};
    }
}

// A pad button is shown by the digit glyph of its number.
static GlyphCell PadGlyph(int32_t button) {
    if (button == 0) return {144, 1256};
    return {16 * button - 16, 1256};
}

static void DrawTiledBackground() {
    for (int32_t column = 0; column < 16; ++column) {
        for (int32_t row = 0; row < 12; ++row) {
            DrawSheetRect(0, 376, 40, 40, 40 * column, 40 * row, OPAQUE);
        }
    }
}

static void DrawHighScoreBox(int32_t value) {
    DrawSheetRect(528, 120, 128, 16, 16, 404, OPAQUE);
    DrawPanelDigits(value, 120, 128, 420);
}

static void DrawCharacterPage(double alpha) {
    int32_t height = FourthCharacterUnlocked() ? 128 : 96;
    DrawSheetRect(192, 968, 96, height, 256, 276, alpha);
    DrawSheetRect(272 + 32 * g_listCursor, 1176, 32, 32, 368 + g_cursorFlash,
                  276 + 32 * g_listCursor, alpha);
    bool listShowing =
        g_titleState == TITLE_MENU_TO_CHARS_IN || g_titleState == TITLE_CHARACTER_SELECT;
    if (listShowing && g_menuCursor == MENU_STORY) {
        DrawHighScoreBox(g_hiScores[g_listCursor][HISCORE_STORY]);
    }
    for (int32_t c = 0; c < CHARACTER_COUNT; ++c) {
        if (g_progress[c] == STAGE_COUNT) DrawSheetRect(192, 1096, 64, 16, 150, 286 + 32 * c, alpha);
    }
}

static void DrawStagePage(double alpha) {
    DrawHighScoreBox(g_hiScores[g_charId][1 + g_listCursor]);
    int32_t cleared = ClearedStages();
    for (int32_t s = 0; s < STAGE_COUNT; ++s) {
        double rowAlpha = s <= cleared - 1 ? alpha : (double)(int32_t)(alpha * 0.5);
        DrawSheetRect(296, 968 + 28 * s, 88, 28, 256, 262 + 28 * s, rowAlpha);
    }
}

static void DrawMenuLayer() {
    double artAlpha =
        g_titleState == TITLE_MENU_FADE_IN || ListAtRest() ? g_fadeAlpha : OPAQUE;
    DrawSheetRect(0, 1152, 136, 104, 480, 24, artAlpha);
    DrawSheetRect(136, 1152, 136, 104, 16, 128, artAlpha);

    double alpha = g_fadeAlpha;
    switch (CurrentPage()) {
        case PAGE_MAIN_MENU:
            DrawSheetRect(0, 968, 192, 184, 224, 256, alpha);
            DrawSheetRect(272, 1152, 24, 24, 200, 264 + 36 * g_menuCursor, alpha);
            break;
        case PAGE_CHARACTERS:
            DrawCharacterPage(alpha);
            DrawSheetRect(272, 1152, 24, 24, 220, 284 + 32 * g_listCursor, alpha);
            break;
        case PAGE_STAGES:
            DrawStagePage(alpha);
            DrawSheetRect(272, 1152, 24, 24, 220, 264 + 28 * g_listCursor, alpha);
            break;
        default: break;
    }
}

// The slots waiting for their input blink: shown in the second half of each
// second. The panel is dim while no configuration runs.
static void DrawConfigPanel(int32_t panelX, int32_t panelWidth, double x, int32_t step,
                            const int32_t* slots, int32_t slotCount, double slotX,
                            GlyphCell (*glyph)(int32_t)) {
    double factor = step != 0 ? 1.0 : 0.5;
    double alpha = (double)(int32_t)(g_fadeAlpha * factor);
    DrawSheetRect(panelX, 1288, panelWidth, 32, x, 396, alpha);
    for (int32_t i = 0; i < slotCount; ++i) {
        if (step == i + 1 && g_blinkTimer <= 0.5) continue;
        GlyphCell cell = glyph(slots[i]);
        DrawSheetRect(cell.x, cell.y, 16, 32, slotX + 32 * i, 424, alpha);
    }
}

void DrawTitleScreen() {
    DrawTiledBackground();
    if (g_titleState != TITLE_INTRO) DrawMenuLayer();

    double logoAlpha = ListAtRest() ? g_fadeAlpha : OPAQUE;
    DrawSheetRect(0, 736, 328, 128, g_logoX, 8, logoAlpha);
    DrawSheetRect(0, 864, 408, 104, g_subtitleX, 112, logoAlpha);

    // The seven action slots, and the three pad buttons.
    if (g_menuCursor == MENU_KEY_CONFIG) {
        DrawConfigPanel(0, 224, 400, g_keyConfigStep, g_keyCode, 7, 404, KeyGlyph);
    }
    if (g_menuCursor == MENU_PAD_CONFIG) {
        DrawConfigPanel(128, 96, 464, g_padConfigStep, g_padButton, 3, 472, PadGlyph);
    }
}

// ---------------------------------------------------------------------------
// Texts

// Opaque, darkening to black with the scene alpha rather than turning
// transparent.
static uint32_t SceneGrey() {
    uint32_t level = (uint32_t)(int32_t)g_fadeAlpha & 0xFFu;
    return 0xFF000000u | (level << 16) | (level << 8) | level;
}

static uint32_t OpaqueColor(double red, double green, double blue) {
    uint32_t r = (uint32_t)(int32_t)red & 0xFFu;
    uint32_t g = (uint32_t)(int32_t)green & 0xFFu;
    uint32_t b = (uint32_t)(int32_t)blue & 0xFFu;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

static void DrawMenuText(const char* text, int32_t left, int32_t top, uint32_t format,
                         uint32_t color) {
    DrawTextLine(g_menuFont, text, left, top, 640, top + 32, format, color);
}

void DrawTitleTexts() {
    const uint32_t LEFT = GFX_TEXT_NOCLIP;
    const uint32_t CENTRED = GFX_TEXT_NOCLIP | GFX_TEXT_CENTER;
    bool atRest = ListAtRest();
    uint32_t grey = SceneGrey();

    DrawMenuText(g_versionText, 370, 8, LEFT, atRest ? grey : 0xFFFFFFFFu);
    uint32_t disclaimerColor = atRest ? OpaqueColor(0.3 * g_fadeAlpha, 0.7 * g_fadeAlpha,
                                                    0.7 * g_fadeAlpha)
                                      : 0xFF4CB2B2u;
    DrawTextLine(g_menuFont, g_disclaimerText, 70, 456, 570, 488, LEFT, disclaimerColor);

    TitlePage page = CurrentPage();
    if (page == PAGE_MAIN_MENU && !ConfigurationRunning() && g_modeMessage != 1 &&
        g_menuCursor >= 0 && g_menuCursor < MENU_ITEM_COUNT) {
        DrawMenuText(g_menuHelpText[g_menuCursor], 376, 424, CENTRED, grey);
    }
    if (page == PAGE_CHARACTERS) DrawMenuText(g_charPromptText, 376, 424, CENTRED, grey);
    if (page == PAGE_STAGES) DrawMenuText(g_stagePromptText, 376, 424, CENTRED, grey);
    if (g_modeMessage == 1) {
        // The mode just chosen, which applies from the next start.
        DrawMenuText(g_modeMessageText[g_windowMode == 1 ? 1 : 0], 392, 410, CENTRED, grey);
        DrawMenuText(g_nextStartText, 408, 430, CENTRED, grey);
    }
    if (g_titleState == TITLE_MENU_TO_CHARS_IN || g_titleState == TITLE_CHARACTER_SELECT ||
        g_titleState == TITLE_CHARS_TO_STAGES_OUT) {
        DrawMenuText(g_traitText[g_listCursor], 392, 384, CENTRED, grey);
    }
}
