// Building work by clicks and button presses on a small level made here: the worker who finishes
// an upgrade goes back to his building and is free for the next order, an upgrade press pays the
// price its button and its shortage panel go by (nothing when the stock fell short), a
// construction of several stages paid step by step costs its price once, a research point looked
// over under the pointer leaves no panel behind, a pigsty's pigs come back in the update its food
// is picked up, and a construction timed by a look without frames ends at once.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <array>
#include <string>
#include <vector>

#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/buildings/CBuildingPanels.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonState.h"
#include "game/world/producers/CResourceProducer.h"

namespace levelbuildingworktest {
namespace {

using levelboardtest::LevelBoardTest;
using Ruba::CGameBoard;

// The farm is upgraded for 10 gold in half a second and yields 5 food a second; the water pump is
// built in two stages, each of one second, for 10 wood paid as the work goes.
const char* kWorkSettingsXml =
    "<settings>"
    "<building_upgrade_levels camp='9' research_point='9' farm='3'/>"
    "<resource_producers_settings><tree_00 resource_name='wood' "
    "resource_count='5' interaction_time='1'/></resource_producers_settings>"
    "<buildings_settings>"
    "<camp build_time='0.1'/>"
    "<farm gold_upgrade_cost='10' upgrade_time='0.5' produce_time='1' resource_name='food' "
    "resource_count='5' spawn_resource_batch_count='1'/>"
    "<research_point build_time='0.1'/><gold_mine build_time='1'/>"
    "<fence obstacle='1' build_time='0.1'/>"
    "<coal_mine workers_to_build_count='1'/>"
    "<pigsty worker_placed_inside='1' can_be_selected_when_builded='1' resource_name='food' "
    "resource_count='5' produce_time='0.5'><action_buttons><b name='add_worker'/></action_buttons></pigsty>"
    "<water_pump build_time='1' long_time_building_procces='1' wood_build_cost='10' "
    "build_count_to_build='2' long_time_building_aliquot_val='100'>"
    "<action_buttons><b name='add_worker'/></action_buttons></water_pump>"
    "</buildings_settings></settings>";

// The water pump's place stands below the path by way point 3 at (100, 100), the farm below it by
// way point 4 at (140, 100).
const char* kExtraObjects =
    "<Object image='images/buildings/water_pump/building_place/building_place' center_pos='100 130'/>"
    "<Object image='images/buildings/farm/stay/farm_stay' center_pos='140 130'/>";

class LevelBuildingWorkTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        LoadGameSettings(folder.write("data/game_settings.xml", kWorkSettingsXml));
        AddImage("images/hud/button_upgrade", 16, 16, levelboardtest::Palette().at('G'));
        AddImage("images/buildings/water_pump/building_place/building_place", 20, 20,
                 levelboardtest::Palette().at('Y'));
        AddImage("images/test/pump_look", 20, 20, levelboardtest::Palette().at('Y'));
        AddImage("images/buildings/farm/stay/farm_stay", 20, 20, levelboardtest::Palette().at('Y'));
        for (const char* stage :
             {"building_place", "building_process", "building_place_2", "building_process_2"})
            folder.write(std::string("data/buildings/water_pump/") + stage + "/back.xml",
                         "<board><Object image='images/test/pump_look' center_pos='10 10'/></board>");
    }
    void LoadLevel(const std::string& attributes, const std::string& moreObjects = "") {
        std::string scene = levelboardtest::kSceneXml;
        scene.insert(scene.rfind("</board>"), kExtraObjects + moreObjects);
        folder.write("data/levels/level_3_back.xml", scene);
        // A goal out of reach keeps the level running.
        ASSERT_TRUE(Load(
            WriteLevel(3, "background='data/levels/level_3_back.xml' " + attributes,
                       "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
        board->OnAttachedToManager(nullptr);
        board->GetLevelState().SetStarted(true);
    }
    CPerson* Worker() {
        for (CPerson* person : board->GetPopulation().GetPersons())
            if (person->IsWorker())
                return person;
        return nullptr;
    }
    // Each stage of a long construction needs a worker of its own start: select the place, let
    // the add-worker button come in and press it.
    void SendWorkerTo(CBuilding* place) {
        Ruba::CMyButton* addWorker = board->GetLevelHud().GetHudButton(CGameBoard::kAddWorkerButton);
        ClickAt(static_cast<int>(place->position.x), static_cast<int>(place->position.y));
        ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), place);
        for (int i = 0; i < 60 && addWorker->GetAlpha() < 1.0f; ++i) {
            Step(1);
            addWorker->Update();
        }
        ASSERT_EQ(addWorker->GetAlpha(), 1.0f);
        board->OnButtonPress(CGameBoard::kAddWorkerButton);
        ASSERT_EQ(Worker()->GetTarget(), place);
    }
};

TEST_F(LevelBuildingWorkTest, TheWorkerWhoUpgradedGoesBackAndTakesTheNextOrder) {
    LoadLevel("gold='10' wood='0' workers_at_main_building='1'");
    CBuilding* farm = Building("farm");
    ASSERT_NE(farm, nullptr);
    ASSERT_TRUE(farm->IsBuilt());
    CPerson* worker = Worker();
    ASSERT_NE(worker, nullptr);
    Ruba::CMyButton* upgrade = board->GetLevelActionButtons().GetUpgradeButton(farm);
    ASSERT_NE(upgrade, nullptr);
    Step(1);
    ASSERT_FALSE(upgrade->IsDisabled());
    board->OnButtonPress(upgrade->GetId());
    EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), 0);
    ASSERT_TRUE(StepUntil([&] { return farm->GetLevel() == 2; }, 2000));
    // Once the upgrade is done he goes back to the farm to work it, and nobody holds him there
    // after its yield.
    Step(1);
    EXPECT_EQ(worker->GetTarget(), farm);
    EXPECT_EQ(farm->pendingAction, kActionAddWorker);
    ASSERT_TRUE(StepUntil(
        [&] {
            return board->GetLevelStock().GetStock().Food() >= 5 || board->GetLevelStock().GetItemCount() > 0;
        },
        1000));
    ASSERT_TRUE(StepUntil([&] { return !worker->IsBusy(false); }, 500));
    EXPECT_EQ(board->GetPopulation().CountFreeWorkers(), 1);

    // A click on the tree sends him at once rather than queueing an order nobody would serve.
    CResourceProducer* tree = board->GetLevelStructures().GetProducers().at(0);
    ClickAt(150, 40);
    EXPECT_FALSE(board->GetOrderDesk().IsQueued(tree));
    EXPECT_EQ(worker->GetTarget(), tree);
    EXPECT_TRUE(StepUntil([&] { return board->GetLevelStock().GetStock().Wood() == 5; }, 1000));
}

TEST_F(LevelBuildingWorkTest, AnUpgradePressWhoseStockFellShortPaysNothingAndShowsTheShortage) {
    LoadLevel("gold='10' wood='0' workers_at_main_building='1'");
    CBuilding* farm = Building("farm");
    ASSERT_NE(farm, nullptr);
    Ruba::CMyButton* upgrade = board->GetLevelActionButtons().GetUpgradeButton(farm);
    ASSERT_NE(upgrade, nullptr);
    Step(1);
    ASSERT_FALSE(upgrade->IsDisabled());
    // Something else takes a gold before the press comes, while the button still looks enabled.
    board->GetLevelStock().PayResources(ResourceAmount::Of(Resource::kGold, 1), 0.0f, 0.0f, false);
    board->OnButtonPress(upgrade->GetId());
    EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), 9);
    EXPECT_NE(farm->pendingAction, kActionUpgrade);
    EXPECT_FALSE(board->GetOrderDesk().IsQueued(farm));
    EXPECT_EQ(Worker()->GetTarget(), nullptr);
    EXPECT_TRUE(farm->Panels().IsMissingPanelShown());
    EXPECT_EQ(farm->Panels().GetMissingLines(), (std::array<std::u16string, 5>{u"1", u"", u"", u"", u""}));
    // The next update's look agrees with the press.
    Step(1);
    EXPECT_TRUE(upgrade->IsDisabled());
}

TEST_F(LevelBuildingWorkTest, AFarmAtWorkIsUpgradedForThePriceItsPanelShows) {
    struct Case {
        const char* what;
        int gold;
        bool enabled;
    };
    const Case cases[] = {{"paid for", 10, true}, {"short of gold", 4, false}};
    // A click on the standing farm sends its worker.
    std::string settings = kWorkSettingsXml;
    settings.insert(settings.find("<farm ") + 6, "can_be_selected_when_builded='1' ");
    LoadGameSettings(folder.write("data/game_settings.xml", settings));
    folder.write("data/buildings/farm/stay/back.xml",
                 "<board><Object image='images/test/pump_look' center_pos='10 10'/></board>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel("gold='" + std::to_string(c.gold) + "' wood='0' workers_at_main_building='1'");
        CBuilding* farm = Building("farm");
        ASSERT_NE(farm, nullptr);
        Ruba::CMyButton* upgrade = board->GetLevelActionButtons().GetUpgradeButton(farm);
        ASSERT_NE(upgrade, nullptr);
        gMouseX = static_cast<int>(farm->position.x);
        gMouseY = static_cast<int>(farm->position.y);
        board->OnMouseMove(gMouseX, gMouseY);
        ClickAt(gMouseX, gMouseY);
        ASSERT_TRUE(StepUntil([&] { return farm->GetState() == kBuildingWork; }, 1000));
        // The pointer leaves the farm for the upgrade button.
        gMouseX = 600;
        gMouseY = 10;
        board->OnMouseMove(gMouseX, gMouseY);
        Step(1);
        ASSERT_TRUE(upgrade->IsVisible());
        EXPECT_EQ(upgrade->IsDisabled(), !c.enabled);
        if (c.enabled) {
            board->OnButtonPress(upgrade->GetId());
            EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), 0);
            EXPECT_EQ(farm->pendingAction, kActionUpgrade);
            EXPECT_TRUE(StepUntil([&] { return farm->GetLevel() == 2; }, 2000));
        } else {
            // The click on the disabled button lists the gold missing, and the upgrade waits.
            const IntRect rect = upgrade->GetInsetRect();
            ClickAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
            EXPECT_TRUE(farm->Panels().IsMissingPanelShown());
            EXPECT_EQ(farm->Panels().GetMissingLines(),
                      (std::array<std::u16string, 5>{u"6", u"", u"", u"", u""}));
            EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), 4);
            EXPECT_NE(farm->pendingAction, kActionUpgrade);
        }
        board.reset();
    }
}

TEST_F(LevelBuildingWorkTest, AConstructionOfTwoStagesPaidAsTheWorkGoesCostsItsPriceOnce) {
    LoadLevel("wood='30' workers_at_main_building='1'");
    CBuilding* pump = Building("water_pump");
    ASSERT_NE(pump, nullptr);
    ASSERT_TRUE(pump->IsLongConstruction());
    ASSERT_FALSE(pump->useWayPoints.empty());
    struct Stage {
        const char* what;
        bool built; // else the first stage is done
        int woodAfter;
    };
    const Stage stages[] = {{"the first stage pays the whole price", false, 20},
                            {"the second pays nothing more", true, 20}};
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.what);
        SendWorkerTo(pump);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(StepUntil(
            [&] {
                return stage.built ? pump->IsBuilt()
                                   : pump->GetLayouts().GetShownFolder() == "building_place_2";
            },
            3000));
        EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), stage.woodAfter);
        ASSERT_TRUE(StepUntil([&] { return !Worker()->IsAtWork(); }, 100));
    }
    EXPECT_TRUE(pump->IsBuilt());
    Step(200);
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), 20);
}

// A stock the level file starts in debt stays as it is read until the first payment; a payment
// then leaves no stock below 0, the ones it did not touch included.
TEST_F(LevelBuildingWorkTest, AStockInDebtFromTheFileStaysUntilTheFirstPaymentLiftsItToZero) {
    LoadLevel("gold='-5' food='-3' wood='30' coal='2' workers_at_main_building='1'");
    Step(50);
    EXPECT_EQ(board->GetLevelStock().GetStock().Values(), (std::array<int, 4>{-5, -3, 30, 2}));
    CBuilding* pump = Building("water_pump");
    ASSERT_NE(pump, nullptr);
    SendWorkerTo(pump);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(StepUntil([&] { return board->GetLevelStock().GetStock().Wood() < 30; }, 3000));
    EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), 0);
    EXPECT_EQ(board->GetLevelStock().GetStock().Food(), 0);
    EXPECT_EQ(board->GetLevelStock().GetStock().Coal(), 2);
}

// The research point goes out of play once looked over: the panel it showed while the pointer
// rested on it fades like any other once the pointer has gone, rather than staying for good.
TEST_F(LevelBuildingWorkTest, AResearchPointLookedOverUnderThePointerLeavesNoPanel) {
    // Its look while looked over and once done covers the place's, so the pointer stays on it;
    // the way point the scene's graph links as 99, below it, is where the hero stands to work.
    for (const char* state : {"building_process", "stay"})
        folder.write(std::string("data/buildings/research_point/") + state + "/back.xml",
                     "<board><Object image='images/test/research_look' center_pos='20 20'/></board>");
    LoadLevel("wood='0'", "<Object image='images/path' id='99' linked_to_id='3' center_pos='300 330'/>");
    CBuilding* research = Building("research_point");
    ASSERT_NE(research, nullptr);
    // The pointer rests on it, as the window's pointer does, while the hero works.
    gMouseX = 300;
    gMouseY = 300;
    board->OnMouseMove(300, 300);
    ClickAt(300, 300);
    ASSERT_TRUE(StepUntil([&] { return research->IsBuilt(); }, 3000));
    Step(1);
    gMouseX = 10;
    gMouseY = 140;
    board->OnMouseMove(10, 140);
    Step(100);
    const CBuildingPanels::Alphas& panels = research->Panels().GetAlphas();
    for (float alpha : {panels.cost, panels.upgrade, panels.production, panels.name})
        EXPECT_LE(alpha, 0.0f);
    EXPECT_FALSE(research->Highlight().IsHighlighted());
}

// The pigsty's worker stays inside and brings out food at the end of each cycle; its pigs go
// while the food lies, and the next cycle waits for it. The pigs come back, fading in by 10 an
// update from nothing, in the very update in which the food is picked up: the work effects
// restart before the layout moves on that update.
TEST_F(LevelBuildingWorkTest, ThePigsFadeBackInTheUpdateTheirFoodIsPickedUp) {
    AddImage("images/buildings/pigsty/stay/pigsty_stay", 20, 20, levelboardtest::Palette().at('Y'));
    AddImage("images/test/pigsty_look", 20, 20, levelboardtest::Palette().at('Y'));
    AddImage("images/resources/food", 10, 10, levelboardtest::Palette().at('G'));
    const char* const pigs[] = {"pig_1", "pig_2", "pig_5", "pig_8"};
    std::string layout = "<board><Object image='images/test/pigsty_look' center_pos='10 10'/>";
    for (const char* pig : pigs) {
        AddImage(std::string("images/test/") + pig, 4, 4, levelboardtest::Palette().at('R'));
        layout += std::string("<Object image='images/test/") + pig + "' center_pos='10 5'/>";
    }
    folder.write("data/buildings/pigsty/stay/back.xml", layout + "</board>");
    // The pigsty stands below way point 2 at (60, 100).
    LoadLevel("wood='0' workers_at_main_building='1'",
              "<Object image='images/buildings/pigsty/stay/pigsty_stay' center_pos='60 130'/>");
    CBuilding* pigsty = Building("pigsty");
    ASSERT_NE(pigsty, nullptr);
    ASSERT_TRUE(pigsty->IsBuilt());
    auto pigObjects = [&] {
        std::vector<Ruba::CDrawableObject*> found;
        for (const char* pig : pigs)
            for (Ruba::CDrawableObject* object : pigsty->GetLayouts().FindObjects(pig))
                found.push_back(object);
        return found;
    };
    ASSERT_EQ(pigObjects().size(), 4u);

    SendWorkerTo(pigsty);
    ASSERT_TRUE(StepUntil([&] { return pigsty->GetState() == kBuildingWork; }, 2000));
    ASSERT_TRUE(StepUntil([&] { return board->GetLevelStock().GetItemCount() == 1u; }, 200));
    // The pigs fade out and go while the food pops out and lies.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (Ruba::CDrawableObject* pig : pigObjects())
                if (pig->IsAlive())
                    return false;
            return true;
        },
        200));
    const CSpawnedResource& food = board->GetLevelStock().GetItem(0);
    ASSERT_TRUE(food.IsLying());
    Step(10);
    ASSERT_EQ(pigsty->GetState(), kBuildingWork);
    for (Ruba::CDrawableObject* pig : pigObjects())
        ASSERT_FALSE(pig->IsAlive());

    const CVector2 at = food.GetItemObject()->GetCentre();
    ClickAt(static_cast<int>(at.x), static_cast<int>(at.y));
    ASSERT_FALSE(food.IsLying());
    Step(1);
    for (Ruba::CDrawableObject* pig : pigObjects()) {
        EXPECT_TRUE(pig->IsAlive()) << pig->GetName();
        EXPECT_FLOAT_EQ(pig->GetAlpha(), 10.0f) << pig->GetName();
    }
}

// A construction without a time of its own lasts as long as its look's longest animation that
// plays once. The coal mine's plays none of its frames, having none: the second update of work
// ends it, where a look without such an animation would take ten seconds.
TEST_F(LevelBuildingWorkTest, AConstructionTimedByAnAnimationWithoutFramesEndsAtItsSecondWorkStep) {
    AddImage("images/buildings/coal_mine/building_place/building_place", 20, 20,
             levelboardtest::Palette().at('Y'));
    AddImage("images/test/mine_place_look", 20, 20, levelboardtest::Palette().at('Y'));
    folder.write("data/animations/test/mine_frameless.anm", "-1\n15\n");
    const std::string look = "<Object image='images/test/mine_place_look' center_pos='10 10'/>";
    for (const char* stage : {"building_place", "stay"})
        folder.write(std::string("data/buildings/coal_mine/") + stage + "/back.xml",
                     "<board>" + look + "</board>");
    folder.write("data/buildings/coal_mine/building_process/back.xml",
                 "<board>" + look +
                     "<Object image='images/test/mine_place_look' center_pos='10 10' "
                     "animation='data/animations/test/mine_frameless.anm' animation_looped='0'/></board>");
    // The mine's place stands below way point 2 at (60, 100).
    LoadLevel(
        "wood='0' workers_at_main_building='1'",
        "<Object image='images/buildings/coal_mine/building_place/building_place' center_pos='60 130'/>");
    CBuilding* mine = Building("coal_mine");
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->GetState(), kBuildingPlace);
    gMouseX = 60;
    gMouseY = 130;
    board->OnMouseMove(gMouseX, gMouseY);
    Step(2);
    ClickAt(gMouseX, gMouseY);
    ASSERT_EQ(Worker()->GetTarget(), mine);
    ASSERT_TRUE(StepUntil([&] { return mine->GetState() == kBuildingConstruction; }, 2000));
    Step(1);
    EXPECT_TRUE(mine->IsBuilt());
}

} // namespace
} // namespace levelbuildingworktest
