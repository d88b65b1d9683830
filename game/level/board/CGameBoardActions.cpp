// The selection by the pointer resting on a building, and the click on a building that turns
// stock into a richer resource.
#include <string>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/tuning/CBuildingAction.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/buildings/CBuilding.h"

namespace Ruba {

void CGameBoard::TakeAsSelection(CBuilding* building) {
    desk_.Select(building);
}

void CGameBoard::AddHiredWorker() {
    population_.AddHiredWorker();
    population_.AddPerson(structures_.GetMainBuilding(), "worker");
}

void CGameBoard::OnWorkerHired() {
    if (dialogs_.Get() != nullptr)
        dialogs_.Get()->OnWorkerHired();
}

} // namespace Ruba
