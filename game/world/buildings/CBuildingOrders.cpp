// Orders for a building: whether one may start, its price and refund, the pending action,
// and what the building answers persons about its workers.
#include <algorithm>

#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingEffects.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelResources.h"

namespace {

bool IsTradeType(const std::string& base) {
    return base == "indian_hut" || base == "sawmill_money" || base == "coal_store";
}

bool IsBuyAction(int action) {
    return action >= kActionBuyFood1 && action <= kActionBuyCoal3;
}

} // namespace

void CBuilding::Pay(const int amounts[4], bool showOnly) {
    level_.Resources().PayResources(amounts[0], amounts[1], amounts[2], amounts[3], position.x, position.y,
                                    showOnly);
}

bool CBuilding::CanAcceptOrder(bool checkPrice, bool acceptIdle, bool showShortage) {
    const int* price = nullptr;
    int workers = servedByMainHero ? 0 : 1;
    switch (state_) {
    case kBuildingPlace:
        // A long construction is paid step by step while it is built, not when it is ordered.
        price = settings_.longTimeBuildingProcces ? nullptr : settings_.buildCost;
        workers = servedByMainHero ? 0 : settings_.workersToBuildCount;
        break;
    case kBuildingBroken:
        price = settings_.repairCost;
        workers = servedByMainHero ? 0 : settings_.workersToBuildCount;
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
    if (state_ != kBuildingStay && !checkPrice)
        return true;
    static const int kFree[4] = {0, 0, 0, 0};
    const int* p = price ? price : kFree;
    if (level_.Resources().HasResources(p[0], p[1], p[2], p[3], workers))
        return true;
    if (showShortage && priceWarnings_) {
        effects_->PlaySound("sounds/not_enough_res");
        static const char* const kNames[4] = {"gold", "food", "wood", "coal"};
        const int stock[4] = {level_.Resources().GetGold(), level_.Resources().GetFood(),
                              level_.Resources().GetWood(), level_.Resources().GetCoal()};
        for (int r = 0; r < 4; ++r)
            if (stock[r] < p[r])
                level_.Resources().HighlightResourceSources(kNames[r]);
    }
    return false;
}

void CBuilding::PayForAction(int action) {
    int price[4] = {0, 0, 0, 0};
    if (IsTradeType(baseKindName) || (settings_.camp && action == kActionBuyWorker)) {
        GetActionCost(action, price[0], price[1], price[2], price[3]);
    } else if (action == kActionUpgrade) {
        std::copy(settings_.upgradeCost, settings_.upgradeCost + 4, price);
    } else if (state_ == kBuildingPlace && !settings_.longTimeBuildingProcces) {
        std::copy(settings_.buildCost, settings_.buildCost + 4, price);
    } else if (state_ == kBuildingBroken) {
        std::copy(settings_.repairCost, settings_.repairCost + 4, price);
    }
    // One order is paid once, however many workers are sent for it: a price already taken and
    // not yet spent or refunded is not taken again.
    if (paidForOrder_ != std::array<int, 4>{})
        return;
    if (price[0] == 0 && price[1] == 0 && price[2] == 0 && price[3] == 0)
        return;
    Pay(price, false);
    for (int r = 0; r < 4; ++r)
        paidForOrder_[static_cast<size_t>(r)] = price[r];
}

void CBuilding::RefundAction(int /*action*/) {
    if (state_ == kBuildingPlace || state_ == kBuildingBroken)
        interactionName_ = settings_.buildInteractionName;
    else if (state_ == kBuildingStay)
        interactionName_ = settings_.interactionName;
    pendingAction = kActionNone;
    // What was taken for the order goes back, whatever the price is now.
    if (paidForOrder_ != std::array<int, 4>{})
        level_.Resources().AddResources(paidForOrder_[0], paidForOrder_[1], paidForOrder_[2],
                                        paidForOrder_[3], position.x, position.y);
    paidForOrder_ = {};
}

void CBuilding::OrderAction(int action) {
    pendingAction = action;
    if (action == kActionNone)
        return;
    if (action == kActionUpgrade)
        interactionName_ = settings_.buildInteractionName;
    if (!IsTradeType(baseKindName))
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

bool CBuilding::IsActionAllowed(int action) {
    for (const CBuildingAction& record : settings_.actionButtons) {
        if (record.type != action)
            continue;
        if (IsBuyAction(action)) {
            const int stock = GetRemainingStock();
            if (stock >= 0 && stock < record.produceCount)
                return false;
        }
        return true;
    }
    return true;
}

int CBuilding::GetWorkersForState() {
    return state_ == kBuildingPlace || state_ == kBuildingBroken ? settings_.workersToBuildCount : 1;
}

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
    if (state_ == kBuildingWork || state_ == kBuildingCycleEnd)
        return !(settings_.workerPlacedInside && settings_.interactionName == "build_building");
    return true;
}

bool CBuilding::HasFreeWorkPlace() {
    return !((state_ == kBuildingWork || state_ == kBuildingCycleEnd) && upgradeLevel_ >= 2);
}

bool CBuilding::IsBlocked() {
    if (settings_.workerPlacedInside && !pendingItems_.empty())
        return pendingAction != kActionUpgrade;
    if (settings_.longTimeBuildingProcces && !HasResourcesForBuildStep())
        return true;
    return false;
}

CVector2 CBuilding::GetWorkPoint() {
    if ((state_ == kBuildingConstruction || state_ == kBuildingPlace) &&
        !(settings_.buildProgressDrawShift.x == -1.0f && settings_.buildProgressDrawShift.y == -1.0f))
        return position + settings_.buildProgressDrawShift;
    if ((state_ == kBuildingWork || state_ == kBuildingCycleEnd) &&
        (settings_.workerPlacedInside || !settings_.resourceConcentrateName.empty()))
        return position + settings_.produceProgressDrawShift;
    return workPoints.empty() ? position : workPoints.front();
}

bool CBuilding::ForcesInteractionDirection() {
    if (typeName_ != "neighbor" && typeName_ != "indian" && state_ <= kBuildingRepair)
        return settings_.applayForceInteractionDirOnBuildInteraction;
    return true;
}
