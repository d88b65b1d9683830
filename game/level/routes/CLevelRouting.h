#pragma once
// The routes role the world objects call (handed to them in the level's context): each answer
// comes from the level's way-point graphs or from its route measures, both handed to it. It also
// gives the measures what they read of the level, each from the sibling that keeps it: the graphs,
// the level id from the level's status, the buildings and producers from the level's structures,
// the lying items from the stock, and the persons and their use points from the population.
#include <vector>

#include "game/level/routes/CRouteMeasureWorld.h"
#include "game/world/roles/CLevelRoutes.h"

class CLevelPopulation;
class CLevelRouteMeasures;
class CLevelStatus;
class CLevelStock;
class CLevelStructures;
class CLevelWayGraphs;

class CLevelRouting : public CLevelRoutes, public CRouteMeasureWorld {
public:
    // What the routing reads; all outlive it, and none is used before the level is loaded.
    struct Parts {
        CLevelWayGraphs& graphs;
        CLevelRouteMeasures& measures;
        CLevelStatus& status;
        CLevelStructures& structures;
        CLevelStock& stock;
        CLevelPopulation& population;
    };

    explicit CLevelRouting(const Parts& parts) : parts_(parts) {}
    CLevelRouting(const CLevelRouting&) = delete;
    CLevelRouting& operator=(const CLevelRouting&) = delete;

    // The graphs and the measures the orders choose their way points with.
    CLevelWayGraphs& GetWayGraphs() { return parts_.graphs; }
    CLevelRouteMeasures& GetMeasures() { return parts_.measures; }

    // CLevelRoutes (the graph queries also answer the measures).
    const std::vector<CWayPoint*>& GetMainWayPoints() override;
    const std::vector<CWayPoint*>& GetAnimalWayPoints() override;
    bool FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                  bool allowBlocked) override;
    CWayPoint* FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) override;
    CWayPoint* FindNearestAnimalWayPoint(float x, float y, float radius) override;
    CWayPoint* FindWayPointById(int id) override;
    CWayPoint* PickRandomAnimalDestination(float x, float y, float minimumDistanceSquared) override;
    bool FindRouteToCamp(CWayPoint* wayPoint, float* length, bool allowBlocked, bool anyStateCamp,
                         bool heroFlag) override;
    CInteractionObj* FindClosestBuildingByRoute(float x, float y, std::vector<CWayPoint*>* route) override;
    CInteractionObj* FindNearestWorkplace(const WorkplaceQuery& query) override;

    // CRouteMeasureWorld: what the measures read of the rest of the level.
    int GetLevelId() override;
    const std::vector<CBuilding*>& GetBuildings() override;
    const std::vector<CResourceProducer*>& GetResourceProducers() override;
    const std::vector<CPerson*>& GetPersons() override;
    bool IsUsePointTaken(float x, float y, CInteractionObj* object) override;
    bool GetFirstSpawnedItemPosition(CVector2& position) override;

private:
    Parts parts_;
};
