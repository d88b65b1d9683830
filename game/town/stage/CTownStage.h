#pragma once
// What the town board itself offers the town's components: its scene and the objects on it,
// its size, its sounds and its emitters. A component that needs one of these is handed the
// stage; what it asks of a sibling component it asks of that sibling, handed to it as itself.
// The town board is the only implementation.
#include <string>
#include <vector>

class CBoardSound;
class CSceneBoard;

namespace Ruba {
class CDrawableObject;
}

class CTownStage {
public:
    virtual ~CTownStage() = default;

    // --- The scene.
    // The town as a scene, for objects that draw themselves on it.
    virtual CSceneBoard& GetTownScene() = 0;
    // The town's scene objects, in the order of the town file.
    virtual const std::vector<Ruba::CDrawableObject*>& GetTownSceneObjects() const = 0;
    // The town's scene object of that name, or null.
    virtual Ruba::CDrawableObject* FindTownSceneObject(const std::string& name) = 0;
    // The object joins the scene, which owns it from then on.
    virtual void AddTownSceneObject(Ruba::CDrawableObject* object) = 0;
    // The object leaves the scene and is deleted.
    virtual void TakeOutTownSceneObject(Ruba::CDrawableObject* object) = 0;
    // The board's size on the screen (0 before the board is placed).
    virtual int GetTownWidth() const = 0;
    virtual int GetTownHeight() const = 0;

    // --- Sounds and emitters.
    // A sound played once after delay seconds, at most maxInstances at a time.
    virtual void ScheduleTownSound(const std::string& name, float delay, int maxInstances) = 0;
    // A looped town sound faded in at once; null when it cannot be had.
    virtual CBoardSound* StartLoopedTownSound(const std::string& file) = 0;
    // Fades the looped town sound of that file out.
    virtual void StopLoopedTownSound(const std::string& file) = 0;
    // A particle emitter of that name, once, at a screen point.
    virtual void SpawnTownEmitter(const std::string& name, float x, float y) = 0;
};
