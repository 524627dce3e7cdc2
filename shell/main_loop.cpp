/*
 * Runs the program from start-up to exit: saved data first, then the window, graphics, input and
 * sound, then a loop that either handles one window message or plays one frame. A frame reads
 * input, updates, draws and checks the device, in that order. The graphics objects are shared
 * globals, which the device check and the shut-down skip while they are null.
 */
#include "shell/main_loop.h"

#include <stdlib.h>
#include <time.h>

#include "common/game_state.h"
#include "front/render.h"
#include "front/text_tables.h"
#include "platform/window.h"
#include "shell/audio.h"
#include "shell/frame_update.h"
#include "shell/graphics.h"
#include "shell/input_read.h"
#include "shell/main_window.h"
#include "shell/saved_data.h"
#include "shell/shell_texts.h"

uint32_t g_lastTick = 0;
// Pause before each frame, added to the frame's own work: 30 ms plus 5 ms of work gives about 28
// frames a second.
uint32_t g_sleepMs = 30;

// A failed start-up is reported to the caller as a failure.
static const int STARTUP_FAILURE_EXIT_CODE = 1;

static int FailStartup(const char* text) {
    PlatformMessageBox(text, STARTUP_FAILURE_CAPTION);
    return STARTUP_FAILURE_EXIT_CODE;
}

// A negative test result means the device needs a reset; the sprite and fonts are told before it
// and again after it.
void CheckDevice() {
    if (GfxTestCooperativeLevel(g_device) >= 0) return;
    if (g_sprite) GfxSpriteOnLostDevice(g_sprite);
    if (g_menuFont) GfxFontOnLostDevice(g_menuFont);
    if (g_talkFont) GfxFontOnLostDevice(g_talkFont);
    // While the device cannot be reset yet, the next frame's check tries again.
    GfxReset(g_device, &g_presentParams);
    if (g_sprite) GfxSpriteOnResetDevice(g_sprite);
    if (g_menuFont) GfxFontOnResetDevice(g_menuFont);
    if (g_talkFont) GfxFontOnResetDevice(g_talkFont);
}

int WinMain(void* instance, void* previousInstance, const char* commandLine, int showCommand) {
    RemoveSaveLeftovers();
    LoadData();
    // Must follow LoadData: both set g_windowMode, and the later value wins.
    ReadDisplayModeOverride();
    if (!CreateMainWindow(instance)) return FailStartup(WINDOW_FAILURE_TEXT);
    PlatformShowWindow(g_hWnd);
    PlatformUpdateWindow(g_hWnd);
    if (InitGraphics() < 0) return FailStartup(GRAPHICS_FAILURE_TEXT);
    if (InitKeyboard(instance) < 0) return FailStartup(INPUT_FAILURE_TEXT);
    InitPad(instance);  // no pad is not an error: the keyboard plays alone
    if (InitSound() < 0) return FailStartup(SOUND_FAILURE_TEXT);
    g_lastTick = PlatformGetTickCount();
    // The seed counts whole seconds, so two starts within the same second get the same one.
    SeedRandom((uint32_t)time(nullptr));
    InitSceneState();
    InitTextTables();

    WindowMessage message = {};
    for (;;) {
        if (PlatformPeekMessage(&message)) {
            // One message per turn; frames wait while messages keep coming.
            PlatformDispatchMessage(&message);
        } else {
            message.message = MSG_NONE;
            PlatformSleep(g_sleepMs);
            ReadInput();
            UpdateFrame();
            RenderFrame();
            CheckDevice();
        }
        if (message.message == MSG_QUIT) break;
    }
    ReleaseDevices(instance);
    // The loop ends with the quit message still in place, so its wparam is the exit code.
    return (int)message.wparam;
}

// Each graphics pointer is nulled once released, so a second call passes over it; the device goes
// after the objects that were used with it.
bool ReleaseDevices(void* instance) {
    ReleaseSoundObjects();
    ReleaseInputDevices();
    if (g_sprite) {
        GfxSpriteOnLostDevice(g_sprite);
        GfxReleaseSprite(g_sprite);
        g_sprite = nullptr;
    }
    if (g_menuFont) {
        GfxReleaseFont(g_menuFont);
        g_menuFont = nullptr;
    }
    if (g_talkFont) {
        GfxReleaseFont(g_talkFont);
        g_talkFont = nullptr;
    }
    if (g_sheet) {
        GfxReleaseTexture(g_sheet);
        g_sheet = nullptr;
    }
    if (g_device) {
        GfxReleaseDevice(g_device);
        g_device = nullptr;
    }
    PlatformUnregisterWindowClass(WINDOW_CLASS_NAME);
    return true;
}
