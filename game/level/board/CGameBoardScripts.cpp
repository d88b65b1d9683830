// Per-level reactions that world objects trigger. The reactions to finished buildings and the
// level events fill these in; until then a finished building only does what every level does.
#include "game/level/board/CGameBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/persons/CPerson.h"

namespace Ruba {

void CGameBoard::OnBuildingBuilt(CBuilding* building) {
    level26Timer_ = 0.0f;
    for (size_t i = 0; i < persons_.size(); ++i) {
        if (persons_[i]->TryRejoin()) {
            ++freedWorkers_;
            const CVector2 at = persons_[i]->GetPosition();
            UpdateTaskProgress(at.x, at.y, false, -1);
        }
    }
    HideHintArrow();
    for (const auto& person : persons_)
        if (building != nullptr && person->GetTarget() == building)
            person->Stop();
    if (building != nullptr && building->GetTypeName() == "sheriff_house") {
        sheriffPresent_ = true;
        auto sheriff = std::make_unique<CPerson>(context_, this, nullptr, "sheriff", std::vector<int>{});
        const CVector2 at = building->workPoints.empty() ? building->position : building->workPoints.front();
        sheriff->PlaceAt(at.x, at.y);
        persons_.push_back(std::move(sheriff));
    }
}

void CGameBoard::ApplyLevelObjectChanges(CBuilding*) {}

void CGameBoard::StartLevel39Lava(CBuilding*) {}

void CGameBoard::ShowLevel15CoalMineDialog(CPerson*) {}

void CGameBoard::StartSheriffGliderFlight(CPerson*, CInteractionObj*) {}

void CGameBoard::ExplodeLevel24Bridge() {}

} // namespace Ruba
