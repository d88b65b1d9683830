// What the level's lists say an object is.
#include "game/level/board/CGameBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/producers/CResourceProducer.h"

namespace Ruba {

// Matches by address alone and never reads through the pointer, so null, or an object that is not
// in the list, gives null. The list keeps ownership of the building returned.
CBuilding* CGameBoard::AsBuilding(const CInteractionObj* object) const {
    for (const auto& building : buildings_)
        if (static_cast<const CInteractionObj*>(building.get()) == object)
            return building.get();
    return nullptr;
}

// Scans producers_ the same way; null means the object is not one of the level's producers.
CResourceProducer* CGameBoard::AsProducer(const CInteractionObj* object) const {
    for (const auto& producer : producers_)
        if (static_cast<const CInteractionObj*>(producer.get()) == object)
            return producer.get();
    return nullptr;
}

} // namespace Ruba
