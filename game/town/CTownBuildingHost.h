#pragma once
// What a town building asks of the town it stands in. The town board implements it; tests
// give a double.
#include <string>
#include <vector>

#include "game/town/CTownPathPoint.h"

namespace Ruba {
class Graphics;
}

class CTownBuilding;

class CTownBuildingHost {
public:
    virtual ~CTownBuildingHost() = default;

    // Workers whose target is the building (hovering an unbuilt building previews it only
    // while none is on the way).
    virtual int CountWorkersAtBuilding(const CTownBuilding* building) = 0;
    // The points are about to go with their scene: inhabitants heading for one of them stop
    // and stand where they are.
    virtual void ReleaseStandingPointTargets(const std::vector<CTownPathPoint>& points) = 0;
    // Draws the building's queue marker when it is queued or a worker walks to it.
    virtual void DrawQueueMarkerIfPending(Ruba::Graphics& graphics, CTownBuilding* building) = 0;
    // The building's construction, clearing or upgrade has ended.
    virtual void OnTownBuildingFinished(const std::string& name) = 0;
    // Spawns a particle emitter of that name on the town, at a screen point.
    virtual void SpawnBuildingEmitter(const std::string& name, float x, float y) = 0;
};
