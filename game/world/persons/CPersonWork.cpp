// Work at buildings and producers, fright, the hero and the sheriff taking on wolves, bears
// and robbers, and the robbers' raids.
#include <string>

#include "game/foundation/geometry/Directions.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/classify/CKindTraits.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/interaction/InteractionPoints.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonShelter.h"
#include "game/world/persons/PersonServices.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelScripts.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CRouteMeasureQueries.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/roles/CWorldActionButtons.h"
#include "game/world/roles/CWorldDialogs.h"
#include "game/world/route/CWayPoint.h"

namespace {

// Both are squared distances: 2500 is a radius of 50, and 7500 is a radius of about 86.6.
constexpr float kHeroEngageNearSquared = 2500.0f;
constexpr float kHeroEngageFarSquared = 7500.0f;
// The wolf tutorial's arrow points down at the wolf from this far above it.
constexpr float kWolfTutorialArrowRise = 80.0f;

// Leaves out the square root, so callers compare the result with a squared radius.
float DistanceSquared(const CVector2& a, const CVector2& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

// --- Work.

void CPerson::StartWorkAt(CInteractionObj* object) {
    // Work begins at once, without a walk: the person is placed directly on the object's first
    // work point. Both positions are set together, as Arrive does, so no movement is left between
    // them.
    if (!object)
        return;
    look_.RandomizeAnimSpeed();
    orders_.LeaveShelter(kindName);
    motion_.ClearWalk();
    orders_.target_ = object;
    // An object without work points is worked at from where the person stands.
    if (!object->workPoints.empty())
        motion_.position_ = motion_.lastPosition_ = object->workPoints.front();
    orders_.state_ = CPersonState::kWork;
    // PickAnimationFrames stands first in the condition so that it runs for every kind of object.
    // Swapping the operands would leave kinds that are not marked without their work frames.
    if (PickAnimationFrames("", true) == kDirUp &&
        CKindTraits::Of(object->GetKindName()).markedWhenWorkedFacingUp)
        object->workedFacingUp = true;
    SelectInteractionAnimName();
}

// Robbers, and persons who are not working, are always visible. Otherwise the object must show its
// workers, and anyone but the first worker is seen only while a work place is free.
bool CPerson::IsVisibleAtWork() const {
    if (orders_.state_ != CPersonState::kWork || IsRobber() || !orders_.target_)
        return true;
    if (!orders_.target_->ShowsWorkerAtWork())
        return false;
    if (!orders_.firstWorker_ && !orders_.target_->HasFreeWorkPlace())
        return false;
    return true;
}

// Advances the work animation, then hands one work step to the target. The code after DoWork runs
// only on the step that completes the action.
void CPerson::UpdateWork() {
    if (!orders_.target_) {
        StandStill(true);
        return;
    }
    // The frame before the advance is kept so that FireIfFrameChanged can tell whether this update
    // reached a new one.
    const int before = look_.AdvanceFrame(Status().GetFastWorkMultiplier());
    look_.WrapAnimation();
    FireIfFrameChanged(before, IsVisibleAtWork());
    CInteractionObj* object = orders_.target_;
    if (!object->DoWork(*this))
        return;
    if (IsSheriff())
        look_.StartSecondIdle();
    // DoWork may have changed this person's state. A frightened worker only loses the target, so
    // the fright goes on, and a hero celebrating a building is not stopped either.
    if (orders_.frightened_) {
        orders_.target_ = nullptr;
    } else if (!(IsMainHero() && orders_.state_ == CPersonState::kCelebrateBuilding)) {
        StopWork(false);
    }
    level_.ActionButtons().UpdateWorkerButtons(/*later=*/false);
    if (IsSheriff())
        look_.idleSpeedFactor_ = 1.0f;
}

// A work point counts only if both coordinates are above zero. For example, (0, 300) is passed
// over and the point is taken from the person's own position less the panel shift. ReactToPerson
// uses the result to place the progress bar.
CVector2 CPerson::GetProgressPanelPoint() const {
    if (orders_.target_) {
        const CVector2 point = orders_.target_->GetWorkPoint();
        if (point.x > 0.0f && point.y > 0.0f)
            return point;
    }
    return CVector2(motion_.position_.x - settings_.progressPanelShift.x,
                    motion_.position_.y - settings_.progressPanelShift.y);
}

// --- Fright.

void CPerson::CheckEncounters() {
    if (orders_.removed_)
        return;
    // The hero and the sheriff take on hostiles instead of fleeing from them.
    if (IsMainHero() || IsSheriff()) {
        HeroEncounters();
        return;
    }
    if (IsWolf() || IsRobber() || IsBear())
        return;
    // Workers use the wolf radius for robbers too. It is squared because the search takes a
    // squared distance.
    const float r2 = gWolfRadiusForWorker * gWolfRadiusForWorker;
    CPerson* wolf = Persons().FindNearestHostile(CLevelPersons::Hostile::kWolf, motion_.position_.x,
                                                 motion_.position_.y, r2, nullptr, false);
    CPerson* robber = Persons().FindNearestHostile(CLevelPersons::Hostile::kRobber, motion_.position_.x,
                                                   motion_.position_.y, r2, nullptr, false);
    // The tutorial opens before the fright is decided, so a person already frightened can trigger
    // it too. ReactToPerson sets the profile flag once a wolf has been dealt with, and that ends
    // these openings.
    if (wolf && wolf->orders_.state_ == CPersonState::kIdle && personservices::HasProfile() &&
        personservices::GetProfileFlag("hero_was_interact_with_wolf") != "yes" &&
        level_.Dialogs().GetOpenDialog() == nullptr)
        level_.Dialogs().StartDialogPointingAt("data/game_dialogs/tutorial_wolf.xml", wolf->GetPosition().x,
                                               wolf->GetPosition().y - kWolfTutorialArrowRise);
    // Someone already running from a fright is left alone. Without this the fright would start
    // over at each step taken near the hostile.
    if (orders_.frightened_ || (!wolf && !robber))
        return;

    look_.LoadWalkAnimations("run_fright");
    CVector2 frightPoint = motion_.position_;
    // Both hostiles react when both are near, but the robber's position is stored last and so
    // decides where the person looks.
    if (wolf) {
        wolf->StartleWolf(*this);
        frightPoint = wolf->GetPosition();
    }
    if (robber) {
        robber->StartleRobber(*this);
        frightPoint = robber->GetPosition();
    }
    orders_.frightened_ = true;
    orders_.state_ = CPersonState::kFright;
    look_.animationName_ = "fright";
    look_.mirror_ = 1;
    // The abandoned order is unwound while the target is still known: the visitor is removed, the
    // price refunded, others on their way stopped and the queue entry dropped. Only then is the
    // pointer cleared.
    if (CInteractionObj* object = orders_.target_) {
        object->RemoveVisitorOfKind(kindName);
        object->RefundAction(object->pendingAction);
        Persons().StopPersonsHeadingTo(object, this);
        level_.Orders().RemoveFromOrderQueue(object, false, true);
        orders_.target_ = nullptr;
    }
    // A walking person keeps facing the way they were going; one standing still turns towards the
    // hostile.
    if (motion_.direction_ == kDirNone)
        motion_.direction_ = GetDirectionFromVector((frightPoint - motion_.position_).Normalized(), true);
    look_.FaceFright(motion_.direction_);
    motion_.direction_ = kDirNone;
    look_.frame_ = 0.0f;
}

// Frightens the person from a given point, facing it. Unlike CheckEncounters, it leaves the
// current target and its order alone.
void CPerson::StartFright(float x, float y) {
    orders_.frightened_ = true;
    orders_.state_ = CPersonState::kFright;
    look_.FaceFright(GetDirectionFromVector((CVector2(x, y) - motion_.position_).Normalized(), false));
    look_.frame_ = 0.0f;
    motion_.direction_ = kDirNone;
    look_.animationName_ = "fright";
}

// Plays the fright through once. Wolves and robbers then return to idle, while everyone else looks
// for a standing camp and runs to it.
void CPerson::UpdateFright() {
    const int before = look_.AdvanceFrame(1.0f);
    if (look_.frame_ < static_cast<float>(look_.current_->Count())) {
        FireIfFrameChanged(before, true);
        return;
    }
    look_.frame_ = 0.0f;
    if (IsWolf() || IsRobber()) {
        look_.mirror_ = 1;
        orders_.state_ = CPersonState::kIdle;
        motion_.direction_ = kDirNone;
        look_.current_ = &look_.stay_;
        look_.animationName_ = "stay";
        return;
    }
    // Stays set during the run, so CheckEncounters does not begin a second fright. Arrive clears
    // it.
    orders_.frightened_ = true;
    std::vector<CWayPoint*> route;
    CInteractionObj* camp = FindStandingCamp(&route);
    if (!camp)
        return; // the fright plays again; the camp is looked for at the next cycle's end
    look_.LoadWalkAnimations("run_fright");
    const CVector2 end = FirstWorkPoint(*camp);
    WalkAlongPath(route, camp, end.x, end.y);
    // Registered after WalkAlongPath, whose release step would take the visitor off again if the
    // old target were this same camp.
    camp->AddVisitorOfKind(kindName);
    // WalkAlongPath has just set the name to walk, so it is replaced here.
    look_.animationName_ = "run_fright";
}

// Turns a hostile towards the person who came near. UpdateFright later returns it to idle.
void CPerson::Startle(const CPerson& person, const char* action) {
    orders_.state_ = CPersonState::kFright;
    look_.PlayStartled(action, (person.GetPosition() - motion_.position_).Normalized());
}

void CPerson::StartleWolf(const CPerson& person) {
    // A wolf that is retreating, acted on or already startled is not interrupted.
    if (orders_.state_ == CPersonState::kIdle)
        Startle(person, "wolf_feared");
}

void CPerson::StartleRobber(const CPerson& person) {
    // Only a robber on its way to a target is startled. UpdateFright leaves it idle afterwards, so
    // the interrupted walk is not resumed.
    if (orders_.state_ == CPersonState::kWalkToTarget)
        Startle(person, "robber_feared");
}

// --- The hero and the sheriff.

void CPerson::HeroEncounters() {
    // The wolf the hero is already sent to is left out of the search, so he is not ordered to it
    // again at every step. While he is after one wolf, others are sought within about 86.6 instead
    // of 50.
    CPerson* excluded =
        orders_.target_ && orders_.target_->linkedPerson && orders_.target_->linkedPerson->IsWolf()
            ? orders_.target_->linkedPerson
            : nullptr;
    const float r2 = excluded ? kHeroEngageFarSquared : kHeroEngageNearSquared;
    CPerson* wolf = Persons().FindNearestHostile(CLevelPersons::Hostile::kWolf, motion_.position_.x,
                                                 motion_.position_.y, r2, excluded, true);
    std::vector<CWayPoint*> route;
    // ReactToPerson clears a wolf's homeFlag_ when it sends the wolf away, so a retreating wolf is
    // not engaged again.
    if (wolf && wolf->GetPersonTarget() && wolf->hostile_.homeFlag_) {
        CInteractionObj* wolfTarget = wolf->GetPersonTarget();
        CWayPoint* start =
            WayGraphs().FindNearestWayPoint(motion_.position_.x, motion_.position_.y, 100.0f, nullptr);
        CWayPoint* goal = FirstUseWayPoint(wolfTarget);
        // The route only proves that the wolf can be reached. The walk below is given an empty
        // route and the wolf's work point as its end.
        if (start && goal && WayGraphs().FindPath(start, goal, route, false)) {
            // The refund must come before WalkAlongPath, which overwrites the target that holds
            // the pending action.
            if (orders_.target_)
                orders_.target_->RefundAction(orders_.target_->pendingAction);
            const CVector2 end = FirstWorkPoint(*wolfTarget);
            WalkAlongPath({}, wolfTarget, end.x, end.y);
            Persons().OnHostileEngaged(CLevelPersons::Hostile::kWolf, this, wolf);
            if (IsSheriff())
                hostile_.homeFlag_ = false;
            return;
        }
    }
    CPerson* robber = Persons().FindNearestHostile(CLevelPersons::Hostile::kRobber, motion_.position_.x,
                                                   motion_.position_.y, kHeroEngageFarSquared, nullptr, true);
    // Skips robbers on the way home, those already engaged and those without a target object to
    // send the hero to.
    if (!robber || robber->hostile_.homeFlag_ || robber->hostile_.engaged_ || !robber->GetPersonTarget())
        return;
    CWayPoint* start =
        WayGraphs().FindNearestWayPoint(motion_.position_.x, motion_.position_.y, 100.0f, nullptr);
    CWayPoint* goal =
        WayGraphs().FindNearestWayPoint(robber->GetPosition().x, robber->GetPosition().y, 100.0f, nullptr);
    if (!start || !goal || !WayGraphs().FindPath(start, goal, route, false))
        return;
    if (orders_.target_)
        orders_.target_->RefundAction(orders_.target_->pendingAction);
    const CVector2 end = GetDirectionOffset(robber->GetPosition().x, robber->GetPosition().y,
                                            motion_.position_.x, motion_.position_.y);
    WalkAlongPath({}, robber->GetPersonTarget(), end.x, end.y);
    // The robber is halted because the walk's end was worked out from where it stands now. The
    // engaged flag also makes Arrive start the hero's work instead of another chase.
    robber->StandStill(false);
    robber->hostile_.SetEngaged(true);
    Persons().OnHostileEngaged(CLevelPersons::Hostile::kRobber, this, robber);
    if (IsSheriff())
        hostile_.homeFlag_ = false;
}

// Redirects the hero or the sheriff when the robber they are after has moved away from the end of
// their walk. True tells UpdateWalk to skip the rest of its step, and it is returned even when no
// route was found and the old walk remains. With force, the distance is not looked at.
bool CPerson::CheckHeroChase(bool force) {
    if ((!IsMainHero() && !IsSheriff()) || !orders_.target_ || !orders_.target_->linkedPerson ||
        !orders_.target_->linkedPerson->IsRobber())
        return false;
    const CPerson& robber = *orders_.target_->linkedPerson;
    // With the walk ending at (300, 200), a robber at (350, 280) gives 2500 + 6400 = 8900, below
    // 10000, so the walk stands. At (360, 280) the sum is exactly 10000 and a new route is sought.
    if (!force && DistanceSquared(motion_.GetWalkEnd(), robber.GetPosition()) < 100.0f * 100.0f)
        return false;
    CWayPoint* start =
        WayGraphs().FindNearestWayPoint(motion_.position_.x, motion_.position_.y, 250.0f, nullptr);
    CWayPoint* goal =
        WayGraphs().FindNearestWayPoint(robber.GetPosition().x, robber.GetPosition().y, 250.0f, nullptr);
    std::vector<CWayPoint*> route;
    if (start && goal && WayGraphs().FindPath(start, goal, route, false))
        WalkAlongPath(route, orders_.target_, robber.GetPosition().x, robber.GetPosition().y);
    return true;
}

// Called for every work step of the hero. The first call starts the reaction, later ones wait for
// it to finish, and the call that sends the hostile away returns true. For persons who are not
// hostile it always returns false.
bool CPerson::ReactToPerson(CPerson& hero) {
    if (!IsWolf() && !IsBear() && !IsRobber())
        return false;
    hostile_.engaged_ = false;
    orders_.progressBarPoint_ = hero.GetProgressPanelPoint();
    // Entered once per reaction. Resetting actionTime_ matters because UpdateActedOn adds to it
    // and a looped animation is judged by that total.
    if (orders_.state_ != CPersonState::kActedOn) {
        look_.frame_ = 0.0f;
        orders_.actionTime_ = 0.0f;
        orders_.state_ = CPersonState::kActedOn;
        const char* action = IsWolf()           ? "wolf_feared"
                             : IsBear()         ? "feeding"
                             : hero.IsSheriff() ? "arrest"
                                                : "fright";
        look_.animationName_ = action;
        auto found = look_.interactionAnimations_.find(action);
        // If the animation is not found, the frames already in use keep playing and the state is
        // still kActedOn.
        if (found != look_.interactionAnimations_.end()) {
            look_.frame_ = 0.0f;
            look_.mirror_ = 1;
            look_.FaceWith(found->second,
                           GetDirectionFromVector((hero.GetPosition() - motion_.position_).Normalized(),
                                                  !found->second.rightUp.Empty()));
        }
        if (IsWolf())
            level_.Dialogs().EndWolfTutorialPage();
        return false;
    }
    // A looped animation has no final frame to wait for, so it ends by elapsed time; one that
    // plays once ends at its last frame.
    const bool finished = look_.current_->looped ? look_.GetActionDuration() < orders_.actionTime_
                                                 : look_.current_->IsAtLastFrame(look_.frame_);
    // Once all goals are done, or with the fast work cheat, the reaction ends without waiting for
    // the animation.
    if (!level_.Progress().AreAllGoalsDone() && !finished && !Status().IsCheatFastWork())
        return false;
    if (IsWolf()) {
        // A wolf needs exactly two way points, the second being its retreat. Bears below follow
        // the same rule, while a robber needs exactly one, its way home.
        if (motion_.wayList_.size() == 2) {
            hostile_.homeFlag_ = false;
            look_.LoadWalkAnimations("run");
            WalkToWayPoint(motion_.wayList_[1], 0.0f, 0.0f);
        } else {
            // Without a retreat point the wolf stays at its post, no longer acted on.
            StandStill(true);
        }
        personservices::SetProfileFlag("hero_was_interact_with_wolf", "yes");
        level_.Dialogs().ProlongWolfTutorial();
    } else if (IsRobber()) {
        if (motion_.wayList_.size() == 1) {
            // Marks the robber as going home: HeroEncounters then ignores it, and Arrive starts
            // its cool-down.
            hostile_.homeFlag_ = true;
            hostile_.robberOnScreenTime_ = 0.0f;
            hostile_.lastRaidTarget_ = nullptr;
            // A sheriff's arrest makes the robber vanish on the spot; from anyone else it runs
            // home.
            if (hero.IsSheriff()) {
                orders_.state_ = CPersonState::kVanish;
            } else {
                look_.LoadWalkAnimations("run_fright");
                WalkToWayPoint(motion_.wayList_[0], 0.0f, 0.0f);
            }
        } else {
            StandStill(true);
        }
    } else {
        // The way point is freed before the bear's own route is sought, and also when the bear has
        // no retreat and stays.
        if (motion_.blockedWayPoint_)
            motion_.blockedWayPoint_->blocked = false;
        if (motion_.wayList_.size() == 2)
            WalkToWayPoint(motion_.wayList_[1], 0.0f, 0.0f);
        else
            StandStill(true);
        level_.Progress().RecountGoals(motion_.position_.x, motion_.position_.y, false, -1);
        level_.Scripts().OnBearFed(this);
    }
    // CPersonsInteractionObj::DoWork takes true as the sign that the order is complete and its
    // price spent.
    return true;
}

// The fast work multiplier shortens looped reactions through actionTime_, while the animation
// itself keeps its normal speed.
void CPerson::UpdateActedOn() {
    StepAnimation(1.0f, IsVisibleAtWork());
    orders_.actionTime_ += Status().GetFastWorkMultiplier() * gUpdateStep;
}

// Wolves and bears take orders only while idle, so one that is reacting or retreating refuses. A
// robber can be targeted in any state.
bool CPerson::CanBeActedOn() const {
    if (!IsWolf() && !IsBear())
        return true;
    return orders_.state_ == CPersonState::kIdle;
}

// --- Robbers.

bool CPerson::IsRobberOnScreen(bool screenTest) const {
    // A robber idling at home does not count, whatever its position.
    if (!IsRobber() || (orders_.state_ == CPersonState::kIdle && hostile_.homeFlag_))
        return false;
    if (!screenTest)
        return true;
    const int x = TruncateToInt(motion_.position_.x);
    const int y = TruncateToInt(motion_.position_.y);
    // The margin of 10 applies to the left and right edges only. At a width of 1024, x may run
    // from 10 to 1013.
    return x >= 10 && x < personservices::ScreenWidth() - 10 && y >= 0 && y < personservices::ScreenHeight();
}

// Plays the robbing animation once, then releases the target and ends the work.
void CPerson::UpdateRobbing() {
    const int before = look_.AdvanceFrame(1.0f);
    const int count = look_.current_->Count();
    if (look_.frame_ < static_cast<float>(count)) {
        FireIfFrameChanged(before, true);
        return;
    }
    // Holds the last frame instead of wrapping; an animation without frames gets 0 rather than -1.
    look_.frame_ = static_cast<float>(count > 0 ? count - 1 : 0);
    if (orders_.target_) {
        // Stored before the release is requested, so the position is already in place when the
        // target handles it.
        orders_.target_->frightSource = motion_.position_;
        orders_.target_->RequestRelease(true);
    }
    StopWork(false);
}

// Picks a target and sets off. homeFlag_ and lastRaidTarget_ change only once a route is known, so
// a failed attempt leaves the robber as it was.
void CPerson::DecideRaid() {
    // A robber at home gives way to another active one. Any of these obstacles puts the timer back
    // to the cool-down value.
    if ((hostile_.homeFlag_ && Persons().FindActiveRobber(false)) || level_.Progress().AreAllGoalsDone() ||
        level_.Dialogs().GetOpenDialog() != nullptr) {
        orders_.idleTimer_ = -gRobberCoolDownTime;
        return;
    }
    CInteractionObj* raid = nullptr;
    // Tried in order until one yields a target: both queries with 350 come before those with 0,
    // and within each pair true comes before false.
    const CRouteMeasureQueries::RobberTargetQuery queries[] = {
        {this, hostile_.lastRaidTarget_, true, 350.0f},
        {this, hostile_.lastRaidTarget_, false, 350.0f},
        {this, hostile_.lastRaidTarget_, true, 0.0f},
        {this, hostile_.lastRaidTarget_, false, 0.0f},
    };
    for (const auto& query : queries)
        if ((raid = RouteMeasures().PickRobberTarget(query)))
            break;
    if (!raid) {
        orders_.idleTimer_ = 0.0f;
        return;
    }
    // Checked before the front() calls below, which are undefined on an empty list.
    if (raid->workPoints.empty() || raid->useWayPoints.empty() || !raid->useWayPoints.front())
        return;
    CWayPoint* start =
        WayGraphs().FindNearestWayPoint(motion_.position_.x, motion_.position_.y, 250.0f, nullptr);
    std::vector<CWayPoint*> route;
    if (!start || !WayGraphs().FindPath(start, raid->useWayPoints.front(), route, false))
        return; // tried again at the next update
    look_.LoadWalkAnimations("walk");
    hostile_.homeFlag_ = false;
    hostile_.lastRaidTarget_ = raid;
    WalkAlongPath(route, raid, raid->workPoints.front().x, raid->workPoints.front().y);
}
