#pragma once
// What the level's population asks of the rest of the level: the scene objects persons and
// animals are made from, the buildings that shelter them, the way points and routes they walk,
// the order queue a hero's engagement takes an order out of, the hint arrow a recall hides, the
// goals' recount and the buttons' refresh, and whether the level is done. The level board
// implements it.
#include <string>
#include <vector>

class CBuilding;
class CInteractionObj;
class CPerson;
class CWayPoint;
namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CPopulationWorld {
public:
    virtual ~CPopulationWorld() = default;

    // --- The scene.
    // The scene's objects in their order; the list shrinks as objects are taken out of it.
    virtual const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() = 0;
    // The object already stands for a building or a producer of the level.
    virtual bool IsBuildingOrProducerObject(const Ruba::CDrawableObject* object) = 0;
    // Takes the object out of the scene (the next object moves up to its index).
    virtual void TakeOutSceneObject(Ruba::CDrawableObject* object) = 0;

    // --- The buildings and the level's state.
    // In the level file's order; not owned.
    virtual const std::vector<CBuilding*>& GetBuildings() = 0;
    // The level's building that is this object, or null.
    virtual CBuilding* FindBuildingFor(const CInteractionObj* object) = 0;
    virtual bool IsLevelCompleted() = 0;
    virtual void SetSheriffPresent(bool present) = 0;
    // 0.01 to 1 while a worker is being hired, 0 otherwise.
    virtual float GetWorkerHireProgress() = 0;

    // --- Routes.
    virtual CWayPoint* FindWayPointById(int id) = 0;
    virtual CWayPoint* FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) = 0;
    virtual bool FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                          bool allowBlocked) = 0;
    // The free worker with the shortest route to (x, y), or null.
    virtual CPerson* FindFreeWorkerNearest(float x, float y) = 0;

    // --- Orders, hints and counts.
    virtual bool RemoveFromOrderQueue(CInteractionObj* object, bool keep, bool secondFlag) = 0;
    virtual void HideHintArrow() = 0;
    // The goals recount, with (x, y) as where the change happened.
    virtual void RecountGoalsAt(float x, float y) = 0;
    // The buttons follow the workers (with the next update when later).
    virtual void UpdateWorkerButtons(bool later) = 0;
};
