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
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/PathNames.h"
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

constexpr float kTutorialHintWait = -3.0f;
constexpr const char* kMayorImage = "images/town_persons/mayor/stay/stay_0000";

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

CDrawableObject* CGameBoard::FindScriptObject(const std::string& name, const char* use) {
    CDrawableObject* object = FindDrawableByName(name);
    if (object == nullptr)
        DebugTrace("Game: level %d has no object \"%s\"; %s is skipped", levelId_, name.c_str(), use);
    return object;
}

std::vector<CBuilding*> CGameBoard::FindMarkedBuildings(const std::string& marker, const char* use) {
    std::vector<CBuilding*> found;
    for (const auto& building : buildings_)
        if (building->GetMarkerName() == marker)
            found.push_back(building.get());
    if (found.empty())
        DebugTrace("Game: level %d has no building marked \"%s\"; %s is skipped", levelId_, marker.c_str(),
                   use);
    return found;
}

bool CGameBoard::IsFirstPlayOf(int level) const {
    return profile_ == nullptr || !profile_->HasLevelResult(level);
}

void CGameBoard::RunLevelStartScript() {
    switch (levelId_) {
    case 0:
        RunLevel0Start();
        break;
    case 7:
        RunLevel7Start();
        break;
    case 9:
        for (CBuilding* building : FindMarkedBuildings("level_9_disable_by_drilling_rig", "the start"))
            building->SetActive(false);
        break;
    case 11: {
        for (CBuilding* building : FindMarkedBuildings("level_11_disable", "the start"))
            building->SetActive(false);
        for (const auto& producer : producers_)
            if (producer->GetMarkerName() == "level_11_disable")
                producer->SetActive(false);
        break;
    }
    case 20:
        RunLevel20Start();
        break;
    case 24:
        RunLevel24Start();
        break;
    case 25:
        RunLevel25Start();
        break;
    case 38:
        RunLevel38Start();
        break;
    case 39:
        for (const char* name : kLavaNames)
            if (CDrawableObject* lava = FindScriptObject(name, "hiding the lava"))
                lava->SetLifeTime(0.0f);
        break;
    default:
        break;
    }
}

// The tutorial starts with the hero alone: the workers and the mayor appear once the first tree
// is cut (see the reactions to finished buildings).
void CGameBoard::RunLevel0Start() {
    hintTimer_ = kTutorialHintWait;
    // The arrow serves the first play only (a replay never shows or hides it), and it starts
    // hidden whatever the level holds: the hint step places it over something to order before
    // it shows it, so it never shows in the corner where it is made.
    if (hintArrow_ == nullptr && IsFirstPlayOf(0)) {
        hintArrow_ =
            AddSceneObject("images/dialogs/arrow_tutorial", "data/animations/tutorial_arrow.anm", 0.0f, 0.0f);
        hintArrow_->SetHidden(true); // drawn by the board over the world
    }
    if (hintArrow_ != nullptr)
        hintArrow_->SetAlpha(0.0f);
    CInteractionObj* tree = nullptr;
    FindOrderableObject(nullptr, "tree_00", &tree, 0);
    if (tree == nullptr) {
        // Only a cut tree brings the hidden ones back: without one nobody is hidden.
        DebugTrace("Game: level 0 has no tree to cut; its workers and the mayor are not hidden");
        return;
    }
    for (const auto& person : persons_)
        if (person->IsWorker())
            person->removed = true;
    for (CDrawableObject* object : objects_) {
        if (!IsSamePath(object->GetImagePath(), kMayorImage))
            continue;
        object->SetLifeTime(0.0f);
        object->SetHidden(true);
        overObjects_.push_back(object);
        return;
    }
    DebugTrace("Game: level 0 has no mayor; hiding him is skipped");
}

void CGameBoard::RunLevel7Start() {
    if (startHint_ != nullptr)
        startHint_->SetAlpha(0.0f);
    StartCameraAnimation("data/animations/level_7_shake.anm", kQuakeDelay);
    StartDialog("data/game_dialogs/level_7_dialog_earthquake.xml", kQuakeDialogDelay);
    ScheduleSound("sounds/earthquake", kQuakeDelay, 1);
    inputLockTimer_ = kQuakeDialogDelay;

    bool shaken = false;
    for (const auto& building : buildings_) {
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
    for (const auto& person : persons_) {
        if (refuge >= kQuakeRefuges.size())
            break;
        if (!person->IsWorker() && !person->IsMainHero())
            continue;
        const Place place{kQuakeRefuges[refuge].x - (narrow ? kNarrowScreenShift : 0.0f),
                          kQuakeRefuges[refuge].y};
        CWayPoint* wayPoint = FindNearestWayPoint(place.x, place.y, kRefugeRadius, nullptr);
        if (wayPoint == nullptr)
            continue; // the next person tries the same place
        person->WalkToWayPoint(wayPoint, 0.0f, 0.0f);
        person->busyDelay = kRefugeFirstDelay + kRefugeDelayStep * static_cast<float>(sent);
        ++sent;
        ++refuge;
    }
    if (refuge < kQuakeRefuges.size())
        DebugTrace("Game: level 7 sent %d persons to safety; place %zu has no person or no way point near",
                   sent, refuge + 1);
}

// The neighbour's figure stands in the motorman's clothes on this level.
void CGameBoard::RunLevel20Start() {
    for (const auto& building : buildings_) {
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

void CGameBoard::RunLevel24Start() {
    inputLockTimer_ = kBridgeLevelInputLock;
    if (startHint_ != nullptr)
        startHint_->SetAlpha(0.0f);
    for (CBuilding* building : FindMarkedBuildings("bridge_to_explode_lvl24", "building the bridge"))
        building->SetBuilt();
    if (CDrawableObject* bomb = FindScriptObject("bomb_over_object", "hiding the bomb"))
        bomb->SetLifeTime(0.0f);
}

void CGameBoard::RunLevel25Start() {
    if (startHint_ != nullptr)
        startHint_->SetAlpha(0.0f);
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
        ScheduleSound("sounds/gangster/laugh", kLaughDelay, 1);
        gangster->ChangeImage("images/persons/gangster/interaction/boat_laughter/interaction_0000",
                              kLaughDelay, false, true);
        const float sequence =
            static_cast<float>(gangster->GetFrames().size()) * gangster->GetFrameDelay() - kBoatSequenceTrim;
        // A figure without frames has no length to wait for: the boat keeps the plain wait.
        if (sequence > 0.0f)
            t = sequence;
        else
            DebugTrace("Game: level 25's gangster has no frames to time; the boat waits %.1f s", t);
        // A whole path: the last argument makes the queued change read it as one, not as a
        // name in the laughing figure's folder.
        gangster->QueueFrameEvent(false, "images/persons/gangster/boat/boat_0000", t + kLaughDelay, true);
        gangster->QueueFrameEvent(false, "data/animations/levels/level_25/gangster_boat.anm", 0.0f, false);
        gangster->RemoveAfterAnimation();
    }
    if (fullBoat != nullptr) {
        fullBoat->AttachAnimation("data/animations/levels/level_25/gangster_boat.anm", false, true);
        if (CAnimation* ride = fullBoat->GetAnimation())
            ride->SetStartDelay(t + kLaughDelay);
        fullBoat->RemoveAfterAnimation();
    }
    StartDialog("data/game_dialogs/level_25_sherif_dialog.xml", t + kSheriffDialogAfterBoat);
    inputLockTimer_ = t;
}

// The rocks wait, paused, for the gold mine's work to bring them down.
void CGameBoard::RunLevel38Start() {
    for (CBuilding* building : FindMarkedBuildings("level_38_disable", "the start"))
        building->SetActive(false);
    for (const char* name : {"01", "02", "03", "04"}) {
        for (CDrawableObject* rock : FindDrawablesByName(name)) {
            startScriptObjects_.push_back(rock);
            if (CAnimation* animation = rock->GetAnimation())
                animation->SetPaused(true);
        }
    }
    if (startScriptObjects_.empty())
        DebugTrace("Game: level 38 has no rocks \"01\" to \"04\"; their fall is skipped");
}

void CGameBoard::StartLevel39Lava(CBuilding* building) {
    if (levelId_ != 39 || building == nullptr || building->GetTypeName() != "dam")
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

} // namespace Ruba
