// Work at buildings and producers, fright, the hero and the sheriff taking on wolves, bears
// and robbers, and the robbers' raids.
#include <cmath>
#include <string>

#include "framework/util/StringUtils.h"
#include "game/foundation/geometry/Directions.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/classify/CKindTraits.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonShelter.h"
#include "game/world/persons/PersonServices.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelRoutes.h"
#include "game/world/roles/CLevelScripts.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CWorldDialogs.h"
#include "game/world/route/CWayPoint.h"

namespace {

constexpr float kHeroEngageNearSquared = 2500.0f;
constexpr float kHeroEngageFarSquared = 7500.0f;
// The wolf tutorial's arrow points down at the wolf from this far above it.
constexpr float kWolfTutorialArrowRise = 80.0f;

float DistanceSquared(const CVector2& a, const CVector2& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

// --- Work.

void CPerson::StartWorkAt(CInteractionObj* object) {
    if (!object)
        return;
    RandomizeAnimSpeed();
    if (waitingAt) {
        waitingAt->RemoveExpectedPerson(kindName);
        waitingAt = nullptr;
    }
    walkPath.reset();
    walkRoute.clear();
    target = object;
    // An object without work points is worked at from where the person stands.
    if (!object->workPoints.empty())
        position = lastPosition = object->workPoints.front();
    state = kPersonWork;
    if (PickAnimationFrames("", true) == kDirUp &&
        CKindTraits::Of(object->GetKindName()).markedWhenWorkedFacingUp)
        object->workedFacingUp = true;
    SelectInteractionAnimName();
}

bool CPerson::IsVisibleAtWork() const {
    if (state != kPersonWork || IsRobber() || !target)
        return true;
    if (!target->ShowsWorkerAtWork())
        return false;
    if (!firstWorker && !target->HasFreeWorkPlace())
        return false;
    return true;
}

void CPerson::UpdateWork() {
    if (!target) {
        StandStill(true);
        return;
    }
    const int before = AdvanceFrame(Status().GetFastWorkMultiplier());
    WrapAnimation();
    FireIfFrameChanged(before, IsVisibleAtWork());
    CInteractionObj* object = target;
    if (!object->DoWork(*this))
        return;
    if (IsSheriff())
        StartSecondIdle();
    if (frightened) {
        target = nullptr;
    } else if (!(IsMainHero() && state == kPersonCelebrateBuilding)) {
        StopWork(false);
    }
    level_.Orders().UpdateWorkerButtons(false);
    if (IsSheriff())
        idleSpeedFactor = 1.0f;
}

CVector2 CPerson::GetProgressPanelPoint() const {
    if (target) {
        const CVector2 point = target->GetWorkPoint();
        if (point.x > 0.0f && point.y > 0.0f)
            return point;
    }
    return CVector2(position.x - settings_.progressPanelShift.x, position.y - settings_.progressPanelShift.y);
}

// --- Fright.

void CPerson::FaceFright(CDirection facing) {
    mirror = 1;
    switch (facing) {
    case kDirUp:
        current = &frightUp;
        break;
    case kDirDown:
        current = &frightDown;
        break;
    case kDirRight:
        current = &frightRight;
        break;
    case kDirLeft:
        current = &frightRight;
        mirror = -1;
        break;
    case kDirRightUp:
        current = &frightRightUp;
        break;
    case kDirLeftUp:
        current = &frightRightUp;
        mirror = -1;
        break;
    case kDirRightDown:
        current = &frightRightDown;
        break;
    case kDirLeftDown:
        current = &frightRightDown;
        mirror = -1;
        break;
    case kDirNone:
        break;
    }
}

void CPerson::CheckEncounters() {
    if (removed)
        return;
    if (IsMainHero() || IsSheriff()) {
        HeroEncounters();
        return;
    }
    if (IsWolf() || IsRobber() || IsBear())
        return;
    const float r2 = gWolfRadiusForWorker * gWolfRadiusForWorker;
    CPerson* wolf = Persons().FindNearestWolf(position.x, position.y, r2, nullptr, false);
    CPerson* robber = Persons().FindNearestRobber(position.x, position.y, r2, nullptr, false);
    if (wolf && wolf->state == kPersonIdle && personservices::HasProfile() &&
        personservices::GetProfileFlag("hero_was_interact_with_wolf") != "yes" &&
        level_.Dialogs().GetOpenDialog() == nullptr)
        level_.Dialogs().StartDialogPointingAt("data/game_dialogs/tutorial_wolf.xml", wolf->position.x,
                                               wolf->position.y - kWolfTutorialArrowRise);
    if (frightened || (!wolf && !robber))
        return;

    LoadWalkAnimations("run_fright");
    CVector2 frightPoint = position;
    if (wolf) {
        wolf->StartleWolf(*this);
        frightPoint = wolf->position;
    }
    if (robber) {
        robber->StartleRobber(*this);
        frightPoint = robber->position;
    }
    frightened = true;
    state = kPersonFright;
    animationName = "fright";
    mirror = 1;
    if (CInteractionObj* object = target) {
        object->RemoveVisitorOfKind(kindName);
        object->RefundAction(object->pendingAction);
        Persons().StopPersonsHeadingTo(object, this);
        level_.Orders().RemoveFromOrderQueue(object, false, true);
        target = nullptr;
    }
    if (direction == kDirNone)
        direction = GetDirectionFromVector((frightPoint - position).Normalized(), true);
    FaceFright(direction);
    direction = kDirNone;
    frame = 0.0f;
}

void CPerson::StartFright(float x, float y) {
    frightened = true;
    state = kPersonFright;
    FaceFright(GetDirectionFromVector((CVector2(x, y) - position).Normalized(), false));
    frame = 0.0f;
    direction = kDirNone;
    animationName = "fright";
}

void CPerson::UpdateFright() {
    const int before = AdvanceFrame(1.0f);
    if (frame < static_cast<float>(current->Count())) {
        FireIfFrameChanged(before, true);
        return;
    }
    frame = 0.0f;
    if (IsWolf() || IsRobber()) {
        mirror = 1;
        state = kPersonIdle;
        direction = kDirNone;
        current = &stay;
        animationName = "stay";
        return;
    }
    frightened = true;
    std::vector<CWayPoint*> route;
    CInteractionObj* camp = FindStandingCamp(&route);
    if (!camp)
        return; // the fright plays again; the camp is looked for at the next cycle's end
    LoadWalkAnimations("run_fright");
    const CVector2 end = camp->workPoints.empty() ? camp->position : camp->workPoints.front();
    WalkAlongPath(route, camp, end.x, end.y);
    camp->AddVisitorOfKind(kindName);
    animationName = "run_fright";
}

void CPerson::Startle(const CPerson& person, const char* action) {
    mirror = 1;
    state = kPersonFright;
    const CVector2 toward = (person.position - position).Normalized();
    const float degrees = std::acos(ClampToRange(toward.x, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    CDirection facing = kDirLeft;
    if (degrees < 45.0f)
        facing = kDirRight;
    else if (degrees < 135.0f)
        facing = toward.y > 0.0f ? kDirDown : kDirUp;
    frame = 0.0f;
    animationName = action;
    auto found = interactionAnimations.find(action);
    if (found != interactionAnimations.end())
        FaceWith(found->second, facing);
}

void CPerson::StartleWolf(const CPerson& person) {
    if (state == kPersonIdle)
        Startle(person, "wolf_feared");
}

void CPerson::StartleRobber(const CPerson& person) {
    if (state == kPersonWalkToTarget)
        Startle(person, "robber_feared");
}

// --- The hero and the sheriff.

void CPerson::HeroEncounters() {
    CPerson* excluded =
        target && target->linkedPerson && target->linkedPerson->IsWolf() ? target->linkedPerson : nullptr;
    const float r2 = excluded ? kHeroEngageFarSquared : kHeroEngageNearSquared;
    CPerson* wolf = Persons().FindNearestWolf(position.x, position.y, r2, excluded, true);
    std::vector<CWayPoint*> route;
    if (wolf && wolf->personTarget && wolf->homeFlag) {
        CInteractionObj* wolfTarget = wolf->personTarget.get();
        CWayPoint* start = Routes().FindNearestWayPoint(position.x, position.y, 100.0f, nullptr);
        CWayPoint* goal = wolfTarget->useWayPoints.empty() ? nullptr : wolfTarget->useWayPoints.front();
        if (start && goal && Routes().FindPath(start, goal, route, false)) {
            if (target)
                target->RefundAction(target->pendingAction);
            const CVector2 end =
                wolfTarget->workPoints.empty() ? wolfTarget->position : wolfTarget->workPoints.front();
            WalkAlongPath({}, wolfTarget, end.x, end.y);
            Persons().OnWolfEngaged(this, wolf);
            if (IsSheriff())
                homeFlag = false;
            return;
        }
    }
    CPerson* robber =
        Persons().FindNearestRobber(position.x, position.y, kHeroEngageFarSquared, nullptr, true);
    if (!robber || robber->homeFlag || robber->engaged || !robber->personTarget)
        return;
    CWayPoint* start = Routes().FindNearestWayPoint(position.x, position.y, 100.0f, nullptr);
    CWayPoint* goal = Routes().FindNearestWayPoint(robber->position.x, robber->position.y, 100.0f, nullptr);
    if (!start || !goal || !Routes().FindPath(start, goal, route, false))
        return;
    if (target)
        target->RefundAction(target->pendingAction);
    const CVector2 end = GetDirectionOffset(robber->position.x, robber->position.y, position.x, position.y);
    WalkAlongPath({}, robber->personTarget.get(), end.x, end.y);
    robber->StandStill(false);
    robber->engaged = true;
    Persons().OnRobberEngaged(this, robber);
    if (IsSheriff())
        homeFlag = false;
}

bool CPerson::CheckHeroChase(bool force) {
    if ((!IsMainHero() && !IsSheriff()) || !target || !target->linkedPerson ||
        !target->linkedPerson->IsRobber())
        return false;
    const CPerson& robber = *target->linkedPerson;
    if (!force && DistanceSquared(WalkEndPoint(), robber.position) < 100.0f * 100.0f)
        return false;
    CWayPoint* start = Routes().FindNearestWayPoint(position.x, position.y, 250.0f, nullptr);
    CWayPoint* goal = Routes().FindNearestWayPoint(robber.position.x, robber.position.y, 250.0f, nullptr);
    std::vector<CWayPoint*> route;
    if (start && goal && Routes().FindPath(start, goal, route, false))
        WalkAlongPath(route, target, robber.position.x, robber.position.y);
    return true;
}

bool CPerson::ReactToPerson(CPerson& hero) {
    if (!IsWolf() && !IsBear() && !IsRobber())
        return false;
    engaged = false;
    progressBarPoint = hero.GetProgressPanelPoint();
    if (state != kPersonActedOn) {
        frame = 0.0f;
        actionTime = 0.0f;
        state = kPersonActedOn;
        const char* action = IsWolf()           ? "wolf_feared"
                             : IsBear()         ? "feeding"
                             : hero.IsSheriff() ? "arrest"
                                                : "fright";
        animationName = action;
        auto found = interactionAnimations.find(action);
        if (found != interactionAnimations.end()) {
            frame = 0.0f;
            mirror = 1;
            FaceWith(found->second, GetDirectionFromVector((hero.position - position).Normalized(),
                                                           !found->second.rightUp.Empty()));
        }
        if (IsWolf())
            level_.Dialogs().EndWolfTutorialPage();
        return false;
    }
    const bool finished = current->looped ? GetActionDuration() < actionTime : current->IsAtLastFrame(frame);
    if (!level_.Progress().AreAllGoalsDone() && !finished && !Status().IsCheatFastWork())
        return false;
    if (IsWolf()) {
        if (wayList.size() == 2) {
            homeFlag = false;
            LoadWalkAnimations("run");
            WalkToWayPoint(wayList[1], 0.0f, 0.0f);
        } else {
            // Without a retreat point the wolf stays at its post, no longer acted on.
            StandStill(true);
        }
        personservices::SetProfileFlag("hero_was_interact_with_wolf", "yes");
        level_.Dialogs().ProlongWolfTutorial();
    } else if (IsRobber()) {
        if (wayList.size() == 1) {
            homeFlag = true;
            robberOnScreenTime = 0.0f;
            lastRaidTarget = nullptr;
            if (hero.IsSheriff()) {
                state = kPersonVanish;
            } else {
                LoadWalkAnimations("run_fright");
                WalkToWayPoint(wayList[0], 0.0f, 0.0f);
            }
        } else {
            StandStill(true);
        }
    } else {
        if (blockedWayPoint)
            blockedWayPoint->blocked = false;
        if (wayList.size() == 2)
            WalkToWayPoint(wayList[1], 0.0f, 0.0f);
        else
            StandStill(true);
        level_.Progress().RecountGoals(position.x, position.y, false, -1);
        level_.Scripts().OnBearFed(this);
    }
    return true;
}

void CPerson::UpdateActedOn() {
    StepAnimation(1.0f, IsVisibleAtWork());
    actionTime += Status().GetFastWorkMultiplier() * kUpdateStep;
}

bool CPerson::CanBeActedOn(bool priceTest) {
    if (!IsWolf() && !IsBear())
        return true;
    if (IsBear() && priceTest && personTarget &&
        !level_.Resources().HasResources(ResourceAmount::Of(Resource::kFood, feedCost), 0)) {
        panels_.ShowMissingFood();
        return false;
    }
    return state == kPersonIdle;
}

// --- Robbers.

bool CPerson::IsRobberOnScreen(bool screenTest) const {
    if (!IsRobber() || (state == kPersonIdle && homeFlag))
        return false;
    if (!screenTest)
        return true;
    const int x = TruncateToInt(position.x);
    const int y = TruncateToInt(position.y);
    return x >= 10 && x < personservices::ScreenWidth() - 10 && y >= 0 && y < personservices::ScreenHeight();
}

void CPerson::UpdateRobbing() {
    const int before = AdvanceFrame(1.0f);
    const int count = current->Count();
    if (frame < static_cast<float>(count)) {
        FireIfFrameChanged(before, true);
        return;
    }
    frame = static_cast<float>(count > 0 ? count - 1 : 0);
    if (target) {
        target->frightSource = position;
        target->RequestRelease(true);
    }
    StopWork(false);
}

void CPerson::DecideRaid() {
    if ((homeFlag && Persons().FindActiveRobber(false)) || level_.Progress().AreAllGoalsDone() ||
        level_.Dialogs().GetOpenDialog() != nullptr) {
        idleTimer = -gRobberCoolDownTime;
        return;
    }
    CInteractionObj* raid = nullptr;
    const CLevelRoutes::WorkplaceQuery queries[] = {
        {this, lastRaidTarget, true, 350.0f},
        {this, lastRaidTarget, false, 350.0f},
        {this, lastRaidTarget, true, 0.0f},
        {this, lastRaidTarget, false, 0.0f},
    };
    for (const auto& query : queries)
        if ((raid = Routes().FindNearestWorkplace(query)))
            break;
    if (!raid) {
        idleTimer = 0.0f;
        return;
    }
    if (raid->workPoints.empty() || raid->useWayPoints.empty() || !raid->useWayPoints.front())
        return;
    CWayPoint* start = Routes().FindNearestWayPoint(position.x, position.y, 250.0f, nullptr);
    std::vector<CWayPoint*> route;
    if (!start || !Routes().FindPath(start, raid->useWayPoints.front(), route, false))
        return; // tried again at the next update
    LoadWalkAnimations("walk");
    homeFlag = false;
    lastRaidTarget = raid;
    WalkAlongPath(route, raid, raid->workPoints.front().x, raid->workPoints.front().y);
}
