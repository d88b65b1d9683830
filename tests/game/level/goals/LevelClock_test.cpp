// The hard-mode clock: medals dropping as the play time passes each limit, the stars of a win,
// level 0's slow clock, the lost-medal tutorial once per profile, the frozen and normal-mode
// clocks, the panel's fades and the times a level file may give.
#include <gtest/gtest.h>

#include "support/FakeClockLevel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/foundation/recording/CDigestHasher.h"
#include "game/level/goals/CLevelClock.h"
#include "support/FakeGameServices.h"

namespace goalstest {
namespace {

const std::string kDropSound = "sound sounds/medal_drop";
const std::string kFlag = "flag tutorial_lose_star_shown";
const std::string kTutorial = "dialog data/game_dialogs/tutorial_lose_star.xml";

class LevelClockTest : public ::testing::Test {
protected:
    void Run(int updates) {
        for (int i = 0; i < updates; ++i)
            clock.Update();
    }
    std::vector<bool> Dropped() const {
        return {clock.IsMedalDropped(0), clock.IsMedalDropped(1), clock.IsMedalDropped(2)};
    }

    testsupport::FakeGameServices services;
    testsupport::FakeClockLevel world;
    CLevelClock clock{world.status, world, world, world};
};

TEST_F(LevelClockTest, MedalsDropJustPastTheirLimitsAndStarsCountThoseLeft) {
    clock.SetGoldTime(10.0f, 1.5f, 2.0f); // silver 15 s, bronze 20 s
    struct Row {
        int updates; // since the last row
        float limit; // the time the play time is compared with in this row
        bool passed; // the play time is past it
        std::vector<bool> dropped;
        int stars;
        std::vector<std::string> calls; // since the last row
    };
    // The play time is a float sum of 0.01 s steps, which stands a crumb above 10, 15 and 20 s
    // after 1000, 1500 and 2000 updates (computed in float): each medal drops in that update.
    const Row rows[] = {
        {0, 0.0f, false, {false, false, false}, 3, {}},
        {999, 10.0f, false, {false, false, false}, 3, {}}, // up to the gold time: still gold
        {1, 10.0f, true, {true, false, false}, 2, {"drop 0", kDropSound, kFlag, kTutorial}},
        {499, 15.0f, false, {true, false, false}, 2, {}},
        {1, 15.0f, true, {true, true, false}, 1, {kDropSound, "drop 1"}},
        {499, 20.0f, false, {true, true, false}, 1, {}},
        {1, 20.0f, true, {true, true, true}, 0, {kDropSound, "drop 2"}},
        {5000, 69.9f, true, {true, true, true}, 0, {}},
    };
    int updates = 0;
    for (const Row& row : rows) {
        updates += row.updates;
        SCOPED_TRACE(updates);
        world.calls.clear();
        Run(row.updates);
        EXPECT_EQ(clock.GetPlayTime() > row.limit, row.passed);
        EXPECT_EQ(Dropped(), row.dropped);
        EXPECT_EQ(clock.ComputeStars(), row.stars);
        EXPECT_EQ(world.calls, row.calls);
    }
    EXPECT_FALSE(clock.IsMedalDropped(3));
    EXPECT_FALSE(clock.IsMedalDropped(-1));
}

TEST_F(LevelClockTest, LimitsPassedTogetherDropTogether) {
    clock.SetGoldTime(0.0f, 1.3f, 1.6f);
    world.flags.insert("tutorial_lose_star_shown");
    EXPECT_EQ(clock.ComputeStars(), 3);
    Run(1);
    EXPECT_EQ(Dropped(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(world.calls,
              (std::vector<std::string>{"drop 0", kDropSound, kDropSound, "drop 1", kDropSound, "drop 2"}));
    EXPECT_EQ(clock.ComputeStars(), 0);
}

TEST_F(LevelClockTest, TheLostMedalTutorialOpensOnceOutsideLevelZeroWithAProfile) {
    struct Row {
        const char* name;
        int levelId;
        bool hasProfile;
        bool seen;
        bool opens;
    };
    const Row rows[] = {
        {"first medal ever lost", 3, true, false, true},
        {"seen before", 3, true, true, false},
        {"no profile", 3, false, false, false},
        {"level 0", 0, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::FakeClockLevel levelWorld;
        levelWorld.status.levelId = row.levelId;
        levelWorld.hasProfile = row.hasProfile;
        if (row.seen)
            levelWorld.flags.insert("tutorial_lose_star_shown");
        CLevelClock levelClock(levelWorld.status, levelWorld, levelWorld, levelWorld);
        levelClock.SetGoldTime(0.5f, 1.3f, 1.6f);
        for (int i = 0; i < 1000; ++i)
            levelClock.Update();
        EXPECT_TRUE(levelClock.IsMedalDropped(0));
        std::vector<std::string> expected = {"drop 0", kDropSound};
        if (row.opens)
            expected.insert(expected.end(), {kFlag, kTutorial});
        ASSERT_GE(levelWorld.calls.size(), expected.size());
        EXPECT_EQ(
            std::vector<std::string>(levelWorld.calls.begin(),
                                     levelWorld.calls.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
        EXPECT_EQ(std::count(levelWorld.calls.begin(), levelWorld.calls.end(), kTutorial), row.opens ? 1 : 0);
    }
}

TEST_F(LevelClockTest, LevelZeroRunsAtATenthAndStopsASecondPastGold) {
    world.status.levelId = 0;
    clock.SetGoldTime(10.0f, 1.3f, 1.6f);
    // Steps of 0.001 s added in float pass 10 s in the 10000th update and reach 11 s in the
    // 11000th (computed in float); from there the time is held at gold + 1.
    Run(9999);
    EXPECT_LE(clock.GetPlayTime(), 10.0f);
    EXPECT_EQ(clock.ComputeStars(), 3);
    Run(1);
    EXPECT_GT(clock.GetPlayTime(), 10.0f);
    EXPECT_TRUE(clock.IsMedalDropped(0));
    EXPECT_EQ(world.calls, (std::vector<std::string>{"drop 0", kDropSound}));
    Run(999);
    EXPECT_LT(clock.GetPlayTime(), 11.0f);
    Run(1);
    EXPECT_EQ(clock.GetPlayTime(), 11.0f);
    Run(100000);
    EXPECT_EQ(clock.GetPlayTime(), 11.0f);
    EXPECT_EQ(Dropped(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(clock.ComputeStars(), 2);

    // With a gold time under 10/3 s the silver time lies below gold + 1.
    testsupport::FakeClockLevel shortWorld;
    shortWorld.status.levelId = 0;
    CLevelClock shortClock(shortWorld.status, shortWorld, shortWorld, shortWorld);
    shortClock.SetGoldTime(2.0f, 1.3f, 1.6f);
    for (int i = 0; i < 100000; ++i)
        shortClock.Update();
    EXPECT_EQ(shortClock.GetPlayTime(), 3.0f);
    EXPECT_TRUE(shortClock.IsMedalDropped(1));
    EXPECT_FALSE(shortClock.IsMedalDropped(2));
}

TEST_F(LevelClockTest, TheClockStandsWhenFrozenOrOutsideHardMode) {
    clock.SetGoldTime(1.0f, 1.3f, 1.6f);
    clock.SetFrozen(true);
    Run(500);
    EXPECT_EQ(clock.GetPlayTime(), 0.0f);
    clock.SetFrozen(false);
    Run(50);
    EXPECT_NEAR(clock.GetPlayTime(), 0.5f, 1e-5f);
    const float stood = clock.GetPlayTime();
    // Hard mode switched off in the middle of the level: the clock stops where it is.
    world.hardMode = false;
    Run(500);
    EXPECT_EQ(clock.GetPlayTime(), stood);
    EXPECT_EQ(clock.ComputeStars(), 3);
    EXPECT_TRUE(world.calls.empty());
}

TEST_F(LevelClockTest, ThePanelShowsInHardModeAndTheMedalsWithTheResult) {
    struct Row {
        const char* name;
        bool hardMode;
        bool resultShown;
        int updates;
        float panelAlpha;
        float medalAlpha;
    };
    const Row rows[] = {
        {"hard mode starts shown", true, false, 0, 1.0f, 1.0f},
        {"hard mode stays shown", true, true, 100, 1.0f, 1.0f},
        {"normal mode starts hidden", false, false, 0, 0.0f, 0.0f},
        {"normal mode stays hidden", false, false, 100, 0.0f, 0.0f},
        {"medals fade in with the result in a quarter second", false, true, 25, 0.0f, 0.5f},
        {"medals fully shown with the result", false, true, 100, 0.0f, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::FakeClockLevel fadeWorld;
        fadeWorld.hardMode = row.hardMode;
        CLevelClock fadeClock(fadeWorld.status, fadeWorld, fadeWorld, fadeWorld);
        for (int i = 0; i < row.updates; ++i)
            fadeClock.UpdateFades(row.resultShown);
        EXPECT_NEAR(fadeClock.GetTimePanelAlpha(), row.panelAlpha, 1e-4f);
        EXPECT_NEAR(fadeClock.GetMedalAlpha(), row.medalAlpha, 1e-4f);
    }
    // Switching hard mode off fades the panel out in half a second: steps of 0.02 taken off 1
    // in float leave a crumb after 50 and reach 0 in the 51st (computed in float).
    for (int i = 0; i < 25; ++i)
        clock.UpdateFades(false);
    world.hardMode = false;
    for (int i = 0; i < 25; ++i)
        clock.UpdateFades(false);
    EXPECT_NEAR(clock.GetTimePanelAlpha(), 0.5f, 1e-4f);
    for (int i = 0; i < 25; ++i)
        clock.UpdateFades(false);
    EXPECT_GT(clock.GetTimePanelAlpha(), 0.0f);
    clock.UpdateFades(false);
    EXPECT_EQ(clock.GetTimePanelAlpha(), 0.0f);
}

TEST_F(LevelClockTest, TimesFromTheFileAreHeldToSaneValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        float gold;
        float silverMultiplier;
        float bronzeMultiplier;
        float expectedGold;
        float expectedSilver;
        float expectedBronze;
    };
    const Row rows[] = {
        {100.0f, 1.5f, 2.0f, 100.0f, 150.0f, 200.0f},
        // Multipliers below 1, negative or far above the usual are taken as written.
        {100.0f, 0.5f, -2.0f, 100.0f, 50.0f, -200.0f},
        {100.0f, 250.0f, 1.0e6f, 100.0f, 25000.0f, 1.0e8f},
        // Not finite, or past a million: the defaults.
        {100.0f, nan, inf, 100.0f, 100.0f * 1.3f, 100.0f * 1.6f},
        {100.0f, -inf, 1.0e7f, 100.0f, 100.0f * 1.3f, 100.0f * 1.6f},
        {nan, 1.5f, 2.0f, 0.0f, 0.0f, 0.0f},
        {-5.0f, 1.5f, 2.0f, 0.0f, 0.0f, 0.0f},
        {1.0e9f, 1.5f, 2.0f, 100000.0f, 150000.0f, 200000.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gold);
        clock.SetGoldTime(row.gold, row.silverMultiplier, row.bronzeMultiplier);
        EXPECT_EQ(clock.GetGoldTime(), row.expectedGold);
        EXPECT_EQ(clock.GetSilverTime(), row.expectedSilver);
        EXPECT_EQ(clock.GetBronzeTime(), row.expectedBronze);
    }
    // Without a file's gold time the defaults stand.
    testsupport::FakeClockLevel defaultWorld;
    CLevelClock defaults(defaultWorld.status, defaultWorld, defaultWorld, defaultWorld);
    EXPECT_EQ(defaults.GetGoldTime(), 120.0f);
    EXPECT_EQ(defaults.GetSilverTime(), 160.0f);
    EXPECT_EQ(defaults.GetBronzeTime(), 180.0f);
}

TEST_F(LevelClockTest, TheDigestFollowsThePlayTimeAndTheMedals) {
    const auto digest = [](const CLevelClock& of) {
        CDigestHasher hasher;
        of.AddToDigest(hasher);
        return hasher.Value();
    };
    testsupport::FakeClockLevel twinWorld;
    CLevelClock twin(twinWorld.status, twinWorld, twinWorld, twinWorld);
    clock.SetGoldTime(0.05f, 1.5f, 2.0f);
    twin.SetGoldTime(0.05f, 1.5f, 2.0f);
    EXPECT_EQ(digest(clock), digest(twin));
    Run(1);
    EXPECT_NE(digest(clock), digest(twin));
    twin.Update();
    EXPECT_EQ(digest(clock), digest(twin));
    // The same time, but only one of them has seen it pass the gold time.
    Run(5);
    twin.SetGoldTime(1.0f, 1.5f, 2.0f);
    for (int i = 0; i < 5; ++i)
        twin.Update();
    EXPECT_FLOAT_EQ(clock.GetPlayTime(), twin.GetPlayTime());
    EXPECT_NE(digest(clock), digest(twin));
}

} // namespace
} // namespace goalstest
