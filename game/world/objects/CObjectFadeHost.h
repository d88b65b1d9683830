#pragma once
// What a scene object's fades ask of the object they fade.
#include <string>

class CObjectFadeHost {
public:
    virtual ~CObjectFadeHost() = default;
    // A fade-in from nothing starts: the object shows nothing at once.
    virtual void ClearAlpha() = 0;
    // A fade-out has reached nothing and the object goes.
    virtual void RemoveFadedOut() = 0;
    // The emitter of that name is spawned once at the object on the board on the screen.
    virtual void SpawnAtObject(const std::string& emitterName) = 0;
};
