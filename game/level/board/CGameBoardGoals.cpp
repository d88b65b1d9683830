// The board's sounds played once, and its side of the hard-mode clock.
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/level/board/CGameBoard.h"

namespace Ruba {

// --- CLevelStage.

void CGameBoard::PlaySound(const std::string& name) {
    CSoundPlayer::Get().PlaySoundByName(name, false, 100, 2);
}

// --- CLevelClockWorld.

void CGameBoard::ShowTutorialDialog(const std::string& file, const std::string& flag) {
    dialogs_.QueueTutorial(file, flag, false);
}

} // namespace Ruba
