// The effects the stock spawns.
#include <string>

#include "game/level/board/CGameBoard.h"

namespace Ruba {

void CGameBoard::SpawnEffect(const std::string& name, float x, float y) {
    SpawnEmitter(x, y, name, false, nullptr, false);
}

} // namespace Ruba
