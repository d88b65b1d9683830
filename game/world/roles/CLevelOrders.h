#pragma once
// The level's selection, action buttons and order queue as world objects touch them. The
// level board implements it.
#include <cstdint>

class CInteractionObj;

namespace Ruba {
class Graphics;
}

class CLevelOrders {
public:
    virtual ~CLevelOrders() = default;

    // The selected object and the object under the pointer (picked each frame); null for none.
    virtual CInteractionObj* GetSelectedObject() = 0;
    virtual CInteractionObj* GetHoveredObject() = 0;
    // Forgets the object when it is the selection.
    virtual void ClearSelection(const CInteractionObj* object) = 0;
    // The first call drops the selection; later calls do nothing.
    virtual void DropSelectionOnce() = 0;

    // Refreshes the selected building's action buttons (later: at the board's next update).
    virtual void UpdateWorkerButtons(bool later) = 0;
    // The pointer is over a visible, fully shown action button.
    virtual bool IsMouseOverActionButton() = 0;
    // The size of the button of the action; 0 when there is none.
    virtual int GetActionButtonWidth(int action) = 0;
    virtual int GetActionButtonHeight(int action) = 0;

    // The object's order icon while it is ordered, queued or walked to.
    virtual void DrawOrderIndicator(Ruba::Graphics& graphics, CInteractionObj* object) = 0;
    // Removes the object's entry from the order queue; whether there was one.
    virtual bool RemoveFromOrderQueue(CInteractionObj* object, bool keep, bool secondFlag) = 0;
    // The flying icon of that flight number (CEffectList::FlightId, as the level's effect list
    // gave it) is still on its way.
    virtual bool IsFlyingIconActive(uint64_t flight) = 0;
};
