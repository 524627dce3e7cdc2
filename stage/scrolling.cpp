// The view's course through each stage and the events hung on it: the
// conversations before the bosses, the stage-2 fork and turns, the stage-3
// corridor laps and final climb. Character 3 has no conversations; where one
// would open she gets its consequence at once.
#include "common/game_state.h"
#include "shell/audio.h"
#include "stage/bosses.h"
#include "stage/dialogue.h"
#include "stage/kinds.h"
#include "stage/stage.h"
#include "stage/stage_rules.h"

const double VIEW_SPEED = 20.0;
const double STAGE3_CLIMB_SPEED = 80.0;
const double COURSE_END_X = 1568.0;
const double STAGE5_STOP_Y = 768.0;
const double STAGE3_CLIMB_LIMIT_Y = 1328.0;
const double STAGE3_CLIMB_END_Y = 1408.0;
const double FIRST_TALK_Y = 1560.0;  // stages 4 and 5

// First entries of each event's conversation for characters 0, 1 and 2.
static const int32_t TALK_STAGE0_TOP[3] = {1, 101, 201};
static const int32_t TALK_STAGE1_END[3] = {19, 107, 208};
static const int32_t TALK_STAGE2_FORK[3] = {29, 114, 216};
static const int32_t TALK_STAGE2_TOP[3] = {32, 117, 218};
static const int32_t TALK_STAGE3_ENTERED[3] = {42, 129, 232};
static const int32_t TALK_STAGE3_BOSS_CALL[3] = {44, 130, 233};
static const int32_t TALK_STAGE3_END[3] = {52, 147, 236};
static const int32_t TALK_STAGE3_CLIMB_END[3] = {59, 155, 242};
static const int32_t TALK_STAGE4_FIRST[3] = {63, 162, 246};
static const int32_t TALK_STAGE4_TOP[3] = {69, 167, 249};
static const int32_t TALK_STAGE5_FIRST[3] = {79, 173, 254};
static const int32_t TALK_STAGE5_STOP[3] = {83, 178, 256};

static bool PlayerDying() {
    return g_player.state == PLAYER_DYING;
}

// An end event is due once the view has gone beyond its limit, or has just
// been carried exactly onto it by an advance that stops there: without the
// second case a step that lands on the limit would hold the stage for ever.
// After the event the view rests on the limit and no longer advances, so it
// fires once.
static bool ReachedBelow(double value, double limit, bool advancedOntoLimit) {
    return value < limit || (advancedOntoLimit && value <= limit);
}

static bool ReachedAbove(double value, double limit, bool advancedOntoLimit) {
    return value > limit || (advancedOntoLimit && value >= limit);
}

void TurnActorSideways(Actor* a, int32_t srcX) {
    a->x -= 4.0;
    a->y += 4.0;
    a->w = 40.0;
    a->h = 32.0;
    a->srcX = srcX;
}

void TurnActorUpright(Actor* a) {
    a->x += 4.0;
    a->y -= 4.0;
    a->w = 32.0;
    a->h = 40.0;
    a->srcX = SPRITE_UPRIGHT_X;
}

// The character and both partner records, present or not, turn together.
static void TurnPartySideways(int32_t srcX) {
    TurnActorSideways(&g_player, srcX);
    TurnActorSideways(&g_partners[0], srcX);
    TurnActorSideways(&g_partners[1], srcX);
}

static void TurnPartyUpright() {
    TurnActorUpright(&g_player);
    TurnActorUpright(&g_partners[0]);
    TurnActorUpright(&g_partners[1]);
}

const double CLIMB_VIEW_X = 0.0;
const double CLIMB_VIEW_Y = 1728.0;

void StartFinalClimb() {
    BossRecord()->state = STATE_DEFEATED;
    g_scrollDir = SCROLL_UP;
    TurnPartyUpright();
    g_scrollX = CLIMB_VIEW_X;
    g_scrollY = CLIMB_VIEW_Y;
}

static void SetView(double x, double y) {
    g_scrollX = x;
    g_scrollY = y;
}

static void ScrollUp() {
    double limit = 0.0;
    double speed = VIEW_SPEED;
    if (g_stage == 3) {
        limit = STAGE3_CLIMB_LIMIT_Y;
        speed = STAGE3_CLIMB_SPEED;
    } else if (g_stage == 5) {
        limit = STAGE5_STOP_Y;
    }
    bool advanced = false;
    if (g_scrollY > limit) {
        g_scrollY -= speed * g_dt;
        advanced = true;
    }

    RunStageSpawnScript();

    // The top.
    if (ReachedBelow(g_scrollY, 0.0, advanced && limit == 0.0)) {
        g_scrollY = 0.0;
        if (!PlayerDying()) {
            if (g_stage == 0) {
                if (!OpenCharacterTalk(TALK_STAGE0_TOP)) SpawnObject(KIND_STAGE0_BOSS, 0, SCROLL_UP);
            } else if (g_stage == 2) {
                if (!OpenCharacterTalk(TALK_STAGE2_TOP)) StartStage2Fight(BossRecord());
            } else if (g_stage == 4) {
                if (!OpenCharacterTalk(TALK_STAGE4_TOP)) {
                    SpawnObject(KIND_STAGE4_BOSS, 1, SCROLL_UP);
                    PlayMusic(MUSIC_STAGE4_BOSS);
                }
            }
        }
    }

    // Stage 5 stops short of the top, where the last boss comes.
    if (g_stage == 5 && ReachedBelow(g_scrollY, STAGE5_STOP_Y, advanced)) {
        g_scrollY = STAGE5_STOP_Y;
        if (!PlayerDying() && !OpenCharacterTalk(TALK_STAGE5_STOP) && g_bossPhase == BOSS_PHASE_NONE) {
            SpawnObject(KIND_STAGE5_BOSS, 0, SCROLL_UP);
            g_bossPhase = BOSS_PHASE_SPAWNED;
        }
    }

    // The end of stage 3's final climb; the advance runs on beyond it, so the
    // strict test is always met.
    if (g_stage == 3 && g_scrollY < STAGE3_CLIMB_END_Y) {
        g_scrollY = STAGE3_CLIMB_END_Y;
        if (!PlayerDying()) EndStageWithTalk(TALK_STAGE3_CLIMB_END);
    }

    if (g_stage == 4 && g_scrollY < FIRST_TALK_Y && g_stagePhase == 0 && !PlayerDying()) {
        g_stagePhase = STAGE4_TALKED;
        OpenCharacterTalk(TALK_STAGE4_FIRST);
    }
    if (g_stage == 5 && g_scrollY < FIRST_TALK_Y && g_stagePhase == 0 && !PlayerDying()) {
        g_stagePhase = STAGE5_TALKED;
        OpenCharacterTalk(TALK_STAGE5_FIRST);
    }

    if (g_stage != 2) return;
    if (g_stagePhase == STAGE2_CLIMB_1 && g_scrollY <= 1248.0) {
        SetView(928.0, 1568.0);
        // The others choose the branch as they leave the conversation.
        if (!OpenCharacterTalk(TALK_STAGE2_FORK)) {
            if (g_player.x + g_player.w * 0.5 < 240.0) {
                g_scrollDir = SCROLL_LEFT;
                g_stagePhase = STAGE2_LEFT_1;
                TurnActorSideways(&g_player, SPRITE_FACING_LEFT_X);
            } else {
                g_scrollDir = SCROLL_RIGHT;
                g_stagePhase = STAGE2_RIGHT_1;
                TurnActorSideways(&g_player, SPRITE_FACING_RIGHT_X);
            }
        }
    } else if (g_stagePhase == STAGE2_CLIMB_2_FROM_LEFT && g_scrollY <= 448.0) {
        g_scrollDir = SCROLL_RIGHT;
        g_stagePhase = STAGE2_RIGHT_2;
        SetView(608.0, 1408.0);
        TurnPartySideways(SPRITE_FACING_RIGHT_X);
    } else if (g_stagePhase == STAGE2_CLIMB_2_FROM_RIGHT && g_scrollY <= 448.0) {
        g_scrollDir = SCROLL_LEFT;
        g_stagePhase = STAGE2_LEFT_2;
        SetView(1248.0, 1408.0);
        TurnPartySideways(SPRITE_FACING_LEFT_X);
    }
}

// The extra speed of the stage-3 corridor, by the view's x.
static double Stage3Boost(double x) {
    if (x <= 800.0) return 0.0;
    if (x <= 900.0) return (x - 800.0) * 0.6;
    if (x < 1560.0) return 60.0;
    return 0.0;
}

static void ScrollRight() {
    bool advanced = false;
    if (g_scrollX < COURSE_END_X) {
        g_scrollX += VIEW_SPEED * g_dt;
        advanced = true;
    }
    if (g_stage == 3) {
        g_scrollBoost = Stage3Boost(g_scrollX);
        g_scrollX += g_scrollBoost * g_dt;
        // Each lap sends the view back through the same stretch of corridor.
        if (g_scrollX > 1400.0 && g_stagePhase <= 9) {
            g_stagePhase += 1;
            g_scrollX -= 320.0;
        }
    }

    RunStageSpawnScript();

    if (ReachedAbove(g_scrollX, COURSE_END_X, advanced)) {
        g_scrollX = COURSE_END_X;
        if (!PlayerDying()) {
            if (g_stage == 1) {
                if (!OpenCharacterTalk(TALK_STAGE1_END)) SpawnObject(KIND_STAGE1_BOSS, 0, SCROLL_RIGHT);
            } else if (g_stage == 3) {
                OpenCharacterTalk(TALK_STAGE3_END);
                // The boss comes back in from the right for its last stage.
                Actor* boss = BossRecord();
                boss->state = 4;
                boss->x = 478.0;
                boss->vx = -120.0;
                boss->srcX += 40;
            }
        }
    }

    if (g_stage == 2) {
        if (g_stagePhase == STAGE2_RIGHT_1 && g_scrollX >= 1248.0) {
            g_scrollDir = SCROLL_UP;
            TurnPartyUpright();
            g_stagePhase = STAGE2_CLIMB_2_FROM_RIGHT;
            SetView(1728.0, 1088.0);
        } else if (g_stagePhase == STAGE2_RIGHT_2 && g_scrollX >= 928.0) {
            g_scrollDir = SCROLL_UP;
            TurnPartyUpright();
            g_stagePhase = STAGE2_CLIMB_3;
            SetView(1728.0, 288.0);
        }
    }

    if (g_stage == 3) {
        if (g_scrollX > 30.0 && g_stagePhase == STAGE3_START) {
            g_stagePhase = STAGE3_ENTERED;
            OpenCharacterTalk(TALK_STAGE3_ENTERED);
        }
        if (g_scrollX > 800.0 && g_stagePhase == STAGE3_ENTERED) {
            g_stagePhase = STAGE3_BOSS_CALL;
            if (!OpenCharacterTalk(TALK_STAGE3_BOSS_CALL)) {
                SpawnObject(KIND_STAGE3_BOSS, 0, SCROLL_RIGHT);
                g_stagePhase = STAGE3_LAP_FIRST;
            }
        }
    }
}

static void ScrollLeft() {
    if (g_scrollX > 0.0) g_scrollX -= VIEW_SPEED * g_dt;

    RunStageSpawnScript();

    if (g_stage != 2) return;
    if (g_stagePhase == STAGE2_LEFT_1 && g_scrollX <= 608.0) {
        g_scrollDir = SCROLL_UP;
        TurnPartyUpright();
        g_stagePhase = STAGE2_CLIMB_2_FROM_LEFT;
        SetView(1728.0, 1088.0);
    } else if (g_stagePhase == STAGE2_LEFT_2 && g_scrollX <= 928.0) {
        g_scrollDir = SCROLL_UP;
        TurnPartyUpright();
        g_stagePhase = STAGE2_CLIMB_3;
        SetView(1728.0, 288.0);
    }
}

void UpdateStageScroll() {
    RetryPendingSpawns();
    switch (g_scrollDir) {
    case SCROLL_UP:
        ScrollUp();
        break;
    case SCROLL_RIGHT:
        ScrollRight();
        break;
    case SCROLL_LEFT:
        ScrollLeft();
        break;
    default:
        // Never a course direction.
        break;
    }
}
