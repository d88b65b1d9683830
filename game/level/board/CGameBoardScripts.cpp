// What every level does when a building is finished: cut-off workers rejoin, the persons
// working there stop, a sheriff house brings its sheriff; then the level's own reaction (the
// level scripts). And the tutorial level's hint arrow over something to order while the player
// idles.
#include <string>

#include "game/foundation/globals/GameGlobals.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"

namespace Ruba {

namespace {

constexpr float kHintArrowFadeInStep = 4.0f;
constexpr float kHintIdleSeconds = 3.5f;
// Where the hint arrow stands from the object it points at.
constexpr float kArrowAbove = -90.0f;

} // namespace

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

void CGameBoard::UpdateTutorialHintArrow() {
    if (!hintArrowMode_ || goals_.AreAllGoalsDone() || hintArrow_ == nullptr)
        return;
    if (dialogs_.Get() != nullptr || !desk_.GetOrderQueue().empty()) {
        hintTimer_ = 0.0f;
        return;
    }
    if (!levelStarted_)
        return;
    if (hintArrow_->GetAlpha() == 0.0f && AreAllPersonsIdle()) {
        hintTimer_ += gUpdateStep;
        if (hintTimer_ > kHintIdleSeconds) {
            CInteractionObj* object = nullptr;
            const CVector2 at = FindOrderableObject(nullptr, "", &object, 0);
            if (at.x != 0.0f || at.y != 0.0f) {
                hintArrow_->Revive();
                hintArrow_->SetPosition(at.x, at.y + kArrowAbove);
                hintArrow_->StartFadeIn(kHintArrowFadeInStep, 0.0f, true);
            } else {
                hintTimer_ *= 0.5f; // nothing to point at: look again sooner
            }
        }
        return;
    }
    hintTimer_ = 0.0f;
}

} // namespace Ruba
