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

namespace {

constexpr float kSelectAfterHover = 0.3f;
constexpr float kDropAfterAway = 0.8f;
constexpr float kSelectionSoundAfter = 0.4f;

} // namespace

void CGameBoard::UpdateMouseOverSelection() {
    if (hoveredObject_ != previousHovered_)
        hoverTime_ = 0.0f;
    previousHovered_ = hoveredObject_;
    if (hoveredObject_ != nullptr)
        hoverTime_ += gUpdateStep;
    if (selected_ != timedSelection_) {
        selectionTime_ = 0.0f;
        awayTime_ = 0.0f;
        timedSelection_ = selected_;
    }
    if (selected_ != nullptr) {
        const float before = selectionTime_;
        selectionTime_ += gUpdateStep;
        // Selected by a click, a building speaks at once; by the pointer, only when it stays.
        if (gSelectBuildingByMouseOver && before <= kSelectionSoundAfter &&
            selectionTime_ > kSelectionSoundAfter && AsBuilding(selected_) != nullptr)
            selected_->PlaySelectionSound();
    }
    if (!gSelectBuildingByMouseOver || !levelStarted_)
        return;
    if (selected_ != nullptr)
        awayTime_ = hoveredObject_ == selected_ ? 0.0f : awayTime_ + gUpdateStep;
    if (selected_ != nullptr && hoveredObject_ == nullptr) {
        if (awayTime_ >= kDropAfterAway - gUpdateStep * 0.5f && dialogs_.CanDropSelection(selected_)) {
            selected_ = nullptr;
            actions_.HideActionButtons(false);
        }
        return;
    }
    // Times are sums of steps: half a step of tolerance keeps whole counts of updates exact.
    if (hoveredObject_ == nullptr || hoveredObject_ == selected_ ||
        hoverTime_ <= kSelectAfterHover + gUpdateStep * 0.5f)
        return;
    CBuilding* building = AsBuilding(hoveredObject_);
    if (building == nullptr) {
        selected_ = nullptr;
        actions_.HideActionButtons(false);
        return;
    }
    actions_.SelectBuilding(building, false);
    // A tutorial page that points at what to select learns of the newly selected building.
    if (CGameDialog* dialog = dialogs_.Get())
        dialog->HandleMapInput(building, false);
}

bool CGameBoard::OrderResourceConcentration(CBuilding* building) {
    if (building == nullptr || building->GetSettings().resourceConcentrateName.empty() ||
        !building->IsBuilt())
        return false;
    if (selected_ != building) {
        actions_.HideActionButtons(false);
        selected_ = nullptr;
    }
    CVector2 usePoint;
    CWayPoint* wayPoint = ChooseOrderWayPoint(building, &usePoint, 0);
    actions_.SelectBuilding(building, false);
    if (!building->CanConcentrateResource())
        return true;
    if (wayPoint == nullptr) {
        if (mainBuilding_ != nullptr && !mainBuilding_->useWayPoints.empty())
            ShowBlockedRouteFromCamp(FindWayPointNearestCamp(building, true),
                                     BlockedRouteStart::kMainBuilding);
        CSoundPlayer::Get().PlaySoundByName("sounds/way_blocked", false, 100, 2);
        building->ClearMissingResources();
        return true;
    }
    const ResourceAmount price = building->GetProducedResources();
    if (!levelStock_.HasResources(price, 0)) {
        building->ShowMissingResources(price, 0, true);
        return true;
    }
    levelStock_.PayResources(price, building->position.x, building->position.y, false);
    building->StartWaitingForObjects(
        LaunchPaidResourceIcons(price, building->position.x, building->position.y));
    return true;
}

void CGameBoard::TakeAsSelection(CBuilding* building) {
    if (selected_ != building) {
        selectionTime_ = 0.0f;
        awayTime_ = 0.0f;
        timedSelection_ = building;
    }
    selected_ = building;
}

void CGameBoard::AddHiredWorker() {
    mainBuilding_->SetHousedCount("worker", population_.AddHiredWorker());
    population_.AddPerson(mainBuilding_, "worker");
}

void CGameBoard::OnWorkerHired() {
    if (dialogs_.Get() != nullptr)
        dialogs_.Get()->OnWorkerHired();
}

} // namespace Ruba
