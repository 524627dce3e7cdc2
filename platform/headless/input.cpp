/*
 * Plays a keyboard and a game pad for tests: the Headless functions set keys, stick, buttons and
 * failures, and the Input functions report them to the program as devices would. The program
 * creates a device, acquires it and then reads it; a read without acquisition fails. Sending the
 * window to the background takes acquisition away, and only a new InputAcquire after its return
 * restores it. Calls and their results are noted in g_headlessInput, which also holds the axis
 * ranges used to scale the stick.
 */
#include <stdio.h>
#include <string.h>

#include "platform/headless/headless_input.h"

HeadlessInputRecord g_headlessInput;

// Starts at 1 so that a zeroed device is of neither kind, and reads from it fail.
enum { DEVICE_KEYBOARD = 1, DEVICE_PAD = 2 };

struct InputSystem {
    int32_t unused;
};

struct InputDevice {
    int32_t kind;
    bool open;
    bool acquired;
    bool bound;
};

static InputSystem s_system;
static InputDevice s_keyboard;
// Shared by all attached pads: opening another one reuses this object, and padIndex in the record
// tells which pad it now stands for.
static InputDevice s_pad;
static uint8_t s_keys[INPUT_KEY_COUNT];
static int32_t s_padCount = 0;
static bool s_padOpenFails[HEADLESS_MAX_PADS];
static bool s_padCapabilitiesFail[HEADLESS_MAX_PADS];
static bool s_axisRangeFails[HEADLESS_PAD_AXES];
static int32_t s_padX = 0;
static int32_t s_padY = 0;
static uint8_t s_padButtons[INPUT_PAD_BUTTON_COUNT];
static bool s_inFront = true;
static uint32_t s_failMask = 0;

static void ResetAxisRanges() {
    for (int axis = 0; axis < HEADLESS_PAD_AXES; ++axis) {
        g_headlessInput.axisMin[axis] = HEADLESS_AXIS_DEFAULT_MIN;
        g_headlessInput.axisMax[axis] = HEADLESS_AXIS_DEFAULT_MAX;
    }
}

// Clearing the two devices also closes them, so a pointer the program still holds cannot be
// acquired until the device is created again.
void HeadlessResetInput() {
    memset(&g_headlessInput, 0, sizeof g_headlessInput);
    // 0 would name the first pad, so -1 marks that none has been opened.
    g_headlessInput.padIndex = -1;
    ResetAxisRanges();
    memset(&s_keyboard, 0, sizeof s_keyboard);
    memset(&s_pad, 0, sizeof s_pad);
    memset(s_keys, 0, sizeof s_keys);
    s_padCount = 0;
    memset(s_padOpenFails, 0, sizeof s_padOpenFails);
    memset(s_padCapabilitiesFail, 0, sizeof s_padCapabilitiesFail);
    memset(s_axisRangeFails, 0, sizeof s_axisRangeFails);
    s_padX = 0;
    s_padY = 0;
    memset(s_padButtons, 0, sizeof s_padButtons);
    s_inFront = true;
    s_failMask = 0;
}

void HeadlessSetKey(int32_t code, bool down) {
    if (code >= 0 && code < INPUT_KEY_COUNT) s_keys[code] = down ? 0x80 : 0;
}

void HeadlessReleaseAllKeys() { memset(s_keys, 0, sizeof s_keys); }

void HeadlessAttachPads(int32_t count) {
    // Kept within 0 to HEADLESS_MAX_PADS, the size of the per-pad failure tables: 6 becomes 4 and
    // -1 becomes 0.
    s_padCount = count < 0 ? 0 : (count > HEADLESS_MAX_PADS ? HEADLESS_MAX_PADS : count);
}

void HeadlessFailPadOpen(int32_t index, bool fail) {
    if (index >= 0 && index < HEADLESS_MAX_PADS) s_padOpenFails[index] = fail;
}

void HeadlessFailPadCapabilities(int32_t index, bool fail) {
    if (index >= 0 && index < HEADLESS_MAX_PADS) s_padCapabilitiesFail[index] = fail;
}

void HeadlessFailAxisRange(int32_t axis, bool fail) {
    if (axis >= 0 && axis < HEADLESS_PAD_AXES) s_axisRangeFails[axis] = fail;
}

// Values are stored as given; ScaleAxis limits them when the pad is read.
void HeadlessSetPadPosition(int32_t x, int32_t y) {
    s_padX = x;
    s_padY = y;
}

void HeadlessSetPadButton(int32_t button, bool down) {
    HeadlessSetPadButtonByte(button, down ? 0x80 : 0);
}

void HeadlessSetPadButtonByte(int32_t button, uint8_t value) {
    if (button >= 0 && button < INPUT_PAD_BUTTON_COUNT) s_padButtons[button] = value;
}

void HeadlessReleasePadButtons() { memset(s_padButtons, 0, sizeof s_padButtons); }

void HeadlessSetWindowInFront(bool inFront) {
    s_inFront = inFront;
    // Coming back to the front acquires nothing by itself; the program has to call InputAcquire
    // again.
    if (!inFront) {
        s_keyboard.acquired = false;
        s_pad.acquired = false;
    }
}

void HeadlessFailInput(uint32_t mask) { s_failMask = mask; }

static bool Failing(uint32_t step) { return (s_failMask & step) != 0; }

int32_t InputCreateSystem(InputSystem** system) {
    *system = nullptr;
    if (Failing(HEADLESS_FAIL_INPUT_SYSTEM)) return INPUT_FAIL;
    g_headlessInput.systemCreated = true;
    *system = &s_system;
    return INPUT_OK;
}

void InputReleaseSystem(InputSystem* system) {
    if (system) g_headlessInput.systemReleased = true;
}

int32_t InputCreateKeyboard(InputSystem* system, InputDevice** device) {
    *device = nullptr;
    if (!system || Failing(HEADLESS_FAIL_KEYBOARD)) return INPUT_FAIL;
    // Creating the keyboard anew also drops its acquisition.
    memset(&s_keyboard, 0, sizeof s_keyboard);
    s_keyboard.kind = DEVICE_KEYBOARD;
    s_keyboard.open = true;
    g_headlessInput.keyboardCreated = true;
    *device = &s_keyboard;
    return INPUT_OK;
}

// The callback runs once for each attached pad until it asks to stop. With no pads it is not
// called and the result is still success.
int32_t InputEnumPads(InputSystem* system, InputPadCallback callback, void* context) {
    if (!system || Failing(HEADLESS_FAIL_PAD_ENUM)) return INPUT_FAIL;
    for (int32_t index = 0; index < s_padCount; ++index) {
        // Lives for one turn of the loop, so a callback that needs the pad later must copy it, not
        // keep the pointer.
        InputPadInstance pad = {};
        pad.index = index;
        snprintf(pad.name, sizeof pad.name, "Headless pad %d", (int)index);
        if (callback(&pad, context) == INPUT_ENUM_STOP) break;
    }
    return INPUT_OK;
}

int32_t InputCreatePad(InputSystem* system, const InputPadInstance* pad, InputDevice** device) {
    *device = nullptr;
    if (!system || !pad || pad->index < 0 || pad->index >= s_padCount) return INPUT_FAIL;
    if (s_padOpenFails[pad->index]) return INPUT_FAIL;
    memset(&s_pad, 0, sizeof s_pad);
    s_pad.kind = DEVICE_PAD;
    s_pad.open = true;
    // A newly opened pad must not inherit the ranges set for the one before it.
    ResetAxisRanges();
    ++g_headlessInput.padsOpened;
    g_headlessInput.padIndex = pad->index;
    *device = &s_pad;
    return INPUT_OK;
}

int32_t InputGetCapabilities(InputDevice* device, InputCapabilities* capabilities) {
    if (!device || !device->open) return INPUT_FAIL;
    if (device->kind == DEVICE_PAD) {
        // The index is valid here: it is -1 only after HeadlessResetInput, which also closes the
        // pad, and a closed device was turned away above.
        if (s_padCapabilitiesFail[g_headlessInput.padIndex]) return INPUT_FAIL;
        capabilities->axisCount = HEADLESS_PAD_AXES;
        capabilities->buttonCount = HEADLESS_PAD_BUTTONS;
    } else {
        capabilities->axisCount = 0;
        capabilities->buttonCount = INPUT_KEY_COUNT;
    }
    return INPUT_OK;
}

int32_t InputBindToWindow(InputDevice* device, PlatformWindow* window) {
    if (!device || !device->open) return INPUT_FAIL;
    bool pad = device->kind == DEVICE_PAD;
    if (Failing(pad ? HEADLESS_FAIL_PAD_BIND : HEADLESS_FAIL_KEYBOARD_BIND)) return INPUT_FAIL;
    device->bound = true;
    if (pad) {
        g_headlessInput.padBound = true;
    } else {
        g_headlessInput.keyboardBound = true;
    }
    return INPUT_OK;
}

int32_t InputEnumAxes(InputDevice* device, InputAxisCallback callback, void* context) {
    if (!device || device->kind != DEVICE_PAD) return INPUT_FAIL;
    for (int32_t axis = 0; axis < HEADLESS_PAD_AXES; ++axis) {
        // Stopping early is not a failure. The numbers passed are those InputSetAxisRange takes.
        if (callback(axis, context) == INPUT_ENUM_STOP) break;
    }
    return INPUT_OK;
}

int32_t InputSetAxisRange(InputDevice* device, int32_t axis, int32_t minimum, int32_t maximum) {
    if (!device || device->kind != DEVICE_PAD) return INPUT_FAIL;
    // The minimum must lie below the maximum, which keeps the span in ScaleAxis positive. A
    // refused call leaves the old range in force.
    if (axis < 0 || axis >= HEADLESS_PAD_AXES || minimum >= maximum) return INPUT_FAIL;
    if (s_axisRangeFails[axis]) return INPUT_FAIL;
    g_headlessInput.axisMin[axis] = minimum;
    g_headlessInput.axisMax[axis] = maximum;
    return INPUT_OK;
}

int32_t InputAcquire(InputDevice* device) {
    if (!device || !device->open) return INPUT_FAIL;
    if (device->kind == DEVICE_PAD) {
        ++g_headlessInput.padAcquires;
    } else {
        ++g_headlessInput.keyboardAcquires;
    }
    // Checked after counting, so attempts made in the background show up in the record too.
    if (!s_inFront) return INPUT_FAIL;
    device->acquired = true;
    return INPUT_OK;
}

int32_t InputUnacquire(InputDevice* device) {
    if (!device || !device->open) return INPUT_FAIL;
    if (device->kind == DEVICE_PAD) {
        ++g_headlessInput.padUnacquires;
    } else {
        ++g_headlessInput.keyboardUnacquires;
    }
    // Giving up a device that was not acquired succeeds as well.
    device->acquired = false;
    return INPUT_OK;
}

int32_t InputPoll(InputDevice* device) {
    if (!device || device->kind != DEVICE_PAD) return INPUT_FAIL;
    ++g_headlessInput.padPolls;
    // Lost acquisition is reported ahead of a failure set by the test, so the program can tell
    // that it has to acquire again.
    if (!device->acquired) return INPUT_NOT_ACQUIRED;
    if (Failing(HEADLESS_FAIL_PAD_POLL)) return INPUT_FAIL;
    return INPUT_OK;
}

int32_t InputGetKeyboardState(InputDevice* device, uint8_t keys[INPUT_KEY_COUNT]) {
    if (!device || device->kind != DEVICE_KEYBOARD) return INPUT_FAIL;
    ++g_headlessInput.keyboardReads;
    // On failure the caller's key array is left as it was.
    if (!device->acquired) {
        ++g_headlessInput.keyboardFailedReads;
        return INPUT_NOT_ACQUIRED;
    }
    memcpy(keys, s_keys, INPUT_KEY_COUNT);
    return INPUT_OK;
}

// Thousandths of full deflection into the axis's range, end to end.
static int32_t ScaleAxis(int32_t position, int32_t axis) {
    if (position < -1000) position = -1000;
    if (position > 1000) position = 1000;
    int64_t minimum = g_headlessInput.axisMin[axis];
    // 64 bits, because the span of a wide range, and its product with up to 2000, can exceed 32.
    int64_t span = (int64_t)g_headlessInput.axisMax[axis] - minimum;
    // The added 1000 is half the divisor and rounds to the nearest step. In the default range
    // position 0 gives -32768 + (1000 * 65535 + 1000) / 2000 = -32768 + 32768 = 0; -1000 gives
    // -32768 and 1000 gives 32767.
    return (int32_t)(minimum + ((position + 1000) * span + 1000) / 2000);
}

int32_t InputGetPadState(InputDevice* device, InputPadState* state) {
    if (!device || device->kind != DEVICE_PAD) return INPUT_FAIL;
    ++g_headlessInput.padReads;
    if (!device->acquired || Failing(HEADLESS_FAIL_PAD_READ)) {
        ++g_headlessInput.padFailedReads;
        // A set read failure on an acquired pad gives INPUT_FAIL; without acquisition the answer
        // is INPUT_NOT_ACQUIRED, whatever the mask says.
        return device->acquired ? INPUT_FAIL : INPUT_NOT_ACQUIRED;
    }
    // The stick moves axes 0 and 1, each scaled to its own range; the other two accept ranges but
    // get no position here.
    state->x = ScaleAxis(s_padX, 0);
    state->y = ScaleAxis(s_padY, 1);
    memcpy(state->buttons, s_padButtons, sizeof state->buttons);
    return INPUT_OK;
}

void InputReleaseDevice(InputDevice* device) {
    if (!device) return;
    // The kind stays, so a later read through the old pointer reports a device not acquired, and
    // InputAcquire refuses it until it is created again.
    device->open = false;
    device->acquired = false;
    if (device->kind == DEVICE_PAD) {
        ++g_headlessInput.padsReleased;
    } else {
        g_headlessInput.keyboardReleased = true;
    }
}
