#pragma once
// What the route-measure tests share: a small main graph made of real way points, a camp, real
// persons against the level's role doubles, and a target object whose way points, use points
// and answers the test sets.
//
// The graph (scene pixels):
//
//     C (0,0) camp --50-- A (30,40) --100-- B (30,140) --100-- E (30,240)
//       |
//     K (300,0) blocked --300-- D (600,0)                I (1000,1000) alone
//
// C to A is a 30-40-50 triangle, so route lengths come out whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPerson.h"
#include "support/FakeBuildingLayouts.h"
#include "support/FakeLevel.h"
#include "support/FakeRouteMeasureWorld.h"
#include "support/PersonAccess.h"

namespace routetest {

// A target that only has way points, use points and the answers the test sets.
class TestTarget : public CInteractionObj {
public:
    TestTarget(float x, float y, const std::string& kind) : CInteractionObj(x, y, kind) {}

    bool CanAcceptOrder(bool, bool, bool) override { return acceptsOrder; }
    bool DoWork(CPerson&) override { return false; }
    std::string GetInteractionName() override { return std::string(); }
    bool PayForAction(int) override { return true; }
    void RefundAction(int) override {}
    void DrawQueueIcon(Ruba::Graphics&) override {}
    int GetWorkersForState() override { return workersForState; }
    bool IsLongConstruction() override { return longConstruction; }
    bool IsCampStanding() override { return campStanding; }
    CInteractionObjKind GetObjectKind() override { return kObjectBuilding; }
    void BindWayPoints() override {}
    int GetCursorType() override { return kCursorPointer; }

    // A use point: the way point (may be null) and the point a person walks to last, here 5
    // pixels below the way point (or at the object without one).
    void Use(CWayPoint* node) {
        useWayPoints.push_back(node);
        workPoints.push_back(node ? CVector2(node->x, node->y + 5.0f) : position);
    }

    bool acceptsOrder = true;
    int workersForState = 1;
    bool longConstruction = false;
    bool campStanding = false;
};

class RouteMeasuresTest : public ::testing::Test {
protected:
    RouteMeasuresTest() {
        C = world.AddNode(0, 0, 1);
        A = world.AddNode(30, 40, 2);
        B = world.AddNode(30, 140, 3);
        E = world.AddNode(30, 240, 4);
        K = world.AddNode(300, 0, 5);
        D = world.AddNode(600, 0, 6);
        I = world.AddNode(1000, 1000, 7);
        K->blocked = true;
        testsupport::FakeRouteMeasureWorld::Chain({C, A, B, E});
        testsupport::FakeRouteMeasureWorld::Chain({C, K, D});
        camp = MakeBuilding("camp", "stay", C);
        world.buildings.push_back(camp);
    }

    // A building of the type in the state ("stay" is built, "not_build" a building place),
    // with one use point at the way point.
    CBuilding* MakeBuilding(const std::string& type, const std::string& state, CWayPoint* node) {
        CBuilding::Links links;
        links.layouts = std::make_unique<testsupport::FakeBuildingLayouts>();
        buildings_.push_back(
            std::make_unique<CBuilding>(nullptr, type, state, level.context, std::move(links)));
        CBuilding* building = buildings_.back().get();
        building->useWayPoints = {node};
        building->workPoints = {node ? CVector2(node->x, node->y) : CVector2()};
        if (node)
            building->position = CVector2(node->x, node->y - 20.0f);
        return building;
    }
    // A person of the kind standing at (x, y), not yet on the level's list.
    CPerson* MakePerson(const std::string& kind, float x, float y) {
        persons_.push_back(
            std::make_unique<CPerson>(level.context, nullptr, nullptr, kind, std::vector<int>{}));
        testsupport::PersonAccess::Position(*persons_.back()) = CVector2(x, y);
        return persons_.back().get();
    }
    CPerson* AddPerson(const std::string& kind, float x, float y) {
        world.persons.push_back(MakePerson(kind, x, y));
        return world.persons.back();
    }

    testsupport::FakeLevel level;
    testsupport::FakeRouteMeasureWorld world;
    CLevelRouteMeasures measures{world, {level.status, world, world, world}};
    CWayPoint* C = nullptr;
    CWayPoint* A = nullptr;
    CWayPoint* B = nullptr;
    CWayPoint* E = nullptr;
    CWayPoint* K = nullptr;
    CWayPoint* D = nullptr;
    CWayPoint* I = nullptr;
    CBuilding* camp = nullptr;

private:
    std::vector<std::unique_ptr<CBuilding>> buildings_;
    std::vector<std::unique_ptr<CPerson>> persons_;
};

} // namespace routetest
