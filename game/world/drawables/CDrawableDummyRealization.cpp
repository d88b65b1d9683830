/*
 * Passes drawing and the depth key on to the building at each call and keeps no copy, so the
 * building must outlive every use of this entry.
 */
#include "game/world/drawables/CDrawableDummyRealization.h"

#include "game/world/drawables/CTownBuildingLayers.h"

CDrawableDummyRealization::CDrawableDummyRealization(CTownBuildingLayers* building) : building_(building) {}

CDrawableDummyRealization::~CDrawableDummyRealization() = default;

void CDrawableDummyRealization::Draw(Ruba::Graphics& graphics) {
    if (building_)
        building_->DrawStateLayers(graphics);
}

float CDrawableDummyRealization::GetSortY() {
    return building_ ? building_->GetSecondSortY() : 0.0f;
}
