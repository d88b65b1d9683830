#pragma once
// What an in-game dialog asks of the board that owns it (the level board or the town map).
// The dialog never names a board class: the owner implements this role and hands itself to
// the dialogs it opens. Every call comes from the main thread inside the owner's own update,
// draw or input handling, or from the dialog's destructor.
#include <string>

#include "framework/math/IntRect.h"

class CInteractionObj;

class CGameDialogOwner {
public:
    virtual ~CGameDialogOwner() = default;

    // The owner is the town map; otherwise it is a level.
    virtual bool IsTownBoard() = 0;
    // The owner is still the board on the screen (false while it is being replaced), so the
    // dialog's last actions still reach a live game.
    virtual bool IsCurrentBoard() = 0;

    // Level lookups; the town answers null and false. The first building or active resource
    // producer of the kind that takes an order with the argument and can be reached, or null.
    virtual CInteractionObj* FindOrderableObject(const std::string& kind, int order) = 0;
    // The first building of the type, or null.
    virtual CInteractionObj* FindBuildingOfType(const std::string& type) = 0;
    // The screen centre of the HUD button of a building action (CBuildingActionType); false
    // when no such button is shown, and then the point is left alone.
    virtual bool GetActionButtonCenter(int action, float& x, float& y) = 0;
    // No object stays selected.
    virtual void ClearSelection() = 0;
    // Enables the goal of the 1-based id with its panel alpha reset; lay out asks the task
    // panel to arrange its rows again.
    virtual void ActivateTask(int id, bool layOut) = 0;
    // The robber on the map, if any, decides its next act at its next idle update.
    virtual void WakeActiveRobber() = 0;
    // The named scene object of the board comes back when it had been removed.
    virtual void ReviveSceneObject(const std::string& name) = 0;

    // Town: the HUD panel's screen rectangle; empty when there is none.
    virtual IntRect GetTownPanelRect() = 0;
};
