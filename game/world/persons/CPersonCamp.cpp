// The way back to the camp: the idle walk home, the flight of a frightened person and the
// walk of a worker who rejoins.
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CRouteMeasureQueries.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/route/CWayPoint.h"

CInteractionObj* CPerson::FindStandingCamp(std::vector<CWayPoint*>* route) {
    return RouteMeasures().FindClosestCampByRoute(motion_.position_.x, motion_.position_.y, route);
}

bool CPerson::WalkToCamp(CInteractionObj* camp) {
    if (!camp || camp->useWayPoints.empty() || !camp->useWayPoints.front())
        return false;
    CWayPoint* start =
        WayGraphs().FindNearestWayPoint(motion_.position_.x, motion_.position_.y, 150.0f, nullptr);
    std::vector<CWayPoint*> route;
    if (!start || !WayGraphs().FindPath(start, camp->useWayPoints.front(), route, false))
        return false;
    const CVector2 end = camp->workPoints.empty() ? camp->position : camp->workPoints.front();
    WalkAlongPath(route, camp, end.x, end.y);
    camp->AddVisitorOfKind(kindName);
    return true;
}
