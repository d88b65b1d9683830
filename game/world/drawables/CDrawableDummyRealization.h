#pragma once
// The second depth-sorted entry of a town building, so that its parts sort separately: it
// draws the building's state layers and sorts by their depth key. The building makes and
// deletes it.
#include "game/world/CDrawableDummy.h"

class CTownBuildingLayers;

class CDrawableDummyRealization : public CDrawableDummy {
public:
    // Not owned; may be null (then nothing is drawn and the key is 0).
    explicit CDrawableDummyRealization(CTownBuildingLayers* building);
    ~CDrawableDummyRealization() override;

    void Draw(Ruba::Graphics& graphics) override;
    float GetSortY() override;

private:
    CTownBuildingLayers* building_;
};
