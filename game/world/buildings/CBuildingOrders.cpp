// Orders for a building: whether one may start, its price and refund, the pending action,
// and what the building answers persons about its workers.
#include <algorithm>

#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingAttention.h"
#include "game/world/buildings/CBuildingButtons.h"
#include "game/world/buildings/CBuildingEffects.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/buildings/CBuildingPanels.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelScripts.h"
#include "game/world/roles/CWorldActionButtons.h"
#include "game/world/roles/CWorldDialogs.h"
#include "game/world/route/CWayPoint.h"

void CBuilding::Pay(const ResourceAmount& price, bool showOnly) {
    level_.Resources().PayResources(price, position.x, position.y, showOnly);
}

// Covers the upgrade, an action with a button record, and kActionNone for the ordinary order in
// the current state. An action without a record gets the price just as OrderPrice constructs it.
OrderPrice CBuilding::PriceOf(int action) {
    OrderPrice price;
    if (action == kActionUpgrade) {
        // A building at work is upgraded by the worker already there.
        price.resources = settings_.upgradeCost;
        price.workers = state_ == kBuildingStay ? 1 : 0;
        return price;
    }
    if (action != kActionNone) {
        if (const CBuildingAction* record = FindActionRecord(action)) {
            price.resources = record->cost;
            price.workers = action == kActionAddWorker ? 1 : 0;
        }
        return price;
    }
    const bool work = state_ == kBuildingPlace || state_ == kBuildingBroken;
    // With workersToBuildCount at 3, a place or a broken building asks for 3 workers and one in
    // any other state for 1, while servedByMainHero brings each of these to 0.
    price.workers = servedByMainHero ? 0 : work ? settings_.workersToBuildCount : 1;
    if (state_ == kBuildingPlace) {
        price.resources = settings_.buildCost;
        // Set for a new building but not for a repair: PayForAction takes nothing in advance for
        // such a price.
        price.paidInSteps = settings_.longTimeBuildingProcces;
    } else if (state_ == kBuildingBroken) {
        price.resources = settings_.repairCost;
    }
    return price;
}

// The state decides first. checkPrice matters only for a place or a broken building, acceptIdle
// only for a standing one, where it skips both the interactipable test and the price; a building
// in any other state takes no order.
bool CBuilding::CanAcceptOrder(bool checkPrice, bool acceptIdle, bool showShortage) {
    switch (state_) {
    case kBuildingPlace:
    case kBuildingBroken:
        if (!checkPrice)
            return true;
        break;
    case kBuildingStay:
        if (acceptIdle)
            return true;
        if (!settings_.interactipable)
            return false;
        break;
    default:
        return false;
    }
    const OrderPrice price = PriceOf(kActionNone);
    if (level_.Resources().HasResources(price.resources, price.workers))
        return true;
    if (showShortage && reachable_)
        panels_->ShowMissingResources(price.resources, price.workers, true);
    return false;
}

// True means the order may go ahead, not that something was taken. With three workers sent to one
// place, the first call pays and fills paidForOrder_, and the next two find it non-zero and return
// at once.
bool CBuilding::PayForAction(int action) {
    // Building or repairing is one order however many workers are sent for it: a price already
    // taken and not yet spent or refunded is not taken again.
    const bool workOrder = action == kActionNone && (state_ == kBuildingPlace || state_ == kBuildingBroken);
    if (workOrder && !paidForOrder_.IsZero())
        return true;
    const OrderPrice price = PriceOf(action);
    if (!level_.Resources().HasResources(price.resources, 0))
        return false;
    // A price paid in steps must still be affordable in full at this moment, but nothing is taken
    // and paidForOrder_ stays as it was, so RefundAction has nothing from this order to return.
    if (price.paidInSteps || price.resources.IsZero())
        return true;
    Pay(price.resources, false);
    paidForOrder_ = price.resources;
    return true;
}

void CBuilding::RefundAction(int /*action*/) {
    if (state_ == kBuildingPlace || state_ == kBuildingBroken)
        interactionName_ = settings_.buildInteractionName;
    else if (state_ == kBuildingStay)
        interactionName_ = settings_.interactionName;
    pendingAction = kActionNone;
    // What was taken for the order goes back, whatever the price is now.
    if (!paidForOrder_.IsZero())
        level_.Resources().AddResources(paidForOrder_, position.x, position.y);
    // Clearing the record keeps a second refund from paying out twice and makes PayForAction
    // charge the next work order again.
    paidForOrder_ = {};
}

void CBuilding::OrderAction(int action) {
    pendingAction = action;
    if (action == kActionNone)
        return;
    if (action == kActionUpgrade)
        interactionName_ = settings_.buildInteractionName;
    if (!kind_->trade)
        return;
    for (const CBuildingAction& record : settings_.actionButtons) {
        if (record.type != action)
            continue;
        settings_.resourceName = record.produceName;
        settings_.resourceCount = record.produceCount;
        settings_.spawnResourceBatchCount = record.spawnResourceBatchCount;
        return;
    }
}

// The first record of that type wins. The pointer leads into settings_.actionButtons, so it must
// not be kept across a change to that vector.
const CBuildingAction* CBuilding::FindActionRecord(int action) const {
    for (const CBuildingAction& record : settings_.actionButtons)
        if (record.type == action)
            return &record;
    return nullptr;
}

bool CBuilding::StockCovers(const CBuildingAction& record) {
    if (!IsBuyAction(record.type))
        return true;
    const int stock = GetRemainingStock();
    // A negative stock means no limit. With 3 left, an offer of 5 is refused and one of 3 passes.
    return stock < 0 || stock >= record.produceCount;
}

bool CBuilding::IsActionAllowed(int action) {
    const CBuildingAction* record = FindActionRecord(action);
    return record == nullptr || StockCovers(*record);
}

int CBuilding::GetWorkersForState() {
    return state_ == kBuildingPlace || state_ == kBuildingBroken ? settings_.workersToBuildCount : 1;
}

// Outside long building processes the upgrade level doubles as the number of workers: level 1
// holds one, level 2 two.
int CBuilding::GetWorkerCapacity() {
    return settings_.longTimeBuildingProcces ? settings_.workersToBuildCount : upgradeLevel_;
}

bool CBuilding::WorkerStaysOutside() {
    switch (state_) {
    case kBuildingPlace:
    case kBuildingBroken:
    case kBuildingRepair:
        return true;
    case kBuildingConstruction:
        return !settings_.longTimeBuildingProcces;
    default:
        return !settings_.workerPlacedInside;
    }
}

bool CBuilding::ShowsWorkerAtWork() {
    // All three must hold to hide the worker: a working state, workerPlacedInside and the
    // "build_building" name. The name tested is the one in the settings, not interactionName_,
    // which orders change.
    if (state_ == kBuildingWork || state_ == kBuildingCycleEnd)
        return !(settings_.workerPlacedInside && settings_.interactionName == "build_building");
    return true;
}

bool CBuilding::HasFreeWorkPlace() {
    return !((state_ == kBuildingWork || state_ == kBuildingCycleEnd) && upgradeLevel_ >= 2);
}

bool CBuilding::IsBlocked() {
    // Items still pending block a building with its worker inside for everything but an upgrade.
    // This answer is final: the resources for a build step are not looked at then.
    if (settings_.workerPlacedInside && !pendingItems_.empty())
        return pendingAction != kActionUpgrade;
    if (settings_.longTimeBuildingProcces && !HasResourcesForBuildStep())
        return true;
    return false;
}

// For a place or a construction the layout's anchor comes first, then the shift from the settings;
// with neither, control falls through to the first work point, or to the position when there is
// none. The anchor is used as it stands, while shifts are added to position.
CVector2 CBuilding::GetWorkPoint() {
    if (state_ == kBuildingConstruction || state_ == kBuildingPlace) {
        CVector2 anchor;
        if (layouts_->GetAnchor("building_progress", anchor))
            return anchor;
        // A shift of exactly (-1, -1) stands for not set; (-1, 0) is still used as a real shift.
        if (!(settings_.buildProgressDrawShift.x == -1.0f && settings_.buildProgressDrawShift.y == -1.0f))
            return position + settings_.buildProgressDrawShift;
    }
    if ((state_ == kBuildingWork || state_ == kBuildingCycleEnd) &&
        (settings_.workerPlacedInside || !settings_.resourceConcentrateName.empty()))
        return position + settings_.produceProgressDrawShift;
    return workPoints.empty() ? position : workPoints.front();
}

// Leans on the order of the state values: up to kBuildingRepair the setting decides, unless
// typeKind_ always forces the direction, and later states force it in every case.
bool CBuilding::ForcesInteractionDirection() {
    if (!typeKind_->alwaysForcesDirection && state_ <= kBuildingRepair)
        return settings_.applayForceInteractionDirOnBuildInteraction;
    return true;
}

bool CBuilding::IsActionAvailable(int action) {
    const CBuildingAction* record = FindActionRecord(action);
    if (record != nullptr && !StockCovers(*record))
        return false;
    const OrderPrice price = PriceOf(action);
    if (!level_.Resources().HasResources(price.resources, price.workers))
        return false;
    const bool inside = settings_.workerPlacedInside;
    switch (action) {
    case kActionAddWorker:
        // Without a place inside, workers can be added only to a long building process. With
        // workersToBuildCount at 3, a second person targeting it leaves the action open and a
        // third closes it.
        if (!inside)
            return settings_.longTimeBuildingProcces &&
                   (state_ == kBuildingPlace || state_ == kBuildingConstruction) &&
                   level_.Persons().CountPersonsTargeting(this, true) < settings_.workersToBuildCount;
        return state_ >= kBuildingStay && state_ <= kBuildingCycleEnd && !exhausted_ &&
               level_.Persons().CountPersonsTargeting(this, true) < GetWorkerCapacity();
    case kActionRemoveWorker:
        if (inside)
            return state_ == kBuildingWork || state_ == kBuildingCycleEnd;
        if (settings_.longTimeBuildingProcces)
            return state_ == kBuildingConstruction ||
                   (state_ == kBuildingPlace && level_.Persons().CountPersonsWorkingAt(this) >= 1);
        return false;
    case kActionUpgrade:
        return state_ >= kBuildingStay && state_ <= kBuildingCycleEnd && upgradeLevel_ <= 2;
    case kActionBuyWorker:
        return level_.Persons().GetWorkerCount() < level_.Persons().GetMaxWorkers();
    default:
        if (IsBuyAction(action))
            return state_ == kBuildingStay && level_.Persons().CountPersonsTargeting(this, false) == 0;
        return false;
    }
}

bool CBuilding::CanUpgrade() {
    if (upgradeLevel_ > 1 || exhausted_ || !active_)
        return false;
    return !(state_ <= kBuildingRepair || state_ == kBuildingUpgrade);
}

bool CBuilding::CanConcentrateResource() const {
    return !settings_.resourceConcentrateName.empty() && state_ == kBuildingStay;
}

void CBuilding::RefreshPriceWarning() {
    panels_->RefreshPriceWarning();
}

void CBuilding::PulseIfProducesResource(const std::string& resourceName) {
    if (!active_ || exhausted_)
        return;
    const std::string& yield = settings_.resourceConcentrateName.empty() ? settings_.resourceName
                                                                         : settings_.resourceConcentrateName;
    // soldGood may be null, and comparing a std::string with a null pointer is undefined, so the
    // null test has to come first. The resource given for building counts only in kBuildingPlace.
    const bool produces =
        resourceName == yield ||
        (state_ == kBuildingPlace && resourceName == settings_.spawnResourceWhenBuildedName) ||
        (kind_->soldGood != nullptr && resourceName == kind_->soldGood);
    if (produces)
        highlight_.StartPulse(3);
}

void CBuilding::PlaySelectionSound() {
    if (exhausted_ || state_ <= kBuildingRepair || state_ == kBuildingUpgrade ||
        settings_.selectionSound.empty())
        return;
    effects_->PlaySound(settings_.selectionSound);
}

void CBuilding::ShowTutorialHint(CPerson& person) {
    if (person.IsWorker() && pendingAction == kActionAddWorker &&
        (settings_.workerPlacedInside || settings_.longTimeBuildingProcces))
        level_.Dialogs().ProlongAddWorkerTutorial(this);
}

bool CBuilding::OpenClickDialog() {
    if (!attention_->HasDialog())
        return false;
    attention_->FadeOutIcon();
    level_.Dialogs().StartDialog(attention_->GetDialog(), 0.0f);
    attention_->ClearDialog();
    // A border post that costs nothing is finished by its dialog alone: it goes straight to
    // kBuildingStay with no construction, and the state is set before the calls below so that they
    // find it standing.
    if (kind_->borderPost && settings_.buildCost.IsZero()) {
        clickable_ = false;
        state_ = kBuildingStay;
        level_.Scripts().OnBuildingBuilt(this);
        level_.Progress().RecountGoals(position.x, position.y, false, -1);
        links_.UnblockWayPoint();
    }
    effects_->PlaySound("sounds/dialog_click");
    return true;
}

void CBuilding::UpdatePanelFades() {
    UpdatePanels(highlight_.IsHighlighted() && !level_.ActionButtons().IsMouseOverActionButton(),
                 buttons_->IsPointerOverUpgradeButton());
}

void CBuilding::UpdatePanels(bool pointedAt, bool overUpgrade) {
    panels_->Update(pointedAt, overUpgrade);
    // The standing building shows over its place while hovered; once construction has begun
    // the preview fades and goes.
    if (standingPreview_) {
        const bool place = state_ == kBuildingPlace;
        // Rising by 0.02 from -1.2, the preview needs 60 updates of hovering before its value
        // reaches 0 and it shows, about 0.6 s at 2 per second; it sinks at the same rate when the
        // pointer leaves.
        const float value =
            layouts_->StepPreview("stay", place && pointedAt && settings_.drawBuildedBoardOverMouse);
        // StepPreview also answers -1.2 when the preview is missing, so the flag is cleared in
        // that case too once the state has moved on.
        if (!place && value <= 0.0f) {
            layouts_->DropPreview("stay");
            standingPreview_ = false;
        }
    }
    if (level2Preview_)
        layouts_->StepPreview("stay_level_2", overUpgrade);
}
