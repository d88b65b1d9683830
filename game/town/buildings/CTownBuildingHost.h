#pragma once
// What a town building asks of the town's purchases: whether its queue marker shows, and that
// a bought step has ended. The town's purchases (CTownEconomy) implement it; tests give a
// double.
#include <string>

namespace Ruba {
class Graphics;
}

class CTownBuilding;

class CTownBuildingHost {
public:
    virtual ~CTownBuildingHost() = default;

    // Draws the building's queue marker when it is queued or a worker walks to it.
    virtual void DrawQueueMarkerIfPending(Ruba::Graphics& graphics, CTownBuilding* building) = 0;
    // The building's construction, clearing or upgrade has ended.
    virtual void OnTownBuildingFinished(const std::string& name) = 0;
};
