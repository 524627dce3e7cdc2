// Reading the keyboard and the pad into the seven action flags and latches.
#include <gtest/gtest.h>

#include <string>

#include "tests/input_test_support.h"
#include "tests/test_support.h"

namespace {

// Writes the seven flags as a string in the order left, right, up, down, confirm, cancel, pause,
// so a failed comparison prints readable text: left plus the three buttons gives "1000111". Any
// non-zero value becomes '1', whereas operator== on HeldFlags compares the exact bytes.
std::string Describe(const HeldFlags& flags) {
    std::string text;
    for (uint8_t v : flags.value) text += v ? '1' : '0';
    return text;
}

class InputRead : public ::testing::Test {
protected:
    // The tests use literal key codes and button numbers, which hold only because this puts the
    // default assignments back: 203, 205, 200 and 208 for the directions, 44, 45 and 46 for
    // confirm, cancel and pause. TearDown resets again, so no device, held key or changed slot
    // reaches the next test.
    void SetUp() override {
        ResetProgramForTest();
        ResetInputStateForTest();
    }
    void TearDown() override { ResetInputStateForTest(); }

    // The pad has to be attached before InitPad runs, since InitPad looks for one only when called
    // and fails if there is none.
    void InitWithPad() {
        HeadlessAttachPads(1);
        ASSERT_EQ(InitKeyboard(nullptr), 1);
        ASSERT_EQ(InitPad(nullptr), 1);
    }
};

// What a pad pushed to -1000 on X with buttons 0, 1 and 2 down gives under the default slots.
const HeldFlags PAD_LEFT_AND_BUTTONS = {{1, 0, 0, 0, 1, 1, 1}};

// The pad stays pushed and its buttons stay down through the whole loop, so any pad flag that got
// past the key would show. Key 44 must give "0000100", and an accepted key with no action, such as
// 16, must give "0000000".
TEST_F(InputRead, AnyAcceptedKeyReplacesThePadEvenWhenUnassigned) {
    InitWithPad();
    HeadlessSetPadPosition(-1000, 0);
    for (int b = 0; b < 3; ++b) HeadlessSetPadButton(b, true);
    ReadInput();
    ASSERT_EQ(CurrentHeldFlags(), PAD_LEFT_AND_BUTTONS);

    for (int32_t key : ACCEPTED_KEYS) {
        // Exactly one key may be down per pass; a key left over from the previous pass would add
        // its own action.
        HeadlessReleaseAllKeys();
        HeadlessSetKey(key, true);
        ReadInput();
        // Only the key's own action, if it has one, survives.
        HeldFlags expected = {{key == 203, key == 205, key == 200, key == 208, key == 44,
                               key == 45, key == 46}};
        EXPECT_EQ(Describe(CurrentHeldFlags()), Describe(expected)) << "key " << key;
    }
}

TEST_F(InputRead, KeysOutsideTheAcceptedOnesNeitherActNorSilenceThePad) {
    InitWithPad();
    HeadlessSetPadPosition(-1000, 0);
    for (int b = 0; b < 3; ++b) HeadlessSetPadButton(b, true);
    const int32_t outside[] = {
        1,                                      // Escape
        12, 13, 14, 15,                         // - = Backspace Tab
        26, 27, 28, 29,                         // [ ] Enter left Ctrl
        39, 40, 41, 42, 43,                     // ; ' ` left Shift backslash
        51, 52, 53, 54, 56, 57,                 // , . / right Shift Alt space
        59, 60, 68, 87, 88,                     // F1 F2 F10 F11 F12
        71, 72, 73, 75, 76, 77, 79, 80, 81, 82,  // the numeric pad's digits
        156, 157, 199, 201, 207, 209, 210, 211,  // pad Enter, right Ctrl, Home, PgUp, ...
    };
    for (int32_t key : outside) {
        HeadlessReleaseAllKeys();
        HeadlessSetKey(key, true);
        ReadInput();
        EXPECT_EQ(Describe(CurrentHeldFlags()), Describe(PAD_LEFT_AND_BUTTONS)) << "key " << key;
    }
    // Without a pad they give nothing at all.
    ResetInputStateForTest();
    // The reset released the keyboard and detached the pad, so the keyboard is opened again and
    // InitPad is left out.
    ASSERT_EQ(InitKeyboard(nullptr), 1);
    HeldFlags none = {};
    for (int32_t key : outside) {
        HeadlessReleaseAllKeys();
        HeadlessSetKey(key, true);
        ReadInput();
        EXPECT_EQ(Describe(CurrentHeldFlags()), Describe(none)) << "key " << key;
    }
}

// The threshold is inclusive on both sides: -500 is left and -499 is nothing. Negative Y is up.
// The two axes are judged separately, so (-1000, 1000) gives left and down together, "1001000".
TEST_F(InputRead, AxisThresholdsCountAtFiveHundred) {
    InitWithPad();
    struct Case {
        int32_t x, y;
        HeldFlags expected;
    };
    const Case cases[] = {
        {-500, 0, {{1, 0, 0, 0, 0, 0, 0}}},   {-499, 0, {{0, 0, 0, 0, 0, 0, 0}}},
        {500, 0, {{0, 1, 0, 0, 0, 0, 0}}},    {499, 0, {{0, 0, 0, 0, 0, 0, 0}}},
        {0, -500, {{0, 0, 1, 0, 0, 0, 0}}},   {0, -499, {{0, 0, 0, 0, 0, 0, 0}}},
        {0, 500, {{0, 0, 0, 1, 0, 0, 0}}},    {0, 499, {{0, 0, 0, 0, 0, 0, 0}}},
        {-1000, 1000, {{1, 0, 0, 1, 0, 0, 0}}}, {1000, -1000, {{0, 1, 1, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        // Both axes are overwritten and the flags are rebuilt by each read, so no case depends on
        // the one before it.
        HeadlessSetPadPosition(c.x, c.y);
        ReadInput();
        EXPECT_EQ(Describe(CurrentHeldFlags()), Describe(c.expected)) << c.x << ", " << c.y;
    }
}

// One stick axis can only be on one side, but each key sets its own flag and opposites do not
// cancel. Code that uses the flags must cope with left and right both being 1.
TEST_F(InputRead, KeyboardCanHoldBothDirectionsOfAPair) {
    ASSERT_EQ(InitKeyboard(nullptr), 1);
    for (int32_t key : {203, 205, 200, 208}) HeadlessSetKey(key, true);
    ReadInput();
    EXPECT_EQ(Describe(CurrentHeldFlags()), "1111000");
}

// Confirm is looked up at button 7 and cancel at 31, while pause keeps its default, button 2.
// Button 0 is down but no slot names it any more. 0x7F has every bit except 0x80, the one play
// requires; the pad configuration, by contrast, accepts any non-zero byte.
TEST_F(InputRead, PadButtonsFollowTheirSlotsAndNeedThePressedBit) {
    InitWithPad();
    g_padButton[PADSLOT_CONFIRM] = 7;
    g_padButton[PADSLOT_CANCEL] = 31;
    HeadlessSetPadButton(0, true);  // no longer confirm
    HeadlessSetPadButton(7, true);
    HeadlessSetPadButton(31, true);
    HeadlessSetPadButtonByte(2, 0x7F);  // pause's button, but without the pressed bit
    ReadInput();
    EXPECT_EQ(Describe(CurrentHeldFlags()), "0000110");
}

// A consumer as the scenes are: act on flag without latch, then set the latch.
int ConsumeConfirm() {
    if (g_btnConfirm && !g_btnConfirmLatch) {
        // From here on calls return 0 until ReadInput sees confirm up and clears the latch.
        g_btnConfirmLatch = 1;
        return 1;
    }
    return 0;
}

// The first of five held frames counts and the other four find the latch set, giving 1. A single
// read with the key up clears it, so the pad's button counts once more, giving 2, although it is
// held for three frames.
TEST_F(InputRead, HeldPressActsOnceAndOneReleasedFrameRearmsIt) {
    InitWithPad();
    int presses = 0;
    HeadlessSetKey(44, true);
    for (int frame = 0; frame < 5; ++frame) {
        ReadInput();
        presses += ConsumeConfirm();
    }
    EXPECT_EQ(presses, 1);
    HeadlessSetKey(44, false);
    ReadInput();
    presses += ConsumeConfirm();
    EXPECT_EQ(g_btnConfirmLatch, 0);
    // The pad's confirm button re-arms the same way.
    HeadlessSetPadButton(0, true);
    for (int frame = 0; frame < 3; ++frame) {
        ReadInput();
        presses += ConsumeConfirm();
    }
    EXPECT_EQ(presses, 2);
}

TEST_F(InputRead, ReadsFailInTheBackgroundWithEveryLatchReleased) {
    InitWithPad();
    for (int32_t key : {203, 205, 200, 208, 44, 45, 46}) HeadlessSetKey(key, true);
    ReadInput();
    // Sets the latches by hand, as if every held press had already been acted on. Without this the
    // zero checks below would pass even if a failed read left the latches alone.
    g_keyLeftLatch = g_keyRightLatch = g_keyUpLatch = g_keyDownLatch = 1;
    g_btnConfirmLatch = g_btnCancelLatch = g_btnPauseLatch = 1;
    HeadlessSetPadButton(0, true);

    HeadlessSetWindowInFront(false);
    // Acquires have already happened by now, so only the increase over this count says anything
    // about the failed read.
    int acquiresBefore = g_headlessInput.keyboardAcquires;
    ReadInput();
    EXPECT_EQ(Describe(CurrentHeldFlags()), "0000000");
    for (uint8_t latch : {g_keyLeftLatch, g_keyRightLatch, g_keyUpLatch, g_keyDownLatch,
                          g_btnConfirmLatch, g_btnCancelLatch, g_btnPauseLatch}) {
        EXPECT_EQ(latch, 0);
    }
    EXPECT_GT(g_headlessInput.keyboardFailedReads, 0);
    EXPECT_GT(g_headlessInput.padFailedReads, 0);
    EXPECT_GT(g_headlessInput.keyboardAcquires, acquiresBefore);  // each failed read asks again

    // Back in front, the next read's failure acquires and reading resumes.
    HeadlessSetWindowInFront(true);
    ReadInput();
    ReadInput();
    EXPECT_EQ(Describe(CurrentHeldFlags()), "1111111");
}

TEST_F(InputRead, APadWhoseReadsFailIsSkippedAndTheKeyboardStillPlays) {
    InitWithPad();
    HeadlessSetPadPosition(-1000, 0);
    HeadlessFailInput(HEADLESS_FAIL_PAD_READ);
    HeadlessSetKey(45, true);
    ReadInput();
    EXPECT_EQ(Describe(CurrentHeldFlags()), "0000010");
    // A failing poll asks for the pad again and the read goes on.
    HeadlessFailInput(HEADLESS_FAIL_PAD_POLL);
    // An accepted key still down would silence the pad and hide the left flag expected below.
    HeadlessReleaseAllKeys();
    int acquires = g_headlessInput.padAcquires;
    ReadInput();
    // One acquire for the failed poll, and the state read after it is still used: the stick left
    // at -1000 shows as "1000000".
    EXPECT_EQ(g_headlessInput.padAcquires, acquires + 1);
    EXPECT_EQ(Describe(CurrentHeldFlags()), "1000000");
}

// A missing pad makes InitPad return a negative value and leaves g_pad null. ReadInput then makes
// no pad read at all, instead of trying one each frame and failing.
TEST_F(InputRead, NoPadIsNotAnErrorAndTheKeyboardPlaysAlone) {
    ASSERT_EQ(InitKeyboard(nullptr), 1);
    EXPECT_LT(InitPad(nullptr), 0);
    EXPECT_EQ(g_pad, nullptr);
    HeadlessSetKey(203, true);
    ReadInput();
    EXPECT_EQ(g_keyLeft, 1);
    EXPECT_EQ(g_headlessInput.padReads, 0);
}

// Pads are tried in order: 0 does not open, 1 opens but fails the capabilities query, 2 passes
// both. That makes two opened and one released, with index 2 kept.
TEST_F(InputRead, TheFirstPadThatOpensAndAnswersIsTaken) {
    HeadlessAttachPads(3);
    HeadlessFailPadOpen(0, true);
    HeadlessFailPadCapabilities(1, true);
    ASSERT_EQ(InitKeyboard(nullptr), 1);
    EXPECT_EQ(InitPad(nullptr), 1);
    EXPECT_EQ(g_headlessInput.padIndex, 2);
    // Pad 1 opened but did not answer: given back at once.
    EXPECT_EQ(g_headlessInput.padsOpened, 2);
    EXPECT_EQ(g_headlessInput.padsReleased, 1);
    // The pad taken also has its axes set to -1000 to 1000, the scale on which the 500 threshold
    // is half a push.
    EXPECT_EQ(g_headlessInput.axisMin[0], -1000);
    EXPECT_EQ(g_headlessInput.axisMax[3], 1000);
}

// Setting ranges stops at the first refusal: axis 0 gets its 1000, while axis 1 and those after it
// keep their defaults. InitPad still succeeds, so such a pad remains usable.
TEST_F(InputRead, AxesFromARefusedRangeOnKeepTheirOwnRange) {
    HeadlessAttachPads(1);
    HeadlessFailAxisRange(1, true);
    ASSERT_EQ(InitKeyboard(nullptr), 1);
    EXPECT_EQ(InitPad(nullptr), 1);
    EXPECT_EQ(g_headlessInput.axisMax[0], 1000);
    for (int axis = 1; axis < HEADLESS_PAD_AXES; ++axis) {
        EXPECT_EQ(g_headlessInput.axisMin[axis], HEADLESS_AXIS_DEFAULT_MIN);
        EXPECT_EQ(g_headlessInput.axisMax[axis], HEADLESS_AXIS_DEFAULT_MAX);
    }
    // The same small push counts on Y, whose range is wider, and not on X.
    HeadlessSetPadPosition(30, 30);
    ReadInput();
    EXPECT_EQ(Describe(CurrentHeldFlags()), "0001000");
}

// Devices are opened and inputs set before counting starts, so only the 100 reads are measured,
// with a key and the stick both active.
TEST_F(InputRead, ReadingAllocatesNothing) {
    InitWithPad();
    HeadlessSetKey(44, true);
    HeadlessSetPadPosition(600, 0);
    StartCountingAllocations();
    for (int frame = 0; frame < 100; ++frame) ReadInput();
    EXPECT_EQ(StopCountingAllocations(), 0u);
}

// Shift-JIS of "DirectX Inputの初期化を失敗しました(´･ω･`)".
const char INPUT_FAILURE_SJIS[] =
    "DirectX Input\x82\xCC\x8F\x89\x8A\xFA\x89\xBB\x82\xF0\x8E\xB8\x94\x73\x82\xB5\x82\xDC"
    "\x82\xB5\x82\xBD(\x81\x4C\xA5\x83\xD6\xA5`)";

// Frame callback for RunProgram that lets the loop start and then ends it the normal way, through
// a close message posted once.
void CloseAtFrame2(uint32_t frame) {
    if (frame == 2) HeadlessPostToWindow(MSG_CLOSE, 0);
}

// Each of the three keyboard start-up steps is made to fail in turn from a fresh state. The
// outcome must be the same: exit value 1, one message box and no frame run, so the callback is
// never reached.
TEST_F(InputRead, AKeyboardThatCannotStartEndsStartUpWithTheInputMessage) {
    for (uint32_t step : {HEADLESS_FAIL_INPUT_SYSTEM, HEADLESS_FAIL_KEYBOARD,
                          HEADLESS_FAIL_KEYBOARD_BIND}) {
        ResetProgramForTest();
        ResetInputStateForTest();
        HeadlessFailInput(step);
        EXPECT_EQ(RunProgram(CloseAtFrame2), 1);
        EXPECT_EQ(g_headlessWindow.messageBoxCount, 1);
        // Compared byte for byte, so the text has to stay in Shift-JIS whatever encoding the
        // source files use.
        EXPECT_STREQ(g_headlessWindow.messageBoxText, INPUT_FAILURE_SJIS);
        EXPECT_EQ(g_headlessWindow.framesRun, 0u);
    }
}

TEST_F(InputRead, ShutDownUnacquiresAndReleasesEveryDevice) {
    HeadlessAttachPads(1);
    EXPECT_EQ(RunProgram(CloseAtFrame2), 0);
    EXPECT_EQ(g_headlessWindow.messageBoxCount, 0);
    // Shows that the pad was really in use during the run; a null g_pad at the end would otherwise
    // prove little.
    EXPECT_TRUE(g_headlessInput.padBound);
    EXPECT_EQ(g_headlessInput.padUnacquires, 1);
    EXPECT_EQ(g_headlessInput.keyboardUnacquires, 1);
    EXPECT_EQ(g_headlessInput.padsReleased, 1);
    EXPECT_TRUE(g_headlessInput.keyboardReleased);
    EXPECT_TRUE(g_headlessInput.systemReleased);
    // The pointers must be null after shut-down, because TearDown calls ReleaseInputDevices once
    // more.
    EXPECT_EQ(g_pad, nullptr);
    EXPECT_EQ(g_keyboard, nullptr);
    EXPECT_EQ(g_directInput, nullptr);
}

}  // namespace
