#include "game/town/workers/CTownWayPointRoutes.h"

#include "game/world/route/CWayPoint.h"

namespace {

// A way point this near (squared) ends the search for the nearest at once.
constexpr float kCloseEnough = 100.0f;

} // namespace

CWayPoint* CTownWayPointRoutes::FindNearest(const CVector2& point) const {
    CWayPoint* nearest = nullptr;
    float best = 10000000.0f;
    for (CWayPoint* node : nodes_) {
        if (node == nullptr)
            continue;
        const float dx = node->x - point.x;
        const float dy = node->y - point.y;
        const float distance = dx * dx + dy * dy;
        if (distance <= kReach * kReach && distance < best) {
            nearest = node;
            best = distance;
            if (distance < kCloseEnough)
                break;
        }
    }
    return nearest;
}

bool CTownWayPointRoutes::FindWorkerRoute(const CVector2& from, const CVector2& to,
                                          std::vector<CVector2>& between) {
    between.clear();
    CWayPoint* start = FindNearest(from);
    CWayPoint* goal = FindNearest(to);
    if (start == nullptr || goal == nullptr || !finder_.FindPath(start, goal, route_, false))
        return false;
    // The walk leaves from where the worker stands and ends at the goal itself: the route's
    // first and last way points are passed by.
    for (size_t i = 1; i + 1 < route_.size(); ++i)
        between.emplace_back(route_[i]->x, route_[i]->y);
    return true;
}
