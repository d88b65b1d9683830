// Completing goals: once only, the level told exactly once however the last goals complete,
// goals enabled by finished goals and by id, the dialogs and effects a finished goal starts,
// and the finish-all cheat.
#include <gtest/gtest.h>

#include "GoalsFixture.h"

#include <functional>

#include "game/foundation/recording/CDigestHasher.h"

namespace goalstest {
namespace {

constexpr const char* kGold10 = R"(<g type="collect_n_resources" need_name="gold" need_count="10"/>)";
constexpr const char* kWood10 = R"(<g type="collect_n_resources" need_name="wood" need_count="10"/>)";

TEST_F(GoalsTest, ALevelWithoutGoalsIsCompleteAtTheFirstCount) {
    // An empty goals element reads nothing and so counts nothing.
    ReadGoals("");
    EXPECT_FALSE(goals->AreAllGoalsDone());
    goals->UpdateTaskProgress(CLevelGoals::kNoPoint, CLevelGoals::kNoPoint, false, -1);
    EXPECT_TRUE(goals->AreAllGoalsDone());
    goals->UpdateTaskProgress(CLevelGoals::kNoPoint, CLevelGoals::kNoPoint, false, -1);
    EXPECT_EQ(world.allDoneCalls, 1);
}

TEST_F(GoalsTest, TheLevelIsToldOnceHoweverTheLastGoalsComplete) {
    struct Row {
        const char* name;
        std::string elements;
        std::function<void(testsupport::FakeGoalWorld&)> meet;
    };
    const Row rows[] = {
        {"two goals met by one change", std::string(kGold10) + kWood10,
         [](auto& w) {
             w.stock[Resource::kGold] = 10;
             w.stock[Resource::kWood] = 10;
         }},
        // The first goal's completion enables and completes the second inside the same pass.
        {"the last goal completes through the goal that enables it",
         std::string(
             R"(<g type="collect_n_resources" need_name="gold" need_count="10" enable_level_task_id="2"/>)") +
             R"(<g type="collect_n_resources" need_name="wood" need_count="10" enabled="0"/>)",
         [](auto& w) {
             w.stock[Resource::kGold] = 10;
             w.stock[Resource::kWood] = 10;
         }},
        // The pass counts the first goal as open, then the second completes and enables it,
        // and it completes in a nested count while the third is still open; the third then
        // completes in the pass: the level is done when the pass ends.
        {"an earlier goal completed by a later one",
         std::string(R"(<g type="collect_n_resources" need_name="wood" need_count="10" enabled="0"/>)") +
             R"(<g type="collect_n_resources" need_name="gold" need_count="10" enable_level_task_id="1"/>)" +
             R"(<g type="collect_n_resources" need_name="coal" need_count="10"/>)",
         [](auto& w) {
             w.stock[Resource::kGold] = 10;
             w.stock[Resource::kWood] = 10;
             w.stock[Resource::kCoal] = 10;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        goals.reset();
        world = testsupport::FakeGoalWorld();
        goals = std::make_unique<CLevelGoals>(world.Level());
        ReadGoals(row.elements);
        ASSERT_FALSE(goals->AreAllGoalsDone());
        row.meet(world);
        goals->UpdateTaskProgress(100.0f, 200.0f, false, -1);
        EXPECT_TRUE(goals->AreAllGoalsDone());
        EXPECT_EQ(world.allDoneCalls, 1);
        // Later events change nothing.
        goals->UpdateTaskProgress(100.0f, 200.0f, false, -1);
        goals->ActivateTask(1, true, true);
        goals->UpdateTaskProgress(100.0f, 200.0f, true, -1);
        EXPECT_EQ(world.allDoneCalls, 1);
    }
}

TEST_F(GoalsTest, AFinishedGoalStartsItsDialogAndSendsItsEffectToItsEntry) {
    ReadGoals(
        R"(<g type="collect_n_resources" need_name="gold" need_count="10" start_dialog_xml="data/game_dialogs/a.xml"/>)" +
        std::string(kWood10));
    const CVector2 entry = Goal(0).position;
    world.stock[Resource::kGold] = 10;
    goals->UpdateTaskProgress(300.0f, 400.0f, false, -1);
    ASSERT_TRUE(Goal(0).done);
    ASSERT_EQ(world.dialogs.size(), 1u);
    EXPECT_EQ(world.dialogs[0].file, "data/game_dialogs/a.xml");
    EXPECT_EQ(world.dialogs[0].delay, 2.0f);
    ASSERT_EQ(world.spawns.size(), 1u);
    EXPECT_EQ(world.spawns[0].x, 300.0f);
    EXPECT_EQ(world.spawns[0].y, 400.0f);
    EXPECT_EQ(world.spawns[0].toX, entry.x);
    EXPECT_EQ(world.spawns[0].toY, entry.y);
    EXPECT_EQ(Goal(0).effectPhase, LevelGoal::kEffectFlying);

    // Met without a place: no effect, straight on to the crossing line.
    world.stock[Resource::kWood] = 10;
    goals->UpdateTaskProgress(CLevelGoals::kNoPoint, CLevelGoals::kNoPoint, false, 1);
    EXPECT_TRUE(Goal(1).done);
    EXPECT_EQ(world.spawns.size(), 1u);
    EXPECT_EQ(Goal(1).effectPhase, LevelGoal::kEffectSweeping);
}

// Each goal is counted as it is read, with those before it: one met then is done at once, its
// effect flying from the corner to its entry, and when every goal read so far is met the level
// is complete before the rest are read (and they are never counted).
TEST_F(GoalsTest, GoalsAreCountedAsTheyAreReadAndMayCompleteTheLevelThere) {
    const std::string workers = R"(<g type="buy_n_workers" need_count="1"/>)";
    struct Case {
        const char* what;
        std::string elements;
        size_t met;    // the goal met as it is read
        bool complete; // the level is complete after reading
    };
    const Case cases[] = {
        {"the first goal met: complete before the second is read", workers + kGold10, 0, true},
        {"a goal before it open: still in play", kGold10 + workers, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        goals.reset();
        world = testsupport::FakeGoalWorld();
        world.workers = 1;
        goals = std::make_unique<CLevelGoals>(world.Level());
        ReadGoals(c.elements);
        ASSERT_EQ(goals->GetGoals().size(), 2u);
        EXPECT_TRUE(Goal(c.met).done);
        EXPECT_FALSE(Goal(1 - c.met).done);
        EXPECT_EQ(goals->AreAllGoalsDone(), c.complete);
        EXPECT_EQ(world.allDoneCalls, c.complete ? 1 : 0);
        ASSERT_EQ(world.spawns.size(), 1u);
        EXPECT_EQ(world.spawns[0].x, 0.0f);
        EXPECT_EQ(world.spawns[0].y, 0.0f);
        EXPECT_EQ(world.spawns[0].toX, Goal(c.met).position.x);
        EXPECT_EQ(world.spawns[0].toY, Goal(c.met).position.y);
        // The gold, met now, counts only while the level is still in play.
        world.stock[Resource::kGold] = 10;
        goals->UpdateTaskProgress(CLevelGoals::kNoPoint, CLevelGoals::kNoPoint, false, -1);
        EXPECT_EQ(Goal(1 - c.met).done, !c.complete);
        EXPECT_EQ(Goal(1 - c.met).progress, c.complete ? 0 : 10);
        EXPECT_TRUE(goals->AreAllGoalsDone());
    }
}

TEST_F(GoalsTest, WithoutAnEffectTheEntryGoesStraightToItsLine) {
    world.spawnEffects = false;
    ReadGoals(std::string(kGold10) + kWood10);
    world.stock[Resource::kGold] = 10;
    goals->UpdateTaskProgress(300.0f, 400.0f, false, -1);
    EXPECT_EQ(world.spawns.size(), 1u);
    EXPECT_EQ(Goal(0).effectPhase, LevelGoal::kEffectSweeping);
}

TEST_F(GoalsTest, ADisabledGoalWaitsUntilEnabledThenCompletesWithoutAnEffect) {
    ReadGoals(std::string(kGold10) +
              R"(<g type="collect_n_resources" need_name="wood" need_count="10" enabled="0"/>)");
    world.stock[Resource::kWood] = 10;
    goals->UpdateTaskProgress(5.0f, 5.0f, false, -1);
    EXPECT_EQ(Goal(1).progress, 10);
    EXPECT_FALSE(Goal(1).done);
    goals->ActivateTask(2, false, false);
    EXPECT_TRUE(Goal(1).enabled);
    EXPECT_TRUE(Goal(1).done);
    EXPECT_TRUE(world.spawns.empty());
    EXPECT_EQ(Goal(1).effectPhase, LevelGoal::kEffectSweeping);
    EXPECT_EQ(Goal(1).alpha, -2.5f); // not reset: it shows 2.5 s later
}

TEST_F(GoalsTest, AFinishedGoalEnablesItsChainTheLaterOnesPlacedAtOnce) {
    services.texts[2] = u"a much longer goal text";
    ReadGoals(
        R"(<g type="collect_n_resources" need_name="gold" need_count="10" enable_level_task_id="3 4 99 0 -2" text="1"/>)" +
        std::string(R"(<g type="collect_n_resources" need_name="coal" need_count="10" text="2"/>)") +
        R"(<g type="collect_n_resources" need_name="wood" need_count="10" enabled="0" text="1"/>)" +
        R"(<g type="collect_n_resources" need_name="food" need_count="10" enabled="0" text="1"/>)");
    // Hidden goals take no room: both sit after the second entry, where they were read.
    const CVector2 readAt = Goal(2).position;
    EXPECT_EQ(Goal(3).position, readAt);
    world.stock[Resource::kGold] = 10;
    goals->UpdateTaskProgress(1.0f, 1.0f, false, -1);
    EXPECT_TRUE(Goal(2).enabled);
    EXPECT_TRUE(Goal(3).enabled);
    // The first enabled goal keeps its place; the next is placed after it at once.
    EXPECT_EQ(Goal(2).position, readAt);
    EXPECT_EQ(Goal(3).position.x, readAt.x + static_cast<float>(Goal(2).textWidth) + 45.0f);
    EXPECT_EQ(Goal(3).targetPosition, Goal(3).position);
    EXPECT_EQ(Goal(3).hitRect,
              IntRect(static_cast<int>(Goal(3).position.x) + 10, static_cast<int>(Goal(3).position.y) - 14,
                      Goal(3).textWidth + 10, 24));
    // Two goals within 2 s, and ids outside the list: the new-task sound plays once.
    EXPECT_EQ(CountSounds("sounds/new_task"), 1);
    EXPECT_EQ(goals->GetBoardClock(), 0.0f);
    goals->AdvanceBoardClock(2.0f);
    goals->ActivateTask(3, false, false);
    EXPECT_EQ(CountSounds("sounds/new_task"), 1);
    goals->AdvanceBoardClock(0.01f);
    goals->ActivateTask(3, true, false);
    EXPECT_EQ(CountSounds("sounds/new_task"), 2);
    EXPECT_EQ(Goal(2).alpha, 0.0f);
}

TEST_F(GoalsTest, FinishAllWinsTheLevelLeavingEveryGoalAsItWas) {
    ReadGoals(std::string(kGold10) + R"(<g type="bogus" need_count="1" enabled="0"/>)");
    world.stock[Resource::kGold] = 10;
    goals->UpdateTaskProgress(CLevelGoals::kNoPoint, CLevelGoals::kNoPoint, true, -1);
    EXPECT_TRUE(goals->AreAllGoalsDone());
    EXPECT_EQ(world.allDoneCalls, 1);
    // Not counted either: the gold goal would be met by the stock at hand.
    EXPECT_FALSE(Goal(0).done);
    EXPECT_EQ(Goal(0).progress, 0);
    EXPECT_FALSE(Goal(1).done);
    EXPECT_FALSE(Goal(1).enabled);
    EXPECT_TRUE(world.dialogs.empty());
    goals->UpdateTaskProgress(CLevelGoals::kNoPoint, CLevelGoals::kNoPoint, true, -1);
    EXPECT_EQ(world.allDoneCalls, 1);
}

TEST_F(GoalsTest, TheDigestFollowsProgressAndCompletionNotThePanel) {
    const auto digest = [this] {
        CDigestHasher hasher;
        goals->AddToDigest(hasher);
        return hasher.Value();
    };
    ReadGoals(std::string(kGold10) + kWood10);
    const uint32_t start = digest();
    RunPanel(30, 20, 730); // hover, wave: looks only
    EXPECT_EQ(digest(), start);
    world.stock[Resource::kGold] = 4;
    goals->UpdateTaskProgress(CLevelGoals::kNoPoint, CLevelGoals::kNoPoint, false, -1);
    const uint32_t counted = digest();
    EXPECT_NE(counted, start);
    world.stock[Resource::kGold] = 10;
    goals->UpdateTaskProgress(CLevelGoals::kNoPoint, CLevelGoals::kNoPoint, false, -1);
    EXPECT_NE(digest(), counted);
}

} // namespace
} // namespace goalstest
