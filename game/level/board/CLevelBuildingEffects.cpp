/*
 * Passes each building sound to the shared player, leaving out empty names.
 */
#include "game/level/board/CLevelBuildingEffects.h"

#include "game/foundation/sound/CSoundPlayer.h"

void CLevelBuildingEffects::PlaySound(const std::string& name) {
    if (!name.empty())
        CSoundPlayer::Get().PlayOnce(name);
}
