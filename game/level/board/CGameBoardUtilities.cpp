// The small operations the rules, orders, drawing and world objects share: the action buttons,
// resources, the level id, the upkeep of the effect lists and the panel draw passes (the
// buildings' and producers' part, then the persons').
#include <algorithm>

#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingAttention.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/buildings/CBuildingPanels.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"

namespace Ruba {

// --- Detaching and the per-object hooks of the base board.

void CGameBoard::OnDetachedFromManager(WidgetManagerBase* manager) {
    CBaseBoard::OnDetachedFromManager(manager);
    if (manager == nullptr)
        return;
    for (const auto& button : hud_.GetHudButtons())
        if (button)
            manager->RemoveWidget(button.get());
    for (const auto& entry : actions_.GetUpgradeButtons())
        manager->RemoveWidget(entry.button.get());
    for (const auto& button : hud_.GetAbilityButtons())
        manager->RemoveWidget(button.get());
}

// Producers and buildings draw no emitters per layer: the level's spawned emitters are drawn
// in depth order instead.
void CGameBoard::DrawEmittersOfLayer(Graphics&, CDrawableObject*) {}

void CGameBoard::SignalObjectGroup(Graphics& graphics, CSceneBoard* board) {
    if (CBuilding* building = structures_.FindBuildingOwningLayout(board))
        population_.DrawPersonsWorkingAt(graphics, building);
}

// --- Draw passes.

void CGameBoard::DrawInfoPanels(Graphics& graphics) {
    structures_.DrawInfoPanels(graphics);
    for (const auto& person : population_.GetPersonList()) {
        person->Panels().DrawActionPanel(graphics);
        person->Panels().DrawMissingFoodPanel(graphics);
    }
}

void CGameBoard::DrawProgressBars(Graphics& graphics) {
    structures_.DrawProgressBars(graphics);
    for (const auto& person : population_.GetPersonList())
        person->Panels().DrawProgressBar(graphics);
}

} // namespace Ruba
