// The main window and its window procedure.
#pragma once

#include <stdint.h>

#include "platform/window.h"

extern PlatformWindow* g_hWnd;
const int32_t g_screenWidth = 640;
const int32_t g_screenHeight = 480;

bool CreateMainWindow(void* instance);
intptr_t MainWindowProc(PlatformWindow* window, int32_t message, uintptr_t wparam, intptr_t lparam);
