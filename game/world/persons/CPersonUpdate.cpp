// The person's state machine: the frame of every update around the state handlers, idling,
// playing once, waiting inside, waiting for co-workers, celebrating and vanishing, the orders
// that change state and the questions the level board asks.
#include <algorithm>

#include "game/foundation/geometry/GameMath.h"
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
#include "game/world/roles/CLevelRoutes.h"
#include "game/world/roles/CLevelScripts.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CLevelWin.h"
#include "game/world/roles/CWorldDialogs.h"
#include "game/world/roles/CWorldSheriff.h"
#include "game/world/route/CWayPoint.h"

namespace {

// value - amount, not below 0. Float steps of a fade do not sum exactly to the whole; what is
// left below a step's rounding counts as 0, so a fade ends at the update its rate says.
float FadeDown(float value, float amount) {
    const float left = value - amount;
    return left < 1e-4f ? 0.0f : left;
}

} // namespace

int CPerson::AdvanceFrame(float multiplier) {
    const int before = TruncateToInt(frame);
    if (settings_.frameRate > 0.0f)
        frame += settings_.frameRate * kUpdateStep * animSpeedFactor * multiplier;
    return before;
}

void CPerson::FireIfFrameChanged(int before, bool fireEvents) {
    const int now = TruncateToInt(frame);
    if (fireEvents && now != before)
        FireFrameEvents(now);
}

bool CPerson::StepAnimation(float multiplier, bool fireEvents) {
    const int before = AdvanceFrame(multiplier);
    const bool ended = WrapAnimation();
    FireIfFrameChanged(before, fireEvents);
    return ended;
}

void CPerson::Update(CInteractionObj* hoveredObject) {
    const float dt = kUpdateStep;
    if (removed) {
        panels_.StepProgressBar(false, dt);
        return;
    }
    if (leaving) {
        drawAlpha = FadeDown(drawAlpha, 2.0f * dt);
        if (drawAlpha <= 0.0f)
            Remove();
        return;
    }
    panels_.StepProgressBar(state == kPersonActedOn, dt);
    sounds_.Update(dt, animationName);
    // The pulse steps with the game's updates, not with drawn frames: a slower machine draws
    // fewer frames and would otherwise pulse slower, and a replay would not look the same.
    highlightPulse.Update();
    if (holdTime > 0.0f) {
        holdTime -= dt;
        return;
    }
    if (personTarget)
        personTarget->UpdateAnimation();
    hovered = hoveredObject && hoveredObject == personTarget.get();

    if (IsRobber() && !homeFlag) {
        robberOnScreenTime += dt;
        const int x = TruncateToInt(position.x);
        const int y = TruncateToInt(position.y);
        if (x < 0 || y < 0 || x >= personservices::ScreenWidth() || y >= personservices::ScreenHeight())
            robberOnScreenTime = dt;
        if (level_.Progress().AreAllGoalsDone() && !level_.Sheriff().IsPresent())
            drawAlpha = FadeDown(drawAlpha, dt);
    } else {
        robberOnScreenTime = 0.0f;
    }
    panels_.Update(hovered, dt);
    UpdateHoverGlow(hovered, dt);
    UpdateTrail(dt);
    if (busyDelay > 0.0f)
        busyDelay -= dt;
    if (IsRobber() && personTarget) {
        personTarget->position = position;
        personTarget->initialPosition = position;
    }
    if (state != kPersonIdle)
        idleTimer = 0.0f;

    switch (state) {
    case kPersonIdle:
        UpdateIdle();
        break;
    case kPersonPlayOnce:
        UpdatePlayOnce();
        break;
    case kPersonWalkToTarget:
    case kPersonWalkToWayPoint:
        UpdateWalk();
        break;
    case kPersonWaitForWorkers:
        UpdateWaitForWorkers();
        break;
    case kPersonInside:
        UpdateInside();
        break;
    case kPersonHappy:
        UpdateHappy();
        break;
    case kPersonCelebrateRejoin:
        UpdateCelebrateRejoin();
        break;
    case kPersonCelebrateBuilding:
        UpdateCelebrateBuilding();
        break;
    case kPersonVanish:
        UpdateVanish();
        break;
    case kPersonWork:
        UpdateWork();
        break;
    case kPersonRobbing:
        UpdateRobbing();
        break;
    case kPersonFright:
        UpdateFright();
        break;
    case kPersonActedOn:
        UpdateActedOn();
        break;
    }
}

void CPerson::UpdateInside() {
    if (!UpdateWinTimer())
        return;
    if (CWayPoint* happyPath = Persons().TakeNextHappyPath()) {
        happyWalk = true;
        WalkToWayPoint(happyPath, 0.0f, 0.0f);
        holdTime = Persons().GetHappyWalkDelay();
    }
}

void CPerson::UpdateIdle() {
    if (IsRobber() && !Status().IsStarted())
        return;
    if (UpdateWinTimer()) {
        BeHappy();
        return;
    }
    const bool fireEvents = IsWolf() ? homeFlag : IsRobber() ? !homeFlag : true;
    const int before = AdvanceFrame(idleSpeedFactor);
    if (restartStay) {
        current = &stay;
        restartStay = false;
    }
    const bool ended = WrapAnimation();
    FireIfFrameChanged(before, fireEvents);
    if (ended) {
        if (IsWolf()) {
            restartStay = false;
            if (current == &stay) {
                if (stay2Chance * 100.0f > static_cast<float>(personservices::RandomInt(100))) {
                    current = &stay2;
                    animationName = "stay_2";
                }
            } else if (current == &stay2) {
                current = &stay;
                animationName = "stay";
            }
        } else if (IsGangster() && level_.Scripts().LeadsGangster()) {
            RunGangsterScriptStep();
        } else if (cutOff) {
            if (frozen.Empty() || personservices::RandomInt(100) <= 50) {
                current = &stay;
                animationName = "stay";
            } else {
                current = &frozen;
                animationName = "frozen";
            }
            frame = 0.0f;
            mirror = 1;
        }
    }
    if (state != kPersonIdle)
        return;
    if (IsRobber() && level_.Progress().AreAllGoalsDone())
        return;
    if (level_.Dialogs().IsDialogPageDone() && !celebrating)
        idleTimer += kUpdateStep;
    // Half a step of slack: a hundred float steps of 0.01 fall just short of 1, and the
    // decision belongs to the update whose count reaches stay_time.
    if (idleTimer >= settings_.stayTime - 0.5f * kUpdateStep)
        UpdateIdleDecision();
}

void CPerson::RunGangsterScriptStep() {
    auto play = [this](const char* action) {
        auto found = interactionAnimations.find(action);
        if (found != interactionAnimations.end())
            current = &found->second.down;
        animationName = action;
    };
    switch (gangsterScriptStep) {
    case 1:
        play("bomb");
        gangsterScriptStep = 2;
        break;
    case 2:
        play("laughter");
        if (Ruba::CDrawableObject* bomb = scene_ ? scene_->FindDrawableByName("bomb_over_object") : nullptr) {
            bomb->Revive();
            bomb->SetAlpha(255.0f);
        }
        gangsterScriptStep = 3;
        break;
    case 3: {
        animationName = "walk";
        gangsterScriptStep = 4;
        const float width = static_cast<float>(personservices::ScreenWidth());
        frame = 0.0f;
        WalkToWayPoint(Routes().FindNearestWayPoint(width + 10.0f, 0.0f, 250.0f, nullptr), width + 100.0f,
                       -100.0f);
        return;
    }
    default:
        return;
    }
    frame = 0.0f;
}

void CPerson::UpdateIdleDecision() {
    if (IsWorker() || IsMainHero()) {
        CInteractionObj* camp = cutOff ? nullptr : FindStandingCamp(nullptr);
        if (!camp)
            idleTimer = 0.0f;
        else
            WalkToCamp(camp); // without a route it decides again at the next update
    } else if (IsBear()) {
        idleTimer = 0.0f;
    } else if (IsSheriff()) {
        idleTimer = 0.0f;
        if (!homeFlag && !wayList.empty()) {
            homeFlag = true;
            WalkToWayPoint(wayList.front(), homePoint.x, homePoint.y);
            stay.Load("images/persons/" + folderName + "/stay/stay_");
            idleSpeedFactor = 0.55f;
        }
    } else if (IsWolf()) {
        idleTimer = 0.0f;
        if (!homeFlag && wayList.size() == 2) {
            homeFlag = true;
            LoadWalkAnimations("walk");
            WalkToWayPoint(wayList.front(), 0.0f, 0.0f);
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
    if (StepAnimation(idleSpeedFactor, true))
        StandStill(true);
}

void CPerson::UpdateVanish() {
    drawAlpha = MinFloat(1.0f, FadeDown(drawAlpha, 1.5f * kUpdateStep));
    StepAnimation(1.0f, true);
    if (drawAlpha > 0.0f)
        return;
    level_.Resources().DropRobberLoot(position.x, position.y);
    idleTimer = -gRobberCoolDownTime;
    drawAlpha = 1.0f;
    if (!wayList.empty())
        position = lastPosition = CVector2(wayList.front()->x, wayList.front()->y);
    StandStill(true);
}

void CPerson::UpdateWaitForWorkers() {
    if (UpdateWinTimer()) {
        BeHappy();
        return;
    }
    current = &stay;
    StepAnimation(1.0f, false);
    if (!target) {
        StandStill(true);
        return;
    }
    if (target->CanAcceptOrder(false, true, false) &&
        Persons().CountPersonsWorkingAt(target) >= target->GetWorkersForState()) {
        state = kPersonWork;
        PickAnimationFrames("", true);
        SelectInteractionAnimName();
    }
}

void CPerson::PickHappyAnimation() {
    if (personservices::RandomInt(100) <= 50) {
        current = &happy2;
        animationName = "happy_2";
    } else {
        current = &happy1;
        animationName = "happy_1";
    }
}

void CPerson::BeHappy() {
    mirror = 1;
    state = kPersonHappy;
    frame = 0.0f;
    RandomizeAnimSpeed();
    PickHappyAnimation();
}

void CPerson::UpdateHappy() {
    if (!IsWorker() && !IsMainHero())
        return;
    celebrating = true;
    const int before = AdvanceFrame(1.0f);
    FireIfFrameChanged(before, true);
    happyTime -= kUpdateStep;
    if (frame < static_cast<float>(current->Count()))
        return;
    if (happyTime > 0.0f) {
        RandomizeAnimSpeed();
        frame = 0.0f;
        PickHappyAnimation();
    } else {
        StandStill(true);
    }
}

void CPerson::CelebrateRejoin() {
    RandomizeAnimSpeed();
    frame = 0.0f;
    PickHappyAnimation();
    stayAtWork = false;
    mirror = 1;
    direction = kDirNone;
    target = nullptr;
    state = kPersonCelebrateRejoin;
}

void CPerson::CelebrateBuilding() {
    CelebrateRejoin();
    state = kPersonCelebrateBuilding;
}

void CPerson::UpdateCelebrateRejoin() {
    const int before = AdvanceFrame(1.0f);
    FireIfFrameChanged(before, true);
    if (frame < static_cast<float>(current->Count()))
        return;
    frame = 0.0f;
    if (IsWorker())
        WalkToCamp(FindStandingCamp(nullptr));
}

void CPerson::UpdateCelebrateBuilding() {
    const int before = AdvanceFrame(1.0f);
    FireIfFrameChanged(before, true);
    if (frame < static_cast<float>(current->Count()))
        return;
    frame = 0.0f;
    StandStill(true);
}

// --- Orders.

void CPerson::WaitAt(CPersonShelter* shelter, float delay) {
    ReleaseShelterAndCamp();
    state = kPersonInside;
    busyDelay = delay;
    target = nullptr;
    walkPath.reset();
    walkRoute.clear();
    waitingAt = shelter;
    if (shelter)
        shelter->AddExpectedPerson(kindName);
}

void CPerson::StandStill(bool restart) {
    animationName = "stay";
    stayAtWork = false;
    restartStay = restart;
    direction = kDirNone;
    if (restart) {
        frame = 0.0f;
        current = &stay;
        mirror = 1;
    }
    state = kPersonIdle;
    target = nullptr;
    if (IsSheriff())
        idleSpeedFactor = 0.55f;
}

void CPerson::StopWork(bool resetIdleTimer) {
    frame = 0.0f;
    mirror = 1;
    stayAtWork = false;
    direction = kDirNone;
    current = &stay;
    state = kPersonIdle;
    animationName = "stay";
    target = nullptr;
    walkPath.reset();
    walkRoute.clear();
    if (resetIdleTimer)
        idleTimer = settings_.stayTime;
    if (IsSheriff())
        idleSpeedFactor = 0.55f;
    if (IsWorker())
        CheckEncounters();
    if (IsMainHero() && level_.Scripts().HeroStandsFacingUp()) {
        current = &stayUp;
        mirror = -1;
    }
}

void CPerson::ReleaseTarget(CInteractionObj* object) {
    if (!object || object != target || object->IsLongConstruction())
        return;
    if (state == kPersonWalkToTarget || state == kPersonWaitForWorkers) {
        StopWork(false);
        idleTimer = settings_.stayTime;
    }
}

void CPerson::DismissHostile() {
    if (IsWolf() || IsRobber())
        leaving = true;
}

void CPerson::WakeRobber() {
    if (IsRobber())
        idleTimer = settings_.stayTime + 10.0f;
}

void CPerson::Remove() {
    ReleaseShelterAndCamp();
    sounds_.StopAll();
    target = nullptr;
    lastRaidTarget = nullptr;
    walkPath.reset();
    walkRoute.clear();
    state = kPersonIdle;
    removed = true;
}

// --- Queries.

bool CPerson::IsBusy(bool ignoreStationed) const {
    if (cutOff || removed || busyDelay > 0.0f || frightened)
        return true;
    if (IsWolf() && !homeFlag)
        return true;
    if (IsRobber() && homeFlag)
        return true;
    if (!ignoreStationed && Persons().IsPersonStationed(this))
        return true;
    if (state == kPersonIdle || state == kPersonInside)
        return false;
    if (state == kPersonWalkToTarget && target && target->IsCampStanding())
        return false;
    return true;
}

bool CPerson::CanBeReassigned() const {
    if (cutOff || removed)
        return false;
    if ((state == kPersonWalkToTarget || state == kPersonWork) && target)
        return target->WorkerStaysOutside();
    return true;
}

bool CPerson::IsAtWork() const {
    return state == kPersonWaitForWorkers || state == kPersonWork || state == kPersonActedOn ||
           (IsRobber() && engaged);
}

bool CPerson::IsAtPoint(float x, float y) const {
    const CVector2 from = state == kPersonWalkToTarget && walkPath ? WalkEndPoint() : position;
    const float dx = from.x - x;
    const float dy = from.y - y;
    return dx * dx + dy * dy < 5.0f;
}

void CPerson::CheckCutOff() {
    if (!IsWorker())
        return;
    CWayPoint* nearest = Routes().FindNearestWayPoint(position.x, position.y, 200.0f, nullptr);
    if (nearest && !Routes().FindRouteToCamp(nearest, nullptr, false, true, false))
        cutOff = true;
}

bool CPerson::TryRejoin() {
    if (!cutOff)
        return false;
    CWayPoint* nearest = Routes().FindNearestWayPoint(position.x, position.y, 200.0f, nullptr);
    if (!nearest || !Routes().FindRouteToCamp(nearest, nullptr, false, false, false))
        return false;
    cutOff = false;
    CelebrateRejoin();
    return true;
}

bool CPerson::UpdateWinTimer() {
    if ((!IsWorker() && !IsMainHero()) || celebrating || !level_.Win().IsWinShown())
        return false;
    winDelay -= kUpdateStep;
    if (winDelay > 0.0f)
        return false;
    level_.Orders().DropSelectionOnce();
    return true;
}
