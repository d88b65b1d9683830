#pragma once
// What an in-game dialog of a level asks of the level that owns it, besides what every owner
// answers: the objects its pages point at, the goals it enables and the level's objects it
// acts on. A dialog made with a level owner asks these; one made with a plain owner (the town
// map) never does.
#include <string>

#include "game/screens/gamedialog/CGameDialogOwner.h"

class CInteractionObj;

class CLevelDialogOwner : public CGameDialogOwner {
public:
    // The first building or active resource producer of the kind that takes an order with the
    // argument and can be reached, or null.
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
};
