// The town's drawing: the three bands of the scene, the panels, the dialog, the HUD and the
// overlay.
#include <algorithm>

#include "engine/input/ZInput.h"
#include "framework/graphics/Graphics.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/town/board/CTownBoard.h"
#include "game/town/buildings/CTownBuilding.h"
#include "game/town/people/CTownPerson.h"
#include "game/town/workers/CTownWorker.h"
#include "game/world/drawables/CDrawableDummyRealization.h"
#include "game/world/drawables/CSortedObject.h"
#include "game/world/drawables/DrawOrder.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {

// Paints a frame of the town in two passes, both of which stop at once when the board is dying.
// Draw lays down the scene, the ground band it gathers and sorts anew, then the panels, dialog,
// plane and HUD; while the town loads it paints nothing and only requests the overlay. DrawOverlay
// shows one of three things: the splashes, the loading screen, or the running town's texts, fade
// and wanted scene.
constexpr int kVirtualKeyF1 = 0x70;

} // namespace

void CTownBoard::Draw(Graphics& graphics) {
    if (dying_)
        return;
    if (Loading().IsActive()) {
        RequestOverlay(0);
        return;
    }
    CBaseBoard::Draw(graphics);
    DrawTownDepthSorted(graphics);
    DrawOverObjects(graphics);
    // The darkness goes over all three bands of the scene but under what follows, so the panels,
    // the dialog, the plane and the HUD keep their full brightness at night.
    Weather().DrawDarknessAndOverlays(graphics);
    buildings_.DrawPanels(graphics);
    dialog_.Draw(graphics);
    vehicles_.DrawPlane(graphics);
    hud_.Draw(graphics);
    DrawDebug(graphics);
}

std::vector<CDrawableDummy*> CTownBoard::GatherDepthSorted() {
    std::vector<CDrawableDummy*> list;
    // The town's people first, then its workers; then each building with its parts, then the
    // scene's sorted objects.
    for (const auto& person : inhabitants_.GetPersons())
        list.push_back(person.get());
    for (const auto& worker : workers_.GetWorkers())
        list.push_back(worker.get());
    for (const auto& building : buildings_.GetAll()) {
        list.push_back(building.get());
        for (CDrawableObject* part : building->GetSortObjects())
            list.push_back(part);
        // Null for a building without a second drawable; the check keeps null entries out of the
        // list, which the sort and the draw loop would dereference.
        if (CDrawableDummy* second = building->GetRealization().get())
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

void CTownBoard::DrawDebug(Graphics& graphics) {
    if (!gCheatMode || !CScreenInfo::Get().IsActive() ||
        !ZInput::isKeyDown(ZInput::getKeyFromVirtualKey(kVirtualKeyF1)))
        return;
    inhabitants_.DrawDebug(graphics);
}

void CTownBoard::DrawOverlay(Graphics& graphics) {
    if (dying_)
        return;
    // Cancels the translation the graphics carry, so that everything below is placed from the
    // origin: a translation of (30, 10) is answered with (-30, -10).
    graphics.TranslateF(-graphics.GetTranslateX(), -graphics.GetTranslateY());
    if (splashes_.IsShowing()) {
        splashes_.Draw(graphics);
        splashes_.DrawCover(graphics);
    } else if (Loading().IsActive()) {
        Loading().Draw(graphics);
        splashes_.DrawCover(graphics);
        CScreenFader::GetInstance()->Draw(graphics);
    } else {
        economy_.DrawFloatingTexts(graphics);
        hud_.DrawProfileLine(graphics);
        CBaseBoard::DrawOverlay(graphics);
        DrawFade(graphics);
        vehicles_.DrawWantedScene(graphics);
    }
}

} // namespace Ruba
