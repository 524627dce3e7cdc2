// Keyboard and pad into the seven action flags; key and pad configuration.
#pragma once

#include <stdint.h>

int32_t InitKeyboard(void* instance);
int32_t InitPad(void* instance);
void ReadInput();
// Unacquires and releases the pad, the keyboard and the input system.
void ReleaseInputDevices();
