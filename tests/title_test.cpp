// The title scene: its sub-states and what moves them, the lists behind the
// main menu, the configuration start, the display-mode switch, and what the
// two drawing layers show in each page.
#include "tests/front_test_support.h"

namespace {

// GoogleTest builds one fixture per test, not per table row, so the table-driven tests below call
// ResetFrontState themselves at the top of each row. Otherwise one row's latches, cursors and
// fades would leak into the next.
class Title : public FrontTest {};

// Runs the two opening states frame by frame. Logo and subtitle start equally far from their
// resting places (-416 to 80 and 640 to 144, both 496 pixels), so they must arrive in the same
// frame, and only that arrival may start the music.
TEST_F(Title, IntroSlidesInThenTheMenuFadesIn) {
    g_titleState = TITLE_INTRO;
    g_logoX = -416.0;
    g_subtitleX = 640.0;
    g_dt = 0.02;
    int frames = 0;
    // The frame cap turns a state that never ends into a failed check instead of a hanging test.
    while (g_titleState == TITLE_INTRO && frames < 1000) {
        UpdateTitle();
        ++frames;
        if (g_titleState == TITLE_INTRO) EXPECT_SOUND_COUNT(0, MusicPlays(MUSIC_TITLE));
    }
    // 496 pixels at 160 per second.
    EXPECT_GE(frames, 155);
    // A 0.02 s frame moves 3.2 pixels and 496 / 3.2 is 155; the extra frame allows for rounding in
    // the repeated additions.
    EXPECT_LE(frames, 156);
    EXPECT_EQ(g_titleState, TITLE_MENU_FADE_IN);
    // Compared exactly, so a slide that overshoots or stops a rounding error short of its resting
    // place fails here.
    EXPECT_EQ(g_logoX, 80.0);
    EXPECT_EQ(g_subtitleX, 144.0);
    EXPECT_EQ(g_fadeAlpha, 0.0);
    EXPECT_SOUND_COUNT(1, MusicPlays(MUSIC_TITLE));

    frames = 0;
    while (g_titleState == TITLE_MENU_FADE_IN && frames < 1000) {
        UpdateTitle();
        ++frames;
    }
    // Fifty steps of 5 reach 250 itself, which is not yet above the limit, so the range leaves
    // room for rounding at that edge.
    EXPECT_GE(frames, 50);  // +5 a frame until above 250
    EXPECT_LE(frames, 51);
    EXPECT_EQ(g_titleState, TITLE_MAIN_MENU);
    EXPECT_EQ(g_fadeAlpha, 255.0);
    // Still one play in total: the fade-in must not start the music a second time.
    EXPECT_SOUND_COUNT(1, MusicPlays(MUSIC_TITLE));
}

// The skip looks at whether confirm is held, not at its latch: the first row enters with the latch
// already set and still skips. The main menu does respect the latch, so one long press cannot skip
// the intro and then choose an item as well.
TEST_F(Title, ConfirmSkipsTheIntroOnlyBeforeTheMenu) {
    struct Case {
        const char* name;
        int32_t state;
        bool confirmHeld;
        bool latchedBefore;  // held since before the title
        int32_t stateAfter;
        int32_t musicPlays;
    } cases[] = {
        {"held into the intro", TITLE_INTRO, true, true, TITLE_MAIN_MENU, 1},
        {"pressed while the menu fades in", TITLE_MENU_FADE_IN, true, false, TITLE_MAIN_MENU, 1},
        {"no confirm", TITLE_INTRO, false, false, TITLE_INTRO, 0},
        // On the menu the latch the skip set keeps the held confirm from acting.
        {"held on into the menu", TITLE_MAIN_MENU, true, true, TITLE_MAIN_MENU, 0},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        ClearSoundLog();
        g_titleState = c.state;
        // Each row starts from the picture positions and alpha its state would plausibly have, so
        // the resting values checked afterwards must come from the skip.
        g_logoX = c.state == TITLE_INTRO ? -416.0 : 80.0;
        g_subtitleX = c.state == TITLE_INTRO ? 640.0 : 144.0;
        g_fadeAlpha = c.state == TITLE_MAIN_MENU ? 255.0 : 40.0;
        g_btnConfirm = c.confirmHeld;
        g_btnConfirmLatch = c.latchedBefore;
        UpdateTitle();
        EXPECT_EQ(g_titleState, c.stateAfter) << c.name;
        EXPECT_EQ(g_btnConfirmLatch, c.confirmHeld ? 1 : 0) << c.name;
        if (c.stateAfter == TITLE_MAIN_MENU) {
            EXPECT_EQ(g_logoX, 80.0) << c.name;
            EXPECT_EQ(g_subtitleX, 144.0) << c.name;
            EXPECT_EQ(g_fadeAlpha, 255.0) << c.name;
        }
        // The log was cleared for this row, so the single play expected in the fade-in row is made
        // by the skip itself.
        EXPECT_SOUND_COUNT(c.musicPlays, MusicPlays(MUSIC_TITLE));
    }
}

// Confirms each item once from a state filled with marker values, so that both a missing write and
// an unwanted one show up. Only story and practice leave the menu; the configurations and the
// display mode act in place.
TEST_F(Title, EachMainMenuItemOnConfirm) {
    struct Case {
        int32_t item;
        int32_t stateAfter;
        int32_t storyMode;  // -1: left alone
        int32_t keyStep, padStep;
        int32_t modeMessage, windowMode;
        bool saved;
    } cases[] = {
        {MENU_STORY, TITLE_MENU_TO_CHARS_OUT, 1, 0, 0, 0, 0, false},
        {MENU_PRACTICE, TITLE_MENU_TO_CHARS_OUT, 0, 0, 0, 0, 0, false},
        {MENU_KEY_CONFIG, TITLE_MAIN_MENU, -1, 1, 0, 0, 0, false},
        {MENU_PAD_CONFIG, TITLE_MAIN_MENU, -1, 0, 1, 0, 0, false},
        {MENU_DISPLAY_MODE, TITLE_MAIN_MENU, -1, 0, 0, 1, 1, true},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        ClearSoundLog();
        // Shows that nothing was saved before the press, so a save found after it belongs to the
        // confirm.
        ExpectSaved(false, "before");
        g_menuCursor = c.item;
        // 7 is neither the story value 1 nor the practice value 0, so an item that should leave
        // the mode alone is told apart from one that writes it.
        g_storyMode = 7;
        g_listCursor = 3;
        g_cursorFlash = 12.0;
        g_blinkTimer = 0.9;
        PressOnly(ACT_CONFIRM);
        UpdateTitle();
        SCOPED_TRACE(c.item);
        EXPECT_EQ(g_btnConfirmLatch, 1);
        EXPECT_EQ(g_titleState, c.stateAfter);
        EXPECT_EQ(g_menuCursor, c.item);  // the lists keep the item that led there
        EXPECT_EQ(g_storyMode, c.storyMode < 0 ? 7 : c.storyMode);
        if (c.stateAfter == TITLE_MENU_TO_CHARS_OUT) {
            EXPECT_EQ(g_listCursor, 0);
            EXPECT_EQ(g_cursorFlash, 0.0);
        }
        EXPECT_EQ(g_keyConfigStep, c.keyStep);
        EXPECT_EQ(g_padConfigStep, c.padStep);
        bool configuring = c.keyStep != 0 || c.padStep != 0;
        EXPECT_EQ(g_configWait, configuring ? 1 : 0);
        // Starting a configuration puts the blink timer at 0.5, which the panel test below treats
        // as still inside the half where the waiting slot is hidden. Other items keep the 0.9 set
        // above.
        EXPECT_EQ(g_blinkTimer, configuring ? 0.5 : 0.9);
        EXPECT_EQ(g_modeMessage, c.modeMessage);
        EXPECT_EQ(g_windowMode, c.windowMode);
        EXPECT_SOUND_COUNT(c.item == MENU_DISPLAY_MODE ? 1 : 0, EffectPlays(SFX_CURSOR));
        ExpectSaved(c.saved, "after confirm");
        // Even story only begins a page fade inside the title; the scene fade starts later, from
        // one of the lists.
        EXPECT_EQ(g_fadeState, FADE_NONE);
    }
}

// The cursor stops at both ends instead of wrapping. A press that moves nothing also leaves its
// latch clear, plays no sound and keeps the display-mode message, so the latch result serves as
// the sign of a real move throughout this test.
TEST_F(Title, MainMenuCursorMovesWithinItsEnds) {
    struct Case {
        const char* name;
        int32_t cursor;
        Action action;
        bool confirmHeld;
        int32_t keyStep;
        int32_t cursorAfter;
        bool latched;
    } cases[] = {
        {"up at the top", MENU_STORY, ACT_UP, false, 0, MENU_STORY, false},
        {"down", MENU_STORY, ACT_DOWN, false, 0, MENU_PRACTICE, true},
        {"down at the bottom", MENU_DISPLAY_MODE, ACT_DOWN, false, 0, MENU_DISPLAY_MODE, false},
        {"up", MENU_DISPLAY_MODE, ACT_UP, false, 0, MENU_PAD_CONFIG, true},
        {"down with confirm held", MENU_KEY_CONFIG, ACT_DOWN, true, 0, MENU_KEY_CONFIG, false},
        {"up with confirm held", MENU_KEY_CONFIG, ACT_UP, true, 0, MENU_KEY_CONFIG, false},
        {"down while configuring", MENU_KEY_CONFIG, ACT_DOWN, false, 3, MENU_KEY_CONFIG, false},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        ClearSoundLog();
        g_menuCursor = c.cursor;
        g_modeMessage = 1;
        g_keyConfigStep = c.keyStep;
        PressOnly(c.action);
        if (c.confirmHeld) {
            // Added after PressOnly and already latched: confirm then does nothing of its own, and
            // the row tests only that holding it blocks the move.
            g_btnConfirm = 1;
            g_btnConfirmLatch = 1;
        }
        UpdateTitle();
        EXPECT_EQ(g_menuCursor, c.cursorAfter) << c.name;
        EXPECT_EQ(*LatchOf(c.action), c.latched ? 1 : 0) << c.name;
        // Only a move takes the display-mode message away.
        EXPECT_EQ(g_modeMessage, c.latched ? 0 : 1) << c.name;
        EXPECT_SOUND_COUNT(c.latched ? 1 : 0, EffectPlays(SFX_CURSOR));
        EXPECT_EQ(g_titleState, TITLE_MAIN_MENU) << c.name;
    }
}

// Confirm on the pad item would normally set the step to 1, so a step that stays at 2 proves a
// running configuration is not restarted. The clear latch shows that the press was not taken at
// all.
TEST_F(Title, ConfigurationRunningBlocksTheMenu) {
    g_menuCursor = MENU_PAD_CONFIG;
    g_padConfigStep = 2;
    PressOnly(ACT_CONFIRM);
    UpdateTitle();
    EXPECT_EQ(g_btnConfirmLatch, 0);
    EXPECT_EQ(g_padConfigStep, 2);
    EXPECT_EQ(g_keyConfigStep, 0);
}

// Each row runs one 10 ms frame, which changes the alpha by 10, and pairs sit on either side of a
// threshold. Fading out, 35 becomes 25 and goes on, while 29 becomes 19 and switches page. Fading
// in, 225 becomes 235 and goes on, while 226 becomes 236 and lands at 255.
TEST_F(Title, PageFadesMoveTheLayerAndLandOnTheirPages) {
    struct Case {
        int32_t state;
        double alpha;
        int32_t stateAfter;
        double alphaAfter;
        int32_t listCursorAfter;  // the cursor starts at 2, character 3 was played
        double cursorFlashAfter;  // starts at 9
    } cases[] = {
        // Fade-outs: -10 at a 10 ms frame; below 20 the next page starts at 0.
        {TITLE_MENU_TO_CHARS_OUT, 35.0, TITLE_MENU_TO_CHARS_OUT, 25.0, 2, 9.0},
        {TITLE_MENU_TO_CHARS_OUT, 29.0, TITLE_MENU_TO_CHARS_IN, 0.0, 0, 9.0},
        {TITLE_CHARS_TO_MENU_OUT, 29.0, TITLE_CHARS_TO_MENU_IN, 0.0, 2, 9.0},
        {TITLE_CHARS_TO_STAGES_OUT, 29.0, TITLE_CHARS_TO_STAGES_IN, 0.0, 0, 9.0},
        {TITLE_STAGES_TO_CHARS_OUT, 29.0, TITLE_STAGES_TO_CHARS_IN, 0.0, 3, 9.0},
        // Fade-ins: +10; above 235 the page is at rest at 255.
        {TITLE_MENU_TO_CHARS_IN, 225.0, TITLE_MENU_TO_CHARS_IN, 235.0, 2, 9.0},
        {TITLE_MENU_TO_CHARS_IN, 226.0, TITLE_CHARACTER_SELECT, 255.0, 2, 0.0},
        {TITLE_CHARS_TO_MENU_IN, 226.0, TITLE_MAIN_MENU, 255.0, 2, 9.0},
        {TITLE_CHARS_TO_STAGES_IN, 226.0, TITLE_STAGE_SELECT, 255.0, 2, 9.0},
        {TITLE_STAGES_TO_CHARS_IN, 226.0, TITLE_CHARACTER_SELECT, 255.0, 2, 0.0},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        g_titleState = c.state;
        g_fadeAlpha = c.alpha;
        g_listCursor = 2;
        // Differs from the list cursor 2 and from 0, so coming back from the stages must really
        // put the cursor on the character played.
        g_charId = 3;
        g_cursorFlash = 9.0;
        g_dt = 0.01;
        UpdateTitle();
        SCOPED_TRACE(c.state);
        EXPECT_EQ(g_titleState, c.stateAfter);
        EXPECT_NEAR(g_fadeAlpha, c.alphaAfter, 1e-9);
        EXPECT_EQ(g_listCursor, c.listCursorAfter);
        // Only arriving at the character list clears the flash; the other changes of page leave it
        // at 9.
        EXPECT_EQ(g_cursorFlash, c.cursorFlashAfter);
    }
}

// The fourth row appears once characters 0 to 2 all stand at 6 cleared stages; one of them at 5 is
// enough to keep it hidden. The list picture is cut to the open rows, 32 pixels each: 3 rows make
// 96 and 4 make 128.
TEST_F(Title, FourthCharacterUnlocksWhenTheOtherThreeClearedEverything) {
    struct Case {
        int32_t progress[4];
        int32_t lastCursor;
        int32_t listHeight;
        int32_t clearedMarks;
    } cases[] = {
        {{6, 6, 5, 0}, 2, 96, 2},
        {{6, 6, 6, 0}, 3, 128, 3},
        {{6, 6, 6, 6}, 3, 128, 4},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        memcpy(g_progress, c.progress, sizeof g_progress);
        g_titleState = TITLE_CHARACTER_SELECT;
        // Five presses are more than the three moves the longest list allows, so the cursor must
        // end on the last open row. PressOnly is repeated because a key still latched from the
        // last move would not count again.
        for (int press = 0; press < 5; ++press) {
            PressOnly(ACT_DOWN);
            UpdateTitle();
        }
        SCOPED_TRACE(c.lastCursor);
        EXPECT_EQ(g_listCursor, c.lastCursor);
        DrawLayer(DrawTitleScreen);
        // Sprites are identified by the top left corner of their source on the sheet, so these
        // lookups depend on the sheet's layout.
        std::vector<HeadlessDraw> list = SpritesFrom(192, 968);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].source.bottom - list[0].source.top, c.listHeight);
        std::vector<HeadlessDraw> marks = SpritesFrom(192, 1096);
        ASSERT_EQ((int32_t)marks.size(), c.clearedMarks);
        for (int32_t i = 0; i < c.clearedMarks; ++i) EXPECT_EQ(marks[i].y, 286 + 32 * i);
    }
}

// A move sets the offset to 32, and the picture slides back at 180 pixels per second. The slide
// already runs in the frame of the move, so a 10 ms frame leaves 32 - 1.8 = 30.2, and the picture
// is drawn that far right of its resting x of 368.
TEST_F(Title, CharacterMovesFlashThePictureWhichSlidesBack) {
    g_titleState = TITLE_CHARACTER_SELECT;
    g_dt = 0.01;
    PressOnly(ACT_DOWN);
    UpdateTitle();
    EXPECT_EQ(g_listCursor, 1);
    EXPECT_NEAR(g_cursorFlash, 32.0 - 1.8, 1e-9);  // the same frame already slides
    EXPECT_SOUND_COUNT(1, EffectPlays(SFX_CURSOR));
    DrawLayer(DrawTitleScreen);
    std::vector<HeadlessDraw> picture = SpritesFrom(272 + 32, 1176);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_FLOAT_EQ(picture[0].x, (float)(368 + 30.2));
    EXPECT_EQ(picture[0].y, 276 + 32);
    // The remaining 30.2 pixels take 17 frames at 1.8 each, so thirty are plenty and the exact
    // zero below shows that the slide stops there. Down stays held meanwhile; its latch must keep
    // the cursor on row 1, or the single up press would not reach row 0.
    for (int frame = 0; frame < 30; ++frame) UpdateTitle();
    EXPECT_EQ(g_cursorFlash, 0.0);
    PressOnly(ACT_UP);
    UpdateTitle();
    EXPECT_EQ(g_listCursor, 0);
    PressOnly(ACT_UP);
    UpdateTitle();
    EXPECT_EQ(g_listCursor, 0);
    // The press at the top did not move the cursor, so it is not latched.
    EXPECT_EQ(g_keyUpLatch, 0);
}

// Confirm on the character list has two outcomes, chosen by the main-menu item that led here:
// story starts the game at once, practice goes on to the stage list. The stale stage, score and
// lives set up in each row show which values a start resets.
TEST_F(Title, CharacterListConfirmAndCancel) {
    struct Case {
        const char* name;
        int32_t menuCursor;
        Action action;
        int32_t stateAfter;
        bool gameStarts;
    } cases[] = {
        {"story start", MENU_STORY, ACT_CONFIRM, TITLE_CHARACTER_SELECT, true},
        {"practice on to the stages", MENU_PRACTICE, ACT_CONFIRM, TITLE_CHARS_TO_STAGES_OUT, false},
        {"cancel back to the menu", MENU_STORY, ACT_CANCEL, TITLE_CHARS_TO_MENU_OUT, false},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        g_titleState = TITLE_CHARACTER_SELECT;
        g_menuCursor = c.menuCursor;
        g_listCursor = 2;
        g_charId = 0;
        g_stage = 4;
        g_score = 500;
        g_scoreShown = 500.0;
        g_lives = 1.0;
        PressOnly(c.action);
        UpdateTitle();
        // A story start leaves the title state as it is; the scene fade takes the program out of
        // the title.
        EXPECT_EQ(g_titleState, c.stateAfter) << c.name;
        EXPECT_EQ(*LatchOf(c.action), 1) << c.name;
        // Confirm copies the list cursor, 2, into the character; cancel must leave the old
        // character alone.
        EXPECT_EQ(g_charId, c.action == ACT_CONFIRM ? 2 : 0) << c.name;
        EXPECT_EQ(g_fadeState, c.gameStarts ? FADE_OUT : FADE_NONE) << c.name;
        if (c.gameStarts) {
            EXPECT_EQ(g_nextSceneId, SCENE_STAGE);
            EXPECT_EQ(g_stage, 0);
            EXPECT_EQ(g_score, 0);
            EXPECT_EQ(g_scoreShown, 0.0);
            // Story begins with four lives, whereas a practice start in the stage list test gives
            // none.
            EXPECT_EQ(g_lives, 4.0);
        } else {
            // Going on to the stages or back to the menu starts no game, so its values must
            // survive.
            EXPECT_EQ(g_stage, 4) << c.name;
            EXPECT_EQ(g_lives, 1.0) << c.name;
        }
    }
}

// The number of cleared stages limits the cursor: with 2 cleared it can reach rows 0 and 1. With
// none it rests on row 0, but confirm is refused there.
TEST_F(Title, StageListOffersOnlyClearedStages) {
    struct Case {
        int32_t cleared;
        int32_t lastCursor;
        bool confirmStarts;
    } cases[] = {
        {0, 0, false},
        {2, 1, true},
        {6, 5, true},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        SCOPED_TRACE(c.cleared);
        g_titleState = TITLE_STAGE_SELECT;
        g_storyMode = 0;
        g_charId = 1;
        g_progress[1] = c.cleared;
        g_progress[0] = 6;  // another character's progress does not count
        g_score = 77;
        g_lives = 3.0;
        // Seven presses exceed the five moves that six stages allow, so every row ends on its
        // limit.
        for (int press = 0; press < 7; ++press) {
            PressOnly(ACT_DOWN);
            UpdateTitle();
        }
        EXPECT_EQ(g_listCursor, c.lastCursor);
        EXPECT_EQ(g_keyDownLatch, 0);  // the last press hit the end

        DrawLayer(DrawTitleScreen);
        // All six rows are drawn whatever the progress; stages not yet cleared are only dimmed to
        // 127.
        for (int32_t s = 0; s < 6; ++s) {
            std::vector<HeadlessDraw> row = SpritesFrom(296, 968 + 28 * s);
            ASSERT_EQ(row.size(), 1u);
            EXPECT_EQ(row[0].y, 262 + 28 * s);
            EXPECT_EQ(Alpha(row[0]), s < c.cleared ? 255u : 127u) << s;
        }

        PressOnly(ACT_CONFIRM);
        UpdateTitle();
        // A refused confirm is not latched either, like a cursor press at the end of a list.
        EXPECT_EQ(g_btnConfirmLatch, c.confirmStarts ? 1 : 0);
        EXPECT_EQ(g_fadeState, c.confirmStarts ? FADE_OUT : FADE_NONE);
        if (c.confirmStarts) {
            EXPECT_EQ(g_nextSceneId, SCENE_STAGE);
            EXPECT_EQ(g_stage, c.lastCursor);
            EXPECT_EQ(g_score, 0);
            EXPECT_EQ(g_lives, 0.0);
            // A practice start marks both partners' talks as pending.
            EXPECT_EQ(g_partnerTalkPending[0], 1);
            EXPECT_EQ(g_partnerTalkPending[1], 1);
        } else {
            EXPECT_EQ(g_score, 77);
            // Cancel must still work when no stage is open, or a player without progress could not
            // leave this page.
            PressOnly(ACT_CANCEL);
            UpdateTitle();
            EXPECT_EQ(g_titleState, TITLE_STAGES_TO_CHARS_OUT);
        }
    }
}

// A progress value above six must not widen the list. With 200 as the only limit, twenty presses
// would carry the cursor far beyond index 5, the last stage.
TEST_F(Title, DamagedProgressNeverReachesPastTheSixStages) {
    g_titleState = TITLE_STAGE_SELECT;
    g_charId = 0;
    g_progress[0] = 200;
    for (int press = 0; press < 20; ++press) {
        PressOnly(ACT_DOWN);
        UpdateTitle();
    }
    EXPECT_EQ(g_listCursor, 5);
}

// Practice needs two confirms, one per list, with two page fades between them. One press held all
// the way may count only for the first; the second needs a release.
TEST_F(Title, ConfirmHeldThroughThePracticeFadesStartsNothing) {
    g_titleState = TITLE_CHARACTER_SELECT;
    g_menuCursor = MENU_PRACTICE;
    g_storyMode = 0;
    g_listCursor = 1;
    g_progress[1] = 3;
    // At 16 ms the alpha changes by 16 a frame, so a fade out from 255 and the fade in take about
    // thirty frames, well within the 200 allowed below.
    g_dt = 0.016;
    // Pressed once, outside the loop: repeating PressOnly each frame would make fresh presses and
    // defeat the test.
    PressOnly(ACT_CONFIRM);
    int frames = 0;
    // Held all the way: the latch the choice set stays set.
    while (g_titleState != TITLE_STAGE_SELECT && frames < 200) {
        UpdateTitle();
        ++frames;
    }
    ASSERT_EQ(g_titleState, TITLE_STAGE_SELECT);
    EXPECT_EQ(g_charId, 1);
    EXPECT_EQ(g_listCursor, 0);
    // Stage 0 is open here, since character 1 has three cleared, so the latch alone keeps these
    // twenty frames from starting it.
    for (int frame = 0; frame < 20; ++frame) UpdateTitle();
    EXPECT_EQ(g_fadeState, FADE_NONE);
    // Released for a frame (as input reading clears the latch), then pressed.
    ReleaseAllActions();
    // One update with nothing pressed separates the two presses.
    UpdateTitle();
    PressOnly(ACT_CONFIRM);
    UpdateTitle();
    EXPECT_EQ(g_fadeState, FADE_OUT);
    EXPECT_EQ(g_nextSceneId, SCENE_STAGE);
    EXPECT_EQ(g_stage, 0);
}

// Switches twice, so the mode goes to 1 and back to 0. The message, the saved byte and the drawn
// text must all follow the newly chosen mode, and the message takes the place of the item's help
// line.
TEST_F(Title, DisplayModeSwitchShowsTheModeChosenAndSavesEachTime) {
    g_menuCursor = MENU_DISPLAY_MODE;
    int32_t expected[] = {1, 0};
    for (int32_t mode : expected) {
        PressOnly(ACT_CONFIRM);
        UpdateTitle();
        EXPECT_EQ(g_windowMode, mode);
        EXPECT_EQ(g_modeMessage, 1);
        if (FRONT_SEES_DEVICES) {
            EXPECT_EQ(SavedByte("game/data_window.dat"), mode);
        }
        ExpectSaved(true, "each switch saves");
        DrawLayer(DrawTitleTexts);
        EXPECT_NE(TextDrawn(g_modeMessageText[mode]), nullptr);
        EXPECT_EQ(TextDrawn(g_modeMessageText[1 - mode]), nullptr);
        EXPECT_NE(TextDrawn(g_nextStartText), nullptr);
        EXPECT_EQ(TextDrawn(g_menuHelpText[MENU_DISPLAY_MODE]), nullptr);
    }
    // A move takes the message away and brings the help line back.
    PressOnly(ACT_UP);
    // The move lands on the pad item, so that item's help line is expected now.
    UpdateTitle();
    DrawLayer(DrawTitleTexts);
    EXPECT_EQ(TextDrawn(g_nextStartText), nullptr);
    EXPECT_NE(TextDrawn(g_menuHelpText[MENU_PAD_CONFIG]), nullptr);
}

// Version and disclaimer appear on every page; the prompt and the trait line depend on the state.
// The trait is absent both when leaving the characters for the menu and when returning from the
// stages, although the character prompt is shown in both.
TEST_F(Title, TextsByPage) {
    struct Case {
        int32_t state;
        int32_t menuCursor;
        int32_t keyStep;
        const char* const* prompt;  // the line at (376, 424), or null
        bool trait;
        // Whether the version and disclaimer follow g_fadeAlpha. Of these rows only the two lists
        // at rest do; elsewhere those two texts keep full brightness while the prompt still fades.
        bool sceneColours;
    } cases[] = {
        {TITLE_MENU_FADE_IN, MENU_STORY, 0, &g_menuHelpText[MENU_STORY], false, false},
        {TITLE_MAIN_MENU, MENU_PRACTICE, 0, &g_menuHelpText[MENU_PRACTICE], false, false},
        {TITLE_MAIN_MENU, MENU_KEY_CONFIG, 3, nullptr, false, false},
        {TITLE_CHARS_TO_MENU_IN, MENU_STORY, 0, &g_menuHelpText[MENU_STORY], false, false},
        {TITLE_MENU_TO_CHARS_IN, MENU_STORY, 0, &g_charPromptText, true, false},
        {TITLE_CHARACTER_SELECT, MENU_STORY, 0, &g_charPromptText, true, true},
        {TITLE_CHARS_TO_MENU_OUT, MENU_STORY, 0, &g_charPromptText, false, false},
        {TITLE_CHARS_TO_STAGES_OUT, MENU_PRACTICE, 0, &g_charPromptText, true, false},
        {TITLE_STAGES_TO_CHARS_IN, MENU_PRACTICE, 0, &g_charPromptText, false, false},
        {TITLE_CHARS_TO_STAGES_IN, MENU_PRACTICE, 0, &g_stagePromptText, false, false},
        {TITLE_STAGE_SELECT, MENU_PRACTICE, 0, &g_stagePromptText, false, true},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        SCOPED_TRACE(c.state);
        g_titleState = c.state;
        g_menuCursor = c.menuCursor;
        g_keyConfigStep = c.keyStep;
        g_listCursor = 2;
        g_fadeAlpha = 200.0;
        DrawLayer(DrawTitleTexts);
        // The exact total also catches a text drawn where none belongs. The character list at rest
        // expects four, the running key configuration only two.
        int32_t expectedTexts = 2 + (c.prompt ? 1 : 0) + (c.trait ? 1 : 0);
        EXPECT_EQ(g_headlessGfx.drawCount, expectedTexts);

        const HeadlessDraw* version = TextDrawn(g_versionText);
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->rect.left, 370);
        EXPECT_EQ(version->rect.bottom, 40);
        EXPECT_EQ(version->format, GFX_TEXT_NOCLIP);
        EXPECT_EQ(version->font, g_menuFont);
        // The alpha is drawn as brightness, not as transparency: 200 is 0xC8 in each colour
        // channel, under an opaque 0xFF.
        EXPECT_EQ(version->color, c.sceneColours ? 0xFFC8C8C8u : 0xFFFFFFFFu);
        // At full brightness the disclaimer's shares are taken of 255: 0.3 gives 76 (0x4C) and 0.7
        // gives 178 (0xB2), both cut to whole numbers.
        const HeadlessDraw* disclaimer = TextDrawn(g_disclaimerText);
        ASSERT_NE(disclaimer, nullptr);
        EXPECT_EQ(disclaimer->rect.right, 570);
        EXPECT_EQ(disclaimer->rect.bottom, 488);
        // 0.3 and 0.7 of the scene alpha 200.
        EXPECT_EQ(disclaimer->color, c.sceneColours ? 0xFF3C8C8Cu : 0xFF4CB2B2u);
        if (c.prompt) {
            const HeadlessDraw* prompt = TextDrawn(*c.prompt);
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->rect.left, 376);
            EXPECT_EQ(prompt->rect.top, 424);
            EXPECT_EQ(prompt->format, GFX_TEXT_NOCLIP | GFX_TEXT_CENTER);
            EXPECT_EQ(prompt->color, 0xFFC8C8C8u);
        }
        if (c.trait) {
            const HeadlessDraw* trait = TextDrawn(g_traitText[2]);
            ASSERT_NE(trait, nullptr);
            EXPECT_EQ(trait->rect.top, 384);
        }
    }
}

// Draws each page at alpha 100, so a picture that follows the fade shows 100 and one that ignores
// it shows 255. On the two lists at rest the logo and the art follow it too; during page fades
// they stay opaque and only the page's own pictures fade.
TEST_F(Title, PicturesByPageAndTheirAlphas) {
    struct Case {
        int32_t state;
        int32_t menuCursor;
        bool menu, characters, stages;
        bool storyHighScore;
        uint32_t artAlpha, logoAlpha;
        // Rows are 36 pixels apart on the menu, 32 on the characters and 28 on the stages: the pad
        // item, third below the top, gives 264 + 108, and stage 2 gives 264 + 56 = 320.
        float cursorX, cursorY;  // 0: no cursor
    } cases[] = {
        {TITLE_INTRO, MENU_STORY, false, false, false, false, 0, 255, 0, 0},
        {TITLE_MENU_FADE_IN, MENU_STORY, true, false, false, false, 100, 255, 200, 264},
        {TITLE_MAIN_MENU, MENU_PAD_CONFIG, true, false, false, false, 255, 255, 200, 264 + 108},
        {TITLE_MENU_TO_CHARS_OUT, MENU_STORY, true, false, false, false, 255, 255, 200, 264},
        {TITLE_MENU_TO_CHARS_IN, MENU_STORY, false, true, false, true, 255, 255, 220, 284 + 64},
        {TITLE_CHARACTER_SELECT, MENU_STORY, false, true, false, true, 100, 100, 220, 284 + 64},
        {TITLE_CHARACTER_SELECT, MENU_PRACTICE, false, true, false, false, 100, 100, 220, 348},
        {TITLE_CHARS_TO_STAGES_OUT, MENU_PRACTICE, false, true, false, false, 255, 255, 220, 348},
        {TITLE_CHARS_TO_MENU_IN, MENU_STORY, true, false, false, false, 255, 255, 200, 264},
        {TITLE_CHARS_TO_STAGES_IN, MENU_PRACTICE, false, false, true, false, 255, 255, 220, 320},
        {TITLE_STAGE_SELECT, MENU_PRACTICE, false, false, true, false, 100, 100, 220, 320},
        {TITLE_STAGES_TO_CHARS_OUT, MENU_PRACTICE, false, false, true, false, 255, 255, 220, 320},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        SCOPED_TRACE(c.state);
        g_titleState = c.state;
        g_menuCursor = c.menuCursor;
        g_listCursor = 2;
        // Cursor 2 and character 1 differ on purpose, so a score looked up with the wrong one of
        // them shows the wrong digits.
        g_charId = 1;
        g_progress[1] = 6;
        g_hiScores[2][0] = 4321;       // story, the character under the cursor
        // Column 0 holds the story score and column 1 + stage the practice scores.
        g_hiScores[1][1 + 2] = 98765;  // practice, the chosen character's stage 2
        g_fadeAlpha = 100.0;
        DrawLayer(DrawTitleScreen);

        EXPECT_EQ(SpritesFrom(0, 376).size(), 192u);  // the backdrop, always opaque
        EXPECT_EQ(Alpha(SpritesFrom(0, 376)[0]), 255u);
        std::vector<HeadlessDraw> art = SpritesFrom(0, 1152);
        ASSERT_EQ(art.size(), c.state == TITLE_INTRO ? 0u : 1u);
        if (!art.empty()) {
            EXPECT_EQ(Alpha(art[0]), c.artAlpha);
        }
        std::vector<HeadlessDraw> logo = SpritesFrom(0, 736);
        ASSERT_EQ(logo.size(), 1u);
        EXPECT_EQ(Alpha(logo[0]), c.logoAlpha);
        EXPECT_EQ(Alpha(SpritesFrom(0, 864)[0]), c.logoAlpha);

        EXPECT_EQ(SpritesFrom(0, 968).size(), c.menu ? 1u : 0u);
        EXPECT_EQ(SpritesFrom(192, 968).size(), c.characters ? 1u : 0u);
        EXPECT_EQ(SpritesFrom(296, 968).size(), c.stages ? 1u : 0u);
        std::vector<HeadlessDraw> cursor = SpritesFrom(272, 1152);
        ASSERT_EQ(cursor.size(), c.cursorX == 0 ? 0u : 1u);
        if (!cursor.empty()) {
            EXPECT_EQ(cursor[0].x, c.cursorX);
            EXPECT_EQ(cursor[0].y, c.cursorY);
            EXPECT_EQ(Alpha(cursor[0]), 100u);
        }

        // The high score box: eight opaque digit cells at y 420, from x 16.
        std::vector<HeadlessDraw> digits = SpritesAtRow(420);
        // The character pages show the box only when reached through story; in practice it waits
        // until a stage is under the cursor.
        bool box = c.storyHighScore || c.stages;
        ASSERT_EQ(digits.size(), box ? 8u : 0u);
        EXPECT_EQ(SpritesFrom(528, 120).size(), box ? 1u : 0u);
        if (box) {
            // The drawn number has a fixed zero after the stored score: 4321 appears as 43210,
            // padded to eight digits.
            const char* expected = c.stages ? "00987650" : "00043210";
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(digits[i].x, 16 + 16 * i);
                // Digit cells are 16 pixels wide on the sheet from x 656, so a 4 is cut from 656 +
                // 64 = 720.
                EXPECT_EQ(digits[i].source.left, 656 + 16 * (expected[i] - '0')) << i;
                EXPECT_EQ(Alpha(digits[i]), 255u);
            }
        }
    }
}

// Step n waits for slot n - 1, and that slot is left out while the blink timer is at most 0.5. A
// panel whose configuration is not running is a preview at alpha 127 with nothing blinking, even
// when the timer lies in the hiding half.
TEST_F(Title, ConfigurationPanelsBlinkTheSlotWaitingForItsInput) {
    struct Case {
        const char* name;
        int32_t menuCursor;
        int32_t keyStep, padStep;
        double blink;
        uint32_t alpha;
        int32_t missingSlot;  // -1: all drawn
    } cases[] = {
        {"key step 3, first half", MENU_KEY_CONFIG, 3, 0, 0.3, 255, 2},
        {"key step 3, exactly half", MENU_KEY_CONFIG, 3, 0, 0.5, 255, 2},
        {"key step 3, second half", MENU_KEY_CONFIG, 3, 0, 0.7, 255, -1},
        {"keys, no configuration", MENU_KEY_CONFIG, 0, 0, 0.3, 127, -1},
        {"pad step 1", MENU_PAD_CONFIG, 0, 1, 0.2, 255, 0},
        {"pad, no configuration", MENU_PAD_CONFIG, 0, 0, 0.2, 127, -1},
        {"cursor elsewhere", MENU_STORY, 0, 0, 0.2, 0, -1},
    };
    for (const Case& c : cases) {
        ResetFrontState();
        SCOPED_TRACE(c.name);
        g_menuCursor = c.menuCursor;
        g_keyConfigStep = c.keyStep;
        g_padConfigStep = c.padStep;
        g_blinkTimer = c.blink;
        DrawLayer(DrawTitleScreen);
        std::vector<HeadlessDraw> panels = SpritesAtRow(396);
        std::vector<HeadlessDraw> slots = SpritesAtRow(424);
        if (c.menuCursor == MENU_STORY) {
            EXPECT_TRUE(panels.empty());
            EXPECT_TRUE(slots.empty());
            continue;
        }
        bool keys = c.menuCursor == MENU_KEY_CONFIG;
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(panels[0].source.left, keys ? 0 : 128);
        EXPECT_EQ(panels[0].source.right - panels[0].source.left, keys ? 224 : 96);
        EXPECT_EQ(panels[0].x, keys ? 400 : 464);
        EXPECT_EQ(Alpha(panels[0]), c.alpha);
        int32_t slotCount = keys ? 7 : 3;
        ASSERT_EQ((int32_t)slots.size(), slotCount - (c.missingSlot >= 0 ? 1 : 0));
        float firstX = keys ? 404 : 472;
        for (const HeadlessDraw& slot : slots) {
            // With no slot missing the index is -1, which gives an x 32 pixels left of the first
            // slot (372 or 440), so the check holds without a special case.
            EXPECT_NE(slot.x, firstX + 32 * c.missingSlot);
            EXPECT_EQ(Alpha(slot), c.alpha);
        }
    }
}

// Key codes map to glyphs in runs of consecutive codes, each step 16 pixels to the right; the
// table takes both ends of each run. For example 2 lies at 0 and 11 at 9 * 16 = 144. Codes 57 and
// 255 share one glyph on the lower row.
TEST_F(Title, GlyphsFollowTheKeyCodeAndTheButtonNumber) {
    struct Case {
        int32_t code;
        int32_t glyphX, glyphY;
    } keys[] = {
        {2, 0, 1256},     {11, 144, 1256},  {16, 160, 1256},  {25, 304, 1256},
        {30, 320, 1256},  {38, 448, 1256},  {44, 464, 1256},  {50, 560, 1256},
        {203, 496, 1288}, {205, 512, 1288}, {200, 528, 1288}, {208, 544, 1288},
        {57, 560, 1288},  {255, 560, 1288},
    };
    g_menuCursor = MENU_KEY_CONFIG;
    for (const Case& c : keys) {
        g_keyCode[0] = c.code;
        DrawLayer(DrawTitleScreen);
        std::vector<HeadlessDraw> slots = SpritesAtRow(424);
        // No configuration is running, so no slot blinks and all seven are drawn.
        ASSERT_EQ(slots.size(), 7u);
        EXPECT_EQ(slots[0].source.left, c.glyphX) << c.code;
        EXPECT_EQ(slots[0].source.top, c.glyphY) << c.code;
        EXPECT_EQ(slots[0].source.right - slots[0].source.left, 16);
        EXPECT_EQ(slots[0].source.bottom - slots[0].source.top, 32);
    }
    // Buttons 1 to 9 lie at (number - 1) * 16, and button 0 follows them at 144 instead of coming
    // first.
    Case buttons[] = {{0, 144, 1256}, {1, 0, 1256}, {9, 128, 1256}};
    g_menuCursor = MENU_PAD_CONFIG;
    for (const Case& c : buttons) {
        g_padButton[1] = c.code;
        DrawLayer(DrawTitleScreen);
        std::vector<HeadlessDraw> slots = SpritesAtRow(424);
        ASSERT_EQ(slots.size(), 3u);
        // The second pad slot, one 32-pixel step right of the first at 472.
        EXPECT_EQ(slots[1].x, 504);
        EXPECT_EQ(slots[1].source.left, c.glyphX) << c.code;
    }
}

}  // namespace
