// Where an ambient animal roams next: a random animal way point far enough away and reachable,
// drawn with the recorded generator, and a bounded number of draws.
#include <gtest/gtest.h>

#include "RouteMeasuresFixture.h"

#include <vector>

#include "support/FakeGameServices.h"

namespace routetest {
namespace {

// The animals' graph: N0 (0,0) - N1 (50,0) - N2 (500,0) - N4 (700,0, blocked), N3 (1000,0)
// alone; the animal stands at (10,0), next to N0.
class AnimalDestinationTest : public RouteMeasuresTest {
protected:
    AnimalDestinationTest() {
        nodes = {world.AddAnimalNode(0, 0, 100), world.AddAnimalNode(50, 0, 101),
                 world.AddAnimalNode(500, 0, 102), world.AddAnimalNode(1000, 0, 103),
                 world.AddAnimalNode(700, 0, 104)};
        nodes[4]->blocked = true;
        testsupport::FakeRouteMeasureWorld::Chain({nodes[0], nodes[1], nodes[2], nodes[4]});
    }

    testsupport::FakeGameServices app;
    std::vector<CWayPoint*> nodes;
};

TEST_F(AnimalDestinationTest, DrawsUntilAFarReachableNode) {
    struct Row {
        const char* name;
        std::vector<int> draws;
        float minimumDistance;
        int expected; // node index, -1 for none
        size_t drawsTaken;
    };
    const std::vector<int> nearOnly(30, 1);
    const Row rows[] = {
        {"a far reachable node at once", {2}, 200, 2, 1},
        {"too near, alone, behind a block, then far", {1, 3, 4, 0, 2}, 200, 2, 5},
        {"exactly the minimum distance is far enough", {2}, 490, 2, 1},
        {"just short of it is not", {2, 1}, 490.01f, -1, 25},
        {"no minimum: the node the animal stands at", {0}, 0, 0, 1},
        {"a recorded number outside the list is a failed draw", {-1, 5, 2}, 200, 2, 3},
        {"gives up after 25 draws", nearOnly, 200, -1, 25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        app.randoms = row.draws;
        app.randomBounds.clear();
        CWayPoint* found =
            measures.PickRandomAnimalDestination(10, 0, row.minimumDistance * row.minimumDistance);
        EXPECT_EQ(row.expected < 0 ? nullptr : nodes[static_cast<size_t>(row.expected)], found);
        EXPECT_EQ(std::vector<int>(row.drawsTaken, 5), app.randomBounds);
    }
}

TEST_F(AnimalDestinationTest, NothingIsDrawnWithoutAStartOrAChoice) {
    // No animal way point within 150 of the animal: N0 is 150.3 away.
    EXPECT_EQ(nullptr, measures.PickRandomAnimalDestination(10, 150, 0));
    ASSERT_EQ(1u, world.nearest.size());
    EXPECT_EQ("FindNearestAnimalWayPoint", world.nearest[0].name);
    EXPECT_FLOAT_EQ(150.0f, world.nearest[0].radius);
    // Exactly 150 away is near enough.
    app.randoms = {2};
    EXPECT_EQ(nodes[2], measures.PickRandomAnimalDestination(500, 150, 0));
    EXPECT_EQ(1u, app.randomBounds.size());
    app.randomBounds.clear();
    // A graph of one node offers no destination.
    world.animalWayPoints.resize(1);
    EXPECT_EQ(nullptr, measures.PickRandomAnimalDestination(0, 0, 0));
    world.animalWayPoints.clear();
    EXPECT_EQ(nullptr, measures.PickRandomAnimalDestination(0, 0, 0));
    EXPECT_TRUE(app.randomBounds.empty());
}

} // namespace
} // namespace routetest
