// The first level's sample buildings played by clicks on a level board: the sample data's own
// level file, scene, game settings and building layouts, with the buildings' pictures made in
// memory at their real sizes (what the pointer hits is their extent). A new player's clicks
// after the fallen pine is cleared: the pile of logs it leaves, and the farm.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SampleDataTestSupport.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/level/board/LevelBoardFixture.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/persons/CPerson.h"

namespace {

using namespace sampledatatest;
using Ruba::CGameBoard;

// Where level 0's scene puts them.
constexpr int kPineX = 660, kPineY = 430;
constexpr int kFarmX = 900, kFarmY = 280;

class SampleLevelClicks : public levelboardtest::LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        std::filesystem::copy(Ref("data"), folder.path() + "/data",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        for (const std::string& file : FilesUnder(Ref("images/buildings"))) {
            if (file.size() < 4 || file.substr(file.size() - 4) != ".png")
                continue;
            const std::vector<uint8_t> bytes = ReadBytes(Ref("images/buildings/" + file));
            if (bytes.size() < 24)
                continue;
            // The width and height of a PNG's header chunk, big-endian.
            auto word = [&](size_t at) {
                return static_cast<int>((uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                        (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]});
            };
            AddImage("images/buildings/" + file.substr(0, file.size() - 4), word(16), word(20),
                     levelboardtest::Palette().at('Y'));
        }
        app.activeProfile = &profile;
        LoadGameSettings("data/game_settings.xml");
        ASSERT_TRUE(Load("data/levels/level_0.xml"));
        board->OnAttachedToManager(nullptr);
    }

    void Click(int x, int y) {
        gMouseX = x;
        gMouseY = y;
        board->OnMouseMove(x, y);
        Step(2);
        board->OnMouseDown(x, y, 1);
    }
    CBuilding* Building(const std::string& type) {
        for (CBuilding* building : board->GetBuildings())
            if (building->GetTypeName() == type)
                return building;
        return nullptr;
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
        ASSERT_GT(board->CountPersonsTargeting(pine, true), 0);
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
    EXPECT_EQ(board->CountPersonsTargeting(logs, true), 0);
    EXPECT_TRUE(board->GetOrderQueue().empty());
    Step(500);
    EXPECT_EQ(board->CountPersonsTargeting(logs, true), 0);
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), wood);
    // The workers are free for the farm, which the logs pay for.
    Click(kFarmX, kFarmY);
    EXPECT_EQ(board->CountPersonsTargeting(Building("farm"), true), 1);
}

TEST_F(SampleLevelClicks, TheFarmIsWorkedByAClickAndShowsNoWorkerButtonItCouldNotUse) {
    ClearThePine();
    CBuilding* farm = Building("farm");
    ASSERT_NE(farm, nullptr);
    Click(kFarmX, kFarmY);
    ASSERT_TRUE(RunUntilBuilt(farm, 30));
    Step(200);
    Click(kFarmX, kFarmY);
    ASSERT_EQ(board->GetSelectedObject(), farm);
    EXPECT_EQ(board->CountPersonsTargeting(farm, true), 1);
    // Neither while its worker is on the way and at work nor once the work is done and the farm,
    // still selected, waits for its next worker: a worker button it showed would be one it
    // could not use.
    float shown[2] = {0.0f, 0.0f};
    int after = 0;
    for (int i = 0; i < 4000 && after < 300; ++i) {
        Step(1);
        for (int k = 0; k < 2; ++k) {
            Ruba::CMyButton* button = board->GetActionButton(k == 0 ? kActionAddWorker : kActionRemoveWorker);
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
    EXPECT_EQ(board->GetSelectedObject(), farm);
}

} // namespace
