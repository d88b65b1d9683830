// The level's population on its own: the level file's counts, walks and zones read within their
// bounds, the happy walks handed out in file order (their way points asked of the level's
// routes), and the person queries over persons it made itself, with the hostiles no longer found
// once the level is completed.
#include <gtest/gtest.h>

#include "support/FakeLevel.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/foundation/xml/CXmlNode.h"
#include "game/level/population/CFreeWorkerSearch.h"
#include "game/level/population/CLevelPopulation.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CLevelContext.h"
#include "game/world/route/CWayPoint.h"
#include "support/FakeGameServices.h"
#include "support/RecordingLevelStage.h"
#include "support/SilentBuildingEffects.h"

namespace populationtest {
namespace {

class LevelPopulationTest : public ::testing::Test {
protected:
    testsupport::FakeGameServices services;
    testsupport::FakeLevel level;
    testsupport::RecordingLevelStage stage;
    // The persons ask the population itself about one another, as in a level.
    CLevelContext context{{level.status, level.resources, population, level.routes, level.routes,
                           level.orders, level.orders, level.scripts, level.dialogs, level.progress,
                           level.win, level.sheriff, level.highlights, level.scene}};
    // A level without buildings.
    testsupport::SilentBuildingEffects buildingEffects;
    CLevelStructures structures{stage, context, {buildingEffects}, {level.routes}};
    // The siblings it asks: no worker is free; the rest are the level's doubles.
    struct NoFreeWorker : CFreeWorkerSearch {
        CPerson* FindNearestFreeWorker(float, float) override { return nullptr; }
    } freeWorkers;
    CLevelPopulation population{stage,
                                context,
                                structures,
                                {freeWorkers, level.routes, level.orders, level.orders, level.progress,
                                 level.dialogs, level.sheriff}};
};

TEST_F(LevelPopulationTest, TheLevelFileIsReadWithinItsBounds) {
    CXmlNode root("game_board");
    root.AddAttribute("happy_pathes_id", "4 2 9");
    root.AddAttribute("workers_at_main_building", "500");
    root.AddAttribute("workers_at_main_building_max", "-3");
    root.AddAttribute("min_butterlys_count", "100");
    CXmlNode* zones = root.AddChild("not_draw_persons_zones");
    zones->AddAttribute("a", "0 0 10 10");
    zones->AddAttribute("b", "5 5 1 1"); // the far corner before the near one
    zones->AddAttribute("c", "1 2 3");
    zones->AddAttribute("d", "20 20 30 40");
    population.ReadLevelFile(root);

    EXPECT_EQ(population.GetHappyPathIds(), (std::vector<int>{4, 2, 9}));
    EXPECT_EQ(population.GetInitialHappyPathCount(), 3);
    EXPECT_EQ(population.GetWorkerCount(), 200);
    EXPECT_EQ(population.GetMaxWorkers(), 0);
    EXPECT_EQ(population.GetWildlife().GetMinButterflies(), 64);
    EXPECT_EQ(population.GetWildlife().GetMaxButterflies(), 4);
    ASSERT_EQ(population.GetNoPersonZones().size(), 2u);
    struct Point {
        float x, y;
        bool inside;
    };
    const Point points[] = {{0.0f, 0.0f, true},    {9.9f, 9.9f, true},    {10.0f, 5.0f, false},
                            {25.0f, 30.0f, true},  {30.0f, 40.0f, false}, {NAN, 5.0f, false},
                            {3.0e9f, 5.0f, false}, {-1.0f, 0.0f, false}};
    for (const Point& p : points)
        EXPECT_EQ(population.IsInNoPersonZone(p.x, p.y), p.inside) << p.x << ", " << p.y;
    EXPECT_TRUE(stage.calls.empty());
}

TEST_F(LevelPopulationTest, TheHappyWalksAreHandedOutInFileOrderEachLaterThanTheLast) {
    CXmlNode root("game_board");
    root.AddAttribute("happy_pathes_id", "4 2");
    population.ReadLevelFile(root);
    CWayPoint four(10.0f, 20.0f, 4, nullptr);
    level.routes.mainWayPoints.push_back(&four);

    EXPECT_FLOAT_EQ(population.GetHappyWalkDelay(), -0.4f);
    EXPECT_EQ(population.TakeNextHappyPath(), &four);
    EXPECT_FLOAT_EQ(population.GetHappyWalkDelay(), 0.0f);
    // An id the level has no way point for is used up all the same.
    EXPECT_EQ(population.TakeNextHappyPath(), nullptr);
    EXPECT_FLOAT_EQ(population.GetHappyWalkDelay(), 0.4f);
    EXPECT_EQ(population.TakeNextHappyPath(), nullptr);
    EXPECT_EQ(level.routes.idsAsked, (std::vector<int>{4, 2}));
}

TEST_F(LevelPopulationTest, ThePersonQueriesAnswerOverThePersonsInListOrder) {
    CPerson* first = population.AddPerson(nullptr, "worker");
    CPerson* second = population.AddPerson(nullptr, "worker");
    CPerson* hero = population.AddPerson(nullptr, "main_person");
    CPerson* wolf = population.AddPerson(nullptr, "wolf");
    wolf->PlaceAt(100.0f, 100.0f);
    first->Orders().SetUncounted(); // a lodge worker: neither counted nor assigned

    EXPECT_EQ(population.GetPersons(), (std::vector<CPerson*>{first, second, hero, wolf}));
    EXPECT_EQ(population.CountPersonsOfKind("worker"), 2);
    EXPECT_EQ(population.CountPersonsOfKind("work"), 0);
    EXPECT_EQ(population.CountWorkers(), 1);
    EXPECT_EQ(population.CountFreeWorkers(), 2);
    EXPECT_EQ(population.FindFreeMainHero(), hero);
    EXPECT_EQ(population.FindAssignableWorker(), second);
    EXPECT_TRUE(population.AreAllPersonsIdle());
    EXPECT_EQ(
        population.FindNearestHostile(CLevelPersons::Hostile::kWolf, 105.0f, 100.0f, 100.0f, nullptr, false),
        wolf);
    EXPECT_EQ(
        population.FindNearestHostile(CLevelPersons::Hostile::kWolf, 105.0f, 100.0f, 25.0f, nullptr, false),
        nullptr);
    EXPECT_EQ(
        population.FindNearestHostile(CLevelPersons::Hostile::kWolf, 105.0f, 100.0f, 100.0f, wolf, false),
        nullptr);
    EXPECT_EQ(population.FindNearestHostile(CLevelPersons::Hostile::kRobber, 105.0f, 100.0f, 100.0f, nullptr,
                                            false),
              nullptr);

    // A hero who takes the wolf on takes its order out of the queue and keeps the rest.
    population.OnHostileEngaged(CLevelPersons::Hostile::kWolf, hero, wolf);
    ASSERT_EQ(level.orders.calls.size(), 1u);
    EXPECT_EQ(level.orders.calls[0].name, "RemoveFromOrderQueue");
    EXPECT_TRUE(level.orders.calls[0].first) << "the rest of the queue is kept";

    level.progress.allGoalsDone = true;
    EXPECT_EQ(
        population.FindNearestHostile(CLevelPersons::Hostile::kWolf, 105.0f, 100.0f, 100.0f, nullptr, false),
        nullptr);
}

} // namespace
} // namespace populationtest
