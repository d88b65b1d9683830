// The value oscillator's pulses: rise, hold, fall, hold, as many times as asked.
#include <gtest/gtest.h>

#include "game/foundation/timing/CValueOscillator.h"

namespace {

// Steps until the oscillator rests (at most a limit); returns the updates it took.
int RunToRest(CValueOscillator& oscillator, int limit = 10000) {
    int updates = 0;
    while (oscillator.IsActive() && updates < limit) {
        oscillator.Update();
        ++updates;
    }
    return updates;
}

TEST(ValueOscillatorTest, PulsesRiseHoldFallAndHoldThenRestAtTheMinimum) {
    CValueOscillator oscillator;
    oscillator.Init(1.0f, 0.0f);
    EXPECT_FALSE(oscillator.IsActive());
    oscillator.Update();
    EXPECT_EQ(oscillator.GetValue(), 0.0f);

    oscillator.SetPulseCount(2);
    EXPECT_TRUE(oscillator.IsActive());
    // 3.5 a second reaches 1 in the 29th update, which is also the first at the top. The hold
    // is a float sum of 0.01 steps, which comes to 0.15 only at the 16th: fifteen steps
    // leave it just below.
    for (int i = 0; i < 28; ++i)
        oscillator.Update();
    EXPECT_LT(oscillator.GetValue(), 1.0f);
    oscillator.Update();
    EXPECT_EQ(oscillator.GetValue(), 1.0f);
    for (int i = 0; i < 14; ++i)
        oscillator.Update();
    EXPECT_LT(oscillator.GetHoldTimer(), 0.15f);
    EXPECT_EQ(oscillator.GetDirection(), 1);
    oscillator.Update();
    EXPECT_EQ(oscillator.GetDirection(), -1);
    EXPECT_EQ(oscillator.GetValue(), 1.0f);

    // The first pulse ends 88 updates after it began (44 up and at the top, 44 down and at
    // the bottom); the second takes as long.
    EXPECT_EQ(RunToRest(oscillator) + 44, 2 * 88);
    EXPECT_EQ(oscillator.GetValue(), 0.0f);
    EXPECT_EQ(oscillator.GetDirection(), 0);
    EXPECT_EQ(oscillator.GetPulses(), 0);
}

TEST(ValueOscillatorTest, MorePulsesDuringAPulseGoOnWithoutRestartingTheRise) {
    CValueOscillator oscillator;
    oscillator.Init(1.0f, 0.0f);
    oscillator.SetPulseCount(2);
    for (int i = 0; i < 88 + 50; ++i)
        oscillator.Update();
    const float value = oscillator.GetValue();
    const int direction = oscillator.GetDirection();
    oscillator.SetPulseCount(3);
    EXPECT_EQ(oscillator.GetValue(), value);
    EXPECT_EQ(oscillator.GetDirection(), direction);
    EXPECT_EQ(RunToRest(oscillator) + 88 + 50, 3 * 88 + 88);
}

TEST(ValueOscillatorTest, AMinimumAboveZeroRunsOneRiseAndFallAtOnce) {
    CValueOscillator oscillator;
    oscillator.Init(1.0f, 0.5f);
    EXPECT_TRUE(oscillator.IsActive());
    float highest = 0.0f;
    int updates = 0;
    while (oscillator.IsActive() && updates < 1000) {
        oscillator.Update();
        highest = std::max(highest, oscillator.GetValue());
        ++updates;
    }
    EXPECT_EQ(highest, 1.0f);
    EXPECT_EQ(oscillator.GetValue(), 0.5f);
    EXPECT_LT(updates, 1000);
}

} // namespace
