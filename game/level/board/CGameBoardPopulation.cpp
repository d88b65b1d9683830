// The living level made from the scene's plain objects once the routing has its way-point graphs:
// the buildings and producers (made by the structure maker, with the upgrade buttons over the
// buildings; the persons, animals and butterflies are the population's).
#include "game/foundation/queries/SettingsQueries.h"
#include "game/level/board/CGameBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

void CGameBoard::DeleteSceneObject(CDrawableObject* object) {
    RemoveDrawable(object, false);
}

void CGameBoard::SetupLevelObjects() {
    structures_.MakeBuildings(objects_);
    for (const auto& building : structures_.GetBuildingList()) {
        // Now that obstacles block their way points, the use way points are bound again.
        building->RefreshPlaceLayout();
        if (HasBuildingUpgradeLevel(building->GetTypeName(), state_.GetLevelId()))
            actions_.AddUpgradeButton(*building, this, GetManager());
    }
}

} // namespace Ruba
