// What every level does when a building is finished: cut-off workers rejoin, the persons
// working there stop, a sheriff house brings its sheriff; then the level's own reaction (the
// level scripts).
#include <string>

#include "game/foundation/globals/GameGlobals.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"

namespace Ruba {

void CGameBoard::OnBuildingBuilt(CBuilding* building) {
    population_.OnBuildingBuilt(building);
    scripts_.OnBuildingBuilt(building);
}

} // namespace Ruba
