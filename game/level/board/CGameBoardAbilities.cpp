// The level's abilities: their presses and the level following their state. Their buttons are
// the HUD's.
#include <string>

#include "game/level/board/CGameBoard.h"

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

} // namespace Ruba
