/*
 * Plays the part of the operating system's window, message queue and clock, with nothing on
 * screen. Posted messages wait in a ring until PlatformPeekMessage takes them out, and
 * PlatformDispatchMessage passes them to the one registered procedure, while showing and
 * destroying the window call that procedure directly. PlatformSleep marks the end of a frame: it
 * counts the frame, moves the clock on and runs the frame script. What the program asked for is
 * kept in g_headlessWindow. The procedure must be registered before the window is shown, or the
 * activation is not delivered.
 */
#include <stdio.h>
#include <string.h>

#include "platform/headless/headless_window.h"

HeadlessWindowRecord g_headlessWindow;

// Only the address of the single instance matters: it serves as the non-null window handle.
struct PlatformWindow {
    int32_t unused;
};

static PlatformWindow s_window;
static WindowProcedure s_procedure = nullptr;
static const int QUEUE_SIZE = 256;
static WindowMessage s_queue[QUEUE_SIZE];
// Index of the oldest waiting message. The waiting ones follow it and wrap around at the end of
// the array.
static int s_queueHead = 0;
static int s_queueCount = 0;
static uint32_t s_tick = 0;
static uint32_t s_autoTick = 0;
static int32_t s_screenWidth = 1024;
static int32_t s_screenHeight = 768;
static bool s_failCreation = false;
static HeadlessFrameScript s_script = nullptr;

// The screen size and other settings repeat their initial values above, so the two places must be
// changed together. The queue's entries need no wiping, since head and count alone decide which
// are valid.
void HeadlessResetWindow() {
    memset(&g_headlessWindow, 0, sizeof g_headlessWindow);
    s_procedure = nullptr;
    s_queueHead = 0;
    s_queueCount = 0;
    s_tick = 0;
    s_autoTick = 0;
    s_screenWidth = 1024;
    s_screenHeight = 768;
    s_failCreation = false;
    s_script = nullptr;
}

void HeadlessSetFrameScript(HeadlessFrameScript script) { s_script = script; }
void HeadlessSetTick(uint32_t tick) { s_tick = tick; }
uint32_t HeadlessGetTick() { return s_tick; }
// Milliseconds added to the clock by each PlatformSleep; with 0 it moves only through
// HeadlessSetTick.
void HeadlessSetAutoTick(uint32_t millisecondsPerFrame) { s_autoTick = millisecondsPerFrame; }
void HeadlessFailWindowCreation(bool fail) { s_failCreation = fail; }
PlatformWindow* HeadlessWindow() { return &s_window; }

void HeadlessSetScreenSize(int32_t width, int32_t height) {
    s_screenWidth = width;
    s_screenHeight = height;
}

static void Enqueue(PlatformWindow* window, int32_t message, uintptr_t wparam, intptr_t lparam) {
    // With 256 messages waiting, a new one is dropped and the waiting ones are kept.
    if (s_queueCount == QUEUE_SIZE) return;
    // The first free place after the waiting messages. With head 250 and 10 waiting, 260 % 256
    // gives slot 4.
    WindowMessage& slot = s_queue[(s_queueHead + s_queueCount) % QUEUE_SIZE];
    slot.window = window;
    slot.message = message;
    slot.wparam = wparam;
    slot.lparam = lparam;
    ++s_queueCount;
}

void HeadlessPostToWindow(int32_t message, uintptr_t wparam) {
    Enqueue(&s_window, message, wparam, 0);
}

void PlatformDisableInputMethod() {}

// One procedure is kept whatever the class name, so registering again replaces it.
bool PlatformRegisterWindowClass(const char* className, WindowProcedure procedure) {
    s_procedure = procedure;
    g_headlessWindow.classRegistered = true;
    return true;
}

void PlatformUnregisterWindowClass(const char* className) {
    g_headlessWindow.classUnregistered = true;
}

PlatformWindow* PlatformCreateWindow(const char* className, const char* title, int32_t style,
                                     int32_t x, int32_t y, int32_t clientWidth,
                                     int32_t clientHeight) {
    // A refused creation leaves the record untouched, so windowCreated is not set by it.
    if (s_failCreation) return nullptr;
    g_headlessWindow.windowCreated = true;
    g_headlessWindow.style = style;
    g_headlessWindow.x = x;
    g_headlessWindow.y = y;
    g_headlessWindow.clientWidth = clientWidth;
    g_headlessWindow.clientHeight = clientHeight;
    snprintf(g_headlessWindow.title, sizeof g_headlessWindow.title, "%s", title);
    return &s_window;
}

void PlatformShowWindow(PlatformWindow* window) {
    g_headlessWindow.windowShown = true;
    // Called at once instead of being queued, so the program is active before this returns. It
    // does not count in dispatchedMessages.
    if (s_procedure) s_procedure(window, MSG_ACTIVATE, 1, 0);
}

void PlatformUpdateWindow(PlatformWindow* window) {}

void PlatformGetClientSize(PlatformWindow* window, int32_t* width, int32_t* height) {
    *width = g_headlessWindow.clientWidth;
    *height = g_headlessWindow.clientHeight;
}

int32_t PlatformScreenWidth() { return s_screenWidth; }
int32_t PlatformScreenHeight() { return s_screenHeight; }

// Takes the message out of the queue, oldest first; when there is none, *message is left as it
// was.
bool PlatformPeekMessage(WindowMessage* message) {
    if (s_queueCount == 0) return false;
    *message = s_queue[s_queueHead];
    s_queueHead = (s_queueHead + 1) % QUEUE_SIZE;
    --s_queueCount;
    return true;
}

intptr_t PlatformDispatchMessage(const WindowMessage* message) {
    // Counts every message handed in, including those that go no further.
    ++g_headlessWindow.dispatchedMessages;
    if (message->message == MSG_QUIT || !message->window || !s_procedure) return 0;
    // Once the window is destroyed, messages still waiting no longer reach the procedure.
    if (g_headlessWindow.windowDestroyed) return 0;
    return s_procedure(message->window, message->message, message->wparam, message->lparam);
}

intptr_t PlatformDefaultWindowProcedure(PlatformWindow* window, int32_t message, uintptr_t wparam,
                                        intptr_t lparam) {
    if (message == MSG_CLOSE && !g_headlessWindow.windowDestroyed) {
        // Set before the call so that a MSG_CLOSE handled during MSG_DESTROY does not send a
        // second one. MSG_DESTROY goes straight to the procedure because PlatformDispatchMessage
        // would now hold it back.
        g_headlessWindow.windowDestroyed = true;
        if (s_procedure) s_procedure(window, MSG_DESTROY, 0, 0);
    }
    return 0;
}

void PlatformPostMessage(PlatformWindow* window, int32_t message, uintptr_t wparam,
                         intptr_t lparam) {
    Enqueue(window, message, wparam, lparam);
}

void PlatformPostQuitMessage(int32_t exitCode) {
    // Waits its turn behind the messages already queued. It belongs to no window and carries the
    // exit code in wparam.
    Enqueue(nullptr, MSG_QUIT, (uintptr_t)exitCode, 0);
}

void PlatformSetCursorVisible(bool visible) { g_headlessWindow.cursorHidden = !visible; }

// Returns without waiting for anyone. Only the latest text and caption are kept, while the count
// covers every box.
void PlatformMessageBox(const char* text, const char* caption) {
    ++g_headlessWindow.messageBoxCount;
    snprintf(g_headlessWindow.messageBoxText, sizeof g_headlessWindow.messageBoxText, "%s", text);
    snprintf(g_headlessWindow.messageBoxCaption, sizeof g_headlessWindow.messageBoxCaption, "%s",
             caption);
}

uint32_t PlatformGetTickCount() { return s_tick; }

// Does not wait, and the time asked for is only recorded. The clock moves before the script runs,
// so the script sees the new time and can still change it. With an auto tick of 16 and the clock
// at 0, the first call sets it to 16 and runs the script for frame 0.
void PlatformSleep(uint32_t milliseconds) {
    g_headlessWindow.lastSleepMs = milliseconds;
    uint32_t frame = g_headlessWindow.framesRun++;
    s_tick += s_autoTick;
    if (s_script) s_script(frame);
}
