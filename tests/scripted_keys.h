// Key presses scripted frame by frame for whole-program runs: the keys held
// down through the headless keyboard, and the frame the current step of the
// script began, which presses and cursor moves count from.
#pragma once

#include <stdint.h>

#include "common/game_state.h"
#include "platform/headless/headless_input.h"

struct ScriptedKeys {
    bool down[KEY_SLOT_COUNT];
    uint32_t stepFrame;
    bool cursorPlaced;
};

// One run at a time plays a script; it starts with ResetScriptedKeys().
inline ScriptedKeys s_keys;

inline void ResetScriptedKeys() {
    s_keys = ScriptedKeys();
}

inline void Key(int32_t slot, bool down) {
    if (s_keys.down[slot] == down) return;
    HeadlessSetKey(g_keyCode[slot], down);
    s_keys.down[slot] = down;
}

inline void ReleaseKeys() {
    for (int32_t slot = 0; slot < KEY_SLOT_COUNT; ++slot) Key(slot, false);
}

// The script moves on to its next step from the frame after `frame`.
inline void StartScriptStep(uint32_t frame) {
    s_keys.cursorPlaced = false;
    s_keys.stepFrame = frame + 1;
    ReleaseKeys();
}

// A press held for two frames and released for two; true when it is over.
inline bool PressFor(int32_t slot, uint32_t frame) {
    uint32_t age = frame - s_keys.stepFrame;
    if (age == 0) Key(slot, true);
    if (age == 2) Key(slot, false);
    return age >= 4;
}

// Moves a menu or list cursor onto a row one press at a time; true from the
// frame after it got there, with every key up.
inline bool CursorPlaced(int32_t cursor, int32_t row, uint32_t frame) {
    if (s_keys.cursorPlaced) return true;
    if (cursor == row) {
        ReleaseKeys();
        s_keys.cursorPlaced = true;
        s_keys.stepFrame = frame + 1;
        return false;
    }
    uint32_t age = (frame - s_keys.stepFrame) % 4;
    int32_t slot = cursor < row ? KEYSLOT_DOWN : KEYSLOT_UP;
    if (age == 0) Key(slot, true);
    if (age == 2) Key(slot, false);
    return false;
}
