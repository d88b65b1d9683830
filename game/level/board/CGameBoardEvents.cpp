// What the level's scripts ask of the board (the level scripts' world), the sheriff's take-off
// on the glider, and the orders the board gives by itself: a free sheriff goes after a robber,
// or to the standing glider when the level's script sends him.
#include <string>
#include <vector>

#include "engine/system/DebugTrace.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/level/board/CGameBoard.h"
#include "game/level/levelrules/BorderPostBlastLevels.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

namespace {

constexpr float kGliderSoundDelay = 1.8f;
const CVector2 kGliderSeatShift(22.0f, -10.0f);
// The board's own orders: the sheriff scan every fifth update, for robbers on screen at least
// this long.
constexpr int kSheriffScanPeriod = 5;
constexpr float kRobberOnScreenBeforeSheriff = 2.0f;
constexpr float kGliderRadius = 250.0f;
constexpr float kSheriffRadius = 100.0f;

} // namespace

bool CGameBoard::IsFirstPlay() {
    return profile_ == nullptr || !profile_->HasLevelResult(levelId_);
}

CVector2 CGameBoard::GetBuildingObjectCentre(const CBuilding* building, CVector2 fallback) {
    CVector2 at = fallback;
    for (const auto& [object, owner] : buildingsByObject_)
        if (owner == building)
            at = object->GetCentre();
    return at;
}

void CGameBoard::StartSheriffGliderFlight(CPerson* sheriff, CInteractionObj* target) {
    if (sheriff == nullptr || target == nullptr)
        return;
    // Out of play: no longer drawn, hit, counted or ordered.
    sheriff->Remove();
    target->SetActive(false);
    auto glider = std::make_unique<CDrawableObject>(
        "images/persons/sheriff/interaction/deltaplan_sit/interaction_0000", this);
    CBaseBoard* layout = target->GetLayout();
    CDrawableObject* seat = layout != nullptr ? layout->FindDrawableByName("deltaplan") : nullptr;
    if (seat != nullptr) {
        const CVector2 at = seat->GetPosition();
        const CVector2 offset = layout->GetBoardOffset();
        glider->SetPosition(at.x + offset.x + kGliderSeatShift.x, at.y + offset.y + kGliderSeatShift.y);
    } else {
        DebugTrace("Game: the glider's layout has no \"deltaplan\" object; the flight starts at the corner");
    }
    glider->AttachAnimation("data/animations/buildings/deltaplan/sheriff_fly.anm", false, true);
    // Drawn by the board over the world, never in the scene's layers.
    glider->SetHidden(true);
    gliderObject_ = glider.get();
    AddDrawable(glider.release());
    ScheduleSound("sounds/sheriff_fly/sheriff_fly", kGliderSoundDelay, 2);
}

const CBorderPostBlast* CGameBoard::FindBorderPostBlast(const std::string& postType) {
    return FindBorderPostBlastOfLevel(levelId_, postType);
}

std::vector<CDrawableObject*> CGameBoard::FindLevelObjects(const std::string& name) {
    return FindDrawablesByName(name);
}

void CGameBoard::SendFreeSheriffToGlider() {
    CPerson* sheriff = population_.FindFreeSheriff();
    CBuilding* glider = FindBuildingByType("deltaplan");
    if (sheriff == nullptr || glider == nullptr || !glider->IsBuilt())
        return;
    CVector2 usePoint;
    CWayPoint* goal = routing_.GetMeasures().ChooseOrderWayPoint(glider, &usePoint, 0);
    CLevelOrderDesk::PersonErrand errand(sheriff, glider, goal, usePoint);
    errand.startRadius = kGliderRadius;
    errand.hideHintArrow = false;
    desk_.SendPersonTo(errand);
}

void CGameBoard::SendSheriffToRobber() {
    if (++sheriffScanCounter_ % kSheriffScanPeriod != 0)
        return;
    if (!sheriffPresent_ || goals_.AreAllGoalsDone())
        return;
    CPerson* sheriff = population_.FindFreeSheriff();
    if (sheriff == nullptr)
        return;
    for (const auto& person : population_.GetPersonList()) {
        CInteractionObj* target = person->GetPersonTarget();
        if (!person->IsRobber() || person->robberOnScreenTime < kRobberOnScreenBeforeSheriff ||
            target == nullptr || desk_.IsQueued(target) ||
            population_.CountPersonsTargeting(target, true) > 0)
            continue;
        CWayPoint* goal =
            routing_.FindNearestWayPoint(person->position.x, person->position.y, kSheriffRadius, nullptr);
        CLevelOrderDesk::PersonErrand errand(sheriff, target, goal, person->position);
        errand.startRadius = kSheriffRadius;
        errand.orderAction = kActionNone;
        errand.payAction = kActionNone;
        errand.sound = "sounds/sheriff_start_run/sheriff_start_run_0000";
        errand.soundBeforeWalk = true;
        errand.hideHintArrow = false;
        if (desk_.SendPersonTo(errand))
            return;
    }
}

} // namespace Ruba
