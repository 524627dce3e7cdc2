// The window, its message queue, message boxes, the tick count and sleeping.
// Texts passed here (titles, message boxes) are Shift-JIS, like every text
// of the game; the layer converts them for the display.
#pragma once

#include <stdint.h>

struct PlatformWindow;

// Messages the game's window procedure sees.
enum {
    MSG_NONE = 0,
    MSG_ACTIVATE = 1,   // wparam: 0 inactive, otherwise active
    MSG_KEYDOWN = 2,    // wparam: virtual key code (PLATFORM_VK_*)
    MSG_CLOSE = 3,      // the default handling destroys the window
    MSG_DESTROY = 4,
    MSG_SETCURSOR = 5,
    MSG_QUIT = 6,       // wparam: exit code; never reaches a window procedure
};

const uint32_t PLATFORM_VK_ESCAPE = 0x1B;

// Window styles: a captioned window with a system menu, or a borderless
// pop-up that covers the display.
enum {
    WINDOW_STYLE_CAPTION = 1,
    WINDOW_STYLE_POPUP = 2,
};

struct WindowMessage {
    PlatformWindow* window;
    int32_t message;
    uintptr_t wparam;
    intptr_t lparam;
};

typedef intptr_t (*WindowProcedure)(PlatformWindow* window, int32_t message, uintptr_t wparam,
                                    intptr_t lparam);

// Input method editors are never in the way of key presses here; kept so the
// start-up reads as the game expects.
void PlatformDisableInputMethod();

bool PlatformRegisterWindowClass(const char* className, WindowProcedure procedure);
void PlatformUnregisterWindowClass(const char* className);

// Creates a window of the registered class. clientWidth x clientHeight is the
// drawable area; for the pop-up style it is the full-screen size. Returns null
// on failure.
PlatformWindow* PlatformCreateWindow(const char* className, const char* title, int32_t style,
                                     int32_t x, int32_t y, int32_t clientWidth,
                                     int32_t clientHeight);

// Shows the window; like the desktop does, that activates it, and the window
// procedure receives the activation before this returns.
void PlatformShowWindow(PlatformWindow* window);
void PlatformUpdateWindow(PlatformWindow* window);
void PlatformGetClientSize(PlatformWindow* window, int32_t* width, int32_t* height);

int32_t PlatformScreenWidth();
int32_t PlatformScreenHeight();

// Takes the next message if one is waiting.
bool PlatformPeekMessage(WindowMessage* message);
// Hands a message to its window's procedure.
intptr_t PlatformDispatchMessage(const WindowMessage* message);
// The default handling: MSG_CLOSE destroys the window (its procedure then
// receives MSG_DESTROY); everything else is ignored.
intptr_t PlatformDefaultWindowProcedure(PlatformWindow* window, int32_t message, uintptr_t wparam,
                                        intptr_t lparam);
void PlatformPostMessage(PlatformWindow* window, int32_t message, uintptr_t wparam,
                         intptr_t lparam);
void PlatformPostQuitMessage(int32_t exitCode);

// Hides or shows the mouse cursor over the window.
void PlatformSetCursorVisible(bool visible);

// One message box with an OK button; also written to stderr, so it is seen
// where no display can show it.
void PlatformMessageBox(const char* text, const char* caption);

uint32_t PlatformGetTickCount();
void PlatformSleep(uint32_t milliseconds);
