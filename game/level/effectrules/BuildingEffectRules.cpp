/*
 * Ties scene objects to buildings in one pass: an object's property text is turned into a rule,
 * the closest eligible building is searched for, and the object is handed to that building's level
 * links. The rule picks the list it joins there. An effect waiting to be shown is also given a
 * lifetime of zero, while one waiting to be removed stays as it is. The building list has to be
 * filled before the call, since a rule is read and cleared in the same pass.
 */
#include "game/level/effectrules/BuildingEffectRules.h"

#include <limits>
#include <string>

#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLevelLinks.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

enum class EnableRule { kNone, kWhenBuilt, kWhenStarted, kRemoveWhenStarted };

// The first rule word found, in this order, decides.
EnableRule FindEnableRule(const std::string& text) {
    // None of the three words contains another, so the order matters only for a text that holds
    // several.
    if (text.find("enable_when_building_builded") != std::string::npos)
        return EnableRule::kWhenBuilt;
    if (text.find("enable_when_building_start_builded") != std::string::npos)
        return EnableRule::kWhenStarted;
    if (text.find("disable_when_building_start_builded") != std::string::npos)
        return EnableRule::kRemoveWhenStarted;
    return EnableRule::kNone;
}

} // namespace

void TieEffectsToBuildings(const std::vector<Ruba::CDrawableObject*>& objects,
                           const std::vector<std::unique_ptr<CBuilding>>& buildings) {
    for (Ruba::CDrawableObject* object : objects) {
        const EnableRule rule = FindEnableRule(object->propertyText);
        if (rule == EnableRule::kNone)
            continue;
        // Cleared before the checks below, so a second call finds no rule here and cannot tie the
        // object twice. If no building qualifies, the rule is gone too and the effect stays
        // untied.
        object->propertyText.clear();
        // Only effects are tied; a rule word on a picture is dropped.
        if (!object->Emitter().IsEmitterObject())
            continue;
        const CVector2 at = object->GetPosition();
        CBuilding* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& building : buildings) {
            if (building->GetTypeKind().researchPoint)
                continue;
            const float dx = building->position.x - at.x;
            const float dy = building->position.y - at.y;
            // The squared distance is enough to compare: a building 3 across and 4 down gives 25
            // and beats one 6 across with 36.
            const float distance = dx * dx + dy * dy;
            if (distance < best) {
                best = distance;
                nearest = building.get();
            }
        }
        if (nearest == nullptr)
            continue;
        if (rule == EnableRule::kRemoveWhenStarted) {
            nearest->LevelLinks().AddObjectToDisableOnStart(object);
            continue;
        }
        nearest->LevelLinks().AddObjectToEnable(object, rule == EnableRule::kWhenStarted);
        // Hidden until the building brings it back.
        object->SetLifeTime(0.0f);
    }
}
