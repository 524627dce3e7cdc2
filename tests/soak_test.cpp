// A seeded soak: every stage with every character, played through the stage
// frame with random input for a few minutes of game time, restarting after
// every lost life, game over or stage clear. After each frame the links
// between records must name records, and no shot record may be held for
// good.
//
// ZURIZURI_SOAK_SECONDS sets the game time per case (default 300);
// ZURIZURI_SOAK_SEED changes the seeds.
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <random>
#include <sstream>
#include <string>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "tests/scratch_game_folder.h"
#include "tests/test_support.h"

namespace {

// A shot flies at 253 px/s at least, deflected or not, so it crosses the
// field in under three seconds of play.
const double LONGEST_SHOT_LIFE = 5.0;
// A conversation that the random presses have not closed in this many
// frames is closed by the soak, so that a stage whose dialogue is not built
// still gets played.
const int TALK_FRAMES_BEFORE_CLOSING = 3000;

double EnvNumber(const char* name, double fallback) {
    const char* text = getenv(name);
    if (!text || !*text) return fallback;
    return atof(text);
}

struct SoakCase {
    int32_t stage;
    int32_t charId;
};

void PrintTo(const SoakCase& c, std::ostream* os) {
    *os << "stage " << c.stage << ", character " << c.charId;
}

// The input a player mashing the pad would give: held flags that change now
// and then, confirm pressed often, and latches cleared on release as input
// reading does.
struct RandomPlayer {
    std::mt19937 rng;
    explicit RandomPlayer(uint32_t seed) : rng(seed) {}

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

    void Toggle(uint8_t* flag, uint8_t* latch, double p) {
        if (!Chance(p)) return;
        *flag = !*flag;
        if (!*flag) *latch = 0;
    }

    void Step() {
        uint8_t unused = 0;
        Toggle(&g_keyLeft, &unused, 0.05);
        Toggle(&g_keyRight, &unused, 0.05);
        Toggle(&g_keyUp, &unused, 0.05);
        Toggle(&g_keyDown, &unused, 0.05);
        Toggle(&g_btnConfirm, &g_btnConfirmLatch, 0.3);
        Toggle(&g_btnCancel, &g_btnCancelLatch, 0.03);
        Toggle(&g_btnPause, &g_btnPauseLatch, 0.002);
        // A frame time the scene update accepts (under 0.05 s).
        g_dt = std::uniform_real_distribution<double>(0.005, 0.049)(rng);
    }
};

void EnterAttempt(const SoakCase& c) {
    g_stage = c.stage;
    g_charId = c.charId;
    g_sceneId = SCENE_STAGE;
    g_fadeState = FADE_NONE;
    g_fadeAlpha = 255.0;
    InitStage();
}

// What the scene switch would do at the end of the fade the frame asked
// for: a restart after a lost life counts a retry; after a game over or a
// stage clear the same stage starts over, as a new game.
void FollowSceneRequest(const SoakCase& c) {
    if (g_sceneId == SCENE_PAUSE) g_sceneId = SCENE_STAGE;  // resumed at once
    if (g_fadeState != FADE_OUT) return;
    if (g_nextSceneId == SCENE_STAGE) {
        if (g_retryCount <= 7) g_retryCount += 1;
    } else {
        g_retryCount = 0;
        g_lives = 4.0;
    }
    EnterAttempt(c);
}

::testing::AssertionResult LinksAndPoolsHold(const SoakCase& c, double shotLife[SHOT_POOL_SIZE]) {
    if (g_bossIndex != BOSS_NONE && (g_bossIndex < 0 || g_bossIndex >= OBJECT_POOL_SIZE)) {
        return ::testing::AssertionFailure() << "boss index " << g_bossIndex;
    }
    if (g_stage != c.stage || g_charId != c.charId) {
        return ::testing::AssertionFailure() << "stage or character changed";
    }
    if (g_scrollDir < 0 || g_scrollDir > 3) return ::testing::AssertionFailure() << "scroll " << g_scrollDir;
    if (g_talkLine < 0 || g_talkLine >= TALK_ENTRY_COUNT) {
        return ::testing::AssertionFailure() << "talk line " << g_talkLine;
    }
    for (int i = 0; i < OBJECT_POOL_SIZE; ++i) {
        const Actor& a = g_objects[i];
        if (a.state == STATE_FREE) continue;
        if (a.kind < 0 || a.kind >= KIND_CODE_COUNT || a.dir < 0 || a.dir > 3) {
            return ::testing::AssertionFailure() << "record " << i << " kind " << a.kind << " dir " << a.dir;
        }
        if (!isfinite(a.x) || !isfinite(a.y)) {
            return ::testing::AssertionFailure() << "record " << i << " kind " << a.kind << " off the map";
        }
    }
    int32_t orb = g_orb.state;
    if (orb != ORB_NONE && orb != ORB_HELD && orb != ORB_HOMING && orb != ORB_PAUSE &&
        orb != ORB_RETURNING) {
        return ::testing::AssertionFailure() << "orb state " << orb;
    }
    if (orb == ORB_HOMING &&
        (g_orb.aux2 != floor(g_orb.aux2) || g_orb.aux2 < 0 || g_orb.aux2 >= OBJECT_POOL_SIZE)) {
        return ::testing::AssertionFailure() << "orb target " << g_orb.aux2;
    }
    if (g_partnerFireCount[0] < 0 || g_partnerFireCount[0] > 4 || g_partnerFireCount[1] < 0 ||
        g_partnerFireCount[1] > 5) {
        return ::testing::AssertionFailure()
               << "partner counts " << g_partnerFireCount[0] << ", " << g_partnerFireCount[1];
    }
    for (int j = 0; j < SHOT_POOL_SIZE; ++j) {
        const Actor& s = g_shots[j];
        if (s.state == STATE_FREE) continue;
        if (s.state != SHOT_FLYING && s.state != SHOT_DEFLECTED) {
            return ::testing::AssertionFailure() << "shot " << j << " state " << s.state;
        }
        if (s.vx == 0.0 && s.vy == 0.0) return ::testing::AssertionFailure() << "shot " << j << " stands still";
        if (shotLife[j] > LONGEST_SHOT_LIFE) {
            return ::testing::AssertionFailure() << "shot " << j << " held for " << shotLife[j] << " s";
        }
    }
    return ::testing::AssertionSuccess();
}

class SoakTest : public ::testing::TestWithParam<SoakCase> {
protected:
    void SetUp() override {
        ResetProgramForTest();
        ASSERT_TRUE(EnterScratchGameFolder(&folder_));  // a game over saves the records
    }
    void TearDown() override { LeaveScratchGameFolder(&folder_); }
    ScratchGameFolder folder_;
};

TEST_P(SoakTest, PlaysWithRandomInputAndKeepsItsRecordsSound) {
    const SoakCase c = GetParam();
    const double gameSeconds = EnvNumber("ZURIZURI_SOAK_SECONDS", 300);
    const uint32_t seed = (uint32_t)EnvNumber("ZURIZURI_SOAK_SEED", 1) * 1000u + c.stage * 10u + c.charId;

    memset(g_objects, 0, sizeof g_objects);
    memset(g_shots, 0, sizeof g_shots);
    memset(g_partners, 0, sizeof g_partners);
    memset(g_particles, 0, sizeof g_particles);
    memset(&g_player, 0, sizeof g_player);
    memset(&g_orb, 0, sizeof g_orb);
    memset(g_hiScores, 0, sizeof g_hiScores);
    g_keyLeft = g_keyRight = g_keyUp = g_keyDown = 0;
    g_btnConfirm = g_btnCancel = g_btnPause = 0;
    g_btnConfirmLatch = g_btnCancelLatch = g_btnPauseLatch = 0;
    g_storyMode = 1;
    g_lives = 4.0;
    g_retryCount = 0;
    g_score = 0;
    g_scoreShown = 0.0;
    g_partnerTalkPending[0] = g_partnerTalkPending[1] = 1;
    g_windowActive = 1;
    SeedRandom(seed);
    EnterAttempt(c);
    if (g_player.state != PLAYER_ENTER_UP && g_player.state != PLAYER_ENTER_RIGHT) {
        GTEST_SKIP() << "the stage set-up and stage frame are not built on this branch";
    }

    RandomPlayer player(seed);
    double shotLife[SHOT_POOL_SIZE] = {};
    int talkFrames = 0;
    int attempts = 1;
    double played = 0;
    for (long frame = 0; played < gameSeconds; ++frame) {
        player.Step();
        bool playFrame = g_talkActive == 0;
        UpdateStageScene();
        played += g_dt;

        for (int j = 0; j < SHOT_POOL_SIZE; ++j) {
            if (g_shots[j].state == STATE_FREE) {
                shotLife[j] = 0;
            } else if (playFrame) {
                shotLife[j] += g_dt;
            }
        }
        ASSERT_TRUE(LinksAndPoolsHold(c, shotLife)) << "frame " << frame << ", seed " << seed;

        talkFrames = g_talkActive ? talkFrames + 1 : 0;
        if (talkFrames > TALK_FRAMES_BEFORE_CLOSING) {
            g_talkActive = 0;
            g_talkLine = 0;
            talkFrames = 0;
        }
        if (g_fadeState == FADE_OUT) {
            ++attempts;
            for (double& life : shotLife) life = 0;
        }
        FollowSceneRequest(c);
    }
    RecordProperty("attempts", attempts);
}

std::string CaseName(const ::testing::TestParamInfo<SoakCase>& info) {
    std::ostringstream name;
    name << "Stage" << info.param.stage << "Character" << info.param.charId;
    return name.str();
}

std::vector<SoakCase> AllCases() {
    std::vector<SoakCase> cases;
    for (int32_t stage = 0; stage < STAGE_COUNT; ++stage) {
        for (int32_t charId = 0; charId < CHARACTER_COUNT; ++charId) cases.push_back({stage, charId});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStageAndCharacter, SoakTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
