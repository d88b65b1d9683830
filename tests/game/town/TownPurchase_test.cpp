// Buying town buildings and their upgrades with stars: what a click buys, what its price panel
// names, what a shortage shows, what the profile file holds after each purchase, and the
// end-of-game dialog.
#include <gtest/gtest.h>

#include "TownEconomyFixture.h"

#include <iterator>

#include "../screens/widgets/RecordingGraphics.h"
#include "framework/app/RubaAppBase.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/foundation/boards/CPlaceholderBoard.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/town/economy/CTownPurchase.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

class TownPurchaseTest : public ::testing::Test, public towntest::EconomyWorld {
protected:
    void TearDown() override { TakeOffScreen(); }
    void SetStars(int stars) { Ann().SetFlag("stars_count", std::to_string(stars), false); }
    // The town as a widget of the screen's widget manager, which hands it the pointer and
    // keeps which buttons are held, as in the game.
    void OpenOnScreen() {
        TakeOffScreen();
        OpenTown();
        widgets.SetScreenArea(IntRect(0, 0, 1024, 768), IntRect(0, 0, 1024, 768));
        town->Resize(0, 0, 1024, 768);
        widgets.AddWidget(town.get());
    }
    void TakeOffScreen() {
        if (town && town->GetManager() != nullptr)
            widgets.RemoveWidget(town.get());
    }
    // Fixed updates of the whole widget tree, the town among it.
    void Frames(int count) {
        const testsupport::CurrentFolder here(folder_.path());
        for (int i = 0; i < count; ++i) {
            CScreenFader::GetInstance()->Update();
            widgets.UpdateFrame();
        }
    }
    // The pointer moved on the screen; the application passes its position to the game.
    void PointerTo(int x, int y) {
        gMouseX = x;
        gMouseY = y;
        widgets.HandleMouseMove(x, y);
    }

    Ruba::RubaAppBase application;
    Ruba::WidgetManager widgets{&application};
    bool Played(const std::string& sound) const {
        for (const auto& call : app.sounds)
            if (call.name == sound)
                return true;
        return false;
    }
};

TEST_F(TownPurchaseTest, AClickBuysTheBuildingOnlyWithEnoughStars) {
    struct Case {
        int stars;
        bool bought;
        int starsAfter;
        const char* missing; // the warning's number of missing stars
    } cases[] = {
        {5, true, 2, ""},
        {3, true, 0, ""},
        {2, false, 2, "1"},
        {0, false, 0, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        SetStars(c.stars);
        Ann().SetFlag("building_builded_building_1", "", false);
        OpenTown();
        app.sounds.clear();
        Click(110, 410);
        CTownBuilding* house = Building("building_1");
        EXPECT_EQ(Ann().GetStars(), c.starsAfter);
        EXPECT_EQ(Ann().GetFlag("building_builded_building_1"), c.bought ? "yes" : "");
        EXPECT_EQ(town->Economy().IsBuildingQueued(house), c.bought);
        EXPECT_EQ(town->Economy().GetFloatingTexts().size(), c.bought ? 1u : 0u);
        EXPECT_EQ(Played("sounds/worker_start_action/worker_start_action_0000"), c.bought);
        EXPECT_EQ(Played("sounds/not_enough_res"), !c.bought);
        EXPECT_EQ(house->IsWarningShown(), !c.bought);
        if (!c.bought) {
            EXPECT_EQ(house->GetMissingStarsText(), ToWide(c.missing));
        }
        // A second click on the bought building neither buys nor pays again.
        Click(110, 410);
        EXPECT_EQ(Ann().GetStars(), c.starsAfter);
        EXPECT_EQ(town->Economy().IsBuildingQueued(house) || town->Workers().IsBuildingAssigned(house),
                  c.bought);
    }
}

TEST_F(TownPurchaseTest, APurchaseReachesTheTownThroughTheApplicationOnlyWhileItIsTheCurrentBoard) {
    CPlaceholderBoard other(kBoardSelectLevel, "data/select_level/select_level.xml", nullptr);
    enum class Current { kTown, kNone, kOther };
    struct Case {
        const char* name;
        Current current;
        bool bought;
    } cases[] = {
        {"the town", Current::kTown, true},
        {"no board", Current::kNone, false},
        {"another board", Current::kOther, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStars(10);
        Ann().SetFlag("building_builded_building_1", "", false);
        OpenTown();
        app.currentBoard = c.current == Current::kTown   ? static_cast<CSwitchableBoard*>(town.get())
                           : c.current == Current::kNone ? nullptr
                                                         : &other;
        app.sounds.clear();
        Click(110, 410);
        CTownBuilding* house = Building("building_1");
        // The click presses the building either way; only the town as the current board
        // records the purchase.
        EXPECT_EQ(town->Buildings().GetPressed(), house);
        EXPECT_EQ(Ann().GetStars(), c.bought ? 7 : 10);
        EXPECT_EQ(Ann().GetFlag("building_builded_building_1"), c.bought ? "yes" : "");
        EXPECT_EQ(town->Economy().IsBuildingQueued(house), c.bought);
        EXPECT_EQ(Played("sounds/worker_start_action/worker_start_action_0000"), c.bought);
        EXPECT_FALSE(house->IsWarningShown());
        app.currentBoard = town.get();
    }
}

TEST_F(TownPurchaseTest, TheTownRecordsOnlyThePurchaseOfTheBuildingJustPressedAndOnlyOnce) {
    SetStars(10);
    Ann().SetFlag("building_builded_building_1", "", false);
    OpenTown();
    // Reported with nothing pressed: the workers' sound, and nothing bought.
    app.sounds.clear();
    EXPECT_EQ(CBoardSwitcher::Get().NotifyTownBuildingChange("building_1", false), 0);
    EXPECT_TRUE(Played("sounds/worker_start_action/worker_start_action_0000"));
    EXPECT_EQ(Ann().GetStars(), 10);
    EXPECT_TRUE(town->Economy().GetBuildQueue().empty());
    Click(110, 410);
    ASSERT_EQ(Ann().GetStars(), 7);
    ASSERT_EQ(town->Buildings().GetPressed(), Building("building_1"));
    // The pressed building reported again, for another building, or for another step than
    // its next one: nothing more is queued or paid.
    struct Report {
        const char* name;
        bool upgrade;
    } reports[] = {{"building_1", false}, {"mill", false}, {"building_1", true}};
    for (const Report& r : reports) {
        SCOPED_TRACE(std::string(r.name) + (r.upgrade ? " upgrade" : " build"));
        EXPECT_EQ(CBoardSwitcher::Get().NotifyTownBuildingChange(r.name, r.upgrade), 0);
        EXPECT_EQ(Ann().GetStars(), 7);
        EXPECT_EQ(town->Economy().GetBuildQueue().size(), 1u);
    }
    // The press lasts one update.
    Step(1);
    EXPECT_EQ(town->Buildings().GetPressed(), nullptr);
}

TEST_F(TownPurchaseTest, OnlyAShortClickOfTheFirstBuildingBuysOnTheFirstVisit) {
    // Button codes: 1 the left button, -1 the right one, 3 the middle one. The hold is timed
    // in the town's updates while the widget manager reports the left button down; 40 steps of
    // 0.01 s add up in float to a crumb below 0.4 s, 41 to above it.
    struct Case {
        int x;
        int heldUpdates; // the button held this long before the release
        int button;
        bool bought;
    } cases[] = {
        {110, 0, 1, true},   {110, 0, 3, true}, // any button's release is a click
        {110, 0, -1, true},                     //
        {110, 39, 1, true},                     //
        {110, 40, 1, true},                     // 0.39999989 s
        {110, 41, 1, false},                    // a drag of the camera
        {110, 45, -1, true},                    // only the left button's hold is timed
        {110, 45, 3, true},                     //
        {310, 0, 1, false},                     // the mill waits until building_1 stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.heldUpdates) + " " +
                     std::to_string(c.button));
        SetStars(10);
        Ann().SetFlag("building_builded_building_1", "", false);
        OpenOnScreen();
        PointerTo(c.x, 410);
        Frames(4);
        widgets.HandleMouseDown(c.x, 410, c.button);
        Frames(c.heldUpdates);
        widgets.HandleMouseUp(c.x, 410, c.button);
        EXPECT_EQ(Ann().GetStars(), c.bought ? 7 : 10);
        EXPECT_FALSE(Mill()->IsWarningShown());
    }
}

TEST_F(TownPurchaseTest, APressMadeWhileTheTownLoadsIsTimedOnceItRuns) {
    // The press reaches a town that is still loading, which ignores it; the button stays held
    // while the town comes up, and only the time held since then counts.
    struct Case {
        int heldAfterLoading;
        bool bought;
    } cases[] = {
        {5, true},   // a click
        {45, false}, // a drag of the camera
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldAfterLoading);
        SetStars(10);
        Ann().SetFlag("building_builded_building_1", "", false);
        skipLoading = false;
        OpenOnScreen();
        ASSERT_TRUE(town->Loading().IsActive());
        PointerTo(110, 410);
        widgets.HandleMouseDown(110, 410, 1);
        int loading = 0;
        while (town->Loading().IsActive() && loading < 3000) {
            Frames(1);
            ++loading;
        }
        ASSERT_FALSE(town->Loading().IsActive());
        Frames(c.heldAfterLoading);
        EXPECT_EQ(town->Buildings().GetHovered(), Building("building_1"));
        widgets.HandleMouseUp(110, 410, 1);
        EXPECT_EQ(Ann().GetStars(), c.bought ? 7 : 10);
    }
    skipLoading = true;
}

TEST_F(TownPurchaseTest, AClickBuysTheBuildingTheLastUpdateFoundUnderThePointer) {
    // The town looks for the building under the pointer in each update; a click in the same
    // frame as a move buys what that update found, not what lies under the pointer now.
    constexpr int kSiteX = 110;
    constexpr int kSiteY = 410;
    constexpr int kAwayX = 600;
    constexpr int kAwayY = 100;
    struct Case {
        const char* what;
        bool restedOnSite; // where the pointer rested through the updates before the click
        bool movedToSite;  // where the click is, after a move in the same frame
        bool moveEvent;    // the move reached the town before the press
        bool bought;
    } cases[] = {
        {"rested on the site", true, true, true, true},
        {"moved onto the site and clicked in one frame", false, true, true, false},
        {"clicked on the site with no move", false, true, false, false},
        {"moved off the site and clicked in one frame", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetStars(10);
        Ann().SetFlag("building_builded_building_1", "", false);
        OpenTown();
        const int restX = c.restedOnSite ? kSiteX : kAwayX;
        const int restY = c.restedOnSite ? kSiteY : kAwayY;
        gMouseX = restX;
        gMouseY = restY;
        town->OnMouseMove(restX, restY);
        Step(5);
        ASSERT_EQ(town->Buildings().GetHovered(), c.restedOnSite ? Building("building_1") : nullptr);
        const int x = c.movedToSite ? kSiteX : kAwayX;
        const int y = c.movedToSite ? kSiteY : kAwayY;
        if (c.moveEvent) {
            gMouseX = x;
            gMouseY = y;
            town->OnMouseMove(x, y);
        }
        town->OnMouseDown(x, y, 1);
        town->OnMouseUp(x, y, 1);
        EXPECT_EQ(Ann().GetStars(), c.bought ? 7 : 10);
        EXPECT_EQ(Ann().GetFlag("building_builded_building_1"), c.bought ? "yes" : "");
        // The press is passed on in the next update, which no building may be hovered in.
        Step(1);
        EXPECT_EQ(town->Buildings().GetPressed(), nullptr);
    }
}

TEST_F(TownPurchaseTest, TheFirstBuildingWaitsForItsTutorialToAskForIt) {
    app.texts[20] = u"Build your first house";
    const char* tutorial = "data/game_dialogs/town_dialogs/building_1_tutorial.xml";
    // Clicks on the town turn the first two pages; the third asks for the house.
    folder_.write(tutorial, "<d><p text='20' skip_by_click='1'/><p text='20' skip_by_click='1'/>"
                            "<p text='20' skip_by_click='0'/></d>");
    SetStars(10);
    OpenTown();
    {
        const testsupport::CurrentFolder here(folder_.path());
        ASSERT_TRUE(Dialog().Open(tutorial, true));
    }
    ASSERT_EQ(Dialog().Slot().Get()->GetCurrentPageIndex(), 0);
    Click(110, 410);
    EXPECT_EQ(Ann().GetStars(), 10);
    EXPECT_EQ(town->Buildings().GetHovered(), nullptr);
    for (int clicks = 0; clicks < 20 && Dialog().Slot().Get()->GetCurrentPageIndex() < 2; ++clicks) {
        EXPECT_EQ(Ann().GetStars(), 10);
        Click(900, 900);
        Step(20);
    }
    ASSERT_EQ(Dialog().Slot().Get()->GetCurrentPageIndex(), 2);
    Click(110, 410);
    EXPECT_EQ(Ann().GetStars(), 7);
    EXPECT_EQ(Ann().GetFlag("building_builded_building_1"), "yes");
}

TEST_F(TownPurchaseTest, TheTutorialHoldsEveryBuildingOffItsAskingPageEvenOnceTheFirstStands) {
    app.texts[20] = u"Build your first house";
    const char* tutorial = "data/game_dialogs/town_dialogs/building_1_tutorial.xml";
    folder_.write(tutorial, "<d><p text='20' skip_by_click='1'/><p text='20' skip_by_click='1'/>"
                            "<p text='20' skip_by_click='0'/></d>");
    SetStars(10);
    Ann().SetFlag("building_builded_building_1", "yes", false);
    OpenTown();
    {
        const testsupport::CurrentFolder here(folder_.path());
        ASSERT_TRUE(Dialog().Open(tutorial, true));
    }
    ASSERT_EQ(Dialog().Slot().Get()->GetCurrentPageIndex(), 0);
    ClickMill();
    EXPECT_EQ(Ann().GetStars(), 10);
    EXPECT_EQ(town->Buildings().GetHovered(), nullptr);
    for (int clicks = 0; clicks < 20 && Dialog().Slot().Get()->GetCurrentPageIndex() < 2; ++clicks) {
        Click(900, 900);
        Step(20);
    }
    ASSERT_EQ(Dialog().Slot().Get()->GetCurrentPageIndex(), 2);
    ClickMill();
    EXPECT_EQ(Ann().GetStars(), 7);
    EXPECT_EQ(Ann().GetFlag("building_builded_mill"), "yes");
}

TEST_F(TownPurchaseTest, ABuildingPlacedTwiceIsBoughtOnce) {
    sceneObjects_ += "<Object image=\"data/town_buildings/mill/building_place/back.xml\" pos=\"500 400\"/>";
    SetStars(20);
    Ann().SetFlag("building_builded_building_1", "yes", false);
    OpenTown();
    ClickMill();
    Click(510, 410);
    EXPECT_EQ(ReadBack().stars, 17);
    EXPECT_EQ(town->Economy().GetFloatingTexts().size(), 1u);
}

// The upgrade arrow shows once the levels won allow the upgrade, whatever the stars: with none
// left it still shows, and its click says how many stars are missing instead of buying.
TEST_F(TownPurchaseTest, TheUpgradeArrowShowsWithoutStarsAndItsClickTellsWhatIsMissing) {
    SetStars(0);
    Ann().SetFlag("building_builded_building_1", "yes", false);
    Ann().SetFlag("building_builded_mill", "yes", false);
    OpenTown();
    ASSERT_TRUE(Mill()->IsBuilt());
    Step(100);
    EXPECT_TRUE(Mill()->IsUpgradeAllowed());
    EXPECT_EQ(Mill()->GetUpgradeButtonAlpha(), 1.0f);
    app.sounds.clear();
    ClickMillUpgrade();
    EXPECT_EQ(ReadBack().upgraded, "");
    EXPECT_EQ(Ann().GetStars(), 0);
    EXPECT_FALSE(town->Economy().IsBuildingQueued(Mill()));
    EXPECT_TRUE(Played("sounds/not_enough_res"));
    EXPECT_TRUE(Mill()->IsWarningShown());
    EXPECT_EQ(Mill()->GetMissingStarsText(), ToWide("2"));
    // The arrow stays: the upgrade is still there to be bought once stars are won.
    Step(100);
    EXPECT_EQ(Mill()->GetUpgradeButtonAlpha(), 1.0f);
}

// A shortage's warning stands at least 2.5 s and as long as the pointer stays on the building:
// its time grows by 0.01 an update from the update after the click and passes 2.5 in float at
// the 251st.
TEST_F(TownPurchaseTest, TheShortageWarningStandsTwoAndAHalfSecondsAndWhileThePointerStays) {
    struct Case {
        const char* what;
        int stayUpdates; // the pointer rests on the mill this long after the click
        int withdrawnAfterLeaving;
    } cases[] = {
        {"the pointer leaves at once", 0, 251},
        {"the pointer stays 2 s", 200, 51},
        {"the pointer stays 4 s", 400, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetStars(0);
        Ann().SetFlag("building_builded_building_1", "yes", false);
        OpenTown();
        ClickMill();
        ASSERT_TRUE(Mill()->IsWarningShown());
        Step(c.stayUpdates);
        EXPECT_TRUE(Mill()->IsWarningShown());
        gMouseX = 900;
        gMouseY = 700;
        town->OnMouseMove(900, 700);
        EXPECT_EQ(StepUntil([&] { return !Mill()->IsWarningShown(); }, 1000), c.withdrawnAfterLeaving);
    }
}

// The price panel over a built building names an upgrade only while one is allowed. An upgrade
// bought with the pointer held on its button: its panel shows the upgrade's price until the
// work starts and fades while it runs; once the upgrade stands, the panel fading on names the
// second upgrade and its price when that is allowed, else the build and its price. An
// obstacle's panel names its clearing and its price.
TEST_F(TownPurchaseTest, ThePricePanelNamesAnUpgradeOnlyWhileOneIsAllowed) {
    screentest::StubFont font;
    app.fonts[CFontSource::kHintFont] = &font;
    app.texts[159] = u"build";
    app.texts[160] = u"clear";
    app.texts[163] = u"upgrade";
    // The label and the price of the mill's panel as the town draws it now, and its alpha.
    struct Panel {
        std::u16string label;
        std::u16string price;
        int alpha = 0;
    };
    const auto drawnPanel = [&] {
        screentest::RecordingGraphics graphics;
        town->Draw(graphics);
        Panel panel;
        const std::vector<screentest::DrawCall> texts = graphics.Of(screentest::DrawCall::kText);
        for (size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i].text == u"build" || texts[i].text == u"clear" || texts[i].text == u"upgrade") {
                EXPECT_TRUE(panel.label.empty()) << "one panel";
                panel.label = texts[i].text;
                panel.price = texts[i + 1].text;
                panel.alpha = texts[i].color.alpha;
            }
        return panel;
    };
    struct Case {
        const char* what;
        int secondUpgradeAfterLevel;
        const char16_t* labelAfter;
        const char16_t* priceAfter;
        const char16_t* labelLater; // two seconds later
    };
    for (const Case& c : {Case{"the second upgrade allowed", 0, u"upgrade", u"4", u"upgrade"},
                          Case{"the second upgrade not yet allowed", 999, u"build", u"3", u""}}) {
        SCOPED_TRACE(c.what);
        gTownBuildingsSettings["mill"].canBeUpgradedToLevel2AfterLevelId = c.secondUpgradeAfterLevel;
        // A short upgrade: it stands while its panel is still fading.
        gTownBuildingsSettings["mill"].buildTime = 0.2f;
        SetStars(20);
        Ann().SetFlag("building_builded_building_1", "yes", false);
        Ann().SetFlag("building_builded_mill", "yes", false);
        Ann().SetFlag("building_upgraded_mill", "no", false);
        OpenTown();
        Step(100);
        const int buttonX = kMillX + 5;
        const int buttonY = kMillY - 35;
        gMouseX = buttonX;
        gMouseY = buttonY;
        town->OnMouseMove(buttonX, buttonY);
        ASSERT_GT(StepUntil([&] { return Mill()->GetInfoAlpha() >= 1.0f; }), 0);
        Panel panel = drawnPanel();
        EXPECT_EQ(panel.label, u"upgrade");
        EXPECT_EQ(panel.price, u"2");
        // Bought where the pointer rests: the panel stays while the crew walks.
        town->OnMouseDown(buttonX, buttonY, 1);
        town->OnMouseUp(buttonX, buttonY, 1);
        ASSERT_EQ(ReadBack().upgraded, "yes");
        ASSERT_GT(StepUntil([&] { return Mill()->IsInProcess(); }), 0);
        panel = drawnPanel();
        EXPECT_EQ(panel.label, u"upgrade");
        EXPECT_EQ(panel.price, u"2");
        ASSERT_GT(StepUntil([&] { return Mill()->IsUpgraded(); }), 0);
        ASSERT_GT(Mill()->GetInfoAlpha(), 0.0f);
        panel = drawnPanel();
        EXPECT_EQ(panel.label, c.labelAfter);
        EXPECT_EQ(panel.price, c.priceAfter);
        EXPECT_GT(panel.alpha, 0);
        EXPECT_LT(panel.alpha, 255);
        // The pointer still rests where the button was: the second upgrade's panel comes back
        // in full once its button has lit; a building with no upgrade to offer leaves it faded
        // out.
        Step(200);
        panel = drawnPanel();
        EXPECT_EQ(panel.label, c.labelLater);
        EXPECT_EQ(panel.alpha, c.labelLater[0] != 0 ? 255 : 0);
    }

    SCOPED_TRACE("an obstacle");
    MakeBuilding("rocks", 600, 400, {{610.0f, 440.0f}});
    gTownBuildingsSettings["rocks"].obstacle = true;
    gTownBuildingsSettings["rocks"].cost = 5;
    OpenTown();
    gMouseX = 610;
    gMouseY = 410;
    town->OnMouseMove(610, 410);
    ASSERT_GT(StepUntil([&] { return Building("rocks")->GetInfoAlpha() >= 1.0f; }), 0);
    const Panel panel = drawnPanel();
    EXPECT_EQ(panel.label, u"clear");
    EXPECT_EQ(panel.price, u"5");
    EXPECT_EQ(panel.alpha, 255);
}

TEST_F(TownPurchaseTest, TheProfileFileHoldsEachPurchaseWithItsPrice) {
    SetStars(20);
    Ann().SetFlag("building_builded_building_1", "yes", false);
    OpenTown();
    ClickMill();
    Stored stored = ReadBack();
    EXPECT_EQ(stored.stars, 17);
    EXPECT_EQ(stored.built, "yes");
    EXPECT_EQ(stored.upgraded, "");
    // Built at once in the profile, in the town once the crew has finished.
    EXPECT_FALSE(Mill()->IsBuilt());
    ASSERT_GT(StepUntil([&] { return Mill()->IsBuilt(); }), 0);
    Step(100);
    // A click beside the upgrade button buys nothing.
    ClickMill();
    EXPECT_EQ(ReadBack().stars, 17);

    ClickMillUpgrade();
    stored = ReadBack();
    EXPECT_EQ(stored.stars, 15);
    EXPECT_EQ(stored.upgraded, "yes");
    EXPECT_EQ(stored.upgraded2, "");
    ASSERT_GT(StepUntil([&] { return Mill()->IsUpgraded(); }), 0);
    Step(100);

    ClickMillUpgrade();
    stored = ReadBack();
    EXPECT_EQ(stored.stars, 11);
    EXPECT_EQ(stored.upgraded2, "yes");
    // Leaving before the crew has finished loses nothing: the next visit shows the result.
    OpenTown();
    EXPECT_TRUE(Mill()->IsUpgradedToLevel2());
    EXPECT_FALSE(Mill()->IsUpgradeAllowed());
}

TEST_F(TownPurchaseTest, AFinishedBuildingShowsTheTownObjectsItsCountEnables) {
    gTownObjectsToEnable["fence"] = {"fence", 2};
    gTownObjectsToEnable["statue"] = {"statue", 3};
    AddImage("images/town/fence", 20, 20, 0xFF806040u);
    AddImage("images/town/statue", 20, 20, 0xFF808080u);
    sceneObjects_ += "<Object image=\"images/town/fence\" pos=\"600 600\"/>"
                     "<Object image=\"images/town/statue\" pos=\"650 600\"/>";
    SetStars(20);
    Ann().SetFlag("building_builded_building_1", "yes", false);
    OpenTown();
    Ruba::CDrawableObject* fence = town->FindDrawableByName("fence");
    Ruba::CDrawableObject* statue = town->FindDrawableByName("statue");
    ASSERT_NE(fence, nullptr);
    ASSERT_NE(statue, nullptr);
    EXPECT_FALSE(fence->IsAlive());
    EXPECT_FALSE(statue->IsAlive());
    // The second building counts once it stands, not when it is bought.
    ClickMill();
    Step(1);
    EXPECT_FALSE(fence->IsAlive());
    ASSERT_GT(StepUntil([&] { return Mill()->IsBuilt(); }), 0);
    EXPECT_TRUE(fence->IsAlive());
    EXPECT_LT(fence->GetAlpha(), 255.0f); // fading in
    EXPECT_FALSE(statue->IsAlive());
    Step(100);
    // The first upgrade is the third step.
    ClickMillUpgrade();
    ASSERT_GT(StepUntil([&] { return Mill()->IsUpgraded(); }), 0);
    EXPECT_TRUE(statue->IsAlive());
    // At the next visit both stand from the start.
    OpenTown();
    EXPECT_TRUE(town->FindDrawableByName("fence")->IsAlive());
    EXPECT_TRUE(town->FindDrawableByName("statue")->IsAlive());
}

TEST_F(TownPurchaseTest, APurchaseBelongsToTheProfileThatPaidForIt) {
    // Ann buys the mill; before the town plans its crew another profile becomes active, with
    // or without the town being told first. Nothing is planned for Ann while Bea plays, and a
    // purchase nobody can reach never pays Ann's stars to Bea.
    ASSERT_TRUE(manager.CreateProfile(u"Bea", false));
    CUserProfile* ann = manager.GetProfileAt(0);
    CUserProfile* bea = manager.GetProfileAt(1);
    struct Case {
        bool reachable;
        bool townTold; // the town hears of the change before it happens, as from the dialog
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reachable) + " " + std::to_string(c.townTold));
        manager.SelectProfile(u"Ann");
        ann->SetFlag("stars_count", "10", false);
        ann->SetFlag("building_builded_building_1", "yes", false);
        ann->SetFlag("building_builded_mill", "", false);
        bea->SetFlag("stars_count", "4", false);
        routes.unreachable.clear();
        if (!c.reachable)
            routes.unreachable.assign(std::begin(kMillPoints), std::end(kMillPoints));
        OpenTown();
        ClickMill();
        ASSERT_EQ(ann->GetStars(), 7);
        if (c.townTold)
            town->OnProfileChanged();
        manager.SelectProfile(u"Bea");
        Step(1);
        EXPECT_EQ(bea->GetStars(), 4);
        EXPECT_EQ(bea->GetFlag("building_builded_mill"), "");
        EXPECT_EQ(ann->GetStars(), 7);
        EXPECT_EQ(ann->GetFlag("building_builded_mill"), "yes");
        EXPECT_EQ(Workers().CountWorkersAtBuilding(Mill()), 0);
        // Ann's step stays bought: her next visit shows the mill standing.
        manager.SelectProfile(u"Ann");
        Step(1);
        EXPECT_EQ(Workers().CountWorkersAtBuilding(Mill()), 0);
        EXPECT_EQ(ann->GetStars(), 7);
        OpenTown();
        EXPECT_TRUE(Mill()->IsBuilt());
    }
}

TEST_F(TownPurchaseTest, TheEndOfTheGameIsToldOncePerProfile) {
    app.texts[20] = u"The end";
    folder_.write("data/game_dialogs/game_finished_dialog.xml", "<d><p text='20' skip_by_click='0'/></d>");
    struct Case {
        bool lastLevelPlayed;
        const char* flagBefore;
        bool shown;
    } cases[] = {
        {false, "", false}, {true, "", true}, {true, "yes", false}, // shown on an earlier visit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lastLevelPlayed) + c.flagBefore);
        if (c.lastLevelPlayed)
            Ann().StoreLevelResult(39, 3);
        Ann().SetFlag("was_end_dialog", c.flagBefore, false);
        OpenTown();
        ASSERT_GT(StepUntil([&] { return town->Economy().WasEndDialogTested(); }), 0);
        EXPECT_EQ(Dialog().IsOpen(), c.shown);
        if (c.shown) {
            EXPECT_EQ(Dialog().Slot().Get()->GetFile(), "data/game_dialogs/game_finished_dialog.xml");
            EXPECT_FALSE(Dialog().Slot().Get()->IsTownDialog());
            EXPECT_EQ(Ann().GetFlag("was_end_dialog"), "yes");
            // Not again at the next visit.
            OpenTown();
            ASSERT_GT(StepUntil([&] { return town->Economy().WasEndDialogTested(); }), 0);
            EXPECT_FALSE(Dialog().IsOpen());
        }
    }
}

} // namespace
