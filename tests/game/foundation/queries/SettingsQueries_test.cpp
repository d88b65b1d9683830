/*
 * Checks questions the game asks of its tuning tables together with the active profile: how many
 * persons walk the town, what can be built or upgraded, and which loading tip to show. Each test
 * fills global tables directly, and the fixture resets them before and after. The fake services
 * supply the active profile and the random numbers, and record the bound of each draw.
 */
#include <gtest/gtest.h>

#include "support/FakeGameServices.h"

#include "game/foundation/queries/SettingsQueries.h"

#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"

namespace {

class SettingsQueriesTest : public ::testing::Test {
protected:
    SettingsQueriesTest() {
        ResetGameSettings();
        app.activeProfile = &profile;
    }
    ~SettingsQueriesTest() override { ResetGameSettings(); }

    // Marks n town buildings as built.
    void Build(int n) {
        // The number is part of the flag name, so a second call with the same n would add no
        // buildings.
        for (int i = 0; i < n; ++i)
            profile.SetFlag("building_builded_b" + std::to_string(i), "yes", false);
    }

    testsupport::FakeGameServices app;
    CUserProfile profile{u"Ann", nullptr};
};

TEST_F(SettingsQueriesTest, TownPersonsAreInterpolatedInTheTable) {
    EXPECT_EQ(GetTownPersonsCount(), 5) << "no table";
    struct Case {
        std::vector<std::pair<int, int>> table;
        int built;
        int persons;
    };
    // Between two rows the value is interpolated and rounded down: 5 built between (0, 2) and (10,
    // 6) gives 2 + 4 * 5 / 10 = 4, and 1 built between (0, 0) and (3, 10) gives 3. A count outside
    // the table takes the last row, even when it lies below the first, as with 1 built and a table
    // from 3. Of rows with the same count the first wins, so there is no division by a zero width.
    // The largest int must pass without overflow.
    const Case cases[] = {
        {{{0, 2}, {10, 6}, {20, 8}}, 5, 4},  {{{0, 2}, {10, 6}, {20, 8}}, 10, 6},
        {{{0, 2}, {10, 6}, {20, 8}}, 15, 7}, {{{0, 2}, {10, 6}, {20, 8}}, 25, 8},
        {{{3, 2}, {10, 6}}, 1, 6},           {{{4, 9}}, 4, 9},
        {{{0, 1}, {0, 7}, {10, 9}}, 0, 1},   {{{2, 1}, {2, 7}}, 2, 1},
        {{{0, 0}, {3, 10}}, 1, 3},           {{{0, 2147483647}, {1, 2147483647}}, 0, 2147483647},
    };
    for (const Case& c : cases) {
        CUserProfile town(u"t", nullptr);
        for (int i = 0; i < c.built; ++i)
            town.SetFlag("building_builded_b" + std::to_string(i), "yes", false);
        app.activeProfile = &town;
        gTownPersonsCount = c.table;
        EXPECT_EQ(GetTownPersonsCount(), c.persons) << c.built;
    }
    // Upgrades count like buildings; without a profile nothing is built.
    gTownPersonsCount = {{0, 0}, {10, 10}};
    // The last town profile has been destroyed, so the fake needs a living one again.
    app.activeProfile = &profile;
    Build(2);
    profile.SetFlag("building_upgraded_b0", "yes", false);
    // Two buildings and one upgrade make 3, which this table maps to itself.
    EXPECT_EQ(GetTownPersonsCount(), 3);
    app.activeProfile = nullptr;
    EXPECT_EQ(GetTownPersonsCount(), 0);
}

TEST_F(SettingsQueriesTest, TownBuildingsOpenAfterTheirLevels) {
    CTownBuildingSettings church;
    church.availableAfterLevelId = 4;
    church.canBeUpgradedAfterLevelId = 6;
    church.canBeUpgradedToLevel2AfterLevelId = 8;
    gTownBuildingsSettings["church"] = church;
    struct Case {
        int solvedUpTo; // results for levels 1 .. solvedUpTo: the next level is one more
        bool available, upgrade, upgrade2;
    };
    // A building opens once the next level lies beyond its limit: with levels up to 3 solved the
    // next is 4, not enough for a limit of 4, but with 4 solved it is 5. The limits 6 and 8 for
    // the upgrades work the same way.
    for (Case c : {Case{3, false, false, false}, Case{4, true, false, false}, Case{6, true, true, false},
                   Case{8, true, true, true}}) {
        CUserProfile player(u"p", nullptr);
        for (int level = 1; level <= c.solvedUpTo; ++level)
            player.StoreLevelResult(level, 1);
        app.activeProfile = &player;
        EXPECT_EQ(IsTownBuildingAvailable("church"), c.available) << c.solvedUpTo;
        EXPECT_EQ(CanTownBuildingUpgrade("church"), c.upgrade) << c.solvedUpTo;
        EXPECT_EQ(CanTownBuildingUpgradeToLevel2("church"), c.upgrade2) << c.solvedUpTo;
        EXPECT_FALSE(IsTownBuildingAvailable("mill"));
    }
    app.activeProfile = nullptr;
    EXPECT_FALSE(IsTownBuildingAvailable("church"));
}

TEST_F(SettingsQueriesTest, TableLookups) {
    gBuildingUpgradeLevels["sawmill"] = 5;
    // The listed level itself is enough, and a building not listed has no upgrade at any level
    // asked here.
    EXPECT_FALSE(HasBuildingUpgradeLevel("sawmill", 4));
    EXPECT_TRUE(HasBuildingUpgradeLevel("sawmill", 5));
    EXPECT_FALSE(HasBuildingUpgradeLevel("farm", 50));
    gResourceProducersSettings["tree"] = CResourceProducerSettings();
    EXPECT_TRUE(HasResourceProducerSettings("tree"));
    EXPECT_FALSE(HasResourceProducerSettings("Tree"));
    gTownObjectsToEnable["fountain"] = CTownObjectToEnable{"fountain", 3};
    EXPECT_TRUE(IsTownObjectListed("fountain"));
    EXPECT_FALSE(IsTownObjectListed("bench"));
    EXPECT_FALSE(IsTownObjectEnabled("fountain", 2));
    EXPECT_TRUE(IsTownObjectEnabled("fountain", 3));
    EXPECT_FALSE(IsTownObjectEnabled("bench", 100));
}

TEST_F(SettingsQueriesTest, LoadScreenTips) {
    // A forced level of -1 means the tip is not tied to a level.
    auto tip = [](int available, int forced) {
        CLoadScreenTip t;
        t.availableLevelId = available;
        t.forceLevelId = forced;
        return t;
    };
    gLoadScreenTips = {tip(0, -1), tip(2, -1), tip(5, -1), tip(-1, 3)};
    // Tips 0 and 1 are available at level 3 too, but they are passed over for the forced one.
    EXPECT_EQ(ChooseLoadScreenTip(3), &gLoadScreenTips[3]) << "a forced tip wins";
    EXPECT_TRUE(app.randomBounds.empty()) << "a single candidate draws no number";

    app.randoms = {1};
    EXPECT_EQ(ChooseLoadScreenTip(4), &gLoadScreenTips[1]);
    // Tip 2 waits for level 5, and the tip forced for level 3 is no candidate at level 4, so the
    // draw is between 0 and 1.
    EXPECT_EQ(app.randomBounds, std::vector<int>{2}) << "chosen among the two available tips";
    app.randoms = {0};
    EXPECT_EQ(ChooseLoadScreenTip(4), &gLoadScreenTips[0]);
    app.randoms = {7};
    // The first candidate is used; 7 is not wrapped round, which would have given tip 1.
    EXPECT_EQ(ChooseLoadScreenTip(4), &gLoadScreenTips[0]) << "a replayed number out of range";
    gLoadScreenTips.push_back(tip(-1, 9));
    gLoadScreenTips.push_back(tip(-1, 9));
    app.randoms = {1};
    // Two tips are forced for level 9, at 4 and 5, and the draw of 1 takes the second.
    EXPECT_EQ(ChooseLoadScreenTip(9), &gLoadScreenTips[5]);
    gLoadScreenTips = {tip(5, -1), tip(-1, 7)};
    EXPECT_EQ(ChooseLoadScreenTip(3), nullptr) << "nothing forced for the level and nothing available yet";
}

TEST(PathNames, NormalisingAndComparing) {
    EXPECT_EQ(NormalizePath("Images/Persons\\Bear.PNG"), "images\\persons\\bear.png");
    EXPECT_TRUE(IsSamePath("Data/Levels/Level_1.xml", "data\\levels\\level_1.xml"));
    EXPECT_FALSE(IsSamePath("a/b", "a/bc"));
    EXPECT_FALSE(IsSamePath("a/b", "a/c"));
    EXPECT_TRUE(IsSamePath("", ""));
    gCurrentSeason = "winter";
    EXPECT_EQ(GetSeasonSuffix(), "_winter");
    // Also leaves the global empty for later tests, as this one has no fixture to reset it.
    gCurrentSeason.clear();
    EXPECT_EQ(GetSeasonSuffix(), "");
}

} // namespace
