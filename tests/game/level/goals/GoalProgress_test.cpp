// What each goal type counts, when it is done and the text it shows with its numbers.
#include <gtest/gtest.h>

#include "GoalsFixture.h"

#include <functional>

namespace goalstest {
namespace {

// Sets only the four fields the counting tests vary and leaves the rest of CGoalBuilding at its
// defaults. The last two arguments are both bools, built first and active second, so a swap
// compiles without a warning.
CGoalBuilding Building(const char* type, int level, bool built, bool active) {
    CGoalBuilding building;
    building.typeName = type;
    building.level = level;
    building.built = built;
    building.active = active;
    return building;
}

// Each row is one goal alone in a fresh level. No UpdateTaskProgress follows the reading, so the
// expected numbers come from the count that ReadGoals makes itself.
TEST_F(GoalsTest, EachTypeCountsItsOwnPartOfTheLevel) {
    struct Row {
        // The name only labels a failure through SCOPED_TRACE. The element holds the bare
        // attributes, which the loop wraps as "<g .../>".
        const char* name;
        const char* element;
        std::function<void(testsupport::FakeGoalWorld&)> setUp;
        int progress;
        bool done;
    };
    const Row rows[] = {
        {"built, active houses at the level",
         R"(type="build_n_buildings" need_name="house" need_count="2" need_upgrade_level="2")",
         [](auto& w) {
             // Only the first two of the six count. The level 3 house shows that the needed level
             // is a minimum, and each of the others fails in a single way: level too low, not
             // built, not active, or another type.
             w.buildings = {Building("house", 2, true, true),  Building("house", 3, true, true),
                            Building("house", 1, true, true),  Building("house", 2, false, true),
                            Building("house", 2, true, false), Building("mill", 2, true, true)};
         },
         2, true},
        {"one house short", R"(type="build_n_buildings" need_name="house" need_count="2")",
         [](auto& w) { w.buildings = {Building("house", 1, true, true)}; }, 1, false},
        {"an inactive research point still counts",
         R"(type="build_n_buildings" need_name="research_point" need_count="1")",
         [](auto& w) { w.buildings = {Building("research_point", 1, true, false)}; }, 1, true},
        {"bears by their way points",
         R"(type="build_n_buildings" need_name="bear" need_count="2" need_upgrade_level="9")",
         [](auto& w) {
             // Bears are taken from reachableBears, not from the building list. Counting the one
             // level 9 bear building would give 1 and leave the goal open, so a progress of 2
             // shows which source was used.
             w.reachableBears = 2;
             w.buildings = {Building("bear", 9, true, true)};
         },
         2, true},
        {"a building type nobody has", R"(type="build_n_buildings" need_name="castle" need_count="1")",
         [](auto& w) { w.buildings = {Building("house", 1, true, true)}; }, 0, false},
        {"the gold counter", R"(type="collect_n_resources" need_name="gold" need_count="50")",
         [](auto& w) { w.stock[Resource::kGold] = 50; }, 50, true},
        {"the coal counter below the need", R"(type="collect_n_resources" need_name="coal" need_count="50")",
         [](auto& w) { w.stock[Resource::kCoal] = 49; }, 49, false},
        {"a resource nobody has", R"(type="collect_n_resources" need_name="diamonds" need_count="1")",
         [](auto& w) { w.stock[Resource::kGold] = 9; }, 0, false},
        {"the worker count", R"(type="buy_n_workers" need_count="3")", [](auto& w) { w.workers = 3; }, 3,
         true},
        {"the freed workers", R"(type="free_n_workers" need_count="2")", [](auto& w) { w.freedWorkers = 1; },
         1, false},
        {"produced by its source",
         R"(type="produce_resource_from_building" need_name="mine" need_count="10")",
         [](auto& w) {
             // The farm's 30 must not be added to the mine's 10, which meets the need of 10
             // exactly.
             w.produced = {{"farm", 30}, {"mine", 10}};
         },
         10, true},
        {"a source that produced nothing",
         R"(type="produce_resource_from_building" need_name="mine" need_count="1")",
         [](auto& w) {
             // A source missing from the list counts as 0, even though another source has produced
             // 30.
             w.produced = {{"farm", 30}};
         },
         0, false},
        // An unknown type counts nothing and is never met, not even with a need of 0.
        {"an unknown type", R"(type="build_n_house" need_count="0")",
         [](auto& w) { w.stock[Resource::kGold] = 100; }, 0, false},
        {"no type at all", R"(need_count="0" need_name="gold")", [](auto&) {}, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The goals are built over world.Level(), so they go before the world is replaced and are
        // made again over the fresh one. Without this order they would outlive the state they were
        // built on.
        goals.reset();
        world = testsupport::FakeGoalWorld();
        goals = std::make_unique<CLevelGoals>(world.Level());
        // The world must be filled before ReadGoals, because the goals are counted as they are
        // read.
        row.setUp(world);
        ReadGoals(std::string("<g ") + row.element + "/>");
        EXPECT_EQ(Goal(0).progress, row.progress);
        EXPECT_EQ(Goal(0).done, row.done);
        // With a single goal, the whole level is done exactly when that goal is. The level must
        // then have been told once, and not at all while the goal is open.
        EXPECT_EQ(goals->AreAllGoalsDone(), row.done);
        EXPECT_EQ(world.allDoneCalls, row.done ? 1 : 0);
    }
}

// The text attribute picks a slot in services.texts, and the goal type decides which numbers fill
// it and in what order. A building goal gives need, progress, need, so 3 needed and 1 built reads
// "Build 3 houses (1/3)". Research points and freed workers give progress before need, as in
// "Research 1 of 3".
TEST_F(GoalsTest, ShownTextFillsInTheNumbersSafely) {
    services.texts[10] = u"Build %i houses (%i/%i)";
    services.texts[11] = u"Research %i of %i";
    services.texts[12] = u"Get %i gold";
    // This text separates filled from unfilled: a collect goal turns the doubled percent sign into
    // one, while a goal for produced resources shows the text with both.
    services.texts[13] = u"Produce 10%% more";
    // The %s asks for a string where only numbers are at hand, so the whole text stays as written,
    // including the %i that could have been filled.
    services.texts[14] = u"Free %s workers %i";
    services.texts[15] = u"%i, %i, %i, %i";
    struct Row {
        const char* element;
        std::u16string shown;
    };
    const Row rows[] = {
        {R"(type="build_n_buildings" need_name="house" need_count="3" text="10")", u"Build 3 houses (1/3)"},
        {R"(type="build_n_buildings" need_name="research_point" need_count="3" text="11")",
         u"Research 1 of 3"},
        {R"(type="free_n_workers" need_count="4" text="11")", u"Research 1 of 4"},
        // A text with fewer numbers takes the first of them.
        {R"(type="collect_n_resources" need_name="gold" need_count="5" text="12")", u"Get 5 gold"},
        {R"(type="produce_resource_from_building" need_name="mine" need_count="5" text="13")",
         u"Produce 10%% more"},
        {R"(type="collect_n_resources" need_name="gold" need_count="5" text="13")", u"Produce 10% more"},
        // A text asking for something else, or for more numbers than there are, shows as written.
        {R"(type="collect_n_resources" need_name="gold" need_count="5" text="14")", u"Free %s workers %i"},
        {R"(type="collect_n_resources" need_name="gold" need_count="5" text="15")", u"%i, %i, %i, %i"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        goals.reset();
        world = testsupport::FakeGoalWorld();
        // One gold, one freed worker, one house and one research point give every goal that counts
        // them a progress of 1, which differs from each need and so reveals swapped numbers.
        world.stock[Resource::kGold] = 1;
        world.freedWorkers = 1;
        world.buildings = {Building("house", 1, true, true), Building("research_point", 1, true, true)};
        goals = std::make_unique<CLevelGoals>(world.Level());
        ReadGoals(std::string("<g ") + row.element + "/>");
        EXPECT_EQ(Goal(0).shownText, row.shown);
        // The width is measured on the filled text, not the pattern. "Get 5 gold" has 10 letters
        // of 10 pixels, so it is 100 wide and its full line is 120 long.
        EXPECT_EQ(Goal(0).textWidth, LetterFont::kAdvance * static_cast<int>(row.shown.size()));
        EXPECT_EQ(Goal(0).fullLineLength, static_cast<float>(Goal(0).textWidth + 20));
    }
}

// Being done is a latch: once met, a goal stays done whatever the stock does later.
TEST_F(GoalsTest, ACountThatFallsBackDoesNotUndoADoneGoal) {
    world.stock[Resource::kGold] = 10;
    world.stock[Resource::kWood] = 0;
    // The open wood goal first: the gold met as it is read does not complete the level.
    ReadGoals(
        R"(<g type="collect_n_resources" need_name="wood" need_count="1"/>
                 <g type="collect_n_resources" need_name="gold" need_count="10" start_dialog_xml="data/d.xml"/>)");
    ASSERT_TRUE(Goal(1).done);
    // The stock drops below the need before two more updates, so a goal that was counted again
    // would show 0 instead of 10.
    world.stock[Resource::kGold] = 0;
    goals->UpdateTaskProgress(1.0f, 2.0f, false, -1);
    goals->UpdateTaskProgress(1.0f, 2.0f, false, -1);
    EXPECT_TRUE(Goal(1).done);
    EXPECT_EQ(Goal(1).progress, 10); // a done goal is not counted again
    // Two updates after the goal was met must add neither a second dialog nor a second spawn.
    EXPECT_EQ(world.dialogs.size(), 1u);
    EXPECT_EQ(world.spawns.size(), 1u);
    // The wood goal is still at 0 of 1, so one finished goal is not enough for the level.
    EXPECT_FALSE(goals->AreAllGoalsDone());
}

} // namespace
} // namespace goalstest
