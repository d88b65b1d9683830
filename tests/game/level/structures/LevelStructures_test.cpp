// The level's buildings on their own, made from a scene as a level file lays it out: the list
// and its look-ups keep the scene's order and answer with the first match, the last camp is
// the main building, an unbuilt obstacle blocks the way point under it, the unbuilt-marker
// question, what the goals read by a building's place in the list, and the pointer question
// asked only for the building under the pointer.
#include <gtest/gtest.h>

#include "support/FakeLevel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/tuning/GameSettings.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingHighlight.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/route/CWayPoint.h"
#include "support/FakeGameServices.h"
#include "support/RecordingLevelStage.h"
#include "support/SilentBuildingEffects.h"
#include "support/TempFolder.h"

namespace structurestest {
namespace {

using Calls = std::vector<std::string>;

constexpr const char* kCamp = "images/buildings/camp/stay/camp";
constexpr const char* kBrokenCamp = "images/buildings/camp/broken/camp_broken";
constexpr const char* kLodgePlace = "images/buildings/lodge/building_place/building_place";
constexpr const char* kLodge = "images/buildings/lodge/stay/lodge_stay";
constexpr const char* kMinePlace = "images/buildings/gold_mine/building_place/building_place";

class LevelStructuresTest : public ::testing::Test {
protected:
    LevelStructuresTest() {
        LoadGameSettings(folder.write("data/game_settings.xml",
                                      "<settings><buildings_settings><camp build_time='0.1'/>"
                                      "<lodge obstacle='1' build_time='1'/><gold_mine build_time='1'/>"
                                      "</buildings_settings></settings>"));
    }
    ~LevelStructuresTest() override {
        structures.Clear();
        ResetGameSettings();
    }

    // A scene object of the picture at (x, y) with the level file's property words.
    Ruba::CDrawableObject* Add(const std::string& image, float x, float y, const std::string& words = "") {
        scene.push_back(std::make_unique<Ruba::CDrawableObject>(image, nullptr));
        scene.back()->SetPosition(x, y);
        scene.back()->propertyText = words;
        return scene.back().get();
    }
    std::vector<Ruba::CDrawableObject*> Scene() const {
        std::vector<Ruba::CDrawableObject*> objects;
        for (const auto& object : scene)
            objects.push_back(object.get());
        return objects;
    }
    std::vector<std::string> TypesAndMarkers() const {
        std::vector<std::string> seen;
        for (const auto& building : structures.GetBuildingList())
            seen.push_back(building->GetTypeName() + "/" + building->GetMarkerName());
        return seen;
    }

    testsupport::TempFolder folder;
    testsupport::FakeGameServices services;
    testsupport::FakeLevel level;
    testsupport::RecordingLevelStage stage;
    testsupport::SilentBuildingEffects effects;
    std::vector<std::unique_ptr<Ruba::CDrawableObject>> scene;
    CLevelStructures structures{stage, level.context, {effects}, {level.routes}};
};

TEST_F(LevelStructuresTest, TheBuildingsKeepTheSceneOrderAndTheLastCampIsTheMainBuilding) {
    Ruba::CDrawableObject* camp = Add(kCamp, 100.0f, 100.0f);
    Ruba::CDrawableObject* rock = Add("images/objects/rock", 150.0f, 100.0f);
    Ruba::CDrawableObject* firstLodge = Add(kLodge, 200.0f, 100.0f, "marker north");
    Ruba::CDrawableObject* brokenCamp = Add(kBrokenCamp, 300.0f, 100.0f);
    Ruba::CDrawableObject* secondLodge = Add(kLodge, 400.0f, 100.0f, "marker south");
    structures.MakeBuildings(Scene());

    EXPECT_EQ(TypesAndMarkers(), (Calls{"camp/", "lodge/north", "camp/", "lodge/south"}));
    // The camp made last, broken or not, is the one the workers come out of.
    EXPECT_EQ(structures.GetMainBuilding(), structures.FindBuildingOf(brokenCamp));
    EXPECT_EQ(structures.GetBuildings(),
              (std::vector<CBuilding*>{structures.FindBuildingOf(camp), structures.FindBuildingOf(firstLodge),
                                       structures.FindBuildingOf(brokenCamp),
                                       structures.FindBuildingOf(secondLodge)}));

    // Look-ups by scene object, by the object itself and by type; the first of a type wins.
    EXPECT_EQ(structures.FindBuildingOf(rock), nullptr);
    EXPECT_FALSE(structures.IsBuildingOrProducerObject(rock));
    EXPECT_TRUE(structures.IsBuildingOrProducerObject(secondLodge));
    CBuilding* lodge = structures.FindBuildingOf(firstLodge);
    EXPECT_EQ(structures.FindBuildingByType("lodge"), lodge);
    EXPECT_EQ(structures.FindBuildingByType("camp"), structures.FindBuildingOf(camp));
    EXPECT_EQ(structures.FindBuildingByType("gold_mine"), nullptr);
    EXPECT_EQ(structures.AsBuilding(lodge), lodge);
    EXPECT_EQ(structures.AsProducer(lodge), nullptr);
    EXPECT_EQ(structures.AsBuilding(nullptr), nullptr);
    EXPECT_EQ(structures.GetBuildingObjectPosition(lodge, CVector2(-1.0f, -1.0f)), firstLodge->GetPosition());
    EXPECT_EQ(structures.GetBuildingObjectPosition(nullptr, CVector2(-1.0f, -1.0f)), CVector2(-1.0f, -1.0f));
}

TEST_F(LevelStructuresTest, ALevelWithoutACampHasNoMainBuilding) {
    Add(kLodge, 200.0f, 100.0f);
    Add("images/objects/rock", 150.0f, 100.0f);
    structures.MakeBuildings(Scene());
    EXPECT_EQ(structures.GetBuildingCount(), 1);
    EXPECT_EQ(structures.GetMainBuilding(), nullptr);
}

TEST_F(LevelStructuresTest, AnUnbuiltObstacleBlocksTheWayPointUnderIt) {
    // Without a layout the obstacle point is the origin; the node lies near it and out of reach
    // of the buildings' own way-point questions at their positions.
    CWayPoint node(10.0f, 10.0f, 7, nullptr);
    level.routes.mainWayPoints.push_back(&node);
    Ruba::CDrawableObject* place = Add(kLodgePlace, 200.0f, 100.0f);
    Add(kLodge, 400.0f, 100.0f);
    structures.MakeBuildings(Scene());

    CBuilding* lodge = structures.FindBuildingOf(place);
    ASSERT_NE(lodge, nullptr);
    const CVector2 at = lodge->GetObstaclePoint();
    // Only the unbuilt lodge asks the routes for the way point under its obstacle point; the
    // standing one is no obstacle.
    const auto& asked = level.routes.nearest;
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                            [&at](const auto& query) {
                                return query.radius == 150.0f && CVector2(query.x, query.y) == at;
                            }),
              1);
    EXPECT_TRUE(node.blocked);
    EXPECT_EQ(node.building, lodge);
}

TEST_F(LevelStructuresTest, AMarkerIsUnbuiltWhileAnyOfItsBuildingsStandsUnbuilt) {
    Add(kLodge, 100.0f, 100.0f, "marker dam");
    Add(kMinePlace, 200.0f, 100.0f, "marker dam");
    Add(kMinePlace, 300.0f, 100.0f, "marker bridge");
    Add(kCamp, 400.0f, 100.0f, "marker camp");
    structures.MakeBuildings(Scene());
    ASSERT_EQ(structures.GetBuildingCount(), 4);
    struct Case {
        const char* marker;
        bool unbuilt;
    };
    const Case cases[] = {{"dam", true}, {"bridge", true}, {"camp", false}, {"", false}, {"lake", false}};
    for (const Case& c : cases)
        EXPECT_EQ(structures.HasUnbuiltMarkedBuilding(c.marker), c.unbuilt) << c.marker;
}

TEST_F(LevelStructuresTest, TheGoalsReadAndPulseABuildingByItsPlaceInTheList) {
    Add(kCamp, 100.0f, 100.0f);
    Add(kMinePlace, 200.0f, 100.0f, "marker east");
    structures.MakeBuildings(Scene());

    const CGoalBuilding mine = structures.DescribeBuilding(1);
    EXPECT_EQ(mine.typeName, "gold_mine");
    EXPECT_EQ(mine.marker, "east");
    EXPECT_FALSE(mine.built);
    EXPECT_TRUE(mine.active);
    EXPECT_FALSE(mine.camp);
    const CGoalBuilding camp = structures.DescribeBuilding(0);
    EXPECT_TRUE(camp.built);
    EXPECT_TRUE(camp.camp);
    // Out of the list: an empty answer, and no pulse.
    for (int index : {-1, 2}) {
        EXPECT_TRUE(structures.DescribeBuilding(index).typeName.empty()) << index;
        structures.PulseBuilding(index, 3);
    }
    structures.PulseBuilding(1, 3);
    EXPECT_EQ(structures.GetBuildingList()[0]->Highlight().GetPulse().GetPulses(), 0);
    EXPECT_GT(structures.GetBuildingList()[1]->Highlight().GetPulse().GetPulses(), 0);
}

TEST_F(LevelStructuresTest, OnlyTheBuildingUnderThePointerAsksWhetherThePointerIsOnAnActionButton) {
    Add(kCamp, 100.0f, 100.0f);
    Add(kLodge, 200.0f, 100.0f);
    Add(kLodge, 300.0f, 100.0f);
    structures.MakeBuildings(Scene());
    structures.UpdateBuildings();
    EXPECT_EQ(level.orders.mouseOverActionButtonAsks, 0);

    level.orders.hovered = structures.GetBuildingList()[1].get();
    structures.UpdateBuildings();
    EXPECT_EQ(level.orders.mouseOverActionButtonAsks, 1);
}

} // namespace
} // namespace structurestest
