// The stage spawn scripts: per stage, an ordered list of events, each of
// which releases one object once per attempt when the view has passed its
// threshold.
#pragma once

#include <stdint.h>

// Which view coordinate an event tests, and how; every test is strict.
const int32_t X_ABOVE = 0;  // g_scrollX > threshold
const int32_t X_BELOW = 1;  // g_scrollX < threshold
const int32_t Y_BELOW = 2;  // g_scrollY < threshold

struct SpawnEvent {
    int32_t test;
    int32_t threshold;
    int32_t kind;
    int32_t param;
    int32_t dir;
};

// A run of events evaluated only while g_stagePhase lies in phaseFrom..phaseTo
// (ANY_PHASE: always). Event i of a section owns once-flag firstFlag + i;
// sections that can never both run in one attempt may share flags.
const int32_t ANY_PHASE = -1;
const int32_t LAST_PHASE = 0x7FFFFFFF;

struct SpawnSection {
    int32_t phaseFrom;
    int32_t phaseTo;
    const SpawnEvent* events;
    int32_t count;
    int32_t firstFlag;
};

struct StageScript {
    const SpawnSection* sections;
    int32_t count;
};

// The script of a stage index 0..5, in evaluation order; null for any other.
const StageScript* StageSpawnScript(int32_t stage);
bool SectionMatchesPhase(const SpawnSection* section, int32_t phase);
