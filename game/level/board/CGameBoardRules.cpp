// The rules tying the level file's effects to buildings, the upgrade buttons over the
// buildings, and the highlight of a resource's sources.
#include <limits>
#include <string>

#include "framework/math/IntRect.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/producers/CResourceProducer.h"

namespace Ruba {

namespace {

enum class EnableRule { kNone, kWhenBuilt, kWhenStarted, kRemoveWhenStarted };

// The first rule word found, in this order, decides.
EnableRule FindEnableRule(const std::string& text) {
    if (text.find("enable_when_building_builded") != std::string::npos)
        return EnableRule::kWhenBuilt;
    if (text.find("enable_when_building_start_builded") != std::string::npos)
        return EnableRule::kWhenStarted;
    if (text.find("disable_when_building_start_builded") != std::string::npos)
        return EnableRule::kRemoveWhenStarted;
    return EnableRule::kNone;
}

} // namespace

void CGameBoard::ApplyBuildingEnableRules() {
    for (CDrawableObject* object : GetObjects()) {
        const EnableRule rule = FindEnableRule(object->propertyText);
        if (rule == EnableRule::kNone)
            continue;
        object->propertyText.clear();
        // Only effects are tied; a rule word on a picture is dropped.
        if (!object->IsEmitterObject())
            continue;
        const CVector2 at = object->GetPosition();
        CBuilding* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& building : buildings_) {
            if (building->GetTypeKind().researchPoint)
                continue;
            const float dx = building->position.x - at.x;
            const float dy = building->position.y - at.y;
            const float distance = dx * dx + dy * dy;
            if (distance < best) {
                best = distance;
                nearest = building.get();
            }
        }
        if (nearest == nullptr)
            continue;
        if (rule == EnableRule::kRemoveWhenStarted) {
            nearest->AddObjectToDisableOnStart(object);
            continue;
        }
        nearest->AddObjectToEnable(object, rule == EnableRule::kWhenStarted);
        // Hidden until the building brings it back.
        object->SetLifeTime(0.0f);
    }
}

// A shortage shows where the missing resource comes from: its buildings, then its producers.
void CGameBoard::HighlightResourceSources(const std::string& resourceName) {
    for (const auto& building : buildings_)
        building->PulseIfProducesResource(resourceName);
    for (const auto& producer : producers_)
        producer->PulseIfKind(resourceName);
}

void CGameBoard::SpawnEffect(const std::string& name, float x, float y) {
    SpawnEmitter(x, y, name, false, nullptr, false);
}

} // namespace Ruba
