// The SDL input layer: reads fail once the window loses focus and resume once
// it is back, and a window that never hears of focus counts as in front.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input.h"

namespace {

void SendFocus(Uint8 windowEvent) {
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    SDL_PushEvent(&event);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

class InputSdl : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override {
        if (keyboard) InputReleaseDevice(keyboard);
        if (system) InputReleaseSystem(system);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    InputSystem* system = nullptr;
    InputDevice* keyboard = nullptr;
};

TEST_F(InputSdl, ReadsFailInTheBackgroundUntilAcquiredInFront) {
    ASSERT_EQ(InputCreateSystem(&system), INPUT_OK);
    ASSERT_EQ(InputCreateKeyboard(system, &keyboard), INPUT_OK);
    // Any window will do: the layer follows the focus of the program's one window.
    ASSERT_EQ(InputBindToWindow(keyboard, reinterpret_cast<PlatformWindow*>(&system)), INPUT_OK);
    uint8_t keys[INPUT_KEY_COUNT];
    EXPECT_LT(InputGetKeyboardState(keyboard, keys), 0);  // not yet acquired
    // No focus event ever came (a bare X server): in front.
    ASSERT_EQ(InputAcquire(keyboard), INPUT_OK);
    EXPECT_EQ(InputGetKeyboardState(keyboard, keys), INPUT_OK);

    SendFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(InputGetKeyboardState(keyboard, keys), INPUT_NOT_ACQUIRED);
    EXPECT_LT(InputAcquire(keyboard), 0);
    SendFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_LT(InputGetKeyboardState(keyboard, keys), 0);  // lost until asked again
    ASSERT_EQ(InputAcquire(keyboard), INPUT_OK);
    EXPECT_EQ(InputGetKeyboardState(keyboard, keys), INPUT_OK);
}

TEST_F(InputSdl, EveryAttachedJoystickIsOffered) {
    ASSERT_EQ(InputCreateSystem(&system), INPUT_OK);
    int offered = 0;
    auto count = [](const InputPadInstance*, void* context) -> int32_t {
        ++*static_cast<int*>(context);
        return INPUT_ENUM_CONTINUE;
    };
    ASSERT_EQ(InputEnumPads(system, count, &offered), INPUT_OK);
    EXPECT_EQ(offered, SDL_NumJoysticks());
}

}  // namespace
