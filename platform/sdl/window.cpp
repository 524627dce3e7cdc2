// The window layer on SDL: one window, a queue of posted messages in front of
// SDL's own events, message boxes, the tick count and sleeping.
#include <stdio.h>
#include <string.h>

#include "platform/sdl/sdl_backend.h"
#include "platform/text_convert.h"
#include "platform/window.h"

struct PlatformWindow {
    SDL_Window* sdl;
    int32_t style;
    bool destroyed;
};

static PlatformWindow s_window;
static bool s_windowCreated = false;
static WindowProcedure s_procedure = nullptr;
static bool s_sdlStarted = false;
static bool s_noDisplay = false;  // SDL's video found no display to show on
static bool s_inputMethodOff = false;
static bool s_deviceLost = false;

static const int POSTED_QUEUE_SIZE = 64;
static WindowMessage s_posted[POSTED_QUEUE_SIZE];
static int s_postedHead = 0;
static int s_postedCount = 0;

// Titles and message box texts are short; longer ones are cut.
static const size_t UTF8_TEXT_SIZE = 1024;

static const uint32_t SDL_SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

SDL_Window* SdlMainWindow() { return s_windowCreated ? s_window.sdl : nullptr; }

SDL_Window* SdlWindowOf(PlatformWindow* window) { return window ? window->sdl : nullptr; }

bool SdlWindowIsFullScreen(PlatformWindow* window) {
    return window && window->style == WINDOW_STYLE_POPUP;
}

void SdlMarkDeviceLost() { s_deviceLost = true; }
void SdlClearDeviceLost() { s_deviceLost = false; }
bool SdlDeviceLost() { return s_deviceLost; }

void PlatformDisableInputMethod() {
    // SDL starts text input with its video; without it key presses cannot
    // be caught by an input method's composition window.
    s_inputMethodOff = true;
    if (s_sdlStarted) SDL_StopTextInput();
}

// The video drivers that show nothing. SDL falls back to them when no display
// answers, and the game would then run unseen with no way for the player to
// end it; they serve only when SDL_VIDEODRIVER asks for them (as the tests
// of this layer do).
static const char* const UNSEEN_VIDEO_DRIVERS[] = {"offscreen", "dummy", "evdev"};
static const size_t DRIVER_LIST_SIZE = 256;

static bool ShowsNothing(const char* driver) {
    for (const char* unseen : UNSEEN_VIDEO_DRIVERS) {
        if (SDL_strcasecmp(driver, unseen) == 0) return true;
    }
    return false;
}

// SDL tries Wayland before X. Where no Wayland display can be reached at all
// (a text console, an ssh session), the Wayland library's complaint about
// XDG_RUNTIME_DIR would come first on stderr and point the player the wrong
// way; so it is tried only where a variable that leads a client to a Wayland
// display is set.
static const char* const WAYLAND_VARIABLES[] = {"WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                                "XDG_RUNTIME_DIR"};

static bool Unreachable(const char* driver) {
    if (SDL_strcasecmp(driver, "wayland") != 0) return false;
    for (const char* variable : WAYLAND_VARIABLES) {
        const char* value = SDL_getenv(variable);
        if (value && value[0] != '\0') return false;
    }
    return true;
}

// Starts SDL's video on the drivers SDL_VIDEODRIVER names, or else on the
// first of SDL's own that shows a window and may reach its display.
static bool StartVideo() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked || asked[0] == '\0') {
        char drivers[DRIVER_LIST_SIZE] = "";
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            const char* driver = SDL_GetVideoDriver(i);
            if (!driver || ShowsNothing(driver) || Unreachable(driver)) continue;
            if (drivers[0] != '\0') SDL_strlcat(drivers, ",", sizeof drivers);
            SDL_strlcat(drivers, driver, sizeof drivers);
        }
        if (drivers[0] == '\0') {
            SDL_SetError("no video driver that shows a window");
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
    }
    return SDL_InitSubSystem(SDL_SUBSYSTEMS) == 0;
}

bool PlatformRegisterWindowClass(const char* className, WindowProcedure procedure) {
    if (!s_sdlStarted && !s_noDisplay) {
        // Packed sheet cells lie side by side: any filtering would bleed
        // their neighbours into them.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        // The loop's sleep alone paces the frames.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (StartVideo()) {
            s_sdlStarted = true;
        } else {
            // Registering a class needs no display, nor does the window
            // record; the graphics device does, and fails for want of one.
            const char* display = SDL_getenv("DISPLAY");
            fprintf(stderr, "zurizuri: no display to show the window on (%s; DISPLAY %s%s)\n",
                    SDL_GetError(), display ? "is " : "is not set", display ? display : "");
            s_noDisplay = true;
        }
    }
    if (s_inputMethodOff && s_sdlStarted) SDL_StopTextInput();
    s_procedure = procedure;
    s_postedHead = 0;
    s_postedCount = 0;
    s_deviceLost = false;
    return true;
}

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

static int KeepLibrary(struct dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name && info->dlpi_name[0] != '\0') {
        // A no-load open only marks the library that is already there.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

// SDL_Quit closes the X display, and with it Mesa unloads its GL driver, whose
// few bytes still held then show at exit as leaks of an unknown module that
// no suppression can name. Kept loaded, the driver's memory stays reachable
// and any stack of a system library keeps its name.
static void KeepLibrariesForLeakCheck() { dl_iterate_phdr(KeepLibrary, nullptr); }
#else
static void KeepLibrariesForLeakCheck() {}
#endif

void PlatformUnregisterWindowClass(const char* className) {
    // The window outlives its destruction by the game until here, the last
    // step of shut-down, because the renderer drew into it until just now.
    if (s_windowCreated) {
        if (s_window.sdl) SDL_DestroyWindow(s_window.sdl);
        memset(&s_window, 0, sizeof s_window);
        s_windowCreated = false;
    }
    s_procedure = nullptr;
    s_postedCount = 0;
    s_noDisplay = false;
    // The last step of shut-down: sound and input are released by now, and
    // only SDL_Quit lets go of what SDL took for itself (its D-Bus link).
    if (s_sdlStarted) {
        KeepLibrariesForLeakCheck();
        SDL_Quit();
        s_sdlStarted = false;
    }
}

static bool DesktopMode(SDL_DisplayMode* mode) {
    return s_sdlStarted && SDL_GetDesktopDisplayMode(0, mode) == 0 && mode->w > 0 && mode->h > 0;
}

PlatformWindow* PlatformCreateWindow(const char* className, const char* title, int32_t style,
                                     int32_t x, int32_t y, int32_t clientWidth,
                                     int32_t clientHeight) {
    if (s_windowCreated) return nullptr;
    if (s_noDisplay) {
        // A window no display shows: nothing can be drawn into it.
        memset(&s_window, 0, sizeof s_window);
        s_window.style = style;
        s_windowCreated = true;
        return &s_window;
    }
    if (!s_sdlStarted) return nullptr;
    char utf8Title[UTF8_TEXT_SIZE];
    ShiftJisToUtf8(title ? title : "", -1, utf8Title, sizeof utf8Title);
    SDL_Window* sdl;
    if (style == WINDOW_STYLE_POPUP) {
        // Made at the display's size as well as full screen: a desktop
        // without a window manager never applies the full-screen state.
        SDL_DisplayMode mode;
        int32_t width = DesktopMode(&mode) ? mode.w : clientWidth;
        int32_t height = DesktopMode(&mode) ? mode.h : clientHeight;
        sdl = SDL_CreateWindow(utf8Title, 0, 0, width, height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS |
                                   SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // SDL sizes the client area; the desktop adds its frame outside.
        sdl = SDL_CreateWindow(utf8Title, x, y, clientWidth, clientHeight, SDL_WINDOW_HIDDEN);
    }
    if (!sdl) {
        fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        return nullptr;
    }
    s_window.sdl = sdl;
    s_window.style = style;
    s_window.destroyed = false;
    s_windowCreated = true;
    return &s_window;
}

void PlatformShowWindow(PlatformWindow* window) {
    if (!window || !window->sdl) return;
    SDL_ShowWindow(window->sdl);
    SDL_RaiseWindow(window->sdl);
    // A desktop without a window manager never reports the focus; the shown
    // window counts as active, as it does on any desktop.
    if (s_procedure) s_procedure(window, MSG_ACTIVATE, 1, 0);
}

void PlatformUpdateWindow(PlatformWindow* window) {}

void PlatformGetClientSize(PlatformWindow* window, int32_t* width, int32_t* height) {
    int w = 0;
    int h = 0;
    if (window && window->sdl) SDL_GetWindowSize(window->sdl, &w, &h);
    *width = w;
    *height = h;
}

int32_t PlatformScreenWidth() {
    SDL_DisplayMode mode;
    return DesktopMode(&mode) ? mode.w : 640;
}

int32_t PlatformScreenHeight() {
    SDL_DisplayMode mode;
    return DesktopMode(&mode) ? mode.h : 480;
}

// Keys and the mouse come with no window while SDL has not seen the focus
// arrive, as on a desktop without a window manager; there is only one.
static bool EventIsForWindow(uint32_t windowId) {
    return s_windowCreated && (windowId == 0 || SDL_GetWindowID(s_window.sdl) == windowId);
}

// One SDL event as the game's message; false for events the game has no
// message for.
static bool TranslateEvent(const SDL_Event& event, WindowMessage* message) {
    message->window = &s_window;
    message->wparam = 0;
    message->lparam = 0;
    switch (event.type) {
        case SDL_QUIT:
            message->message = MSG_CLOSE;
            return s_windowCreated;
        case SDL_WINDOWEVENT:
            if (!EventIsForWindow(event.window.windowID)) return false;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    message->message = MSG_CLOSE;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    message->message = MSG_ACTIVATE;
                    message->wparam = 1;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    message->message = MSG_ACTIVATE;
                    message->wparam = 0;
                    return true;
                default:
                    return false;
            }
        case SDL_KEYDOWN:
            if (!EventIsForWindow(event.key.windowID)) return false;
            message->message = MSG_KEYDOWN;
            message->wparam = event.key.keysym.sym == SDLK_ESCAPE
                                  ? PLATFORM_VK_ESCAPE
                                  : (uintptr_t)event.key.keysym.scancode | 0x10000u;
            return true;
        case SDL_MOUSEMOTION:
            if (!EventIsForWindow(event.motion.windowID)) return false;
            message->message = MSG_SETCURSOR;
            return true;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            // The textures are gone; the frame loop's device check resets.
            s_deviceLost = true;
            return false;
        default:
            return false;
    }
}

bool PlatformPeekMessage(WindowMessage* message) {
    if (s_postedCount > 0) {
        *message = s_posted[s_postedHead];
        s_postedHead = (s_postedHead + 1) % POSTED_QUEUE_SIZE;
        --s_postedCount;
        return true;
    }
    if (!s_sdlStarted) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (TranslateEvent(event, message)) return true;
    }
    return false;
}

intptr_t PlatformDispatchMessage(const WindowMessage* message) {
    if (message->message == MSG_QUIT || !message->window || !s_procedure) return 0;
    if (message->window->destroyed) return 0;
    return s_procedure(message->window, message->message, message->wparam, message->lparam);
}

intptr_t PlatformDefaultWindowProcedure(PlatformWindow* window, int32_t message, uintptr_t wparam,
                                        intptr_t lparam) {
    if (message == MSG_CLOSE && window && !window->destroyed) {
        // Destroyed for the game; the SDL window stays hidden until the
        // renderer is released at shut-down.
        window->destroyed = true;
        if (window->sdl) SDL_HideWindow(window->sdl);
        if (s_procedure) s_procedure(window, MSG_DESTROY, 0, 0);
    }
    return 0;
}

static void Post(PlatformWindow* window, int32_t message, uintptr_t wparam, intptr_t lparam) {
    if (s_postedCount == POSTED_QUEUE_SIZE) return;
    WindowMessage& slot = s_posted[(s_postedHead + s_postedCount) % POSTED_QUEUE_SIZE];
    slot.window = window;
    slot.message = message;
    slot.wparam = wparam;
    slot.lparam = lparam;
    ++s_postedCount;
}

void PlatformPostMessage(PlatformWindow* window, int32_t message, uintptr_t wparam,
                         intptr_t lparam) {
    Post(window, message, wparam, lparam);
}

void PlatformPostQuitMessage(int32_t exitCode) {
    Post(nullptr, MSG_QUIT, (uintptr_t)(intptr_t)exitCode, 0);
}

void PlatformSetCursorVisible(bool visible) {
    if (s_sdlStarted) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void PlatformMessageBox(const char* text, const char* caption) {
    char utf8Text[UTF8_TEXT_SIZE];
    char utf8Caption[UTF8_TEXT_SIZE];
    ShiftJisToUtf8(text ? text : "", -1, utf8Text, sizeof utf8Text);
    ShiftJisToUtf8(caption ? caption : "", -1, utf8Caption, sizeof utf8Caption);
    // Also on stderr: a run without a display still says why it ended.
    fprintf(stderr, "%s: %s\n", utf8Caption, utf8Text);
    fflush(stderr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Caption, utf8Text, nullptr);
}

uint32_t PlatformGetTickCount() { return SDL_GetTicks(); }

void PlatformSleep(uint32_t milliseconds) { SDL_Delay(milliseconds); }

#if defined(__SANITIZE_ADDRESS__)
// fontconfig loses a few bytes parsing its configuration, and the D-Bus
// library SDL starts loses a read buffer even after SDL_Quit; neither is
// ours to mend, and neither may fail a sanitized run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
#endif
