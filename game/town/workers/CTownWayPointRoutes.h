#pragma once
// Workers' routes over the town's worker way points: from the way point nearest the start to
// the one nearest the goal (each within 250 px), by the path search with blocked way points
// not allowed. The walk then goes from the start through the route's inner way points to the
// goal. The town hands it its worker way points once they are built; without way points, or
// without a way point near either end, or without a path, there is no route.
#include <utility>
#include <vector>

#include "game/town/workers/CTownWorkerRoutes.h"
#include "game/world/route/CPathFinder.h"

class CWayPoint;

class CTownWayPointRoutes : public CTownWorkerRoutes {
public:
    // How far from a point its way point may lie.
    static constexpr float kReach = 250.0f;

    // The way points are borrowed from the town and outlive the routes.
    void SetWayPoints(std::vector<CWayPoint*> nodes) { nodes_ = std::move(nodes); }
    bool FindWorkerRoute(const CVector2& from, const CVector2& to, std::vector<CVector2>& between) override;
    // The nearest way point at most the reach away: the first of equally near ones, and the
    // first one closer than 10 px at once. Null when none is that near.
    CWayPoint* FindNearest(const CVector2& point) const;

private:
    std::vector<CWayPoint*> nodes_;
    CPathFinder finder_;
    std::vector<CWayPoint*> route_; // kept for its memory
};
