// The character: eight-way movement, the invincibility after a hit, the
// entry into the field, the dying animation with the loss of a life or the
// end of the game, and the shown energy.
#include "common/game_state.h"
#include "shell/audio.h"
#include "shell/saved_data.h"
#include "stage/stage.h"
#include "stage/stage_rules.h"

// Each axis of a diagonal move runs at 0.8 of the speed.
static const double DIAGONAL_CUT = 0.2;
// She is under control once she is this far into the field.
static const double ENTER_UP_END_Y = 360.0;
static const double ENTER_RIGHT_END_X = 120.0;
static const double DYING_TURN_RATE = 20.0;   // radians a second
static const double DYING_FADE_RATE = 40.0;   // alpha a second
static const double DYING_END_ALPHA = 10.0;
static const double ENERGY_GAUGE_FALL = 2.0;  // energy a second

void StartPlayerInvincible() {
    g_player.state = PLAYER_HIT;
    g_player.aux2 = PLAYER_INVINCIBLE_SECONDS;
    g_player.alpha = PLAYER_HIT_ALPHA;
}

void StartPlayerDying() {
    g_player.hp = 0.0;
    g_player.state = PLAYER_DYING;
    g_player.alpha = PLAYER_HIT_ALPHA;
    g_player.angle = 0.0;
}

void MovePlayer() {
    double dt = g_dt;
    double s = g_player.vx;
    double t = g_player.vy;
    bool vertical = g_keyDown || g_keyUp;
    bool horizontal = g_keyRight || g_keyLeft;

    // Each bound is tested before the step, so she may end a frame up to one
    // step past an edge; the next step toward it is refused. The diagonal cut
    // goes by the held flags alone, even where the other axis is stopped.
    if (g_keyRight) {
        if (g_player.x < FIELD_SIZE - g_player.w) {
            g_player.x += s * dt;
            if (vertical) g_player.x -= s * dt * DIAGONAL_CUT;
        }
    } else if (g_keyLeft) {
        if (g_player.x > 0) {
            g_player.x -= s * dt;
            if (vertical) g_player.x += s * dt * DIAGONAL_CUT;
        }
    }
    if (g_keyDown) {
        if (g_player.y < FIELD_SIZE - g_player.h) {
            g_player.y += s * dt;
            if (horizontal) g_player.y -= t * dt * DIAGONAL_CUT;
        }
    } else if (g_keyUp) {
        if (g_player.y > 0) {
            g_player.y -= s * dt;
            if (horizontal) g_player.y += t * dt * DIAGONAL_CUT;
        }
    }

    if (g_player.state == PLAYER_HIT) {
        g_player.aux2 -= dt;
        if (g_player.aux2 <= 0) {
            g_player.state = PLAYER_NORMAL;
            g_player.aux2 = 0.0;
            g_player.alpha = 255.0;
        }
    }
}

// The end of the dying animation: a life is spent and the stage starts
// again, or with none left the game ends. The fade stops the stage update,
// so this runs once.
static void LoseLife() {
    if (g_lives >= 1) {
        g_nextSceneId = SCENE_STAGE;
        g_fadeState = FADE_OUT;
        g_lives -= 1;
    } else {
        g_nextSceneId = SCENE_TITLE;
        g_fadeState = FADE_OUT;
        StopAllMusic();
        SaveData();
    }
}

void UpdatePlayerEntryOrDying() {
    double dt = g_dt;
    switch (g_player.state) {
        case PLAYER_ENTER_UP:
            g_player.y -= g_player.vy * dt;
            if (g_player.y < ENTER_UP_END_Y) g_player.state = PLAYER_NORMAL;
            break;
        case PLAYER_ENTER_RIGHT:
            g_player.x += g_player.vx * dt;
            if (g_player.x > ENTER_RIGHT_END_X) g_player.state = PLAYER_NORMAL;
            break;
        case PLAYER_DYING:
            g_player.angle += DYING_TURN_RATE * dt;
            WrapTurn(&g_player.angle);
            // She falls down the screen whatever the course's direction.
            g_player.y += g_player.vy * dt;
            g_player.alpha -= DYING_FADE_RATE * dt;
            if (g_player.alpha <= DYING_END_ALPHA) LoseLife();
            break;
        default:
            break;
    }
}

void UpdateEnergyGauge() {
    // Not clamped: it may end one step below the energy. It never rises;
    // set-up makes it equal.
    if (g_energyShown > g_player.hp) g_energyShown -= ENERGY_GAUGE_FALL * g_dt;
}
