// The keyboard and the first joystick through SDL. SDL's event pump (run by
// the window's message peek) keeps the keyboard and joystick states up to
// date; the reads here only look at them.
#include <SDL.h>
#include <string.h>

#include "platform/input.h"

enum { DEVICE_KEYBOARD = 1, DEVICE_PAD = 2 };

// Axes beyond these keep SDL's own range; the game reads X and Y only.
static const int RANGED_AXES = 16;
// SDL axis readings are signed 16-bit, so these are their exact ends. They also serve as each new
// device's starting range, with which ScaleAxis returns the raw reading unchanged.
static const int32_t SDL_AXIS_MIN = -32768;
static const int32_t SDL_AXIS_MAX = 32767;

struct InputSystem {
    bool joysticksStarted;
};

// One struct serves both kinds of device. A keyboard has a null joystick and its axis ranges go
// unread; a pad owns its open SDL handle until InputReleaseDevice closes it.
struct InputDevice {
    int32_t kind;
    bool acquired;
    // InputAcquire refuses the device until InputBindToWindow has set this.
    bool bound;
    SDL_Joystick* joystick;
    // The minimum stays below the maximum on every axis, from NewDevice on and through
    // InputSetAxisRange; the rounding in ScaleAxis relies on it.
    int32_t axisMin[RANGED_AXES];
    int32_t axisMax[RANGED_AXES];
};

// Key codes of the settings file for SDL's scancodes: the main block, the
// arrows and the block above them, the numeric pad and F1 to F12.
struct KeyCodeEntry {
    SDL_Scancode scancode;
    uint8_t code;
};

// Each code is used as an index into the caller's key array, so it must stay below
// INPUT_KEY_COUNT; the largest here is 0xDD. The whole table is scanned on each read, so its order
// is free, and a key without an entry reads as up.
static const KeyCodeEntry KEY_CODES[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C}, {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17}, {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21}, {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25}, {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_APPLICATION, 0xDD},
};

// Whether the game's window is in front. Without a window manager (a bare X
// server) focus may never be reported as gained, so the window counts as in
// front until a loss of focus is seen.
static bool s_focusLost = false;
// True while WatchFocus is registered with SDL, so that a further system does not register it
// twice.
static bool s_watching = false;

// SDL calls this as events enter its queue, so focus changes are noted without taking them from
// whoever reads the queue.
static int WatchFocus(void* userdata, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) {
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) s_focusLost = true;
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) s_focusLost = false;
    }
    return 0;
}

// Either sign is enough: no loss seen, or SDL naming one of this program's windows as focused. The
// second covers a loss that was seen when no gain was reported after it.
static bool WindowInFront() { return !s_focusLost || SDL_GetKeyboardFocus() != nullptr; }

int32_t InputCreateSystem(InputSystem** system) {
    InputSystem* created = new InputSystem();
    // Without joysticks the keyboard still plays.
    created->joysticksStarted = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    // An earlier loss of focus may be out of date once nothing is watching, so the flag starts
    // afresh with the watch. If the watch is already running, its current answer is kept.
    if (!s_watching) {
        s_focusLost = false;
        SDL_AddEventWatch(WatchFocus, nullptr);
        s_watching = true;
    }
    *system = created;
    return INPUT_OK;
}

void InputReleaseSystem(InputSystem* system) {
    if (!system) return;
    if (s_watching) {
        SDL_DelEventWatch(WatchFocus, nullptr);
        s_watching = false;
    }
    // SDL counts the starts of a subsystem, so it is quit only when this system's own start
    // succeeded.
    if (system->joysticksStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    delete system;
}

// Value initialization leaves the device unbound, not acquired and without a joystick; only the
// kind and the axis ranges need setting.
static InputDevice* NewDevice(int32_t kind) {
    InputDevice* device = new InputDevice();
    device->kind = kind;
    for (int axis = 0; axis < RANGED_AXES; ++axis) {
        device->axisMin[axis] = SDL_AXIS_MIN;
        device->axisMax[axis] = SDL_AXIS_MAX;
    }
    return device;
}

int32_t InputCreateKeyboard(InputSystem* system, InputDevice** device) {
    *device = system ? NewDevice(DEVICE_KEYBOARD) : nullptr;
    return *device ? INPUT_OK : INPUT_FAIL;
}

int32_t InputEnumPads(InputSystem* system, InputPadCallback callback, void* context) {
    if (!system) return INPUT_FAIL;
    // Having no joystick support counts as finding no pads: success, without a call to the
    // callback.
    if (!system->joysticksStarted) return INPUT_OK;
    int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        InputPadInstance pad = {};
        // This is SDL's device index, which InputCreatePad later opens. It can shift when
        // joysticks are plugged in or removed, so it is no lasting identity.
        pad.index = index;
        const char* name = SDL_JoystickNameForIndex(index);
        // SDL may have no name for a joystick, which gives an empty one; a long name is cut to fit
        // and still terminated.
        SDL_strlcpy(pad.name, name ? name : "", sizeof pad.name);
        if (callback(&pad, context) == INPUT_ENUM_STOP) break;
    }
    return INPUT_OK;
}

int32_t InputCreatePad(InputSystem* system, const InputPadInstance* pad, InputDevice** device) {
    *device = nullptr;
    if (!system || !system->joysticksStarted || !pad) return INPUT_FAIL;
    SDL_Joystick* joystick = SDL_JoystickOpen(pad->index);
    if (!joystick) return INPUT_FAIL;
    InputDevice* created = NewDevice(DEVICE_PAD);
    created->joystick = joystick;
    *device = created;
    return INPUT_OK;
}

int32_t InputGetCapabilities(InputDevice* device, InputCapabilities* capabilities) {
    if (!device) return INPUT_FAIL;
    if (device->kind == DEVICE_KEYBOARD) {
        capabilities->axisCount = 0;
        // The size of the key code space, not the number of keys on the actual keyboard.
        capabilities->buttonCount = INPUT_KEY_COUNT;
        return INPUT_OK;
    }
    int axes = SDL_JoystickNumAxes(device->joystick);
    int buttons = SDL_JoystickNumButtons(device->joystick);
    if (axes < 0 || buttons < 0) return INPUT_FAIL;
    capabilities->axisCount = axes;
    capabilities->buttonCount = buttons;
    return INPUT_OK;
}

int32_t InputBindToWindow(InputDevice* device, PlatformWindow* window) {
    if (!device || !window) return INPUT_FAIL;
    device->bound = true;
    return INPUT_OK;
}

int32_t InputEnumAxes(InputDevice* device, InputAxisCallback callback, void* context) {
    if (!device || device->kind != DEVICE_PAD) return INPUT_FAIL;
    int axes = SDL_JoystickNumAxes(device->joystick);
    if (axes < 0) return INPUT_FAIL;
    for (int axis = 0; axis < axes; ++axis) {
        if (callback(axis, context) == INPUT_ENUM_STOP) break;
    }
    return INPUT_OK;
}

int32_t InputSetAxisRange(InputDevice* device, int32_t axis, int32_t minimum, int32_t maximum) {
    // An empty or reversed range is refused, which keeps the span in ScaleAxis positive.
    if (!device || device->kind != DEVICE_PAD || minimum >= maximum) return INPUT_FAIL;
    // SDL reports a negative axis count on error, and then the last test refuses every axis.
    if (axis < 0 || axis >= RANGED_AXES || axis >= SDL_JoystickNumAxes(device->joystick)) {
        return INPUT_FAIL;
    }
    device->axisMin[axis] = minimum;
    device->axisMax[axis] = maximum;
    return INPUT_OK;
}

// Bind first, then acquire. In the background this fails and changes nothing, so the caller can
// try again later.
int32_t InputAcquire(InputDevice* device) {
    if (!device || !device->bound || !WindowInFront()) return INPUT_FAIL;
    device->acquired = true;
    return INPUT_OK;
}

int32_t InputUnacquire(InputDevice* device) {
    if (!device) return INPUT_FAIL;
    device->acquired = false;
    return INPUT_OK;
}

// Reads fail from the moment the window goes to the background until the
// device is acquired again in front.
static bool Readable(InputDevice* device) {
    // This check also changes the device: a read made in the background drops the acquisition, and
    // regaining focus does not restore it. The caller sees INPUT_NOT_ACQUIRED until InputAcquire
    // succeeds.
    if (!WindowInFront()) device->acquired = false;
    return device->acquired;
}

int32_t InputPoll(InputDevice* device) {
    if (!device || device->kind != DEVICE_PAD) return INPUT_FAIL;
    if (!Readable(device)) return INPUT_NOT_ACQUIRED;
    // Refreshing comes before the attachment test so that a pad just unplugged is noticed in this
    // poll.
    SDL_JoystickUpdate();
    return SDL_JoystickGetAttached(device->joystick) ? INPUT_OK : INPUT_FAIL;
}

int32_t InputGetKeyboardState(InputDevice* device, uint8_t keys[INPUT_KEY_COUNT]) {
    if (!device || device->kind != DEVICE_KEYBOARD) return INPUT_FAIL;
    if (!Readable(device)) return INPUT_NOT_ACQUIRED;
    int scancodeCount = 0;
    const Uint8* state = SDL_GetKeyboardState(&scancodeCount);
    // Cleared only after the checks, so a failed read leaves the caller's array as it was.
    memset(keys, 0, INPUT_KEY_COUNT);
    for (const KeyCodeEntry& entry : KEY_CODES) {
        // With W held, SDL's entry for it is nonzero and keys[0x11] becomes 0x80.
        if (entry.scancode < scancodeCount && state[entry.scancode]) keys[entry.code] = 0x80;
    }
    return INPUT_OK;
}

// SDL's -32768..32767 onto the axis's range, end to end, rounded.
static int32_t ScaleAxis(const InputDevice* device, int axis) {
    int axes = SDL_JoystickNumAxes(device->joystick);
    // An axis the pad lacks reads as SDL's centre, not as its minimum.
    int64_t raw = axis < axes ? SDL_JoystickGetAxis(device->joystick, axis) : 0;
    if (axis >= RANGED_AXES) return (int32_t)raw;
    int64_t minimum = device->axisMin[axis];
    int64_t span = (int64_t)device->axisMax[axis] - minimum;
    int64_t rawSpan = (int64_t)SDL_AXIS_MAX - SDL_AXIS_MIN;
    // Adding rawSpan over a divisor of 2 * rawSpan adds one half before the division truncates,
    // which rounds correctly because the numerator is not negative. For a range of -1000..1000,
    // raw 16384 gives (49152 * 2000 * 2 + 65535) / 131070 = 1500, so the result is 500. The
    // product can exceed 32 bits, hence int64_t.
    return (int32_t)(minimum + ((raw - SDL_AXIS_MIN) * span * 2 + rawSpan) / (2 * rawSpan));
}

// Reads the state SDL already holds; InputPoll or the event pump must have refreshed it.
int32_t InputGetPadState(InputDevice* device, InputPadState* state) {
    if (!device || device->kind != DEVICE_PAD) return INPUT_FAIL;
    if (!Readable(device)) return INPUT_NOT_ACQUIRED;
    if (!SDL_JoystickGetAttached(device->joystick)) return INPUT_FAIL;
    state->x = ScaleAxis(device, 0);
    state->y = ScaleAxis(device, 1);
    int buttons = SDL_JoystickNumButtons(device->joystick);
    // Every slot is written: buttons the pad lacks read as up, and those past the array are left
    // out.
    for (int b = 0; b < INPUT_PAD_BUTTON_COUNT; ++b) {
        bool down = b < buttons && SDL_JoystickGetButton(device->joystick, b);
        state->buttons[b] = down ? 0x80 : 0;
    }
    return INPUT_OK;
}

void InputReleaseDevice(InputDevice* device) {
    if (!device) return;
    // Release a pad before its InputSystem, since shutting down SDL's joystick subsystem closes
    // open joysticks itself.
    if (device->joystick) SDL_JoystickClose(device->joystick);
    delete device;
}
