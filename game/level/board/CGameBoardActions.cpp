// What the action buttons ask of the level that takes more than a line: the hired worker who
// steps out of the main building.
#include "game/level/board/CGameBoard.h"
#include "game/world/buildings/CBuilding.h"

namespace Ruba {

void CGameBoard::AddHiredWorker() {
    population_.AddHiredWorker();
    population_.AddPerson(structures_.GetMainBuilding(), "worker");
}

} // namespace Ruba
