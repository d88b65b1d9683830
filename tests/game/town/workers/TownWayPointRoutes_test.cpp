// Workers' routes over the town's worker way points: found through the graph between the way
// points nearest each end, and refused when either end is out of reach or the way is blocked.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/town/workers/CTownWayPointRoutes.h"
#include "game/world/route/CWayPoint.h"

namespace {

// A chain a - b - c - d along y = 0, 200 px apart, and a lone node e far away.
class TownWayPointRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i)
            nodes_.push_back(
                std::make_unique<CWayPoint>(200.0f * static_cast<float>(i), 0.0f, i + 1, nullptr));
        nodes_.push_back(std::make_unique<CWayPoint>(0.0f, 2000.0f, 5, nullptr));
        for (int i = 0; i + 1 < 4; ++i) {
            nodes_[i]->AddNeighbour(nodes_[i + 1].get());
            nodes_[i + 1]->AddNeighbour(nodes_[i].get());
        }
        std::vector<CWayPoint*> borrowed;
        for (const auto& node : nodes_)
            borrowed.push_back(node.get());
        routes_.SetWayPoints(borrowed);
    }
    std::vector<std::unique_ptr<CWayPoint>> nodes_;
    CTownWayPointRoutes routes_;
};

TEST_F(TownWayPointRoutesTest, RoutesRunThroughTheInnerWayPointsOrNotAtAll) {
    struct Case {
        CVector2 from;
        CVector2 to;
        int blocked; // index of a blocked node, or -1
        bool found;
        std::vector<float> cornersX;
    } cases[] = {
        {{10, 10}, {590, 10}, -1, true, {200.0f, 400.0f}},
        {{590, 10}, {10, 10}, -1, true, {400.0f, 200.0f}},
        {{10, 10}, {190, 10}, -1, true, {}},   // neighbours: nothing between
        {{10, 10}, {10, 20}, -1, true, {}},    // the same way point at both ends
        {{10, 10}, {590, 10}, 2, false, {}},   // the way is blocked
        {{10, 10}, {1000, 10}, -1, false, {}}, // the goal is out of reach
        {{10, 10}, {0, 1990}, -1, false, {}},  // no link to the lone way point
        {{10, 300}, {590, 10}, -1, false, {}}, // 300 px from the nearest way point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + " " + std::to_string(c.blocked));
        for (const auto& node : nodes_)
            node->blocked = false;
        if (c.blocked >= 0)
            nodes_[static_cast<size_t>(c.blocked)]->blocked = true;
        std::vector<CVector2> between{{1.0f, 1.0f}};
        EXPECT_EQ(routes_.FindWorkerRoute(c.from, c.to, between), c.found);
        std::vector<float> xs;
        for (const CVector2& corner : between)
            xs.push_back(corner.x);
        EXPECT_EQ(xs, c.cornersX);
    }
}

TEST(TownWayPointRoutesEmpty, WithoutWayPointsThereIsNoRoute) {
    CTownWayPointRoutes routes;
    std::vector<CVector2> between;
    EXPECT_FALSE(routes.FindWorkerRoute(CVector2(0, 0), CVector2(10, 0), between));
    EXPECT_EQ(routes.FindNearest(CVector2(0, 0)), nullptr);
}

} // namespace
