// The task panel: where entries stand and wrap, the life of a finished entry (effect flight and
// sweep, crossing line, check, fade-out, the others sliding together), fading in, the hover
// wave and clicks on entries.
#include <gtest/gtest.h>

#include "GoalsFixture.h"

#include <functional>

namespace goalstest {
namespace {

// Goal texts "%i/%i" show as "10/0": 40 pixels in the test font.
std::string Collect(const char* resource, const char* extra = "") {
    return std::string(R"(<g type="collect_n_resources" need_count="10" text="1" need_name=")") + resource +
           "\" " + extra + "/>";
}

class TaskPanelTest : public GoalsTest {
protected:
    // Updates of the panel until the condition holds (at most limit); limit + 1 when it never
    // does.
    int UpdatesUntil(const std::function<bool()>& condition, int limit = 2000) {
        for (int i = 0; i <= limit; ++i) {
            if (condition())
                return i;
            goals->UpdateTaskPanel(-100, -100);
        }
        return limit + 1;
    }
};

TEST_F(TaskPanelTest, EntriesRunLeftToRightAndWrapBeforeTheRightEdge) {
    world.boardWidth = 300; // entries wrap before x 220
    ReadGoals(Collect("gold") + Collect("wood") + Collect("coal") + Collect("food", R"(enabled="0")") +
              Collect("gold"));
    const struct {
        int index;
        CVector2 position;
    } rows[] = {
        {0, {5.0f, 737.0f}},  {1, {90.0f, 737.0f}}, {2, {5.0f, 760.0f}}, // 175 + 40 + 30 passes 220
        {3, {90.0f, 760.0f}},                                            // hidden: takes no room
        {4, {90.0f, 760.0f}}, {5, {5.0f, 737.0f}},                       // outside the list
        {-1, {5.0f, 737.0f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(goals->GetTaskPanelPosition(row.index), row.position);
        if (row.index >= 0 && row.index < 5) {
            EXPECT_EQ(Goal(static_cast<size_t>(row.index)).position, row.position);
            EXPECT_EQ(Goal(static_cast<size_t>(row.index)).hitRect,
                      IntRect(static_cast<int>(row.position.x) + 10, static_cast<int>(row.position.y) - 14,
                              50, 24));
        }
    }
    // Enabled without a reset, the hidden entry takes its room at once but shows only after
    // 2.5 s, fully after 3.5 s: steps of 0.01 added to -2.5 in float stand a hair below 0
    // after 250 updates and pass it in the 251st; 1 follows 100 updates later (computed in
    // float).
    goals->ActivateTask(4, false, false);
    EXPECT_EQ(goals->GetTaskPanelPosition(4), CVector2(5.0f, 783.0f));
    EXPECT_EQ(UpdatesUntil([&] { return Goal(3).alpha > 0.0f; }), 251);
    EXPECT_EQ(UpdatesUntil([&] { return Goal(3).fullyShown; }), 100);
}

TEST_F(TaskPanelTest, AFinishedEntryIsCrossedCheckedFadedAndTheOthersSlideTogether) {
    world.flightUpdates = 5;
    world.windDownUpdates = 2;
    ReadGoals(Collect("gold") + Collect("wood"));
    ASSERT_EQ(Goal(1).position, CVector2(90.0f, 737.0f));
    world.stock[Resource::kGold] = 10;
    goals->UpdateTaskProgress(300.0f, 400.0f, false, -1);
    ASSERT_EQ(world.effects.size(), 1u);
    const testsupport::FakeGoalEffect::Record& effect = *world.effects[0];
    const LevelGoal& done = Goal(0);
    ASSERT_EQ(done.fullLineLength, 70.0f); // "10/10" and 20

    // The effect flies to the entry; nothing is crossed meanwhile.
    RunPanel(4);
    EXPECT_EQ(done.effectPhase, LevelGoal::kEffectFlying);
    EXPECT_EQ(done.crossDelay, 0.0f);
    RunPanel(1);
    EXPECT_EQ(done.effectPhase, LevelGoal::kEffectSweeping);
    EXPECT_EQ(effect.sweeps, 1);
    EXPECT_EQ(effect.sweepDistance, 70.0f);
    // It sweeps along the text (3 updates), stops emitting, winds down and is deleted.
    EXPECT_EQ(UpdatesUntil([&] { return effect.stopped; }), 3);
    EXPECT_EQ(UpdatesUntil([&] { return effect.deleted; }), 2);
    EXPECT_EQ(done.completionEffect, nullptr);

    // Half a second of cross delay from the sweep's start (10 updates ago), then the sound
    // once and the line at 250 pixels a second, then half a second of check fade. Steps of
    // 0.02 added in float reach 1 in the 51st update, not the 50th (computed in float).
    EXPECT_EQ(UpdatesUntil([&] { return CountSounds("sounds/crossing_task") == 1; }), 45);
    EXPECT_EQ(done.crossDelay, 1.0f);
    EXPECT_EQ(done.lineLength, 2.5f);
    EXPECT_EQ(UpdatesUntil([&] { return done.lineLength >= 70.0f; }), 27);
    EXPECT_NEAR(done.checkFade, 0.02f, 1e-6f);
    EXPECT_EQ(UpdatesUntil([&] { return done.checkFade >= 1.0f; }), 50);
    EXPECT_EQ(CountSounds("sounds/crossing_task"), 1);
    EXPECT_EQ(done.alpha, 1.0f);
    EXPECT_EQ(Goal(1).targetPosition, CVector2(90.0f, 737.0f));

    // A second to fade out (steps of 0.01 taken off 1 in float reach 0 in the 101st update);
    // then the panel is laid out again and the open entry slides left at 300 pixels a second.
    EXPECT_EQ(UpdatesUntil([&] { return done.removed; }), 101);
    EXPECT_EQ(done.alpha, 0.0f);
    EXPECT_EQ(Goal(1).targetPosition, CVector2(5.0f, 737.0f));
    // (The open entry, later in the list, already moved in the update that removed the other.)
    RunPanel(10);
    EXPECT_NEAR(Goal(1).position.x, 57.0f, 0.01f);
    EXPECT_EQ(Goal(1).hitRect.x, static_cast<int>(Goal(1).position.x) + 10);
    EXPECT_EQ(UpdatesUntil([&] { return Goal(1).position == Goal(1).targetPosition; }), 18);
    EXPECT_EQ(Goal(1).hitRect, IntRect(15, 723, 50, 24));
    // The removed entry stays removed and takes no room.
    RunPanel(100);
    EXPECT_TRUE(done.removed);
    EXPECT_EQ(goals->GetTaskPanelPosition(1), CVector2(5.0f, 737.0f));
}

TEST_F(TaskPanelTest, TheWaveRunsWhileTheShownEntryIsHovered) {
    ReadGoals(Collect("gold", R"(enabled="0")") + Collect("wood"));
    goals->ActivateTask(1, true, false); // fades in from 0
    const LevelGoal& entry = Goal(0);
    ASSERT_EQ(entry.hitRect, IntRect(15, 723, 50, 24));
    // Not hovered while fading in.
    RunPanel(50, 20, 730);
    EXPECT_EQ(entry.hoverTime, 0.0f);
    EXPECT_LE(entry.wavePosition, LevelGoal::kNoWave);
    RunPanel(52, 20, 730);
    ASSERT_TRUE(entry.fullyShown);
    // Hovered: the wave starts at -9 and runs 20 letters a second past the text ("10/0") and
    // 10 more (1.15 s), then starts again.
    EXPECT_GT(entry.hoverTime, 0.0f);
    EXPECT_GT(entry.wavePosition, LevelGoal::kNoWave);
    int restarts = 0;
    float last = entry.wavePosition;
    for (int i = 0; i < 300; ++i) {
        goals->UpdateTaskPanel(20, 730);
        if (entry.wavePosition < last) {
            EXPECT_EQ(entry.wavePosition, -9.0f);
            ++restarts;
        }
        last = entry.wavePosition;
    }
    EXPECT_EQ(restarts, 2);
    // Once the mouse leaves, the wave runs out and stops.
    RunPanel(30);
    EXPECT_EQ(entry.hoverTime, 0.0f);
    EXPECT_GT(entry.wavePosition, LevelGoal::kNoWave);
    RunPanel(100);
    EXPECT_EQ(entry.wavePosition, LevelGoal::kNoWave);
    // The lower and right edges of the entry's rectangle are outside it.
    RunPanel(1, 65, 730);
    RunPanel(1, 20, 747);
    EXPECT_EQ(entry.hoverTime, 0.0f);
}

CGoalBuilding PanelBuilding(const char* type, bool built, bool active, bool camp = false,
                            const char* marker = "") {
    CGoalBuilding building;
    building.typeName = type;
    building.built = built;
    building.active = active;
    building.camp = camp;
    building.marker = marker;
    building.level = 1;
    return building;
}

TEST_F(TaskPanelTest, AClickedEntryHighlightsWhatItsGoalNeeds) {
    const std::vector<CGoalBuilding> buildings = {
        PanelBuilding("house", true, true),
        PanelBuilding("camp", false, true, true),
        PanelBuilding("mine", true, true),
        PanelBuilding("mine", true, false),
        PanelBuilding("mine", false, true),
        PanelBuilding("house", false, true),
        PanelBuilding("house", true, false),
        PanelBuilding("dam", true, true, false, "level_11_water_barrier"),
        PanelBuilding("camp", true, true, true)};
    struct Row {
        const char* name;
        const char* element;
        int levelId;
        std::vector<int> pulsed;
        std::vector<std::string> resources;
        int cutOffPulses;
    };
    const Row rows[] = {
        {"workers: the first camp, built or not", R"(type="buy_n_workers" need_count="9")", 1, {1}, {}, 0},
        {"resources: their sources",
         R"(type="collect_n_resources" need_name="wood" need_count="9")",
         1,
         {},
         {"wood"},
         0},
        {"produce: the active, built producers",
         R"(type="produce_resource_from_building" need_name="mine" need_count="9")",
         1,
         {2},
         {},
         0},
        {"freed workers: the cut-off workers", R"(type="free_n_workers" need_count="9")", 1, {}, {}, 1},
        {"build: every active building of the type",
         R"(type="build_n_buildings" need_name="house" need_count="9")",
         1,
         {0, 5},
         {},
         0},
        {"level 11's first goal: the water barriers",
         R"(type="build_n_buildings" need_name="house" need_count="9")",
         11,
         {7},
         {},
         0},
        {"an unknown type highlights nothing", R"(type="bogus" need_count="9")", 1, {}, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        goals.reset();
        world = testsupport::FakeGoalWorld();
        world.buildings = buildings;
        world.levelId = row.levelId;
        goals = std::make_unique<CLevelGoals>(world.Level());
        ReadGoals(std::string("<g ") + row.element + " text=\"1\"/>");
        EXPECT_FALSE(goals->OnTaskClicked(14, 730));
        EXPECT_TRUE(goals->OnTaskClicked(15, 723));
        EXPECT_EQ(world.sounds, std::vector<std::string>{"sounds/not_enough_res"});
        EXPECT_EQ(world.pulsedBuildings, row.pulsed);
        EXPECT_EQ(world.highlightedResources, row.resources);
        EXPECT_EQ(world.cutOffPulses, row.cutOffPulses);
        if (!row.pulsed.empty() || row.cutOffPulses != 0) {
            EXPECT_EQ(world.lastSwings, 3);
        }
        // A second click within a second is not taken.
        RunPanel(98, -100, -100);
        EXPECT_FALSE(goals->OnTaskClicked(20, 730));
        RunPanel(3, -100, -100);
        EXPECT_TRUE(goals->OnTaskClicked(20, 730));
    }
}

TEST_F(TaskPanelTest, OnlyOpenShownEntriesTakeClicks) {
    ReadGoals(Collect("gold") + Collect("wood", R"(enabled="0")"));
    world.stock[Resource::kGold] = 10;
    goals->UpdateTaskProgress(CLevelGoals::kNoPoint, CLevelGoals::kNoPoint, false, -1);
    EXPECT_FALSE(goals->OnTaskClicked(20, 730)); // done
    goals->ActivateTask(2, true, true);          // fading in at (5 + 50 + 45, 737)
    EXPECT_FALSE(goals->OnTaskClicked(115, 730));
    RunPanel(101);
    EXPECT_TRUE(goals->OnTaskClicked(115, 730));
}

} // namespace
} // namespace goalstest
