// Program start-up, the message and frame loop, and shut-down.
#pragma once

#include <stdint.h>

extern uint32_t g_lastTick;
extern uint32_t g_sleepMs;

// The program's entry routine; returns the exit code.
int WinMain(void* instance, void* previousInstance, const char* commandLine, int showCommand);
bool ReleaseDevices(void* instance);
// After every frame: resets a lost device with the same present parameters.
void CheckDevice();
