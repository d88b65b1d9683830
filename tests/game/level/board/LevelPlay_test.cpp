// Level play by clicks on a small level made here: the HUD buttons and their presses, the
// mouse-down dispatch, the counters, orders for workers through the queue, the worker hire and
// the shortage shown when a price cannot be paid.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/fonts/FontData.h"
#include "framework/fonts/ImageFont.h"
#include "framework/math/IntRect.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/timing/CValueOscillator.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/level/actions/CActionOrders.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CObjectHover.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonState.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CWayPoint.h"

namespace levelplaytest {
namespace {

using levelboardtest::LevelBoardTest;
using Ruba::CGameBoard;

// The camp hires for 5 gold; the indian hut trades 3 gold for food.
const char* kPlaySettingsXml =
    "<settings>"
    "<building_upgrade_levels camp='3' research_point='9'/>"
    "<resource_producers_settings><tree_00 resource_name='wood' "
    "resource_count='5' interaction_time='1'/></resource_producers_settings>"
    "<buildings_settings>"
    "<camp build_time='0.1'><action_buttons><b name='buy_worker' gold_cost='5'/></action_buttons></camp>"
    "<research_point build_time='0.1'/><gold_mine build_time='1'/>"
    "<fence obstacle='1' build_time='0.1'/>"
    "</buildings_settings></settings>";

// A target that records what it is paid and refunded.
class CountingTarget : public CInteractionObj {
public:
    CountingTarget() : CInteractionObj(0.0f, 0.0f, "target") {}
    bool CanAcceptOrder(bool, bool, bool) override { return true; }
    bool DoWork(CPerson&) override { return true; }
    std::string GetInteractionName() override { return "plain"; }
    bool PayForAction(int action) override {
        paid.push_back(action);
        return true;
    }
    void RefundAction(int action) override { refunds.push_back(action); }
    void DrawQueueIcon(Ruba::Graphics&) override {}
    CInteractionObjKind GetObjectKind() override { return kObjectBuilding; }
    void BindWayPoints() override {}
    int GetCursorType() override { return kCursorPointer; }
    std::vector<int> paid;
    std::vector<int> refunds;
};

// A drawing context that records the pictures put down at a point (as a floating amount puts
// down its resource's icon) and draws nothing.
class PlacedPictures : public Ruba::Graphics {
public:
    void DrawImageAt(Ruba::RubaImage* image, int, int) override { pictures.push_back(image); }
    std::vector<const Ruba::RubaImage*> pictures;
};

// A font that records the texts drawn with it and draws nothing.
class RecordingAmountFont : public Ruba::ImageFont {
public:
    RecordingAmountFont() : Ruba::ImageFont(new Ruba::FontData()) {}
    int StringWidth(const std::u16string& text) override { return 6 * static_cast<int>(text.size()); }
    using Ruba::ImageFont::DrawString;
    void DrawString(Ruba::Graphics&, int, int, const std::u16string& text, const Color&, const IntRect&,
                    std::vector<IntRect>*, int*, float) override {
        texts.push_back(text);
    }
    std::vector<std::u16string> texts;
};

class LevelPlayTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        LoadGameSettings(folder.write("data/game_settings.xml", kPlaySettingsXml));
    }
    void LoadLevel(const std::string& attributes = "", int id = 3) {
        // A goal out of reach keeps the level running.
        ASSERT_TRUE(Load(
            WriteLevel(id, "background='data/levels/level_3_back.xml' " + attributes,
                       "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
        board->OnAttachedToManager(nullptr);
    }
    CResourceProducer* Tree() { return board->GetLevelStructures().GetProducers().at(0); }
    // Whether the tree's scene is drawn glowing in the frame the board draws now.
    bool TreeGlows() {
        drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
        return Tree()->GetLayout()->GetObjects().front()->Highlight().GetAlpha() > 0.0f;
    }
    // The pictures the board's overlay, where the floating amounts rise, puts down at a point.
    std::vector<const Ruba::RubaImage*> OverlayPictures() {
        PlacedPictures graphics;
        board->DrawOverlay(graphics);
        return graphics.pictures;
    }
    CPerson* FirstWorker() {
        for (CPerson* person : board->GetPopulation().GetPersons())
            if (person->IsWorker())
                return person;
        return nullptr;
    }
};

TEST_F(LevelPlayTest, HudButtonsAreMadeOnceOnAttachAndTheActionButtonsStartHidden) {
    LoadLevel();
    struct Case {
        int id;
        int action; // kActionNone for the buttons that are not action buttons
        bool visible;
    };
    const Case cases[] = {
        {CGameBoard::kToMenuButton, kActionNone, true},
        {CGameBoard::kAddWorkerButton, kActionAddWorker, false},
        {CGameBoard::kRemoveWorkerButton, kActionRemoveWorker, false},
        {CGameBoard::kUpgradeActionButton, kActionUpgrade, false},
        {CGameBoard::kBuyFood1Button, kActionBuyFood1, false},
        {CGameBoard::kBuyFood3Button, kActionBuyFood3, false},
        {CGameBoard::kBuyWorkerButton, kActionBuyWorker, false},
        {CGameBoard::kBuyWood2Button, kActionBuyWood2, false},
        {CGameBoard::kSkipButton, kActionNone, false},
        {CGameBoard::kYesButton, kActionNone, false},
        {CGameBoard::kNoButton, kActionNone, false},
        {CGameBoard::kBuyCoal3Button, kActionBuyCoal3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Ruba::CMyButton* button = board->GetLevelHud().GetHudButton(c.id);
        ASSERT_NE(button, nullptr);
        if (c.action != kActionNone) {
            EXPECT_EQ(board->GetLevelActionButtons().GetActionButton(c.action), button);
            EXPECT_EQ(button->GetAlpha(), 0.0f);
            EXPECT_FALSE(button->IsMouseVisible());
        } else {
            EXPECT_EQ(button->IsVisible(), c.visible);
        }
    }
    for (int action = kActionAddWorker; action < kActionNone; ++action)
        EXPECT_NE(board->GetLevelActionButtons().GetActionButton(action), nullptr) << action;
    // The to-menu button stands 98 pixels from the right edge; a second attachment keeps the
    // same buttons.
    Ruba::CMyButton* toMenu = board->GetLevelHud().GetHudButton(CGameBoard::kToMenuButton);
    EXPECT_EQ(toMenu->GetX(), app.width - 98);
    EXPECT_EQ(toMenu->GetY(), 671);
    board->OnAttachedToManager(nullptr);
    EXPECT_EQ(board->GetLevelHud().GetHudButton(CGameBoard::kToMenuButton), toMenu);
}

TEST_F(LevelPlayTest, CountersAndPanelPointsAreFoundByName) {
    LoadLevel("gold='7' food='3' wood='11' coal='2'");
    struct Case {
        const char* name;
        int count;
        float x, y;
    };
    const Case cases[] = {{"gold", 7, 501, 23}, {"food", 3, 425, 23}, {"wood", 11, 579, 23},
                          {"coal", 2, 345, 23}, {"stone", 0, 0, 0},   {"", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(board->GetLevelStock().GetResourceCount(c.name), c.count);
        EXPECT_EQ(board->GetLevelHud().GetResourcePanelPoint(c.name).x, c.x);
        EXPECT_EQ(board->GetLevelHud().GetResourcePanelPoint(c.name).y, c.y);
    }
    // The price test: every counter at most its stock; more than the stock fails.
    EXPECT_TRUE(board->GetLevelStock().HasResources(ResourceAmount({7, 3, 11, 2}), 0));
    EXPECT_FALSE(board->GetLevelStock().HasResources(ResourceAmount({8, 0, 0, 0}), 0));
    EXPECT_FALSE(board->GetLevelStock().HasResources(ResourceAmount({0, 0, 0, 3}), 0));
}

TEST_F(LevelPlayTest, MouseDownIsDispatchedInItsFixedOrder) {
    struct Case {
        const char* what;
        bool startFirst;
        int level; // 24 starts with its input locked while its bridge is shown
        int x, y, code;
        bool selectedBefore;
        bool startedAfter;
        bool queueAfter;    // the queued entry is still there
        bool selectedAfter; // the selection is still there
    };
    const Case cases[] = {
        {"an input lock swallows the first click", false, 24, 300, 600, 1, false, false, true, false},
        {"a double click is ignored", false, 3, 300, 600, 2, false, false, true, false},
        {"the first click starts the level", false, 3, 300, 600, 1, false, true, true, false},
        {"a right click cancels the queue", true, 3, 300, 600, -1, true, true, false, true},
        {"a click on nothing above the HUD drops the selection", true, 3, 300, 674, 1, true, true, true,
         false},
        {"a click in the HUD strip keeps the selection", true, 3, 300, 675, 1, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel("", c.level);
        if (c.startFirst)
            board->GetLevelState().SetStarted(true);
        CountingTarget target;
        // Queued as an action button queues its order.
        static_cast<CActionOrders&>(board->GetOrderDesk()).QueueOrder(&target, kActionBuyFood1);
        CountingTarget picked;
        if (c.selectedBefore)
            board->GetOrderDesk().SetSelectedObject(&picked);
        ClickAt(c.x, c.y, c.code);
        EXPECT_EQ(board->GetContext().Status().IsStarted(), c.startedAfter);
        EXPECT_EQ(board->GetOrderDesk().IsQueued(&target), c.queueAfter);
        EXPECT_EQ(target.refunds.size(), c.queueAfter ? 0u : 1u);
        EXPECT_EQ(board->GetOrderDesk().GetSelectedObject() == &picked, c.selectedAfter);
        board->GetOrderDesk().SetSelectedObject(nullptr);
        board->GetOrderDesk().ClearOrderQueue();
        board.reset();
    }
}

// The click itself makes the scene object under it the hovered one, which the next update
// shows, before the board's timed pick would have found it.
TEST_F(LevelPlayTest, AClickMakesTheSceneObjectUnderItHoveredAtOnce) {
    // The camp's scene object is hit by its rectangle.
    std::string scene = levelboardtest::kSceneXml;
    const std::string camp = "center_pos='40 40' render_queue='1'";
    scene.insert(scene.find(camp) + camp.size(), " collide_by_rect='1'");
    folder.write("data/levels/level_3_back.xml", scene);
    LoadLevel();
    board->GetLevelState().SetStarted(true);
    std::vector<Ruba::CDrawableObject*> camps = board->FindDrawablesByName("camp");
    ASSERT_EQ(camps.size(), 1u);
    Ruba::CDrawableObject* campObject = camps.front();
    // The pointer rests off the scene; the timed pick after the move finds nothing there.
    board->OnMouseMove(700, 700);
    Step(60);
    ASSERT_EQ(campObject->Hover().GetAlpha(), 0.0f);
    // A press with no move before it, as when the pointer's move and the press are one event.
    board->OnMouseDown(40, 40, 1);
    Step(1);
    EXPECT_GT(campObject->Hover().GetAlpha(), 0.0f);
}

TEST_F(LevelPlayTest, TheFirstClickOpensTheStartDialogAndGoesNoFurther) {
    app.texts[20] = std::u16string(20, u'a');
    folder.write("data/game_dialogs/start.xml", "<d><p text='20' skip_by_click='0'/></d>");
    LoadLevel("dialog='data/game_dialogs/start.xml'");
    ASSERT_EQ(board->GetLevelDialogs().GetStartDialog(), "data/game_dialogs/start.xml");
    CountingTarget picked;
    board->GetOrderDesk().SetSelectedObject(&picked);
    ClickAt(300, 600);
    EXPECT_TRUE(board->GetContext().Status().IsStarted());
    ASSERT_NE(board->GetContext().Dialogs().GetOpenDialog(), nullptr);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(), "data/game_dialogs/start.xml");
    // The click stopped at the dialog: the selection stays.
    EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), &picked);
    board->GetOrderDesk().SetSelectedObject(nullptr);
}

TEST_F(LevelPlayTest, TheHudIsDrawnOverTheLevel) {
    // The HUD back (green) stands on the board's bottom edge, the resource panel (yellow) at
    // the top-left on the 1024-pixel screen.
    for (const char* name : {"images/hud/hud", "images/hud/hud_1280"})
        AddImage(name, 200, 30, levelboardtest::Palette().at('G'));
    AddImage("images/hud/resources_panel", 40, 20, levelboardtest::Palette().at('Y'));
    LoadLevel("min_butterlys_count='0' max_butterlys_count='0'");
    Step(100);
    board->Resize(0, 0, graphicstest::kWidth, graphicstest::kHeight);
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    EXPECT_EQ(Frame(), "YYYYKKKKKKKKKKKKKKKK\n"
                       "YYYYKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKRRKKKKKKKKKKKKKKK\n"
                       "KKKRRKKKKKKKKKKGKKKK\n"
                       "KKKKKKKKKKKKKKKGKKKK\n"
                       "KKKKKKKKKKKKKKKGKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "KKKKKKKKKKKKKKKKKKKK\n"
                       "GGGGGGGGGGGGGGGGGGGG\n"
                       "GGGGGGGGGGGGGGGGGGGG\n"
                       "GGGGGGGGGGGGGGGGGGGG\n");
}

TEST_F(LevelPlayTest, AShortageShowsTheSourcesOfTheMissingResourceOnly) {
    struct Case {
        const char* resource;
        bool treePulses;
    };
    const Case cases[] = {{"wood", true}, {"gold", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        LoadLevel();
        board->GetLevelStructures().HighlightResourceSources(c.resource);
        // A tenth of a second into its pulse.
        Step(10);
        EXPECT_EQ(TreeGlows(), c.treePulses);
        board.reset();
    }
}

// A hire the stock cannot pay in wood makes the tree glow: three pulses of the shared pulse, each
// rising to 0.3 over 9 updates, holding 16, falling over 9 and resting 16, then no glow at all.
// A second shortage while it glows renews the count and goes on from where the glow stands.
TEST_F(LevelPlayTest, AShortageClickMakesTheTreeGlowInThreeShortPulses) {
    std::string settings = kPlaySettingsXml;
    settings.replace(settings.find("gold_cost"), 4, "wood");
    ResetGameSettings();
    LoadGameSettings(folder.write("data/game_settings.xml", settings));
    LoadLevel("workers_at_main_building_max='3' min_butterlys_count='0' max_butterlys_count='0'");
    board->GetLevelState().SetStarted(true);
    ClickAt(40, 40);
    ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), board->GetLevelStructures().GetMainBuilding());
    Ruba::CMyButton* hire = board->GetLevelHud().GetHudButton(CGameBoard::kBuyWorkerButton);
    for (int i = 0; i < 30; ++i) {
        Step(1);
        hire->Update();
    }
    ASSERT_EQ(hire->GetAlpha(), 1.0f);
    // The glow the tree's picture is drawn with, after each update.
    auto glowAfter = [&](int updates) {
        std::vector<float> glow;
        for (int i = 0; i < updates; ++i) {
            Step(1);
            drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
            glow.push_back(Tree()->GetLayout()->GetObjects().front()->Highlight().GetAlpha());
        }
        return glow;
    };
    const float top = 0.3f * 255.0f;
    board->OnButtonPress(CGameBoard::kBuyWorkerButton);
    EXPECT_EQ(board->GetPopulation().GetWorkerCount(), 1);
    const std::vector<float> glow = glowAfter(200);
    // Each pulse: the rise, 16 updates at the top, the fall, 16 at rest (the last rest ends it).
    for (int pulse = 0; pulse < 3; ++pulse) {
        SCOPED_TRACE(pulse);
        const int start = pulse * 48;
        EXPECT_GT(glow[start], 0.0f);
        EXPECT_LT(glow[start], glow[start + 1]);
        for (int i = 8; i < 24; ++i)
            EXPECT_FLOAT_EQ(glow[start + i], top) << i;
        EXPECT_LT(glow[start + 24], top);
        EXPECT_GT(glow[start + 24], glow[start + 25]);
        for (int i = 32; i < 48; ++i)
            EXPECT_EQ(glow[start + i], 0.0f) << i;
    }
    for (size_t i = 144; i < glow.size(); ++i)
        EXPECT_EQ(glow[i], 0.0f) << i;

    // A second shortage in the middle of a fall: no new rise from nothing, the fall goes on and
    // three pulses follow from there.
    board->OnButtonPress(CGameBoard::kBuyWorkerButton);
    const std::vector<float> first = glowAfter(28);
    board->OnButtonPress(CGameBoard::kBuyWorkerButton);
    const std::vector<float> renewed = glowAfter(200);
    EXPECT_GT(first.back(), 0.0f);
    EXPECT_LT(first.back(), top);
    EXPECT_LT(renewed[0], first.back());
    int rises = 0;
    for (size_t i = 1; i < renewed.size(); ++i)
        if (renewed[i - 1] == 0.0f && renewed[i] > 0.0f)
            ++rises;
    EXPECT_EQ(rises, 2) << "the pulse under way counts as the first of the three";
    EXPECT_EQ(renewed.back(), 0.0f);
}

TEST_F(LevelPlayTest, APaymentShowsWhatItTookAndNeverLeavesAStockBelowZero) {
    std::set<const Ruba::RubaImage*> costIcons;
    for (const char* name : {"images/buildings/gold_cost", "images/buildings/food_cost",
                             "images/buildings/wood_cost", "images/buildings/coal_cost"})
        costIcons.insert(AddImage(name, 4, 4, levelboardtest::Palette().at('Y')).image);
    // The floating amounts the overlay shows: one cost icon each.
    auto amountsShown = [&] {
        std::set<const Ruba::RubaImage*> shown;
        for (const Ruba::RubaImage* picture : OverlayPictures())
            if (costIcons.count(picture) != 0)
                shown.insert(picture);
        return shown;
    };
    struct Case {
        const char* what;
        int gold, food, wood, coal;
        bool preview;
        int goldAfter, woodAfter;
        size_t texts;
    };
    const Case cases[] = {
        {"a paid price", 3, 0, 2, 0, false, 2, 4, 2},
        {"a preview only shows", 3, 0, 2, 0, true, 5, 6, 2},
        {"more than the stock empties it", 9, 1, 0, 1, false, 0, 6, 3},
        {"nothing to pay shows nothing", 0, 0, 0, 0, false, 5, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel("gold='5' wood='6' food='0' coal='0'");
        board->GetLevelStock().PayResources(ResourceAmount({c.gold, c.food, c.wood, c.coal}), 50.0f, 50.0f,
                                            c.preview);
        EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), c.goldAfter);
        EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), c.woodAfter);
        EXPECT_GE(board->GetLevelStock().GetStock().Food(), 0);
        EXPECT_GE(board->GetLevelStock().GetStock().Coal(), 0);
        // They rise one after another, each resource's amount with its icon, and fade.
        std::set<const Ruba::RubaImage*> risen;
        for (int update = 0; update < 150; ++update) {
            for (const Ruba::RubaImage* icon : amountsShown())
                risen.insert(icon);
            Step(1);
        }
        EXPECT_EQ(risen.size(), c.texts);
        EXPECT_LT(amountsShown().size(), std::max<size_t>(c.texts, 1));
        // The board lets each go once it has faded.
        Step(150);
        EXPECT_TRUE(amountsShown().empty());
        board.reset();
    }
}

TEST_F(LevelPlayTest, TheTimePanelAndMedalsShowInHardModeOnly) {
    // White medals, a colour nothing else on the left of the time panel has.
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    AddImage("images/hud/medal", 20, 20, kWhite);
    struct Case {
        bool hard;
        float alphaAfter;
        int medalPixels; // of the three medals drawn
    };
    for (const Case& c : {Case{false, 0.0f, 0}, Case{true, 1.0f, 3 * 20 * 20}}) {
        SCOPED_TRACE(c.hard);
        profile.SetFlag("hard_mode", c.hard ? "yes" : "no", false);
        LoadLevel();
        board->GetLevelState().SetStarted(true);
        Step(60);
        EXPECT_EQ(board->GetLevelClock().GetTimePanelAlpha(), c.alphaAfter);
        EXPECT_EQ(board->GetLevelClock().GetMedalAlpha(), c.alphaAfter);
        // The medals hang on the time panel, 429 to 511 down the screen.
        drawFrame([&](Ruba::Graphics& graphics) {
            graphics.TranslateF(0.0f, -400.0f);
            board->Draw(graphics);
        });
        EXPECT_EQ(count(kWhite), c.medalPixels);
        board.reset();
    }
}

TEST_F(LevelPlayTest, AClickOnATaskShowsWhatItNeedsAndGoesOn) {
    enum class Pulsing { kNothing, kCamp, kTree, kWorker };
    struct Case {
        const char* goal;
        Pulsing pulsing;
        int dx; // from the entry's left edge
    };
    const Case cases[] = {
        {"<g type='build_n_buildings' need_name='camp' need_count='5'/>", Pulsing::kCamp, 1},
        {"<g type='collect_n_resources' need_name='wood' need_count='1000'/>", Pulsing::kTree, 1},
        {"<g type='buy_n_workers' need_count='5'/>", Pulsing::kCamp, 1},
        {"<g type='free_n_workers' need_count='5'/>", Pulsing::kWorker, 1},
        {"<g type='produce_resource_from_building' need_name='camp' need_count='5'/>", Pulsing::kCamp, 1},
        {"<g type='collect_n_resources' need_name='wood' need_count='1000'/>", Pulsing::kNothing, -2},
    };
    // A worker stands on a path no route joins to the camp: the level finds it cut off.
    std::string scene = levelboardtest::kSceneXml;
    scene.insert(scene.find("</board>"),
                 "<Object image='images/path' id='6' linked_to_id='7' center_pos='400 100'/>"
                 "<Object image='images/path' id='7' linked_to_id='6' center_pos='440 100'/>"
                 "<Object image='images/persons/worker/stay/stay_0000' center_pos='400 100'/>");
    folder.write("data/levels/level_3_back.xml", scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.goal) + " at " + std::to_string(c.dx));
        ASSERT_TRUE(
            Load(WriteLevel(3, "background='data/levels/level_3_back.xml' workers_at_main_building='1'",
                            std::string("<goals>") + c.goal + "</goals>")));
        board->OnAttachedToManager(nullptr);
        Step(5);
        ASSERT_EQ(board->GetLevelGoals().GetGoals().size(), 1u);
        CPerson* cutOff = nullptr;
        for (CPerson* person : board->GetPopulation().GetPersons())
            if (person->IsWorker() && person->Orders().IsCutOff())
                cutOff = person;
        ASSERT_NE(cutOff, nullptr);
        ASSERT_EQ(cutOff->GetPosition().x, 400.0f);
        app.sounds.clear();
        const IntRect entry = board->GetLevelGoals().GetGoals()[0].hitRect;
        ClickAt(entry.x + c.dx, entry.y + entry.height / 2);
        EXPECT_EQ(board->GetLevelStructures().GetMainBuilding()->Highlight().GetPulse().GetPulses() > 0,
                  c.pulsing == Pulsing::kCamp);
        EXPECT_EQ(cutOff->Look().GetHighlightPulse().GetPulses() > 0, c.pulsing == Pulsing::kWorker);
        bool sounded = false;
        for (const auto& sound : app.sounds)
            sounded = sounded || sound.name == "sounds/not_enough_res";
        EXPECT_EQ(sounded, c.pulsing != Pulsing::kNothing);
        // The click went on: it was the first one, which starts the level.
        EXPECT_TRUE(board->GetContext().Status().IsStarted());
        // A person's pulse is only seen: it swings with the frames drawn, one step each, and
        // stands while the board updates undrawn.
        Step(10);
        EXPECT_EQ(cutOff->Look().GetHighlightPulse().GetValue(), 0.0f);
        EXPECT_EQ(TreeGlows(), c.pulsing == Pulsing::kTree);
        EXPECT_EQ(cutOff->Look().GetHighlightPulse().GetValue(),
                  c.pulsing == Pulsing::kWorker ? CValueOscillator::kSpeed * gUpdateStep : 0.0f);
        board.reset();
    }
}

TEST_F(LevelPlayTest, AStartDialogWaitsForTheDialogOpenAtTheFirstClickAndAsksNothing) {
    app.texts[20] = std::u16string(20, u'a');
    // Both dialogs ask a yes-or-no question and leave clicks on the map to the map.
    for (const char* file : {"data/game_dialogs/start.xml", "data/game_dialogs/script.xml"})
        folder.write(file, "<d><p text='20' skip_by_click='0' modal='0' need_yesno_buttons='1'/></d>");
    LoadLevel("dialog='data/game_dialogs/start.xml'");
    // What a start script opens before the first click gets the yes and no buttons.
    ASSERT_NE(board->GetContext().Dialogs().StartDialog("data/game_dialogs/script.xml", 0.0f), nullptr);
    Ruba::CMyButton* yes = board->GetLevelHud().GetHudButton(CGameBoard::kYesButton);
    Step(200);
    EXPECT_EQ(yes->GetAlpha(), 1.0f);
    ClickAt(300, 600);
    EXPECT_TRUE(board->GetContext().Status().IsStarted());
    ASSERT_NE(board->GetContext().Dialogs().GetOpenDialog(), nullptr);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(), "data/game_dialogs/script.xml");
    EXPECT_TRUE(board->GetLevelDialogs().IsStartDialogWaiting());
    // The script's dialog is skipped: the start dialog follows it.
    board->OnButtonPress(CGameBoard::kSkipButton);
    int updates = 0;
    while ((board->GetContext().Dialogs().GetOpenDialog() == nullptr ||
            board->GetContext().Dialogs().GetOpenDialog()->GetFile() != "data/game_dialogs/start.xml") &&
           updates < 500) {
        Step(1);
        ++updates;
    }
    ASSERT_NE(board->GetContext().Dialogs().GetOpenDialog(), nullptr);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(), "data/game_dialogs/start.xml");
    EXPECT_FALSE(board->GetLevelDialogs().IsStartDialogWaiting());
    // It has the skip button only: its question shows no yes button.
    Step(200);
    EXPECT_EQ(yes->GetAlpha(), 0.0f);
    // A second click does not open it again.
    ClickAt(300, 600);
    EXPECT_FALSE(board->GetLevelDialogs().IsStartDialogWaiting());
}

// The scene of the fixture with a second tree further along the path.
class TwoTreesTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        std::string scene = levelboardtest::kSceneXml;
        const std::string tree = "<Object image='images/tree_00' center_pos='150 40' render_queue='1'/>";
        scene.insert(scene.find(tree) + tree.size(),
                     "<Object image='images/tree_00' center_pos='60 160' render_queue='1'/>");
        folder.write("data/levels/level_3_back.xml", scene);
        LoadLevel("wood='0' workers_at_main_building='1'");
        board->GetLevelState().SetStarted(true);
    }
    CPerson* Worker() {
        for (CPerson* person : board->GetPopulation().GetPersons())
            if (person->IsWorker())
                return person;
        return nullptr;
    }
    // Sends the worker to the (first) tree and waits until its wood lies there to be picked up.
    const CSpawnedResource* WoodLyingByTheTree() { return ItemLyingAfterClick(150, 40); }
};

TEST_F(TwoTreesTest, AClickOnAProducerSendsTheWorkerWhoWalksWorksAndYields) {
    ASSERT_EQ(board->GetLevelStructures().GetProducers().size(), 2u);
    CResourceProducer* tree = board->GetLevelStructures().GetProducers()[0];
    ClickAt(150, 40);
    CPerson* worker = Worker();
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->GetTarget(), tree);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kWalkToTarget);
    EXPECT_TRUE(board->GetOrderDesk().GetOrderQueue().empty());
    Step(200);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kWork);
    EXPECT_EQ(worker->GetPosition().x, 150.0f);
    EXPECT_EQ(worker->GetPosition().y, 40.0f);
    // One second of work yields the tree's five wood, which pop out, lie and count themselves.
    Step(100);
    EXPECT_EQ(worker->Orders().GetState(), CPersonState::kIdle);
    EXPECT_EQ(board->GetLevelStock().GetItemCount(), 1u);
    Step(200);
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), 5);
}

TEST_F(TwoTreesTest, AClickOnALyingItemPicksItUpAtOnceAndOnlyOnce) {
    const CSpawnedResource* item = WoodLyingByTheTree();
    ASSERT_NE(item, nullptr);
    const CVector2 at = item->GetItemObject()->GetCentre();
    RecordingAmountFont font;
    app.fonts[CFontSource::kDigitsFont] = &font;
    OverlayPictures();
    EXPECT_TRUE(font.texts.empty());
    // The press alone, with the pointer already there: a move over the item would collect it.
    board->OnMouseDown(static_cast<int>(at.x), static_cast<int>(at.y), 1);
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), 5);
    EXPECT_FALSE(item->IsLying());
    OverlayPictures();
    EXPECT_EQ(font.texts, std::vector<std::u16string>{u"+5 "}) << "its amount rises where it lay";
    board->OnMouseDown(static_cast<int>(at.x), static_cast<int>(at.y), 1);
    Step(300);
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), 5);
    app.fonts.erase(CFontSource::kDigitsFont);
}

// A picked-up item flies to its stock's place on the panel in an arc to the side of its way
// turned toward screen-up: on its way to the right it rises above the straight line.
TEST_F(TwoTreesTest, APickedUpItemArcsToTheSideOfItsWayTurnedTowardScreenUp) {
    const CSpawnedResource* item = WoodLyingByTheTree();
    ASSERT_NE(item, nullptr);
    const CVector2 start = item->GetItemObject()->GetCentre();
    board->OnMouseDown(static_cast<int>(start.x), static_cast<int>(start.y), 1);
    ASSERT_EQ(item->GetState(), CSpawnedResource::kFlying);
    const CVector2 target = item->GetTarget();
    ASSERT_GT(target.x - start.x, 100.0f) << "the panel's wood lies to the right";
    const float length = item->GetFlightLength();
    // The way turned by 90 degrees: (dx, dy) becomes (dy, -dx).
    const CVector2 side((target.y - start.y) / length, -(target.x - start.x) / length);
    float most = 0.0f;
    float least = 0.0f;
    for (int i = 0; i < 200 && item->GetState() == CSpawnedResource::kFlying; ++i) {
        Step(1);
        const CVector2 at = item->GetItemObject()->GetCentre();
        const float aside = (at.x - start.x) * side.x + (at.y - start.y) * side.y;
        most = std::max(most, aside);
        least = std::min(least, aside);
    }
    EXPECT_NEAR(most, length / 5.0f, 2.0f);
    EXPECT_GT(least, -1e-2f);
}

// An item's pop-out carries it off the point it was made at; its amount rises from where it lies,
// the pop-out's offset included.
TEST_F(TwoTreesTest, APickedItemsAmountRisesFromWhereItsPopOutLeftIt) {
    // A slow pop-out 60 pixels to the right (offsets count in screen widths).
    folder.write("data/animations/spawn_resource_0.anm", "2\n1\n0 0\n0.05859375 0\n0.05859375 0\n");
    const CSpawnedResource* item =
        board->GetLevelStock().SpawnResource(100.0f, 140.0f, "wood", "tree_00", 5, 0, 0.0f);
    ASSERT_NE(item, nullptr);
    Step(150);
    ASSERT_TRUE(item->IsLying());
    const CVector2 lies = item->GetItemObject()->GetPosition();
    ASSERT_GT(lies.x, item->GetItemObject()->GetCentre().x + 10.0f);
    board->OnMouseDown(static_cast<int>(lies.x), static_cast<int>(lies.y), 1);
    ASSERT_FALSE(item->IsLying());
    const auto& texts = std::as_const(*board).GetEffects().GetTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts.front()->GetX(), lies.x, 1.0f);
    EXPECT_NEAR(texts.front()->GetY(), lies.y, 1.0f);
}

TEST_F(TwoTreesTest, MovingThePointerOverALyingItemCollectsItWithoutAClick) {
    const CSpawnedResource* item = WoodLyingByTheTree();
    ASSERT_NE(item, nullptr);
    const CVector2 at = item->GetItemObject()->GetCentre();
    // Beside it nothing is collected.
    board->OnMouseMove(static_cast<int>(at.x) + 40, static_cast<int>(at.y) + 40);
    EXPECT_TRUE(item->IsLying());
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), 0);
    board->OnMouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_FALSE(item->IsLying());
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), 5);
    board->OnMouseMove(static_cast<int>(at.x) + 1, static_cast<int>(at.y));
    Step(300);
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), 5);
}

TEST_F(TwoTreesTest, ASecondOrderWaitsInTheQueueUntilTheWorkerIsFree) {
    CResourceProducer* first = board->GetLevelStructures().GetProducers()[0];
    CResourceProducer* second = board->GetLevelStructures().GetProducers()[1];
    ClickAt(150, 40);
    ClickAt(60, 160);
    ASSERT_EQ(board->GetOrderDesk().GetOrderQueue().size(), 1u);
    EXPECT_EQ(board->GetOrderDesk().GetOrderQueue()[0].object, second);
    CPerson* worker = Worker();
    // While the worker walks and works at the first tree the entry waits.
    Step(200);
    EXPECT_EQ(worker->GetTarget(), first);
    EXPECT_TRUE(board->GetOrderDesk().IsQueued(second));
    int updates = 0;
    while (board->GetOrderDesk().IsQueued(second) && updates < 2000) {
        Step(1);
        ++updates;
    }
    EXPECT_FALSE(board->GetOrderDesk().IsQueued(second));
    EXPECT_EQ(board->GetLevelStock().GetItemCount(), 1u);
    EXPECT_EQ(worker->GetTarget(), second);
    // A click on a queued producer cancels its entry instead of ordering it twice.
    ClickAt(150, 40);
    ClickAt(150, 40);
    EXPECT_FALSE(board->GetOrderDesk().IsQueued(first));
}

// Two routes of equal cost from the camp's way point to the tree's: the worker takes the one
// whose first way point the camp's way point lists first, whatever the way points' ids.
TEST_F(LevelPlayTest, OfTwoEqualRoutesAWorkerTakesTheOneLinkedFirst) {
    struct Case {
        const char* links; // of the way point by the camp
        int via;
    };
    for (const Case& c : {Case{"2 3", 2}, Case{"3 2", 3}}) {
        SCOPED_TRACE(c.links);
        folder.write("data/levels/level_3_back.xml",
                     std::string("<board>"
                                 "<Object image='images/test/back' center_pos='100 75' render_queue='0'/>"
                                 "<Object image='images/buildings/camp/stay/camp' center_pos='20 80' "
                                 "render_queue='1'/>"
                                 "<Object image='images/path' id='1' linked_to_id='") +
                         c.links +
                         "' center_pos='20 100'/>"
                         "<Object image='images/path' id='2' linked_to_id='4' center_pos='60 70'/>"
                         "<Object image='images/path' id='3' linked_to_id='4' center_pos='60 130'/>"
                         "<Object image='images/path' id='4' linked_to_id='2 3' center_pos='100 100'/>"
                         "<Object image='images/tree_00' center_pos='140 100' render_queue='1'/>"
                         "</board>");
        LoadLevel("workers_at_main_building='1'");
        board->GetLevelState().SetStarted(true);
        ClickAt(140, 100);
        CPerson* worker = FirstWorker();
        ASSERT_NE(worker, nullptr);
        ASSERT_EQ(worker->GetTarget(), Tree());
        // The walk runs over the route's inner way points: from 1 by the camp to 4 by the tree.
        std::string ids;
        for (const CWayPoint* point : worker->Motion().GetWalkRoute())
            ids += std::to_string(point->id) + " ";
        EXPECT_EQ(ids, std::to_string(c.via) + " ");
        board.reset();
    }
}

TEST_F(LevelPlayTest, AnEntryNobodyCanServeWaitsForTheNextPass) {
    LoadLevel();
    board->GetLevelState().SetStarted(true);
    CountingTarget unreachable; // no way point: no person can be sent
    static_cast<CActionOrders&>(board->GetOrderDesk()).QueueOrder(&unreachable, kActionNone);
    Step(1);
    EXPECT_TRUE(board->GetOrderDesk().IsQueued(&unreachable));
    EXPECT_FLOAT_EQ(board->GetOrderDesk().GetOrderTimer(), 0.25f);
    Step(30);
    EXPECT_TRUE(board->GetOrderDesk().IsQueued(&unreachable));
    EXPECT_TRUE(unreachable.refunds.empty());
}

TEST_F(LevelPlayTest, HudButtonPressesActByButtonAndState) {
    struct Case {
        const char* what;
        int id;
        bool select; // the main building is selected
        float alpha;
        int gold;
        int goldAfter;
        bool hiringAfter;
        int pulsesOf; // the button whose requirement pulse shows, 0 for none
    };
    const Case cases[] = {
        {"a hire takes its price", CGameBoard::kBuyWorkerButton, true, 1.0f, 12, 7, true, 0},
        {"a hire that cannot be paid shows the shortage", CGameBoard::kBuyWorkerButton, true, 1.0f, 4, 4,
         false, CGameBoard::kBuyWorkerButton},
        {"a hire press while the button fades in does nothing", CGameBoard::kBuyWorkerButton, true, 0.5f, 12,
         12, false, 0},
        {"a hire press with nothing selected does nothing", CGameBoard::kBuyWorkerButton, false, 1.0f, 12, 12,
         false, 0},
        {"a trade with nothing selected does nothing", CGameBoard::kBuyFood1Button, false, 1.0f, 12, 12,
         false, 0},
        {"remove worker with nothing selected does nothing", CGameBoard::kRemoveWorkerButton, false, 1.0f, 12,
         12, false, 0},
        {"yes without a dialog does nothing", CGameBoard::kYesButton, false, 1.0f, 12, 12, false, 0},
        {"to menu without an application does nothing", CGameBoard::kToMenuButton, true, 1.0f, 12, 12, false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel("gold='" + std::to_string(c.gold) + "' workers_at_main_building_max='3'");
        board->GetLevelState().SetStarted(true);
        ASSERT_NE(board->GetLevelStructures().GetMainBuilding(), nullptr);
        if (c.select)
            board->GetOrderDesk().SetSelectedObject(board->GetLevelStructures().GetMainBuilding());
        Ruba::CMyButton* button = board->GetLevelHud().GetHudButton(c.id);
        button->SetAlpha(c.alpha);
        board->OnButtonPress(c.id);
        EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), c.goldAfter);
        EXPECT_EQ(board->GetContext().ActionButtons().GetWorkerHireProgress() > 0.0f, c.hiringAfter);
        EXPECT_TRUE(board->GetOrderDesk().GetOrderQueue().empty());
        if (c.pulsesOf != 0) {
            EXPECT_GT(board->GetLevelHud().GetHudButton(c.pulsesOf)->GetPulseRepeats(), 0);
        }
        board.reset();
    }
}

TEST_F(LevelPlayTest, AHireTakesItsTimeThenANewWorkerStepsOut) {
    LoadLevel("gold='10' workers_at_main_building_max='3'");
    board->GetLevelState().SetStarted(true);
    board->GetOrderDesk().SetSelectedObject(board->GetLevelStructures().GetMainBuilding());
    board->GetLevelHud().GetHudButton(CGameBoard::kBuyWorkerButton)->SetAlpha(1.0f);
    const size_t persons = board->GetPopulation().GetPersons().size();
    Ruba::CMyButton* hire = board->GetLevelHud().GetHudButton(CGameBoard::kBuyWorkerButton);
    board->OnButtonPress(CGameBoard::kBuyWorkerButton);
    EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), 5);
    // The press hides its button at once: no second press reaches it while the hire runs.
    EXPECT_FALSE(hire->IsMouseVisible());
    EXPECT_TRUE(hire->IsFadingOut());
    // The hire timer, a float sum of 0.01 s steps, reaches 1.5 s in the 151st update (computed
    // in float).
    Step(150);
    EXPECT_EQ(board->GetPopulation().GetWorkerCount(), 1);
    Step(1);
    EXPECT_EQ(board->GetPopulation().GetWorkerCount(), 2);
    EXPECT_EQ(board->GetPopulation().GetPersons().size(), persons + 1);
    EXPECT_EQ(board->GetContext().ActionButtons().GetWorkerHireProgress(), 0.0f);
}

TEST_F(LevelPlayTest, AClickOnTheCampShowsItsHireButtonWhichHiresAWorker) {
    LoadLevel("gold='10' workers_at_main_building_max='3'");
    board->GetLevelState().SetStarted(true);
    ClickAt(40, 40);
    ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), board->GetLevelStructures().GetMainBuilding());
    // The buttons fade in at 4 per second; without a widget manager the test runs them.
    Ruba::CMyButton* hire = board->GetLevelHud().GetHudButton(CGameBoard::kBuyWorkerButton);
    auto run = [&](int updates) {
        for (int i = 0; i < updates; ++i) {
            Step(1);
            hire->Update();
        }
    };
    run(30);
    EXPECT_TRUE(hire->IsVisible());
    EXPECT_EQ(hire->GetAlpha(), 1.0f);
    EXPECT_TRUE(hire->IsMouseVisible());
    // Buttons of actions the camp does not offer stay hidden.
    EXPECT_FALSE(board->GetLevelHud().GetHudButton(CGameBoard::kBuyFood1Button)->IsMouseVisible());
    board->OnButtonPress(CGameBoard::kBuyWorkerButton);
    EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), 5);
    Step(151);
    EXPECT_EQ(board->GetPopulation().GetWorkerCount(), 2);
    // A click on nothing drops the selection and the buttons fade out.
    ClickAt(100, 140);
    EXPECT_EQ(board->GetOrderDesk().GetSelectedObject(), nullptr);
    run(30);
    EXPECT_FALSE(hire->IsMouseVisible());
    EXPECT_EQ(hire->GetAlpha(), 0.0f);
}

} // namespace
} // namespace levelplaytest
