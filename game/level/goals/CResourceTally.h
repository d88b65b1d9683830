#pragma once
// What the level's goals count of its resources: the stocks and what each source has produced.
// The level's stock implements it.
#include <string>

class CResourceTally {
public:
    virtual ~CResourceTally() = default;

    // The counter of "gold", "food", "wood" or "coal"; 0 for any other name.
    virtual int GetResourceCount(const std::string& name) const = 0;
    // The amount spawned so far by the source (a building's or producer's name, "plane",
    // "robber"); 0 when it has spawned nothing.
    virtual int GetProducedTotal(const std::string& sourceName) const = 0;
};
