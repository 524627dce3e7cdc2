// Input state back to program start, for the input and configuration tests.
#pragma once

#include <string.h>

#include "common/game_state.h"
#include "platform/headless/headless_input.h"
#include "shell/input_read.h"
#include "shell/key_config.h"

inline void ResetInputStateForTest() {
    ReleaseInputDevices();
    HeadlessResetInput();
    g_keyLeft = g_keyRight = g_keyUp = g_keyDown = 0;
    g_btnConfirm = g_btnCancel = g_btnPause = 0;
    g_keyLeftLatch = g_keyRightLatch = g_keyUpLatch = g_keyDownLatch = 0;
    g_btnConfirmLatch = g_btnCancelLatch = g_btnPauseLatch = 0;
    memcpy(g_keyCode, DEFAULT_KEY_CODES, sizeof g_keyCode);
    memcpy(g_padButton, DEFAULT_PAD_BUTTONS, sizeof g_padButton);
    g_keyConfigStep = 0;
    g_padConfigStep = 0;
    g_configWait = 0;
    g_sceneId = SCENE_TITLE;
}

// The seven held flags, in the order left, right, up, down, confirm, cancel, pause.
struct HeldFlags {
    uint8_t value[7];
};

inline HeldFlags CurrentHeldFlags() {
    return HeldFlags{{g_keyLeft, g_keyRight, g_keyUp, g_keyDown, g_btnConfirm, g_btnCancel,
                      g_btnPause}};
}

inline bool operator==(const HeldFlags& a, const HeldFlags& b) {
    return memcmp(a.value, b.value, sizeof a.value) == 0;
}
