#pragma once
// What the level's population asks of the rest of the level beyond the roles of its context and
// the structures it is handed: the scene objects persons and animals are made from, the worker
// hire under way, the free worker nearest a place, and the hint arrow a recall hides. The level
// board implements it.
#include <vector>

class CPerson;
namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CPopulationWorld {
public:
    virtual ~CPopulationWorld() = default;

    // --- The scene.
    // The scene's objects in their order; the list shrinks as objects are taken out of it.
    virtual const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() = 0;
    // Takes the object out of the scene (the next object moves up to its index).
    virtual void TakeOutSceneObject(Ruba::CDrawableObject* object) = 0;

    // --- Workers and hints.
    // 0.01 to 1 while a worker is being hired, 0 otherwise.
    virtual float GetWorkerHireProgress() = 0;
    // The free worker with the shortest route to (x, y), or null.
    virtual CPerson* FindFreeWorkerNearest(float x, float y) = 0;
    virtual void HideHintArrow() = 0;
};
