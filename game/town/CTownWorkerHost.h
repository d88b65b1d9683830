#pragma once
// What a town worker asks of the town it works in. The town board implements it; tests give a
// double.
#include <vector>

#include "game/foundation/geometry/CVector2.h"

class CTownBuilding;

class CTownWorkerHost {
public:
    virtual ~CTownWorkerHost() = default;

    // Workers waiting at the building for the rest of their crew.
    virtual int CountWorkersOnTask(const CTownBuilding* building) = 0;
    // Workers whose target is the building: the crew that was sent to it, whether walking,
    // waiting or working.
    virtual int CountWorkersAtBuilding(const CTownBuilding* building) = 0;
    // The corners of a worker's walk between two board points (see CTownWorkerRoutes).
    virtual bool FindWorkerRoute(const CVector2& from, const CVector2& to,
                                 std::vector<CVector2>& between) = 0;
};
