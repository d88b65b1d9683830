// What the order desk asks of the level that takes more than a line: the locks on picking.
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/level/board/CGameBoard.h"

namespace Ruba {

namespace {

constexpr float kPickLockedAbove = 0.0f;

} // namespace

bool CGameBoard::IsPickingLocked() {
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    return (host != nullptr && host->GetDialogCount() > 0) || !GetRequestedPath().empty() ||
           inputLockTimer_ > kPickLockedAbove;
}

} // namespace Ruba
