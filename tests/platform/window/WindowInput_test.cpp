// Injected input against the messages a window procedure receives, in order.
#include <gtest/gtest.h>

#include "WindowFixture.h"

#include <SDL2/SDL.h>
#include <functional>

#include "platform/window/InputInjection.h"
#include "platform/window/WindowInternals.h"

using namespace Platform;

namespace {

// One row of the table: what to inject and the exact input messages that must result. The expected
// list is compared after inputMessages has filtered the log and the window handle has been
// replaced by kTarget.
struct InputCase {
    const char* name;
    bool plainClass; // a class without double clicks
    bool accelerators;
    std::function<void(WindowHandle)> inject;
    std::vector<SeenMessage> expected;
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

// Button and move messages carry client coordinates here, while wheel, context menu and frame
// messages carry screen coordinates. With the window at (100, 50), the two differ by (103, 76).
intptr_t at(int x, int y) {
    return makeLParam(x, y);
}
// Stands for the handle of the window that gets the input.
constexpr uintptr_t kTarget = ~uintptr_t{0};
// The delta sits in the upper 16 bits. Going through uint16_t keeps a negative delta from filling
// the bits above: -240 becomes 0xFF10, and the result is 0xFF100000.
uintptr_t wheel(int delta, unsigned keys = 0) {
    return (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | keys;
}
// Key message lParam: repeat 1, scan code, extended, Alt context, previous state, release.
intptr_t key(int scan, bool up, bool alt = false, bool extended = false) {
    // For scan code 0x1E a press gives 0x001E0001 and a release gives 0xC01E0001.
    uint32_t v = 1u | (static_cast<uint32_t>(scan) << 16);
    if (extended) {
        v |= 1u << 24;
    }
    if (alt) {
        v |= 1u << 29;
    }
    // A release sets both top bits, since the key was down before and is now going up.
    if (up) {
        v |= (1u << 30) | (1u << 31);
    }
    // The value is built unsigned, so with 64-bit pointers a release widens to a positive number
    // instead of being sign-extended. An expected value built from a signed 32-bit number would
    // not compare equal.
    return static_cast<intptr_t>(v);
}

// The table is built on the first call, so it does not depend on the order in which static objects
// of different files are initialised.
const std::vector<InputCase>& inputCases() {
    static const std::vector<InputCase> cases = {
        {"move",
         false,
         false,
         [](WindowHandle w) { injectMouseMove(w, 10, 20); },
         {{kWmMouseMove, 0, at(10, 20)}}},
        {"left click",
         false,
         false,
         [](WindowHandle w) {
             // A click has no position of its own; it happens where the last move left the
             // pointer. The press lists its own button as held, and the release no longer does.
             injectMouseMove(w, 5, 6);
             injectClick(w, MouseButton::Left);
         },
         {{kWmMouseMove, 0, at(5, 6)}, {kWmLButtonDown, kMkLButton, at(5, 6)}, {kWmLButtonUp, 0, at(5, 6)}}},
        {"right and middle clicks",
         false,
         false,
         [](WindowHandle w) {
             // The right button's release is followed by a context menu request in screen pixels:
             // (7, 8) plus (103, 76) gives (110, 84). The middle button asks for no menu.
             injectMouseMove(w, 7, 8);
             injectClick(w, MouseButton::Right);
             injectClick(w, MouseButton::Middle);
         },
         {{kWmMouseMove, 0, at(7, 8)},
          {kWmRButtonDown, kMkRButton, at(7, 8)},
          {kWmRButtonUp, 0, at(7, 8)},
          {kWmContextMenu, kTarget, at(110, 84)},
          {kWmMButtonDown, kMkMButton, at(7, 8)},
          {kWmMButtonUp, 0, at(7, 8)}}},
        {"double click is its own message, never a second down",
         false,
         false,
         [](WindowHandle w) {
             // The second press is replaced by the double-click message, while both releases stay.
             // A procedure that acts on presses must therefore handle the double click too.
             injectMouseMove(w, 30, 40);
             injectDoubleClick(w, MouseButton::Left);
         },
         {{kWmMouseMove, 0, at(30, 40)},
          {kWmLButtonDown, kMkLButton, at(30, 40)},
          {kWmLButtonUp, 0, at(30, 40)},
          {kWmLButtonDblClk, kMkLButton, at(30, 40)},
          {kWmLButtonUp, 0, at(30, 40)}}},
        {"right double click",
         false,
         false,
         [](WindowHandle w) {
             // Each release asks for a context menu, the one after the double click included. The
             // position is (1 + 103, 2 + 76) = (104, 78).
             injectMouseMove(w, 1, 2);
             injectDoubleClick(w, MouseButton::Right);
         },
         {{kWmMouseMove, 0, at(1, 2)},
          {kWmRButtonDown, kMkRButton, at(1, 2)},
          {kWmRButtonUp, 0, at(1, 2)},
          {kWmContextMenu, kTarget, at(104, 78)},
          {kWmRButtonDblClk, kMkRButton, at(1, 2)},
          {kWmRButtonUp, 0, at(1, 2)},
          {kWmContextMenu, kTarget, at(104, 78)}}},
        {"third click of a run is a press again",
         false,
         false,
         [](WindowHandle w) {
             // The last argument is the click's count within its run. Count 2 gives a double
             // click, and count 3 gives an ordinary press again.
             injectMouseMove(w, 3, 3);
             injectDoubleClick(w, MouseButton::Left);
             injectMouseButton(w, MouseButton::Left, true, 3);
             injectMouseButton(w, MouseButton::Left, false, 3);
         },
         {{kWmMouseMove, 0, at(3, 3)},
          {kWmLButtonDown, kMkLButton, at(3, 3)},
          {kWmLButtonUp, 0, at(3, 3)},
          {kWmLButtonDblClk, kMkLButton, at(3, 3)},
          {kWmLButtonUp, 0, at(3, 3)},
          {kWmLButtonDown, kMkLButton, at(3, 3)},
          {kWmLButtonUp, 0, at(3, 3)}}},
        {"class without double clicks gets two presses",
         true,
         false,
         [](WindowHandle w) {
             // The same injection as in the double click case, but this class was registered
             // without kCsDblClks, so the second press arrives as a plain one.
             injectMouseMove(w, 9, 9);
             injectDoubleClick(w, MouseButton::Left);
         },
         {{kWmMouseMove, 0, at(9, 9)},
          {kWmLButtonDown, kMkLButton, at(9, 9)},
          {kWmLButtonUp, 0, at(9, 9)},
          {kWmLButtonDown, kMkLButton, at(9, 9)},
          {kWmLButtonUp, 0, at(9, 9)}}},
        {"drag carries the held button",
         false,
         false,
         [](WindowHandle w) {
             // The move between press and release has the left button in its wParam, which is how
             // a procedure tells a drag from a plain move. The release reports the new position,
             // not the one where the press happened.
             injectMouseMove(w, 0, 0);
             injectMouseButton(w, MouseButton::Left, true);
             injectMouseMove(w, 4, 0);
             injectMouseButton(w, MouseButton::Left, false);
         },
         {{kWmMouseMove, 0, at(0, 0)},
          {kWmLButtonDown, kMkLButton, at(0, 0)},
          {kWmMouseMove, kMkLButton, at(4, 0)},
          {kWmLButtonUp, 0, at(4, 0)}}},
        {"wheel, 120 per notch each way",
         false,
         false,
         [](WindowHandle w) {
             // Two notches in one call arrive as one message with -240, not as two messages with
             // -120.
             injectMouseMove(w, 0, 0);
             injectWheel(w, 1);
             injectWheel(w, -2);
         },
         // The wheel's lParam is the pointer in screen pixels: client (0, 0) of the window
         // at (100, 50) with a 3-pixel border and a 23-pixel caption.
         {{kWmMouseMove, 0, at(0, 0)},
          {kWmMouseWheel, wheel(120), at(103, 76)},
          {kWmMouseWheel, wheel(-240), at(103, 76)}}},
        {"letter key",
         false,
         false,
         [](WindowHandle w) { injectKeyPress(w, kVkA); },
         {{kWmKeyDown, 'A', key(0x1E, false)}, {kWmKeyUp, 'A', key(0x1E, true)}}},
        {"arrow key is extended",
         false,
         false,
         [](WindowHandle w) { injectKeyPress(w, kVkLeft); },
         {{kWmKeyDown, kVkLeft, key(0x4B, false, false, true)},
          {kWmKeyUp, kVkLeft, key(0x4B, true, false, true)}}},
        {"held key repeats with the previous-state bit",
         false,
         false,
         [](WindowHandle w) {
             // The third argument marks the press as a repeat. That press has bit 30 set, as the
             // key was already down: 0x40390001 instead of 0x00390001.
             injectKey(w, kVkSpace, true);
             injectKey(w, kVkSpace, true, true);
             injectKey(w, kVkSpace, false);
         },
         {{kWmKeyDown, kVkSpace, key(0x39, false)},
          {kWmKeyDown, kVkSpace, key(0x39, false) | (1 << 30)},
          {kWmKeyUp, kVkSpace, key(0x39, true)}}},
        {"return types a carriage return",
         false,
         false,
         [](WindowHandle w) { injectKeyPress(w, kVkReturn); },
         {{kWmKeyDown, kVkReturn, key(0x1C, false)},
          {kWmChar, 13, key(0x1C, false)},
          {kWmKeyUp, kVkReturn, key(0x1C, true)}}},
        {"backspace, tab and escape type control characters",
         false,
         false,
         [](WindowHandle w) {
             // Each character follows its key press and has the same lParam as that press. It
             // arrives before the release, although the release was injected before the pump ran.
             injectKeyPress(w, kVkBack);
             injectKeyPress(w, kVkTab);
             injectKeyPress(w, kVkEscape);
         },
         {{kWmKeyDown, kVkBack, key(0x0E, false)},
          {kWmChar, 8, key(0x0E, false)},
          {kWmKeyUp, kVkBack, key(0x0E, true)},
          {kWmKeyDown, kVkTab, key(0x0F, false)},
          {kWmChar, 9, key(0x0F, false)},
          {kWmKeyUp, kVkTab, key(0x0F, true)},
          {kWmKeyDown, kVkEscape, key(0x01, false)},
          {kWmChar, 27, key(0x01, false)},
          {kWmKeyUp, kVkEscape, key(0x01, true)}}},
        {"control with a letter types its control character",
         false,
         false,
         [](WindowHandle w) {
             // The character is the letter's code with the upper bits removed: 'C' is 0x43, which
             // leaves 3. Control itself types nothing.
             injectKey(w, kVkControl, true);
             injectKeyPress(w, 'C');
             injectKey(w, kVkControl, false);
         },
         {{kWmKeyDown, kVkControl, key(0x1D, false)},
          {kWmKeyDown, 'C', key(0x2E, false)},
          {kWmChar, 3, key(0x2E, false)},
          {kWmKeyUp, 'C', key(0x2E, true)},
          {kWmKeyUp, kVkControl, key(0x1D, true)}}},
        {"alt with a key is a system key",
         false,
         false,
         [](WindowHandle w) {
             // Alt's own press already carries the Alt context bit, but its release does not,
             // because Alt is up by then. That release is still a system key message. No system
             // character is expected, and inputMessages would let one through to fail the
             // comparison.
             injectKey(w, kVkMenu, true);
             injectKeyPress(w, 'X');
             injectKey(w, kVkMenu, false);
         },
         {{kWmSysKeyDown, kVkMenu, key(0x38, false, true)},
          {kWmSysKeyDown, 'X', key(0x2D, false, true)},
          {kWmSysKeyUp, 'X', key(0x2D, true, true)},
          {kWmSysKeyUp, kVkMenu, key(0x38, true)}}},
        {"alt+enter without accelerators",
         false,
         false,
         [](WindowHandle w) {
             // With Alt held, Enter arrives as a system key and types no carriage return, unlike
             // the plain Enter case above.
             injectKey(w, kVkMenu, true);
             injectKeyPress(w, kVkReturn);
             injectKey(w, kVkMenu, false);
         },
         {{kWmSysKeyDown, kVkMenu, key(0x38, false, true)},
          {kWmSysKeyDown, kVkReturn, key(0x1C, false, true)},
          {kWmSysKeyUp, kVkReturn, key(0x1C, true, true)},
          {kWmSysKeyUp, kVkMenu, key(0x38, true)}}},
        {"alt+enter with accelerators becomes the command and is swallowed",
         false,
         true,
         [](WindowHandle w) {
             // Only the press of Enter turns into the command; its release still arrives as a
             // system key. The 1 in the upper half of wParam marks a command that came from an
             // accelerator, and the lower half is the command's number.
             injectKey(w, kVkMenu, true);
             injectKeyPress(w, kVkReturn);
             injectKey(w, kVkMenu, false);
         },
         {{kWmSysKeyDown, kVkMenu, key(0x38, false, true)},
          {kWmCommand, (1u << 16) | kAcceleratorCommand, 0},
          {kWmSysKeyUp, kVkReturn, key(0x1C, true, true)},
          {kWmSysKeyUp, kVkMenu, key(0x38, true)}}},
        {"menu key asks for a context menu without a position",
         false,
         false,
         [](WindowHandle w) { injectKeyPress(w, kVkApps); },
         {{kWmKeyDown, kVkApps, key(0x5D, false, false, true)},
          {kWmKeyUp, kVkApps, key(0x5D, true, false, true)},
          {kWmContextMenu, kTarget, at(-1, -1)}}},
        {"F10 is a system key",
         false,
         false,
         [](WindowHandle w) { injectKeyPress(w, kVkF10); },
         {{kWmSysKeyDown, kVkF10, key(0x44, false)}, {kWmSysKeyUp, kVkF10, key(0x44, true)}}},
        {"F10 with accelerators becomes the command",
         false,
         true,
         [](WindowHandle w) { injectKeyPress(w, kVkF10); },
         {{kWmCommand, (1u << 16) | kAcceleratorCommand, 0}, {kWmSysKeyUp, kVkF10, key(0x44, true)}}},
        {"enter alone passes the accelerators",
         false,
         true,
         [](WindowHandle w) { injectKeyPress(w, kVkReturn); },
         {{kWmKeyDown, kVkReturn, key(0x1C, false)},
          {kWmChar, 13, key(0x1C, false)},
          {kWmKeyUp, kVkReturn, key(0x1C, true)}}},
        {"text input becomes characters, outside the basic plane as two units",
         false,
         false,
         [](WindowHandle w) { injectText(w, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"); },
         {{kWmChar, 'a', 1},
          {kWmChar, 0xE9, 1},
          {kWmChar, 0x20AC, 1},
          {kWmChar, 0xD83D, 1},
          {kWmChar, 0xDE00, 1}}},
        {"characters typed by a key carry its scan code, repeats included; text after it does not",
         false,
         false,
         [](WindowHandle w) {
             // While A is held, injected text takes over the lParam of the latest press, with bit
             // 30 set once the key repeats. After the release, the "b" has no key behind it and
             // carries just the repeat count of 1.
             injectKey(w, 'A', true);
             injectText(w, "a");
             injectKey(w, 'A', true, true);
             injectText(w, "a");
             injectKey(w, 'A', false);
             injectText(w, "b");
         },
         {{kWmKeyDown, 'A', key(0x1E, false)},
          {kWmChar, 'a', key(0x1E, false)},
          {kWmKeyDown, 'A', key(0x1E, false) | (1 << 30)},
          {kWmChar, 'a', key(0x1E, false) | (1 << 30)},
          {kWmKeyUp, 'A', key(0x1E, true)},
          {kWmChar, 'b', 1}}},
        {"text longer than one SDL event stays whole and in order", false, false,
         [](WindowHandle w) { injectText(w, std::string(40, 'x') + "\xC3\xA9"); },
         [] {
             // The 40 letters and the two-byte character make 42 bytes, more than the 32-byte text
             // field of an SDL2 text event. The last character must come out as the single unit
             // 0xE9 even when the text is split, which gives 41 messages.
             std::vector<SeenMessage> v(40, SeenMessage{kWmChar, 'x', 1});
             v.push_back({kWmChar, 0xE9, 1});
             return v;
         }()},
        {"pointer leaving the client area reaches the frame",
         false,
         false,
         [](WindowHandle w) {
             // The leave event brings no position, so the message reports the last one known,
             // converted to the screen: client (0, 0) is (103, 76).
             injectMouseMove(w, 0, 0);
             injectPointerLeave(w);
         },
         {{kWmMouseMove, 0, at(0, 0)}, {kWmNcMouseMove, 2, at(103, 76)}}},
    };
    return cases;
}

// WindowFixture already derives from testing::Test, so just the parameter interface is added.
// Using TestWithParam here would bring in a second Test base.
class WindowInputTest : public WindowFixture, public ::testing::WithParamInterface<InputCase> {};

TEST_P(WindowInputTest, DeliversMessagesInOrder) {
    const InputCase& c = GetParam();
    WindowHandle target = window_;
    if (c.plainClass) {
        // The second window is made at the same place and size as the first, so the expected
        // screen coordinates hold for both classes.
        target = makeWindow(kPlainClassName);
        ASSERT_NE(target, nullptr);
    }
    const auto accelerators = AcceleratorTable::makeGameWindowTable();
    // Messages left over from creating the windows are delivered and then forgotten, so what is
    // recorded afterwards comes from the injection. Clearing the log without pumping would let
    // queued messages show up in the result.
    pump();
    seen().clear();
    c.inject(target);
    pump(c.accelerators ? accelerators.get() : nullptr);
    std::vector<SeenMessage> got = inputMessages();
    // The handle differs from run to run and cannot stand in a static table. It is replaced only
    // when it is the target's, so a context menu message that names another window still fails the
    // comparison.
    for (SeenMessage& m : got) {
        if (m.message == kWmContextMenu && m.wParam == reinterpret_cast<uintptr_t>(target)) {
            m.wParam = kTarget;
        }
    }
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sequences, WindowInputTest, ::testing::ValuesIn(inputCases()),
                         [](const ::testing::TestParamInfo<InputCase>& testCase) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "alt+enter without accelerators" becomes
                             // "alt_enter_without_accelerators". Names must also be unique, so two
                             // cases may not differ in punctuation alone.
                             std::string name;
                             for (const char* p = testCase.param.name; *p; ++p) {
                                 // The cast is needed because std::isalnum is undefined for
                                 // negative values, which a plain char can hold.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

class KeyStateTest : public WindowFixture {};

TEST_F(KeyStateTest, FollowsKeysAndButtons) {
    using Platform::getAsyncKeyState;
    // The general Shift key counts as the left one: both codes read as held, while the right Shift
    // stays up. The state is read after a pump, once the injected events have been processed.
    injectKey(window_, kVkShift, true);
    injectMouseButton(window_, MouseButton::Right, true);
    pump();
    EXPECT_NE(getAsyncKeyState(kVkShift) & 0x8000, 0);
    EXPECT_NE(getAsyncKeyState(kVkLShift) & 0x8000, 0);
    EXPECT_NE(getAsyncKeyState(kVkRButton) & 0x8000, 0);
    EXPECT_EQ(getAsyncKeyState(kVkRShift), 0);
    EXPECT_EQ(getAsyncKeyState('A'), 0);
    injectKey(window_, kVkShift, false);
    injectMouseButton(window_, MouseButton::Right, false);
    pump();
    // The comparison is with zero and not just with the held bit, so a released key must leave no
    // other bit set either.
    EXPECT_EQ(getAsyncKeyState(kVkShift), 0);
    EXPECT_EQ(getAsyncKeyState(kVkRButton), 0);
    // Out-of-range codes read as not held rather than reading outside the table.
    EXPECT_EQ(getAsyncKeyState(-5), 0);
    EXPECT_EQ(getAsyncKeyState(4096), 0);
}

// A run driven by injected input under a real desktop: what the desktop itself sends (its pointer
// resting over the window, focus moves, keys) is dropped while host input is ignored, and reaches
// the window again once it is not.
class HostInputTest : public WindowFixture {
protected:
    // The setting is not tied to a window and would carry over into the next test. It is turned
    // off here, so this also happens when a failed assertion leaves the test early.
    void TearDown() override {
        ignoreHostInput(false);
        WindowFixture::TearDown();
    }
    // Pushes plain SDL events instead of calling the inject functions, so they count as coming
    // from the desktop. SDL copies an event when it is pushed, which is why the press and key
    // structures can be reused for the releases.
    void pushHostEvents() {
        // SDL events name their window by number, and without it they could not be matched to the
        // window under test.
        const Uint32 id = SDL_GetWindowID(sdlWindow(window_));
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = id;
        motion.motion.x = 30;
        motion.motion.y = 40;
        SDL_PushEvent(&motion);
        // The press has no position set, so the test below checks just the first move exactly and
        // the rest by count.
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.windowID = id;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = SDL_PRESSED;
        press.button.clicks = 1;
        SDL_PushEvent(&press);
        SDL_Event release = press;
        release.type = SDL_MOUSEBUTTONUP;
        release.button.state = SDL_RELEASED;
        SDL_PushEvent(&release);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.windowID = id;
        key.key.state = SDL_PRESSED;
        key.key.keysym.scancode = SDL_SCANCODE_A;
        key.key.keysym.sym = SDLK_a;
        SDL_PushEvent(&key);
        key.type = SDL_KEYUP;
        key.key.state = SDL_RELEASED;
        SDL_PushEvent(&key);
    }
};

TEST_F(HostInputTest, DropsOnlyWhatTheDesktopSent) {
    pump();
    ignoreHostInput(true);
    seen().clear();
    // The desktop's events go in first. If they were let through, the move to (30, 40) would stand
    // at the front and an additional press would appear.
    pushHostEvents();
    injectMouseMove(window_, 5, 6);
    injectClick(window_, MouseButton::Left);
    pump();
    const std::vector<SeenMessage> scripted = {
        {kWmMouseMove, 0, at(5, 6)}, {kWmLButtonDown, kMkLButton, at(5, 6)}, {kWmLButtonUp, 0, at(5, 6)}};
    EXPECT_EQ(inputMessages(), scripted);

    ignoreHostInput(false);
    seen().clear();
    pushHostEvents();
    pump();
    const std::vector<SeenMessage> got = inputMessages();
    // A fatal check, since front() on an empty vector is undefined.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), (SeenMessage{kWmMouseMove, 0, at(30, 40)}));
    // The pushed move, press and release make three messages, as many as the scripted list has, so
    // a larger count needs the key as well.
    EXPECT_GT(got.size(), scripted.size()); // the press and the key came through as well
}

} // namespace
