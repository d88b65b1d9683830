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

} // namespace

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
