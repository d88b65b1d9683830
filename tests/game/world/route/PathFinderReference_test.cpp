// The path finder against the plain search over many small generated graphs: the same answer
// and the same route, ties, blocked and disabled nodes, one-way links, weights beyond the
// ceiling and coordinates without a number included.
#include <gtest/gtest.h>

#include "ReferencePathSearch.h"

#include <cstdint>
#include <random>
#include <vector>

#include "GraphFromBytes.h"
#include "game/world/route/CPathFinder.h"

namespace {

TEST(PathFinderReference, SameRouteAsThePlainSearch) {
    std::mt19937 random(34);
    CPathFinder finder; // reused, as the boards do
    int found = 0;
    for (int graphNumber = 0; graphNumber < 3000; ++graphNumber) {
        std::vector<uint8_t> bytes(8 + random() % 120);
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(random());
        routetest::GraphFromBytes graph(bytes.data(), bytes.size());
        std::vector<CWayPoint*> expected;
        std::vector<CWayPoint*> actual;
        const bool reference =
            routetest::ReferenceFindPath(graph.start, graph.goal, expected, graph.allowBlocked);
        ASSERT_EQ(finder.FindPath(graph.start, graph.goal, actual, graph.allowBlocked), reference)
            << graphNumber;
        if (reference) {
            ASSERT_EQ(actual, expected) << graphNumber;
            ++found;
        }
    }
    // The generated graphs are not all hopeless.
    EXPECT_GT(found, 300);
}

} // namespace
