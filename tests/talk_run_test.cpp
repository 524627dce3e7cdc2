// Stage 0's conversation played in the whole program on the headless
// backend for characters 0, 1 and 2: started through the real title with
// confirm presses on the keyboard, the stage flown to its top with the
// character kept alive by the test, then the cancel key pressed once a
// second. The conversation must open at the character's first entry when
// the view reaches the top, move on by exactly one entry per press, show the
// lines and portrait of the entry it is on, spawn the stage-0 boss as the
// entry that calls it is left, close after its last entry, and leave the
// boss in play.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "common/game_state.h"
#include "front/front_state.h"
#include "front/text_tables.h"
#include "platform/headless/headless_gfx.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_window.h"
#include "shell/graphics.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/scratch_game_folder.h"
#include "tests/test_support.h"

namespace {

const uint32_t FRAME_MS = 20;
const uint32_t FRAMES_PER_SECOND = 1000 / FRAME_MS;
// The game polls the keyboard once a frame; a press is held for 0.12 s.
const uint32_t PRESS_FRAMES = 6;
const int32_t KEY_DOWN_ARROW = DEFAULT_KEY_CODES[3];
const int32_t KEY_CONFIRM = DEFAULT_KEY_CODES[4];
const int32_t KEY_CANCEL = DEFAULT_KEY_CODES[5];

struct TalkCase {
    int32_t charId;
    std::vector<int32_t> entries;  // the conversation, first to last
    int32_t callEntry;             // leaving it spawns the boss
};

void PrintTo(const TalkCase& c, std::ostream* os) { *os << "character " << c.charId; }

std::vector<int32_t> Run(int32_t first, int32_t last) {
    std::vector<int32_t> entries;
    for (int32_t e = first; e <= last; ++e) entries.push_back(e);
    return entries;
}

const TalkCase TALK_CASES[] = {
    {0, Run(1, 12), 7},
    {1, Run(101, 104), 101},
    {2, Run(201, 205), 201},
};

enum Phase {
    WAIT_FOR_TITLE,
    SKIP_INTRO,
    CHOOSE_STORY,
    WAIT_FOR_LIST,
    MOVE_TO_CHARACTER,
    CHOOSE_CHARACTER,
    FLY_TO_THE_TOP,
    TALK,
    DONE,
};

struct Press {
    int32_t lineBefore;
    int32_t lineAfter;
};

struct Observed {
    const TalkCase* c;
    Phase phase;
    uint32_t phaseFrame;
    uint32_t lastFrame;
    int32_t downsLeft;
    int32_t openedAt;  // the first entry shown, -1 until one opens
    uint32_t openedFrame;
    std::vector<int32_t> shown;  // entries in the order shown, no repeats
    std::vector<Press> presses;
    int32_t pressLine;  // the entry the running press started on
    int wrongLines;     // frames showing another entry's lines
    int wrongFaces;
    int32_t bossFirstSeenOn;  // the entry shown when the boss first was in the pool
    bool bossStandIn;
    uint32_t lastPressFrame;
    uint32_t closedFrame;
    int32_t stageAtOpen;
    double scrollYAtOpen;
};

Observed s_seen;

void Next(Phase phase, uint32_t frame) {
    s_seen.phase = phase;
    s_seen.phaseFrame = frame + 1;
}

// A key held down from the phase's first frame for PRESS_FRAMES; true once it
// has been up again as long.
bool PressKey(int32_t key, uint32_t frame) {
    uint32_t age = frame - s_seen.phaseFrame;
    if (age == 0) HeadlessSetKey(key, true);
    if (age == PRESS_FRAMES) HeadlessSetKey(key, false);
    return age >= 2 * PRESS_FRAMES;
}

Actor* StageZeroBoss() {
    for (Actor& a : g_objects) {
        if (a.state != STATE_FREE && a.kind == KIND_STAGE0_BOSS) return &a;
    }
    return nullptr;
}

int CountObjectsInUse() {
    int n = 0;
    for (const Actor& a : g_objects) n += a.state != STATE_FREE;
    return n;
}

int CountStageZeroBosses() {
    int n = 0;
    for (const Actor& a : g_objects) n += a.state != STATE_FREE && a.kind == KIND_STAGE0_BOSS;
    return n;
}

// An empty line draws nothing, so it leaves nothing in the log.
bool PresentedText(const char* text) {
    if (text && !text[0]) return true;
    for (int32_t i = 0; i < g_headlessGfx.presentedCount; ++i) {
        const HeadlessDraw& d = g_headlessGfx.presented[i];
        if (d.type == HEADLESS_DRAW_TEXT && d.font == g_talkFont && d.text == text) return true;
    }
    return false;
}

bool PresentedPortrait(int32_t face) {
    int32_t x = face % 8 * 128;
    int32_t y = face < 8 ? 480 : 608;
    for (int32_t i = 0; i < g_headlessGfx.presentedCount; ++i) {
        const HeadlessDraw& d = g_headlessGfx.presented[i];
        if (d.type == HEADLESS_DRAW_SPRITE && d.source.left == x && d.source.top == y &&
            d.x == 496.0f && d.y == 352.0f) {
            return true;
        }
    }
    return false;
}

// What the frame just presented shows of the conversation, and the boss.
void Watch() {
    if (g_sceneId != SCENE_STAGE) return;
    if (g_talkActive == 1) {
        if (s_seen.openedAt < 0) {
            s_seen.openedAt = g_talkLine;
            s_seen.stageAtOpen = g_stage;
            s_seen.scrollYAtOpen = g_scrollY;
        }
        if (s_seen.shown.empty() || s_seen.shown.back() != g_talkLine) {
            s_seen.shown.push_back(g_talkLine);
        }
        const TalkEntry& entry = g_talkTable[g_talkLine];
        if (!PresentedText(entry.line1) || !PresentedText(entry.line2)) ++s_seen.wrongLines;
        if (!PresentedPortrait(g_talkFace[g_talkLine])) ++s_seen.wrongFaces;
    }
    Actor* boss = StageZeroBoss();
    if (boss && s_seen.bossFirstSeenOn < 0) {
        s_seen.bossFirstSeenOn = g_talkLine;
        if (boss->hp == 0.0 && boss->vy == 0.0 && boss->h == 0.0) {
            // The boss's family is not in this build: its record has only the
            // common set-up. Give it the rising entrance its set-up gives,
            // so the conversation can wait for its arrival as it would.
            s_seen.bossStandIn = true;
            boss->x = 220.0;
            boss->y = 120.0;
            boss->w = 40.0;
            boss->h = 1.0;
            boss->vy = 80.0;
            boss->srcX = 144;
            boss->srcY = 200;
        }
    }
}

// A record with no size got the common set-up alone: its family is not in
// this build, so it would stand where it was spawned for ever and the pool
// would run full. Taken away as it would have flown off the field.
void FreeObjectsOfMissingFamilies() {
    for (Actor& a : g_objects) {
        if (a.state != STATE_FREE && a.w == 0.0 && a.h == 0.0 && a.kind != KIND_STAGE0_BOSS) {
            a.state = STATE_FREE;
        }
    }
}

void Script(uint32_t frame) {
    HeadlessSetTick(FRAME_MS * frame);
    s_seen.lastFrame = frame;
    bool settled = g_fadeState == FADE_NONE;
    // The character is kept alive by the test only, with energy well above the
    // 4.1 at which character 2's first partner would arrive and talk.
    if (g_sceneId == SCENE_STAGE && g_player.state != PLAYER_DYING) g_player.hp = 16.0;
    Watch();
    FreeObjectsOfMissingFamilies();
    switch (s_seen.phase) {
        case WAIT_FOR_TITLE:
            if (g_sceneId == SCENE_TITLE && settled && frame > 3) Next(SKIP_INTRO, frame);
            break;
        case SKIP_INTRO:
            if (PressKey(KEY_CONFIRM, frame) && g_titleState == TITLE_MAIN_MENU) {
                Next(CHOOSE_STORY, frame);
            }
            break;
        case CHOOSE_STORY:
            if (PressKey(KEY_CONFIRM, frame)) Next(WAIT_FOR_LIST, frame);
            break;
        case WAIT_FOR_LIST:
            if (g_titleState == TITLE_CHARACTER_SELECT) {
                s_seen.downsLeft = s_seen.c->charId;
                Next(s_seen.downsLeft > 0 ? MOVE_TO_CHARACTER : CHOOSE_CHARACTER, frame);
            }
            break;
        case MOVE_TO_CHARACTER:
            if (PressKey(KEY_DOWN_ARROW, frame)) {
                if (--s_seen.downsLeft == 0) {
                    Next(CHOOSE_CHARACTER, frame);
                } else {
                    Next(MOVE_TO_CHARACTER, frame);
                }
            }
            break;
        case CHOOSE_CHARACTER:
            if (PressKey(KEY_CONFIRM, frame)) Next(FLY_TO_THE_TOP, frame);
            break;
        case FLY_TO_THE_TOP:
            if (s_seen.openedAt >= 0) {
                s_seen.openedFrame = frame;
                // The first press once the window is surely fully in.
                Next(TALK, frame + FRAMES_PER_SECOND - 1);
            }
            break;
        case TALK: {
            uint32_t age = frame - s_seen.phaseFrame;
            if (frame >= s_seen.phaseFrame && g_talkActive == 1) {
                if (age % FRAMES_PER_SECOND == 0) {
                    s_seen.pressLine = g_talkLine;
                    s_seen.lastPressFrame = frame;
                    HeadlessSetKey(KEY_CANCEL, true);
                } else if (age % FRAMES_PER_SECOND == PRESS_FRAMES) {
                    HeadlessSetKey(KEY_CANCEL, false);
                    if (s_seen.pressLine != 0) s_seen.presses.push_back({s_seen.pressLine, g_talkLine});
                }
            }
            if (g_talkActive != 1) {
                HeadlessSetKey(KEY_CANCEL, false);
                s_seen.closedFrame = frame;
                Next(DONE, frame);
                HeadlessPostToWindow(MSG_CLOSE, 0);
            }
            break;
        }
        case DONE: break;
    }
}

class TalkRun : public ::testing::TestWithParam<TalkCase> {
protected:
    void SetUp() override { ASSERT_TRUE(EnterScratchGameFolder(&folder_)); }
    void TearDown() override { LeaveScratchGameFolder(&folder_); }
    ScratchGameFolder folder_;
};

TEST_P(TalkRun, StageZeroConversationFromTheTopToTheBoss) {
    const TalkCase& c = GetParam();
    ResetProgramForTest();
    memcpy(g_keyCode, DEFAULT_KEY_CODES, sizeof g_keyCode);
    memcpy(g_padButton, DEFAULT_PAD_BUTTONS, sizeof g_padButton);
    memset(g_progress, 0, sizeof g_progress);
    s_seen = Observed();
    s_seen.c = &c;
    s_seen.openedAt = -1;
    s_seen.bossFirstSeenOn = -1;
    s_seen.stageAtOpen = -1;
    EXPECT_EQ(RunProgram(Script, 9000), 0);
    ASSERT_EQ(s_seen.phase, DONE) << "stuck in phase " << s_seen.phase << " at frame "
                                  << s_seen.lastFrame << ", scroll y " << g_scrollY
                                  << ", entry " << g_talkLine << ", boss seen on "
                                  << s_seen.bossFirstSeenOn << ", records in use "
                                  << CountObjectsInUse() << ", waiting spawns " << PendingSpawnCount();
    EXPECT_EQ(g_charId, c.charId);

    // Opened by the stage event at the top of stage 0, at her first entry.
    EXPECT_EQ(s_seen.stageAtOpen, 0);
    EXPECT_EQ(s_seen.scrollYAtOpen, 0.0);
    EXPECT_EQ(s_seen.openedAt, c.entries.front());

    // Every entry in order, then the closing entry.
    std::vector<int32_t> expected = c.entries;
    expected.push_back(TALK_CLOSING_ENTRY);
    EXPECT_EQ(s_seen.shown, expected);

    // One entry per press: each press left the entry it found.
    ASSERT_EQ(s_seen.presses.size(), c.entries.size());
    for (size_t i = 0; i < s_seen.presses.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i + 1));
        EXPECT_EQ(s_seen.presses[i].lineBefore, c.entries[i]);
        int32_t next = i + 1 < c.entries.size() ? c.entries[i + 1] : TALK_CLOSING_ENTRY;
        EXPECT_EQ(s_seen.presses[i].lineAfter, next);
    }

    // Each frame showed the lines and the portrait of the entry it was on.
    EXPECT_EQ(s_seen.wrongLines, 0);
    EXPECT_EQ(s_seen.wrongFaces, 0);

    // The boss came as the entry after the call was shown, once, and is in
    // play when the conversation has closed.
    int32_t afterCall = c.callEntry + 1;
    EXPECT_EQ(s_seen.bossFirstSeenOn, afterCall);
    EXPECT_EQ(CountStageZeroBosses(), 1);
    Actor* boss = StageZeroBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(BossRecord(), boss);
    EXPECT_EQ(boss->state, 3) << "the fight has started";
    EXPECT_EQ(boss->h, 48.0);
    // The closing entry ends the conversation a quarter second after the
    // last press.
    uint32_t closingFrames = s_seen.closedFrame - s_seen.lastPressFrame;
    EXPECT_GE(closingFrames, FRAMES_PER_SECOND / 4);
    EXPECT_LE(closingFrames, FRAMES_PER_SECOND / 4 + 3);
    if (s_seen.bossStandIn) {
        printf("note: the stage-0 boss's family is not in this build; its entrance was stood in\n");
    }
}

INSTANTIATE_TEST_SUITE_P(StageZero, TalkRun, ::testing::ValuesIn(TALK_CASES),
                         [](const ::testing::TestParamInfo<TalkCase>& info) {
                             return "Character" + std::to_string(info.param.charId);
                         });

}  // namespace
