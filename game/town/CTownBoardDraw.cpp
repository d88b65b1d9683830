// The town's drawing: the three bands of the scene, the panels, the HUD and the overlay.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/town/CTownBoard.h"
#include "game/town/CTownBuilding.h"
#include "game/town/CTownPerson.h"
#include "game/town/CTownWorker.h"
#include "game/world/drawables/CSortedObject.h"
#include "game/world/drawables/DrawOrder.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

// Each call paints over the ones before it. The weather's darkness therefore falls on the scene,
// the ground band and the over objects, while the panels, dialog, plane and HUD come later and
// stay undarkened.
void CTownBoard::Draw(Graphics& graphics) {
    if (dying_)
        return;
    // During loading no part of the scene is drawn; the overlay requested here lets DrawOverlay
    // show the progress instead.
    if (Loading().IsActive()) {
        RequestOverlay(0);
        return;
    }
    CBaseBoard::Draw(graphics);
    DrawTownDepthSorted(graphics);
    DrawOverObjects(graphics);
    Weather().DrawDarknessAndOverlays(graphics);
    DrawBuildingPanels(graphics);
    DrawTownDialog(graphics);
    vehicles_.DrawPlane(graphics);
    DrawHud(graphics);
    DrawPeopleDebug(graphics);
}

// The list borrows its pointers from the board's containers, so it must not outlive a change to
// them. Gathering order settles ties: a person and a building that compare equal are drawn person
// first, so the building covers the person.
std::vector<CDrawableDummy*> CTownBoard::GatherDepthSorted() {
    std::vector<CDrawableDummy*> list;
    // The town's people first, then its workers; then each building with its parts, then the
    // scene's sorted objects.
    for (const auto& person : persons_)
        list.push_back(person.get());
    for (const auto& worker : workers_)
        list.push_back(worker.get());
    for (const auto& building : buildings_) {
        list.push_back(building.get());
        for (CDrawableObject* part : building->GetSortObjects())
            list.push_back(part);
        // A building may have no realization, and a null entry would break the sort and the
        // drawing loop.
        if (CDrawableDummy* second = building->GetRealization())
            list.push_back(second);
    }
    for (const auto& sorted : sortedObjects_)
        list.push_back(sorted.get());
    // Stable: entries of equal depth keep the order they were gathered in.
    std::stable_sort(list.begin(), list.end(), CompareSortY);
    return list;
}

void CTownBoard::DrawTownDepthSorted(Graphics& graphics) {
    depthList_ = GatherDepthSorted();
    for (CDrawableDummy* entry : depthList_)
        entry->Draw(graphics);
}

void CTownBoard::DrawOverObjects(Graphics& graphics) {
    for (CDrawableObject* object : overObjects_)
        object->DrawOnBoard(graphics, this, false);
}

void CTownBoard::DrawBuildingPanels(Graphics& graphics) {
    // Panels follow the town file's order, so where two buildings' panels overlap, the later
    // building's lie on top.
    for (const auto& building : buildings_) {
        building->DrawWarningPanel(graphics);
        building->DrawInfoPanel(graphics);
    }
}

void CTownBoard::DrawSplash(Graphics& graphics) {
    if (splashIndex_ < splashImages_.size()) {
        if (RubaImage* splash = splashImages_[splashIndex_].image) {
            graphics.SetDrawMode(0);
            graphics.SetColorizeImages(false);
            // Centred across and flush with the top: a 1200 wide splash on a 1024 wide screen
            // starts at 512 - 600 = -88, losing 88 pixels on either side.
            graphics.DrawImageAt(splash, CScreenInfo::Get().GetWidth() / 2 - splash->GetWidth() / 2, 0);
        }
    }
    CScreenFader::GetInstance()->Draw(graphics);
}

void CTownBoard::DrawOverlay(Graphics& graphics) {
    if (dying_)
        return;
    // Cancels the current translation, so what follows is placed in screen coordinates.
    graphics.TranslateF(-graphics.GetTranslateX(), -graphics.GetTranslateY());
    const auto drawCover = [&] {
        if (!(splashCover_ > 0.0f))
            return;
        // The cover fraction becomes the alpha of black: 1.0 gives 255, opaque, and 0.5 gives 127.
        graphics.SetColor(Color(0, 0, 0, static_cast<int>(splashCover_ * 255.0f)));
        graphics.FillRect(0, 0, CScreenInfo::Get().GetWidth(), CScreenInfo::Get().GetHeight());
        graphics.SetColor(Color(255, 255, 255, 255));
    };
    // One stage shows at a time: splashes until the index reaches their count, then loading, then
    // the town.
    if (splashIndex_ < splashImages_.size()) {
        DrawSplash(graphics);
        drawCover();
    } else if (Loading().IsActive()) {
        Loading().Draw(graphics);
        drawCover();
        // Here the fader goes over the cover, whereas DrawSplash draws it beneath.
        CScreenFader::GetInstance()->Draw(graphics);
    } else {
        DrawFloatingTexts(graphics);
        DrawProfileLine(graphics);
        CBaseBoard::DrawOverlay(graphics);
        DrawFade(graphics);
        // Drawn last, so the fade does not dim it.
        vehicles_.DrawWantedScene(graphics);
    }
}

} // namespace Ruba
