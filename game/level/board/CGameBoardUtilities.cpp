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

namespace {

constexpr const char* kResourcePanelTutorial = "data/game_dialogs/tutorial_resource_panel.xml";
constexpr const char* kResourcePanelTutorialFlag = "resource_panel_tutorial";

} // namespace

// --- CStockWorld.

void CGameBoard::OnItemSpawned(float delay) {
    HideHintArrow();
    const std::string sound = "sounds/spawn_resourse/spawn_resourse_0000";
    if (delay <= 0.0f)
        CSoundPlayer::Get().PlaySoundByName(sound, false, 100, 2);
    else
        ScheduleSound(sound, delay, 2);
}

void CGameBoard::AddItemObject(CDrawableObject* object) {
    AddDrawable(object);
}

void CGameBoard::RemoveItemObject(CDrawableObject* object) {
    RemoveDrawable(object, false);
}

void CGameBoard::AfterResourceCollected(CSpawnedResource& /*item*/) {
    // The first item a profile collects in the tutorial level explains the resource panel,
    // once: without a profile there is nowhere to remember that it was shown.
    if (scripts_.ExplainsResourcePanel() && state_.HasProfile() &&
        !state_.IsProfileFlagSet("tutorial_skiped") && !state_.IsProfileFlagSet(kResourcePanelTutorialFlag)) {
        dialogs_.QueueTutorial(kResourcePanelTutorial, kResourcePanelTutorialFlag, true);
    }
    // What the new stock pays for shows at once: the buttons, and the warnings of buildings
    // whose price could not be paid.
    actions_.UpdateWorkerButtons(false);
    structures_.RefreshPriceWarnings();
    // A bear still waiting for its food shows what is missing until the stock suffices.
    for (const auto& person : population_.GetPersonList())
        person->Panels().CheckBearFeeding();
}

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
