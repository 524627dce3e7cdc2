#include "shell/input_read.h"

#include "common/game_state.h"
#include "shell/key_config.h"
#include "shell/main_window.h"

InputSystem* g_directInput = nullptr;
InputDevice* g_keyboard = nullptr;
InputDevice* g_pad = nullptr;

const int32_t ACCEPTED_KEYS[ACCEPTED_KEY_COUNT] = {
    2,   3,   4,   5,   6,  7,  8,  9,  10, 11,  // 1 2 3 4 5 6 7 8 9 0
    16,  17,  18,  19,  20, 21, 22, 23, 24, 25,  // Q W E R T Y U I O P
    30,  31,  32,  33,  34, 35, 36, 37, 38,      // A S D F G H J K L
    44,  45,  46,  47,  48, 49, 50,              // Z X C V B N M
    203, 205, 200, 208,                          // left right up down
};

int32_t InitKeyboard(void* instance) {
    if (InputCreateSystem(&g_directInput) < 0 ||
        InputCreateKeyboard(g_directInput, &g_keyboard) < 0 ||
        InputBindToWindow(g_keyboard, g_hWnd) < 0) {
        ReleaseInputDevices();
        return INPUT_FAIL;
    }
    InputAcquire(g_keyboard);  // reading acquires again whenever this did not
    return 1;
}

int32_t EnumPadCallback(const InputPadInstance* pad, void* context) {
    if (InputCreatePad(g_directInput, pad, &g_pad) < 0) {
        g_pad = nullptr;
        return INPUT_ENUM_CONTINUE;
    }
    InputCapabilities capabilities;
    if (InputGetCapabilities(g_pad, &capabilities) < 0) {
        InputReleaseDevice(g_pad);
        g_pad = nullptr;
        return INPUT_ENUM_CONTINUE;
    }
    return INPUT_ENUM_STOP;
}

int32_t EnumPadAxisCallback(int32_t axis, void* context) {
    // An axis that refuses the range, and those after it, keep their own.
    if (InputSetAxisRange(g_pad, axis, -PAD_AXIS_RANGE, PAD_AXIS_RANGE) < 0) {
        return INPUT_ENUM_STOP;
    }
    return INPUT_ENUM_CONTINUE;
}

// A pad that fails a later step stays in use as far as it was set up; its
// reads decide each frame whether it counts.
int32_t InitPad(void* instance) {
    if (InputEnumPads(g_directInput, EnumPadCallback, nullptr) < 0 || !g_pad) return INPUT_FAIL;
    if (InputBindToWindow(g_pad, g_hWnd) < 0) return INPUT_FAIL;
    if (InputEnumAxes(g_pad, EnumPadAxisCallback, nullptr) < 0) return INPUT_FAIL;
    InputAcquire(g_pad);
    return 1;
}

static void ClearHeldFlags() {
    g_keyLeft = 0;
    g_keyRight = 0;
    g_keyUp = 0;
    g_keyDown = 0;
    g_btnConfirm = 0;
    g_btnCancel = 0;
    g_btnPause = 0;
}

// False when the pad could not be read this frame.
static bool ReadPad() {
    if (InputPoll(g_pad) < 0) InputAcquire(g_pad);
    InputPadState state;
    if (InputGetPadState(g_pad, &state) < 0) return false;
    // At most one direction of each pair comes from the pad.
    if (state.x <= -PAD_AXIS_THRESHOLD) {
        g_keyLeft = 1;
    } else if (state.x >= PAD_AXIS_THRESHOLD) {
        g_keyRight = 1;
    }
    if (state.y <= -PAD_AXIS_THRESHOLD) {
        g_keyUp = 1;
    } else if (state.y >= PAD_AXIS_THRESHOLD) {
        g_keyDown = 1;
    }
    g_btnConfirm = (state.buttons[g_padButton[PADSLOT_CONFIRM]] & PAD_BUTTON_PRESSED) ? 1 : 0;
    g_btnCancel = (state.buttons[g_padButton[PADSLOT_CANCEL]] & PAD_BUTTON_PRESSED) ? 1 : 0;
    g_btnPause = (state.buttons[g_padButton[PADSLOT_PAUSE]] & PAD_BUTTON_PRESSED) ? 1 : 0;
    StepPadConfig(state.buttons);
    return true;
}

static bool AnyAcceptedKeyDown(const uint8_t keys[INPUT_KEY_COUNT]) {
    for (int i = 0; i < ACCEPTED_KEY_COUNT; ++i) {
        if (keys[ACCEPTED_KEYS[i]] != 0) return true;
    }
    return false;
}

static uint8_t KeyHeld(const uint8_t keys[INPUT_KEY_COUNT], int slot) {
    return keys[g_keyCode[slot]] != 0 ? 1 : 0;
}

static void ReadKeyboard() {
    uint8_t keys[INPUT_KEY_COUNT];
    if (InputGetKeyboardState(g_keyboard, keys) < 0) {
        // In the background: ask again, and keep what the pad gave.
        InputAcquire(g_keyboard);
        return;
    }
    if (!AnyAcceptedKeyDown(keys)) {
        ReleaseKeyConfigWait();
        return;
    }
    // Any keyboard activity takes over all seven actions from the pad.
    g_keyLeft = KeyHeld(keys, KEYSLOT_LEFT);
    g_keyRight = KeyHeld(keys, KEYSLOT_RIGHT);
    g_keyUp = KeyHeld(keys, KEYSLOT_UP);
    g_keyDown = KeyHeld(keys, KEYSLOT_DOWN);
    g_btnConfirm = KeyHeld(keys, KEYSLOT_CONFIRM);
    g_btnCancel = KeyHeld(keys, KEYSLOT_CANCEL);
    g_btnPause = KeyHeld(keys, KEYSLOT_PAUSE);
    StepKeyConfig(keys);
}

// A press acts once; releasing it for a frame arms it again.
static void ReleaseLatches() {
    if (!g_keyLeft) g_keyLeftLatch = 0;
    if (!g_keyRight) g_keyRightLatch = 0;
    if (!g_keyUp) g_keyUpLatch = 0;
    if (!g_keyDown) g_keyDownLatch = 0;
    if (!g_btnConfirm) g_btnConfirmLatch = 0;
    if (!g_btnCancel) g_btnCancelLatch = 0;
    if (!g_btnPause) g_btnPauseLatch = 0;
}

void ReadInput() {
    ClearHeldFlags();
    // In the background every read fails; a pad configuration waits there for
    // the player to come back, as the rest of the game does.
    if (!g_pad || (!ReadPad() && g_windowActive != 0)) DropPadConfig();
    ReadKeyboard();
    ReleaseLatches();
}

void ReleaseInputDevices() {
    if (g_pad) {
        InputUnacquire(g_pad);
        InputReleaseDevice(g_pad);
        g_pad = nullptr;
    }
    if (g_keyboard) {
        InputUnacquire(g_keyboard);
        InputReleaseDevice(g_keyboard);
        g_keyboard = nullptr;
    }
    if (g_directInput) {
        InputReleaseSystem(g_directInput);
        g_directInput = nullptr;
    }
}
