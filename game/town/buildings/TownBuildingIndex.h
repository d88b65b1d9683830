#pragma once
// Where a building stands in the town's list, as the digests record a reference to one: the
// list's order is the file's, so the number is the same on every run; -1 for none.
#include <memory>
#include <vector>

#include "game/town/buildings/CTownBuilding.h"

inline int TownBuildingIndex(const std::vector<std::unique_ptr<CTownBuilding>>& buildings,
                             const CTownBuilding* building) {
    for (size_t i = 0; i < buildings.size(); ++i)
        if (buildings[i].get() == building)
            return static_cast<int>(i);
    return -1;
}
