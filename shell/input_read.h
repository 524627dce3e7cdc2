// Keyboard and pad into the seven action flags; key and pad configuration.
#pragma once

#include <stdint.h>

#include "platform/input.h"

extern InputSystem* g_directInput;
extern InputDevice* g_keyboard;
extern InputDevice* g_pad;  // null when no pad is in use

// The keys that count as keyboard activity and that the key configuration
// accepts, in the order the configuration looks at them: the main row's 1 to
// 0, Q to P, A to L, Z to M, then the arrows left, right, up and down.
const int ACCEPTED_KEY_COUNT = 40;
extern const int32_t ACCEPTED_KEYS[ACCEPTED_KEY_COUNT];

// Every pad axis reports -1000..1000; at or beyond +-500 it is a held direction.
const int32_t PAD_AXIS_RANGE = 1000;
const int32_t PAD_AXIS_THRESHOLD = 500;
// A button is pressed while its state byte has this bit.
const uint8_t PAD_BUTTON_PRESSED = 0x80;

int32_t InitKeyboard(void* instance);
int32_t InitPad(void* instance);
int32_t EnumPadCallback(const InputPadInstance* pad, void* context);
int32_t EnumPadAxisCallback(int32_t axis, void* context);
// Once per frame before the update: the pad, then the keyboard, into the held
// flags, the configuration when one runs, and the latches of released actions.
void ReadInput();
// Unacquires and releases the pad, the keyboard and the input system.
void ReleaseInputDevices();
