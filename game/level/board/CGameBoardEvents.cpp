// Level events that world objects trigger while a level is played: work starting at a drilling
// rig, at fallen trees or at a gold mine changes the map on levels 9, 11 and 38; a sheriff takes
// off on the glider; the gangster blows up level 24's bridge. And the orders the board gives by
// itself: a free sheriff goes after a robber, and on level 26 to the standing glider.
//
// Every object an event names may be missing from the level file: it is skipped with a trace
// line and the rest of the event still runs.
#include <string>
#include <vector>

#include "engine/system/DebugTrace.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/level/board/CGameBoard.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

namespace {

constexpr const char* kShakeAnimation = "data/animations/level_7_shake.anm";
constexpr float kRevealDelay = 2.5f;
constexpr float kLakeRevealDelay = 6.5f;
constexpr int kLevel38BlockedWayPoint = 73;
constexpr float kMayorDialogDelay = 3.5f;
constexpr float kExplosionDialogDelay = 1.5f;
constexpr float kGliderSoundDelay = 1.8f;
const CVector2 kGliderSeatShift(22.0f, -10.0f);
// The board's own orders: the glider check of level 26 runs once a second; the sheriff scan
// every fifth update, for robbers on screen at least this long.
constexpr float kGliderCheckPeriod = 1.0f;
constexpr int kSheriffScanPeriod = 5;
constexpr float kRobberOnScreenBeforeSheriff = 2.0f;
constexpr float kGliderRadius = 250.0f;
constexpr float kSheriffRadius = 100.0f;

void PlayEventSound(const std::string& name) {
    CSoundPlayer::Get().PlaySoundByName(name, false, 100, 2);
}

} // namespace

void CGameBoard::ApplyLevelObjectChanges(CBuilding* building) {
    if (building == nullptr)
        return;
    const std::string& type = building->GetTypeName();
    if (levelId_ == 9 && type == "drilling_rig") {
        if (CDrawableObject* ground = FindScriptObject("cracked_ground", "cracking the ground"))
            ground->StartFadeOut(2.5f, 1.0f);
        for (CBuilding* revealed : FindMarkedBuildings("level_9_disable_by_drilling_rig", "the drilling")) {
            revealed->SetActive(true);
            revealed->FadeInLayout(kRevealDelay);
        }
    } else if (levelId_ == 11 && (type == "fallen_tree" || type == "fallen_tree_big")) {
        if (!level11Lake_ && !HasUnbuiltMarkedBuilding("level_11_water_barrier"))
            OpenLevel11Lake(building);
    } else if (levelId_ == 38 && type == "gold_mine" &&
               building->GetMarkerName() == "level_38_disable_pathes") {
        DropLevel38Rocks();
    }
}

void CGameBoard::OpenLevel11Lake(CBuilding* tree) {
    if (!goals_.GetGoals().empty()) {
        // The first goal is to open the lake: it completes at the tree.
        goals_.SetGoalNeedCount(0, 0);
        UpdateTaskProgress(tree->position.x, tree->position.y, false, -1);
    }
    level11Lake_ = true;
    PlayEventSound("sounds/levels/lake_11_lvl");
    if (CDrawableObject* cutting = FindScriptObject("cutting_03", "clearing the cutting"))
        cutting->StartFadeOut(0.5f, 7.0f);
    if (CDrawableObject* lake = FindScriptObject("lake", "the lake's flow")) {
        lake->PlayAnimation("data/animations/water_anims/level_11/lake.anm", false, true, false);
        lake->RemoveAfterAnimation();
        for (CDrawableObject* object : objects_) {
            CAnimation* animation = object->GetAnimation();
            if (animation != nullptr && animation->GetShortName() == "water_river_white_edge")
                object->Revive();
        }
    }
    for (CBuilding* building : FindMarkedBuildings("level_11_disable", "the lake")) {
        building->SetActive(true);
        building->FadeInLayout(kLakeRevealDelay);
    }
    // The producers on the shore were hidden by the start as well: they come with the water.
    for (const auto& producer : producers_) {
        if (producer->GetMarkerName() != "level_11_disable")
            continue;
        producer->SetActive(true);
        producer->FadeInLayout(kLakeRevealDelay);
    }
}

void CGameBoard::DropLevel38Rocks() {
    StartCameraAnimation(kShakeAnimation, 0.0f);
    PlayEventSound("sounds/levels/level_38_stones_drop");
    if (CWayPoint* pass = FindWayPointById(kLevel38BlockedWayPoint))
        pass->disabled = true;
    else
        DebugTrace("Game: level 38 has no way point %d; the fallen rocks block no way",
                   kLevel38BlockedWayPoint);
    for (CBuilding* building : FindMarkedBuildings("level_38_disable", "the rock fall")) {
        building->SetActive(true);
        building->FadeInLayout(kRevealDelay);
    }
    for (const auto& building : buildings_)
        if (building->GetMarkerName() == "on_rock")
            building->FadeOutLayout();
    for (const auto& person : persons_)
        person->CheckCutOff();
    for (CDrawableObject* rock : startScriptObjects_) {
        if (CAnimation* animation = rock->GetAnimation()) {
            animation->SetPaused(false);
            animation->SetFrame(0.0f);
        }
    }
    StartDialog("data/game_dialogs/level_38_mayor_dialog.xml", kMayorDialogDelay);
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

void CGameBoard::ExplodeLevel24Bridge() {
    StartCameraAnimation(kShakeAnimation, 0.0f);
    StartDialog("data/game_dialogs/level_24_dialog_explosion.xml", kExplosionDialogDelay);
    std::vector<CBuilding*> bridges = FindMarkedBuildings("bridge_to_explode_lvl24", "the explosion");
    if (!bridges.empty()) {
        CBuilding* bridge = bridges.front();
        bridge->BreakDown(0.0f, false);
        CVector2 at = bridge->position;
        for (const auto& [object, building] : buildingsByObject_)
            if (building == bridge)
                at = object->GetCentre();
        SpawnEmitter(at.x, at.y, "level_24_explsion", false, nullptr, false);
        PlayEventSound("sounds/levels/level_10_explosion");
    }
    if (CDrawableObject* bomb = FindScriptObject("bomb_over_object", "removing the bomb"))
        bomb->SetLifeTime(0.0f);
}

void CGameBoard::UpdateGliderLevel() {
    if (levelId_ != 26)
        return;
    level26Timer_ -= gUpdateStep;
    if (level26Timer_ > 0.0f)
        return;
    level26Timer_ = kGliderCheckPeriod;
    CPerson* sheriff = FindFreeSheriff();
    CBuilding* glider = FindBuildingByType("deltaplan");
    if (sheriff == nullptr || glider == nullptr || !glider->IsBuilt())
        return;
    CVector2 usePoint;
    CWayPoint* goal = ChooseOrderWayPoint(glider, &usePoint, 0);
    PersonErrand errand(sheriff, glider, goal, usePoint);
    errand.startRadius = kGliderRadius;
    errand.hideHintArrow = false;
    SendPersonTo(errand);
}

void CGameBoard::SendSheriffToRobber() {
    if (++sheriffScanCounter_ % kSheriffScanPeriod != 0)
        return;
    if (!sheriffPresent_ || goals_.AreAllGoalsDone())
        return;
    CPerson* sheriff = FindFreeSheriff();
    if (sheriff == nullptr)
        return;
    for (const auto& person : persons_) {
        CInteractionObj* target = person->GetPersonTarget();
        if (!person->IsRobber() || person->robberOnScreenTime < kRobberOnScreenBeforeSheriff ||
            target == nullptr || IsQueued(target) || CountPersonsTargeting(target, true) > 0)
            continue;
        CWayPoint* goal =
            FindNearestWayPoint(person->position.x, person->position.y, kSheriffRadius, nullptr);
        PersonErrand errand(sheriff, target, goal, person->position);
        errand.startRadius = kSheriffRadius;
        errand.orderAction = kActionNone;
        errand.payAction = kActionNone;
        errand.sound = "sounds/sheriff_start_run/sheriff_start_run_0000";
        errand.soundBeforeWalk = true;
        errand.hideHintArrow = false;
        if (SendPersonTo(errand))
            return;
    }
}

} // namespace Ruba
