// The bosses that make their entrance while a conversation holds the stage
// still: their entrance moves run here, once per frame of the dialogue step,
// and their arrival releases the conversation.
#include "common/game_state.h"
#include "stage/dialogue.h"
#include "stage/stage.h"
#include "stage/kinds.h"

static const double STAGE0_BOSS_FULL_HEIGHT = 48.0;
static const double STAGE1_BOSS_CENTRE_Y = 240.0;
static const double STAGE3_BOSS_IN_X = 16.0;
static const double STAGE3_BOSS_RETURN_RIGHT = 460.0;  // its right edge once back in
static const double STAGE3_BOSS_RETURN_X = 420.0;
static const double STAGE3_BOSS_WIDTH = 40.0;
static const double STAGE5_BOSS_IN_Y = 48.0;

void UpdateBossEntrances() {
    double dt = g_dt;
    for (Actor& a : g_objects) {
        if (a.state == STATE_FREE) continue;
        if (a.kind == KIND_STAGE0_BOSS && a.state == 1) {
            // Rising out of a line: the bottom edge stays put.
            a.y -= a.vy * dt;
            a.h += a.vy * dt;
            if (a.h >= STAGE0_BOSS_FULL_HEIGHT) {
                a.h = STAGE0_BOSS_FULL_HEIGHT;
                a.state = 2;
                g_bossPhase = BOSS_PHASE_ARRIVED;
            }
        } else if (a.kind == KIND_STAGE1_BOSS && a.state == 1) {
            a.y -= a.vy * dt;
            if (a.y + a.h / 2 <= STAGE1_BOSS_CENTRE_Y) {
                a.y = STAGE1_BOSS_CENTRE_Y - a.h / 2;
                a.state = 2;
                g_bossPhase = BOSS_PHASE_ARRIVED;
            }
        } else if (a.kind == KIND_STAGE3_BOSS && a.state == 1) {
            a.x += a.vx * dt;
            if (a.x >= STAGE3_BOSS_IN_X) {
                a.state = 2;
                g_talkLine += 1;  // past the entry that called her
            }
        } else if (a.kind == KIND_STAGE3_BOSS && a.state == 4) {
            a.x += a.vx * dt;
            if (a.x + STAGE3_BOSS_WIDTH < STAGE3_BOSS_RETURN_RIGHT) {
                a.state = 5;
                a.x = STAGE3_BOSS_RETURN_X;
            }
        } else if (a.kind == KIND_STAGE5_BOSS && a.state == 1) {
            a.y += a.vy * dt;
            if (a.y >= STAGE5_BOSS_IN_Y) {
                a.state = 2;
                a.shield = 0;
                g_bossPhase = BOSS_PHASE_ARRIVED;
            }
        }
    }
}
