// Golden frames of the town on the software device: the scene's layers, then what stands on
// the ground sorted by depth (ties in the order of the town file), then what covers it all.
#include <gtest/gtest.h>

#include "TownFixture.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/GraphicsWindowTest.h"
#include "framework/particles/MP_Emitter.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/town/people/CTownPerson.h"
#include "game/world/objects/CDrawableObject.h"
#include "platform/window/Keyboard.h"
#include "support/ParticleEffects.h"

namespace {

using towntest::Marker;
using towntest::SceneFile;

constexpr int kVirtualKeyF1 = 0x70;

// One letter per colour; '.' is black, '?' anything else.
const std::map<char, uint32_t> kPalette = {{'K', 0xFF000080u}, {'R', 0xFFFF0000u}, {'Y', 0xFFFFFF00u},
                                           {'G', 0xFF00FF00u}, {'B', 0xFF0000FFu}, {'D', 0xFF404040u},
                                           {'P', 0xFF800080u}, {'W', 0xFFFFFFFFu}, {'C', 0xFF00FFFFu},
                                           {'O', 0xFFFF8000u}, {'.', 0xFF000000u}};

// The town of OpenTown(true), nothing pointed at. The stone sorts behind the buildings (on its
// left it shows, on its right the red building covers it); the flag of the highest layer hides
// under the red building; the road lies under everything that sorts. building_2 (yellow) comes
// later in the file: where it meets building_1 (red) at the same depth it covers it, and the
// bush, which ties with both and sorts after the buildings, covers the yellow one. The cloud
// covers them all, and the fountain the cloud.
const char* const kTownFrame = "KKKKKKKKKKKKKKKKKKKK\n"
                               "KKKKKKKKKKKKKKKKKKKK\n"
                               "KKKKKKKKKKKKKKKKKKKK\n"
                               "KKKKKKKKKKKKKKKKKKKK\n"
                               "KKRRRRRRRRKKKKKKKKKK\n"
                               "BBRRRRRRRRKKKKKKKKKK\n"
                               "BBRRRRYYYYYYYYKKKKKK\n"
                               "KKRRRRYYYWCCWYKKKKKK\n"
                               "KKKKKKYYYWWWWGGGKKKK\n"
                               "DDDDDDYYYYYYGGGGDDDD\n"
                               "DDDDDDDDDDDDGGGGDDDD\n"
                               "KKKKKKKKKKKKGGGGKKKK\n"
                               "KKKKKKKKKKKKKKKKKKKK\n"
                               "KKKKKKKKKKKKKKKKKKKK\n"
                               "KKKKKKKKKKKKKKKKKKKK\n";

// A frame with its rows from the given one on replaced by those given.
std::string WithRows(std::string frame, size_t first, std::initializer_list<std::string> rows) {
    const size_t rowLength = frame.find('\n') + 1;
    for (const std::string& row : rows)
        frame.replace(rowLength * first++, row.size(), row);
    return frame;
}

class TownDrawingTest : public graphicstest::GraphicsWindowTest, public towntest::TownWorld {
protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        app.width = graphicstest::kWidth;
        app.height = graphicstest::kHeight;
        const std::map<std::string, std::pair<char, std::pair<int, int>>> pictures = {
            {"images/t/ground", {'K', {200, 150}}},    {"images/t/red", {'R', {80, 40}}},
            {"images/t/yellow", {'Y', {80, 40}}},      {"images/t/bush_sort", {'G', {40, 40}}},
            {"images/t/stone_sort", {'B', {40, 20}}},  {"images/t/road", {'D', {200, 20}}},
            {"images/t/flag", {'P', {20, 10}}},        {"images/t/cloud_over_object", {'W', {40, 20}}},
            {"images/t/town_fontan", {'C', {20, 10}}},
        };
        for (const auto& [name, look] : pictures)
            AddImage(name, look.second.first, look.second.second, kPalette.at(look.first));
        for (const char* hud : {"images/town_hud/back_town", "images/town_hud/store/panel_store_up",
                                "images/town_hud/store/panel_store_star"})
            AddImage(hud, 1, 1, 0xFF000000u);
        // The price panel that pointing at a building shows, in the ground's colour: these
        // frames check the depth order only.
        for (const char* piece :
             {"images/hud/info_panels/resources_dialog_02_left",
              "images/hud/info_panels/resources_dialog_02_middle",
              "images/hud/info_panels/resources_dialog_02_right", "images/buildings/star_cost"})
            AddImage(piece, 1, 1, kPalette.at('K'));
        for (const char* name : {"building_1", "building_2"}) {
            Record(name);
            Build(name);
            WriteScene(name, "building_place", SceneFile("images/t/flag", ""));
        }
        // Both buildings sort at y 100.
        WriteScene("building_1", "stay", SceneFile("images/t/red", Marker("y_sort_pos", 40, 60)));
        WriteScene("building_2", "stay", SceneFile("images/t/yellow", Marker("y_sort_pos", 40, 40)));
    }
    void TearDown() override {
        town.reset();
        GraphicsWindowTest::TearDown();
    }

    // The town with its two buildings in the given file order, a bush that sorts with them
    // (y 100), a stone that sorts behind them, a road and a flag in the layers (the flag in
    // the highest layer), and a cloud and the fountain over everything.
    void OpenTown(bool firstBuildingFirst) {
        const std::string first =
            "<Object image=\"data/town_buildings/building_1/stay/back.xml\" pos=\"20 40\"/>";
        const std::string second =
            "<Object image=\"data/town_buildings/building_2/stay/back.xml\" pos=\"60 60\"/>";
        Open("<Object image=\"images/t/ground\" pos=\"0 0\" render_queue=\"0\"/>" +
                 (firstBuildingFirst ? first + second : second + first) +
                 "<Object image=\"images/t/town_fontan\" pos=\"100 75\" render_queue=\"1\"/>"
                 "<Object image=\"images/t/bush_sort\" pos=\"120 80\" render_queue=\"1\"/>"
                 "<Object image=\"images/t/stone_sort\" pos=\"0 50\" render_queue=\"1\"/>"
                 "<Object image=\"images/t/road\" pos=\"0 90\" render_queue=\"1\"/>"
                 "<Object image=\"images/t/flag\" pos=\"30 45\" render_queue=\"5\"/>"
                 "<Object image=\"images/t/cloud_over_object\" pos=\"90 70\" render_queue=\"1\"/>",
             "0 0 200 150");
    }
    // One letter per 10 x 10 cell, sampled at its centre.
    std::string Frame() {
        drawFrame([&](Ruba::Graphics& graphics) { town->Draw(graphics); });
        return letterFrame(kPalette);
    }
};

TEST_F(TownDrawingTest, BandsDrawInOrderWithTiesInFileOrder) {
    struct Case {
        bool firstBuildingFirst;
        std::string frame;
    } cases[] = {
        {true, kTownFrame},
        // The other file order: red over yellow.
        {false, WithRows(kTownFrame, 6, {"BBRRRRRRRRYYYYKKKKKK", "KKRRRRRRRWCCWYKKKKKK"})},
    };
    for (const Case& c : cases) {
        OpenTown(c.firstBuildingFirst);
        EXPECT_EQ(Frame(), c.frame) << c.firstBuildingFirst;
    }
}

// The developer's view (cheat mode, F1 held) fills each building's scene rectangle (its picture
// and its depth marker, y 40 to 100 for the red one, 60 to 100 for the yellow one) in
// translucent red in the building's own draw pass: the yellow building drawn after the red one
// covers the red one's fill, the bush after it in the depth order and the covering objects stay
// on top; red over the red building changes nothing, over the rest it blends.
TEST_F(TownDrawingTest, TheDeveloperViewFillsEachBuildingsSceneInItsOwnPass) {
    OpenTown(true);
    struct Case {
        bool cheat, f1;
        std::string frame;
    } cases[] = {
        {false, true, kTownFrame},
        {true, false, kTownFrame},
        {true, true,
         "KKKKKKKKKKKKKKKKKKKK\n"
         "KKKKKKKKKKKKKKKKKKKK\n"
         "KKKKKKKKKKKKKKKKKKKK\n"
         "KKKKKKKKKKKKKKKKKKKK\n"
         "KKRRRRRRRRKKKKKKKKKK\n"
         "BBRRRRRRRRKKKKKKKKKK\n"
         "BBRRRR????????KKKKKK\n"
         "KKRRRR???WCCW?KKKKKK\n"
         "KK???????WWWWGGGKKKK\n"
         "DD??????????GGGGDDDD\n"
         "DDDDDDDDDDDDGGGGDDDD\n"
         "KKKKKKKKKKKKGGGGKKKK\n"
         "KKKKKKKKKKKKKKKKKKKK\n"
         "KKKKKKKKKKKKKKKKKKKK\n"
         "KKKKKKKKKKKKKKKKKKKK\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cheat " << c.cheat << ", F1 " << c.f1);
        gCheatMode = c.cheat;
        Platform::setKeyHeld(kVirtualKeyF1, c.f1);
        EXPECT_EQ(Frame(), c.frame);
    }
    gCheatMode = false;
    Platform::releaseAllKeys();
}

TEST_F(TownDrawingTest, APersonStandsInFrontOfBuildingsWhoseDepthIsAboveHisFeet) {
    // The mayor's frame (purple, 20 x 50) is drawn centred 60 above his drawing point, which
    // stands 12 above his feet, so that at either depth he overlaps the red building, whose
    // depth is y 100.
    AddImage("images/town_persons/mayor/stay/stay_0000", 20, 50, kPalette.at('P')).shiftY = -60;
    struct Case {
        float y;
        std::string frame;
    } cases[] = {
        // Lower on the screen than the building's depth: in front of it.
        {110.0f, WithRows(kTownFrame, 1,
                          {"KKKPPKKKKKKKKKKKKKKK", "KKKPPKKKKKKKKKKKKKKK", "KKKPPKKKKKKKKKKKKKKK",
                           "KKRPPRRRRRKKKKKKKKKK", "BBRPPRRRRRKKKKKKKKKK"})},
        // Higher: behind it, showing only above its roof.
        {99.0f, WithRows(kTownFrame, 0,
                         {"KKKPPKKKKKKKKKKKKKKK", "KKKPPKKKKKKKKKKKKKKK", "KKKPPKKKKKKKKKKKKKKK",
                          "KKKPPKKKKKKKKKKKKKKK"})},
    };
    for (const Case& c : cases) {
        OpenTown(true);
        ASSERT_FALSE(town->Inhabitants().GetPersons().empty());
        CTownPerson& mayor = *town->Inhabitants().GetPersons()[0];
        ASSERT_TRUE(mayor.IsMayor());
        mayor.SetPosition(40.0f, c.y);
        EXPECT_EQ(Frame(), c.frame) << c.y;
    }
}

TEST_F(TownDrawingTest, AnUnbuiltBuildingPreviewsItsResultAtTheResultsOwnDepth) {
    // The site (red) sorts at y 50, the result it previews (yellow) at y 120, the bush
    // between them at y 80: the bush covers the site, and the previewed result covers the
    // bush.
    profile->SetFlag("building_builded_building_1", "", false);
    WriteScene("building_1", "building_place", SceneFile("images/t/red", Marker("y_sort_pos", 40, 10)));
    WriteScene("building_1", "stay", SceneFile("images/t/yellow", Marker("y_sort_pos", 40, 80)));
    Open("<Object image=\"images/t/ground\" pos=\"0 0\" render_queue=\"0\"/>"
         "<Object image=\"data/town_buildings/building_1/building_place/back.xml\" pos=\"20 40\"/>"
         "<Object image=\"images/t/bush_sort\" pos=\"40 60\" render_queue=\"1\"/>",
         "0 0 200 150");
    struct Case {
        int hoveredUpdates;
        const char* frame;
    } cases[] = {
        {0, "KKKKKKKKKKKKKKKKKKKK\n"
            "KKKKKKKKKKKKKKKKKKKK\n"
            "KKKKKKKKKKKKKKKKKKKK\n"
            "KKKKKKKKKKKKKKKKKKKK\n"
            "KKRRRRRRRRKKKKKKKKKK\n"
            "KKRRRRRRRRKKKKKKKKKK\n"
            "KKRRGGGGRRKKKKKKKKKK\n"
            "KKRRGGGGRRKKKKKKKKKK\n"
            "KKKKGGGGKKKKKKKKKKKK\n"
            "KKKKGGGGKKKKKKKKKKKK\n"
            "KKKKKKKKKKKKKKKKKKKK\n"
            "KKKKKKKKKKKKKKKKKKKK\n"
            "KKKKKKKKKKKKKKKKKKKK\n"
            "KKKKKKKKKKKKKKKKKKKK\n"
            "KKKKKKKKKKKKKKKKKKKK\n"},
        // Pointed at long enough, the result stands in full and the site has faded out.
        {200, "KKKKKKKKKKKKKKKKKKKK\n"
              "KKKKKKKKKKKKKKKKKKKK\n"
              "KKKKKKKKKKKKKKKKKKKK\n"
              "KKKKKKKKKKKKKKKKKKKK\n"
              "KKYYYYYYYYKKKKKKKKKK\n"
              "KKYYYYYYYYKKKKKKKKKK\n"
              "KKYYYYYYYYKKKKKKKKKK\n"
              "KKYYYYYYYYKKKKKKKKKK\n"
              "KKKKGGGGKKKKKKKKKKKK\n"
              "KKKKGGGGKKKKKKKKKKKK\n"
              "KKKKKKKKKKKKKKKKKKKK\n"
              "KKKKKKKKKKKKKKKKKKKK\n"
              "KKKKKKKKKKKKKKKKKKKK\n"
              "KKKKKKKKKKKKKKKKKKKK\n"
              "KKKKKKKKKKKKKKKKKKKK\n"},
    };
    gMouseX = 30;
    gMouseY = 45;
    int stepped = 0;
    for (const Case& c : cases) {
        Step(c.hoveredUpdates - stepped);
        stepped = c.hoveredUpdates;
        EXPECT_EQ(Frame(), c.frame) << c.hoveredUpdates;
    }
}

TEST_F(TownDrawingTest, AnOpenDialogShowsItsPagesArrowOverTheTown) {
    // The page points an orange arrow at the red building; the dialog's box stands off the
    // screen, so that only the arrow shows. It fades in with its page and goes with it. The
    // arrow stands where the file puts it in the town's scene, on this narrow screen too.
    AddImage("images/t/arrow", 20, 20, kPalette.at('O'));
    folder_.write("data/game_dialogs/point.xml",
                  "<dialog><page arrow_image=\"images/t/arrow\" arrow_pos=\"60 50\" skip_by_time=\"0\"/>"
                  "<page skip_by_time=\"0\"/></dialog>");
    OpenTown(true);
    {
        const testsupport::CurrentFolder here(folder_.path());
        ASSERT_TRUE(Dialog().Open("data/game_dialogs/point.xml", true));
    }
    Dialog().Slot().Get()->MoveTo(-2000.0f, -2000.0f, town->Hud().GetPanelRect());
    EXPECT_EQ(Frame(), kTownFrame) << "before the page has faded in";
    Step(150);
    // The arrow over the red building.
    EXPECT_EQ(Frame(), WithRows(kTownFrame, 4, {"KKRRROORRRKKKKKKKKKK", "BBRRROORRRKKKKKKKKKK"}));
    // Clicks end the page (the first completes its text); the next page has no arrow.
    for (int click = 0; click < 2; ++click) {
        town->OnMouseDown(5, 5, 1);
        town->OnMouseUp(5, 5, 1);
    }
    Step(150);
    EXPECT_EQ(Frame(), kTownFrame) << "on the page without an arrow";
}

// The town zooms, and its weather, made while the town is on the screen though it belongs to
// no board, grows with the zoom: a rain drop 20 wide is born 40 wide at zoom 2.
TEST_F(TownDrawingTest, TheWeatherGrowsWithTheZoom) {
    Magic_DestroyAll();
    const int handle = particletest::loadEmitter(
        folder_, particletest::effect("loop yes", "rate 0\nburst 1\nmax 1\nlife 5000\nsize 20"));
    ASSERT_GT(handle, 0);
    auto emitter = std::make_unique<MP_Emitter>(handle, nullptr);
    // Asked for once to see that the weather has it, then taken by the weather's object.
    app.emitters["weather_rain_1"] = {emitter.get(), emitter.get()};
    folder_.write("data/town/back.xml", "<layout bounds=\"0 0 200 150\"><Object image=\"images/t/ground\" "
                                        "pos=\"0 0\" render_queue=\"0\"/></layout>");
    folder_.write("data/town/town.xml",
                  "<board level_type=\"town_board\" background=\"data/town/back.xml\">"
                  "<weather_summer name=\"rain\" disabled_time=\"0.5\" enabled_time=\"100\"/></board>");
    // Made behind the loading screen, while the town is the board on the screen.
    skipLoading = false;
    Reopen();
    int updates = 0;
    while (town->Loading().IsActive() && ++updates < 3000)
        Step(1);
    ASSERT_FALSE(town->Loading().IsActive());
    ASSERT_EQ(town->Weather().GetObjects().size(), 1u);
    Ruba::CDrawableObject* rain = town->Weather().GetObjects()[0];
    ASSERT_EQ(rain->Emitter().Get(), emitter.get());
    // Quiet for 0.45 s; its emitter comes 2.3 s after the weather starts.
    while ((!rain->IsAlive() || rain->GetStartDelay() > 0.0f) && ++updates < 3000)
        Step(1);
    Step(1);
    ASSERT_TRUE(rain->IsAlive());
    ASSERT_EQ(emitter->GetState(), 1);
    gSceneScaleX = gSceneScaleY = 2.0f;
    drawFrame([&](Ruba::Graphics& graphics) { town->Draw(graphics); });
    emitter->Update(10.0);
    const std::vector<MagicParticleVertices> drops = particletest::vertexStream(handle);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_FLOAT_EQ(drops[0].corners[1].x - drops[0].corners[0].x, 40.0f);
    town.reset();
    app.currentBoard = nullptr;
    emitter.reset();
    Magic_DestroyAll();
}

} // namespace
