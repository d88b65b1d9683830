// Goal elements of a level file read into goal records: every attribute, the defaults, numbers
// that are not numbers, dialog paths that leave the data folder and counts beyond the bounds.
#include <gtest/gtest.h>

#include "GoalsFixture.h"

#include <climits>

namespace goalstest {
namespace {

// Each row is one element and the whole record expected from it. The fake services are never
// passed to ReadLevelGoal, yet the first row expects their text, so they have to exist before the
// loop runs.
TEST(ReadLevelGoalTest, AttributesBecomeTheRecord) {
    testsupport::FakeGameServices services;
    // Only id 7 has a text: text="7" yields this string, while the row with text="8" expects an
    // empty one.
    services.texts[7] = u"Build %i houses";
    struct Row {
        const char* element;
        // Type names match case-sensitively: "Build_N_Buildings" is expected as kUnknown.
        GoalType type;
        // Text that is no number ("x7") reads as 0, and 99999999999 is held at INT_MAX instead of
        // wrapping round.
        int needCount;
        const char* needName;
        // Defaults to 1, not 0; a value too far below zero stops at INT_MIN.
        int needUpgradeLevel;
        // A missing attribute means enabled, but "yes" is not a number and so counts as disabled,
        // just like "0".
        bool enabled;
        // Follows from enabled: 1 for an entry shown from the start, -2.5 for a disabled one,
        // whose climb from below zero delays its appearance once it is enabled.
        float alpha;
        // Split at blanks, with runs of them adding no entry. A word that is no number keeps its
        // place as 0, so " 1  x -4 " gives 1, 0, -4.
        std::vector<int> toEnable;
        const char* startDialog;
        // The %i stays in the stored text; reading does not put the count in.
        std::u16string text;
    };
    const Row rows[] = {
        {R"(<g type="build_n_buildings" need_count="3" need_name="house" need_upgrade_level="2"
            enable_level_task_id="2 3" start_dialog_xml="data/game_dialogs/a.xml" text="7"/>)",
         GoalType::kBuildBuildings,
         3,
         "house",
         2,
         true,
         1.0f,
         {2, 3},
         "data/game_dialogs/a.xml",
         u"Build %i houses"},
        {"<g/>", GoalType::kUnknown, 0, "", 1, true, 1.0f, {}, "", u""},
        {R"(<g type="collect_n_resources" need_count="50" need_name="gold"/>)",
         GoalType::kCollectResources,
         50,
         "gold",
         1,
         true,
         1.0f,
         {},
         "",
         u""},
        // The worker goals take no name.
        {R"(<g type="buy_n_workers" need_count="4" need_name="house"/>)",
         GoalType::kBuyWorkers,
         4,
         "",
         1,
         true,
         1.0f,
         {},
         "",
         u""},
        {R"(<g type="free_n_workers" need_count="2" need_name="x"/>)",
         GoalType::kFreeWorkers,
         2,
         "",
         1,
         true,
         1.0f,
         {},
         "",
         u""},
        {R"(<g type="produce_resource_from_building" need_name="mine_1" enabled="0"/>)",
         GoalType::kProduceFromBuilding,
         0,
         "mine_1",
         1,
         false,
         -2.5f,
         {},
         "",
         u""},
        {R"(<g type="Build_N_Buildings" need_count="x7"/>)",
         GoalType::kUnknown,
         0,
         "",
         1,
         true,
         1.0f,
         {},
         "",
         u""},
        {R"(<g type="build_n_buildings" need_count="99999999999" need_upgrade_level="-99999999999"/>)",
         GoalType::kBuildBuildings,
         INT_MAX,
         "",
         INT_MIN,
         true,
         1.0f,
         {},
         "",
         u""},
        {R"(<g enabled="yes" enable_level_task_id=" 1  x -4 "/>)",
         GoalType::kUnknown,
         0,
         "",
         1,
         false,
         -2.5f,
         {1, 0, -4},
         "",
         u""},
        {R"(<g start_dialog_xml="../../etc/passwd"/>)",
         GoalType::kUnknown,
         0,
         "",
         1,
         true,
         1.0f,
         {},
         "",
         u""},
        {R"(<g start_dialog_xml="/tmp/dialog.xml"/>)", GoalType::kUnknown, 0, "", 1, true, 1.0f, {}, "", u""},
        {R"(<g text="8"/>)", GoalType::kUnknown, 0, "", 1, true, 1.0f, {}, "", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        std::unique_ptr<CXmlNode> element = ParseElement(row.element);
        // The element is dereferenced next, so a failed parse must end the test here; the
        // remaining rows are then not run.
        ASSERT_NE(element, nullptr);
        const LevelGoal goal = ReadLevelGoal(*element);
        EXPECT_EQ(goal.type, row.type);
        EXPECT_EQ(goal.needCount, row.needCount);
        EXPECT_EQ(goal.needName, row.needName);
        EXPECT_EQ(goal.needUpgradeLevel, row.needUpgradeLevel);
        EXPECT_EQ(goal.enabled, row.enabled);
        // Exact comparison holds because 1 and -2.5 are both represented exactly in float.
        EXPECT_EQ(goal.alpha, row.alpha);
        EXPECT_EQ(goal.goalsToEnable, row.toEnable);
        EXPECT_EQ(goal.startDialog, row.startDialog);
        EXPECT_EQ(goal.text, row.text);
        // No attribute in the rows sets the fields from here on, so their starting values must be
        // the same for every element.
        EXPECT_FALSE(goal.done);
        EXPECT_EQ(goal.progress, 0);
        EXPECT_EQ(goal.textWidth, -1);
        EXPECT_EQ(goal.effectPhase, LevelGoal::kEffectFlying);
    }
}

// Two bounds are checked at once, the ids within one goal and the goals within the list; both
// inputs exceed kMaxLevelGoals, so each must be cut.
TEST_F(GoalsTest, LongListsAreCutAtTheBound) {
    std::string ids;
    for (int i = 0; i < 3 * kMaxLevelGoals; ++i)
        ids += std::to_string(i) + " ";
    std::string elements;
    for (int i = 0; i < 2 * kMaxLevelGoals; ++i)
        elements +=
            R"(<g type="collect_n_resources" need_count="1" need_name="gold" enabled="0" enable_level_task_id=")" +
            ids + R"("/>)";
    ReadGoals(elements);
    // Must hold before Goal(0) is looked up below.
    ASSERT_EQ(goals->GetGoals().size(), static_cast<size_t>(kMaxLevelGoals));
    EXPECT_EQ(Goal(0).goalsToEnable.size(), static_cast<size_t>(kMaxLevelGoals));
    // A further goals element adds nothing once the bound is reached.
    ReadGoals(R"(<g type="collect_n_resources" need_count="1" need_name="wood"/>)");
    // The size also shows that a second read adds to the list: had it replaced the goals, one
    // would remain.
    EXPECT_EQ(goals->GetGoals().size(), static_cast<size_t>(kMaxLevelGoals));
}

} // namespace
} // namespace goalstest
