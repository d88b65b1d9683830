// The selected building's action buttons explaining themselves on a small level made here: the
// hints filled from the building's actions and faded in while the pointer rests on a button,
// the panels of what a disabled button lacks, both drawn over the level, and the selection by
// a click that speaks at once.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <string>
#include <vector>

#include "game/foundation/app/CGameApp.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/gamedialog/CGameDialogPage.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingPanels.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonState.h"
#include "game/world/producers/CResourceProducer.h"
#include "support/BlockFont.h"

namespace levelhintstest {
namespace {

using levelboardtest::LevelBoardTest;
using Ruba::CGameBoard;

// The camp makes gold, trades gold and wood for food, sells coal for a stone nobody shows, and
// hires for 5 gold.
const char* kHintSettingsXml =
    "<settings>"
    "<building_upgrade_levels camp='3' research_point='9'/>"
    "<resource_producers_settings><tree_00 resource_name='wood' "
    "resource_count='5' interaction_time='1'/></resource_producers_settings>"
    "<buildings_settings>"
    "<camp build_time='0.1' resource_name='gold' resource_count='4' selection_sound='sounds/camp_hello'>"
    "<action_buttons>"
    "<b name='add_worker'/>"
    "<b name='remove_worker'/>"
    "<b name='buy_food_1' gold_cost='3' wood_cost='2' produce_name='food' produce_count='10'/>"
    "<b name='buy_coal_1' coal_cost='1' food_cost='6' produce_name='stone' produce_count='7'/>"
    "<b name='buy_worker' gold_cost='5'/>"
    "</action_buttons></camp>"
    "<research_point build_time='0.1'/><gold_mine build_time='1'/>"
    "<fence obstacle='1' build_time='0.1'/>"
    "</buildings_settings></settings>";

constexpr uint32_t kWhite = 0xFFFFFFFFu;

class LevelHintsTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        app.fonts[CFontSource::kHintFont] = &font;
        const std::pair<int, const char16_t*> texts[] = {
            {102, u"c"},    {103, u"p"},    {105, u"need"}, {106, u"add"}, {107, u"rem"}, {108, u"food"},
            {111, u"hire"}, {121, u"none"}, {122, u"full"}, {124, u"max"}, {128, u"no"},  {140, u"coal"}};
        for (const auto& [id, text] : texts)
            app.texts[id] = text;
        LoadGameSettings(folder.write("data/game_settings.xml", kHintSettingsXml));
        // The camp's layout puts the hire button's top-left at (160, 120) and the food trade's
        // at (-80, 120) (the layout stands at the camp's top-left, (30, 30)).
        WriteCampLayout("<Object image='images/test/buy_food_button' center_pos='-100 100'/>");
        AddImage("images/test/buy_worker_button", 20, 20, 0xFF000000u);
        AddImage("images/test/buy_food_button", 20, 20, 0xFF000000u);
    }
    void TearDown() override {
        gSelectBuildingByMouseOver = false;
        LevelBoardTest::TearDown();
    }
    // The camp's layout: its look, its hire button and the object given.
    void WriteCampLayout(const std::string& object) {
        folder.write("data/buildings/camp/stay/back.xml",
                     "<board><Object image='images/test/camp_look' center_pos='10 10'/>"
                     "<Object image='images/test/buy_worker_button' center_pos='140 100'/>" +
                         object + "</board>");
    }
    // The camp's upgrade costs 10 gold, and its layout holds an upgrade button at the hire
    // button's place.
    void SetUpCampUpgradeCostingGold() {
        std::string settings = kHintSettingsXml;
        const std::string camp = "<camp build_time='0.1'";
        settings.replace(settings.find(camp), camp.size(), camp + " gold_upgrade_cost='10'");
        LoadGameSettings(folder.write("data/game_settings.xml", settings));
        WriteCampLayout("<Object image='images/test/button_upgrade' center_pos='140 100'/>");
        AddImage("images/test/button_upgrade", 20, 20, 0xFF000000u);
        AddImage("images/hud/button_upgrade", 16, 16, 0xFF000000u);
    }
    void LoadLevel(const std::string& attributes = "") {
        // A goal out of reach keeps the level running.
        ASSERT_TRUE(Load(
            WriteLevel(3,
                       "background='data/levels/level_3_back.xml' min_butterlys_count='0' "
                       "max_butterlys_count='0' " +
                           attributes,
                       "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
        board->OnAttachedToManager(nullptr);
        board->GetLevelState().SetStarted(true);
    }
    // Updates of the board and of its action buttons, which a widget manager would run.
    void Run(int updates) {
        for (int i = 0; i < updates; ++i) {
            Step(1);
            for (int action = kActionAddWorker; action < kActionNone; ++action)
                board->GetLevelActionButtons().GetActionButton(action)->Update();
        }
    }
    void PointAt(const Ruba::CMyButton* button) {
        gMouseX = button->GetX() + button->GetWidth() / 2;
        gMouseY = button->GetY() + button->GetHeight() / 2;
    }
    size_t SoundsNamed(const std::string& name) const {
        size_t n = 0;
        for (const auto& call : app.sounds)
            n += call.name == name ? 1 : 0;
        return n;
    }

    testsupport::BlockFont font;
};

TEST_F(LevelHintsTest, AClickedBuildingSpeaksAtOnceAndFillsItsActionsHints) {
    // The camp's upgrade button carries a price of its own beside the camp's upgrade price.
    std::string settings = kHintSettingsXml;
    const std::string hire = "<b name='buy_worker' gold_cost='5'/>";
    settings.insert(settings.find(hire) + hire.size(), "<b name='upgrade' wood_cost='8'/>");
    const std::string camp = "<camp build_time='0.1'";
    settings.insert(settings.find(camp) + camp.size(), " gold_upgrade_cost='9'");
    LoadGameSettings(folder.write("data/game_settings.xml", settings));
    LoadLevel();
    ClickAt(40, 40);
    ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), board->GetLevelStructures().GetMainBuilding());
    EXPECT_EQ(SoundsNamed("sounds/camp_hello"), 1u);
    const CImageEntry* none = nullptr;
    struct Case {
        int action;
        const char16_t* gold;
        const char16_t* wood;
        const char16_t* coal;
        const char16_t* food;
        const char16_t* produce;
        const char* icon; // the cost icon of the produce, or "worker"
    };
    const Case cases[] = {
        // Adding a worker yields what the building makes.
        {kActionAddWorker, u"", u"", u"", u"", u"4", "gold"},
        {kActionRemoveWorker, u"", u"", u"", u"", u"0", nullptr},
        {kActionBuyFood1, u"3", u"2", u"", u"", u"10", "food"},
        // An unknown produce name shows no icon.
        {kActionBuyCoal1, u"", u"", u"1", u"6", u"7", nullptr},
        {kActionBuyWorker, u"5", u"", u"", u"", u"1", "worker"},
        // The upgrade button tells the costs written on it.
        {kActionUpgrade, u"", u"8", u"", u"", u"0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const ActionInfoRecord* info = board->GetLevelActionButtons().GetActionInfo(c.action);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->alpha, 0.0f);
        EXPECT_EQ(info->goldText, c.gold);
        EXPECT_EQ(info->woodText, c.wood);
        EXPECT_EQ(info->coalText, c.coal);
        EXPECT_EQ(info->foodText, c.food);
        EXPECT_EQ(info->produceText, c.produce);
        EXPECT_EQ(info->produceIcon != none, c.icon != nullptr);
    }
    EXPECT_EQ(board->GetLevelActionButtons().GetActionInfo(kActionBuyWood1), nullptr)
        << "the camp has no such action";

    // Selected by the pointer resting on it, it speaks only once it stayed selected.
    board.reset();
    app.sounds.clear();
    gSelectBuildingByMouseOver = true;
    LoadLevel();
    gMouseX = 40;
    gMouseY = 40;
    Run(32);
    ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), board->GetLevelStructures().GetMainBuilding());
    EXPECT_EQ(SoundsNamed("sounds/camp_hello"), 0u);
    Run(45);
    EXPECT_EQ(SoundsNamed("sounds/camp_hello"), 1u);
}

TEST_F(LevelHintsTest, AHintRisesWhileThePointerRestsOnItsButtonAndFallsAfter) {
    LoadLevel("gold='10'");
    ClickAt(40, 40);
    Ruba::CMyButton* hire = board->GetLevelActionButtons().GetActionButton(kActionBuyWorker);
    Run(30); // faded in
    ASSERT_EQ(hire->GetAlpha(), 1.0f);
    PointAt(hire);
    struct Phase {
        const char* what;
        bool over;
        int updates;
        float alpha;
    };
    const Phase phases[] = {
        {"half a second on the button shows nothing yet", true, 50, 0.0f},
        {"then it rises by 2 per second", true, 10, 0.18f},
        {"up to full", true, 100, 1.0f},
        // The button sees the pointer leave in the update after the board's.
        {"the pointer gone, it falls in the next update", false, 11, 0.8f},
        {"down to nothing", false, 100, 0.0f},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.what);
        if (!p.over)
            gMouseX = 0;
        Run(p.updates);
        EXPECT_NEAR(board->GetLevelActionButtons().GetActionInfo(kActionBuyWorker)->alpha, p.alpha, 0.011f);
    }
}

TEST_F(LevelHintsTest, ADisabledButtonsPanelSaysWhatItLacks) {
    struct Case {
        const char* what;
        int action;
        int gold, wood, food;
        int workerLimit;
        const char16_t* title;
        const char16_t* goldText;
        const char16_t* woodText;
        const char16_t* workerText;
        int extraWidth;
        bool treePulses; // the missing wood's sources are shown
    };
    // Each text is 10 pixels a letter and each icon 6 wide, with 10 after each pair.
    const Case cases[] = {
        {"a trade short of wood", kActionBuyFood1, 5, 0, 0, 3, u"need", u"", u"2", u"", 26, true},
        {"a trade short of gold and wood", kActionBuyFood1, 1, 1, 0, 3, u"need", u"2", u"1", u"", 52, true},
        {"a trade that has all it needs", kActionBuyFood1, 5, 5, 0, 3, u"no", u"", u"", u"", 0, false},
        {"a hire short of gold", kActionBuyWorker, 2, 0, 0, 3, u"need", u"3", u"", u"", 26, false},
        {"a hire at the worker limit", kActionBuyWorker, 2, 0, 0, 1, u"max", u"", u"", u"", 0, false},
        {"a worker to add", kActionAddWorker, 0, 0, 0, 3, u"need", u"", u"", u"1", 26, false},
        {"nobody to remove", kActionRemoveWorker, 0, 0, 0, 3, u"none", u"", u"", u"", 0, false},
    };
    for (const char* icon :
         {"images/buildings/gold_cost", "images/buildings/food_cost", "images/buildings/wood_cost",
          "images/buildings/coal_cost", "images/buildings/worker_icon"})
        AddImage(icon, 6, 6, levelboardtest::Palette().at('Y'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel("gold='" + std::to_string(c.gold) + "' wood='" + std::to_string(c.wood) + "' food='" +
                  std::to_string(c.food) + "' workers_at_main_building_max='" +
                  std::to_string(c.workerLimit) + "'");
        Ruba::CMyButton* button = board->GetLevelActionButtons().GetActionButton(c.action);
        board->GetLevelActionButtons().ShowActionRequirements(board->GetLevelStructures().GetMainBuilding(),
                                                              button);
        ASSERT_EQ(board->GetLevelActionButtons().GetActionTooltips().size(), 1u);
        const ActionTooltipRecord& panel = board->GetLevelActionButtons().GetActionTooltips()[0];
        EXPECT_EQ(panel.button, button);
        EXPECT_EQ(panel.title, c.title);
        EXPECT_EQ(panel.goldText, c.goldText);
        EXPECT_EQ(panel.woodText, c.woodText);
        EXPECT_EQ(panel.workerText, c.workerText);
        EXPECT_EQ(panel.extraWidth, c.extraWidth);
        EXPECT_GT(button->GetPulseRepeats(), 0);
        // A tenth of a second into its pulse the tree's scene is drawn glowing.
        Step(10);
        drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
        CResourceProducer* tree = board->GetLevelStructures().GetProducers().at(0);
        EXPECT_EQ(tree->GetLayout()->GetObjects().front()->Highlight().GetAlpha() > 0.0f, c.treePulses);
        board.reset();
    }
}

// Where the camp's upgrade button, disabled for want of gold, lies over its disabled hire
// button, a click there is the upgrade button's: the camp tells what its upgrade lacks and the
// hire's panel stays away; on the rest of the hire button the click is the hire's.
TEST_F(LevelHintsTest, TheDisabledUpgradeButtonTakesTheClickBeforeADisabledActionButton) {
    // The upgrade button's top-left is the hire button's, (160, 120); the hire button is the
    // larger.
    SetUpCampUpgradeCostingGold();
    AddImage("images/hud/buy_worker_button", 40, 40, 0xFF000000u);
    LoadLevel("gold='0'");
    CBuilding* main = board->GetLevelStructures().GetMainBuilding();
    ClickAt(40, 40);
    Run(30);
    Ruba::CMyButton* hire = board->GetLevelActionButtons().GetActionButton(kActionBuyWorker);
    Ruba::CMyButton* upgrade = board->GetLevelActionButtons().GetUpgradeButton(main);
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(hire->IsVisible());
    ASSERT_TRUE(hire->IsDisabled());
    ASSERT_EQ(hire->GetAlpha(), 1.0f);
    ASSERT_TRUE(upgrade->IsVisible());
    ASSERT_TRUE(upgrade->IsDisabled());
    ASSERT_EQ(upgrade->GetX(), hire->GetX());
    ASSERT_EQ(upgrade->GetY(), hire->GetY());
    ASSERT_FALSE(main->Panels().IsMissingPanelShown());

    const int x = upgrade->GetX() + upgrade->GetWidth() / 2;
    const int y = upgrade->GetY() + upgrade->GetHeight() / 2;
    board->OnMouseMove(x, y);
    ClickAt(x, y);
    EXPECT_TRUE(main->Panels().IsMissingPanelShown());
    EXPECT_TRUE(board->GetLevelActionButtons().GetActionTooltips().empty());

    const int hireX = hire->GetX() + hire->GetWidth() - 4;
    const int hireY = hire->GetY() + hire->GetHeight() - 4;
    board->OnMouseMove(hireX, hireY);
    ClickAt(hireX, hireY);
    ASSERT_EQ(board->GetLevelActionButtons().GetActionTooltips().size(), 1u);
    EXPECT_EQ(board->GetLevelActionButtons().GetActionTooltips()[0].button, hire);
}

// What the upgrade lacks is its cost and one free worker, whatever the building is busy with
// (here the camp, waiting for what it was paid, with no worker free): on a click on the disabled
// upgrade button, and on a press that reaches the board after the gold has gone (the widget
// manager hands over a press of the button as it stood at the last refresh).
TEST_F(LevelHintsTest, TheUpgradesShortfallAsksForAWorkerWhateverTheBuildingDoes) {
    struct Case {
        const char* what;
        bool press;
    };
    const Case cases[] = {{"a click on the disabled button", false}, {"a press after the gold went", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpCampUpgradeCostingGold();
        LoadLevel(std::string(c.press ? "gold='10'" : "gold='0'") + " workers_at_main_building='0'");
        Run(2);
        CBuilding* main = board->GetLevelStructures().GetMainBuilding();
        Ruba::CMyButton* upgrade = board->GetLevelActionButtons().GetUpgradeButton(main);
        ASSERT_NE(upgrade, nullptr);
        ASSERT_TRUE(upgrade->IsVisible());
        main->StartWaitingForObjects({});
        ASSERT_NE(main->GetState(), kBuildingStay);
        if (c.press) {
            board->GetLevelStock().SetStock(ResourceAmount());
            board->OnButtonPress(upgrade->GetId());
        } else {
            ASSERT_TRUE(upgrade->IsDisabled());
            ClickAt(upgrade->GetX() + upgrade->GetWidth() / 2, upgrade->GetY() + upgrade->GetHeight() / 2);
        }
        ASSERT_TRUE(main->Panels().IsMissingPanelShown());
        EXPECT_EQ(main->Panels().GetMissingLines()[0], u"10");
        EXPECT_EQ(main->Panels().GetMissingLines()[4], u"1") << "a worker for the upgrade";
        EXPECT_EQ(main->pendingAction, kActionNone);
        board.reset();
    }
}

TEST_F(LevelHintsTest, ADisabledButtonsPanelStaysWhileThePointerDoesAndThenFadesAway) {
    LoadLevel("gold='0'");
    ClickAt(40, 40);
    Run(30);
    Ruba::CMyButton* hire = board->GetLevelActionButtons().GetActionButton(kActionBuyWorker);
    ASSERT_TRUE(hire->IsVisible());
    ASSERT_TRUE(hire->IsDisabled()) << "no gold to hire with";
    PointAt(hire);
    ClickAt(gMouseX, gMouseY);
    ASSERT_EQ(board->GetLevelActionButtons().GetActionTooltips().size(), 1u);
    EXPECT_EQ(SoundsNamed("sounds/not_enough_res"), 1u);
    // It rises to full and stays while the pointer rests on the button, which takes no mouse
    // input while disabled; the button's own hint stays down meanwhile.
    Run(200);
    ASSERT_EQ(board->GetLevelActionButtons().GetActionTooltips().size(), 1u);
    EXPECT_EQ(board->GetLevelActionButtons().GetActionTooltips()[0].alpha, 1.0f);
    EXPECT_EQ(board->GetLevelActionButtons().GetActionInfo(kActionBuyWorker)->alpha, 0.0f);
    // A second click appends a panel of its own, rising from nothing beside the one shown.
    ClickAt(gMouseX, gMouseY);
    const std::vector<ActionTooltipRecord>& panels = board->GetLevelActionButtons().GetActionTooltips();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0].alpha, 1.0f);
    EXPECT_EQ(panels[1].alpha, 0.0f);
    EXPECT_EQ(panels[1].button, hire);
    // The pointer gone: a tenth of a second later (the idle time passes 0.1 s in the 11th update)
    // both leave, each from where it stands, and each goes once faded: the second after 10
    // updates of falling, the first after 51 (computed in float).
    gMouseX = 0;
    Run(10);
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0].alpha, 1.0f);
    EXPECT_NEAR(panels[1].alpha, 0.2f, 1e-4f);
    Run(1);
    EXPECT_TRUE(panels[0].fadingOut);
    EXPECT_TRUE(panels[1].fadingOut);
    EXPECT_NEAR(panels[0].alpha, 0.98f, 1e-4f);
    EXPECT_NEAR(panels[1].alpha, 0.18f, 1e-4f);
    Run(8);
    EXPECT_EQ(panels.size(), 2u);
    Run(1);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_NEAR(panels[0].alpha, 0.8f, 1e-4f);
    Run(40);
    EXPECT_EQ(panels.size(), 1u);
    Run(1);
    EXPECT_TRUE(panels.empty());
}

// A click while the button's panel is leaving does not bring that panel back: it goes on fading
// out and a new one rises in its place.
TEST_F(LevelHintsTest, AClickWhileItsPanelLeavesAddsANewOneAndTheOldOneGoesOn) {
    LoadLevel("gold='0'");
    ClickAt(40, 40);
    Run(30);
    Ruba::CMyButton* hire = board->GetLevelActionButtons().GetActionButton(kActionBuyWorker);
    ASSERT_TRUE(hire->IsDisabled());
    PointAt(hire);
    ClickAt(gMouseX, gMouseY);
    Run(60);
    const std::vector<ActionTooltipRecord>& panels = board->GetLevelActionButtons().GetActionTooltips();
    ASSERT_EQ(panels.size(), 1u);
    ASSERT_EQ(panels[0].alpha, 1.0f);
    const int pointerX = gMouseX;
    gMouseX = 0;
    Run(21);
    ASSERT_TRUE(panels[0].fadingOut);
    const float leaving = panels[0].alpha;
    ASSERT_LT(leaving, 1.0f);

    gMouseX = pointerX;
    ClickAt(gMouseX, gMouseY);
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_TRUE(panels[0].fadingOut);
    EXPECT_EQ(panels[0].alpha, leaving);
    EXPECT_FALSE(panels[1].fadingOut);
    EXPECT_EQ(panels[1].alpha, 0.0f);
    // The pointer back on the button holds the new panel, not the leaving one.
    Run(1);
    EXPECT_LT(panels[0].alpha, leaving);
    EXPECT_NEAR(panels[1].alpha, 0.02f, 1e-6f);
    Run(100);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_FALSE(panels[0].fadingOut);
    EXPECT_EQ(panels[0].alpha, 1.0f);
}

// The panels in the overlay: a hint with the action's name, its price (the hero goes for a
// trade) and its yield, three rows above its button's right end; the requirement panel of
// another button, two rows, 30 above it; both kept inside the screen.
TEST_F(LevelHintsTest, HintsAndRequirementPanelsAreDrawnOverTheirButtons) {
    const std::map<char, uint32_t> palette = {
        {'G', 0xFF00FF00u}, {'Y', 0xFFFFFF00u}, {'W', kWhite}, {'.', 0xFF000000u}, {'B', 0xFF0000FFu}};
    for (int rows = 1; rows <= 4; ++rows) {
        const std::string name = "images/hud/info_panels/resources_dialog_0" + std::to_string(rows);
        for (const char* piece : {"_left", "_middle", "_right"})
            AddImage(name + piece, 10, 18 * rows + 8, palette.at('G'));
    }
    for (const char* icon :
         {"images/buildings/gold_cost", "images/buildings/food_cost", "images/buildings/wood_cost",
          "images/buildings/coal_cost", "images/buildings/worker_icon", "images/buildings/main_person_icon"})
        AddImage(icon, 6, 6, palette.at('B'));
    LoadLevel("gold='0' wood='10'");
    ClickAt(40, 40);
    Ruba::CMyButton* trade = board->GetLevelActionButtons().GetActionButton(kActionBuyFood1);
    Ruba::CMyButton* hire = board->GetLevelActionButtons().GetActionButton(kActionBuyWorker);
    Run(30);
    EXPECT_EQ(trade->GetX(), -80);
    EXPECT_EQ(hire->GetY(), 120);
    PointAt(trade);
    Run(150);
    ASSERT_EQ(board->GetLevelActionButtons().GetActionInfo(kActionBuyFood1)->alpha, 1.0f);
    drawFrame([&](Ruba::Graphics& graphics) { board->DrawOverlay(graphics); });
    // The panel (G) from the button's right end (10) three rows (45) above it at 75: the name
    // centred, then the price with the hero's icon (B) and the yield (the last line's text).
    EXPECT_EQ(letterFrame(palette), "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    ".GGGGGGGGGGG........\n"
                                    ".GGGGGGGGGGG........\n"
                                    ".GGGWWWWGGGG........\n"
                                    ".GGBWWWWBGGG........\n"
                                    ".GWGGGWGGWGG........\n"
                                    ".GWGGGWGGWGG........\n"
                                    ".GGGGGWWGGGG........\n"
                                    "......WW............\n");

    PointAt(hire);
    ClickAt(gMouseX, gMouseY);
    Run(60);
    ASSERT_EQ(board->GetLevelActionButtons().GetActionTooltips().size(), 1u);
    ASSERT_EQ(board->GetLevelActionButtons().GetActionTooltips()[0].alpha, 1.0f);
    ASSERT_EQ(board->GetLevelActionButtons().GetActionInfo(kActionBuyFood1)->alpha, 0.0f);
    drawFrame([&](Ruba::Graphics& graphics) { board->DrawOverlay(graphics); });
    // Two rows, 30 above the hire button, from its right end (164).
    EXPECT_EQ(letterFrame(palette), "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "................GGGG\n"
                                    "................GGGG\n"
                                    "................GGWW\n"
                                    "................GGWW\n"
                                    "..................WW\n"
                                    "..................WW\n");
}

// The camp's own panel, shown while the pointer rests on it, gives the food its first action
// costs and nothing else it costs: the hire button's own panel lists the whole price.
TEST_F(LevelHintsTest, TheCampsPanelShowsTheFoodOfItsFirstAction) {
    struct Case {
        const char* what;
        bool hireFirst;
        int numberWidth; // white pixels across the number's line: one 8-pixel block a digit
    };
    // The buildings' panels write in the simple font.
    app.fonts[CFontSource::kSimpleFont] = &font;
    for (const Case& c : {Case{"the hire first, for 5 gold and 12 food", true, 16},
                          Case{"adding a worker first, for nothing", false, 8}}) {
        SCOPED_TRACE(c.what);
        std::string settings = kHintSettingsXml;
        const std::string hire = "<b name='buy_worker' gold_cost='5'/>";
        settings.erase(settings.find(hire), hire.size());
        const std::string dearHire = "<b name='buy_worker' gold_cost='5' food_cost='12'/>";
        const std::string first = "<b name='add_worker'/>";
        settings.insert(settings.find(first) + (c.hireFirst ? 0 : first.size()), dearHire);
        // A camp that cannot grow: no upgrade button under the pointer takes the panel's place.
        const std::string upgrades = "camp='3' ";
        settings.erase(settings.find(upgrades), upgrades.size());
        LoadGameSettings(folder.write("data/game_settings.xml", settings));
        for (int rows = 1; rows <= 4; ++rows)
            for (const char* piece : {"_left", "_middle", "_right"})
                AddImage("images/hud/info_panels/resources_dialog_0" + std::to_string(rows) + piece, 10,
                         18 * rows + 8, 0xFF00FF00u);
        // Each icon its own colour, so the panel tells which it shows.
        const std::pair<const char*, uint32_t> icons[] = {{"images/buildings/gold_cost", 0xFF1020F0u},
                                                          {"images/buildings/food_cost", 0xFFF02010u},
                                                          {"images/buildings/wood_cost", 0xFF805010u},
                                                          {"images/buildings/coal_cost", 0xFF101080u},
                                                          {"images/buildings/worker_icon", 0xFF10A020u}};
        for (const auto& [name, colour] : icons)
            AddImage(name, 2, 2, colour);
        LoadLevel();
        CBuilding* camp = board->GetLevelStructures().GetBuildings().front();
        gMouseX = static_cast<int>(camp->position.x);
        gMouseY = static_cast<int>(camp->position.y);
        Run(100);
        ASSERT_EQ(board->GetOrderDesk().GetHoveredObject(), camp);
        ASSERT_EQ(camp->Panels().GetAlphas().production, 1.0f);
        drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
        // The food icon and the settler the hire brings; no gold, wood or coal.
        EXPECT_EQ(count(0xFFF02010u), 4);
        EXPECT_EQ(count(0xFF10A020u), 4);
        EXPECT_EQ(count(0xFF1020F0u), 0);
        EXPECT_EQ(count(0xFF805010u), 0);
        EXPECT_EQ(count(0xFF101080u), 0);
        // The number follows the food icon on its line (the icon stands 7 pixels above the
        // line's top, the text's blocks 20 pixels tall from it).
        int iconX = -1;
        int iconY = -1;
        for (int y = 0; y < graphicstest::kHeight && iconX < 0; ++y)
            for (int x = 0; x < graphicstest::kWidth && iconX < 0; ++x)
                if (pixel(x, y) == 0xFFF02010u) {
                    iconX = x;
                    iconY = y;
                }
        ASSERT_GE(iconX, 0);
        int white = 0;
        for (int x = iconX + 2; x < graphicstest::kWidth; ++x)
            white += pixel(x, iconY + 12) == kWhite ? 1 : 0;
        EXPECT_EQ(white, c.numberWidth);
    }
}

// Where the hero serves a building, its panels count him, not a worker: the cost panel of a
// hovered research point place shows the hero's icon, the man's when the profile says so.
TEST_F(LevelHintsTest, TheCostPanelOfABuildingTheHeroServesShowsTheHerosIcon) {
    struct Case {
        const char* male;
        uint32_t shown;
    };
    const uint32_t worker = 0xFF10A020u;
    const uint32_t hero = 0xFFF02010u;
    const uint32_t man = 0xFF1020F0u;
    app.fonts[CFontSource::kSimpleFont] = &font;
    for (int rows = 1; rows <= 4; ++rows)
        for (const char* piece : {"_left", "_middle", "_right"})
            AddImage("images/hud/info_panels/resources_dialog_0" + std::to_string(rows) + piece, 10,
                     18 * rows + 8, 0xFF00FF00u);
    AddImage("images/buildings/worker_icon", 2, 2, worker);
    AddImage("images/buildings/main_person_icon", 2, 2, hero);
    AddImage("images/buildings/main_person_man_icon", 2, 2, man);
    // The place within the frame, its panel held at the frame's top; the camp without its
    // buttons, whose layout would cover the place.
    folder.write("data/buildings/camp/stay/back.xml",
                 "<board><Object image='images/test/camp_look' center_pos='10 10'/></board>");
    std::string scene = levelboardtest::kSceneXml;
    const std::string far = "building_place' center_pos='300 300'";
    scene.replace(scene.find(far), far.size(), "building_place' center_pos='100 60'");
    folder.write("data/levels/level_3_back.xml", scene);
    for (const Case& c : {Case{"no", hero}, Case{"yes", man}}) {
        SCOPED_TRACE(c.male);
        profile.SetFlag("male", c.male, false);
        LoadLevel();
        CBuilding* place = Building("research_point");
        ASSERT_NE(place, nullptr);
        gMouseX = static_cast<int>(place->position.x);
        gMouseY = static_cast<int>(place->position.y);
        Run(100);
        ASSERT_EQ(board->GetOrderDesk().GetHoveredObject(), place);
        ASSERT_EQ(place->Panels().GetAlphas().cost, 1.0f);
        drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
        EXPECT_EQ(count(c.shown), 4);
        for (uint32_t other : {worker, hero, man}) {
            if (other != c.shown) {
                EXPECT_EQ(count(other), 0);
            }
        }
    }
}

// With selection by the pointer, an open tutorial page learns of the building the pointer
// selected: a page waiting for the camp ends; a page waiting for something else goes on.
TEST_F(LevelHintsTest, ABuildingSelectedByThePointerReachesTheOpenTutorialPage) {
    app.texts[20] = std::u16string(40, u'a');
    struct Case {
        const char* marker;
        bool pageEnds;
    };
    for (const Case& c :
         {Case{"tutorial_click_on_main_building", true}, Case{"tutorial_select_coal_mine", false}}) {
        SCOPED_TRACE(c.marker);
        folder.write("data/game_dialogs/tutorial.xml",
                     std::string("<d><p text='20' skip_by_click='0' special_marker='") + c.marker +
                         "'/><p text='20'/></d>");
        gSelectBuildingByMouseOver = true;
        LoadLevel();
        CGameDialog* dialog =
            board->GetContext().Dialogs().StartDialog("data/game_dialogs/tutorial.xml", 0.0f);
        ASSERT_NE(dialog, nullptr);
        gMouseX = 40;
        gMouseY = 40;
        Run(40);
        EXPECT_EQ(board->GetOrderDesk().GetSelectedObject() == board->GetLevelStructures().GetMainBuilding(),
                  c.pageEnds);
        EXPECT_EQ(dialog->GetPage(0).IsEnded(), c.pageEnds);
        board.reset();
    }
}

} // namespace
} // namespace levelhintstest
