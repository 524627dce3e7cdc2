// The stage result: the music fades out, the bonuses are added once, the
// score rolls up on the status panel, the stage counts as cleared and the
// game moves on to the next stage, the ending or the title.
#include "common/game_state.h"
#include "front/front_state.h"
#include "front/render.h"
#include "front/scenes.h"
#include "shell/audio.h"
#include "shell/saved_data.h"
#include "stage/stage.h"

// Timeline of g_resultTimer, in seconds.
static const double CLEAR_LINE_TIME = 1.0;
static const double AWARD_TIME = 2.0;
static const double AWARDED_TIME = 3.0;  // where the award leaves the timer
static const double ROLL_UP_TIME = 5.0;
static const double ROLL_UP_DEADLINE = 19.0;
static const double ROLLED_UP_TIME = 20.0;
static const double LEAVE_TIME = 20.5;

static const int32_t HISCORE_LIMIT = 10000000;
static const int32_t HISCORE_CAP = 9999999;
static const int32_t LAST_STAGE = STAGE_COUNT - 1;

static void FadeMusicOut() {
    if (g_musicVolume <= SILENT_VOLUME) return;
    g_musicVolume -= MUSIC_FADE_RATE * g_dt;
    SetMasterVolume((int32_t)g_musicVolume);
    if (g_musicVolume <= SILENT_VOLUME) StopEverything();
}

static void ComputeBonuses() {
    // Energy beyond one gauge row does not count; later stages pay more.
    double energy = g_player.hp < 8.0 ? g_player.hp : 8.0;
    g_clearBonus = (int32_t)(energy * 10000.0 * (g_stage * 0.5 + 1.0));
    g_allClearBonus = g_stage == LAST_STAGE ? (int32_t)((g_lives + 1.0) * 1000000.0) : 0;
}

static void KeepHighScore() {
    int32_t column = g_storyMode == 1 ? HISCORE_STORY : 1 + g_stage;
    int32_t* entry = &g_hiScores[g_charId][column];
    if ((int32_t)g_scoreShown > *entry) *entry = (int32_t)g_scoreShown;
    if (*entry > HISCORE_LIMIT) *entry = HISCORE_CAP;
}

static void RecordProgress(int32_t cleared) {
    if (g_progress[g_charId] < cleared) g_progress[g_charId] = cleared;
}

static void LeaveResult() {
    g_fadeState = FADE_OUT;
    if (g_storyMode == 0) {
        // The title reopens on the stage list.
        g_nextSceneId = SCENE_TITLE;
    } else if (g_stage < LAST_STAGE) {
        RecordProgress(g_stage + 1);
        // Entering the stage from here moves on to the next one.
        g_nextSceneId = SCENE_STAGE;
    } else {
        RecordProgress(STAGE_COUNT);
        // Character 3 has no ending of her own.
        g_nextSceneId = g_charId == 3 ? SCENE_TITLE : SCENE_ENDING;
        SaveData();
    }
}

void UpdateResultScene() {
    FadeMusicOut();
    g_resultTimer += g_dt;
    ComputeBonuses();

    // Jumping the timer past the award window adds the bonuses exactly once,
    // however long the frame that crossed 2 s was.
    if (g_resultTimer >= AWARD_TIME && g_resultTimer < AWARDED_TIME) {
        g_score += g_clearBonus + g_allClearBonus;
        g_resultTimer = AWARDED_TIME;
        return;
    }
    if (g_resultTimer < ROLL_UP_TIME) return;

    // Half the rate of stage play's roll-up.
    if (g_score > (int32_t)g_scoreShown) {
        g_scoreShown += (g_score - g_scoreShown + 1000.0) * 1.5 * g_dt;
    }
    if ((int32_t)g_scoreShown >= g_score && g_resultTimer < ROLL_UP_DEADLINE) {
        g_scoreShown = g_score;
        g_resultTimer = ROLLED_UP_TIME;
    }
    KeepHighScore();
    if (g_scoreShown == g_score && g_resultTimer > LEAVE_TIME) LeaveResult();
}

// Eight cells of 16 x 24 from the right at x 382; the leading zeros from the
// ten-thousands cell up are left out.
static void DrawBonusDigits(int32_t value, double y) {
    int32_t digits[8];
    for (int32_t cell = 0; cell < 8; ++cell) digits[cell] = ScoreCellDigit(value, cell);
    bool shown[8] = {true, true, true, true, true, false, false, false};
    shown[7] = digits[7] != 0;
    shown[6] = shown[7] || digits[6] != 0;
    shown[5] = shown[6] || digits[5] != 0;
    for (int32_t cell = 0; cell < 8; ++cell) {
        if (!shown[cell]) continue;
        DrawSheetRect(528 + 16 * digits[cell], 264, 16, 24, 382 - 16 * cell, y, g_fadeAlpha);
    }
}

void DrawResultPanel() {
    double alpha = g_fadeAlpha;
    for (int32_t column = 0; column < 12; ++column) {
        for (int32_t row = 0; row < 12; ++row) {
            DrawSheetRect(0, 376, 40, 40, 40 * column, 40 * row, alpha);
        }
    }
    DrawSheetRect(528, 200, 328, 40, 76, 112, alpha);
    if (g_resultTimer >= CLEAR_LINE_TIME) {
        DrawSheetRect(528, 240, 160, 24, 86, 222, alpha);
        DrawBonusDigits(g_clearBonus, 222);
    }
    if (g_resultTimer >= AWARD_TIME && g_stage == LAST_STAGE && g_allClearBonus != 0) {
        DrawSheetRect(688, 240, 160, 24, 86, 282, alpha);
        DrawBonusDigits(g_allClearBonus, 282);
    }
}
