// The person's state machine: the frame of every update around the state handlers, idling,
// playing once, waiting inside, waiting for co-workers, celebrating and vanishing, the orders
// that change state and the questions the level board asks.
#include <algorithm>

#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonShelter.h"
#include "game/world/persons/PersonServices.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelScripts.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CLevelWin.h"
#include "game/world/roles/CRouteMeasureQueries.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/roles/CWorldDialogs.h"
#include "game/world/roles/CWorldSheriff.h"
#include "game/world/route/CWayPoint.h"

namespace {

// value - amount, not below 0.
float FadeDown(float value, float amount) {
    return std::max(0.0f, value - amount);
}

} // namespace

// Events belong to whole frames while frame_ is fractional: going from 3.2 to 3.9 fires nothing,
// going from 3.9 to 4.1 fires frame 4.
void CPerson::FireIfFrameChanged(int before, bool fireEvents) {
    const int now = TruncateToInt(look_.frame_);
    if (fireEvents && now != before)
        FireFrameEvents(now);
}

// Wrapping comes before the events, so that they are fired for the wrapped frame and not for one
// past the end. The result tells the caller that the animation has run out, which is when idling
// and playing once move on.
bool CPerson::StepAnimation(float multiplier, bool fireEvents) {
    const int before = look_.AdvanceFrame(multiplier);
    const bool ended = look_.WrapAnimation();
    FireIfFrameChanged(before, fireEvents);
    return ended;
}

// The early returns are ordered by how much they suspend. A removed person only fades its progress
// bar, a leaving one only fades itself, and a held or delayed one still steps its bar and sounds.
// Past them, the parts shared by all states are stepped first and then exactly one state handler
// runs.
void CPerson::Update(CInteractionObj* hoveredObject) {
    const float dt = gUpdateStep;
    if (orders_.removed_) {
        panels_.StepProgressBar(false, dt);
        return;
    }
    if (orders_.leaving_) {
        // From full alpha this takes half a second; Remove then sets removed_, so the next update
        // ends in the branch above.
        look_.drawAlpha_ = FadeDown(look_.drawAlpha_, 2.0f * dt);
        if (look_.drawAlpha_ <= 0.0f)
            Remove();
        return;
    }
    panels_.StepProgressBar(orders_.state_ == CPersonState::kActedOn, dt);
    look_.UpdateSounds(dt);
    // The hold returns before the start delay is touched, so the two run one after the other and
    // not side by side.
    if (orders_.holdTime_ > 0.0f) {
        orders_.holdTime_ -= dt;
        return;
    }
    if (orders_.startDelay_ > 0.0f) {
        orders_.startDelay_ -= dt;
        return;
    }
    // homeFlag_ reads differently by kind: a robber is out while it is false, whereas a wolf or
    // sheriff sets it on setting off for its way point.
    const bool robberOut = IsRobber() && !hostile_.homeFlag_;
    hostile_.Update(hoveredObject, robberOut, motion_.position_, dt);
    // Once the goals are done and no sheriff is present, a robber that is out fades within a
    // second. Only the alpha changes; its state handler still runs.
    if (robberOut && level_.Progress().AreAllGoalsDone() && !level_.Sheriff().IsPresent())
        look_.drawAlpha_ = FadeDown(look_.drawAlpha_, dt);
    panels_.Update(hostile_.hovered_, dt);
    UpdateHoverGlow(hostile_.hovered_, dt);
    UpdateTrail(dt);
    if (orders_.busyDelay_ > 0.0f)
        orders_.busyDelay_ -= dt;
    if (IsRobber())
        hostile_.MoveTargetTo(motion_.position_);
    // Cleared before the switch, so a handler that returns to kIdle can leave its own value in the
    // timer, as UpdateVanish does with the cool-down.
    if (orders_.state_ != CPersonState::kIdle)
        orders_.idleTimer_ = 0.0f;

    switch (orders_.state_) {
    case CPersonState::kIdle:
        UpdateIdle();
        break;
    case CPersonState::kPlayOnce:
        UpdatePlayOnce();
        break;
    case CPersonState::kWalkToTarget:
    case CPersonState::kWalkToWayPoint:
        UpdateWalk();
        break;
    case CPersonState::kWaitForWorkers:
        UpdateWaitForWorkers();
        break;
    case CPersonState::kInside:
        UpdateInside();
        break;
    case CPersonState::kHappy:
        UpdateHappy();
        break;
    case CPersonState::kCelebrateRejoin:
        UpdateCelebrateRejoin();
        break;
    case CPersonState::kCelebrateBuilding:
        UpdateCelebrateBuilding();
        break;
    case CPersonState::kVanish:
        UpdateVanish();
        break;
    case CPersonState::kWork:
        UpdateWork();
        break;
    case CPersonState::kRobbing:
        UpdateRobbing();
        break;
    case CPersonState::kFright:
        UpdateFright();
        break;
    case CPersonState::kActedOn:
        UpdateActedOn();
        break;
    }
}

void CPerson::UpdateInside() {
    if (!UpdateWinTimer())
        return;
    // The paths are handed out one by one. A person that gets none stays inside and asks again at
    // its next update.
    if (CWayPoint* happyPath = Persons().TakeNextHappyPath()) {
        orders_.happyWalk_ = true;
        WalkToWayPoint(happyPath, 0.0f, 0.0f);
        // The walk is already set up, but Update returns before the handlers until the hold has
        // run out, which delays the departure.
        orders_.holdTime_ = Persons().GetHappyWalkDelay();
    }
}

void CPerson::UpdateIdle() {
    if (IsRobber() && !Status().IsStarted())
        return;
    if (UpdateWinTimer()) {
        BeHappy();
        return;
    }
    // A wolf fires frame events only with homeFlag_ set, a robber only with it clear, and other
    // kinds in either case.
    const bool fireEvents = IsWolf() ? hostile_.homeFlag_ : IsRobber() ? !hostile_.homeFlag_ : true;
    const int before = look_.AdvanceFrame(look_.idleSpeedFactor_);
    // The switch to stay_ has to come before the wrap, so that the frame is wrapped for the
    // animation now playing and not for the one before.
    if (look_.restartStay_) {
        look_.current_ = &look_.stay_;
        look_.restartStay_ = false;
    }
    const bool ended = look_.WrapAnimation();
    FireIfFrameChanged(before, fireEvents);
    if (ended) {
        if (IsWolf()) {
            look_.AlternateStay();
        } else if (IsGangster() && level_.Scripts().LeadsGangster()) {
            RunGangsterScriptStep();
        } else if (orders_.cutOff_) {
            look_.PickCutOffStay();
        }
    }
    // The steps above may have started something, such as the gangster's walk off, and the idle
    // timer must not act on a person who is no longer idle.
    if (orders_.state_ != CPersonState::kIdle)
        return;
    if (IsRobber() && level_.Progress().AreAllGoalsDone())
        return;
    // The idle clock stands still until the dialog page is done, and for good once the person has
    // celebrated the win.
    if (level_.Dialogs().IsDialogPageDone() && !orders_.celebrating_)
        orders_.idleTimer_ += gUpdateStep;
    if (orders_.idleTimer_ >= settings_.stayTime)
        UpdateIdleDecision();
}

// Runs one step each time the idle animation ends: the bomb, then the laughter with the bomb
// object revealed, then the walk off to the right. The walk sets step 4, which falls to the
// default, so later calls change nothing.
void CPerson::RunGangsterScriptStep() {
    auto play = [this](const char* action) { look_.PlayDown(action); };
    switch (hostile_.gangsterScriptStep_) {
    case 1:
        play("bomb");
        hostile_.gangsterScriptStep_ = 2;
        break;
    case 2:
        play("laughter");
        // Without a scene or that drawable the script still goes on to its next step.
        if (Ruba::CDrawableObject* bomb = scene_ ? scene_->FindDrawableByName("bomb_over_object") : nullptr) {
            bomb->Revive();
            bomb->SetAlpha(255.0f);
        }
        hostile_.gangsterScriptStep_ = 3;
        break;
    case 3: {
        look_.animationName_ = "walk";
        hostile_.gangsterScriptStep_ = 4;
        const float width = static_cast<float>(personservices::ScreenWidth());
        // This step resets the frame itself, before the walk is set up, and returns past the
        // shared reset at the end.
        look_.frame_ = 0.0f;
        WalkToWayPoint(WayGraphs().FindNearestWayPoint(width + 10.0f, 0.0f, 250.0f, nullptr), width + 100.0f,
                       -100.0f);
        return;
    }
    default:
        return;
    }
    look_.frame_ = 0.0f;
}

void CPerson::UpdateIdleDecision() {
    if (IsWorker() || IsMainHero()) {
        // A cut-off person counts as having no camp, so it waits another full stayTime before the
        // next decision.
        CInteractionObj* camp = orders_.cutOff_ ? nullptr : FindStandingCamp(nullptr);
        if (!camp)
            orders_.idleTimer_ = 0.0f;
        else
            WalkToCamp(camp); // without a route it decides again at the next update
    } else if (IsBear()) {
        orders_.idleTimer_ = 0.0f;
    } else if (IsSheriff()) {
        orders_.idleTimer_ = 0.0f;
        // Setting homeFlag_ keeps this from starting a second time, and the check for an empty
        // list protects front().
        if (!hostile_.homeFlag_ && !motion_.wayList_.empty()) {
            hostile_.homeFlag_ = true;
            WalkToWayPoint(motion_.wayList_.front(), motion_.homePoint_.x, motion_.homePoint_.y);
            look_.StartFirstIdle();
            look_.idleSpeedFactor_ = 0.55f;
        }
    } else if (IsWolf()) {
        orders_.idleTimer_ = 0.0f;
        // Only a wolf with exactly two way points sets off; with any other number it stays and its
        // timer starts over.
        if (!hostile_.homeFlag_ && motion_.wayList_.size() == 2) {
            hostile_.homeFlag_ = true;
            look_.LoadWalkAnimations("walk");
            WalkToWayPoint(motion_.wayList_.front(), 0.0f, 0.0f);
        }
    } else if (IsRobber()) {
        DecideRaid();
    }
}

void CPerson::UpdatePlayOnce() {
    if (UpdateWinTimer()) {
        BeHappy();
        return;
    }
    if (StepAnimation(look_.idleSpeedFactor_, true))
        StandStill(true);
}

void CPerson::UpdateVanish() {
    // At 1.5 a second the fade from full alpha takes two thirds of a second.
    look_.drawAlpha_ = MinFloat(1.0f, FadeDown(look_.drawAlpha_, 1.5f * gUpdateStep));
    StepAnimation(1.0f, true);
    if (look_.drawAlpha_ > 0.0f)
        return;
    // The loot has to be dropped before the position is moved below, so that it lies where the
    // robber vanished.
    level_.Resources().DropRobberLoot(motion_.position_.x, motion_.position_.y);
    // Starting below zero puts the cool-down in front of the usual wait: with a cool-down of 30
    // and a stayTime of 5 the next raid decision comes after 35 seconds of counted idling.
    // StandStill below leaves the timer alone.
    orders_.idleTimer_ = -gRobberCoolDownTime;
    look_.drawAlpha_ = 1.0f;
    // Both positions move together, so the jump back to the first way point leaves no difference
    // between them.
    if (!motion_.wayList_.empty())
        motion_.position_ = motion_.lastPosition_ =
            CVector2(motion_.wayList_.front()->x, motion_.wayList_.front()->y);
    StandStill(true);
}

void CPerson::UpdateWaitForWorkers() {
    if (UpdateWinTimer()) {
        BeHappy();
        return;
    }
    look_.current_ = &look_.stay_;
    StepAnimation(1.0f, false);
    // The target can be dropped while the person waits; there is then nothing to wait for and it
    // goes idle.
    if (!orders_.target_) {
        StandStill(true);
        return;
    }
    // Each person waiting makes this check in its own update. If two are needed, the first finds a
    // count of one and waits, and the second brings it to two. One that has moved on to kWork
    // still counts, so the other can follow.
    if (orders_.target_->CanAcceptOrder(/*checkPrice=*/false, /*acceptIdle=*/true, /*showShortage=*/false) &&
        Persons().CountPersonsWorkingAt(orders_.target_) >= orders_.target_->GetWorkersForState()) {
        orders_.state_ = CPersonState::kWork;
        PickAnimationFrames("", true);
        SelectInteractionAnimName();
    }
}

void CPerson::BeHappy() {
    orders_.state_ = CPersonState::kHappy;
    look_.StartHappy();
}

void CPerson::UpdateHappy() {
    if (!IsWorker() && !IsMainHero())
        return;
    // From here on UpdateWinTimer returns false for this person, so it doesn't start celebrating
    // again after StandStill.
    orders_.celebrating_ = true;
    const int before = look_.AdvanceFrame(1.0f);
    FireIfFrameChanged(before, true);
    orders_.happyTime_ -= gUpdateStep;
    if (look_.frame_ < static_cast<float>(look_.current_->Count()))
        return;
    // The time is looked at only when an animation ends, so the last one plays out: 2 seconds of
    // happy time with animations of 1.5 seconds last 3 seconds.
    if (orders_.happyTime_ > 0.0f) {
        look_.RandomizeAnimSpeed();
        look_.frame_ = 0.0f;
        look_.PickHappyAnimation();
    } else {
        StandStill(true);
    }
}

void CPerson::CelebrateRejoin() {
    look_.StartHappy();
    look_.stayAtWork_ = false;
    motion_.direction_ = kDirNone;
    orders_.target_ = nullptr;
    orders_.state_ = CPersonState::kCelebrateRejoin;
}

void CPerson::CelebrateBuilding() {
    // Takes over the whole setup, then replaces the state that CelebrateRejoin has just set, so
    // the order matters.
    CelebrateRejoin();
    orders_.state_ = CPersonState::kCelebrateBuilding;
}

void CPerson::UpdateCelebrateRejoin() {
    const int before = look_.AdvanceFrame(1.0f);
    FireIfFrameChanged(before, true);
    if (look_.frame_ < static_cast<float>(look_.current_->Count()))
        return;
    // Starting over at frame 0 keeps the celebration going if no walk begins; the way to the camp
    // is then tried again at its next end.
    look_.frame_ = 0.0f;
    if (IsWorker())
        WalkToCamp(FindStandingCamp(nullptr));
}

void CPerson::UpdateCelebrateBuilding() {
    const int before = look_.AdvanceFrame(1.0f);
    FireIfFrameChanged(before, true);
    if (look_.frame_ < static_cast<float>(look_.current_->Count()))
        return;
    look_.frame_ = 0.0f;
    StandStill(true);
}

// --- Orders.

void CPerson::WaitAt(CPersonShelter* shelter, float delay) {
    // The old shelter has to be released before WaitIn records the new one, or the new one would
    // be released instead.
    ReleaseShelterAndCamp();
    orders_.state_ = CPersonState::kInside;
    // A person inside isn't busy by its state; this delay makes IsBusy hold it back for a while
    // first.
    orders_.busyDelay_ = delay;
    orders_.target_ = nullptr;
    motion_.ClearWalk();
    orders_.WaitIn(shelter, kindName);
}

// Without restart the current frame, animation and mirroring are kept, and only the state and
// target change at once. Neither way touches the idle timer or clears the walk, so a caller that
// needs that does it itself or uses StopWork.
void CPerson::StandStill(bool restart) {
    look_.animationName_ = "stay";
    look_.stayAtWork_ = false;
    look_.restartStay_ = restart;
    motion_.direction_ = kDirNone;
    if (restart) {
        look_.frame_ = 0.0f;
        look_.current_ = &look_.stay_;
        look_.mirror_ = 1;
    }
    orders_.state_ = CPersonState::kIdle;
    orders_.target_ = nullptr;
    if (IsSheriff())
        look_.idleSpeedFactor_ = 0.55f;
}

void CPerson::StopWork(bool resetIdleTimer) {
    look_.PlayStay();
    motion_.direction_ = kDirNone;
    orders_.state_ = CPersonState::kIdle;
    orders_.target_ = nullptr;
    motion_.ClearWalk();
    // The timer is set to its limit and not to zero, so the person makes its idle decision without
    // waiting out stayTime again.
    if (resetIdleTimer)
        orders_.idleTimer_ = settings_.stayTime;
    if (IsSheriff())
        look_.idleSpeedFactor_ = 0.55f;
    if (IsWorker())
        CheckEncounters();
    if (IsMainHero() && level_.Scripts().HeroStandsFacingUp()) {
        look_.current_ = &look_.stayUp_;
        look_.mirror_ = -1;
    }
}

void CPerson::ReleaseTarget(CInteractionObj* object) {
    if (!object || object != orders_.target_ || object->IsLongConstruction())
        return;
    // Only a person on the way or waiting lets go of the target; one already at work carries on.
    if (orders_.state_ == CPersonState::kWalkToTarget || orders_.state_ == CPersonState::kWaitForWorkers) {
        StopWork(false);
        orders_.idleTimer_ = settings_.stayTime;
    }
}

void CPerson::DismissHostile() {
    // Only marks the person; Update then fades it out and calls Remove.
    if (IsWolf() || IsRobber())
        orders_.leaving_ = true;
}

void CPerson::WakeRobber() {
    // Puts the timer past its limit, which also overrides a cool-down left by UpdateVanish. It has
    // an effect only on an idle robber, since Update clears the timer in other states.
    if (IsRobber())
        orders_.idleTimer_ = settings_.stayTime + 10.0f;
}

// The person is only flagged and can still be updated afterwards, so it lets go of its shelter,
// sounds, walk and target pointers here.
void CPerson::Remove() {
    ReleaseShelterAndCamp();
    look_.StopSounds();
    orders_.target_ = nullptr;
    hostile_.lastRaidTarget_ = nullptr;
    motion_.ClearWalk();
    orders_.state_ = CPersonState::kIdle;
    orders_.removed_ = true;
}

// --- Queries.

bool CPerson::IsBusy(bool ignoreStationed) const {
    // These conditions make a person unavailable whatever its state. The state is asked last, and
    // then only idling, waiting inside and walking to a standing camp leave it free.
    if (orders_.cutOff_ || orders_.removed_ || orders_.busyDelay_ > 0.0f || orders_.startDelay_ > 0.0f ||
        orders_.frightened_)
        return true;
    if (IsWolf() && !hostile_.homeFlag_)
        return true;
    if (IsRobber() && hostile_.homeFlag_)
        return true;
    if (!ignoreStationed && Persons().IsPersonStationed(this))
        return true;
    if (orders_.state_ == CPersonState::kIdle || orders_.state_ == CPersonState::kInside)
        return false;
    if (orders_.state_ == CPersonState::kWalkToTarget && orders_.target_ && orders_.target_->IsCampStanding())
        return false;
    return true;
}

bool CPerson::CanBeReassigned() const {
    if (orders_.cutOff_ || orders_.removed_)
        return false;
    // On the way to a target or at work there, the target decides; in other states, or without a
    // target, the person can be taken.
    if ((orders_.state_ == CPersonState::kWalkToTarget || orders_.state_ == CPersonState::kWork) &&
        orders_.target_)
        return orders_.target_->WorkerStaysOutside();
    return true;
}

bool CPerson::IsAtWork() const {
    return orders_.state_ == CPersonState::kWaitForWorkers || orders_.state_ == CPersonState::kWork ||
           orders_.state_ == CPersonState::kActedOn || (IsRobber() && hostile_.engaged_);
}

bool CPerson::IsAtPoint(float x, float y) const {
    // A person walking to a target counts as being where its walk ends. The limit is on the
    // squared distance, so about 2.2 units: an offset of (2, 0) gives 4 and matches, (2, 1) gives
    // 5 and doesn't.
    const CVector2 from = orders_.state_ == CPersonState::kWalkToTarget && motion_.walkPath_
                              ? motion_.GetWalkEnd()
                              : motion_.position_;
    const float dx = from.x - x;
    const float dy = from.y - y;
    return dx * dx + dy * dy < 5.0f;
}

void CPerson::CheckCutOff() {
    if (!IsWorker())
        return;
    CWayPoint* nearest =
        WayGraphs().FindNearestWayPoint(motion_.position_.x, motion_.position_.y, 200.0f, nullptr);
    // This only sets the flag, and only TryRejoin here clears it. With no way point within reach
    // both leave it unchanged. The two route searches differ in their fourth argument, so one
    // isn't simply the negation of the other.
    if (nearest && !RouteMeasures().FindRouteToCamp(nearest, nullptr, false, true, false))
        orders_.cutOff_ = true;
}

bool CPerson::TryRejoin() {
    if (!orders_.cutOff_)
        return false;
    CWayPoint* nearest =
        WayGraphs().FindNearestWayPoint(motion_.position_.x, motion_.position_.y, 200.0f, nullptr);
    if (!nearest || !RouteMeasures().FindRouteToCamp(nearest, nullptr, false, false, false))
        return false;
    // The result is true only on the change from cut off to connected, so a caller can count
    // rejoined persons.
    orders_.cutOff_ = false;
    CelebrateRejoin();
    return true;
}

bool CPerson::UpdateWinTimer() {
    if ((!IsWorker() && !IsMainHero()) || orders_.celebrating_ || !level_.Win().IsWinShown())
        return false;
    // The delay runs only in updates whose handler asks, so a person at work starts it after
    // returning to such a state. Once it has run out the answer stays true until celebrating_ is
    // set.
    orders_.winDelay_ -= gUpdateStep;
    if (orders_.winDelay_ > 0.0f)
        return false;
    level_.Orders().DropSelectionOnce();
    return true;
}
