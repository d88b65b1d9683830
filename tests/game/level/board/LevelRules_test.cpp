// The building rules of a small level made here: effects tied to their nearest building, the
// upgrade buttons placed over their buildings and enabled from their prices, the click on a
// disabled upgrade button that shows what is missing, and the selection by the resting pointer
// with the light it keeps a moment after the pointer leaves.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <string>
#include <vector>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/gamedialog/CGameDialogPage.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingButtons.h"
#include "game/world/buildings/CBuildingPanels.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/producers/CResourceProducer.h"

namespace levelrulestest {
namespace {

using levelboardtest::LevelBoardTest;

// The camp may be upgraded for 10 gold.
const char* kRulesSettingsXml =
    "<settings>"
    "<building_upgrade_levels camp='3' research_point='9'/>"
    "<resource_producers_settings><tree_00 resource_name='wood' "
    "resource_count='5'/></resource_producers_settings>"
    "<buildings_settings>"
    "<camp build_time='0.1' gold_upgrade_cost='10'/><research_point build_time='0.1'/>"
    "<gold_mine build_time='1'/><fence obstacle='1' build_time='0.1'/>"
    "</buildings_settings></settings>";

// A drawing context that counts the pictures put down turned and scaled (as a flying icon
// puts down its resource's picture on its arc) and draws nothing.
class TransformedPictures : public Ruba::Graphics {
public:
    void DrawImageTransformed(Ruba::RubaImage*, Ruba::Transform&, float, float) override { ++count; }
    size_t count = 0;
};

class LevelRulesTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        LoadGameSettings(folder.write("data/game_settings.xml", kRulesSettingsXml));
        AddImage("images/hud/button_upgrade", 16, 16, levelboardtest::Palette().at('G'));
    }
    // The sample scene with the extra objects given; the camp stands at (40, 40), the research
    // point at (300, 300) over the gold mine at (305, 305).
    // The building's upgrade button, once the level has started.
    Ruba::CMyButton* StartWithUpgradeButtonOf(CBuilding* building) {
        Ruba::CMyButton* button = board->GetLevelActionButtons().GetUpgradeButton(building);
        board->GetLevelState().SetStarted(true);
        return button;
    }
    void LoadLevel(const std::string& attributes, const std::string& extraObjects) {
        std::string scene = levelboardtest::kSceneXml;
        scene.insert(scene.rfind("</board>"), extraObjects);
        folder.write("data/levels/level_3_back.xml", scene);
        ASSERT_TRUE(Load(
            WriteLevel(3, "background='data/levels/level_3_back.xml' " + attributes,
                       "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
        board->OnAttachedToManager(nullptr);
    }
    // The icons flying in the board's overlay.
    size_t FlyingIcons() {
        TransformedPictures graphics;
        board->DrawOverlay(graphics);
        return graphics.count;
    }
    // The rules' settings with one kind's line replaced by another.
    void LoadSettingsWith(const std::string& line, const std::string& replacement) {
        std::string settings = kRulesSettingsXml;
        settings.replace(settings.find(line), line.size(), replacement);
        LoadGameSettings(folder.write("data/game_settings.xml", settings));
    }
    Ruba::CDrawableObject* WithId(int id) {
        for (Ruba::CDrawableObject* object : board->GetObjects())
            if (object->id == id)
                return object;
        return nullptr;
    }
};

TEST_F(LevelRulesTest, RuleWordsTieEffectsToTheirNearestBuilding) {
    struct Case {
        const char* name;
        int id;
        const char* image;
        const char* words;
        bool hiddenAfterLoad;
    };
    // Effects sit next to the research point, whose nearest other building is the gold mine.
    const Case cases[] = {
        {"built", 901, "effects/glow.emt", "smoke enable_when_building_builded", true},
        {"started", 902, "effects/glow.emt", "enable_when_building_start_builded", true},
        {"removed", 903, "effects/glow.emt", "disable_when_building_start_builded", false},
        {"picture", 904, "images/test/back", "enable_when_building_builded", false},
        {"plain", 905, "effects/glow.emt", "smoke", false},
    };
    std::string objects;
    for (const Case& c : cases)
        objects += std::string("<Object image='") + c.image + "' id='" + std::to_string(c.id) +
                   "' center_pos='302 302' command_2='" + c.words + "'/>";
    // Equally far from the camp and the gold mine: the camp comes first in the building list.
    objects += "<Object image='effects/glow.emt' id='906' center_pos='40 305' "
               "command_2='enable_when_building_builded'/>";
    LoadLevel("", objects);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ruba::CDrawableObject* object = WithId(c.id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->IsAlive(), !c.hiddenAfterLoad);
    }
    Ruba::CDrawableObject* between = WithId(906);
    ASSERT_NE(between, nullptr);
    EXPECT_FALSE(between->IsAlive());

    // Standing the gold mine brings back its effect only; standing the camp brings back the
    // one it took from the gold mine's distance.
    Building("gold_mine")->SetBuilt();
    EXPECT_TRUE(WithId(901)->IsAlive());
    EXPECT_FALSE(WithId(902)->IsAlive());
    EXPECT_FALSE(between->IsAlive());
    Building("camp")->SetBuilt();
    EXPECT_TRUE(between->IsAlive());
}

TEST_F(LevelRulesTest, TheUpgradeButtonFollowsItsBuildingAndItsPrice) {
    struct Case {
        const char* what;
        int gold;
        bool pending;
        bool active;
        bool visible;
        bool enabled;
    };
    const Case cases[] = {
        {"paid for", 20, false, true, true, true},
        {"short of gold", 5, false, true, true, false},
        {"already pending", 20, true, true, true, false},
        {"inactive", 20, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel("gold='" + std::to_string(c.gold) + "'", "");
        CBuilding* camp = Building("camp");
        ASSERT_NE(camp, nullptr);
        Ruba::CMyButton* button = board->GetLevelActionButtons().GetUpgradeButton(camp);
        ASSERT_NE(button, nullptr);
        if (c.pending)
            camp->SetPendingAction(kActionUpgrade);
        camp->SetActive(c.active);
        Step(1);
        EXPECT_EQ(button->IsVisible(), c.visible);
        const CVector2 anchor = camp->Buttons().GetUpgradeButtonAnchor();
        EXPECT_EQ(button->GetX(), static_cast<int>(anchor.x));
        EXPECT_EQ(button->GetY(), static_cast<int>(anchor.y));
        if (c.visible) {
            EXPECT_EQ(button->IsDisabled(), !c.enabled);
            // Only an enabled button takes the click itself.
            EXPECT_EQ(button->IsMouseVisible(), c.enabled);
        }
        camp->SetPendingAction(kActionNone);
        board.reset();
    }
}

TEST_F(LevelRulesTest, AClickOnADisabledUpgradeButtonShowsWhatIsMissingAndPaysNothing) {
    LoadLevel("gold='4'", "");
    CBuilding* camp = Building("camp");
    ASSERT_NE(camp, nullptr);
    Ruba::CMyButton* button = StartWithUpgradeButtonOf(camp);
    ASSERT_NE(button, nullptr);
    Step(1);
    ASSERT_TRUE(button->IsVisible());
    ASSERT_TRUE(button->IsDisabled());
    const IntRect rect = button->GetInsetRect();
    ASSERT_GT(rect.width, 0);
    ClickAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
    EXPECT_TRUE(camp->Panels().IsMissingPanelShown());
    EXPECT_EQ(camp->Panels().GetMissingLines()[0], u"6");
    EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), 4);
    EXPECT_EQ(camp->pendingAction, kActionNone);
}

// The upgrade buttons follow the stock as it changes, not only with the next update: gold
// picked up by the pointer's move enables the button under it at once, so the click that comes
// with the same frame is the button's own and shows nothing missing.
TEST_F(LevelRulesTest, GoldPickedUpEnablesTheUpgradeButtonBeforeTheNextUpdate) {
    LoadLevel("gold='4'", "");
    CBuilding* camp = Building("camp");
    ASSERT_NE(camp, nullptr);
    Ruba::CMyButton* button = StartWithUpgradeButtonOf(camp);
    ASSERT_NE(button, nullptr);
    CSpawnedResource* item = board->GetLevelStock().SpawnResource(400.0f, 500.0f, "gold", "test", 6, 1, 0.0f);
    Step(30);
    ASSERT_TRUE(item->IsLying());
    ASSERT_TRUE(button->IsVisible());
    ASSERT_TRUE(button->IsDisabled());

    const CVector2 at = item->GetItemObject()->GetCentre();
    board->OnMouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
    ASSERT_EQ(board->GetLevelStock().GetStock().Gold(), 10);
    EXPECT_FALSE(button->IsDisabled());
    EXPECT_TRUE(button->IsMouseVisible());
    const IntRect rect = button->GetInsetRect();
    ClickAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
    EXPECT_FALSE(camp->Panels().IsMissingPanelShown());
}

TEST_F(LevelRulesTest, APointerRestingOnABuildingSelectsItAndOneLeftAwayDropsIt) {
    struct Case {
        const char* what;
        bool byMouseOver;
        bool started;
        int hoverUpdates;
        bool selectedAfterHover;
    };
    const Case cases[] = {
        {"a short rest selects nothing", true, true, 30, false},
        {"a longer rest selects", true, true, 31, true},
        {"not before the level starts", true, false, 100, false},
        {"not when the setting is off", false, true, 100, false},
    };
    const bool saved = gSelectBuildingByMouseOver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gSelectBuildingByMouseOver = c.byMouseOver;
        LoadLevel("", "");
        CBuilding* camp = Building("camp");
        ASSERT_NE(camp, nullptr);
        board->GetLevelState().SetStarted(c.started);
        gMouseX = static_cast<int>(camp->position.x);
        gMouseY = static_cast<int>(camp->position.y) - 2;
        Step(1);
        ASSERT_EQ(board->GetOrderDesk().GetHoveredObject(), camp);
        Step(c.hoverUpdates - 1);
        EXPECT_EQ(board->GetOrderDesk().GetSelectedObject() == camp, c.selectedAfterHover);
        if (c.selectedAfterHover) {
            // Away from everything: kept for 0.8 s, then dropped. The away time, a float sum of
            // 0.01 s steps, reaches 0.8 s in the 81st update (computed in float).
            gMouseX = 1000;
            gMouseY = 10;
            Step(80);
            EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), camp);
            Step(1);
            EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), nullptr);
        }
        board->GetOrderDesk().SetSelectedObject(nullptr);
        board.reset();
    }
    gSelectBuildingByMouseOver = saved;
}

// Where the pointer selects, the selection stays lit for a moment after the pointer has left it; where a
// click selects, the light goes with the pointer.
TEST_F(LevelRulesTest, ASelectionTheHoveringPointerLeftStaysLitAMoment) {
    struct Case {
        const char* what;
        const char* tuning;
        int litUpdates;
    };
    // The away time, a float sum of 0.01 s steps, first reaches 0.2 s in the 20th update after
    // the pointer left (computed in float): the camp is lit through the 19th.
    const Case cases[] = {
        {"the pointer selects", "<settings select_building_by_mouse_over='1'>", 19},
        {"a click selects", "<settings>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadSettingsWith("<settings>", c.tuning);
        LoadLevel("", "");
        board->GetLevelState().SetStarted(true);
        CBuilding* camp = Building("camp");
        ASSERT_NE(camp, nullptr);
        const int x = static_cast<int>(camp->position.x);
        const int y = static_cast<int>(camp->position.y) - 2;
        gMouseX = x;
        gMouseY = y;
        ClickAt(x, y);
        Step(40);
        ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), camp);
        ASSERT_TRUE(camp->Highlight().IsHighlighted());
        ASSERT_FLOAT_EQ(camp->Highlight().GetLevel(), 120.0f / 255.0f);

        gMouseX = 1000;
        gMouseY = 10;
        board->OnMouseMove(gMouseX, gMouseY);
        for (int update = 1; update <= c.litUpdates; ++update) {
            Step(1);
            ASSERT_TRUE(camp->Highlight().IsHighlighted()) << "update " << update;
        }
        EXPECT_FLOAT_EQ(camp->Highlight().GetLevel(), 120.0f / 255.0f);
        Step(1);
        EXPECT_FALSE(camp->Highlight().IsHighlighted());
        EXPECT_LT(camp->Highlight().GetLevel(), 120.0f / 255.0f);
        EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), camp) << "still selected, only no longer lit";
        board.reset();
    }
}

TEST_F(LevelRulesTest, AClickOnAConcentratingBuildingPaysItsStockWhichFliesToIt) {
    // The camp turns 4 wood and 2 coal into something richer.
    LoadSettingsWith("<camp build_time='0.1' gold_upgrade_cost='10'/>",
                     "<camp build_time='0.1' resource_concentrate_name='gold_bar' resource_name='wood' "
                     "resource_count='4' resource_name_2='coal' resource_count_2='2'/>");
    struct Case {
        const char* what;
        int wood, coal;
        bool paid;
    };
    const Case cases[] = {
        {"enough stock", 10, 5, true},
        {"short of wood", 3, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel("wood='" + std::to_string(c.wood) + "' coal='" + std::to_string(c.coal) + "'", "");
        CBuilding* building = Building("camp");
        ASSERT_NE(building, nullptr);
        board->GetLevelState().SetStarted(true);
        const int x = static_cast<int>(building->position.x);
        const int y = static_cast<int>(building->position.y) - 2;
        ClickAt(x, y);
        EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), building);
        EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), c.paid ? c.wood - 4 : c.wood);
        EXPECT_EQ(board->GetLevelStock().GetStock().Coal(), c.paid ? c.coal - 2 : c.coal);
        // One icon per paid resource flies to the building, which waits for them to land.
        EXPECT_EQ(FlyingIcons(), c.paid ? 2u : 0u);
        EXPECT_EQ(building->GetState(), c.paid ? kBuildingWaiting : kBuildingStay);
        EXPECT_EQ(building->Panels().IsMissingPanelShown(), !c.paid);
        // No worker is sent: the click was the whole order.
        EXPECT_FALSE(board->GetOrderDesk().IsQueued(building));
        if (c.paid) {
            ASSERT_TRUE(StepUntil([&] { return FlyingIcons() == 0u; }, 500));
            EXPECT_EQ(building->GetState(), kBuildingWaiting);
            Step(1);
            EXPECT_EQ(building->GetState(), kBuildingWork) << "both icons have landed";
        }
        board->GetOrderDesk().SetSelectedObject(nullptr);
        board.reset();
    }
}

// A building that works by itself takes its work step after the panels have faded for the
// update: in the update its last cycle empties it, the production panel of the building under
// the pointer still rises and its name panel does not; from the next update on the emptied
// building is no longer picked and the production panel fades.
TEST_F(LevelRulesTest, AConcentratingBuildingsPanelsShowItEmptiedFromTheUpdateAfter) {
    LoadSettingsWith("<camp build_time='0.1' gold_upgrade_cost='10'/>",
                     "<camp build_time='0.1' resource_concentrate_name='gold_bar' resource_name='wood' "
                     "resource_count='4' produce_time='1' spawn_resource_count_before_empty='1'/>");
    // Its work and empty looks are its standing one, which the pointer finds.
    for (const char* look : {"work", "empty"})
        folder.write(std::string("data/buildings/camp/") + look + "/back.xml",
                     "<board><Object image='images/test/camp_look' center_pos='10 10'/></board>");
    LoadLevel("wood='10'", "");
    CBuilding* camp = Building("camp");
    ASSERT_NE(camp, nullptr);
    board->GetLevelState().SetStarted(true);
    const int x = static_cast<int>(camp->position.x);
    const int y = static_cast<int>(camp->position.y) - 2;
    gMouseX = x;
    gMouseY = y;
    ClickAt(x, y);
    ASSERT_EQ(camp->GetState(), kBuildingWaiting);
    // The pointer rests on it while it works its one cycle.
    ASSERT_TRUE(StepUntil([&] { return camp->GetState() == kBuildingCycleEnd; }, 1000));
    ASSERT_TRUE(camp->Highlight().IsHighlighted());
    const CBuildingPanels::Alphas& panels = camp->Panels().GetAlphas();
    ASSERT_EQ(panels.production, 1.0f);
    ASSERT_EQ(panels.name, -1.0f);
    Step(1);
    ASSERT_TRUE(camp->IsExhausted());
    EXPECT_EQ(panels.production, 1.0f);
    EXPECT_EQ(panels.name, -1.0f);
    Step(1);
    EXPECT_FALSE(camp->Highlight().IsHighlighted());
    EXPECT_FLOAT_EQ(panels.production, 0.98f);
    EXPECT_EQ(panels.name, -1.0f);
    board->GetOrderDesk().SetSelectedObject(nullptr);
}

// A concentrating building no way leads to shows the blocked way from the camp, and the
// blocked-way sound plays once for the click, as for any other order out of reach.
TEST_F(LevelRulesTest, AClickOnAConcentratingBuildingOutOfReachSaysTheWayIsBlockedOnce) {
    LoadSettingsWith("<gold_mine build_time='1'/>",
                     "<gold_mine build_time='1' resource_concentrate_name='gold_bar' resource_name='wood' "
                     "resource_count='4'/>");
    // A second mine far from every path, clear of the research point over the first.
    LoadLevel("wood='10'",
              "<Object image='images/buildings/gold_mine/stay/gold_mine_stay' center_pos='700 300'/>");
    CBuilding* building = nullptr;
    for (CBuilding* candidate : board->GetLevelStructures().GetBuildings())
        if (candidate->GetTypeName() == "gold_mine" && candidate->position.x > 600.0f)
            building = candidate;
    ASSERT_NE(building, nullptr);
    building->SetBuilt();
    ASSERT_TRUE(building->CanConcentrateResource());
    ASSERT_NE(board->GetLevelStructures().GetMainBuilding(), nullptr);
    ASSERT_FALSE(board->GetLevelStructures().GetMainBuilding()->useWayPoints.empty());
    board->GetLevelState().SetStarted(true);
    app.sounds.clear();
    ClickAt(static_cast<int>(building->position.x), static_cast<int>(building->position.y) - 2);
    EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), building);
    int blocked = 0;
    for (const auto& call : app.sounds)
        if (call.name == "sounds/way_blocked")
            ++blocked;
    EXPECT_EQ(blocked, 1);
    // Nothing is paid for a way that does not lead there.
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), 10);
    EXPECT_EQ(FlyingIcons(), 0u);
    EXPECT_EQ(building->GetState(), kBuildingStay) << "it waits for nothing";
    board->GetOrderDesk().SetSelectedObject(nullptr);
}

// A building waits for the icons of its stock by their flight numbers. Here its icon lands and
// is deleted in the update before the building looks, and a second camp's icon is made right
// after, where the allocator is likely to hand out the landed icon's memory: the first camp must
// still see its own icon landed.
TEST_F(LevelRulesTest, ABuildingStopsWaitingWhenItsIconLandsWhateverFliesAfter) {
    LoadSettingsWith("<camp build_time='0.1' gold_upgrade_cost='10'/>",
                     "<camp build_time='0.1' resource_concentrate_name='gold_bar' resource_name='wood' "
                     "resource_count='4'/>");
    LoadLevel("wood='20'",
              "<Object image='images/buildings/camp/stay/camp' center_pos='100 60' render_queue='1'/>");
    const std::vector<CBuilding*> camps = BuildingsOfType("camp");
    ASSERT_EQ(camps.size(), 2u);
    board->GetLevelState().SetStarted(true);
    auto click = [&](const CBuilding* building) {
        ClickAt(static_cast<int>(building->position.x), static_cast<int>(building->position.y) - 2);
    };
    click(camps[0]);
    ASSERT_EQ(FlyingIcons(), 1u);
    ASSERT_EQ(camps[0]->GetState(), kBuildingWaiting);
    ASSERT_TRUE(StepUntil([&] { return FlyingIcons() == 0u; }, 500));
    ASSERT_EQ(camps[0]->GetState(), kBuildingWaiting);
    click(camps[1]);
    ASSERT_EQ(FlyingIcons(), 1u);
    ASSERT_EQ(camps[1]->GetState(), kBuildingWaiting);
    Step(1);
    EXPECT_EQ(camps[0]->GetState(), kBuildingWork);
    EXPECT_EQ(camps[1]->GetState(), kBuildingWaiting);
    board->GetOrderDesk().SetSelectedObject(nullptr);
}

TEST_F(LevelRulesTest, AnOpenDialogPageDecidesWhatThePointerMayPick) {
    enum class Aim { kNone, kCamp, kTree };
    struct Case {
        const char* what;
        bool modal;
        Aim aim;
        bool campHovered;
    };
    const Case cases[] = {
        {"a free page lets everything be picked", false, Aim::kNone, true},
        {"a modal page lets nothing be picked", true, Aim::kNone, false},
        {"a page aimed at the camp lets it be picked", true, Aim::kCamp, true},
        {"a page aimed elsewhere refuses the camp", false, Aim::kTree, false},
    };
    app.texts[20] = std::u16string(20, u'a');
    folder.write("data/game_dialogs/talk.xml", "<d><p text='20' skip_by_click='0'/></d>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel("", "");
        CBuilding* camp = Building("camp");
        ASSERT_NE(camp, nullptr);
        gMouseX = static_cast<int>(camp->position.x);
        gMouseY = static_cast<int>(camp->position.y) - 2;
        Step(1);
        ASSERT_EQ(board->GetOrderDesk().GetHoveredObject(), camp);
        ASSERT_NE(board->GetContext().Dialogs().StartDialog("data/game_dialogs/talk.xml", 0.0f), nullptr);
        CGameDialogPage& page = board->GetContext().Dialogs().GetOpenDialog()->GetPage(0);
        page.modal = c.modal;
        if (c.aim == Aim::kCamp)
            page.target = camp;
        else if (c.aim == Aim::kTree)
            page.target = board->GetLevelStructures().GetProducers().at(0);
        Step(1);
        EXPECT_EQ(board->GetOrderDesk().GetHoveredObject() == camp, c.campHovered);
        board.reset();
    }
}

// The pointer rests on the research point while the hero looks the spot over: its panel rises,
// and once the research is done (the point stands down for the mine it found) the panel goes,
// though the pointer has not moved.
TEST_F(LevelRulesTest, AFinishedResearchPointTakesItsPanelAway) {
    // The spot looks the same while it is looked over (the pointer stays on it).
    folder.write("data/buildings/research_point/building_process/back.xml",
                 "<board><Object image='images/test/research_look' center_pos='20 20'/></board>");
    // A second research point below way point 4, which the hero reaches.
    LoadLevel("", "<Object image='images/buildings/research_point/building_place/building_place' "
                  "center_pos='140 140'/>");
    board->GetLevelState().SetStarted(true);
    CBuilding* research = nullptr;
    for (CBuilding* building : board->GetLevelStructures().GetBuildings())
        if (building->GetTypeName() == "research_point" && building->position.x < 200.0f)
            research = building;
    ASSERT_NE(research, nullptr);
    gMouseX = static_cast<int>(research->position.x);
    gMouseY = static_cast<int>(research->position.y);
    Step(60);
    ASSERT_EQ(board->GetOrderDesk().GetHoveredObject(), research);
    EXPECT_EQ(research->Panels().GetAlphas().cost, 1.0f);
    ClickAt(gMouseX, gMouseY);
    ASSERT_TRUE(StepUntil([&] { return research->GetState() == kBuildingConstruction; }, 3000));
    ASSERT_TRUE(research->Highlight().IsHighlighted()) << "the pointer is on it while it is looked over";
    ASSERT_TRUE(StepUntil([&] { return !research->IsActive(); }, 3000));
    Step(100);
    const CBuildingPanels::Alphas& panels = research->Panels().GetAlphas();
    for (float alpha : {panels.cost, panels.production, panels.name, panels.upgrade, panels.missing})
        EXPECT_LE(alpha, 0.0f);
}

} // namespace
} // namespace levelrulestest
