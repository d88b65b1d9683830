#pragma once
// The pictures of the rainy heath's own scene objects: the brook whose water runs by scrolling
// its texture, and the rainbow that stands over the heath once a shower has passed.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawWeatherArt(OutputFolder& out);

} // namespace sampledata
