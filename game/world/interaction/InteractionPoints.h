#pragma once
// Where a person goes to act on an object: the first of its use way points (null when it has
// none, or for no object), and the first of its work points, or its position when it has none.
#include "game/foundation/geometry/CVector2.h"
#include "game/world/interaction/CInteractionObj.h"

inline CWayPoint* FirstUseWayPoint(const CInteractionObj* object) {
    return object == nullptr || object->useWayPoints.empty() ? nullptr : object->useWayPoints.front();
}

inline CVector2 FirstWorkPoint(const CInteractionObj& object) {
    return object.workPoints.empty() ? object.position : object.workPoints.front();
}
