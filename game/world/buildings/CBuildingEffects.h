#pragma once
// The sounds and particle effects a building starts. The plain one here does nothing, so a
// building without them (tests, tools) runs the same way without sound or particles.
#include <string>

class CBuildingEffects {
public:
    virtual ~CBuildingEffects() = default;

    virtual void PlaySound(const std::string& /*name*/) {}
    // A sound the level keeps playing in a loop (a finished building's own noise).
    virtual void AddLoopedSound(const std::string& /*name*/) {}
    virtual void SpawnEmitter(const std::string& /*name*/, float /*x*/, float /*y*/) {}
};
