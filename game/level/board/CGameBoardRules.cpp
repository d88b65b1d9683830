// The highlight of a resource's sources and the effects the stock spawns.
#include <string>

#include "game/level/board/CGameBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/producers/CResourceProducer.h"

namespace Ruba {

void CGameBoard::SpawnEffect(const std::string& name, float x, float y) {
    SpawnEmitter(x, y, name, false, nullptr, false);
}

} // namespace Ruba
