#include <gtest/gtest.h>

#include "BuildingFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "game/world/persons/CPerson.h"
#include "game/world/route/CWayPoint.h"

namespace buildingtest {
namespace {

// Real workers at real buildings: the building reaches the persons through the real calls,
// the persons walk a small graph of the level double, and both pay and produce through the
// level doubles. A line of way points: a(0,200) - b(50,200) - c(100,200) - d(200,200).
class PersonAtBuildingTest : public BuildingTest {
public:
    PersonAtBuildingTest() {
        std::string xml = kSettingsXml;
        xml.insert(xml.rfind("</settings>"), "<person_settings><worker walk_speed='2' stay_time='0.5'/>"
                                             "</person_settings>");
        LoadGameSettings(folder.write("data/game_settings.xml", xml));
        a = Node(0, 200, 1);
        b = Node(50, 200, 2);
        c = Node(100, 200, 3);
        d = Node(200, 200, 4);
        Link(a, b);
        Link(b, c);
        Link(c, d);
    }

    CWayPoint* Node(float x, float y, int id) {
        nodes.push_back(std::make_unique<CWayPoint>(x, y, id, nullptr));
        level.routes.mainWayPoints.push_back(nodes.back().get());
        return nodes.back().get();
    }
    static void Link(CWayPoint* from, CWayPoint* to) {
        from->AddNeighbour(to);
        to->AddNeighbour(from);
    }
    // One game update: the persons, then the buildings.
    void Tick(CPerson& person, std::initializer_list<CBuilding*> buildings) {
        person.Update(nullptr);
        for (CBuilding* building : buildings)
            building->UpdateFrame();
    }
    // Sends the person from the first node to the building's work point at (100, 200).
    void SendTo(CPerson& person, CBuilding& building) {
        building.useWayPoints = {c};
        building.workPoints = {CVector2(100, 200)};
        person.PlaceAt(0, 200);
        std::vector<CWayPoint*> route;
        ASSERT_TRUE(level.routes.FindPath(a, c, route, false));
        person.WalkAlongPath(route, &building, 100, 200);
        static_cast<CInteractionObj&>(building).AddVisitorOfKind(person.GetKindName());
    }

    std::vector<std::unique_ptr<CWayPoint>> nodes;
    CWayPoint* a = nullptr;
    CWayPoint* b = nullptr;
    CWayPoint* c = nullptr;
    CWayPoint* d = nullptr;
};

TEST_F(PersonAtBuildingTest, AWorkerWalksToAPaidPlaceBuildsItAndThenWorksIt) {
    level.persons.personsWorkingAt = 1;
    level.resources.stock = ResourceAmount::Of(Resource::kGold, 10) + ResourceAmount::Of(Resource::kWood, 2);
    auto store = Make("storehouse", "not_build");
    ASSERT_TRUE(store->PayForAction(kActionNone));
    EXPECT_EQ(TotalPaid(0), 10);
    EXPECT_EQ(TotalPaid(2), 2);

    CPerson& person = *worker();
    SendTo(person, *store);
    // 100 pixels at two an update; the arrival comes at the next update and starts the work.
    int updates = 0;
    while (person.Orders().GetState() == CPersonState::kWalkToTarget && updates < 1000) {
        Tick(person, {store.get()});
        ++updates;
    }
    EXPECT_EQ(updates, 51);
    ASSERT_EQ(person.Orders().GetState(), CPersonState::kWork);
    EXPECT_EQ(person.GetTarget(), store.get());
    EXPECT_EQ(person.GetPosition(), CVector2(100, 200));

    // The build takes its second of work steps; the worker's work ends with it and the worker
    // stands idle (only the hero celebrates a finished research building).
    while (person.Orders().GetState() == CPersonState::kWork && updates < 1000) {
        Tick(person, {store.get()});
        ++updates;
    }
    EXPECT_EQ(store->GetState(), kBuildingStay);
    EXPECT_EQ(person.Orders().GetState(), CPersonState::kIdle);
    EXPECT_EQ(person.GetTarget(), nullptr);
    // Building is paid once.
    EXPECT_EQ(TotalPaid(0), 10);

    // Sent again, the worker runs one production cycle and the level receives the goods.
    SendTo(person, *store);
    updates = 0;
    while (level.resources.spawns.empty() && updates < 1000) {
        Tick(person, {store.get()});
        ++updates;
    }
    ASSERT_EQ(level.resources.spawns.size(), 3u);
    EXPECT_EQ(level.resources.spawns.front().resourceName, "wood");
    for (int i = 0; i < 10 && person.Orders().GetState() == CPersonState::kWork; ++i)
        Tick(person, {store.get()});
    EXPECT_NE(person.Orders().GetState(), CPersonState::kWork);
    EXPECT_EQ(store->GetState(), kBuildingStay);
    EXPECT_EQ(store->GetRemainingStock(), 23) << "one cycle of 23 left";
}

TEST_F(PersonAtBuildingTest, AFrightenedWorkerInsideRunsToTheCampAndWaitsThere) {
    auto camp = Make("camp", "stay");
    camp->position = CVector2(200, 200);
    camp->useWayPoints = {d};
    camp->workPoints = {CVector2(200, 200)};
    ASSERT_TRUE(camp->IsCampStanding());
    level.routes.closestCamp = camp.get();
    level.routes.closestCampRoute = {c, d};

    auto mill = Make("sawmill_work", "stay");
    mill->position = CVector2(100, 200);
    CPerson& person = *worker();
    person.PlaceAt(100, 200);
    person.StartWorkAt(mill.get());
    level.persons.personsWorkingAt = 1;
    level.persons.workingPersons = {&person};
    ASSERT_EQ(person.Orders().GetState(), CPersonState::kWork);
    for (int i = 0; i < 5; ++i)
        Tick(person, {mill.get(), camp.get()});
    EXPECT_EQ(mill->GetState(), kBuildingWork);

    // A robber comes: the building lets its worker go in fright.
    mill->frightSource = CVector2(0, 200);
    mill->RequestRelease(true);
    Tick(person, {mill.get(), camp.get()});
    EXPECT_EQ(mill->GetState(), kBuildingStay);
    int updates = 0;
    while (person.Orders().GetState() != CPersonState::kWalkToTarget && updates < 100) {
        Tick(person, {mill.get(), camp.get()});
        ++updates;
    }
    ASSERT_EQ(person.Orders().GetState(), CPersonState::kWalkToTarget);
    EXPECT_EQ(person.GetTarget(), camp.get());
    EXPECT_EQ(person.Look().GetAnimationName(), "run_fright");

    while (person.Orders().GetState() == CPersonState::kWalkToTarget && updates < 1000) {
        Tick(person, {mill.get(), camp.get()});
        ++updates;
    }
    EXPECT_EQ(person.Orders().GetState(), CPersonState::kInside);
    EXPECT_EQ(person.GetPosition(), CVector2(200, 200));
}

TEST_F(PersonAtBuildingTest, TheHeroCelebratesAFinishedResearchBuildingThenStandsIdle) {
    level.persons.personsWorkingAt = 1;
    auto research = Make("research_point", "not_build");
    auto hero = std::make_unique<CPerson>(level.context, nullptr, nullptr, "main_person", std::vector<int>{});
    hero->PlaceAt(100, 200);
    hero->StartWorkAt(research.get());
    ASSERT_EQ(hero->Orders().GetState(), CPersonState::kWork);
    int updates = 0;
    while (hero->Orders().GetState() == CPersonState::kWork && updates < 1000) {
        Tick(*hero, {research.get()});
        ++updates;
    }
    // The building's call put the hero into its celebration, and the end of the work step
    // does not take it back.
    EXPECT_EQ(research->GetState(), kBuildingStay);
    EXPECT_FALSE(research->IsActive());
    EXPECT_EQ(hero->Orders().GetState(), CPersonState::kCelebrateBuilding);
    EXPECT_EQ(hero->GetTarget(), nullptr);
    Tick(*hero, {research.get()});
    EXPECT_EQ(hero->Orders().GetState(), CPersonState::kIdle);
}

} // namespace
} // namespace buildingtest
