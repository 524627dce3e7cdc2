#include "shell/key_config.h"

#include "common/game_state.h"
#include "shell/audio.h"
#include "shell/input_read.h"
#include "shell/saved_data.h"

uint8_t g_configWait = 0;

// The key steps fill the slots left, right, up, down, confirm, cancel, pause;
// the pad steps confirm, cancel, pause. The spare slots are never configured.
static const int32_t KEY_CONFIG_LAST_STEP = 7;
static const int32_t PAD_CONFIG_LAST_STEP = 3;

static void SlotAssigned() {
    PlaySoundEffect(SFX_CURSOR);
    g_blinkTimer = 0.0;  // the prompt's blink starts over for the next slot
}

static void StopConfig(int32_t* step) {
    *step = 0;
    // A confirm still held must not act on the title menu.
    g_btnConfirmLatch = 1;
}

static void EndConfig(int32_t* step) {
    StopConfig(step);
    SaveData();
}

// Taken by an earlier step of this run: slots 0 .. step - 2.
static bool TakenEarlier(const int32_t* slots, int32_t step, int32_t value) {
    for (int32_t slot = 0; slot < step - 1; ++slot) {
        if (slots[slot] == value) return true;
    }
    return false;
}

void StepPadConfig(const uint8_t buttons[INPUT_PAD_BUTTON_COUNT]) {
    // Any non-zero byte counts as down here, not only the pressed bit.
    bool anyDown = false;
    for (int b = 0; b < PAD_CONFIG_BUTTON_COUNT; ++b) {
        if (buttons[b] != 0) anyDown = true;
    }
    if (g_sceneId == SCENE_TITLE && g_padConfigStep >= 1 &&
        g_padConfigStep <= PAD_CONFIG_LAST_STEP && g_configWait == 0 && anyDown) {
        g_configWait = 1;
        // Buttons held together fill several slots, lowest number first.
        for (int32_t b = 0; b < PAD_CONFIG_BUTTON_COUNT; ++b) {
            if (buttons[b] == 0 || g_padConfigStep > PAD_CONFIG_LAST_STEP) continue;
            if (TakenEarlier(g_padButton, g_padConfigStep, b)) continue;
            g_padButton[g_padConfigStep - 1] = b;
            g_padConfigStep += 1;
            SlotAssigned();
        }
        if (g_padConfigStep == PAD_CONFIG_LAST_STEP + 1) EndConfig(&g_padConfigStep);
    }
    if (g_padConfigStep != 0 && !anyDown) g_configWait = 0;
}

void DropPadConfig() {
    if (g_padConfigStep != 0) StopConfig(&g_padConfigStep);
}

void StepKeyConfig(const uint8_t keys[INPUT_KEY_COUNT]) {
    if (g_sceneId != SCENE_TITLE || g_keyConfigStep < 1 ||
        g_keyConfigStep > KEY_CONFIG_LAST_STEP || g_configWait != 0) {
        return;
    }
    g_configWait = 1;
    // Of several keys down, only the first in the accepted order counts.
    int32_t key = 0;
    for (int i = 0; i < ACCEPTED_KEY_COUNT && key == 0; ++i) {
        if (keys[ACCEPTED_KEYS[i]] != 0) key = ACCEPTED_KEYS[i];
    }
    if (key == 0 || TakenEarlier(g_keyCode, g_keyConfigStep, key)) return;
    g_keyCode[g_keyConfigStep - 1] = key;
    g_keyConfigStep += 1;
    SlotAssigned();
    if (g_keyConfigStep == KEY_CONFIG_LAST_STEP + 1) EndConfig(&g_keyConfigStep);
}

void ReleaseKeyConfigWait() {
    if (g_keyConfigStep != 0) g_configWait = 0;
}
