/*
 * Scans a list of way points in order, by distance or by id, and skips null entries. Both
 * nearest-node look-ups share one scan; they differ in the squared distance that ends it early and
 * in whether the distance is reported.
 */
#include "game/world/route/WayPointLists.h"

#include "game/world/route/CWayPoint.h"

namespace {

// stopBelow: a squared distance below it ends the scan.
CWayPoint* FindNearest(const std::vector<CWayPoint*>& nodes, float x, float y, float radius, float stopBelow,
                       float* distanceSquared) {
    const float r2 = radius * radius;
    // Starting here also limits the reach: a node 3,163 pixels away (10,004,569 squared) is not
    // found, however large the radius.
    float best = kNoWayPointNear;
    CWayPoint* found = nullptr;
    for (CWayPoint* node : nodes) {
        if (!node)
            continue;
        const float dx = x - node->x;
        const float dy = y - node->y;
        const float d2 = dx * dx + dy * dy;
        if (d2 <= r2 && d2 < best) {
            best = d2;
            found = node;
            // With 100, a node 9 pixels off (81) ends the scan even if a later one is nearer.
            if (d2 < stopBelow)
                break;
        }
    }
    if (distanceSquared != nullptr)
        *distanceSquared = best;
    return found;
}

} // namespace

CWayPoint* FindNearestWayPoint(const std::vector<CWayPoint*>& nodes, float x, float y, float radius,
                               float* distanceSquared) {
    return FindNearest(nodes, x, y, radius, 1.0f, distanceSquared);
}

CWayPoint* FindNearestAnimalWayPoint(const std::vector<CWayPoint*>& nodes, float x, float y, float radius) {
    return FindNearest(nodes, x, y, radius, 100.0f, nullptr);
}

CWayPoint* FindWayPointById(const std::vector<CWayPoint*>& nodes, int id) {
    for (CWayPoint* node : nodes)
        if (node && node->id == id)
            return node;
    return nullptr;
}
