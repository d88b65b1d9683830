// The level board's developer cheat keys.
#include "game/foundation/profiles/CUserManager.h"
#include "game/level/board/CGameBoard.h"

namespace Ruba {

void CGameBoard::OnKeyDown(int key) {
    cheats_.OnKeyDown(key);
}

} // namespace Ruba
