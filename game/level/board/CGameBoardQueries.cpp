// Queries over the level's lists and the loops that update them. Every scan runs over its list
// in list order and, where it returns one element, returns the first that matches.
#include "game/foundation/globals/GameGlobals.h"
#include "game/level/board/CGameBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingButtons.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CRouteTrail.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

bool CGameBoard::IsFlyingIconActive(uint64_t flight) {
    return effects_.IsFlyingIconActive(flight);
}

// --- Per-update loops.

void CGameBoard::UpdateResourceProducers() {
    for (size_t i = 0; i < producers_.size(); ++i)
        producers_[i]->Update();
}

void CGameBoard::UpdateBuildingsAndOccupants() {
    for (size_t i = 0; i < buildings_.size(); ++i) {
        CBuilding& building = *buildings_[i];
        building.UpdateFrame();
        building.UpdatePanels(building.Highlight().IsHovered() && !IsMouseOverActionButton(),
                              building.Buttons().IsPointerOverUpgradeButton());
    }
    population_.SendOccupantsIn();
}

} // namespace Ruba
