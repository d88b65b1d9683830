// Route measures: routes to the camp, route lengths and costs, and the free worker nearest by
// route.
#include <gtest/gtest.h>

#include "RouteMeasuresFixture.h"

#include "game/world/persons/CPersonState.h"
#include "support/PersonAccess.h"

namespace routetest {
namespace {

// No route measures less than zero, so reading this value back proves that a call left the length
// unwritten.
constexpr float kUntouched = -7.0f;

TEST_F(RouteMeasuresTest, RouteToCampFollowsTheGraphFromTheFirstBuiltCamp) {
    // These three stand where a wrong choice would change the answer; the fixture's own camp stays
    // at C.
    CBuilding* campPlace = MakeBuilding("camp", "not_build", D);
    CBuilding* secondCamp = MakeBuilding("camp", "stay", I);
    CBuilding* storehouse = MakeBuilding("storehouse", "stay", E);
    enum Camps { kBuilt, kPlaceFirst, kPlaceOnly, kOtherKindOnly };
    struct Row {
        const char* name;
        int levelId;
        Camps camps;
        CWayPoint* from;
        bool allowBlocked;
        bool anyStateCamp;
        bool expected;
        float length; // kUntouched: not written
    };
    // From B the links to C add up to 100 + 50 = 150, and from D through K to 300 + 300 = 600. On
    // level 0 even the island gets true, but the length is not written. The building place gives 0
    // from D, its own way point; the camp behind it would have given 600. With only that place and
    // no persons in the world, there is nothing to measure to.
    const Row rows[] = {
        {"reachable over two links", 1, kBuilt, B, false, false, true, 150.0f},
        {"the camp's own way point", 1, kBuilt, C, false, false, true, 0.0f},
        {"an island has no route", 1, kBuilt, I, false, false, false, kUntouched},
        {"a blocked node cuts the route", 1, kBuilt, D, false, false, false, kUntouched},
        {"blocked nodes when allowed", 1, kBuilt, D, true, false, true, 600.0f},
        {"level 0 reaches everything", 0, kBuilt, I, false, false, true, kUntouched},
        {"level 0 without a camp", 0, kOtherKindOnly, I, false, false, true, kUntouched},
        {"a building place is passed over", 1, kPlaceFirst, B, false, false, true, 150.0f},
        {"any state takes the building place", 1, kPlaceFirst, D, true, true, true, 0.0f},
        {"no built camp and nobody to stand in", 1, kPlaceOnly, D, true, false, false, kUntouched},
        {"another kind is no camp", 1, kOtherKindOnly, E, false, false, false, kUntouched},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        level.status.levelId = row.levelId;
        switch (row.camps) {
        case kBuilt:
            world.buildings = {storehouse, camp, secondCamp};
            break;
        case kPlaceFirst:
            world.buildings = {campPlace, camp};
            break;
        case kPlaceOnly:
            world.buildings = {campPlace};
            break;
        case kOtherKindOnly:
            world.buildings = {storehouse};
            break;
        }
        float length = kUntouched;
        EXPECT_EQ(row.expected,
                  measures.FindRouteToCamp(row.from, &length, row.allowBlocked, row.anyStateCamp, false));
        EXPECT_FLOAT_EQ(row.length, length);
        EXPECT_EQ(row.expected,
                  measures.FindRouteToCamp(row.from, nullptr, row.allowBlocked, row.anyStateCamp, false));
    }
}

TEST_F(RouteMeasuresTest, RouteToCampWithoutAWayPointIsFalseEvenOnLevelZero) {
    // Both permissive flags are on, so the missing way point alone makes the answer false.
    for (int levelId : {0, 1}) {
        level.status.levelId = levelId;
        float length = kUntouched;
        EXPECT_FALSE(measures.FindRouteToCamp(nullptr, &length, true, true, false)) << levelId;
        EXPECT_FLOAT_EQ(kUntouched, length);
    }
}

// Without a camp the route is measured to the way point nearest (within 250) the first hero or
// worker that may take another order.
TEST_F(RouteMeasuresTest, WithoutACampTheRouteEndsAtTheFirstAssignablePerson) {
    world.buildings.clear();
    CWayPoint* heroNode = world.AddNode(30, 400, 20);
    CWayPoint* workerNode = world.AddNode(1000, 1200, 21);
    testsupport::FakeRouteMeasureWorld::Link(E, heroNode);
    testsupport::FakeRouteMeasureWorld::Link(I, workerNode);
    // Persons the worker search passes over stand at the hero's way point: a route from B
    // would reach them.
    CPerson* resident = MakePerson("worker", 30, 410);
    resident->Orders().SetUncounted();
    // Cut off as the level finds a worker whose way point has no route to the camp.
    CPerson* cutOff = MakePerson("worker", 30, 410);
    // The persons ask level.routes, while the measures read world. It offers a way point without a
    // route to the camp just long enough for CheckCutOff to mark this worker, and is then put
    // back.
    level.routes.mainWayPoints = {heroNode};
    level.routes.routeToCamp = false;
    cutOff->CheckCutOff();
    ASSERT_TRUE(cutOff->Orders().IsCutOff());
    level.routes.routeToCamp = true;
    level.routes.mainWayPoints.clear();
    CPerson* removed = MakePerson("worker", 30, 410);
    removed->Orders().SetRemoved(true);
    CPerson* hero = MakePerson("main_person", 30, 420);
    CPerson* worker = MakePerson("worker", 1000, 1240);
    // The closest node, heroNode at (30, 400), is 251 away, one pixel past the search radius, so
    // this worker may take orders but has no way point to end at.
    CPerson* farWorker = MakePerson("worker", 30, 400 + 251);

    struct Row {
        const char* name;
        std::vector<CPerson*> persons;
        bool heroFlag;
        bool fromB; // the route from B (reaches the hero's node), else from I (the worker's)
        bool expected;
    };
    const Row rows[] = {
        {"the hero", {resident, worker, hero}, true, true, true},
        {"the hero, not a worker", {worker, hero}, true, false, false},
        {"the first worker", {worker, hero}, false, false, true},
        {"a resident worker does not count", {resident, worker}, false, false, true},
        {"a cut-off worker does not count", {cutOff, worker}, false, false, true},
        {"a removed worker does not count", {removed, worker}, false, false, true},
        {"no worker", {hero, resident}, false, true, false},
        {"no hero", {worker}, true, false, false},
        {"no way point within 250 of the worker", {farWorker, worker}, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world.persons = row.persons;
        float length = kUntouched;
        EXPECT_EQ(row.expected,
                  measures.FindRouteToCamp(row.fromB ? B : I, &length, false, false, row.heroFlag));
    }
    // The route's length is written as with a camp: B to E to the hero's node is 100 + 160.
    world.persons = {hero};
    float length = 0.0f;
    ASSERT_TRUE(measures.FindRouteToCamp(B, &length, false, false, true));
    // The length stops at the node; the 20 pixels on to the hero at (30, 420) are not added.
    EXPECT_FLOAT_EQ(260.0f, length);
}

TEST_F(RouteMeasuresTest, RouteLengthSumsTheLinksOfThePath) {
    float length = kUntouched;
    ASSERT_TRUE(measures.GetRouteLength(C, E, &length, false));
    EXPECT_FLOAT_EQ(250.0f, length);
    // A route from a node to itself is a success of length 0, which overwrites the 250 above.
    EXPECT_TRUE(measures.GetRouteLength(E, E, &length, false));
    EXPECT_FLOAT_EQ(0.0f, length);
    EXPECT_TRUE(measures.GetRouteLength(C, E, nullptr, false));

    length = kUntouched;
    EXPECT_FALSE(measures.GetRouteLength(C, D, &length, false));
    EXPECT_FLOAT_EQ(kUntouched, length);
    EXPECT_TRUE(measures.GetRouteLength(C, D, &length, true));
    EXPECT_FLOAT_EQ(600.0f, length);
    EXPECT_FALSE(measures.GetRouteLength(C, I, &length, true));
    EXPECT_FALSE(measures.GetRouteLength(nullptr, C, &length, true));
    EXPECT_FALSE(measures.GetRouteLength(C, nullptr, &length, true));
}

// The cost sums squared lengths (so one long link weighs more than two short ones) and the
// squared distances from the two points to the route's ends.
TEST_F(RouteMeasuresTest, RouteCostSumsSquaredLengths) {
    struct Row {
        const char* name;
        float x1, y1, x2, y2;
        float expected;
        std::vector<CWayPoint*> route;
    };
    const float none = CLevelRouteMeasures::kNoRouteCost;
    // In the first row the points lie 10 from C and 10 from B, so the cost is 2500 + 10000 + 100 +
    // 100 = 12700. With both points at C no link counts, and the offsets (1, 1) and (2, 2) give 2
    // + 8. The radius is inclusive: a point exactly 100 away adds 10000, one 100.5 away gives
    // kNoRouteCost.
    const Row rows[] = {
        {"two links and both ends off the nodes", 0, -10, 30, 150, 2500 + 10000 + 100 + 100, {C, A, B}},
        {"both points at one node", 1, 1, 2, 2, 2 + 8, {C}},
        {"a point exactly 100 from its node", 0, -100, 30, 40, 10000 + 2500, {C, A}},
        {"a point just beyond 100", 0, -100.5f, 30, 40, none, {}},
        {"no route to an island", 0, 0, 1000, 1000, none, {}},
        {"no blocked nodes", 0, 0, 600, 0, none, {}},
        {"nowhere near a node", 500, 500, 0, 0, none, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Filled beforehand so that the comparison fails if a found route is appended or a failed
        // search leaves old nodes behind.
        std::vector<CWayPoint*> route = {I, I};
        EXPECT_FLOAT_EQ(row.expected, measures.GetRouteCost(row.x1, row.y1, row.x2, row.y2, &route));
        EXPECT_EQ(row.route, route);
        EXPECT_FLOAT_EQ(row.expected, measures.GetRouteCost(row.x1, row.y1, row.x2, row.y2, nullptr));
    }
    // Both ends searched within 100, paths without blocked nodes.
    world.nearest.clear();
    world.paths.clear();
    // With the records emptied, the counts below belong to this call alone: one node search per
    // end, then one path search.
    measures.GetRouteCost(0, 0, 30, 140, nullptr);
    ASSERT_EQ(2u, world.nearest.size());
    EXPECT_FLOAT_EQ(100.0f, world.nearest[0].radius);
    EXPECT_FLOAT_EQ(100.0f, world.nearest[1].radius);
    ASSERT_EQ(1u, world.paths.size());
    EXPECT_FALSE(world.paths[0].allowBlocked);
}

TEST_F(RouteMeasuresTest, NearestFreeWorkerIsTheFirstUnlessALaterOneCostsStrictlyLess) {
    CPerson* island = MakePerson("worker", 1000, 1000);
    CPerson* atE = MakePerson("worker", 30, 240);
    CPerson* atA = MakePerson("worker", 30, 40);
    CPerson* alsoAtA = MakePerson("worker", 30, 40);
    // The persons to be passed over stand at the asked point, where their cost would be 0, so
    // counting one by mistake would beat atE.
    CPerson* hero = MakePerson("main_person", 0, 0);
    CPerson* sheriff = MakePerson("sheriff", 0, 0);
    CPerson* resident = MakePerson("worker", 0, 0);
    resident->Orders().SetUncounted();
    CPerson* delayed = MakePerson("worker", 0, 0);
    delayed->Orders().SetBusyDelay(1.0f);
    CPerson* working = MakePerson("worker", 0, 0);
    testsupport::PersonAccess::State(*working) = CPersonState::kWork;
    CPerson* walkingHome = MakePerson("worker", 30, 140);
    TestTarget standingCamp(0, 0, "camp");
    testsupport::PersonAccess::State(*walkingHome) = CPersonState::kWalkToTarget;
    testsupport::PersonAccess::Target(*walkingHome) = &standingCamp;

    struct Row {
        const char* name;
        std::vector<CPerson*> persons;
        CPerson* expected;
    };
    // From (0, 0) the cost is 2500 to A and 2500 + 10000 + 10000 = 22500 to E. The first free
    // worker is taken without comparison, so the island's worker is returned when alone. A later
    // one must cost strictly less, so alsoAtA, also at 2500, does not replace atA.
    const Row rows[] = {
        {"the first even without a route", {island}, island},
        {"a later one with a route replaces it", {island, atE, atA}, atA},
        {"a later one costing more does not", {atA, atE}, atA},
        {"a tie keeps the earlier", {atA, alsoAtA}, atA},
        {"only free non-resident workers count", {hero, sheriff, resident, delayed, working, atE}, atE},
        {"nobody free", {hero, resident, working}, nullptr},
        {"nobody at all", {}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world.persons = row.persons;
        EXPECT_EQ(row.expected, measures.FindNearestFreeWorker(0, 0));
    }
    // A worker walking to the standing camp is free.
    standingCamp.campStanding = true;
    // At B the walking worker costs 2500 + 10000 = 12500 against 22500 for atE, so passing over
    // the walker would return atE.
    world.persons = {walkingHome, atE};
    EXPECT_EQ(walkingHome, measures.FindNearestFreeWorker(0, 0));
}

} // namespace
} // namespace routetest
