// The level's frame. The draw pass puts down the scene, the depth-sorted world, what stands over
// it, the panels of the world objects and the HUD with the task and time panels; the overlay
// pass, which the widget manager runs after the whole widget tree, adds what must lie above the
// HUD buttons: picked-up items, floating texts, the open in-game dialog and the goals' effects.
// The base board's hooks per layer and per building scene draw no emitters and the persons at
// work there.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/animals/CAnimal.h"
#include "game/world/animals/CButterfly.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/drawables/CSortedObject.h"
#include "game/world/drawables/DrawOrder.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CRouteTrail.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

void CGameBoard::Draw(Graphics& graphics) {
    if (dying_)
        return;
    if (Loading().IsActive()) {
        // The overlay pass draws the loading screen.
        RequestOverlay(0);
        return;
    }
    CBaseBoard::Draw(graphics);
    DrawWorldDepthSorted(graphics);
    for (CDrawableObject* object : overObjects_)
        object->DrawOnBoard(graphics, this, false);
    population_.GetWildlife().DrawButterflies(graphics);
    // The upgrade buttons are hidden from the widget manager and drawn over their buildings here.
    for (const CLevelActionButtons::UpgradeButton& entry : actions_.GetUpgradeButtons())
        if (entry.button->IsVisible())
            entry.button->DrawInPlace(graphics);
    DrawProgressBars(graphics);
    structures_.DrawArrows(graphics);
    supplyPlane_.Draw(graphics);
    sheriff_.DrawGlider(graphics);
    Weather().DrawDarknessAndOverlays(graphics);
    hud_.DrawResourcePanel(graphics);
    goals_.Draw(graphics);
    hud_.DrawMedals(graphics);
    hud_.DrawAbilityButtons(graphics);
    if (CGameDialog* dialog = dialogs_.Slot().Get())
        dialog->DrawPageArrow(graphics);
    // Over the building it points at and over the HUD.
    if (CDrawableObject* hintArrow = dialogs_.GetHintArrow())
        hintArrow->DrawOnBoard(graphics, nullptr, false);
    DrawInfoPanels(graphics);
    cheats_.DrawWorldView(graphics);
}

std::vector<CDrawableDummy*> CGameBoard::CollectDepthSorted() {
    std::vector<CDrawableDummy*> depth;
    depth.reserve(structures_.GetSortedCount() + population_.GetPersonList().size() +
                  Emitters().GetSorted().size() + population_.GetWildlife().GetAnimalCount() +
                  sortWrappers_.size());
    structures_.AppendToSort(depth);
    population_.AppendPersonsToSort(depth);
    for (const auto& emitter : Emitters().GetSorted())
        depth.push_back(emitter.get());
    population_.GetWildlife().AppendAnimalsToSort(depth);
    for (const auto& trail : desk_.GetRouteTrails())
        for (const auto& dot : trail->GetDots())
            depth.push_back(dot.get());
    for (const auto& wrapper : sortWrappers_)
        depth.push_back(wrapper.get());
    // Stable, so that entries at the same depth keep the order they were collected in and a
    // frame never flickers between two orders.
    std::stable_sort(depth.begin(), depth.end(), CompareSortY);
    return depth;
}

void CGameBoard::DrawWorldDepthSorted(Graphics& graphics) {
    for (CDrawableDummy* entry : CollectDepthSorted())
        entry->Draw(graphics);
}

void CGameBoard::DrawOverlay(Graphics& graphics) {
    if (dying_)
        return;
    graphics.TranslateF(-graphics.GetTranslateX(), -graphics.GetTranslateY());
    if (Loading().IsActive()) {
        Loading().Draw(graphics);
        return;
    }
    levelStock_.DrawItems(graphics);
    effects_.Draw(graphics);
    actions_.DrawActionInfoPanels(graphics);
    actions_.DrawActionTooltips(graphics);
    hud_.DrawAbilityTooltips(graphics);
    if (CDrawableObject* startHint = dialogs_.GetStartHint())
        startHint->DrawOnBoard(graphics, this, false);
    CBaseBoard::DrawOverlay(graphics);
    if (CGameDialog* dialog = dialogs_.Slot().Get())
        dialog->Draw(graphics);
    goals_.DrawEffects(graphics);
    DrawFade(graphics);
    cheats_.DrawOverlay(graphics);
}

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

// Producers and buildings draw no emitters per layer: the level's spawned emitters are drawn
// in depth order instead.
void CGameBoard::DrawEmittersOfLayer(Graphics&, CDrawableObject*) {}

void CGameBoard::SignalObjectGroup(Graphics& graphics, CSceneBoard* board) {
    if (CBuilding* building = structures_.FindBuildingOwningLayout(board))
        population_.DrawPersonsWorkingAt(graphics, building);
}

} // namespace Ruba
