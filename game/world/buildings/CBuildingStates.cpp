// The building's state machine: the work step a person drives and the per-update
// housekeeping the level board drives.
#include <algorithm>
#include <cstdio>

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingAttention.h"
#include "game/world/buildings/CBuildingButtons.h"
#include "game/world/buildings/CBuildingEffects.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelScripts.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CWorldActionButtons.h"
#include "game/world/route/CWayPoint.h"

namespace {

// A waiting long construction complains each time its timer passes this many seconds.
constexpr float kComplaintSeconds = 10.0f;
// The selection stays lit this many seconds after the pointer has left it.
constexpr float kLitAfterLeaving = 0.2f;

} // namespace

void CBuilding::Show(const std::string& folder, bool fadeOld) {
    layouts_->Show(folder, fadeOld);
    layoutPathCentres_.clear();
    buttons_->ReadAnchors();
}

std::string CBuilding::StageFolder(const char* base) const {
    if (stage_ <= 0)
        return base;
    return std::string(base) + "_" + std::to_string(stage_ + 1);
}

int CBuilding::CountWorkingPersons() {
    return level_.Persons().CountPersonsWorkingAt(this);
}

std::vector<CPerson*> CBuilding::WorkingPersons() {
    std::vector<CPerson*> persons;
    level_.Persons().CollectPersonsWorkingAt(persons, this);
    return persons;
}

CVector2 CBuilding::PointOf(CPerson* person) {
    return person ? person->GetPosition() : position;
}

void CBuilding::SetTargetTime(float setting) {
    const float length = layouts_->GetAnimationLength();
    if (!(setting > 0.0f)) {
        targetTime_ = length;
        animationFactor_ = 1.0f;
        return;
    }
    targetTime_ = setting;
    if (settings_.applayBuildTimeToBuildAnim) {
        animationFactor_ = length / setting;
        layouts_->SetAnimationsSpeedFactor(animationFactor_);
    }
}

void CBuilding::SetLayoutSpeed() {
    float workers = 1.0f;
    if (state_ == kBuildingConstruction && settings_.longTimeBuildingProcces && !paused_)
        workers = static_cast<float>(CountWorkingPersons());
    layouts_->SetAnimationsSpeedFactor(level_.Status().GetWorkSpeedFactor() * animationFactor_ * workers);
}

void CBuilding::UnblockWayPoint() {
    if (settings_.obstacle)
        links_.UnblockWayPoint();
}

bool CBuilding::DoWork(CPerson& person) {
    return DoStep(&person);
}

bool CBuilding::DoStep(CPerson* person) {
    if (stepTaken_)
        return false;
    stepTaken_ = true;
    lastWorker_ = person;
    progressPoint_ = person ? person->GetProgressPanelPoint() : GetWorkPoint();
    switch (state_) {
    case kBuildingPlace:
        return StepBuildingPlace(person);
    case kBuildingConstruction:
        return StepConstruction(person);
    case kBuildingBroken:
        return StepBroken(person);
    case kBuildingRepair:
        return StepRepair();
    case kBuildingStay:
        return StepStay(person);
    case kBuildingWork:
        return StepWorking(person);
    case kBuildingCycleEnd:
        return StepCycleEnd(person);
    case kBuildingWaiting:
        return false;
    case kBuildingUpgrade:
        return StepUpgrade(person);
    }
    return false;
}

bool CBuilding::StepBuildingPlace(CPerson* person) {
    StartBorderPostBlast();
    level_.ActionButtons().UpdateWorkerButtons(/*later=*/false);
    StartConstructionLayout(person);
    state_ = kBuildingConstruction;
    progress_ = 0.0f;
    SetTargetTime(settings_.buildTime);
    // The order's price is now spent on the work: a refund no longer applies.
    paidForOrder_ = {};
    links_.ShowStartObjects();
    level_.Scripts().OnConstructionStarted(this);
    return false;
}

bool CBuilding::StepConstruction(CPerson* person) {
    if (settings_.longTimeBuildingProcces) {
        if (releaseRequested_) {
            releaseRequested_ = false;
            level_.ActionButtons().UpdateWorkerButtons(/*later=*/false);
            if (CountWorkingPersons() == 1) {
                paused_ = true;
                layouts_->PauseAnimations(true);
            }
            return true;
        }
        if (paused_) {
            if (HasResourcesForBuildStep()) {
                attention_->HideTutorialArrow();
                paused_ = false;
                layouts_->PauseAnimations(false);
            } else {
                complaintTimer_ += gUpdateStep;
                if (complaintTimer_ > kComplaintSeconds) {
                    complaintTimer_ = 0.0f;
                    if (person)
                        person->Look().PlayAttention();
                }
            }
        }
    }
    SetLayoutSpeed();
    if (progress_ > targetTime_ || level_.Status().IsCheatFastWork())
        return EndConstruction(person);
    return false;
}

bool CBuilding::EndConstruction(CPerson* person) {
    if (!settings_.spawnResourceWhenBuildedName.empty())
        level_.Resources().SpawnResource(position.x + spawnShift.x, position.y + spawnShift.y,
                                         settings_.spawnResourceWhenBuildedName, baseKindName,
                                         settings_.spawnResourceWhenBuildedCount, 1, 0.0f);
    if (settings_.longTimeBuildingProcces)
        stepPayment_.PayRest(level_.Resources(), position);
    progress_ = 0.0f;

    if (stage_ + 1 < settings_.buildCountToBuild) {
        ++stage_;
        state_ = kBuildingPlace;
        Show(StageFolder("building_place"), false);
        if (layouts_->HasPathObjects())
            BindWayPoints();
        // The build cost is the price of the whole building: the first stage has paid all of
        // it, so the later stages owe nothing.
        return true;
    }

    if (settings_.research) {
        state_ = kBuildingStay;
        SetActive(false);
        links_.RevealLinkedBuilding();
        if (person)
            person->CelebrateBuilding();
        FinishStanding(true);
        return true;
    }

    ShowBuiltLayout();
    if (layouts_->HasPathObjects())
        BindWayPoints();
    state_ = kBuildingStay;
    interactionName_ = settings_.interactionName;
    if (kind_->housesOwnWorker || settings_.camp) {
        if (CPerson* worker = level_.Persons().AddPerson(this, "worker")) {
            if (kind_->housesOwnWorker) {
                worker->Orders().SetUncounted();
                worker->StartWorkAt(this);
            }
        }
    }
    UnblockWayPoint();
    FinishStanding(true);
    FadeOutBorderObjects();
    if (settings_.longTimeBuildingProcces)
        for (CPerson* worker : WorkingPersons())
            worker->StopWork(false);
    return true;
}

void CBuilding::FinishStanding(bool finishedFlag) {
    level_.Progress().RecountGoals(position.x, position.y, false, -1);
    level_.ActionButtons().UpdateWorkerButtons(/*later=*/false);
    usesHammerImage_ = false;
    SetupWorkAnimations(finishedFlag);
    level_.Scripts().OnBuildingBuilt(this);
}

bool CBuilding::StepBroken(CPerson* person) {
    state_ = kBuildingRepair;
    progress_ = 0.0f;
    Show("repair_process", true);
    layouts_->KeepNearestActionEmitter(PointOf(person));
    SetTargetTime(settings_.repairTime);
    paidForOrder_ = {};
    links_.ShowStartObjects();
    level_.Scripts().OnConstructionStarted(this);
    return false;
}

bool CBuilding::StepRepair() {
    SetLayoutSpeed();
    if (!layouts_->AreAnimationsFinished() && !level_.Status().IsCheatFastWork())
        return false;
    Show(upgradeLevel_ >= 2 ? "stay_level_2" : "stay", false);
    if (layouts_->HasPathObjects())
        BindWayPoints();
    state_ = kBuildingStay;
    progress_ = 0.0f;
    UnblockWayPoint();
    level_.Persons().RecallPersonsFrom(this);
    level_.Progress().RecountGoals(position.x, position.y, false, -1);
    level_.ActionButtons().UpdateWorkerButtons(/*later=*/false);
    interactionName_ = settings_.interactionName;
    usesHammerImage_ = false;
    SetupWorkAnimations(false);
    return true;
}

bool CBuilding::StepStay(CPerson* person) {
    if (pendingAction == kActionUpgrade) {
        progress_ = 0.0f;
        state_ = kBuildingUpgrade;
        Show("upgrade_process", true);
        layouts_->KeepNearestActionEmitter(PointOf(person));
        SetTargetTime(settings_.upgradeTime);
        paidForOrder_ = {};
        return false;
    }
    StartWork(person);
    return false;
}

bool CBuilding::StepUpgrade(CPerson* person) {
    SetLayoutSpeed();
    if (!(progress_ > targetTime_) && !level_.Status().IsCheatFastWork())
        return false;
    ++upgradeLevel_;
    state_ = kBuildingStay;
    pendingAction = kActionNone;
    progress_ = 0.0f;
    ShowBuiltLayout();
    if (layouts_->HasPathObjects())
        BindWayPoints();
    level_.Progress().RecountGoals(position.x, position.y, false, -1);
    level_.ActionButtons().UpdateWorkerButtons(/*later=*/false);
    interactionName_ = settings_.interactionName;
    level_.Persons().SetBuildingOccupant(this, person);
    SetupWorkAnimations(false);
    return true;
}

bool CBuilding::HasResourcesForBuildStep() {
    if (!settings_.longTimeBuildingProcces)
        return true;
    return stepPayment_.CanPayNextUnit(level_.Resources());
}

void CBuilding::AdvanceConstruction() {
    const float speed = level_.Status().GetWorkSpeedFactor();
    if (!settings_.longTimeBuildingProcces) {
        progress_ += speed * gUpdateStep;
        return;
    }
    if (HasResourcesForBuildStep()) {
        if (!hadResources_) {
            for (CPerson* worker : WorkingPersons())
                if (worker->Look().IsStayingAtWork())
                    worker->ResumeActionAnimation();
            layouts_->PauseAnimations(false);
            complaintTimer_ = 0.0f;
            paused_ = false;
        }
        hadResources_ = true;
        const float step = speed * gUpdateStep * static_cast<float>(CountWorkingPersons());
        progress_ += step;
        // Each second of progress pays its share of the price over the construction time.
        stepPayment_.Advance(step, targetTime_, level_.Resources());
        stepPayment_.ShowPaid(settings_.longTimeBuildingAliquotVal, level_.Resources(), position);
        return;
    }
    if (hadResources_) {
        for (CPerson* worker : WorkingPersons())
            if (!worker->Look().IsStayingAtWork())
                worker->Look().PlayStayAtWork();
        layouts_->PauseAnimations(true);
        paused_ = true;
        // Unless the player is looking at it already, an arrow points at the stalled work.
        if (level_.Orders().GetSelectedObject() != this && CountWorkingPersons() > 0)
            attention_->ShowTutorialArrow();
    }
    hadResources_ = false;
}

void CBuilding::UpdateFrame() {
    stepTaken_ = false;
    // The bar fades by the state the work steps of this update left, also for a building
    // that is out of play.
    UpdateProgressBarAlpha();
    if (lastWorker_ && !lastWorker_->IsIdle())
        lastWorker_ = nullptr;
    if (!active_) {
        // The board hovers only active buildings: one that went out under the pointer (a
        // finished research point) would otherwise keep its hover, and its panel, for good.
        highlight_.ClearHighlight();
        UpdatePanelFades();
        return;
    }
    if (breakDownDelay_ > 0.0f) {
        breakDownDelay_ -= gUpdateStep;
        if (breakDownDelay_ <= 0.0f)
            BreakDown(0.0f, true);
    }

    attention_->UpdateTutorialArrow();
    CLevelOrders& orders = level_.Orders();
    // Where the pointer selects, the selection stays lit a moment after the pointer has left it.
    const bool justLeft = gSelectBuildingByMouseOver && orders.GetSelectedObject() == this &&
                          orders.GetSelectionAwayTime() < kLitAfterLeaving;
    highlight_.Update(orders.GetHoveredObject() == this || justLeft);
    // Before the layouts update, so that work effects restarted by a taken item show from
    // this update on.
    DropTakenItems();

    switch (state_) {
    case kBuildingConstruction:
        AdvanceConstruction();
        break;
    case kBuildingRepair:
    case kBuildingUpgrade:
        progress_ += level_.Status().GetWorkSpeedFactor() * gUpdateStep;
        break;
    default:
        progress_ = 0.0f;
        break;
    }
    // The old layout fades where it stood in the last update; the building's own keyframe
    // animation then moves every layout before the current one updates.
    layouts_->UpdateFading();
    UpdateOwnAnimation();
    layouts_->UpdateCurrent();
    layouts_->ShowSelectionMarker(level_.Orders().GetSelectedObject() == this);
    UpdateHighlightLevel();
    // The panels show the building as the work steps of the persons left it: a building that
    // works by itself steps after them, and what that step changes shows from the next update.
    UpdatePanelFades();
    UpdateProduction();
    attention_->UpdateIcon();
}

void CBuilding::BreakDown(float delay, bool explosion) {
    if (delay > 0.0f) {
        breakDownDelay_ = delay;
        return;
    }
    breakDownDelay_ = 0.0f;
    if (kind_->breaksToPlace) {
        // The stages it had finished stay done: the rebuild is the last stage's work.
        state_ = kBuildingPlace;
        Show("building_place", true);
    } else {
        state_ = kBuildingBroken;
        Show("broken", true);
    }
    interactionName_ = settings_.buildInteractionName;
    usesHammerImage_ = true;
    if (explosion) {
        const CVector2 at = levelObject_ ? levelObject_->GetPosition() : position;
        effects_->SpawnEmitter("level_10_explsion", at.x, at.y);
    }
    setByScript_ = false;
}

void CBuilding::SetBuilt() {
    Show("stay", false);
    state_ = kBuildingStay;
    progress_ = 0.0f;
    setByScript_ = true;
    interactionName_ = settings_.interactionName;
    SetupWorkAnimations(false);
}

void CBuilding::RequestRelease(bool fright) {
    const bool working = state_ == kBuildingWork || state_ == kBuildingCycleEnd;
    if (settings_.workerPlacedInside) {
        if (working) {
            releaseRequested_ = true;
            releaseByFright_ = fright;
        }
        return;
    }
    if (settings_.longTimeBuildingProcces && state_ == kBuildingConstruction) {
        releaseRequested_ = true;
        return;
    }
    if (!fright)
        return;
    if (working) {
        releaseRequested_ = true;
        releaseByFright_ = true;
    } else if (lastWorker_) {
        lastWorker_->StartFright(frightSource.x, frightSource.y);
    }
}

float CBuilding::GetProgress() {
    switch (state_) {
    case kBuildingConstruction:
    case kBuildingRepair:
    case kBuildingUpgrade:
        return targetTime_ != 0.0f ? progress_ / targetTime_ : 0.0f;
    case kBuildingWork:
    case kBuildingCycleEnd:
        // A produce time of 0 gives an endless fraction (a full bar) or, before the first step,
        // none at all; the bars that read it hold it to 0..1 and take a NaN as 0.
        return workTimer_ / settings_.produceTime;
    default:
        return 0.0f;
    }
}

bool CBuilding::CanBeRobberTarget(bool ignoreIdle) {
    if (!active_ || !settings_.canBeRobberTarget)
        return false;
    return state_ == kBuildingWork || state_ == kBuildingCycleEnd || (state_ == kBuildingStay && !ignoreIdle);
}

bool CBuilding::IsCampStanding() {
    return settings_.camp && state_ == kBuildingStay && !setByScript_;
}

void CBuilding::UpdateHighlightLevel() {
    bool shown = true;
    if (state_ == kBuildingRepair || state_ == kBuildingUpgrade)
        shown = false;
    if (state_ == kBuildingConstruction &&
        !(settings_.longTimeBuildingProcces && settings_.canBeSelectedWhenBuilded))
        shown = false;
    if (state_ >= kBuildingStay && !settings_.canBeSelectedWhenBuilded)
        shown = false;
    if (exhausted_ && !kind_->trade)
        shown = false;
    highlight_.UpdateLevel(shown);
}

bool CBuilding::HitTest(int x, int y, bool withButtons) {
    if (!active_ || !clickable_ || (IsBuilt() && !settings_.canBeSelectedWhenBuilded))
        return false;
    if (attention_->HitsIcon(x, y))
        return true;
    if (withButtons && buttons_->Contains(x, y))
        return true;
    return layouts_->ContainsPoint(x, y);
}
