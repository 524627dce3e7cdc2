// The stage scene's frame: one fixed sequence of steps. The order is part of
// the game: objects move and hurt the character before the shots of the same
// frame fly, and the pause check runs in every frame, dialogue or play.
#include "common/game_state.h"
#include "stage/stage.h"

static const int32_t HISCORE_LIMIT = 10000000;
static const int32_t HISCORE_CAP = 9999999;

void UpdateStageScene() {
    RollUpScore();
    if (g_talkActive == 1) {
        // While a conversation is open nothing of play runs.
        UpdateDialogueFlow();
    } else {
        UpdateStageScroll();
        int32_t state = g_player.state;
        if (state == PLAYER_NORMAL || state == PLAYER_HIT) {
            MovePlayer();
            FireShots();
            LaunchOrb();
        } else if (state == PLAYER_ENTER_UP || state == PLAYER_ENTER_RIGHT || state == PLAYER_DYING) {
            UpdatePlayerEntryOrDying();
        }
        UpdateEnergyGauge();
        UpdateTrailAndPartners();
        UpdateObjects();
        UpdateShots();
        UpdateOrb();
        UpdateParticles();
        UpdateStageBanner();
    }
    CheckPauseEntry();
}

void RollUpScore() {
    // The shown score closes on the score at three times the gap plus 3000
    // points a second, and never overshoots it.
    if (g_score > (int32_t)g_scoreShown) {
        g_scoreShown += (g_score - g_scoreShown + 1000) * 3 * g_dt;
    }
    if (g_score < g_scoreShown) g_scoreShown = g_score;

    // The high score climbs with the rolling display; it reaches the file
    // only when the records are saved.
    int32_t* entry = g_storyMode == 1 ? &g_hiScores[g_charId][HISCORE_STORY]
                                      : &g_hiScores[g_charId][1 + g_stage];
    if ((int32_t)g_scoreShown > *entry) *entry = (int32_t)g_scoreShown;
    if (*entry > HISCORE_LIMIT) *entry = HISCORE_CAP;
}

void UpdateStageBanner() {
    double dt = g_dt;
    if (g_bannerState == BANNER_WIPE_IN) {
        g_bannerX += 160 * dt;
        g_bannerAlpha += 120 * dt;
        if (g_bannerX > 282) {
            g_bannerState = BANNER_SHOWN;
            g_bannerX = 282;
            g_bannerAlpha = 255;
        }
    } else if (g_bannerState == BANNER_SHOWN) {
        g_bannerTimer += dt;
        if (g_bannerTimer > 1.5) {
            g_bannerState = BANNER_FADE_OUT;
            g_bannerTimer = 0;
        }
    } else if (g_bannerState == BANNER_FADE_OUT) {
        g_bannerAlpha -= 250 * dt;
        if (g_bannerAlpha < 20) g_bannerState = BANNER_OFF;
    }
}

void CheckPauseEntry() {
    // A frame that has just asked for a fade (a lost life, a stage clear)
    // must not slip into the pause scene: the fade's entry actions would
    // then see the pause scene as the one being left, and a restart would
    // lose its retry count.
    if (g_fadeState != FADE_NONE) return;
    if (g_btnPause && !g_btnPauseLatch) {
        g_sceneId = SCENE_PAUSE;
        g_btnPauseLatch = 1;
        g_pauseState = PAUSE_RESUME;
    }
}
