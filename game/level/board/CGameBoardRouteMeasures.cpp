// The route measures the orders choose their way points and workers with, answered by the
// level's routing over the board's lists.
#include "game/level/board/CGameBoard.h"
#include "game/world/buildings/CBuilding.h"

namespace Ruba {

// The arguments go on unchanged and the board keeps nothing of the answer, so the choice rests
// wholly with the routing's measures.
CWayPoint* CGameBoard::ChooseOrderWayPoint(CInteractionObj* object, CVector2* usePoint, int personsSent) {
    return routing_.GetMeasures().ChooseOrderWayPoint(object, usePoint, personsSent);
}

CWayPoint* CGameBoard::ChooseWayPointForPerson(CInteractionObj* object, CPerson* person, CVector2* usePoint,
                                               bool allowBlocked) {
    return routing_.GetMeasures().ChooseWayPointForPerson(object, person, usePoint, allowBlocked);
}

CWayPoint* CGameBoard::FindWayPointNearestCamp(CInteractionObj* object, bool allowBlocked) {
    return routing_.GetMeasures().FindWayPointNearestCamp(object, allowBlocked);
}

CPerson* CGameBoard::FindNearestFreeWorker(float x, float y) {
    return routing_.GetMeasures().FindNearestFreeWorker(x, y);
}

// The place comes back twice, as the return value and through position. The tutorial's hint step
// passes null for position, reads the return value and takes (0, 0) to mean that there is nothing
// to point at.
CVector2 CGameBoard::FindOrderableObject(CVector2* position, const std::string& kind,
                                         CInteractionObj** object, int orderArgument) {
    // Only zero or non-zero matters in orderArgument: 0 passes false, while 1, 2 or -1 all pass
    // true.
    const CVector2 found = routing_.GetMeasures().FindOrderableObject(kind, object, orderArgument != 0);
    if (position != nullptr)
        *position = found;
    return found;
}

} // namespace Ruba
