// Level events that world objects set off while a level is played: work starting at a drilling
// rig, at fallen trees or at a gold mine changes the map on levels 9, 11 and 38; the gangster
// blows up level 24's bridge; a dam's construction sets level 39's lava flowing; and on level 26
// a free sheriff is sent to the standing glider.
//
// Every object an event names may be missing from the level file: it is skipped with a trace
// line and the rest of the event still runs.
#include <string>
#include <vector>

#include "engine/system/DebugTrace.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/level/dialogs/CScriptDialogs.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/scripts/CLevelScriptRunner.h"
#include "game/level/sheriff/CGliderFlights.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/route/CWayPoint.h"

using Ruba::CDrawableObject;

namespace {

constexpr const char* kShakeAnimation = "data/animations/level_7_shake.anm";
constexpr float kRevealDelay = 2.5f;
constexpr float kLakeRevealDelay = 6.5f;
constexpr int kLevel38BlockedWayPoint = 73;
constexpr float kMayorDialogDelay = 3.5f;
constexpr float kExplosionDialogDelay = 1.5f;
// The glider check of level 26 runs once a second.
constexpr float kGliderCheckPeriod = 1.0f;

} // namespace

void CLevelScriptRunner::OnLevel9WorkStarted(CBuilding& building) {
    if (building.GetTypeName() != "drilling_rig")
        return;
    if (CDrawableObject* ground = FindScriptObject("cracked_ground", "cracking the ground"))
        ground->Fade().StartOut(2.5f, 1.0f);
    for (CBuilding* revealed : FindMarkedBuildings("level_9_disable_by_drilling_rig", "the drilling")) {
        revealed->SetActive(true);
        revealed->FadeInLayout(kRevealDelay);
    }
}

void CLevelScriptRunner::OnLevel11WorkStarted(CBuilding& building) {
    const std::string& type = building.GetTypeName();
    if (type != "fallen_tree" && type != "fallen_tree_big")
        return;
    if (!level11Lake_ && !level_.structures.HasUnbuiltMarkedBuilding("level_11_water_barrier"))
        OpenLevel11Lake(&building);
}

void CLevelScriptRunner::OnLevel38WorkStarted(CBuilding& building) {
    if (building.GetTypeName() == "gold_mine" && building.GetMarkerName() == "level_38_disable_pathes")
        DropLevel38Rocks();
}

void CLevelScriptRunner::OpenLevel11Lake(CBuilding* tree) {
    CLevelGoals& goals = level_.goals;
    if (!goals.GetGoals().empty()) {
        // The first goal is to open the lake: it completes at the tree.
        goals.SetGoalNeedCount(0, 0);
        level_.goals.RecountGoals(tree->position.x, tree->position.y, false, -1);
    }
    level11Lake_ = true;
    CSoundPlayer::Get().PlayOnce("sounds/levels/lake_11_lvl");
    if (CDrawableObject* cutting = FindScriptObject("cutting_03", "clearing the cutting"))
        cutting->Fade().StartOut(0.5f, 7.0f);
    if (CDrawableObject* lake = FindScriptObject("lake", "the lake's flow")) {
        lake->PlayAnimation("data/animations/water_anims/level_11/lake.anm", false, true, false);
        lake->RemoveAfterAnimation();
        for (CDrawableObject* object : stage_.GetSceneObjects()) {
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
    for (const auto& producer : level_.structures.GetProducerList()) {
        if (producer->GetMarkerName() != "level_11_disable")
            continue;
        producer->SetActive(true);
        producer->FadeInLayout(kLakeRevealDelay);
    }
}

void CLevelScriptRunner::DropLevel38Rocks() {
    level_.scene.StartCameraAnimation(kShakeAnimation, 0.0f);
    CSoundPlayer::Get().PlayOnce("sounds/levels/level_38_stones_drop");
    if (CWayPoint* pass = level_.wayGraphs.FindWayPointById(kLevel38BlockedWayPoint))
        pass->disabled = true;
    else
        DebugTrace("Game: level 38 has no way point %d; the fallen rocks block no way",
                   kLevel38BlockedWayPoint);
    for (CBuilding* building : FindMarkedBuildings("level_38_disable", "the rock fall")) {
        building->SetActive(true);
        building->FadeInLayout(kRevealDelay);
    }
    for (const auto& building : level_.structures.GetBuildingList())
        if (building->GetMarkerName() == "on_rock")
            building->GetLayouts().FadeOut();
    for (const auto& person : level_.persons)
        person->CheckCutOff();
    for (CDrawableObject* rock : startScriptObjects_) {
        if (CAnimation* animation = rock->GetAnimation()) {
            animation->SetPaused(false);
            animation->SetFrame(0.0f);
        }
    }
    dialogs_.StartDialog("data/game_dialogs/level_38_mayor_dialog.xml", kMayorDialogDelay);
}

void CLevelScriptRunner::ExplodeLevel24Bridge() {
    level_.scene.StartCameraAnimation(kShakeAnimation, 0.0f);
    dialogs_.StartDialog("data/game_dialogs/level_24_dialog_explosion.xml", kExplosionDialogDelay);
    std::vector<CBuilding*> bridges = FindMarkedBuildings("bridge_to_explode_lvl24", "the explosion");
    if (!bridges.empty()) {
        CBuilding* bridge = bridges.front();
        bridge->BreakDown(0.0f, false);
        const CVector2 at = level_.structures.GetBuildingObjectPosition(bridge, bridge->position);
        level_.scene.SpawnEmitter(at.x, at.y, "level_24_explsion", false, nullptr, false);
        CSoundPlayer::Get().PlayOnce("sounds/levels/level_10_explosion");
    }
    if (CDrawableObject* bomb = FindScriptObject("bomb_over_object", "removing the bomb"))
        bomb->SetLifeTime(0.0f);
}

void CLevelScriptRunner::UpdateGliderLevel() {
    level26Timer_ -= gUpdateStep;
    if (level26Timer_ > 0.0f)
        return;
    level26Timer_ = kGliderCheckPeriod;
    glider_.SendToGlider();
}
