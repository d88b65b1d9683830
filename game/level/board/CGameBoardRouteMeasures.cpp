// The route measures over the main graph and the searches built on them, the persons' searches
// for a camp and for something to rob among them, answered by the level's route-measure class
// over the board's lists.
#include "game/level/board/CGameBoard.h"
#include "game/world/buildings/CBuilding.h"

namespace Ruba {

bool CGameBoard::FindRouteToCamp(CWayPoint* wayPoint, float* length, bool allowBlocked, bool anyStateCamp,
                                 bool heroFlag) {
    return routeMeasures_.FindRouteToCamp(wayPoint, length, allowBlocked, anyStateCamp, heroFlag);
}

bool CGameBoard::GetRouteLength(CWayPoint* from, CWayPoint* to, float* length, bool allowBlocked) {
    return routeMeasures_.GetRouteLength(from, to, length, allowBlocked);
}

float CGameBoard::GetRouteCost(float x1, float y1, float x2, float y2, std::vector<CWayPoint*>* route) {
    return routeMeasures_.GetRouteCost(x1, y1, x2, y2, route);
}

CWayPoint* CGameBoard::ChooseOrderWayPoint(CInteractionObj* object, CVector2* usePoint, int personsSent) {
    return routeMeasures_.ChooseOrderWayPoint(object, usePoint, personsSent);
}

CWayPoint* CGameBoard::ChooseWayPointForPerson(CInteractionObj* object, CPerson* person, CVector2* usePoint,
                                               bool allowBlocked) {
    return routeMeasures_.ChooseWayPointForPerson(object, person, usePoint, allowBlocked);
}

CWayPoint* CGameBoard::FindWayPointNearestCamp(CInteractionObj* object, bool allowBlocked) {
    return routeMeasures_.FindWayPointNearestCamp(object, allowBlocked);
}

CPerson* CGameBoard::FindNearestFreeWorker(float x, float y) {
    return routeMeasures_.FindNearestFreeWorker(x, y);
}

CVector2 CGameBoard::FindOrderableObject(CVector2* position, const std::string& kind,
                                         CInteractionObj** object, int orderArgument) {
    const CVector2 found = routeMeasures_.FindOrderableObject(kind, object, orderArgument != 0);
    if (position != nullptr)
        *position = found;
    return found;
}

CWayPoint* CGameBoard::PickRandomAnimalDestination(float x, float y, float minimumDistanceSquared) {
    return routeMeasures_.PickRandomAnimalDestination(x, y, minimumDistanceSquared);
}

CInteractionObj* CGameBoard::FindClosestBuildingByRoute(float x, float y, std::vector<CWayPoint*>* route) {
    return routeMeasures_.FindClosestCampByRoute(x, y, route);
}

CInteractionObj* CGameBoard::FindNearestWorkplace(const WorkplaceQuery& query) {
    if (query.person == nullptr)
        return nullptr;
    return routeMeasures_.PickRobberTarget(*query.person, query.excluded, query.robberTest,
                                           query.minimumRouteLength);
}

} // namespace Ruba
