// What the order desk asks of the level that takes more than a line: the locks on picking,
// the action buttons under the pointer, and the open dialog's say over the selection.
#include "framework/math/IntRect.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"

namespace Ruba {

namespace {

constexpr float kPickLockedAbove = 0.0f;
constexpr float kActionButtonFadeSpeed = 5.0f;

bool Holds(const IntRect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

} // namespace

bool CGameBoard::IsPickingLocked() {
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    return (host != nullptr && host->GetDialogCount() > 0) || !GetRequestedPath().empty() ||
           inputLockTimer_ > kPickLockedAbove;
}

void CGameBoard::FadeOutActionButtons() {
    for (const auto& [action, button] : actions_.GetActionButtons())
        button->FadeOut(kActionButtonFadeSpeed);
}

bool CGameBoard::IsPointerOnActionButton(bool widened) {
    for (const auto& [action, button] : actions_.GetActionButtons()) {
        if (!button->IsVisible() || !button->IsMouseVisible())
            continue;
        IntRect rect = button->GetInsetRect();
        if (widened) {
            rect.y -= 5;
            rect.height += 10;
        }
        if (Holds(rect, gMouseX, gMouseY))
            return true;
    }
    return false;
}

bool CGameBoard::DialogKeepsSelection(const CInteractionObj* selected) {
    const CGameDialog* dialog = dialogs_.Get();
    if (dialog == nullptr)
        return false;
    const CGameDialogPage* page = dialog->GetCurrentPage();
    return page != nullptr && (page->target == selected || page->modal);
}

bool CGameBoard::IsObjectAllowedByDialog(CInteractionObj* object) {
    return dialogs_.Get() == nullptr || dialogs_.Get()->IsObjectAllowed(object);
}

void CGameBoard::OnSelectedByPointer(CBuilding* building) {
    if (CGameDialog* dialog = dialogs_.Get())
        dialog->HandleMapInput(building, false);
}

} // namespace Ruba
