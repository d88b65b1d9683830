// The route measures over the main graph and the searches built on them. They are measured
// by the level's route-measure class; until it is wired in, every one of them answers "none"
// (no route, no way point, no person, the no-route cost), here and nowhere else.
#include "game/level/board/CGameBoard.h"

namespace Ruba {

bool CGameBoard::FindRouteToCamp(CWayPoint*, float*, bool, bool, bool) {
    return false;
}

float CGameBoard::GetRouteCost(float, float, float, float, std::vector<CWayPoint*>*) {
    return kNoRoute;
}

CWayPoint* CGameBoard::ChooseOrderWayPoint(CInteractionObj*, CVector2*, int) {
    return nullptr;
}

CWayPoint* CGameBoard::ChooseWayPointForPerson(CInteractionObj*, CPerson*, CVector2*, bool) {
    return nullptr;
}

CWayPoint* CGameBoard::FindWayPointNearestCamp(CInteractionObj*, bool) {
    return nullptr;
}

CPerson* CGameBoard::FindNearestFreeWorker(float, float) {
    return nullptr;
}

CVector2 CGameBoard::FindOrderableObject(CVector2* position, const std::string&, CInteractionObj** object,
                                         int) {
    if (position != nullptr)
        *position = CVector2();
    if (object != nullptr)
        *object = nullptr;
    return CVector2();
}

CWayPoint* CGameBoard::PickRandomAnimalDestination(float, float, float) {
    return nullptr;
}

CInteractionObj* CGameBoard::FindClosestBuildingByRoute(float, float, std::vector<CWayPoint*>*) {
    return nullptr;
}

CInteractionObj* CGameBoard::FindNearestWorkplace(const WorkplaceQuery&) {
    return nullptr;
}

} // namespace Ruba
