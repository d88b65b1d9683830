#pragma once
// The level's buildings as its goals count and show them: in the level file's order, each
// described as a goal reads it, and the pulse a click on a goal's entry starts on one. The
// level's buildings and producers implement it.
#include "game/level/goals/CGoalBuilding.h"

class CGoalBuildings {
public:
    virtual ~CGoalBuildings() = default;

    virtual int GetBuildingCount() const = 0;
    virtual CGoalBuilding DescribeBuilding(int index) = 0;
    // The building of that index pulses for the number of swings.
    virtual void PulseBuilding(int index, int swings) = 0;
};
