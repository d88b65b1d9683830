// What the level's scripts ask of the board (the level scripts' world).
#include <string>
#include <vector>

#include "game/level/board/CGameBoard.h"
#include "game/level/levelrules/BorderPostBlastLevels.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

CVector2 CGameBoard::GetBuildingObjectCentre(const CBuilding* building, CVector2 fallback) {
    CVector2 at = fallback;
    for (const auto& [object, owner] : buildingsByObject_)
        if (owner == building)
            at = object->GetCentre();
    return at;
}

const CBorderPostBlast* CGameBoard::FindBorderPostBlast(const std::string& postType) {
    return FindBorderPostBlastOfLevel(state_.GetLevelId(), postType);
}

std::vector<CDrawableObject*> CGameBoard::FindLevelObjects(const std::string& name) {
    return FindDrawablesByName(name);
}

} // namespace Ruba
