// Which use point of an object a person sent there takes, the use point nearest the camp or a
// person, and the orderable object tutorial arrows point at.
#include <gtest/gtest.h>

#include "RouteMeasuresFixture.h"

#include <memory>

#include "game/world/producers/CResourceProducer.h"
#include "support/PersonAccess.h"

namespace routetest {
namespace {

// The fixture sets one object with several use points into the shared route graph, and the tests
// ask the route measures which of them a person should take. The answer turns on reachability from
// the camp, the workers the object needs, the number already sent and, for long constructions, who
// already stands there. The object is rebuilt for each test, so a test may change its settings
// freely, while loops over rows must set every setting again.
class OrderWayPointTest : public RouteMeasuresTest {
protected:
    // The island comes first on purpose: the indexes are I 0, E 1, A 2, B 3, so a search that
    // forgot reachability would answer 0. The nearest point, A, is not the first reachable one
    // either, which keeps the "nearest" and "first" rules apart.
    OrderWayPointTest() {
        // Reachable in list order: E (250 from the camp), A (50), B (150); I is an island.
        for (CWayPoint* node : {I, E, A, B})
            target.Use(node);
    }
    // A person heading for the object, standing at the use point of that index.
    void StandAt(CInteractionObj& object, size_t index) {
        // The person is put exactly on the use point and given the object as target; both are
        // needed for the point to count as taken.
        CPerson* person = AddPerson("worker", object.workPoints[index].x, object.workPoints[index].y);
        testsupport::PersonAccess::Target(*person) = &object;
    }

    TestTarget target{50, 300, "storehouse"};
};

// Three rules are told apart here. One worker with nobody sent takes the point nearest the camp;
// otherwise the number sent is an index into the reachable points; a long construction ignores
// that number and looks for a point nobody occupies.
TEST_F(OrderWayPointTest, NextPersonGoesToTheNextReachableUsePoint) {
    struct Row {
        const char* name;
        int levelId;
        int workersForState;
        bool longConstruction;
        int personsSent;
        std::vector<size_t> taken; // use points a person heading for the object stands at
        int expected;              // index of the use point, -1 for none
    };
    // With reachable points E, A, B at 1, 2, 3, two sent gives index 3 and three sent runs off the
    // end, so none. In the last row A is occupied and still chosen, because the one-worker rule
    // comes before the search for a free point.
    const Row rows[] = {
        {"one worker, nobody sent: the point nearest the camp", 1, 1, false, 0, {}, 2},
        {"one worker, two sent: the third reachable point", 1, 1, false, 2, {}, 3},
        {"two workers, nobody sent: the first reachable point", 1, 2, false, 0, {}, 1},
        {"two workers, one sent: the second reachable point", 1, 2, false, 1, {}, 2},
        {"two workers, two sent: the third reachable point", 1, 2, false, 2, {}, 3},
        {"more sent than reachable points", 1, 2, false, 3, {}, -1},
        {"a count below zero counts as nobody", 1, 2, false, -1, {}, 1},
        {"persons standing there do not matter", 1, 2, false, 0, {1, 2}, 1},
        {"level 0: the island counts", 0, 2, false, 0, {}, 0},
        {"level 0, one worker: every point as near as the first", 0, 1, false, 0, {}, 0},
        {"long construction: the first free reachable point", 1, 2, true, 0, {}, 1},
        {"long construction: a taken point is passed over", 1, 2, true, 1, {1}, 2},
        {"long construction: the count sent does not matter", 1, 2, true, 5, {}, 1},
        {"long construction: all taken, the last reachable is shared", 1, 2, true, 3, {1, 2, 3}, 3},
        {"long construction: a person on the island's point is no help", 1, 2, true, 2, {0, 1}, 2},
        {"long construction, one worker, nobody sent: nearest the camp", 1, 1, true, 0, {2}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        level.status.levelId = row.levelId;
        // Persons placed for an earlier row would still occupy their use points and change the
        // answer of the long construction rows.
        world.persons.clear();
        target.workersForState = row.workersForState;
        target.longConstruction = row.longConstruction;
        for (size_t index : row.taken)
            StandAt(target, index);
        // No use point lies at (-1, -1), so finding it unchanged after a failed search shows that
        // the output is written only on success.
        CVector2 point(-1, -1);
        CWayPoint* chosen = measures.ChooseOrderWayPoint(&target, &point, row.personsSent);
        if (row.expected < 0) {
            EXPECT_EQ(nullptr, chosen);
            EXPECT_EQ(CVector2(-1, -1), point);
        } else {
            const size_t index = static_cast<size_t>(row.expected);
            EXPECT_EQ(target.useWayPoints[index], chosen);
            EXPECT_EQ(target.workPoints[index], point);
        }
        // The output point is optional, and asking again gives the same way point: choosing does
        // not reserve it.
        EXPECT_EQ(chosen, measures.ChooseOrderWayPoint(&target, nullptr, row.personsSent));
    }
}

// Both conditions for a taken point are broken one at a time: right place with another target,
// then right target but 3 units off. E stays free until somebody meets both, and then A is next.
// The count of 2 passed in has no say; as an index it would have picked B.
TEST_F(OrderWayPointTest, LongConstructionCountsOnlyPersonsHeadingForIt) {
    target.workersForState = 2;
    target.longConstruction = true;
    TestTarget other(0, 0, "storehouse");
    // At the first reachable point: one heading elsewhere, one heading here but standing
    // beside it.
    testsupport::PersonAccess::Target(*AddPerson("worker", target.workPoints[1].x, target.workPoints[1].y)) =
        &other;
    testsupport::PersonAccess::Target(
        *AddPerson("worker", target.workPoints[1].x + 3.0f, target.workPoints[1].y)) = &target;
    EXPECT_EQ(E, measures.ChooseOrderWayPoint(&target, nullptr, 2));
    StandAt(target, 1);
    EXPECT_EQ(A, measures.ChooseOrderWayPoint(&target, nullptr, 2));
}

// Every way a search finds no use point answers none, whatever the rule that applies.
TEST_F(OrderWayPointTest, NoReachableUsePointGivesNone) {
    // Each of the three entries fails for its own reason: no link to the camp, no way point at
    // all, and a route that exists only through a blocked node.
    TestTarget island(1000, 1000, "storehouse");
    island.Use(I);
    island.Use(nullptr);
    island.Use(D); // behind the blocked node
    // A is reachable, so only the surplus use point can make this object fail. The two lists are
    // matched by index, and with unequal lengths the search gives up even on level 0, where
    // reachability is not in question.
    TestTarget unpaired(50, 300, "storehouse");
    unpaired.Use(A);
    unpaired.workPoints.push_back(CVector2(1, 1));
    struct Row {
        const char* name;
        TestTarget* object;
        int levelId;
        int workersForState;
        bool longConstruction;
        int personsSent;
    };
    const Row rows[] = {
        {"one worker", &island, 1, 1, false, 0},
        {"the n-th point", &island, 1, 2, false, 0},
        {"long construction", &island, 1, 2, true, 0},
        {"way points and use points do not pair up", &unpaired, 1, 1, false, 0},
        {"not even on level 0 when they do not pair up", &unpaired, 0, 2, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        level.status.levelId = row.levelId;
        row.object->workersForState = row.workersForState;
        row.object->longConstruction = row.longConstruction;
        CVector2 point(-1, -1);
        EXPECT_EQ(nullptr, measures.ChooseOrderWayPoint(row.object, &point, row.personsSent));
        EXPECT_EQ(CVector2(-1, -1), point);
    }
    EXPECT_EQ(nullptr, measures.ChooseOrderWayPoint(nullptr, nullptr, 0));
    // Without a camp and nobody to measure from, nothing is reachable.
    level.status.levelId = 1;
    // The last row left the level at 0, where every point counts as reachable; without the change
    // back to 1 the missing camp would not lead to an empty answer.
    world.buildings.clear();
    EXPECT_EQ(nullptr, measures.ChooseOrderWayPoint(&target, nullptr, 0));
}

// The worker stands by a node linked only to the island and the hero stands by E, so the answer
// reveals the starting point. Needing two workers selects the first reachable point in list order:
// I (index 0) from the worker, E (index 1) from the hero, who cannot reach I.
TEST_F(OrderWayPointTest, WithoutACampHeroOnlyObjectsAreMeasuredFromTheHero) {
    world.buildings.clear();
    CWayPoint* workerNode = world.AddNode(1000, 1100, 20);
    testsupport::FakeRouteMeasureWorld::Link(I, workerNode);
    AddPerson("worker", 1000, 1110);
    AddPerson("main_person", 30, 250);
    target.workersForState = 2;
    EXPECT_EQ(I, measures.ChooseOrderWayPoint(&target, nullptr, 0));
    target.servedByMainHero = true;
    EXPECT_EQ(E, measures.ChooseOrderWayPoint(&target, nullptr, 0));
}

// The mirrored node lies 50 from C (30 across, 40 up), just as far as A. Trying both list orders
// shows that the place in the object's list decides, not the order in which the nodes joined the
// graph.
TEST_F(OrderWayPointTest, TiesKeepTheEarlierUsePoint) {
    CWayPoint* mirrorA = world.AddNode(-30, 40, 20);
    testsupport::FakeRouteMeasureWorld::Link(C, mirrorA);
    for (bool mirrorFirst : {true, false}) {
        SCOPED_TRACE(mirrorFirst ? "mirror first" : "mirror second");
        TestTarget twins(0, 60, "storehouse");
        twins.Use(mirrorFirst ? mirrorA : A);
        twins.Use(mirrorFirst ? A : mirrorA);
        CWayPoint* first = twins.useWayPoints[0];
        EXPECT_EQ(first, measures.ChooseOrderWayPoint(&twins, nullptr, 0));
        EXPECT_EQ(first, measures.FindWayPointNearestCamp(&twins, false));
        // At (0, 5) the person is equally far from both nodes, so the search from a person meets
        // the same tie as the one from the camp.
        world.persons = {MakePerson("worker", 0, 5)};
        EXPECT_EQ(first, measures.ChooseWayPointForPerson(&twins, world.persons[0], nullptr, false));
    }
}

TEST_F(OrderWayPointTest, WayPointNearestTheCamp) {
    TestTarget behindBlock(600, 20, "storehouse");
    behindBlock.Use(I);
    behindBlock.Use(D);
    EXPECT_EQ(A, measures.FindWayPointNearestCamp(&target, false));
    EXPECT_EQ(nullptr, measures.FindWayPointNearestCamp(&behindBlock, false));
    EXPECT_EQ(D, measures.FindWayPointNearestCamp(&behindBlock, true));
    EXPECT_EQ(nullptr, measures.FindWayPointNearestCamp(nullptr, true));
    // On level 0 every point is reachable and none is nearer than another.
    level.status.levelId = 0;
    // The empty entry is passed over rather than ending the search, and B then wins by coming
    // before A, although A is nearer by route.
    TestTarget withGap(0, 0, "storehouse");
    withGap.Use(nullptr);
    withGap.Use(B);
    withGap.Use(A);
    EXPECT_EQ(B, measures.FindWayPointNearestCamp(&withGap, false));
}

TEST_F(OrderWayPointTest, WayPointForPersonIsTheNearestByRouteFromThePerson) {
    TestTarget behindBlock(600, 20, "storehouse");
    behindBlock.Use(D);
    TestTarget unpaired(50, 300, "storehouse");
    unpaired.Use(A);
    unpaired.workPoints.clear();
    TestTarget spread(50, 300, "storehouse");
    for (CWayPoint* node : {I, A, B})
        spread.Use(node);
    struct Row {
        const char* name;
        TestTarget* object;
        float x, y;
        bool allowBlocked;
        CWayPoint* expected; // null: none
    };
    // From E, B is 100 away and A 200, so the camp's favourite loses. E is at y 240: a person at
    // 490 is exactly 250 away and still finds a start, while one at 491 does not.
    const Row rows[] = {
        {"from E, B is nearer than A", &spread, 30, 250, false, B},
        {"from the camp, A", &spread, 0, 10, false, A},
        {"no way point within 250 of the person", &spread, 30, 240 + 251, false, nullptr},
        {"a start just within 250", &spread, 30, 240 + 250, false, B},
        {"behind a blocked node", &behindBlock, 0, 0, false, nullptr},
        {"behind a blocked node when allowed", &behindBlock, 0, 0, true, D},
        {"way points and use points do not pair up", &unpaired, 0, 0, false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPerson* person = MakePerson("worker", row.x, row.y);
        CVector2 point(-1, -1);
        CWayPoint* chosen = measures.ChooseWayPointForPerson(row.object, person, &point, row.allowBlocked);
        if (!row.expected) {
            EXPECT_EQ(nullptr, chosen);
            EXPECT_EQ(CVector2(-1, -1), point);
            continue;
        }
        EXPECT_EQ(row.expected, chosen);
        // The point handed back must be the one sharing the chosen way point's index, since a
        // person walks to the way point but works at the use point.
        for (size_t i = 0; i < row.object->useWayPoints.size(); ++i) {
            if (row.object->useWayPoints[i] == row.expected) {
                EXPECT_EQ(row.object->workPoints[i], point);
            }
        }
    }
    EXPECT_EQ(nullptr, measures.ChooseWayPointForPerson(&spread, nullptr, nullptr, false));
}

// Every list starts with candidates that must be passed over: the standing camp and an island
// place among the buildings, an inactive tree and an island bush among the producers. The
// inherited target is in neither list and serves as a marker value.
class OrderableObjectTest : public OrderWayPointTest {
protected:
    OrderableObjectTest() {
        // Building places accept an order only when the price is not asked for; the standing
        // camp refuses.
        level.resources.hasResourcesAnswer = 0;
        islandPlace = MakeBuilding("storehouse", "not_build", I);
        storehouse = MakeBuilding("storehouse", "not_build", B);
        tower = MakeBuilding("tower", "not_build", E);
        world.buildings = {camp, islandPlace, storehouse, tower};
        inactiveTree = MakeProducer("tree_00", A);
        inactiveTree->SetActive(false);
        tree = MakeProducer("tree_00", E);
        bush = MakeProducer("bush", B);
        islandBush = MakeProducer("bush", I);
        world.producers = {inactiveTree, islandBush, tree, bush};
        world.spawnedItemPosition = CVector2(70, 80);
    }
    // The fixture owns the producer, and the returned pointer stays valid as more are added
    // because only the owning pointers move. The position is 4 units beside the use point, so a
    // test can tell which of the two was returned. The caller still has to list it in the world.
    CResourceProducer* MakeProducer(const std::string& kind, CWayPoint* node) {
        producers_.push_back(std::make_unique<CResourceProducer>(level.context, kind, node->x + 4, node->y));
        CResourceProducer* producer = producers_.back().get();
        producer->useWayPoints = {node};
        producer->workPoints = {CVector2(node->x, node->y)};
        return producer;
    }

    CBuilding* islandPlace = nullptr;
    CBuilding* storehouse = nullptr;
    CBuilding* tower = nullptr;
    CResourceProducer* inactiveTree = nullptr;
    CResourceProducer* tree = nullptr;
    CResourceProducer* bush = nullptr;
    CResourceProducer* islandBush = nullptr;

private:
    std::vector<std::unique_ptr<CResourceProducer>> producers_;
};

TEST_F(OrderableObjectTest, FirstReachableObjectThatAcceptsAnOrder) {
    struct Row {
        const char* name;
        const char* kind;
        bool checkPrice;
        CInteractionObj* expected; // with its position; none gives (0, 0)
    };
    // An empty kind matches anything, and buildings are tried before producers. Asking for the
    // price makes all the building places refuse: the empty kind then falls through to the tree,
    // while "storehouse" has no producer to fall back on and gives none.
    const Row rows[] = {
        {"buildings first", "", false, storehouse},
        {"by kind", "tower", false, tower},
        {"active producers only", "tree_00", false, tree},
        {"reachable producers only", "bush", false, bush},
        {"producers when no building accepts", "", true, tree},
        {"no such kind", "well", false, nullptr},
        {"a kind that refuses", "storehouse", true, nullptr},
    };
    // An item lying on the level stands in only when any kind will do.
    world.hasSpawnedItem = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting from a real object shows that a failed search overwrites the pointer with null,
        // unlike the way point searches, which leave their output point alone.
        CInteractionObj* found = &target;
        const CVector2 position = measures.FindOrderableObject(row.kind, &found, row.checkPrice);
        EXPECT_EQ(row.expected, found);
        EXPECT_EQ(row.expected ? row.expected->position : CVector2(), position);
        EXPECT_EQ(position, measures.FindOrderableObject(row.kind, nullptr, row.checkPrice));
    }
}

// Checking the price rules out the buildings, and the two producers left are inactive or
// unreachable, so the item is the last resort.
TEST_F(OrderableObjectTest, WithoutAnyOrderableObjectTheFirstSpawnedItemCounts) {
    world.producers = {inactiveTree, islandBush};
    for (bool spawnedItem : {true, false}) {
        SCOPED_TRACE(spawnedItem ? "an item lies on the level" : "no item");
        world.hasSpawnedItem = spawnedItem;
        CInteractionObj* found = &target;
        EXPECT_EQ(spawnedItem ? CVector2(70, 80) : CVector2(),
                  measures.FindOrderableObject("", &found, true));
        // An item is reported by its position alone, so a null object does not by itself mean that
        // nothing was found.
        EXPECT_EQ(nullptr, found);
        // Only when any kind will do.
        EXPECT_EQ(CVector2(), measures.FindOrderableObject("bush", &found, true));
    }
}

} // namespace
} // namespace routetest
