// A building's overlay drawn to the software device: golden frames of its cost and
// missing-resources panels, its progress bar and its worker slots, the tutorial arrow and
// attention icon, the developer views, and where its action buttons stand.
#include <gtest/gtest.h>

#include "framework/graphics/GraphicsWindowTest.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "framework/widgets/Widget.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/ui/ImagePixels.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/foundation/ui/ProgressFrames.h"
#include "game/world/animation/CAnimationCache.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingAttention.h"
#include "game/world/buildings/CBuildingButtons.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/buildings/CBuildingPanels.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "support/BlockFont.h"
#include "support/CurrentFolder.h"
#include "support/FakeBuildingLayouts.h"
#include "support/FakeGameServices.h"
#include "support/FakeLevel.h"
#include "support/FakeSceneBoard.h"
#include "support/TempFolder.h"

namespace buildingtest {
namespace {

constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlue = 0xFF0000FFu;

// Layouts that only give the anchors and the rectangle the test sets.
class AnchorLayouts : public testsupport::FakeBuildingLayouts {
public:
    AnchorLayouts(std::map<std::string, CVector2>& anchors, IntRect& rect)
        : anchors_(&anchors), rect_(&rect) {}
    IntRect GetRect() const override { return *rect_; }
    bool GetAnchor(const std::string& name, CVector2& point) const override {
        auto found = anchors_->find(name);
        if (found == anchors_->end())
            return false;
        point = found->second;
        return true;
    }

private:
    std::map<std::string, CVector2>* anchors_;
    IntRect* rect_;
};

class BuildingPanelsTest : public graphicstest::GraphicsWindowTest {
protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        app.width = graphicstest::kWidth;
        app.fonts[0] = &font;
        app.texts[200] = u"AB";
        app.texts[201] = u"C";
        app.texts[105] = u"M";
        app.texts[102] = u"P";
        app.texts[103] = u"Y";
        app.texts[112] = u"S";
        LoadGameSettings(
            folder.write("data/game_settings.xml",
                         "<settings><buildings_settings>"
                         "<storehouse draw_name='200' build_action_string='201'"
                         " gold_build_cost='10' wood_build_cost='2'/>"
                         "<sawmill_work draw_name='200' worker_placed_inside='1' resource_name='wood'"
                         " resource_count='10' spawn_resource_count_before_empty='2'/>"
                         "<bridge obstacle='1'/>"
                         "</buildings_settings></settings>"));
        for (const char* piece : {"left", "middle", "right"}) {
            Picture(std::string("images/hud/info_panels/resources_dialog_02_") + piece, 10, 44, kGreen);
            Picture(std::string("images/hud/info_panels/resources_dialog_04_") + piece, 10, 82, kGreen);
        }
        for (const char* icon : {"gold_cost", "wood_cost", "food_cost", "coal_cost", "worker_icon"})
            Picture(std::string("images/buildings/") + icon, 6, 6, 0xFFFF0000u); // blue
        Picture("images/buildings/worker_empty", 10, 4, 0xFFFF0000u);
        Picture("images/buildings/worker_inside", 10, 4, 0xFFFFFFFFu);
    }
    void TearDown() override {
        gProgressFrames.clear();
        DestroyAnimationCache();
        ResetGameSettings();
        GraphicsWindowTest::TearDown();
    }
    void Picture(const std::string& name, int width, int height, uint32_t enginePixel) {
        images.push_back(solidImage(width, height, enginePixel));
        CImageEntry entry;
        entry.frameRect = IntRect(0, 0, width, height);
        entry.image = images.back().get();
        app.images[name] = entry;
    }
    std::unique_ptr<CBuilding> Make(const std::string& type, const std::string& state,
                                    const std::string& words = std::string()) {
        levelObject = std::make_unique<Ruba::CDrawableObject>("", &board);
        levelObject->SetPosition(100, 120);
        levelObject->propertyText = words;
        return std::make_unique<CBuilding>(
            levelObject.get(), type, state, level.context,
            CBuilding::Links{std::make_unique<AnchorLayouts>(anchors, layoutRect)});
    }
    // One row of the frame by colour: G panel, B icon, W text, . nothing.
    std::string Row(int x, int y, int width) {
        std::string out;
        for (int col = x; col < x + width; ++col) {
            const uint32_t argb = pixel(col, y);
            out += argb == kGreen ? 'G' : argb == kBlue ? 'B' : argb == kWhite ? 'W' : '.';
        }
        return out;
    }

    testsupport::FakeGameServices app;
    testsupport::TempFolder folder;
    testsupport::FakeLevel level;
    testsupport::FakeSceneBoard board;
    testsupport::BlockFont font;
    std::map<std::string, CVector2> anchors;
    IntRect layoutRect;
    std::unique_ptr<Ruba::CDrawableObject> levelObject;
    std::vector<std::unique_ptr<Ruba::RubaImage>> images;
};

TEST_F(BuildingPanelsTest, GoldenFrameOfTheCostPanelOfAHoveredBuildingPlace) {
    auto place = Make("storehouse", "place");
    drawFrame([&](Ruba::Graphics& graphics) { place->Panels().DrawCostPanel(graphics); });
    EXPECT_EQ(drawn().n, 0); // not hovered yet: alpha 0 draws nothing

    for (int i = 0; i < 60; ++i)
        place->UpdatePanels(true, false);
    ASSERT_EQ(place->Panels().GetAlphas().cost, 1.0f);
    drawFrame([&](Ruba::Graphics& graphics) { place->Panels().DrawCostPanel(graphics); });
    // The line "C", wood 2, gold 10, worker 1 is 88 wide: the panel starts 59 px left of the
    // building and 100 px above it, and is drawn from three 10 px pieces wide enough for 108.
    const graphicstest::Drawn all = drawn();
    EXPECT_EQ(all.x0, 41);
    EXPECT_EQ(all.y0, 20);
    EXPECT_EQ(all.x1, 150); // 110 drawn: the middle piece tiled nine times
    // From the title's top (panel top + 18) down: the title "AB" centred; the line "C", the
    // wood icon and "2", the gold icon (under the title) and "10", the worker icon and "1",
    // centred, each icon 9 px above its text (the test font draws down from its y).
    EXPECT_EQ(
        mask(41, 38, 110, 26, kGreen),
        R"(.............................................########..########...............................................
.............................................########..########...............................................
.............................................########..########...............................................
.............................................########..########...............................................
.............................................########..########...............................................
.............................................########..########...............................................
.............................................########..########...............................................
.............................................########..########...............................................
.............................................########..########...............................................
.....................######..................########..########....................######.....................
.....................######..................########..########....................######.....................
.....................######..................########..########....................######.....................
.....................######..................########..########....................######.....................
.....................######..................########..########....................######.....................
.....................######..................########..########....................######.....................
.............................................########..########...............................................
.............................................########..########...............................................
.............................................########..########...............................................
...........########........########..........##########################..................########.............
...........########........########..........##########################..................########.............
...........########........########..................########..########..................########.............
...........########........########..................########..########..................########.............
...........########........########..................########..########..................########.............
...........########........########..................########..########..................########.............
...........########........########..................########..########..................########.............
...........########........########..................########..########..................########.............
)");
    EXPECT_GT(count(kBlue), 0);
}

// A type the settings file does not list has the built-in defaults: its cost panel is
// captioned with game text 100, like a listed type without a caption of its own.
TEST_F(BuildingPanelsTest, ATypeMissingFromTheSettingsIsCaptionedWithTheDefaultText) {
    app.texts[100] = u"C";
    auto place = Make("hut_without_settings", "place", "build_cost 10 0 2 0");
    EXPECT_EQ(place->GetSettings().buildActionString, u"C");
    for (int i = 0; i < 60; ++i)
        place->UpdatePanels(true, false);
    drawFrame([&](Ruba::Graphics& graphics) { place->Panels().DrawCostPanel(graphics); });
    // No title; the line "C", wood 2, gold 10, worker 1 is as wide as the listed storehouse's,
    // and the caption stands at its head.
    const graphicstest::Drawn all = drawn();
    EXPECT_EQ(all.x0, 41);
    EXPECT_EQ(all.x1, 150);
    std::string caption;
    for (int row = 0; row < 8; ++row)
        caption += "########\n";
    EXPECT_EQ(mask(52, 56, 8, 8, kGreen), caption);
}

TEST_F(BuildingPanelsTest, GoldenFrameOfTheMissingPanelListsOnlyWhatIsMissing) {
    auto place = Make("storehouse", "place");
    level.resources.stock[Resource::kGold] = 3;
    level.resources.stock[Resource::kWood] = 5;
    place->Panels().ShowMissingResources(ResourceAmount({10, 0, 2, 0}), 0, false);
    for (int i = 0; i < 60; ++i)
        place->UpdatePanels(true, false);
    drawFrame([&](Ruba::Graphics& graphics) { place->Panels().DrawMissingResourcesPanel(graphics); });
    // "M", the gold icon and "7": 26 wide, the title 20; the wood line stays empty.
    const graphicstest::Drawn all = drawn();
    EXPECT_EQ(all.x0, 100 - 13 - 15);
    EXPECT_EQ(all.x1, 121);
    EXPECT_EQ(mask(72, 38, 50, 26, kGreen), R"(...............########..########.................
...............########..########.................
...............########..########.................
...............########..########.................
...............########..########.................
...............########..########.................
...............########..########.................
...............########..########.................
...............########..########.................
...............##################.................
...............##################.................
...............##################.................
...............##################.................
...............##################.................
...............##################.................
...............########..########.................
...............########..########.................
...............########..########.................
............###########..###########..............
............###########..###########..............
............########........########..............
............########........########..............
............########........########..............
............########........########..............
............########........########..............
............########........########..............
)");
}

TEST_F(BuildingPanelsTest, GoldenRowsOfTheProductionPanelOfALimitedStock) {
    auto mill = Make("sawmill_work", "stay");
    for (int i = 0; i < 60; ++i)
        mill->UpdatePanels(true, false);
    ASSERT_EQ(mill->Panels().GetAlphas().production, 1.0f);
    drawFrame([&](Ruba::Graphics& graphics) { mill->Panels().DrawProductionPanel(graphics); });
    // Four rows (82 px): the name; "P", a worker, "1"; "Y", wood, "10"; "S", wood and the
    // 20 the two remaining cycles still yield. The widest line is 36: the panel starts at 67.
    const graphicstest::Drawn all = drawn();
    EXPECT_EQ(all.x0, 67);
    EXPECT_EQ(all.y0, 20);
    EXPECT_EQ(Row(67, 21, 62), std::string(60, 'G') + ".."); // 56 asked, 60 drawn
    // The icon rows of the three lines (9 px above each line's text).
    EXPECT_EQ(Row(67, 49, 60),
              "GGGGGGGGGGGGGGGGGGGGWWWWWWWBBBBBBWWWWWGGGGGGGGGGGGGGGGGGGGGG"); // under the title
    EXPECT_EQ(Row(67, 67, 60), "GGGGGGGGGGGGGGGGGWWWWWBBBBBBGGGGGWWWWWWWWGGGGGGGGGGGGGGGGGGG");
    EXPECT_EQ(Row(67, 85, 60), "GGGGGGGGGGGGWWWWWWWWGGBBBBBBWWWWWWWWGGWWWWWWWWGGGGGGGGGGGGGG");
    // The last line's text below the icons.
    EXPECT_EQ(Row(67, 100, 60), "GGGGGGGGGGGGWWWWWWWWGGGGGGGGWWWWWWWWGGWWWWWWWWGGGGGGGGGGGGGG");
}

TEST_F(BuildingPanelsTest, TheWorkerRowIsMovedOnceToEndAtTheScreensRightEdge) {
    anchors["worker_icon"] = CVector2(195, 100);
    auto mill = Make("sawmill_work", "stay");
    drawFrame([&](Ruba::Graphics& graphics) { mill->DrawWorkerIcons(graphics); });
    // One empty slot (capacity 1 at level 1), 10 px wide, moved left to end at x 200.
    const graphicstest::Drawn slots = drawn();
    EXPECT_EQ(slots.x0, 190);
    EXPECT_EQ(slots.x1, 199);
    EXPECT_EQ(slots.y0, 100);
    EXPECT_EQ(count(kBlue), 40);
    // Kept there even when the anchor moves back.
    anchors["worker_icon"] = CVector2(20, 100);
    drawFrame([&](Ruba::Graphics& graphics) { mill->DrawWorkerIcons(graphics); });
    EXPECT_EQ(drawn().x0, 190);

    // Without a worker_icon anchor, or at (0, 0), nothing is drawn.
    anchors["worker_icon"] = CVector2(0, 0);
    drawFrame([&](Ruba::Graphics& graphics) { mill->DrawWorkerIcons(graphics); });
    EXPECT_EQ(drawn().n, 0);
}

// The level may shift the row off its anchor.
TEST_F(BuildingPanelsTest, TheLevelShiftsTheWorkerRow) {
    anchors["worker_icon"] = CVector2(20, 100);
    auto mill = Make("sawmill_work", "stay", "workers_inside_icon_shift 3 4");
    drawFrame([&](Ruba::Graphics& graphics) { mill->DrawWorkerIcons(graphics); });
    const graphicstest::Drawn slots = drawn();
    EXPECT_EQ(slots.x0, 23);
    EXPECT_EQ(slots.y0, 104);
}

TEST_F(BuildingPanelsTest, TheQueueIconStandsAtItsAnchorPlusTheSceneShift) {
    Picture("images/hud/queue_marker", 4, 4, 0xFFFF0000u);
    auto mill = Make("sawmill_work", "stay");
    drawFrame(
        [&](Ruba::Graphics& graphics) { static_cast<CInteractionObj&>(*mill).DrawQueueIcon(graphics); });
    EXPECT_EQ(drawn().n, 0); // no anchor: no icon
    anchors["queue_marker"] = CVector2(50, 40);
    gSceneShiftX = 10.0f;
    gSceneShiftY = -5.0f;
    drawFrame(
        [&](Ruba::Graphics& graphics) { static_cast<CInteractionObj&>(*mill).DrawQueueIcon(graphics); });
    gSceneShiftX = gSceneShiftY = 0.0f;
    const graphicstest::Drawn icon = drawn();
    EXPECT_EQ(icon.n, 16);
    EXPECT_EQ(count(kBlue), 16);
    EXPECT_EQ(icon.x0, 58); // centred on (60, 35)
    EXPECT_EQ(icon.y0, 33);
}

TEST_F(BuildingPanelsTest, ActionButtonsStayInsideTheScreenOfTheirLayoutsTime) {
    app.width = 1024;
    level.orders.buttonSizes[kActionBuyFood1] = {48, 30};
    level.orders.buttonSizes[kActionAddWorker] = {48, 30};
    anchors["buy_food_button"] = CVector2(1000, 50);
    anchors["add_worker_button"] = CVector2(1000, 60);
    anchors["remove_worker_button"] = CVector2(300, 70);
    auto mill = Make("sawmill_work", "stay");
    // Buy buttons keep 40 px more from the edge than the worker buttons.
    EXPECT_EQ(mill->Buttons().GetPosition(kActionBuyFood1), CVector2(926, 50));
    EXPECT_EQ(mill->Buttons().GetPosition(kActionAddWorker), CVector2(966, 60));
    EXPECT_EQ(mill->Buttons().GetPosition(kActionRemoveWorker), CVector2(300, 70));
    EXPECT_EQ(mill->Buttons().GetPosition(kActionBuyWood1), CVector2(0, 0));
    // The selected building's hit test counts its buttons' rectangles (right and bottom edges
    // excluded); any other's does not.
    const struct {
        int x, y;
        bool withButtons, hit;
    } hits[] = {{926, 47, true, true},  {973, 82, true, true},  {1014, 60, true, false},
                {950, 46, true, false}, {950, 83, true, false}, {926, 47, false, false},
                {966, 57, true, true},  {1013, 92, true, true}, {980, 93, true, false}};
    for (const auto& h : hits)
        EXPECT_EQ(mill->HitTest(h.x, h.y, h.withButtons), h.hit)
            << h.x << ", " << h.y << " " << h.withButtons;
    // A later change of the screen width does not move them.
    app.width = 800;
    EXPECT_EQ(mill->Buttons().GetPosition(kActionBuyFood1), CVector2(926, 50));
}

// The upgrade button goes to the button_upgrade anchor (the building's position before a layout
// gave one); the pointer is on it only while the board's button is shown and covers the pointer.
TEST_F(BuildingPanelsTest, TheUpgradeButtonStandsAtItsAnchorAndIsPointedAtWhileShown) {
    auto plain = Make("storehouse", "stay");
    EXPECT_EQ(plain->Buttons().GetPosition(kActionUpgrade), CVector2(0, 0));
    EXPECT_EQ(plain->Buttons().GetUpgradeButtonAnchor(), plain->position);
    EXPECT_FALSE(plain->Buttons().IsPointerOverUpgradeButton());

    // Far to the right: the upgrade button is not kept inside the screen like the HUD buttons.
    anchors["button_upgrade"] = CVector2(1500, 30);
    auto store = Make("storehouse", "stay");
    EXPECT_EQ(store->Buttons().GetPosition(kActionUpgrade), CVector2(1500, 30));
    EXPECT_EQ(store->Buttons().GetUpgradeButtonAnchor(), CVector2(1500, 30));

    Ruba::Widget button;
    button.Resize(40, 30, 20, 10);
    store->Buttons().SetUpgradeButton(&button);
    const int savedX = gMouseX;
    const int savedY = gMouseY;
    struct Case {
        int x, y;
        bool visible;
        bool over;
    };
    const Case cases[] = {
        {40, 30, true, true},  {59, 39, true, true},   {60, 35, true, false},
        {45, 29, true, false}, {45, 35, false, false},
    };
    for (const Case& c : cases) {
        gMouseX = c.x;
        gMouseY = c.y;
        button.SetVisible(c.visible);
        EXPECT_EQ(store->Buttons().IsPointerOverUpgradeButton(), c.over)
            << c.x << ", " << c.y << (c.visible ? "" : " hidden");
    }
    gMouseX = savedX;
    gMouseY = savedY;
}

// A building drawn from its real layout boards: the layout it switched from fades out over the
// new one in 0.5 s, and its depth key follows the y_sort_pos anchor of its layouts.
TEST_F(BuildingPanelsTest, GoldenFramesOfALayoutCrossFade) {
    testsupport::CurrentFolder here{folder.path()};
    folder.write("data/buildings/storehouse/building_place/back.xml",
                 "<board><Object image='images/buildings/storehouse/place_0000' center_pos='10 10' "
                 "render_queue='1'/></board>");
    folder.write(
        "data/buildings/storehouse/stay/back.xml",
        "<board><Object image='images/buildings/storehouse/stay_0000' center_pos='15 10' render_queue='1'/>"
        "<Object image='images/anchors/y_sort_pos' center_pos='0 40'/></board>");
    folder.write("data/buildings/bridge/stay/back.xml",
                 "<board><Object image='images/anchors/y_sort_pos' center_pos='0 40'/></board>");
    // Scene objects ask for their pictures by the normalised path.
    Picture(NormalizePath("images/buildings/storehouse/place_0000"), 10, 10, kWhite);
    Picture(NormalizePath("images/buildings/storehouse/stay_0000"), 10, 10, kGreen);
    levelObject = std::make_unique<Ruba::CDrawableObject>("", &board);
    levelObject->SetPosition(100, 120);
    CBuilding building(levelObject.get(), "storehouse", "place", level.context, CBuilding::Links{});
    const float levelY = levelObject->GetCentre().y;
    // The place layout has no y_sort_pos.
    EXPECT_FLOAT_EQ(static_cast<CDrawableDummy&>(building).GetSortY(), levelY);

    building.GetLayouts().Show("stay", true);
    EXPECT_FLOAT_EQ(static_cast<CDrawableDummy&>(building).GetSortY(), levelObject->GetTopLeft().y + 40.0f);
    const int left = static_cast<int>(levelObject->GetTopLeft().x);
    const int top = static_cast<int>(levelObject->GetTopLeft().y);
    // Both layouts at full strength: the old white square lies over the new green one.
    drawFrame([&](Ruba::Graphics& graphics) { static_cast<CDrawableDummy&>(building).Draw(graphics); });
    EXPECT_EQ(Row(left, top + 10, 22), ".....WWWWWWWWWWGGGGG..");
    EXPECT_EQ(mask(left, top + 4, 22, 12), R"(......................
.....###############..
.....###############..
.....###############..
.....###############..
.....###############..
.....###############..
.....###############..
.....###############..
.....###############..
.....###############..
......................
)");

    // Half way the old layout is half transparent: grey alone, pale green over the new one.
    for (int i = 0; i < 25; ++i)
        building.GetLayouts().UpdateFading();
    drawFrame([&](Ruba::Graphics& graphics) { static_cast<CDrawableDummy&>(building).Draw(graphics); });
    const uint32_t alone = pixel(left + 6, top + 10);
    const uint32_t over = pixel(left + 12, top + 10);
    EXPECT_NEAR(static_cast<int>(alone & 0xFFu), 0x80, 3);
    EXPECT_EQ(alone & 0xFFu, (alone >> 16) & 0xFFu);
    EXPECT_EQ((over >> 8) & 0xFFu, 0xFFu);
    EXPECT_NEAR(static_cast<int>(over & 0xFFu), 0x80, 3);
    EXPECT_EQ(Row(left, top + 10, 22).substr(15), "GGGGG..");

    // Once transparent the old layout is gone and only the new one is drawn.
    for (int i = 0; i < 25; ++i)
        building.GetLayouts().UpdateFading();
    drawFrame([&](Ruba::Graphics& graphics) { static_cast<CDrawableDummy&>(building).Draw(graphics); });
    EXPECT_EQ(Row(left, top + 10, 22), "..........GGGGGGGGGG..");

    // An inactive building draws nothing.
    building.SetActive(false);
    drawFrame([&](Ruba::Graphics& graphics) { static_cast<CDrawableDummy&>(building).Draw(graphics); });
    EXPECT_EQ(drawn().n, 0);

    // An obstacle lies under everything whatever its layout says.
    CBuilding bridge(levelObject.get(), "bridge", "stay", level.context, CBuilding::Links{});
    EXPECT_FLOAT_EQ(static_cast<CDrawableDummy&>(bridge).GetSortY(), 0.0f);
}

// A hovered building place shows its standing layout over it, at most at 0.7, without anchors.
TEST_F(BuildingPanelsTest, TheStandingPreviewRisesOverAHoveredPlace) {
    testsupport::CurrentFolder here{folder.path()};
    folder.write(
        "data/buildings/storehouse/stay/back.xml",
        "<board><Object image='images/buildings/storehouse/stay_0000' center_pos='15 10' render_queue='1'/>"
        "<Object image='images/buildings/storehouse/queue_marker' center_pos='40 10' render_queue='1'/>"
        "</board>");
    Picture(NormalizePath("images/buildings/storehouse/stay_0000"), 10, 10, kGreen);
    Picture(NormalizePath("images/buildings/storehouse/queue_marker"), 10, 10, kWhite);
    levelObject = std::make_unique<Ruba::CDrawableObject>("", &board);
    levelObject->SetPosition(100, 120);
    CBuilding building(levelObject.get(), "storehouse", "place", level.context, CBuilding::Links{});
    const int left = static_cast<int>(levelObject->GetTopLeft().x);
    const int top = static_cast<int>(levelObject->GetTopLeft().y);
    auto greenAt = [&](int x) { return static_cast<int>((pixel(left + x, top + 10) >> 8) & 0xFFu); };

    // Hovered for 0.6 s the value has only come up from -1.2 to 0: nothing shows yet.
    for (int i = 0; i < 59; ++i)
        building.UpdatePanels(true, false);
    drawFrame([&](Ruba::Graphics& graphics) { static_cast<CDrawableDummy&>(building).Draw(graphics); });
    EXPECT_EQ(drawn().n, 0);
    for (int i = 0; i < 100; ++i)
        building.UpdatePanels(true, false);
    drawFrame([&](Ruba::Graphics& graphics) { static_cast<CDrawableDummy&>(building).Draw(graphics); });
    EXPECT_NEAR(greenAt(15), static_cast<int>(0.7f * 255.0f), 3);
    EXPECT_EQ(greenAt(40), 0); // the anchor is not part of the picture
    // Left alone it fades away again.
    for (int i = 0; i < 35; ++i)
        building.UpdatePanels(false, false);
    drawFrame([&](Ruba::Graphics& graphics) { static_cast<CDrawableDummy&>(building).Draw(graphics); });
    EXPECT_EQ(drawn().n, 0);
}

// Where the type may reach level 2 on this level, pointing at the upgrade button shows the
// level-2 layout over the standing building, up to full strength.
TEST_F(BuildingPanelsTest, TheLevel2PreviewShowsWhileTheUpgradeButtonIsPointedAt) {
    testsupport::CurrentFolder here{folder.path()};
    folder.write(
        "data/buildings/storehouse/stay_level_2/back.xml",
        "<board><Object image='images/buildings/storehouse/level_2' center_pos='15 10' render_queue='1'/>"
        "</board>");
    Picture(NormalizePath("images/buildings/storehouse/level_2"), 10, 10, kGreen);
    levelObject = std::make_unique<Ruba::CDrawableObject>("", &board);
    levelObject->SetPosition(100, 120);
    level.status.levelId = 4;
    for (const int from : {5, 3}) {
        gBuildingUpgradeLevels["storehouse"] = from;
        CBuilding building(levelObject.get(), "storehouse", "stay", level.context, CBuilding::Links{});
        for (int i = 0; i < 200; ++i)
            building.UpdatePanels(false, true);
        drawFrame([&](Ruba::Graphics& graphics) { static_cast<CDrawableDummy&>(building).Draw(graphics); });
        const int x = static_cast<int>(levelObject->GetTopLeft().x) + 15;
        const int y = static_cast<int>(levelObject->GetTopLeft().y) + 10;
        EXPECT_EQ(pixel(x, y), from <= 4 ? kGreen : graphicstest::kBlack) << "upgrade from level " << from;
    }
}

// Halfway through a construction the bar shows the hammer with the right half of the
// indicator over it at the work point; while it fades in it is tinted with its alpha.
TEST_F(BuildingPanelsTest, GoldenFrameOfTheProgressBarHalfwayThroughAConstruction) {
    // The indicator is cut from a picture whose pixels are filled in place, as pictures read
    // from files are.
    images.push_back(std::make_unique<Ruba::RubaImage>());
    images.back()->CreateBits(12, 12);
    FillImageColor(images.back().get(), 255, 255, 255, 255);
    app.images["images/hud/progress_full_2"].image = images.back().get();
    app.images["images/hud/progress_full_2"].frameRect = IntRect(0, 0, 12, 12);
    Picture("images/hud/progress_full_hammer", 16, 16, 0xFFFF0000u); // blue
    LoadProgressFrames();
    ASSERT_EQ(gProgressFrames.size(), 31u);
    auto place = Make("storehouse", "place");
    CPerson person(level.context, nullptr, nullptr, "worker", std::vector<int>{});
    person.StartWorkAt(place.get());
    static_cast<CInteractionObj&>(*place).DoWork(person);
    ASSERT_EQ(place->GetState(), kBuildingConstruction);

    auto run = [&](int updates) {
        for (int i = 0; i < updates; ++i)
            place->UpdateFrame();
    };
    run(10);
    // A tenth of a second of the layout's default animation length, 10 s.
    ASSERT_FLOAT_EQ(static_cast<CInteractionObj&>(*place).GetProgress(), 0.01f);
    drawFrame([&](Ruba::Graphics& graphics) { place->DrawProgressBar(graphics); });
    const graphicstest::Drawn faint = drawn();
    ASSERT_GT(faint.n, 0);
    const uint32_t tinted = pixel((faint.x0 + faint.x1) / 2, (faint.y0 + faint.y1) / 2);
    EXPECT_NEAR(static_cast<int>(tinted & 0xFFu), 89, 3) << "blue at an alpha of 0.35";

    run(490);
    ASSERT_NEAR(static_cast<CInteractionObj&>(*place).GetProgress(), 0.5f, 1e-3f);
    drawFrame([&](Ruba::Graphics& graphics) { place->DrawProgressBar(graphics); });
    const graphicstest::Drawn bar = drawn();
    EXPECT_EQ(bar.x0, 92); // centred on the work point, the building at (100, 120)
    EXPECT_EQ(bar.y0, 112);
    EXPECT_EQ(bar.x1 - bar.x0 + 1, 16);
    EXPECT_EQ(bar.y1 - bar.y0 + 1, 16);
    EXPECT_EQ(count(kBlue) + count(kWhite), 256);
    // B the hammer back, W the indicator: its right half, centred on the back.
    std::string rows;
    for (int y = bar.y0; y < bar.y0 + 16; ++y)
        rows += Row(bar.x0, y, 16) + "\n";
    EXPECT_EQ(rows, R"(BBBBBBBBBBBBBBBB
BBBBBBBBBBBBBBBB
BBBBBBBBWWWWWWBB
BBBBBBBBWWWWWWBB
BBBBBBBBWWWWWWBB
BBBBBBBBWWWWWWBB
BBBBBBBBWWWWWWBB
BBBBBBBBWWWWWWBB
BBBBBBBBWWWWWWBB
BBBBBBBBWWWWWWBB
BBBBBBBBWWWWWWBB
BBBBBBBBWWWWWWBB
BBBBBBBBWWWWWWBB
BBBBBBBBWWWWWWBB
BBBBBBBBBBBBBBBB
BBBBBBBBBBBBBBBB
)");
}

// The tutorial arrow and the attention icon draw through the building; the icon is lit with
// the building's highlight for that draw only.
TEST_F(BuildingPanelsTest, TheArrowAndTheAttentionIconDrawOverTheBuilding) {
    testsupport::CurrentFolder here{folder.path()};
    constexpr uint32_t kDarkBlue = 0xFF000080u;
    Picture("images/town_hud/attention_icon", 4, 4, 0xFF800000u); // dark blue
    Picture("images/dialogs/arrow_tutorial", 6, 2, kWhite);
    auto store = Make("storehouse", "stay", "dialog_by_click data/dialogs/hello.xml");
    drawFrame([&](Ruba::Graphics& graphics) { store->Attention().Draw(graphics); });
    const graphicstest::Drawn icon = drawn();
    EXPECT_EQ(icon.n, 16);
    EXPECT_EQ(count(kDarkBlue), 16);
    EXPECT_EQ(icon.x0, 86); // centred on (88, 40)
    EXPECT_EQ(icon.y0, 38);

    store->Attention().ShowTutorialArrow();
    drawFrame([&](Ruba::Graphics& graphics) { store->Attention().Draw(graphics); });
    EXPECT_EQ(count(kWhite), 0) << "the arrow fades in from nothing";
    for (int i = 0; i < 150; ++i)
        store->UpdateFrame();
    drawFrame([&](Ruba::Graphics& graphics) { store->Attention().Draw(graphics); });
    EXPECT_EQ(count(kWhite), 12);
    EXPECT_EQ(pixel(97, 49), kWhite); // centred on (100, 50)
    EXPECT_EQ(pixel(102, 50), kWhite);

    // Hovered, the building lights the icon while drawing it and leaves its own highlight.
    level.orders.hovered = store.get();
    for (int i = 0; i < 60; ++i)
        store->UpdateFrame();
    ASSERT_GT(store->Highlight().GetLevel(), 0.4f);
    drawFrame([&](Ruba::Graphics& graphics) { store->Attention().Draw(graphics); });
    // The icon added over itself at about 120/255: 128 + 60.
    EXPECT_NEAR(static_cast<int>(pixel(88, 40) & 0xFFu), 188, 4);
    EXPECT_EQ(store->Attention().GetIcon()->Highlight().GetAlpha(), 0.0f);
}

TEST_F(BuildingPanelsTest, DeveloperViewsOfTheLayoutRectangleAndTheDepthKey) {
    anchors["y_sort_pos"] = CVector2(100, 80);
    layoutRect = IntRect(20, 30, 10, 6);
    auto store = Make("storehouse", "stay");
    drawFrame([&](Ruba::Graphics& graphics) {
        graphics.SetColor(Color(255, 255, 255, 255));
        store->DrawSortPosition(graphics);
    });
    const graphicstest::Drawn box = drawn();
    EXPECT_EQ(box.n, 40); // 10 x 4 around x 100 at depth 80
    EXPECT_EQ(box.x0, 95);
    EXPECT_EQ(box.x1, 104);
    EXPECT_EQ(box.y0, 78);
    EXPECT_EQ(box.y1, 81);

    drawFrame([&](Ruba::Graphics& graphics) {
        graphics.SetColor(Color(255, 255, 255, 255));
        store->DrawLayoutBounds(graphics);
    });
    // An outline from the rectangle's top-left corner.
    EXPECT_EQ(drawn().x0, 20);
    EXPECT_EQ(drawn().y0, 30);
    EXPECT_NE(pixel(20, 30), graphicstest::kBlack);
    EXPECT_NE(pixel(20, 35), graphicstest::kBlack);
    EXPECT_EQ(pixel(25, 33), graphicstest::kBlack);
}

} // namespace
} // namespace buildingtest
