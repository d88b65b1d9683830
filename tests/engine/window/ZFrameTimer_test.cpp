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

// A frame that ends past its target leaves the carry the whole sum, added up in the order of
// each back end, and the frames after it are shortened until the lost time is made up.
TEST_F(ZFrameTimerTest, LateFrameLeavesTheWholeSumAndShortensTheNextFrames) {
    const float period = 1000.0f / 60.0f;
    const float held = 0.0f + period - 16.0f; // after the first limited frame, held 16 ms
    struct Case {
        const char* label;
        ZFrameTimer::CarrySum sum;
        float carry; // after a frame of 50 ms
    } cases[] = {
        {"carry first", ZFrameTimer::CarrySum::kCarryFirst, held + period - 50.0f},
        {"carry last", ZFrameTimer::CarrySum::kCarryLast, period - 50.0f + held},
    };
    ASSERT_NE(cases[0].carry, cases[1].carry); // the two sums part here, in their last bits
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        timer = ZFrameTimer(c.sum);
        timer.setMaxFrameRate(60);
        frame(0);
        EXPECT_EQ(frame(0), 16);
        EXPECT_EQ(timer.carry(), held);
        EXPECT_EQ(frame(50), 50);
        EXPECT_EQ(timer.carry(), c.carry);
        // Targets -16 and 0 hold nothing, then 15; the mean is back on the period.
        std::vector<int> times;
        for (int i = 0; i < 5; ++i)
            times.push_back(frame(0));
        EXPECT_EQ(times, (std::vector<int>{0, 0, 15, 16, 17}));
    }
}

// In a long run of slow frames the debt grows while the limiter still holds frames; once it
// holds nothing (a target below 1 ms), a slow frame adds no more, so the limiter holds again
// right after the run instead of staying off for about as long as the run lasted.
TEST_F(ZFrameTimerTest, LongRunOfSlowFramesAddsNoDebtOnceTheLimiterHoldsNothing) {
    const float period = 1000.0f / 60.0f;
    timer.setMaxFrameRate(60);
    frame(0);
    frame(0);
    float carry = 0.0f + period - 16.0f;
    EXPECT_EQ(frame(30), 30); // target 17
    carry = carry + period - 30.0f;
    EXPECT_EQ(timer.carry(), carry);
    EXPECT_EQ(frame(30), 30); // target 3: held by the limiter, so the whole sum again
    EXPECT_EQ(timer.lastTarget(), 3);
    carry = carry + period - 30.0f;
    EXPECT_EQ(timer.carry(), carry);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(frame(30), 30);
        EXPECT_EQ(timer.lastTarget(), -9);
        EXPECT_EQ(timer.carry(), carry);
    }
    std::vector<int> times;
    for (int i = 0; i < 6; ++i)
        times.push_back(frame(0));
    EXPECT_EQ(times, (std::vector<int>{0, 6, 16, 17, 17, 16}));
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
