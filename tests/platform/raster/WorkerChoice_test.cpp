// The choice between drawing with the worker threads and drawing alone follows what frames
// cost: it settles on the cheaper way, tries the other ever more rarely while nothing
// changes, and turns within a few frames when the machine does.
#include "platform/raster/WorkerChoice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Platform::Raster::WorkerChoice;

// Draws frames that cost `alone` or `workers` per pixel, whichever way the choice says;
// returns the ways it drew them (true: with the workers).
std::vector<bool> run(WorkerChoice& choice, int frames, double alone, double workers) {
    std::vector<bool> ways;
    for (int i = 0; i < frames; ++i) {
        ways.push_back(choice.withWorkers());
        choice.frameDone(choice.withWorkers() ? workers : alone, true, false);
    }
    return ways;
}

int countAlone(const std::vector<bool>& ways, size_t from = 0) {
    int n = 0;
    for (size_t i = from; i < ways.size(); ++i)
        n += ways[i] ? 0 : 1;
    return n;
}

TEST(WorkerChoice, SettlesOnTheCheaperWayAndTriesTheOtherEverMoreRarely) {
    struct Case {
        const char* name;
        double alone, workers;
        bool settled; // the way kept
    };
    for (const Case& c : {Case{"workers cheaper", 1.0, 0.5, true}, Case{"alone cheaper", 1.0, 1.5, false}}) {
        SCOPED_TRACE(c.name);
        WorkerChoice choice;
        std::vector<bool> ways = run(choice, 3000, c.alone, c.workers);
        // The first frames measure both ways; then the cheaper way is kept.
        EXPECT_TRUE(ways[0]);
        EXPECT_FALSE(ways[1]);
        EXPECT_EQ(ways[2], c.settled);
        // Tries of the other way, one frame each, further and further apart.
        std::vector<int> tries;
        for (size_t i = 2; i < ways.size(); ++i)
            if (ways[i] != c.settled) {
                EXPECT_EQ(ways[i + 1], c.settled) << "a try lasts one frame, at " << i;
                tries.push_back(static_cast<int>(i));
            }
        ASSERT_GE(tries.size(), 4u);
        for (size_t k = 2; k < tries.size(); ++k)
            EXPECT_GE(tries[k] - tries[k - 1], tries[k - 1] - tries[k - 2]);
        EXPECT_LE(tries.back() - tries[tries.size() - 2], WorkerChoice::kLongestGap + 1);
        EXPECT_GE(tries.back() - tries[tries.size() - 2], WorkerChoice::kLongestGap);
    }
}

TEST(WorkerChoice, TurnsWithinAFewFramesWhenTheMachineChanges) {
    WorkerChoice choice;
    run(choice, 3000, 1.0, 0.5); // quiet: tries are far apart by now
    // The machine gets busy: the workers cost more than drawing alone.
    std::vector<bool> busy = run(choice, 40, 1.0, 2.0);
    EXPECT_GE(countAlone(busy, 10), 27);
    // Quiet again: a try of the workers (soon, after the change) brings them back.
    std::vector<bool> quiet = run(choice, 200, 1.0, 0.5);
    EXPECT_LE(countAlone(quiet), 40);
    EXPECT_TRUE(quiet.back());
}

TEST(WorkerChoice, AStallGoesAloneAtOnceAndTriesTheWorkersAgainSoon) {
    WorkerChoice choice;
    run(choice, 100, 1.0, 0.5);
    ASSERT_TRUE(choice.withWorkers());
    choice.frameDone(3.0, true, true);
    EXPECT_FALSE(choice.withWorkers());
    // Still stalling at each try: mostly alone.
    int alone = 0;
    for (int i = 0; i < 200; ++i) {
        bool workers = choice.withWorkers();
        alone += workers ? 0 : 1;
        choice.frameDone(workers ? 3.0 : 1.0, true, workers);
    }
    EXPECT_GE(alone, 180);
    // The stall is over: the workers come back within the first gap.
    std::vector<bool> after = run(choice, WorkerChoice::kLongestGap + 10, 1.0, 0.5);
    EXPECT_TRUE(after.back());
}

TEST(WorkerChoice, FramesThatTellNothingChangeNothingAndResetStartsOver) {
    WorkerChoice choice;
    run(choice, 50, 1.0, 1.5);
    ASSERT_FALSE(choice.withWorkers());
    for (int i = 0; i < 1000; ++i)
        choice.frameDone(i % 2 ? 100.0 : 0.001, false, false);
    EXPECT_FALSE(choice.withWorkers());
    choice.reset();
    EXPECT_TRUE(choice.withWorkers());
    std::vector<bool> ways = run(choice, 3, 1.0, 0.5);
    EXPECT_EQ(ways, (std::vector<bool>{true, false, true}));
}

} // namespace
