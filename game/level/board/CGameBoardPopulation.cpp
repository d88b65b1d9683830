// The living level made from the scene's plain objects: way-point graphs, then the buildings
// and producers (made by the structure maker, with the upgrade buttons over the buildings; the
// persons, animals and butterflies are the population's).
#include "game/foundation/queries/SettingsQueries.h"
#include "game/level/board/CGameBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

void CGameBoard::DeleteSceneObject(CDrawableObject* object) {
    RemoveDrawable(object, false);
}

void CGameBoard::RemoveUnlinkedPaths() {
    std::vector<CDrawableObject*> unlinked;
    for (CDrawableObject* object : objects_)
        if (object->isWayPointObject && object->linkedIds.empty())
            unlinked.push_back(object);
    // The trace line "Path without links" is not kept.
    for (CDrawableObject* object : unlinked)
        DeleteSceneObject(object);
}

void CGameBoard::BuildWayPointGraph(int kind) {
    routing_.GetWayGraphs().Build(kind, objects_);
    if (kind != CLevelWayGraphs::kAnimalGraph)
        return;
    // Both graphs are made: no path object stays in the scene, whatever its number.
    std::vector<CDrawableObject*> paths;
    for (CDrawableObject* object : objects_)
        if (object->isWayPointObject)
            paths.push_back(object);
    for (CDrawableObject* object : paths)
        DeleteSceneObject(object);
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
