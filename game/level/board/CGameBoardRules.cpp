// The highlight of a resource's sources and the effects the stock spawns.
#include <string>

#include "game/level/board/CGameBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/producers/CResourceProducer.h"

namespace Ruba {

// A shortage shows where the missing resource comes from: its buildings, then its producers.
void CGameBoard::HighlightResourceSources(const std::string& resourceName) {
    for (const auto& building : buildings_)
        building->PulseIfProducesResource(resourceName);
    for (const auto& producer : producers_)
        producer->PulseIfKind(resourceName);
}

void CGameBoard::SpawnEffect(const std::string& name, float x, float y) {
    SpawnEmitter(x, y, name, false, nullptr, false);
}

} // namespace Ruba
