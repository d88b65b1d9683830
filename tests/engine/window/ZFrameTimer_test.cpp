#include "engine/window/ZFrameTimer.h"

#include "engine/system/ZSystem.h"
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ZFrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::setVirtualClock(true); }
    void TearDown() override { Platform::setVirtualClock(false); }

    // Ends one frame after the drawing took drawMs; returns the frame time recorded.
    int frame(int drawMs) {
        Platform::advanceVirtualClockMs(drawMs);
        const int before = timer.lastFrameTime();
        const int now = timer.endFrame(ZSystem::getMilliseconds());
        return before == -1 ? 0 : now - before;
    }

    ZFrameTimer timer;
};

TEST_F(ZFrameTimerTest, SixtyFramesPerSecondCarriesTheFraction) {
    timer.setMaxFrameRate(60);
    timer.reset();
    EXPECT_EQ(frame(0), 0); // the first frame is neither limited nor measured
    EXPECT_EQ(timer.lastTarget(), 0);
    std::vector<int> targets;
    std::vector<int> times;
    for (int i = 0; i < 6; ++i) {
        times.push_back(frame(0));
        targets.push_back(timer.lastTarget());
    }
    EXPECT_EQ(targets, (std::vector<int>{16, 17, 16, 17, 17, 16}));
    EXPECT_EQ(times, targets); // every wait ends exactly on its target
    // A frame that took longer than its target is not held.
    EXPECT_EQ(frame(25), 25);
}

TEST_F(ZFrameTimerTest, WithoutLimiterFramesAreOnlyMeasured) {
    timer.reset();
    frame(0);
    EXPECT_EQ(frame(3), 3);
    EXPECT_EQ(timer.lastTarget(), 0);
}

TEST_F(ZFrameTimerTest, AverageWithAndWithoutHistory) {
    timer.reset();
    EXPECT_DOUBLE_EQ(timer.averageFrameTime(), 16.666666666666668);
    frame(0);
    EXPECT_DOUBLE_EQ(timer.averageFrameTime(), 16.666666666666668); // only the unmeasured frame
    frame(10);
    EXPECT_DOUBLE_EQ(timer.averageFrameTime(), 5.0); // (0 + 10) / 2
    for (int i = 0; i < 8; ++i)
        frame(20);
    EXPECT_EQ(timer.historyCount(), 8);
    EXPECT_DOUBLE_EQ(timer.averageFrameTime(), 20.0); // only the last eight count
    frame(5000);
    EXPECT_DOUBLE_EQ(timer.averageFrameTime(), (7 * 20.0 + 2000.0) / 8); // clamped to 2000
    timer.reset();
    EXPECT_DOUBLE_EQ(timer.averageFrameTime(), 16.666666666666668);
    EXPECT_EQ(timer.lastFrameTime(), -1);
    EXPECT_EQ(timer.historyCount(), 0);
}

TEST_F(ZFrameTimerTest, SlowFrameDoesNotSwitchTheLimiterOff) {
    timer.setMaxFrameRate(60);
    timer.reset();
    frame(0);
    frame(0);
    frame(2000); // one very slow frame
    EXPECT_GE(timer.carry(), -1000.0f / 60.0f);
    // At most the next frame may be shortened; after it the limiter holds frames again.
    frame(0);
    EXPECT_GE(frame(0), 15);
}

TEST_F(ZFrameTimerTest, ResetKeepsTheCarry) {
    timer.setMaxFrameRate(60);
    timer.reset();
    frame(0);
    frame(0); // carry now holds two thirds of a millisecond: the next target would be 17
    const float carry = timer.carry();
    EXPECT_NE(carry, 0.0f);
    timer.reset();
    EXPECT_EQ(timer.carry(), carry);
    EXPECT_EQ(frame(0), 0); // unlimited, unmeasured, and the carry untouched
    EXPECT_EQ(frame(0), 17);
    EXPECT_EQ(timer.lastTarget(), 17) << "the carry from before the reset is taken up";
}

} // namespace
