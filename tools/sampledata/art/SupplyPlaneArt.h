#pragma once
// The supply plane the level's ability calls: the plane facing either way, and the parcel's
// box and parachute.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawSupplyPlaneArt(OutputFolder& out);

} // namespace sampledata
