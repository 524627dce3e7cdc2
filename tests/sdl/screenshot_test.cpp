// Real frames of the game drawn by RenderFrame through the SDL backend with
// the build's stand-in sheet and the game's two fonts, written as PNG files
// into screenshots/ of the build folder for a person to look at: the title
// with its main menu, the character list, a stage-0 field with the status
// panel, a conversation, the pause window and the result panel. Each picture
// is also checked for something a player would miss if it were wrong.
//
// The software renderer draws into the window's surface, which presenting
// on the dummy video driver leaves as it is, so the frame is read back after
// RenderFrame has presented it.
#include <png.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "common/game_state.h"
#include "front/front_state.h"
#include "front/render.h"
#include "front/text_tables.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/graphics.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/sdl/sdl_test_support.h"
#include "tests/stage_fixture.h"

namespace {

const char* const GAME_SHEET = "game/bitmap_chara.png";
const char* const SHOT_FOLDER = "screenshots";
const uint32_t CLEAR_BLUE = 0xFF0000FFu;
const uint32_t TALK_TEXT = 0xFF004040u;
const uint32_t SCENE_WHITE = 0xFFFFFFFFu;

struct Box {
    int left, top, right, bottom;
};

class Screenshot : public SdlFrame {
protected:
    void SetUp() override {
        SdlFrame::SetUp();
        if (HasFatalFailure()) return;
        // The game's own sheet in place of the fixture's small one.
        GfxReleaseTexture(g_sheet);
        g_sheet = nullptr;
        ASSERT_GE(GfxCreateTextureFromFile(g_device, GAME_SHEET, 0xFFFFFFFFu, &g_sheet), 0)
            << "run from the build folder, where game/ lies";
        InitTextTables();
        mkdir(SHOT_FOLDER, 0755);
    }

    // The title on the given sub-state, settled: logo and subtitle in place,
    // no fade, the menu layer fully in.
    static void ArrangeTitle(int32_t titleState) {
        ResetProgramForTest();
        g_windowActive = 1;
        g_sceneId = SCENE_TITLE;
        g_fadeState = FADE_NONE;
        g_fadeAlpha = 255.0;
        g_titleState = titleState;
        g_logoX = 80.0;
        g_subtitleX = 144.0;
        g_menuCursor = MENU_STORY;
        g_listCursor = 0;
        g_cursorFlash = 0.0;
        g_modeMessage = 0;
        g_keyConfigStep = 0;
        g_padConfigStep = 0;
        g_talkActive = 0;
        g_blinkTimer = 0.0;
        g_dt = 0.016;
        memset(g_progress, 0, sizeof g_progress);
        memset(g_hiScores, 0, sizeof g_hiScores);
    }

    // Stage 0 in play: the fixture's picture with more on the field (bullets,
    // a turret, the mid-boss), some score and a used energy gauge.
    static void ArrangeBusyStageZero() {
        ArrangeStageZeroPicture();
        g_dt = 0.016;
        g_score = 123450;
        g_scoreShown = 123450.0;
        g_hiScores[0][HISCORE_STORY] = 987650;
        g_lives = 3.0;
        g_player.hp = 5.0;
        g_energyShown = 6.5;
        g_player.srcX = 0;
        g_player.srcY = 0;
        g_player.w = 32.0;
        g_player.h = 40.0;
        g_player.x = 224.0;
        g_player.alpha = 255.0;
        g_player.scale = 1.0;
        int slot = 4;
        for (int i = 0; i < 8; ++i) {
            Actor* bullet = &g_objects[slot++];
            bullet->state = STATE_ACTIVE;
            bullet->kind = KIND_BULLET_DIR0 + 2 * i;
            bullet->x = 140.0 + 24.0 * i;
            bullet->y = 150.0 + 10.0 * (i % 3);
            bullet->w = bullet->h = 16.0;
            bullet->srcX = 208;
            bullet->srcY = 160;
            bullet->scale = 1.0;
            bullet->alpha = 255.0;
        }
        Actor* large = &g_objects[slot++];
        large->state = STATE_ACTIVE;
        large->kind = KIND_BULLET_AIMED_LARGE;
        large->x = 180.0;
        large->y = 250.0;
        large->w = large->h = 24.0;
        large->srcX = 240;
        large->srcY = 160;
        large->scale = 1.0;
        large->alpha = 255.0;
        Actor* midboss = &g_objects[slot++];
        midboss->state = STATE_ACTIVE;
        midboss->kind = KIND_STAGE0_MIDBOSS;
        midboss->x = 60.0;
        midboss->y = 220.0;
        midboss->w = midboss->h = 40.0;
        midboss->srcX = 280;
        midboss->srcY = 160;
        midboss->scale = 1.0;
        midboss->alpha = 255.0;
        g_bossIndex = slot - 1;
        g_bossMaxHp = 40;
        midboss->hp = 26.0;
        g_bossBarAlpha = 255.0;
        g_bannerState = BANNER_OFF;
    }

    // Draws the frame as the game does and keeps it in screenshots/<name>.png.
    void Shoot(const char* name) {
        RenderFrame();
        memset(pixels, 0, sizeof pixels);
        ASSERT_EQ(SDL_RenderReadPixels(SdlRenderer(g_device), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels, 640 * 4),
                  0)
            << SDL_GetError();
        static uint32_t opaque[640 * 480];
        for (int i = 0; i < 640 * 480; ++i) opaque[i] = pixels[i] | 0xFF000000u;
        std::string path = std::string(SHOT_FOLDER) + "/" + name + ".png";
        png_image png;
        memset(&png, 0, sizeof png);
        png.version = PNG_IMAGE_VERSION;
        png.width = 640;
        png.height = 480;
        png.format = PNG_FORMAT_BGRA;  // little-endian ARGB words
        EXPECT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, opaque, 0, nullptr))
            << path << ": " << png.message;
    }

    int CountIn(const Box& box, uint32_t color) const {
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) count += (Pixel(x, y) | 0xFF000000u) == color;
        }
        return count;
    }

    // Pixels of the box that differ from the same pixels of another frame.
    int DifferIn(const Box& box, const uint32_t* other) const {
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                count += (Pixel(x, y) | 0xFF000000u) != (other[y * 640 + x] | 0xFF000000u);
            }
        }
        return count;
    }

    static int Area(const Box& box) { return (box.right - box.left) * (box.bottom - box.top); }
};

const Box SCREEN = {0, 0, 640, 480};
const Box FIELD = {0, 0, 480, 480};
const Box PANEL = {480, 0, 640, 480};
const Box HELP_LINE = {376, 424, 640, 456};
const Box TALK_LINES = {32, 388, 380, 456};

TEST_F(Screenshot, TitleWithItsMainMenu) {
    ArrangeTitle(TITLE_MAIN_MENU);
    Shoot("title_main_menu");
    // The backdrop covers the whole screen.
    EXPECT_EQ(CountIn(SCREEN, CLEAR_BLUE), 0);
    // The help line of the first item, in the menu font's white.
    EXPECT_GT(CountIn(HELP_LINE, SCENE_WHITE), 40);
    // Moving the cursor changes the help line and moves the cursor picture.
    static uint32_t first[640 * 480];
    memcpy(first, pixels, sizeof first);
    g_menuCursor = MENU_DISPLAY_MODE;
    Shoot("title_main_menu_cursor_last");
    EXPECT_GT(DifferIn(HELP_LINE, first), 40);
    EXPECT_GT(DifferIn({200, 264, 224, 288}, first), 40);
    EXPECT_GT(DifferIn({200, 408, 224, 432}, first), 40);
}

TEST_F(Screenshot, CharacterList) {
    ArrangeTitle(TITLE_CHARACTER_SELECT);
    g_listCursor = 1;
    g_hiScores[1][HISCORE_STORY] = 345670;
    g_progress[0] = 6;
    Shoot("title_character_list");
    EXPECT_EQ(CountIn(SCREEN, CLEAR_BLUE), 0);
    // The prompt and the trait of the character under the cursor.
    EXPECT_GT(CountIn(HELP_LINE, SCENE_WHITE), 40);
    EXPECT_GT(CountIn({392, 384, 640, 416}, SCENE_WHITE), 40);
    // The picture beside the list follows the cursor.
    static uint32_t second[640 * 480];
    memcpy(second, pixels, sizeof second);
    g_listCursor = 2;
    Shoot("title_character_list_third");
    EXPECT_GT(DifferIn({368, 308, 400, 340}, second), 100);
    EXPECT_GT(DifferIn({368, 340, 400, 372}, second), 100);
}

TEST_F(Screenshot, StageZeroFieldWithStatusPanel) {
    ArrangeBusyStageZero();
    Shoot("stage0_field");
    // The background covers the field and the panel art the panel.
    EXPECT_EQ(CountIn(FIELD, CLEAR_BLUE), 0);
    EXPECT_EQ(CountIn(PANEL, CLEAR_BLUE), 0);
    // The field shows what is placed on it: without the actors the picture
    // differs where each of them stood.
    static uint32_t busy[640 * 480];
    memcpy(busy, pixels, sizeof busy);
    memset(g_objects, 0, sizeof g_objects);
    for (Actor& shot : g_shots) shot.state = STATE_FREE;
    g_orb.state = ORB_NONE;
    g_player.alpha = 0.0;
    g_bossIndex = BOSS_NONE;
    Shoot("stage0_field_empty");
    const Box places[] = {
        {100, 80, 132, 112},   // a small enemy
        {300, 200, 332, 232},  // the ringed enemy
        {140, 150, 156, 166},  // a bullet
        {60, 220, 100, 260},   // the mid-boss
        {224, 380, 256, 420},  // the character
        {228, 340, 252, 364},  // a shot
    };
    for (const Box& place : places) {
        EXPECT_GT(DifferIn(place, busy) * 5, Area(place))
            << "at " << place.left << ", " << place.top;
    }
}

TEST_F(Screenshot, ConversationInStageZero) {
    ArrangeBusyStageZero();
    g_bossIndex = BOSS_NONE;
    g_bossBarAlpha = 0.0;
    g_talkActive = 1;
    g_talkLine = 3;  // character 0 speaking, the second line filled
    g_talkBoxAlpha = 250.0;
    ASSERT_NE(g_talkTable[g_talkLine].line1, nullptr);
    ASSERT_GT(strlen(g_talkTable[g_talkLine].line2), 0u);
    Shoot("stage0_conversation");
    // Both lines in the dialogue font's dark cyan inside their rectangles.
    EXPECT_GT(CountIn({32, 388, 380, 420}, TALK_TEXT), 30);
    EXPECT_GT(CountIn({32, 424, 380, 456}, TALK_TEXT), 30);
    // The portrait covers the bottom of the panel.
    static uint32_t talking[640 * 480];
    memcpy(talking, pixels, sizeof talking);
    g_talkActive = 0;
    Shoot("stage0_no_conversation");
    EXPECT_GT(DifferIn({496, 352, 624, 480}, talking) * 2, Area({496, 352, 624, 480}));
    EXPECT_EQ(CountIn(TALK_LINES, TALK_TEXT), 0);
}

TEST_F(Screenshot, PauseWindow) {
    ArrangeBusyStageZero();
    Shoot("stage0_before_pause");
    static uint32_t playing[640 * 480];
    memcpy(playing, pixels, sizeof playing);
    g_sceneId = SCENE_PAUSE;
    g_pauseState = PAUSE_RESUME;
    Shoot("pause_window");
    // The veil lies over everything, the panel too.
    EXPECT_GT(DifferIn(FIELD, playing) * 10, Area(FIELD) * 9);
    EXPECT_GT(DifferIn(PANEL, playing) * 10, Area(PANEL) * 9);
    // The question and its cursor come with the confirmation.
    static uint32_t items[640 * 480];
    memcpy(items, pixels, sizeof items);
    g_pauseState = PAUSE_QUIT_NO;
    Shoot("pause_confirmation");
    EXPECT_GT(DifferIn({332, 244, 420, 268}, items), 100);
    EXPECT_GT(DifferIn({372, 288, 396, 312}, items), 40);
}

TEST_F(Screenshot, ResultPanel) {
    ArrangeBusyStageZero();
    g_bossIndex = BOSS_NONE;
    g_bossBarAlpha = 0.0;
    g_sceneId = SCENE_RESULT;
    g_resultTimer = 0.5;
    g_clearBonus = 50000;
    Shoot("result_title_only");
    EXPECT_EQ(CountIn(SCREEN, CLEAR_BLUE), 0);
    static uint32_t titleOnly[640 * 480];
    memcpy(titleOnly, pixels, sizeof titleOnly);
    g_resultTimer = 3.5;
    Shoot("result_panel");
    // The clear-bonus line: its label and its digits.
    EXPECT_GT(DifferIn({86, 222, 246, 246}, titleOnly), 200);
    EXPECT_GT(DifferIn({270, 222, 398, 246}, titleOnly), 200);
}

}  // namespace
