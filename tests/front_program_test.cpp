// The whole program on the headless backend, played with scripted presses:
// the title's intro skipped, a story game started, a pause that saves, the
// return to the title, and the pictures each scene presented on the way.
#include "tests/front_test_support.h"

namespace {

// Presses go through the keyboard when the real input layer reads it; until
// then the script holds the action flags itself and clears a latch on
// release, as input reading does.
void Hold(Action action, bool down) {
#if FRONT_SEES_DEVICES
    HeadlessSetKey(g_keyCode[action], down);
#else
    *HeldFlag(action) = down ? 1 : 0;
    if (!down) *LatchOf(action) = 0;
#endif
}

enum Phase {
    WAIT_FOR_INTRO,
    SKIP_INTRO,
    CHOOSE_STORY,
    WAIT_FOR_CHARACTERS,
    CHOOSE_CHARACTER,
    WAIT_FOR_STAGE,
    PAUSE_DOWN,
    PAUSE_ASK,
    PAUSE_LEFT,
    PAUSE_YES,
    WAIT_FOR_TITLE,
    DONE,
};

struct Run {
    Phase phase;
    uint32_t phaseFrame;  // the first frame of the phase
    bool sawMainMenuTexts;
    bool sawPauseWindow;
    bool sawPanelInPause;
    bool savedWhenAsked;
    int32_t stageAtStart;
    double livesAtStart;
    int32_t titleStateBack;
    uint32_t lastFrame;
} s_run;

void Next(Phase phase, uint32_t frame) {
    s_run.phase = phase;
    s_run.phaseFrame = frame + 1;  // the phase acts from the next frame
    for (int a = ACT_LEFT; a <= ACT_PAUSE; ++a) Hold((Action)a, false);
}

bool PresentedSprite(int32_t srcX, int32_t srcY, uint32_t color) {
    for (int32_t i = 0; i < g_headlessGfx.presentedCount; ++i) {
        const HeadlessDraw& d = g_headlessGfx.presented[i];
        if (d.type == HEADLESS_DRAW_SPRITE && d.source.left == srcX && d.source.top == srcY &&
            d.color == color) {
            return true;
        }
    }
    return false;
}

bool PresentedText(const char* text) {
    for (int32_t i = 0; i < g_headlessGfx.presentedCount; ++i) {
        if (g_headlessGfx.presented[i].text == text) return true;
    }
    return false;
}

// A press held for two frames, then released for two before the next phase.
bool PressFor(Action action, uint32_t frame) {
    uint32_t age = frame - s_run.phaseFrame;
    if (age == 0) Hold(action, true);
    if (age == 2) Hold(action, false);
    return age >= 4;
}

void PlayThrough(uint32_t frame) {
    HeadlessSetTick(16 * frame);
    s_run.lastFrame = frame;
    bool settled = g_fadeState == FADE_NONE;
    switch (s_run.phase) {
        case WAIT_FOR_INTRO:
            if (settled && g_sceneId == SCENE_TITLE && frame > 3) Next(SKIP_INTRO, frame);
            break;
        case SKIP_INTRO:
            if (PressFor(ACT_CONFIRM, frame) && g_titleState == TITLE_MAIN_MENU) {
                Next(CHOOSE_STORY, frame);
            }
            break;
        case CHOOSE_STORY:
            if (g_titleState == TITLE_MAIN_MENU && PresentedText(g_versionText) &&
                PresentedText(g_menuHelpText[MENU_STORY])) {
                s_run.sawMainMenuTexts = true;
            }
            if (PressFor(ACT_CONFIRM, frame)) Next(WAIT_FOR_CHARACTERS, frame);
            break;
        case WAIT_FOR_CHARACTERS:
            if (g_titleState == TITLE_CHARACTER_SELECT) Next(CHOOSE_CHARACTER, frame);
            break;
        case CHOOSE_CHARACTER:
            if (PressFor(ACT_CONFIRM, frame)) Next(WAIT_FOR_STAGE, frame);
            break;
        case WAIT_FOR_STAGE:
            if (g_sceneId == SCENE_STAGE && settled) {
                s_run.stageAtStart = g_stage;
                s_run.livesAtStart = g_lives;
                // Stage play's own entry into the pause scene on the pause press.
                g_sceneId = SCENE_PAUSE;
                g_pauseState = PAUSE_RESUME;
                Next(PAUSE_DOWN, frame);
            }
            break;
        case PAUSE_DOWN:
            if (PresentedSprite(0, 376, 0x80FFFFFFu) && PresentedSprite(808, 736, 0xFFFFFFFFu)) {
                s_run.sawPauseWindow = true;
            }
            if (PresentedSprite(864, 0, 0xFFFFFFFFu)) s_run.sawPanelInPause = true;
            if (PressFor(ACT_DOWN, frame)) Next(PAUSE_ASK, frame);
            break;
        case PAUSE_ASK:
            if (PressFor(ACT_CONFIRM, frame)) {
                struct stat info;
                s_run.savedWhenAsked = stat("game/data_score.dat", &info) == 0;
                Next(PAUSE_LEFT, frame);
            }
            break;
        case PAUSE_LEFT:
            if (PressFor(ACT_LEFT, frame)) Next(PAUSE_YES, frame);
            break;
        case PAUSE_YES:
            if (PressFor(ACT_CONFIRM, frame)) Next(WAIT_FOR_TITLE, frame);
            break;
        case WAIT_FOR_TITLE:
            if (g_sceneId == SCENE_TITLE && settled) {
                s_run.titleStateBack = g_titleState;
                Next(DONE, frame);
                HeadlessPostToWindow(MSG_CLOSE, 0);
            }
            break;
        case DONE: break;
    }
}

class FrontProgram : public FrontTest {};

TEST_F(FrontProgram, TitleToAStoryStagePauseAndBack) {
#if FRONT_SEES_DEVICES
    ReleaseSoundObjects();  // the program starts its own
#endif
    ResetProgramForTest();
    ResetFrontState();
    g_storyMode = 1;
    memset(&s_run, 0, sizeof s_run);
    s_run.stageAtStart = -1;
    s_run.titleStateBack = -1;
    EXPECT_EQ(RunProgram(PlayThrough, 3000), 0);
    EXPECT_EQ(s_run.phase, DONE) << "stuck in phase " << s_run.phase << " at frame "
                                 << s_run.lastFrame;
    EXPECT_TRUE(s_run.sawMainMenuTexts);
    EXPECT_EQ(s_run.stageAtStart, 0);
    EXPECT_EQ(s_run.livesAtStart, 4.0);
    EXPECT_EQ(g_charId, 0);
    EXPECT_TRUE(s_run.sawPauseWindow);
    EXPECT_TRUE(s_run.sawPanelInPause);
    if (FRONT_SEES_DEVICES) {
        EXPECT_TRUE(s_run.savedWhenAsked);
    }
    // After a story game the title opens on its intro again.
    EXPECT_EQ(s_run.titleStateBack, TITLE_INTRO);
}

}  // namespace
