// Keyboard and game pad. The keyboard is 256 state bytes indexed by the key
// codes the settings file stores (1 Escape, 2..11 the main row's 1..0, 16..25
// Q..P, 30..38 A..L, 44..50 Z..M, 200/203/205/208 the arrows, ...). A pad
// reports its X and Y axes in a range set per axis and 32 button bytes with
// bit 0x80 while pressed.
//
// A device reads only while it is acquired, and it is acquired only while the
// window it is bound to is in front: when the window goes to the background
// the devices lose it, every read fails, and InputAcquire asks for it again.
// Result codes: 0 or more success, negative failure.
#pragma once

#include <stdint.h>

struct PlatformWindow;
struct InputSystem;
struct InputDevice;

const int32_t INPUT_OK = 0;
const int32_t INPUT_FAIL = (int32_t)0x80004005;
const int32_t INPUT_NOT_ACQUIRED = (int32_t)0x8007000C;

// What an enumeration callback returns.
const int32_t INPUT_ENUM_STOP = 0;
const int32_t INPUT_ENUM_CONTINUE = 1;

const int INPUT_KEY_COUNT = 256;
const int INPUT_PAD_BUTTON_COUNT = 32;

struct InputPadInstance {
    int32_t index;  // position in the platform's list of attached pads
    char name[128];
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

typedef int32_t (*InputPadCallback)(const InputPadInstance* pad, void* context);
typedef int32_t (*InputAxisCallback)(int32_t axis, void* context);

int32_t InputCreateSystem(InputSystem** system);
void InputReleaseSystem(InputSystem* system);

int32_t InputCreateKeyboard(InputSystem* system, InputDevice** device);
// Calls back once for each attached pad, in the platform's order, until the
// callback says stop.
int32_t InputEnumPads(InputSystem* system, InputPadCallback callback, void* context);
int32_t InputCreatePad(InputSystem* system, const InputPadInstance* pad, InputDevice** device);
int32_t InputGetCapabilities(InputDevice* device, InputCapabilities* capabilities);
// Binds the device to the window: it reads only while that window is in front.
int32_t InputBindToWindow(InputDevice* device, PlatformWindow* window);
// Calls back once for each axis of a pad until the callback says stop.
int32_t InputEnumAxes(InputDevice* device, InputAxisCallback callback, void* context);
// An axis reports minimum..maximum from one end to the other; until set, it
// reports the platform's own range.
int32_t InputSetAxisRange(InputDevice* device, int32_t axis, int32_t minimum, int32_t maximum);
int32_t InputAcquire(InputDevice* device);
int32_t InputUnacquire(InputDevice* device);
// Brings a pad's state up to date before it is read.
int32_t InputPoll(InputDevice* device);
int32_t InputGetKeyboardState(InputDevice* device, uint8_t keys[INPUT_KEY_COUNT]);
int32_t InputGetPadState(InputDevice* device, InputPadState* state);
void InputReleaseDevice(InputDevice* device);
