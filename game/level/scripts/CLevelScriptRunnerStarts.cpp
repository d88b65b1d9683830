// The scripted starts of the levels whose opening the level file cannot express: the tutorial's
// hidden workers, the earthquake, buildings that wait for an event, a replaced figure, the
// bridge that will blow up, the gangster's boat, the rocks that fall later and the lava that
// flows once a dam stands. Each runs once, at the end of the set-up, before the first click.
//
// Level files come from outside: every object a script names may be missing. A missing object
// is skipped with a trace line and the rest of the script still runs.
#include <array>
#include <string>
#include <vector>

#include "engine/system/DebugTrace.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/PathNames.h"
#include "game/level/dialogs/CScriptDialogs.h"
#include "game/level/profile/CLevelProfile.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/scripts/CLevelScriptRunner.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/route/CWayPoint.h"

using Ruba::CDrawableObject;

namespace {

constexpr float kTutorialHintWait = -3.0f;
constexpr const char* kStartsMayorImage = "images/town_persons/mayor/stay/stay_0000";

// The earthquake of level 7: the camera shakes and the sound starts after kQuakeDelay; the
// dialog opens and the input unlocks after kQuakeDialogDelay; the shaken buildings break after
// kQuakeBreakDelay.
constexpr float kQuakeDelay = 2.0f;
constexpr float kQuakeDialogDelay = 5.5f;
constexpr float kQuakeBreakDelay = 2.8f;
// Where the workers and the hero run to, in 1280-pixel scene coordinates, and how far from
// each the way point they run to may lie.
struct Place {
    float x;
    float y;
};
constexpr std::array<Place, 3> kQuakeRefuges = {{{480.0f, 269.0f}, {375.0f, 279.0f}, {484.0f, 317.0f}}};
constexpr float kNarrowScreenShift = 128.0f;
constexpr float kRefugeRadius = 250.0f;
constexpr float kRefugeFirstDelay = 1.0f;
constexpr float kRefugeDelayStep = 0.25f;

constexpr float kBridgeLevelInputLock = 14.5f;

// The gangster's boat of level 25.
constexpr float kLaughDelay = 1.5f;
constexpr float kBoatInputLockWithoutGangster = 3.0f;
constexpr float kBoatSequenceTrim = 0.05f;
constexpr float kSheriffDialogAfterBoat = 3.0f;

constexpr std::array<const char*, 6> kLavaNames = {
    "lava_01", "lava_02", "lava_03", "lava_01_additive", "lava_02_additive", "lava_03_additive"};
constexpr int kLavaStopFrame = 220;

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

} // namespace

void CLevelScriptRunner::RunLevel9Start() {
    for (CBuilding* building : FindMarkedBuildings("level_9_disable_by_drilling_rig", "the start"))
        building->SetActive(false);
}

void CLevelScriptRunner::RunLevel11Start() {
    for (CBuilding* building : FindMarkedBuildings("level_11_disable", "the start"))
        building->SetActive(false);
    for (const auto& producer : level_.structures.GetProducerList())
        if (producer->GetMarkerName() == "level_11_disable")
            producer->SetActive(false);
}

void CLevelScriptRunner::RunLevel39Start() {
    for (const char* name : kLavaNames)
        if (CDrawableObject* lava = FindScriptObject(name, "hiding the lava"))
            lava->SetLifeTime(0.0f);
}

// The tutorial starts with the hero alone: the workers and the mayor appear once the first tree
// is cut (see the reactions to finished buildings).
void CLevelScriptRunner::RunLevel0Start() {
    dialogs_.SetHintTimer(kTutorialHintWait);
    // The arrow serves the first play only (a replay never shows or hides it), and it starts
    // hidden whatever the level holds: the hint step places it over something to order before
    // it shows it, so it never shows in the corner where it is made.
    CDrawableObject* hintArrow = dialogs_.GetLevelHintArrow();
    if (hintArrow == nullptr && profile_.IsFirstPlay()) {
        hintArrow = dialogs_.MakeHintArrow();
        hintArrow->SetHidden(true); // drawn by the board over the world
    }
    if (hintArrow != nullptr)
        hintArrow->SetAlpha(0.0f);
    CInteractionObj* tree = nullptr;
    level_.measures.FindOrderableObject("tree_00", &tree, false);
    if (tree == nullptr) {
        // Only a cut tree brings the hidden ones back: without one nobody is hidden.
        DebugTrace("Game: level 0 has no tree to cut; its workers and the mayor are not hidden");
        return;
    }
    for (const auto& person : level_.persons)
        if (person->IsWorker())
            person->Orders().SetRemoved(true);
    for (CDrawableObject* object : stage_.GetSceneObjects()) {
        if (!IsSamePath(object->GetImagePath(), kStartsMayorImage))
            continue;
        object->SetLifeTime(0.0f);
        object->SetHidden(true);
        stage_.DrawOverScene(object);
        return;
    }
    DebugTrace("Game: level 0 has no mayor; hiding him is skipped");
}

void CLevelScriptRunner::RunLevel7Start() {
    dialogs_.HideStartHint();
    level_.scene.StartCameraAnimation("data/animations/level_7_shake.anm", kQuakeDelay);
    dialogs_.StartDialog("data/game_dialogs/level_7_dialog_earthquake.xml", kQuakeDialogDelay);
    stage_.ScheduleSound("sounds/earthquake", kQuakeDelay, 1);
    stage_.LockInput(kQuakeDialogDelay);

    bool shaken = false;
    for (const auto& building : level_.structures.GetBuildingList()) {
        if (building->IsResearchPoint() || !building->IsBrokenOrRepairing() ||
            !IsOneOf(building->GetTypeName(), {"camp", "gold_mine", "sawmill_work", "bridge"}))
            continue;
        // Standing until the quake brings them down again.
        building->SetBuilt();
        building->BreakDown(kQuakeBreakDelay, true);
        shaken = true;
    }
    if (!shaken)
        DebugTrace("Game: level 7 has no broken building to shake down");

    const bool narrow = CScreenInfo::Get().GetWidth() == 1024;
    size_t refuge = 0;
    int sent = 0;
    for (const auto& person : level_.persons) {
        if (refuge >= kQuakeRefuges.size())
            break;
        if (!person->IsWorker() && !person->IsMainHero())
            continue;
        const Place place{kQuakeRefuges[refuge].x - (narrow ? kNarrowScreenShift : 0.0f),
                          kQuakeRefuges[refuge].y};
        CWayPoint* wayPoint = level_.wayGraphs.FindNearestWayPoint(place.x, place.y, kRefugeRadius, nullptr);
        if (wayPoint == nullptr)
            continue; // the next person tries the same place
        person->WalkToWayPoint(wayPoint, 0.0f, 0.0f);
        // They set off one after another: each stands where it is until its turn comes.
        person->Orders().SetStartDelay(kRefugeFirstDelay + kRefugeDelayStep * static_cast<float>(sent));
        ++sent;
        ++refuge;
    }
    if (refuge < kQuakeRefuges.size())
        DebugTrace("Game: level 7 sent %d persons to safety; place %zu has no person or no way point near",
                   sent, refuge + 1);
}

// The neighbour's figure stands in the motorman's clothes on this level.
void CLevelScriptRunner::RunLevel20Start() {
    for (const auto& building : level_.structures.GetBuildingList()) {
        if (building->GetTypeName() != "neighbor")
            continue;
        std::vector<CDrawableObject*> figures = building->GetLayouts().FindObjects("neighbor_stay_0000");
        if (figures.empty() || figures.front() == nullptr) {
            DebugTrace("Game: level 20's neighbour has no figure \"neighbor_stay_0000\"; it is kept");
            return;
        }
        CDrawableObject* figure = figures.front();
        figure->explicitName = figure->GetName();
        figure->ChangeImage("images/persons/motorman/stay/stay_0000", 0.0f, false, true);
        return;
    }
    DebugTrace("Game: level 20 has no neighbour; its figure is kept");
}

void CLevelScriptRunner::RunLevel24Start() {
    stage_.LockInput(kBridgeLevelInputLock);
    dialogs_.HideStartHint();
    for (CBuilding* building : FindMarkedBuildings("bridge_to_explode_lvl24", "building the bridge"))
        building->SetBuilt();
    if (CDrawableObject* bomb = FindScriptObject("bomb_over_object", "hiding the bomb"))
        bomb->SetLifeTime(0.0f);
}

void CLevelScriptRunner::RunLevel25Start() {
    dialogs_.HideStartHint();
    if (CDrawableObject* boat = FindScriptObject("boat_level_25", "hiding the empty boat"))
        boat->SetLifeTime(0.0f);
    CDrawableObject* gangster = FindScriptObject("boat_0000", "the gangster's laugh");
    if (gangster != nullptr) {
        gangster->explicitName = gangster->GetName();
        gangster->ChangeImage("images/persons/gangster/interaction/boat_stay/interaction_00", 0.0f, false,
                              true);
    }
    CDrawableObject* fullBoat = FindScriptObject("boat_level_25_full", "the boat's ride");
    if (fullBoat != nullptr)
        fullBoat->SetSmoothPlacement(true);

    // t: how long the gangster laughs before the boat sets off; input stays locked that long.
    float t = kBoatInputLockWithoutGangster;
    if (gangster != nullptr) {
        stage_.ScheduleSound("sounds/gangster/laugh", kLaughDelay, 1);
        gangster->ChangeImage("images/persons/gangster/interaction/boat_laughter/interaction_0000",
                              kLaughDelay, false, true);
        const float sequence =
            static_cast<float>(gangster->Playback().GetFrames().size()) * gangster->GetFrameDelay() -
            kBoatSequenceTrim;
        // A figure without frames has no length to wait for: the boat keeps the plain wait.
        if (sequence > 0.0f)
            t = sequence;
        else
            DebugTrace("Game: level 25's gangster has no frames to time; the boat waits %.1f s", t);
        // A whole path: the last argument makes the queued change read it as one, not as a
        // name in the laughing figure's folder.
        gangster->Changes().Queue(false, "images/persons/gangster/boat/boat_0000", t + kLaughDelay, true);
        gangster->Changes().Queue(false, "data/animations/levels/level_25/gangster_boat.anm", 0.0f, false);
        gangster->RemoveAfterAnimation();
    }
    if (fullBoat != nullptr) {
        fullBoat->AttachAnimation("data/animations/levels/level_25/gangster_boat.anm", false, true);
        if (CAnimation* ride = fullBoat->GetAnimation())
            ride->SetStartDelay(t + kLaughDelay);
        fullBoat->RemoveAfterAnimation();
    }
    dialogs_.StartDialog("data/game_dialogs/level_25_sherif_dialog.xml", t + kSheriffDialogAfterBoat);
    stage_.LockInput(t);
}

// The rocks wait, paused, for the gold mine's work to bring them down.
void CLevelScriptRunner::RunLevel38Start() {
    for (CBuilding* building : FindMarkedBuildings("level_38_disable", "the start"))
        building->SetActive(false);
    for (const char* name : {"01", "02", "03", "04"}) {
        for (CDrawableObject* rock : stage_.FindSceneObjects(name)) {
            startScriptObjects_.push_back(rock);
            if (CAnimation* animation = rock->GetAnimation())
                animation->SetPaused(true);
        }
    }
    if (startScriptObjects_.empty())
        DebugTrace("Game: level 38 has no rocks \"01\" to \"04\"; their fall is skipped");
}

void CLevelScriptRunner::StartLevel39Lava(CBuilding& building) {
    if (building.GetTypeName() != "dam")
        return;
    for (const char* name : kLavaNames) {
        CDrawableObject* lava = FindScriptObject(name, "the lava");
        if (lava == nullptr)
            continue;
        lava->Revive();
        lava->SetAlpha(255.0f);
        if (std::string(name) == "lava_03" || std::string(name) == "lava_03_additive")
            if (CAnimation* animation = lava->GetAnimation())
                animation->SetStopFrame(kLavaStopFrame);
    }
}
