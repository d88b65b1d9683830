// The way back to the camp: the idle walk home, the flight of a frightened person and the
// walk of a worker who rejoins.
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CLevelRoutes.h"
#include "game/world/route/CWayPoint.h"

CInteractionObj* CPerson::FindStandingCamp(std::vector<CWayPoint*>* route) {
    CBuilding* camp = Routes().FindClosestBuildingByRoute(position.x, position.y, route);
    // The level's buildings are interaction objects, but their class is not part of the
    // persons' world yet: until it is, a camp found cannot be walked to and the person acts
    // as if there were none. Replacing this line by the conversion is all that is left.
    (void)camp;
    return nullptr;
}

bool CPerson::WalkToCamp(CInteractionObj* camp) {
    if (!camp || camp->useWayPoints.empty() || !camp->useWayPoints.front())
        return false;
    CWayPoint* start = Routes().FindNearestWayPoint(position.x, position.y, 150.0f, nullptr);
    std::vector<CWayPoint*> route;
    if (!start || !Routes().FindPath(start, camp->useWayPoints.front(), route, false))
        return false;
    const CVector2 end = camp->workPoints.empty() ? camp->position : camp->workPoints.front();
    WalkAlongPath(route, camp, end.x, end.y);
    camp->AddVisitorOfKind(kindName);
    return true;
}
