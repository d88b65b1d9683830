// The town board on a small town made here: its set-up, its HUD buttons, its camera limits and
// the camera kept in the profile.
#include <gtest/gtest.h>

#include "TownFixture.h"

#include <cmath>
#include <string>

#include "../screens/widgets/RecordingGraphics.h"
#include "framework/app/RubaAppBase.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/drawables/CSortedObject.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

using Ruba::CTownBoard;
using towntest::Marker;
using towntest::SceneFile;

class TownBoardTest : public ::testing::Test, public towntest::TownWorld {
protected:
    void SetUp() override {
        for (const char* picture :
             {"images/town/ground", "images/town/tree_sort", "images/town/cloud_over_object",
              "images/town/town_fontan", "images/town/house_site", "images/town/house",
              "images/town/mill_site", "images/town/mill", "images/town/rocks"})
            AddImage(picture, 40, 40, 0xFF804020u);
        Record("building_1");
        Record("mill");
        Record("rocks", true);
        WriteScene(
            "building_1", "building_place",
            SceneFile(
                "images/town/house_site",
                Marker("y_sort_pos", 20, 35) + Marker("info_panel_pos", 20, -10) +
                    "<Object image=\"images/path\" center_pos=\"10 45\" command_2=\"hello upgrade_talk\"/>"));
        WriteScene("building_1", "stay", SceneFile("images/town/house", Marker("y_sort_pos", 20, 38)));
        WriteScene("mill", "building_place", SceneFile("images/town/mill_site", ""));
        WriteScene("mill", "stay", SceneFile("images/town/mill", Marker("y_sort_pos", 20, 30)));
        WriteScene("rocks", "building_place", SceneFile("images/town/rocks", Marker("y_sort_pos", 20, 39)));
    }

    // Two buildings, an obstacle over the mill, a few way points and the objects of the three
    // bands.
    void OpenTown() {
        Open("<Object image=\"images/town/ground\" pos=\"0 0\" render_queue=\"0\"/>"
             "<Object image=\"data/town_buildings/building_1/building_place/back.xml\" pos=\"300 400\"/>"
             "<Object image=\"images/path\" center_pos=\"100 100\" id=\"1\" linked_to_id=\"2\"/>"
             "<Object image=\"data/town_buildings/mill/building_place/back.xml\" pos=\"600 400\"/>"
             "<Object image=\"images/path_2\" center_pos=\"200 100\" id=\"2\" linked_to_id=\"1\"/>"
             "<Object image=\"images/path_3\" center_pos=\"300 100\" id=\"3\"/>"
             "<Object image=\"data/town_buildings/rocks/building_place/back.xml\" pos=\"620 410\"/>"
             "<Object image=\"images/town/tree_sort\" pos=\"500 500\" render_queue=\"1\"/>"
             "<Object image=\"images/town/cloud_over_object\" pos=\"50 50\" render_queue=\"3\"/>"
             "<Object image=\"images/town/town_fontan\" pos=\"900 600\" render_queue=\"1\"/>");
    }
};

TEST_F(TownBoardTest, SetsTheTownUpFromItsFile) {
    OpenTown();
    EXPECT_EQ(town->GetBoardKind(), 3);
    // The buildings in file order; their objects, and the way points, are off the scene.
    const auto& buildings = town->Buildings().GetAll();
    ASSERT_EQ(buildings.size(), 3u);
    EXPECT_EQ(buildings[0]->GetName(), "building_1");
    EXPECT_EQ(buildings[1]->GetName(), "mill");
    EXPECT_EQ(buildings[2]->GetName(), "rocks");
    std::vector<std::string> left;
    for (const Ruba::CDrawableObject* object : town->GetObjects())
        left.push_back(object->GetName());
    EXPECT_EQ(left, (std::vector<std::string>{"ground", "tree_sort", "cloud_over_object", "town_fontan",
                                              "panel_store_star"}));
    // Markers leave their points (scene offset plus the marker's place) and go.
    CTownBuilding* house = Building("building_1");
    EXPECT_TRUE(house->IsAvailable());
    EXPECT_FALSE(house->IsBuilt());
    EXPECT_EQ(house->GetSortPosition().y, 435.0f);
    EXPECT_EQ(house->GetSecondSortPosition().y, 438.0f);
    EXPECT_EQ(house->GetInfoPanelAnchor().y, 390.0f);
    EXPECT_EQ(house->GetAnchor().x, 320.0f);
    EXPECT_EQ(house->GetPlaceScene()->GetObjects().size(), 1u);
    ASSERT_EQ(house->GetStandingPoints().size(), 1u);
    EXPECT_EQ(house->GetStandingPoints()[0].x, 310.0f);
    EXPECT_EQ(house->GetStandingPoints()[0].activeDialogs, std::vector<std::string>{"hello"});
    EXPECT_NE(house->GetRealization(), nullptr);
    // The obstacle sorts before everything and keeps the mill hidden until it is cleared.
    EXPECT_EQ(Building("rocks")->GetSortY(), 0.0f);
    EXPECT_EQ(Building("mill")->GetBlockingObstacle(), Building("rocks"));
    EXPECT_EQ(Building("building_1")->GetBlockingObstacle(), nullptr);
    // The bands: "_sort" objects sorted, "_over_object" and the fountain over, all hidden in
    // the layered drawing.
    ASSERT_EQ(town->GetSortedObjects().size(), 1u);
    EXPECT_EQ(town->GetSortedObjects()[0]->GetObject()->GetName(), "tree_sort");
    ASSERT_EQ(town->GetOverObjects().size(), 2u);
    EXPECT_EQ(town->GetOverObjects()[0]->GetName(), "cloud_over_object");
    EXPECT_EQ(town->GetOverObjects()[1]->GetName(), "town_fontan");
    EXPECT_TRUE(town->GetOverObjects()[1]->IsHidden());
    // Before the first building stands, the camera starts at the scene's corner.
    EXPECT_EQ(gSceneShiftX, 0.0f);
    EXPECT_EQ(gSceneScaleX, 1.0f);
    EXPECT_EQ(profile->GetFlag("scene_draw_shift_x"), "0.0");
}

TEST_F(TownBoardTest, AnObjectBothSortedAndOverIsSortedOnly) {
    AddImage("images/town/lamp_sort_over_object", 20, 20, 0xFF804020u);
    Open("<Object image=\"images/town/ground\" pos=\"0 0\" render_queue=\"0\"/>"
         "<Object image=\"images/town/lamp_sort_over_object\" pos=\"100 100\" render_queue=\"1\"/>"
         "<Object image=\"images/town/cloud_over_object\" pos=\"50 50\" render_queue=\"3\"/>");
    ASSERT_EQ(town->GetSortedObjects().size(), 1u);
    EXPECT_EQ(town->GetSortedObjects()[0]->GetObject()->GetName(), "lamp_sort_over_object");
    EXPECT_TRUE(town->GetSortedObjects()[0]->GetObject()->IsHidden());
    ASSERT_EQ(town->GetOverObjects().size(), 1u);
    EXPECT_EQ(town->GetOverObjects()[0]->GetName(), "cloud_over_object");
}

TEST_F(TownBoardTest, BoundsAndPositionsAtTheEndsOfTheirRangesAreSurvived) {
    // Scene bounds anywhere in int, buildings anywhere a float goes: the town is set up, its
    // camera placed, panned and zoomed, and a building far away stands alone. A position
    // beyond a float reads as the largest float, one that is not a number as 0.
    constexpr const char* kWidest = "-2147483648 -2147483648 2147483647 2147483647";
    constexpr const char* kInverted = "2147483647 2147483647 -2147483648 -2147483648";
    struct Case {
        const char* bounds;
        const char* millAt;
        const char* millSiteBounds; // of the mill's site scene; null: its objects' bounds
        bool millBlocked;           // the rocks at (620, 410) stand over it
    } cases[] = {
        {kWidest, "600 400", nullptr, true},
        {kInverted, "600 400", nullptr, true},
        {"0 0 2048 1536", "600 400", "-1073741824 -1073741824 2147483647 2147483647", true},
        {"0 0 2048 1536", "600 400", kWidest, false},   // ends at -1, left of the rocks
        {"0 0 2048 1536", "600 400", kInverted, false}, // empty
        {"0 0 2048 1536", "999999 -999999", nullptr, false},
        {"0 0 2048 1536", "3e38 3e38", nullptr, false},
        {"0 0 2048 1536", "-3e38 -3e38", nullptr, false},
        {"0 0 2048 1536", "1e39 -1e39", nullptr, false}, // beyond a float
        {"0 0 2048 1536", "inf -inf", nullptr, false},
        {"0 0 2048 1536", "nan nan", nullptr, false},
    };
    Build("building_1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bounds) + " / " + c.millAt + " / " +
                     (c.millSiteBounds != nullptr ? c.millSiteBounds : ""));
        const std::string site = "<Object image=\"images/town/mill_site\" pos=\"0 0\" render_queue=\"1\"/>";
        WriteScene("mill", "building_place",
                   c.millSiteBounds != nullptr
                       ? "<layout bounds=\"" + std::string(c.millSiteBounds) + "\">" + site + "</layout>"
                       : "<layout>" + site + "</layout>");
        Open("<Object image=\"images/town/ground\" pos=\"0 0\" render_queue=\"0\"/>"
             "<Object image=\"data/town_buildings/mill/building_place/back.xml\" pos=\"" +
                 std::string(c.millAt) +
                 "\"/>"
                 "<Object image=\"data/town_buildings/rocks/building_place/back.xml\" pos=\"620 410\"/>",
             c.bounds);
        ASSERT_NE(Building("mill"), nullptr);
        ASSERT_NE(Building("rocks"), nullptr);
        EXPECT_EQ(Building("mill")->GetBlockingObstacle() != nullptr, c.millBlocked);
        for (float value : {gSceneShiftX, gSceneShiftY, gSceneScaleX, town->Camera().GetSceneWidth()})
            EXPECT_TRUE(std::isfinite(value)) << value;
        gMouseX = 620;
        gMouseY = 420;
        town->OnMouseMove(620, 420);
        Step(30);
        town->OnMouseDown(500, 400, 1);
        town->OnMouseDrag(400, 300);
        town->OnMouseUp(400, 300, 1);
        town->OnMouseWheel(-3);
        Step(60);
        for (float value : {gSceneShiftX, gSceneShiftY, gSceneScaleX})
            EXPECT_TRUE(std::isfinite(value)) << value;
    }
}

TEST_F(TownBoardTest, NamesFromTheTownFileStayInsideTheirFolders) {
    // A building name that would lead out of data/town_buildings/ gives a building without
    // scenes that is never shown, and a scene path that leaves the data folder is not read.
    for (const char* bad : {"..", "a\x01", "x..y"}) {
        const std::string path = std::string("data/town_buildings/") + bad + "/building_place/back.xml";
        EXPECT_EQ(CTownBuilding::NameFromScenePath(path), "") << bad;
    }
    EXPECT_EQ(CTownBuilding::NameFromScenePath("data\\town_buildings\\mill\\stay\\back"), "mill");
    Record("..");
    Open("<Object image=\"data/town_buildings/../../secret/back.xml\" pos=\"0 0\"/>");
    ASSERT_EQ(town->Buildings().GetAll().size(), 1u);
    EXPECT_FALSE(town->Buildings().GetAll()[0]->IsAvailable());
    EXPECT_EQ(town->Buildings().GetAll()[0]->GetPlaceScene(), nullptr);

    folder_.write("data/town/town.xml", "<board background=\"../outside.xml\"/>");
    folder_.write("outside.xml", "<layout><Object image=\"images/town/ground\" pos=\"0 0\"/></layout>");
    Reopen();
    EXPECT_EQ(town->GetObjects().size(), 1u); // only the star icon
}

TEST_F(TownBoardTest, HudButtonsLeadWhereTheyShould) {
    struct Case {
        int id;
        const char* request; // "": none
        bool clickSound;
    } cases[] = {
        {CTownHud::kPlayButton, "data/select_level/select_level.xml", true},
        {CTownHud::kMoreGamesButton, "data/credits/credits.xml", true},
        {CTownHud::kMapPanelButton, "data/select_level/select_level.xml", false},
        {CTownHud::kSkipButton, "", true},
        {CTownHud::kOptionsButton, "", true},
        {CTownHud::kProfilesButton, "", true},
        {CTownHud::kExitButton, "", true},
    };
    AddImage("images/town_hud/button_profiles", 200, 58, 0xFF806040u);
    AddImage("images/town_hud/button_play", 220, 72, 0xFF806040u);
    AddImage("images/town_hud/button_menu", 180, 56, 0xFF806040u);
    for (const Case& c : cases) {
        OpenTown();
        town->OnAttachedToManager(nullptr);
        app.sounds.clear();
        town->OnButtonPress(c.id);
        EXPECT_EQ(town->GetRequestedPath(), c.request) << c.id;
        EXPECT_EQ(app.sounds.size(), c.clickSound ? 1u : 0u) << c.id;
        if (c.clickSound && !app.sounds.empty()) {
            EXPECT_EQ(app.sounds[0].name, "sounds/button_click");
        }
        // A second press after a request does nothing.
        if (*c.request != '\0') {
            town->OnButtonPress(CTownHud::kMoreGamesButton);
            EXPECT_EQ(town->GetRequestedPath(), c.request) << c.id;
        }
    }
    // Where they stand, and which are hidden.
    struct Place {
        int id;
        int x;
        int y;
        bool visible;
    } places[] = {
        {CTownHud::kProfilesButton, 512 - 100, -29, true}, {CTownHud::kPlayButton, 512 - 110, 768 - 72, true},
        {CTownHud::kOptionsButton, 512 - 406, 687, true},  {CTownHud::kExitButton, 512 + 227, 687, true},
        {CTownHud::kSkipButton, 1024, 768, false},         {CTownHud::kMapPanelButton, 0, 0, false},
        {CTownHud::kMoreGamesButton, 0, 0, false},
    };
    for (const Place& p : places) {
        Ruba::CMyButton* button = town->Hud().GetButton(p.id);
        ASSERT_NE(button, nullptr) << p.id;
        EXPECT_EQ(button->GetX(), p.x) << p.id;
        EXPECT_EQ(button->GetY(), p.y) << p.id;
        EXPECT_EQ(button->IsVisible(), p.visible) << p.id;
    }
    // Without a profile the next level is the first.
    app.activeProfile = nullptr;
    OpenTown();
    town->PlayNextLevel();
    EXPECT_EQ(town->GetRequestedPath(), "data/levels/level_1.xml");
    // While loading, the buttons do nothing.
    skipLoading = false;
    OpenTown();
    ASSERT_TRUE(town->Loading().IsActive());
    town->OnButtonPress(CTownHud::kPlayButton);
    EXPECT_EQ(town->GetRequestedPath(), "");
}

// The line under the players button is text 155 followed directly by the player's name,
// whatever difficulty the player chose, its baseline 62 below the button's top, whatever the
// button's size.
TEST_F(TownBoardTest, TheProfileLineNamesThePlayerWhateverTheDifficulty) {
    screentest::StubFont font;
    app.fonts[CFontSource::kMainMenuFont] = &font;
    app.texts[155] = u"Settler: ";
    app.texts[170] = u"Pioneer: ";
    struct Case {
        bool hard;
        int buttonHeight;
    } cases[] = {{false, 58}, {true, 58}, {false, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hard) + " " + std::to_string(c.buttonHeight));
        AddImage("images/town_hud/button_profiles", 200, c.buttonHeight, 0xFF806040u);
        profile->SetFlag("hard_mode", c.hard ? "yes" : "no", false);
        OpenTown();
        town->OnAttachedToManager(nullptr);
        Ruba::CMyButton* button = town->Hud().GetButton(CTownHud::kProfilesButton);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->GetHeight(), c.buttonHeight);
        screentest::RecordingGraphics graphics;
        town->DrawOverlay(graphics);
        std::vector<screentest::DrawCall> lines;
        for (const screentest::DrawCall& call : graphics.Of(screentest::DrawCall::kText))
            if (call.text.find(u"Ann") != std::u16string::npos)
                lines.push_back(call);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, u"Settler: Ann");
        EXPECT_EQ(lines[0].y, button->GetY() + 62);
        EXPECT_EQ(lines[0].x, town->GetWidth() / 2 - font.StringWidth(u"Settler: Ann") / 2);
    }
}

TEST_F(TownBoardTest, PanAndZoomStayWithinTheScene) {
    // The 2048 x 1536 scene on the 1024 x 768 screen: shifts from -1024 / -768 (times the
    // scale) to 0, zoom from 0.5 (the scene just covers the screen) to 1.4.
    struct Pan {
        float fromX, fromY;
        int dx, dy;
        float toX, toY;
        bool counted;
    } pans[] = {
        {-512, -384, 100, 50, -412, -334, true},       {-512, -384, 1000, 1000, 0, 0, true},
        {-512, -384, -5000, -5000, -1024, -768, true}, {0, 0, 10, 10, 0, 0, false},
        {-1024, -768, -1, -1, -1024, -768, false},
    };
    OpenTown();
    for (const Pan& p : pans) {
        gSceneShiftX = p.fromX;
        gSceneShiftY = p.fromY;
        const int before = profile->GetFlagInt("zoom_drag_count");
        town->OnMouseDown(500, 400, 1);
        town->OnMouseDrag(500 + p.dx, 400 + p.dy);
        EXPECT_EQ(gSceneShiftX, p.toX) << p.dx;
        EXPECT_EQ(gSceneShiftY, p.toY) << p.dy;
        EXPECT_EQ(profile->GetFlagInt("zoom_drag_count") - before, p.counted ? 1 : 0) << p.dx;
    }
    struct Wheel {
        int before; // wheel steps taken, and reached, first
        int delta;
        float target;
        bool counted;
    } wheels[] = {
        {0, 3, 1.3f, true},  {0, 10, 1.4f, true},   {0, -10, 0.5f, true},
        {4, 1, 1.4f, false}, {-5, -1, 0.5f, false},
    };
    for (const Wheel& w : wheels) {
        OpenTown();
        town->OnMouseWheel(w.before);
        gSceneScaleX = gSceneScaleY = town->Camera().GetZoomTarget();
        const int before = profile->GetFlagInt("zoom_drag_count");
        town->OnMouseWheel(w.delta);
        EXPECT_FLOAT_EQ(town->Camera().GetZoomTarget(), w.target) << w.delta;
        EXPECT_EQ(profile->GetFlagInt("zoom_drag_count") - before, w.counted ? 1 : 0) << w.delta;
    }
    // The scale follows the target at 0.75 per second, about the pointer, and the shift stays
    // within the scene at every step.
    OpenTown();
    gMouseX = 0;
    gMouseY = 0;
    town->OnMouseWheel(3);
    Step(39);
    EXPECT_LT(gSceneScaleX, 1.3f);
    Step(1);
    EXPECT_FLOAT_EQ(gSceneScaleX, 1.3f);
    EXPECT_EQ(gSceneScaleY, gSceneScaleX);
    EXPECT_EQ(gSceneShiftX, 0.0f);
}

TEST_F(TownBoardTest, MovesAndDragsLeaveTheScenePickToItsOwnCycle) {
    // The board looks again for the scene object under the pointer on a cycle of its own; the
    // town's moves and drags pass the pointer to its buildings and its camera and do not hurry
    // that look, so a scene object the pointer comes onto lights up only at the next one.
    enum class Input { kMove, kDrag };
    for (Input input : {Input::kMove, Input::kDrag}) {
        SCOPED_TRACE(input == Input::kMove ? "move" : "drag");
        // The pointer away from every scene object from the start.
        gMouseX = 1000;
        gMouseY = 700;
        OpenTown();
        Ruba::CDrawableObject* ground = nullptr;
        for (Ruba::CDrawableObject* object : town->GetObjects())
            if (object->GetName() == "ground")
                ground = object;
        ASSERT_NE(ground, nullptr);
        Step(5);
        gMouseX = 20;
        gMouseY = 20;
        if (input == Input::kMove) {
            town->OnMouseMove(20, 20);
        } else {
            town->OnMouseDown(20, 20, 1);
            town->OnMouseDrag(20, 20);
        }
        Step(3);
        EXPECT_EQ(ground->Hover().GetAlpha(), 0.0f);
        int updates = 0;
        while (ground->Hover().GetAlpha() == 0.0f && updates < 100) {
            Step(1);
            ++updates;
        }
        EXPECT_GT(ground->Hover().GetAlpha(), 0.0f) << "picked at the board's next look";
        // That look comes when the board's 0.5 s, counted down by 0.01 in float, runs out in
        // the 51st update after the opening; the ground lights in the next, 44 after the 8
        // above.
        EXPECT_EQ(updates, 44);
        town->OnMouseUp(20, 20, 1);
    }
}

TEST_F(TownBoardTest, CameraIsKeptInTheProfileAndAKeptCameraIsBroughtBackIntoTheScene) {
    Build("building_1");
    OpenTown();
    // Centred on a first visit with empty flags.
    EXPECT_EQ(gSceneShiftX, -512.0f);
    EXPECT_EQ(gSceneShiftY, -384.0f);
    gSceneShiftX = -100.0f;
    town->OnLeave();
    EXPECT_EQ(profile->GetFlag("scene_draw_shift_x"), "-100.000000");
    OpenTown();
    EXPECT_EQ(gSceneShiftX, -100.0f);

    struct Kept {
        const char* shiftX;
        const char* scale;
        float expectShiftX;
        float expectScale;
    } kept[] = {
        {"-300.5", "1.2", -300.5f, 1.2f},  // within the limits: as kept
        {"99999", "1.0", 0.0f, 1.0f},      // beyond the edge: at the edge
        {"-99999", "1.0", -1024.0f, 1.0f}, //
        {"-200", "50", -200.0f, 1.4f},     // zoomed too far in
        {"-200", "-3", -200.0f, 1.0f},     // turned inside out: the default scale
        {"nan", "inf", -512.0f, 1.0f},     // not numbers: the default
        {"-200", "0", -200.0f, 1.0f},      // no scale at all: the default
        {"garbage", "", -512.0f, 1.0f},    //
    };
    for (const Kept& k : kept) {
        profile->SetFlag("scene_draw_shift_x", k.shiftX, false);
        profile->SetFlag("scene_draw_scale_x", k.scale, false);
        profile->SetFlag("scene_draw_scale_y", k.scale, false);
        OpenTown();
        EXPECT_FLOAT_EQ(gSceneScaleX, k.expectScale) << k.shiftX << " " << k.scale;
        EXPECT_EQ(gSceneScaleY, gSceneScaleX);
        EXPECT_FLOAT_EQ(gSceneShiftX, k.expectShiftX) << k.shiftX << " " << k.scale;
        EXPECT_FLOAT_EQ(town->Camera().GetZoomTarget(), gSceneScaleX);
    }
    // Nothing is stored without a profile.
    app.activeProfile = nullptr;
    gSceneShiftX = -7.0f;
    town->OnLeave();
    EXPECT_NE(profile->GetFlag("scene_draw_shift_x"), "-7.000000");
}

TEST_F(TownBoardTest, ArrivesAsTheBoardItComesFromAsks) {
    struct Case {
        bool skipLoading;
        bool returnFlag;
        bool loading;   // the loading screen shows
        float hudAlpha; // once set up
    } cases[] = {
        {true, false, false, 0.0f}, // back from the level map, trophy room or credits
        {true, true, false, 1.0f},  // and from the level result or options: the HUD at once
        {false, false, true, 0.0f}, // a new start
    };
    for (const Case& c : cases) {
        skipLoading = c.skipLoading;
        gReturnToTownFlag = c.returnFlag;
        OpenTown();
        EXPECT_EQ(town->Loading().IsActive(), c.loading) << c.skipLoading << c.returnFlag;
        EXPECT_EQ(town->Hud().GetAlpha(), c.hudAlpha) << c.skipLoading << c.returnFlag;
        EXPECT_FALSE(gSkipTownLoading);
        EXPECT_EQ(gReturnToTownFlag, c.loading && c.returnFlag);
        EXPECT_EQ(town->Buildings().GetAll().empty(), c.loading); // set up only once loaded
    }
    gReturnToTownFlag = false;
    // Without the flag the star panel fades in at 2 a second: a step of 0.02 as the board is
    // put on the widget manager, as the board switch puts it there, then one each update. In
    // float the steps reach 1 at the 51st: in the 50th update.
    skipLoading = true;
    OpenTown();
    Ruba::RubaAppBase application;
    Ruba::WidgetManager manager{&application};
    manager.SetScreenArea(IntRect(0, 0, 1024, 768), IntRect(0, 0, 1024, 768));
    manager.AddWidget(town.get());
    EXPECT_EQ(town->Hud().GetAlpha(), 0.02f);
    const auto frames = [&](int count) {
        const testsupport::CurrentFolder here(folder_.path());
        for (int i = 0; i < count; ++i) {
            CScreenFader::GetInstance()->Update();
            manager.UpdateFrame();
        }
    };
    frames(49);
    EXPECT_LT(town->Hud().GetAlpha(), 1.0f);
    frames(1);
    EXPECT_EQ(town->Hud().GetAlpha(), 1.0f);
    manager.RemoveWidget(town.get());
}

TEST_F(TownBoardTest, ShowsTheSplashPicturesWhileItLoads) {
    AddImage("splashes/splash_1", 64, 48, 0xFF203040u);
    AddImage("splashes/splash_2", 64, 48, 0xFF203040u);
    AddImage("splashes/splash_4", 64, 48, 0xFF203040u); // after a gap: not shown
    // The cover falls and rises by 0.02 an update and reaches its end in the 51st; the splash
    // time grows by 0.01 from the update the cover reaches 0 and passes 3.5 in its 351st step.
    struct Case {
        bool clickEachSplash;
        int firstEnds; // updates until the second splash is shown
        int shown;     // updates until the town is shown
    } cases[] = {
        // each fades in for 0.5 s, stands 3.5 s, fades out 0.5 s; then the cover falls from the
        // loaded town
        {false, 51 + 350 + 51, 2 * (51 + 350 + 51) + 51},
        // a click ends the one that stands; the loading, which steps only while no cover
        // fades, is not through by then and ends later
        {true, 51 + 51, 383},
    };
    for (const Case& c : cases) {
        gSplashImagesPending = gShowSplashes = true;
        skipLoading = false;
        OpenTown();
        EXPECT_EQ(town->Splashes().GetImages().size(), 2u);
        EXPECT_FALSE(gSplashImagesPending); // shown once a run
        int updates = 0;
        int firstEnds = 0;
        while (town->Loading().IsActive() && updates < 3000) {
            Step(1);
            ++updates;
            if (firstEnds == 0 && town->Splashes().GetIndex() == 1)
                firstEnds = updates;
            if (c.clickEachSplash)
                town->OnMouseDown(10, 10, 1);
        }
        EXPECT_EQ(firstEnds, c.firstEnds) << c.clickEachSplash;
        EXPECT_EQ(updates, c.shown) << c.clickEachSplash;
        EXPECT_EQ(town->Buildings().GetAll().size(), 3u);
    }
    // Without splashes wanted, none is looked for.
    gSplashImagesPending = true;
    gShowSplashes = false;
    OpenTown();
    EXPECT_EQ(town->Splashes().GetImages().size(), 0u);
}

TEST_F(TownBoardTest, AChangedProfileGetsTheTownOrTheOpening) {
    struct Case {
        bool profile;
        bool playedLevel0;
        const char* request;
    } cases[] = {
        {true, true, "data/town/town.xml"},
        {true, false, "data/cut_scenes/start_cut_scene/start_cut_scene_1.xml"},
        {false, false, "data/cut_scenes/start_cut_scene/start_cut_scene_1.xml"},
    };
    for (const Case& c : cases) {
        auto other = std::make_unique<CUserProfile>(u"Bea", nullptr);
        if (c.playedLevel0)
            other->StoreLevelResult(0, 3);
        OpenTown();
        app.activeProfile = c.profile ? other.get() : nullptr;
        town->OnProfileChanged();
        Step(1);
        EXPECT_EQ(town->GetRequestedPath(), c.request) << c.profile << c.playedLevel0;
        town.reset();
        app.activeProfile = profile.get();
    }
}

// From the fourth level on (the next level's id above 3), the town's weather may come five
// seconds after the town is entered, when the recorded draw falls under its probability;
// before that it keeps its own quiet time.
TEST_F(TownBoardTest, TheWeatherComesSoonOnlyOnceTheNextLevelIsAboveThree) {
    struct Case {
        int levelsPlayed; // levels 1 .. n have results: the next level is n + 1
        bool withProfile;
        float quietSeconds;
    } cases[] = {
        {2, true, 90.0f}, // next level 3
        {3, true, 5.0f},  // next level 4
        {9, true, 5.0f},
        {9, false, 90.0f},
    };
    folder_.write("data/town/back.xml", "<layout bounds=\"0 0 2048 1536\"/>");
    folder_.write("data/town/town.xml",
                  "<board background=\"data/town/back.xml\">"
                  "<weather_summer disabled_time=\"100\" work_on_start_level_prob=\"40\"/>"
                  "</board>");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelsPlayed << " levels played, profile " << c.withProfile);
        CUserProfile player(u"Bo", nullptr);
        for (int level = 1; level <= c.levelsPlayed; ++level)
            player.StoreLevelResult(level, 3);
        app.activeProfile = c.withProfile ? &player : nullptr;
        app.randomFloats = {0.0f, 0.0f, 10.0f}; // the quiet and active periods, then the draw below 40
        Reopen();
        EXPECT_EQ(town->Weather().GetQuietRemaining(), c.quietSeconds);
        town.reset();
        app.currentBoard = nullptr;
    }
    app.activeProfile = profile.get();
}

TEST_F(TownBoardTest, WeatherNamingFilesOutsideTheirFoldersIsNotRead) {
    struct Case {
        const char* attributes;
        float probability; // 0: not read
    } cases[] = {
        {"name=\"rain\" work_on_start_level_prob=\"40\"", 40.0f},
        {"name=\"../rain\" work_on_start_level_prob=\"40\"", 0.0f},
        {"name=\"rain/x\" work_on_start_level_prob=\"40\"", 0.0f},
        {"after_weather_effect=\"../../effect.xml\" work_on_start_level_prob=\"40\"", 0.0f},
    };
    for (const Case& c : cases) {
        folder_.write("data/town/back.xml", "<layout bounds=\"0 0 2048 1536\"/>");
        folder_.write("data/town/town.xml", std::string("<board background=\"data/town/back.xml\">") +
                                                "<weather_summer " + c.attributes + "/></board>");
        Reopen();
        EXPECT_EQ(town->Weather().GetStartProbability(), c.probability) << c.attributes;
    }
}

} // namespace
