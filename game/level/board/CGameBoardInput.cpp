// The level's input: mouse-down on the map in its fixed order, the pointer's moves, the presses
// of the HUD buttons, whose listener is the board, and the developer keys of cheat mode.
#include <string>

#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

namespace {

constexpr int kDoubleClick = 2;
constexpr int kRightClick = -1;
// Clicks in the HUD strip (this row and below) leave the selection alone.
constexpr int kHudStripTop = 675;

bool Opaque(const CMyButton* button) {
    return button != nullptr && button->GetAlpha() >= 1.0f;
}

} // namespace

void CGameBoard::OnMouseDown(int x, int y, int buttonCode) {
    if (Loading().IsActive()) {
        if (Loading().IsPreloaded())
            Loading().AcknowledgeTip();
        return;
    }
    if (inputLockTimer_ > 0.0f || buttonCode == kDoubleClick)
        return;
    gMouseX = x;
    gMouseY = y;
    // A click on a task entry shows what the task needs; the click goes on all the same.
    goals_.OnTaskClicked(x, y);
    if (dialogs_.Slot().Get() != nullptr) {
        desk_.PickHoveredObject();
        if (desk_.GetHoveredObject() != nullptr)
            dialogs_.Slot().Get()->OnObjectClicked(desk_.GetHoveredObject());
        if (dialogs_.Slot().Get() != nullptr &&
            dialogs_.Slot().Get()->HandleMapInput(desk_.GetHoveredObject(), true)) {
            CSoundPlayer::Get().PlayOnce("sounds/dialog_click");
            return;
        }
    }
    if (!state_.IsStarted()) {
        state_.SetStarted(true);
        dialogs_.OnFirstClick();
        if (scripts_.OnFirstClick() || dialogs_.Slot().Get() != nullptr)
            return;
    }
    if (goals_.AreAllGoalsDone())
        return;
    if (buttonCode == kRightClick) {
        desk_.ClearOrderQueue();
        return;
    }
    if (actions_.OnUpgradeButtonClicked() || actions_.OnDisabledActionButtonClick())
        return;
    population_.GetWildlife().ScareAnimalsNearCursor();
    // The orders below act on the object the last pick found (the pointer's move or the update).
    PickHoveredObjectAt(x, y);
    if (desk_.SendMainHero())
        return;
    // An item picked up takes the tutorial's hint arrow away.
    if (levelStock_.PickUpItemAt(gMouseX, gMouseY)) {
        dialogs_.HideHintArrow();
        return;
    }
    if (desk_.SendWorker() || desk_.OrderBuildingAction())
        return;
    if (y < kHudStripTop) {
        desk_.SetSelectedObject(nullptr);
        actions_.HideActionButtons(false);
    }
}

void CGameBoard::OnMouseMove(int x, int y) {
    if (Loading().IsActive())
        return;
    CBaseBoard::OnMouseMove(x, y);
    gMouseX = x;
    gMouseY = y;
    // Lying items are collected by merely moving the pointer over them.
    if (levelStock_.PickUpItemsAt(gMouseX, gMouseY))
        dialogs_.HideHintArrow();
    desk_.PickHoveredObject();
}

void CGameBoard::OnButtonPress(int id) {
    if (Loading().IsActive()) {
        if (Loading().IsPreloaded())
            Loading().AcknowledgeTip();
        return;
    }
    if (dialogs_.Slot().Get() != nullptr)
        dialogs_.Slot().Get()->OnButtonPressed();
    if (actions_.PressUpgradeButton(id))
        return;
    // An ability's press ends here once it has used the charges; any other goes on to the HUD
    // buttons, which know no ability id.
    if (ActivateAbility(id))
        return;
    CMyButton* pressed = hud_.GetHudButton(id);
    switch (id) {
    case kToMenuButton: {
        CSoundPlayer::Get().PlayOnce("sounds/button_click");
        CDialogOpener::Get().ShowOptionsDialog(false, scripts_.OffersMenuInOptions());
        return;
    }
    case kYesButton:
    case kNoButton:
    case kSkipButton:
        CSoundPlayer::Get().PlayOnce("sounds/button_click");
        if (dialogs_.Slot().Get() == nullptr)
            return;
        if (id == kYesButton)
            dialogs_.Slot().Get()->AnswerYes();
        else if (id == kNoButton)
            dialogs_.Slot().Get()->AnswerNo();
        else
            dialogs_.Slot().Get()->Finish(true);
        return;
    case kAddWorkerButton:
        if (Opaque(pressed))
            actions_.PressAddWorker(pressed);
        return;
    case kRemoveWorkerButton:
        if (!Opaque(pressed) || desk_.GetSelectedObject() == nullptr)
            return;
        CSoundPlayer::Get().PlayOnce("sounds/button_click");
        desk_.GetSelectedObject()->RequestRelease(false);
        actions_.NoteButtonsUsed();
        actions_.UpdateWorkerButtons(/*later=*/false);
        return;
    case kUpgradeActionButton:
        if (desk_.GetSelectedObject() == nullptr)
            return;
        CSoundPlayer::Get().PlayOnce("sounds/button_click");
        desk_.EmptyActionHook(desk_.GetSelectedObject());
        actions_.UpdateWorkerButtons(/*later=*/false);
        return;
    case kBuyWorkerButton:
        if (Opaque(pressed))
            actions_.PressBuyWorker(pressed);
        return;
    default:
        break;
    }
    const int action = actions_.GetActionIdOfButton(pressed);
    if (!IsBuyAction(action) || !Opaque(pressed) || desk_.GetSelectedObject() == nullptr)
        return;
    actions_.PressTrade(action, pressed);
}

void CGameBoard::OnKeyDown(int key) {
    cheats_.OnKeyDown(key);
}

} // namespace Ruba
