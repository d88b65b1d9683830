#pragma once
// The routes role the world objects call (handed to them in the level's context): each answer
// comes from the level's way-point graphs or from its route measures, both handed to it.
#include <vector>

#include "game/world/roles/CLevelRoutes.h"

class CLevelRouteMeasures;
class CLevelWayGraphs;

class CLevelRouting : public CLevelRoutes {
public:
    // graphs and measures outlive the routing; neither is used before the level is loaded.
    CLevelRouting(CLevelWayGraphs& graphs, CLevelRouteMeasures& measures)
        : graphs_(graphs), measures_(measures) {}
    CLevelRouting(const CLevelRouting&) = delete;
    CLevelRouting& operator=(const CLevelRouting&) = delete;

    // The graphs and the measures the orders choose their way points with.
    CLevelWayGraphs& GetWayGraphs() { return graphs_; }
    CLevelRouteMeasures& GetMeasures() { return measures_; }

    // CLevelRoutes.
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
    CLevelWayGraphs& graphs_;
    CLevelRouteMeasures& measures_;
};
