#pragma once
// The level's way-point graphs as the world objects and the level's route measures ask them:
// the main graph (persons and workers) and the animals' graph, the node nearest a point, a node
// by id, and routes through the path finder over the main graph. The level's way-point graphs
// answer them.
#include <vector>

class CWayPoint;

class CWayGraphQueries {
public:
    virtual ~CWayGraphQueries() = default;

    // The animals' graph, in path-object order; not owned.
    virtual const std::vector<CWayPoint*>& GetAnimalWayPoints() const = 0;
    // The path finder over the main graph: true with the route from start to goal, both
    // included; disabled nodes never used, blocked ones only with allowBlocked.
    virtual bool FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                          bool allowBlocked) = 0;
    // The main node nearest (x, y) within radius (inclusive; ties keep the earlier node), or
    // null; distanceSquared (when given) receives its squared distance.
    virtual CWayPoint* FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) = 0;
    // The same over the animals' graph.
    virtual CWayPoint* FindNearestAnimalWayPoint(float x, float y, float radius) const = 0;
    // The first main node with the id, or null.
    virtual CWayPoint* FindWayPointById(int id) const = 0;
};
