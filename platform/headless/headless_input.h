// Test control of the headless input layer: keyboard and pad states the test
// sets, a window that can be sent to the background, set-up steps that fail
// on demand, and what the program asked of the devices.
#pragma once

#include <stdint.h>

#include "platform/input.h"

const int HEADLESS_PAD_AXES = 4;      // X, Y and two more, as a common pad has
const int HEADLESS_PAD_BUTTONS = 12;
const int HEADLESS_MAX_PADS = 4;
// The range an axis reports until the program sets one.
const int32_t HEADLESS_AXIS_DEFAULT_MIN = -32768;
const int32_t HEADLESS_AXIS_DEFAULT_MAX = 32767;

// Set-up steps that can be made to fail (bit masks).
enum {
    HEADLESS_FAIL_INPUT_SYSTEM = 1 << 0,
    HEADLESS_FAIL_KEYBOARD = 1 << 1,
    HEADLESS_FAIL_KEYBOARD_BIND = 1 << 2,
    HEADLESS_FAIL_PAD_ENUM = 1 << 3,
    HEADLESS_FAIL_PAD_BIND = 1 << 4,
    HEADLESS_FAIL_PAD_POLL = 1 << 5,
    HEADLESS_FAIL_PAD_READ = 1 << 6,
};

struct HeadlessInputRecord {
    bool systemCreated, systemReleased;
    bool keyboardCreated, keyboardReleased, keyboardBound;
    int32_t padsOpened, padsReleased;  // a pad given up during set-up counts in both
    int32_t padIndex;                  // the attached pad opened last
    bool padBound;
    // The range each axis of the open pad reports; the default until set.
    int32_t axisMin[HEADLESS_PAD_AXES], axisMax[HEADLESS_PAD_AXES];
    int32_t keyboardAcquires, keyboardUnacquires, keyboardReads, keyboardFailedReads;
    int32_t padAcquires, padUnacquires, padPolls, padReads, padFailedReads;
};

extern HeadlessInputRecord g_headlessInput;

// No keys down, no pads attached, the window in front, nothing failing.
void HeadlessResetInput();
void HeadlessSetKey(int32_t code, bool down);
void HeadlessReleaseAllKeys();
// Pads attached, in enumeration order. A pad can refuse to open or to give
// its capabilities, as broken drivers do.
void HeadlessAttachPads(int32_t count);
void HeadlessFailPadOpen(int32_t index, bool fail);
void HeadlessFailPadCapabilities(int32_t index, bool fail);
// The range setting of this axis of the pad fails.
void HeadlessFailAxisRange(int32_t axis, bool fail);
// Stick position in thousandths of full deflection (-1000..1000), reported
// scaled to each axis's range.
void HeadlessSetPadPosition(int32_t x, int32_t y);
void HeadlessSetPadButton(int32_t button, bool down);
// Raw button byte, for pads that report pressed buttons as other non-zero values.
void HeadlessSetPadButtonByte(int32_t button, uint8_t value);
void HeadlessReleasePadButtons();
// While the window is in the background the devices lose acquisition and
// reads fail; they acquire again once it is in front.
void HeadlessSetWindowInFront(bool inFront);
void HeadlessFailInput(uint32_t mask);
