// The level scripts on their own, over a level where every object they name is missing: what
// each level id's row answers and sets off (the start, the first click, a fed bear, the arrived
// gangster, the hooks the persons ask, the timed glider check), and that a level without a row
// does nothing anywhere.
#include <gtest/gtest.h>

#include "support/FakeScriptWorld.h"

#include <string>
#include <vector>

#include "game/level/scripts/CLevelScriptRunner.h"

namespace levelscriptrunnertest {
namespace {

using Calls = std::vector<std::string>;

class LevelScriptRunnerTest : public ::testing::Test {
protected:
    testsupport::FakeScriptWorld world;
    CLevelScriptRunner scripts{world, world, world, world, world, world.Level()};
    // The hooks the world's objects call, through the scripts role.
    CLevelScripts& hooks = scripts;
};

TEST_F(LevelScriptRunnerTest, EachLevelsStartRunsWithoutTheObjectsItNames) {
    struct Case {
        int level;
        Calls calls;
    };
    const Case cases[] = {
        {0, {"hint timer -3.0"}},
        {7,
         {"hide start hint", "shake data/animations/level_7_shake.anm 2.0",
          "dialog data/game_dialogs/level_7_dialog_earthquake.xml 5.5", "sound sounds/earthquake 2.0",
          "lock 5.5"}},
        {24, {"lock 14.5", "hide start hint"}},
        {25, {"hide start hint", "dialog data/game_dialogs/level_25_sherif_dialog.xml 6.0", "lock 3.0"}},
        {9, {}},
        {11, {}},
        {20, {}},
        {38, {}},
        {39, {}},
        {3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        world.calls.clear();
        world.level.status.levelId = c.level;
        // A replay: the tutorial makes no hint arrow.
        world.firstPlay = c.level != 0;
        scripts.RunStart();
        EXPECT_EQ(world.calls, c.calls);
    }
    EXPECT_TRUE(scripts.GetHeldObjects().empty()) << "level 38 found no rocks to hold back";
}

TEST_F(LevelScriptRunnerTest, WhatTheLevelAnswersItsPersons) {
    struct Case {
        int level;
        bool heroFacesUp;
        bool workersFreeze;
        bool gangster;
        Calls arrivedAtWork;
        Calls gangsterArrived;
    };
    const Case cases[] = {
        {0, true, false, false, {"hide hint arrow"}, {}},
        {19, false, true, false, {}, {}},
        {24,
         false,
         false,
         true,
         {},
         {"shake data/animations/level_7_shake.anm 0.0",
          "dialog data/game_dialogs/level_24_dialog_explosion.xml 1.5"}},
        {3, false, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        world.level.status.levelId = c.level;
        EXPECT_EQ(hooks.HeroStandsFacingUp(), c.heroFacesUp);
        EXPECT_EQ(hooks.WorkersCanFreeze(), c.workersFreeze);
        EXPECT_EQ(hooks.LeadsGangster(), c.gangster);
        world.calls.clear();
        hooks.OnArrivedAtWork(nullptr);
        EXPECT_EQ(world.calls, c.arrivedAtWork);
        world.calls.clear();
        EXPECT_EQ(hooks.TakeArrivedGangster(nullptr), c.gangster);
        EXPECT_EQ(world.calls, c.gangsterArrived);
    }
}

TEST_F(LevelScriptRunnerTest, HelpOnTheFirstClickAndForAFedBearOnlyOnAFirstPlayOfItsLevel) {
    struct Case {
        int level;
        bool firstPlay;
        bool firstClickTaken;
        Calls calls;
    };
    const Case cases[] = {
        {7, true, true, {"dialog data/game_dialogs/level_7_sawmill_work.xml 0.0"}},
        {7, false, false, {}},
        {15, true, false, {"dialog data/game_dialogs/level_15_coal_mine_builded.xml 0.0"}},
        {15, false, false, {}},
        {3, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << (c.firstPlay ? " first play" : " replay"));
        world.calls.clear();
        world.level.status.levelId = c.level;
        world.firstPlay = c.firstPlay;
        EXPECT_EQ(scripts.OnFirstClick(), c.firstClickTaken);
        hooks.OnBearFed(nullptr);
        EXPECT_EQ(world.calls, c.calls);
    }
}

// The glider check counts 1 s down by 0.01 s steps in float, which reach 0 or less in the
// 101st update (computed in float); a finished building brings it forward to the next update.
TEST_F(LevelScriptRunnerTest, TheGliderCheckRunsOnceASecondOnItsLevelAndAtOnceAfterABuilding) {
    for (int level : {26, 3}) {
        SCOPED_TRACE(level);
        world.level.status.levelId = level;
        world.calls.clear();
        CLevelScriptRunner fresh(world, world, world, world, world, world.Level());
        std::vector<int> sentAt;
        for (int update = 1; update <= 300; ++update) {
            if (update == 150)
                static_cast<CLevelScripts&>(fresh).OnBuildingBuilt(nullptr);
            fresh.Update();
            if (world.calls.size() > sentAt.size())
                sentAt.push_back(update);
        }
        if (level == 26) {
            ASSERT_EQ(sentAt.size(), 3u);
            EXPECT_EQ(sentAt[0], 101);
            EXPECT_EQ(sentAt[1], 150);
            EXPECT_EQ(sentAt[2], 251);
        } else {
            EXPECT_TRUE(sentAt.empty());
        }
    }
}

} // namespace
} // namespace levelscriptrunnertest
