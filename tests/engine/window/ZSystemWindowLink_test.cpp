/*
 * Checks how ZSystem calls reach the current window and the platform: a pumping wait processes the
 * events of the window in gCurrentWindow, a warning box takes that window out of full screen and
 * shows a hidden pointer, and a running instance is found through its window class. The fixture
 * places a CountingWindow in gCurrentWindow and reads its call counters, while the plain tests
 * work on platform windows and the pointer state directly. These globals and switches outlive a
 * test, so what is changed is put back.
 */
#include "CountingWindow.h"

#include "engine/system/ZSystem.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/window/Pointer.h"
#include "platform/window/Window.h"
#include "platform/window/WindowConstants.h"

#include <gtest/gtest.h>

namespace {

class ZSystemWindowLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::setVirtualClock(true);
        gCurrentWindow = &window;
    }
    void TearDown() override {
        // Cleared before the window member is destroyed, so the global does not point at a dead
        // object.
        gCurrentWindow = nullptr;
        Platform::setVirtualClock(false);
    }
    CountingWindow window;
};

TEST_F(ZSystemWindowLinkTest, WaitPumpsTheCurrentWindow) {
    ZSystem::wait(0, true);
    EXPECT_GE(window.processEventsCalls, 1);
    window.processEventsCalls = 0;
    ZSystem::wait(10, false);
    EXPECT_EQ(window.processEventsCalls, 0);
    gCurrentWindow = nullptr;
    ZSystem::wait(3, true); // no window: nothing to pump, no crash
}

TEST_F(ZSystemWindowLinkTest, WarningBoxTakesTheWindowOutOfFullScreen) {
    // The auto answer closes the box without a user; otherwise showWarning would block the test.
    Platform::setMessageBoxAutoAnswer(true);
    ZSystem::showWarning("Caption", "Text");
    Platform::setMessageBoxAutoAnswer(false);
    EXPECT_EQ(window.suspendCalls, 1);
}

} // namespace

namespace {

intptr_t plainProcedure(Platform::WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    return Platform::defWindowProc(window, message, wParam, lParam);
}

TEST(ZSystemWindowLink, WarningBoxShowsAHiddenPointerAndHidesItAgain) {
    Platform::resetPointerState();
    gSystemCursorHidden = true;
    Platform::showCursor(false);
    Platform::showCursor(false);
    // Two hides from the reset count of 0 give -2, lower than one show can make visible.
    ASSERT_EQ(Platform::cursorDisplayCount(), -2);
    Platform::setMessageBoxAutoAnswer(true);
    gCurrentWindow = nullptr;
    ZSystem::showWarning("Caption", "Text");
    Platform::setMessageBoxAutoAnswer(false);
    EXPECT_TRUE(gSystemCursorHidden);
    // Shown for the box (count 0), then driven just below the threshold again.
    EXPECT_EQ(Platform::cursorDisplayCount(), -1);
    gSystemCursorHidden = false;
    Platform::resetPointerState();
}

TEST(ZSystemWindowLink, RunningInstanceIsBroughtBack) {
    ASSERT_TRUE(Platform::windowVideoAvailable());
    // activateRunningInstance wraps the given name in this same prefix and suffix, so "LinkTest"
    // finds this class.
    const std::u16string className = u"__quarn_wclass_LinkTest__";
    ASSERT_TRUE(Platform::registerWindowClass({className, &plainProcedure, 0, nullptr}));
    const Platform::WindowHandle other = Platform::createWindow(
        className, u"first", Platform::kWsCaption | Platform::kWsVisible, 0, 0, 200, 100);
    ASSERT_NE(other, nullptr);
    Platform::showWindow(other, Platform::kSwMinimize);
    EXPECT_TRUE(ZSystem::activateRunningInstance("LinkTest"));
    EXPECT_FALSE(Platform::isIconic(other));
    EXPECT_EQ(Platform::getForegroundWindow(), other);
    Platform::destroyWindow(other);
    Platform::unregisterWindowClass(className);
    EXPECT_FALSE(ZSystem::activateRunningInstance("LinkTest"));
}

} // namespace
