/*
 * Opens the main window, captioned and centred or a bare popup at the top left corner, and answers
 * its messages. The window procedure reports to the frame loop through g_windowActive, which holds
 * the frame update still while it is 0, and through the quit message posted on destruction.
 */
#include "shell/main_window.h"

#include "common/game_state.h"
#include "shell/shell_texts.h"

PlatformWindow* g_hWnd = nullptr;

bool CreateMainWindow(void* instance) {
    PlatformDisableInputMethod();
    if (!PlatformRegisterWindowClass(WINDOW_CLASS_NAME, MainWindowProc)) return false;
    if (g_windowMode == 0) {
        // Centred for a 640 x 480 picture; the client area is exactly that,
        // whatever frame the desktop puts around it.
        int32_t x = (PlatformScreenWidth() - 640) / 2;
        // On a 1920 x 1080 screen the position comes to x 640, y 300.
        int32_t y = (PlatformScreenHeight() - 480) / 2;
        g_hWnd = PlatformCreateWindow(WINDOW_CLASS_NAME, WINDOW_TITLE_TEXT, WINDOW_STYLE_CAPTION, x,
                                      y, g_screenWidth, g_screenHeight);
    } else {
        g_hWnd = PlatformCreateWindow(WINDOW_CLASS_NAME, "", WINDOW_STYLE_POPUP, 0, 0, g_screenWidth,
                                      g_screenHeight);
    }
    return g_hWnd != nullptr;
}

intptr_t MainWindowProc(PlatformWindow* window, int32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
        case MSG_DESTROY:
            PlatformPostQuitMessage(0);
            g_hWnd = nullptr;
            return 0;
        case MSG_ACTIVATE:
            // Only the low 16 bits tell whether the window is active; the upper ones carry the
            // minimised state and must not count.
            g_windowActive = (wparam & 0xFFFF) != 0 ? 1 : 0;
            break;
        case MSG_SETCURSOR:
            if (g_windowModeAtStart != 0) {
                PlatformSetCursorVisible(false);
                // A non-zero result ends the handling here, so the default procedure does not set
                // a cursor again.
                return 1;
            }
            break;
        case MSG_KEYDOWN:
            if (wparam == PLATFORM_VK_ESCAPE) PlatformPostMessage(window, MSG_CLOSE, 0, 0);
            break;
        default:
            break;
    }
    return PlatformDefaultWindowProcedure(window, message, wparam, lparam);
}
