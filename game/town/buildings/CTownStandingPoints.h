#pragma once
// What a town building tells the town's people about its standing points (where the mayor
// stops to talk): they are about to go with the building's scene. The town's inhabitants
// (CTownInhabitants) implement it.
#include <vector>

#include "game/town/buildings/CTownPathPoint.h"

class CTownStandingPoints {
public:
    virtual ~CTownStandingPoints() = default;

    // Inhabitants heading for one of the points stop and stand where they are.
    virtual void ReleaseStandingPointTargets(const std::vector<CTownPathPoint>& points) = 0;
};
