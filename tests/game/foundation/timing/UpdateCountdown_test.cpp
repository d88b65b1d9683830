// Times in seconds counted in whole updates: a time ends on the update where subtracting the
// 10 ms step from it would first reach 0, short times and times of an hour alike.
#include <gtest/gtest.h>

#include "game/foundation/timing/CUpdateCountdown.h"

#include <limits>

namespace {

TEST(UpdateCountdown, SecondsBecomeTheUpdatesTheyLastRoundedUp) {
    struct Case {
        float seconds;
        int updates;
    } cases[] = {
        {1.2f, 120},       // a float crumb above 120 is not a 121st update
        {1.234f, 124},     // a part of an update counts as one, never rounded down
        {0.001f, 1},       // any time above 0 lasts an update
        {600.0f, 60000},   // long times are not lengthened by the step's own float error
        {3600.0f, 360000}, // an hour
        {0.0f, 0},
        {-2.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::max(), CUpdateCountdown::kMaxUpdates},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CUpdateCountdown::UpdatesFor(c.seconds), c.updates) << c.seconds;
        CUpdateCountdown countdown(c.seconds);
        EXPECT_EQ(countdown.GetUpdates(), c.updates) << c.seconds;
    }
}

TEST(UpdateCountdown, EndsOnItsLastUpdateOnce) {
    CUpdateCountdown countdown(0.03f);
    EXPECT_FALSE(countdown.Tick());
    EXPECT_FALSE(countdown.Tick());
    EXPECT_TRUE(countdown.Tick());
    EXPECT_FALSE(countdown.IsRunning());
    EXPECT_FALSE(countdown.Tick());
}

} // namespace
