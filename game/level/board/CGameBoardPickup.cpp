// Payments: whether an icon of a paid resource is still flying from the resource panel.
#include "game/level/board/CGameBoard.h"

namespace Ruba {

bool CGameBoard::IsFlyingIconActive(uint64_t flight) {
    return effects_.IsFlyingIconActive(flight);
}

} // namespace Ruba
