/*
 * Checks the profiler's text report, once from events with times of their own and once from events
 * recorded against the virtual clock. Each run goes from start through events to stop, and the
 * results are read after that. Only the virtual clock moves time, so the expected figures are
 * exact.
 */
#include "framework/system/Profiler.h"
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the profiler on the virtual clock: starts at a whole number of ms, feeds the events
// and stops after the given run length.
std::string Report(const std::vector<ProfilerEvent>& events, int runMs) {
    // The virtual clock must be on before the start is taken, or the run length would include real
    // time.
    Platform::setVirtualClock(true);
    ProfilerStart();
    for (const ProfilerEvent& event : events)
        ProfilerProcessEvent(event);
    Platform::advanceVirtualClockMs(runMs);
    ProfilerStop();
    Platform::setVirtualClock(false);
    return ProfilerGetResults();
}

TEST(Profiler, ReportTextTable) {
    struct Case {
        const char* what;
        std::vector<ProfilerEvent> events;
        int runMs;
        std::string report;
    };
    // An event is a name, a time in ms and 1 for begin or 0 for end. In the nested case A runs
    // from 100 to 200: 100 ms is 25% of 400, and two calls make the average 50. For b, 3 ms and 2
    // ms add up to 5 of 40 ms, or 12.5%.
    const Case cases[] = {
        {"no events", {}, 250, "Total Time: 250 ms\n"},
        {"nested pairs time the outermost only",
         {{"A", 100, 1}, {"A", 120, 1}, {"A", 150, 0}, {"A", 200, 0}},
         400,
         "Total Time: 400 ms\nA (2 calls, %25.00 time): 100 ms (50.00 avg, 100 longest)\n"},
        {"names in byte order with longest time",
         {{"b", 0, 1}, {"b", 3, 0}, {"b", 10, 1}, {"b", 12, 0}, {"B", 0, 1}, {"B", 40, 0}},
         40,
         "Total Time: 40 ms\nB (1 calls, %100.00 time): 40 ms (40.00 avg, 40 longest)\n"
         "b (2 calls, %12.50 time): 5 ms (2.50 avg, 3 longest)\n"},
        {"end without begin changes nothing", {{"ghost", 5, 0}}, 10, "Total Time: 10 ms\n"},
        {"open call keeps its count and adds no time",
         {{"open", 1, 1}},
         10,
         "Total Time: 10 ms\nopen (1 calls, %0.00 time): 0 ms (0.00 avg, 0 longest)\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Report(c.events, c.runMs), c.report) << c.what;
}

TEST(Profiler, RecordedEventsAreProcessedAtStopAndStartClearsOldStatistics) {
    Platform::setVirtualClock(true);
    EXPECT_FALSE(ProfilerIsRunning());
    ProfilerRecord("ignored", true); // not running: nothing queued
    ProfilerStart();
    EXPECT_TRUE(ProfilerIsRunning());
    ProfilerRecord("work", true);
    Platform::advanceVirtualClockMs(30);
    ProfilerRecord("work", false);
    Platform::advanceVirtualClockMs(10);
    ProfilerStop();
    EXPECT_FALSE(ProfilerIsRunning());
    EXPECT_EQ(ProfilerGetResults(),
              "Total Time: 40 ms\nwork (1 calls, %75.00 time): 30 ms (30.00 avg, 30 longest)\n");

    // The second run records nothing, so a "work" line in its report would be left over from the
    // first.
    ProfilerStart();
    Platform::advanceVirtualClockMs(5);
    ProfilerStop();
    EXPECT_EQ(ProfilerGetResults(), "Total Time: 5 ms\n");
    Platform::setVirtualClock(false);
}

} // namespace
