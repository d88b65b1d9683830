#pragma once
// What the town board itself offers the town's components: its scene and the objects on it,
// and its size. A component that needs one of these is handed the stage; the scene answers
// what every board's scene answers (an object by name, a spawned emitter), and the board's
// sounds are handed to those who play them. What a component asks of a sibling component it
// asks of that sibling, handed to it as itself. The town board is the only implementation.
#include <vector>

class CSceneBoard;

namespace Ruba {
class CDrawableObject;
}

class CTownStage {
public:
    virtual ~CTownStage() = default;

    // --- The scene.
    // The town as a scene: for objects that draw themselves on it, an object by name and an
    // emitter spawned on it.
    virtual CSceneBoard& GetTownScene() = 0;
    // The town's scene objects, in the order of the town file.
    virtual const std::vector<Ruba::CDrawableObject*>& GetTownSceneObjects() const = 0;
    // The object joins the scene, which owns it from then on.
    virtual void AddTownSceneObject(Ruba::CDrawableObject* object) = 0;
    // The object leaves the scene and is deleted.
    virtual void TakeOutTownSceneObject(Ruba::CDrawableObject* object) = 0;
    // The board's size on the screen (0 before the board is placed).
    virtual int GetTownWidth() const = 0;
    virtual int GetTownHeight() const = 0;
};
