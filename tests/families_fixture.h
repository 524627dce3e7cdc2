// Helpers for the enemy family tests: a fixed time step, spawning into a known
// record, stepping the object loop, and walking every spawn event of the
// stage scripts.
#pragma once

#include <gtest/gtest.h>

#include "common/game_state.h"
#include "stage/kinds.h"
#include "stage/spawn_scripts.h"
#include "stage/stage.h"
#include "tests/stage_fixture.h"

// A power of two, so that timers add up exactly: 8 frames are 0.125 s and
// 64 frames one second.
const double FIXED_DT = 1.0 / 64.0;

// A stage start with the fixed time step and a character that takes no hits,
// so that stepping the objects changes nothing of hers.
inline void StartFamilyTest(int32_t stage, int32_t charId = 0) {
    StartStageForTest(stage, charId);
    g_dt = FIXED_DT;
    g_playerHittable = 0;
}

inline void PlacePlayer(double x, double y) {
    g_player.x = x;
    g_player.y = y;
}

inline int32_t FirstFreeObject() {
    for (int32_t i = 0; i < OBJECT_POOL_SIZE; ++i) {
        if (g_objects[i].state == STATE_FREE) return i;
    }
    return -1;
}

// Spawns and returns the record taken, or -1 when the pool was full.
inline int32_t SpawnInto(int32_t kind, int32_t param, int32_t dir) {
    int32_t index = FirstFreeObject();
    SpawnObject(kind, param, dir);
    return index;
}

inline void StepObjects(int frames) {
    for (int i = 0; i < frames; ++i) UpdateObjects();
}

// Runs the object loop until the record's state is no longer `state`;
// returns the number of frames run, or -1 after `limit` frames.
inline int StepWhileState(int32_t index, int32_t state, int limit = 100000) {
    for (int frames = 1; frames <= limit; ++frames) {
        UpdateObjects();
        if (g_objects[index].state != state) return frames;
    }
    return -1;
}

inline int CountKind(int32_t kind) {
    int n = 0;
    for (const Actor& a : g_objects) n += a.state != STATE_FREE && a.kind == kind;
    return n;
}

inline int CountKinds(int32_t first, int32_t last) {
    int n = 0;
    for (const Actor& a : g_objects) n += a.state != STATE_FREE && a.kind >= first && a.kind <= last;
    return n;
}

// Fills every free record with an unused kind that stands still.
inline void FillPool() {
    for (Actor& a : g_objects) {
        if (a.state != STATE_FREE) continue;
        a.state = STATE_ACTIVE;
        a.kind = 9;
    }
}

struct ScriptEvent {
    int32_t stage;
    int32_t phase;  // a phase in which the event is evaluated
    SpawnEvent event;
};

// Calls visit for every event of every stage script whose kind is one of
// `kinds`, with a phase its section runs in.
template <typename Visit>
inline int ForEachScriptEvent(std::initializer_list<int32_t> kinds, Visit visit) {
    int visited = 0;
    for (int32_t stage = 0; stage < STAGE_COUNT; ++stage) {
        const StageScript* script = StageSpawnScript(stage);
        for (int32_t s = 0; s < script->count; ++s) {
            const SpawnSection& section = script->sections[s];
            int32_t phase = section.phaseFrom == ANY_PHASE ? 0 : section.phaseFrom;
            for (int32_t e = 0; e < section.count; ++e) {
                const SpawnEvent& event = section.events[e];
                bool wanted = false;
                for (int32_t k : kinds) wanted = wanted || k == event.kind;
                if (!wanted) continue;
                visit(ScriptEvent{stage, phase, event});
                ++visited;
            }
        }
    }
    return visited;
}

// The fields a set-up gives, for comparing with a table of expectations.
struct SetUpFields {
    double x, y, vx, vy;
    double aux0, aux1, aux2, aux3;
    double w, h;
    int32_t srcX, srcY;
    double hp, damage, scale, alpha;
    int32_t scoreValue;
};

inline void ExpectSetUp(const Actor& a, const SetUpFields& e, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(a.state, STATE_ACTIVE);
    EXPECT_NEAR(a.x, e.x, 1e-9);
    EXPECT_NEAR(a.y, e.y, 1e-9);
    EXPECT_NEAR(a.vx, e.vx, 1e-9);
    EXPECT_NEAR(a.vy, e.vy, 1e-9);
    EXPECT_NEAR(a.aux0, e.aux0, 1e-9);
    EXPECT_NEAR(a.aux1, e.aux1, 1e-9);
    EXPECT_NEAR(a.aux2, e.aux2, 1e-9);
    EXPECT_NEAR(a.aux3, e.aux3, 1e-9);
    EXPECT_EQ(a.w, e.w);
    EXPECT_EQ(a.h, e.h);
    EXPECT_EQ(a.srcX, e.srcX);
    EXPECT_EQ(a.srcY, e.srcY);
    EXPECT_EQ(a.hp, e.hp);
    EXPECT_EQ(a.damage, e.damage);
    EXPECT_EQ(a.scale, e.scale);
    EXPECT_EQ(a.alpha, e.alpha);
    EXPECT_EQ(a.scoreValue, e.scoreValue);
    EXPECT_EQ(a.angle, 0.0);
    EXPECT_EQ(a.spin, 0.0);
    EXPECT_EQ(a.shield, 0);
}
