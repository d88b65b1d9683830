#pragma once
// What the level's action buttons ask of the order desk: the selection their buttons belong to,
// the order queue an upgrade or a trade joins, the worker an add-worker press sends, and the
// trail of a route that is blocked. The order desk implements it.
class CBuilding;
class CInteractionObj;
class CPerson;
class CVector2;
class CWayPoint;

class CActionOrders {
public:
    virtual ~CActionOrders() = default;

    // --- Selection.
    // The selected object; null for none.
    virtual CInteractionObj* GetSelectedObject() = 0;
    // The object becomes the selection (its times restart when it is a new one).
    virtual void Select(CInteractionObj* object) = 0;

    // --- The order queue.
    // The object waits in the order queue.
    virtual bool IsQueued(const CInteractionObj* object) const = 0;
    // The order joins the end of the queue, or its front.
    virtual void QueueOrder(CInteractionObj* object, int action) = 0;
    virtual void QueueOrderFirst(CInteractionObj* object, int action) = 0;
    // The building's orders are withdrawn: its queued order goes, or else the persons heading
    // for it stop.
    virtual void WithdrawOrdersTo(CBuilding* building) = 0;

    // --- Sending and blocked routes.
    // Sends the worker to the building to join its work; false, with nothing done, when he
    // cannot get there.
    virtual bool SendWorkerToAdd(CPerson* worker, CBuilding* building, CWayPoint* goal,
                                 const CVector2& usePoint) = 0;
    // Shows the route between two way points with its blocked stretches, without a sound.
    virtual void ShowBlockedRoute(CWayPoint* from, CWayPoint* to) = 0;
};
