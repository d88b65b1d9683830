// The effects a building's layout plays when it stands idle, when work starts, at the end of a
// cycle and when work stops. The kind's row names its effects: kinds with effects of their own
// change named objects of their layouts; plain kinds switch between their work and stay layouts.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/particles/MP_Emitter.h"
#include "game/foundation/texts/PathNames.h"
#include "game/world/animation/CAnimation.h"

#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingEffects.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/buildings/CBuildingPersonCalls.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelScripts.h"

namespace {

using Ruba::CDrawableObject;
using Objects = std::vector<CDrawableObject*>;

using Effects = CBuildingKind::Effects;

// Emitter states: stopped, running, and interrupted (no new particles, the live ones finish).
constexpr int kEmitterStopped = 0;
constexpr int kEmitterRunning = 1;
constexpr int kEmitterEnding = 2;

// A stopped emitter stays stopped: its object no longer restarts it while alive or stops it
// once removed.
void EmitterOff(CDrawableObject* object) {
    if (MP_Emitter* emitter = object->GetEmitter())
        emitter->SetState(kEmitterStopped);
    object->SetStopEmitterOnRemove(false);
}

void EmitterOn(CDrawableObject* object) {
    if (MP_Emitter* emitter = object->GetEmitter())
        emitter->SetState(kEmitterRunning);
    object->Revive();
    object->SetAlpha(255.0f);
}

void EmitterEnding(CDrawableObject* object) {
    if (MP_Emitter* emitter = object->GetEmitter())
        emitter->SetState(kEmitterEnding);
}

void LoopOff(CDrawableObject* object) {
    if (CAnimation* animation = object->GetAnimation())
        animation->SetLooped(false);
}

// The object's keyframe animation plays once more from its start, and the object goes when
// it ends.
void ReplayOnceThenRemove(CDrawableObject* object) {
    object->RemoveAfterAnimation();
    if (CAnimation* animation = object->GetAnimation()) {
        animation->SetLooped(false);
        animation->SetFrame(0.0f);
    }
}

// Shows a whole image path; the object keeps the name it is looked up by, whatever the
// picture's file is called.
void TakeImage(CDrawableObject* object, const std::string& name, const std::string& image) {
    object->explicitName = name;
    object->ChangeImage(image, 0.0f, false, true);
}

const std::string kGoldMineAnimations = "data/animations/buildings/gold_mine/work/";

std::string GoldMineAnimation(const std::string& name, bool mirrored, const std::string& suffix) {
    return kGoldMineAnimations + name + (mirrored ? "_mirror" : "") + suffix + ".anm";
}

// The coal mine's mechanism at the building's level: its object name and its sequences.
struct Mechanism {
    const char* name;
    const char* start;
    const char* work;
    const char* workStop;
};

const Mechanism kMechanisms[2] = {
    {"mehanizm_0000", "images/buildings/coal_mine/work/mehanizm/start/mehanizm_0000",
     "images/buildings/coal_mine/work/mehanizm/work/mehanizm_0000",
     "images/buildings/coal_mine/work/mehanizm/work_stop/mehanizm_0000"},
    {"mehanizm_update_0000", "images/buildings/coal_mine/upgrate_work/mehanizm/start/mehanizm_update_0000",
     "images/buildings/coal_mine/upgrate_work/mehanizm/work/mehanizm_update_0000",
     "images/buildings/coal_mine/upgrate_work/mehanizm/work_stop/mehanizm_update_0000"},
};

bool Shows(const CDrawableObject* object, const char* image) {
    return IsSamePath(object->GetImagePath(), image);
}

// A frame sequence from its first frame, once, forwards.
void PlaySequenceOnce(CDrawableObject* object, const std::string& name, const char* image) {
    TakeImage(object, name, image);
    object->Playback().SetFrame(0.0f);
    object->Playback().SetFramesLooped(false);
    object->SetPlaybackSpeed(1.0f);
}

// What a type's idle layout looks like: which of its objects are gone, which stand still and
// which are unlit until work starts.
struct IdleSetup {
    Effects effects;
    int level; // 0: any level
    std::initializer_list<const char*> removed;
    std::initializer_list<const char*> stopped;
    std::initializer_list<const char*> unlit;
    std::initializer_list<const char*> emittersOff;
};

const IdleSetup kIdleSetups[] = {
    {Effects::kSawmillWork,
     0,
     {"sawdust_1", "smoke_1", "wood_work"},
     {"motor_0000", "door_left", "door_right"},
     {},
     {"sawdust_1", "smoke_1"}},
    {Effects::kElevator,
     0,
     {"elevator_bag", "elevator_smoke", "elevator_dust", "elevator_finish"},
     {},
     {},
     {}},
    {Effects::kGoldMine, 1, {"barrow_gold"}, {}, {"mine_light"}, {}},
    {Effects::kGoldMine, 2, {"barrow_gold", "barrow_gold_2"}, {}, {"light_upgrate"}, {}},
    {Effects::kSawmillMoney, 0, {"sawmill_money_woods_2", "sawmill_money_woods_1"}, {"saw_0000"}, {}, {}},
    {Effects::kCoalMine, 1, {}, {"mehanizm_0000"}, {}, {"coal_1"}},
    {Effects::kCoalMine, 2, {}, {"mehanizm_update_0000"}, {}, {"coal_1"}},
    {Effects::kFarm, 0, {"cabbage", "berry"}, {}, {}, {}},
    {Effects::kPigsty, 1, {"pig_1", "pig_2", "pig_5", "pig_8"}, {}, {}, {"smoke_1"}},
    {Effects::kPigsty,
     2,
     {"pig_1", "pig_2", "pig_5", "pig_8", "pig_3", "pig_4", "pig_6", "pig_7"},
     {},
     {},
     {"smoke_1"}},
    {Effects::kGoldenFoundry, 0, {"gold_work", "gold_work_2"}, {}, {}, {"fire_1", "smoke_2"}},
};

} // namespace

std::vector<Ruba::CDrawableObject*> CBuilding::FindLayoutObjects(std::initializer_list<const char*> names) {
    Objects found;
    for (const char* name : names) {
        Objects some = layouts_->FindObjects(name);
        found.insert(found.end(), some.begin(), some.end());
    }
    return found;
}

void CBuilding::ApplyIdleLayout() {
    const int level = upgradeLevel_ >= 2 ? 2 : 1;
    for (const IdleSetup& setup : kIdleSetups) {
        if (kind_->effects != setup.effects || (setup.level != 0 && setup.level != level))
            continue;
        for (CDrawableObject* object : FindLayoutObjects(setup.emittersOff))
            EmitterOff(object);
        for (CDrawableObject* object : FindLayoutObjects(setup.removed))
            object->SetLifeTime(0.0f);
        for (CDrawableObject* object : FindLayoutObjects(setup.stopped))
            object->SetPlaybackSpeed(0.0f);
        for (CDrawableObject* object : FindLayoutObjects(setup.unlit))
            object->SetAlpha(0.0f);
    }
    switch (kind_->effects) {
    case Effects::kGoldMine: {
        // The mine's barrows move along their paths by fractions of a pixel.
        const Objects barrows =
            level == 1 ? FindLayoutObjects({"barrow", "barrow_gold"})
                       : FindLayoutObjects({"barrow", "barrow_gold", "barrow_2", "barrow_gold_2"});
        for (CDrawableObject* object : barrows)
            object->SetSmoothPlacement(true);
        break;
    }
    case Effects::kSawmillMoney:
        // The saw's object changes its picture while it works but keeps being found by name.
        for (CDrawableObject* object : layouts_->FindObjects("stay_0000"))
            object->explicitName = "stay_0000";
        break;
    case Effects::kCoalMine: {
        const Mechanism& mechanism = kMechanisms[level - 1];
        for (CDrawableObject* object : layouts_->FindObjects(mechanism.name))
            object->explicitName = mechanism.name;
        break;
    }
    case Effects::kGoldenFoundry:
        // The furnace stands at the end of its pouring, still.
        for (CDrawableObject* object : layouts_->FindObjects("golden_foundry_5"))
            if (CAnimation* animation = object->GetAnimation()) {
                animation->JumpToLastFrame();
                animation->SetLooped(false);
            }
        break;
    default:
        break;
    }
}

void CBuilding::SetupWorkAnimations(bool finished) {
    const std::string& sound = settings_.wasBuildedSound;
    if (finished && !sound.empty()) {
        if (sound.find("loop") != std::string::npos)
            effects_->AddLoopedSound(sound);
        else
            effects_->PlaySound(sound);
    }
    for (CDrawableObject* object : enableWhenBuilt_) {
        object->Revive();
        object->SetAlpha(255.0f);
    }
    if (!settings_.canBeSelectedWhenBuilded)
        level_.Orders().ClearSelection(this);
    if (finished && !setByScript_)
        level_.Scripts().ApplyLevelObjectChanges(this);
    ApplyIdleLayout();
}

void CBuilding::StartInteractionAnimations(CPerson* person) {
    // One worker's worth of output per worker present, but never more than the stock holds.
    const int present = std::max(1, CountWorkingPersons());
    cycleBatch_ = remainingCycles_ > 0 ? std::max(1, std::min(present, remainingCycles_)) : present;
    const int level = upgradeLevel_ >= 2 ? 2 : 1;
    switch (kind_->effects) {
    case Effects::kPlain:
    case Effects::kElevator:
    case Effects::kGoldenFoundry:
        Show("work", false);
        break;
    case Effects::kGoldRiver:
    case Effects::kLuggage:
    case Effects::kFarm:
        break;
    case Effects::kTradeHut:
        for (CDrawableObject* object : layouts_->FindObjects("stay_0000"))
            TakeImage(object, "stay_0000", kind_->tradeImage);
        break;
    case Effects::kPigsty:
        for (CDrawableObject* object : layouts_->FindObjects("smoke_1"))
            EmitterOn(object);
        for (CDrawableObject* object : FindLayoutObjects({"pig_1", "pig_2", "pig_5", "pig_8"})) {
            object->Revive();
            object->StartFadeIn(10.0f, 0.0f, true);
            ReplayOnceThenRemove(object);
        }
        break;
    case Effects::kSawmillWork: {
        for (CDrawableObject* object : FindLayoutObjects({"sawdust_1", "smoke_1"}))
            EmitterOn(object);
        for (CDrawableObject* object : layouts_->FindObjects("motor_0000"))
            object->SetPlaybackSpeed(1.0f);
        const std::string folder = "data/animations/buildings/sawmill_work/work/";
        for (CDrawableObject* object : layouts_->FindObjects("wood_work")) {
            object->Revive();
            object->StartFadeIn(4.0f, 0.0f, true);
            object->SetAlpha(255.0f);
            object->AttachAnimation(folder + "wood_work.anm", true, true);
            object->RemoveAfterAnimation();
            object->Highlight().SetTarget(0.0f);
        }
        for (const char* door : {"door_right", "door_left"})
            for (CDrawableObject* object : layouts_->FindObjects(door))
                object->AttachAnimation(folder + door + ".anm", true, true);
        break;
    }
    case Effects::kGoldMine: {
        for (CDrawableObject* object : layouts_->FindObjects(level == 1 ? "mine_light" : "light_upgrate")) {
            object->Revive();
            object->StartFadeIn(2.5f, 0.0f, false);
        }
        const Objects barrows = level == 2 && cycleBatch_ >= 2 ? FindLayoutObjects({"barrow", "barrow_2"})
                                                               : FindLayoutObjects({"barrow"});
        for (CDrawableObject* object : barrows) {
            object->Revive();
            object->PlayAnimation(GoldMineAnimation("barrow", mirrored_, ""), false, true, false);
            object->RemoveAfterAnimation();
        }
        break;
    }
    case Effects::kSawmillMoney: {
        for (CDrawableObject* object : layouts_->FindObjects("saw_0000"))
            object->SetPlaybackSpeed(1.0f);
        float frameDelay = 0.0f;
        for (CDrawableObject* object : layouts_->FindObjects("stay_0000")) {
            TakeImage(object, "stay_0000", "images/persons/carpenter/sawmill_money/sawmill_0000");
            frameDelay = object->GetFrameDelay();
        }
        for (const char* name : {"sawmill_money_woods_2", "sawmill_money_woods_1"})
            for (CDrawableObject* object : layouts_->FindObjects(name)) {
                object->Revive();
                object->PlayAnimation(std::string("data/animations/buildings/sawmill_money/") + name + ".anm",
                                      true, true, false);
                // The logs move once the carpenter has lifted the saw.
                if (CAnimation* animation = object->GetAnimation())
                    animation->SetStartDelay(50.0f * frameDelay);
            }
        if (CPerson* atWork = PersonAtWork(person))
            persons_->QueueStayUp(*atWork);
        break;
    }
    case Effects::kCoalMine: {
        const Mechanism& mechanism = kMechanisms[level - 1];
        for (CDrawableObject* object : layouts_->FindObjects(mechanism.name)) {
            PlaySequenceOnce(object, mechanism.name, mechanism.start);
            // The working loop follows once the start sequence has played.
            const float length =
                static_cast<float>(object->Playback().GetFrames().size()) * object->GetFrameDelay();
            object->ChangeImage(mechanism.work, length, false, true);
        }
        break;
    }
    }
}

void CBuilding::StartWorkAnimations(bool stop, CPerson* person) {
    const int level = upgradeLevel_ >= 2 ? 2 : 1;
    const bool both = level == 2 && cycleBatch_ >= 2;
    switch (kind_->effects) {
    case Effects::kPlain:
    case Effects::kLuggage:
        Show("stay", false);
        break;
    case Effects::kGoldRiver:
        break;
    case Effects::kTradeHut:
        for (CDrawableObject* object : layouts_->FindObjects("stay_0000"))
            TakeImage(object, "stay_0000", kind_->waitImage);
        break;
    case Effects::kSawmillWork:
        if (!stop) {
            if (CPerson* atWork = PersonAtWork(person))
                persons_->PlayStayAtWork(*atWork);
        } else {
            layouts_->SetAnimationsSpeedFactor(3.0f * animationFactor_);
        }
        for (CDrawableObject* object : layouts_->FindObjects("wood_work")) {
            LoopOff(object);
            if (stop)
                object->StartFadeOut(2.5f, 0.0f);
        }
        for (CDrawableObject* object : FindLayoutObjects({"door_right", "door_left"}))
            LoopOff(object);
        for (CDrawableObject* object : FindLayoutObjects({"sawdust_1", "smoke_1"})) {
            EmitterEnding(object);
            object->SetLifeTime(0.0f);
        }
        for (CDrawableObject* object : layouts_->FindObjects("motor_0000"))
            object->SetPlaybackSpeed(0.0f);
        break;
    case Effects::kGoldMine: {
        const std::pair<const char*, const char*> pairs[2] = {{"barrow_gold", "barrow"},
                                                              {"barrow_gold_2", "barrow_2"}};
        const int count = both ? 2 : 1;
        if (!stop) {
            for (int i = 0; i < count; ++i) {
                for (CDrawableObject* object : layouts_->FindObjects(pairs[i].first)) {
                    object->Revive();
                    object->PlayAnimation(GoldMineAnimation("barrow_gold", mirrored_, "_produce"), false,
                                          true, false);
                    object->RemoveAfterAnimation();
                }
                for (CDrawableObject* object : layouts_->FindObjects(pairs[i].second)) {
                    object->Revive();
                    object->PlayAnimation(GoldMineAnimation("barrow", mirrored_, "_endwork"), false, true,
                                          false);
                }
            }
        } else {
            for (CDrawableObject* object : layouts_->FindObjects(level == 1 ? "mine_light" : "light_upgrate"))
                object->StartFadeOut(2.5f, 0.0f);
            const std::string endwork = GoldMineAnimation("barrow", mirrored_, "_endwork");
            for (int i = 0; i < count; ++i)
                for (CDrawableObject* object : layouts_->FindObjects(pairs[i].second)) {
                    const CAnimation* current = object->GetAnimation();
                    if (!current || !IsSamePath(current->GetFileName(), endwork))
                        object->Changes().Queue(false, endwork, 0.0f, true);
                }
        }
        break;
    }
    case Effects::kFarm:
        if (!stop)
            for (CDrawableObject* object : FindLayoutObjects({"cabbage", "berry"})) {
                object->Revive();
                object->SetAlpha(255.0f);
                ReplayOnceThenRemove(object);
            }
        break;
    case Effects::kSawmillMoney:
        for (CDrawableObject* object : layouts_->FindObjects("saw_0000"))
            object->SetPlaybackSpeed(0.0f);
        for (CDrawableObject* object :
             FindLayoutObjects({"sawmill_money_woods_2", "sawmill_money_woods_1"})) {
            LoopOff(object);
            object->RemoveAfterAnimation();
        }
        for (CDrawableObject* object : layouts_->FindObjects("stay_0000"))
            TakeImage(object, "stay_0000", "images/persons/carpenter/stay/stay_0000");
        break;
    case Effects::kCoalMine: {
        const Mechanism& mechanism = kMechanisms[level - 1];
        for (CDrawableObject* object : layouts_->FindObjects(mechanism.name)) {
            if (!stop) {
                PlaySequenceOnce(object, mechanism.name, mechanism.workStop);
                continue;
            }
            // The mechanism winds back down: its start sequence backwards from the end. One
            // already winding (the start sequence at level 1, the stop sequence at level 2)
            // only turns back where it is.
            const char* winding = level == 1 ? mechanism.start : mechanism.workStop;
            if (!Shows(object, winding)) {
                PlaySequenceOnce(object, mechanism.name, mechanism.start);
                object->Playback().SetFrame(static_cast<float>(object->Playback().GetLastFrameIndex()));
            }
            object->Changes().ClearPending();
            object->Playback().SetDirection(-1.0f);
        }
        break;
    }
    case Effects::kElevator:
        for (CDrawableObject* object : layouts_->FindObjects("elevator_bag"))
            object->StartFadeOut(2.5f, 0.0f);
        for (CDrawableObject* object : layouts_->FindObjects("elevator_smoke"))
            object->StartFadeOut(2.5f, 2.0f);
        for (CDrawableObject* object : layouts_->FindObjects("elevator_dust"))
            object->StartFadeOut(2.5f, 0.0f);
        if (!stop)
            for (CDrawableObject* object : layouts_->FindObjects("elevator_finish")) {
                object->SetStopEmitterOnRemove(false);
                object->Revive();
                object->SetAlpha(255.0f);
                if (MP_Emitter* emitter = object->GetEmitter()) {
                    emitter->Restart();
                    emitter->SetState(kEmitterRunning);
                }
            }
        break;
    case Effects::kGoldenFoundry:
        for (CDrawableObject* object : layouts_->FindObjects("golden_foundry_5"))
            LoopOff(object);
        for (CDrawableObject* object : FindLayoutObjects({"fire_1", "smoke_2"}))
            EmitterEnding(object);
        if (!stop)
            for (CDrawableObject* object : FindLayoutObjects({"gold_work", "gold_work_2"})) {
                object->Revive();
                object->SetAlpha(255.0f);
                ReplayOnceThenRemove(object);
            }
        break;
    case Effects::kPigsty:
        for (CDrawableObject* object : layouts_->FindObjects("smoke_1"))
            EmitterEnding(object);
        for (CDrawableObject* object : FindLayoutObjects({"pig_1", "pig_2", "pig_5", "pig_8"}))
            object->StartFadeOut(2.5f, 0.0f);
        break;
    }
}

void CBuilding::ShowWaitEndLook() {
    if (typeKind_->keepsLayoutAfterWaitByName) {
        // The furnace pours again, fired and smoking.
        for (CDrawableObject* object : layouts_->FindObjects("golden_foundry_5"))
            if (CAnimation* animation = object->GetAnimation())
                animation->SetLooped(true);
        for (CDrawableObject* object : FindLayoutObjects({"fire_1", "smoke_2"}))
            EmitterOn(object);
        return;
    }
    if (kind_->keepsLayoutAfterWait) {
        // The bag goes up in its smoke and dust. A cycle before faded them out, so they come
        // back opaque.
        for (CDrawableObject* object :
             FindLayoutObjects({"elevator_bag", "elevator_smoke", "elevator_dust"})) {
            object->Revive();
            object->SetAlpha(255.0f);
        }
        return;
    }
    Show("work", false);
}

void CBuilding::ShowEmptiedHut() {
    for (CDrawableObject* object : layouts_->FindObjects("indian_hut"))
        TakeImage(object, "indian_hut", "images/buildings/indian_hut/empty/indian_hut_empty");
    for (CDrawableObject* object : layouts_->FindObjects("stay_0000")) {
        object->SetRemoveWhenFadedOut(true);
        object->StartFadeOut(1.5f, 0.0f);
    }
    // The fire's sparks stop with it.
    for (CDrawableObject* object : layouts_->FindObjects("indian_fireplace")) {
        object->SetStopEmitterOnRemove(true);
        object->SetRemoveWhenFadedOut(true);
        object->StartFadeOut(2.0f, 0.0f);
    }
}
