// Window classes and windows: lookup by class, messages sent by window calls, closing,
// activation, size and user data.
#include <gtest/gtest.h>

#include "WindowFixture.h"

#include <SDL2/SDL.h>

#include "platform/window/Display.h"
#include "platform/window/InputInjection.h"
#include "platform/window/WindowInternals.h"

using namespace Platform;

namespace {

class WindowTest : public WindowFixture {};

// Names the kinds to leave out instead of those to keep, the opposite of inputMessages. Any other
// message that a window call sends stays in the list, so an unexpected one fails the comparison.
std::vector<SeenMessage> withoutChatter(const std::vector<SeenMessage>& all) {
    std::vector<SeenMessage> out;
    for (const SeenMessage& m : all) {
        if (m.message != kWmGetMinMaxInfo && m.message != kWmShowWindow && m.message != kWmNull) {
            out.push_back(m);
        }
    }
    return out;
}

TEST_F(WindowTest, FindsTheWindowOfAClassByNameForTheSingleInstanceCheck) {
    EXPECT_EQ(findWindow(kClassName), window_);
    // Only ASCII letters are changed; underscores and the digits of the process number stay as
    // they are.
    std::u16string upper = kClassName;
    for (char16_t& c : upper) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    EXPECT_EQ(findWindow(upper), window_); // class names ignore case
    EXPECT_EQ(findWindow(u"__quarn_wclass_other__"), nullptr);
    const std::u16string title = u"test";
    const std::u16string otherTitle = u"other";
    // The title is an optional second condition, passed by pointer. Without it, as above, any
    // title matches.
    EXPECT_EQ(findWindow(kClassName, &title), window_);
    EXPECT_EQ(findWindow(kClassName, &otherTitle), nullptr);

    // What a second start does with the window it found: bring it back and to the front.
    showWindow(window_, kSwMinimize);
    ASSERT_TRUE(isIconic(window_));
    EXPECT_NE(getForegroundWindow(), window_);
    const WindowHandle found = findWindow(kClassName);
    setForegroundWindow(found);
    // The check comes after the window was brought to the front and restores it only if it is
    // still minimised then.
    if (isIconic(found)) {
        showWindow(found, kSwRestore);
    }
    EXPECT_FALSE(isIconic(window_));
    EXPECT_EQ(getForegroundWindow(), window_);

    // After this the handle is stale, and every call on it must report that instead of acting. The
    // fixture still holds it and will try to destroy it once more at teardown, with the same false
    // result.
    ASSERT_TRUE(destroyWindow(window_));
    EXPECT_EQ(findWindow(kClassName), nullptr);
    EXPECT_FALSE(isWindow(window_));
    EXPECT_FALSE(destroyWindow(window_));
}

TEST_F(WindowTest, ClassRegistrationIsRefusedTwiceAndWhileWindowsExist) {
    EXPECT_TRUE(isWindowClassRegistered(kClassName));
    EXPECT_FALSE(registerWindowClass({kClassName, &recordingProc, 0, nullptr}));
    EXPECT_FALSE(unregisterWindowClass(kClassName)); // its window still exists
    EXPECT_EQ(createWindow(u"__no_such_class__", u"x", 0, 0, 0, 10, 10), nullptr);
    // Once its only window is gone, the class can be unregistered and its name used again. The new
    // registration is removed by the fixture's teardown.
    destroyWindow(window_);
    EXPECT_TRUE(unregisterWindowClass(kClassName));
    EXPECT_FALSE(isWindowClassRegistered(kClassName));
    EXPECT_TRUE(registerWindowClass({kClassName, &recordingProc, 0, nullptr}));
}

TEST_F(WindowTest, CreationSendsCreateSizeAndMoveAndShowingActivates) {
    seen().clear();
    // The client size of 320 by 200 grows by the frame, and the size message must give back
    // exactly that client size. The move message reports the client origin: 10 + 3 and 10 + 26
    // make (13, 36).
    Rect r{0, 0, 320, 200};
    adjustWindowRect(r, kWsCaption);
    const WindowHandle w = createWindow(kPlainClassName, u"second", kWsCaption | kWsVisible, 10, 10,
                                        r.right - r.left, r.bottom - r.top);
    ASSERT_NE(w, nullptr);
    // Windows made directly with createWindow must be handed over here or destroyed by the test
    // itself, or their class could not be unregistered at teardown.
    made_.push_back(w);
    // Both classes share the recording procedure, so the messages of the old and the new window
    // are interleaved in one list. An entry does not say which window received it.
    const std::vector<SeenMessage> expected = {
        {kWmCreate, 0, 0},
        {kWmSize, kSizeRestored, makeLParam(320, 200)},
        {kWmMove, 0, makeLParam(13, 36)},
        {kWmKillFocus, 0, 0}, // the first window loses activation and focus ...
        {kWmActivate, kWaActive, reinterpret_cast<intptr_t>(window_)}, // ... to the new one
        {kWmSetFocus, reinterpret_cast<uintptr_t>(window_), 0},
    };
    std::vector<SeenMessage> got;
    for (const SeenMessage& m : withoutChatter(seen())) {
        // The deactivation of the first window is left out, so this test makes no statement about
        // it. The remaining messages must match in order.
        if (!(m.message == kWmActivate && m.wParam == kWaInactive)) {
            got.push_back(m);
        }
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(getForegroundWindow(), w);
    EXPECT_EQ(getFocus(), w);
    EXPECT_TRUE(isWindowVisible(w));
    EXPECT_NE(getWindowStyle(w) & kWsVisible, 0u);
    Rect client;
    ASSERT_TRUE(getClientRect(w, client));
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);
}

TEST_F(WindowTest, CreationFailsWhenTheProcedureRefusesCreate) {
    // The lambda captures nothing, so the unary plus below can turn it into the plain function
    // pointer that a window class needs. Returning -1 for the create message refuses the window.
    static const auto refuse = [](WindowHandle w, unsigned m, uintptr_t wp, intptr_t lp) -> intptr_t {
        return m == kWmCreate ? -1 : defWindowProc(w, m, wp, lp);
    };
    ASSERT_TRUE(registerWindowClass({u"__refusing__", +refuse, 0, nullptr}));
    EXPECT_EQ(createWindow(u"__refusing__", u"x", kWsVisible, 0, 0, 10, 10), nullptr);
    EXPECT_EQ(findWindow(u"__refusing__"), nullptr);
    // Unregistering succeeds only when no window of the class exists, so this also shows that the
    // refused window was fully removed.
    EXPECT_TRUE(unregisterWindowClass(u"__refusing__"));
}

TEST_F(WindowTest, WindowCallsSendTheirMessagesAtOnce) {
    struct Step {
        const char* what;
        std::function<void(WindowHandle)> call;
        std::vector<SeenMessage> expected;
    };
    // The steps run on one window, and each starts from the state the previous one left, so their
    // order matters. The outer size 806 by 629 gives a client area of 800 by 600, the "same place"
    // step repeats the numbers of the two steps before it, and "destroy" has no deactivation
    // because hiding already caused it.
    const std::vector<Step> steps = {
        {"minimise",
         [](WindowHandle w) { showWindow(w, kSwMinimize); },
         {{kWmSize, kSizeMinimized, 0}, {kWmActivate, kWaInactive, 0}, {kWmKillFocus, 0, 0}}},
        {"restore",
         [](WindowHandle w) { showWindow(w, kSwShowNormal); },
         {{kWmSize, kSizeRestored, makeLParam(640, 480)}, {kWmActivate, kWaActive, 0}, {kWmSetFocus, 0, 0}}},
        {"resize keeps the frame",
         [](WindowHandle w) { setWindowPos(w, nullptr, 0, 0, 806, 629, kSwpNoMove); },
         {{kWmSize, kSizeRestored, makeLParam(800, 600)}}},
        {"move reports the client origin",
         [](WindowHandle w) { setWindowPos(w, nullptr, 20, 30, 0, 0, kSwpNoSize); },
         {{kWmMove, 0, makeLParam(23, 56)}}},
        {"same place sends nothing",
         [](WindowHandle w) { setWindowPos(w, nullptr, 20, 30, 806, 629, 0); },
         {}},
        {"foreground again sends nothing", [](WindowHandle w) { setForegroundWindow(w); }, {}},
        {"hide deactivates",
         [](WindowHandle w) { showWindow(w, kSwHide); },
         {{kWmActivate, kWaInactive, 0}, {kWmKillFocus, 0, 0}}},
        {"destroy", [](WindowHandle w) { destroyWindow(w); }, {{kWmDestroy, 0, 0}, {kWmNcDestroy, 0, 0}}},
    };
    // There is no pump between the call and the comparison: the messages must have reached the
    // procedure by the time the call returns.
    for (const Step& step : steps) {
        seen().clear();
        step.call(window_);
        EXPECT_EQ(withoutChatter(seen()), step.expected) << step.what;
    }
}

TEST_F(WindowTest, TitleStyleAndUserData) {
    EXPECT_TRUE(setWindowText(window_, u"Ravenmoor \u00e9"));
    EXPECT_EQ(getWindowText(window_), u"Ravenmoor \u00e9");
    ASSERT_NE(sdlWindow(window_), nullptr);
    // SDL keeps titles in UTF-8, so the single unit U+00E9 must arrive there as the two bytes C3
    // A9.
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow(window_)), "Ravenmoor \xC3\xA9");

    int object = 0;
    // Setting returns the previous value, which is 0 for a new window. The address is just a
    // recognisable number here and is not dereferenced.
    EXPECT_EQ(setWindowUserData(window_, reinterpret_cast<intptr_t>(&object)), 0);
    EXPECT_EQ(getWindowUserData(window_), reinterpret_cast<intptr_t>(&object));
    EXPECT_EQ(getWindowUserData(nullptr), 0);

    // A frameless style keeps the outer rectangle, so the client area grows to it.
    Rect before;
    getWindowRect(window_, before);
    setWindowStyle(window_, kWsPopup);
    // With the no-move and no-size flags the four zeros are ignored; the call is there to apply
    // the new frame. The client area then grows from 640 by 480 to the outer 646 by 509.
    setWindowPos(window_, nullptr, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpFrameChanged);
    Rect client;
    getClientRect(window_, client);
    EXPECT_EQ(client.right, before.right - before.left);
    EXPECT_EQ(client.bottom, before.bottom - before.top);
    EXPECT_EQ(getWindowStyle(window_) & (kWsCaption | kWsPopup), kWsPopup);
}

TEST_F(WindowTest, PointerConversionFollowsTheFrame) {
    // The client origin lies one 3-pixel border to the right and a border plus the 23-pixel
    // caption below the window's corner: (100 + 3, 50 + 26).
    Point p{0, 0};
    ASSERT_TRUE(clientToScreen(window_, p));
    EXPECT_EQ(p.x, 103);
    EXPECT_EQ(p.y, 76);
    ASSERT_TRUE(screenToClient(window_, p));
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_FALSE(clientToScreen(nullptr, p));

    // The caption does not fit a window of the screen's own size.
    Rect r{0, 0, 1024, 768};
    adjustWindowRect(r, kWsCaption | kWsSysMenu | kWsMinimizeBox);
    EXPECT_GT(r.right - r.left, 1024);
    EXPECT_GT(r.bottom - r.top, 768);
    // A popup has no frame, so its width stays at 1024, while the captioned rectangle above grew
    // in both directions.
    Rect popup{0, 0, 1024, 768};
    adjustWindowRect(popup, kWsPopup);
    EXPECT_EQ(popup.right - popup.left, 1024);
}

TEST_F(WindowTest, ClosingFromTheSystemReachesTheProcedureAndDefaultProcessingDestroys) {
    injectClose(window_);
    pump();
    // The procedure passes the close on to default processing, which destroys the window. As this
    // window is active, it is first deactivated and loses focus, unlike the already hidden window
    // in the "destroy" step above.
    const std::vector<SeenMessage> expected = {{kWmClose, 0, 0},
                                               {kWmActivate, kWaInactive, 0},
                                               {kWmKillFocus, 0, 0},
                                               {kWmDestroy, 0, 0},
                                               {kWmNcDestroy, 0, 0}};
    EXPECT_EQ(withoutChatter(seen()), expected);
    EXPECT_FALSE(isWindow(window_));
}

TEST_F(WindowTest, QuitRequestAsksEveryWindowToClose) {
    const WindowHandle other = makeWindow(kPlainClassName);
    ASSERT_NE(other, nullptr);
    pump();
    injectQuitRequest();
    int closes = 0;
    Message m;
    // A loop of its own instead of pump(), because the close messages are counted as they leave
    // the queue. One quit request must produce one close for each of the two windows.
    while (peekMessage(m, nullptr, kPmRemove)) {
        closes += m.message == kWmClose ? 1 : 0;
        dispatchMessage(m);
    }
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(isWindow(window_)); // default processing of the close
    EXPECT_FALSE(isWindow(other));
}

TEST_F(WindowTest, ProcedureThatKeepsTheWindowOnCloseKeepsIt) {
    // Answers the close without default processing, which is what keeps the window alive, and asks
    // the message loop to end instead.
    static const auto keep = [](WindowHandle w, unsigned m, uintptr_t wp, intptr_t lp) -> intptr_t {
        if (m == kWmClose) {
            postQuitMessage(0);
            return 1;
        }
        return defWindowProc(w, m, wp, lp);
    };
    ASSERT_TRUE(registerWindowClass({u"__keeping__", +keep, 0, nullptr}));
    const WindowHandle w = createWindow(u"__keeping__", u"x", kWsVisible, 0, 0, 100, 100);
    ASSERT_NE(w, nullptr);
    injectClose(w);
    Message m;
    // getMessage returns 0 for the quit message and 1 here for the close, which must be first in
    // the queue.
    ASSERT_EQ(getMessage(m, nullptr), 1);
    EXPECT_EQ(m.message, kWmClose);
    dispatchMessage(m);
    // A real display may queue messages of its own (activation, focus) ahead of the quit.
    int taken = 0;
    // The counter rises only for messages other than quit, and it ends the loop after 100 of them
    // if no quit turns up. The check that follows would then fail.
    while (getMessage(m, nullptr) != 0 && ++taken < 100) {
        EXPECT_NE(m.message, kWmClose);
        dispatchMessage(m);
    }
    EXPECT_EQ(m.message, kWmQuit);
    EXPECT_TRUE(isWindow(w));
    // This window was not added to the fixture's list, so it has to be destroyed here before its
    // class can go.
    destroyWindow(w);
    EXPECT_TRUE(unregisterWindowClass(u"__keeping__"));
}

TEST_F(WindowTest, SystemFocusAndSizeChangesBecomeMessagesOnlyWhenSomethingChanged) {
    // The expected messages depend on the window being active at the start; otherwise the first
    // focus event would not be without effect.
    ASSERT_EQ(getForegroundWindow(), window_);
    injectFocus(window_, true); // already active: nothing
    injectFocus(window_, false);
    injectResize(window_, 640, 480); // the size it has: nothing
    injectResize(window_, 700, 500);
    pump();
    // The injected size is the client size and is reported as it stands, with no frame taken off.
    // Of the four events, two change nothing, and the other two give these three messages.
    const std::vector<SeenMessage> expected = {
        {kWmActivate, kWaInactive, 0}, {kWmKillFocus, 0, 0}, {kWmSize, kSizeRestored, makeLParam(700, 500)}};
    EXPECT_EQ(withoutChatter(seen()), expected);
    EXPECT_EQ(getForegroundWindow(), nullptr);
    seen().clear();
    injectFocus(window_, true);
    pump();
    const std::vector<SeenMessage> back = {{kWmActivate, kWaActive, 0}, {kWmSetFocus, 0, 0}};
    EXPECT_EQ(withoutChatter(seen()), back);
}

TEST_F(WindowTest, DefaultProcessingOfSystemCommands) {
    // sendMessage calls the procedure directly, so the effect can be checked at once without a
    // pump.
    sendMessage(window_, kWmSysCommand, kScMinimize, 0);
    EXPECT_TRUE(isIconic(window_));
    sendMessage(window_, kWmSysCommand, kScRestore, 0);
    EXPECT_FALSE(isIconic(window_));
    // The screen saver command must leave the window as it is.
    sendMessage(window_, kWmSysCommand, kScScreenSave, 0);
    EXPECT_TRUE(isWindow(window_));
    // Alt+F4 closes through the close message.
    sendMessage(window_, kWmSysKeyDown, kVkF4, 1 << 29);
    EXPECT_FALSE(isWindow(window_));
}

TEST_F(WindowTest, ResizableWindowAsksForItsMinimumSize) {
    // The lParam of this message points to a structure that the procedure fills in for the caller.
    // The minimum is given as an outer size, frame included.
    static const auto minimum = [](WindowHandle w, unsigned m, uintptr_t wp, intptr_t lp) -> intptr_t {
        if (m == kWmGetMinMaxInfo) {
            reinterpret_cast<MinMaxInfo*>(lp)->minTrackSize = {930, 250};
            return 0;
        }
        return defWindowProc(w, m, wp, lp);
    };
    ASSERT_TRUE(registerWindowClass({u"__resizable__", +minimum, 0, nullptr}));
    const WindowHandle w =
        createWindow(u"__resizable__", u"x",
                     kWsMinimize | kWsCaption | kWsSysMenu | kWsThickFrame | kWsMinimizeBox, 0, 0, 1030, 800);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(isIconic(w));
    EXPECT_FALSE(isWindowVisible(w));
    showWindow(w, kSwShowNormal);
    EXPECT_FALSE(isIconic(w));
    int minW = 0;
    int minH = 0;
    SDL_GetWindowMinimumSize(sdlWindow(w), &minW, &minH);
    // SDL measures the client area, so the frame is taken off the outer minimum: two 3-pixel
    // borders from the width, and the borders plus the 23-pixel caption from the height. That
    // leaves 924 by 221.
    EXPECT_EQ(minW, 930 - 6);
    EXPECT_EQ(minH, 250 - 29);
    destroyWindow(w);
    EXPECT_TRUE(unregisterWindowClass(u"__resizable__"));
}

TEST_F(WindowTest, PopupCoveringTheScreenIsFullScreenAtTheCurrentMode) {
    const DisplayMode mode = currentDisplayMode();
    // The style is changed before the position, so the window is already frameless when it takes
    // the size of the screen. Frameless and covering the current mode together make it full screen
    // for SDL.
    setWindowStyle(window_, kWsPopup);
    setWindowPos(window_, nullptr, 0, 0, mode.width, mode.height, kSwpFrameChanged | kSwpShowWindow);
    EXPECT_NE(SDL_GetWindowFlags(sdlWindow(window_)) & SDL_WINDOW_FULLSCREEN, 0u);

    setWindowStyle(window_, kWsCaption | kWsSysMenu | kWsMinimizeBox);
    // 646 by 509 is the outer size that belongs to a 640 by 480 client area, so leaving full
    // screen must bring the frame back into the calculation.
    setWindowPos(window_, kHwndNoTopMost, 100, 100, 646, 509, kSwpFrameChanged | kSwpShowWindow);
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow(window_)) & SDL_WINDOW_FULLSCREEN, 0u);
    Rect client;
    getClientRect(window_, client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    // SDL's window is back at the window's place and size.
    int w = 0;
    int h = 0;
    // SDL's size excludes the frame, so it must equal the client area and not the outer size
    // passed above.
    SDL_GetWindowSize(sdlWindow(window_), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
}

} // namespace
