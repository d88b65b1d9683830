#pragma once
// The town's workers: made once per visit, sent in crews to bought buildings, and asked about
// by the buildings (CTownWorkerCount) and by each other (CTownWorkerHost). Their walks are
// routed over the town's worker way points (tests may install routes of their own).
#include <memory>
#include <vector>

#include "game/town/workers/CTownWayPointRoutes.h"
#include "game/town/workers/CTownWorkerHost.h"
#include "game/town/workers/CTownWorkerRoutes.h"

class CDigestHasher;
class CTownBuilding;
class CTownWorker;
class CWayPoint;

class CTownWorkers : public CTownWorkerHost {
public:
    // What came of sending a crew to a building.
    enum class Crew {
        kWaiting, // not enough workers are idle yet: asked again next update
        kSent,    // the crew walks there
        kNobody   // nobody goes: the building has no work points, or its first worker has no route
    };

    CTownWorkers();
    ~CTownWorkers() override;
    CTownWorkers(const CTownWorkers&) = delete;
    CTownWorkers& operator=(const CTownWorkers&) = delete;

    // The visit's workers, walking the worker way points (borrowed from the town's walking
    // network; a town without them sends nobody anywhere).
    void Create(const std::vector<std::unique_ptr<CWayPoint>>& wayPoints);
    void Update();
    // A test's own routes in place of the worker way points (borrowed; null: the way points).
    void SetRoutes(CTownWorkerRoutes* routes);
    // Sends a crew to the building: every work point, in order, gets the first idle worker,
    // until one has no route to its point.
    Crew SendCrew(CTownBuilding& building);

    // A worker walks to the building.
    bool IsBuildingAssigned(const CTownBuilding* building) const;
    // A worker waits or works at the building.
    bool IsBuildingWorked(const CTownBuilding* building) const;
    const std::vector<std::unique_ptr<CTownWorker>>& GetWorkers() const { return workers_; }
    // Each worker's state, target (by its place among the buildings) and place.
    void AddToDigest(CDigestHasher& hasher,
                     const std::vector<std::unique_ptr<CTownBuilding>>& buildings) const;

    // --- CTownWorkerHost.
    int CountWorkersOnTask(const CTownBuilding* building) override;
    int CountWorkersAtBuilding(const CTownBuilding* building) override;
    CTownWorkerRoutes& GetWorkerRoutes() override { return *routes_; }

private:
    std::vector<std::unique_ptr<CTownWorker>> workers_;
    // Over the worker way points of the town file.
    CTownWayPointRoutes wayPointRoutes_;
    CTownWorkerRoutes* routes_ = &wayPointRoutes_;
};
