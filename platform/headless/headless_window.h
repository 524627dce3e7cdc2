// Test control of the headless window layer: a scripted clock, a message
// queue the test can post to, and what the program asked of the window.
#pragma once

#include <stdint.h>

#include "platform/window.h"

// Called at the start of every frame (from the frame's sleep) with the frame
// number, counted from 0. The script sets the clock, keys and messages.
typedef void (*HeadlessFrameScript)(uint32_t frame);

struct HeadlessWindowRecord {
    bool classRegistered;
    bool classUnregistered;
    bool windowCreated;
    bool windowShown;
    bool windowDestroyed;
    int32_t style;
    int32_t x, y, clientWidth, clientHeight;
    char title[128];   // as passed, Shift-JIS
    int32_t messageBoxCount;
    char messageBoxText[256];
    char messageBoxCaption[128];
    bool cursorHidden;
    uint32_t framesRun;   // sleeps taken, one per frame
    uint32_t lastSleepMs;
    uint32_t dispatchedMessages;
};

extern HeadlessWindowRecord g_headlessWindow;

// Puts the window layer back to its start: no class, no window, empty queue,
// clock 0, no script.
void HeadlessResetWindow();
void HeadlessSetFrameScript(HeadlessFrameScript script);
void HeadlessSetTick(uint32_t tick);
uint32_t HeadlessGetTick();
// Added to the clock at every sleep when no script sets it otherwise.
void HeadlessSetAutoTick(uint32_t millisecondsPerFrame);
void HeadlessSetScreenSize(int32_t width, int32_t height);
void HeadlessFailWindowCreation(bool fail);
// Posts a message to the program's window as the desktop would.
void HeadlessPostToWindow(int32_t message, uintptr_t wparam);
PlatformWindow* HeadlessWindow();
