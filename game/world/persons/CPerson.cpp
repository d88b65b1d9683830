#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonsInteractionObj.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/foundation/geometry/Directions.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/classify/CKindTraits.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/PersonServices.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelRoutes.h"
#include "game/world/roles/CLevelScripts.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/route/CWayPoint.h"

namespace {

const std::string kPersonsFolder = "images/persons/";

// A speed from the tuning that would stop a walker for good (0, negative, not a number) is
// replaced by the built-in one, so every walk ends.
float UsableSpeed(float speed) {
    return std::isfinite(speed) && speed > 0.0f ? speed : 1.0f;
}

} // namespace

CPerson::CPerson(const CLevelContext& level, CSceneBoard* scene, Ruba::CDrawableObject* levelObject,
                 const std::string& personKind, const std::vector<int>& linkedIds)
    : level_(level), scene_(scene), kindName(personKind),
      panels_(*this, level.Resources(), level.Highlights(), settings_) {
    highlightPulse.Init(0.3f, 0.0f);
    const bool male = personservices::ProfileIsMale();
    panels_.LoadImages(male);
    // The order of the recorded draws below is part of what a recording replays.
    happyTime = 2.0f + personservices::RandomFloat(4.0f);

    ReadObjectProperties(levelObject);
    queueMarker = personservices::GetImage("images/hud/queue_marker");

    folderName = kindName;
    if (PersonKindFromName(kindName) == CPersonKind::kMainHero && male)
        folderName = "gg_man";
    // An entry with the built-in values is made for a folder the tuning does not name.
    settings_ = gPersonSettings[folderName];

    kind = PersonKindFromName(kindName);
    if (IsWorker())
        winDelay = 0.5f * static_cast<float>(Persons().CountWorkers());
    if (IsBear() && linkedIds.size() == 2) {
        for (int id : linkedIds)
            if (CWayPoint* wayPoint = Routes().FindWayPointById(id))
                wayList.push_back(wayPoint);
    }
    if (IsRobber())
        idleTimer = -10.0f - personservices::RandomFloat(gRobberCoolDownTime);
    if (IsWolf() && linkedIds.size() == 1) {
        if (CWayPoint* wayPoint = Routes().FindWayPointById(linkedIds[0]))
            wayList.push_back(wayPoint);
    }

    const std::string folder = kPersonsFolder + folderName + "/";
    stay.Load(IsBear() ? "images/persons/bear/stay/stay_down/stay_down_" : folder + "stay/stay_");

    switch (kind) {
    case CPersonKind::kWorker: {
        for (const char* action :
             {"fruits_bush", "chop_tree", "build_building", "build_building_down", "digg_shovel", "work_hack",
              "snow_cleaning", "chop_lying_tree", "fishing", "machete_cut"})
            LoadInteractionAnimations(action, false, true);
        LoadInteractionAnimations("weeding", true, true);
        happy1.Load("images/persons/worker/happy/happy_1/happy_");
        happy2.Load("images/persons/worker/happy/happy_2/happy_");
        attention.Load("images/persons/worker/interaction/attention/interaction_");
        if (level_.Scripts().WorkersCanFreeze())
            frozen.Load("images/persons/worker/frozen/frozen_");
        const std::string fright = kPersonsFolder + kindName + "/fright/";
        frightUp.Load(fright + "fright_up/fright_");
        frightDown.Load(fright + "fright_down/fright_");
        frightRight.Load(fright + "fright_right/fright_");
        frightRightUp.Load(fright + "fright_right_up/fright_");
        frightRightDown.Load(fright + "fright_right_down/fright_");
        namedAnimations["ladder"].Load("images/persons/worker/ladder/up/ladder_");
        LoadWalkAnimations("run_fright");
        break;
    }
    case CPersonKind::kMainHero:
        for (const char* action : {"scare_wolf", "research", "feeding", "trade"})
            LoadInteractionAnimations(action, false, true);
        LoadInteractionAnimations("free_mans", true, true);
        happy1.Load(folder + "happy/happy_1/happy_");
        happy2.Load(folder + "happy/happy_2/happy_");
        stayUp.Load(folder + "stay/up/stay_up_");
        namedAnimations["ladder"].Load(folder + "ladder/up/ladder_");
        break;
    case CPersonKind::kGangster:
        LoadInteractionAnimations("bomb", true, false);
        LoadInteractionAnimations("laughter", true, false);
        break;
    case CPersonKind::kSheriff:
        LoadInteractionAnimations("scare_wolf", false, true);
        idleSpeedFactor = 0.55f;
        namedAnimations["ladder"].Load(folder + "ladder/up/ladder_");
        break;
    case CPersonKind::kWolf:
        LoadWalkAnimations("run");
        LoadInteractionAnimations("wolf_feared", false, true);
        frame = personservices::RandomFloat(static_cast<float>(stay.Count()));
        RandomizeAnimSpeed();
        stay2.Load("images/persons/wolf/stay_2/stay_");
        break;
    case CPersonKind::kRobber:
        LoadInteractionAnimations("robber_feared", false, true);
        LoadInteractionAnimations("fright", false, true);
        LoadInteractionAnimations("arrest", false, false);
        break;
    case CPersonKind::kBear:
        LoadInteractionAnimations("feeding", false, true);
        break;
    case CPersonKind::kOther:
        break;
    }
    LoadWalkAnimations("walk");
    current = &stay;
}

CPerson::~CPerson() {
    sounds_.StopAll();
}

void CPerson::ReadObjectProperties(Ruba::CDrawableObject* levelObject) {
    if (!levelObject || levelObject->propertyText.empty())
        return;
    const std::string text = std::move(levelObject->propertyText);
    levelObject->propertyText.clear();
    ReadPropertyWords(text);
}

void CPerson::ReadPropertyWords(const std::string& text) {
    std::vector<std::string> words;
    SplitBySpaces(text, words);
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "wolf_use_point_shift" && i + 1 < words.size()) {
            const std::string& value = words[++i];
            if (value == "up")
                usePointShift = CVector2(0.0f, -50.0f);
            else if (value == "down")
                usePointShift = CVector2(0.0f, 50.0f);
            else if (value == "left")
                usePointShift = CVector2(-50.0f, 0.0f);
            else if (value == "right")
                usePointShift = CVector2(50.0f, 0.0f);
        } else if (word == "feed_bear_cost" && i + 1 < words.size()) {
            // Only a whole number in the int range is taken; anything else keeps the cost.
            const std::string& value = words[++i];
            char* end = nullptr;
            const long cost = std::strtol(value.c_str(), &end, 10);
            if (end && *end == '\0' && end != value.c_str() && cost >= 0 && cost <= 1000000)
                feedCost = static_cast<int>(cost);
        }
    }
}

void CPerson::PlaceAt(float x, float y) {
    if (IsBear() && !blockedWayPoint)
        blockedWayPoint = Routes().FindNearestWayPoint(x, y, 150.0f, nullptr);
    position = CVector2(x, y);
    lastPosition = position;
    if (IsWolf() && wayList.size() == 1) {
        if (CWayPoint* nearest = Routes().FindNearestWayPoint(x, y, 150.0f, nullptr)) {
            wayList.insert(wayList.begin(), nearest);
            position = lastPosition = CVector2(nearest->x, nearest->y);
        }
    } else if (IsRobber() && wayList.empty()) {
        if (CWayPoint* nearest = Routes().FindNearestWayPoint(x, y, 150.0f, nullptr)) {
            wayList.push_back(nearest);
            position = lastPosition = CVector2(nearest->x, nearest->y);
        }
    } else if (IsSheriff() && wayList.empty()) {
        homePoint = CVector2(x, y);
        if (CWayPoint* nearest = Routes().FindNearestWayPoint(x, y, 150.0f, nullptr))
            wayList.push_back(nearest);
    }
    CreateInteractionTarget();
    if (blockedWayPoint) {
        blockedWayPoint->blocked = true;
        // A blocked route shown through this node shows the bear in the way.
        blockedWayPoint->building = personTarget.get();
    }
}

void CPerson::CreateInteractionTarget() {
    if (personTarget || !(IsWolf() || IsBear() || IsRobber()))
        return;
    personTarget = std::make_unique<CPersonsInteractionObj>(position.x, position.y, kindName, *this, level_);
    personTarget->servedByMainHero = true;
    CVector2 workPoint = position;
    CWayPoint* useWayPoint = nullptr;
    if (IsWolf()) {
        personTarget->SetInteractionName("scare_wolf");
        workPoint = position + usePointShift;
        // Only a wolf with a post and a retreat can be scared off.
        if (wayList.size() == 2)
            useWayPoint = wayList.front();
    } else if (IsRobber()) {
        personTarget->SetInteractionName("scare_wolf");
        if (!wayList.empty())
            useWayPoint = wayList.front();
    } else {
        personTarget->SetInteractionName("feeding");
        if (!wayList.empty())
            workPoint = CVector2(wayList.front()->x, wayList.front()->y);
        if (wayList.size() == 2)
            useWayPoint = wayList.front();
    }
    personTarget->workPoints = {workPoint};
    personTarget->useWayPoints.clear();
    if (useWayPoint)
        personTarget->useWayPoints.push_back(useWayPoint);
}

CWayPoint* CPerson::GetFirstLinkedObject() const {
    return IsBear() && !wayList.empty() ? wayList.front() : nullptr;
}

void CPerson::LoadWalkAnimations(const std::string& setName) {
    const std::string folder = kPersonsFolder + folderName + "/" + setName + "/";
    walkUp.Load(folder + "walk_up/walk_up_");
    walkDown.Load(folder + "walk_down/walk_down_");
    walkRight.Load(folder + "walk_right/walk_right_");
    walkRightUp.Load(folder + "walk_right_up/walk_right_up_");
    walkRightDown.Load(folder + "walk_right_down/walk_right_down_");
    if (setName == "walk")
        walkSpeed = UsableSpeed(settings_.walkSpeed);
    else if (setName == "run" || setName == "run_fright")
        walkSpeed = UsableSpeed(settings_.runSpeed);
}

void CPerson::LoadInteractionAnimations(const std::string& action, bool oneDirection, bool looped) {
    if (interactionAnimations.count(action))
        return;
    CDirectionalAnimation set;
    const std::string folder = kPersonsFolder + folderName + "/interaction/" + action + "/";
    set.down.Load(folder + "down/interaction_");
    if (oneDirection) {
        set.up = set.down;
        set.right = set.down;
    } else {
        set.up.Load(folder + "up/interaction_");
        set.right.Load(folder + "right/interaction_");
        set.rightUp.Load(folder + "right_up/interaction_");
        set.rightDown.Load(folder + "right_down/interaction_");
    }
    for (CFrameAnimation* animation : {&set.up, &set.down, &set.right, &set.rightUp, &set.rightDown})
        animation->looped = looped;
    interactionAnimations.emplace(action, std::move(set));
}

CDirection CPerson::PickAnimationFrames(const std::string& actionName, bool firstWorkerTest) {
    stayAtWork = false;
    if (!target)
        return kDirNone;
    if (firstWorkerTest)
        firstWorker = Persons().CountPersonsWorkingAt(target) < 2;
    const std::string name = actionName.empty() ? target->GetInteractionName() : actionName;
    auto found = interactionAnimations.find(name);
    if (found == interactionAnimations.end())
        return kDirNone;
    CDirectionalAnimation& set = found->second;
    frame = 0.0f;
    mirror = 1;
    const CVector2 facing(target->initialPosition.x,
                          target->initialPosition.y + 0.5f * static_cast<float>(target->halfWidth));
    const CVector2 toward = (facing - position).Normalized();

    CDirection chosen = kDirNone;
    if (target->ForcesInteractionDirection() && !target->forcedDirection.empty()) {
        const std::string& word = target->forcedDirection;
        if (word == "right")
            chosen = kDirRight;
        else if (word == "left")
            chosen = kDirLeft;
        else if (word == "up")
            chosen = kDirUp;
        else if (word == "down")
            chosen = kDirDown;
        else
            return kDirNone;
    } else {
        chosen = GetDirectionFromVector(toward, !set.rightUp.Empty());
    }
    FaceWith(set, chosen);
    return chosen;
}

void CPerson::FaceWith(CDirectionalAnimation& set, CDirection facing) {
    switch (facing) {
    case kDirUp:
        current = &set.up;
        break;
    case kDirDown:
        current = &set.down;
        break;
    case kDirLeft:
        current = &set.right;
        mirror = -1;
        break;
    case kDirRight:
        current = &set.right;
        break;
    case kDirRightUp:
        current = &set.rightUp;
        break;
    case kDirRightDown:
        current = &set.rightDown;
        break;
    case kDirLeftUp:
        current = &set.rightUp;
        mirror = -1;
        break;
    case kDirLeftDown:
        current = &set.rightDown;
        mirror = -1;
        break;
    case kDirNone:
        break;
    }
}

bool CPerson::WrapAnimation() {
    const float count = static_cast<float>(current->Count());
    if (frame < count)
        return false;
    if (queued) {
        frame = 0.0f;
        current = queued;
        queued = nullptr;
        animationName = std::move(queuedName);
        queuedName.clear();
        return false;
    }
    if (current->Empty()) {
        frame = 0.0f;
    } else if (!current->looped) {
        frame = count - 1.0f;
    } else if (current->loopFrame > 0) {
        frame = current->loopFrame < current->Count() ? static_cast<float>(current->loopFrame) : 0.0f;
    } else {
        // A step longer than the whole animation still lands inside it.
        frame = std::fmod(frame - count, count);
    }
    return true;
}

void CPerson::SelectInteractionAnimName() {
    if (!target)
        return;
    const std::string interaction = target->GetInteractionName();
    const std::string combined = interaction + "_" + target->baseKindName;
    animationName = gInteractionAnimNames.count(combined) ? combined : interaction;
}

void CPerson::ResumeActionAnimation() {
    if (!stayAtWork)
        return;
    queued = nullptr;
    queuedName.clear();
    stayAtWork = false;
    PickAnimationFrames("", false);
    SelectInteractionAnimName();
}

void CPerson::PlayStayAtWork() {
    frame = 0.0f;
    stayAtWork = true;
    mirror = 1;
    current = &stay;
    animationName = "stay";
}

void CPerson::PlayAttention() {
    animationName = "attention";
    frame = 0.0f;
    mirror = 1;
    current = &attention;
    queued = &stay;
    queuedName = "stay";
}

void CPerson::QueueStayUp() {
    if (!IsMainHero())
        return;
    queued = &stayUp;
    queuedName = "stay_up";
}

void CPerson::StartSecondIdle() {
    stay.Load(kPersonsFolder + kindName + "/stay_2/stay_2_");
}

void CPerson::RandomizeAnimSpeed() {
    animSpeedFactor = 0.9f + personservices::RandomFloat(0.2f);
}

float CPerson::GetActionDuration() const {
    if (current->looped)
        return settings_.interactionWithHeroTime;
    const float rate = settings_.frameRate > 0.0f ? settings_.frameRate : 15.0f;
    return animSpeedFactor * static_cast<float>(current->Count()) / rate;
}

void CPerson::FireFrameEvents(int frameIndex) {
    auto found = gInteractionActions.find(folderName);
    if (found == gInteractionActions.end())
        return;
    // A copy: an event may change the person's animation name.
    const std::string name = animationName;
    for (const CInteractionAction& record : found->second)
        if (record.frame == frameIndex && record.animName == name)
            OnAnimationEvent(record);
}

void CPerson::OnAnimationEvent(const CInteractionAction& record) {
    const std::string& action = record.actionName;
    if (action == "chop_tree" || action == "fruits_bush") {
        if (!target)
            return;
        const std::string& objectKind = target->GetKindName();
        const CKindTraits& traits = CKindTraits::Of(objectKind);
        const char* file = nullptr;
        if (action == "chop_tree")
            file = traits.chopAnimation;
        else if (target->baseKindName == objectKind)
            file = traits.pickAnimation;
        Ruba::CBaseBoard* layout = file ? target->GetLayout() : nullptr;
        if (!layout)
            return;
        if (Ruba::CDrawableObject* object = layout->FindDrawableByName(objectKind))
            object->PlayAnimation(file, false, true, false);
    } else if (action == "spawn_action_particle") {
        if (target)
            target->SpawnLayoutEmitters(scene_, position.x, position.y);
    } else if (action == "play_sound") {
        if (record.actionParam2 != "looped") {
            personservices::PlaySound(record.actionParam, false, 100, 2);
        } else {
            sounds_.KeepLooped(record.actionParam, animationName);
        }
    }
}
