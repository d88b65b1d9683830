// The quake's sample level on a level board: the start puts the caved-in gold mine up for the
// earthquake to shake down again, and the task of mending it must not count the mine that
// stood for those seconds.
#include <gtest/gtest.h>

#include <memory>

#include "SampleBoardFixture.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/buildings/CBuilding.h"

namespace {

using namespace sampledatatest;

using SampleQuake = SampleBoardTest;

TEST_F(SampleQuake, TheMinesTaskComesOpenAfterTheQuakeAlthoughTheMineStoodAtTheStart) {
    ASSERT_TRUE(OpenPastTip("data/levels/scenarios/level_7.xml"));
    CBuilding* mine = Building("gold_mine");
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(StepUntil([&] { return board->GetContext().Dialogs().GetOpenDialog() != nullptr; }, 1500));
    EXPECT_FALSE(mine->IsBuilt());
    const auto& goals = board->GetLevelGoals().GetGoals();
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_FALSE(goals[1].enabled);
    board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
    EXPECT_TRUE(goals[1].enabled);
    EXPECT_FALSE(goals[1].done);
    EXPECT_EQ(goals[1].progress, 0);
    Step(100);
    EXPECT_FALSE(goals[1].done);
    EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
}

} // namespace
