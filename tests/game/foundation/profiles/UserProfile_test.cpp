/*
 * Checks what a single profile works out from its flags and level results: the star total, the
 * next level to play and the counts of town buildings. Stars live in the stars_count flag as text,
 * so tests can set that flag directly to reach the limits. Some profiles are built with a null
 * manager, and storing results and flags must work for them too.
 */
#include <gtest/gtest.h>

#include "ProfileSupport.h"

#include "game/foundation/profiles/CUserProfile.h"

#include "game/foundation/profiles/TownBuildingFlags.h"

namespace {

using profiletest::ProfileTest;

TEST_F(ProfileTest, StarsGrowWithBetterResultsOnly) {
    ASSERT_TRUE(manager.CreateProfile(u"Ann", false));
    CUserProfile* ann = manager.GetActiveProfile();
    ASSERT_NE(ann, nullptr);
    struct Step {
        // starsAfter is the running total over all levels; stored is the best result of this
        // level.
        int level, stars, starsAfter, stored;
    };
    // Only the gain over the old best is added: level 4 gives 2, then 3 - 2 = 1, then nothing for
    // a worse result. A result of 0 is stored but adds no stars, and level 0 brings 3 more, making
    // 6.
    for (Step s :
         {Step{4, 2, 2, 2}, Step{4, 3, 3, 3}, Step{4, 1, 3, 3}, Step{5, 0, 3, 0}, Step{0, 3, 6, 3}}) {
        ann->StoreLevelResult(s.level, s.stars);
        EXPECT_EQ(ann->GetStars(), s.starsAfter) << s.level << "/" << s.stars;
        int result = -1;
        ASSERT_TRUE(ann->HasLevelResult(s.level, &result));
        EXPECT_EQ(result, s.stored);
        // A level result reaches the disk at once.
        EXPECT_FALSE(manager.IsSavePending());
    }
    EXPECT_FALSE(ann->HasLevelResult(9));
    EXPECT_TRUE(ann->HasLevelResult(4));

    ann->SpendStars(5);
    EXPECT_EQ(ann->GetStars(), 1);
    EXPECT_TRUE(manager.IsSavePending());
    // Only 1 star is left of 6 - 5, so spending 5 more stops at 0.
    ann->SpendStars(5);
    EXPECT_EQ(ann->GetFlag("stars_count"), "0");
    ann->SetFlag("stars_count", "2147483647", false);
    ann->AddStars(10);
    EXPECT_EQ(ann->GetStars(), 2147483647);
    // This is the smallest int, whose negation does not fit in an int. Like adding beyond the
    // maximum, it must leave the total at the limit.
    ann->SpendStars(-2147483647 - 1);
    EXPECT_EQ(ann->GetStars(), 2147483647);
}

TEST_F(ProfileTest, NextLevelIsTheFirstGapFromOne) {
    struct Case {
        std::vector<int> levels;
        int next;
    };
    // The search starts at 1, so level 0 and negative ids do not matter. Levels 0, 1, 2 and 4 give
    // 3, and a result for level 4 does not hide the gap.
    const Case cases[] = {{{}, 1}, {{0, 1, 2}, 3}, {{0, 1, 2, 4}, 3}, {{2, 3}, 1}, {{-5, 1, 2, 3}, 4}};
    for (const Case& c : cases) {
        CUserProfile profile(u"p", nullptr);
        for (int level : c.levels)
            profile.StoreLevelResult(level, 1);
        EXPECT_EQ(profile.GetNextLevelId(), c.next);
        EXPECT_EQ(profile.GetNextLevelFile(), "data/levels/level_" + std::to_string(c.next) + ".xml");
    }
}

TEST_F(ProfileTest, FlagsAndBuildingCounts) {
    CUserProfile profile(u"", nullptr);
    EXPECT_EQ(profile.GetName(), u"UserName");
    EXPECT_EQ(profile.GetFlag("absent"), "");
    EXPECT_EQ(profile.GetFlagInt("absent"), 0);
    profile.IncrementFlag("visits");
    profile.IncrementFlag("visits");
    EXPECT_EQ(profile.GetFlag("visits"), "2");
    profile.SetFlag("building_builded_church", "yes", false);
    profile.SetFlag("building_builded_obstacle_rock", "yes", false);
    profile.SetFlag("building_builded_mill", "no", false);
    profile.SetFlag("building_upgraded_to_level_2_church", "yes", false);
    profile.SetFlag("building_upgraded_church", "Yes", false);
    // Obstacles and the value "no" do not count. Upgrades to level 2 count beside plain ones, and
    // "Yes" is not "yes".
    EXPECT_EQ(profile.CountBuiltBuildings(), 1);
    EXPECT_EQ(profile.CountUpgradedBuildings(), 1);
    profile.SetFlag("building_upgraded_church", "yes", false);
    EXPECT_EQ(profile.CountUpgradedBuildings(), 2);

    // The fixture's manager has no profiles yet. With the manager gone, the fake hands out
    // activeProfile.
    EXPECT_FALSE(IsTownBuildingBuilt("church"));
    app.manager = nullptr;
    app.activeProfile = &profile;
    EXPECT_TRUE(IsTownBuildingBuilt("church"));
    EXPECT_FALSE(IsTownBuildingBuilt("mill"));
    EXPECT_TRUE(IsTownBuildingUpgraded("church"));
    EXPECT_TRUE(IsTownBuildingUpgradedToLevel2("church"));
    EXPECT_FALSE(IsTownBuildingUpgradedToLevel2("mill"));
}

} // namespace
