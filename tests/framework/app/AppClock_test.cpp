// The application clock, the rate counters and the main loop's pacing, on the virtual clock.
#include "AppTestSupport.h"

#include "engine/system/ZSystem.h"
#include "framework/app/FpsCounter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

using namespace apptest;

namespace {

// The longest run of updates between two presented frames.
int LongestUpdateRun(const std::vector<Beat>& timeline, int from, int to) {
    int longest = 0, run = 0;
    for (const Beat& beat : timeline) {
        if (beat.time < from || beat.time >= to)
            continue;
        if (beat.kind == 'U')
            longest = std::max(longest, ++run);
        else if (beat.kind == 'D')
            run = 0;
    }
    return longest;
}

int CountBetween(const std::vector<Beat>& timeline, char kind, int from, int to) {
    int n = 0;
    for (const Beat& beat : timeline)
        n += beat.kind == kind && beat.time >= from && beat.time < to ? 1 : 0;
    return n;
}

} // namespace

// The clock follows the engine clock step by step but never jumps: steps above 250 ms count
// as 250, a clock that goes back adds the average step.
TEST_F(AppTest, ApplicationClockSmoothsJumps) {
    TestApp& a = Make();
    struct Step {
        int64_t advanceMs;
        int expected;
    };
    const Step script[] = {
        {0, 0},                                   // the first reading starts the clock
        {10, 10},    {10, 20}, {0, 20}, {30, 50}, // average step now (10 + 10 + 30) / 3 = 16
        {5000, 300},                              // a stall moves the clock by 250 only
        {-40, 316},                               // backwards: the average step
        {250, 566},                               // 250 itself is a normal step
    };
    for (const Step& step : script) {
        Platform::advanceVirtualClockMs(step.advanceMs);
        EXPECT_EQ(a.GetAppTimeMs(), step.expected) << "after " << step.advanceMs << " ms";
    }
}

// A raw engine time of 0 is a time like any other: the clock must not take it for "not
// started yet" and start again on the next reading.
TEST_F(AppTest, ApplicationClockStartsAtARawReadingOfZero) {
    TestApp& a = Make();
    Platform::advanceVirtualClockMs(-ZSystem::getMilliseconds());
    ASSERT_EQ(ZSystem::getMilliseconds(), 0);
    EXPECT_EQ(a.GetAppTimeMs(), 0);
    Platform::advanceVirtualClockMs(10);
    EXPECT_EQ(a.GetAppTimeMs(), 10);
    Platform::advanceVirtualClockMs(15);
    EXPECT_EQ(a.GetAppTimeMs(), 25);
}

TEST(FpsCounter, CountsWholeSecondsInFloatingPoint) {
    Ruba::FpsCounter counter(u"Update  FPS");
    EXPECT_EQ(counter.GetText(), "Update  FPS: - Hz");
    counter.Tick(1000); // starts the clock, not counted
    for (int t = 1010; t <= 2000; t += 10)
        counter.Tick(t);
    EXPECT_EQ(counter.GetText(), "Update  FPS: - Hz"); // no full second yet
    counter.Tick(2010);                                // 1010 ms for 100 ticks
    EXPECT_EQ(counter.GetRate(), 99);
    EXPECT_EQ(counter.GetText(), "Update  FPS:  99 Hz");
    // A long gap: 3 ticks over 3 s.
    counter.Tick(3000);
    counter.Tick(4000);
    counter.Tick(6011);
    EXPECT_EQ(counter.GetRate(), 0);
    counter.Tick(7100);
    EXPECT_EQ(counter.GetText(), "Update  FPS: - Hz");
}

TEST(FpsCounter, GlobalCountersKeepTheirNames) {
    EXPECT_EQ(gDrawFps.GetName(), u"DrawFPS");
    EXPECT_EQ(gDirtyFps.GetName(), u"DirtyFPS");
    EXPECT_EQ(gUpdateFps.GetName(), u"Update  FPS");
    EXPECT_EQ(gUpdateFFps.GetName(), u"UpdateF FPS");
}

// Each script runs the real loop on the virtual clock and checks the beats it produced.
struct ClockScript {
    const char* name;
    bool waitForVSync;
    int64_t frameAdvanceUs; // what one presented frame takes; 0: the device does not wait
    int runMs;
    bool loadingThread;
    int stallAtMs; // -1: none; else one 5 s stall inside the first update at or after this time
    std::function<void(TestApp&)> check;
    bool still = false; // nothing on the screen changes
};

class ClockScripts : public AppTest, public ::testing::WithParamInterface<ClockScript> {};

TEST_P(ClockScripts, Run) {
    const ClockScript& script = GetParam();
    TestApp& a = Make();
    a.SetVSyncUpdates(script.waitForVSync);
    a.SetStartLoadingThread(script.loadingThread);
    a.frameAdvanceUs = script.frameAdvanceUs;
    a.stopAtTime = script.runMs;
    a.still = script.still;
    bool stalled = false;
    if (script.stallAtMs >= 0) {
        a.onTick = [&stalled, &script](TestApp& testApp) {
            if (script.loadingThread)
                testApp.JoinLoadingThread();
            if (!stalled && testApp.Now() >= script.stallAtMs &&
                (!script.loadingThread || testApp.IsLoadingCompleted())) {
                stalled = true;
                Platform::advanceVirtualClockMs(5000); // a modal box held the loop
                testApp.timeline.push_back({'S', testApp.Now()});
            }
        };
    }
    ASSERT_TRUE(a.Init());
    a.RunMainLoop();
    ASSERT_GT(a.Count('U'), 0);
    // Whatever the pacing, nothing is drawn twice without an update between.
    bool updated = true;
    for (const Beat& beat : a.timeline) {
        if (beat.kind == 'D') {
            EXPECT_TRUE(updated) << "a frame without an update at " << beat.time;
            updated = false;
        } else if (beat.kind == 'U') {
            updated = true;
        }
    }
    script.check(a);
    if (HasFailure()) {
        std::string beats;
        for (const Beat& beat : a.timeline)
            beats += std::string(1, beat.kind) + std::to_string(beat.time) + " ";
        std::cout << beats.substr(beats.size() > 3000 ? beats.size() - 3000 : 0) << "\n"
                  << a.timeline.size() << "\n";
    }
}

const ClockScript kClockScripts[] = {
    {"TimerPacingRunsOneHundredUpdatesASecond", false, 0, 3100, false, -1,
     [](TestApp& a) {
         EXPECT_EQ(CountBetween(a.timeline, 'U', 1000, 2000), 100);
         EXPECT_EQ(CountBetween(a.timeline, 'U', 2000, 3000), 100);
         for (const Beat& beat : a.timeline) {
             if (beat.kind == 'F') {
                 EXPECT_EQ(beat.steps, 1.0f);
             }
         }
         // Each update is followed by its fractional update.
         EXPECT_EQ(a.Count('F'), a.Count('U'));
     }},
    {"DisplayPacingRunsFiveUpdatesPerThreeFramesAt60Hz", true, 16667, 2100, false, -1,
     [](TestApp& a) {
         EXPECT_FALSE(a.mVSyncBroken);
         EXPECT_TRUE(a.IsVSyncUpdating());
         // Updates between consecutive frames, from the second second on.
         std::vector<int> perFrame;
         int n = 0;
         for (const Beat& beat : a.timeline) {
             if (beat.time < 1000)
                 continue;
             if (beat.kind == 'U')
                 ++n;
             if (beat.kind == 'D') {
                 perFrame.push_back(n);
                 n = 0;
             }
         }
         ASSERT_GE(perFrame.size(), 31u);
         for (size_t i = 1; i + 3 <= perFrame.size(); i += 3)
             EXPECT_EQ(perFrame[i] + perFrame[i + 1] + perFrame[i + 2], 5) << "frames from " << i;
         for (const Beat& beat : a.timeline) {
             if (beat.kind == 'F') {
                 EXPECT_FLOAT_EQ(beat.steps, 1000.0f / (60 * 10.0f));
             }
         }
         EXPECT_NEAR(CountBetween(a.timeline, 'U', 1000, 2000), 100, 2);
     }},
    {"StallCatchesUpAtMostTwentyUpdates", false, 0, 1500, false, 500,
     [](TestApp& a) {
         const auto stall =
             std::find_if(a.timeline.begin(), a.timeline.end(), [](const Beat& b) { return b.kind == 'S'; });
         ASSERT_NE(stall, a.timeline.end());
         // The application clock moved 250 ms; the debt is held to 200 ms: 20 catch-up
         // updates (plus the one due anyway), not 500.
         const int catchUp = CountBetween(a.timeline, 'U', stall->time, stall->time + 10);
         EXPECT_GE(catchUp, 20);
         EXPECT_LE(catchUp, 22);
         // Before loading has completed no frame is forced into the catch-up.
         EXPECT_GE(LongestUpdateRun(a.timeline, stall->time, stall->time + 10), 20);
     }},
    {"AfterLoadingAFrameIsForcedEveryTenUpdates", false, 0, 1500, true, 500,
     [](TestApp& a) {
         EXPECT_TRUE(a.IsLoadingCompleted());
         const auto stall =
             std::find_if(a.timeline.begin(), a.timeline.end(), [](const Beat& b) { return b.kind == 'S'; });
         ASSERT_NE(stall, a.timeline.end());
         // The tenth decision since the last frame draws instead of updating.
         EXPECT_EQ(LongestUpdateRun(a.timeline, stall->time, stall->time + 10), 9);
         EXPECT_GE(CountBetween(a.timeline, 'U', stall->time, stall->time + 10), 20);
     }},
    {"UnpacedPresentationFallsBackToTimerPacing", true, 0, 3000, false, -1,
     [](TestApp& a) {
         EXPECT_TRUE(a.mVSyncBroken);
         EXPECT_FALSE(a.IsVSyncUpdating());
         // From then on the timer paces: about 100 updates a second.
         EXPECT_NEAR(CountBetween(a.timeline, 'U', 2000, 3000), 100, 2);
     }},
    // Every update changes the screen, but the 60 Hz display shows no more than 60 frames a
    // second: the timer's updates keep their pace and the frames come one refresh apart.
    {"TimerPacingDrawsNoFasterThanTheDisplayRefreshes", false, 0, 3100, false, -1,
     [](TestApp& a) {
         EXPECT_EQ(CountBetween(a.timeline, 'U', 1000, 2000), 100);
         EXPECT_EQ(CountBetween(a.timeline, 'U', 2000, 3000), 100);
         const int frames = CountBetween(a.timeline, 'D', 1000, 3000);
         EXPECT_GE(frames, 110);
         EXPECT_LE(frames, 126);
         int last = -1;
         for (const Beat& beat : a.timeline) {
             if (beat.kind != 'D')
                 continue;
             if (last >= 0) {
                 EXPECT_GE(beat.time - last, 16) << "frames at " << last << " and " << beat.time;
             }
             last = beat.time;
         }
     }},
    {"NothingIsDrawnWhileNothingIsUpdated", false, 0, 500, false, -1,
     [](TestApp& a) {
         // Frames only follow updates (checked for every script) and come at most once per update.
         EXPECT_LE(a.Count('D'), a.Count('U') + 1);
         EXPECT_GT(a.Count('D'), 10);
     }},
    // A scene that does not move: the updates go on at their pace, the frame on the screen
    // stays, and only a refresh a second is drawn and presented, whatever the pacing.
    {"AStillSceneIsPresentedOnceASecond", false, 0, 3100, false, -1,
     [](TestApp& a) {
         EXPECT_EQ(CountBetween(a.timeline, 'U', 1000, 2000), 100);
         EXPECT_EQ(CountBetween(a.timeline, 'D', 1000, 3000), 2);
     },
     true},
    {"AStillSceneWithDisplayPacingKeepsItsPace", true, 16667, 3100, false, -1,
     [](TestApp& a) {
         EXPECT_FALSE(a.mVSyncBroken);
         EXPECT_NEAR(CountBetween(a.timeline, 'U', 1000, 3000), 200, 4);
         EXPECT_LE(CountBetween(a.timeline, 'D', 1000, 3000), 3);
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(MainLoop, ClockScripts, ::testing::ValuesIn(kClockScripts),
                         [](const ::testing::TestParamInfo<ClockScript>& testCase) {
                             return testCase.param.name;
                         });

// A shutdown asked for inside an update stops the pass's remaining fractional work.
TEST_F(AppTest, ShutdownInsideAnUpdateEndsThePass) {
    TestApp& a = Make();
    a.SetStartLoadingThread(false);
    a.onTick = [](TestApp& testApp) {
        if (testApp.Count('U') == 50)
            testApp.RequestShutdown();
    };
    ASSERT_TRUE(a.Init());
    a.RunMainLoop();
    ASSERT_FALSE(a.timeline.empty());
    EXPECT_EQ(a.timeline.back().kind, 'U');
    EXPECT_EQ(a.Count('U'), 50);
    EXPECT_EQ(a.hooks.back(), "shutdown");
}
