#include "game/world/route/WayPointLists.h"

#include "game/world/route/CWayPoint.h"

CWayPoint* FindNearestWayPoint(const std::vector<CWayPoint*>& nodes, float x, float y, float radius,
                               float* distanceSquared) {
    CWayPoint* best = nullptr;
    float bestDistance = radius * radius;
    for (CWayPoint* node : nodes) {
        if (!node)
            continue;
        const float dx = node->x - x;
        const float dy = node->y - y;
        const float distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            best = node;
            bestDistance = distance;
            if (distance < 1.0f)
                break;
        }
    }
    if (best && distanceSquared)
        *distanceSquared = bestDistance;
    return best;
}

CWayPoint* FindWayPointById(const std::vector<CWayPoint*>& nodes, int id) {
    for (CWayPoint* node : nodes)
        if (node && node->id == id)
            return node;
    return nullptr;
}
