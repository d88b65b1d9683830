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
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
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
    if (MP_Emitter* emitter = object->Emitter().Get())
        emitter->SetState(kEmitterStopped);
    object->Emitter().SetStopOnRemove(false);
}

void EmitterOn(CDrawableObject* object) {
    if (MP_Emitter* emitter = object->Emitter().Get())
        emitter->SetState(kEmitterRunning);
    object->Revive();
    object->SetAlpha(255.0f);
}

void EmitterEnding(CDrawableObject* object) {
    if (MP_Emitter* emitter = object->Emitter().Get())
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
void TakeEffectImage(CDrawableObject* object, const std::string& name, const std::string& image) {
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
    TakeEffectImage(object, name, image);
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

// A particle effect that has played out starts over, opaque, and keeps its particles when its
// object goes.
void RestartEmitter(CDrawableObject* object) {
    object->Emitter().SetStopOnRemove(false);
    object->Revive();
    object->SetAlpha(255.0f);
    if (MP_Emitter* emitter = object->Emitter().Get()) {
        emitter->Restart();
        emitter->SetState(kEmitterRunning);
    }
}

struct FadeOut {
    const char* name;
    float delay;
};

// What a type's layout does at the end of a cycle and when its work stops, in the order of the
// fields: the objects that stand still, stop looping, go once their animation ends, stop
// emitting, go at once, fade out, and (at a cycle end) play once more or burst anew. The gold
// and coal mines' barrows and mechanism follow rules of their own.
struct WorkEndSetup {
    Effects effects;
    // The stay layout comes back.
    bool showsStay = false;
    // At a cycle end the person at work shows the stay-at-work display; when work stops the
    // layout's animations run faster by this factor (0: unchanged).
    bool stayAtWorkOnCycleEnd = false;
    float speedFactorOnStop = 0.0f;
    std::initializer_list<const char*> stopped = {};
    std::initializer_list<const char*> unlooped = {};
    std::initializer_list<const char*> leaving = {};
    std::initializer_list<const char*> emittersEnding = {};
    std::initializer_list<const char*> removed = {};
    std::initializer_list<FadeOut> fadedOut = {};
    std::initializer_list<const char*> fadedOutOnStop = {};
    std::initializer_list<const char*> replayedOnCycleEnd = {};
    std::initializer_list<const char*> restartedOnCycleEnd = {};
    // The figure on the stay layout takes the kind's waiting picture.
    bool figureWaits = false;
};

const WorkEndSetup kWorkEndSetups[] = {
    {.effects = Effects::kPlain, .showsStay = true},
    {.effects = Effects::kLuggage, .showsStay = true},
    {.effects = Effects::kTradeHut, .figureWaits = true},
    {.effects = Effects::kSawmillWork,
     .stayAtWorkOnCycleEnd = true,
     .speedFactorOnStop = 3.0f,
     .stopped = {"motor_0000"},
     .unlooped = {"wood_work", "door_right", "door_left"},
     .emittersEnding = {"sawdust_1", "smoke_1"},
     .removed = {"sawdust_1", "smoke_1"},
     .fadedOutOnStop = {"wood_work"}},
    {.effects = Effects::kFarm, .replayedOnCycleEnd = {"cabbage", "berry"}},
    {.effects = Effects::kSawmillMoney,
     .stopped = {"saw_0000"},
     .unlooped = {"sawmill_money_woods_2", "sawmill_money_woods_1"},
     .leaving = {"sawmill_money_woods_2", "sawmill_money_woods_1"},
     .figureWaits = true},
    {.effects = Effects::kElevator,
     .fadedOut = {{"elevator_bag", 0.0f}, {"elevator_smoke", 2.0f}, {"elevator_dust", 0.0f}},
     .restartedOnCycleEnd = {"elevator_finish"}},
    {.effects = Effects::kGoldenFoundry,
     .unlooped = {"golden_foundry_5"},
     .emittersEnding = {"fire_1", "smoke_2"},
     .replayedOnCycleEnd = {"gold_work", "gold_work_2"}},
    {.effects = Effects::kPigsty,
     .emittersEnding = {"smoke_1"},
     .fadedOut = {{"pig_1", 0.0f}, {"pig_2", 0.0f}, {"pig_5", 0.0f}, {"pig_8", 0.0f}}},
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
    links_.ShowBuiltObjects();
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
            TakeEffectImage(object, "stay_0000", kind_->tradeImage);
        break;
    case Effects::kPigsty:
        for (CDrawableObject* object : layouts_->FindObjects("smoke_1"))
            EmitterOn(object);
        for (CDrawableObject* object : FindLayoutObjects({"pig_1", "pig_2", "pig_5", "pig_8"})) {
            object->Revive();
            object->Fade().StartIn(10.0f, 0.0f, true);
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
            object->Fade().StartIn(4.0f, 0.0f, true);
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
            object->Fade().StartIn(2.5f, 0.0f, false);
        }
        const Objects barrows = level == 2 && cycleBatch_ >= 2 ? FindLayoutObjects({"barrow", "barrow_2"})
                                                               : FindLayoutObjects({"barrow"});
        for (CDrawableObject* object : barrows) {
            object->Revive();
            object->PlayAnimation(GoldMineAnimation("barrow", typeKind_->mirrored, ""), false, true, false);
            object->RemoveAfterAnimation();
        }
        break;
    }
    case Effects::kSawmillMoney: {
        for (CDrawableObject* object : layouts_->FindObjects("saw_0000"))
            object->SetPlaybackSpeed(1.0f);
        float frameDelay = 0.0f;
        for (CDrawableObject* object : layouts_->FindObjects("stay_0000")) {
            TakeEffectImage(object, "stay_0000", "images/persons/carpenter/sawmill_money/sawmill_0000");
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
            atWork->Look().QueueStayUp();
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
    for (const WorkEndSetup& setup : kWorkEndSetups) {
        if (kind_->effects != setup.effects)
            continue;
        if (setup.showsStay)
            Show("stay", false);
        if (setup.stayAtWorkOnCycleEnd && !stop)
            if (CPerson* atWork = PersonAtWork(person))
                atWork->Look().PlayStayAtWork();
        if (setup.speedFactorOnStop > 0.0f && stop)
            layouts_->SetAnimationsSpeedFactor(setup.speedFactorOnStop * animationFactor_);
        for (CDrawableObject* object : FindLayoutObjects(setup.stopped))
            object->SetPlaybackSpeed(0.0f);
        for (CDrawableObject* object : FindLayoutObjects(setup.unlooped))
            LoopOff(object);
        for (CDrawableObject* object : FindLayoutObjects(setup.leaving))
            object->RemoveAfterAnimation();
        for (CDrawableObject* object : FindLayoutObjects(setup.emittersEnding))
            EmitterEnding(object);
        for (CDrawableObject* object : FindLayoutObjects(setup.removed))
            object->SetLifeTime(0.0f);
        for (const FadeOut& fade : setup.fadedOut)
            for (CDrawableObject* object : layouts_->FindObjects(fade.name))
                object->Fade().StartOut(2.5f, fade.delay);
        if (stop)
            for (CDrawableObject* object : FindLayoutObjects(setup.fadedOutOnStop))
                object->Fade().StartOut(2.5f, 0.0f);
        if (!stop)
            for (CDrawableObject* object : FindLayoutObjects(setup.replayedOnCycleEnd)) {
                object->Revive();
                object->SetAlpha(255.0f);
                ReplayOnceThenRemove(object);
            }
        if (!stop)
            for (CDrawableObject* object : FindLayoutObjects(setup.restartedOnCycleEnd))
                RestartEmitter(object);
        if (setup.figureWaits)
            for (CDrawableObject* object : layouts_->FindObjects("stay_0000"))
                TakeEffectImage(object, "stay_0000", kind_->waitImage);
    }
    if (kind_->effects == Effects::kGoldMine)
        EndGoldMineWork(stop);
    else if (kind_->effects == Effects::kCoalMine)
        EndCoalMineWork(stop);
}

void CBuilding::EndGoldMineWork(bool stop) {
    const int level = upgradeLevel_ >= 2 ? 2 : 1;
    const std::pair<const char*, const char*> pairs[2] = {{"barrow_gold", "barrow"},
                                                          {"barrow_gold_2", "barrow_2"}};
    const int count = level == 2 && cycleBatch_ >= 2 ? 2 : 1;
    if (!stop) {
        for (int i = 0; i < count; ++i) {
            for (CDrawableObject* object : layouts_->FindObjects(pairs[i].first)) {
                object->Revive();
                object->PlayAnimation(GoldMineAnimation("barrow_gold", typeKind_->mirrored, "_produce"),
                                      false, true, false);
                object->RemoveAfterAnimation();
            }
            for (CDrawableObject* object : layouts_->FindObjects(pairs[i].second)) {
                object->Revive();
                object->PlayAnimation(GoldMineAnimation("barrow", typeKind_->mirrored, "_endwork"), false,
                                      true, false);
            }
        }
        return;
    }
    for (CDrawableObject* object : layouts_->FindObjects(level == 1 ? "mine_light" : "light_upgrate"))
        object->Fade().StartOut(2.5f, 0.0f);
    const std::string endwork = GoldMineAnimation("barrow", typeKind_->mirrored, "_endwork");
    for (int i = 0; i < count; ++i)
        for (CDrawableObject* object : layouts_->FindObjects(pairs[i].second)) {
            const CAnimation* current = object->GetAnimation();
            if (!current || !IsSamePath(current->GetFileName(), endwork))
                object->Changes().Queue(false, endwork, 0.0f, true);
        }
}

void CBuilding::EndCoalMineWork(bool stop) {
    const int level = upgradeLevel_ >= 2 ? 2 : 1;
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
        TakeEffectImage(object, "indian_hut", "images/buildings/indian_hut/empty/indian_hut_empty");
    for (CDrawableObject* object : layouts_->FindObjects("stay_0000")) {
        object->Fade().SetRemoveWhenFadedOut(true);
        object->Fade().StartOut(1.5f, 0.0f);
    }
    // The fire's sparks stop with it.
    for (CDrawableObject* object : layouts_->FindObjects("indian_fireplace")) {
        object->Emitter().SetStopOnRemove(true);
        object->Fade().SetRemoveWhenFadedOut(true);
        object->Fade().StartOut(2.0f, 0.0f);
    }
}
