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
    for (size_t i = 0; i < persons_.size(); ++i) {
        if (persons_[i]->TryRejoin()) {
            ++freedWorkers_;
            const CVector2 at = persons_[i]->GetPosition();
            UpdateTaskProgress(at.x, at.y, false, -1);
        }
    }
    HideHintArrow();
    if (building != nullptr) {
        for (const auto& person : persons_)
            if (person->GetTarget() == building)
                person->Stop();
        if (building->GetTypeKind().housesSheriff) {
            sheriffPresent_ = true;
            auto sheriff = std::make_unique<CPerson>(context_, this, nullptr, "sheriff", std::vector<int>{});
            const CVector2 at =
                building->workPoints.empty() ? building->position : building->workPoints.front();
            sheriff->PlaceAt(at.x, at.y);
            persons_.push_back(std::move(sheriff));
        }
    }
    scripts_.OnBuildingBuilt(building);
}

} // namespace Ruba
