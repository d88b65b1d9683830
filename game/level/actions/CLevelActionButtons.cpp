#include "game/level/actions/CLevelActionButtons.h"

#include <algorithm>
#include <string>

#include "framework/image/RubaImage.h"
#include "framework/math/IntRect.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/queries/SettingsQueries.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/tuning/CBuildingAction.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/actions/CActionOrders.h"
#include "game/level/actions/CActionTutorial.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/stage/CLevelEvents.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/gamedialog/CGameDialogPage.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingAttention.h"
#include "game/world/buildings/CBuildingButtons.h"
#include "game/world/buildings/CBuildingPanels.h"
#include "game/world/buildings/CBuildingState.h"
#include "game/world/interaction/InteractionPoints.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelStatus.h"

using Ruba::CMyButton;
using Ruba::RubaImage;

namespace {

constexpr float kHireTime = 1.5f;
constexpr float kButtonFadeIn = 4.0f;
constexpr float kButtonFadeOut = 5.0f;
constexpr float kActionButtonFadeSpeed = 5.0f;
constexpr int kFirstUpgradeButtonId = 100;
constexpr const char* kKeepButtonsMarker = "dont_hide_building_buttons";

// The three sizes of one resource's trade share a group.
int TradeGroup(int action) {
    return (action - kActionBuyFood1) / 3;
}

std::u16string Number(int value) {
    return WidenString(std::to_string(value));
}

bool Holds(const IntRect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

} // namespace

CLevelActionButtons::CLevelActionButtons(const Parts& parts)
    : status_(parts.status), progress_(parts.progress), persons_(parts.persons), stock_(parts.stock),
      structures_(parts.structures), measures_(parts.measures), orders_(parts.orders),
      tutorial_(parts.tutorial), pictures_(parts.pictures), events_(parts.events) {}

CLevelActionButtons::~CLevelActionButtons() = default;

// --- The buttons.

void CLevelActionButtons::AddUpgradeButton(CBuilding& building, Ruba::ButtonListener* listener,
                                           Ruba::WidgetManagerBase* manager) {
    const int id = kFirstUpgradeButtonId + static_cast<int>(upgradeButtons_.size());
    auto button = std::make_unique<CMyButton>(id, listener);
    RubaImage* normal = CImageSource::Get().GetShownPicture("images/hud/button_upgrade");
    button->SetNormalImage(normal);
    button->SetOverImage(CImageSource::Get().GetShownPicture("images/hud/button_upgrade_over"));
    button->SetDownImage(CImageSource::Get().GetShownPicture("images/hud/button_upgrade_down"));
    button->SetDisabledImage(CImageSource::Get().GetShownPicture("images/hud/button_upgrade_disabled"));
    button->Resize(TruncateToInt(building.position.x), TruncateToInt(building.position.y),
                   normal != nullptr ? normal->GetWidth() : 0, normal != nullptr ? normal->GetHeight() : 0);
    button->SetHide(true);
    if (manager != nullptr)
        manager->AddWidget(button.get());
    building.Buttons().SetUpgradeButton(button.get());
    upgradeButtons_.push_back(UpgradeButton{&building, std::move(button)});
}

void CLevelActionButtons::AddUpgradeButtons(Ruba::ButtonListener* listener,
                                            Ruba::WidgetManagerBase* manager) {
    for (const auto& building : structures_.GetBuildingList())
        if (HasBuildingUpgradeLevel(building->GetTypeName(), status_.GetLevelId()))
            AddUpgradeButton(*building, listener, manager);
}

bool CLevelActionButtons::PressUpgradeButton(int id) {
    for (const UpgradeButton& entry : upgradeButtons_) {
        if (entry.button == nullptr || entry.button->GetId() != id)
            continue;
        CBuilding* building = entry.building;
        CVector2 point;
        CWayPoint* wayPoint = measures_.ChooseOrderWayPoint(building, &point, 0);
        building->SetReachable(wayPoint != nullptr);
        if (wayPoint == nullptr) {
            building->Panels().ClearMissingResources();
            CBuilding* mainBuilding = structures_.GetMainBuilding();
            if (mainBuilding != nullptr && !mainBuilding->useWayPoints.empty() &&
                !building->useWayPoints.empty())
                orders_.ShowBlockedRoute(mainBuilding->useWayPoints.front(), building->useWayPoints.front());
            return true;
        }
        if (!building->PayForAction(kActionUpgrade)) {
            // A press that arrived while the button was still enabled but the stock has gone.
            // As on the disabled button: the upgrade's cost with a worker to carry it out,
            // whatever the building is doing.
            const OrderPrice price = building->PriceOf(kActionUpgrade);
            building->Panels().ShowMissingResources(price.resources, 1, true);
            return true;
        }
        tutorial_.HideHintArrow();
        persons_.SetBuildingOccupant(building, nullptr);
        building->RequestRelease(false);
        orders_.WithdrawOrdersTo(building);
        orders_.QueueOrderFirst(building, kActionUpgrade);
        building->SetPendingAction(kActionUpgrade);
        CSoundPlayer::Get().PlayOnce("sounds/worker_start_action/worker_start_action_0000");
        UpdateWorkerButtons(/*later=*/true);
        return true;
    }
    return false;
}

CMyButton* CLevelActionButtons::GetUpgradeButton(const CBuilding* building) const {
    for (const auto& entry : upgradeButtons_)
        if (entry.building == building)
            return entry.button.get();
    return nullptr;
}

void CLevelActionButtons::ClearUpgradeButtons() {
    upgradeButtons_.clear();
}

CMyButton* CLevelActionButtons::GetActionButton(int action) const {
    auto found = actionButtons_.find(action);
    return found == actionButtons_.end() ? nullptr : found->second;
}

int CLevelActionButtons::GetActionIdOfButton(const CMyButton* button) const {
    for (const auto& [action, kept] : actionButtons_)
        if (kept == button)
            return action;
    return kActionNone;
}

CVector2 CLevelActionButtons::GetActionButtonCenter(int action) const {
    const CMyButton* button = GetActionButton(action);
    if (button == nullptr)
        return CVector2();
    return CVector2(static_cast<float>(button->GetX() + button->GetWidth() / 2),
                    static_cast<float>(button->GetY() + button->GetHeight() / 2));
}

int CLevelActionButtons::GetActionButtonWidth(int action) const {
    const CMyButton* button = GetActionButton(action);
    return button != nullptr ? button->GetWidth() : 0;
}

int CLevelActionButtons::GetActionButtonHeight(int action) const {
    const CMyButton* button = GetActionButton(action);
    return button != nullptr ? button->GetHeight() : 0;
}

bool CLevelActionButtons::IsMouseOverActionButton() const {
    for (const auto& [action, button] : actionButtons_) {
        if (!button->IsVisible() || button->GetAlpha() != 1.0f)
            continue;
        const IntRect rect = button->GetInsetRect();
        if (gMouseX >= rect.x && gMouseX < rect.x + rect.width && gMouseY >= rect.y &&
            gMouseY < rect.y + rect.height)
            return true;
    }
    return false;
}

void CLevelActionButtons::HideActionButtons(bool atOnce) {
    for (const auto& [action, button] : actionButtons_) {
        button->SetMouseVisible(false);
        if (atOnce)
            button->SetAlpha(0.0f);
        else
            button->FadeOut(kActionButtonFadeSpeed);
    }
}

void CLevelActionButtons::FadeOutActionButtons() {
    for (const auto& [action, button] : actionButtons_)
        button->FadeOut(kActionButtonFadeSpeed);
}

bool CLevelActionButtons::IsPointerOnActionButton(bool widened) const {
    for (const auto& [action, button] : actionButtons_) {
        if (!button->IsVisible() || !button->IsMouseVisible())
            continue;
        IntRect rect = button->GetInsetRect();
        if (widened) {
            rect.y -= 5;
            rect.height += 10;
        }
        if (Holds(rect, gMouseX, gMouseY))
            return true;
    }
    return false;
}

// --- The selected building's buttons.

void CLevelActionButtons::SelectBuilding(CBuilding* building, bool reachable) {
    if (building == nullptr)
        return;
    orders_.Select(building);
    building->SetReachable(reachable);
    // Selected by the pointer resting on it, a building speaks once it has stayed selected
    // (the mouse-over update); selected by a click, at once.
    if (!gSelectBuildingByMouseOver)
        building->PlaySelectionSound();
    // A building whose buttons were used shows none in this refresh: a click that orders it
    // again has cleared the mark before selecting it; any other selection (a click that
    // concentrates its stock) brings the buttons with the next refresh.
    UpdateWorkerButtons(/*later=*/false);
    FillActionInfoPanels(building);
    building->Attention().HideTutorialArrow();
    building->SetButtonsSuppressed(false);
}

void CLevelActionButtons::UpdateWorkerButtons(bool later) {
    if (later) {
        workerButtonsDirty_ = true;
        return;
    }
    CBuilding* building = structures_.AsBuilding(orders_.GetSelectedObject());
    // A way to the selected building may have opened or closed since it was selected.
    if (building != nullptr) {
        CVector2 usePoint;
        building->SetReachable(measures_.ChooseOrderWayPoint(building, &usePoint, 0) != nullptr);
    }
    for (const auto& [action, button] : actionButtons_) {
        button->SetMouseVisible(false);
        button->FadeOut(kButtonFadeOut);
    }
    if (progress_.AreAllGoalsDone() || building == nullptr || building->Attention().HasDialog() ||
        building->AreButtonsSuppressed())
        return;
    const bool takesWorkers =
        building->IsLongConstruction()
            ? building->GetState() == kBuildingPlace || building->GetState() == kBuildingConstruction
            : building->IsBuilt();
    const int heading = persons_.CountPersonsTargeting(building, true);
    const bool full = heading >= building->GetWorkerCapacity();
    // The disabled looks of the worker buttons tell a limit reached (no more hires, the
    // building full) from a want of workers or resources for now.
    if (CMyButton* hire = GetActionButton(kActionBuyWorker))
        hire->SetDisabledImage(CImageSource::Get().GetShownPicture(
            persons_.GetWorkerCount() >= persons_.GetMaxWorkers() ? "images/hud/buy_worker_button_max"
                                                                  : "images/hud/buy_worker_button_disabled"));
    if (CMyButton* add = GetActionButton(kActionAddWorker))
        add->SetDisabledImage(CImageSource::Get().GetShownPicture(
            full ? "images/hud/add_worker_button_max" : "images/hud/add_worker_button_disabled"));
    for (const CBuildingAction& record : building->GetSettings().actionButtons) {
        const int action = record.type;
        CMyButton* button = GetActionButton(action);
        if (button == nullptr)
            continue;
        bool shown = building->IsReachable() && takesWorkers;
        if (action == kActionBuyWorker && hireRunning_)
            shown = false;
        if (action == kActionAddWorker && full)
            shown = false;
        if (action == kActionRemoveWorker && persons_.CountPersonsWorkingAt(building) == 0)
            shown = false;
        if (IsBuyAction(action) && IsBuyAction(building->pendingAction) &&
            TradeGroup(building->pendingAction) == TradeGroup(action) &&
            (heading > 0 || orders_.IsQueued(building) || building->IsExhausted()))
            shown = false;
        if (!shown)
            continue;
        const CVector2 at = building->Buttons().GetPosition(action);
        button->Resize(TruncateToInt(at.x), TruncateToInt(at.y), button->GetWidth(), button->GetHeight());
        if (IsBuyAction(action)) {
            button->SetCornerText(Number(record.produceCount));
            button->SetExpansionText(Number(building->PriceOf(action).resources.Gold()));
        }
        button->SetVisible(true);
        button->FadeIn(kButtonFadeIn);
        const bool available = building->IsActionAvailable(action);
        button->SetDisabled(!available);
        button->SetMouseVisible(available);
    }
}

void CLevelActionButtons::RefreshWorkerButtonsIfDirty() {
    // A refresh run at once meanwhile does not take the mark: what changed after it in this
    // update (a click dialog opened, a worker sent) shows here.
    if (!workerButtonsDirty_)
        return;
    workerButtonsDirty_ = false;
    UpdateWorkerButtons(/*later=*/false);
}

void CLevelActionButtons::NoteButtonsUsed() {
    if (gSelectBuildingByMouseOver)
        return;
    if (CBuilding* building = structures_.AsBuilding(orders_.GetSelectedObject()))
        building->SetButtonsSuppressed(true);
}

void CLevelActionButtons::OnClickDialogOpened(CGameDialog* dialog) {
    // The selection's refresh found the dialog still waiting and showed nothing. A dialog that
    // explains the building's buttons brings them beside it with the next update, when the
    // dialog no longer waits; any other sends them away, and they come back with the next
    // refresh, as any building's do.
    if (dialog != nullptr && dialog->GetPageCount() > 0 &&
        dialog->GetPage(0).specialMarker == kKeepButtonsMarker) {
        UpdateWorkerButtons(/*later=*/true);
        return;
    }
    HideActionButtons(false);
}

void CLevelActionButtons::PlaceUpgradeButtons() {
    for (const UpgradeButton& entry : upgradeButtons_) {
        CMyButton* button = entry.button.get();
        RubaImage* normal = button->GetNormalImage();
        const CVector2 anchor = entry.building->Buttons().GetUpgradeButtonAnchor();
        button->Resize(TruncateToInt(anchor.x), TruncateToInt(anchor.y),
                       normal != nullptr ? normal->GetWidth() : button->GetWidth(),
                       normal != nullptr ? normal->GetHeight() : button->GetHeight());
        button->SetVisible(entry.building->CanUpgrade());
    }
}

void CLevelActionButtons::UpdateBuildingButtons() {
    for (const UpgradeButton& entry : upgradeButtons_) {
        CMyButton* button = entry.button.get();
        if (!button->IsVisible())
            continue;
        const bool enabled = entry.building->IsActionAvailable(kActionUpgrade) &&
                             entry.building->pendingAction != kActionUpgrade;
        button->SetDisabled(!enabled);
        // A disabled button lets the click through to the board, which shows what is missing.
        button->SetMouseVisible(enabled);
    }
}

bool CLevelActionButtons::OnUpgradeButtonClicked() {
    for (const UpgradeButton& entry : upgradeButtons_) {
        CMyButton* button = entry.button.get();
        if (!button->IsVisible() || !button->IsDisabled() || !Holds(button->GetInsetRect(), gMouseX, gMouseY))
            continue;
        // The upgrade's cost with a worker to carry it out, whatever the building's state: the
        // panel tells a worker short even where one already works there.
        const OrderPrice price = entry.building->PriceOf(kActionUpgrade);
        entry.building->Panels().ShowMissingResources(price.resources, 1, true);
        return true;
    }
    return false;
}

// --- Presses.

void CLevelActionButtons::PressAddWorker(CMyButton* button) {
    CBuilding* building = structures_.AsBuilding(orders_.GetSelectedObject());
    if (building == nullptr) {
        HideActionButtons(true);
        return;
    }
    const CVector2 workPoint = FirstWorkPoint(*building);
    CPerson* worker = measures_.FindNearestFreeWorker(workPoint.x, workPoint.y);
    if (worker == nullptr) {
        CSoundPlayer::Get().PlayOnce("sounds/not_enough_res");
        ShowActionRequirements(building, button);
        return;
    }
    if (building->useWayPoints.empty())
        return;
    const int sent = building->IsLongConstruction() ? persons_.CountPersonsTargeting(building, true) : 0;
    CVector2 usePoint;
    CWayPoint* goal = measures_.ChooseOrderWayPoint(building, &usePoint, sent);
    if (!orders_.SendWorkerToAdd(worker, building, goal, usePoint))
        return;
    NoteButtonsUsed();
    UpdateWorkerButtons(/*later=*/false);
    // A tutorial page that asked for a worker here has been answered.
    tutorial_.EndAddWorkerTutorialPage(building);
}

void CLevelActionButtons::PressTrade(int action, CMyButton* button) {
    CInteractionObj* selected = orders_.GetSelectedObject();
    CBuilding* mainBuilding = structures_.GetMainBuilding();
    CVector2 usePoint;
    CWayPoint* wayPoint = measures_.ChooseOrderWayPoint(selected, &usePoint, 0);
    if (wayPoint == nullptr) {
        if (!selected->useWayPoints.empty() && mainBuilding != nullptr && !mainBuilding->useWayPoints.empty())
            orders_.ShowBlockedRoute(selected->useWayPoints.front(), mainBuilding->useWayPoints.front());
        return;
    }
    // The button may still be enabled for a stock a queued order has just taken: the price is
    // paid only when it can be, so the counters never go below zero.
    if (!selected->IsActionAllowed(action) || !selected->PayForAction(action)) {
        ShowActionRequirements(selected, button);
        CSoundPlayer::Get().PlayOnce("sounds/not_enough_res");
        return;
    }
    tutorial_.HideHintArrow();
    orders_.QueueOrder(selected, action);
    selected->SetPendingAction(action);
    NoteButtonsUsed();
    UpdateWorkerButtons(/*later=*/true);
    CSoundPlayer::Get().PlayOnce(status_.HasMaleHero() ? "sounds/mh_male_start_action/mh_start_action_0000"
                                                       : "sounds/mh_start_action/mh_start_action_0000");
}

void CLevelActionButtons::PressBuyWorker(CMyButton* button) {
    CInteractionObj* selected = orders_.GetSelectedObject();
    CBuilding* mainBuilding = structures_.GetMainBuilding();
    if (selected == nullptr || selected != mainBuilding)
        return;
    // The refresh hides the button while a hire runs and disables it at the worker limit; a
    // press that came while it was still enabled for a stock that has gone meanwhile pays
    // nothing, so the counters never go below zero.
    if (!mainBuilding->PayForAction(kActionBuyWorker)) {
        ShowActionRequirements(selected, button);
        CSoundPlayer::Get().PlayOnce("sounds/not_enough_res");
        return;
    }
    CSoundPlayer::Get().PlayOnce("sounds/button_click");
    tutorial_.HideHintArrow();
    hireTimer_ = 0.0f;
    hireRunning_ = true;
    UpdateWorkerButtons(/*later=*/false);
}

// --- The worker hire.

void CLevelActionButtons::UpdateWorkerHire() {
    if (!hireRunning_)
        return;
    hireTimer_ += gUpdateStep;
    if (!(hireTimer_ >= kHireTime) && !status_.IsCheatFastWork())
        return;
    hireTimer_ = 0.0f;
    hireRunning_ = false;
    CBuilding* mainBuilding = structures_.GetMainBuilding();
    if (mainBuilding == nullptr)
        return;
    events_.OnWorkerHired();
    UpdateWorkerButtons(/*later=*/false);
    progress_.RecountGoals(mainBuilding->position.x, mainBuilding->position.y, false, -1);
}

float CLevelActionButtons::GetWorkerHireProgress() const {
    if (!hireRunning_)
        return 0.0f;
    return std::clamp(hireTimer_ / kHireTime, 0.01f, 1.0f);
}
