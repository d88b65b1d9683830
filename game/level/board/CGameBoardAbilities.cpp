// The level's abilities: their presses, the level following their state, and what the
// abilities ask of the level. Their buttons are the HUD's.
#include <memory>
#include <string>

#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/gamedialog/CGameDialogPage.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

bool CGameBoard::ActivateAbility(int id) {
    const bool started = abilities_.Activate(id);
    FollowAbilityState();
    return started;
}

void CGameBoard::UpdateAbilities() {
    abilities_.Update();
    FollowAbilityState();
}

void CGameBoard::FollowAbilityState() {
    // Without abilities nothing here may change what the level does.
    if (abilities_.GetAbilities().empty())
        return;
    hud_.FollowAbilityCharge();
    state_.SetSpeedFactors(abilities_.GetRunSpeedFactor(), abilities_.GetWorkSpeedFactor());
    clock_->SetFrozen(abilities_.IsFrozen());
    clock_->SetFrost(abilities_.GetFrostRatio(), abilities_.GetFrostAlpha());
}

void CGameBoard::StartAbilityTutorial(const std::string& file, int buttonId) {
    CGameDialog* dialog = dialogs_.StartDialog(file, 0.0f);
    const CMyButton* button = hud_.GetAbilityButton(buttonId);
    if (dialog == nullptr || button == nullptr || dialog->GetPageCount() == 0)
        return;
    const std::unique_ptr<CDrawableObject>& arrow = dialog->GetPage(0).arrow;
    if (!arrow)
        return;
    arrow->SetPosition(static_cast<float>(button->GetX()) + static_cast<float>(button->GetWidth()) / 2.0f,
                       arrow->GetCentre().y);
}

} // namespace Ruba
