#pragma once
// The sounds the world objects of the sample levels play: berries picked from a bush, a
// building that has run out, and the refusal when an order cannot be paid for.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void MakeLevelSounds(OutputFolder& out);

} // namespace sampledata
