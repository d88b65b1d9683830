// The object under the pointer: a hostile first, then a building, then a producer; the
// cursor, the highlights and the clicks all follow it.
#include <string>

#include "framework/math/IntRect.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"

namespace Ruba {

namespace {

constexpr float kPickLockedAbove = 0.0f;

bool Holds(const IntRect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

} // namespace

void CGameBoard::PickHoveredObject() {
    hovered_ = nullptr;
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    if ((host != nullptr && host->GetDialogCount() > 0) || inputLockTimer_ > kPickLockedAbove)
        return;
    for (const auto& [action, button] : actionButtons_) {
        if (!button->IsVisible() || !button->IsMouseVisible())
            continue;
        IntRect rect = button->GetInsetRect();
        if (gSelectBuildingByMouseOver) {
            rect.y -= 5;
            rect.height += 10;
            if (Holds(rect, gMouseX, gMouseY)) {
                hovered_ = selected_;
                return;
            }
        } else if (Holds(rect, gMouseX, gMouseY)) {
            return;
        }
    }
    for (const auto& person : persons_) {
        if ((person->IsWolf() || person->IsBear() || person->IsRobber()) &&
            person->HitTest(gMouseX, gMouseY)) {
            hovered_ = person->GetPersonTarget();
            return;
        }
    }
    for (const auto& building : buildings_) {
        const std::string& type = building->GetTypeName();
        if (building->IsExhausted() && type != "indian_hut" && type != "sawmill_money")
            continue;
        if (building->HitTest(gMouseX, gMouseY)) {
            hovered_ = building.get();
            return;
        }
    }
    for (const auto& producer : producers_) {
        if (!producer->IsEmpty() && producer->HitTest(gMouseX, gMouseY)) {
            hovered_ = producer.get();
            return;
        }
    }
}

// A shortage shows where the missing resource comes from: its buildings, then its producers.
void CGameBoard::HighlightResourceSources(const std::string& resourceName) {
    for (const auto& building : buildings_)
        building->PulseIfProducesResource(resourceName);
    for (const auto& producer : producers_)
        producer->PulseIfKind(resourceName);
}

} // namespace Ruba
