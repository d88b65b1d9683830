/*
 * Turns key presses into direct changes of the stock, the goals and the quick-work flag, and draws
 * diagnostic views of the board in two passes. gCheatMode gates the keys and both passes, so with
 * it off each of them returns before changing or drawing anything. gCheatFastWork links the parts:
 * one key flips it, another works only while it is set, and the overlay shows it. UseClock has to
 * come before the first world view, which reads the clock without a null check.
 */
#include "game/level/cheats/CLevelCheats.h"

#include <cstdio>
#include <string>

#include "engine/input/ZInput.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/tuning/ResourceAmount.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/level/goals/CLevelClock.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/population/CLevelPopulation.h"
#include "game/level/routes/CLevelWayGraphs.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/stock/CLevelStock.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CWayPoint.h"

namespace {

constexpr int kCheatStock = 100;
// The developer views are shown while F1 is held in cheat mode with the window in front.
constexpr int kVirtualKeyF1 = 0x70;

bool DeveloperViewShown() {
    // The key is polled at each draw instead of being tracked through OnKeyDown, so the views
    // vanish with the first frame after its release.
    return gCheatMode && CScreenInfo::Get().IsActive() &&
           ZInput::isKeyDown(ZInput::getKeyFromVirtualKey(kVirtualKeyF1));
}

// Each byte becomes one UTF-16 unit with no decoding, so only ASCII text is sure to come through
// unchanged.
std::u16string Widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// The developer texts, in white in the game's plain image font: the drawing context has no font
// of its own, so its DrawString would show nothing.
void DrawDeveloperText(Ruba::Graphics& graphics, const std::u16string& text, int x, int y) {
    // Without the font the text is left out and the rest of the view is still drawn.
    if (Ruba::ImageFont* font = CFontSource::Get().GetGameFont(CFontSource::kSimpleFont))
        font->DrawString(graphics, static_cast<float>(x), static_cast<float>(y), text, Color(255, 255, 255),
                         IntRect());
}

} // namespace

// Lists holds references, so storing it copies no vector, and buildings or producers added later
// are seen too.
CLevelCheats::CLevelCheats(CLevelStage& stage, CLevelStock& stock, CLevelWayGraphs& wayGraphs,
                           CLevelPopulation& population, CLevelGoals& goals, Lists lists)
    : stage_(stage), stock_(stock), wayGraphs_(wayGraphs), population_(population), goals_(goals),
      lists_(lists) {}

void CLevelCheats::OnKeyDown(int key) {
    if (!gCheatMode)
        return;
    switch (key) {
    // The amount is added to the present stock: a resource at 30 is set to 130.
    case kKeyF2:
        // Straight into the stocks: goals and buttons catch up at the next change.
        stock_.SetStock(stock_.GetStock() +
                        ResourceAmount({kCheatStock, kCheatStock, kCheatStock, kCheatStock}));
        return;
    case kKeyF3:
        gCheatFastWork = !gCheatFastWork;
        return;
    case kKeyF4:
        // The level is won at once; the goals stay as they were counted (nothing before the
        // goals are read).
        if (gCheatFastWork)
            goals_.RecountGoals(0.0f, 0.0f, true, -1);
        return;
    default:
        return;
    }
}

void CLevelCheats::DrawWorldView(Ruba::Graphics& graphics) {
    if (!DeveloperViewShown())
        return;
    // Mode and colour are set here so that the view does not depend on what was drawn before it.
    graphics.SetDrawMode(0);
    graphics.SetColor(Color(255, 255, 255));
    char text[32];
    // The cast drops the fraction, so 75.9 seconds read "time: 75"; the longest int still fits the
    // buffer.
    std::snprintf(text, sizeof(text), "time: %i", static_cast<int>(clock_->GetPlayTime()));
    DrawDeveloperText(graphics, Widen(text), 920, 25);
    for (const std::vector<CWayPoint*>* graph :
         {&wayGraphs_.GetMainWayPoints(), &wayGraphs_.GetAnimalWayPoints()})
        for (const CWayPoint* point : *graph)
            if (point != nullptr)
                point->DrawDebug(graphics);
    // Where persons stand to work and the way point they walk to for it.
    graphics.SetColor(Color(255, 255, 0));
    // Work point i belongs to way point i. An object whose lists differ in length gets no lines,
    // which keeps the shared index within both, and a null way point skips just its own line.
    const auto drawUseLines = [&](const CInteractionObj& object) {
        if (object.useWayPoints.size() != object.workPoints.size())
            return;
        for (size_t i = 0; i < object.useWayPoints.size(); ++i)
            if (const CWayPoint* point = object.useWayPoints[i])
                graphics.DrawLine(static_cast<int>(object.workPoints[i].x),
                                  static_cast<int>(object.workPoints[i].y), static_cast<int>(point->x),
                                  static_cast<int>(point->y));
    };
    for (const auto& producer : lists_.producers)
        drawUseLines(*producer);
    for (const auto& building : lists_.buildings)
        if (building->IsActive())
            drawUseLines(*building);
    graphics.SetColor(Color(255, 255, 255));
}

void CLevelCheats::DrawOverlay(Ruba::Graphics& graphics) {
    if (!gCheatMode)
        return;
    graphics.SetDrawMode(0);
    graphics.SetColor(Color(255, 255, 255));
    if (DeveloperViewShown()) {
        DrawDeveloperText(graphics, Widen(stage_.GetLevelFileName()), 15, 15);
        const Color bounds(120, 0, 0, 120);
        const Color sortPosition(0, 0, 255);
        // The colour is set anew for both drawings of each object, bounds first, so that its sort
        // position lies on top.
        for (const auto& building : lists_.buildings) {
            graphics.SetColor(bounds);
            building->DrawLayoutBounds(graphics);
            graphics.SetColor(sortPosition);
            building->DrawSortPosition(graphics);
        }
        for (const auto& producer : lists_.producers) {
            graphics.SetColor(bounds);
            producer->DrawLayoutBounds(graphics);
            graphics.SetColor(sortPosition);
            producer->DrawSortPosition(graphics);
        }
        graphics.SetColor(sortPosition);
        for (const auto& person : population_.GetPersonList())
            person->DrawSortPosition(graphics);
        // White is put back so that the sort colour does not tint later drawing.
        graphics.SetColor(Color(255, 255, 255));
    }
    // The banner needs no held key: it stays up as long as the quick work is on.
    if (gCheatFastWork)
        DrawDeveloperText(graphics, u"Cheat mode enabled!!!", 15, 15);
}
