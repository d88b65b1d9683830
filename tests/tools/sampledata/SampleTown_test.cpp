// The sample town as the mayor meets the player in it: wherever he stands to talk (the first
// visit's spot and every standing point a building offers in any of its looks), neither his
// figure nor his bubble, in either of its looks, lies on a building's click area; on the town
// board made from the sample data, clicks on him and on his bubble buy nothing; and in the view a
// visit opens on, on every desktop the game meets, every site stands whole between the HUD's
// bars and the mayor, wherever a visit starts him, talks at every point with his bubble whole
// between the bars beside the building he talks about.
#include <gtest/gtest.h>

#include "game/town/TownFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SampleDataTestSupport.h"
#include "game/foundation/boards/CSwitchableBoard.h"
#include "game/foundation/settings/LogicalScreen.h"
#include "game/foundation/texts/CGameTexts.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/town/buildings/CTownPathPoint.h"
#include "game/town/hud/CTownHud.h"
#include "game/town/people/CTownPerson.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/route/CWayPoint.h"

namespace {

using namespace sampledatatest;

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

CVector2 PointOf(const std::string& text) {
    float x = 0.0f, y = 0.0f;
    EXPECT_EQ(std::sscanf(text.c_str(), "%f %f", &x, &y), 2) << text;
    return CVector2(x, y);
}

// Where the mayor is drawn and where his bubble stands, both looks, for his feet at (x, y):
// his frame centred draw_shift_y above his feet; the bubble 90 left of and 215 above them,
// or 300 left once it is turned to his other side.
std::vector<Box> MayorAndBubbles(float x, float y, float shiftY) {
    const PictureSize figure = SizeOfPicture("images/town_persons/mayor/stay/stay_0000");
    const PictureSize bubble = SizeOfPicture("images/dialogs/back_town");
    const PictureSize turned = SizeOfPicture("images/dialogs/back_town_mirrored");
    const float fw = static_cast<float>(figure.width), fh = static_cast<float>(figure.height);
    return {Box{x - fw / 2, y - shiftY - fh / 2, x + fw / 2, y - shiftY + fh / 2},
            Box{x - 90.0f, y - 215.0f, x - 90.0f + static_cast<float>(bubble.width),
                y - 215.0f + static_cast<float>(bubble.height)},
            Box{x - 300.0f, y - 215.0f, x - 300.0f + static_cast<float>(turned.width),
                y - 215.0f + static_cast<float>(turned.height)}};
}

constexpr float kFirstVisitX = 700.0f, kFirstVisitY = 315.0f;

TEST(SampleTown, TheMayorStandsAndSpeaksClearOfEveryBuilding) {
    auto settings = LoadTree("data/game_settings.xml");
    ASSERT_NE(settings, nullptr);
    float shiftY = 0.0f;
    if (const CXmlNode* persons = settings->FindChild("person_settings"))
        if (const CXmlNode* mayor = persons->FindChild("town_mayor"))
            shiftY = std::strtof(Attr(*mayor, "draw_shift_y").c_str(), nullptr);
    EXPECT_GT(shiftY, 0.0f) << "the mayor's tuning";
    auto scene = LoadTree("data/town/town_back.xml");
    ASSERT_NE(scene, nullptr);
    std::vector<std::pair<std::string, Box>> buildings;
    std::vector<std::pair<std::string, CVector2>> spots = {{"first visit", {kFirstVisitX, kFirstVisitY}}};
    for (int i = 0; i < scene->GetChildCount(); ++i) {
        const CXmlNode& object = *scene->GetChild(i);
        const std::string image = Attr(object, "image");
        if (!image.starts_with("data/town_buildings/"))
            continue;
        const CVector2 corner = PointOf(Attr(object, "pos"));
        const std::string folder = image.substr(0, image.rfind("/building_place/"));
        for (const char* look : {"building_place", "building_process", "stay", "building_upgrade", "upgraded",
                                 "building_upgrade_2", "upgraded2"}) {
            auto tree = LoadXmlTree(Ref(folder + "/" + look + "/back.xml"));
            if (!tree)
                continue;
            const std::vector<std::string> size = Words(Attr(*tree, "bounds"));
            ASSERT_EQ(size.size(), 4u) << folder << " " << look;
            buildings.emplace_back(folder + "/" + look,
                                   Box{corner.x, corner.y, corner.x + std::strtof(size[2].c_str(), nullptr),
                                       corner.y + std::strtof(size[3].c_str(), nullptr)});
            for (int k = 0; k < tree->GetChildCount(); ++k) {
                const CXmlNode& marker = *tree->GetChild(k);
                if (Attr(marker, "image") == "images/town_buildings/markers/path" &&
                    !Attr(marker, "command_2").empty())
                    spots.emplace_back(folder + "/" + look, corner + PointOf(Attr(marker, "center_pos")));
            }
        }
    }
    ASSERT_GE(buildings.size(), 20u);
    ASSERT_GE(spots.size(), 5u);
    for (const auto& [where, at] : spots) {
        for (const Box& box : MayorAndBubbles(at.x, at.y, shiftY))
            for (const auto& [name, building] : buildings)
                EXPECT_FALSE(box.Overlaps(building))
                    << "the mayor at " << at.x << " " << at.y << " (" << where << ") meets " << name;
    }
}

class SampleTownClicks : public ::testing::Test, public towntest::TownWorld {
protected:
    void SetUp() override {
        CopyReferenceData(folder_.path());
        const testsupport::CurrentFolder here(folder_.path());
        LoadGameSettings("data/game_settings.xml");
        profile->AddStars(100);
        for (const char* flag : {"scene_draw_shift_x", "scene_draw_shift_y"})
            profile->SetFlag(flag, "0.0", false);
        for (const char* flag : {"scene_draw_scale_x", "scene_draw_scale_y"})
            profile->SetFlag(flag, "1.0", false);
    }
    void OpenSampleTown() {
        Reopen();
        gSceneShiftX = gSceneShiftY = 0.0f;
        gSceneScaleX = gSceneScaleY = 1.0f;
    }
    // A short click at a point of the scene (the camera stands at its corner).
    void Click(float x, float y) {
        ClickAfterRest(static_cast<int>(x), static_cast<int>(y), 2);
        Step(2);
    }
    // Clicks on the mayor standing at (x, y) and on the middle of each look of his bubble.
    void ClickOnTheMayorAt(float x, float y) {
        CTownPerson& mayor = *town->Inhabitants().GetPersons().at(0);
        ASSERT_TRUE(mayor.IsMayor());
        mayor.SetPosition(x, y);
        const float shiftY = static_cast<float>(gPersonSettings["town_mayor"].drawShiftY);
        for (const Box& box : MayorAndBubbles(x, y, shiftY))
            Click((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
    }
    void ExpectNothingBought(const std::string& where) {
        EXPECT_EQ(profile->GetStars(), 100) << where;
        for (const char* name : {"building_1", "building_2", "building_3", "building_4", "rocks"}) {
            CTownBuilding* building = Building(name);
            ASSERT_NE(building, nullptr) << name;
            EXPECT_FALSE(town->Economy().IsBuildingQueued(building)) << where << ": " << name;
            EXPECT_FALSE(building->IsInProcess()) << where << ": " << name;
        }
    }
};

TEST_F(SampleTownClicks, ClicksOnTheMayorAndHisBubbleBuyNothing) {
    // The first visit: once the house stands the mayor stays at his spot, and every other
    // building takes clicks.
    OpenSampleTown();
    ASSERT_TRUE(Dialog().IsOpen());
    Dialog().Slot().Close();
    Build("building_1");
    town->Economy().OnTownBuildingFinished("building_1");
    ClickOnTheMayorAt(kFirstVisitX, kFirstVisitY);
    ExpectNothingBought("first visit");
    // Later visits: at each standing point of each building.
    OpenSampleTown();
    size_t spots = 0;
    for (const char* name : {"building_1", "building_2", "building_3", "building_4"}) {
        ASSERT_NE(Building(name), nullptr) << name;
        const std::vector<CTownPathPoint> points = Building(name)->GetStandingPoints();
        spots += points.size();
        for (const CTownPathPoint& point : points) {
            Dialog().Slot().Close();
            ClickOnTheMayorAt(point.x, point.y);
            ExpectNothingBought(name);
        }
    }
    EXPECT_GE(spots, 3u);
    // While a click on the windmill's site itself buys it.
    Dialog().Slot().Close();
    Click(980.0f, 440.0f);
    EXPECT_LT(profile->GetStars(), 100);
}

TEST_F(SampleTownClicks, TheFirstVisitsTutorialPointsAtTheSiteOnThePageThatTakesTheClick) {
    // The mayor's first-visit dialog: the site of the house takes a click only while the
    // dialog stands on its third page. Clicks on the site earlier only move the talk on; on
    // that page its arrow points into the site, and a click there buys the house, which ends
    // the page once the house stands.
    OpenSampleTown();
    ASSERT_TRUE(Dialog().IsOpen());
    CGameDialog* tutorial = Dialog().Slot().Get();
    ASSERT_EQ(tutorial->GetPageCount(), 3);
    CTownBuilding* house = Building("building_1");
    ASSERT_NE(house, nullptr);
    const CVector2 site = house->GetAnchor();
    for (int update = 0; update < 6000 && tutorial->GetCurrentPageIndex() < 2; update += 50) {
        Click(site.x, site.y);
        EXPECT_EQ(profile->GetStars(), 100) << "bought on page " << tutorial->GetCurrentPageIndex();
        Step(46);
    }
    ASSERT_EQ(tutorial->GetCurrentPageIndex(), 2);
    const CGameDialogPage* page = tutorial->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->arrow);
    // The arrow's tip, at the bottom middle of its picture, lies on the site.
    const CVector2 arrow = page->arrow->GetPosition();
    const PictureSize size = SizeOfPicture("images/dialogs/arrow_tutorial");
    const float tipY = arrow.y + static_cast<float>(size.height) / 2.0f;
    gMouseX = static_cast<int>(arrow.x);
    gMouseY = static_cast<int>(tipY);
    EXPECT_TRUE(house->IsMouseOver()) << "the arrow's tip at " << arrow.x << " " << tipY;
    Click(arrow.x, tipY);
    EXPECT_LT(profile->GetStars(), 100);
    for (int update = 0; update < 12000 && Dialog().IsOpen(); ++update)
        Step(1);
    EXPECT_TRUE(house->IsBuilt());
    EXPECT_FALSE(Dialog().IsOpen()) << "the page waits for the house and then ends";
}

// The town as a player first sees it (a first visit: the camera at the scene's corner,
// unzoomed) on the desktops the game meets, 5:4, 4:3, 16:10 and 16:9: on the logical screen the
// game lays itself out on for each, every building's site (and the building it becomes) stands
// whole, below the HUD's top bar and above its bottom bar. The bars are taken as the full width
// of the screen down to the lowest of the top row (the credits button, the players button slid
// down and the star panel; the line naming the player hangs within that band) and up from the
// highest of the bottom row (the bottom panel, the play, options and exit buttons), so that a
// site is found and clicked without zooming out.
class SampleTownFirstView : public ::testing::Test, public towntest::TownWorld {
protected:
    struct Desktop {
        int width, height;
    };
    static constexpr Desktop kDesktops[] = {{1024, 768}, {1280, 1024}, {1280, 800}, {1920, 1080}};

    void SetUp() override {
        CopyReferenceData(folder_.path());
        const testsupport::CurrentFolder here(folder_.path());
        LoadGameSettings("data/game_settings.xml");
        ForEachPictureSize("images", [&](const std::string& name, int width, int height) {
            AddImage(name, width, height, 0xFF808080u);
        });
        // Past the first level, so that the chapel is offered too.
        profile->StoreLevelResult(0, 3);
        profile->StoreLevelResult(1, 3);
    }
    // The town opened on the logical screen the game takes for the desktop, placed and attached
    // as the game does it, a few updates on.
    CLogicalScreen OpenOn(const Desktop desktop) {
        const CLogicalScreen screen = ChooseLogicalScreen(desktop.width, desktop.height);
        app.width = screen.width;
        app.height = screen.height;
        app.wideScreen = screen.wide;
        Reopen();
        static_cast<CSwitchableBoard&>(*town).PlaceBoard(0, 0, screen.width, screen.height);
        town->OnAttachedToManager(nullptr);
        Step(5);
        return screen;
    }
    // The lowest edge of the HUD's top row and the highest of its bottom row, each across the
    // whole screen.
    void FindBars(float& topBar, float& bottomBar) {
        CTownHud& hud = town->Hud();
        const PictureSize starPanel = SizeOfPicture("images/town_hud/store/panel_store_up");
        ASSERT_GT(starPanel.height, 0);
        topBar = static_cast<float>(starPanel.height);
        for (const int id : {CTownHud::kProfilesButton, CTownHud::kMoreGamesButton}) {
            const Ruba::CMyButton* button = hud.GetButton(id);
            ASSERT_NE(button, nullptr) << id;
            if (button->IsVisible())
                topBar =
                    std::max(topBar, static_cast<float>(std::max(button->GetY(), 0) + button->GetHeight()));
        }
        const IntRect panel = hud.GetPanelRect();
        ASSERT_GT(panel.height, 0);
        bottomBar = static_cast<float>(panel.y);
        for (const int id : {CTownHud::kPlayButton, CTownHud::kOptionsButton, CTownHud::kExitButton}) {
            const Ruba::CMyButton* button = hud.GetButton(id);
            ASSERT_NE(button, nullptr) << id;
            bottomBar = std::min(bottomBar, static_cast<float>(button->GetY()));
        }
        ASSERT_LT(topBar, bottomBar);
    }
    // The updates while the person walks (the mayor stops where he arrives, talking or not).
    void WalkOn(const CTownPerson& person) {
        for (int update = 0; update < 20000 && person.GetState() == CTownPerson::kWalking; ++update)
            Step(1);
    }
    // Where a building's scene (the one it shows: its look, or its site while it is not built)
    // stands on the screen.
    static Box OnScreen(const CTownBuilding& building) {
        const auto& scene = building.GetStateScene() ? building.GetStateScene() : building.GetPlaceScene();
        const IntRect bounds = scene ? scene->GetLayoutBounds() : IntRect();
        const CVector2 at = building.GetPosition();
        return Box{(static_cast<float>(bounds.x) + at.x) * gSceneScaleX + gSceneShiftX,
                   (static_cast<float>(bounds.y) + at.y) * gSceneScaleY + gSceneShiftY,
                   (static_cast<float>(bounds.x + bounds.width) + at.x) * gSceneScaleX + gSceneShiftX,
                   (static_cast<float>(bounds.y + bounds.height) + at.y) * gSceneScaleY + gSceneShiftY};
    }
};

TEST_F(SampleTownFirstView, EverySiteStandsWholeBetweenTheBars) {
    for (const Desktop desktop : kDesktops) {
        SCOPED_TRACE(std::to_string(desktop.width) + "x" + std::to_string(desktop.height));
        const CLogicalScreen screen = OpenOn(desktop);
        SCOPED_TRACE("shows " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ASSERT_TRUE(Dialog().IsOpen()) << "a first visit";
        ASSERT_FLOAT_EQ(gSceneScaleX, 1.0f);
        ASSERT_FLOAT_EQ(gSceneShiftX, 0.0f);
        ASSERT_FLOAT_EQ(gSceneShiftY, 0.0f);
        float topBar = 0.0f, bottomBar = 0.0f;
        ASSERT_NO_FATAL_FAILURE(FindBars(topBar, bottomBar));

        int sites = 0;
        for (const auto& building : town->Buildings().GetAll()) {
            for (const auto* scene : {&building->GetPlaceScene(), &building->GetStateScene()}) {
                if (!*scene)
                    continue;
                ++sites;
                const IntRect bounds = (*scene)->GetLayoutBounds();
                const CVector2 at = building->GetPosition();
                const float left = (static_cast<float>(bounds.x) + at.x) * gSceneScaleX + gSceneShiftX;
                const float top = (static_cast<float>(bounds.y) + at.y) * gSceneScaleY + gSceneShiftY;
                const float right = left + static_cast<float>(bounds.width) * gSceneScaleX;
                const float bottom = top + static_cast<float>(bounds.height) * gSceneScaleY;
                const std::string where = building->GetName() + " at " + std::to_string(left) + " " +
                                          std::to_string(top) + " to " + std::to_string(right) + " " +
                                          std::to_string(bottom);
                EXPECT_GE(left, 0.0f) << where;
                EXPECT_LE(right, static_cast<float>(screen.width)) << where;
                EXPECT_GE(top, topBar) << where << ": under the top bar, which ends at " << topBar;
                EXPECT_LE(bottom, bottomBar)
                    << where << ": under the bottom bar, which starts at " << bottomBar;
            }
        }
        EXPECT_GE(sites, 5);
    }
}

// Later visits open on the camera the profile keeps, which the first visit leaves at the
// scene's corner, unzoomed; what differs from one visit to the next is where the mayor starts,
// at a building's standing point or a step from it, and which point he walks to. In that view,
// on every desktop the game meets, at every standing point of every look of every building (the
// sites, the buildings, their upgrades; each talks while the levels won offer its words: the
// first upgrade's offers once it is allowed, the other words before), the mayor walking there
// from a step away talks, and his bubble, in whichever look the game gives it, stands whole on
// the screen between the HUD's bars and off the building he talks about, which stands whole on
// the screen beside it.
TEST_F(SampleTownFirstView, InTheKeptCornerViewTheMayorTalksWholeAndClearAtEveryPoint) {
    const PictureSize bubble = SizeOfPicture("images/dialogs/back_town");
    ASSERT_GT(bubble.width, 0);
    const std::vector<const char*> buildings = {"building_1", "building_2", "building_3", "building_4"};
    // The looks in turn: every site (the rocks cleared), every building built, upgraded once,
    // upgraded twice.
    const std::vector<std::vector<std::string>> looks = {
        {},
        {"building_builded_"},
        {"building_builded_", "building_upgraded_"},
        {"building_builded_", "building_upgraded_", "building_upgraded_to_level_2_"}};
    // The levels won: the first only (the chapel not yet offered, no upgrade allowed), the first
    // three (the chapel offered, its upgrade not yet allowed), the campaign's six.
    const std::vector<int> levelsWon = {1, 3, 6};
    std::set<std::string> talked;
    for (size_t look = 0; look < looks.size(); ++look) {
        for (const int levels : levelsWon) {
            app.currentBoard = nullptr;
            town.reset();
            profile = std::make_unique<CUserProfile>(u"Ann", nullptr);
            app.activeProfile = profile.get();
            for (int level = 0; level < levels; ++level)
                profile->StoreLevelResult(level, 3);
            profile->SetFlag("building_builded_rocks", "yes", false);
            for (const char* name : buildings)
                for (const std::string& flag : looks[look])
                    profile->SetFlag(flag + name, "yes", false);
            for (const Desktop desktop : kDesktops) {
                const std::string where =
                    std::to_string(desktop.width) + "x" + std::to_string(desktop.height);
                SCOPED_TRACE(where + ", look " + std::to_string(look) + ", " + std::to_string(levels) +
                             " levels won");
                for (const char* flag : {"scene_draw_shift_x", "scene_draw_shift_y"})
                    profile->SetFlag(flag, "0.000000", false);
                for (const char* flag : {"scene_draw_scale_x", "scene_draw_scale_y"})
                    profile->SetFlag(flag, "1.000000", false);
                const CLogicalScreen screen = OpenOn(desktop);
                ASSERT_FLOAT_EQ(gSceneScaleX, 1.0f);
                ASSERT_FLOAT_EQ(gSceneShiftX, 0.0f);
                ASSERT_FLOAT_EQ(gSceneShiftY, 0.0f);
                float topBar = 0.0f, bottomBar = 0.0f;
                ASSERT_NO_FATAL_FAILURE(FindBars(topBar, bottomBar));
                CTownPerson& mayor = *town->Inhabitants().GetPersons().at(0);
                ASSERT_TRUE(mayor.IsMayor());
                for (const char* name : buildings) {
                    const CTownBuilding* building = Building(name);
                    ASSERT_NE(building, nullptr) << name;
                    for (const CTownPathPoint& point : building->GetStandingPoints()) {
                        if (point.activeDialogs.empty())
                            continue;
                        SCOPED_TRACE(std::string(name) + " at " + std::to_string(point.x) + " " +
                                     std::to_string(point.y));
                        if (Dialog().IsOpen())
                            Dialog().Slot().Close();
                        const CWayPoint* step = town->Inhabitants().WalkWayPointSteps(point.x, point.y, 1);
                        ASSERT_NE(step, nullptr);
                        mayor.SetPosition(step->x, step->y);
                        mayor.WalkToStandingPoint(&point);
                        WalkOn(mayor);
                        ASSERT_TRUE(Dialog().IsOpen()) << "the mayor did not talk";
                        ASSERT_FLOAT_EQ(mayor.GetX(), point.x);
                        ASSERT_FLOAT_EQ(mayor.GetY(), point.y);
                        talked.insert(where + " " + name + " " + std::to_string(look));
                        float left = 0.0f, top = 0.0f;
                        Dialog().Slot().Get()->GetBackPosition(left, top);
                        const Box box{left, top, left + static_cast<float>(bubble.width),
                                      top + static_cast<float>(bubble.height)};
                        const std::string at = "the bubble at " + std::to_string(box.x0) + " " +
                                               std::to_string(box.y0) + " to " + std::to_string(box.x1) +
                                               " " + std::to_string(box.y1);
                        EXPECT_GE(box.x0, 0.0f) << at;
                        EXPECT_LE(box.x1, static_cast<float>(screen.width)) << at;
                        EXPECT_GE(box.y0, topBar) << at << ": under the top bar, which ends at " << topBar;
                        EXPECT_LE(box.y1, bottomBar)
                            << at << ": under the bottom bar, which starts at " << bottomBar;
                        const Box site = OnScreen(*building);
                        EXPECT_FALSE(box.Overlaps(site)) << at << " covers the building at " << site.x0 << " "
                                                         << site.y0 << " to " << site.x1 << " " << site.y1;
                        EXPECT_TRUE(site.x0 >= 0.0f && site.x1 <= static_cast<float>(screen.width) &&
                                    site.y0 >= topBar && site.y1 <= bottomBar)
                            << "the building is not whole in sight: " << site.x0 << " " << site.y0 << " to "
                            << site.x1 << " " << site.y1;
                    }
                }
            }
        }
    }
    // Every building talked in every look on every desktop.
    EXPECT_EQ(talked.size(), std::size(kDesktops) * 4 * looks.size());
}

// Wherever the mayor starts a visit (the visit puts him on a person way point: one drawn at
// random, or the one a step from the standing point he is sent to) and whichever standing point
// he is sent to, he walks there and talks in the view the profile keeps, on either logical
// screen.
TEST_F(SampleTownFirstView, FromEveryStartTheMayorReachesEveryPointAndTalks) {
    for (int level = 2; level < 6; ++level)
        profile->StoreLevelResult(level, 3);
    profile->SetFlag("building_builded_rocks", "yes", false);
    for (const char* name : {"building_1", "building_2", "building_3", "building_4"})
        profile->SetFlag(std::string("building_builded_") + name, "yes", false);
    int talks = 0;
    for (const Desktop desktop : {kDesktops[0], kDesktops[3]}) {
        for (const char* flag : {"scene_draw_shift_x", "scene_draw_shift_y"})
            profile->SetFlag(flag, "0.000000", false);
        for (const char* flag : {"scene_draw_scale_x", "scene_draw_scale_y"})
            profile->SetFlag(flag, "1.000000", false);
        const CLogicalScreen screen = OpenOn(desktop);
        SCOPED_TRACE(std::to_string(screen.width) + " wide");
        CTownPerson& mayor = *town->Inhabitants().GetPersons().at(0);
        ASSERT_TRUE(mayor.IsMayor());
        std::vector<CVector2> starts;
        for (const auto& wayPoint : town->Inhabitants().GetPersonWayPoints())
            starts.emplace_back(wayPoint->x, wayPoint->y);
        ASSERT_GE(starts.size(), 10u);
        for (const char* name : {"building_1", "building_2", "building_3", "building_4"}) {
            for (const CTownPathPoint& point : Building(name)->GetStandingPoints()) {
                for (const CVector2 start : starts) {
                    SCOPED_TRACE(std::string(name) + " from " + std::to_string(start.x) + " " +
                                 std::to_string(start.y));
                    if (Dialog().IsOpen())
                        Dialog().Slot().Close();
                    mayor.SetPosition(start.x, start.y);
                    mayor.WalkToStandingPoint(&point);
                    WalkOn(mayor);
                    ASSERT_TRUE(Dialog().IsOpen()) << "the mayor did not talk";
                    ASSERT_FLOAT_EQ(mayor.GetX(), point.x);
                    ASSERT_FLOAT_EQ(mayor.GetY(), point.y);
                    ++talks;
                }
            }
        }
    }
    EXPECT_GE(talks, 2 * 4 * 10);
}

// The mayor's bubble leaves the building he talks about in sight: at each of its standing
// points, with the view at the scene's corner (where a first visit leaves it) or on him,
// unzoomed or zoomed out as far as the camera goes, the bubble the game opens there (in
// whichever look it takes: turned when it would leave the screen on the right) stays off the
// building's scene, where its picture and its upgrade arrow stand. The mayor does not talk
// where he is out of view, so those views are passed over.
TEST_F(SampleTownFirstView, TheMayorsBubbleLeavesTheBuildingInSightAtEveryZoom) {
    const PictureSize bubble = SizeOfPicture("images/dialogs/back_town");
    ASSERT_GT(bubble.width, 0);
    Build("building_1");
    int talks = 0;
    for (const int width : {1024, 1280}) {
        app.width = width;
        app.height = 768;
        app.wideScreen = width >= 1280;
        for (const char* name : {"building_1", "building_2", "building_3", "building_4"}) {
            Reopen();
            ASSERT_NE(Building(name), nullptr) << name;
            const std::vector<CTownPathPoint> points = Building(name)->GetStandingPoints();
            ASSERT_FALSE(points.empty()) << name;
            for (const CTownPathPoint& point : points) {
                for (const int view : {0, 1, 2, 3}) {
                    const bool onThePoint = view >= 2;
                    const float zoom = view % 2 == 0 ? 0.1f : 1.0f;
                    SCOPED_TRACE(std::string(name) + " at " + std::to_string(width) + " wide, zoom " +
                                 std::to_string(zoom) + (onThePoint ? ", on the point" : ", at the corner"));
                    // The kept camera at the corner or on the point (the game brings it within its
                    // limits: a zoom of 0.1 becomes the farthest out).
                    const float scale = zoom < 1.0f ? 0.8f : 1.0f;
                    profile->SetFlag("scene_draw_scale_x", std::to_string(zoom), false);
                    profile->SetFlag("scene_draw_scale_y", std::to_string(zoom), false);
                    profile->SetFlag("scene_draw_shift_x",
                                     std::to_string(onThePoint ? width / 2.0f - point.x * scale : 0.0f),
                                     false);
                    profile->SetFlag("scene_draw_shift_y",
                                     std::to_string(onThePoint ? 384.0f - point.y * scale : 0.0f), false);
                    Reopen();
                    static_cast<CSwitchableBoard&>(*town).PlaceBoard(0, 0, width, 768);
                    town->OnAttachedToManager(nullptr);
                    CTownPerson& mayor = *town->Inhabitants().GetPersons().at(0);
                    ASSERT_TRUE(mayor.IsMayor());
                    const CTownPathPoint* target = nullptr;
                    for (const CTownPathPoint& own : Building(name)->GetStandingPoints())
                        if (own.x == point.x && own.y == point.y)
                            target = &own;
                    ASSERT_NE(target, nullptr);
                    if (Dialog().IsOpen())
                        Dialog().Slot().Close();
                    // The mayor talks only where he is in view.
                    const float screenX = point.x * gSceneScaleX + gSceneShiftX;
                    const float screenY = point.y * gSceneScaleY + gSceneShiftY;
                    if (screenX < 12.0f || screenX > static_cast<float>(width) - 12.0f || screenY < 150.0f ||
                        screenY > 720.0f)
                        continue;
                    mayor.SetPosition(point.x, point.y);
                    mayor.WalkToStandingPoint(target);
                    for (int update = 0; update < 3000 && !Dialog().IsOpen(); ++update)
                        Step(1);
                    ASSERT_TRUE(Dialog().IsOpen()) << "the mayor did not talk";
                    ++talks;
                    float left = 0.0f, top = 0.0f;
                    Dialog().Slot().Get()->GetBackPosition(left, top);
                    const IntRect bounds = Building(name)->GetStateScene()->GetLayoutBounds();
                    const CVector2 at = Building(name)->GetPosition();
                    const Box building{
                        (static_cast<float>(bounds.x) + at.x) * gSceneScaleX + gSceneShiftX,
                        (static_cast<float>(bounds.y) + at.y) * gSceneScaleY + gSceneShiftY,
                        (static_cast<float>(bounds.x + bounds.width) + at.x) * gSceneScaleX + gSceneShiftX,
                        (static_cast<float>(bounds.y + bounds.height) + at.y) * gSceneScaleY + gSceneShiftY};
                    const Box box{left, top, left + static_cast<float>(bubble.width),
                                  top + static_cast<float>(bubble.height)};
                    EXPECT_FALSE(box.Overlaps(building))
                        << "the bubble at " << left << " " << top << " on the building at " << building.x0
                        << " " << building.y0 << " to " << building.x1 << " " << building.y1 << ", scale "
                        << gSceneScaleX;
                }
            }
        }
    }
    EXPECT_GE(talks, 20);
}

} // namespace

namespace {

using namespace sampledatatest;

// What the mayor offers by a building comes from the look it stands in: each look names talks
// of its own, so that once the house is built up he no longer offers to build it up, and by a
// site he does not praise what is not there. Every talk names a page whose text is there.
TEST(SampleTown, EachLookOfABuildingHasTalksOfItsOwn) {
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));
    for (const char* building : {"building_1", "building_2", "building_3", "building_4"}) {
        std::map<std::string, std::string> lookOfTalk;
        for (const char* look : {"building_place", "stay", "upgraded", "upgraded2"}) {
            auto tree = LoadTree(std::string("data/town_buildings/") + building + "/" + look + "/back.xml");
            ASSERT_NE(tree, nullptr) << building << " " << look;
            for (int k = 0; k < tree->GetChildCount(); ++k) {
                const CXmlNode& marker = *tree->GetChild(k);
                if (Attr(marker, "image") != "images/town_buildings/markers/path")
                    continue;
                for (const std::string& talk : Words(Attr(marker, "command_2"))) {
                    const auto [at, fresh] = lookOfTalk.emplace(talk, look);
                    EXPECT_TRUE(fresh || at->second == look)
                        << building << ": " << talk << " in " << at->second << " and " << look;
                    auto dialog = LoadTree("data/game_dialogs/town_dialogs/" + talk);
                    ASSERT_NE(dialog, nullptr) << talk;
                    ASSERT_GE(dialog->GetChildCount(), 1) << talk;
                    for (int p = 0; p < dialog->GetChildCount(); ++p)
                        EXPECT_TRUE(texts.HasText(std::atoi(Attr(*dialog->GetChild(p), "text").c_str())))
                            << talk;
                }
            }
        }
        EXPECT_GE(lookOfTalk.size(), 4u) << building;
    }
}

} // namespace

namespace {

using namespace sampledatatest;

// The end of the game: the town opens its dialog once the last level, the lava dam (level 39),
// has a result. The lava dam is a level board the data can reach and win, and the dialog is a
// level dialog with its speaker, whose pages have their texts and wait for the player's click.
TEST(SampleTown, TheEndingHasItsLevelItsDialogAndItsSpeaker) {
    auto level = LoadTree("data/levels/level_39.xml");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Attr(*level, "level_type"), "game_board");
    auto dialog = LoadTree("data/game_dialogs/game_finished_dialog.xml");
    ASSERT_NE(dialog, nullptr);
    const std::string speaker = Attr(*dialog, "person_xml");
    ASSERT_FALSE(speaker.empty());
    EXPECT_NE(LoadTree(speaker), nullptr) << speaker;
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));
    ASSERT_GE(dialog->GetChildCount(), 1);
    for (int p = 0; p < dialog->GetChildCount(); ++p) {
        const CXmlNode& page = *dialog->GetChild(p);
        EXPECT_TRUE(texts.HasText(std::atoi(Attr(page, "text").c_str()))) << p;
        EXPECT_NE(Attr(page, "skip_by_click"), "0") << p;
        EXPECT_EQ(Attr(page, "skip_by_time"), "0") << p;
    }
}

} // namespace
