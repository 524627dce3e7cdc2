// The SDL window: its creation in both styles, the message queue over SDL's
// events, and the close that destroys the window for the game.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include "platform/sdl/sdl_backend.h"
#include "platform/window.h"
#include "shell/graphics.h"
#include "tests/sdl/sdl_test_support.h"

namespace {

// The Shift-JIS form goes into PlatformCreateWindow, and the UTF-8 form below is what SDL must
// report back. Both have to spell the same eight characters, two bytes each here, or the caption
// test compares different texts.
const char TITLE_SJIS[] = "\x82\xB8\x82\xE8\x82\xB8\x82\xE8\x82\xCA\x82\xD1\x82\xEB\x82\xA9";
const char TITLE_UTF8[] = "ずりずりぬびろか";

// Entry i of both arrays describes the same message. Logging stops after 32 entries, so count is
// the number stored, not the number received.
struct ProcedureLog {
    int32_t messages[32];
    uintptr_t wparams[32];
    int count;
};
ProcedureLog s_log;

// Records each message before passing it on, so the log shows arrival order. The default procedure
// has to run too: the close test relies on one MSG_CLOSE leading to MSG_DESTROY.
intptr_t LoggingProcedure(PlatformWindow* window, int32_t message, uintptr_t wparam,
                          intptr_t lparam) {
    if (s_log.count < 32) {
        s_log.messages[s_log.count] = message;
        s_log.wparams[s_log.count] = wparam;
        ++s_log.count;
    }
    // The 0 is the exit code, which the close test reads back as the wparam of MSG_QUIT.
    if (message == MSG_DESTROY) PlatformPostQuitMessage(0);
    return PlatformDefaultWindowProcedure(window, message, wparam, lparam);
}

class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy driver needs no display. The last argument, 0, leaves a driver already chosen
        // in the environment in place.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The log outlives a single test, so it is cleared here for the message counts to start
        // from zero.
        memset(&s_log, 0, sizeof s_log);
        ASSERT_TRUE(PlatformRegisterWindowClass("MainClass", LoggingProcedure));
    }
    void TearDown() override { PlatformUnregisterWindowClass("MainClass"); }

    // Messages are taken and dropped without being dispatched, which empties the queue before a
    // test fills it with its own.
    void Drain() {
        WindowMessage message;
        while (PlatformPeekMessage(&message)) {
        }
    }
};

TEST_F(SdlWindow, CaptionWindowHasTheTitleAndClientAreaAndShowingActivatesIt) {
    PlatformWindow* window =
        PlatformCreateWindow("MainClass", TITLE_SJIS, WINDOW_STYLE_CAPTION, 10, 20, 640, 480);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(SdlMainWindow()), TITLE_UTF8);
    int32_t width = 0;
    int32_t height = 0;
    PlatformGetClientSize(window, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    // Creation sends the procedure nothing, so entry 0 below can come only from showing the
    // window. It arrives without a peek or a dispatch.
    EXPECT_EQ(s_log.count, 0);
    PlatformShowWindow(window);
    ASSERT_EQ(s_log.count, 1);
    EXPECT_EQ(s_log.messages[0], MSG_ACTIVATE);
    EXPECT_EQ(s_log.wparams[0], 1u);
}

// Call this after the window exists, because the event carries the main window's ID.
SDL_Event WindowEvent(uint8_t which) {
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(SdlMainWindow());
    event.window.event = which;
    return event;
}

SDL_Event KeyDown(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(SdlMainWindow());
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    return event;
}

TEST_F(SdlWindow, PostedMessagesComeFirstThenSdlEventsOneAtATime) {
    PlatformWindow* window =
        PlatformCreateWindow("MainClass", TITLE_SJIS, WINDOW_STYLE_CAPTION, 0, 0, 640, 480);
    ASSERT_NE(window, nullptr);
    PlatformShowWindow(window);
    Drain();

    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(SdlMainWindow());
    SDL_Event deviceReset = {};
    deviceReset.type = SDL_RENDER_DEVICE_RESET;
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    // Seven of these nine events yield a message; the exposure and the device reset yield none.
    SDL_Event events[] = {
        KeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),
        WindowEvent(SDL_WINDOWEVENT_EXPOSED),  // nothing for the game
        KeyDown(SDLK_a, SDL_SCANCODE_A),
        WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
        deviceReset,  // no message: marks the device lost
        WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
        motion,
        WindowEvent(SDL_WINDOWEVENT_CLOSE),
        quit,
    };
    for (SDL_Event& event : events) ASSERT_EQ(SDL_PushEvent(&event), 1);
    // Posted after the SDL events but expected ahead of them. The wparam 7 tells this message
    // apart from the one the mouse motion causes, which has 0.
    PlatformPostMessage(window, MSG_SETCURSOR, 7, 0);
    PlatformPostQuitMessage(3);

    struct {
        int32_t message;
        uintptr_t wparam;
    } expected[] = {
        {MSG_SETCURSOR, 7}, {MSG_QUIT, 3},     {MSG_KEYDOWN, PLATFORM_VK_ESCAPE},
        {MSG_KEYDOWN, 0},   {MSG_ACTIVATE, 0}, {MSG_ACTIVATE, 1},
        {MSG_SETCURSOR, 0}, {MSG_CLOSE, 0},    {MSG_CLOSE, 0},
    };
    for (const auto& e : expected) {
        WindowMessage message = {};
        ASSERT_TRUE(PlatformPeekMessage(&message));
        EXPECT_EQ(message.message, e.message);
        // A key-down row with wparam 0 is a marker, not a value: it accepts any key code except
        // Escape.
        if (e.message == MSG_KEYDOWN && e.wparam == 0) {
            EXPECT_NE(message.wparam, PLATFORM_VK_ESCAPE);
        } else {
            EXPECT_EQ(message.wparam, e.wparam) << "message " << e.message;
        }
        // The quit message belongs to no window.
        EXPECT_EQ(message.window, e.message == MSG_QUIT ? nullptr : window);
    }
    WindowMessage message;
    EXPECT_FALSE(PlatformPeekMessage(&message));
    // The reset event gave no message, yet passing over it must still have set the flag.
    EXPECT_TRUE(SdlDeviceLost());
}

TEST_F(SdlWindow, CloseDestroysTheWindowForTheGameButKeepsItForTheRenderer) {
    PlatformWindow* window =
        PlatformCreateWindow("MainClass", TITLE_SJIS, WINDOW_STYLE_CAPTION, 0, 0, 640, 480);
    ASSERT_NE(window, nullptr);
    PlatformShowWindow(window);
    Drain();
    // Showing the window logged MSG_ACTIVATE, so the count restarts to put the close at entry 0.
    s_log.count = 0;

    WindowMessage close = {window, MSG_CLOSE, 0, 0};
    PlatformDispatchMessage(&close);
    ASSERT_EQ(s_log.count, 2);
    EXPECT_EQ(s_log.messages[0], MSG_CLOSE);
    EXPECT_EQ(s_log.messages[1], MSG_DESTROY);
    ASSERT_NE(SdlMainWindow(), nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(SdlMainWindow()) & SDL_WINDOW_HIDDEN);

    // Nothing more reaches the destroyed window; the quit message follows.
    PlatformDispatchMessage(&close);
    EXPECT_EQ(s_log.count, 2);
    WindowMessage message = {};
    ASSERT_TRUE(PlatformPeekMessage(&message));
    EXPECT_EQ(message.message, MSG_QUIT);
    EXPECT_EQ(message.wparam, 0u);

    // Unregistering the class is what finally releases the hidden SDL window. The class is
    // registered again so that TearDown has one to remove.
    PlatformUnregisterWindowClass("MainClass");
    EXPECT_EQ(SdlMainWindow(), nullptr);
    ASSERT_TRUE(PlatformRegisterWindowClass("MainClass", LoggingProcedure));
}

TEST_F(SdlWindow, PopUpCoversTheDisplayWithTheScaledPicture) {
    PlatformWindow* window =
        PlatformCreateWindow("MainClass", "", WINDOW_STYLE_POPUP, 0, 0, 640, 480);
    ASSERT_NE(window, nullptr);
    PlatformShowWindow(window);
    int32_t width = 0;
    int32_t height = 0;
    // The requested 640 x 480 gives way to the display size; the picture size returns below as the
    // renderer's logical size.
    PlatformGetClientSize(window, &width, &height);
    EXPECT_EQ(width, PlatformScreenWidth());
    EXPECT_EQ(height, PlatformScreenHeight());
    EXPECT_TRUE(SDL_GetWindowFlags(SdlMainWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);

    GfxPresentParams params = {};
    params.backBufferWidth = 640;
    params.backBufferHeight = 480;
    params.windowed = 0;
    ASSERT_GE(GfxCreateDevice(window, GFX_DEVICE_REFERENCE, &params, &g_device), 0);
    EXPECT_EQ(params.backBufferWidth, 640);
    int logicalWidth = 0;
    int logicalHeight = 0;
    SDL_RenderGetLogicalSize(SdlRenderer(g_device), &logicalWidth, &logicalHeight);
    EXPECT_EQ(logicalWidth, 640);
    EXPECT_EQ(logicalHeight, 480);
    // The device is global, so it is released and nulled before the next test.
    GfxReleaseDevice(g_device);
    g_device = nullptr;
}

}  // namespace
