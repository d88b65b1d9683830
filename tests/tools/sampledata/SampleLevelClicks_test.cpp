// The first level's sample buildings played by clicks on a level board: the sample data's own
// level file, scene, game settings and building layouts, with the buildings' pictures made in
// memory at their real sizes (what the pointer hits is their extent). A new player's clicks:
// the first one, the ones the idle player's hint arrow invites, and after the
// fallen pine is cleared the pile of logs it leaves, and the farm.
#include <gtest/gtest.h>

#include "SampleBoardFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"

namespace {

using namespace sampledatatest;
using Ruba::CGameBoard;

// Where level 0's scene puts them (the scene is laid out for the 1280-wide screen).
constexpr int kPineX = 660, kPineY = 515;
constexpr int kFarmX = 900, kFarmY = 280;

class SampleLevelClicks : public SampleBoardTest {
protected:
    void SetUp() override {
        SampleBoardTest::SetUp();
        AddPicturesUnder("images/buildings");
        LoadLevel(1280);
    }

    // Level 0 on a new board, laid out on a screen of the given width.
    void LoadLevel(int width) {
        board.reset();
        app.width = width;
        ASSERT_TRUE(Load("data/levels/level_0.xml"));
        board->OnAttachedToManager(nullptr);
    }

    // The persons on their way to (or at work on) any building or producer.
    int PersonsSent() {
        int sent = 0;
        for (CBuilding* building : board->GetLevelStructures().GetBuildings())
            sent += board->GetPopulation().CountPersonsTargeting(building, true);
        for (CResourceProducer* producer : board->GetLevelStructures().GetProducers())
            sent += board->GetPopulation().CountPersonsTargeting(producer, true);
        return sent;
    }
    // Runs until the building stands, at most the given seconds; false when it did not.
    bool RunUntilBuilt(CBuilding* building, int seconds) {
        for (int i = 0; i < seconds * 100 && !building->IsBuilt(); ++i)
            Step(1);
        return building->IsBuilt();
    }
    // The hero clears the pine; the dialog that follows is skipped with its button.
    void ClearThePine() {
        CBuilding* pine = Building("tree_00");
        ASSERT_NE(pine, nullptr);
        Click(kPineX, kPineY); // the first click starts the level and orders the pine cleared
        ASSERT_GT(board->GetPopulation().CountPersonsTargeting(pine, true), 0);
        ASSERT_TRUE(RunUntilBuilt(pine, 30));
        Step(100);
        board->OnButtonPress(CGameBoard::kSkipButton);
        Step(300);
    }
};

TEST_F(SampleLevelClicks, TheClearedPinesLogsTakeNoWorkAndTheWoodStaysAsItWas) {
    ClearThePine();
    CBuilding* logs = Building("tree_00");
    const int wood = board->GetLevelStock().GetStock().Wood();
    Click(kPineX, kPineY);
    EXPECT_EQ(board->GetPopulation().CountPersonsTargeting(logs, true), 0);
    EXPECT_TRUE(board->GetOrderDesk().GetOrderQueue().empty());
    Step(500);
    EXPECT_EQ(board->GetPopulation().CountPersonsTargeting(logs, true), 0);
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), wood);
    // The workers are free for the farm, which the logs pay for.
    Click(kFarmX, kFarmY);
    EXPECT_EQ(board->GetPopulation().CountPersonsTargeting(Building("farm"), true), 1);
}

TEST_F(SampleLevelClicks, TheFarmIsWorkedByAClickAndShowsNoWorkerButtonItCouldNotUse) {
    ClearThePine();
    CBuilding* farm = Building("farm");
    ASSERT_NE(farm, nullptr);
    Click(kFarmX, kFarmY);
    ASSERT_TRUE(RunUntilBuilt(farm, 30));
    Step(200);
    Click(kFarmX, kFarmY);
    ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), farm);
    EXPECT_EQ(board->GetPopulation().CountPersonsTargeting(farm, true), 1);
    // Neither while its worker is on the way and at work nor once the work is done and the farm,
    // still selected, waits for its next worker: a worker button it showed would be one it
    // could not use.
    float shown[2] = {0.0f, 0.0f};
    int after = 0;
    for (int i = 0; i < 4000 && after < 300; ++i) {
        Step(1);
        for (int k = 0; k < 2; ++k) {
            Ruba::CMyButton* button = board->GetLevelActionButtons().GetActionButton(
                k == 0 ? kActionAddWorker : kActionRemoveWorker);
            button->Update();
            if (button->IsVisible())
                shown[k] = std::max(shown[k], button->GetAlpha());
        }
        if (board->GetLevelStock().GetStock().Food() > 0)
            ++after;
    }
    EXPECT_EQ(shown[0], 0.0f) << "add worker";
    EXPECT_EQ(shown[1], 0.0f) << "remove worker";
    // The worker the click sent gathered the farm's food, and the farm is still selected.
    EXPECT_GT(board->GetLevelStock().GetStock().Food(), 0);
    EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), farm);
}

// A new player who starts the level and then only clicks where the idle player's hint arrow
// points (just below its tip) wins the level: every such click sets somebody to work, so the arrow
// never points at something the level cannot pay for or nobody can do yet. The dialogs are
// clicked away with their skip button.
TEST_F(SampleLevelClicks, ANewPlayerWhoFollowsTheHintArrowWinsTheFirstLevel) {
    constexpr int kArrowAbove = 90; // the arrow stands this far above what it points at
    for (const int width : {1280, 1024}) {
        LoadLevel(width);
        Click(width / 2, 384);
        ASSERT_EQ(PersonsSent(), 0);
        std::vector<std::string> pointedAt;
        for (int i = 0; i < 60000 && !board->GetContext().Progress().AreAllGoalsDone(); ++i) {
            Step(1);
            if (board->GetContext().Dialogs().GetOpenDialog() != nullptr) {
                board->OnButtonPress(CGameBoard::kSkipButton);
                continue;
            }
            const Ruba::CDrawableObject* arrow = board->GetLevelDialogs().GetHintArrow();
            ASSERT_NE(arrow, nullptr);
            if (arrow->GetAlpha() < 1.0f || arrow->Fade().IsFadingOut())
                continue;
            const int x = static_cast<int>(arrow->GetPosition().x);
            const int y = static_cast<int>(arrow->GetPosition().y) + kArrowAbove;
            ASSERT_TRUE(board->GetPopulation().AreAllPersonsIdle());
            Click(x, y);
            Step(5);
            std::string what = "nothing";
            for (CBuilding* building : board->GetLevelStructures().GetBuildings())
                if (board->GetPopulation().CountPersonsTargeting(building, true) > 0)
                    what = building->GetTypeName();
            pointedAt.push_back(what);
            ASSERT_FALSE(board->GetPopulation().AreAllPersonsIdle())
                << width << ": the arrow at " << x << " " << y << " sent nobody";
            ASSERT_LT(pointedAt.size(), 10u);
        }
        EXPECT_TRUE(board->GetContext().Progress().AreAllGoalsDone()) << width;
        // The hero clears the pine first; the settlers build the farm and work it.
        ASSERT_FALSE(pointedAt.empty()) << width;
        EXPECT_EQ(pointedAt.front(), "tree_00") << width;
        EXPECT_NE(std::find(pointedAt.begin(), pointedAt.end(), "farm"), pointedAt.end()) << width;
    }
}

} // namespace
