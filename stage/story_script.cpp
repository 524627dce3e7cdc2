// The story script: what leaving a dialogue entry does to the stage. Each row
// names the entry that has the effect for characters 0, 1 and 2 in one
// stage; every other entry simply steps to the next one.
#include "common/game_state.h"
#include "shell/audio.h"
#include "stage/dialogue.h"
#include "stage/stage.h"
#include "stage/stage_rules.h"
#include "stage/kinds.h"

namespace {

enum StoryEffect {
    EFFECT_CLOSE,          // the closing entry follows
    EFFECT_STAGE_CLEAR,    // the conversation ends at once and the result scene follows
    EFFECT_CALL_BOSS,      // next entry, and the row's boss is spawned to make its entrance
    EFFECT_WAIT_FOR_BOSS,  // next entry once the row's boss has arrived, else stay
    EFFECT_START_STAGE0_FIGHT,
    EFFECT_CLOSE_BOSS_BEATEN,  // the beaten boss leaves the field
    EFFECT_TURN_SIDEWAYS,      // the stage-2 fork: the side she stands on picks the branch
    EFFECT_START_STAGE2_FIGHT,
    EFFECT_CALL_STAGE3_BOSS,  // the boss walks in; its arrival moves the entry on
    EFFECT_START_STAGE3_FIGHT,
    EFFECT_START_STAGE3_SECOND_HALF,
    EFFECT_TURN_UPRIGHT,  // after the stage-3 boss: the climb to the stage's end
    EFFECT_CALL_STAGE4_BOSS,
    EFFECT_RESTORE_STAGE4_BOSS,
    EFFECT_START_STAGE5_FIGHT,
};

const int32_t NO_ENTRY = -1;
const int32_t ANY_STAGE = -1;

// Which of the three characters leaves which entry, and the boss that the
// call and wait effects spawn and await (kind, param, direction).
struct StoryRow {
    int32_t stage;
    int32_t entry[3];
    StoryEffect effect;
    int32_t bossKind;
    int32_t bossParam;
    int32_t bossDir;
};

const StoryRow STORY_SCRIPT[] = {
    // Stage 0: the top of the stage; the boss defeated; its overlay gone.
    {0, {7, 101, 201}, EFFECT_CALL_BOSS, KIND_STAGE0_BOSS, 0, SCROLL_UP},
    {0, {8, 102, 202}, EFFECT_WAIT_FOR_BOSS, KIND_STAGE0_BOSS, 0, SCROLL_UP},
    {0, {12, 104, 205}, EFFECT_START_STAGE0_FIGHT, 0, 0, 0},
    {0, {13, 105, 206}, EFFECT_CLOSE_BOSS_BEATEN, 0, 0, 0},
    {0, {16, 106, 207}, EFFECT_STAGE_CLEAR, 0, 0, 0},
    // Stage 1: the end of the course; the boss defeated; the boss sunk.
    {1, {20, 107, 208}, EFFECT_CALL_BOSS, KIND_STAGE1_BOSS, 0, SCROLL_RIGHT},
    {1, {21, 108, 209}, EFFECT_WAIT_FOR_BOSS, KIND_STAGE1_BOSS, 0, SCROLL_RIGHT},
    {1, {24, 110, 212}, EFFECT_CLOSE, 0, 0, 0},
    {1, {25, 111, 213}, EFFECT_CLOSE_BOSS_BEATEN, 0, 0, 0},
    {1, {28, 113, 215}, EFFECT_STAGE_CLEAR, 0, 0, 0},
    // Stage 2: the fork; the mid-boss (character 1 only); the top; the boss
    // defeated; the boss gone.
    {2, {31, 114, 217}, EFFECT_TURN_SIDEWAYS, 0, 0, 0},
    {2, {NO_ENTRY, 116, NO_ENTRY}, EFFECT_CLOSE, 0, 0, 0},
    {2, {33, 118, 219}, EFFECT_START_STAGE2_FIGHT, 0, 0, 0},
    {2, {35, 122, 225}, EFFECT_CLOSE, 0, 0, 0},
    {2, {37, 125, 228}, EFFECT_CLOSE, 0, 0, 0},
    {2, {39, 126, 229}, EFFECT_STAGE_CLEAR, 0, 0, 0},
    // Stage 3: into the corridor; halfway; its end; the boss defeated; the
    // end of the climb.
    {3, {43, 129, 232}, EFFECT_CLOSE, 0, 0, 0},
    {3, {44, 139, 233}, EFFECT_CALL_STAGE3_BOSS, KIND_STAGE3_BOSS, 0, SCROLL_RIGHT},
    {3, {50, 146, 235}, EFFECT_START_STAGE3_FIGHT, 0, 0, 0},
    {3, {55, 151, 238}, EFFECT_START_STAGE3_SECOND_HALF, 0, 0, 0},
    {3, {58, 154, 241}, EFFECT_TURN_UPRIGHT, 0, 0, 0},
    {3, {62, 161, 245}, EFFECT_STAGE_CLEAR, 0, 0, 0},
    // Stage 4: the first talk; the mid-boss; the top; the boss weakened (one
    // entry for all three); the boss defeated.
    {4, {65, 162, 246}, EFFECT_CLOSE, 0, 0, 0},
    {4, {68, 166, 248}, EFFECT_CLOSE, 0, 0, 0},
    {4, {72, 170, 251}, EFFECT_CALL_STAGE4_BOSS, 0, 0, 0},
    {4, {73, 73, 73}, EFFECT_RESTORE_STAGE4_BOSS, 0, 0, 0},
    {4, {75, 172, 253}, EFFECT_STAGE_CLEAR, 0, 0, 0},
    // Stage 5: the first talk; the stop; the last boss defeated.
    {5, {82, 177, 255}, EFFECT_CLOSE, 0, 0, 0},
    {5, {84, 179, 257}, EFFECT_CALL_BOSS, KIND_STAGE5_BOSS, 0, SCROLL_UP},
    {5, {85, 180, 258}, EFFECT_WAIT_FOR_BOSS, KIND_STAGE5_BOSS, 0, SCROLL_UP},
    {5, {93, 183, 264}, EFFECT_START_STAGE5_FIGHT, 0, 0, 0},
    {5, {94, 184, 265}, EFFECT_STAGE_CLEAR, 0, 0, 0},
    // Character 2's partners joining: one entry each, in any stage.
    {ANY_STAGE, {NO_ENTRY, NO_ENTRY, 301}, EFFECT_CLOSE, 0, 0, 0},
    {ANY_STAGE, {NO_ENTRY, NO_ENTRY, 302}, EFFECT_CLOSE, 0, 0, 0},
    {ANY_STAGE, {NO_ENTRY, NO_ENTRY, 303}, EFFECT_CLOSE, 0, 0, 0},
    {ANY_STAGE, {NO_ENTRY, NO_ENTRY, 304}, EFFECT_CLOSE, 0, 0, 0},
    {ANY_STAGE, {NO_ENTRY, NO_ENTRY, 305}, EFFECT_CLOSE, 0, 0, 0},
    {ANY_STAGE, {NO_ENTRY, NO_ENTRY, 306}, EFFECT_CLOSE, 0, 0, 0},
};

const int32_t SIDEWAYS_BRANCH_CENTRE_X = 240;
const int32_t SPRITE_RIGHT = 64;
const int32_t SPRITE_LEFT = 104;

const StoryRow* FindStoryRow(int32_t entry) {
    if (!HasConversations()) return nullptr;
    for (const StoryRow& row : STORY_SCRIPT) {
        if (row.stage != ANY_STAGE && row.stage != g_stage) continue;
        if (row.entry[g_charId] == entry) return &row;
    }
    return nullptr;
}

bool BossInPool(int32_t kind) {
    for (const Actor& a : g_objects) {
        if (a.state != STATE_FREE && a.kind == kind) return true;
    }
    return false;
}

// A boss that the conversation waits for must find a record: with every
// record taken, the last common bullet gives up its place (the field stands
// still during a conversation, so nothing else would ever free one).
void MakeRoomForBoss() {
    int32_t bullet = -1;
    for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
        const Actor& a = g_objects[i];
        if (a.state == STATE_FREE) return;
        if (a.kind >= KIND_BULLET_DIR0 && a.kind <= KIND_BULLET_AIMED_LARGE && i != g_bossIndex) {
            bullet = i;
        }
    }
    if (bullet >= 0) g_objects[bullet].state = STATE_FREE;
}

void SpawnBoss(const StoryRow& row) {
    MakeRoomForBoss();
    SpawnObject(row.bossKind, row.bossParam, row.bossDir);
}

void TurnSideways() {
    g_talkLine = 0;
    int32_t sprite;
    if (g_player.x + g_player.w / 2 < SIDEWAYS_BRANCH_CENTRE_X) {
        g_scrollDir = SCROLL_LEFT;
        g_stagePhase = 1;
        sprite = SPRITE_LEFT;
    } else {
        g_scrollDir = SCROLL_RIGHT;
        g_stagePhase = 2;
        sprite = SPRITE_RIGHT;
    }
    TurnActorSideways(&g_player, sprite);
    if (g_charId == 2) {
        TurnActorSideways(&g_partners[0], sprite);
        TurnActorSideways(&g_partners[1], sprite);
    }
}

void TurnUpright() {
    g_talkLine = 0;
    StartFinalClimb();
}

void ApplyStoryEffect(const StoryRow& row, int32_t entry) {
    Actor* boss = BossRecord();
    switch (row.effect) {
        case EFFECT_CLOSE:
            g_talkLine = 0;
            break;
        case EFFECT_STAGE_CLEAR:
            g_talkActive = 0;
            StartResultFade();
            break;
        case EFFECT_CALL_BOSS:
            g_talkLine = entry + 1;
            if (row.bossKind == KIND_STAGE0_BOSS) {
                if (g_bossPhase == BOSS_PHASE_NONE) SpawnBoss(row);
            } else {
                SpawnBoss(row);
                // The stage-5 boss does not mark itself when spawned.
                if (row.bossKind == KIND_STAGE5_BOSS) g_bossPhase = BOSS_PHASE_SPAWNED;
            }
            break;
        case EFFECT_WAIT_FOR_BOSS:
            if (g_bossPhase == BOSS_PHASE_ARRIVED) {
                g_talkLine = entry + 1;
            } else if (!BossInPool(row.bossKind)) {
                SpawnBoss(row);
            }
            break;
        case EFFECT_START_STAGE0_FIGHT:
            g_talkLine = 0;
            boss->state = 3;
            boss->shield = 0;
            boss->aux3 = 2.0;  // its first attack comes 2 s into the fight
            SpawnObject(KIND_STAGE0_OVERLAY, 0, g_scrollDir);
            break;
        case EFFECT_CLOSE_BOSS_BEATEN:
            g_talkLine = 0;
            boss->state = STATE_DEFEATED;
            boss->shield = 0;
            break;
        case EFFECT_TURN_SIDEWAYS:
            TurnSideways();
            break;
        case EFFECT_START_STAGE2_FIGHT:
            g_talkLine = entry + 1;
            boss->state = 2;
            break;
        case EFFECT_CALL_STAGE3_BOSS:
            // The entry stays: the boss's arrival moves it on. Until the
            // boss has a record, each press calls it again.
            if (g_stagePhase == 2) {
                SpawnBoss(row);
                if (BossInPool(KIND_STAGE3_BOSS)) g_stagePhase = 3;
            }
            break;
        case EFFECT_START_STAGE3_FIGHT:
            g_talkLine = 0;
            boss->state = 3;
            boss->vx = -40.0;
            PlayMusic(MUSIC_STAGE3_BOSS);
            break;
        case EFFECT_START_STAGE3_SECOND_HALF:
            g_talkLine = 0;
            boss->state = 6;
            boss->shield = 0;
            boss->spin = 16.0;  // hits until it sheds its first block
            break;
        case EFFECT_TURN_UPRIGHT:
            TurnUpright();
            break;
        case EFFECT_CALL_STAGE4_BOSS:
            g_talkLine = 0;
            SpawnObject(KIND_STAGE4_BOSS, 1, SCROLL_UP);
            PlayMusic(MUSIC_STAGE4_BOSS);
            break;
        case EFFECT_RESTORE_STAGE4_BOSS:
            g_talkLine = 0;
            boss->hp = STAGE4_BOSS_RESTORED_HP;
            break;
        case EFFECT_START_STAGE5_FIGHT:
            g_talkLine = 0;
            PlayMusic(MUSIC_STAGE5_BOSS);
            break;
    }
}

}  // namespace

void LeaveTalkEntry(int32_t entry) {
    if (entry == 0) {
        g_talkActive = 0;
        return;
    }
    const StoryRow* row = FindStoryRow(entry);
    if (row) {
        ApplyStoryEffect(*row, entry);
    } else {
        g_talkLine = entry + 1;
    }
}

void RetryAwaitedBoss() {
    if (g_talkActive != 1 || g_talkLine == 0) return;
    const StoryRow* row = FindStoryRow(g_talkLine);
    if (!row || row->effect != EFFECT_WAIT_FOR_BOSS) return;
    if (g_bossPhase != BOSS_PHASE_ARRIVED && !BossInPool(row->bossKind)) SpawnBoss(*row);
}
