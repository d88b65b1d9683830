#pragma once
// What the level's order desk asks of the rest of the level: the level's state and its lists,
// the action buttons and the hint arrow a selection or an order shows or hides, the open
// dialog's say over the selection, and the stock a resource concentration pays from (the
// persons it may send and the routes they would take are asked of the population and the
// routing it is handed). The level board implements it.
#include <cstdint>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/ResourceAmount.h"

class CBuilding;
class CInteractionObj;
class CPerson;
class CResourceProducer;
class CWayPoint;

class COrderDeskWorld {
public:
    virtual ~COrderDeskWorld() = default;

    // --- The level.
    virtual bool IsStarted() = 0;
    virtual bool IsLevelCompleted() = 0;
    // Whether an order to a hostile or a producer first asks for a route to the camp.
    virtual bool OrdersNeedRouteToCamp() = 0;
    virtual bool IsHeroMale() = 0;
    virtual CBuilding* MainBuilding() = 0;
    // A dialog of the application is open, the board is leaving or the input is locked: the
    // pointer picks nothing.
    virtual bool IsPickingLocked() = 0;

    // --- The world's lists, in file order, and what an object is.
    virtual const std::vector<CBuilding*>& GetBuildings() = 0;
    virtual const std::vector<CResourceProducer*>& GetResourceProducers() = 0;
    virtual CBuilding* ToBuilding(const CInteractionObj* object) = 0;
    virtual CResourceProducer* ToProducer(const CInteractionObj* object) = 0;

    // --- Action buttons, hint arrow and the open dialog.
    // The selected building's buttons (later: at the board's next update).
    virtual void UpdateWorkerButtons(bool later) = 0;
    virtual bool IsMouseOverActionButton() = 0;
    virtual int GetActionButtonWidth(int action) = 0;
    virtual int GetActionButtonHeight(int action) = 0;
    // The buttons stop taking the pointer and fade out (at once: vanish).
    virtual void HideButtons(bool atOnce) = 0;
    // The buttons fade out, still taking the pointer while they fade.
    virtual void FadeOutActionButtons() = 0;
    // The pointer is on an action button that takes it; widened, the button's rect reaches a
    // little further up and down.
    virtual bool IsPointerOnActionButton(bool widened) = 0;
    // The building becomes the selection with its buttons (with the next update when
    // buttonsLater) and their hints.
    virtual void SelectBuildingWithButtons(CBuilding* building, bool buttonsLater) = 0;
    virtual void HideHintArrow() = 0;
    // The open dialog's page points at the object or is modal: the selection stays.
    virtual bool DialogKeepsSelection(const CInteractionObj* selected) = 0;
    // No open dialog, or one whose page lets the pointer point at the object.
    virtual bool IsObjectAllowedByDialog(CInteractionObj* object) = 0;
    // The pointer resting on the building has selected it.
    virtual void OnSelectedByPointer(CBuilding* building) = 0;
    virtual bool IsFlyingIconActive(uint64_t flight) = 0;

    // --- The stock a resource concentration pays from.
    virtual bool HasStock(const ResourceAmount& price) = 0;
    virtual void PayStock(const ResourceAmount& price, float x, float y) = 0;
    // One icon per paid resource flies from the resource panel to (x, y); their flight numbers.
    virtual std::vector<uint64_t> LaunchPaidIcons(const ResourceAmount& paid, float x, float y) = 0;
};
