// A town building's scenes cross-fading as the player points at it, as it is bought, and as an
// obstacle in front of it is cleared.
#include <gtest/gtest.h>

#include "TownFixture.h"

namespace {

using towntest::Marker;
using towntest::SceneFile;

class TownBuildingTest : public ::testing::Test, public towntest::TownWorld {
protected:
    void SetUp() override {
        for (const char* picture : {"images/town/site", "images/town/house", "images/town/house_up",
                                    "images/town/rocks", "images/town/button_upgrade"})
            AddImage(picture, 40, 40, 0xFF305070u);
        for (const char* name : {"building_1", "mill"}) {
            Record(name);
            WriteScene(name, "building_place", SceneFile("images/town/site", Marker("y_sort_pos", 20, 30)));
            WriteScene(name, "stay",
                       SceneFile("images/town/house", Marker("y_sort_pos", 20, 35) +
                                                          "<Object image=\"images/town/button_upgrade\" "
                                                          "pos=\"0 -60\" render_queue=\"2\"/>"));
            WriteScene(name, "upgraded", SceneFile("images/town/house_up", ""));
        }
        Record("rocks", true);
        WriteScene("rocks", "building_place", SceneFile("images/town/rocks", ""));
        WriteScene("rocks", "stay", SceneFile("images/town/rocks", ""));
    }
    void OpenTown() {
        Open("<Object image=\"data/town_buildings/building_1/building_place/back.xml\" pos=\"300 400\"/>"
             "<Object image=\"data/town_buildings/mill/building_place/back.xml\" pos=\"600 400\"/>"
             "<Object image=\"data/town_buildings/rocks/building_place/back.xml\" pos=\"610 410\"/>");
    }
    // The pointer at a board point (the camera stands at the scene's corner or is given).
    void PointAt(int x, int y) {
        gMouseX = x;
        gMouseY = y;
        town->OnMouseMove(x, y);
    }
    // Steps until the value goes above zero; the number of updates it took.
    template <typename Value> int UpdatesUntilShown(Value value, int most = 1000) {
        for (int n = 1; n <= most; ++n) {
            Step(1);
            if (value() > 0.0f)
                return n;
        }
        return -1;
    }
};

TEST_F(TownBuildingTest, PointingAtAnUnbuiltBuildingPreviewsItOverItsSite) {
    OpenTown();
    // A first visit opens the mayor's tutorial, which holds the pointer off the buildings until
    // it asks for the first one; the preview's own timing is measured without it.
    Dialog().Slot().Close();
    CTownBuilding* house = Building("building_1");
    EXPECT_EQ(house->GetPlaceAlpha(), 1.0f);
    EXPECT_EQ(house->GetStateAlpha(), -0.7f);
    EXPECT_EQ(house->GetInfoAlpha(), -1.0f);
    PointAt(310, 410);
    // The preview shows after 0.35 s and the price panel after 0.5 s: steps of 0.02 in float
    // take -0.7 above zero in the 36th update and -1.0 in the 51st.
    const int preview = UpdatesUntilShown([&] { return house->GetStateAlpha(); });
    EXPECT_EQ(preview, 36);
    EXPECT_EQ(town->Buildings().GetHovered(), house);
    EXPECT_EQ(preview + UpdatesUntilShown([&] { return house->GetInfoAlpha(); }), 51);
    // Once the preview covers it (0.8), the site fades out.
    Step(100);
    EXPECT_FLOAT_EQ(house->GetStateAlpha(), 1.0f);
    EXPECT_NEAR(house->GetPlaceAlpha(), 0.0f, 1e-4f);
    // Away from it: the preview fades at 2 per second, the site comes back below 0.8.
    PointAt(100, 100);
    Step(10);
    EXPECT_NEAR(house->GetStateAlpha(), 0.8f, 1e-4f);
    EXPECT_NEAR(house->GetPlaceAlpha(), 0.0f, 1e-4f);
    // The site rises by 0.02 from the update after the one the preview fell below 0.8 in.
    Step(10);
    EXPECT_NEAR(house->GetPlaceAlpha(), 9 * 0.02f, 1e-4f);
    Step(200);
    EXPECT_FLOAT_EQ(house->GetStateAlpha(), -1.2f);
    EXPECT_FLOAT_EQ(house->GetPlaceAlpha(), 1.0f);
    // Faded out that far, the next preview waits 0.6 s: above zero in the 61st update.
    PointAt(310, 410);
    EXPECT_EQ(UpdatesUntilShown([&] { return house->GetStateAlpha(); }), 61);
}

TEST_F(TownBuildingTest, PurchaseMakesTheSiteGiveWayAtOnce) {
    OpenTown();
    struct Case {
        const char* name;
        float place; // after the update that passes the purchase
        float state;
    } cases[] = {
        {"building_1", 0.0f, -0.68f}, // the site vanishes, the result starts to fade in
        {"rocks", 1.0f, -0.7f},       // the obstacle shows in full until it is cleared
    };
    for (const Case& c : cases) {
        CTownBuilding* building = Building(c.name);
        building->Update(nullptr, building);
        EXPECT_FLOAT_EQ(building->GetPlaceAlpha(), c.place) << c.name;
        EXPECT_NEAR(building->GetStateAlpha(), c.state, 1e-5f) << c.name;
    }
}

TEST_F(TownBuildingTest, PointingAtTheUpgradeButtonCrossFadesToTheUpgrade) {
    Build("building_1");
    gTownBuildingsSettings["building_1"].canBeUpgradedAfterLevelId = 0;
    OpenTown();
    CTownBuilding* house = Building("building_1");
    ASSERT_TRUE(house->IsUpgradeAllowed());
    ASSERT_NE(house->GetUpgradeButton(), nullptr);
    ASSERT_NE(house->GetPreviewScene(), nullptr);
    EXPECT_EQ(house->GetStateAlpha(), 1.0f);
    EXPECT_EQ(house->GetPreviewAlpha(), 0.0f);
    gSceneShiftX = gSceneShiftY = 0.0f;
    PointAt(310, 350);
    // Picked in the next update, fully lit three updates later.
    Step(3);
    EXPECT_FALSE(house->IsUpgradeButtonHovered());
    Step(1);
    EXPECT_TRUE(house->IsUpgradeButtonHovered());
    EXPECT_EQ(town->Buildings().FindUnderMouse(), house);
    // The upgrade fades in (from -0.06: it kept fading out until the button lit); once it has
    // reached 0.8 the present look fades out.
    Step(36);
    EXPECT_NEAR(house->GetPreviewAlpha(), -0.06f + 37 * 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(house->GetStateAlpha(), 1.0f);
    Step(20);
    EXPECT_FLOAT_EQ(house->GetPreviewAlpha(), 1.0f);
    // The present look falls by 0.02 from the update after the one the upgrade reached 0.8 in.
    EXPECT_NEAR(house->GetStateAlpha(), 1.0f - 14 * 0.02f, 1e-4f);
    EXPECT_GT(house->GetInfoAlpha(), 0.0f);
    // And back when the pointer leaves the button.
    PointAt(900, 900);
    Step(150);
    EXPECT_FLOAT_EQ(house->GetStateAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(house->GetPreviewAlpha(), -1.2f);
}

TEST_F(TownBuildingTest, ABuildingBehindAnObstacleShowsTwoSecondsAfterItIsCleared) {
    // The first building stands, so the rocks may be clicked. A worker from the home at
    // (835, 495) clears them in half a second at their one work point, which the workers' way
    // points reach; he walks there in an update.
    Build("building_1");
    Build("mill");
    profile->AddStars(1);
    gTownBuildingsSettings["rocks"].buildTime = 0.5f;
    gPersonSettings["town_worker"].walkSpeed = 400.0f;
    WriteScene("rocks", "building_place",
               SceneFile("images/town/rocks", "<Object image=\"images/path_2\" center_pos=\"20 30\"/>"));
    Open("<Object image=\"data/town_buildings/building_1/building_place/back.xml\" pos=\"300 400\"/>"
         "<Object image=\"data/town_buildings/mill/building_place/back.xml\" pos=\"600 400\"/>"
         "<Object image=\"data/town_buildings/rocks/building_place/back.xml\" pos=\"610 410\"/>"
         "<Object image=\"images/path_2\" center_pos=\"640 460\" id=\"1\" linked_to_id=\"2\"/>"
         "<Object image=\"images/path_2\" center_pos=\"830 490\" id=\"2\" linked_to_id=\"1\"/>");
    CTownBuilding* mill = Building("mill");
    CTownBuilding* rocks = Building("rocks");
    ASSERT_EQ(mill->GetBlockingObstacle(), rocks);
    Step(300);
    EXPECT_EQ(mill->GetStateAlpha(), -4.0f); // frozen while blocked
    gMouseX = 620;
    gMouseY = 420;
    EXPECT_FALSE(mill->IsMouseOver());
    gSceneShiftX = gSceneShiftY = 0.0f;
    ClickAfterRest(620, 420, 1);
    ASSERT_EQ(town->Economy().GetBuildQueue().size(), 1u);
    int clearing = 0;
    while (!rocks->IsBuilt() && clearing < 100) {
        Step(1);
        ++clearing;
        EXPECT_EQ(mill->GetStateAlpha(), -4.0f) << "still blocked while the rocks are cleared";
    }
    gTownBuildingsSettings["rocks"].buildTime = CTownBuildingSettings().buildTime;
    ASSERT_TRUE(rocks->IsBuilt());
    // The dispatch sends the worker in the first update, his start delay of 0 holds him in it;
    // in the second he walks there and starts the clearing, which takes its first 0.01 s step
    // at once; 0.5 s of such steps reach 0.5 in float at the 51st, in the 52nd update.
    EXPECT_EQ(clearing, 52);
    Step(1);
    EXPECT_EQ(mill->GetBlockingObstacle(), nullptr);
    // Steps of 0.02 in float take -4 above zero in the 201st update.
    EXPECT_EQ(UpdatesUntilShown([&] { return mill->GetStateAlpha(); }), 201);
    // The cleared obstacle is neither pointed at nor shown; at the next visit it is gone.
    EXPECT_FALSE(rocks->IsMouseOver());
    Build("rocks");
    OpenTown();
    EXPECT_FALSE(Building("rocks")->IsAvailable());
    EXPECT_EQ(Building("rocks")->GetPlaceScene(), nullptr);
    EXPECT_EQ(Building("mill")->GetBlockingObstacle(), nullptr);
}

TEST_F(TownBuildingTest, StandingPointsOfferTheDialogsThatFitTheState) {
    struct Case {
        bool upgradeAllowed;
        std::vector<std::string> active;
    } cases[] = {
        {false, {"talk_a", "talk_b"}},
        {true, {"upgrade_talk"}},
    };
    for (const Case& c : cases) {
        Build("building_1");
        gTownBuildingsSettings["building_1"].canBeUpgradedAfterLevelId = c.upgradeAllowed ? 0 : 999;
        WriteScene("building_1", "stay",
                   SceneFile("images/town/house", "<Object image=\"images/path\" center_pos=\"5 5\" "
                                                  "command_2=\"talk_a upgrade_talk talk_b\"/>"
                                                  "<Object image=\"images/path_3\" center_pos=\"6 6\"/>"));
        OpenTown();
        CTownBuilding* house = Building("building_1");
        ASSERT_EQ(house->GetStandingPoints().size(), 1u);
        EXPECT_EQ(house->GetStandingPoints()[0].activeDialogs, c.active);
        EXPECT_EQ(house->GetStandingPoints()[0].x, 305.0f);
        EXPECT_EQ(house->GetStateScene()->GetObjects().size(), 1u); // both path objects are gone
    }
}

} // namespace
