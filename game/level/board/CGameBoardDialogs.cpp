// The board's side of the in-game dialogs: the hint arrow the components hide, and what a dialog
// asks of the level.
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"

namespace Ruba {

namespace {

// A robber the robber tutorial talks about waits this much longer before its next act.
constexpr float kRobberPostponeSeconds = 10.0f;

} // namespace

// --- What the components' worlds ask of the level's dialogs.

void CGameBoard::HideHintArrow() {
    dialogs_.HideHintArrow();
}

// --- What the dialog asks of the level.

bool CGameBoard::IsCurrentBoard() {
    return IsShownBySwitch();
}

CInteractionObj* CGameBoard::FindOrderableObject(const std::string& kind, int order) {
    CInteractionObj* object = nullptr;
    routing_.GetMeasures().FindOrderableObject(kind, &object, order != 0);
    return object;
}

CInteractionObj* CGameBoard::FindBuildingOfType(const std::string& type) {
    return structures_.FindBuildingByType(type);
}

bool CGameBoard::GetActionButtonCenter(int action, float& x, float& y) {
    const Ruba::CMyButton* button = actions_.GetActionButton(action);
    if (button == nullptr || !button->IsVisible())
        return false;
    const CVector2 center = actions_.GetActionButtonCenter(action);
    x = center.x;
    y = center.y;
    return true;
}

void CGameBoard::ClearSelection() {
    desk_.ClearSelection(nullptr);
}

void CGameBoard::PostponeActiveRobber() {
    // The idle timer counts up to the stay time: starting below 0 adds the wait.
    if (CPerson* robber = population_.FindActiveRobber(false))
        robber->idleTimer = -kRobberPostponeSeconds;
}

void CGameBoard::ReviveSceneObject(const std::string& name) {
    if (CDrawableObject* object = FindDrawableByName(name))
        object->Revive();
}

} // namespace Ruba
