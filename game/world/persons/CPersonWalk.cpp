// Walking: orders that become a polyline over the found route, the step along it each update,
// turning and ladders, and what a person does on arrival.
#include <cmath>

#include "game/foundation/geometry/Directions.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/classify/CKindTraits.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonShelter.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelRoutes.h"
#include "game/world/roles/CLevelScripts.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CWorldSheriff.h"
#include "game/world/route/CWayPoint.h"

namespace {

bool IsLadder(const CWayPoint* wayPoint) {
    return wayPoint->walkAnimation == "ladder";
}

// Progress per update for a polyline: a walk with nothing to cover (or a length that is no
// number) is done at the next update instead of dividing by zero.
void SetProgressStep(float walkSpeed, float totalLength, float& step, float& progress) {
    if (!(totalLength > 0.0f) || !std::isfinite(totalLength)) {
        step = 1.0f;
        progress = 1.0f;
    } else {
        step = walkSpeed / totalLength;
    }
}

} // namespace

void CPerson::ReleaseShelterAndCamp() {
    if (waitingAt) {
        waitingAt->RemoveExpectedPerson(kindName);
        waitingAt = nullptr;
    }
    if (target && target->IsCampStanding())
        target->RemoveVisitorOfKind(kindName);
}

void CPerson::WalkAlongPath(const std::vector<CWayPoint*>& route, CInteractionObj* newTarget, float endX,
                            float endY) {
    animationName = "walk";
    if (IsSheriff())
        homeFlag = false;
    animSpeedFactor = 1.0f;
    ReleaseShelterAndCamp();
    progress = 0.0f;
    state = kPersonWalkToTarget;
    target = newTarget;

    walkPath = std::make_unique<CWalkPath>();
    walkRoute.clear();
    walkPath->AddPoint(position.x, position.y, true, false);
    // The route's first way point is the one nearest the person and its last the target's
    // use way point, which the end point stands for: only the inner ones are walked over.
    for (size_t i = 1; i + 1 < route.size(); ++i) {
        CWayPoint* wayPoint = route[i];
        if (!wayPoint)
            continue;
        walkRoute.push_back(wayPoint);
        walkPath->AddPoint(wayPoint->x, wayPoint->y, !wayPoint->blocked, IsLadder(wayPoint));
    }
    walkPath->AddPoint(endX, endY, true, false);
    walkPath->Resample();
    SetProgressStep(walkSpeed, walkPath->GetTotalLength(), progressStep, progress);
}

void CPerson::WalkToWayPoint(CWayPoint* wayPoint, float endX, float endY) {
    animationName = "walk";
    animSpeedFactor = 1.0f;
    ReleaseShelterAndCamp();
    walkPath.reset();
    walkRoute.clear();
    state = kPersonWalkToWayPoint;
    target = nullptr;

    CWayPoint* start = Routes().FindNearestWayPoint(position.x, position.y, 150.0f, nullptr);
    std::vector<CWayPoint*> route;
    if (!start || !wayPoint || !Routes().FindPath(start, wayPoint, route, IsGangster()) || route.empty()) {
        state = kPersonIdle;
        animationName = "stay";
        return;
    }
    progress = 0.0f;
    walkPath = std::make_unique<CWalkPath>();
    const CVector2 first(route.front()->x, route.front()->y);
    if ((first - position).Length() < 1.0f)
        walkPath->AddPoint(position.x, position.y, true, false);
    for (CWayPoint* node : route) {
        walkRoute.push_back(node);
        walkPath->AddPoint(node->x, node->y, !node->blocked, IsLadder(node));
    }
    if (endX != 0.0f || endY != 0.0f)
        walkPath->AddPoint(endX, endY, false, false);
    walkPath->Resample();
    SetProgressStep(walkSpeed, walkPath->GetTotalLength(), progressStep, progress);
}

CVector2 CPerson::WalkEndPoint() const {
    if (!walkPath || walkPath->GetCorners().empty())
        return position;
    const CWalkPath::Point& end = walkPath->GetCorners().back();
    return CVector2(end.x, end.y);
}

void CPerson::SetWalkDirectionAnimation(CDirection newDirection) {
    mirror = 1;
    direction = newDirection;
    if (onLadder) {
        auto ladder = namedAnimations.find("ladder");
        if (ladder != namedAnimations.end())
            current = &ladder->second;
        return;
    }
    switch (newDirection) {
    case kDirUp:
        current = &walkUp;
        break;
    case kDirDown:
        current = &walkDown;
        break;
    case kDirRight:
        current = &walkRight;
        break;
    case kDirLeft:
        current = &walkRight;
        mirror = -1;
        break;
    case kDirRightUp:
        current = &walkRightUp;
        break;
    case kDirLeftUp:
        current = &walkRightUp;
        mirror = -1;
        break;
    case kDirRightDown:
        current = &walkRightDown;
        break;
    case kDirLeftDown:
        current = &walkRightDown;
        mirror = -1;
        break;
    case kDirNone:
        break;
    }
}

void CPerson::UpdateWalk() {
    if (UpdateWinTimer() && !happyWalk) {
        BeHappy();
        return;
    }
    if (!walkPath) {
        // Nothing to walk (the walk was cut short): stand where the person is.
        StandStill(true);
        return;
    }
    const float multiplier =
        IsWorker() || IsMainHero() || IsSheriff() ? level_.Status().GetFastRunMultiplier() : 1.0f;
    StepAnimation(multiplier, true);
    progress += progressStep * multiplier / (onLadder ? 5.0f : 1.0f);

    bool early = false;
    if (IsRobber() && state == kPersonWalkToTarget)
        early = (WalkEndPoint() - position).Length() < gRobberRadiusForEndWalk;
    if (CheckHeroChase(false))
        return;

    if (progress < 1.0f && !early) {
        bool ladder = false;
        const CVector2 point = walkPath->GetPointAt(progress, nullptr, &ladder);
        position = point;
        CDirection moved = kDirNone;
        if (point.IsDifferent(lastPosition)) {
            moved = GetDirectionFromVector((point - lastPosition).Normalized(), true);
            lastPosition = point;
        }
        if (ladder != onLadder) {
            onLadder = ladder;
            frame = 0.0f;
            direction = kDirNone;
        }
        if (moved != direction && moved != kDirNone)
            SetWalkDirectionAnimation(moved);
        WrapAnimation();
        CheckEncounters();
        return;
    }
    Arrive(progress >= 1.0f);
}

void CPerson::Arrive(bool reachedEnd) {
    level_.Orders().UpdateWorkerButtons(false);
    if (target)
        target->ShowTutorialHint(*this);
    if (IsMainHero() && target && target->linkedPerson && target->linkedPerson->IsRobber() &&
        !target->linkedPerson->engaged) {
        CheckHeroChase(true);
        return;
    }
    direction = kDirNone;
    if (frightened) {
        busyDelay = 2.5f;
        frightened = false;
        LoadWalkAnimations("walk");
    }
    if (reachedEnd)
        position = WalkEndPoint();
    lastPosition = position;
    onLadder = false;

    if (state == kPersonWalkToTarget) {
        if (!target) {
            StandStill(true);
        } else if (!IsRobber() && target->IsCampStanding()) {
            state = kPersonInside;
            // A camp that shelters persons expects this one now that it is inside.
            if (auto* shelter = dynamic_cast<CPersonShelter*>(target)) {
                waitingAt = shelter;
                shelter->AddExpectedPerson(kindName);
                target->RemoveVisitorOfKind(kindName);
            }
            target = nullptr;
            animationName.clear();
        } else if (IsRobber()) {
            RandomizeAnimSpeed();
            PlayRobberFeared(target);
        } else {
            RandomizeAnimSpeed();
            if (target->servedByMainHero && !target->CanAcceptOrder(false, true, false))
                state = kPersonWaitForWorkers;
            else if (target->IsLongConstruction() ||
                     Persons().CountPersonsWorkingAt(target) + 1 >= target->GetWorkersForState())
                StartWorkOnArrival();
            else
                state = kPersonWaitForWorkers;
        }
        walkPath.reset();
        walkRoute.clear();
        return;
    }

    // Arrived at a way point.
    walkPath.reset();
    walkRoute.clear();
    StandStill(true);
    if (IsBear()) {
        removed = true;
    } else if (IsRobber() && homeFlag) {
        idleTimer = -gRobberCoolDownTime;
    } else if (IsGangster() && level_.Scripts().TakeArrivedGangster(this)) {
        removed = true;
    }
}

void CPerson::StartWorkOnArrival() {
    level_.Scripts().OnArrivedAtWork(this);
    if (IsSheriff() && CKindTraits::Of(target->GetKindName()).sheriffGlider) {
        level_.Sheriff().StartGliderFlight(this, target);
        return;
    }
    state = kPersonWork;
    const CDirection facing = PickAnimationFrames("", true);
    if (facing == kDirUp && CKindTraits::Of(target->GetKindName()).markedWhenWorkedFacingUp)
        target->workedFacingUp = true;
    if (target->IsBlocked())
        PlayStayAtWork();
    else
        SelectInteractionAnimName();
    if (target->IsUnbuilt())
        RandomizeAnimSpeed();
    else
        animSpeedFactor = 1.0f;
}

void CPerson::PlayRobberFeared(CInteractionObj* object) {
    RandomizeAnimSpeed();
    target = object;
    state = kPersonRobbing;
    animationName = "robber_feared";
    PickAnimationFrames("robber_feared", true);
}
