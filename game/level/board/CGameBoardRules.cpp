// The object under the pointer: a hostile first, then a building, then a producer; the
// cursor, the highlights and the clicks all follow it.
#include <limits>
#include <string>

#include "framework/math/IntRect.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"

namespace Ruba {

namespace {

constexpr float kPickLockedAbove = 0.0f;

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

bool Holds(const IntRect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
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

void CGameBoard::PickHoveredObject() {
    hoveredObject_ = nullptr;
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    if ((host != nullptr && host->GetDialogCount() > 0) || !GetRequestedPath().empty() ||
        inputLockTimer_ > kPickLockedAbove)
        return;
    hoveredObject_ = FindObjectUnderPointer();
    // An open tutorial page decides which objects may be pointed at.
    if (hoveredObject_ != nullptr && dialogs_.Get() != nullptr &&
        !dialogs_.Get()->IsObjectAllowed(hoveredObject_))
        hoveredObject_ = nullptr;
}

CInteractionObj* CGameBoard::FindObjectUnderPointer() {
    for (const auto& [action, button] : actions_.GetActionButtons()) {
        if (!button->IsVisible() || !button->IsMouseVisible())
            continue;
        IntRect rect = button->GetInsetRect();
        if (gSelectBuildingByMouseOver) {
            rect.y -= 5;
            rect.height += 10;
            if (Holds(rect, gMouseX, gMouseY)) {
                return selected_;
            }
        } else if (Holds(rect, gMouseX, gMouseY)) {
            return nullptr;
        }
    }
    for (const auto& person : population_.GetPersonList()) {
        if ((person->IsWolf() || person->IsBear() || person->IsRobber()) &&
            person->HitTest(gMouseX, gMouseY)) {
            return person->GetPersonTarget();
        }
    }
    for (const auto& building : buildings_) {
        if (building->IsExhausted() && !building->GetTypeKind().selectableWhenExhausted)
            continue;
        if (building->HitTest(gMouseX, gMouseY, building.get() == selected_)) {
            return building.get();
        }
    }
    for (const auto& producer : producers_) {
        if (!producer->IsEmpty() && producer->HitTest(gMouseX, gMouseY)) {
            return producer.get();
        }
    }
    return nullptr;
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
