// Hiring a worker at the main building: the hire takes its time, then a new worker steps out.
#include <string>

#include "framework/util/StringUtils.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/tuning/CBuildingAction.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingState.h"

namespace Ruba {

namespace {

constexpr float kHireTime = 1.5f;
constexpr float kButtonFadeIn = 4.0f;
constexpr float kButtonFadeOut = 5.0f;

bool IsBuyAction(int action) {
    return action >= kActionBuyFood1 && action <= kActionBuyCoal3;
}

// The three sizes of one resource's trade share a group.
int TradeGroup(int action) {
    return (action - kActionBuyFood1) / 3;
}

std::u16string Number(int value) {
    return WidenString(std::to_string(value));
}

RubaImage* ImageOf(const std::string& name) {
    return CImageSource::Get().GetImage(name, false, true, false).image;
}

} // namespace

void CGameBoard::UpdateWorkerHire() {
    if (!hireRunning_)
        return;
    hireTimer_ += gUpdateStep;
    // A small tolerance so that 150 steps of 0.01 s count as the full time.
    if (hireTimer_ < kHireTime - gUpdateStep * 0.5f && !IsCheatFastWork())
        return;
    hireTimer_ = 0.0f;
    hireRunning_ = false;
    if (mainBuilding_ == nullptr)
        return;
    ++workerCount_;
    mainBuilding_->SetHousedCount("worker", workerCount_);
    AddPerson(mainBuilding_, "worker");
    CSoundPlayer::Get().PlaySoundByName("sounds/worker_hired", false, 100, 2);
    if (dialogs_.Get() != nullptr)
        dialogs_.Get()->OnWorkerHired();
    UpdateWorkerButtons(false);
    UpdateTaskProgress(mainBuilding_->position.x, mainBuilding_->position.y, false, -1);
}

// The buttons of the selected building's actions: shown where the building puts them, enabled
// when the action can be taken now. "later" only marks them for the next update.
void CGameBoard::UpdateWorkerButtons(bool later) {
    if (later) {
        workerButtonsDirty_ = true;
        return;
    }
    CBuilding* building = AsBuilding(desk_.GetSelectedObject());
    CVector2 usePoint;
    const bool reachable = building != nullptr && ChooseOrderWayPoint(building, &usePoint, 0) != nullptr;
    for (const auto& [action, button] : actionButtons_) {
        button->SetMouseVisible(false);
        button->FadeOut(kButtonFadeOut);
    }
    if (goals_.AreAllGoalsDone() || building == nullptr || building->HasClickDialog() ||
        building == desk_.GetButtonsUsedOn())
        return;
    const bool takesWorkers =
        building->IsLongConstruction()
            ? building->GetState() == kBuildingPlace || building->GetState() == kBuildingConstruction
            : building->IsBuilt();
    const int heading = CountPersonsTargeting(building, true);
    const bool full = heading >= building->GetWorkerCapacity();
    // The disabled looks of the worker buttons tell a limit reached (no more hires, the
    // building full) from a want of workers or resources for now.
    if (CMyButton* hire = GetActionButton(kActionBuyWorker))
        hire->SetDisabledImage(ImageOf(workerCount_ >= workerLimit_
                                           ? "images/hud/buy_worker_button_max"
                                           : "images/hud/buy_worker_button_disabled"));
    if (CMyButton* add = GetActionButton(kActionAddWorker))
        add->SetDisabledImage(
            ImageOf(full ? "images/hud/add_worker_button_max" : "images/hud/add_worker_button_disabled"));
    for (const CBuildingAction& record : building->GetSettings().actionButtons) {
        const int action = record.type;
        CMyButton* button = GetActionButton(action);
        if (button == nullptr)
            continue;
        bool shown = reachable && takesWorkers;
        if (action == kActionBuyWorker && hireRunning_)
            shown = false;
        if (action == kActionAddWorker && full)
            shown = false;
        if (action == kActionRemoveWorker && CountPersonsWorkingAt(building) == 0)
            shown = false;
        if (IsBuyAction(action) && IsBuyAction(building->pendingAction) &&
            TradeGroup(building->pendingAction) == TradeGroup(action) &&
            (heading > 0 || desk_.IsQueued(building) || building->IsExhausted()))
            shown = false;
        if (!shown)
            continue;
        const CVector2 at = building->GetActionButtonPosition(action);
        button->Resize(TruncateToInt(at.x), TruncateToInt(at.y), button->GetWidth(), button->GetHeight());
        if (IsBuyAction(action)) {
            button->SetCornerText(Number(record.produceCount));
            button->SetExpansionText(Number(record.cost.Gold()));
        }
        button->SetVisible(true);
        button->FadeIn(kButtonFadeIn);
        const bool available = building->IsActionAvailable(action);
        button->SetDisabled(!available);
        button->SetMouseVisible(available);
    }
}

} // namespace Ruba
