#pragma once
// The level's order desk: what the pointer hovers and what is selected (with the times that
// select by resting the pointer and drop a selection left alone), the clicks that become orders
// for the hero or a worker, the queue of orders waiting for a free person, and the trails of
// blocked routes. It is the orders role the world objects call (handed to them in the level's
// context). It is handed the parts of the level it works with: the stage (the locks on picking,
// the flights of paid icons), the persons it sends, the routes they take, the action buttons a
// selection shows, the buildings and producers, the level's status, goals and order rules, the
// stock an order pays from, the HUD the paid icons fly from and the open dialog. The action
// buttons it is handed reach it back as their orders.
//
// The queue is served in the order the entries came; its entries borrow their objects.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/level/actions/CActionOrders.h"
#include "game/level/dialogs/CDialogOrderQueue.h"
#include "game/world/roles/CLevelOrders.h"

class CBuilding;
class CLevelActionButtons;
class CLevelHud;
class CLevelPopulation;
class CLevelProgress;
class CLevelResources;
class CLevelRouteMeasures;
class CLevelStage;
class CLevelStatus;
class CLevelStructures;
class CLevelWayGraphs;
class COrderRules;
class CScriptDialogs;
class CPerson;
class CResourceProducer;
class CRouteTrail;
class CWayPoint;

class CLevelOrderDesk : public CLevelOrders, public CActionOrders, public CDialogOrderQueue {
public:
    // An entry of the order queue: the object and the action ordered (13 none).
    struct QueuedOrder {
        CInteractionObj* object = nullptr;
        int action = kActionNone;
    };
    // A person sent to an object: from the way point nearest the person along the route to the
    // goal, then what the sending site asks for on the way out. The sites differ only in these.
    struct PersonErrand {
        PersonErrand(CPerson* who, CInteractionObj* to, CWayPoint* goalPoint, CVector2 endPoint)
            : person(who), target(to), goal(goalPoint), end(endPoint) {}
        CPerson* person;
        CInteractionObj* target;
        CWayPoint* goal;
        CVector2 end;                   // where the walk ends, past the goal
        float startRadius = 100.0f;     // how far the person may stand from the first way point
        std::optional<int> orderAction; // told to the target once the walk starts
        std::optional<int> payAction;   // paid by the target once the walk starts
        const char* sound = nullptr;
        // The sound draws its variant from the recorded random numbers, so it keeps its place
        // before or after the walk and the payment.
        bool soundBeforeWalk = false;
        bool hideHintArrow = true; // a sending the player asked for takes the hint arrow away
    };

    // The parts of the level the desk works with; all outlive it, and none is used before the
    // level is loaded.
    struct Parts {
        CLevelStage& stage;
        CLevelPopulation& population;
        CLevelWayGraphs& wayGraphs; // the way points and paths of an order
        CLevelRouteMeasures&
            measures; // the routes to the camp, the way point of an order, the nearest worker
        CLevelActionButtons& buttons;
        CLevelStructures& structures;
        CLevelStatus& status;
        CLevelProgress& progress;
        COrderRules& rules;
        CLevelResources& stock;
        CLevelHud& hud;
        CScriptDialogs& dialogs;
    };

    explicit CLevelOrderDesk(const Parts& parts);
    ~CLevelOrderDesk() override;
    CLevelOrderDesk(const CLevelOrderDesk&) = delete;
    CLevelOrderDesk& operator=(const CLevelOrderDesk&) = delete;

    // --- Hover and selection.
    // The object under the pointer, picked with the building rules (nothing while picking is
    // locked or the open dialog forbids it).
    void PickHoveredObject();
    // Hover, selection and away times: with selection by mouse-over, a building hovered long
    // enough is selected and a selection left long enough is dropped. The times belong to the
    // hovered and the selected object of the moment.
    void UpdateMouseOverSelection();
    // The open dialog lets the selection go.
    bool CanDropSelection();
    // Sets the selection as it is, without times, buttons or sounds.
    void SetSelectedObject(CInteractionObj* object) { selected_ = object; }
    // The object becomes the selection: its times start again when it is a new one, and its
    // buttons show again.
    void Select(CInteractionObj* object) override;
    // The hovered object when it is a building (a producer), else null.
    CBuilding* GetHoveredBuilding();
    CResourceProducer* GetHoveredProducer();

    // --- The click's orders; true when the click was used.
    bool SendMainHero();
    bool SendWorker();
    bool OrderBuildingAction();
    // False, with nothing done, when the person has no way point near or no route leads there.
    bool SendPersonTo(const PersonErrand& errand);
    bool SendWorkerToAdd(CPerson* worker, CBuilding* building, CWayPoint* goal,
                         const CVector2& usePoint) override;
    void ShowBlockedRoute(CWayPoint* from, CWayPoint* to) override;

    // --- The order queue.
    // The queue handed to free persons, one update's worth.
    void DispatchOrderQueue();
    // At the end, or first in line.
    void QueueOrder(CInteractionObj* object, int action) override {
        orderQueue_.push_back(QueuedOrder{object, action});
    }
    void QueueOrderFirst(CInteractionObj* object, int action) override;
    bool IsQueued(const CInteractionObj* object) const override;
    void WithdrawOrdersTo(CBuilding* building) override;
    int GetQueuedAction(const CInteractionObj* object) const;
    // Every entry refunded and its persons stopped, then the queue emptied.
    void ClearOrderQueue();
    // Nobody heads for the object and it waits in no queue.
    bool IsObjectFreeForOrder(const CInteractionObj* object);
    void EmptyActionHook(CInteractionObj* object);
    const std::vector<QueuedOrder>& GetOrderQueue() const { return orderQueue_; }
    bool HasQueuedOrders() const override { return !orderQueue_.empty(); }
    float GetOrderTimer() const { return orderTimer_; }

    // --- The trails of blocked routes, in the order shown.
    void UpdateRouteTrails();
    const std::vector<std::unique_ptr<CRouteTrail>>& GetRouteTrails() const { return routeTrails_; }
    size_t GetRouteTrailCount() const { return routeTrails_.size(); }
    void ClearRouteTrails();

    // --- CLevelOrders (the selection also answers the action buttons).
    CInteractionObj* GetSelectedObject() override { return selected_; }
    CInteractionObj* GetHoveredObject() override { return hoveredObject_; }
    // A selection whose times have not started yet has not been left.
    float GetSelectionAwayTime() override { return selected_ == timedSelection_ ? awayTime_ : 0.0f; }
    void ClearSelection(const CInteractionObj* object) override;
    void DropSelectionOnce() override;
    void DrawOrderIndicator(Ruba::Graphics& graphics, CInteractionObj* object) override;
    bool RemoveFromOrderQueue(CInteractionObj* object, bool keep, bool secondFlag) override;
    bool IsFlyingIconActive(uint64_t flight) override;

private:
    // Where the trail of a blocked route from the camp starts: the main building's first way
    // point, or, while the main building does not stand yet, the way point nearest the hero or
    // the worker who would be sent.
    enum class BlockedRouteStart { kMainBuilding, kMainBuildingOrHero, kMainBuildingOrWorker };
    // Shows the blocked route from the camp to the way point and plays the blocked-way sound.
    void ShowBlockedRouteFromCamp(CWayPoint* to, BlockedRouteStart start);
    // A click on a building that turns stock into a richer resource: the stock it takes flies from
    // the resource panel and the building waits for it. False when the building does no such
    // thing, so that the click becomes an ordinary order.
    bool OrderResourceConcentration(CBuilding* building);
    CInteractionObj* FindObjectUnderPointer();

    CLevelStage& stage_;
    CLevelPopulation& population_;
    CLevelWayGraphs& wayGraphs_;
    CLevelRouteMeasures& measures_;
    CLevelActionButtons& buttons_;
    CLevelStructures& structures_;
    CLevelStatus& status_;
    CLevelProgress& progress_;
    COrderRules& rules_;
    CLevelResources& stock_;
    CLevelHud& hud_;
    CScriptDialogs& dialogs_;
    CInteractionObj* selected_ = nullptr;
    CInteractionObj* hoveredObject_ = nullptr;
    CInteractionObj* previousHovered_ = nullptr;
    float hoverTime_ = 0.0f;
    float selectionTime_ = 0.0f;
    float awayTime_ = 0.0f;
    const CInteractionObj* timedSelection_ = nullptr; // the object the selection time counts for
    bool selectionDroppedOnce_ = false;
    std::vector<QueuedOrder> orderQueue_;
    float orderTimer_ = 0.0f;
    std::vector<std::unique_ptr<CRouteTrail>> routeTrails_;
};
