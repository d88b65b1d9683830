#pragma once
// The level's routes: its two way-point graphs with their path finder, and the route measures
// over them. It is the routes role the world objects call (handed to them in the level's
// context); the measures read the graphs through it, the level id from the level's status, the
// buildings and producers from the level's structures, the lying items from the stock, and the
// persons from its world.
#include <vector>

#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/routes/CLevelWayGraphs.h"
#include "game/level/routes/CRouteMeasureWorld.h"
#include "game/world/roles/CLevelRoutes.h"

class CLevelStatus;
class CLevelStock;
class CLevelStructures;
class CRoutingWorld;

class CLevelRouting : public CLevelRoutes, private CRouteMeasureWorld {
public:
    // world, status, structures and stock outlive the routing; none of them is used before the
    // level is loaded.
    CLevelRouting(CRoutingWorld& world, CLevelStatus& status, CLevelStructures& structures,
                  CLevelStock& stock);
    CLevelRouting(const CLevelRouting&) = delete;
    CLevelRouting& operator=(const CLevelRouting&) = delete;

    // The graphs (built from the level's path objects, deleted in the board's own order), and
    // the measures the orders choose their way points with.
    CLevelWayGraphs& GetWayGraphs() { return graphs_; }
    CLevelRouteMeasures& GetMeasures() { return measures_; }
    // The graphs made from the scene's path objects, which then leave the scene: first the paths
    // without links, then, once both graphs stand, every path object whatever its number.
    void BuildWayGraphs();

    // The route cost between two points over the way points nearest each (see
    // CLevelRouteMeasures::GetRouteCost).
    float GetRouteCost(float x1, float y1, float x2, float y2, std::vector<CWayPoint*>* route);

    // CLevelRoutes (the graph queries also answer the measures).
    const std::vector<CWayPoint*>& GetMainWayPoints() override { return graphs_.GetMainWayPoints(); }
    const std::vector<CWayPoint*>& GetAnimalWayPoints() override { return graphs_.GetAnimalWayPoints(); }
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

private:
    // CRouteMeasureWorld: what the measures read of the rest of the level.
    int GetLevelId() override;
    const std::vector<CBuilding*>& GetBuildings() override;
    const std::vector<CResourceProducer*>& GetResourceProducers() override;
    const std::vector<CPerson*>& GetPersons() override;
    bool IsUsePointTaken(float x, float y, CInteractionObj* object) override;
    bool GetFirstSpawnedItemPosition(CVector2& position) override;

    CRoutingWorld& world_;
    CLevelStatus& status_;
    CLevelStructures& structures_;
    CLevelStock& stock_;
    CLevelWayGraphs graphs_; // owns the path finder and both graphs' nodes
    CLevelRouteMeasures measures_{*this};
};
