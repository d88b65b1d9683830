// The level's frame. The draw pass puts down the scene, the depth-sorted world, what stands over
// it, the panels of the world objects and the HUD with the task and time panels; the overlay
// pass, which the widget manager runs after the whole widget tree, adds what must lie above the
// HUD buttons: picked-up items, floating texts, the open in-game dialog and the goals' effects.
#include <algorithm>
#include <cstdio>

#include "engine/input/ZInput.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/ui/CFontSource.h"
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
#include "game/world/effects/CSupplyPlane.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CRouteTrail.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {
namespace {

// The developer views are shown while F1 is held in cheat mode with the window in front.
constexpr int kVirtualKeyF1 = 0x70;

bool DeveloperViewShown() {
    return gCheatMode && CScreenInfo::Get().IsActive() &&
           ZInput::isKeyDown(ZInput::getKeyFromVirtualKey(kVirtualKeyF1));
}

std::u16string Widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// The developer texts, in white in the game's plain image font: the drawing context has no font
// of its own, so its DrawString would show nothing.
void DrawDeveloperText(Graphics& graphics, const std::u16string& text, int x, int y) {
    if (ImageFont* font = CFontSource::Get().GetGameFont(CFontSource::kSimpleFont))
        font->DrawString(graphics, static_cast<float>(x), static_cast<float>(y), text, Color(255, 255, 255),
                         IntRect());
}

} // namespace

void CGameBoard::Draw(Graphics& graphics) {
    if (dying_)
        return;
    if (IsLoading()) {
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
    DrawBuildingArrows(graphics);
    DrawParcels(graphics);
    if (supplyPlane_)
        supplyPlane_->DrawPlane(graphics);
    if (gliderObject_ != nullptr)
        gliderObject_->DrawOnBoard(graphics, nullptr, false);
    Weather().DrawDarknessAndOverlays(graphics);
    hud_.DrawResourcePanel(graphics);
    goals_.Draw(graphics);
    hud_.DrawMedals(graphics);
    hud_.DrawAbilityButtons(graphics);
    if (CGameDialog* dialog = dialogs_.Get())
        dialog->DrawPageArrow(graphics);
    // Over the building it points at and over the HUD.
    if (CDrawableObject* hintArrow = dialogs_.GetHintArrow())
        hintArrow->DrawOnBoard(graphics, nullptr, false);
    DrawInfoPanels(graphics);
    if (DeveloperViewShown())
        DrawDeveloperWorldView(graphics);
}

std::vector<CDrawableDummy*> CGameBoard::CollectDepthSorted() {
    std::vector<CDrawableDummy*> depth;
    depth.reserve(buildings_.size() + producers_.size() + population_.GetPersonList().size() +
                  GetSortedEmitters().size() + population_.GetWildlife().GetAnimalCount() +
                  sortWrappers_.size());
    for (const auto& building : buildings_)
        depth.push_back(building.get());
    for (const auto& producer : producers_)
        depth.push_back(producer.get());
    population_.AppendPersonsToSort(depth);
    for (const auto& emitter : GetSortedEmitters())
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
    if (IsLoading()) {
        DrawLoadingScreen(graphics);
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
    if (CGameDialog* dialog = dialogs_.Get())
        dialog->Draw(graphics);
    goals_.DrawEffects(graphics);
    DrawFade(graphics);
    if (gCheatMode)
        DrawDeveloperOverlay(graphics);
}

void CGameBoard::DrawDeveloperWorldView(Graphics& graphics) {
    graphics.SetDrawMode(0);
    graphics.SetColor(Color(255, 255, 255));
    char text[32];
    std::snprintf(text, sizeof(text), "time: %i", static_cast<int>(clock_->GetPlayTime()));
    DrawDeveloperText(graphics, Widen(text), 920, 25);
    for (const std::vector<CWayPoint*>* graph :
         {&routing_.GetMainWayPoints(), &routing_.GetAnimalWayPoints()})
        for (const CWayPoint* point : *graph)
            if (point != nullptr)
                point->DrawDebug(graphics);
    // Where persons stand to work and the way point they walk to for it.
    graphics.SetColor(Color(255, 255, 0));
    const auto drawUseLines = [&](const CInteractionObj& object) {
        if (object.useWayPoints.size() != object.workPoints.size())
            return;
        for (size_t i = 0; i < object.useWayPoints.size(); ++i)
            if (const CWayPoint* point = object.useWayPoints[i])
                graphics.DrawLine(static_cast<int>(object.workPoints[i].x),
                                  static_cast<int>(object.workPoints[i].y), static_cast<int>(point->x),
                                  static_cast<int>(point->y));
    };
    for (const auto& producer : producers_)
        drawUseLines(*producer);
    for (const auto& building : buildings_)
        if (building->IsActive())
            drawUseLines(*building);
    graphics.SetColor(Color(255, 255, 255));
}

void CGameBoard::DrawDeveloperOverlay(Graphics& graphics) {
    graphics.SetDrawMode(0);
    graphics.SetColor(Color(255, 255, 255));
    if (DeveloperViewShown()) {
        DrawDeveloperText(graphics, Widen(GetBoardFile()), 15, 15);
        const Color bounds(120, 0, 0, 120);
        const Color sortPosition(0, 0, 255);
        for (const auto& building : buildings_) {
            graphics.SetColor(bounds);
            building->DrawLayoutBounds(graphics);
            graphics.SetColor(sortPosition);
            building->DrawSortPosition(graphics);
        }
        for (const auto& producer : producers_) {
            graphics.SetColor(bounds);
            producer->DrawLayoutBounds(graphics);
            graphics.SetColor(sortPosition);
            producer->DrawSortPosition(graphics);
        }
        graphics.SetColor(sortPosition);
        for (const auto& person : population_.GetPersonList())
            person->DrawSortPosition(graphics);
        graphics.SetColor(Color(255, 255, 255));
    }
    if (IsCheatFastWork())
        DrawDeveloperText(graphics, u"Cheat mode enabled!!!", 15, 15);
}

} // namespace Ruba
