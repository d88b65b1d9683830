// The board's sounds played once.
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/level/board/CGameBoard.h"

namespace Ruba {

// --- CLevelStage.

void CGameBoard::PlaySound(const std::string& name) {
    CSoundPlayer::Get().PlayOnce(name);
}

} // namespace Ruba
