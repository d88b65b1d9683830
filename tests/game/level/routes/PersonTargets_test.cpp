// The persons' own searches over the main graph: what an idle robber goes to rob (drawn with the
// recorded generator among the reachable candidates) and the standing camp nearest by route.
#include <gtest/gtest.h>

#include "RouteMeasuresFixture.h"

#include <vector>

#include "game/foundation/tuning/GameSettings.h"
#include "support/FakeGameServices.h"
#include "support/PersonAccess.h"

namespace routetest {
namespace {

// Stores that agree to be robbed while they stand idle: S1 uses C (250 from E along the
// graph), S2 uses A (200 from E), S3 lies behind the blocked K, S4 at the lone I. The robber
// stands next to E.
class RobberTargetTest : public RouteMeasuresTest {
protected:
    RobberTargetTest() {
        gBuildingsSettings["store"].canBeRobberTarget = true;
        S1 = MakeBuilding("store", "stay", C);
        S2 = MakeBuilding("store", "stay", A);
        S3 = MakeBuilding("store", "stay", D);
        S4 = MakeBuilding("store", "stay", I);
        world.buildings = {camp, S1, S3, S4, S2};
        robber = MakePerson("robber", 30, 245);
    }
    ~RobberTargetTest() override { ResetGameSettings(); }

    testsupport::FakeGameServices app;
    CBuilding* S1 = nullptr;
    CBuilding* S2 = nullptr;
    CBuilding* S3 = nullptr;
    CBuilding* S4 = nullptr;
    CPerson* robber = nullptr;
};

TEST_F(RobberTargetTest, ARobberGetsOneOfTheReachableCandidatesFarEnoughAway) {
    const std::vector<CBuilding*> stores = {S1, S2};
    struct Row {
        const char* name;
        int current; // index into stores, -1 for none
        bool robberTest;
        float minimumLength;
        std::vector<int> draws;
        int expected;            // index into stores, -1 for none
        std::vector<int> bounds; // the draws asked for
    };
    const Row rows[] = {
        {"both reachable stores, the second drawn", -1, false, 0, {1}, 1, {2}},
        {"both reachable stores, the first drawn", -1, false, 0, {0}, 0, {2}},
        {"a draw outside the list takes the first", -1, false, 0, {7}, 0, {2}},
        {"the nearer store is too near", -1, false, 201, {}, 0, {}},
        {"both exactly far enough", -1, false, 200, {1}, 1, {2}},
        {"a route exactly as long as the minimum is accepted", -1, false, 250, {}, 0, {}},
        {"every store too near", -1, false, 251, {}, -1, {}},
        {"the current target is not offered again; no minimum for it", 0, false, 350, {}, 1, {}},
        {"idle stores refuse a robber that only takes working ones", -1, true, 0, {}, -1, {}},
    };
    auto store = [&](int index) -> CInteractionObj* {
        return index < 0 ? nullptr : stores[static_cast<size_t>(index)];
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        app.randoms = row.draws;
        app.randomBounds.clear();
        EXPECT_EQ(
            measures.PickRobberTarget({&*robber, store(row.current), row.robberTest, row.minimumLength}),
            store(row.expected));
        EXPECT_EQ(app.randomBounds, row.bounds);
    }
}

TEST_F(RobberTargetTest, ARobberAwayFromTheGraphOrCutOffFromTheCampGetsNothing) {
    struct Row {
        const char* name;
        float x;
        float y;
    };
    const Row rows[] = {
        {"no way point within 250", 500, 500},
        {"its way point has no route to the camp", 1000, 1010},
        {"behind the blocked way point", 600, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::PersonAccess::Position(*robber) = CVector2(row.x, row.y);
        EXPECT_EQ(measures.PickRobberTarget({&*robber, nullptr, false, 0}), nullptr);
    }
    // A query without a person.
    EXPECT_EQ(measures.PickRobberTarget({}), nullptr);
    // Nothing to rob at all.
    testsupport::PersonAccess::Position(*robber) = CVector2(30, 245);
    world.buildings = {camp};
    EXPECT_EQ(measures.PickRobberTarget({&*robber, nullptr, false, 0}), nullptr);
}

TEST_F(RouteMeasuresTest, TheNearestStandingCampByRouteWinsAndTheEarlierOnATie) {
    CBuilding* second = MakeBuilding("camp", "stay", E);
    CBuilding* broken = MakeBuilding("camp", "broken", B);
    world.buildings = {camp, broken, second};
    struct Row {
        const char* name;
        float x;
        float y;
        CBuilding* expected;
        std::vector<CWayPoint*> route;
    };
    const Row rows[] = {
        {"next to the second camp", 30, 235, second, {E}},
        {"next to the first camp", 0, 5, camp, {C}},
        // B is nearer, but its camp is broken; E is one link nearer than C.
        {"at the broken camp", 30, 145, second, {B, E}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CWayPoint*> route = {I};
        EXPECT_EQ(measures.FindClosestCampByRoute(row.x, row.y, &route), row.expected);
        EXPECT_EQ(route, row.route);
        EXPECT_EQ(measures.FindClosestCampByRoute(row.x, row.y, nullptr), row.expected);
    }

    // Two camps at one cost: the earlier in level order.
    CBuilding* twin = MakeBuilding("camp", "stay", C);
    world.buildings = {twin, camp};
    EXPECT_EQ(measures.FindClosestCampByRoute(0, 5, nullptr), twin);

    // No standing camp: none, and the route is emptied.
    world.buildings = {broken};
    std::vector<CWayPoint*> route = {I};
    EXPECT_EQ(measures.FindClosestCampByRoute(0, 5, &route), nullptr);
    EXPECT_TRUE(route.empty());
}

} // namespace
} // namespace routetest
