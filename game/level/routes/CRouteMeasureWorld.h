#pragma once
// What the level's route measures read of the level: the way-point graphs and their path
// finder, the level id, and the buildings, resource producers and persons in the level's own
// order. The level's routing implements it over its graphs and the lists its world hands it;
// nothing here changes the level.
#include <vector>

class CBuilding;
class CInteractionObj;
class CPerson;
class CResourceProducer;
class CVector2;
class CWayPoint;

class CRouteMeasureWorld {
public:
    virtual ~CRouteMeasureWorld() = default;

    // The animals' graph, in path-object order; not owned.
    virtual const std::vector<CWayPoint*>& GetAnimalWayPoints() = 0;
    // The level's path finder over the main graph: true with the route from start to goal,
    // both included; disabled nodes never used, blocked ones only with allowBlocked.
    virtual bool FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                          bool allowBlocked) = 0;
    // The main node nearest (x, y) within radius (inclusive; ties keep the earlier node), or
    // null; distanceSquared (when given) receives its squared distance.
    virtual CWayPoint* FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) = 0;
    // The same over the animals' graph.
    virtual CWayPoint* FindNearestAnimalWayPoint(float x, float y, float radius) = 0;

    virtual int GetLevelId() = 0;
    // In the level file's order; not owned.
    virtual const std::vector<CBuilding*>& GetBuildings() = 0;
    virtual const std::vector<CResourceProducer*>& GetResourceProducers() = 0;
    // In the level's list order; not owned.
    virtual const std::vector<CPerson*>& GetPersons() = 0;
    // Some person whose target is the object stands at (x, y).
    virtual bool IsUsePointTaken(float x, float y, CInteractionObj* object) = 0;
    // The position of the first spawned resource item's scene object; false when no item lies
    // on the level.
    virtual bool GetFirstSpawnedItemPosition(CVector2& position) = 0;
};
