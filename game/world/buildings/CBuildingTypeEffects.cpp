// The effects a building's layout plays when it stands idle, when work starts, at the end of a
// cycle and when work stops. Types with effects of their own change named objects of their
// layouts; every other type switches between its work and stay layouts.
#include <algorithm>

#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingEffects.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/buildings/CBuildingPersonCalls.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelScripts.h"

namespace {

bool IsOneOf(const std::string& type, std::initializer_list<const char*> types) {
    return std::any_of(types.begin(), types.end(), [&](const char* t) { return type == t; });
}

// Types that start their work on objects of their stay layout instead of a work layout.
bool HasOwnWorkEffects(const std::string& type) {
    return IsOneOf(type, {"indian_hut", "coal_store", "pigsty", "sawmill_work", "gold_mine", "gold_river",
                          "luggage", "farm", "sawmill_money", "coal_mine"});
}

// Types that end a cycle and their work on objects of the layout they show.
bool HasOwnCycleEffects(const std::string& type) {
    return IsOneOf(type, {"indian_hut", "coal_store", "sawmill_work", "gold_mine", "gold_river", "farm",
                          "sawmill_money", "coal_mine", "elevator", "golden_foundry", "pigsty"});
}

// What a type's idle layout looks like: which of its objects are gone, which stand still and
// which are unlit until work starts.
struct IdleSetup {
    const char* type;
    int level; // 0: any level
    std::initializer_list<const char*> removed;
    std::initializer_list<const char*> stopped;
    std::initializer_list<const char*> unlit;
};

const IdleSetup kIdleSetups[] = {
    {"sawmill_work", 0, {"sawdust_1", "smoke_1", "wood_work"}, {"motor_0000", "door_left", "door_right"}, {}},
    {"elevator", 0, {"elevator_bag", "elevator_smoke", "elevator_dust", "elevator_finish"}, {}, {}},
    {"gold_mine", 1, {"barrow_gold"}, {}, {"mine_light"}},
    {"gold_mine", 2, {"barrow_gold", "barrow_gold_2"}, {}, {"light_upgrate"}},
    {"sawmill_money", 0, {"sawmill_money_woods_2", "sawmill_money_woods_1"}, {"saw_0000"}, {}},
    {"coal_mine", 1, {}, {"mehanizm_0000"}, {}},
    {"coal_mine", 2, {}, {"mehanizm_update_0000"}, {}},
    {"farm", 0, {"cabbage", "berry"}, {}, {}},
    {"pigsty", 1, {"smoke_1", "pig_1", "pig_2", "pig_5", "pig_8"}, {}, {}},
    {"pigsty",
     2,
     {"smoke_1", "pig_1", "pig_2", "pig_5", "pig_8", "pig_3", "pig_4", "pig_6", "pig_7"},
     {},
     {}},
    {"golden_foundry", 0, {"gold_work", "gold_work_2"}, {}, {}},
};

} // namespace

void CBuilding::ApplyIdleLayout() {
    const int level = upgradeLevel_ >= 2 ? 2 : 1;
    for (const IdleSetup& setup : kIdleSetups) {
        if (baseKindName != setup.type || (setup.level != 0 && setup.level != level))
            continue;
        for (const char* name : setup.removed)
            for (Ruba::CDrawableObject* object : layouts_->FindObjects(name))
                object->SetLifeTime(0.0f);
        for (const char* name : setup.stopped)
            for (Ruba::CDrawableObject* object : layouts_->FindObjects(name))
                object->SetPlaybackSpeed(0.0f);
        for (const char* name : setup.unlit)
            for (Ruba::CDrawableObject* object : layouts_->FindObjects(name))
                object->SetAlpha(0.0f);
    }
    // The mine's barrows move along their paths by fractions of a pixel.
    if (baseKindName == "gold_mine")
        for (const char* name : {"barrow", "barrow_gold", "barrow_2", "barrow_gold_2"})
            for (Ruba::CDrawableObject* object : layouts_->FindObjects(name))
                object->SetSmoothPlacement(true);
}

void CBuilding::SetupWorkAnimations(bool finished) {
    const std::string& sound = settings_.wasBuildedSound;
    if (finished && !sound.empty()) {
        if (sound.find("loop") != std::string::npos)
            effects_->AddLoopedSound(sound);
        else
            effects_->PlaySound(sound);
    }
    for (Ruba::CDrawableObject* object : enableWhenBuilt_) {
        object->Revive();
        object->SetAlpha(255.0f);
    }
    if (!settings_.canBeSelectedWhenBuilded)
        level_.Orders().ClearSelection(this);
    if (finished && !setByScript_)
        level_.Scripts().ApplyLevelObjectChanges(this);
    ApplyIdleLayout();
}

void CBuilding::StartInteractionAnimations(CPerson* /*person*/) {
    // One worker's worth of output per worker present, but never more than the stock holds.
    const int present = std::max(1, CountWorkingPersons());
    cycleBatch_ = remainingCycles_ > 0 ? std::max(1, std::min(present, remainingCycles_)) : present;
    if (!HasOwnWorkEffects(baseKindName))
        Show("work", false);
}

void CBuilding::StartWorkAnimations(bool stop, CPerson* person) {
    if (!HasOwnCycleEffects(baseKindName)) {
        Show("stay", false);
        return;
    }
    if (baseKindName == "sawmill_work") {
        if (!stop) {
            if (CPerson* atWork = PersonAtWork(person))
                persons_->PlayStayAtWork(*atWork);
        } else {
            layouts_->SetAnimationsSpeedFactor(3.0f * animationFactor_);
        }
    }
}
