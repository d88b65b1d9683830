#pragma once
// What the action buttons ask of the rest of the level: the selection, the routes and persons an
// order needs, the stock a price is measured against, the workers a hire adds to, the order
// queue a trade joins, and the HUD's font and icons their panels are drawn with. The level board
// implements it.
#include <string>

#include "game/foundation/tuning/ResourceAmount.h"

class CBuilding;
class CInteractionObj;
class CPerson;
class CVector2;
class CWayPoint;
struct CImageEntry;
namespace Ruba {
class ImageFont;
} // namespace Ruba

class CActionButtonWorld {
public:
    virtual ~CActionButtonWorld() = default;

    // --- Selection.
    // The selected object; null for none.
    virtual CInteractionObj* GetSelectedObject() = 0;
    // Makes the building the selected object (the selection's times restart for another one).
    virtual void TakeAsSelection(CBuilding* building) = 0;
    // The level's building that is this object, or null.
    virtual CBuilding* BuildingOf(const CInteractionObj* object) = 0;
    // The level is won: no buttons any more.
    virtual bool IsLevelCompleted() = 0;

    // --- Routes, persons and orders.
    // The way point an order to the object goes to (null when no route leads there), with the
    // point the person uses; personsSent already on their way.
    virtual CWayPoint* ChooseWayPointFor(CInteractionObj* object, CVector2* usePoint, int personsSent) = 0;
    virtual int CountPersonsTargeting(const CInteractionObj* object, bool skipRobbers) = 0;
    virtual int CountPersonsWorkingAt(const CInteractionObj* object) = 0;
    // The free worker nearest (x, y), or null.
    virtual CPerson* FindFreeWorkerNear(float x, float y) = 0;
    // Sends the worker to the building to join its work; false, with nothing done, when he
    // cannot get there.
    virtual bool SendWorkerToAdd(CPerson* worker, CBuilding* building, CWayPoint* goal,
                                 const CVector2& usePoint) = 0;
    // The object waits in the order queue.
    virtual bool IsOrderQueued(const CInteractionObj* object) = 0;
    // The order joins the end of the queue, or its front.
    virtual void QueueOrder(CInteractionObj* object, int action) = 0;
    virtual void QueueOrderFirst(CInteractionObj* object, int action) = 0;
    // The building's orders are withdrawn: its queued order goes, or else the persons heading
    // for it stop.
    virtual void WithdrawOrdersTo(CBuilding* building) = 0;
    // The building has no occupant any more.
    virtual void ClearBuildingOccupant(CBuilding* building) = 0;
    // Shows the route between two way points with its blocked stretches (and its sound).
    virtual void ShowBlockedRouteBetween(CWayPoint* from, CWayPoint* to) = 0;
    virtual void HideHintArrow() = 0;
    // The hero is a man (his sounds).
    virtual bool HasMaleHero() = 0;

    // --- Workers and the hire.
    virtual int GetWorkerCount() = 0;
    virtual int GetMaxWorkers() = 0;
    // The main building, where hired workers step out; null while there is none.
    virtual CBuilding* GetLevelMainBuilding() = 0;
    // One more worker lives in the main building and steps out of it.
    virtual void AddHiredWorker() = 0;
    // The open dialog learns of the hire.
    virtual void OnWorkerHired() = 0;
    // A tutorial page that asked for a worker at the building has been answered.
    virtual void EndAddWorkerTutorial(CBuilding* building) = 0;
    virtual bool IsCheatFastWork() = 0;
    virtual void UpdateTaskProgress(float x, float y, bool finishAll, int onlyIndex) = 0;

    // --- The stock.
    virtual ResourceAmount GetStock() = 0;
    // The stock covers the price (no workers asked).
    virtual bool CanAfford(const ResourceAmount& price) = 0;
    // Every building and producer related to the resource shows its highlight.
    virtual void HighlightResourceSources(const std::string& resourceName) = 0;

    // --- The HUD's font and icons (they outlive the buttons).
    virtual Ruba::ImageFont* GetInfoFont() = 0;
    virtual const CImageEntry& GetCostIcon(Resource resource) = 0;
    virtual const CImageEntry& GetWorkerIcon() = 0;
    virtual const CImageEntry& GetMainHeroIcon() = 0;
};
