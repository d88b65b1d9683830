// The board's side of the HUD: its buttons and the ability buttons handed to the widget manager
// when the board joins it (the action buttons among them found by their action), and taken back
// with the upgrade buttons when it leaves.
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/widgets/CMyButton.h"

namespace Ruba {

void CGameBoard::OnAttachedToManager(WidgetManagerBase* manager) {
    CBaseBoard::OnAttachedToManager(manager);
    // The buttons live as long as the board; a second attachment only adds them again.
    if (hud_.CreateHudButtons(this)) {
        const auto& buttons = hud_.GetHudButtons();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (CLevelHud::GetHudButtonAction(i) != kActionNone)
                actions_.AddActionButton(CLevelHud::GetHudButtonAction(i), buttons[i].get());
        actions_.HideActionButtons(true);
        abilities_.Create(gAbilities, state_.GetLevelId(), state_.IsHardMode());
        hud_.CreateAbilityButtons(this);
    }
    if (manager != nullptr) {
        for (const auto& button : hud_.GetHudButtons())
            manager->AddWidget(button.get());
        for (const auto& button : hud_.GetAbilityButtons())
            manager->AddWidget(button.get());
    }
}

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

} // namespace Ruba
