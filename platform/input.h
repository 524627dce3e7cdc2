// Keyboard and game pad. The keyboard is 256 state bytes indexed by the key
// codes the settings file stores (1 Escape, 2..11 the main row's 1..0, 16..25
// Q..P, 30..38 A..L, 44..50 Z..M, 200/203/205/208 the arrows, ...). The pad
// reports X and Y and 32 button bytes with bit 0x80 while pressed.
// Result codes: 0 or more success, negative failure.
#pragma once

#include <stdint.h>

struct PlatformWindow;
struct InputSystem;
struct InputDevice;

const int32_t INPUT_OK = 0;
const int32_t INPUT_FAIL = (int32_t)0x80004005;
const int32_t INPUT_NOT_ACQUIRED = (int32_t)0x8007000C;

const int32_t INPUT_ENUM_STOP = 0;
const int32_t INPUT_ENUM_CONTINUE = 1;

// Cooperative levels.
const uint32_t INPUT_NONEXCLUSIVE = 0x2;
const uint32_t INPUT_FOREGROUND = 0x4;

const int INPUT_KEY_COUNT = 256;
const int INPUT_PAD_BUTTON_COUNT = 32;

struct InputDeviceInstance {
    int32_t deviceIndex;  // the platform's enumeration position
    char name[128];
};

struct InputAxisInstance {
    int32_t axisId;
};

struct InputPadState {
    int32_t x;
    int32_t y;
    uint8_t buttons[INPUT_PAD_BUTTON_COUNT];
};

struct InputCapabilities {
    int32_t axisCount;
    int32_t buttonCount;
};

typedef int32_t (*InputDeviceCallback)(const InputDeviceInstance* instance, void* context);
typedef int32_t (*InputAxisCallback)(const InputAxisInstance* axis, void* context);

int32_t InputCreateSystem(InputSystem** system);
void InputReleaseSystem(InputSystem* system);

int32_t InputCreateKeyboard(InputSystem* system, InputDevice** device);
// Calls back once for each attached game controller until told to stop.
int32_t InputEnumPads(InputSystem* system, InputDeviceCallback callback, void* context);
int32_t InputCreatePad(InputSystem* system, const InputDeviceInstance* instance,
                       InputDevice** device);
int32_t InputGetCapabilities(InputDevice* device, InputCapabilities* capabilities);
int32_t InputSetCooperativeLevel(InputDevice* device, PlatformWindow* window, uint32_t flags);
int32_t InputEnumAxes(InputDevice* device, InputAxisCallback callback, void* context);
int32_t InputSetAxisRange(InputDevice* device, int32_t axisId, int32_t minimum, int32_t maximum);
int32_t InputSetAbsoluteAxes(InputDevice* device);
int32_t InputAcquire(InputDevice* device);
int32_t InputUnacquire(InputDevice* device);
int32_t InputPoll(InputDevice* device);
// Reads fail while the window is in the background; Acquire asks again.
int32_t InputGetKeyboardState(InputDevice* device, uint8_t keys[INPUT_KEY_COUNT]);
int32_t InputGetPadState(InputDevice* device, InputPadState* state);
void InputReleaseDevice(InputDevice* device);
