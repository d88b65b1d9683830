// Walking: orders that become a polyline over the found route, the step along it each update,
// turning and ladders, and what a person does on arrival.
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/classify/CKindTraits.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonShelter.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelScripts.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/roles/CWorldActionButtons.h"
#include "game/world/roles/CWorldSheriff.h"
#include "game/world/route/CWayPoint.h"

// Reads the target still in orders_.target_, so callers run this before they store a new one.
// Otherwise the old camp would keep counting this person as a visitor.
void CPerson::ReleaseShelterAndCamp() {
    orders_.LeaveShelter(kindName);
    if (orders_.target_ && orders_.target_->IsCampStanding())
        orders_.target_->RemoveVisitorOfKind(kindName);
}

// The caller supplies the route. HeroEncounters passes an empty one, and nothing here rejects it.
// The walk name is always set, so a caller wanting another animation name, as UpdateFright does,
// sets it after this returns.
void CPerson::WalkAlongPath(const std::vector<CWayPoint*>& route, CInteractionObj* newTarget, float endX,
                            float endY) {
    look_.animationName_ = "walk";
    if (IsSheriff())
        hostile_.homeFlag_ = false;
    look_.animSpeedFactor_ = 1.0f;
    ReleaseShelterAndCamp();
    orders_.state_ = CPersonState::kWalkToTarget;
    orders_.target_ = newTarget;
    motion_.StartAlongRoute(route, CVector2(endX, endY), look_.walkSpeed_);
}

// Unlike WalkAlongPath, this finds its own route, starting from the way point nearest the person.
// By the time the search can fail, the shelter, the target and the old walk are already given up,
// so failure leaves an idle person with no target.
void CPerson::WalkToWayPoint(CWayPoint* wayPoint, float endX, float endY) {
    look_.animationName_ = "walk";
    look_.animSpeedFactor_ = 1.0f;
    ReleaseShelterAndCamp();
    motion_.ClearWalk();
    orders_.state_ = CPersonState::kWalkToWayPoint;
    orders_.target_ = nullptr;

    CWayPoint* start =
        WayGraphs().FindNearestWayPoint(motion_.position_.x, motion_.position_.y, 150.0f, nullptr);
    std::vector<CWayPoint*> route;
    if (!start || !wayPoint || !WayGraphs().FindPath(start, wayPoint, route, IsGangster()) || route.empty()) {
        orders_.state_ = CPersonState::kIdle;
        look_.animationName_ = "stay";
        return;
    }
    motion_.StartOverRoute(route, CVector2(endX, endY), look_.walkSpeed_);
}

// One update of a walk. Animation and progress advance first. Then the person either moves along
// the path or, at progress 1 or an early stop, arrives.
void CPerson::UpdateWalk() {
    if (UpdateWinTimer() && !orders_.happyWalk_) {
        BeHappy();
        return;
    }
    if (!motion_.walkPath_) {
        // Nothing to walk (the walk was cut short): stand where the person is.
        StandStill(true);
        return;
    }
    // The fast-run multiplier applies to workers, the main hero and the sheriff; everyone else
    // moves at 1. It scales animation and movement alike, which keeps the two in step.
    const float multiplier =
        IsWorker() || IsMainHero() || IsSheriff() ? level_.Status().GetFastRunMultiplier() : 1.0f;
    StepAnimation(multiplier, true);
    motion_.Advance(multiplier);

    // A robber heading for its target may stop short, once it is within gRobberRadiusForEndWalk of
    // the walk's end.
    bool early = false;
    if (IsRobber() && orders_.state_ == CPersonState::kWalkToTarget)
        early = (motion_.GetWalkEnd() - motion_.position_).Length() < gRobberRadiusForEndWalk;
    // A chase may just have replaced the walk, so the rest of this update, which belongs to the
    // old one, is skipped.
    if (CheckHeroChase(false))
        return;

    if (motion_.progress_ < 1.0f && !early) {
        const CPersonMotion::Step step = motion_.MoveAlong();
        // Stepping on or off a ladder restarts the animation cycle from its first frame.
        if (step.ladderChanged)
            look_.frame_ = 0.0f;
        if (step.turned != kDirNone)
            look_.FaceWalking(step.turned, motion_.onLadder_);
        look_.WrapAnimation();
        // Comes last because an encounter can change the state or start another walk.
        CheckEncounters();
        return;
    }
    Arrive(motion_.progress_ >= 1.0f);
}

// reachedEnd is false for a robber that stopped early. Such a robber keeps its place instead of
// being moved to the walk's end.
void CPerson::Arrive(bool reachedEnd) {
    level_.ActionButtons().UpdateWorkerButtons(/*later=*/false);
    if (orders_.target_)
        orders_.target_->ShowTutorialHint(*this);
    // The robber has moved on and is not held by an engagement, so the hero is routed to it again
    // instead of starting work on an empty spot.
    if (IsMainHero() && orders_.target_ && orders_.target_->linkedPerson &&
        orders_.target_->linkedPerson->IsRobber() && !orders_.target_->linkedPerson->hostile_.engaged_) {
        CheckHeroChase(true);
        return;
    }
    motion_.direction_ = kDirNone;
    // The run to the camp is over: ordinary walk frames replace the run_fright ones, and clearing
    // the flag lets CheckEncounters frighten this person again.
    if (orders_.frightened_) {
        orders_.busyDelay_ = 2.5f;
        orders_.frightened_ = false;
        look_.LoadWalkAnimations("walk");
    }
    if (reachedEnd)
        motion_.position_ = motion_.GetWalkEnd();
    // The on-ladder flag stays as the last point stepped on left it: it changes only when the
    // person steps onto a point with the other flag.
    motion_.lastPosition_ = motion_.position_;

    if (orders_.state_ == CPersonState::kWalkToTarget) {
        if (!orders_.target_) {
            StandStill(true);
        } else if (!IsRobber() && orders_.target_->IsCampStanding()) {
            orders_.state_ = CPersonState::kInside;
            // A camp that shelters persons expects this one now that it is inside.
            if (auto* shelter = dynamic_cast<CPersonShelter*>(orders_.target_)) {
                orders_.WaitIn(shelter, kindName);
                // Balances the AddVisitorOfKind call made in UpdateFright when the run to the camp
                // began.
                orders_.target_->RemoveVisitorOfKind(kindName);
            }
            // With no target left, a later ReleaseShelterAndCamp cannot remove the visitor a
            // second time.
            orders_.target_ = nullptr;
            look_.animationName_.clear();
        } else if (IsRobber()) {
            look_.RandomizeAnimSpeed();
            PlayRobberFeared(orders_.target_);
        } else {
            look_.RandomizeAnimSpeed();
            // The + 1 counts the person arriving now. If 3 workers are needed and 2 are at work, 2
            // + 1 >= 3 and work starts; with 1 at work, 2 < 3 and this person waits. A long
            // construction starts without the full crew.
            if (orders_.target_->servedByMainHero &&
                !orders_.target_->CanAcceptOrder(/*checkPrice=*/false, /*acceptIdle=*/true,
                                                 /*showShortage=*/false))
                orders_.state_ = CPersonState::kWaitForWorkers;
            else if (orders_.target_->IsLongConstruction() ||
                     Persons().CountPersonsWorkingAt(orders_.target_) + 1 >=
                         orders_.target_->GetWorkersForState())
                StartWorkOnArrival();
            else
                orders_.state_ = CPersonState::kWaitForWorkers;
        }
        motion_.ClearWalk();
        return;
    }

    // Arrived at a way point.
    motion_.ClearWalk();
    StandStill(true);
    // A bear leaves the level here, at the retreat point ReactToPerson sent it to. A robber back
    // home gets the same timer value DecideRaid sets when a raid is ruled out.
    if (IsBear()) {
        orders_.removed_ = true;
    } else if (IsRobber() && hostile_.homeFlag_) {
        orders_.idleTimer_ = -gRobberCoolDownTime;
    } else if (IsGangster() && level_.Scripts().TakeArrivedGangster(this)) {
        orders_.removed_ = true;
    }
}

// Needs a target, which Arrive has checked. A sheriff bound for a glider kind leaves before kWork
// is set, so the flight replaces ordinary work.
void CPerson::StartWorkOnArrival() {
    level_.Scripts().OnArrivedAtWork(this);
    if (IsSheriff() && CKindTraits::Of(orders_.target_->GetKindName()).sheriffGlider) {
        level_.Sheriff().StartGliderFlight(this, orders_.target_);
        return;
    }
    orders_.state_ = CPersonState::kWork;
    // The call both picks the frames and returns the way the person faces.
    const CDirection facing = PickAnimationFrames("", true);
    if (facing == kDirUp && CKindTraits::Of(orders_.target_->GetKindName()).markedWhenWorkedFacingUp)
        orders_.target_->workedFacingUp = true;
    if (orders_.target_->IsBlocked())
        look_.PlayStayAtWork();
    else
        SelectInteractionAnimName();
    if (orders_.target_->IsUnbuilt())
        look_.RandomizeAnimSpeed();
    else
        look_.animSpeedFactor_ = 1.0f;
}

// Enters kRobbing, where UpdateRobbing plays these frames once and then asks the target for its
// release.
void CPerson::PlayRobberFeared(CInteractionObj* object) {
    look_.RandomizeAnimSpeed();
    orders_.target_ = object;
    orders_.state_ = CPersonState::kRobbing;
    look_.animationName_ = "robber_feared";
    PickAnimationFrames("robber_feared", true);
}
