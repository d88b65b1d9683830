#pragma once
// The pictures of the sheriff's glider on the glider ridge: its staked-out place, the glider
// going up on its trestles, and the glider ready on them.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawGliderArt(OutputFolder& out);

} // namespace sampledata
