// The quake's sample level on a level board: the start puts the caved-in gold mine up for the
// earthquake to shake down again. The goals are counted once the level is set up, before its
// start, so the task of mending the mine counts the caved-in mine and not the one that stands
// for those seconds.
#include <gtest/gtest.h>

#include "SampleBoardFixture.h"

#include <memory>

#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/buildings/CBuilding.h"

namespace {

using namespace sampledatatest;

using SampleQuake = SampleBoardTest;

TEST_F(SampleQuake, TheMinesTaskStaysOpenThroughTheQuakeAlthoughTheMineStoodAtTheStart) {
    board = std::make_unique<Ruba::CGameBoard>("data/levels/scenarios/level_7.xml");
    board->OnAttachedToManager(nullptr);
    ASSERT_TRUE(StepUntil([&] { return board->Loading().IsPreloaded(); }, 2000));
    // Set up and started, before the level's first update: the mine stands, counted as it was.
    CBuilding* mine = Building("gold_mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->IsBuilt());
    const auto& goals = board->GetLevelGoals().GetGoals();
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[0].needName, "gold_mine");
    EXPECT_TRUE(goals[0].enabled);
    EXPECT_EQ(goals[0].progress, 0);
    EXPECT_FALSE(goals[0].done);

    for (int i = 0; i < 2000 && board->Loading().IsActive(); ++i) {
        Step(1);
        if (i % 100 == 99)
            board->OnMouseDown(640, 384, 1);
    }
    ASSERT_FALSE(board->Loading().IsActive());
    ASSERT_TRUE(StepUntil([&] { return board->GetContext().Dialogs().GetOpenDialog() != nullptr; }, 1500));
    EXPECT_FALSE(mine->IsBuilt());
    EXPECT_FALSE(goals[0].done);
    board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
    Step(100);
    EXPECT_FALSE(goals[0].done);
    EXPECT_EQ(goals[0].progress, 0);
    EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
}

} // namespace
