#pragma once
// The level's selection and order queue as world objects touch them (the action buttons are
// CWorldActionButtons). The level's order desk implements it.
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
    // How long (seconds) the pointer has been off the selected object. The level counts it only
    // while the pointer selects (select_building_by_mouse_over) and the level runs, and drops the
    // selection once it reaches 0.8 s; 0 otherwise.
    virtual float GetSelectionAwayTime() = 0;
    // Forgets the object when it is the selection.
    virtual void ClearSelection(const CInteractionObj* object) = 0;
    // The first call drops the selection; later calls do nothing.
    virtual void DropSelectionOnce() = 0;

    // The object's order icon while it is ordered, queued or walked to.
    virtual void DrawOrderIndicator(Ruba::Graphics& graphics, CInteractionObj* object) = 0;
    // Removes the object's entry from the order queue; whether there was one.
    virtual bool RemoveFromOrderQueue(CInteractionObj* object, bool keep, bool secondFlag) = 0;
    // The flying icon of that flight number (CEffectList::FlightId, as the level's effect list
    // gave it) is still on its way.
    virtual bool IsFlyingIconActive(uint64_t flight) = 0;
};
