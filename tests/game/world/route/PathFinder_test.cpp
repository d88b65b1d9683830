#include <gtest/gtest.h>

#include "ReferencePathSearch.h"

#include "game/world/route/CPathFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/world/route/CWayPoint.h"

namespace {

struct GraphNode {
    int id;
    float x;
    float y;
    bool blocked = false;
    bool disabled = false;
};

// A link from the node at index from to the node at index to; both ways unless oneWay.
struct GraphLink {
    int from;
    int to;
    bool oneWay = false;
};

// The nodes of a small graph, owned here.
class SearchGraph {
public:
    SearchGraph(const std::vector<GraphNode>& nodes, const std::vector<GraphLink>& links) {
        for (const GraphNode& n : nodes) {
            owned.push_back(std::make_unique<CWayPoint>(n.x, n.y, n.id, nullptr));
            owned.back()->blocked = n.blocked;
            owned.back()->disabled = n.disabled;
        }
        for (const GraphLink& link : links) {
            at(link.from)->AddNeighbour(at(link.to));
            if (!link.oneWay)
                at(link.to)->AddNeighbour(at(link.from));
        }
    }
    CWayPoint* at(int index) const { return owned[static_cast<size_t>(index)].get(); }

    std::vector<std::unique_ptr<CWayPoint>> owned;
};

std::string RouteIds(const std::vector<CWayPoint*>& route) {
    std::string ids;
    for (const CWayPoint* node : route)
        ids += (ids.empty() ? "" : " ") + std::to_string(node->id);
    return ids;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct SearchCase {
    const char* name;
    std::vector<GraphNode> nodes;
    std::vector<GraphLink> links;
    int start; // indexes into nodes
    int goal;
    bool allowBlocked;
    bool found;
    std::string route; // way-point ids, start first; empty when not found
};

class PathSearchTable : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PathSearchTable, FindsTheRouteOfTheGraph) {
    const SearchCase& c = GetParam();
    SearchGraph graph(c.nodes, c.links);
    CPathFinder finder;
    std::vector<CWayPoint*> route = {graph.at(0)}; // emptied by any search that runs
    EXPECT_EQ(finder.FindPath(graph.at(c.start), graph.at(c.goal), route, c.allowBlocked), c.found);
    EXPECT_EQ(RouteIds(route), c.route);
    if (c.found) {
        EXPECT_EQ(route.front(), graph.at(c.start));
        EXPECT_EQ(route.back(), graph.at(c.goal));
    }
}

// Node ids differ from the indexes where it matters, so that a route of ids shows which way
// the search went.
INSTANTIATE_TEST_SUITE_P(
    Graphs, PathSearchTable,
    ::testing::Values(
        SearchCase{"OneNode", {{5, 0, 0}}, {}, 0, 0, false, true, "5"},
        SearchCase{"OneDisabledNodeIsItsOwnRoute", {{5, 0, 0, false, true}}, {}, 0, 0, false, true, "5"},
        SearchCase{"TwoUnlinkedNodes", {{1, 0, 0}, {2, 10, 0}}, {}, 0, 1, false, false, ""},
        SearchCase{"GoalOutsideTheLinkedPart",
                   {{1, 0, 0}, {2, 10, 0}, {3, 20, 0}, {4, 30, 0}},
                   {{0, 1}, {1, 2}},
                   0,
                   3,
                   false,
                   false,
                   ""},
        SearchCase{"StraightLine",
                   {{1, 0, 0}, {2, 10, 0}, {3, 20, 0}},
                   {{0, 1}, {1, 2}},
                   0,
                   2,
                   false,
                   true,
                   "1 2 3"},
        SearchCase{"DetourAroundABlockedNode",
                   {{1, 0, 0}, {2, 10, 0, true}, {3, 10, 30}, {4, 20, 0}},
                   {{0, 1}, {1, 3}, {0, 2}, {2, 3}},
                   0,
                   3,
                   false,
                   true,
                   "1 3 4"},
        SearchCase{"ThroughTheBlockedNodeWhenAllowed",
                   {{1, 0, 0}, {2, 10, 0, true}, {3, 10, 30}, {4, 20, 0}},
                   {{0, 1}, {1, 3}, {0, 2}, {2, 3}},
                   0,
                   3,
                   true,
                   true,
                   "1 2 4"},
        SearchCase{"OnlyThroughBlockedNodes",
                   {{1, 0, 0}, {2, 10, 0, true}, {3, 20, 0}},
                   {{0, 1}, {1, 2}},
                   0,
                   2,
                   false,
                   false,
                   ""},
        SearchCase{"OnlyThroughBlockedNodesAllowed",
                   {{1, 0, 0}, {2, 10, 0, true}, {3, 20, 0}},
                   {{0, 1}, {1, 2}},
                   0,
                   2,
                   true,
                   true,
                   "1 2 3"},
        SearchCase{
            "BlockedEndsWhenAllowed", {{1, 0, 0, true}, {2, 10, 0, true}}, {{0, 1}}, 0, 1, true, true, "1 2"},
        SearchCase{"DisabledNodeIsNeverEntered",
                   {{1, 0, 0}, {2, 10, 0, false, true}, {3, 20, 0}},
                   {{0, 1}, {1, 2}},
                   0,
                   2,
                   true,
                   false,
                   ""},
        SearchCase{"DisabledGoalIsNeverReached",
                   {{1, 0, 0}, {2, 10, 0, false, true}},
                   {{0, 1}},
                   0,
                   1,
                   true,
                   false,
                   ""},
        // Equal weights: the entry appended first goes first, and entries are appended in
        // neighbour-list order, whatever the ids.
        SearchCase{"TieGoesToTheEntryAppendedFirst",
                   {{1, 0, 0}, {7, 10, 10}, {3, 10, -10}, {9, 20, 0}},
                   {{0, 1}, {0, 2}, {1, 3}, {2, 3}},
                   0,
                   3,
                   false,
                   true,
                   "1 7 9"},
        SearchCase{"TieGoesToTheEntryAppendedFirstLinkedTheOtherWay",
                   {{1, 0, 0}, {3, 10, -10}, {7, 10, 10}, {9, 20, 0}},
                   {{0, 1}, {0, 2}, {1, 3}, {2, 3}},
                   0,
                   3,
                   false,
                   true,
                   "1 3 9"},
        // The goal is reached first by the direct link (cost 400); the way through the middle
        // (cost 200) is found later and not taken.
        SearchCase{"FirstCostIsKept",
                   {{1, 0, 0}, {2, 20, 0}, {3, 10, 0}},
                   {{0, 1}, {0, 2}, {2, 1}},
                   0,
                   1,
                   false,
                   true,
                   "1 2"},
        // Squared lengths favour many short links: the arc of five links (squared sum 2500,
        // 111 long) wins over the two straight ones (5002, 100 long).
        SearchCase{"ManyShortLinksBeforeFewLongOnes",
                   {{1, 0, 0}, {2, 50, 1}, {3, 20, 15}, {4, 40, 20}, {5, 60, 20}, {6, 80, 15}, {7, 100, 0}},
                   {{0, 1}, {1, 6}, {0, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}},
                   0,
                   6,
                   false,
                   true,
                   "1 3 4 5 6 7"},
        SearchCase{"AroundACycle",
                   {{1, 0, 0}, {2, 10, 0}, {3, 20, 0}, {4, 20, 10}, {5, 10, 10}, {6, 0, 10}},
                   {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}},
                   0,
                   3,
                   false,
                   true,
                   "1 2 3 4"},
        SearchCase{"CycleWithoutTheGoal",
                   {{1, 0, 0}, {2, 10, 0}, {3, 20, 0}, {4, 30, 0}},
                   {{0, 1}, {1, 2}, {2, 0}},
                   0,
                   3,
                   false,
                   false,
                   ""},
        SearchCase{"SelfLinkAndZeroLengthLink",
                   {{1, 0, 0}, {2, 0, 0}, {3, 10, 0}},
                   {{0, 0}, {0, 1}, {1, 2}},
                   0,
                   2,
                   false,
                   true,
                   "1 2 3"},
        SearchCase{"LinksAreFollowedOneWay", {{1, 0, 0}, {2, 10, 0}}, {{1, 0, true}}, 0, 1, false, false, ""},
        SearchCase{
            "LinksAreFollowedTheirWay", {{1, 0, 0}, {2, 10, 0}}, {{1, 0, true}}, 1, 0, false, true, "2 1"},
        // Weights at or above the ceiling are never expanded: the search ends without a route
        // instead of waiting for an entry that can never be chosen.
        SearchCase{"StartBeyondTheCeiling", {{1, 0, 0}, {2, 20000, 0}}, {{0, 1}}, 0, 1, false, false, ""},
        SearchCase{"OnlyEntriesBeyondTheCeilingLeft",
                   {{1, 0, 0}, {2, 0, 12000}, {3, 100, 0}},
                   {{0, 1}, {1, 2}},
                   0,
                   2,
                   false,
                   false,
                   ""},
        SearchCase{"NodeWithoutANumberIsNeverExpanded",
                   {{1, 0, 0}, {2, kNaN, 0}, {3, 20, 0}},
                   {{0, 1}, {1, 2}},
                   0,
                   2,
                   false,
                   false,
                   ""}),
    [](const ::testing::TestParamInfo<SearchCase>& testCase) { return std::string(testCase.param.name); });

TEST(PathFinder, RefusedSearchesLeaveTheRouteAsItWas) {
    SearchGraph graph({{1, 0, 0}, {2, 10, 0, true}, {3, 20, 0}}, {{0, 1}, {1, 2}, {0, 2}});
    CPathFinder finder;
    std::vector<CWayPoint*> route = {graph.at(2), graph.at(2)};
    const std::vector<CWayPoint*> before = route;
    EXPECT_FALSE(finder.FindPath(nullptr, graph.at(0), route, true));
    EXPECT_FALSE(finder.FindPath(graph.at(0), nullptr, route, true));
    EXPECT_FALSE(finder.FindPath(graph.at(1), graph.at(0), route, false)); // blocked start
    EXPECT_FALSE(finder.FindPath(graph.at(0), graph.at(1), route, false)); // blocked goal
    EXPECT_EQ(route, before);
}

TEST(PathFinder, KeepsWhatItLearntOfEachNodeUntilTheNextSearch) {
    // X (index 1) is reached from the start at cost 400 and keeps that cost and parent
    // although the middle node M (index 2) offers it at 200; the goal G is reached from X.
    SearchGraph graph({{1, 0, 0}, {2, 20, 0}, {3, 10, 0}, {4, 30, 0}, {5, 500, 500}},
                      {{0, 1}, {0, 2}, {2, 1}, {1, 3}});
    CPathFinder finder;
    std::vector<CWayPoint*> route;
    ASSERT_TRUE(finder.FindPath(graph.at(0), graph.at(3), route, false));
    EXPECT_EQ(RouteIds(route), "1 2 4");

    PathSearchEntry entry;
    ASSERT_TRUE(finder.FindEntry(graph.at(0), entry));
    EXPECT_EQ(entry.g, 0.0f);
    EXPECT_EQ(entry.f, 900.0f); // the start is weighed by its squared distance to the goal
    EXPECT_EQ(entry.parent, nullptr);
    ASSERT_TRUE(finder.FindEntry(graph.at(1), entry));
    EXPECT_EQ(entry.g, 400.0f);
    EXPECT_EQ(entry.f, 400.0f);
    EXPECT_EQ(entry.parent, graph.at(0));
    ASSERT_TRUE(finder.FindEntry(graph.at(2), entry));
    EXPECT_EQ(entry.g, 100.0f);
    ASSERT_TRUE(finder.FindEntry(graph.at(3), entry));
    EXPECT_EQ(entry.g, 500.0f);
    EXPECT_EQ(entry.parent, graph.at(1));
    EXPECT_TRUE(finder.IsClosed(graph.at(0)));
    EXPECT_TRUE(finder.IsClosed(graph.at(1)));
    EXPECT_TRUE(finder.IsClosed(graph.at(2)));
    EXPECT_TRUE(finder.IsOpen(graph.at(3))); // found, never expanded
    EXPECT_FALSE(finder.IsOpen(graph.at(4)));
    EXPECT_FALSE(finder.IsClosed(graph.at(4)));
    entry.g = 77.0f;
    EXPECT_FALSE(finder.FindEntry(graph.at(4), entry));
    EXPECT_EQ(entry.g, 77.0f);

    // A new search forgets the last one, and so does a search of another finder over the
    // same nodes.
    ASSERT_TRUE(finder.FindPath(graph.at(4), graph.at(4), route, false));
    EXPECT_FALSE(finder.FindEntry(graph.at(0), entry));
    EXPECT_EQ(RouteIds(route), "5");
    CPathFinder other;
    ASSERT_TRUE(other.FindPath(graph.at(4), graph.at(4), route, false));
    EXPECT_FALSE(finder.FindEntry(graph.at(4), entry));
    EXPECT_TRUE(other.FindEntry(graph.at(4), entry));
}

TEST(PathFinder, EqualRoutesFollowTheNeighbourOrderNotTheNodeAddresses) {
    // A grid of 6 by 6 with equal links everywhere: many routes tie. Built three times: as it
    // is, with the nodes made in reverse order (other addresses, same neighbour lists), and with
    // every neighbour list reversed. Only the last may change the routes, and every route is
    // the plain search's.
    constexpr int kSide = 6;
    constexpr int kCells = kSide * kSide;
    auto build = [](bool reversedNodes, bool reversedLinks) {
        std::vector<GraphNode> nodes;
        for (int i = 0; i < kCells; ++i) {
            const int cell = reversedNodes ? kCells - 1 - i : i;
            nodes.push_back(
                {100 + cell, static_cast<float>(cell % kSide) * 10, static_cast<float>(cell / kSide) * 10});
        }
        auto index = [&](int cell) { return reversedNodes ? kCells - 1 - cell : cell; };
        std::vector<GraphLink> links;
        for (int cell = 0; cell < kCells; ++cell) {
            if (cell % kSide + 1 < kSide)
                links.push_back({index(cell), index(cell + 1)});
            if (cell + kSide < kCells)
                links.push_back({index(cell), index(cell + kSide)});
        }
        if (reversedLinks)
            std::reverse(links.begin(), links.end());
        return std::make_unique<SearchGraph>(nodes, links);
    };
    struct Build {
        std::unique_ptr<SearchGraph> graph;
        bool reversedNodes;
    };
    const Build builds[] = {
        {build(false, false), false}, {build(true, false), true}, {build(false, true), false}};
    auto cell = [&](const Build& b, int c) { return b.graph->at(b.reversedNodes ? kCells - 1 - c : c); };
    CPathFinder finder;
    int changedByLinkOrder = 0;
    for (int from : {0, 5, 14}) {
        for (int to : {35, 30, 21}) {
            std::string ids[3];
            for (int i = 0; i < 3; ++i) {
                std::vector<CWayPoint*> route;
                std::vector<CWayPoint*> expected;
                ASSERT_TRUE(finder.FindPath(cell(builds[i], from), cell(builds[i], to), route, false));
                ASSERT_TRUE(routetest::ReferenceFindPath(cell(builds[i], from), cell(builds[i], to), expected,
                                                         false));
                EXPECT_EQ(route, expected) << i << ": " << from << " -> " << to;
                ids[i] = RouteIds(route);
            }
            EXPECT_EQ(ids[0], ids[1]) << from << " -> " << to;
            changedByLinkOrder += ids[0] != ids[2] ? 1 : 0;
        }
    }
    EXPECT_GT(changedByLinkOrder, 0);
}

TEST(PathFinder, EveryReachableNodeIsTriedOnceBeforeGivingUp) {
    // A ring of 300 nodes with chords, and a goal outside it: the search closes each ring node
    // once and ends.
    std::vector<GraphNode> nodes;
    std::vector<GraphLink> links;
    constexpr int kRing = 300;
    for (int i = 0; i < kRing; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / kRing;
        nodes.push_back({i + 1, 500 + 400 * std::cos(angle), 500 + 400 * std::sin(angle)});
        links.push_back({i, (i + 1) % kRing});
        links.push_back({i, (i + 37) % kRing});
    }
    nodes.push_back({kRing + 1, 0, 0});
    SearchGraph graph(nodes, links);
    CPathFinder finder;
    std::vector<CWayPoint*> route;
    EXPECT_FALSE(finder.FindPath(graph.at(0), graph.at(kRing), route, false));
    for (int i = 0; i < kRing; ++i)
        EXPECT_TRUE(finder.IsClosed(graph.at(i))) << i;
    EXPECT_TRUE(route.empty());
}

} // namespace
