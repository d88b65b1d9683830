#pragma once
// What the town's scripted scenes ask of the town they run on: its scene objects (the train's
// parts are among them) and its sounds. The town board implements it.
#include <string>
#include <vector>

class CBoardSound;

namespace Ruba {
class CDrawableObject;
}

class CTownVehiclesWorld {
public:
    virtual ~CTownVehiclesWorld() = default;

    // The town's scene objects, in the order of the town file.
    virtual const std::vector<Ruba::CDrawableObject*>& GetTownSceneObjects() const = 0;
    // The town's scene object of that name, or null.
    virtual Ruba::CDrawableObject* FindTownSceneObject(const std::string& name) = 0;
    // A sound played once after delay seconds, at most maxInstances at a time.
    virtual void ScheduleTownSound(const std::string& name, float delay, int maxInstances) = 0;
    // A looped town sound faded in at once; null when it cannot be had.
    virtual CBoardSound* StartLoopedTownSound(const std::string& file) = 0;
    // Fades the looped town sound of that file out.
    virtual void StopLoopedTownSound(const std::string& file) = 0;
};
