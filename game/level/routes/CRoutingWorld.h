#pragma once
// What the level's routing asks of the rest of the level: the scene's path objects its graphs
// are made from (taken out of the scene once the graphs stand), the persons in the level's own
// order and whether a person stands at a use point. The level board implements it.
#include <vector>

class CInteractionObj;
class CPerson;
namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CRoutingWorld {
public:
    virtual ~CRoutingWorld() = default;

    // The scene's objects in their order; the list shrinks as objects are taken out of it.
    virtual const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() = 0;
    // Takes the object out of the scene (the next object moves up to its index).
    virtual void TakeOutSceneObject(Ruba::CDrawableObject* object) = 0;
    // In the level's list order; not owned.
    virtual const std::vector<CPerson*>& GetPersons() = 0;
    // Some person whose target is the object stands at (x, y).
    virtual bool IsUsePointTaken(float x, float y, CInteractionObj* object) = 0;
};
