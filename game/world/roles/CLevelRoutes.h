#pragma once
// The level's way-point graphs as world objects use them: the main graph (persons and
// workers) and the animals' graph, the nearest node to a point, routes through the level's
// path finder, and the route-based choices of camp and workplace. The level board implements
// it.
#include <vector>

class CInteractionObj;
class CPerson;
class CWayPoint;

class CLevelRoutes {
public:
    // What FindNearestWorkplace looks for.
    struct WorkplaceQuery {
        CPerson* person = nullptr;
        // Not offered (the last target); null for none.
        CInteractionObj* excluded = nullptr;
        // Passed to each candidate's CanBeRobberTarget.
        bool robberTest = false;
        // With nothing excluded, candidates nearer by route than this are dropped; 0 for none.
        float minimumRouteLength = 0.0f;
    };

    virtual ~CLevelRoutes() = default;

    // The level's path finder: true with the route from start to goal, both included.
    virtual bool FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                          bool allowBlocked) = 0;

    // The main node nearest (x, y) within radius, or null; distanceSquared gets its squared
    // distance.
    virtual CWayPoint* FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) = 0;
    virtual CWayPoint* FindNearestAnimalWayPoint(float x, float y, float radius) = 0;
    virtual CWayPoint* FindWayPointById(int id) = 0;
    // An animal node at least sqrt(minimumDistanceSquared) away that can be reached from the
    // animal node nearest (x, y), drawn at random; null when none was found.
    virtual CWayPoint* PickRandomAnimalDestination(float x, float y, float minimumDistanceSquared) = 0;

    // A route joins the node and the camp (length written when asked and searched).
    virtual bool FindRouteToCamp(CWayPoint* wayPoint, float* length, bool allowBlocked, bool anyStateCamp,
                                 bool heroFlag) = 0;
    // The standing camp with the shortest route from (x, y), or null; its route copied out
    // when asked. The camp is a building; persons use it through its interaction interface
    // (and its shelter interface), so the answer is that interface.
    virtual CInteractionObj* FindClosestBuildingByRoute(float x, float y, std::vector<CWayPoint*>* route) = 0;
    // A building or producer the person can reach and may take as its target, or null.
    virtual CInteractionObj* FindNearestWorkplace(const WorkplaceQuery& query) = 0;
};
