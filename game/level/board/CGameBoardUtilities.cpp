// The small operations the rules, orders, drawing and world objects share: the action buttons,
// look-ups, hero engagements, resources, the level id, the upkeep of the effect lists and the
// draw passes over buildings, producers and persons.
#include <algorithm>

#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"

namespace Ruba {

namespace {

constexpr float kActionButtonFadeSpeed = 5.0f;
constexpr const char* kResourcePanelTutorial = "data/game_dialogs/tutorial_resource_panel.xml";
constexpr const char* kResourcePanelTutorialFlag = "resource_panel_tutorial";

} // namespace

// --- Level id.

void CGameBoard::ReadLevelIdFromFileName() {
    std::string name = file_;
    if (name.size() >= 4)
        name.erase(name.size() - 4);
    const size_t underscore = name.rfind('_');
    if (underscore != std::string::npos)
        name.erase(0, underscore + 1);
    levelId_ = AtoI(name);
}

// --- Selection and action buttons.

void CGameBoard::HideActionButtons(bool atOnce) {
    for (const auto& [action, button] : actionButtons_) {
        button->SetMouseVisible(false);
        if (atOnce)
            button->SetAlpha(0.0f);
        else
            button->FadeOut(kActionButtonFadeSpeed);
    }
}

bool CGameBoard::IsMouseOverActionButton() {
    for (const auto& [action, button] : actionButtons_) {
        if (!button->IsVisible() || button->GetAlpha() != 1.0f)
            continue;
        const IntRect rect = button->GetInsetRect();
        if (gMouseX >= rect.x && gMouseX < rect.x + rect.width && gMouseY >= rect.y &&
            gMouseY < rect.y + rect.height)
            return true;
    }
    return false;
}

int CGameBoard::GetActionIdOfButton(const Ruba::CMyButton* button) const {
    for (const auto& [action, kept] : actionButtons_)
        if (kept == button)
            return action;
    return kActionNone;
}

Ruba::CMyButton* CGameBoard::GetActionButton(int action) const {
    auto found = actionButtons_.find(action);
    return found == actionButtons_.end() ? nullptr : found->second;
}

CVector2 CGameBoard::GetActionButtonCenter(int action) const {
    const Ruba::CMyButton* button = GetActionButton(action);
    if (button == nullptr)
        return CVector2();
    return CVector2(static_cast<float>(button->GetX() + button->GetWidth() / 2),
                    static_cast<float>(button->GetY() + button->GetHeight() / 2));
}

int CGameBoard::GetActionButtonWidth(int action) {
    const Ruba::CMyButton* button = GetActionButton(action);
    return button != nullptr ? button->GetWidth() : 0;
}

int CGameBoard::GetActionButtonHeight(int action) {
    const Ruba::CMyButton* button = GetActionButton(action);
    return button != nullptr ? button->GetHeight() : 0;
}

// --- Hero engagements.

void CGameBoard::StopHeroHeadingFor(CPerson* acting, CPerson* hostile, bool sheriffIdle) {
    if (hostile == nullptr)
        return;
    CInteractionObj* target = hostile->GetPersonTarget();
    desk_.RemoveFromOrderQueue(target, true, false);
    for (const auto& person : persons_) {
        if (person.get() == acting || !(person->IsMainHero() || person->IsSheriff()))
            continue;
        if (target == nullptr || person->GetTarget() != target)
            continue;
        if (sheriffIdle && person->IsSheriff())
            person->StartSecondIdle();
        person->StandStill(true);
        return;
    }
}

void CGameBoard::OnRobberEngaged(CPerson* hero, CPerson* robber) {
    StopHeroHeadingFor(hero, robber, true);
}

void CGameBoard::OnWolfEngaged(CPerson* hero, CPerson* wolf) {
    StopHeroHeadingFor(hero, wolf, false);
}

// --- Look-ups.

CBuilding* CGameBoard::FindCamp(bool anyState) {
    for (const auto& building : buildings_)
        if (building->GetSettings().camp && (anyState || building->IsBuilt()))
            return building.get();
    return nullptr;
}

CBuilding* CGameBoard::FindBuildingByType(const std::string& type) {
    for (const auto& building : buildings_)
        if (building->GetTypeName() == type)
            return building.get();
    return nullptr;
}

bool CGameBoard::HasUnbuiltMarkedBuilding(const std::string& marker) {
    for (const auto& building : buildings_)
        if (building->GetMarkerName() == marker && !building->IsBuilt())
            return true;
    return false;
}

bool CGameBoard::IsPersonStationed(const CPerson* person) {
    if (person == nullptr)
        return false;
    return std::any_of(occupants_.begin(), occupants_.end(),
                       [&](const auto& entry) { return entry.second == person; });
}

void CGameBoard::SetBuildingOccupant(CBuilding* building, CPerson* person) {
    for (auto& entry : occupants_)
        if (entry.first == building)
            entry.second = person;
}

// --- CStockWorld.

void CGameBoard::RecountGoalsAt(float x, float y) {
    UpdateTaskProgress(x, y, false, -1);
}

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
    if (levelId_ == 0 && profile_ != nullptr && !IsProfileFlagSet("tutorial_skiped") &&
        !IsProfileFlagSet(kResourcePanelTutorialFlag)) {
        StartDialog(kResourcePanelTutorial, 0.0f);
        SetProfileFlag(kResourcePanelTutorialFlag);
    }
    // What the new stock pays for shows at once: the buttons, and the warnings of buildings
    // whose price could not be paid.
    UpdateWorkerButtons(false);
    for (const auto& building : buildings_)
        building->RefreshPriceWarning();
    // A bear still waiting for its food shows what is missing until the stock suffices.
    for (const auto& person : persons_)
        person->CheckBearFeeding();
}

// --- List upkeep.

void CGameBoard::UpdateEffects() {
    effects_.Update();
}

// --- Detaching and the per-object hooks of the base board.

void CGameBoard::OnDetachedFromManager(WidgetManagerBase* manager) {
    CBaseBoard::OnDetachedFromManager(manager);
    if (manager == nullptr)
        return;
    for (const auto& button : hudButtons_)
        if (button)
            manager->RemoveWidget(button.get());
    for (const auto& entry : upgradeButtons_)
        manager->RemoveWidget(entry.button.get());
    for (const auto& button : abilityButtons_)
        manager->RemoveWidget(button.get());
}

// Producers and buildings draw no emitters per layer: the level's spawned emitters are drawn
// in depth order instead.
void CGameBoard::DrawEmittersOfLayer(Graphics&, CDrawableObject*) {}

void CGameBoard::SignalObjectGroup(Graphics& graphics, CSceneBoard* board) {
    for (const auto& building : buildings_) {
        if (!building->OwnsLayout(board))
            continue;
        std::vector<CPerson*> working;
        CollectPersonsWorkingAt(working, building.get());
        // Drawn here, between the layers of the building, they stay out of the next frame's
        // depth order.
        for (CPerson* person : working) {
            person->Draw(graphics);
            personsDrawnInBuildings_.push_back(person);
        }
        return;
    }
}

// --- Draw passes.

void CGameBoard::DrawInfoPanels(Graphics& graphics) {
    for (const auto& building : buildings_) {
        building->DrawCostPanel(graphics);
        building->DrawProductionPanel(graphics);
        building->DrawUpgradePanel(graphics);
        building->DrawMissingResourcesPanel(graphics);
        building->DrawNamePanel(graphics);
    }
    for (const auto& producer : producers_) {
        producer->DrawYieldPanel(graphics);
        producer->DrawInfoPanel(graphics);
    }
    for (const auto& person : persons_) {
        person->DrawActionPanel(graphics);
        person->DrawMissingFoodPanel(graphics);
    }
}

void CGameBoard::DrawProgressBars(Graphics& graphics) {
    for (const auto& building : buildings_) {
        building->DrawWorkerIcons(graphics);
        building->DrawProgressBar(graphics);
    }
    for (const auto& producer : producers_)
        producer->DrawProgressBar(graphics);
    for (const auto& person : persons_)
        person->DrawProgressBar(graphics);
}

void CGameBoard::DrawBuildingArrows(Graphics& graphics) {
    for (const auto& building : buildings_)
        building->DrawArrowAndAttentionIcon(graphics);
}

} // namespace Ruba
