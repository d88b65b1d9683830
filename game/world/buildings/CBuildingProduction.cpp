// A standing building's production cycles: the work timer, the spawned resources, the end of
// a cycle and the stock running out.
#include <algorithm>

#include "game/foundation/globals/GameGlobals.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingEffects.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/buildings/SplitAmount.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CWorldActionButtons.h"

namespace {

// Extra work time per update with the fast-work cheat or once the level is completed.
constexpr float kFastWorkSeconds = 0.05f;

} // namespace

void CBuilding::StartWork(CPerson* person) {
    animationFactor_ = 1.0f;
    state_ = kBuildingWork;
    // The work timer and the early spawn of the cycle are left as they stand: a cycle that a
    // break-down cut short goes on from where it was when the repaired building is set to work
    // again, without spawning its early items twice.
    // The order's price is now spent on the work: a refund no longer applies.
    paidForOrder_ = {};
    StartInteractionAnimations(person);
    if (kind_->workPacedByLayout && settings_.produceTime > 0.0f) {
        animationFactor_ = layouts_->GetAnimationLength() / settings_.produceTime;
        layouts_->SetAnimationsSpeedFactor(animationFactor_);
    }
    level_.ActionButtons().UpdateWorkerButtons(/*later=*/false);
}

bool CBuilding::StepWorking(CPerson* person) {
    SetLayoutSpeed();
    const bool completed = level_.Progress().AreAllGoalsDone();
    if (completed)
        releaseRequested_ = true;
    if (releaseRequested_) {
        const int working = CountWorkingPersons();
        const bool ends = working == 1 || releaseByFright_;
        // The cycle starts afresh at the next order, its early items with it: a byte left set
        // with the timer at 0 would let the next cycle spawn nothing early.
        if (ends) {
            workTimer_ = 0.0f;
            spawnedThisCycle_ = false;
        }
        level_.ActionButtons().UpdateWorkerButtons(/*later=*/false);
        if (releaseByFright_) {
            // Workers who came in later are put out at the robbers' exit first, when the
            // layout has one.
            CVector2 exit;
            const bool hasExit = layouts_->GetAnchor("remove_by_robber_path", exit);
            for (CPerson* worker : WorkingPersons()) {
                if (working != 1 && hasExit && !worker->Orders().StartedAsFirstWorker())
                    worker->PlaceAt(exit.x, exit.y);
                worker->StartFright(frightSource.x, frightSource.y);
            }
        } else if (working != 1) {
            // One of several workers leaves (one who came in later); the others go on.
            for (CPerson* worker : WorkingPersons()) {
                if (!worker->Orders().StartedAsFirstWorker()) {
                    worker->StopWork(working > 1);
                    break;
                }
            }
        }
        releaseRequested_ = false;
        releaseByFright_ = false;
        if (ends) {
            StartWorkAnimations(true, person);
            state_ = kBuildingStay;
            return true;
        }
    }
    if (pendingItems_.empty()) {
        if (!completed)
            workTimer_ += level_.Status().GetWorkSpeedFactor() * gUpdateStep;
        if (level_.Status().IsCheatFastWork() || completed)
            workTimer_ += kFastWorkSeconds;
        CPerson* atWork = PersonAtWork(person);
        if (atWork && earlyItems_.empty() && atWork->Look().IsStayingAtWork())
            atWork->ResumeActionAnimation();
    }
    if (settings_.spawnLeadTime > 0.0f && !spawnedThisCycle_ &&
        settings_.produceTime - settings_.spawnLeadTime <= workTimer_)
        SpawnEarly();
    if (workTimer_ >= settings_.produceTime)
        state_ = kBuildingCycleEnd;
    return false;
}

void CBuilding::SpawnSplit(const std::string& name, int amount, int parts, float delay,
                           std::list<CSpawnedResource*>* into) {
    const CVector2 at = position + settings_.spawnResourceShift + spawnShift;
    const std::vector<int> items = SplitAmount(amount, parts);
    for (size_t k = 0; k < items.size(); ++k) {
        CSpawnedResource* item = level_.Resources().SpawnResource(at.x, at.y, name, baseKindName, items[k],
                                                                  static_cast<int>(k) + 1, delay);
        if (into && item)
            into->push_back(item);
    }
}

CPerson* CBuilding::PersonAtWork(CPerson* caller) {
    CPerson* first = level_.Persons().FindPersonWorkingAt(this);
    return first ? first : caller;
}

void CBuilding::SpawnEarly() {
    if (!settings_.resourceConcentrateName.empty()) {
        SpawnSplit(settings_.resourceConcentrateName, settings_.resourceConcentrateCount,
                   settings_.spawnResourceBatchCount, spawnDelay_, nullptr);
    } else {
        const CVector2 at = position + settings_.spawnResourceShift + spawnShift;
        for (int k = 1; k <= cycleBatch_; ++k)
            if (CSpawnedResource* item =
                    level_.Resources().SpawnResource(at.x, at.y, settings_.resourceName, baseKindName,
                                                     settings_.resourceCount, k, spawnDelay_))
                earlyItems_.push_back(item);
    }
    // The closing effects play as the early items appear.
    if (kind_->spawnLeadTime > 0.0f)
        StartWorkAnimations(false, nullptr);
    spawnedThisCycle_ = true;
}

bool CBuilding::StepCycleEnd(CPerson* person) {
    SetLayoutSpeed();
    spawnedThisCycle_ = false;
    if (settings_.workerPlacedInside || !settings_.resourceConcentrateName.empty())
        return EndRepeatingCycle(person);

    workTimer_ = 0.0f;
    SpawnSplit(settings_.resourceName, settings_.resourceCount, settings_.spawnResourceBatchCount, 0.0f,
               nullptr);
    bool exhaustedNow = false;
    if (remainingCycles_ > 0) {
        int used = 1;
        if (kind_->trade && !settings_.actionButtons.empty() &&
            settings_.actionButtons.front().produceCount > 0)
            used = settings_.resourceCount / settings_.actionButtons.front().produceCount;
        remainingCycles_ -= used;
        exhaustedNow = remainingCycles_ < 1;
    }
    state_ = kBuildingStay;
    if (exhaustedNow)
        EndWork(true, person);
    else
        StartWorkAnimations(false, person);
    if (typeKind_->refreshesWorkerButtons)
        level_.ActionButtons().UpdateWorkerButtons(/*later=*/false);
    return true;
}

bool CBuilding::EndRepeatingCycle(CPerson* person) {
    const CVector2 at = position + settings_.spawnResourceShift + spawnShift;
    // Each worker's share lies as its own item; the next cycle waits until they are taken.
    auto spawnPending = [&](int count) {
        for (int k = 1; k <= count; ++k)
            if (CSpawnedResource* item = level_.Resources().SpawnResource(
                    at.x, at.y, settings_.resourceName, baseKindName, settings_.resourceCount, k, 0.0f))
                pendingItems_.push_back(item);
    };
    if (kind_->cycleItems == CBuildingKind::CycleItems::kOne)
        spawnPending(1);
    else if (kind_->cycleItems == CBuildingKind::CycleItems::kBatch)
        spawnPending(cycleBatch_);
    if (kind_->cycleEndEffects)
        StartWorkAnimations(false, person);
    if (kind_->earlyItemsPending)
        pendingItems_.splice(pendingItems_.end(), earlyItems_);
    if (kind_->stayAtWork == CBuildingKind::StayAtWork::kCaller && person)
        person->Look().PlayStayAtWork();
    else if (kind_->stayAtWork == CBuildingKind::StayAtWork::kPersonAtWork)
        if (CPerson* atWork = PersonAtWork(person))
            atWork->Look().PlayStayAtWork();
    if (kind_->oneCyclePerOrder) {
        workTimer_ = 0.0f;
        state_ = kBuildingStay;
        return true;
    }
    workTimer_ = 0.0f;
    bool exhaustedNow = false;
    if (remainingCycles_ > 0) {
        remainingCycles_ -= cycleBatch_;
        exhaustedNow = remainingCycles_ < 1;
    }
    if (!exhaustedNow) {
        state_ = kBuildingWork;
        return false;
    }
    EndWork(true, person);
    return true;
}

void CBuilding::StartWaitingForObjects(const std::vector<CEffectList::FlightId>& flights) {
    if (!settings_.startWorkSound.empty())
        effects_->PlaySound(settings_.startWorkSound);
    if (state_ != kBuildingStay)
        return;
    waitedIcons_ = flights;
    state_ = kBuildingWaiting;
}

void CBuilding::UpdateWaitingForObjects() {
    if (state_ != kBuildingWaiting)
        return;
    waitedIcons_.erase(std::remove_if(waitedIcons_.begin(), waitedIcons_.end(),
                                      [this](CEffectList::FlightId flight) {
                                          return !level_.Orders().IsFlyingIconActive(flight);
                                      }),
                       waitedIcons_.end());
    if (waitedIcons_.empty())
        EndWaitingForObjects();
}

void CBuilding::EndWaitingForObjects() {
    state_ = kBuildingWork;
    ShowWaitEndLook();
}

void CBuilding::EndWork(bool exhaustedNow, CPerson* person) {
    if (!exhaustedNow)
        return;
    effects_->PlaySound(settings_.emptySound);
    exhausted_ = true;
    remainingCycles_ = 0;
    state_ = kBuildingStay;
    // The trade hut shows its emptiness on its own objects and keeps taking orders.
    if (kind_->showsEmptinessOnObjects) {
        ShowEmptiedHut();
        StartWorkAnimations(true, person);
    } else {
        settings_.interactipable = false;
        // Only the starts of work cross-fade; the emptied look replaces the standing one.
        Show(upgradeLevel_ <= 1 ? "empty" : "empty_level_2", false);
    }
    std::vector<CPerson*> workers = WorkingPersons();
    if (workers.size() > 1)
        for (CPerson* worker : workers)
            if (worker != person)
                worker->StopWork(true);
}

void CBuilding::DropTakenItems() {
    // Items that have been picked up no longer hold the next cycle back.
    const bool hadPending = !pendingItems_.empty();
    pendingItems_.remove_if(
        [this](CSpawnedResource* item) { return !level_.Resources().IsResourceItemAvailable(item); });
    if (hadPending && pendingItems_.empty() && settings_.workerPlacedInside && state_ == kBuildingWork &&
        settings_.resourceConcentrateName.empty()) {
        animationFactor_ = 1.0f;
        if (kind_->workPacedByLayout && settings_.produceTime > 0.0f) {
            animationFactor_ = layouts_->GetAnimationLength() / settings_.produceTime;
            layouts_->SetAnimationsSpeedFactor(animationFactor_);
        }
        StartInteractionAnimations(nullptr);
    }
}

void CBuilding::UpdateProduction() {
    UpdateWaitingForObjects();
    if (!settings_.resourceConcentrateName.empty() &&
        (state_ == kBuildingWork || state_ == kBuildingCycleEnd))
        DoStep(nullptr);
}
