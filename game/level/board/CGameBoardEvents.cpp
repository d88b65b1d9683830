// What the level's scripts ask of the board (the level scripts' world).
#include <string>
#include <vector>

#include "game/level/board/CGameBoard.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

CVector2 CGameBoard::GetBuildingObjectCentre(const CBuilding* building, CVector2 fallback) {
    CVector2 at = fallback;
    for (const auto& [object, owner] : buildingsByObject_)
        if (owner == building)
            at = object->GetCentre();
    return at;
}

} // namespace Ruba
