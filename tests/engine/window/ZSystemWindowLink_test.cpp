#include "CountingWindow.h"

#include "engine/system/ZSystem.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"

#include <gtest/gtest.h>

namespace {

class ZSystemWindowLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::setVirtualClock(true);
        gCurrentWindow = &window;
    }
    void TearDown() override {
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
    Platform::setMessageBoxAutoAnswer(true);
    ZSystem::showWarning("Caption", "Text");
    Platform::setMessageBoxAutoAnswer(false);
    EXPECT_EQ(window.suspendCalls, 1);
}

} // namespace
