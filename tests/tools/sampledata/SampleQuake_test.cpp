// The quake's sample level on a level board: the start puts the caved-in gold mine up for the
// earthquake to shake down again, and the task of mending it must not count the mine that
// stood for those seconds.
#include <gtest/gtest.h>

#include <memory>

#include "SampleDataTestSupport.h"
#include "game/level/board/LevelBoardFixture.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/buildings/CBuilding.h"

namespace {

using namespace sampledatatest;

class SampleQuake : public levelboardtest::LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        CopyReferenceData(folder.path());
        app.activeProfile = &profile;
        LoadGameSettings("data/game_settings.xml");
    }
};

TEST_F(SampleQuake, TheMinesTaskComesOpenAfterTheQuakeAlthoughTheMineStoodAtTheStart) {
    board = std::make_unique<Ruba::CGameBoard>("data/levels/scenarios/level_7.xml");
    board->OnAttachedToManager(nullptr);
    // The loading screen shows a tip and holds the level, once loaded, until a click.
    for (int i = 0; i < 2000 && board->Loading().IsActive(); ++i) {
        Step(1);
        if (i % 100 == 99)
            board->OnMouseDown(640, 384, 1);
    }
    ASSERT_FALSE(board->Loading().IsActive());
    CBuilding* mine = nullptr;
    for (CBuilding* building : board->GetLevelStructures().GetBuildings())
        if (building->GetTypeName() == "gold_mine")
            mine = building;
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(StepUntil([&] { return board->GetContext().Scripts().GetOpenDialog() != nullptr; }, 1500));
    EXPECT_FALSE(mine->IsBuilt());
    const auto& goals = board->GetLevelGoals().GetGoals();
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_FALSE(goals[1].enabled);
    board->GetContext().Scripts().GetOpenDialog()->Finish(false);
    EXPECT_TRUE(goals[1].enabled);
    EXPECT_FALSE(goals[1].done);
    EXPECT_EQ(goals[1].progress, 0);
    Step(100);
    EXPECT_FALSE(goals[1].done);
    EXPECT_FALSE(board->GetContext().Status().IsLevelCompleted());
}

} // namespace
