#pragma once
// What the second depth-sorted entry of a town building asks of it: drawing its visible state
// scenes with its extra drawable, and the depth key of that part. The town building
// implements it.
namespace Ruba {
class Graphics;
}

class CTownBuildingLayers {
public:
    virtual ~CTownBuildingLayers() = default;
    virtual void DrawStateLayers(Ruba::Graphics& graphics) = 0;
    virtual float GetSecondSortY() = 0;
};
