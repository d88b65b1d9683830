/*
 * Answers the world objects' route questions by forwarding each one unchanged either to the
 * way-point graphs, for searches over nodes, or to the route measures, for answers that weigh
 * whole routes or look at the level's objects. It holds just the two references and keeps no state
 * between calls, so an answer depends on the graphs and the level as they are at the call.
 */
#include "game/level/routes/CLevelRouting.h"

#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/routes/CLevelWayGraphs.h"
#include "game/world/buildings/CBuilding.h"

bool CLevelRouting::FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                             bool allowBlocked) {
    return graphs_.FindPath(start, goal, route, allowBlocked);
}

CWayPoint* CLevelRouting::FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) {
    return graphs_.FindNearestWayPoint(x, y, radius, distanceSquared);
}

CWayPoint* CLevelRouting::FindNearestAnimalWayPoint(float x, float y, float radius) {
    return graphs_.FindNearestAnimalWayPoint(x, y, radius);
}

CWayPoint* CLevelRouting::FindWayPointById(int id) {
    return graphs_.FindWayPointById(id);
}

CWayPoint* CLevelRouting::PickRandomAnimalDestination(float x, float y, float minimumDistanceSquared) {
    return measures_.PickRandomAnimalDestination(x, y, minimumDistanceSquared);
}

bool CLevelRouting::FindRouteToCamp(CWayPoint* wayPoint, float* length, bool allowBlocked, bool anyStateCamp,
                                    bool heroFlag) {
    return measures_.FindRouteToCamp(wayPoint, length, allowBlocked, anyStateCamp, heroFlag);
}

CInteractionObj* CLevelRouting::FindClosestBuildingByRoute(float x, float y, std::vector<CWayPoint*>* route) {
    return measures_.FindClosestCampByRoute(x, y, route);
}

CInteractionObj* CLevelRouting::FindNearestWorkplace(const WorkplaceQuery& query) {
    // The query carries the person as a pointer that may be null. It is tested before being
    // dereferenced, and a query without a person has no target.
    if (query.person == nullptr)
        return nullptr;
    return measures_.PickRobberTarget(*query.person, query.excluded, query.robberTest,
                                      query.minimumRouteLength);
}
