// The worker buttons and what income does at once, on a small level made here and played by
// clicks and updates: the looks of the disabled add-worker and buy-worker buttons, the buttons
// of a clicked building coming at once and going away once one was used (a concentration click
// on it shows none until the next refresh), a building's missing resources shown only where an
// order can reach it, a collected item paying for what waited for it in the same moment, the
// resource-panel tutorial of the first level, and the add-worker tutorial pages ended by the
// worker they asked for.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/fonts/FontData.h"
#include "framework/fonts/ImageFont.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/foundation/tuning/ResourceAmount.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/gamedialog/CGameDialogPage.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingAttention.h"
#include "game/world/buildings/CBuildingPanels.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonState.h"
#include "game/world/route/CRouteTrail.h"
#include "game/world/route/CWayPoint.h"

namespace levelworkerbuttonstest {
namespace {

using levelboardtest::LevelBoardTest;
using Ruba::CGameBoard;

// The camp hires; the farm is built in two stages by up to two workers at once, each sent for
// 5 wood; the pigsty costs 5 wood to build; the neighbour's border post costs nothing and sells
// food; a fallen tree is an obstacle.
const char* kButtonsSettingsXml =
    "<settings>"
    "<building_upgrade_levels camp='3' research_point='9'/>"
    "<resource_producers_settings><tree_00 resource_name='wood' "
    "resource_count='5' interaction_time='1'/></resource_producers_settings>"
    "<buildings_settings>"
    "<camp build_time='0.1'><action_buttons><b name='buy_worker'/></action_buttons></camp>"
    "<research_point build_time='0.1'/><gold_mine build_time='1'/>"
    "<fence obstacle='1' build_time='0.1'/><fallen_tree obstacle='1' build_time='1'/>"
    "<farm build_time='1' long_time_building_procces='1' build_count_to_build='2' "
    "workers_to_build_count='2' long_time_building_aliquot_val='100'>"
    "<action_buttons><b name='add_worker' wood_cost='5'/></action_buttons></farm>"
    "<pigsty build_time='1' wood_build_cost='5'/>"
    "<neighbor build_time='0.5'><action_buttons>"
    "<b name='buy_food_1' produce_name='food' produce_count='10' gold_cost='5'/></action_buttons></neighbor>"
    "</buildings_settings></settings>";

// The farm's place stands below way point 3 at (100, 100), the pigsty's below way point 4 at
// (140, 100).
const char* kExtraObjects =
    "<Object image='images/buildings/farm/building_place/building_place' center_pos='100 130'/>"
    "<Object image='images/buildings/pigsty/building_place/building_place' center_pos='140 130'/>";

constexpr const char* kFarmTutorial = "data/game_dialogs/farm_tutorial.xml";

// A fallen tree across way point 3, between the camp and the pigsty's place.
const char* kTreeAcrossTheRoad =
    "<Object image='images/buildings/fallen_tree/building_place/fallen_tree' center_pos='100 100'/>";

// A font that keeps the texts drawn with it and draws nothing.
class CaptionFont : public Ruba::ImageFont {
public:
    CaptionFont() : Ruba::ImageFont(new Ruba::FontData()) {}
    int StringWidth(const std::u16string& text) override { return 6 * static_cast<int>(text.size()); }
    void DrawStringAt(Ruba::Graphics&, int, int, const std::u16string& text, float) override {
        texts.push_back(text);
    }
    bool Drew(const std::u16string& text) const {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::vector<std::u16string> texts;
};

class LevelWorkerButtonsTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        app.texts[20] = u"ab";
        // The missing-resources panel's captions, within reach and out of it.
        app.texts[105] = u"need";
        app.texts[125] = u"cut off";
        app.fonts[CFontSource::kSimpleFont] = &captions;
        LoadGameSettings(folder.write("data/game_settings.xml", kButtonsSettingsXml));
        for (const char* type : {"farm", "pigsty"}) {
            const std::string place =
                std::string("images/buildings/") + type + "/building_place/building_place";
            AddImage(place, 20, 20, levelboardtest::Palette().at('Y'));
            for (const char* stage :
                 {"building_place", "building_process", "building_place_2", "building_process_2"})
                folder.write(std::string("data/buildings/") + type + "/" + stage + "/back.xml",
                             "<board><Object image='images/test/place_look' center_pos='10 10'/></board>");
        }
        AddImage("images/test/place_look", 20, 20, levelboardtest::Palette().at('Y'));
        // The fallen tree blocks the way point under it.
        AddImage("images/buildings/fallen_tree/building_place/fallen_tree", 10, 10,
                 levelboardtest::Palette().at('G'));
        AddImage("images/levels/obstacle_path", 4, 4, levelboardtest::Palette().at('G'));
        folder.write("data/buildings/fallen_tree/building_place/back.xml",
                     "<board><Object image='images/test/place_look' center_pos='5 5'/>"
                     "<Object image='images/levels/obstacle_path' center_pos='5 5'/></board>");
        for (const char* look : {"images/hud/add_worker_button_disabled", "images/hud/add_worker_button_max",
                                 "images/hud/buy_worker_button_disabled", "images/hud/buy_worker_button_max"})
            AddImage(look, 8, 8, levelboardtest::Palette().at('R'));
    }
    // campWords: the property words of the camp's scene object; moreObjects: scene objects
    // besides the fixture's and the farm's and pigsty's places.
    bool LoadLevel(int id, const std::string& attributes, const std::string& campWords = "",
                   const std::string& moreObjects = "") {
        std::string scene = levelboardtest::kSceneXml;
        scene.insert(scene.rfind("</board>"), kExtraObjects + moreObjects);
        if (!campWords.empty()) {
            const std::string camp = "center_pos='40 40' render_queue='1'";
            scene.insert(scene.find(camp) + camp.size(), " " + campWords);
        }
        folder.write("data/levels/level_3_back.xml", scene);
        // A goal out of reach keeps the level running.
        if (!Load(WriteLevel(
                id, "background='data/levels/level_3_back.xml' " + attributes,
                "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")))
            return false;
        board->OnAttachedToManager(nullptr);
        board->GetLevelState().SetStarted(true);
        return true;
    }
    void Click(const CBuilding* building) {
        ClickAt(static_cast<int>(building->position.x), static_cast<int>(building->position.y));
    }
    // Updates of the board and of the action buttons, which the widget manager would update.
    void Run(int updates) {
        for (int i = 0; i < updates; ++i) {
            Step(1);
            for (int action = kActionAddWorker; action < kActionNone; ++action)
                board->GetLevelActionButtons().GetActionButton(action)->Update();
        }
    }
    // Clicks the building and lets its buttons come in; the button of the action.
    Ruba::CMyButton* SelectAndWait(const CBuilding* building, int action) {
        Click(building);
        Run(30);
        return board->GetLevelActionButtons().GetActionButton(action);
    }
    Ruba::RubaImage* Look(const std::string& name) { return app.GetImage(name, false, false, false).image; }
    // Sends the worker to the (first) tree and waits until its wood lies there to be picked up.
    const CSpawnedResource* WoodLyingByTheTree() { return ItemLyingAfterClick(150, 40); }
    CGameDialog* Dialog() { return board->GetContext().Dialogs().GetOpenDialog(); }
    // The neighbour's border post's place below way point 2, as a scene object with the property
    // words given.
    std::string BorderPost(const std::string& words) {
        const std::string look = "images/buildings/neighbor/building_place/neighbor";
        AddImage(look, 20, 20, levelboardtest::Palette().at('Y'));
        for (const char* stage : {"building_place", "stay"})
            folder.write(std::string("data/buildings/neighbor/") + stage + "/back.xml",
                         "<board><Object image='images/test/place_look' center_pos='10 10'/></board>");
        return "<Object image='" + look + "' center_pos='60 130' " + words + "/>";
    }
    // Draws one frame of the board; captions holds its texts.
    void DrawFrame() {
        captions.texts.clear();
        drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    }

    CaptionFont captions;
};

TEST_F(LevelWorkerButtonsTest, TheDisabledWorkerButtonsShowWhetherTheLimitIsReached) {
    struct Case {
        const char* what;
        const char* attributes;
        const char* look;
    };
    const Case cases[] = {
        {"below the worker limit", "workers_at_main_building='1' workers_at_main_building_max='2'",
         "images/hud/buy_worker_button_disabled"},
        {"at the worker limit", "workers_at_main_building='1' workers_at_main_building_max='1'",
         "images/hud/buy_worker_button_max"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(LoadLevel(3, c.attributes));
        Ruba::CMyButton* hire =
            SelectAndWait(board->GetLevelStructures().GetMainBuilding(), kActionBuyWorker);
        EXPECT_EQ(hire->GetDisabledImage(), Look(c.look));
        board.reset();
    }

    // The farm takes two workers: with nobody free the add-worker button shows disabled; once
    // both are on their way it is gone, and its disabled look says the farm is full.
    ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='0' wood='10'"));
    Ruba::CMyButton* add = SelectAndWait(Building("farm"), kActionAddWorker);
    EXPECT_EQ(add->GetAlpha(), 1.0f);
    EXPECT_TRUE(add->IsDisabled());
    EXPECT_EQ(add->GetDisabledImage(), Look("images/hud/add_worker_button_disabled"));
    board.reset();

    ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='2' wood='10'"));
    CBuilding* farm = Building("farm");
    for (int sent = 1; sent <= 2; ++sent) {
        SCOPED_TRACE(sent);
        add = SelectAndWait(farm, kActionAddWorker);
        ASSERT_EQ(add->GetAlpha(), 1.0f);
        ASSERT_FALSE(add->IsDisabled());
        board->OnButtonPress(CGameBoard::kAddWorkerButton);
    }
    add = SelectAndWait(farm, kActionAddWorker);
    EXPECT_EQ(add->GetAlpha(), 0.0f);
    EXPECT_EQ(add->GetDisabledImage(), Look("images/hud/add_worker_button_max"));
}

// The click that selects a building shows its buttons then and there, before any update: they
// take the pointer and fade in.
TEST_F(LevelWorkerButtonsTest, AClickedBuildingsButtonsComeAtOnce) {
    ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='1' workers_at_main_building_max='3'"));
    Ruba::CMyButton* hire = board->GetLevelActionButtons().GetActionButton(kActionBuyWorker);
    ASSERT_FALSE(hire->IsMouseVisible());
    Click(board->GetLevelStructures().GetMainBuilding());
    EXPECT_TRUE(hire->IsVisible());
    EXPECT_TRUE(hire->IsMouseVisible());
    EXPECT_TRUE(hire->IsFadingIn());
    EXPECT_FALSE(hire->IsDisabled());
}

// The worker presses refresh the buttons in the press itself, before any update: an added or
// removed worker sends the farm's buttons away (its buttons were used), a hire hides the
// buy-worker button while it runs, and the upgrade press shows what the stock pays for now.
TEST_F(LevelWorkerButtonsTest, TheWorkerPressesRefreshTheButtonsAtOnce) {
    std::string settings = kButtonsSettingsXml;
    const std::string addWorker = "<b name='add_worker' wood_cost='5'/>";
    settings.insert(settings.find(addWorker) + addWorker.size(), "<b name='remove_worker'/>");
    LoadGameSettings(folder.write("data/game_settings.xml", settings));
    ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='2' workers_at_main_building_max='3' wood='10'"));
    CBuilding* farm = Building("farm");
    Ruba::CMyButton* add = SelectAndWait(farm, kActionAddWorker);
    ASSERT_EQ(add->GetAlpha(), 1.0f);
    board->OnButtonPress(CGameBoard::kAddWorkerButton);
    EXPECT_FALSE(add->IsMouseVisible());
    EXPECT_TRUE(add->IsFadingOut());

    // The worker at work: the farm clicked again offers to take him away.
    for (int updates = 0; updates < 2000 && board->GetPopulation().CountPersonsWorkingAt(farm) == 0;
         ++updates)
        Run(1);
    ASSERT_GT(board->GetPopulation().CountPersonsWorkingAt(farm), 0);
    Ruba::CMyButton* remove = SelectAndWait(farm, kActionRemoveWorker);
    ASSERT_EQ(remove->GetAlpha(), 1.0f);
    board->OnButtonPress(CGameBoard::kRemoveWorkerButton);
    EXPECT_FALSE(remove->IsMouseVisible());
    EXPECT_TRUE(remove->IsFadingOut());

    // Wood enough for another worker comes without a refresh; the upgrade press shows it.
    board->GetLevelStock().SetStock(ResourceAmount());
    add = SelectAndWait(farm, kActionAddWorker);
    ASSERT_TRUE(add->IsDisabled());
    board->GetLevelStock().SetStock(ResourceAmount::Named("wood", 10));
    board->OnButtonPress(CGameBoard::kUpgradeActionButton);
    EXPECT_FALSE(add->IsDisabled());
    EXPECT_TRUE(add->IsMouseVisible());

    Ruba::CMyButton* hire = SelectAndWait(board->GetLevelStructures().GetMainBuilding(), kActionBuyWorker);
    ASSERT_EQ(hire->GetAlpha(), 1.0f);
    board->OnButtonPress(CGameBoard::kBuyWorkerButton);
    EXPECT_FALSE(hire->IsMouseVisible());
    EXPECT_TRUE(hire->IsFadingOut());
}

// A button used on a building selected by a click sends its buttons away, through every refresh,
// until the building is clicked again, straight away or after another building was selected
// (whose own buttons come as ever).
TEST_F(LevelWorkerButtonsTest, ABuildingSelectedByAClickHidesItsButtonsOnceOneWasUsed) {
    for (const bool campBetween : {false, true}) {
        SCOPED_TRACE(campBetween ? "the camp clicked in between" : "clicked again straight away");
        ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='2' workers_at_main_building_max='3' wood='10'"));
        CBuilding* farm = Building("farm");
        Ruba::CMyButton* add = SelectAndWait(farm, kActionAddWorker);
        ASSERT_EQ(add->GetAlpha(), 1.0f);
        board->OnButtonPress(CGameBoard::kAddWorkerButton);
        // A second worker could go, but the buttons leave until the farm is clicked again.
        Run(30);
        EXPECT_EQ(add->GetAlpha(), 0.0f);
        EXPECT_FALSE(add->IsMouseVisible());
        EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), farm);
        Run(100);
        EXPECT_EQ(add->GetAlpha(), 0.0f);
        if (campBetween) {
            Ruba::CMyButton* hire =
                SelectAndWait(board->GetLevelStructures().GetMainBuilding(), kActionBuyWorker);
            EXPECT_EQ(hire->GetAlpha(), 1.0f);
            EXPECT_TRUE(hire->IsMouseVisible());
        }
        Click(farm);
        EXPECT_TRUE(add->IsMouseVisible()) << "they come with the click";
        Run(30);
        EXPECT_EQ(add->GetAlpha(), 1.0f);
        EXPECT_FALSE(add->IsDisabled());
        board.reset();
    }
}

// A click on a building that concentrates its stock selects it without ordering it: when one of
// its buttons was used, that click shows none, and they come with the next refresh (here the one
// its payment asks for).
TEST_F(LevelWorkerButtonsTest, AConcentrationClickShowsUsedButtonsOnlyAtTheNextRefresh) {
    std::string settings = kButtonsSettingsXml;
    const std::string trades = "<neighbor build_time='0.5'>";
    settings.replace(settings.find(trades), trades.size(),
                     "<neighbor build_time='0.5' resource_concentrate_name='gold_bar' resource_name='wood' "
                     "resource_count='4'>");
    const std::string lastTrade = "gold_cost='5'/>";
    settings.insert(settings.find(lastTrade) + lastTrade.size(),
                    "<b name='buy_wood_1' produce_name='wood' produce_count='10' gold_cost='5'/>");
    LoadGameSettings(folder.write("data/game_settings.xml", settings));
    ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='0' gold='50'", "", BorderPost("")));
    CBuilding* post = Building("neighbor");
    ASSERT_NE(post, nullptr);
    post->SetBuilt();
    ASSERT_TRUE(post->CanConcentrateResource());

    // Wood lies by the road, to be picked up later.
    board->GetLevelStock().SpawnResource(150.0f, 90.0f, "wood", "tree_00", 5, 1, 0.0f);
    Run(60);

    // Without wood the click concentrates nothing, but selects the post and shows its buttons.
    Ruba::CMyButton* wood = SelectAndWait(post, kActionBuyWood1);
    ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), post);
    ASSERT_EQ(wood->GetAlpha(), 1.0f);
    // Food bought: the hero sets out to trade, and the buttons leave.
    board->OnButtonPress(CGameBoard::kBuyFood1Button);
    ASSERT_TRUE(board->GetOrderDesk().IsQueued(post));
    Run(20);
    EXPECT_EQ(wood->GetAlpha(), 0.0f);
    // The wood picked up refreshes the buttons, which stay away.
    const CVector2 at = board->GetLevelStock().GetItem(0).GetItemObject()->GetCentre();
    board->OnMouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
    ASSERT_EQ(board->GetLevelStock().GetStock().Wood(), 5);
    Run(5);
    EXPECT_EQ(wood->GetAlpha(), 0.0f);
    EXPECT_FALSE(wood->IsFadingIn());

    // Before the hero is there, the post is clicked again.
    ASSERT_EQ(post->GetState(), kBuildingStay);
    Click(post);
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), 1) << "the click concentrated the wood";
    EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), post);
    EXPECT_FALSE(wood->IsMouseVisible());
    EXPECT_FALSE(wood->IsFadingIn());
    Run(1);
    EXPECT_TRUE(wood->IsFadingIn());
    Run(30);
    EXPECT_EQ(wood->GetAlpha(), 1.0f);
}

// A building's click dialog covers its buttons, which would take presses under it: the click's
// own refresh finds the dialog waiting and sends them away at once, and they stay away while
// nothing refreshes them, unless the dialog's first page keeps them (one that explains them): then
// they come with the update. A refresh something else asked for before the click still comes
// with the update, and shows them beside the dialog, which no longer waits. Once the dialog was
// opened, the next click on the building shows them.
TEST_F(LevelWorkerButtonsTest, AClickDialogHidesTheBuildingsButtonsUnlessItsFirstPageKeepsThem) {
    constexpr const char* kCampDialog = "data/game_dialogs/camp_talk.xml";
    constexpr const char* kOwnPage = "<p text='20' skip_by_click='0'/>";
    struct Case {
        const char* what;
        const char* pages;
        bool woodPickedUpOnTheWay; // by the pointer, just before the click
        bool shown;
    };
    const Case cases[] = {
        {"a dialog of its own", kOwnPage, false, false},
        {"a dialog of its own, wood picked up on the way", kOwnPage, true, true},
        {"a dialog that keeps them",
         "<p text='20' skip_by_click='0' special_marker='dont_hide_building_buttons'/>", false, true},
        {"a later page that would keep them",
         "<p text='20' skip_by_click='0'/><p text='20' special_marker='dont_hide_building_buttons'/>", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write(kCampDialog, std::string("<d>") + c.pages + "</d>");
        ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='1' workers_at_main_building_max='3'",
                              std::string("command_2='dialog_by_click ") + kCampDialog + "'"));
        CBuilding* camp = board->GetLevelStructures().GetMainBuilding();
        ASSERT_TRUE(camp->Attention().HasDialog());
        if (c.woodPickedUpOnTheWay) {
            board->GetLevelStock().SpawnResource(150.0f, 90.0f, "wood", "tree_00", 5, 1, 0.0f);
            Run(60);
            const CVector2 at = board->GetLevelStock().GetItem(0).GetItemObject()->GetCentre();
            board->OnMouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
            ASSERT_EQ(board->GetLevelStock().GetStock().Wood(), 5);
        }
        Ruba::CMyButton* hire = board->GetLevelActionButtons().GetActionButton(kActionBuyWorker);
        Click(camp);
        ASSERT_NE(Dialog(), nullptr);
        ASSERT_EQ(Dialog()->GetFile(), kCampDialog);
        EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), camp);
        EXPECT_FALSE(hire->IsMouseVisible());
        EXPECT_TRUE(hire->IsFadingOut());
        Run(30);
        EXPECT_EQ(hire->GetAlpha(), c.shown ? 1.0f : 0.0f);
        EXPECT_EQ(hire->IsMouseVisible(), c.shown);
        Run(100);
        EXPECT_EQ(hire->GetAlpha(), c.shown ? 1.0f : 0.0f);

        Dialog()->Finish(false);
        for (int i = 0; i < 1000 && Dialog() != nullptr; ++i)
            Run(1);
        ASSERT_EQ(Dialog(), nullptr);
        hire = SelectAndWait(camp, kActionBuyWorker);
        EXPECT_EQ(hire->GetAlpha(), 1.0f);
        EXPECT_TRUE(hire->IsMouseVisible());
        board.reset();
    }
}

// A free border post settles with its click dialog and cannot be clicked again; it stays
// selected. Its buttons went with the dialog, and the next change that refreshes the buttons
// (here the worker back from the tree with the wood) brings them back, as for any selected
// building.
TEST_F(LevelWorkerButtonsTest, AFreeBorderPostShowsItsButtonsAgainAtTheNextRefreshAfterItsDialog) {
    constexpr const char* kPostDialog = "data/game_dialogs/post_talk.xml";
    folder.write(kPostDialog, "<d><p text='20' skip_by_click='0'/></d>");
    ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='1' gold='50'", "",
                          BorderPost(std::string("command_2='dialog_by_click ") + kPostDialog + "'")));
    CBuilding* neighbor = Building("neighbor");
    ASSERT_NE(neighbor, nullptr);
    ASSERT_FALSE(neighbor->IsBuilt());
    // The worker has cut the wood and is on his way back.
    ASSERT_NE(WoodLyingByTheTree(), nullptr);

    Ruba::CMyButton* food = SelectAndWait(neighbor, kActionBuyFood1);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->GetFile(), kPostDialog);
    EXPECT_TRUE(neighbor->IsBuilt());
    EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), neighbor);
    EXPECT_EQ(food->GetAlpha(), 0.0f);
    EXPECT_FALSE(food->IsMouseVisible());
    Dialog()->Finish(false);
    int updates = 0;
    for (; updates < 1000 && food->GetAlpha() < 1.0f; ++updates)
        Run(1);
    EXPECT_LT(updates, 1000) << "the buttons never came back";
    EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), neighbor);
    EXPECT_TRUE(food->IsMouseVisible());
}

// The pigsty's place costs 5 wood, and the level has none. Clicked within reach, it shows what it
// lacks under "need". Clicked with a fallen tree across the road to it, it shows no price (wood
// would not bring a worker there): the route from the camp is drawn with the tree in the way, and
// the warning says "cut off" over no lines.
TEST_F(LevelWorkerButtonsTest, AShortageShowsOnlyAtABuildingAnOrderCanReach) {
    struct Case {
        const char* what;
        const char* moreObjects;
        bool reachable;
        const char16_t* woodLine;
        size_t trails;
        const char16_t* caption;
    };
    const Case cases[] = {
        {"within reach", "", true, u"5", 0, u"need"},
        {"out of reach", kTreeAcrossTheRoad, false, u"", 1, u"cut off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='1' wood='0'", "", c.moreObjects));
        CBuilding* pigsty = Building("pigsty");
        ASSERT_NE(pigsty, nullptr);
        Click(pigsty);
        EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), pigsty);
        EXPECT_EQ(pigsty->IsReachable(), c.reachable);
        EXPECT_TRUE(pigsty->Panels().IsMissingPanelShown());
        EXPECT_EQ(pigsty->Panels().GetMissingLines()[2], c.woodLine);
        EXPECT_EQ(board->GetOrderDesk().GetRouteTrailCount(), c.trails);
        if (c.trails > 0) {
            EXPECT_FALSE(board->GetOrderDesk().GetRouteTrails().front()->GetDots().empty());
        }
        // Nothing was ordered.
        EXPECT_EQ(pigsty->GetState(), kBuildingPlace);
        EXPECT_FALSE(board->GetOrderDesk().HasQueuedOrders());
        Run(60);
        DrawFrame();
        EXPECT_TRUE(captions.Drew(c.caption));
        EXPECT_FALSE(captions.Drew(c.reachable ? u"cut off" : u"need"));
        board.reset();
    }
}

// A click on a building out of reach shows the blocked way from the camp and says so aloud; a
// trade pressed for it shows the way too, silently.
TEST_F(LevelWorkerButtonsTest, OnlyAClickOutOfReachSaysTheWayIsBlocked) {
    std::string settings = kButtonsSettingsXml;
    const std::string pigsty = "<pigsty build_time='1' wood_build_cost='5'>";
    settings.replace(settings.find("<pigsty build_time='1' wood_build_cost='5'/>"), pigsty.size() + 1,
                     pigsty + "<action_buttons><b name='buy_food_1' produce_name='food' produce_count='10' "
                              "gold_cost='5'/></action_buttons></pigsty>");
    LoadGameSettings(folder.write("data/game_settings.xml", settings));
    ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='1' gold='10'", "", kTreeAcrossTheRoad));
    CBuilding* pigstyPlace = Building("pigsty");
    ASSERT_NE(pigstyPlace, nullptr);
    auto blockedSounds = [&] {
        return std::count_if(app.sounds.begin(), app.sounds.end(),
                             [](const auto& call) { return call.name == "sounds/way_blocked"; });
    };
    app.sounds.clear();
    Click(pigstyPlace);
    ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), pigstyPlace);
    EXPECT_EQ(board->GetOrderDesk().GetRouteTrailCount(), 1u);
    EXPECT_EQ(blockedSounds(), 1);

    app.sounds.clear();
    board->GetLevelActionButtons().GetActionButton(kActionBuyFood1)->SetAlpha(1.0f);
    board->OnButtonPress(CGameBoard::kBuyFood1Button);
    EXPECT_EQ(board->GetOrderDesk().GetRouteTrailCount(), 2u);
    EXPECT_EQ(blockedSounds(), 0);
    EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), 10) << "nothing is paid";
}

// The pigsty was clicked within reach and shows the wood it lacks. Then the way to it closes (as
// what falls across a road closes it), and the pointer picks up 5 wood: the buttons' refresh finds
// the pigsty out of reach, so its warning keeps its line, the wood notwithstanding, and says "cut
// off".
TEST_F(LevelWorkerButtonsTest, AWarningShownSaysSoOnceTheBuildingIsCutOff) {
    ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='1' wood='0'"));
    CBuilding* pigsty = Building("pigsty");
    ASSERT_NE(pigsty, nullptr);
    Click(pigsty);
    ASSERT_TRUE(pigsty->IsReachable());
    ASSERT_EQ(pigsty->Panels().GetMissingLines()[2], u"5");
    Run(60);
    DrawFrame();
    EXPECT_TRUE(captions.Drew(u"need"));

    CWayPoint* road = board->GetWayGraphs().FindWayPointById(3);
    ASSERT_NE(road, nullptr);
    road->blocked = true;
    board->GetLevelStock().SpawnResource(150.0f, 90.0f, "wood", "tree_00", 5, 1, 0.0f);
    Run(60);
    const CVector2 at = board->GetLevelStock().GetItem(0).GetItemObject()->GetCentre();
    board->OnMouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
    ASSERT_EQ(board->GetLevelStock().GetStock().Wood(), 5);
    EXPECT_FALSE(pigsty->IsReachable());
    EXPECT_TRUE(pigsty->Panels().IsMissingPanelShown());
    EXPECT_EQ(pigsty->Panels().GetMissingLines()[2], u"5");
    Run(1);
    DrawFrame();
    EXPECT_TRUE(captions.Drew(u"cut off"));
    EXPECT_FALSE(captions.Drew(u"need"));
    EXPECT_TRUE(captions.Drew(u"5"));
}

TEST_F(LevelWorkerButtonsTest, ACollectedItemPaysForWhatWaitedForItAtOnce) {
    ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='1' wood='0'"));
    const CSpawnedResource* wood = WoodLyingByTheTree();
    ASSERT_NE(wood, nullptr);
    // The pigsty's price cannot be paid: its warning shows; the farm's add-worker button is
    // disabled for want of wood.
    CBuilding* pigsty = Building("pigsty");
    ASSERT_NE(pigsty, nullptr);
    Click(pigsty);
    ASSERT_TRUE(pigsty->Panels().IsMissingPanelShown());
    Ruba::CMyButton* add = SelectAndWait(Building("farm"), kActionAddWorker);
    ASSERT_TRUE(add->IsDisabled());
    // The moment the wood is collected, both know, before any update.
    const CVector2 at = wood->GetItemObject()->GetCentre();
    board->OnMouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
    ASSERT_EQ(board->GetLevelStock().GetStock().Wood(), 5);
    EXPECT_FALSE(add->IsDisabled());
    EXPECT_FALSE(pigsty->Panels().IsMissingPanelShown());
}

TEST_F(LevelWorkerButtonsTest, TheFirstItemCollectedInTheFirstLevelExplainsTheResourcePanelOnce) {
    folder.write("data/game_dialogs/tutorial_resource_panel.xml", "<d><p text='20'/></d>");
    struct Case {
        const char* what;
        int level;
        const char* skipped;
        const char* shown;
        bool opens;
    };
    const Case cases[] = {
        {"the first level", 0, "no", "no", true},
        {"the tutorial skipped", 0, "yes", "no", false},
        {"shown to the profile before", 0, "no", "yes", false},
        {"another level", 3, "no", "no", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile.SetFlag("tutorial_skiped", c.skipped, false);
        profile.SetFlag("resource_panel_tutorial", c.shown, false);
        ASSERT_TRUE(LoadLevel(c.level, "workers_at_main_building='1' wood='0'"));
        // The first level keeps its workers in the camp until its tutorial lets them out: the
        // wood is dropped where a tree would drop it, and picked up by the pointer.
        board->GetLevelStock().SpawnResource(150.0f, 90.0f, "wood", "tree_00", 5, 1, 0.0f);
        Step(60);
        ASSERT_EQ(board->GetLevelStock().GetItemCount(), 1u);
        const CSpawnedResource* wood = &board->GetLevelStock().GetItem(0);
        ASSERT_TRUE(wood->IsLying());
        const CVector2 at = wood->GetItemObject()->GetCentre();
        board->OnMouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
        ASSERT_EQ(board->GetLevelStock().GetStock().Wood(), 5);
        EXPECT_EQ(Dialog() != nullptr &&
                      Dialog()->GetFile() == "data/game_dialogs/tutorial_resource_panel.xml",
                  c.opens);
        EXPECT_EQ(profile.GetFlag("resource_panel_tutorial"), c.opens ? "yes" : c.shown);
        board.reset();
    }
}

// Two pages that wait for a worker added to the farm: the first ends when the add-worker button
// sends one; the second still waits after that worker arrived.
TEST_F(LevelWorkerButtonsTest, TheAddWorkerTutorialPagesEndByTheWorkerTheyAskedFor) {
    const std::string page = "<p text='20' special_marker='tutorial_click_add_worker_farm' skip_by_time='0' "
                             "skip_by_click='0' modal='0'/>";
    folder.write(kFarmTutorial, "<d>" + page + page + "</d>");
    ASSERT_TRUE(LoadLevel(3, "workers_at_main_building='1' wood='10'"));
    board->GetContext().Dialogs().StartDialog(kFarmTutorial, 0.0f);
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_EQ(Dialog()->GetFile(), kFarmTutorial);
    Step(300);
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_EQ(Dialog()->GetCurrentPageIndex(), 0);
    CBuilding* farm = Building("farm");
    Ruba::CMyButton* add = SelectAndWait(farm, kActionAddWorker);
    ASSERT_EQ(add->GetAlpha(), 1.0f);
    board->OnButtonPress(CGameBoard::kAddWorkerButton);
    Step(100);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->GetCurrentPageIndex(), 1);

    CPerson* worker = nullptr;
    for (CPerson* person : board->GetPopulation().GetPersons())
        if (person->IsWorker())
            worker = person;
    ASSERT_NE(worker, nullptr);
    int updates = 0;
    while (worker->Orders().GetState() != CPersonState::kWork && updates < 1000) {
        Step(1);
        ++updates;
    }
    ASSERT_EQ(worker->Orders().GetState(), CPersonState::kWork);
    Step(450);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->GetCurrentPageIndex(), 1);
    EXPECT_FALSE(Dialog()->GetCurrentPage()->IsEnded());
    // The arrival gives the page five more seconds to show, but a page that does not run on
    // its time waits on for the next worker; the skip button ends it.
    Step(100);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->GetCurrentPageIndex(), 1);
    EXPECT_FALSE(Dialog()->GetCurrentPage()->IsEnded());
    board->OnButtonPress(CGameBoard::kSkipButton);
    EXPECT_TRUE(Dialog() == nullptr || Dialog()->IsFinished());
}

} // namespace
} // namespace levelworkerbuttonstest
